/*
 * Converts a history record between separate fields, a readable multi-line text and a fixed-column
 * short line, and the header, which names a model type and lists versions, between fields and
 * text. For records, data_to_string and string_to_data are the two central directions: fields are
 * filled first and the text is then rebuilt, while given text is parsed into fields. The model
 * file holds the fields alone, in one fixed order. The parser searches for the brackets, quotes
 * and file-name labels that the writer prints, so both must change together.
 */
#include "file_io/his_entry.h"

#include "file_io/fil_hooks.h"
#include "file_io/his_history.h"

#include "locator/loc_model_access.h"

#include "dbm/zor_node.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/utsname.h>

const char his_rule[] = "_______________________________________________________________________________";
// When set, data_to_string labels the path "FILENAME: " even from version 2 on.
zor_boolean his_filename_only = false;

namespace {
Zor_dynstring& product()
{
    static Zor_dynstring name("Tarsel");
    return name;
}

std::string strip_cr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
}  // namespace

// Affects entries stamped later by update_user_data; null gives an empty name, not the default
// one.
void his_set_product_name(const char* name) { product() = name != nullptr ? name : ""; }

// ---- Zor_history_entry --------------------------------------------------------------------------

Zor_history_entry::Zor_history_entry() = default;

Zor_history_entry::Zor_history_entry(const char* text)
{
    set(text);
}

Zor_history_entry::Zor_history_entry(const Zor_dynstring& text)
{
    set(text);
}

Zor_history_entry::Zor_history_entry(int32_t v, const char* p, const char* f, const char* c, zor_boolean wp,
                                     const char* u, const char* d, const char* m, const char* pn)
{
    set(v, p, f, Zor_dynstring(c), wp, u, d, m, pn);
}

Zor_history_entry& Zor_history_entry::operator=(const Zor_history_entry& other)
{
    if (this == &other)
        return *this;
    entry = other.entry;
    version = other.version;
    prompt = other.prompt;
    user = other.user;
    machine = other.machine;
    product_name = other.product_name;
    date = other.date;
    filename = other.filename;
    comment = other.comment;
    return *this;
}

void Zor_history_entry::reset()
{
    entry = prompt = user = machine = product_name = date = filename = comment = "";
    version = -1;
}

bool Zor_history_entry::operator==(const Zor_history_entry& o) const
{
    return entry == o.entry && version == o.version && prompt == o.prompt && user == o.user && machine == o.machine &&
           product_name == o.product_name && date == o.date && filename == o.filename && comment == o.comment;
}

// The version is not consulted: an entry with a number but no text counts as empty, and
// data_to_string gives it no text.
zor_boolean Zor_history_entry::is_empty() const
{
    return entry.is_empty() && prompt.is_empty() && user.is_empty() && machine.is_empty() &&
           product_name.is_empty() && date.is_empty() && filename.is_empty() && comment.is_empty();
}

zor_boolean Zor_history_entry::is_dummy_entry() const
{
    return user == "---" && machine == "---" && product_name == "---" && date == "---";
}

void Zor_history_entry::set(const char* text)
{
    // string_to_data works on entry, so the text is stored first; if it does not parse, entry ends
    // up empty as well.
    entry = text != nullptr ? text : "";
    string_to_data();
}

void Zor_history_entry::set(int32_t v, const char* p, const char* f, Zor_dynstring c, zor_boolean wp, const char* u,
                            const char* d, const char* m, const char* pn)
{
    version = v;
    prompt = p != nullptr ? p : "";
    filename = f != nullptr ? f : "";
    comment = c;
    entry = user = machine = product_name = date = "";
    // Stamps the present user, time, machine and program first, so that a null or empty argument
    // below leaves those in place. An empty user therefore cannot be passed this way.
    update_user_data();
    if (u != nullptr && *u != 0)
        user = u;
    if (d != nullptr && *d != 0)
        date = d;
    if (m != nullptr && *m != 0)
        machine = m;
    if (pn != nullptr && *pn != 0)
        product_name = pn;
    data_to_string(wp);
}

