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

int32_t session_translator::get(int index) const
{
    return index >= 0 && index < capacity_ ? storage_[index] : 0;
}

// ---------------------------------------------------------------------------

namespace {
constexpr uint32_t first_slots = 64;
uint32_t slot_of(uint32_t stored, uint32_t mask) { return (stored * 0x9e3779b1u >> 7 ^ stored) & mask; }
}  // namespace

void number_translator::grow()
{
    const uint32_t slots = slots_ == nullptr ? first_slots : (mask_ + 1) * 2;
    auto fresh = std::make_unique<number_pair[]>(slots);
    const uint32_t mask = slots - 1;
    for (uint32_t k = 0; slots_ != nullptr && k <= mask_; ++k) {
        if (slots_[k].stored == 0)
            continue;
        uint32_t i = slot_of(slots_[k].stored, mask);
        while (fresh[i].stored != 0)
            i = (i + 1) & mask;
        fresh[i] = slots_[k];
    }
    slots_ = std::move(fresh);
    mask_ = mask;
}

number_pair* number_translator::lookup(uint32_t stored, zor_boolean create)
{
    if (stored == 0) {
        if (!has_zero_ && create) {
            zero_ = {0, static_cast<uint32_t>(glob_id_manager.new_id())};
            has_zero_ = true;
        }
        return has_zero_ ? &zero_ : nullptr;
    }
    if (slots_ != nullptr) {
        for (uint32_t i = slot_of(stored, mask_); slots_[i].stored != 0; i = (i + 1) & mask_)
            if (slots_[i].stored == stored)
                return &slots_[i];
    }
    if (!create)
        return nullptr;
    // At most half full: the run a lookup walks stays within a line or two.
    if (slots_ == nullptr || static_cast<uint32_t>(count_ + 1) * 2 > mask_ + 1)
        grow();
    uint32_t i = slot_of(stored, mask_);
    while (slots_[i].stored != 0)
        i = (i + 1) & mask_;
    slots_[i] = {stored, static_cast<uint32_t>(glob_id_manager.new_id())};
    ++count_;
    return &slots_[i];
}

std::vector<number_pair> number_translator::pairs() const
{
    std::vector<number_pair> all;
    all.reserve(static_cast<std::size_t>(count_) + 1);
    if (has_zero_)
        all.push_back(zero_);
    for (uint32_t k = 0; slots_ != nullptr && k <= mask_; ++k)
        if (slots_[k].stored != 0)
            all.push_back(slots_[k]);
    return all;
}

uint32_t number_translator::translate(uint32_t stored, zor_boolean create)
{
    const number_pair* pair = lookup(stored, create);
    return pair != nullptr ? pair->fresh : 0;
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
