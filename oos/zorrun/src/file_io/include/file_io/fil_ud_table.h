#pragma once

// The user-definition file table: which file a user-defined object, action
// or view node (by node number) or an external layer (by object number) came
// from, as a symbolic file name text. A writer collects the table of the
// file it writes and writes it as a file-level value; a reader loads the
// definitions a table lists before the records that use them. The
// process-wide table remembers every definition file met in this run.
//
// A new entry goes in front: a writer meets the definitions in the order of
// its collection, and the file lists them in the table's order, which is
// that of the model's objects and so the same for every save of a model.
//
// The value form of a table (the basic module's value record) is reached
// through the hooks of fil_hooks.h.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

class Fil_ud_file_table {
public:
    struct Entry {
        uint32_t number = 0;
        zor_node_rec* kind = nullptr;
        std::string name;
        bool written = false;
    };

    Fil_ud_file_table() = default;
    // The index points into the list: a table is not copied.
    Fil_ud_file_table(const Fil_ud_file_table&) = delete;
    Fil_ud_file_table& operator=(const Fil_ud_file_table&) = delete;

    // A known number takes the kind and name and keeps its place.
    void store(uint32_t number, zor_node_rec* kind, const char* name);
    const Entry* find(uint32_t number) const;
    void remove(uint32_t number);
    // Marks an entry as written into the file being written; false when it
    // is unknown or was marked before.
    bool mark_written(uint32_t number);
    void clear()
    {
        index_.clear();
        entries_.clear();
    }
    bool empty() const { return entries_.empty(); }
    // In the table's order: the last entry stored first.
    const std::list<Entry>& entries() const { return entries_; }

private:
    std::list<Entry> entries_;
    std::unordered_map<uint32_t, std::list<Entry>::iterator> index_;
};

Fil_ud_file_table& fil_global_ud_table();
