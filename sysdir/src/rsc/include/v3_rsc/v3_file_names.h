#pragma once

// Model names, the external editor and the paths of the file selection.

#include <string>
#include <vector>

// The limits of names: the configuration may change them.
struct V3_name_limits {
    int model_name_length = 14; // a base name may have this minus 4 (".top")
    int file_name_length = 14;  // the file selection's name field
};
V3_name_limits& v3_name_limits();

// 255 when the name is acceptable; a too long base name is cut in place
// to the allowed length and refused (errors 23, 24), a too long path is
// refused (error 87).
unsigned char dialog_check_model_name(std::string* name);

// File modes of the file check.
enum : int { v3_mode_write = 0, v3_mode_append = 1, v3_mode_read = 2, v3_mode_overwrite = 3 };
// Checks a model file for the mode (".top" appended, a logical path
// resolved in place): 255 when it may be used. The mode may change when
// the user allows an existing file to be overwritten.
unsigned char dialog_check_model_file(std::string* name, int* mode, bool new_allowed, bool check_log);

// Whether the file may be used in the mode, asking the user about an
// existing file or a refusal. Without an interactive answer a file that
// exists where a new one is wanted, or that cannot be used, is refused.
bool rsc_basic_check_file(const std::string& path, int* mode);

// The file selection form runs only with an interactive dialog: not in
// batch, not with "-w" and not while a KEX program runs.
bool rsc_basic_file_form_available();

// The parts of the file selection's paths.
// The extension of a pattern "*.ext" (at most 6 characters from the "*" to
// the end), empty when there is none.
std::string rsc_basic_extension(const std::string& pattern);
// The directory display: longer than 60 characters, "....." and the last 55.
std::string rsc_basic_short_directory(const std::string& absolute);
// The pattern line from the directory string: at most 57 characters with
// the pattern; the hidden beginning of the directory goes into head.
std::string rsc_basic_pattern_line(const std::string& directory, const std::string& pattern, std::string* head);
// The directory form of a path: logical paths resolved, "#" paths made
// relative to the installation; "." when empty.
std::string rsc_basic_directory_form(const std::string& path);
// Joins an entry text (a list entry or the typed line) to the directory:
// false (error 174 shown, the directory kept) when the result would reach
// 255 characters.
bool rsc_basic_join(std::string* directory, const std::string& text);

// The pattern line entered: a last component with "*" becomes the pattern
// (else the initial pattern is taken again), a line shortened with "....."
// gets its head back, and the rest names the directory (in directory
// form), which the caller lists. False for an empty line.
bool rsc_basic_line_directory(const std::string& line, const std::string& head, const std::string& directory_string,
                              const std::string& initial_pattern, std::string* directory, std::string* pattern);

// What the form holds when the accept button is chosen.
struct Rsc_file_accept {
    std::string directory;  // the directory string, ending with "/"
    std::string field;      // the text of the file name field
    std::string full_name;  // the proposed name when the field shows it cut
    std::string extension;  // from rsc_basic_extension
    int selected_mode = 11; // the selected write-mode object: 9, 10 or 11
};
// The accept step: true when the chosen file is usable, with the chosen
// directory (without the final "/"), the full path and the mode; false
// when the form goes on (a message was shown).
bool rsc_basic_accept(const Rsc_file_accept& form, std::string* directory, std::string* path, int* mode);

// The external editor. The window edges are those of the graphic window.
struct V3_editor_settings {
    std::string first;  // templates: "$lux", "$luy", "$rbx", "$rby", "$1"
    std::string second;
    int left = 0, top = 0, width = 0, height = 0;
    // How long to wait for the file to be free again after the editor.
    int wait_milliseconds = 10 * 60 * 1000;
    // Drops pending input events between the tries (the window layer's).
    void (*drop_events)() = nullptr;
};
V3_editor_settings& v3_editor_settings();

// Expands a template into the editor's argument vector: the template's
// words with the edge macros replaced, "$1" replaced by the file name as
// it is (never seen by a shell), or the file name as a last argument when
// the template has no "$1". False for an unknown macro, or for edge macros
// without both "$lux" and "$luy".
bool dialog_expand_editor_command(const std::string& templ, const std::string& file,
                                  const V3_editor_settings& settings, std::vector<std::string>* arguments);
// Runs the editor and waits for it, then for the file to open for update,
// at most the settings' time (then a message): the editor's exit status,
// negative when it could not be run.
int dialog_run_editor(const std::vector<std::string>& arguments, const std::string& file,
                      const V3_editor_settings& settings);
// Opens the file in the configured editor (choice 0 the first, else the
// second): 255 when the editor ran, 0 when it could not.
unsigned char dialog_edit_file(const std::string& file, int choice);
