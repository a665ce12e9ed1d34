#pragma once

// The file history: one entry per save of a file of a history type (model,
// configurations, user definitions, external layers), kept scrambled in the
// model file header between two markers of seven '#'.
//
// In memory a history is a Zor_string_list with the separator '|': the
// header element, the entries (oldest first), the "last saved as" element
// and the closing rule.
//
// Scrambling: every byte is combined with a mask by exclusive or. A result
// that would be a zero byte, the escape byte or a '#' (which could end the
// block early) is written as the escape byte and a code, so the block holds
// neither zero bytes nor '#' and every byte value comes back unchanged.
//
// The save guard: for every model (its user record) the history its file had
// when the model was loaded or last saved is kept; a save is refused with
// "History mismatch" when the target file's history differs from it.

#include "dbm/dbm_defs.h"
#include "file_io/his_entry.h"
#include "file_io/loc_string_list.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Zor_file;

struct stored_history_rec {
    const void* user = nullptr;
    zor_node_rec* type = nullptr;
    Zor_dynstring file_name;
    uint32_t flag = 0;
    Zor_dynstring history;
};

class Zor_history {
public:
    Zor_history();
    ~Zor_history();
    Zor_history(const Zor_history&) = delete;
    Zor_history& operator=(const Zor_history&) = delete;

    // ---- the history format -------------------------------------------------------------
    static zor_boolean is_history_type(const zor_node_rec* type);
    static zor_node_rec* find_blob_type_by_name(const char* name, zor_boolean quiet = false);
    static std::string encrypt(const std::string& text);
    static std::string decrypt(const std::string& text);
    static void create_header(const char* file_name, zor_node_rec* type, Zor_dynstring& out);
    static void create_tail(Zor_dynstring& out);
    static void create_one_entry(int32_t version, const char* prompt, const char* file_name, const char* comment,
                                 zor_boolean write_path, Zor_dynstring& out);
    // The block for the model file header ("#######" scrambled text
    // "#######") in a new array (delete[]); nothing for another type.
    void create_history(const char* source, const char* destination, const char* comment, zor_node_rec* type,
                        char** block, int32_t* length, const void* user_record);
    zor_boolean extract_history_string_encrypted(const char* file_name, Zor_dynstring& out);
    zor_boolean extract_history_string_intern(const char* file_name, Zor_string_list& list);
    zor_boolean extract_history_string(const char* file_name, Zor_string_list& list, int32_t version);
    zor_boolean extract_history_string(const char* file_name, Zor_dynstring& text, int32_t version);
    zor_boolean get_latest_entry(const char* file_name, Zor_history_entry* entry);
    zor_boolean is_latest_entry(const char* file_name, const char* version_text);
    zor_boolean file_has_history(const char* file_name);
    static zor_boolean find_version_entry(const Zor_string_list& list, int32_t version, Zor_history_entry* entry);
    static zor_boolean find_version_entry(const char* history_text, int32_t version, Zor_history_entry* entry);
    static void get_header_versions(const Zor_string_list* list, int* count, std::vector<int32_t>* versions);
    static zor_boolean get_header_versions(const Zor_string_list* list, int* count,
                                           std::vector<Zor_history_entry>* entries);
    zor_boolean get_header_versions(const char* file_name, int* count, std::vector<Zor_history_entry>* entries);
    static void set_header_versions(Zor_string_list& list, const int32_t* versions, int count);
    static void set_header_versions(Zor_dynstring& text, const int32_t* versions, int count);
    static void remove_header_versions(Zor_string_list& list) { set_header_versions(list, nullptr, 0); }
    static void remove_header_versions(Zor_dynstring& text) { set_header_versions(text, nullptr, 0); }
    static zor_boolean revert(Zor_string_list& list);
    static void compose_history_tail(const Zor_string_list& list, Zor_dynstring& out);
    void print_for_debug(const char* title) const;

