#pragma once

// The command line of the interactive program: the option table
// `engine_start_options` (compared in its order, by exact text), the scan
// that records what each option sets, the two usage texts and the product
// name they name.
//
// The scan keeps every argument in containers: `run_main_argv` holds what
// it read (options, their arguments and model names alike), `model_names`
// with `read_only_model` the entries that later become fut_main_argv 1, 2,
// ... (model names and arguments that matched no option, which the model
// loop reports). Only the first fut_max_args - 1 arguments are read; the
// rest are kept in `not_read` so that the start-up can say so.

#include "runtime/zor_types.h"

#include <span>
#include <string>
#include <vector>

// What the scan recorded besides the process-wide flags it sets.
struct Engine_command_line {
    std::vector<std::string> run_main_argv; // entry 0: the program path
    int run_main_argc = 1;                  // the index at which the scan stopped
    std::vector<std::string> model_names;   // without the program path
    std::vector<bool> read_only_model;      // one per model name
    std::vector<std::string> not_read;      // arguments after the last one read

    bool version = false;
    bool help = false;
    bool help_undocumented = false;
    bool lone_dash = false;
    bool locator_info = false;
    bool load_external = false;
    bool oldstyle = false;
    bool language_given = false;
    std::string language;
    bool start_given = false;
    std::string start_program;
    bool stop_given = false;
    std::string stop_program;
    bool protocol_given = false;
    std::string protocol;
    std::string scheme;
    int icon_size = -1;
    bool icon_size_accepted = false;
};

// Which usage text lists an option.
enum class Engine_usage_list : int { documented, undocumented, none };

// What an option takes after it.
enum class Engine_option_argument : int {
    none,  // a switch
    one,   // exactly one argument; as the last argument it is an invalid option
    words, // optional words, taken while `word` accepts the next argument
};

struct Engine_start_option {
    const char* name;
    Engine_option_argument argument;
    // The switch or the option with its argument (null for a switch).
    void (*apply)(Engine_command_line& line, const char* argument);
    // For words: takes one word; false ends the words (that argument is
    // scanned normally).
    bool (*word)(Engine_command_line& line, const char* word);
    Engine_usage_list usage;
};

// The table, in the order of comparison.
std::span<const Engine_start_option> engine_start_options();
// The option of that exact name, or null.
const Engine_start_option* engine_find_start_option(const char* name);

// Resets the process-wide flags that the options set and scans the
// arguments (argv[0] is the program path). The lone "-" only sets
// `lone_dash` and stops the scan; the start-up prints and ends.
Engine_command_line engine_scan_command_line(int argc, const char* const* argv);

// The bits of "-repair_model" and "-list_model".
void engine_set_repair_mode(int bit);
void engine_set_list_model_mode(int bit);
// "-list_model": the listing flag and its mode bits (1 interactive_only,
// 2 interactive_too).
extern zor_boolean fil_list_model;
extern int fil_list_model_mode;
// "-no_preview": model previews switched off.
extern zor_boolean img_no_preview;

// The product name: the one the 2D construction module registered for the
// application title, else the base name of the program path (empty when
// there is none).
std::string engine_get_product_name();

// The documented usage: printed (popup false) or shown in the choice popup;
// once printed, or once the popup closed other than by its first button,
// later calls do nothing. Answers the text it printed or showed ("" when it
// did nothing). Answer 2 of the popup (Stop program) sets *stop.
std::string engine_print_usage(zor_boolean popup, bool* stop = nullptr);
// The documented usage text itself (popup: square brackets escaped).
std::string engine_usage_text(zor_boolean popup);
// The undocumented usage text; printing it is the start-up's.
std::string engine_undocumented_usage_text();
// The two lines of the lone "-".
extern const char* const engine_lone_dash_text;
// The three lines of "-repair_id".
extern const char* const engine_repair_id_warning;
