// The reader of table files: the header scan, the column list, the line
// count from the fixed line length, and the data lines. Every position is
// checked against the file: a damaged file reads as no table file (3), and
// what is wrong with it is said in words for the user's message.

#include "d23bs_values/s_table_file.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t max_file_size = std::size_t{1} << 30;

struct Text {
    const std::string& bytes;
    char at(std::size_t i) const { return i < bytes.size() ? bytes[i] : '\n'; }
    bool end(std::size_t i) const { return i >= bytes.size(); }
    // The start of the line after the one holding i.
    std::size_t next_line(std::size_t i) const
    {
        const std::size_t feed = bytes.find('\n', i);
        return feed == std::string::npos ? bytes.size() : feed + 1;
    }
};

std::string without_blanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r')
            kept += c;
    return kept;
}

// The characters from i up to the next bar or line end; the bar's position
// in `bar` (npos when the cell is not closed).
std::string cell_from(const Text& t, std::size_t i, std::size_t* bar)
{
    std::string cell;
    while (!t.end(i) && t.at(i) != '|' && t.at(i) != '\n')
        cell += t.at(i++);
    *bar = !t.end(i) && t.at(i) == '|' ? i : std::string::npos;
    return cell;
}

coltyp type_of_word(const std::string& word)
{
    for (coltyp type : {tint, tflt, tstr, ttab})
        if (word == d23bs_coltyp_word(type))
            return type;
    return tstr;
}

// A type word of at most four characters and a name (blanks dropped, at
// most 31 characters) from a cell's text.
void split_cell(const std::string& cell, std::size_t* word_start, coltyp* type, std::string* name)
{
    std::size_t i = cell.find_first_not_of(" \t\r");
    *word_start = i;
    std::string word;
    while (i < cell.size() && word.size() < 4 && cell[i] != ' ' && cell[i] != '\t')
        word += cell[i++];
    *type = type_of_word(word);
    *name = without_blanks(cell.substr(i < cell.size() ? i : cell.size())).substr(0, 31);
}

std::string directory_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A reference as the reading table's folder sees it: "!" and a bare file
// name are taken in that folder; other names are expanded.
std::string resolve_reference(const std::string& reference, const std::string& table_path)
{
    if (!reference.empty() && reference[0] == '!')
        return directory_of(table_path) + reference.substr(1);
    if (reference.find_first_of("/\\") == std::string::npos)
        return directory_of(table_path) + reference;
    Zor_dynstring expanded(reference.c_str());
    fut_extend_filename(expanded);
    return static_cast<const char*>(expanded);
}

// A "+" header line: column name, path and four id words.
void read_reference_line(const std::string& line, std::vector<table_reference>* references)
{
    std::istringstream in(line.substr(1));
    table_reference r;
    std::string words[4];
    if (!(in >> r.column_name >> r.path >> words[0] >> words[1] >> words[2] >> words[3]))
        return;
    for (int i = 0; i < 4; ++i) {
        const bool hex = words[i].compare(0, 2, "0x") == 0 || words[i].compare(0, 2, "0X") == 0;
        char* end = nullptr;
        const unsigned long long n = std::strtoull(words[i].c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
        if (end == words[i].c_str() + (hex ? 2 : 0) || *end != 0 || n > UINT32_MAX)
            return;
        r.id[i] = static_cast<uint32_t>(n);
    }
    r.column_name = r.column_name.substr(0, 31);
    r.has_id = true;
    if (references != nullptr)
        references->push_back(std::move(r));
}

// The bytes and the modification time of the regular file of the name,
// both taken from the file that was opened: a name checked first and opened
// afterwards could meanwhile be a FIFO that blocks the load or a device
// that never ends. False when the file cannot be opened or read, is of
// another kind or is larger than a table file may be; `fault` then says
// which.
bool read_regular_file(const std::string& path, std::string* bytes, std::time_t* modified, std::string* fault)
{
    const int fd = path.empty() ? -1 : fut_open_regular_file(path.c_str());
    if (fd < 0) {
        const int why = path.empty() ? ENOENT : errno;
        *fault = why == EISDIR   ? "it is a folder"
                 : why == EINVAL ? "it is no regular file (a FIFO, a device or a socket)"
                                 : std::strerror(why);
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (!ok)
        *fault = std::strerror(errno);
    if (ok && static_cast<std::uintmax_t>(status.st_size) > max_file_size) {
        *fault = "it holds " + std::to_string(status.st_size) + " bytes, more than the " +
                 std::to_string(max_file_size) + " a table file may hold";
        ok = false;
    }
    if (ok) {
        bytes->resize(static_cast<std::size_t>(status.st_size));
        const int64_t got = fut_read_fully(fd, bytes->data(), bytes->size());
        ok = got >= 0;
        if (!ok)
            *fault = std::strerror(errno);
        // Read by the size: a file that grows meanwhile is read as it was.
        bytes->resize(ok ? static_cast<std::size_t>(got) : 0);
        *modified = status.st_mtime;
    }
    ::close(fd);
    return ok;
}

// The number of the line that holds byte i, from 1.
std::size_t line_number(const std::string& bytes, std::size_t i)
{
    return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(i, bytes.size())), '\n'));
}

