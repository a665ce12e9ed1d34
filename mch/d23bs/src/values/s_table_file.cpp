/*
 * Lays a table record out as the text of a table file, writes that file, recognises typed headers
 * and keeps a cache of marked tables during a model load. For a typed file d23bs_udt_header comes
 * first, because it settles the record's id and storage type; its result goes to write_table_file,
 * which has d23bs_table_file_text build the whole text in memory before a file is replaced. The
 * cache is a single process-wide object, and its remember, holds and copy functions work only
 * while dbm_loading_model is set.
 */
#include "d23bs_values/s_table_file.h"

#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/s_values_interfaces.h"

#include "dbm/dbm_defs.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_object.h"
#include "dbm/zor_application.h"
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* header_format = "//Zor_file_type : table           id : 0x%08x 0x%08x 0x%08x 0x%08x\n";
// Must stay the beginning of header_format, otherwise files written here would no longer be
// recognised as typed.
constexpr const char* header_start = "//Zor_file_type : table";
// The typed header is looked for in this many bytes at a file's start.
constexpr std::size_t typed_header_room = 4096;

std::string directory_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string base_name_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::time_t modification_time(const char* path)
{
    // A null path or a failed stat gives 0, which thus stands for an unknown time.
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 ? status.st_mtime : 0;
}

const char* type_field(coltyp type)
{
    switch (type) {
    case tint: return " int ";
    case tflt: return " flt ";
    case tstr: return " str ";
    case ttab: return " tab ";
    default: return " ??? ";
    }
}

// The text filled with blanks, or cut, to the width.
std::string fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

bool ends_with_udt(const char* name)
{
    // Four characters are compared from the last dot on: "a.udt" and "a.udt1" match, "a.udt.bak"
    // does not.
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    return dot != nullptr && std::strncmp(dot, ".udt", 4) == 0;
}

// A real in width characters: with the column's precision, fewer digits
// when the exponent form would not fit.
std::string real_cell(double value, int width, int precision)
{
    std::string text;
    // The precision is held to 1 to 40 and lowered until the text fits. With width 7 and precision
    // 4, 123456.789 gives 1.235e+05 (9 characters), then 1.23e+05 (8), then 1.2e+05, which fits.
    // At precision 1 the text is returned even if too wide, so the caller must check its size.
    for (int p = precision < 1 ? 1 : precision > 40 ? 40 : precision;; --p) {
        const int n = std::snprintf(nullptr, 0, "%*.*g", width, p, value);
        // One byte more than the text for the NUL that snprintf writes; pop_back removes it again.
        text.assign(static_cast<std::size_t>(n) + 1, 0);
        std::snprintf(text.data(), text.size(), "%*.*g", width, p, value);
        text.pop_back();
        if (n <= width || p == 1)
            return text;
    }
}

}  // namespace

D23bs_table_rec* d23bs_table_of_object(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    return d23bs_values_core().table_of_object(object);
}

void d23bs_report_table_not_read(const char* path, const std::string& fault)
{
    struct stat status;
    // lstat does not follow links, so a link whose target is gone still counts as present and gets
    // the second message with its fault. Other errors, such as a folder without access, go there
    // too.
    if (path == nullptr || *path == 0 || (lstat(path, &status) != 0 && errno == ENOENT)) {
        mes_report_error(dbm_find_application("d23bs"), 85, dbm_class_warning,
                         "File  %s  can't be read.\nProbably no permission or wrong path.\nPlease check whether it is "
                         "a table file",
                         path != nullptr ? path : "");
        return;
    }
    // One argument a message: the file and what is wrong with it, a line each.
    const std::string argument = std::string(path != nullptr ? path : "") + "\n" + fault;
    mes_report_error(dbm_find_application("d23bs"), 130, dbm_class_warning, "Table file can't be read:\n%s",
                     argument.c_str());
}

void d23bs_report_table_not_written(const char* path, int answer)
{
    // Takes the nonzero answer of write_table_file, where 2 means a full disk or quota. An answer
    // of -1 has already been reported by d23bs_table_file_text. The path is formatted as it is and
    // must not be null.
    if (answer == 2)
        mes_report_error(dbm_find_application("d23bs"), 131, dbm_class_warning,
                         "The disk is full: table file  %s  could not be written.\nNo update possible", path);
    else
        mes_report_error(dbm_find_application("d23bs"), 54, dbm_class_warning,
                         "File to which table will be written has no write access.\nNo update possible.\nNo edit of "
                         "table data possible",
                         path);
}

