#pragma once

// The location table: where files are searched (one entry per directory of
// the user's and the system's locator tables, recursive rows expanded into
// their subdirectories on first need), the filename memory (identification
// number of a file -> the paths at which it was seen, kept in
// "file_memory.lta" of the user configuration directory), and the table of
// files shipped with the system.
//
// "file_memory.lta": a sequence of entries, no header, all words big-endian:
// the four key words (the three session words and the counter of the
// file's identification number), the length L of the path text, and the L
// bytes of the path text ("|" between several paths). Reading checks every
// length against the bytes there and steps over damaged entries.

#include "dbm/dbm_defs.h"
#include "file_io/loc_string_list.h"
#include "runtime/hashtable.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Zor_ht_key {
    int32_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
};

struct Zor_ht_entry {
    Zor_ht_key key;
    Zor_dynstring path;
};

class Zor_type_locator_entry {
public:
    Zor_dynstring full_path;
    int nr_refs = 0;
    zor_boolean init = false;
    int nr_rec = 0;
    std::vector<Zor_type_locator_entry*> recursive_list;
    Zor_type_locator_entry* next = nullptr;
    Zor_type_locator_entry* prev = nullptr;
    zor_boolean searched = false;
    zor_boolean flag_rec = false;
    zor_boolean flag_old = false;
    zor_boolean in_user_table = false;
    zor_boolean in_system_table = false;
    // Reached through a recursive row of a locator table.
    zor_boolean recursive_row = false;

    // Lists the subdirectories (their entries join the table); false when
    // the interruption box was stopped.
    zor_boolean init_recursive_list();
    void release_recursive_list();
};

class Zor_type_locator {
public:
    Zor_type_locator();
    ~Zor_type_locator();
    Zor_type_locator(const Zor_type_locator&) = delete;
    Zor_type_locator& operator=(const Zor_type_locator&) = delete;

    // Registers the script table "loc_standard_functions" (once).
    void init();
    zor_boolean load();
    zor_boolean open_filename_memory();
    zor_boolean read_filename_memory();
    zor_boolean write_filename_memory();

    Zor_type_locator_entry* find_or_create_entry(const char* path, zor_boolean find_only,
                                                 zor_boolean normalized);
    void remove_entry(Zor_type_locator_entry* entry);
    void clean_up();
    void mark_table_entries();
    void init_directory_list();
    zor_boolean rehash(zor_boolean user);
    void scan_directory(Zor_type_locator_entry* entry, void* box);
    // A row of a locator table, as the basic module's tables add them.
    Zor_type_locator_entry* add_table_row(const char* directory, zor_boolean recursive, zor_boolean user);
    zor_boolean register_path(const char* path, const Zor_ht_key& key, zor_node_rec* type);
    // Takes `path` out of the paths remembered under `key` (the entry goes
    // with its last path); false when it was not among them.
    zor_boolean forget_path(const char* path, const Zor_ht_key& key);
    Zor_ht_entry* search_entry_in_ht(int32_t number, Zor_dynstring* path);
    void add_directory_of_new_file(const char* path);
    void add_blob_type(zor_node_rec* node);
    zor_boolean get_show_versions() const noexcept { return show_versions_; }
    void set_show_versions(zor_boolean on) noexcept { show_versions_ = on; }
    void print(const char* title) const;

    // ---- recognising and finding files --------------------------------------------------------
    zor_boolean is_zor_model(const char* path, int32_t words[4], int32_t* identification, zor_node_rec** type,
                             zor_boolean register_it);
    zor_node_rec* get_file_type(const char* path);
    zor_node_rec* get_file_kind(const char* path) { return get_file_type(path); }
    zor_boolean search_in_ht(int32_t number, Zor_string_list& in_scope, Zor_string_list& out_of_scope,
                             zor_node_rec* expected, zor_node_rec** type, Zor_ht_entry** entry, char access);
    zor_boolean search_by_name(int32_t number, Zor_dynstring& path, zor_node_rec** type, zor_node_rec* expected,
                               const char* base_name, zor_boolean search_new, zor_boolean search_old, void* box,
                               char access);
    zor_boolean search_in_directories(int32_t number, Zor_dynstring& path, zor_node_rec** type,
                                      zor_node_rec* expected, zor_boolean search_new, zor_boolean search_old,
                                      void* box, char access);
    zor_boolean find_file_by_number(int32_t number, Zor_dynstring& path, zor_node_rec** type,
                                    zor_boolean search_new, zor_boolean search_old, zor_node_rec* expected,
                                    const char* hint, char access);
    Zor_dynstring choose_candidate(const Zor_string_list& in_scope, const Zor_string_list& out_of_scope,
                                   const char* remembered, zor_boolean choose);
    int select_candidate(const Zor_string_list& candidates, const char* title, const char* remembered);

    // ---- reservations (the basic module's lock information) -------------------------------------
    zor_boolean is_lockable_type(const zor_node_rec* type) const;
    zor_boolean reserve_for_write(const char* path, zor_node_rec* type, int flag, const char* user);
    zor_boolean release_reservation(const char* path, zor_node_rec* type);
    zor_boolean is_reserved(const char* path, const char* user, int* state);
    zor_boolean release_all_reservations(const char* user);

    // ---- members ------------------------------------------------------------------------------------
    Zor_type_locator_entry* first_entry() const noexcept { return first_entry_; }
    const Zor_string_list& recursive_directories() const noexcept { return recursive_directories_; }
    hashtable_rec* filename_memory() const noexcept { return filename_memory_.get(); }
    const Zor_dynstring& filename_memory_path() const noexcept { return filename_memory_path_; }
    zor_boolean filename_memory_ok() const noexcept { return filename_memory_ok_; }
    // Drops every entry, the memory and the table (tests, orderly exit).
    void clear();

private:
    bool matches(const char* path, int32_t number, zor_node_rec* expected, char access, zor_boolean register_it,
                 zor_node_rec** type);

    std::vector<zor_node_rec*> extra_blob_types_;
    Zor_type_locator_entry* first_entry_ = nullptr;
    Zor_type_locator_entry* last_entry_ = nullptr;
    Zor_string_list recursive_directories_;
    std::unique_ptr<hashtable_rec> filename_memory_;
    Zor_dynstring filename_memory_path_;
    zor_boolean filename_memory_ok_ = false;
    zor_boolean show_versions_ = false;
    zor_boolean debug_ = false;
};

Zor_type_locator& glob_type_locator();

// The table of files shipped with the system.
void loc_register_system_file(const char* path, int32_t s1, int32_t s2, int32_t s3, int32_t s4);
zor_boolean loc_get_system_filename(int32_t number, Zor_dynstring* path);
// The four words of a number (its expansion as a node number, else as an
// object number).
Zor_ht_key loc_key_of_number(int32_t number, zor_boolean as_object);
zor_boolean loc_is_memorised_type(const zor_node_rec* type);
// The user's (true) or the system's configuration directory, as the
// module's settings name it (Fil_basic_interface::config_dir), expanded;
// the user's is made when missing (empty when it cannot be had), the
// system's, in the installation, is never made.
Zor_dynstring loc_config_dir(zor_boolean user);
