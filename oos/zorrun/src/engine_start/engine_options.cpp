// The option table of the interactive program and the scan over the
// command line. The scan only records: each option sets its process-wide
// flag or value, and the module that reads it acts on it later.

#include "engine_start/engine_options.h"

#include "basic_records/v_sys_globals.h"
#include "dbm/dbm_modes.h"
#include "dialog/dia_events.h"
#include "frame/ima_props.h"
#include "frame/win_startup.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <array>
#include <cstdlib>
#include <cstring>

// Turns the argument vector into an Engine_command_line plus a set of process-wide flags. The scan
// first puts those flags back to their defaults, then looks each argument up in one option table;
// the entry found says how many following words belong to it and holds the function that stores
// its effect. An argument the table does not know is kept as a model name, so a mistyped option is
// noticed only later, by the loop that loads the models. Since many results live in globals, a
// second scan replaces what the first one set.
zor_boolean fil_list_model = false;
// A bit mask: the word "interactive_only" sets 1 and "interactive_too" sets 2, so both words
// together give 3.
int fil_list_model_mode = 0;
zor_boolean img_no_preview = false;

const char* const engine_lone_dash_text = "\n   option \"-\" is not allowed               \n\n"
                                          "      please check command line for typing errors ! \n\n";
const char* const engine_repair_id_warning = "\nWARNING: you are using command line option '-repair_id'.\n"
                                             "         Please use this option only, if you really must.\n"
                                             "         You should not save models, if this option is active.\n\n";

// Bits are only added here, so "-repair_model cleanup resolve" ends with both set; going back to 0
// is left to the reset at the start of a scan.
void engine_set_repair_mode(int bit) { fut_repair_mode |= bit; }
void engine_set_list_model_mode(int bit) { fil_list_model_mode |= bit; }

