#include "basic_records/v_message_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_message_rec, "message_rec")

Basic_message_rec::Basic_message_rec() = default;
Basic_message_rec::~Basic_message_rec() = default;

Basic_message_rec& Basic_message_rec::operator=(const Basic_message_rec&) = default;

BASIC_MEMBER_COPY(Basic_message_rec)

zor_boolean Basic_message_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group))
        return false;
    if (kex_group_length(group) == 0) {
        message = ok = cancel = "";
        return true;
    }
    element_pointer at = nullptr;
    kex_group_get_first(group, &at);
    for (Zor_dynstring* text : {&message, &ok, &cancel}) {
        Zor_dynstring read;
        if (at == nullptr || !kex_read_string(at, &read))
            return false;
        *text = read;
        kex_group_next(&at);
    }
    return true;
}

void Basic_message_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    if (message.is_empty() && ok.is_empty() && cancel.is_empty())
        return;
    for (const Zor_dynstring* text : {&message, &ok, &cancel})
        basic_store_string(cell, *text);
}

zor_boolean Basic_message_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(message) && in->get_string(ok) && in->get_string(cancel);
}

zor_boolean Basic_message_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(message) && out->put_string(ok) && out->put_string(cancel);
}

BASIC_NODE_OF(Basic_message_rec, n_basic_message_rec)
// Only a value is equal to itself.
BASIC_COMPARISON(Basic_message_rec, (static_cast<void>(o), false))

namespace {
// The labels keep their text when offered an empty one.
template <Zor_dynstring Basic_message_rec::*member>
zor_boolean set_label(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (Basic_message_rec* v = basic_value_of<Basic_message_rec>(object);
        v != nullptr && kex_read_string(value, &text) && !text.is_empty())
        v->*member = text;
    return true;
}
}  // namespace

void Basic_message_rec::register_class()
{
    basic_record_pool<Basic_message_rec>("message_rec");
    basic_register_script_type(
        "Basic_message_rec",
        {{"message", basic_get_text<Basic_message_rec, &Basic_message_rec::message>, set_label<&Basic_message_rec::message>},
         {"ok", basic_get_text<Basic_message_rec, &Basic_message_rec::ok>, set_label<&Basic_message_rec::ok>},
         {"cancel", basic_get_text<Basic_message_rec, &Basic_message_rec::cancel>, set_label<&Basic_message_rec::cancel>}});
    static const Zor_version stamp("oos/basic/src/v_message_rec", __DATE__, __TIME__);
}
