#pragma once

// The waste-basket: a directory "wastebasket" in the user's configuration
// directory into which files are moved instead of being deleted, and its
// table "wastebasket.lta" (a model file of the kind "tmp" holding one
// record: the entries joined by '|'), so that a file can go back where it
// came from, be deleted for good, or the last moves be undone.
//
// Invariants:
// - One process-wide record (basic_waste_basket()) carries the operations;
//   other records (script objects, parameter values) only hold entries
//   copied to or from it.
// - An entry is "SOURCE STORED": the absolute path the file came from, one
//   blank, its plain name inside the directory (no '/', never "." or
//   ".."). Paths with a blank or a '|' cannot be kept and are refused.
// - The entries in memory are a copy of the table file: every operation
//   that changes them reads the table first and writes it after, so that
//   what another run put there is never lost.
// - A stored name is free both in the table and in the directory, and no
//   move ever replaces an existing file: neither a stored file nor a file
//   at the place a file is restored to.
// - Only the basket's own entries are restored or deleted.
// - The undo list lives in memory only: "SOURCE STORED p" for a move in,
//   "TARGET STORED r" for a restore, oldest first.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/zor_dynstring.h"

#include <vector>

class Basic_waste_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_waste_rec);

    // The cached directory (made when missing) and table path; empty and
    // false when they cannot be set up (the next call tries again).
    static zor_boolean get_waste_dir(Zor_dynstring* path);
    static zor_boolean get_table_path(Zor_dynstring* path);
    // Replaces the entries by the table file's, when there is one of the
    // kind "tmp"; otherwise they stay.
    zor_boolean load_table();
    zor_boolean save_table();

    zor_boolean put_file(const char* path, zor_boolean save, zor_boolean report_moves, zor_boolean record_undo);
    zor_boolean restore_file(const char* entry, zor_boolean save, zor_boolean report_moves, zor_boolean record_undo);
    zor_boolean delete_file(const char* entry, zor_boolean save, zor_boolean report);
    zor_boolean delete_all();
    zor_boolean undo_last();

    // The stored name a file would get now (free in table and directory).
    Zor_dynstring stored_name_for(const char* path) const;

    std::vector<Zor_dynstring> entries;
    Zor_dynstring put_name;
    Zor_dynstring restore_name;
    Zor_dynstring clean_name;
    std::vector<Zor_dynstring> undo_list;
};

// While it lives, messages go to the dialog, not to a calling script's
// error output.
class Basic_waste_quiet {
public:
    Basic_waste_quiet();
    ~Basic_waste_quiet();
    Basic_waste_quiet(const Basic_waste_quiet&) = delete;
    Basic_waste_quiet& operator=(const Basic_waste_quiet&) = delete;

private:
    zor_boolean saved_;
};

// The process's waste-basket record.
Basic_waste_rec& basic_waste_basket();

// An entry split at its blank; false unless it has a source path and a
// plain stored name.
zor_boolean basic_waste_split(const char* entry, Zor_dynstring* source, Zor_dynstring* stored);

class wastebasket_model_output_class : public Zor_fil_model_output_class {
public:
    explicit wastebasket_model_output_class(const char* path);
    void write_contents() override;
};

class wastebasket_model_input_class : public Zor_fil_model_input_class {
public:
    explicit wastebasket_model_input_class(const char* path);
    void read_contents();
};

// The script type's five attributes and "wastebasket_standard_functions".
void basic_register_waste_scripting(Kex_object_type* type);