namespace {

using Line = Engine_command_line;
using Kind = Engine_option_argument;
using Usage = Engine_usage_list;

// The two lists grow together, so entry n of one belongs to entry n of the other. A name added to
// just one of them would shift the read-only mark onto another model.
void add_model_name(Line& line, const char* name, bool read_only)
{
    line.model_names.emplace_back(name);
    line.read_only_model.push_back(read_only);
}

void memory_debug() { mem_debug(1); }

// Returning false tells the scan that the word is not part of the option; it is then not consumed
// and is looked at again as an ordinary argument.
bool repair_word(Line&, const char* word)
{
    if (std::strcmp(word, "cleanup") == 0)
        engine_set_repair_mode(fut_repair_cleanup);
    else if (std::strcmp(word, "resolve") == 0)
        engine_set_repair_mode(fut_repair_resolve);
    else
        return false;
    return true;
}

bool list_model_word(Line&, const char* word)
{
    if (std::strcmp(word, "interactive_only") == 0) {
        engine_set_list_model_mode(1);
        // Takes back the flag that "-list_model" itself set just before its words were read. The
        // exit handler tests this flag, so with this word no model analysis is printed at the end.
        fil_list_model = false;
    } else if (std::strcmp(word, "interactive_too") == 0) {
        engine_set_list_model_mode(2);
    } else {
        return false;
    }
    return true;
}

void help(Line& line, const char*) { line.help = true; }

// The table, in the order of comparison.
const std::array<Engine_start_option, 47> options{{
    {"-access", Kind::one, [](Line&, const char* a) { fut_access_program = a; }, nullptr, Usage::documented},
    {"-admin", Kind::none, [](Line&, const char*) { fut_admin = true; }, nullptr, Usage::undocumented},
    {"-batch", Kind::none, [](Line&, const char*) { fut_batch = true; }, nullptr, Usage::documented},
    {"-bug", Kind::none,
     [](Line&, const char*) {
         // Switches on together what "-bug_memory", "-bug_futils", "-bug_dbm" and "-bug_kex"
         // switch on one by one.
         memory_debug();
         fut_debug = true;
         dbm_debug = true;
         kex_verbose_bool = true;
     },
     nullptr, Usage::undocumented},
    {"-bug_kex", Kind::none, [](Line&, const char*) { kex_verbose_bool = true; }, nullptr, Usage::undocumented},
    {"-bug_dbm", Kind::none, [](Line&, const char*) { dbm_debug = true; }, nullptr, Usage::undocumented},
    {"-bug_futils", Kind::none, [](Line&, const char*) { fut_debug = true; }, nullptr, Usage::undocumented},
    {"-bug_memory", Kind::none, [](Line&, const char*) { memory_debug(); }, nullptr, Usage::undocumented},
    {"-locator_info", Kind::none, [](Line& l, const char*) { l.locator_info = true; }, nullptr, Usage::undocumented},
    {"-no_preview", Kind::none, [](Line&, const char*) { img_no_preview = true; }, nullptr, Usage::undocumented},
    {"-cleanup", Kind::none, [](Line&, const char*) { fut_cleanup = true; }, nullptr, Usage::documented},
    {"-config_dir", Kind::one, [](Line&, const char* a) { fut_config_dir = a; }, nullptr, Usage::documented},
    {"-config_dir_user", Kind::one, [](Line&, const char* a) { fut_config_dir_user = a; }, nullptr,
     Usage::documented},
    {"-convert_kex", Kind::one, [](Line&, const char* a) { fut_convert_kex = a; }, nullptr, Usage::documented},
    {"-display", Kind::one,
     [](Line&, const char* a) {
         win_startup.display_given = true;
         win_startup.display_name = a;
     },
     nullptr, Usage::documented},
    {"-geometry", Kind::one,
     [](Line&, const char* a) {
         win_startup.geometry_given = true;
         win_startup.geometry = a;
     },
     nullptr, Usage::documented},
    {"-help", Kind::none, help, nullptr, Usage::documented},
    {"-h", Kind::none, help, nullptr, Usage::documented},
    {"-?", Kind::none, help, nullptr, Usage::documented},
    {"/help", Kind::none, help, nullptr, Usage::documented},
    {"/h", Kind::none, help, nullptr, Usage::documented},
    {"/?", Kind::none, help, nullptr, Usage::documented},
    {"-help_undocumented", Kind::none, [](Line& l, const char*) { l.help_undocumented = true; }, nullptr,
     Usage::undocumented},
    {"-iconic", Kind::none, [](Line&, const char*) { win_startup.start_iconic = true; }, nullptr, Usage::documented},
    // Linked mode: the drawing module finds these in run_main_argv.
    {"-mkm", Kind::none, [](Line&, const char*) {}, nullptr, Usage::none},
    {"-mkm_slave", Kind::none, [](Line&, const char*) {}, nullptr, Usage::none},
    {"-mokra_slave", Kind::none, [](Line&, const char*) {}, nullptr, Usage::none},
    {"-language", Kind::one,
     [](Line& l, const char* a) {
         // The separate flag lets a reader tell an option given with an empty value from one that
         // was not given at all.
         l.language_given = true;
         l.language = a;
     },
     nullptr, Usage::documented},
    {"-list_model", Kind::words, [](Line&, const char*) { fil_list_model = true; }, list_model_word,
     Usage::undocumented},
    {"-load_external", Kind::none, [](Line& l, const char*) { l.load_external = true; }, nullptr, Usage::undocumented},
    {"-log_event", Kind::none, [](Line&, const char*) { dia_set_log_event(true); }, nullptr, Usage::undocumented},
    {"-oldstyle", Kind::none, [](Line& l, const char*) { l.oldstyle = true; }, nullptr, Usage::none},
    {"-own_colormap", Kind::none, [](Line&, const char*) { win_startup.private_colormap = true; }, nullptr,
     Usage::undocumented},
    {"-own_risk", Kind::none, [](Line&, const char*) { fut_admin = true; }, nullptr, Usage::undocumented},
    {"-protocol", Kind::one,
     [](Line& l, const char* a) {
         l.protocol_given = true;
         l.protocol = a;
     },
     nullptr, Usage::documented},
    {"-read_only", Kind::one, [](Line& l, const char* a) { add_model_name(l, a, true); }, nullptr,
     Usage::documented},
    {"-repair_model", Kind::words, [](Line&, const char*) { fut_repair_model = true; }, repair_word,
     Usage::undocumented},
    {"-repair_id", Kind::none,
     [](Line&, const char*) {
         // The warning is printed during the scan itself and flushed at once, before the arguments
         // that follow are looked at.
         id_repair = true;
         mes_print(engine_repair_id_warning);
         mes_flush();
     },
     nullptr, Usage::undocumented},
    {"-scheme", Kind::one,
     [](Line& l, const char* a) {
         l.scheme = a;
         // Unlike the copy in the line record, this takes effect while the scan is still running.
         glob_system_globals().options.set_current_scheme(a);
     },
     nullptr, Usage::documented},
    {"-icon_size", Kind::one,
     [](Line& l, const char* a) {
         // std::atoi gives 0 for a word that does not begin with a number, so such a word reaches
         // the size check as 0. The verdict is kept beside the number, and the scan goes on either
         // way.
         l.icon_size = std::atoi(a);
         l.icon_size_accepted = ima_props_rec::check_size_arg(l.icon_size, true);
         mes_flush();
     },
     nullptr, Usage::documented},
    {"-start", Kind::one,
     [](Line& l, const char* a) {
         l.start_given = true;
         l.start_program = a;
     },
     nullptr, Usage::documented},
    {"-stop", Kind::one,
     [](Line& l, const char* a) {
         l.stop_given = true;
         l.stop_program = a;
     },
     nullptr, Usage::documented},
    {"-product", Kind::one, [](Line&, const char* a) { fut_product = a; }, nullptr, Usage::none},
    {"-sync", Kind::none, [](Line&, const char*) { win_startup.synchronous = true; }, nullptr, Usage::documented},
    {"-verbose", Kind::none, [](Line&, const char*) { mes_verbose = true; }, nullptr, Usage::documented},
    {"-version", Kind::none, [](Line& l, const char*) { l.version = true; }, nullptr, Usage::none},
    {"-writeback", Kind::none,
     [](Line&, const char*) {
         // A run that saves what it loaded asks nobody: programs read it
         // as "no_interaction".
         fut_batch = true;
         // Also makes engine_models.cpp give a newly made model the path that was named on the
         // command line.
         fut_writeback = true;
         fut_no_interaction = true;
     },
     nullptr, Usage::documented},
}};

// The flags and values the options set, back to their defaults.
void reset_option_state()
{
    // The flags are global and most options can only switch them on, so without this an option
    // from an earlier scan would still hold. A new option that sets a global needs its default
    // added here.
    fut_access_program = "";
    fut_admin = false;
    fut_batch = false;
    fut_writeback = false;
    fut_no_interaction = false;
    fut_cleanup = false;
    fut_debug = false;
    dbm_debug = false;
    kex_verbose_bool = false;
    mes_verbose = false;
    fut_repair_model = false;
    fut_repair_mode = 0;
    fil_list_model = false;
    fil_list_model_mode = 0;
    id_repair = false;
    img_no_preview = false;
    fut_config_dir = "";
    fut_config_dir_user = "";
    fut_convert_kex = "";
    fut_product = "";
    win_startup.display_given = false;
    win_startup.display_name.clear();
    win_startup.geometry_given = false;
    win_startup.geometry.clear();
    win_startup.start_iconic = false;
    win_startup.private_colormap = false;
    win_startup.synchronous = false;
}

} // namespace

