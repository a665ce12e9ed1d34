#include "file_io/fil_ud_table.h"

void Fil_ud_file_table::store(uint32_t number, zor_node_rec* kind, const char* name)
{
    Entry& e = entries_[number];
    e.kind = kind;
    e.name = name != nullptr ? name : "";
}

const Fil_ud_file_table::Entry* Fil_ud_file_table::find(uint32_t number) const
{
    auto it = entries_.find(number);
    return it != entries_.end() ? &it->second : nullptr;
}

void Fil_ud_file_table::remove(uint32_t number)
{
    entries_.erase(number);
}

bool Fil_ud_file_table::mark_written(uint32_t number)
{
    auto it = entries_.find(number);
    if (it == entries_.end() || it->second.written)
        return false;
    it->second.written = true;
    return true;
}

Fil_ud_file_table& fil_global_ud_table()
{
    static Fil_ud_file_table table;
    return table;
}
