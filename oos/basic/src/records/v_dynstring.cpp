#include "basic_records/v_dynstring.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <vector>

zor_boolean basic_read_text_file(const char* path, Zor_dynstring* text)
{
    char* bytes = nullptr;
    int32_t length = 0;
    if (path == nullptr || !fut_read_file(path, &bytes, &length))
        return false;
    *text = Zor_dynstring(bytes, static_cast<std::size_t>(length));
    delete[] bytes;
    return true;
}

zor_boolean basic_write_text_file(const char* path, const Zor_dynstring& text)
{
    if (path == nullptr || path[0] == 0)
        return false;
    const int32_t length = text.strlen();
    return fut_write_file(path, text.content(), length);
}

zor_boolean basic_read_counted(Zor_mif_buffer_class* in, Zor_dynstring* text)
{
    if (in == nullptr)
        return false;
    const int32_t n = in->get_int();
    if (in->read_error())
        return false;
    *text = "";
    if (n < 1)
        return true;
    // The length comes from the file: nothing is allocated for bytes that
    // are not there.
    if (in->would_pass_end(n))
        return false;
    std::vector<char> bytes(static_cast<std::size_t>(n));
    if (!in->get_bytes(bytes.data(), n))
        return false;
    *text = Zor_dynstring(bytes.data(), bytes.size());
    return true;
}

zor_boolean basic_write_counted(Zor_mif_buffer_class* out, const Zor_dynstring& text)
{
    if (out == nullptr)
        return false;
    const int32_t n = text.strlen();
    return out->put_int(n) && (n == 0 || out->put_bytes(text.content(), n));
}

BASIC_DEFINE_POOL(Basic_dynstring, "dynstring")

Basic_dynstring::Basic_dynstring() = default;
Basic_dynstring::~Basic_dynstring() = default;

Basic_dynstring& Basic_dynstring::operator=(const Basic_dynstring&) = default;

BASIC_MEMBER_COPY(Basic_dynstring)

zor_boolean Basic_dynstring::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring text;
    if (!kex_read_string(cell, &text))
        return false;
    data = text;
    return true;
}

void Basic_dynstring::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, data.content());
}

zor_boolean Basic_dynstring::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(data);
}

zor_boolean Basic_dynstring::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(data);
}

void* Basic_dynstring::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean Basic_dynstring::handle_node_event(zor_node_rec*, void*) { return false; }

BASIC_NODE_OF(Basic_dynstring, n_basic_dynstring)

BASIC_COMPARISON(Basic_dynstring, o.data == data)

zor_boolean Basic_dynstring::read_from_text_file(const char* path)
{
    return basic_read_text_file(path, &data);
}

zor_boolean Basic_dynstring::write_to_text_file(const char* path) const
{
    return basic_write_text_file(path, data);
}

zor_boolean Basic_dynstring::read_counted(Zor_mif_buffer_class* in)
{
    Zor_dynstring text;
    const zor_boolean ok = basic_read_counted(in, &text);
    data = text;
    return ok;
}

zor_boolean Basic_dynstring::write_counted(Zor_mif_buffer_class* out) const
{
    return basic_write_counted(out, data);
}

void Basic_dynstring::register_class()
{
    basic_record_pool<Basic_dynstring>("dynstring");
    basic_register_script_type("Basic_dynstring", {{"data", basic_get_text<Basic_dynstring, &Basic_dynstring::data>,
                                                    basic_set_text<Basic_dynstring, &Basic_dynstring::data>}});
    static const Zor_version stamp("oos/basic/src/v_dynstring", __DATE__, __TIME__);
}
