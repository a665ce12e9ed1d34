// The two usage texts of the interactive program and the product name in
// them. The documented one is looked up line by line in the runtime's
// catalogue (class 3, the English text as default); the undocumented one is
// for tests and experts and stays English.

#include "engine_start/engine_options.h"

#include "basic_records/v_sys_globals.h"
#include "d2con_core/s_application.h"
#include "dialog/dia_support.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the option help as text and shows it on the console or in a choice popup. The documented
// text is a header plus one table row per option, each passed through the message catalogue with
// either the product name or the configuration directory's name as its argument. The popup form is
// then padded to a common width. Printing is guarded by a file-wide flag, so once the usage is
// done with, later requests do nothing. The undocumented text is put together directly, without
// catalogue or flag, and is returned for the caller to print.
struct Usage_line {
    int number;
    const char* text;
    bool config_name; // the configuration directory's name, else the product name
};

// The order here is the order of output; the numbers are only catalogue keys and need not ascend.
// Each text starts with its own line break, because the rows are appended without a separator, and
// takes at most one %s. No row contains an opening bracket, which the popup form would need
// escaped as in the header.
constexpr Usage_line usage_lines[] = {
    {4, "\nOptions:\n", false},
    {5, "\n-access      <KEX file>            run <KEX file> if loading and saving", false},
    {6, "\n-batch                             run %s in batch mode", false},
    {7, "\n-cleanup                           clean model", false},
    {8, "\n-config_dir  <path>                search system configuration ('%s') in <path>", true},
    {47, "\n-config_dir_user  <path>           search user configuration ('%s') in <path>", true},
    {28, "\n-convert_kex <KEX file>            run <KEX file> before converting", false},
    {9, "\n-display     <host>:<screen>       run graphics on <host>:<screen>", false},
    {10, "\n-geometry    <x>x<y>+<xoff>+<yoff> size and placement of %s window", false},
    {48, "\n-icon_size   <size in pixels>      size of the icons in the menues", false},
    {11, "\n-iconic                            start %s as icon", false},
    {12, "\n-help/-h/-?                        this information", false},
    {27, "\n-language    <language>            interactive language (deutsch, english, ..)", false},
    {13, "\n-protocol    <file>                write (KEX-)protocol in <file>", false},
    {20, "\n\n-read_only   <model>               load model in read_only mode", false},
    {14, "\n-scheme      <name>                color scheme (yellowblue, classic ...)", false},
    {15, "\n-start       <KEX file>            run <KEX file> if loading model", false},
    {16, "\n-stop        <KEX file>            run <KEX file> if finishing session", false},
    {17, "\n-sync                              synchron mode of X (for tests only)", false},
    {18, "\n-verbose                           more messages on background pad", false},
    {19, "\n-writeback                         load and save model in batch", false},
    {21, "\n\nFor further information please read the manual", false},
};

// The catalogue text with its argument, copied out of the ring.
std::string translated(int number, int mes_class, const char* text, const char* argument)
{
    // A null result becomes an empty text, since a std::string must not be built from a null
    // pointer.
    const char* t = mes_translate_message(nullptr, number, mes_class, text, argument);
    return t != nullptr ? t : "";
}

// Set by a console print, and by a popup answered with anything but 1. It silences both forms from
// then on.
bool usage_done = false;

// The characters of a popup line as shown: the escape before an opening
// bracket is not.
std::size_t shown_width(const std::string& line)
{
    std::size_t shown = line.size();
    // Each escape is two characters of which one is shown: "\[-read_only]" has 13 characters and
    // counts as 12. The search resumes behind the bracket.
    for (std::size_t e = line.find("\\["); e != std::string::npos; e = line.find("\\[", e + 2))
        --shown;
    return shown;
}

// The choice popup centres each line of its message: lines of one width
// (in its fixed-pitch font) keep the table's columns.
std::string in_lines_of_one_width(const std::string& text)
{
    std::vector<std::string> lines;
    // A leading or trailing line break yields an empty line, and an empty text yields one empty
    // line, so the list has at least one entry.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    std::size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, shown_width(line));
    std::string padded;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The padding is measured from the shown width, not the string's length: with a widest
        // line of 10, a line of 8 characters with one escape shows 7 and gets 3 spaces. The widest
        // line is at least as wide as each line, so the unsigned difference cannot wrap.
        padded += lines[i] + std::string(widest - shown_width(lines[i]), ' ');
        if (i + 1 < lines.size())
            padded += '\n';
    }
    return padded;
}

} // namespace