void Zor_history_entry::update_user_data()
{
    char text[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr && asctime_r(&local, text) != nullptr) {
        // asctime_r ends its text with a newline, which would break the one-line head of the
        // entry.
        const std::size_t n = std::strlen(text);
        if (n > 0 && text[n - 1] == '\n')
            text[n - 1] = 0;
    }
    date = text;
    user = fut_getlogin();
    utsname name{};
    machine = ::uname(&name) == 0 ? name.nodename : "<unknown machine>";
    const std::string build = fil_build_identification();
    // The build text is padded between platform and date: "LINUX    240307" is split at its first
    // and last blank, giving "Tarsel-LINUX-240307" with the default product name.
    const auto first = build.find(' ');
    char line[256];
    if (first != std::string::npos) {
        const auto last = build.find_last_of(' ');
        std::snprintf(line, sizeof line, "%s-%s-%s", product().content(), build.substr(0, first).c_str(),
                      build.substr(last + 1).c_str());
    } else {
        std::snprintf(line, sizeof line, "%s-%s", product().content(), build.c_str());
    }
    product_name = line;
}

int Zor_history_entry::clean_string(Zor_dynstring& text)
{
    std::string s = text.content();
    for (char& c : s)
        if (c == '|')
            c = '/';
    text = s.c_str();
    return static_cast<int>(s.size());
}

// Puts the indentation before the first line and after each newline except a final one: "a\nb\n"
// with two blanks becomes "  a\n  b\n". An indentation counts only if it begins with a newline,
// which is itself dropped.
void Zor_history_entry::make_tabs(const char* text, Zor_dynstring& out, const char* indentation)
{
    const std::string indent = indentation != nullptr && *indentation == '\n' ? indentation + 1 : "";
    const std::string s = text != nullptr ? text : "";
    std::string result = indent;
    for (std::size_t i = 0; i < s.size(); ++i) {
        result += s[i];
        if (s[i] == '\n' && i + 1 < s.size())
            result += indent;
    }
    out = result.c_str();
}

// Cuts by count, not by content: strlen(indentation) - 1 characters go from the start of each
// line, the 1 being the newline that make_tabs drops. With a count of 4, "    ab" becomes "ab" and
// a line of three characters becomes empty.
void Zor_history_entry::remove_tabs(const char* text, Zor_dynstring& out, const char* indentation)
{
    const std::size_t drop = indentation != nullptr && *indentation != 0 ? std::strlen(indentation) - 1 : 0;
    const std::string s = text != nullptr ? text : "";
    std::string result;
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t end = s.find('\n', start);
        const std::size_t stop = end == std::string::npos ? s.size() : end;
        const std::size_t cut = std::min(drop, stop - start);
        result.append(s, start + cut, stop - start - cut);
        if (end == std::string::npos)
            break;
        result += '\n';
        start = end + 1;
    }
    out = result.c_str();
}

// Shortens a run of separators to its first character, except at the start, where two are kept:
// "///srv//a" becomes "//srv/a".
void Zor_history_entry::remove_double_slashs(const char* text, Zor_dynstring& out)
{
    const std::string s = text != nullptr ? text : "";
    auto separator = [](char c) { return c == '/' || c == '\\'; };
    std::string result;
    std::size_t i = 0;
    if (!s.empty() && separator(s[0])) {
        // A leading double separator (a network path prefix) stays.
        result += s[0];
        i = 1;
        if (i < s.size() && separator(s[i]))
            result += s[i++];
        while (i < s.size() && separator(s[i]))
            ++i;
    }
    while (i < s.size()) {
        result += s[i];
        if (separator(s[i]))
            while (i + 1 < s.size() && separator(s[i + 1]))
                ++i;
        ++i;
    }
    out = result.c_str();
}

// Takes the text between the first two quotes after the first ']' without parsing the rest: "[
// 3] user 'ab' on 'm1'" gives ab. If the bracket or a quote is missing, out stays empty.
void Zor_history_entry::extract_user_from_string(const char* entry_text, Zor_dynstring& out)
{
    out = "";
    const std::string s = entry_text != nullptr ? entry_text : "";
    const auto bracket = s.find(']');
    if (bracket == std::string::npos)
        return;
    const auto open = s.find('\'', bracket);
    const auto close = open != std::string::npos ? s.find('\'', open + 1) : std::string::npos;
    if (close != std::string::npos)
        out = s.substr(open + 1, close - open - 1).c_str();
}

// Splits at runs of blanks, but the third part keeps its own: "m1  area /d/a b" gives m1, area and
// "/d/a b". A leading blank makes the first part empty.
void Zor_history_entry::one_to_three_strings(const char* text, Zor_dynstring& a, Zor_dynstring& b, Zor_dynstring& c)
{
    a = b = c = "";
    const std::string s = text != nullptr ? text : "";
    auto blank = s.find(' ');
    a = s.substr(0, blank).c_str();
    if (blank == std::string::npos)
        return;
    auto start = s.find_first_not_of(' ', blank);
    if (start == std::string::npos)
        return;
    blank = s.find(' ', start);
    b = s.substr(start, blank == std::string::npos ? std::string::npos : blank - start).c_str();
    if (blank == std::string::npos)
        return;
    start = s.find_first_not_of(' ', blank);
    if (start != std::string::npos)
        c = s.substr(start).c_str();
}

