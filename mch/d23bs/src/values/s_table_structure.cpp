// Changes of a table's shape together with its cells: columns inserted,
// deleted, copied and pasted, retyped (cells converted), resized and
// renamed; and the display text and uniqueness of a cell.

#include "d23bs_values/v_table_rec.h"

#include "d23bs_values/s_number_format.h"
#include "d23bs_values/s_table_structure.h"
#include "d23bs_values/s_values_interfaces.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The widest a numeric column may be.
constexpr int32_t max_numeric_length = 50;

// The least length for a column with this name: "price" needs 5 + 6 = 11. rename_column adds the
// same 6.
int32_t name_minimum(const char* name)
{
    return static_cast<int32_t>(std::strlen(name)) + 6;
}

// Halves away from zero, within +-2147483647.
int32_t rounded(double value)
{
    // NaN fails both range tests below, and its conversion to int would be undefined.
    if (std::isnan(value))
        return 0;
    if (value > 2147483647.0)
        return INT_MAX;
    if (value < -2147483647.0)
        return -INT_MAX;
    // The cast drops the fraction, so 2.5 goes through 3.0 to 3 and -2.5 through -3.0 to -3.
    const double r = value >= 0 ? value + 0.5 : value - 0.5;
    // Adding the half can reach the limit again: 2147483646.7 becomes 2147483647.2 and is held at
    // INT_MAX.
    return r >= 2147483647.0 ? INT_MAX : r <= -2147483647.0 ? -INT_MAX : static_cast<int32_t>(r);
}

int32_t width_of(coltyp type, int32_t length)
{
    return type == tint ? 4 : type == tflt ? 8 : type == tstr ? length : 0;
}
}  // namespace

// Cells lie line after line in one byte array, so a new column means a new array with a gap in
// each line. Position may equal the number of columns, which appends. In a table without columns
// the position is ignored and add_first_column does the work.
bool D23bs_table_rec::insert_column(int32_t position, coltyp type, int32_t length)
{
    table_contents& t = contents();
    if (t.colnum == 0)
        return add_first_column(type, length);
    // Column count and length are both stored in 16 bits.
    if (position < 0 || position > t.colnum || t.colnum >= SHRT_MAX || length < 0 || length > SHRT_MAX)
        return false;
    table_column added;
    std::snprintf(added.name, sizeof added.name, "c%d", std::rand() % 4096);
    added.typ = type;
    added.length = static_cast<int16_t>(length);
    added.utyp = tint;
    // Offset and widths must be taken before the column joins t.columns, as line_width would then
    // count it already. When appending there is no column at this position, so the gap starts at
    // the line's end.
    const int32_t offset = position < t.colnum ? column_offset(position) : t.line_width();
    const int32_t width = added.cell_width();
    const int32_t old_width = t.line_width();
    if (t.lines > 0 && old_width > 0) {
        std::vector<uint8_t> cells(static_cast<std::size_t>(t.lines) * (old_width + width), 0);
        for (int32_t l = 0; l < t.lines; ++l) {
            const uint8_t* from = t.cells.data() + static_cast<std::size_t>(l) * old_width;
            uint8_t* to = cells.data() + static_cast<std::size_t>(l) * (old_width + width);
            std::memcpy(to, from, offset);
            // With an int and a real column, a text of length 10 put at position 1 has offset 4:
            // bytes 0 to 3 stay, 4 to 11 move to 14 to 21, and the gap keeps its zeros, which read
            // as 0, 0.0 or an empty text.
            std::memcpy(to + offset + width, from + offset, old_width - offset);
        }
        t.cells = std::move(cells);
    }
    t.columns.insert(t.columns.begin() + position, added);
    t.colnum = static_cast<int16_t>(t.colnum + 1);
    drop_line_clipboard();
    touch();
    return true;
}

