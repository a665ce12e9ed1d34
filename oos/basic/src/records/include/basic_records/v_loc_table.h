#pragma once

// A location table: the ordered directories in which stored files are
// looked for, each searched by itself or, when recursive, with every
// directory below it. The process has two, the user's and the system's,
// kept in ".lta" files (model files of the kind "loc_table", named after
// the configuration file) in the user and the system configuration
// directory. Its record (version 3) is, per entry, a byte 0, the path and
// the recursive byte, and the end byte 1.
//
// An entry holds one use of the type locator's entry for its directory;
// the locator drops a directory entry that no table uses any more. A
// directory lies in the scope of a recursive entry when it is that
// directory or one below it: "/a/b" covers "/a/b/c", never "/a/bc".

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/zor_dynstring.h"

#include <vector>

class Zor_type_locator_entry;

class Basic_loc_table : public Basic_value {
public:
    struct Entry {
        Zor_dynstring path;
        uint8_t recursive = 0;
        Zor_type_locator_entry* directory = nullptr;
    };

    BASIC_VALUE_CLASS(Basic_loc_table);

    int get_count() const { return static_cast<int>(entries.size()); }
    // Positions count from 1; none past the end.
    const Entry* entry_at(int position) const;
    zor_boolean contains(const char* path, zor_boolean recursive) const;
    void append_directory(const char* path, zor_boolean recursive);
    void insert_directory(const char* path, zor_boolean recursive);
    void insert_directory_at(const char* path, int position, zor_boolean recursive);
    // Appends a row that the type locator counted already (a directory it
    // found a file in).
    void append_counted(const char* path, Zor_type_locator_entry* directory);
    void remove_directory(const char* path);
    void clear();
    zor_boolean covers(const char* path) const;
    zor_boolean is_covered_by_recursive(int position) const;
    zor_boolean remove_if_covered(int position);
    int index_of(const char* path) const;
    zor_boolean symbolise_entries();
    zor_boolean fix_library_entries(const char* old_library, const char* new_library);
    void print(const char* title) const;
    // Only for the process's two tables.
    void save(zor_boolean with_filename_memory);
    void load(zor_boolean with_filename_memory);

    std::vector<Entry> entries;
    bool check_duplicates = false;

private:
    Entry make_entry(const char* path, zor_boolean recursive, const char* verb);
    void release(Entry& entry, zor_boolean drop_unused);
    zor_boolean is_process_table() const;
    zor_boolean is_user_table() const;
};

Basic_loc_table& user_loc_table();
Basic_loc_table& system_loc_table();
// A directory and one below it by whole names ("/a/b" and "/a/b/c").
zor_boolean basic_directory_within(const char* directory, const char* root);

class loc_table_model_output_class : public Zor_fil_model_output_class {
public:
    loc_table_model_output_class(const char* path, zor_boolean system);
    void write_contents() override;

private:
    zor_boolean system_;
};

class loc_table_model_input_class : public Zor_fil_model_input_class {
public:
    loc_table_model_input_class(const char* path, zor_boolean system);
    void read_contents();

private:
    zor_boolean system_;
};
