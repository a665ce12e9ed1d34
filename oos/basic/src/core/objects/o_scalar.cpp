#include "basic_core/o_scalar.h"

Basic_scalar::Basic_scalar(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : Basic_object(basket, &n_basic_scalar, creator, unique_nr, id, type)
{
    value_ = new Basic_dreal;
}

Basic_scalar::~Basic_scalar()
{
    delete value_;
}
