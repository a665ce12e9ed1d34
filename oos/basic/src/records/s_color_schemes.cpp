/*
 * Keeps one process-wide list of color schemes, each a name with X resource lines, and one table
 * pairing language codes with names. The list starts with six schemes built from a table of
 * columns and can then be extended, cut or reset. The chosen scheme is remembered by name only and
 * looked up when it is asked for, so the name may be missing from the list by then; the first
 * scheme stands in for it. The language table is filled by scanning the applications' help
 * directories.
 */
#include "basic_records/s_color_schemes.h"

#include "basic_records/v_pattern.h"

#include "dbm/zor_application.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mif_buffer.h"

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <utility>

namespace {
// The lines of the built-in schemes: the value after "Zor*<resource>:" per
// scheme, in the order win, classic, boy, girl, antique, screendump; null
// where a scheme has no line for the resource.
struct Line {
    const char* resource;
    const char* values[6];
};

// A scheme's lines keep the order of these rows. default_font() takes the first line matching
// "*fontList:*", so "fontList" has to stay ahead of "menu_bar*fontList"; otherwise "win" would
// give the helvetica menu font instead of courier_euro.
const Line builtin_lines[] = {
    {"fontList", {"courier_euro", "courier_euro", "courier_euro", "courier_euro", "courier_euro", "courier_euro"}},
    {"menu_bar*fontList",
     {"-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1", "-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1",
      nullptr, nullptr, nullptr, nullptr}},
    {"menu_bar*background", {"#b4b4b4", "bisque3", "rosybrown3", "lightblue3", "gray70", "gray98"}},
    {"menu_bar*foreground", {"#000000", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"menu_bar*topShadowColor", {" grey90", "bisque1", "rosybrown1", "lightblue1", "gray90", nullptr}},
    {"menu_bar*bottomShadowColor", {" grey50", "bisque4", "rosybrown4", "lightblue4", "gray50", nullptr}},
    {"menu_bar*armColor", {"#ffff00", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"menu_bar*selectColor", {"#ffff00", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"menu_pane*background", {"#b4b4b4", "bisque3", "rosybrown3", "lightblue3", "gray70", nullptr}},
    {"menu_pane*foreground", {"#000000", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"menu_pane*topShadowColor", {" grey90", "bisque1", "rosybrown1", "lightblue1", "gray90", nullptr}},
    {"menu_pane*bottomShadowColor", {" grey50", "bisque4", "rosybrown1", "lightblue4", "gray50", nullptr}},
    {"menu_pane*armColor", {"#ffff00", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"menu_pane*selectColor", {"#ffff00", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"ima_icon*foreground", {"#000000", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"ima_icon*background", {"#b4b4b4", "bisque3", "rosybrown3", "lightblue3", nullptr, "gray97"}},
    {"ima_icon*topShadowColor", {"grey90", "bisque1", "rosybrown1", "lightblue1", nullptr, nullptr}},
    {"ima_icon*bottomShadowColor", {"grey50", "bisque4", "rosybrown4", "lightblue4", nullptr, nullptr}},
    {"ima_icon*armColor", {"#ffff00", "bisque1", "rosybrown1", "lightblue1", nullptr, "white"}},
    {"background", {"#b4b4b4", "cornsilk3", "lavenderblush3", "lightcyan3", "wheat", "gray99"}},
    {"foreground", {"#000000", "black", "black", "black", "black", "black"}},
    {"topShadowColor", {"grey90", "cornsilk2", "lavenderblush2", "lightcyan2", "wheat3", "white"}},
    {"bottomShadowColor", {"grey50", "cornsilk4", "lavenderblush4", "lightcyan4", "wheat4", "black"}},
    {"selectColor", {"#ffff00", "black", "black", "black", "black", "black"}},
    {"borderColor", {"#000000", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"highlightColor", {"#000000", "red", "red", "red", "black", "red"}},
    {"armColor", {nullptr, nullptr, nullptr, nullptr, "wheat3", nullptr}},
    {"col_hiding_background", {"  255 255 255", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"col_hiding_highlight", {"   248   0 146", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"col_hiding_priority_1", {"    0  83 166", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"col_hiding_priority_2", {"    0 125   0", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"col_hiding_priority_3", {"  192 160   0", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"col_hiding_priority_4", {"    0 200 255", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"Basic_x_2d_viewport*XmDrawingArea.background", {nullptr, nullptr, nullptr, nullptr, nullptr, "white"}},
    {"Basic_x_2d_viewport*XmDrawingArea*XmLabel.background", {nullptr, nullptr, nullptr, nullptr, nullptr, "white"}},
    {"Basic_x_2d_viewport*XmDrawingArea.highlightColor", {nullptr, nullptr, nullptr, nullptr, nullptr, "red"}},
    {"Basic_x_3d_viewport*XmDrawingArea.background", {nullptr, nullptr, nullptr, nullptr, nullptr, "snow3"}},
    {"Basic_x_3d_viewport*XmDrawingArea*XmLabel.background", {nullptr, nullptr, nullptr, nullptr, nullptr, "snow3"}},
    {"Basic_x_3d_viewport*XmDrawingArea.highlightColor", {nullptr, nullptr, nullptr, nullptr, nullptr, "yellow"}},
};

// Name i belongs to column i of builtin_lines. Another scheme needs a name, a column, and the 6
// raised here, in Line and in the loop that builds the schemes.
const char* const builtin_names[6] = {"win", "classic", "boy", "girl", "antique", "screendump"};

// The result points into the shared list, so it holds only until the list is next changed.
const Basic_color_scheme* scheme_named(const std::string& name)
{
    for (const Basic_color_scheme& s : options_class::schemes())
        if (s.name == name)
            return &s;
    return nullptr;
}
}  // namespace

std::vector<Basic_color_scheme> basic_builtin_color_schemes()
{
    std::vector<Basic_color_scheme> schemes;
    for (int i = 0; i < 6; ++i) {
        Basic_color_scheme s{builtin_names[i], {}};
        // For "antique" (i = 4) the row "armColor" gives "Zor*armColor:wheat3"; the other five
        // schemes have null there and get no such line.
        for (const Line& l : builtin_lines)
            if (l.values[i] != nullptr)
                s.options.push_back(std::string("Zor*") + l.resource + ":" + l.values[i]);
        schemes.push_back(s);
    }
    return schemes;
}

std::vector<Basic_color_scheme>& options_class::schemes()
{
    // Allocated at first use and never freed, so the list can be used during static construction
    // and destruction in whatever order that runs.
    static auto* list = new std::vector<Basic_color_scheme>(basic_builtin_color_schemes());
    return *list;
}

// Added schemes and options are lost, but current_ stays, so it may then name a scheme that no
// longer exists.
void options_class::reset_schemes()
{
    schemes() = basic_builtin_color_schemes();
}

std::vector<std::string> options_class::get_scheme_names() const
{
    std::vector<std::string> names;
    for (const Basic_color_scheme& s : schemes())
        names.push_back(s.name);
    return names;
}

// The name is not checked against the list: of two schemes with one name, lookups find the one
// added earlier.
void options_class::add_scheme(const char* name, std::vector<std::string> lines)
{
    Basic_color_scheme s{name != nullptr ? name : "", std::move(lines)};
    if (s.options.size() > max_options - 1) {
        fau_severe_error("color scheme has been truncated");
        if (s.options.size() > max_options)
            s.options.resize(max_options);
    }
    schemes().push_back(std::move(s));
}

// Removes the first scheme of this name. A matching current_ is cleared even when the list has no
// such scheme; the first scheme then counts as current.
void options_class::remove_scheme(const char* name)
{
    const std::string n = name != nullptr ? name : "";
    if (current_ == n)
        current_.clear();
    auto& list = schemes();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->name == n) {
            // erase() invalidates the iterator, so the loop must end here.
            list.erase(it);
            return;
        }
    fau_error_log("unable to remove this color scheme");
}

void options_class::add_option(const char* line)
{
    for (Basic_color_scheme& s : schemes()) {
        // Each scheme is tested by itself: a full one is reported and skipped while the others
        // still get the line. A line is added only up to a size of max_options - 1.
        if (s.options.size() > max_options - 2) {
            fau_severe_error("too many options, option is not added to the color scheme");
            continue;
        }
        s.options.push_back(line != nullptr ? line : "");
    }
}

// A name that is not in the list gives the first scheme's name without a message, whereas
// give_fallbacks() reports it.
std::string options_class::get_current_scheme() const
{
    if (!current_.empty() && scheme_named(current_) != nullptr)
        return current_;
    return schemes().empty() ? std::string() : schemes().front().name;
}

// The name is not checked here. Setting it, even to null, fixes the choice:
// take_configured_scheme() no longer replaces it.
void options_class::set_current_scheme(const char* name)
{
    current_ = name != nullptr ? name : "";
    fixed_ = true;
}

void options_class::take_configured_scheme(const char* name)
{
    if (!fixed_)
        current_ = name != nullptr ? name : "";
}

std::vector<std::string> options_class::give_fallbacks() const
{
    if (schemes().empty())
        return {};
    // No choice made is a normal case and reports nothing; only a non-empty name missing from the
    // list is an error.
    if (current_.empty())
        return schemes().front().options;
    if (const Basic_color_scheme* s = scheme_named(current_))
        return s->options;
    mes_report_error(basic_application(), 24, MES_ERROR, "Invalid color scheme name : %s", current_.c_str());
    return schemes().front().options;
}

// Looks at the first scheme, not the current one. "Zor*fontList:courier_euro" gives
// "courier_euro", the text after the first colon.
std::string options_class::default_font() const
{
    if (schemes().empty())
        return std::string();
    for (const std::string& line : schemes().front().options)
        if (fut_match(line.c_str(), "*fontList:*"))
            return line.substr(line.find(':') + 1);
    return std::string();
}

void options_class::write_current_scheme(Zor_mif_buffer_class* out) const
{
    if (out != nullptr)
        out->put_string(get_current_scheme().c_str());
}

// ---- languages ---------------------------------------------------------------------------------

Basic_language_table& basic_language_table()
{
    static auto* table = new Basic_language_table;
    return *table;
}

// A full table drops the pair without a message. Duplicates are not refused here; fill_from_help()
// asks contains() first.
void Basic_language_table::add(const char* code, const char* name)
{
    if (count() < max_languages)
        pairs_.emplace_back(code, name);
}

// The loop runs on after a match, so of several pairs with this code the last one counts, whereas
// code_of_name() returns the first.
Zor_dynstring Basic_language_table::name_of_code(const char* code) const
{
    Zor_dynstring name;
    for (const auto& [c, n] : pairs_)
        if (code != nullptr && c == code)
            name = n.c_str();
    return name;
}

Zor_dynstring Basic_language_table::code_of_name(const char* name) const
{
    for (const auto& [c, n] : pairs_)
        if (name != nullptr && n == name)
            return c.c_str();
    return Zor_dynstring();
}

zor_boolean Basic_language_table::contains(const char* text, zor_boolean by_code) const
{
    for (const auto& [c, n] : pairs_)
        if (text != nullptr && (by_code ? c : n) == text)
            return true;
    return false;
}

// A language is a directory "<install>/<application>/help/<code>" with a file "name" in it. When
// several applications have the same code, the one earliest in the application array supplies the
// name.
void Basic_language_table::fill_from_help()
{
    std::string install = fut_get_install_dir();
    if (install.empty() || install.back() != '/')
        install += '/';
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        const char* app = apps[i]->get_name();
        if (app == nullptr)
            continue;
        const std::string help = install + app + "/help/";
        DIR* dir = opendir(help.c_str());
        if (dir == nullptr)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string code = entry->d_name;
            // The test for a leading dot also drops "." and "..", which readdir() returns as
            // directories.
            if (code.empty() || code[0] == '.' || contains(code.c_str(), true) ||
                !fut_is_directory((help + code).c_str()))
                continue;
            std::ifstream file(help + code + "/name");
            std::string word;
            // Only the first word of the file is taken, so a name containing a blank is cut there.
            // A missing or blank file adds nothing, which leaves the code open to a later
            // application.
            if (file >> word && !word.empty())
                add(code.c_str(), word.c_str());
        }
        closedir(dir);
    }
}
