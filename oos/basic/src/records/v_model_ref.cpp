#include "basic_records/v_model_ref.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_model_ref, "model_ref")

Basic_model_ref::Basic_model_ref() = default;
Basic_model_ref::~Basic_model_ref() = default;

Basic_model_ref& Basic_model_ref::operator=(const Basic_model_ref&) = default;

BASIC_MEMBER_COPY(Basic_model_ref)

zor_boolean Basic_model_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_object* object = nullptr;
    if (!basic_read_object(cell, &object))
        return false;
    model = object;
    return true;
}

void Basic_model_ref::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_object(cell, model);
}

void Basic_model_ref::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    function(&model, data);
}

BASIC_STUB_FILE_SLOTS(Basic_model_ref)
BASIC_NODE_OF(Basic_model_ref, n_basic_model_ref)
BASIC_STUB_COMPARISON(Basic_model_ref)

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_model_ref* v = basic_value_of<Basic_model_ref>(object))
        basic_return_object(result, v->model);
}
}  // namespace

void Basic_model_ref::register_class()
{
    basic_record_pool<Basic_model_ref>("model_ref");
    basic_register_script_type("Basic_model_ref", {{"data", get_data, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_model_ref", __DATE__, __TIME__);
}
