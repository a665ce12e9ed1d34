/*
 * Maps numbers to objects through one current table. Creating a table returns the previous one,
 * which the caller passes to the matching delete so that nested uses unwind in order.
 */
#include "dbm/dbm_load_table.h"

#include "dbm/zor_basket.h"

#include <iterator>

Dbm_number_table* dbm_load_object_table = nullptr;

void Dbm_number_table::record(uint32_t number, Zor_object* object)
{
    if (object != nullptr)
        by_number_[number] = object;
}

Zor_object* Dbm_number_table::find(uint32_t number) const
{
    auto it = by_number_.find(number);
    return it != by_number_.end() ? it->second : nullptr;
}

void Dbm_number_table::forget(const Zor_object* object)
{
    if (by_number_.empty())
        return;
    // One object may stand under several numbers, so the whole table is searched.
    for (auto it = by_number_.begin(); it != by_number_.end();)
        it = it->second == object ? by_number_.erase(it) : std::next(it);
}

Dbm_number_table* dbm_create_renumber_table()
{
    Dbm_number_table* previous = dbm_load_object_table;
    dbm_load_object_table = new Dbm_number_table(101);
    return previous;
}

void dbm_delete_renumber_table(Dbm_number_table* previous)
{
    delete dbm_load_object_table;
    dbm_load_object_table = previous;
}

zor_boolean dbm_ensure_number_tables(Zor_basket_rec* basket)
{
    return basket != nullptr;
}
