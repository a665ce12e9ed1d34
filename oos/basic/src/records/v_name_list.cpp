#include "basic_records/v_name_list.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_name_list, "name_list")

Basic_name_list::Basic_name_list() = default;
Basic_name_list::~Basic_name_list() = default;

// The texts of the entries are copied; their objects are not.
Basic_name_list& Basic_name_list::operator=(const Basic_name_list& other)
{
    name = other.name;
    names.clear();
    for (const Entry& e : other.names)
        names.push_back({e.text, nullptr});
    return *this;
}

BASIC_MEMBER_COPY(Basic_name_list)

zor_boolean Basic_name_list::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring text;
    if (!kex_read_string(cell, &text))
        return false;
    name = text;
    return true;
}

void Basic_name_list::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_return_string(cell, name.content());
}

zor_boolean Basic_name_list::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    return in != nullptr && in->get_string(name);
}

zor_boolean Basic_name_list::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(name);
}

BASIC_NODE_OF(Basic_name_list, n_basic_name_list)
BASIC_STUB_COMPARISON(Basic_name_list)

namespace {
void get_names(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_name_list* v = basic_value_of<Basic_name_list>(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (const Basic_name_list::Entry& e : v->names)
        basic_store_string(result, e.text);
}

// A group of strings replaces the entries; anything that is not one leaves
// none.
zor_boolean set_names(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_name_list* v = basic_value_of<Basic_name_list>(object);
    if (v == nullptr)
        return true;
    v->names.clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(value->deref(), &at); at != nullptr; kex_group_next(&at)) {
        Zor_dynstring text;
        if (!kex_read_string(at, &text)) {
            v->names.clear();
            break;
        }
        v->names.push_back({text, nullptr});
    }
    return true;
}
}  // namespace

void Basic_name_list::register_class()
{
    basic_record_pool<Basic_name_list>("name_list");
    basic_register_script_type("Basic_name_list", {{"name", basic_get_text<Basic_name_list, &Basic_name_list::name>,
                                                    basic_set_text<Basic_name_list, &Basic_name_list::name>},
                                                   {"name_group", get_names, set_names}});
    static const Zor_version stamp("oos/basic/src/v_name_list", __DATE__, __TIME__);
}
