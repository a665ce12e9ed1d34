/*
 * Keeps a growable array of untyped pointers: slots below top_ are in use, and the block has room
 * for capacity_ of them. An insertion passes through reserve before it writes, so the slot at top_
 * exists by then. A failed search by position gives top_ or the place where the element would
 * belong, and a failed search by pointer gives null. The binary searches need elements already in
 * an order that agrees with their comparison, as sort leaves them.
 */
#include "gdglib/gdg_array.h"

#include "gdglib/gdg_memory.h"
#include "core/gdg_shutdown.h"

#include <algorithm>

// Releases only the block of pointers; whatever the elements point to stays with its owner.
GDGArray::~GDGArray()
{
    if (!gdg_program_exiting())
        gdg_free(items_);
}

void* GDGArray::pop()
{
    if (top_ < 1)
        return nullptr;
    return items_[--top_];
}

bool GDGArray::reserve()
{
    if (top_ < capacity_)
        return true;
    // Doubling gives capacities 1, 2, 4, 8 and so on, so a run of appends copies each pointer only
    // a few times on average.
    const int32_t capacity = capacity_ == 0 ? 1 : capacity_ * 2;
    // gdg_realloc ends the program when memory is exhausted: growth never drops an element.
    items_ = static_cast<void**>(gdg_realloc(items_, static_cast<std::size_t>(capacity), sizeof(void*)));
    capacity_ = capacity;
    return true;
}

void GDGArray::append(void* p)
{
    reserve();
    items_[top_++] = p;
}

void GDGArray::push_front(void* p) { insert(0, p); }

void GDGArray::insert(int32_t i, void* p)
{
    // An index at or past the end becomes an append, so no unset slot can arise between elements.
    if (i >= top_) {
        append(p);
        return;
    }
    if (i < 0)
        i = 0;
    reserve();
    // The shift runs from the top down, so each pointer is copied before its slot is overwritten.
    for (int32_t k = top_; k > i; --k)
        items_[k] = items_[k - 1];
    items_[i] = p;
    ++top_;
}

void GDGArray::set(int32_t i, void* p)
{
    if (i >= 0 && i < top_)
        items_[i] = p;
    else
        append(p);
}

// The first element not before p ends the scan, so p goes ahead of its equals: 3 into 1, 3, 3, 5
// gives index 1.
int32_t GDGArray::insertion_index(const void* p, Before before) const
{
    for (int32_t i = 0; i < top_; ++i)
        if (!before(items_[i], p))
            return i;
    return top_;
}

void GDGArray::insert_sorted(void* p, Before before) { insert(insertion_index(p, before), p); }

void* GDGArray::remove_at(int32_t i)
{
    if (i < 0 || i >= top_)
        return nullptr;
    void* removed = items_[i];
    for (int32_t k = i; k < top_ - 1; ++k)
        items_[k] = items_[k + 1];
    --top_;
    return removed;
}

int32_t GDGArray::index_of(const void* p) const
{
    for (int32_t i = 0; i < top_; ++i)
        if (items_[i] == p)
            return i;
    return top_;
}

void* GDGArray::find_value(const void* p) const { return index_of(p) < top_ ? const_cast<void*>(p) : nullptr; }

void* GDGArray::find(const void* key, Compare cmp) const
{
    for (int32_t i = 0; i < top_; ++i)
        if (cmp(items_[i], key) == 0)
            return items_[i];
    return nullptr;
}

// Gives the first match, or the insertion place when there is none. In 2, 4, 4, 7 the key 4 hits
// index 2 and steps back to 1; the key 5 moves lo to 3, then hi to 3, and returns 3.
int32_t GDGArray::search(const void* key, Compare cmp) const
{
    const int32_t n = top_;
    if (n == 0)
        return 0;
    int32_t lo = 0, hi = n, mid = n / 2;
    bool match = false;
    for (;;) {
        const int c = cmp(items_[mid], key);
        if (c == 0) {
            match = true;
            break;
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
        mid = (lo + hi) / 2;
        // Stop before comparing past the last element.
        if (lo == hi)
            break;
    }
    if (!match || mid == n)
        return mid;
    while (mid > 0 && cmp(items_[mid - 1], key) == 0)
        --mid;
    return mid;
}

void* GDGArray::find_sorted(const void* key, Compare cmp) const
{
    const int32_t i = search(key, cmp);
    // search also returns a place for a missing key, so the element there is compared once more.
    if (i < top_ && cmp(items_[i], key) == 0)
        return items_[i];
    return nullptr;
}

void GDGArray::sort(Compare cmp)
{
    // std::sort does not keep the order of equal elements, and cmp must be a consistent ordering.
    if (top_ > 1)
        std::sort(items_, items_ + top_, [cmp](const void* a, const void* b) { return cmp(a, b) < 0; });
}
