#include "evaluation/kex_globals.h"

#include <bit>
#include <cstring>
#include <functional>
#include <new>

Kex_global_table::~Kex_global_table()
{
    for (uint32_t i = 0; i < count_; ++i)
        entry(i).~Entry();
    for (Entry* chunk : chunks_)
        ::operator delete(static_cast<void*>(chunk));
}

uint32_t Kex_global_table::hash_of(std::string_view name) noexcept
{
    const std::size_t h = std::hash<std::string_view>{}(name);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

Kex_global_table::Entry& Kex_global_table::entry(uint32_t index) const noexcept
{
    // Chunk k starts at entry (2^k - 1) << first_chunk_bits.
    const uint32_t k = static_cast<uint32_t>(std::bit_width((index >> first_chunk_bits) + 1)) - 1;
    const uint32_t start = ((uint32_t{1} << k) - 1) << first_chunk_bits;
    return chunks_[k][index - start];
}

uint32_t Kex_global_table::slot_of(std::string_view name, uint32_t hash) const noexcept
{
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    for (uint32_t s = hash & mask;; s = (s + 1) & mask) {
        const uint32_t at = slots_[s];
        if (at == 0)
            return s;
        const Entry& e = entry(at - 1);
        if (e.hash == hash && e.length == name.size() && std::memcmp(e.name, name.data(), name.size()) == 0)
            return s;
    }
}

Kex_symbol_rec* Kex_global_table::find(std::string_view name) const noexcept
{
    if (count_ == 0)
        return nullptr;
    const uint32_t at = slots_[slot_of(name, hash_of(name))];
    return at == 0 ? nullptr : &entry(at - 1).cell;
}

const char* Kex_global_table::keep_name(std::string_view name)
{
    if (name.size() > name_room_) {
        // Blocks double up to 64 KB; a longer name gets a block of its own.
        if (name_block_size_ < 65536 && !name_blocks_.empty())
            name_block_size_ *= 2;
        const std::size_t size = name.size() > name_block_size_ ? name.size() : name_block_size_;
        name_blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        name_free_ = name_blocks_.back().get();
        name_room_ = size;
    }
    char* kept = name_free_;
    if (!name.empty())
        std::memcpy(kept, name.data(), name.size());
    name_free_ += name.size();
    name_room_ -= name.size();
    return kept;
}

void Kex_global_table::grow_index()
{
    std::vector<uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    for (uint32_t at : old) {
        if (at == 0)
            continue;
        uint32_t s = entry(at - 1).hash & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = at;
    }
}

Kex_symbol_rec* Kex_global_table::make(std::string_view name)
{
    // At most three quarters of the slots are taken.
    if ((std::size_t{count_} + 1) * 4 > slots_.size() * 3)
        grow_index();
    const uint32_t hash = hash_of(name);
    const uint32_t s = slot_of(name, hash);
    if (slots_[s] != 0)
        return &entry(slots_[s] - 1).cell;
    const uint32_t index = count_;
    const uint32_t k = static_cast<uint32_t>(std::bit_width((index >> first_chunk_bits) + 1)) - 1;
    if (k == chunks_.size()) {
        // Raw room: an entry's memory is touched only when it is made.
        const std::size_t entries = std::size_t{1} << (k + first_chunk_bits);
        chunks_.push_back(static_cast<Entry*>(::operator new(entries * sizeof(Entry))));
    }
    const char* kept = keep_name(name);
    Entry* e = &entry(index);
    new (e) Entry{Kex_symbol_rec(), kept, static_cast<uint32_t>(name.size()), hash};
    ++count_;
    slots_[s] = index + 1;
    return &e->cell;
}
