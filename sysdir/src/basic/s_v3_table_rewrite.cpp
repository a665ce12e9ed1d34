// Rewriting a table file after its column definitions changed, and
// renaming one column in place.

#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"

#include "v3_tables/v3_params.h"

#include <algorithm>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_table_rewrite", __DATE__, __TIME__);
} // namespace

namespace {

struct New_column {
    V3_table_column column;
    const V3_table_column* old = nullptr;
};

void put(std::string& line, std::size_t at, const std::string& text, std::size_t width, bool right)
{
    const std::string t = text.substr(0, width);
    const std::size_t start = right ? at + width - t.size() : at;
    line.replace(start, t.size(), t);
}

// A cell's text as the rewrite places it: texts after one blank, numbers
// right-justified between blanks, each as far as the width allows.
void place(std::string& row, std::size_t at, const std::string& text, std::size_t width, bool number)
{
    if (!number) {
        if (text.size() < width)
            put(row, at + 1, text, width - 1, false);
        else
            put(row, at, text, width, false);
        return;
    }
    if (width >= 2 && text.size() < width - 1)
        put(row, at + 1, text, width - 2, true);
    else if (text.size() < width)
        put(row, at + 1, text, width - 1, true);
    else
        put(row, at, text, width, true);
}

bool numeric(int kind) { return kind == v3_tab_flt || kind == v3_tab_int; }

} // namespace

std::vector<V3_table_column> tab_column_definitions(v3_element* table)
{
    std::vector<V3_table_column> columns;
    v3_value_slot* list = v3_get_par_slot(table, 70);
    for (v3_value_slot* entry = list ? list->sub() : nullptr; entry; entry = entry->next) {
        V3_table_column c;
        v3_value_slot* s = entry->kind == v3_slot_list ? entry->sub() : nullptr;
        if (s && s->content)
            c.name = std::string(static_cast<const char*>(s->content), strnlen(static_cast<const char*>(s->content), 31));
        if (s && (s = s->next) && s->content)
            c.kind = *static_cast<int16_t*>(s->content);
        if (s && (s = s->next) && s->content)
            c.width = *static_cast<int16_t*>(s->content);
        columns.push_back(c);
    }
    return columns;
}

bool tab_rewrite(v3_element* table, std::string& name)
{
    name = tab_file_of_element(table);
    std::string old_text;
    const bool has_old = tab_file_readable(tab_file_path(name.c_str()).c_str()) && tab_read_file(name.c_str(), old_text);
    int32_t old_length = 0;
    const std::vector<V3_table_column> old_columns = has_old ? tab_read_columns(old_text, &old_length) : std::vector<V3_table_column>{};
    std::vector<New_column> columns;
    std::size_t length = 2;
    for (V3_table_column& c : tab_column_definitions(table)) {
        New_column n{c};
        n.column.width = static_cast<int16_t>(std::max<int>(c.width, 1));
        n.column.offset = static_cast<int32_t>(length - 1);
        length += static_cast<std::size_t>(n.column.width) + 1;
        for (const V3_table_column& o : old_columns)
            if (o.name == c.name) {
                n.old = &o;
                break;
            }
        columns.push_back(n);
    }
    const std::string border = std::string(length - 1, '-') + "\n";
    auto blank_row = [&] {
        std::string row(length, ' ');
        row[0] = '|';
        for (const New_column& n : columns)
            row[static_cast<std::size_t>(n.column.offset + n.column.width)] = '|';
        row[length - 1] = '\n';
        return row;
    };
    std::string header = blank_row(), line3 = blank_row(), line4 = blank_row();
    for (const New_column& n : columns) {
        const auto at = static_cast<std::size_t>(n.column.offset);
        const auto w = static_cast<std::size_t>(n.column.width);
        put(header, at, std::string(tab_kind_word(n.column.kind)) + n.column.name, w, false);
        if (n.column.kind != v3_tab_tab)
            continue;
        const bool kept = n.old && n.old->kind == v3_tab_tab && n.old->sub;
        const std::string sub_file = kept ? n.old->sub->file_name : "table_name.tab";
        const std::string sub_key = kept ? n.old->sub->key_name : "column_name";
        const int key_kind = kept ? static_cast<int>(n.old->sub->kind) : static_cast<int>(v3_tab_str);
        if (w > 1)
            put(line3, at + 1, sub_file, w - 1, false);
        put(line4, at, std::string(tab_kind_word(key_kind)) + sub_key, w, false);
    }
    std::string text = border + header + line3 + line4 + border;

    int empty_rows = 0;
    const auto old_line = static_cast<std::size_t>(old_length);
    const char* const end = old_text.data() + old_text.size();
    for (std::size_t at = 5 * old_line; old_line > 0 && at + 2 * old_line <= old_text.size(); at += old_line) {
        std::string row = blank_row();
        bool copied = false;
        for (const New_column& n : columns) {
            if (!n.old || n.old->kind != n.column.kind || static_cast<std::size_t>(n.old->offset) >= old_line)
                continue;
            std::string cell;
            if (!tab_cell_text(old_text.data() + at + n.old->offset, end, cell, static_cast<std::size_t>(n.old->width)))
                continue;
            cell.resize(std::min<std::size_t>(cell.size(), static_cast<std::size_t>(n.column.width)));
            const bool number =
                numeric(n.column.kind) || (n.column.kind == v3_tab_tab && n.old->sub && numeric(n.old->sub->kind));
            place(row, static_cast<std::size_t>(n.column.offset), cell, static_cast<std::size_t>(n.column.width),
                  number);
            copied = true;
        }
        empty_rows += !copied;
        text += row;
    }
    for (int k = empty_rows; k < 12; ++k)
        text += blank_row();
    text += border;
    return tab_write_file(name.c_str(), text);
}

bool tab_rename_column(v3_element* table, v3_value_slot* entry)
{
    const std::string name = tab_file_of_element(table);
    std::string text;
    if (!tab_read_file(name.c_str(), text))
        return false;
    v3_value_slot* list = v3_get_par_slot(table, 70);
    std::size_t position = 0;
    for (v3_value_slot* e = list ? list->sub() : nullptr; e; e = e->next) {
        ++position;
        if (e == entry)
            break;
        if (!e->next)
            position = 0;
    }
    if (position == 0 || !entry->sub() || !entry->sub()->content)
        return false;
    // The i-th bar of the header line opens the column's cell; its name
    // follows the kind word; the place before the closing bar stays blank.
    const std::size_t first = text.find('\n');
    const std::size_t line_end = first == std::string::npos ? first : text.find('\n', first + 1);
    if (line_end == std::string::npos)
        return false;
    std::size_t bar = first + 1;
    for (std::size_t seen = 1; seen < position && bar < line_end; ++seen)
        bar = text.find('|', bar + 1);
    const std::size_t closing = bar < line_end ? text.find('|', bar + 1) : std::string::npos;
    if (bar >= line_end || text[bar] != '|' || closing > line_end || bar + 7 > closing)
        return false;
    auto* held = static_cast<char*>(entry->sub()->content);
    const std::size_t room = closing - 1 - (bar + 6);
    const std::string written = std::string(held, strnlen(held, 31)).substr(0, room);
    text.replace(bar + 6, closing - (bar + 6), written + std::string(closing - (bar + 6) - written.size(), ' '));
    std::snprintf(held, 32, "%s", written.c_str());
    return tab_write_file(name.c_str(), text);
}