bool d23bs_is_typed_table_file(const char* path, std::array<uint32_t, 4>* id)
{
    // Only the start of a regular file is looked at: a name from a table
    // file or a model may reach a FIFO that nobody writes or a device that
    // never ends.
    const int fd = fut_open_regular_file(path);
    if (fd < 0)
        return false;
    std::string head(typed_header_room, '\0');
    const int64_t got = fut_read_fully(fd, head.data(), head.size(), 0);
    ::close(fd);
    if (got <= 0)
        return false;
    // Cut to what was read, so the zero bytes of the unused room are not taken for header text.
    head.resize(static_cast<std::size_t>(got));
    return d23bs_typed_table_header(head.substr(0, head.find('\n')), id);
}

bool d23bs_typed_table_header(const std::string& line, std::array<uint32_t, 4>* id)
{
    if (line.compare(0, std::strlen(header_start), header_start) != 0)
        return false;
    // " id : " and four hexadecimal words, each of 32 bits ("0x" optional).
    std::size_t at = std::strlen(header_start);
    const auto blanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
    };
    // Skips blanks, then moves past the expected text or fails. The position never exceeds the
    // line's length, which matters because compare throws for a start beyond the end.
    const auto take = [&](const char* text) {
        blanks();
        const std::size_t n = std::strlen(text);
        if (line.compare(at, n, text) != 0)
            return false;
        at += n;
        return true;
    };
    // Collected apart from the caller's id, which stays unchanged when a later word turns out to
    // be bad.
    std::array<uint32_t, 4> words = {0, 0, 0, 0};
    if (!take("id") || !take(":"))
        return false;
    for (uint32_t& word : words) {
        blanks();
        if (line.compare(at, 2, "0x") == 0 || line.compare(at, 2, "0X") == 0)
            at += 2;
        std::size_t digits = 0;
        uint64_t value = 0;
        for (; at < line.size() && std::isxdigit(static_cast<unsigned char>(line[at])); ++at, ++digits) {
            value = value * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(line[at]))
                                                            ? line[at] - '0'
                                                            : std::tolower(static_cast<unsigned char>(line[at])) - 'a' + 10);
            // Tested after each digit, so the 64-bit value cannot overflow however long the word
            // is. Leading zeros do no harm, while 0x100000000 is refused at its ninth digit.
            if (value > UINT32_MAX)
                return false;
        }
        if (digits == 0)
            return false;
        word = static_cast<uint32_t>(value);
    }
    // Text after the fourth word is not looked at. The id may be null when only the yes or no is
    // wanted.
    if (id != nullptr)
        *id = words;
    return true;
}

// Besides building the text this changes the record: a table that is not yet marked gets an id and
// marked storage. A table without a .udt name gets an empty header and stays as it is. Nested
// tables are listed with the id they have now; they are not marked here.
std::string d23bs_udt_header(D23bs_table_rec* table)
{
    if (table == nullptr || !ends_with_udt(table->get_tabname()))
        return {};
    if (table->get_storage_type() != D23bs_table_rec::marked_storage) {
        std::array<uint32_t, 4> id = {0, 0, 0, 0};
        // An external table whose file already carries an id keeps it, so rewriting the file does
        // not change its identity. In every other case a new id is drawn.
        if (table->get_storage_type() != D23bs_table_rec::extern_storage ||
            !d23bs_is_typed_table_file(table->get_tabname(), &id)) {
            int32_t w[4] = {0, 0, 0, 0};
            glob_id_manager.expand_object_number(glob_id_manager.new_id(), &w[0], &w[1], &w[2], &w[3]);
            for (int i = 0; i < 4; ++i)
                id[i] = static_cast<uint32_t>(w[i]);
        }
        table->set_id(id);
        table->set_storage_type(D23bs_table_rec::marked_storage);
    }
    const std::array<uint32_t, 4> id = table->get_id();
    char line[160];
    std::snprintf(line, sizeof line, header_format, id[0], id[1], id[2], id[3]);
    std::string header = line;
    for (const table_column& col : table->get_columns())
        if (col.typ == ttab)
            if (D23bs_table_rec* sub = d23bs_table_of_object(col.subtab)) {
                const std::array<uint32_t, 4> s = sub->get_id();
                // Name and path are appended directly, not through the fixed line buffer, so a
                // long path is not cut.
                header += "+" + std::string(col.name) + " " + (sub->get_tabname() ? sub->get_tabname() : "");
                std::snprintf(line, sizeof line, " 0x%08x 0x%08x 0x%08x 0x%08x\n", s[0], s[1], s[2], s[3]);
                header += line;
            }
    return header;
}

