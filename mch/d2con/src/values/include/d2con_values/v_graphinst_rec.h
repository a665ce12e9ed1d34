#pragma once

// The value record of a graphical instance: a group of member objects
// repeated along transformation steps without real copies.
//
// - `step1` (cx) repeated `count1` (nx) times makes a main row; the main
//   rows are `count2` (ny) steps of `step2` (cy) apart. Each main row has up
//   to five further rows, each starting under `extra_steps[k]` (xy_c) with
//   `extra_counts[k]` (xy_n) positions; a further row is in use when its
//   count is positive, and the used ones come first.
// - Position (0, 0) is where the members themselves stand.
// - The deleted-positions list (`element_ids`, `element_count`) and the
//   dissolved-positions list (`valued_ids`, `valued_count`, with the unique
//   number of the action that dissolved each in `valued_values`) hold at
//   most `list_capacity` ids each: an id past that is refused, never
//   written past the end.
//
// File form (inside the value framing): the drawable part; in the full
// form the geometry part, count1 and step1 (16 reals), count2 and step2,
// the number of leading extra steps in use with each one's count and
// matrix, the version byte of the group value and its body, the deleted
// list (count, seven integers each) and the dissolved list (count, seven
// integers and the value each). A reader refuses a list count outside 0 to
// 20 and an extra-step count outside 0 to 5.
//
// Script form: {world, count1, step1, count2, step2, then per extra step
// its count and, when not 0, its matrix, then the members}. Reading it
// stores nothing unless every entry was right, and empties both lists.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_gi_el_id_rec.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"

#include <array>
#include <cstdint>
#include <vector>

class D2con_graphinst_rec : public D2con_value, public g2d_drawable, public g2d_geometry {
public:
    static constexpr int list_capacity = 20;
    static constexpr int extra_capacity = 5;

    BASIC_VALUE_CLASS(D2con_graphinst_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // True when the list is empty or holds no entry equal to the id.
    bool lacks_deleted_id(const D2con_gi_el_id& id) const;
    bool lacks_dissolved_id(const D2con_gi_el_id& id) const;
    // Appends to a list; false, and nothing stored, when the list is full.
    bool add_deleted_id(const D2con_gi_el_id& id);
    bool add_dissolved_id(const D2con_gi_el_id& id, int32_t action_number);
    void clear_lists() { element_count = valued_count = 0; }
    // The members in their order (objects read from a file taken in).
    std::vector<Zor_object*> member_list();
    // The members in the reverse order.
    void reverse_members();

    GDGMatrix step1;
    int16_t count1 = 0;
    GDGMatrix step2;
    int16_t count2 = 0;
    std::array<GDGMatrix, extra_capacity> extra_steps{};
    std::array<int16_t, extra_capacity> extra_counts{};
    Basic_group_rec members;
    int16_t element_count = 0;
    std::array<D2con_gi_el_id, list_capacity> element_ids{};
    int16_t valued_count = 0;
    std::array<D2con_gi_el_id, list_capacity> valued_ids{};
    std::array<int32_t, list_capacity> valued_values{};
};
