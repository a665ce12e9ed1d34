#pragma once

// The colour schemes of the windows and the table of languages.
//
// A colour scheme is a name and a list of at most 100 X resource lines for
// the application class "Zor"; the lines of the current scheme become the
// fallback resources of the application shell, and the font line of the
// first scheme gives the default font. The process has one list of
// schemes, which every options_class starts from (the six built-in
// schemes); the modules edit it at their start-up.
//
// The language table lists the languages for which the installation has
// help directories: pairs of code and name, in the order found, at most
// 1000.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <string>
#include <vector>

struct Basic_color_scheme {
    std::string name;
    std::vector<std::string> options;
};

class Zor_mif_buffer_class;

class options_class {
public:
    static constexpr int max_options = 100;

    // The names of all schemes, in list order.
    std::vector<std::string> get_scheme_names() const;
    // Appends a scheme; more than 99 lines are the severe error "color
    // scheme has been truncated" and only the first 100 are kept. The
    // lines are taken over (a start-up adds hundreds).
    void add_scheme(const char* name, std::vector<std::string> lines);
    void remove_scheme(const char* name);
    // Adds the line to every scheme that has room for it.
    void add_option(const char* line);
    // The current scheme's name, or the first scheme's when none is
    // current or the current names none.
    std::string get_current_scheme() const;
    // Chooses a scheme explicitly: a configuration file read later does not
    // replace it.
    void set_current_scheme(const char* name);
    // Sets the scheme a configuration file names, unless one was chosen.
    void take_configured_scheme(const char* name);
    Zor_dynstring get_current_name() const { return current_.c_str(); }
    zor_boolean fixed() const { return fixed_; }
    // The lines of the current scheme (message 24 when current names none).
    std::vector<std::string> give_fallbacks() const;
    // The font of the first "*fontList:*" line of the first scheme; empty
    // when there is none.
    std::string default_font() const;
    // The current scheme's name into the stream given.
    void write_current_scheme(Zor_mif_buffer_class* out) const;

    // The process's list of schemes (the built-in ones until a module
    // changes it).
    static std::vector<Basic_color_scheme>& schemes();
    // Back to the six built-in schemes (tests).
    static void reset_schemes();

private:
    zor_boolean fixed_ = false;
    std::string current_;
};

// The built-in schemes: "win", "classic", "boy", "girl", "antique",
// "screendump".
std::vector<Basic_color_scheme> basic_builtin_color_schemes();

class Basic_language_table {
public:
    static constexpr int max_languages = 1000;

    // For every application in order, the directories "<name>/help/<code>"
    // below the installation directory that hold a file "name" whose first
    // word is the language's name.
    void fill_from_help();
    // The name of the last pair with the code, the code of the first pair
    // with the name; empty when there is none.
    Zor_dynstring name_of_code(const char* code) const;
    Zor_dynstring code_of_name(const char* name) const;
    zor_boolean contains(const char* text, zor_boolean by_code) const;
    void add(const char* code, const char* name);
    int count() const { return static_cast<int>(pairs_.size()); }
    void clear() { pairs_.clear(); }
    // The pairs (code, name) in the order found.
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

Basic_language_table& basic_language_table();
