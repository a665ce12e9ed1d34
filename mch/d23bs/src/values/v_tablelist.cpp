/*
 * Holds a table name and a wildcard in fixed fields of 32 bytes and converts them to and from
 * script and model-file form. A script gives and gets both texts as a group of two. The model file
 * carries the table name alone, and comparison looks at nothing else either. The display form
 * needs the database pointer, which none of the readers here sets.
 */
#include "d23bs_values/v_tablelist.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(D23bs_tablelist, "tablelist")

namespace {
// Clears the whole field and copies at most 31 characters, so the text always ends in a zero and
// no bytes of a longer one remain.
void set_text(char (&field)[32], const char* text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, strnlen(text, sizeof field - 1));
}
}  // namespace

D23bs_tablelist::D23bs_tablelist() = default;

D23bs_tablelist::D23bs_tablelist(const D23bs_tablelist& other) : D23bs_value()
{
    *this = other;
}

D23bs_tablelist::~D23bs_tablelist() = default;

D23bs_tablelist& D23bs_tablelist::operator=(const D23bs_tablelist&) = default;

BASIC_MEMBER_COPY(D23bs_tablelist)

zor_boolean D23bs_tablelist::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    if (kex_group_length(group) != 2 || !kex_group_get_first(group, &at))
        return false;
    const char* name = kex_get_string_readonly(at->deref());
    const char* pattern = kex_group_next(&at) ? kex_get_string_readonly(at->deref()) : nullptr;
    // Both texts are checked before either field is set, so a refused value changes nothing. 31
    // characters plus the ending zero fill a field.
    if (name == nullptr || pattern == nullptr || std::strlen(name) > 31 || std::strlen(pattern) > 31)
        return false;
    set_text(table_name, name);
    set_text(wildcard, pattern);
    return true;
}

void D23bs_tablelist::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_string(cell, table_name);
    basic_store_string(cell, wildcard);
}

zor_boolean D23bs_tablelist::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // Read into a local first, so a failed read leaves table_name as it was.
    char name[32];
    if (!d23bs_get_text(d23bs_in(input), name, 32))
        return false;
    set_text(table_name, name);
    return true;
}

zor_boolean D23bs_tablelist::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_string(table_name);
}

void D23bs_tablelist::FIND_OBJECT(dbm_object_ref_fn, void*) {}

// Without its database there is nothing to list.
void* D23bs_tablelist::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    if (database == nullptr)
        return nullptr;
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

D23BS_NODE_OF(D23bs_tablelist, d23bs_value_index::tablelist)

BASIC_COMPARISON(D23bs_tablelist, std::strcmp(table_name, o.table_name) == 0)

void D23bs_tablelist::register_class()
{
    basic_record_pool<D23bs_tablelist>("tablelist");
    basic_register_script_type("D23bs_tablelist", {});
    static const Zor_version stamp("mch/d23bs/src/v_tablelist", __DATE__, __TIME__);
}