// Must run after fields were changed directly, since entry does not follow them by itself.
void Zor_history_entry::data_to_string(zor_boolean wp)
{
    write_path = wp;
    if (is_empty()) {
        entry = "";
        return;
    }
    // No user means no reservation: the comment is replaced and the other details are cleared in
    // the object itself, not just in the text. Version, prompt and file name stay.
    if (user.is_empty()) {
        comment = "no reservation";
        machine = date = product_name = "";
    }
    char line[1024];
    if (version >= 0)
        std::snprintf(line, sizeof line, "[%4d] %suser '%s' on '%s' [%s] %s\n", version, prompt.content(),
                      user.content(), machine.content(), product_name.content(), date.content());
    else
        std::snprintf(line, sizeof line, "[   -] %suser '%s' on '%s' [%s] %s\n", prompt.content(), user.content(),
                      machine.content(), product_name.content(), date.content());
    std::string text = line;
    if (wp) {
        // Version 3 with a user and an ordinary comment gets "NEW FILENAME: ". Version 1 gets the
        // plain label, and so does a reservation, which is recognised by its comment text, newline
        // included.
        const bool plain = version < 2 || std::strstr(comment, "reserved for write access\n") != nullptr ||
                           user.is_empty() || his_filename_only;
        text += "       ";
        text += plain ? "FILENAME: " : "NEW FILENAME: ";
        text += filename.content();
        text += "\n";
    }
    if (!comment.is_empty()) {
        Zor_dynstring cleaned = comment;
        clean_string(cleaned);
        Zor_dynstring indented;
        make_tabs(cleaned, indented, his_indentation);
        text += indented.content();
    }
    if (text.empty() || text.back() != '\n')
        text += '\n';
    entry = text.c_str();
}

// The fields are assigned at the very end, so a text that fails halfway leaves no mix of old and
// new: fail() resets the whole entry instead. On success entry and prompt keep their values.
void Zor_history_entry::string_to_data()
{
    const std::string s = entry.content();
    const Zor_dynstring keep = entry;
    auto fail = [this, &keep]() {
        reset();
        (void)keep;
    };
    if (s.empty())
        return fail();
    const auto bracket = s.find(']');
    if (bracket == std::string::npos)
        return fail();
    const int parsed = std::atoi(s.c_str() + 1);
    // Each search starts after the previous hit and is skipped once one has failed, because npos +
    // 1 is 0 and would restart at the beginning. q1 to q4 enclose user and machine, b1 and b2 the
    // product name.
    const auto q1 = s.find('\'', bracket);
    const auto q2 = q1 != std::string::npos ? s.find('\'', q1 + 1) : std::string::npos;
    const auto q3 = q2 != std::string::npos ? s.find('\'', q2 + 1) : std::string::npos;
    const auto q4 = q3 != std::string::npos ? s.find('\'', q3 + 1) : std::string::npos;
    const auto b1 = q4 != std::string::npos ? s.find('[', q4 + 1) : std::string::npos;
    const auto b2 = b1 != std::string::npos ? s.find(']', b1 + 1) : std::string::npos;
    const auto first_end = s.find('\n');
    // The product's closing bracket must lie on the first line; otherwise one from the comment
    // could be taken for it.
    if (q4 == std::string::npos || b2 == std::string::npos || first_end == std::string::npos || b2 > first_end)
        return fail();
    const std::string u = s.substr(q1 + 1, q2 - q1 - 1);
    const std::string m = s.substr(q3 + 1, q4 - q3 - 1);
    const std::string p = s.substr(b1 + 1, b2 - b1 - 1);
    auto date_start = s.find_first_not_of(' ', b2 + 1);
    if (date_start == std::string::npos || date_start > first_end)
        date_start = first_end;
    const std::string d = strip_cr(s.substr(date_start, first_end - date_start));
    std::string f, c;
    if (first_end + 1 < s.size()) {
        const std::string rest = s.substr(first_end + 1);
        const auto second_end = rest.find('\n');
        const std::string second = rest.substr(0, second_end);
        std::size_t colon = std::string::npos;
        // colon is the index of the ':' in the label: 7 blanks and "FILENAME:" make 16 characters,
        // so 15. The name starts two further on, after the blank.
        if (rest.compare(0, 16, "       FILENAME:") == 0)
            colon = 15;
        else if (rest.compare(0, 20, "       NEW FILENAME:") == 0)
            colon = 19;
        std::string comment_lines;
        if (colon != std::string::npos) {
            f = strip_cr(second.size() > colon + 2 ? second.substr(colon + 2) : std::string());
            comment_lines = second_end == std::string::npos ? std::string() : rest.substr(second_end + 1);
        } else {
            comment_lines = rest;
        }
        Zor_dynstring plain;
        remove_tabs(comment_lines.c_str(), plain, his_indentation);
        clean_string(plain);
        c = plain.content();
    }
    version = parsed;
    user = u.c_str();
    machine = m.c_str();
    product_name = p.c_str();
    date = d.c_str();
    filename = f.c_str();
    comment = c.c_str();
}

