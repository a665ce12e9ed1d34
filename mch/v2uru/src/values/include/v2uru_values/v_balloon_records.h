#pragma once

// The two values of the balloon commands (symbol_balloon, symbol_balcopy,
// optional_balloon):
//
// - V2uru_balloondisp_rec, what a balloon shows: a flag word (bit 0 the
//   position number, bit 1 the identification number; the bits are kept by
//   explicit masks) and the outline form (0 "bal_line", 1 "bal_circle",
//   2 "box", 3 "invis"). File form: both as int32. Script form: ((pos, id),
//   form name). Read-only attributes "pos", "id", "form".
//
// - V2uru_balloonattrib_rec, the user attributes of the balloon object the
//   command made (refobj, never owned) and a flag for scripts (special,
//   which only copies and comparisons carry). File form: the optional
//   reference. Script form: the list of refobj's user attributes as pairs
//   (name, text or source object); reading a list sets them. Attributes
//   "refobj" and "special" can be set.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"

#include <cstdint>

class Zor_object;

class V2uru_balloondisp_rec : public V2uru_value {
public:
    static constexpr uint32_t pos_bit = 1u << 0;
    static constexpr uint32_t id_bit = 1u << 1;
    static constexpr int32_t bal_line = 0, bal_circle = 1, box = 2, invis = 3;

    BASIC_VALUE_CLASS(V2uru_balloondisp_rec);
    static constexpr const char* class_name = "V2uru_balloondisp_rec";
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    bool pos() const { return (flags & pos_bit) != 0; }
    bool id() const { return (flags & id_bit) != 0; }
    void set_pos(bool on) { flags = on ? flags | pos_bit : flags & ~pos_bit; }
    void set_id(bool on) { flags = on ? flags | id_bit : flags & ~id_bit; }
    // "rep_undefined" for a form outside 0 to 3.
    const char* form_name() const;
    // False, and the form as it was, for a name that is none of the four.
    bool set_form(const char* name);

    uint32_t flags = pos_bit;
    int32_t form = bal_circle;
};

class V2uru_balloonattrib_rec : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_balloonattrib_rec);
    static constexpr const char* class_name = "V2uru_balloonattrib_rec";
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Zor_object* refobj = nullptr;
    bool special = false;
};
