#pragma once

// A value of a user-defined value type: one value per member of its
// definition, each owned with its name. Its script form is a group of
// {name, node, value}; scripts reach the members as attributes named after
// them, and add members by assigning a value node to a new name.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <memory>
#include <vector>

struct Basic_udv_rec_member {
    std::unique_ptr<Zor_value> value;
    Zor_dynstring name;
};

// The diagnostic of a script value that a value of a user-defined type does
// not take: the value, then "Basic_udv_rec::read_from_symbol: <text> ".
void basic_udv_symbol_diagnostic(const Kex_symbol_rec* value, const char* text);

class Basic_udv_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_udv_rec);
    // A value of the UDV node with one member per definition member.
    explicit Basic_udv_rec(zor_node_rec* udv_node);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    // The form built by the type's own form program (see
    // basic_udv_form_program); none when there is no program.
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    // False (with a severe error) when a member of that name exists.
    zor_boolean add_member(const char* name, zor_node_rec* member_node);
    Zor_value* find_member(const char* name) const;
    // The first member of that name takes the value when it is of its node.
    zor_boolean set_member(const char* name, const Zor_value* value);
    zor_boolean set_member_from_symbol(const char* name, Kex_symbol_rec* cell);

    zor_node_rec* node = nullptr;
    std::vector<Basic_udv_rec_member> members;
};
