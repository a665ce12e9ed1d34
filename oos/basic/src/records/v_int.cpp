#include "basic_records/v_int.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_int, "int")

Basic_int::Basic_int() = default;
Basic_int::~Basic_int() = default;

Basic_int& Basic_int::operator=(const Basic_int&) = default;

BASIC_MEMBER_COPY(Basic_int)

zor_boolean Basic_int::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    int32_t number = 0;
    if (!kex_read_integer(cell, number))
        return false;
    data = number;
    return true;
}

void Basic_int::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_integer(cell, data);
}

zor_boolean Basic_int::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const int32_t number = in->get_int();
    if (in->read_error())
        return false;
    data = number;
    return true;
}

zor_boolean Basic_int::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_int(data);
}

void* Basic_int::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean Basic_int::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_int, n_basic_int)
BASIC_COMPARISON(Basic_int, o.data == data)

void Basic_int::register_class()
{
    basic_record_pool<Basic_int>("int");
    basic_register_script_type("Basic_int", {{"data", basic_get_integer<Basic_int, &Basic_int::data>,
                                              basic_set_integer<Basic_int, &Basic_int::data>}});
    static const Zor_version stamp("oos/basic/src/v_int", __DATE__, __TIME__);
}
