#include "evaluation/kex_globals.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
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
    if constexpr (sizeof h > sizeof(uint32_t))
        return static_cast<uint32_t>(h ^ (h >> 32));
    else
        return static_cast<uint32_t>(h);
}

Kex_global_table::Entry& Kex_global_table::entry(uint32_t index) const noexcept
{
    // Chunk k starts at entry (2^k - 1) << first_chunk_bits.
    const uint32_t k = static_cast<uint32_t>(std::bit_width((index >> first_chunk_bits) + 1)) - 1;
    const uint32_t start = ((uint32_t{1} << k) - 1) << first_chunk_bits;
    return chunks_[k][index - start];
}

std::string_view Kex_global_table::name_of(const Entry& e) const noexcept
{
    const char* at = names_.data() + e.name_at;
    uint32_t length = static_cast<unsigned char>(*at++);
    if (length == 255) {
        std::memcpy(&length, at, sizeof length);
        at += sizeof length;
    }
    return {at, length};
}

uint32_t Kex_global_table::tag_mask() const noexcept
{
    // Fewer entries than slots: an entry number + 1 fits below the bit of
    // the slots' count, and the bits above it are free for the tag.
    const std::size_t size = slots_.size();
    return size > UINT32_MAX ? 0 : ~static_cast<uint32_t>(size - 1);
}

uint32_t Kex_global_table::slot_value(uint32_t index, uint32_t hash) const noexcept
{
    return (hash & tag_mask()) | (index + 1);
}

uint32_t Kex_global_table::index_in(uint32_t slot) const noexcept
{
    return (slot & ~tag_mask()) - 1;
}

uint32_t Kex_global_table::slot_of(std::string_view name, uint32_t hash) const noexcept
{
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    const uint32_t tags = tag_mask();
    const uint32_t tag = hash & tags;
    for (uint32_t s = hash & mask;; s = (s + 1) & mask) {
        const uint32_t at = slots_[s];
        if (at == 0)
            return s;
        // A slot whose tag differs is passed without reading its entry.
        if ((at & tags) != tag)
            continue;
        const Entry& e = entry(index_in(at));
        if (e.hash == hash && name_of(e) == name)
            return s;
    }
}

Kex_symbol_rec* Kex_global_table::find(std::string_view name) const noexcept
{
    if (count_ == 0)
        return nullptr;
    const uint32_t at = slots_[slot_of(name, hash_of(name))];
    return at == 0 ? nullptr : &entry(index_in(at)).cell;
}

uint32_t Kex_global_table::index_of(const Kex_symbol_rec* cell) const noexcept
{
    // By address, the newest chunk first: the cells asked for are mostly
    // the ones made last.
    const auto at = reinterpret_cast<uintptr_t>(cell);
    for (std::size_t k = chunks_.size(); k-- > 0;) {
        const uint32_t start = ((uint32_t{1} << k) - 1) << first_chunk_bits;
        if (start >= count_)
            continue;
        const uint32_t made = std::min(uint32_t{1} << (k + first_chunk_bits), count_ - start);
        const auto first = reinterpret_cast<uintptr_t>(&chunks_[k][0].cell);
        if (at < first || at - first >= uintptr_t{made} * sizeof(Entry))
            continue;
        const uintptr_t offset = at - first;
        return offset % sizeof(Entry) == 0 ? start + static_cast<uint32_t>(offset / sizeof(Entry)) : no_entry;
    }
    return no_entry;
}

uint32_t Kex_global_table::keep_name(std::string_view name)
{
    const auto at = static_cast<uint32_t>(names_.size());
    if (name.size() < 255) {
        names_.push_back(static_cast<char>(name.size()));
    } else {
        const auto length = static_cast<uint32_t>(name.size());
        names_.push_back(static_cast<char>(255));
        names_.insert(names_.end(), reinterpret_cast<const char*>(&length),
                      reinterpret_cast<const char*>(&length) + sizeof length);
    }
    names_.insert(names_.end(), name.begin(), name.end());
    return at;
}

void Kex_global_table::reserve(std::size_t entries)
{
    // The same load as make() keeps: at most three quarters of the slots.
    // Entry numbers are 32 bits; a larger wish is left to make().
    if (entries >= (std::size_t{1} << 30))
        return;
    std::size_t size = slots_.empty() ? 16 : slots_.size();
    while (entries * 4 > size * 3)
        size *= 2;
    if (size != slots_.size())
        rebuild_index(size);
}

void Kex_global_table::rebuild_index(std::size_t size)
{
    slots_.clear();
    slots_.shrink_to_fit();
    slots_.assign(size, 0);
    const uint32_t mask = static_cast<uint32_t>(size) - 1;
    // The entries in their order, chunk by chunk: the old slots would visit
    // them at random.
    uint32_t index = 0;
    for (std::size_t k = 0; k < chunks_.size() && index < count_; ++k) {
        const uint32_t in_chunk = uint32_t{1} << (k + first_chunk_bits);
        for (uint32_t i = 0; i < in_chunk && index < count_; ++i, ++index) {
            uint32_t s = chunks_[k][i].hash & mask;
            while (slots_[s] != 0)
                s = (s + 1) & mask;
            slots_[s] = slot_value(index, chunks_[k][i].hash);
        }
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
        return &entry(index_in(slots_[s])).cell;
    // Names are offsets in one array of at most 4 GB.
    if (names_.size() + name.size() + 5 > UINT32_MAX)
        return nullptr;
    const uint32_t index = count_;
    const uint32_t k = static_cast<uint32_t>(std::bit_width((index >> first_chunk_bits) + 1)) - 1;
    if (k == chunks_.size()) {
        // Raw room: an entry's memory is touched only when it is made.
        const std::size_t entries = std::size_t{1} << (k + first_chunk_bits);
        chunks_.push_back(static_cast<Entry*>(::operator new(entries * sizeof(Entry))));
    }
    const uint32_t kept = keep_name(name);
    Entry* e = &entry(index);
    new (e) Entry{Kex_symbol_rec(), kept, hash};
    ++count_;
    slots_[s] = slot_value(index, hash);
    return &e->cell;
}
