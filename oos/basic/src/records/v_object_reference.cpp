#include "basic_records/v_object_reference.h"

#include "basic_schema/basic_nodes_values.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_object_reference, "object_reference")

Basic_object_reference::Basic_object_reference() = default;
Basic_object_reference::~Basic_object_reference() = default;

Basic_object_reference& Basic_object_reference::operator=(const Basic_object_reference&) = default;

BASIC_MEMBER_COPY(Basic_object_reference)

zor_boolean Basic_object_reference::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_object* read = nullptr;
    if (!basic_read_object(cell, &read))
        return false;
    object = read;
    return true;
}

void Basic_object_reference::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_return_object(cell, object);
}

zor_boolean Basic_object_reference::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int version = basic_record_version(input);
    if (in == nullptr || version > 1)
        return false;
    object = nullptr;
    if (version == 0 || in->get_char() != 0)
        fil_read_reference(&object, false);
    return !in->read_error();
}

zor_boolean Basic_object_reference::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    fil_write_optional_object_reference(object);
    return true;
}

void Basic_object_reference::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (object != nullptr)
        function(&object, data);
}

BASIC_NODE_OF(Basic_object_reference, n_basic_object_reference)
// Only a value is equal to itself.
BASIC_COMPARISON(Basic_object_reference, (static_cast<void>(o), false))

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_object_reference* v = basic_value_of<Basic_object_reference>(object); v != nullptr && v->object)
        basic_return_object(result, v->object);
}

zor_boolean set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (Basic_object_reference* v = basic_value_of<Basic_object_reference>(object))
        v->READ_FROM_SYMBOL(value, &dbm_read_write_for_kex);
    return true;
}
}  // namespace

void Basic_object_reference::register_class()
{
    basic_record_pool<Basic_object_reference>("object_reference");
    basic_register_script_type("Basic_object_reference", {{"data", get_data, set_data}});
    static const Zor_version stamp("oos/basic/src/v_object_reference", __DATE__, __TIME__);
}
