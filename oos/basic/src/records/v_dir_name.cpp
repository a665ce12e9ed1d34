#include "basic_records/v_dir_name.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_dir_name, "dir_name")

Basic_dir_name::Basic_dir_name() = default;
Basic_dir_name::~Basic_dir_name() = default;

Basic_dir_name& Basic_dir_name::operator=(const Basic_dir_name&) = default;

BASIC_MEMBER_COPY(Basic_dir_name)

zor_boolean Basic_dir_name::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring text;
    if (!kex_read_string(cell, &text))
        return false;
    data = text;
    return true;
}

void Basic_dir_name::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, data.content());
}

zor_boolean Basic_dir_name::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(data);
}

zor_boolean Basic_dir_name::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(data);
}

void Basic_dir_name::FORM(void* form)
{
    basic_value_display().form(this, form);
}

zor_boolean Basic_dir_name::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_dir_name, n_basic_dir_name)
BASIC_COMPARISON(Basic_dir_name, o.data == data && o.normalise == normalise)

void Basic_dir_name::register_class()
{
    basic_record_pool<Basic_dir_name>("dir_name");
    basic_register_script_type("Basic_dir_name", {});
    static const Zor_version stamp("oos/basic/src/v_dir_name", __DATE__, __TIME__);
}
