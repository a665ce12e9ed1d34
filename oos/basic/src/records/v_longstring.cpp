#include "basic_records/v_longstring.h"

#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_longstring, "longstring")

Basic_longstring::Basic_longstring() = default;
Basic_longstring::~Basic_longstring() = default;

Basic_longstring& Basic_longstring::operator=(const Basic_longstring&) = default;

BASIC_MEMBER_COPY(Basic_longstring)

zor_boolean Basic_longstring::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* in = nullptr;
    if (!kex_read_string(cell, &in))
        return false;
    basic_copy_text(text, size, in);
    return true;
}

void Basic_longstring::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, text);
}

zor_boolean Basic_longstring::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return basic_in_version(input, 0) != nullptr && basic_get_text(basic_in(input), text, size);
}

zor_boolean Basic_longstring::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(text);
}

zor_boolean Basic_longstring::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_longstring, n_basic_longstring)
BASIC_COMPARISON(Basic_longstring, std::strcmp(o.text, text) == 0)

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_longstring* v = basic_value_of<Basic_longstring>(object))
        kex_return_string(result, v->text);
}

zor_boolean set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (Basic_longstring* v = basic_value_of<Basic_longstring>(object))
        v->READ_FROM_SYMBOL(value, &dbm_read_write_for_kex);
    return true;
}
}  // namespace

void Basic_longstring::register_class()
{
    basic_record_pool<Basic_longstring>("longstring");
    basic_register_script_type("Basic_longstring", {{"data", get_data, set_data}});
    static const Zor_version stamp("oos/basic/src/v_longstring", __DATE__, __TIME__);
}
