#include "file_io/fil_translators.h"

#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

zor_boolean session_translator::set(int index, int32_t session_index)
{
    if (index < 0 || index >= max_entries)
        return false;
    if (index >= capacity_) {
        const int grown = std::min(std::max(6 * index, index + 1), max_entries);
        auto fresh = std::make_unique<int32_t[]>(static_cast<std::size_t>(grown));
        std::memcpy(fresh.get(), storage_, sizeof(int32_t) * static_cast<std::size_t>(capacity_));
        grown_ = std::move(fresh);
        storage_ = grown_.get();
        capacity_ = grown;
    }
    if (index > highest_)
        highest_ = index;
    storage_[index] = session_index;
    return true;
}

// ---------------------------------------------------------------------------

uint32_t number_translator::translate(uint32_t stored, zor_boolean create)
{
    const uint32_t session = stored >> 16;
    const uint32_t counter = stored & 0xffff;
    if (session < sessions_.size() && sessions_[session] != nullptr) {
        if (const uint32_t fresh = sessions_[session][counter]; fresh != 0 || !create)
            return fresh;
    } else if (!create) {
        return 0;
    }
    if (session >= sessions_.size())
        sessions_.resize(session + 1);
    if (sessions_[session] == nullptr)
        sessions_[session] = std::make_unique<uint32_t[]>(0x10000);
    const auto fresh = static_cast<uint32_t>(glob_id_manager.new_id());
    if (fresh != 0)
        ++count_;
    sessions_[session][counter] = fresh;
    return fresh;
}

number_pair* number_translator::lookup(uint32_t stored, zor_boolean create)
{
    const uint32_t fresh = translate(stored, create);
    if (fresh == 0)
        return nullptr;
    answer_ = {stored, fresh};
    return &answer_;
}

std::vector<number_pair> number_translator::pairs() const
{
    std::vector<number_pair> all;
    all.reserve(static_cast<std::size_t>(count_));
    for (uint32_t session = 0; session < sessions_.size(); ++session)
        if (sessions_[session] != nullptr)
            for (uint32_t counter = 0; counter < 0x10000; ++counter)
                if (const uint32_t fresh = sessions_[session][counter]; fresh != 0)
                    all.push_back({session << 16 | counter, fresh});
    return all;
}

number_pair* fil_number_translator_lookup(number_translator* table, uint32_t stored, zor_boolean create)
{
    return table != nullptr ? table->lookup(stored, create) : nullptr;
}

uint32_t fil_number_translator_translate(number_translator* table, uint32_t stored, zor_boolean create)
{
    return table != nullptr ? table->translate(stored, create) : 0;
}

void fil_print_session_translator(const session_translator* table)
{
    mes_printf(" Analyse of session_translator table \n");
    mes_printf(" =================================== \n");
    if (table == nullptr)
        return;
    mes_printf("    table    size %d  used %d   \n", table->capacity(), table->highest() + 1);
    mes_printf("    --------------------------- \n");
    for (int i = 0; i <= table->highest(); ++i)
        mes_printf("       [%4.4d] -> %5.5d \n", i, table->get(i));
    mes_flush();
}

void fil_print_number_translator(number_translator* table, zor_boolean sorted)
{
    mes_printf(" Analyse of number_translator table \n");
    mes_printf(" ================================== \n");
    mes_printf("       original        new     \n");
    mes_printf("     ------------------------- \n");
    if (table == nullptr) {
        mes_printf("         *** empty *** \n");
        mes_flush();
        return;
    }
    std::vector<number_pair> pairs = table->pairs();
    if (sorted)
        std::sort(pairs.begin(), pairs.end(), [](const number_pair& a, const number_pair& b) { return a.stored < b.stored; });
    for (const number_pair& p : pairs)
        mes_printf("      %4d %4d     %4d %4d \n", p.stored >> 16, p.stored & 0xffff, p.fresh >> 16, p.fresh & 0xffff);
    mes_flush();
}
