#pragma once

// One entry of a file history and the history's header element.
//
// An entry's text form:
//     [   7] user 'anna' on 'ws3' [P-LINUX-100824] Mon Mar  1 10:00:00 2010
//            NEW FILENAME: /m/a
//            first line of the comment
//            second line
// The first line carries the version (right-aligned in four places, "   -"
// for a negative one), a free prompt before "user", the user, the machine,
// the program in brackets and the date; the file-name line is there when
// write_path is set ("FILENAME:" for the first versions, reservations and
// whenever the process-wide file-name-only flag is on); the comment follows
// with every line indented by seven blanks and every '|' made a '/' (in the
// file name as well, and in the "last saved as" element of a history). The
// text always ends with a newline. Parsing the text gives the fields back
// (the comment with a final newline).
//
// The header element names the stored-file kind of the history and lists
// the versions for which the model keeps a backup picture.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <vector>

class Zor_history_entry {
public:
    Zor_history_entry();
    explicit Zor_history_entry(const char* text);
    explicit Zor_history_entry(const Zor_dynstring& text);
    Zor_history_entry(int32_t version, const char* prompt, const char* filename, const char* comment,
                      zor_boolean write_path, const char* user = "", const char* date = "", const char* machine = "",
                      const char* product_name = "");
    Zor_history_entry(const Zor_history_entry& other) = default;
    Zor_history_entry& operator=(const Zor_history_entry& other);

    void reset();
    void copy(const Zor_history_entry& other) { *this = other; }
    bool operator==(const Zor_history_entry& other) const;
    zor_boolean is_empty() const;
    zor_boolean is_dummy_entry() const;
    void set(const char* text);
    void set(const Zor_dynstring& text) { set(text.content()); }
    void set(int32_t version, const char* prompt, const char* filename, Zor_dynstring comment,
             zor_boolean write_path, const char* user = "", const char* date = "", const char* machine = "",
             const char* product_name = "");
    void data_to_string(zor_boolean write_path);
    void string_to_data();
    void update_user_data();
    void fill_dummy_entry(const char* file_name);
    // The entry record of the model file's buffers.
    zor_boolean write_to_file() const;
    zor_boolean read_from_file();
    void print_for_debug(const char* title) const;

    // Helpers of the text forms.
    static int clean_string(Zor_dynstring& text);
    static void make_tabs(const char* text, Zor_dynstring& out, const char* indentation);
    static void remove_tabs(const char* text, Zor_dynstring& out, const char* indentation);
    static void remove_double_slashs(const char* text, Zor_dynstring& out);
    static void extract_user_from_string(const char* entry_text, Zor_dynstring& user);
    static void one_to_three_strings(const char* text, Zor_dynstring& a, Zor_dynstring& b, Zor_dynstring& c);
    static void long_to_shortstring(const char* entry_text, Zor_dynstring& out);
    static void short_to_longstring(const char* short_line, Zor_dynstring& out);
    static void short_to_longareastring(const char* area_line, Zor_dynstring& out);

    Zor_dynstring entry;
    int32_t version = -1;
    Zor_dynstring prompt;
    Zor_dynstring user;
    Zor_dynstring machine;
    Zor_dynstring product_name;
    Zor_dynstring date;
    Zor_dynstring filename;
    Zor_dynstring comment;
    zor_boolean write_path = false;
};

class Zor_history_header {
public:
    Zor_history_header() = default;
    explicit Zor_history_header(const char* text) { set(text); }
    Zor_history_header(zor_node_rec* type, const int32_t* versions, int count) { set(type, versions, count); }

    void reset();
    void set(const char* text);
    void set(zor_node_rec* type, const int32_t* versions, int count);
    void set_versions(const int32_t* versions, int count);
    bool operator==(const Zor_history_header& other) const;
    void print_for_debug(const char* title) const;

    const Zor_dynstring& text() const noexcept { return text_; }
    zor_node_rec* type() const noexcept { return type_; }
    const std::vector<int32_t>& versions() const noexcept { return versions_; }

private:
    void compose();

    Zor_dynstring text_;
    zor_node_rec* type_ = nullptr;
    std::vector<int32_t> versions_;
};

// The rule of the header and of the closing element: 79 underscores.
extern const char his_rule[];
// The indentation of entry lines.
inline constexpr char his_indentation[] = "\n       ";
// Set by Zor_history::get_latest_entry and never cleared: from then on every
// file-name line says "FILENAME:".
extern zor_boolean his_filename_only;

// The product name of the program in the entries ("Tarsel" unless set).
void his_set_product_name(const char* name);
