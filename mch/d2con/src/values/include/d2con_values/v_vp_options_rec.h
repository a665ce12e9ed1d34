#pragma once

// The options of a 2D construction viewport: hidden-line display, lines
// drawn with their thickness, and the viewport's grid (its own world for
// new elements, display and snap switches, spacing).
//
// File form: hiddenline, drawthick, own_world, grid_on, snap_on (a byte
// each, 0 or 1), the grid world (presence byte and reference), the grid
// distance (8-byte double).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D2con_vp_options_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_vp_options_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    static constexpr uint8_t bit_own_world = 1;
    static constexpr uint8_t bit_grid_on = 2;
    static constexpr uint8_t bit_snap_on = 4;

    bool get_own_world() const { return (grid_bits & bit_own_world) != 0; }
    bool get_grid_on() const { return (grid_bits & bit_grid_on) != 0; }
    bool get_snap_on() const { return (grid_bits & bit_snap_on) != 0; }
    // Takes the lowest bit of the argument.
    void set_own_world(int on) { set_bit(bit_own_world, on); }
    void set_grid_on(int on) { set_bit(bit_grid_on, on); }
    void set_snap_on(int on) { set_bit(bit_snap_on, on); }

    bool hiddenline = true;
    bool drawthick = false;
    uint8_t grid_bits = 0;
    Zor_object* grid_world = nullptr;
    double grid_distance = 0.0;

private:
    void set_bit(uint8_t bit, int on) { grid_bits = (on & 1) != 0 ? grid_bits | bit : grid_bits & ~bit; }
};
