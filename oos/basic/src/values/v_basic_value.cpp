/*
 * Gives the constructor and destructor, both defaulted, a single out-of-line definition.
 */
#include "basic_values/v_basic_value.h"

Basic_value::Basic_value() = default;

Basic_value::~Basic_value() = default;
