#pragma once

// Objects of the node "group": an ordered group of other model objects
// (their value, a Basic_group_rec that the object owns), drawn, highlighted
// and picked through their members by the visualisation method "full".

#include "basic_core/basic_classes_base.h"
#include "basic_core/basic_values.h"
#include "basic_core/s_objval_access.h"

class Basic_group : public Basic_object {
public:
    Basic_group(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_group() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    // "user_in_rectangle": handled with the flag cleared, so that a group
    // inside a user object is left out of the user object's rectangle test.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Basic_group_rec* list() const { return static_cast<Basic_group_rec*>(value_); }
    Basic_group_rec* get_list(objval_access_rec& access);
    void update_list(objval_access_rec& access, zor_boolean protocol);
};

// Walks the drawable members of a group that are neither deleted nor hidden
// effects, in the group's order.
template <class Visit>
void basic_group_members(const Zor_group_rec* group, Visit visit)
{
    for (int i = 0; i < group->count(); ++i) {
        Zor_object* member = group->at(i);
        if (member != nullptr && !member->deleted_on() && !member->get_flag(flag_hidden_effect) &&
            dbm_node_has_attribute(member->get_main_type(), att_object_drawable))
            if (!visit(member))
                return;
    }
}
