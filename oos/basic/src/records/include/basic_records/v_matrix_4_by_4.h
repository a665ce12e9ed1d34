#pragma once

// A 4 by 4 matrix of reals in row order, the identity when made; its record
// is the 16 doubles, its script form a list of four rows of four reals.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_matrix_4_by_4 : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_matrix_4_by_4);

    double elements[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
