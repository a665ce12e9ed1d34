/*
 * Growable arrays of reals, vectors and lines, each a plain pointer with a count. No spare
 * capacity is kept, so each append reallocates to the exact new size, and the block may move.
 * Clearing frees the block and restores the type's null value, which makes the list usable again.
 */
#include "gdglib/gdg_lists.h"

#include "gdglib/gdg_memory.h"

namespace {

// A size of zero or less frees the block and yields null, through gdg_realloc.
template <typename T>
T* resized(T* items, int64_t n)
{
    return static_cast<T*>(gdg_realloc(items, n > 0 ? static_cast<std::size_t>(n) : 0, sizeof(T)));
}

} // namespace

void GDGRealList::append(double value)
{
    items = resized(items, count + 1);
    items[count++] = value;
}

void GDGRealList::resize(int32_t n)
{
    if (n < 0)
        n = 0;
    items = resized(items, n);
    count = n;
}

void gdg_real_list_append(GDGRealList& list, double value) { list.append(value); }

void gdg_real_array_clear(GDGRealList& list)
{
    gdg_free(list.items);
    list = gdg_null_real_list;
}

void GDGVectorListAppend(GDGVectorList& list, const GDGVector& v)
{
    list.items = resized(list.items, list.count + 1);
    list.items[list.count++] = v;
}

// When a non-empty list grows, the added elements are uninitialised and must be set by the caller.
void GDGVectorListResize(GDGVectorList& list, int32_t n)
{
    if (n < 0)
        n = 0;
    list.items = resized(list.items, n);
    list.count = n;
}

void GDGVectorListClear(GDGVectorList& list)
{
    gdg_free(list.items);
    list = gdg_null_vector_list;
}

void GDGLineArray::append(const GDGLine& line)
{
    // Widening before the addition keeps a full 32-bit count from wrapping to 0, which would free
    // the block.
    items = resized(items, static_cast<int64_t>(count) + 1);
    items[count++] = line;
}

void GDGLineArray::resize(uint32_t n)
{
    items = resized(items, n);
    count = n;
}

void GDGLineArray::clear()
{
    gdg_free(items);
    *this = gdg_null_line_array;
}

void GDGLineArray::append_all(GDGLineArray& other)
{
    // Appending to itself would raise the loop's own bound with each step.
    if (&other == this)
        return;
    for (uint32_t k = 0; k < other.count; ++k)
        append(other.items[k]);
    other.clear();
}

void gdg_int_list_clear(GDGIntList& list)
{
    gdg_free(list.items);
    list = gdg_null_int_list;
}
