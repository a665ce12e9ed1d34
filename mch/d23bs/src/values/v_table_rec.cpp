/*
 * Holds a table value as typed columns plus one packed byte array of lines, and gives
 * bounds-checked access to cells and lines. The bytes live either in the record itself or in a
 * process-wide store, where records with the same key share one entry. Nearly every method reaches
 * the data through contents(), which picks between the two, so a write to a shared table shows in
 * every record holding that store number. Cell access runs from get_column() through
 * column_offset() to cell_at(), and the typed getters and setters build on that. Columns must be
 * in place before lines are allocated, because the line width is the sum of the column widths.
 */
#include "d23bs_values/v_table_rec.h"

#include "d23bs_values/s_table_file.h"
#include "s_record_io.h"
#include "d23bs_values/s_value_display.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Gives null for an unknown type, so a caller must test the result before printing it.
const char* d23bs_coltyp_word(int32_t type)
{
    switch (type) {
    case tint: return "int";
    case tflt: return "flt";
    case tstr: return "str";
    case ttab: return "tab";
    default: return nullptr;
    }
}

// Bytes one cell takes inside a line. A string column with a negative length counts as zero, and a
// type outside int, flt and str takes no room in the line at all.
int32_t table_column::cell_width() const
{
    switch (effective_type()) {
    case tint: return 4;
    case tflt: return 8;
    case tstr: return length > 0 ? length : 0;
    default: return 0;
    }
}

// Columns are packed without padding: an int, a string of length 10 and a flt give 4 + 10 + 8 = 22
// bytes per line.
int32_t table_contents::line_width() const
{
    int32_t width = 0;
    for (const table_column& c : columns)
        width += c.cell_width();
    return width;
}

// ---- the store ----------------------------------------------------------------------------------

table_data_store& table_data_store::get()
{
    // Entries live for the rest of the process: shared records point at them.
    static table_data_store* store = new table_data_store;
    return *store;
}

// Numbers start at 1 so that 0 can mean "no entry"; the first entry has number 1 and sits at index
// 0.
uint16_t table_data_store::number_of(const std::string& key) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->key == key)
            return static_cast<uint16_t>(i + 1);
    return 0;
}

uint16_t table_data_store::append(const std::string& key, table_contents contents)
{
    // An empty or already used key is refused with 0. The size limit keeps the new number within
    // 16 bits: the last one that can be given out is 65535.
    if (key.empty() || number_of(key) != 0 || entries_.size() >= 0xffff)
        return 0;
    // Each entry is allocated on its own, so pointers handed out by entry() stay valid when the
    // vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{key, std::move(contents)}));
    return static_cast<uint16_t>(entries_.size());
}

// Null for number 0 and for numbers past the end.
table_contents* table_data_store::entry(uint16_t number)
{
    return number >= 1 && number <= entries_.size() ? &entries_[number - 1]->contents : nullptr;
}

// ---- number texts -------------------------------------------------------------------------------

int d23bs_table_parse_int(const char* text, int32_t* value)
{
    *value = 0;
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // Blank text or a lone sign counts as a complete number with value 0.
    if (*p == 0 || ((*p == '+' || *p == '-') && p[1] == 0))
        return 1;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(p, &end, 10);
    if (end == p)
        return 0;
    // Both limits count as out of range, so 2147483647 gives code 3 just as 2147483648 does, with
    // the value clamped to the nearer limit.
    if (errno == ERANGE || n >= INT_MAX || n <= INT_MIN) {
        *value = n >= INT_MAX ? INT_MAX : INT_MIN;
        return 3;
    }
    *value = static_cast<int32_t>(n);
    // Code 1 means the whole text was used, 2 that something follows the number: "12abc" gives 2
    // with value 12.
    return *end == 0 ? 1 : 2;
}

