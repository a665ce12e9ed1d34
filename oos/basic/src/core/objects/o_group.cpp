#include "basic_core/o_group.h"

Basic_group::Basic_group(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                         zor_node_rec* type)
    : Basic_object(basket, &n_basic_group, creator, unique_nr, id, type)
{
    value_ = new Basic_group_rec;
}

Basic_group::~Basic_group()
{
    delete value_;
}