// A byte as a reader of the message sees it.
std::string shown_byte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127)
        return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02x", u);
    return text;
}
}  // namespace

int D23bs_table_rec::read_table_file(std::vector<table_reference>* references, std::string* fault)
{
    const std::string path = get_tabname() != nullptr ? get_tabname() : "";
    std::string bytes, why;
    std::time_t modified = 0;
    if (!read_regular_file(path, &bytes, &modified, &why)) {
        // The record is emptied all the same: it shows no file.
        read_table_text("", nullptr);
        if (fault != nullptr)
            *fault = why;
        return 4;
    }
    const int answer = read_table_text(bytes, references, fault);
    if (answer == 0) {
        set_modification_time(modified);
        if (zor_verbose && get_storage_type() == marked_storage)
            mes_printf("UDT loaded from file '%s'. \n", path.c_str());
    }
    return answer;
}

namespace {

// What the lines before the column names tell: where the first separator
// line starts and how long it is, where the column names start, and 3 when
// a line begins with what none of them may (the first such line in `why`).
struct Header_scan {
    int answer = 0;
    std::size_t separator_start = std::string::npos;
    std::size_t line_length = 0;
    std::size_t header_line = std::string::npos;
};

// Header scan, from the start of a line; the reference lines ('+') go
// into `references`.
Header_scan scan_header(const Text& t, const std::string& bytes, std::vector<table_reference>* references,
                        std::string& why)
{
    Header_scan scan;
    for (std::size_t i = 0; !t.end(i) && scan.header_line == std::string::npos;) {
        const std::size_t line_start = i;
        while (!t.end(i) && (t.at(i) == ' ' || t.at(i) == '\r'))
            ++i;
        if (t.end(i) || t.at(i) == '\n')
            break;
        switch (t.at(i)) {
        case '-':
            if (scan.separator_start == std::string::npos) {
                scan.separator_start = line_start;
                scan.line_length = t.next_line(i) - line_start;
            }
            i = t.next_line(i);
            break;
        case '/': i = t.next_line(i); break;
        case '+':
            read_reference_line(bytes.substr(i, t.next_line(i) - i), references);
            i = t.next_line(i);
            break;
        case '|': scan.header_line = i; break;
        default:
            if (scan.answer == 0)
                why = "line " + std::to_string(line_number(bytes, i)) + " begins with " + shown_byte(t.at(i)) +
                      ", which no line before the column names begins with";
            scan.answer = 3;
            ++i;
            break;
        }
    }
    return scan;
}

// Without a separator before the column-header line there is no line
// length to step by: no table file. The reason, or "" when the header is
// sound.
std::string header_fault(const std::string& bytes, const Header_scan& scan)
{
    if (bytes.empty())
        return "the file is empty";
    else if (scan.separator_start == std::string::npos)
        return scan.header_line == std::string::npos
                   ? "the file holds no separator line ('-') and no column names"
                   : "no separator line ('-') comes before the column names";
    else if (scan.line_length > static_cast<std::size_t>(SHRT_MAX))
        return "its separator line holds " + std::to_string(scan.line_length) + " characters, more than the " +
               std::to_string(SHRT_MAX) + " a table line may hold";
    else if (scan.line_length < 2)
        return "its separator line is empty";
    else if (scan.header_line == std::string::npos)
        return "the file ends before the line of its column names ('|')";
    return "";
}

// A nested table's column: its reference noted, or the column number of
// one the reference lines named already.
void note_nested_reference(std::vector<table_reference>* references, const std::string& name, int32_t index,
                           const std::string& reference, const std::string& path)
{
    if (references == nullptr)
        return;
    table_reference* known = nullptr;
    for (table_reference& r : *references)
        if (r.column == -1 && r.column_name == name)
            known = &r;
    if (known != nullptr) {
        known->column = index;
    } else {
        table_reference r;
        r.column = index;
        r.column_name = name;
        r.path = resolve_reference(reference, path);
        references->push_back(std::move(r));
    }
}

// One cell's text stored in its place in the block; false when it does not
// convert (the cell stays 0, or the empty text) and so counts as empty.
bool store_cell(uint8_t* cell, std::size_t width, coltyp kind, std::string& text)
{
    bool all_empty = true;
    switch (kind) {
    case tint: {
        int32_t n = 0;
        if (d23bs_table_parse_int(text.c_str(), &n) == 1) {
            std::memcpy(cell, &n, 4);
            all_empty = false;
        }
        break;
    }
    case tflt: {
        double d = 0.0;
        if (d23bs_table_parse_real(text.c_str(), &d) == 1) {
            std::memcpy(cell, &d, 8);
            all_empty = false;
        }
        break;
    }
    case tstr: {
        // A text longer than its cell is cut, without the blanks
        // that the cut leaves at its end.
        std::size_t n = strnlen(text.c_str(), width);
        while (n > 0 && text[n - 1] == ' ')
            --n;
        std::memcpy(cell, text.data(), n);
        // (A text that begins with a zero byte stores nothing.)
        all_empty = all_empty && n == 0;
        break;
    }
    default: break;
    }
    return !all_empty;
}

// The data lines from `first_line` on, `line_length` apart: the cells go
// straight into the block, column by column at their offsets; a cell that
// does not convert is 0 (or the empty text) and counts as empty, and a line
// of empty cells is not kept. Answers the lines kept.
int32_t read_data_lines(const std::string& bytes, std::size_t first_line, std::size_t line_length,
                        table_contents& into)
{
    const int32_t colnum = into.colnum;
    std::vector<std::size_t> offsets(static_cast<std::size_t>(colnum));
    std::vector<std::size_t> widths(static_cast<std::size_t>(colnum));
    std::vector<coltyp> kinds(static_cast<std::size_t>(colnum));
    for (int32_t c = 0, offset = 0; c < colnum; ++c) {
        offsets[static_cast<std::size_t>(c)] = static_cast<std::size_t>(offset);
        widths[static_cast<std::size_t>(c)] = static_cast<std::size_t>(into.columns[static_cast<std::size_t>(c)].cell_width());
        kinds[static_cast<std::size_t>(c)] = into.columns[static_cast<std::size_t>(c)].effective_type();
        offset += into.columns[static_cast<std::size_t>(c)].cell_width();
    }
    const std::size_t width = static_cast<std::size_t>(into.line_width());
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::string text;
    int32_t kept = 0;
    for (std::size_t start = first_line; kept < into.lines && start < size;
         start += line_length) {
        std::size_t i = start;
        while (i < size && data[i] != '|' && data[i] != '\n')
            ++i;
        if (i >= size || data[i] != '|')
            continue;
        ++i;
        uint8_t* line = into.cells.data() + static_cast<std::size_t>(kept) * width;
        bool all_empty = true;
        for (std::size_t c = 0; c < static_cast<std::size_t>(colnum); ++c) {
            std::size_t bar = i;
            while (bar < size && data[bar] != '|' && data[bar] != '\n')
                ++bar;
            std::size_t first = i, last = bar;
            while (first < last && data[first] == ' ')
                ++first;
            while (last > first && data[last - 1] == ' ')
                --last;
            uint8_t* cell = line + offsets[c];
            std::memset(cell, 0, widths[c]);
            if (first < last) {
                text.assign(data + first, last - first);
                for (char& ch : text)
                    if (static_cast<unsigned char>(ch) == 0x80)
                        ch = static_cast<char>(0xA4);
                if (store_cell(cell, widths[c], kinds[c], text))
                    all_empty = false;
            }
            if (bar >= size || data[bar] != '|')
                break;
            i = bar + 1;
        }
        if (!all_empty)
            ++kept;
    }
    return kept;
}

}  // namespace

