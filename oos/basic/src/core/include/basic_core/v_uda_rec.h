#pragma once

// A user-defined action: the record that holds one definition, attached to
// the action's schema node. Below the action node hang the result section
// (one result node, with a Basic_uda_result) and the parameter section (one
// node per parameter, each with its description).
//
// Invariants:
// - `last_par` is the parameter section's last node.
// - `effects`, when set, is an object of class "group"; each of its members
//   has a semantic number unique within the UDA, given from 1 upwards.
// - The KEX program of the action lives either in `source` or in a file of
//   its own; writing it to its file replaces the file's whole content.

#include "basic_core/v_ud_definition.h"
#include "basic_records/v_pattern.h"
#include "basic_values/v_basic_value.h"

#include <cstdint>

// What a result node carries.
struct Basic_uda_result {
    static constexpr int32_t none = 0;     // "uda_result_no"
    static constexpr int32_t by_node = 1;  // "uda_result_node": a new object of the class
    static constexpr int32_t by_obj = 2;   // "uda_result_obj": the template object
    int32_t kind = by_node;
    zor_node_rec* class_node = nullptr;
    Zor_object* object = nullptr;
    Zor_par* master_action = nullptr;
};

class Basic_uda_rec : public Basic_value, public Basic_ud_definition {
public:
    BASIC_VALUE_CLASS(Basic_uda_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    void FIND_ACTION(dbm_action_ref_fn function, void* data) override;

    bool is_uda() const override { return true; }
    zor_node_rec* par_section() const override;
    zor_node_rec*& last_par_node() override { return last_par; }
    Zor_value* as_value() override { return this; }

    void create_definition(int32_t number, int32_t result_number, bool own_basket = false) override;
    // Installs a result (the record is the result node's from then on).
    void set_result(Basic_uda_result* result, int32_t number);
    bool append_par(prop_or_par_info_rec* description, int32_t number, bool check);
    int count_pars() const;
    void number_effects();
    // A result that is a template object takes the values of the
    // parameters kept in its result record as its properties (its master
    // action back for the time of it); so does every effect whose own
    // parameter sequence was kept before an execution changed it.
    void store_result_properties();
    // Keeps an effect member's parameter sequence, read from its properties,
    // the first time an execution is about to put a product's properties
    // into it; none kept for it until then.
    void keep_effect_sequence(Zor_object* member);
    Zor_par* effect_sequence(const Zor_object* member) const;
    void renumber() override;
    void take_over_node(zor_node_rec* existing) override;
    bool unlink_failed() override;
    // Writes the action's KEX program into its own file (see the file).
    bool write_kex_program(const char* path);
    // The result node and what it carries.
    zor_node_rec* result_node() const;
    Basic_uda_result* result() const;
    // The semantic number of an effect member (0: none).
    int16_t effect_number(const Zor_object* member) const;
    void set_effect_number(const Zor_object* member, int16_t number);

    bool with_kex = false;
    void* program = nullptr;  // the commands' program area, only copied here
    zor_node_rec* last_par = nullptr;
    Zor_dynstring source;
    Zor_object* result_object = nullptr;
    Zor_object* effects = nullptr;
    int16_t last_effect_number = 0;
};

// A reference to a user-defined action node.
class Basic_uda_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_uda_ref);
    zor_node_rec* node = nullptr;
};

// The class of an object for a definition: for a user object the most
// derived user-defined type it carries.
zor_node_rec* basic_ud_object_class(Zor_object* object);
// The members of an object of class "group" (none for another object).
Zor_group_rec* basic_ud_group_of(Zor_object* group);
// The identifier "this_action_node" of the script source "uda_rec_source":
// the UDA whose program is being made or edited (none at other times).
void basic_set_this_action_node(zor_node_rec* node);
zor_node_rec* basic_this_action_node();
