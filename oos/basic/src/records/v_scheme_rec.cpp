#include "basic_records/v_scheme_rec.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_scheme_rec, "scheme_rec")

Basic_scheme_rec::Basic_scheme_rec() = default;
Basic_scheme_rec::~Basic_scheme_rec() = default;

Basic_scheme_rec& Basic_scheme_rec::operator=(const Basic_scheme_rec&) = default;

BASIC_MEMBER_COPY(Basic_scheme_rec)

zor_boolean Basic_scheme_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring text;
    if (!kex_read_string(cell, &text))
        return false;
    name = text;
    return true;
}

void Basic_scheme_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, name.content());
}

zor_boolean Basic_scheme_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(name);
}

zor_boolean Basic_scheme_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(name);
}

BASIC_NODE_OF(Basic_scheme_rec, n_basic_scheme_rec)
BASIC_STUB_COMPARISON(Basic_scheme_rec)

namespace {
// Not a field of the value: the settings' current scheme.
void get_default_scheme(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_scheme_rec>(object) != nullptr)
        kex_return_string(result, glob_system_globals().options.get_current_scheme().c_str());
}

zor_boolean set_default_scheme(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    if (basic_value_of<Basic_scheme_rec>(object) != nullptr && kex_read_string(value, &text))
        glob_system_globals().options.set_current_scheme(text);
    return true;
}
}  // namespace

void Basic_scheme_rec::register_class()
{
    basic_record_pool<Basic_scheme_rec>("scheme_rec");
    basic_register_script_type("Basic_scheme_rec", {{"default_scheme", get_default_scheme, set_default_scheme}});
    static const Zor_version stamp("oos/basic/src/v_scheme_rec", __DATE__, __TIME__);
}
