#pragma once

// The id of one position of a graphical instance's pattern: seven 16-bit
// numbers. Position i of main row j is (i, j, -1, -1, -1, -1, -1); position
// i of further row k (0 to 4) within main row j is -1 everywhere except j at
// index 1 and i at index 2 + k. An id of seven -1 names no position; a new
// record holds it.
//
// File form: the seven numbers as signed 32-bit integers (each cut to 16
// bits when read, whatever the stored version). Script form: a group of
// seven integers.

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <array>
#include <cstdint>

using D2con_gi_el_id = std::array<int16_t, 7>;

inline constexpr D2con_gi_el_id d2con_no_position = {-1, -1, -1, -1, -1, -1, -1};

// The id of position i of main row j (further row -1) or of further row k.
D2con_gi_el_id d2con_position_id(int further_row, int16_t i, int16_t j);

class D2con_gi_el_id_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_gi_el_id_rec);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_gi_el_id ids = d2con_no_position;
};
