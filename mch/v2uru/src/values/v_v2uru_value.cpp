#include "v2uru_values/v_v2uru_value.h"

V2uru_value::V2uru_value() = default;

V2uru_value::~V2uru_value() = default;