// Closes the gap in each line, the reverse of insert_column. The last remaining column cannot be
// deleted.
bool D23bs_table_rec::delete_column(int32_t index)
{
    table_contents& t = contents();
    if (index < 0 || index >= t.colnum || t.colnum < 2)
        return false;
    // Measured while the column is still in the list; after the erase the old layout could no
    // longer be worked out.
    const int32_t offset = column_offset(index);
    const int32_t width = t.columns[index].cell_width();
    const int32_t old_width = t.line_width();
    std::vector<uint8_t> cells(static_cast<std::size_t>(t.lines) * (old_width - width));
    for (int32_t l = 0; l < t.lines; ++l) {
        const uint8_t* from = t.cells.data() + static_cast<std::size_t>(l) * old_width;
        uint8_t* to = cells.data() + static_cast<std::size_t>(l) * (old_width - width);
        std::memcpy(to, from, offset);
        std::memcpy(to + offset, from + offset + width, old_width - offset - width);
    }
    t.cells = std::move(cells);
    t.columns.erase(t.columns.begin() + index);
    t.colnum = static_cast<int16_t>(t.colnum - 1);
    drop_line_clipboard();
    touch();
    return true;
}

// Copies the raw cells into the clipboard of the editor state, so a table without an editor cannot
// copy. The clip owns its bytes and outlives later changes of the column.
bool D23bs_table_rec::copy_column(int32_t index)
{
    const table_contents& t = contents();
    if (editor_ == nullptr || index < 0 || index >= t.colnum)
        return false;
    table_editor_state::Column_clip& clip = editor_->column_clipboard;
    const table_column& col = t.columns[index];
    clip.filled = true;
    // For a nested table column the clip takes the type of the stored cells, not ttab.
    clip.type = col.effective_type();
    clip.width = col.cell_width();
    clip.lines = t.lines;
    clip.cells.clear();
    for (int32_t l = 0; l < t.lines; ++l) {
        const uint8_t* cell = cell_at(l, index);
        clip.cells.insert(clip.cells.end(), cell, cell + clip.width);
    }
    touch();
    return true;
}

// Overwrites a whole column or nothing: all conditions are tested before the first cell is
// written.
bool D23bs_table_rec::paste_column(int32_t index)
{
    const table_column* col = get_column(index);
    if (editor_ == nullptr || col == nullptr)
        return false;
    const table_editor_state::Column_clip& clip = editor_->column_clipboard;
    // The line count must be the same as when the column was copied, and a text column must be at
    // least as wide as the clip, since texts are not cut here.
    if (!clip.filled || clip.type != col->typ || clip.lines != get_lines() ||
        (col->typ == tstr && col->length < clip.width))
        return false;
    for (int32_t l = 0; l < get_lines(); ++l)
        std::memcpy(cell_at(l, index), clip.cells.data() + static_cast<std::size_t>(l) * clip.width, clip.width);
    touch();
    return true;
}

