#pragma once

// Shared by the units that declare the attributes of model objects.

#include "pcl/run_attrib.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_object.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"

namespace object_attr {

inline Zor_object* object_of(Kex_symbol_rec* cell)
{
    return static_cast<Zor_object*>(cell->deref()->get_object_value());
}

// The record of a user object (models, layers, UDOs); none for others.
inline Zor_basket_rec* user_record(Zor_object* object)
{
    return object != nullptr && object->get_flag(flag_user_type) ? object->get_user_rec() : nullptr;
}

// The first objval node of the object's main type.
inline zor_node_rec* main_objval(Zor_object* object)
{
    return cdl_get_objvals_of_object(object->get_main_type());
}

inline void put_object(Kex_symbol_rec* result, Zor_object* object)
{
    if (object != nullptr)
        kex_return_object(result, &kex_zor_object_type, object);
}

inline void put_node(Kex_symbol_rec* result, zor_node_rec* node)
{
    if (node != nullptr)
        kex_return_object(result, &kex_node_type, node);
}

// The value of the object's main objval.
Zor_value* main_value(Zor_object* object);
// The script type of the object's main value (none without one), without
// evaluating the object; the object keeps what was found until its value
// may change (see Zor_object::value_kind).
Kex_object_type* main_value_kex_type(Zor_object* object);
// Gives a value spec another script type name: what objects and access
// sites found of their values' types is found again (see
// dbm_value_kind_serial). A name written into the spec directly is seen
// only by objects that ask again.
void rename_value_kex_type(Zor_value_node_spec* spec, const char* name);

// Parameters, properties, user attributes and the value
// (run_attrib_object_data.cpp).
void o_allpars(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_list_property(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_list_parameter(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_list_parnode(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_par_get(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_has_changed(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_attribs_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_attribs_ref_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_user_attribute(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_exp_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_ref_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_attribs_symbol(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_symbol(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_ref_symbol(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_attrib(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_value(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_zor_value(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_filename(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_master_node(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_required_udx_nodes(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
void o_symbolic_name(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result);
zor_boolean o_par_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value);
zor_boolean o_value_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value);

}  // namespace object_attr