int D23bs_table_rec::read_table_text(const std::string& bytes, std::vector<table_reference>* references,
                                     std::string* fault)
{
    std::string ignored;
    std::string& why = fault != nullptr ? *fault : ignored;
    why.clear();
    const std::string path = get_tabname() != nullptr ? get_tabname() : "";
    // The file's contents replace what the record held.
    store_index_ = 0;
    own_ = table_contents{};
    drop_line_clipboard();
    std::array<uint32_t, 4> id = {0, 0, 0, 0};
    if (d23bs_typed_table_header(bytes.substr(0, bytes.find('\n')), &id)) {
        set_storage_type(marked_storage);
        set_id(id);
    } else {
        set_storage_type(extern_storage);
        set_id({0, 0, 0, 0});
    }
    const Text t{bytes};
    Header_scan scan = scan_header(t, bytes, references, why);
    int& answer = scan.answer;
    const std::size_t separator_start = scan.separator_start, line_length = scan.line_length,
                      header_line = scan.header_line;
    if (answer == 0)
        why = header_fault(bytes, scan);
    if (header_line == std::string::npos || separator_start == std::string::npos || line_length < 2 ||
        line_length > static_cast<std::size_t>(SHRT_MAX))
        answer = 3;
    // Column-header line: one cell after the other.
    for (std::size_t i = answer == 0 ? header_line + 1 : bytes.size(); !t.end(i) && t.at(i) != '\n';) {
        std::size_t bar = 0;
        const std::string cell = cell_from(t, i, &bar);
        if (cell.find_first_not_of(" \t\r") == std::string::npos)
            break;
        if (bar == std::string::npos) {
            why = "column " + std::to_string(get_colnum() + 1) + " of the column names (line " +
                  std::to_string(line_number(bytes, i)) + ") has no closing '|'";
            answer = 3;
            break;
        }
        std::size_t word_start = 0;
        coltyp type = tstr;
        std::string name;
        split_cell(cell, &word_start, &type, &name);
        const int32_t length = static_cast<int32_t>(bar + 1 - (i + word_start));
        coltyp utyp = type;
        std::string uname;
        if (type == ttab) {
            std::size_t ref_bar = 0, nested_bar = 0;
            const std::string reference = without_blanks(cell_from(t, i + line_length, &ref_bar));
            std::size_t nested_start = 0;
            split_cell(cell_from(t, i + 2 * line_length, &nested_bar), &nested_start, &utyp, &uname);
            if (utyp == ttab)
                utyp = tstr;
            note_nested_reference(references, name, get_colnum(), reference, path);
        }
        const int32_t index = get_colnum();
        if (!insert_column(index, type == ttab ? utyp : type, length)) {
            why = "column " + std::to_string(index + 1) + " ('" + name + "') cannot be added to the table";
            answer = 3;
            break;
        }
        rename_column(index, name.c_str());
        // A column is never narrower than its name and six: the writer
        // needs that much for the type word and the name.
        if (const int32_t least = static_cast<int32_t>(name.size()) + 6; get_column_length(index) < least)
            set_length(index, static_cast<int16_t>(least));
        if (type == ttab) {
            change_column_type(index, ttab);
            set_uname(index, uname.c_str());
        }
        i = bar + 1;
    }
    if (answer == 0 && get_colnum() == 0)
        why = "the line of the column names (line " + std::to_string(line_number(bytes, header_line)) +
              ") names no column";
    if (answer != 0 || get_colnum() == 0)
        return 3;
    // Line count: separator, three header lines and a separator precede the
    // data; a closing separator follows it.
    const std::size_t last = bytes.find_last_not_of("\r\n");
    int64_t lines = static_cast<int64_t>((bytes.size() - separator_start) / line_length) - 5;
    if (last != std::string::npos && bytes[last] == '-')
        --lines;
    if (lines > 0 && (lines > INT32_MAX || !allocate_lines(static_cast<int32_t>(lines)))) {
        why = "its " + std::to_string(lines) + " lines of " + std::to_string(line_width()) +
              " bytes each are more than a table may hold";
        return 3;
    }
    const int32_t kept = read_data_lines(bytes, separator_start + 5 * line_length, line_length, contents());
    touch();
    if (kept > 0 && kept < get_lines())
        delete_lines(kept, get_lines() - kept);
    return 0;
}

int D23bs_table_rec::load_table_file(std::vector<table_reference>* references, std::string* fault)
{
    if (references == nullptr && storage_type_ == marked_storage && d23bs_marked_cache_copy(this))
        return 0;
    return read_table_file(references, fault);
}

int d23bs_read_referenced_table(const table_reference& reference, D23bs_table_rec* into,
                                std::vector<table_reference>* references)
{
    into->clear_contents();
    into->set_tabname(reference.path.c_str());
    return into->read_table_file(references);
}
