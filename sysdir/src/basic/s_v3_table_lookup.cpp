// The lookup of a row in a table file and of a value in that row.

#include "v3_basic/v3_table.h"

#include "v3_model/v3_model_file.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_names.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
// Finds one row of a table file by its key and gives back the value of one named column in it.
// tab_lookup passes its arguments to lookup, which settles the key, scans the rows for the best
// match and reads the cell. When the column holds a reference to a sub-table, the cell becomes the
// key of a second record, and lookup either returns that record or calls itself with the rest of
// the column path. Results travel through the caller's records, and the return code is 0 on
// success and negative otherwise.
const V3_source_version version("s_v3_table_lookup", __DATE__, __TIME__);
} // namespace

// While this hook is null, a record with a reference element cannot get its key, and the lookup
// ends with -4.
V3_attribute_value v3_table_attribute_value = nullptr;

V3_table_row_filter& v3_table_row_filter(int application)
{
    // Slots 0 to 16 belong to the applications; a number outside that range, such as -1 or 17,
    // shares slot 0. The slot is returned by reference, so callers can set it as well as read it.
    static V3_table_row_filter filters[17] = {};
    return filters[application >= 0 && application < 17 ? application : 0];
}

namespace {

bool numeric(int kind) { return kind == v3_tab_flt || kind == v3_tab_int; }

// A cell read as a number; false when it holds none.
bool cell_number(const std::string& text, double* number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // Only a leading number is required: "12 mm" reads as 12, while "mm" fails and leaves *number
    // untouched.
    if (end == text.c_str())
        return false;
    *number = d;
    return true;
}

// The key of the record from its reference element's value; -4 when the
// value does not fit the key column.
int16_t key_from_reference(v3_row_index& record, int key_kind)
{
    v3_kex_symbol cell;
    if (!v3_table_attribute_value || !v3_table_attribute_value(tab_reference_path(record.reference), &cell))
        return -4;
    // A real value fits only a float column, whereas an integer fits both numeric kinds. So 2.5
    // against an integer key column ends in -4 instead of being rounded.
    if (cell.kind == v3_kex_real && key_kind == v3_tab_flt) {
        record.value.number = static_cast<float>(cell.real);
        return 0;
    }
    if (cell.kind == v3_kex_integer && numeric(key_kind)) {
        record.value.number = static_cast<float>(cell.integer);
        return 0;
    }
    if (cell.kind == v3_kex_string && !numeric(key_kind) && cell.text) {
        std::snprintf(record.value.text, sizeof record.value.text, "%s", cell.text);
        return 0;
    }
    return -4;
}

// The sub-table's name as the lookup opens it: a '!' name lies in the
// directory of the table that names it.
std::string sub_table_name(const char* name, const char* table)
{
    if (name[0] != '!' || v3_is_logical_path(name))
        return name;
    // Both "!gear" and "!/gear" reduce to "gear" before the prefix of the naming table goes in
    // front.
    const char* rest = name;
    while (*rest == '!' || *rest == '/')
        ++rest;
    return fil_path_prefix(table) + rest;
}

struct Candidate {
    int32_t row = 0;
    const char* start = nullptr;
    double number = 0;
    std::string text;
    bool equal = false;
};

// The better of two rows for the mode (the earlier wins a tie).
bool better(int mode, bool numeric_key, const Candidate& c, const Candidate& best)
{
    // Callers pass only rows that already fit the mode, so the first one is taken unconditionally.
    // With key 10 and mode 3, the rows 4, 8, 8, 12 give the second: 8 replaces 4, the equal 8 does
    // not replace it, and 12 never fits.
    if (!best.start)
        return true;
    const int order = numeric_key ? (c.number > best.number) - (c.number < best.number) : std::strcmp(c.text.c_str(), best.text.c_str());
    switch (mode) {
    case 1: return order > 0;
    case 2: return order < 0;
    case 3: return order > 0 || (c.equal && !best.equal);
    case 4: return order < 0 || (c.equal && !best.equal);
    default: return false;
    }
}

int16_t lookup(v3_row_index& record, const char* column, v3_row_index& result, v3_element* instance, bool inner)
{
    char file[256];
    std::snprintf(file, sizeof file, "%s", record.file_name);
    for (char* c = file; *c; ++c)
        if (*c == '\\')
            *c = '/';
    // A newline separates the steps of a column path: "part\nwidth" looks for "part" here and
    // leaves "width" for the sub-table that "part" refers to.
    const char* newline = std::strchr(column, '\n');
    const std::string wanted = newline ? std::string(column, newline) : std::string(column);

    v3_element* filter = nullptr;
    // Rows are filtered only in the outer lookup, and only when the instance's table is something
    // other than a plain table (definition 68).
    if (!inner && instance)
        if (auto* t = static_cast<v3_element*>(v3_get_par_element(instance, 153));
            t && t->definition && t->definition->number != 68)
            filter = t;
    if (inner) {
        v3_element* table = nullptr;
        if (!tab_find_element(file, &table)) {
            mes_printf("table %s not found in this model\n", file);
            return -5;
        }
    }
    std::string contents;
    int16_t code = -1;
    // A failed read whose code is still -1 does not return here; the search goes on and gives -1
    // itself if it finds no key column.
    if (!tab_read_file(file, contents, &code) && code != -1)
        return code;
    int32_t length = 0;
    std::vector<V3_table_column> columns = tab_read_columns(contents, &length);
    V3_table_column* result_column = nullptr;
    V3_table_column* key_column = nullptr;
    for (V3_table_column& c : columns) {
        if (!result_column && c.name == wanted)
            result_column = &c;
        if (!key_column && c.name == record.key_name)
            key_column = &c;
    }
    if (!key_column)
        return -1;
    // The reference's value overwrites the key stored in the caller's record, so this must come
    // before the key is read below. It also means that -4 is reported ahead of a missing result
    // column.
    if (record.reference)
        if (const int16_t k = key_from_reference(record, key_column->kind); k != 0)
            return k;

    const bool numeric_key = numeric(key_column->kind);
    const double key = record.value.number;
    const char* const end = contents.data() + contents.size();
    Candidate best;
    V3_table_row_filter row_filter =
        filter && filter->definition ? v3_table_row_filter(filter->definition->application) : nullptr;
    const std::size_t line = static_cast<std::size_t>(length);
    int32_t row = 0;
    // The first five line lengths are not rows, and a row counts only if another full line length
    // follows it. With a line of 20 and 160 bytes, rows start at 100 and 120, but not at 140.
    for (std::size_t at = 5 * line; line > 0 && at + 2 * line <= contents.size(); at += line) {
        // Counted before any row is skipped, so the filter gets the row's position in the file,
        // starting at 1.
        ++row;
        if (row_filter && !row_filter(filter, row))
            continue;
        if (static_cast<std::size_t>(key_column->offset) >= line)
            continue;
        Candidate c;
        c.row = row;
        c.start = contents.data() + at;
        std::string text;
        tab_cell_text(c.start + key_column->offset, end, text, static_cast<std::size_t>(key_column->width));
        int order;
        if (numeric_key) {
            if (!cell_number(text, &c.number))
                continue;
            c.equal = std::fabs(c.number - key) < 1e-8;
            order = c.equal ? 0 : c.number > key ? 1 : -1;
        } else {
            if (text.empty())
                continue;
            order = std::strcmp(text.c_str(), record.value.text);
            c.equal = order == 0;
            c.text = std::move(text);
        }
        // Mode 0 wants equality and stops at the first match; the other modes must see all rows,
        // because the file need not be sorted.
        if (record.mode == 0) {
            if (c.equal) {
                best = std::move(c);
                break;
            }
            continue;
        }
        const bool fits = (record.mode == 1 && order < 0) || (record.mode == 2 && order > 0) ||
                          (record.mode == 3 && order <= 0) || (record.mode == 4 && order >= 0);
        if (fits && better(record.mode, numeric_key, c, best))
            best = std::move(c);
    }
    if (!best.start || !result_column || static_cast<std::size_t>(result_column->offset) >= line)
        return -1;

    std::string cell;
    tab_cell_text(best.start + result_column->offset, end, cell, static_cast<std::size_t>(result_column->width));
    // On entry result.kind says what the caller expects: 0 a number, 2 a text, 3 a row record. A
    // plain cell that does not fit sets it to 5 and returns -1.
    switch (result_column->kind) {
    case v3_tab_str:
    case v3_tab_sym:
        if (result.kind == 2 && !cell.empty()) {
            std::snprintf(result.value.text, sizeof result.value.text, "%s", cell.c_str());
            return 0;
        }
        result.kind = 5;
        return -1;
    case v3_tab_flt:
    case v3_tab_int: {
        double number = 0;
        if (result.kind == 0 && cell_number(cell, &number)) {
            result.value.number = static_cast<float>(number);
            return 0;
        }
        result.kind = 5;
        return -1;
    }
    default: {
        v3_row_index& sub = *result_column->sub;
        double number = 0;
        if (numeric(sub.kind))
            sub.value.number = cell_number(cell, &number) ? static_cast<float>(number) : 0.0f;
        else
            std::snprintf(sub.value.text, sizeof sub.value.text, "%s", cell.c_str());
        // The record names a file that can be opened from here on.
        const std::string name = sub_table_name(sub.file_name, file);
        // The name is built in its own string first, since it derives from the very buffer
        // overwritten here.
        std::snprintf(sub.file_name, sizeof sub.file_name, "%s", name.c_str());
        if (result.kind == 3) {
            result = sub;
            // The assignment also copied the sub-record's key kind, so the kind the caller asked
            // for is put back.
            result.kind = 3;
            return 0;
        }
        if (!newline)
            return -1;
        v3_row_index inner_record = sub;
        return lookup(inner_record, newline + 1, result, instance, true);
    }
    }
}

} // namespace

std::string tab_reference_path(const v3_element* element)
{
    if (!element)
        return {};
    std::vector<const v3_element*> containers;
    // The walk stops at the top layer or at a model that contains itself. Element 7 inside user
    // element 3 of the top layer gives "top.el_3.el_7.value".
    for (const v3_element* m = element->model; m && m != v3_top_layer && m->model != m; m = m->model)
        containers.push_back(m);
    std::string path = "top";
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        path += ".el_" + std::to_string((*it)->number);
    return path + ".el_" + std::to_string(element->number) + ".value";
}

int16_t tab_lookup(v3_row_index& record, const char* column, v3_row_index& result, v3_element* instance)
{
    return lookup(record, column ? column : "", result, instance, false);
}
