// The column index: a path of column names through nested tables, linked to
// a row selection object; its forms, its resolution level by level, its
// check and the walk to the cell it names.

#include "d23bs_values/v_column_index.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "s_record_io.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <climits>
#include <cstring>
#include <string>

namespace {
std::array<char, 32> entry_of(const char* name)
{
    std::array<char, 32> entry{};
    d23bs_copy_name(entry.data(), entry.size(), name);
    return entry;
}

// Model-file and script paths are refused beyond this many names (a
// damaged record would otherwise ask for any amount).
constexpr int32_t max_names = 4096;
}  // namespace

BASIC_DEFINE_POOL(D23bs_column_index, "column_index")

D23bs_column_index::D23bs_column_index() = default;
D23bs_column_index::~D23bs_column_index() = default;
D23bs_column_index::D23bs_column_index(const D23bs_column_index& other)
    : D23bs_value(), names_(other.names_), table_instance_(other.table_instance_)
{
}

D23bs_column_index& D23bs_column_index::operator=(const D23bs_column_index&) = default;

void D23bs_column_index::COPY(const Zor_value* source, int)
{
    if (const auto* other = dynamic_cast<const D23bs_column_index*>(source))
        *this = *other;
}

void D23bs_column_index::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (function != nullptr && table_instance_ != nullptr)
        function(&table_instance_, data);
}

bool D23bs_column_index::operator==(const Zor_value& other) const
{
    bool equal = false;
    if (basic_compare_decided(*this, other, "D23bs_column_index", &equal))
        return equal;
    const auto& o = static_cast<const D23bs_column_index&>(other);
    if (names_.size() != o.names_.size())
        return false;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (std::strcmp(names_[i].data(), o.names_[i].data()) != 0)
            return false;
    return true;
}

const char* D23bs_column_index::get_name(int32_t level) const
{
    return level >= 0 && level < get_count() ? names_[static_cast<std::size_t>(level)].data() : nullptr;
}

void D23bs_column_index::append_name(const char* name)
{
    if (name != nullptr && get_count() < max_names)
        names_.push_back(entry_of(name));
}

int D23bs_column_index::set_name(const char* name, int32_t level)
{
    if (name == nullptr || *name == 0 || level < 0 || level > get_count() || level >= max_names)
        return 0;
    names_.resize(static_cast<std::size_t>(level));
    names_.push_back(entry_of(name));
    return 1;
}

int D23bs_column_index::set_path(const char* text, char separator)
{
    if (text == nullptr || *text == 0 || separator == 0)
        return 0;
    std::vector<std::array<char, 32>> names;
    std::string part;
    for (const char* p = text;; ++p) {
        if (*p == separator || *p == 0) {
            if (!part.empty() && static_cast<int32_t>(names.size()) < max_names)
                names.push_back(entry_of(part.c_str()));
            part.clear();
            if (*p == 0)
                break;
        } else {
            part += *p;
        }
    }
    names_ = std::move(names);
    return 1;
}

D23bs_tab_instance_rec* D23bs_column_index::selection() const
{
    return d23bs_record_of_object<D23bs_tab_instance_rec>(table_instance_);
}

int D23bs_column_index::resolve_level(const D23bs_table_rec* table, int32_t level, Zor_object** nested) const
{
    if (nested != nullptr)
        *nested = nullptr;
    if (level < 0)
        return -1;
    // A level at the count names nothing either.
    if (level >= get_count() || table == nullptr)
        return -3;
    const int32_t column = table->find_column(get_name(level));
    if (column == INT_MIN)
        return -2;
    if (table->get_column_type(column) != ttab)
        return 1;
    Zor_object* sub = table->get_subtab(column);
    if (sub == nullptr)
        return -4;
    sub->eval();
    d23bs_refresh_nested_tables(d23bs_table_of_object(sub));
    if (nested != nullptr)
        *nested = sub;
    return 0;
}

int D23bs_column_index::check() const
{
    const D23bs_tab_instance_rec* s = selection();
    const D23bs_table_rec* current = s != nullptr ? s->table() : nullptr;
    if (current == nullptr)
        return -4;
    for (int32_t level = 0; level < get_count(); ++level) {
        const int32_t column = current->find_column(get_name(level));
        if (column == INT_MIN)
            return -4;
        if (level == get_count() - 1)
            break;
        if (current->get_column_type(column) != ttab)
            return -6;
        Zor_object* sub = current->get_subtab(column);
        if (sub == nullptr)
            return -5;
        sub->eval();
        d23bs_refresh_nested_tables(d23bs_table_of_object(sub));
        const D23bs_table_rec* next = d23bs_table_of_object(sub);
        if (next == nullptr)
            return -5;
        const int32_t u = next->find_column(current->get_uname(column));
        if (u == INT_MIN)
            return -4;
        if (next->get_column_type(u) != current->get_utyp(column))
            return -7;
        current = next;
    }
    return 0;
}

