#include "d2con_core/s_application.h"

D2con_application::~D2con_application() = default;
