/*
 * Holds one real value in a Basic_dreal that the object creates and deletes itself; after changing
 * what get_val returned, a caller passes the same access record to update_val, which uses the same
 * node.
 */
#include "basic_core/o_scalar.h"
#include "basic_schema/basic_nodes_objects.h"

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

Basic_dreal* Basic_scalar::get_val(objval_access_rec& access)
{
    access.key = &n_basic_scalar_val;
    return static_cast<Basic_dreal*>(value_);
}

void Basic_scalar::update_val(objval_access_rec& access, zor_boolean protocol)
{
    basic_update_objval(this, access, &n_basic_scalar_val, protocol);
}
