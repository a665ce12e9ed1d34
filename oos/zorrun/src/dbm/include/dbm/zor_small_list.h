#pragma once

// An ordered list of pointers that keeps its first entry in place and goes
// to the heap from the second on. Most objects of a model are used by one
// action or by none, so the common list costs no allocation and 16 bytes.
//
// Invariants: capacity_ <= 1 means the entries (size_ of them, at most one)
// are in `one_`; otherwise `many_` points to capacity_ slots of which the
// first size_ are the entries. Order is the order of insertion, as erasing
// keeps the rest in order.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

template <class T>
class Zor_small_list {
public:
    Zor_small_list() = default;
    Zor_small_list(const Zor_small_list&) = delete;
    Zor_small_list& operator=(const Zor_small_list&) = delete;
    ~Zor_small_list()
    {
        if (capacity_ > 1)
            delete[] many_;
    }

    T** data() { return capacity_ > 1 ? many_ : &one_; }
    T* const* data() const { return capacity_ > 1 ? many_ : &one_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* operator[](std::size_t index) const { return data()[index]; }
    T* back() const { return data()[size_ - 1]; }
    T* const* begin() const { return data(); }
    T* const* end() const { return data() + size_; }
    std::span<T* const> span() const { return {data(), size_}; }

    void push_back(T* entry)
    {
        if (size_ == 0 && capacity_ <= 1) {
            one_ = entry;
            size_ = 1;
            return;
        }
        if (size_ == capacity_ || capacity_ <= 1) {
            const uint32_t grown = capacity_ > 1 ? capacity_ * 2 : 4;
            T** fresh = new T*[grown];
            std::memcpy(fresh, data(), size_ * sizeof(T*));
            if (capacity_ > 1)
                delete[] many_;
            many_ = fresh;
            capacity_ = grown;
        }
        many_[size_++] = entry;
    }

    // Removes the newest occurrence of the entry; false when it is absent.
    bool erase_last(T* entry)
    {
        T** slots = data();
        for (std::size_t i = size_; i-- > 0;)
            if (slots[i] == entry) {
                std::memmove(slots + i, slots + i + 1, (size_ - i - 1) * sizeof(T*));
                --size_;
                return true;
            }
        return false;
    }

private:
    union {
        T* one_ = nullptr;
        T** many_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};
