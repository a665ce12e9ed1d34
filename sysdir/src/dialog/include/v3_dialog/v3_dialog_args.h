#pragma once

// The command line of the V3 system: the argument table with its split
// entries, the option table, the model name and the start-up options.

#include <cstdint>
#include <string>
#include <vector>

// Arguments with blanks are split into further entries, at most 24 in all.
constexpr int v3_dialog_max_entries = 24;
// Entries 1 to 32 of the option table mark further file arguments.
constexpr int v3_dialog_max_positional = 32;

struct V3_dialog_arguments {
    std::vector<std::string> entries; // entry 0 the program
    // For an option letter the index of the argument it appeared in, 0
    // when absent; entry i (1 to 32) is 1 when argument i is a further
    // non-option argument.
    int8_t option[256] = {};
    std::string model_name; // without ".top"; "std" when none was given
};

// Splits at blanks and classifies the entries (reporting characters not
// allowed and arguments past the 32nd).
void dialog_parse_arguments(V3_dialog_arguments& arguments);

// What the options ask for.
struct V3_start_options {
    bool file_events = false;      // a
    bool batch = false;            // b, v, or the converter's flag
    bool cleanup = false;          // c
    bool synchronous = false;      // d
    bool filename_parameter = false; // g (refused)
    bool crosshair = false;        // h
    bool iconic = false;           // i
    bool linked_manager = false;   // j (refused)
    bool cyrillic = false;         // k
    bool no_log = false;           // l
    bool multicolor = false;       // m
    bool monochrome = false;       // n
    bool linked_cad = false;       // o (refused)
    bool journal_no_wait = false;  // p
    bool read_only = false;        // r
    bool journal = false;          // t, p
    bool print_version = false;    // v
    bool no_interaction = false;   // w
    bool chinese = false;          // z
    std::string startup_program;   // f_<file>
    int width = 0;                 // s_<w>x<h>, both at least 1
    int height = 0;
    // The further non-option arguments in position order.
    std::vector<std::string> programs;

    bool refused_option() const { return filename_parameter || linked_manager || linked_cad; }
};

// Reads the option table (reporting and clearing letters that are no
// options) into the options; `forced_batch` is the converter's flag.
V3_start_options dialog_read_options(V3_dialog_arguments& arguments, bool forced_batch);

// Parses `args` (program first) and reads its options in one step.
V3_start_options dialog_options_from(const std::vector<std::string>& args, bool forced_batch,
                                     V3_dialog_arguments* parsed = nullptr);

// Sets the runtime's start-up flags (v3_base/v3_startup_flags.h) from them.
void dialog_set_startup_flags(const V3_start_options& options);
