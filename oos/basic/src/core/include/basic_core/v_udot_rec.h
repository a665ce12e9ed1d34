#pragma once

// A user-defined object type: the record that holds one definition,
// attached to the type's class node. Below the class node hang six
// sections: the properties (one node per property, each with its
// description), the object value "content", the visualisation methods (one
// per template object whose look the type shows), the base class (one
// element), the derived types and the recording actions. Instances are user
// objects.
//
// Invariants:
// - `last_prop`, `last_vis` and `last_base` are their sections' last nodes.
// - Every complete type has one base-class element; a type that derives
//   from no other derives from "user".
// - `inherited` holds one description per property of every base type up
//   to "user", mapped into this type's basket; it is owned.

#include "basic_core/v_ud_definition.h"
#include "basic_records/v_pattern.h"
#include "basic_values/v_basic_value.h"

#include <cstdint>
#include <string>
#include <vector>

class Basic_udot_rec : public Basic_value, public Basic_ud_definition {
public:
    BASIC_VALUE_CLASS(Basic_udot_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    void FIND_ACTION(dbm_action_ref_fn function, void* data) override;

    bool is_uda() const override { return false; }
    zor_node_rec* par_section() const override;
    zor_node_rec*& last_par_node() override { return last_prop; }
    Zor_value* as_value() override { return this; }
    zor_node_rec* take_out_node(int32_t number) override;
    void give_back_taken() override;
    // Takes the installed type's property nodes for reuse by this read,
    // remembering them as they are; a read that succeeds drops what it
    // remembered (the descriptions those nodes had).
    void take_out_props(zor_node_rec* existing);
    void drop_taken();

    void create_definition(int32_t number, int32_t content_number, bool own_basket = false) override;
    bool append_prop(prop_or_par_info_rec* description, int32_t number, bool check);
    void add_vis_method(Zor_object* template_object, int32_t number);
    void clear_vis_methods();
    void set_base_class(zor_node_rec* base, int32_t number);
    void collect_inherited(zor_node_rec* type);
    void drop_inherited(zor_node_rec* type);
    // The dependency checks of a candidate property (its object and its
    // description) against the properties of the type and of all its base
    // types, each mapped into this type's template for the test.
    bool check_inherited(zor_node_rec* type, Zor_object* candidate, const prop_or_par_info_rec* added);
    void renumber() override;
    void take_over_node(zor_node_rec* existing) override;
    bool unlink_failed() override;
    // Debugging output of the type and its properties ("Basic_udot_rec"
    // when no label is given).
    void print(const char* label = nullptr);

    // The sections below the class node (1 properties ... 6 recording
    // actions), the "content" node and the base type.
    zor_node_rec* section(int index) const;
    zor_node_rec* content_node() const;
    zor_node_rec* base_type() const;
    int count_props() const;
    int count_vis() const;

    struct Inherited {
        prop_or_par_info_rec* description = nullptr;
        zor_node_rec* type = nullptr;
    };

    int32_t instance = 0;
    // The type asks for graphical instances of its instances, which this
    // system does not make yet: a copy into such an instance's content
    // takes over its properties only. Neither form of a definition sets it.
    bool graphical_instance = false;
    zor_node_rec* last_prop = nullptr;
    zor_node_rec* last_vis = nullptr;
    zor_node_rec* last_base = nullptr;
    zor_node_rec* subclass_section = nullptr;
    std::vector<Inherited> inherited;
    bool init_uda = false;
    // Node records of a definition this one replaces, reused by number.
    std::vector<zor_node_rec*> taken_out;

private:
    // A property node of the type being replaced as it was when taken.
    struct Taken_node {
        zor_node_rec* node = nullptr;
        zor_node_rec before;  // its fields then
        std::string name;
        bool named = false;
        bool reused = false;
        prop_or_par_info_rec* description = nullptr;  // its own until the read ends
    };
    zor_node_rec* taken_from_ = nullptr;
    std::vector<Taken_node> taken_;
};

// Fills `mapped` from a base type's description for the derived type: the
// kind, and for an object, an object property or an action parameter the
// rest, with the object and the action of the derived type's template that
// have the base's unique numbers, that action's parameter for the node and
// the values saved from that template.
void basic_ud_map_description(prop_or_par_info_rec* mapped, const prop_or_par_info_rec* base, Basic_udot_rec* type);

// What the applications are told (event node "reason_2") when, with 3D on,
// a type read from a file names a base type that has a definition basket.
struct Basic_udot_base_read {
    Basic_udot_rec* record = nullptr;
    Basic_udot_rec* base = nullptr;
};