std::span<const Engine_start_option> engine_start_options() { return options; }

// Compares whole words and respects case, so "-h" never matches "-help" and abbreviations are not
// found. The name must not be null. A null result is what makes the scan treat the argument as a
// model name.
const Engine_start_option* engine_find_start_option(const char* name)
{
    for (const Engine_start_option& o : options)
        if (std::strcmp(o.name, name) == 0)
            return &o;
    return nullptr;
}

Engine_command_line engine_scan_command_line(int argc, const char* const* argv)
{
    reset_option_state();
    Engine_command_line line;
    // Entry 0 is filled even when there is no program name, so the copied options keep the
    // positions they have in argv.
    line.run_main_argv.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    // Only the arguments before the 20th are read (the argument tables of
    // the modules hold 20 entries); the others are kept to be reported.
    const int last = std::min(argc, fut_max_args);
    // Declared outside the loop because the position where reading stopped is needed afterwards
    // for the count and for the unread rest.
    int i = 1;
    for (; i < last; ++i) {
        const char* text = argv[i];
        line.run_main_argv.emplace_back(text);
        // A lone dash ends the scan at once; options before it have already been applied, those
        // after it are not looked at.
        if (std::strcmp(text, "-") == 0) {
            line.lone_dash = true;
            return line;
        }
        const Engine_start_option* option = engine_find_start_option(text);
        if (option == nullptr) {
            add_model_name(line, text, false);
            continue;
        }
        switch (option->argument) {
        case Kind::none:
            option->apply(line, nullptr);
            break;
        case Kind::one:
            // Tested against argc, not the reading limit, so an option in the last place read
            // still gets its value. The value is taken whatever it looks like: "-start -batch"
            // names "-batch" as the program and does not switch batch on.
            if (i + 1 < argc) {
                ++i;
                line.run_main_argv.emplace_back(argv[i]);
                option->apply(line, argv[i]);
            } else {
                // Reported by the model loop as an invalid start option.
                add_model_name(line, text, false);
            }
            break;
        case Kind::words:
            option->apply(line, nullptr);
            // In "-repair_model cleanup part.mod" the word "cleanup" is accepted and consumed,
            // "part.mod" is refused, and the next round of the outer loop records it as a model.
            // The option's own effect comes first, since a word may change it.
            while (i + 1 < argc && option->word(line, argv[i + 1])) {
                ++i;
                line.run_main_argv.emplace_back(argv[i]);
            }
            break;
        }
    }
    // With argc 0 the index is still 1, and the minimum brings the count down to 0. With 25
    // arguments, a limit of 20 and an option at 19 that takes a value, the index ends at 21: the
    // count is 21 and arguments 21 to 24 go to the unread list.
    line.run_main_argc = std::min(i, argc);
    for (; i < argc; ++i)
        line.not_read.emplace_back(argv[i]);
    return line;
}
