#include "basic_records/v_layer_ref.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_layer_ref, "layer_ref")

Basic_layer_ref::Basic_layer_ref()
{
    if (Zor_basket_rec* active = dbm_get_active_basket())
        layer = active->get_owner();
}

Basic_layer_ref::~Basic_layer_ref() = default;

Basic_layer_ref& Basic_layer_ref::operator=(const Basic_layer_ref&) = default;

BASIC_MEMBER_COPY(Basic_layer_ref)

zor_boolean Basic_layer_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_object* object = nullptr;
    if (!basic_read_object(cell, &object))
        return false;
    layer = object;
    return true;
}

void Basic_layer_ref::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_object(cell, layer);
}

void* Basic_layer_ref::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

void Basic_layer_ref::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    function(&layer, data);
}

BASIC_STUB_FILE_SLOTS(Basic_layer_ref)
BASIC_NODE_OF(Basic_layer_ref, n_basic_layer_ref)
BASIC_STUB_COMPARISON(Basic_layer_ref)

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_layer_ref* v = basic_value_of<Basic_layer_ref>(object))
        basic_return_object(result, v->layer);
}
}  // namespace

void Basic_layer_ref::register_class()
{
    basic_record_pool<Basic_layer_ref>("layer_ref");
    basic_register_script_type("Basic_layer_ref", {{"data", get_data, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_layer_ref", __DATE__, __TIME__);
}