// Answers 0 with the text set, or -1 with the text untouched. After the header come a separator,
// the lines of names, references and nested names, a separator, the data lines and a closing
// separator. All of these must have the same length, because the reader finds the data by stepping
// in multiples of the first separator's length.
int d23bs_table_file_text(const D23bs_table_rec& table, const char* header, const char* target, std::string* text)
{
    const std::vector<table_column>& columns = table.get_columns();
    const std::string file = target != nullptr ? target : table.get_tabname() != nullptr ? table.get_tabname() : "";
    const bool has_header = header != nullptr && header[0] != 0;
    std::string out = has_header ? header : "";
    // One bar per column and one at the start, plus the column lengths: columns of 10 and 8 give 3
    // + 18 = 21 characters, 22 with the line feed.
    std::size_t width = columns.size() + 1;
    for (const table_column& col : columns)
        width += static_cast<std::size_t>(col.length > 0 ? col.length : 0);
    const std::string separator = std::string(width, '-') + "\n";
    out += separator;
    std::string names = "|", references = "|", nested = "|";
    for (const table_column& col : columns) {
        const std::size_t length = static_cast<std::size_t>(col.length > 0 ? col.length : 0);
        // The blank before the type word is part of the format. The reader measures a column from
        // that word up to and including the bar, so a cell of 10 characters reads back as length
        // 10.
        names += fitted(type_field(col.typ) + std::string(col.name), length) + "|";
        if (col.typ != ttab) {
            references += std::string(length, ' ') + "|";
            nested += std::string(length, ' ') + "|";
            continue;
        }
        std::string reference = "?????";
        // With a header the path stands in its "+" line, so the cell needs only a mark. Without
        // one the cell itself must hold the path.
        if (has_header) {
            reference = "+";
        } else if (const D23bs_table_rec* sub = d23bs_table_of_object(col.subtab)) {
            reference = sub->get_tabname() != nullptr ? sub->get_tabname() : "";
            if (reference.compare(0, 2, "./") == 0)
                reference.erase(0, 2);
        }
        // One place goes to the leading blank, so the reference must be shorter than the column.
        // The folder may be dropped only when it is that of the file being written, since the
        // reader looks up a bare name there: in a column of 10, "/data/b.tab" written from
        // "/data/a.tab" becomes "b.tab".
        if (reference.size() >= length) {
            const std::string bare = base_name_of(reference);
            if (directory_of(reference) == directory_of(file) && bare.size() < length) {
                reference = bare;
            } else {
                mes_report_error(dbm_find_application("d23bs"), 72, dbm_class_warning,
                                 "Reference to nested table can't be written without marking %s", file.c_str());
                return -1;
            }
        }
        references += fitted(" " + reference, length) + "|";
        // For a nested table's column the names line says only that it is a table; its utyp and
        // uname are kept in this third line.
        const char* word = d23bs_coltyp_word(col.utyp);
        nested += fitted((word != nullptr ? " " + std::string(word) + " " : std::string(5, ' ')) + col.uname,
                         length) + "|";
    }
    out += names + "\n" + references + "\n" + nested + "\n" + separator;
    // The cells straight from the block, at the offsets of their columns.
    const std::vector<uint8_t>& cells = table.get_cells();
    const std::size_t line_width = static_cast<std::size_t>(table.line_width());
    std::vector<std::size_t> offsets(columns.size());
    // Offsets are running sums of the cell widths, the same rule by which read_data_lines fills
    // the block.
    for (std::size_t c = 0, offset = 0; c < columns.size(); ++c) {
        offsets[c] = offset;
        offset += static_cast<std::size_t>(columns[c].cell_width());
    }
    // If the block holds fewer bytes than the line count calls for, no data lines are written,
    // rather than reading past its end.
    const int32_t lines = cells.size() >= static_cast<std::size_t>(table.get_lines()) * line_width ? table.get_lines() : 0;
    out.reserve(out.size() + (static_cast<std::size_t>(lines) + 1) * separator.size());
    char buffer[96];
    for (int32_t l = 0; l < lines; ++l) {
        const uint8_t* line = cells.data() + static_cast<std::size_t>(l) * line_width;
        out += '|';
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const table_column& col = columns[c];
            const int length = col.length > 0 ? col.length : 0;
            const uint8_t* cell = line + offsets[c];
            const coltyp kind = col.effective_type();
            std::string_view value;
            // Holds a number too long for the buffer. The value is only a view, so both must
            // outlive its use below.
            std::string wide;
            if (kind == tint) {
                int32_t n = 0;
                // Cells lie at whatever offset the widths before them add up to, so numbers are
                // copied out instead of being read through a pointer.
                std::memcpy(&n, cell, 4);
                // "%*d" with the width length - 1.
                const int k = std::snprintf(buffer, sizeof buffer, "%*d", length > 1 ? length - 1 : 0, n);
                if (k < static_cast<int>(sizeof buffer)) {
                    value = std::string_view(buffer, static_cast<std::size_t>(k));
                } else {
                    // Reached only when the width is at least 96, far more than an int's 11
                    // characters, so the subtraction cannot wrap.
                    wide = std::to_string(n);
                    wide.insert(0, static_cast<std::size_t>(length - 1) - wide.size(), ' ');
                    value = wide;
                }
            } else if (kind == tflt) {
                double d = 0.0;
                std::memcpy(&d, cell, 8);
                // One place stays free as a blank before the bar, and the precision leaves room
                // for a sign, a point and the like. Length 10 gives width 9 and precision 6:
                // 3.14159265 is written as 3.14159, padded on the left.
                const int w = length - 1, p = length - 4 < 1 ? 1 : length - 4 > 40 ? 40 : length - 4;
                // Widths from 80 on skip the buffer; INT32_MAX fails both tests below and leads to
                // real_cell.
                const int k = w < 80 ? std::snprintf(buffer, sizeof buffer, "%*.*g", w < 0 ? 0 : w, p, d) : INT32_MAX;
                // Taken when it fits, or when precision 1 leaves nothing to shorten; the size
                // check further down then decides. With length 10, 1234567 first gives 1.23457e+06
                // (11 characters) and goes to real_cell, which ends at 1.235e+06.
                if (k <= w || (k < static_cast<int>(sizeof buffer) && p == 1)) {
                    value = std::string_view(buffer, static_cast<std::size_t>(k));
                } else {
                    wide = real_cell(d, w, p);
                    value = wide;
                }
            } else {
                const auto* chars = reinterpret_cast<const char*>(cell);
                // A text may fill its cell without a NUL, hence the bounded length. A kind that is
                // neither number nor text leaves the cell blank.
                const std::size_t n = kind == tstr ? strnlen(chars, static_cast<std::size_t>(col.cell_width())) : 0;
                // A text shorter than its column after one blank.
                const std::size_t blank = n < static_cast<std::size_t>(length) ? 1 : 0;
                out.append(blank, ' ');
                out.append(chars, n);
                // In a column of 8, "abc" takes one blank, 3 characters and 4 blanks. The min
                // keeps the unsigned difference from going below zero.
                out.append(static_cast<std::size_t>(length) - std::min<std::size_t>(length, n + blank), ' ');
                out += '|';
                continue;
            }
            // A number wider than its column would shift every later column.
            if (static_cast<int>(value.size()) > length - 1 && length > 0) {
                mes_printf("ERROR: d23bs_table_file_text - value '%s' does not fit column '%s' of %s.\n",
                           std::string(value).c_str(), col.name, file.c_str());
                // An error here gives up the whole text, so the existing file stays as it was.
                return -1;
            }
            const std::size_t shown = std::min<std::size_t>(value.size(), static_cast<std::size_t>(length));
            out.append(value.data(), shown);
            // Numbers are right-aligned in length - 1 places, so this normally adds the one blank
            // before the bar.
            out.append(static_cast<std::size_t>(length) - shown, ' ');
            out += '|';
        }
        out += '\n';
    }
    out += separator;
    *text = std::move(out);
    return 0;
}

