#include "basic_records/v_history.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_history, "history")

Basic_history::Basic_history() = default;
Basic_history::~Basic_history() = default;

Basic_history& Basic_history::operator=(const Basic_history&) = default;

BASIC_MEMBER_COPY(Basic_history)
BASIC_NO_SYMBOL_FORM(Basic_history)

zor_boolean Basic_history::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    Zor_dynstring text;
    if (in == nullptr || !in->get_string(text))
        return false;
    entries.init(text, '|');
    return true;
}

zor_boolean Basic_history::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(entries.buffer());
}

BASIC_NODE_OF(Basic_history, n_basic_history)
BASIC_STUB_COMPARISON(Basic_history)

void Basic_history::register_class()
{
    basic_record_pool<Basic_history>("history");
    basic_register_script_type("Basic_history", {});
    static const Zor_version stamp("oos/basic/src/v_history", __DATE__, __TIME__);
}