// Returns 0 only for a bad index. A change to or from ttab alone leaves the cells as they are,
// because such a column still stores plain cells of type utyp. Between int, real and text each
// line is rebuilt, with the converted cell between the unchanged parts before and after it.
int D23bs_table_rec::change_column_type(int32_t index, coltyp type)
{
    table_contents& t = contents();
    if (t.colnum < 1 || index < 0 || index >= t.colnum)
        return 0;
    table_column& col = t.columns[index];
    if (type == col.typ)
        return 1;
    // The column first falls back to its stored type. If that is the wanted one, the work is done;
    // otherwise the conversion goes on from it, as from tint to tflt.
    if (col.typ == ttab) {
        col.typ = col.utyp;
        col.subtab = nullptr;
        std::memset(col.uname, 0, sizeof col.uname);
        if (type == col.typ) {
            touch();
            return 1;
        }
    }
    if (type == ttab) {
        col.utyp = col.typ;
        col.typ = ttab;
        col.subtab = nullptr;
        std::memset(col.uname, 0, sizeof col.uname);
        touch();
        return 1;
    }
    const coltyp from = col.typ;
    int32_t length = col.length;
    // Lengths only grow here: at least 10 for an int or a text made from an int, otherwise at
    // least 20. An int column of length 8 becomes a real column of length 20, a real one of length
    // 25 a text of 25.
    if (type == tint || (type == tstr && from == tint))
        length = length > 9 ? length : 10;
    else
        length = length > 19 ? length : 20;
    // The old layout is read off before col changes; typ and length are set only after the last
    // line is converted.
    const int32_t offset = column_offset(index);
    const int32_t old_cell = col.cell_width();
    const int32_t new_cell = width_of(type, length);
    const int32_t old_width = t.line_width();
    const int32_t new_width = old_width - old_cell + new_cell;
    std::vector<uint8_t> cells(static_cast<std::size_t>(t.lines) * new_width, 0);
    char text[64];
    for (int32_t l = 0; l < t.lines; ++l) {
        const uint8_t* line = t.cells.data() + static_cast<std::size_t>(l) * old_width;
        uint8_t* to = cells.data() + static_cast<std::size_t>(l) * new_width;
        std::memcpy(to, line, offset);
        std::memcpy(to + offset + new_cell, line + offset + old_cell, old_width - offset - old_cell);
        const uint8_t* cell = line + offset;
        uint8_t* out = to + offset;
        int32_t n = 0;
        double d = 0.0;
        std::string s;
        if (from == tint)
            std::memcpy(&n, cell, 4);
        else if (from == tflt)
            std::memcpy(&d, cell, 8);
        else
            s.assign(reinterpret_cast<const char*>(cell), strnlen(reinterpret_cast<const char*>(cell), old_cell));
        // from and type differ here, so the branches without a text source have just one other
        // type left to deal with.
        if (type == tflt) {
            // A text is read as the real it shows.
            if (from == tstr) {
                const int status = d23bs_table_parse_real(s.c_str(), &d);
                // Only status 1 and 2 count as a number read; with any other status the cell
                // becomes 0.
                d = status == 1 || status == 2 ? d : 0.0;
            } else {
                d = n;
            }
            std::memcpy(out, &d, 8);
        } else if (type == tint) {
            if (from == tstr) {
                const int status = d23bs_table_parse_real(s.c_str(), &d);
                d = status == 1 || status == 2 ? d : 0.0;
            }
            // A real 12.5 becomes 13; values out of range are held at the limits.
            n = rounded(d);
            std::memcpy(out, &n, 4);
        } else {
            if (from == tint) {
                std::snprintf(text, sizeof text, "%-9d", n);
            } else {
                // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06. The blanks that
                // fill up to 21 places are then removed.
                std::snprintf(text, sizeof text, "%-21g", d);
                for (std::size_t e = std::strlen(text); e > 0 && text[e - 1] == ' '; --e)
                    text[e - 1] = 0;
            }
            // No terminator is copied: the new cells are zeroed, and a text that fills its cell is
            // bounded by the cell width when read.
            std::memcpy(out, text, std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(new_cell)));
        }
    }
    col.length = static_cast<int16_t>(length);
    col.typ = type;
    col.utyp = type;
    t.cells = std::move(cells);
    drop_line_clipboard();
    touch();
    return 1;
}

// For text the length is also the cell width, so the lines are rebuilt; for numbers only the
// column's entry changes. 0 means refused, while a bad index gives 1, as an unchanged length does.
int D23bs_table_rec::change_column_length(int32_t index, int32_t length)
{
    table_contents& t = contents();
    if (t.colnum < 1 || index < 0 || index >= t.colnum)
        return 1;
    table_column& col = t.columns[index];
    if (length < 1 || length == INT_MAX || length > SHRT_MAX)
        return 0;
    if ((col.typ == tint || col.typ == tflt) && length > max_numeric_length)
        return 0;
    if (length == col.length)
        return 1;
    // The effective type is used, so a nested table column with text cells is rebuilt as well.
    const bool text = col.effective_type() == tstr;
    if (length < col.length) {
        bool cuts = false;
        // Stops at the first text that is too long. The user is asked only if something would be
        // lost: "hello" cut to 4 asks, to 5 does not.
        for (int32_t l = 0; text && l < t.lines && !cuts; ++l)
            cuts = static_cast<int32_t>(get_str_cell(l, index).size()) > length;
        if (cuts && !d23bs_values_dialog().data_loss_question())
            return 0;
        if (length < name_minimum(col.name))
            return 0;
    }
    if (text) {
        const int32_t offset = column_offset(index);
        const int32_t old_cell = col.cell_width();
        const int32_t old_width = t.line_width();
        const int32_t new_width = old_width - old_cell + length;
        std::vector<uint8_t> cells(static_cast<std::size_t>(t.lines) * new_width, 0);
        for (int32_t l = 0; l < t.lines; ++l) {
            const uint8_t* from = t.cells.data() + static_cast<std::size_t>(l) * old_width;
            uint8_t* to = cells.data() + static_cast<std::size_t>(l) * new_width;
            std::memcpy(to, from, offset);
            // Shortening cuts the text here and lengthening leaves zeros behind it.
            std::memcpy(to + offset, from + offset, std::min(old_cell, length));
            std::memcpy(to + offset + length, from + offset + old_cell, old_width - offset - old_cell);
        }
        t.cells = std::move(cells);
        drop_line_clipboard();
    }
    col.length = static_cast<int16_t>(length);
    touch();
    return 1;
}