int D23bs_column_index::find_display_tables(D23bs_table_rec** parent, D23bs_table_rec** child, int32_t* level) const
{
    *parent = nullptr;
    *child = nullptr;
    *level = 0;
    const D23bs_tab_instance_rec* s = selection();
    D23bs_table_rec* root = s != nullptr ? s->table() : nullptr;
    if (root == nullptr)
        return -1;
    std::vector<D23bs_table_rec*> tables{root};
    int result = 0;
    int32_t j = 0;
    for (; j < get_count(); ++j) {
        Zor_object* sub = nullptr;
        result = resolve_level(tables.back(), j, &sub);
        if (result != 0)
            break;
        D23bs_table_rec* next = d23bs_table_of_object(sub);
        if (next == nullptr) {
            result = -4;
            break;
        }
        tables.push_back(next);
    }
    if (j == get_count())
        result = 0;
    if (j >= 1) {
        *parent = tables[static_cast<std::size_t>(j - 1)];
        *child = tables[static_cast<std::size_t>(j)];
        *level = j - 1;
    } else {
        *parent = root;
    }
    return result;
}

int d23bs_find_cell(const D23bs_tab_instance_rec& selection, const D23bs_column_index& path, int32_t levels,
                    D23bs_table_rec** table, int32_t* line, coltyp* type, int32_t* column)
{
    *table = selection.table();
    *line = -1;
    *type = tint;
    *column = -1;
    if (path.get_count() < levels)
        return 3;
    int32_t l = -1;
    if (const int found = selection.find_row(&l); found != 0 || l < 0)
        return found != 0 ? found : 2;
    *line = l;
    D23bs_table_rec* current = *table;
    for (int32_t i = 0; i < levels; ++i) {
        Zor_object* sub = nullptr;
        const int resolved = path.resolve_level(current, i, &sub);
        if (resolved < 0)
            return resolved;
        const int32_t k = current->find_column(path.get_name(i));
        *column = k;
        *type = current->get_column_type(k);
        if (resolved == 1)
            return 0;
        // The last name is a nested-table column itself: its cell is the
        // key, in the table that holds it.
        if (i == levels - 1)
            return 0;
        int32_t nested_line = -1;
        if (!current->find_nested_line(sub, l, k, &nested_line))
            return 1;
        current = d23bs_table_of_object(sub);
        l = nested_line;
        *table = current;
        *line = l;
    }
    return 0;
}

// ---- script form --------------------------------------------------------------------------------

void D23bs_column_index::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const auto& name : names_)
        basic_store_string(cell, name.data());
}

zor_boolean D23bs_column_index::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* value = cell != nullptr ? cell->deref() : nullptr;
    if (value == nullptr || value->type() != symbol_group)
        return false;
    element_pointer at = nullptr;
    int32_t level = 0;
    for (bool more = kex_group_get_first(value, &at); more; more = kex_group_next(&at), ++level) {
        const char* name = kex_get_string_readonly(at->deref());
        if (name == nullptr || *name == 0 || !set_name(name, level))
            return false;
    }
    return true;
}

// ---- model-file form ----------------------------------------------------------------------------

zor_boolean D23bs_column_index::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    if (out == nullptr)
        return false;
    bool ok = out->put_int(get_count());
    for (const auto& name : names_)
        ok = ok && out->put_string(name.data());
    return ok && d23bs_put_optional_reference(out, table_instance_);
}

zor_boolean D23bs_column_index::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    if (in == nullptr)
        return false;
    const D23bs_read_start start(in);
    int32_t count = 0;
    // Every name takes at least its NUL.
    if (!d23bs_get_int(in, &count) || count < 0 || count > max_names || in->would_pass_end(count))
        return start.refuse();
    std::vector<std::array<char, 32>> names(static_cast<std::size_t>(count));
    for (auto& name : names)
        if (!d23bs_get_text(in, name.data(), static_cast<int32_t>(name.size())))
            return start.refuse();
    // The link byte is looked at before the names are taken.
    if (in->would_pass_end(1) || static_cast<uint8_t>(in->get_free_area()[0]) > 1)
        return start.refuse();
    names_ = std::move(names);
    return d23bs_get_optional_reference(in, &table_instance_);
}

// ---- attributes ---------------------------------------------------------------------------------

namespace {
void attr_get_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* r = basic_value_of<D23bs_column_index>(object))
        r->WRITE_TO_SYMBOL(result, &d23bs_symbol_context_data);
}

zor_boolean attr_set_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // Read into a copy: a refused list leaves the record as it was.
    if (auto* r = basic_value_of<D23bs_column_index>(object)) {
        D23bs_column_index read(*r);
        if (read.READ_FROM_SYMBOL(value, &d23bs_symbol_context_data))
            *r = read;
    }
    return true;
}

void attr_get_index(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* r = basic_value_of<D23bs_column_index>(object);
    if (r != nullptr && r->get_table_instance() != nullptr)
        basic_return_object(result, r->get_table_instance());
}

zor_boolean attr_set_index(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_object* given = nullptr;
    return basic_read_object(value, &given);
}
}  // namespace

void D23bs_column_index::register_class()
{
    basic_record_pool<D23bs_column_index>("column_index");
    basic_register_script_type("D23bs_column_index",
                               {{"list", attr_get_list, attr_set_list}, {"index", attr_get_index, attr_set_index}});
    static const Zor_version stamp("mch/d23bs/src/v_column_index", __DATE__, __TIME__);
}

D23BS_NODE_OF(D23bs_column_index, d23bs_value_index::column_index)
