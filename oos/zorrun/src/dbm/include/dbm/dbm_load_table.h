#pragma once

// Objects by their number while models are read.
//
// While a model is read, objects may get new unique numbers; references
// still written with the former numbers must find them. The load in
// progress installs a table (`dbm_load_object_table`) in which the reader
// records each renumbered object under its former number, and
// Zor_basket_rec::find_object_by_id looks there after a basket's own
// tables. Loads nest: a load installs a fresh table and puts the previous
// one back at its end. An object that is freed leaves the table.

#include "dbm/dbm_defs.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class Dbm_number_table {
public:
    explicit Dbm_number_table(std::size_t buckets = 101) : by_number_(buckets) {}

    // Records the object under a number (a later entry for the number
    // replaces the earlier one).
    void record(uint32_t number, Zor_object* object);
    Zor_object* find(uint32_t number) const;
    // Removes every entry of the object.
    void forget(const Zor_object* object);
    std::size_t size() const { return by_number_.size(); }

private:
    std::unordered_map<uint32_t, Zor_object*> by_number_;
};

// The table of the load in progress, or none.
extern Dbm_number_table* dbm_load_object_table;

// Installs a new table as the current one and answers the previous one,
// which the caller keeps and hands back to dbm_delete_renumber_table.
Dbm_number_table* dbm_create_renumber_table();
// Deletes the current table and makes `previous` current again.
void dbm_delete_renumber_table(Dbm_number_table* previous);

// Gives a basket its tables by number when it has none. Every basket is
// made with both (objects and actions), so this only checks the basket.
zor_boolean dbm_ensure_number_tables(Zor_basket_rec* basket);
