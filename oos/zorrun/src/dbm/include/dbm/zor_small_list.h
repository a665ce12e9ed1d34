#pragma once

// An ordered list of pointers in one word: most objects of a model are used
// by one action or by none, so the common list costs no allocation and 8
// bytes.
//
// Invariants: the word is null (no entries), an entry (one entry, never
// null), or, with its low bit set, the address of a block on the heap that
// holds the count, the capacity and the entries. Entries are aligned
// records, so an entry never has the low bit set. Order is the order of
// insertion, as erasing keeps the rest in order.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

template <class T>
class Zor_small_list {
public:
    Zor_small_list() = default;
    Zor_small_list(const Zor_small_list&) = delete;
    Zor_small_list& operator=(const Zor_small_list&) = delete;
    ~Zor_small_list()
    {
        if (Block* b = block())
            ::operator delete(b);
    }

    T** data() { return block() != nullptr ? block()->entries() : &one_; }
    T* const* data() const { return block() != nullptr ? block()->entries() : &one_; }
    std::size_t size() const
    {
        if (const Block* b = block())
            return b->size;
        return one_ != nullptr ? 1 : 0;
    }
    bool empty() const { return size() == 0; }
    T* operator[](std::size_t index) const { return data()[index]; }
    T* back() const { return data()[size() - 1]; }
    T* const* begin() const { return data(); }
    T* const* end() const { return data() + size(); }
    std::span<T* const> span() const { return {data(), size()}; }

    void push_back(T* entry)
    {
        if (one_ == nullptr && entry != nullptr) {
            one_ = entry;
            return;
        }
        Block* b = block();
        if (b == nullptr || b->size == b->capacity) {
            const std::size_t count = size();
            const uint32_t grown = b != nullptr ? b->capacity * 2 : 4;
            Block* fresh = new (::operator new(sizeof(Block) + grown * sizeof(T*))) Block{0, grown};
            std::memcpy(fresh->entries(), data(), count * sizeof(T*));
            fresh->size = static_cast<uint32_t>(count);
            if (b != nullptr)
                ::operator delete(b);
            b = fresh;
            one_ = reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(b) | 1u);
        }
        b->entries()[b->size++] = entry;
    }
    // Removes the newest occurrence of the entry; false when it is absent.
    bool erase_last(T* entry)
    {
        Block* b = block();
        if (b == nullptr) {
            if (one_ == nullptr || one_ != entry)
                return false;
            one_ = nullptr;
            return true;
        }
        T** slots = b->entries();
        for (std::size_t i = b->size; i-- > 0;)
            if (slots[i] == entry) {
                std::memmove(slots + i, slots + i + 1, (b->size - i - 1) * sizeof(T*));
                --b->size;
                return true;
            }
        return false;
    }

private:
    struct Block {
        uint32_t size;
        uint32_t capacity;
        T** entries() { return reinterpret_cast<T**>(this + 1); }
        T* const* entries() const { return reinterpret_cast<T* const*>(this + 1); }
    };
    Block* block() const
    {
        const auto word = reinterpret_cast<uintptr_t>(one_);
        return (word & 1u) != 0 ? reinterpret_cast<Block*>(word & ~uintptr_t(1)) : nullptr;
    }

    T* one_ = nullptr;
};
