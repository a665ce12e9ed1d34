#pragma once

// The description of one parameter of a user-defined action or one property
// of a user-defined object type: what in the definition's template it stands
// for, and the values that element had when it became a parameter.
//
// Invariants:
// - A description is attached to exactly one parameter or property node
//   (under glob_udot_or_uda_info_id), except that the alternatives of one
//   alternative parameter share their parameter's description.
// - The saved values are owned by the description; a copy of a description
//   copies them (it never shares a saved value with the original), so that
//   changing or freeing a copy leaves the original whole.
// - Objects, actions, parameters and nodes are not owned.

#include "basic_records/v_pattern.h"
#include "basic_values/v_basic_value.h"

#include <cstdint>
#include <memory>
#include <vector>

// The kinds of a description, with their names in the script form.
enum : int32_t {
    prop_or_par_no = 0,
    prop_or_par_obj = 1,
    prop_or_par_obj_prop = 2,
    prop_or_par_act_par = 3,
    prop_or_par_node = 4,
    prop_or_par_seq = 5,
    prop_or_par_alt = 6,
    prop_or_par_star = 7,
};
// "prop_or_par_no" ... "prop_or_par_star"; none outside 0 to 7.
const char* basic_ud_kind_name(int32_t kind);
// The kind of a name; -1 for any other text.
int32_t basic_ud_kind_of_name(const char* name);

struct prop_or_par_info_rec {
    int32_t kind = prop_or_par_no;
    Zor_object* object = nullptr;  // kinds 1 and 2: the template object
    Zor_action* action = nullptr;  // kind 3: the template action
    // Kinds 2 and 3: the property or parameter node; 4: the class node;
    // 5 to 7: the root of the parameter's tree.
    zor_node_rec* node = nullptr;
    Zor_par* par = nullptr;  // kind 3: the action's parameter for the node
    // The saved object values of the object concerned, one per object value
    // node of its class, in the order of those nodes.
    std::vector<std::unique_ptr<Zor_value>> saved_values;
    // A value parameter's or value property's saved value, and an enum
    // parameter's saved field.
    std::unique_ptr<Zor_value> saved_value;
    zor_node_rec* saved_field = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // A new description with the same fields and copies of the saved values.
    prop_or_par_info_rec* clone() const;
    // The object the description refers to (kinds 1 and 2: the object;
    // kind 3: the action's result, else the object of its first victim
    // parameter); none for the other kinds.
    Zor_object* described_object() const;
};

// A new value of the value's node holding a copy of it (none for none).
std::unique_ptr<Zor_value> basic_ud_copy_value(const Zor_value* value);
// Saves the current object values of an object (copies of each).
void basic_ud_save_object_values(Zor_object* object, std::vector<std::unique_ptr<Zor_value>>* saved);
// Takes a description's saved values afresh from what it names: kind 1
// the object's values, kind 2 the property's, kind 3 the parameter's
// (`uda` chooses the message for a parameter of an illegal kind).
void basic_ud_take_saved_values(prop_or_par_info_rec* description, bool uda);
// Puts a description's saved values back into the template.
void basic_ud_restore_description(prop_or_par_info_rec* description);

// The value that carries a description (the payload of the event that
// reports a picked parameter or property). It owns its description.
class Basic_prop_or_par_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_prop_or_par_rec);

    // A new zeroed description, and its release.
    static prop_or_par_info_rec* new_item();
    static void free_item(prop_or_par_info_rec* item);

    prop_or_par_info_rec* item = nullptr;
};
