#pragma once

// An identification value: two object references. Scripts give it as the
// two objects, or as a kind ("copy", "part_copy", "between",
// "part_between"), the persistent id of one object (28 hexadecimal digits)
// and two integers; the object of that id in the active basket is then
// both references.
//
// File form (id_rec version 1): each reference as a presence byte and the
// reference.

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D2con_id_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_id_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Zor_object* first = nullptr;
    Zor_object* second = nullptr;
};

// The object number of a persistent id: 28 hexadecimal digits, three
// session words of 8 digits and a serial number of 4. False for another
// text, and for a session that the id manager does not hold (looking up an
// id never adds a session).
bool d2con_object_number_of_id(const char* id, uint32_t* number);
