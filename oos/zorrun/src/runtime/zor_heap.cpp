#include "runtime/zor_heap.h"

#include <cstdint>
#include <unordered_map>

namespace {

struct Key {
    const void* k1;
    const void* k2;
    const void* k3;
    bool operator==(const Key&) const = default;
};

struct Key_hash {
    std::size_t operator()(const Key& k) const noexcept
    {
        std::size_t h = reinterpret_cast<std::uintptr_t>(k.k1);
        h = h * 0x9e3779b97f4a7c15ull ^ reinterpret_cast<std::uintptr_t>(k.k2);
        h = h * 0x9e3779b97f4a7c15ull ^ reinterpret_cast<std::uintptr_t>(k.k3);
        return h ^ (h >> 31);
    }
};

} // namespace

struct Zor_heap::Table {
    std::unordered_map<Key, void*, Key_hash> entries{100};
};

Zor_heap glob_zor_heap;

Zor_heap::~Zor_heap()
{
    delete table_;
    table_ = nullptr;
}

void Zor_heap::put_data(void* data, const void* key1, const void* key2, const void* key3)
{
    if (!table_)
        table_ = new Table;
    table_->entries[Key{key1, key2, key3}] = data;
}

void* Zor_heap::get_data(const void* key1, const void* key2, const void* key3) const
{
    if (!table_)
        return nullptr;
    auto it = table_->entries.find(Key{key1, key2, key3});
    return it == table_->entries.end() ? nullptr : it->second;
}

int Zor_heap::remove_data(const void* key1, const void* key2, const void* key3)
{
    if (!table_)
        return -1;
    return table_->entries.erase(Key{key1, key2, key3}) ? 0 : -1;
}

std::size_t Zor_heap::count() const noexcept { return table_ ? table_->entries.size() : 0; }
