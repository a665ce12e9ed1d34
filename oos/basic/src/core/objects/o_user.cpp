#include "basic_core/o_user.h"

Basic_user::Basic_user(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : Basic_object(basket, &n_basic_user, creator, unique_nr, id, type)
{
    set_flag(flag_user_type, true);
    set_flag(flag_write_value, true);
    auto* content = new Basic_user_rec;
    content->set_owner(this);
    // The object owns its content as its user record.
    set_user_rec(content);
    value_ = content;
}

Basic_user::~Basic_user() = default;