int d23bs_table_parse_real(const char* text, double* value)
{
    *value = 0.0;
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if ((*p == '+' || *p == '-') && p[1] == 0)
        return 1;
    // Only decimal texts: strtod would also take hexadecimal, "inf" and "nan".
    const char* q = *p == '+' || *p == '-' ? p + 1 : p;
    // The first character after the sign must be a digit, or a point followed by a digit, so ".5"
    // passes while "." and "inf" give 0.
    if (!(*q >= '0' && *q <= '9') && !(*q == '.' && q[1] >= '0' && q[1] <= '9'))
        return 0;
    // strtod would read "0x10" as 16. Here it gives code 2 with value 0, as trailing text after a
    // decimal zero would.
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
        *value = 0.0;
        return 2;
    }
    char* end = nullptr;
    const double d = std::strtod(p, &end);
    // A text such as "1e400" overflows to infinity; it gives code 3 and the value stays 0.
    if (!std::isfinite(d))
        return 3;
    *value = d;
    return *end == 0 ? 1 : 2;
}

// ---- the record ---------------------------------------------------------------------------------

BASIC_DEFINE_POOL(D23bs_table_rec, "table_rec")

D23bs_table_rec::D23bs_table_rec() = default;
// The base part is built fresh rather than copied from the other record; assign() brings over only
// the fields it lists.
D23bs_table_rec::D23bs_table_rec(const D23bs_table_rec& other) : D23bs_value()
{
    assign(other);
}
D23bs_table_rec::~D23bs_table_rec() = default;

D23bs_table_rec& D23bs_table_rec::operator=(const D23bs_table_rec& other)
{
    assign(other);
    return *this;
}

// A shared source is copied by its store number alone, so both records then see the same entry; a
// private source has its whole contents copied. Editor state, clipboards included, is never
// carried over, and the target loses its own.
void D23bs_table_rec::assign(const D23bs_table_rec& other)
{
    if (&other == this)
        return;
    id_ = other.id_;
    name_ = other.name_;
    storage_type_ = other.storage_type_;
    store_index_ = other.store_index_;
    // Reads the store number set just above, so that assignment has to come first.
    own_ = store_index_ != 0 ? table_contents{} : other.own_;
    editor_.reset();
    edit_level = other.edit_level;
    modified_ = other.modified_;
}

// A null source or one of another class leaves this record unchanged.
void D23bs_table_rec::COPY(const Zor_value* source, int)
{
    if (const auto* other = dynamic_cast<const D23bs_table_rec*>(source))
        assign(*other);
}

const char* D23bs_table_rec::storage_name(int32_t kind)
{
    switch (kind) {
    case extern_storage: return "extern_storage";
    case intern_storage: return "intern_storage";
    case ingres_storage: return "ingres_storage";
    case oracle_storage: return "oracle_storage";
    case marked_storage: return "marked_storage";
    default: return nullptr;
    }
}

// The shared entry wins when there is a store number that resolves; otherwise the record's own
// table is used.
const table_contents& D23bs_table_rec::contents() const
{
    if (store_index_ != 0)
        if (const table_contents* shared = table_data_store::get().entry(store_index_))
            return *shared;
    return own_;
}

table_contents& D23bs_table_rec::contents()
{
    if (store_index_ != 0)
        if (table_contents* shared = table_data_store::get().entry(store_index_))
            return *shared;
    return own_;
}

void D23bs_table_rec::set_lines(int32_t n)
{
    contents().lines = n;
    touch();
}

void D23bs_table_rec::set_colnum(int16_t n)
{
    contents().colnum = n;
    touch();
}

void D23bs_table_rec::set_columns(std::vector<table_column> columns)
{
    contents().columns = std::move(columns);
    touch();
}

void D23bs_table_rec::set_cells(std::vector<uint8_t> cells)
{
    contents().cells = std::move(cells);
    touch();
}

// The column count and the column vector are set by separate calls, so an index must lie below
// both before it is used.
const table_column* D23bs_table_rec::get_column(int32_t index) const
{
    const table_contents& t = contents();
    return index >= 0 && index < t.colnum && index < static_cast<int32_t>(t.columns.size()) ? &t.columns[index]
                                                                                               : nullptr;
}

// A missing column reports tflt, so the result alone does not prove that the column exists.
coltyp D23bs_table_rec::get_column_type(int32_t index) const
{
    const table_column* c = get_column(index);
    return c != nullptr ? c->typ : tflt;
}

