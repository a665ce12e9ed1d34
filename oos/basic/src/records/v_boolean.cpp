#include "basic_records/v_boolean.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_boolean, "boolean")

Basic_boolean::Basic_boolean() = default;
Basic_boolean::~Basic_boolean() = default;

Basic_boolean& Basic_boolean::operator=(const Basic_boolean&) = default;

BASIC_MEMBER_COPY(Basic_boolean)

zor_boolean Basic_boolean::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    bool flag = false;
    if (!kex_read_boolean(cell, &flag))
        return false;
    data = flag;
    return true;
}

void Basic_boolean::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_boolean(cell, data);
}

zor_boolean Basic_boolean::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const char byte = in->get_char();
    if (in->read_error())
        return false;
    data = byte != 0;
    return true;
}

zor_boolean Basic_boolean::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_char(data ? 1 : 0);
}

zor_boolean Basic_boolean::handle_node_event(zor_node_rec*, void*) { return false; }

BASIC_NODE_OF(Basic_boolean, n_basic_boolean)

BASIC_COMPARISON(Basic_boolean, o.data == data)

void Basic_boolean::traverse_both_values(void* argument, Basic_boolean* value, Traverse_callback callback, void* data)
{
    if (value == nullptr || callback == nullptr)
        return;
    callback(argument, value, data);
    value->data = !value->data;
    callback(argument, value, data);
    value->data = !value->data;
}

void Basic_boolean::register_class()
{
    basic_record_pool<Basic_boolean>("boolean");
    basic_register_script_type("Basic_boolean",
                               {{"data", basic_get_flag<Basic_boolean, &Basic_boolean::data>,
                                 basic_set_flag<Basic_boolean, &Basic_boolean::data>},
                                {"no_checkbox", basic_get_flag<Basic_boolean, &Basic_boolean::no_checkbox>,
                                 basic_set_flag<Basic_boolean, &Basic_boolean::no_checkbox>},
                                {"text", basic_get_text<Basic_boolean, &Basic_boolean::text>,
                                 basic_set_text<Basic_boolean, &Basic_boolean::text>}});
    static const Zor_version stamp("oos/basic/src/v_boolean", __DATE__, __TIME__);
}