// Answers 0 when written, 2 when the disk or quota is full, -1 when the table cannot be laid out,
// and 1 for other failures, including a missing name and a text above INT32_MAX bytes. A given
// path is used for this write only; the record keeps its own name.
int D23bs_table_rec::write_table_file(const char* header, const char* path)
{
    const char* target = path != nullptr ? path : get_tabname();
    if (target == nullptr || target[0] == 0)
        return 1;
    // Everything is checked and laid out before the file is touched; the
    // new file replaces the old one only once it is complete.
    std::string text;
    if (const int made = d23bs_table_file_text(*this, header, target, &text); made != 0)
        return made;
    if (text.size() > INT32_MAX)
        return 1;
    Fut_replacement file(target);
    const bool written = file.fd() >= 0 && fut_write_all(file.fd(), text.data(), text.size());
    // Saved at once, because finish makes further system calls that may change errno.
    int why = written ? 0 : errno;
    if (!file.finish(written)) {
        // A full disk may show only when the data reach it (at the sync).
        if (why == 0)
            why = errno;
        return why == ENOSPC || why == EDQUOT ? 2 : 1;
    }
    // The record now carries the time of the file just written, as read_table_file does for a file
    // it has read.
    set_modification_time(modification_time(target));
    if (zor_verbose)
        mes_printf("UDT written on file '%s'. \n", get_tabname() != nullptr ? get_tabname() : target);
    return 0;
}