coltyp D23bs_table_rec::get_utyp(int32_t index) const
{
    const table_column* c = get_column(index);
    return c != nullptr ? c->utyp : tflt;
}

int16_t D23bs_table_rec::get_column_length(int32_t index) const
{
    const table_column* c = get_column(index);
    return c != nullptr ? c->length : 0;
}

Zor_object* D23bs_table_rec::get_subtab(int32_t index) const
{
    const table_column* c = get_column(index);
    return c != nullptr ? c->subtab : nullptr;
}

const char* D23bs_table_rec::get_uname(int32_t index) const
{
    const table_column* c = get_column(index);
    return c != nullptr ? c->uname : nullptr;
}

void D23bs_table_rec::set_name(int32_t index, const char* text)
{
    if (get_column(index) != nullptr)
        d23bs_copy_name(contents().columns[index].name, sizeof contents().columns[index].name, text);
}

// The size of the target field goes along with the text, since the name is a fixed array inside
// the column.
void D23bs_table_rec::set_uname(int32_t index, const char* text)
{
    if (get_column(index) != nullptr)
        d23bs_copy_name(contents().columns[index].uname, sizeof contents().columns[index].uname, text);
}

void D23bs_table_rec::set_typ(int32_t index, coltyp type)
{
    if (get_column(index) != nullptr)
        contents().columns[index].typ = type;
}

void D23bs_table_rec::set_utyp(int32_t index, coltyp type)
{
    if (get_column(index) != nullptr)
        contents().columns[index].utyp = type;
}

void D23bs_table_rec::set_length(int32_t index, int16_t length)
{
    if (get_column(index) != nullptr)
        contents().columns[index].length = length;
}

void D23bs_table_rec::set_subtab(int32_t index, Zor_object* table)
{
    if (get_column(index) != nullptr)
        contents().columns[index].subtab = table;
}

// Not found is the smallest int32 rather than -1. Being negative, it is still turned down by
// get_column() and whatever relies on it.
int32_t D23bs_table_rec::find_column(const char* name) const
{
    for (int32_t i = 0; name != nullptr && i < get_colnum(); ++i)
        if (std::strcmp(get_columns()[i].name, name) == 0)
            return i;
    return std::numeric_limits<int32_t>::min();
}

// To walk all nested-table columns, start at 0 and pass the last result plus one until -1 comes
// back. A negative start is treated as 0.
int32_t D23bs_table_rec::next_ttab_column(int32_t from) const
{
    for (int32_t i = from < 0 ? 0 : from; i < get_colnum(); ++i)
        if (get_columns()[i].typ == ttab)
            return i;
    return -1;
}

// Sums the widths of the columns before this one. With int, string of length 10 and flt, column 2
// starts at byte 14.
int32_t D23bs_table_rec::column_offset(int32_t index) const
{
    if (get_column(index) == nullptr)
        return -1;
    int32_t offset = 0;
    for (int32_t i = 0; i < index; ++i)
        offset += get_columns()[i].cell_width();
    return offset;
}

// ---- cells --------------------------------------------------------------------------------------

const uint8_t* D23bs_table_rec::cell_at(int32_t l, int32_t c) const
{
    const table_contents& t = contents();
    const int32_t offset = column_offset(c);
    if (l < 0 || l >= t.lines || offset < 0)
        return nullptr;
    const std::size_t at = static_cast<std::size_t>(l) * static_cast<std::size_t>(t.line_width()) + offset;
    // The byte array can be replaced through set_cells() without regard to the line count, so the
    // end of the cell is checked against the real size too.
    if (at + t.columns[c].cell_width() > t.cells.size())
        return nullptr;
    return t.cells.data() + at;
}

uint8_t* D23bs_table_rec::cell_at(int32_t l, int32_t c)
{
    return const_cast<uint8_t*>(static_cast<const D23bs_table_rec*>(this)->cell_at(l, c));
}

std::vector<uint8_t> D23bs_table_rec::get_cell(int32_t l, int32_t c) const
{
    const uint8_t* cell = cell_at(l, c);
    if (cell == nullptr)
        return {};
    const table_column& col = get_columns()[c];
    std::vector<uint8_t> copy(cell, cell + col.cell_width());
    // A string that fills its column has no terminator in the table, so the copy gets one: a
    // column of length 5 gives 6 bytes.
    if (col.effective_type() == tstr)
        copy.push_back(0);
    return copy;
}

