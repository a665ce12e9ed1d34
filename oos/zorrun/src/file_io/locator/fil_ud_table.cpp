/*
 * Keeps one entry per number, the newest in front, with an index from the number to the entry's
 * place; storing a known number again changes its kind and name but leaves its written mark and
 * place alone.
 */
#include "file_io/fil_ud_table.h"

#include <utility>

void Fil_ud_file_table::store(uint32_t number, zor_node_rec* kind, const char* name)
{
    auto at = index_.find(number);
    if (at == index_.end()) {
        Entry fresh;
        fresh.number = number;
        entries_.push_front(std::move(fresh));
        at = index_.emplace(number, entries_.begin()).first;
    }
    Entry& e = *at->second;
    e.kind = kind;
    e.name = name != nullptr ? name : "";
}

const Fil_ud_file_table::Entry* Fil_ud_file_table::find(uint32_t number) const
{
    auto it = index_.find(number);
    return it != index_.end() ? &*it->second : nullptr;
}

void Fil_ud_file_table::remove(uint32_t number)
{
    auto it = index_.find(number);
    if (it == index_.end())
        return;
    // The index element holds the iterator to the entry, so the entry has to go first.
    entries_.erase(it->second);
    index_.erase(it);
}

bool Fil_ud_file_table::mark_written(uint32_t number)
{
    auto it = index_.find(number);
    // True once per stored entry; an unknown number answers false.
    if (it == index_.end() || it->second->written)
        return false;
    it->second->written = true;
    return true;
}

Fil_ud_file_table& fil_global_ud_table()
{
    static Fil_ud_file_table table;
    return table;
}
