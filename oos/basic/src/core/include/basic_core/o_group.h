#pragma once

// Objects of the node "group": an ordered group of other model objects
// (its value, a Basic_group_rec that the object owns), drawn, highlighted
// and picked through its members.

#include "basic_core/basic_classes.h"
#include "basic_core/basic_placeholders.h"

class Basic_group : public Basic_object {
public:
    Basic_group(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_group() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;

    Basic_group_rec* list() const { return static_cast<Basic_group_rec*>(value_); }
};