bool D23bs_table_rec::get_int_cell(int32_t l, int32_t c, int32_t* value) const
{
    const uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tint)
        return false;
    // Packed columns may start at any byte, so the value is copied out rather than read through an
    // int pointer. On failure the caller's value is left as it was.
    std::memcpy(value, cell, 4);
    return true;
}

bool D23bs_table_rec::get_flt_cell(int32_t l, int32_t c, double* value) const
{
    const uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tflt)
        return false;
    std::memcpy(value, cell, 8);
    return true;
}

std::string D23bs_table_rec::get_str_cell(int32_t l, int32_t c) const
{
    const uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tstr)
        return {};
    const std::size_t width = static_cast<std::size_t>(get_columns()[c].cell_width());
    const auto* text = reinterpret_cast<const char*>(cell);
    // Stops at the first zero byte or at the column width, whichever comes first, because a full
    // cell has no terminator.
    return std::string(text, strnlen(text, width));
}

int D23bs_table_rec::set_int_cell(int32_t l, int32_t c, int32_t value)
{
    uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tint)
        return 0;
    std::memcpy(cell, &value, 4);
    touch();
    return 1;
}

int D23bs_table_rec::set_flt_cell(int32_t l, int32_t c, double value)
{
    uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tflt)
        return 0;
    std::memcpy(cell, &value, 8);
    touch();
    return 1;
}

int D23bs_table_rec::set_str_cell(int32_t l, int32_t c, const char* text)
{
    uint8_t* cell = cell_at(l, c);
    if (cell == nullptr || get_columns()[c].effective_type() != tstr)
        return 0;
    const std::size_t width = static_cast<std::size_t>(get_columns()[c].cell_width());
    // Clearing first keeps the tail of a longer old text from showing after a shorter one. In a
    // column of length 5, "abc" is stored with two zero bytes behind it, while "abcdefg" is cut to
    // "abcde". Null text just empties the cell.
    std::memset(cell, 0, width);
    if (text != nullptr)
        std::memcpy(cell, text, strnlen(text, width));
    touch();
    return 1;
}

// Only a parse code of 1 is stored. For an int column "12abc" and out-of-range numbers return 0
// and leave the cell alone, while blank text stores 0.
int D23bs_table_rec::set_cell_from_text(int32_t l, int32_t c, const char* text)
{
    if (cell_at(l, c) == nullptr)
        return 0;
    switch (get_columns()[c].effective_type()) {
    case tint: {
        int32_t n = 0;
        return d23bs_table_parse_int(text, &n) == 1 ? set_int_cell(l, c, n) : 0;
    }
    case tflt: {
        double d = 0.0;
        return d23bs_table_parse_real(text, &d) == 1 ? set_flt_cell(l, c, d) : 0;
    }
    case tstr: return set_str_cell(l, c, text);
    default: return 0;
    }
}

// ---- lines --------------------------------------------------------------------------------------

namespace {
// Tables stay well inside memory: a line count and width whose product
// passes this is refused (a damaged file or record would ask for more).
constexpr std::size_t max_cell_bytes = std::size_t{1} << 30;
}  // namespace

// Gives a table without lines its first ones, all bytes zero, so numbers read as 0 and strings as
// empty. It needs at least one column and a non-zero line width.
bool D23bs_table_rec::allocate_lines(int32_t n)
{
    table_contents& t = contents();
    const std::size_t width = static_cast<std::size_t>(t.line_width());
    // Dividing the limit by the width avoids a product that could overflow. At 22 bytes per line,
    // 48806446 lines are the most accepted.
    if (t.colnum < 1 || t.lines != 0 || n <= 0 || width == 0 || static_cast<std::size_t>(n) > max_cell_bytes / width)
        return false;
    t.cells.assign(static_cast<std::size_t>(n) * width, 0);
    t.lines = n;
    touch();
    return true;
}

