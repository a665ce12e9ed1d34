#pragma once

// Objects of the node "user" and of every user-defined object type: an
// object that owns a content, a basket of its own (Basic_user_rec). Models,
// layers and instances of user-defined object types are user objects.

#include "basic_core/basic_classes.h"
#include "basic_core/basic_placeholders.h"

class Basic_user : public Basic_object {
public:
    // `type` is the node of a user-defined object type, or none for "user".
    Basic_user(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_user() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;

    Basic_user_rec* content() const { return static_cast<Basic_user_rec*>(value_); }
};
