#include "runtime/ptr_counts.h"

#include <array>
#include <utility>

namespace {

// Table lengths: the first prime above each power of two from 2^4.
constexpr std::array<std::size_t, 28> lengths = {
    17,        37,        67,        131,        257,        521,       1031,
    2053,      4099,      8209,      16411,      32771,      65537,     131101,
    262147,    524309,    1048583,   2097169,    4194319,    8388617,   16777259,
    33554467,  67108879,  134217757, 268435459,  536870923,  1073741827, 2147483659};

std::size_t next(std::size_t i, std::size_t length) { return i + 1 == length ? 0 : i + 1; }

}  // namespace

std::size_t Zor_ptr_counts::home(const void* key) const
{
    // The address in 16-byte units (records are aligned so) modulo a
    // prime, so that records allocated one after the other land a few slots
    // apart and a load walks the array nearly in order. Records come from
    // chunks at regular, aligned strides, whose images modulo the length
    // could pile up on a few runs of slots: each 2 MB region of addresses
    // is therefore moved by a scrambled offset of its own.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    const uint64_t region_offset = ((bits >> 21) * 0x9e3779b97f4a7c15u) >> 24;
    return static_cast<std::size_t>(((bits >> 4) + region_offset) % slots_.size());
}

std::size_t Zor_ptr_counts::find(const void* key) const
{
    if (key == nullptr || used_ == 0)
        return slots_.size();
    for (std::size_t i = home(key);; i = next(i, slots_.size())) {
        if (slots_[i] == key)
            return i;
        if (slots_[i] == nullptr)
            return slots_.size();
    }
}

uint32_t Zor_ptr_counts::count(const void* key) const
{
    if (find(key) == slots_.size())
        return 0;
    if (extra_.empty())
        return 1;
    const auto more = extra_.find(key);
    return more == extra_.end() ? 1 : 1 + more->second;
}

bool Zor_ptr_counts::place(const void* key)
{
    if ((used_ + 1) * 4 > slots_.size() * 3)
        grow();
    for (std::size_t i = home(key);; i = next(i, slots_.size())) {
        if (slots_[i] == key)
            return false;
        if (slots_[i] == nullptr) {
            slots_[i] = key;
            ++used_;
            return true;
        }
    }
}

bool Zor_ptr_counts::add(const void* key)
{
    if (key == nullptr)
        return false;
    if (place(key))
        return true;
    ++extra_[key];
    return false;
}

bool Zor_ptr_counts::insert(const void* key)
{
    return key != nullptr && place(key);
}

bool Zor_ptr_counts::remove_one(const void* key)
{
    const std::size_t i = find(key);
    if (i == slots_.size())
        return false;
    if (!extra_.empty()) {
        const auto more = extra_.find(key);
        if (more != extra_.end()) {
            if (--more->second == 0)
                extra_.erase(more);
            return true;
        }
    }
    remove_at(i);
    return true;
}

bool Zor_ptr_counts::erase(const void* key)
{
    const std::size_t i = find(key);
    if (i == slots_.size())
        return false;
    extra_.erase(key);
    remove_at(i);
    return true;
}

void Zor_ptr_counts::remove_at(std::size_t index)
{
    // Backward shift: an entry further along the run moves into the hole
    // when its home does not lie cyclically between the hole and itself.
    const std::size_t length = slots_.size();
    std::size_t hole = index;
    for (std::size_t i = next(index, length); slots_[i] != nullptr; i = next(i, length)) {
        const std::size_t h = home(slots_[i]);
        const bool stays = hole <= i ? (hole < h && h <= i) : (hole < h || h <= i);
        if (!stays) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = nullptr;
    --used_;
}

void Zor_ptr_counts::clear()
{
    Slots().swap(slots_);
    extra_.clear();
    used_ = 0;
}

void Zor_ptr_counts::grow()
{
    std::size_t length = lengths.back();
    for (std::size_t candidate : lengths) {
        if (candidate > slots_.size()) {
            length = candidate;
            break;
        }
    }
    Slots old(length);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old) {
        if (s == nullptr)
            continue;
        std::size_t i = home(s);
        while (slots_[i] != nullptr)
            i = next(i, length);
        slots_[i] = s;
        ++used_;
    }
}
