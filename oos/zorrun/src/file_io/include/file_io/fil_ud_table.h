#pragma once

// The user-definition file table: which file a user-defined object, action
// or view node (by node number) or an external layer (by object number) came
// from, as a symbolic file name text. A writer collects the table of the
// file it writes and writes it as a file-level value; a reader loads the
// definitions a table lists before the records that use them. The
// process-wide table remembers every definition file met in this run.
//
// The value form of a table (the basic module's value record) is reached
// through the hooks of fil_hooks.h.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <map>
#include <string>

class Fil_ud_file_table {
public:
    struct Entry {
        zor_node_rec* kind = nullptr;
        std::string name;
        bool written = false;
    };

    void store(uint32_t number, zor_node_rec* kind, const char* name);
    const Entry* find(uint32_t number) const;
    void remove(uint32_t number);
    // Marks an entry as written into the file being written; false when it
    // is unknown or was marked before.
    bool mark_written(uint32_t number);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    const std::map<uint32_t, Entry>& entries() const { return entries_; }

private:
    std::map<uint32_t, Entry> entries_;
};

Fil_ud_file_table& fil_global_ud_table();