    // ---- save and load ------------------------------------------------------------------
    void init_history(const char* source, const char* destination, const char* comment, const void* user_record);
    void update_history(const char* source, const char* destination, const char* comment, const void* user_record);
    void reset();
    zor_boolean check(const char* file_name);
    zor_boolean input_history(Zor_action* save_action);
    static void sym_to_string(Zor_value* value, Zor_dynstring& text);
    zor_boolean check_and_update_history(const void* user_record, const char* source, const char* destination,
                                         const char* comment, zor_node_rec* type, const char* message);
    zor_boolean compare_histories(const void* user_record, const char* file_name, const char* message);
    zor_boolean check_overwrite_non_zormodels(const char* file_name);
    static void compose_mismatch_string(const char* old_text, const char* new_text, Zor_dynstring& out);
    void store_history_if_needed(const void* user_record, zor_node_rec* type, const char* file_name, uint32_t flag);
    // Keeps a history text that came from elsewhere (the journal of a
    // run that kept it for the model) as the model's loaded and stored one,
    // in place of any kept before; a plain text, not scrambled.
    void keep_history_text(const void* user_record, zor_node_rec* type, const char* file_name,
                           const std::string& history_text);
    void store_application_specific_history_if_needed(const void* user_record, zor_node_rec* type,
                                                      const char* file_name, uint32_t flag);
    void update_stored_history(const void* user_record, zor_node_rec* type, const char* file_name, uint32_t flag);
    void update_application_specific_stored_history(const void* user_record, zor_node_rec* type,
                                                    const char* file_name, uint32_t flag);
    void remove_history(const void* user_record);
    // Forgets every kept history (at the end of a run, and between tests).
    void remove_all_histories();
    zor_boolean is_history_stored(const void* user_record) const;
    zor_boolean get_old_history(const void* user_record, Zor_string_list& list) const;
    zor_boolean get_old_history(const void* user_record, Zor_dynstring& text) const;
    zor_boolean get_old_history_encrypted(const void* user_record, Zor_dynstring& text) const;
    zor_boolean get_old_application_specific_history(const void* user_record, Zor_dynstring& text) const;
    zor_boolean extract_application_specific_histories(const char* file_name, Zor_dynstring& out);
    zor_boolean has_history_changed(const void* user_record, const char* file_name, zor_node_rec* type,
                                    Zor_dynstring* old_text, Zor_dynstring* new_text);
    zor_boolean has_application_specific_history_changed(const void* user_record, const char* file_name,
                                                         Zor_dynstring* old_text, Zor_dynstring* new_text);
    void get_last_loaded_version(const void* user_record, Zor_history_entry* entry) const;
    // A new empty temporary file, open for reading and writing (null when
    // none can be made); give it back with delete_tmpfile.
    Zor_file* create_tmpfile();
    void delete_tmpfile(Zor_file* file);

    // ---- the viewer (it needs the display) -----------------------------------------------------
    static zor_boolean get_popup_exists();
    // The viewer's search, line by line; '*' stands for the rest of a
    // blank-separated word or, inside a pattern, for anything up to its next
    // part. Start and end are the first and last character of the match.
    static void strip_wildcards(const char* pattern, Zor_dynstring& new_text);
    static zor_boolean find_pattern_in_line(const char* line, const char* pattern, int* start, int* end);
    static zor_boolean find_pattern_in_text(const char* text, const char* pattern, int* start, int* end);
    static void revert_string(const char* text, Zor_dynstring& new_text);
    // The last match within the first `length` characters (all for 0).
    static zor_boolean find_pattern_in_text_reverse(const char* text, int length, const char* pattern, int* start,
                                                    int* end);
    // What the viewer shows of a file's history up to a version (0 for
    // all), newest first, after the leading text; with `box` (a preview was
    // asked for and there is no picture) the box that says why there is
    // none comes first. False when the file has no history to show.
    zor_boolean history_view_text(const char* file_name, int32_t version, const char* leading, zor_boolean box,
                                  Zor_dynstring& out);
    static const char* preview_missing_box();

    // Work fields of a save.
    Zor_string_list history;
    Zor_dynstring model_dest;
    Zor_dynstring model_src;
    Zor_dynstring comment;
    Zor_dynstring old_history;
    const void* user_or_node = nullptr;

private:
    std::map<const void*, stored_history_rec> stored_;
    std::map<const void*, stored_history_rec> loaded_;
};

extern Zor_history glob_zor_history;
// Set by the script functions around their extraction: they tested the
// file's type themselves.
extern zor_boolean his_type_check_bypass;

// Registers the KEX function table "history_standard_functions" (once).
void his_register_functions();
