#pragma once

// Objects of the node "view": what one viewport shows and how (its value, a
// Basic_view_rec that the object owns).

#include "basic_core/basic_classes.h"
#include "basic_core/basic_placeholders.h"

class Basic_view : public Basic_object {
public:
    Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_view() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
};