// New lines go in before pos, and pos equal to the line count appends. With 22-byte lines, pos 2
// and n 3 put 66 zero bytes at offset 44.
bool D23bs_table_rec::insert_lines(int32_t pos, int32_t n)
{
    table_contents& t = contents();
    if (pos < 0 || n <= 0)
        return false;
    if (editor_ != nullptr)
        editor_->column_clipboard = {};
    // An empty table has nothing to insert between, so any non-negative pos is accepted here.
    if (t.lines == 0)
        return allocate_lines(n);
    const std::size_t width = static_cast<std::size_t>(t.line_width());
    if (pos > t.lines || width == 0 || static_cast<std::size_t>(t.lines) + n > max_cell_bytes / width)
        return false;
    t.cells.insert(t.cells.begin() + static_cast<std::ptrdiff_t>(pos * width), static_cast<std::size_t>(n) * width, 0);
    t.lines += n;
    touch();
    return true;
}

bool D23bs_table_rec::delete_lines(int32_t pos, int32_t n)
{
    table_contents& t = contents();
    // Deleting all the lines is refused, so at least one always remains. From 5 lines, pos 1 with
    // n 2 is fine, but n 5 is not.
    if (pos < 0 || pos >= t.lines || n <= 0 || n >= t.lines || pos + n > t.lines)
        return false;
    const std::size_t width = static_cast<std::size_t>(t.line_width());
    t.cells.erase(t.cells.begin() + static_cast<std::ptrdiff_t>(pos * width),
                  t.cells.begin() + static_cast<std::ptrdiff_t>((pos + n) * width));
    t.lines -= n;
    touch();
    return true;
}

// Works only once open_editor_state() has been called, as the clipboard lives there.
bool D23bs_table_rec::copy_line(int32_t l)
{
    const table_contents& t = contents();
    if (editor_ == nullptr || l < 0 || l >= t.lines)
        return false;
    const std::size_t width = static_cast<std::size_t>(t.line_width());
    editor_->line_clipboard.assign(t.cells.begin() + static_cast<std::ptrdiff_t>(l * width),
                                   t.cells.begin() + static_cast<std::ptrdiff_t>((l + 1) * width));
    return true;
}

bool D23bs_table_rec::paste_line(int32_t l)
{
    table_contents& t = contents();
    const std::size_t width = static_cast<std::size_t>(t.line_width());
    // The clipboard must be exactly one line wide. This turns down an empty clipboard, and a line
    // copied before the columns changed to another total width; without it the copy below could
    // read past the clipboard.
    if (editor_ == nullptr || l < 0 || l >= t.lines || editor_->line_clipboard.size() != width || width == 0)
        return false;
    std::memcpy(t.cells.data() + l * width, editor_->line_clipboard.data(), width);
    touch();
    return true;
}

void D23bs_table_rec::drop_line_clipboard()
{
    if (editor_ != nullptr)
        editor_->line_clipboard.clear();
}

// Starts a table that has no columns yet. The length is limited to what the 16-bit field can hold.
bool D23bs_table_rec::add_first_column(coltyp type, int32_t length)
{
    table_contents& t = contents();
    if (t.colnum != 0 || length < 0 || length > SHRT_MAX)
        return false;
    table_column c;
    std::snprintf(c.name, sizeof c.name, "c%d", std::rand() % 4096);
    c.typ = type;
    c.length = static_cast<int16_t>(length);
    c.utyp = type;
    t.columns.assign(1, c);
    t.colnum = 1;
    // allocate_lines() and insert_lines() build on a line count of zero with no bytes, so old
    // lines are dropped along with the old layout.
    t.lines = 0;
    t.cells.clear();
    drop_line_clipboard();
    touch();
    return true;
}

// Creates the state on first use and returns the same one afterwards, until assign() or
// clear_contents() drops it.
table_editor_state& D23bs_table_rec::open_editor_state()
{
    if (editor_ == nullptr)
        editor_ = std::make_unique<table_editor_state>();
    return *editor_;
}

// ---- sharing ------------------------------------------------------------------------------------

std::string D23bs_table_rec::store_key() const
{
    if (storage_type_ == extern_storage)
        return name_;
    char key[40];
    std::snprintf(key, sizeof key, "%8X%8X%8X%4X", id_[0], id_[1], id_[2], id_[3] & 0xffffu);
    return key;
}