// Each mark is replaced on its own, so known values stay. If no program version is found, the
// product name keeps "---". The rebuilt text has no file-name line.
void Zor_history_entry::fill_dummy_entry(const char* file_name)
{
    if (user == "---")
        user = "-";
    if (date == "---")
        date = fut_get_file_date(file_name);
    if (machine == "---")
        machine = "-";
    if (product_name == "---") {
        Zor_dynstring program;
        if (fut_get_file_program_version(file_name, &program))
            product_name = program;
    }
    data_to_string(false);
}

zor_boolean Zor_history_entry::write_to_file() const
{
    Zor_mif_buffer_class* buffer = loc_model_file_access().output_buffer();
    if (buffer == nullptr)
        return false;
    // read_from_file expects this same order: the version, then seven strings beginning with the
    // prompt. entry is not written because it can be rebuilt from them.
    buffer->put_int(version);
    for (const Zor_dynstring* text : {&prompt, &user, &machine, &product_name, &date, &filename, &comment})
        buffer->put_string(*text);
    return true;
}

// Answers true on each path. A failed read shows in the entry, which is reset to version -1 and
// empty fields; without an input buffer it stays unchanged.
zor_boolean Zor_history_entry::read_from_file()
{
    Zor_mif_buffer_class* buffer = loc_model_file_access().input_buffer();
    if (buffer == nullptr)
        return true;
    const int32_t v = buffer->get_int();
    Zor_dynstring fields[7];
    bool ok = !buffer->read_error() && v >= -1;
    for (Zor_dynstring& f : fields)
        ok = ok && buffer->get_string(f);
    if (!ok) {
        reset();
        return true;
    }
    version = v;
    prompt = fields[0];
    user = fields[1];
    machine = fields[2];
    product_name = fields[3];
    date = fields[4];
    filename = fields[5];
    comment = fields[6];
    data_to_string(true);
    return true;
}

void Zor_history_entry::print_for_debug(const char* title) const
{
    if (title != nullptr)
        mes_printf("--- %s ---\n", title);
    mes_printf("version     : '%d'\n", version);
    mes_printf("user        : '%s'\n", user.content());
    mes_printf("machine     : '%s'\n", machine.content());
    mes_printf("product_name: '%s'\n", product_name.content());
    mes_printf("date        : '%s'\n", date.content());
    mes_printf("filename    : '%s'\n", filename.content());
    mes_printf("comment     : '%s'\n", comment.content());
    mes_flush();
}

// The columns are fixed: 16 for the user and 28 for the date, so the path begins at index 44,
// where short_to_longstring looks for it. Longer users and dates are cut to their column.
void Zor_history_entry::long_to_shortstring(const char* entry_text, Zor_dynstring& out)
{
    Zor_history_entry e(entry_text);
    Zor_dynstring path = e.filename;
    utsname name{};
    const bool local = e.machine.is_empty() || (::uname(&name) == 0 && e.machine == name.nodename);
    if (local)
        fut_normalize_dirname(path, false);
    else
        fut_extend_filename(path);
    char line[2048];
    std::snprintf(line, sizeof line, "%-16.16s%-28.28s%s", e.user.content(), e.date.content(), path.content());
    out = line;
}

