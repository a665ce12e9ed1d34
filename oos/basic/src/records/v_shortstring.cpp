#include "basic_records/v_shortstring.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

void basic_copy_text(char* target, int size, const char* text)
{
    const std::size_t n = text != nullptr ? strnlen(text, static_cast<std::size_t>(size - 1)) : 0;
    if (n > 0)
        std::memcpy(target, text, n);
    target[n] = 0;
}

BASIC_DEFINE_POOL(Basic_shortstring, "shortstring")

Basic_shortstring::Basic_shortstring() = default;
Basic_shortstring::~Basic_shortstring() = default;

Basic_shortstring& Basic_shortstring::operator=(const Basic_shortstring&) = default;

BASIC_MEMBER_COPY(Basic_shortstring)

void Basic_shortstring::set(const char* text_in)
{
    basic_copy_text(text, size, text_in);
}

zor_boolean Basic_shortstring::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const char* in = nullptr;
    if (!kex_read_string(cell, &in))
        return false;
    set(in);
    return true;
}

void Basic_shortstring::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, text);
}

zor_boolean Basic_shortstring::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return basic_in_version(input, 0) != nullptr && basic_get_text(basic_in(input), text, size);
}

zor_boolean Basic_shortstring::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(text);
}

void* Basic_shortstring::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean Basic_shortstring::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_shortstring, n_basic_shortstring)
BASIC_COMPARISON(Basic_shortstring, std::strcmp(o.text, text) == 0)

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_shortstring* v = basic_value_of<Basic_shortstring>(object))
        kex_return_string(result, v->text);
}

zor_boolean set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (Basic_shortstring* v = basic_value_of<Basic_shortstring>(object))
        v->READ_FROM_SYMBOL(value, &dbm_read_write_for_kex);
    return true;
}
}  // namespace

void Basic_shortstring::register_class()
{
    basic_record_pool<Basic_shortstring>("shortstring");
    basic_register_script_type("Basic_shortstring", {{"data", get_data, set_data}});
    static const Zor_version stamp("oos/basic/src/v_shortstring", __DATE__, __TIME__);
}
