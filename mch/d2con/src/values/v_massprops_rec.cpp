/*
 * Keeps which mass properties are selected, as bits in one word, together with a variable name for
 * each property. One table ties everything together: the position of a row is the property index
 * used for selection, names, model file and script form. The model file stores the bare word and
 * names in table order, while the script form names each property by keyword and can therefore
 * list them in any order. The script attribute "data" returns that same script form.
 */
#include "d2con_values/v_massprops_rec.h"

#include "s_record_io.h"

#include "dbm/zor_application.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
// keyword identifies the property in scripts, message is the number of its catalog text, and name
// is the short text passed along with that number when the label is fetched.
struct Property {
    const char* keyword;
    int message;
    const char* name;
};
// The order of the rows is part of the model file format, since names are stored there without
// keywords. Moving a row would attach stored names and selections to other properties.
constexpr Property properties[D2con_massprops_rec::property_count] = {
    {"circumference", 25, "U"},        {"area", 26, "A"},
    {"volume", 27, "V"},               {"mass", 28, "m"},
    {"momentofinertia_x", 29, "Ix"},   {"momentofinertia_y", 30, "Iy"},
    {"polarmomentofinertia", 31, "Ip"}, {"massmomentofinertia", 32, "Iz"},
    {"momentofresistance_x", 33, "Wx"}, {"momentofresistance_y", 34, "Wy"},
    {"staticalmoment_x", 35, "Mx"},    {"staticalmoment_y", 36, "My"},
    {"centrifugalmoment", 37, "Mc"},   {"radiiofgiration", 38, "Rg"},
};
}  // namespace

BASIC_DEFINE_POOL(D2con_massprops_rec, "massprops_rec")

D2con_massprops_rec::D2con_massprops_rec() = default;
D2con_massprops_rec::~D2con_massprops_rec() = default;

D2con_massprops_rec& D2con_massprops_rec::operator=(const D2con_massprops_rec&) = default;

BASIC_MEMBER_COPY(D2con_massprops_rec)

D2CON_NODE_OF(D2con_massprops_rec, d2con_node_index::massprops_rec)

// Two records are the same only when they are one record.
bool D2con_massprops_rec::operator==(const Zor_value& other) const
{
    return basic_compare_stub(*this, other, "D2con_massprops_rec");
}

// An index outside the table gives null, so the caller has to test the result before using it as
// text.
const char* D2con_massprops_rec::keyword(int i) { return i >= 0 && i < property_count ? properties[i].keyword : nullptr; }

int D2con_massprops_rec::index_of_keyword(const char* text)
{
    // The comparison is exact, including case. A null text ends the loop at once and gives -1, as
    // an unknown keyword does.
    for (int i = 0; text != nullptr && i < property_count; ++i)
        if (std::strcmp(text, properties[i].keyword) == 0)
            return i;
    return -1;
}

void D2con_massprops_rec::set_default_names()
{
    Zor_application* application = dbm_find_application("d2con");
    for (int i = 0; i < property_count; ++i)
        if (variable_names[i].is_empty())
            variable_names[i] = mes_get_catalog_text(application, properties[i].message, MES_LABEL, properties[i].name);
}

zor_boolean D2con_massprops_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr || !out->put_int(static_cast<int32_t>(selected)))
        return false;
    // No count is written; the reader relies on the same property_count.
    for (const Zor_dynstring& name : variable_names)
        if (!out->put_string(name))
            return false;
    return true;
}

// A record cut short or a name without its zero byte is refused and the
// record stays as it was.
zor_boolean D2con_massprops_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    int32_t word = 0;
    if (in == nullptr || !d2con_get_int(in, &word))
        return false;
    // The names are gathered here and moved over together with the selection after the last one
    // was read.
    std::array<Zor_dynstring, property_count> names;
    for (Zor_dynstring& name : names)
        if (!in->get_string(name) || in->read_error())
            return false;
    selected = static_cast<uint32_t>(word);
    variable_names = names;
    return true;
}

void D2con_massprops_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    // Unselected properties are written too, with their flag false, so no name is lost on the way
    // through a script.
    for (int i = 0; i < property_count; ++i) {
        Kex_symbol_rec entry;
        kex_init_group_return(&entry);
        basic_store_boolean(&entry, is_selected(i));
        basic_store_string(&entry, properties[i].keyword);
        basic_store_string(&entry, variable_names[i].content());
        kex_store_group_symbol(cell, &entry);
    }
}

namespace {
// One entry {[selected,] keyword[, name]}.
bool read_entry(D2con_massprops_rec& record, Kex_symbol_rec* cell)
{
    D2con_group_items items(cell);
    if (!items.is_group)
        return false;
    // The flag is optional, so it is peeked at and consumed only if it is a boolean. {"area",
    // "A1"} selects area and names it A1, while {false, "mass"} turns mass off. on is set back to
    // true in case the failed read has touched it.
    bool on = true;
    if (d2con_read_boolean(items.peek(), &on))
        items.next();
    else
        on = true;
    const char* text = nullptr;
    if (!kex_read_string(items.next(), &text))
        return false;
    const int i = D2con_massprops_rec::index_of_keyword(text);
    if (i < 0)
        return false;
    record.select(i, on);
    if (items.more()) {
        // The name is read into a temporary, so an entry with an unreadable name leaves the old
        // name standing. An entry without a name keeps it as well.
        Zor_dynstring name;
        if (!kex_read_string(items.next(), &name))
            return false;
        record.variable_names[i] = name;
    }
    return true;
}
}  // namespace

zor_boolean D2con_massprops_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // The selection starts empty, so keywords that are not listed end up unselected. If a keyword
    // occurs twice, the later entry decides.
    selected = 0;
    if (!items.is_group || !items.more())
        return false;
    while (items.more())
        if (!read_entry(*this, items.next()))
            return false;
    return true;
}

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* m = basic_value_of<D2con_massprops_rec>(object))
        m->WRITE_TO_SYMBOL(result, &dbm_no_reason);
}
}  // namespace

void D2con_massprops_rec::register_class()
{
    basic_record_pool<D2con_massprops_rec>("massprops_rec");
    basic_register_script_type("D2con_massprops_rec", {{"data", get_data, d2con_check_group}});
    static const Zor_version stamp("mch/d2con/src/v_massprops_rec", __DATE__, __TIME__);
}
