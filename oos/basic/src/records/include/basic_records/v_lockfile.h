#pragma once

// The reservation of one file for writing, kept in its lock file: a hidden
// model file next to it ("/models/part.mod" has "/models/.part.mod.lck")
// of the stored-file kind "tmp", whose one value record is the
// reservation's text form. A lock file with a user is the reservation; a
// reservation without user removes the lock file.
//
// The lock file is written as every model file is: beside its place and
// renamed over it only once complete, so it either exists whole or not at
// all.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/his_entry.h"
#include "runtime/zor_dynstring.h"

class Basic_lockfile : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_lockfile);
    explicit Basic_lockfile(const Zor_history_entry& reservation);
    explicit Basic_lockfile(const char* path);

    // The file normalised and its lock file beside it.
    void set_path(const char* path);
    // Reads the lock file into the reservation (left alone without one).
    zor_boolean read();
    // Writes the lock file when the reservation has a user, removes it
    // otherwise.
    zor_boolean write();

    Zor_history_entry reservation;
    Zor_dynstring file_path;
    Zor_dynstring lock_path;
};

class lockfile_model_output_class : public Zor_fil_model_output_class {
public:
    explicit lockfile_model_output_class(const char* lock_path);
    void write_lockfile(Basic_lockfile* lockfile);
};

class lockfile_model_input_class : public Zor_fil_model_input_class {
public:
    explicit lockfile_model_input_class(const char* lock_path);
    void read_lockfile(Basic_lockfile* lockfile);
};