zor_node_rec* d23bs_table_kind()
{
    return dbm_blob_kind("table");
}

int32_t d23bs_table_id_number(const std::array<uint32_t, 4>& id)
{
    return glob_id_manager.make_object_number(static_cast<int32_t>(id[0]), static_cast<int32_t>(id[1]),
                                              static_cast<int32_t>(id[2]), static_cast<int32_t>(id[3]));
}

bool& d23bs_table_located()
{
    // One flag for the whole process, false at first; callers read and set it through the
    // reference.
    static bool located = false;
    return located;
}

// ---- the load cache of marked tables ----------------------------------------------------------------

namespace {
// The list says which objects were remembered, the map finds one by its id. The pointers are not
// owned, and both containers are filled and emptied together.
struct Marked_cache {
    std::vector<Zor_object*> objects;
    std::map<std::array<uint32_t, 4>, Zor_object*> by_id;
};

Marked_cache& cache()
{
    // Never deleted, so it can still be used while other static objects are being destroyed at
    // exit.
    static Marked_cache* c = new Marked_cache;
    return *c;
}

// Outside a load the cache holds nothing.
bool cache_usable()
{
    if (dbm_loading_model)
        return true;
    // There is no hook at the end of a load: the first remember, holds or copy call afterwards
    // does the emptying, which is why each of them asks this function first.
    cache().objects.clear();
    cache().by_id.clear();
    return false;
}
}  // namespace

bool d23bs_marked_cache_remember(Zor_object* table_object, bool file_named_nested_tables)
{
    // A table whose file names nested tables is kept out, because a copy from the cache gives the
    // caller no list of references to resolve.
    if (!cache_usable() || file_named_nested_tables)
        return false;
    const D23bs_table_rec* table = d23bs_table_of_object(table_object);
    if (table == nullptr || table->get_storage_type() != D23bs_table_rec::marked_storage)
        return false;
    Marked_cache& c = cache();
    for (Zor_object* known : c.objects)
        if (known == table_object)
            return true;
    c.objects.push_back(table_object);
    // emplace keeps the first entry of an id: a second object with the same id joins the list, but
    // copies still come from the first.
    c.by_id.emplace(table->get_id(), table_object);
    return true;
}

bool d23bs_marked_cache_holds(Zor_object* table_object)
{
    if (!cache_usable() || table_object == nullptr)
        return false;
    // Compares the objects themselves, not their ids, so another object with the same id does not
    // count as held.
    for (Zor_object* known : cache().objects)
        if (known == table_object)
            return true;
    return false;
}

// The target must already carry the id to look for. False means nothing was copied, and
// load_table_file then reads the file instead.
bool d23bs_marked_cache_copy(D23bs_table_rec* into)
{
    if (!cache_usable() || into == nullptr)
        return false;
    const auto found = cache().by_id.find(into->get_id());
    const D23bs_table_rec* cached = found != cache().by_id.end() ? d23bs_table_of_object(found->second) : nullptr;
    // The id is compared again because the cached record may have been given another one since it
    // was remembered. A table is not copied onto itself.
    if (cached == nullptr || cached == into || cached->get_id() != into->get_id())
        return false;
    into->COPY(cached, 0);
    return true;
}

void d23bs_marked_cache_print()
{
    // Goes through the map, so the tables come in the order of their ids, and objects sharing an
    // id appear once.
    for (const auto& [id, object] : cache().by_id) {
        const D23bs_table_rec* table = d23bs_table_of_object(object);
        mes_printf("%s\n", table != nullptr && table->get_tabname() != nullptr ? table->get_tabname() : "--- EMPTY ---");
    }
}

bool d23bs_find_absolute_table(const char* name, D23bs_table_rec* into)
{
    // A null or empty name is answered here without asking the core, and leaves the target as it
    // is.
    return name != nullptr && *name != 0 && d23bs_values_core().absolute_table(name, into);
}
