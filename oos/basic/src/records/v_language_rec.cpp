#include "basic_records/v_language_rec.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_language_rec, "language_rec")

Basic_language_rec::Basic_language_rec() = default;
Basic_language_rec::~Basic_language_rec() = default;

Basic_language_rec& Basic_language_rec::operator=(const Basic_language_rec&) = default;

BASIC_MEMBER_COPY(Basic_language_rec)

zor_boolean Basic_language_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring text;
    if (!kex_read_string(cell, &text))
        return false;
    language = text;
    return true;
}

void Basic_language_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, language.content());
}

zor_boolean Basic_language_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(language);
}

zor_boolean Basic_language_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(language);
}

BASIC_NODE_OF(Basic_language_rec, n_basic_language_rec)
BASIC_STUB_COMPARISON(Basic_language_rec)

namespace {
void get_default_language(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_language_rec>(object) == nullptr)
        return;
    kex_init_group_return(result);
    basic_store_string(result, glob_system_globals().get_language());
    basic_store_string(result, glob_system_globals().get_language_name());
}
}  // namespace

void Basic_language_rec::register_class()
{
    basic_record_pool<Basic_language_rec>("language_rec");
    basic_register_script_type("Basic_language_rec", {{"default_language", get_default_language, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_language_rec", __DATE__, __TIME__);
}