// Joins the entry for this record's key, creating an empty one if needed. With move, the own table
// replaces whatever the entry held, for every record using it; without move, the record simply
// starts to see the entry. Returns 0 if it is already shared, is a database table, is extern
// without a name, or if no entry could be made.
int D23bs_table_rec::share_contents(bool move)
{
    if (store_index_ != 0 || is_database(storage_type_) || (storage_type_ == extern_storage && name_.empty()))
        return 0;
    table_data_store& store = table_data_store::get();
    const std::string key = store_key();
    uint16_t number = store.number_of(key);
    if (number == 0)
        number = store.append(key, table_contents{});
    if (number == 0)
        return 0;
    if (move) {
        *store.entry(number) = std::move(own_);
        own_ = table_contents{};
    }
    store_index_ = number;
    return 1;
}

// Takes a private copy and leaves the store entry in place for other records. A record that is
// already private counts as success.
int D23bs_table_rec::unshare_contents()
{
    if (store_index_ == 0)
        return 1;
    if (is_database(storage_type_))
        return 0;
    // Must run before the number is cleared, since contents() finds the shared table through it.
    own_ = contents();
    store_index_ = 0;
    return 1;
}

// Only lets go of a shared entry; the data in the store stays as it is. Intern tables refuse.
int D23bs_table_rec::clear_contents()
{
    if (storage_type_ == intern_storage)
        return 0;
    store_index_ = 0;
    own_ = table_contents{};
    editor_.reset();
    return 1;
}

// An intern table may hold extern, intern and marked ones, a marked table extern and marked ones,
// and an extern table only extern ones. Database tables neither nest nor hold others.
bool D23bs_table_rec::accepts_nested(uint8_t kind) const
{
    if (is_database(kind) || is_database(storage_type_))
        return false;
    switch (storage_type_) {
    case intern_storage: return kind == extern_storage || kind == intern_storage || kind == marked_storage;
    case marked_storage: return kind == extern_storage || kind == marked_storage;
    case extern_storage: return kind == extern_storage;
    default: return false;
    }
}

// Fails on the first nested-table column without a table. The report flag controls only that
// message; an unknown column type is printed either way and the loop moves on.
bool D23bs_table_rec::check(bool report) const
{
    for (int32_t i = 0; i < get_colnum(); ++i) {
        const table_column* c = get_column(i);
        if (c == nullptr)
            continue;
        if (c->typ < tint || c->typ > ttab) {
            mes_printf("ERROR: D23bs_table_rec::check() - unknown column type '%d' was specified.\n", c->typ);
            continue;
        }
        if (c->typ == ttab && c->subtab == nullptr) {
            if (report)
                mes_report_error(dbm_find_application("d23bs"), 112, dbm_class_warning,
                                 "No nested table was specified in column '%s'.", c->name);
            return false;
        }
    }
    return true;
}

// The editor of the display side.
void* D23bs_table_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

void D23bs_table_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (function == nullptr)
        return;
    for (int32_t i = 0; i < get_colnum(); ++i)
        if (get_columns()[i].typ == ttab && get_columns()[i].subtab != nullptr)
            function(&contents().columns[i].subtab, data);
}

bool D23bs_table_rec::operator==(const Zor_value& other) const
{
    bool equal = false;
    // When this returns true the answer is already in equal. The cast below relies on it having
    // dealt with values of other classes.
    if (basic_compare_decided(*this, other, "D23bs_table_rec", &equal))
        return equal;
    const auto& o = static_cast<const D23bs_table_rec&>(other);
    if (storage_type_ != o.storage_type_)
        return false;
    // Identity decides here, not cell data: the same store number, then the same non-empty name,
    // then, for marked tables only, the same id. Two private, unnamed extern tables with identical
    // cells do not match by these tests.
    if (store_index_ != 0 && store_index_ == o.store_index_)
        return true;
    if (!name_.empty() && name_ == o.name_)
        return true;
    return storage_type_ == marked_storage && id_ == o.id_;
}

D23BS_NODE_OF(D23bs_table_rec, d23bs_value_index::table_rec)
