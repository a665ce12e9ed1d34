#include "basic_core/o_view.h"

Basic_view::Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : Basic_object(basket, &n_basic_view, creator, unique_nr, id, type)
{
    value_ = new Basic_view_rec;
}

Basic_view::~Basic_view()
{
    delete value_;
}