// The text registered in the heap under the application title wins, then the file name of the
// program path, then an empty string. The registered data is taken as a zero-terminated string.
// The program path must already be in fut_main_argv for the second choice, which the option
// defaults step sees to before the scan can print a usage.
std::string engine_get_product_name()
{
    const char* title = win_get_application_title();
    if (const auto* registered = static_cast<const char*>(glob_zor_heap.get_data(title, title, title)))
        return registered;
    if (fut_main_argc > 0 && fut_main_argv[0] != nullptr) {
        // The base name is an array owned here; the returned string copies it before it is
        // released.
        std::unique_ptr<char[]> base(fut_get_basename(fut_main_argv[0]));
        if (base != nullptr)
            return base.get();
    }
    return "";
}

// The configuration directory's name that the modules' start-up gave the
// settings; a usage printed before the modules start names the one the
// program's top module gives.
static std::string usage_config_name()
{
    const Zor_dynstring& name = glob_system_globals().config_dir_name;
    return name.is_empty() ? d2con_config_dir_name : name.content();
}

// Only composes the text and leaves the done flag alone, so it can be called repeatedly.
std::string engine_usage_text(zor_boolean popup)
{
    const std::string product = engine_get_product_name();
    const std::string config = usage_config_name();
    std::string text;
    // Without a product name the header is left out and the option rows still follow. The two
    // forms have separate catalogue numbers because only the popup's text carries escaped
    // brackets.
    if (!product.empty())
        text = popup ? translated(3, MES_INFO, "\nUsage:  %s \\[ options { \\[-read_only] <model>\\[@@<version>] } ]\n",
                                  product.c_str())
                     : translated(22, MES_INFO, "\nUsage:  %s [ options { [-read_only] <model>[@@<version>] } ]\n",
                                  product.c_str());
    // Rows without a placeholder get the product name too and make no use of it.
    for (const Usage_line& line : usage_lines)
        text += translated(line.number, MES_INFO, line.text, line.config_name ? config.c_str() : product.c_str());
    return popup ? in_lines_of_one_width(text) : text;
}

// Returns the text it showed, or an empty string when the usage was already done with.
std::string engine_print_usage(zor_boolean popup, bool* stop)
{
    if (usage_done)
        return "";
    const std::string text = engine_usage_text(popup);
    if (!popup) {
        usage_done = true;
        mes_printf("\n%s\n", text.c_str());
        mes_flush();
        return text;
    }
    // The usage goes in as an argument, not as part of the format. Answers count the buttons from
    // 1, so 1 is Continue and 2 is Stop program.
    const int answer = dia_popup_choice_message(nullptr, 18, MES_QUESTION,
                                                "The following options are available :\n%s\n[Continue] [Stop program]",
                                                text.c_str());
    // After Continue the flag stays clear and the popup can come up again.
    if (answer != 1)
        usage_done = true;
    // The target is only ever set to true, so the caller must initialise it to false.
    if (answer == 2 && stop != nullptr)
        *stop = true;
    return text;
}

// Independent of the done flag, so it can still follow a documented usage printed in the same run.
std::string engine_undocumented_usage_text()
{
    const std::string product = engine_get_product_name();
    // Parentheses are needed here: with braces this would be a string of two characters instead of
    // 81 underscores.
    const std::string rule(81, '_');
    std::string text = "\n" + rule + "\n";
    text += product + " undocumented command line options. For tests only - no warranty.\n";
    text += rule + "\n";
    if (!product.empty())
        text += "Usage:  " + product + " [ options ]\n\n";
    text += "Undocumented options:\n";
    text += "-admin                             for " + product + " experts and administrators\n\n";
    // These rows are plain text, not formats; the rows naming the product are therefore joined
    // separately around the loops.
    for (const char* line : {"-bug                               combines -bug_kex -bug_dbm -bug_futils -bug_memory",
                             "-bug_kex                           debug mode for KEX programs",
                             "-bug_dbm                           debug mode for data base management",
                             "-bug_futils                        debug mode for file utilities",
                             "-bug_memory                        debug mode for memory management",
                             "-help_undocumented                 print this message",
                             "-list_model                        debug mode for reading models",
                             "-load_external                     load external layer as model (dangerous)",
                             "-locator_info                      print file-locator hashtable",
                             "-log_event                         print protocol of events",
                             "-no_preview                        switch off file-preview feature",
                             "-own_colormap                      use own colormap (...)"})
        text += std::string(line) + "\n";
    text += "-own_risk                          for " + product + " experts and administrators\n\n";
    for (const char* line : {"-repair_model [cleanup][resolve]   try to repair models",
                             "                                   [cleanup] try to remove invalid objects",
                             "                                   [resolve] force resolving references",
                             "-repair_id                         try to repair session number overflows (dangerous)"})
        text += std::string(line) + "\n";
    text += "\nFor further information please read the manual\n";
    text += "and use command line options -help or /?.\n";
    return text;
}
