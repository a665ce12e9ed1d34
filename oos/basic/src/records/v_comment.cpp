#include "basic_records/v_comment.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_comment, "comment")

Basic_comment::Basic_comment() = default;
Basic_comment::Basic_comment(const char* text) : data(text) {}
Basic_comment::~Basic_comment() = default;

Basic_comment& Basic_comment::operator=(const Basic_comment&) = default;

BASIC_MEMBER_COPY(Basic_comment)

zor_boolean Basic_comment::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* c = cell->deref();
    Zor_dynstring text;
    if (kex_read_string(c, &text)) {
        data = text;
        return true;
    }
    element_pointer at = nullptr;
    Zor_dynstring read_label;
    bool read_general = false;
    if (kex_group_length(c) != 3 || !kex_group_get_first(c, &at) || !kex_read_string(at, &text) ||
        !kex_group_next(&at) || !kex_read_string(at, &read_label) || !kex_group_next(&at) ||
        !kex_read_boolean(at, &read_general))
        return false;
    data = text;
    label = read_label;
    general = read_general;
    return true;
}

void Basic_comment::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, data.content());
}

zor_boolean Basic_comment::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(data);
}

zor_boolean Basic_comment::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(data);
}

void* Basic_comment::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return basic_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

BASIC_NODE_OF(Basic_comment, n_basic_comment)
BASIC_STUB_COMPARISON(Basic_comment)

void Basic_comment::register_class()
{
    basic_record_pool<Basic_comment>("comment");
    basic_register_script_type("Basic_comment", {{"data", basic_get_text<Basic_comment, &Basic_comment::data>,
                                                  basic_set_text<Basic_comment, &Basic_comment::data>}});
    static const Zor_version stamp("oos/basic/src/v_comment", __DATE__, __TIME__);
}