// The date in the short line is not used. The details come from the file's reservation record if
// its user agrees with the line's; otherwise the entry is put together here.
void Zor_history_entry::short_to_longstring(const char* short_line, Zor_dynstring& out)
{
    out = "";
    const std::string s = short_line != nullptr ? short_line : "";
    std::string file = s.size() > 44 ? s.substr(44) : std::string();
    file = file.substr(0, file.find(' '));
    std::string short_user;
    // A line that starts with a blank has no user. A filled first column needs a blank somewhere
    // after it, or out stays empty.
    if (!s.empty() && s[0] != ' ') {
        const auto blank = s.find(' ');
        if (blank == std::string::npos) {
            mes_printf("ERROR: corrupted string in ::short_to_longstring()\n");
            mes_flush();
            return;
        }
        short_user = s.substr(0, blank);
    }
    Zor_history_entry record;
    fil_basic().reservation_record(file.c_str(), &record);
    if (record.user == short_user.c_str()) {
        out = record.entry;
        return;
    }
    if (!short_user.empty()) {
        // This also sets the current login, so the user from the line has to be assigned after it.
        // The first line of the comment makes data_to_string choose the plain "FILENAME: " label.
        record.update_user_data();
        record.user = short_user.c_str();
        record.filename = file.c_str();
        record.comment = "reserved for write access\nno session\n";
    } else {
        record.user = "";
        record.filename = file.c_str();
    }
    record.data_to_string(true);
    out = record.entry;
}

// update_user_data comes first because the line's first word replaces the machine it set. "m1 area
// /d//a" gives machine m1, comment area and file name "/d/a".
void Zor_history_entry::short_to_longareastring(const char* area_line, Zor_dynstring& out)
{
    Zor_history_entry e;
    e.update_user_data();
    Zor_dynstring path;
    one_to_three_strings(area_line, e.machine, e.comment, path);
    remove_double_slashs(path, e.filename);
    e.version = -1;
    e.data_to_string(true);
    out = e.entry;
}

// ---- Zor_history_header ----------------------------------------------------------------------------

void Zor_history_header::reset()
{
    text_ = "";
    type_ = nullptr;
    versions_.clear();
}

// The version list comes last and without a newline, since set(text) finds it by scanning back
// from the end. Without versions the text ends in a newline, which set(text) reads as an empty
// list.
void Zor_history_header::compose()
{
    std::string t = his_rule;
    t += "\n\nHistory                  Model-Type: ";
    t += type_ != nullptr && type_->name != nullptr ? type_->name : "(NULL)";
    t += "\n";
    t += his_rule;
    t += "\n\n";
    for (std::size_t i = 0; i < versions_.size(); ++i) {
        if (i > 0)
            t += ",";
        t += std::to_string(versions_[i]);
    }
    text_ = t.c_str();
}

void Zor_history_header::set(const char* text)
{
    reset();
    const std::string s = text != nullptr ? text : "";
    text_ = s.c_str();
    const auto at = s.find("Model-Type: ");
    if (at != std::string::npos) {
        std::string name;
        // 12 is the length of "Model-Type: ". The name ends at the first character that is neither
        // alphanumeric nor '_', so "(NULL)" gives an empty one.
        for (std::size_t i = at + 12; i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'); ++i)
            name += s[i];
        type_ = Zor_history::find_blob_type_by_name(name.c_str(), true);
    }
    if (!s.empty() && std::isalnum(static_cast<unsigned char>(s.back()))) {
        // Walks back over letters, digits and commas: a text ending in "\n\n1,2,5" stops at the
        // newline and yields 1, 2 and 5.
        std::size_t start = s.size();
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(s[start - 1])) || s[start - 1] == ','))
            --start;
        const std::string list = s.substr(start);
        std::size_t from = 0;
        while (from <= list.size()) {
            const auto comma = list.find(',', from);
            versions_.push_back(std::atoi(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from).c_str()));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
    }
}

void Zor_history_header::set(zor_node_rec* type, const int32_t* versions, int count)
{
    reset();
    type_ = type;
    for (int i = 0; versions != nullptr && i < count; ++i)
        versions_.push_back(versions[i]);
    compose();
}

void Zor_history_header::set_versions(const int32_t* versions, int count)
{
    versions_.clear();
    for (int i = 0; versions != nullptr && i < count; ++i)
        versions_.push_back(versions[i]);
    compose();
}

// The text counts too: a header parsed from differently worded text is unequal even with the same
// type and versions.
bool Zor_history_header::operator==(const Zor_history_header& other) const
{
    return text_ == other.text_ && type_ == other.type_ && versions_ == other.versions_;
}

void Zor_history_header::print_for_debug(const char* title) const
{
    mes_printf("%s \n%s\n", title != nullptr ? title : "\nZor_history_header:", text_.content());
    mes_flush();
}