// Widens the column first if the longer name needs it: "price_total" with 11 characters wants 17.
int D23bs_table_rec::rename_column(int32_t index, const char* text)
{
    const table_column* col = get_column(index);
    if (col == nullptr || text == nullptr)
        return 0;
    // The name counts with at most 31 characters, so the wanted length is at most 37 and stays
    // below the limit for numeric columns.
    const int32_t wanted = std::min<int32_t>(static_cast<int32_t>(std::strlen(text)), 31) + 6;
    if (std::strlen(text) > std::strlen(col->name) && col->length < wanted && !change_column_length(index, wanted))
        return 0;
    set_name(index, text);
    touch();
    return 1;
}

// The null test on the cell also guards the column index used afterwards. On false the text is
// left as it was.
bool D23bs_table_rec::get_cell_text(int32_t l, int32_t c, std::string* text) const
{
    if (cell_at(l, c) == nullptr)
        return false;
    switch (get_columns()[c].effective_type()) {
    case tint: {
        int32_t n = 0;
        get_int_cell(l, c, &n);
        *text = std::to_string(n);
        return true;
    }
    case tflt: {
        double d = 0.0;
        get_flt_cell(l, c, &d);
        *text = d23bs_format_number(d, 15, false);
        return true;
    }
    case tstr: {
        const uint8_t* cell = cell_at(l, c);
        // Takes the full cell and then cuts at the first zero, so a text that fills its cell
        // without a terminator stays whole.
        text->assign(reinterpret_cast<const char*>(cell), static_cast<std::size_t>(get_columns()[c].cell_width()));
        text->resize(strnlen(text->c_str(), text->size()));
        return true;
    }
    default: return false;
    }
}

int D23bs_table_rec::is_value_unique(int32_t column, int32_t line) const
{
    const uint8_t* own = cell_at(line, column);
    if (own == nullptr)
        return 0;
    const table_column& col = get_columns()[column];
    const int32_t width = col.cell_width();
    int holders = 0;
    for (int32_t l = 0; l < get_lines(); ++l) {
        const uint8_t* cell = cell_at(l, column);
        bool equal = false;
        if (col.effective_type() == tflt) {
            double a = 0.0, b = 0.0;
            std::memcpy(&a, own, 8);
            std::memcpy(&b, cell, 8);
            // Equal means a relative difference below about 1e-15. The 1e-100 is for two zeros:
            // without it the test would be 0 < 0 and zero would not equal itself.
            equal = std::fabs(a - b) < std::fabs(a + b + 1e-100) * 5e-16;
        } else if (col.effective_type() == tstr) {
            // The comparison ends at the first zero, so bytes behind a text's end do not count.
            equal = strncmp(reinterpret_cast<const char*>(own), reinterpret_cast<const char*>(cell), width) == 0;
        } else {
            equal = std::memcmp(own, cell, width) == 0;
        }
        // The line itself is the first holder; a second one settles the answer and ends the loop.
        if (equal && ++holders > 1)
            return 0;
    }
    return 1;
}
