// Ordering and merging of intersection lists: first parameter ascending,
// for equal first parameters the second descending; an entry equal to
// another in both parameters is dropped.

#include "gdglib/gdg_intersections.h"

#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <vector>

void GDGIntersections::remove_at(uint32_t j)
{
    if (j >= count)
        return;
    for (uint32_t k = j + 1; k < count; ++k) {
        kinds[k - 1] = kinds[k];
        params1[k - 1] = params1[k];
        params2[k - 1] = params2[k];
    }
    --count;
}

// Straight insertion: the lists are short and almost sorted, and the
// tolerant order is no strict weak order that a library sort could rely on.
void GDGIntersections::insertion_sort(uint32_t from)
{
    struct Entry {
        int32_t kind;
        double p1, p2;
    };
    const double tol = gdg_length_tolerance;
    const auto comes_before = [tol](const Entry& x, const Entry& y) {
        return x.p1 < y.p1 + tol && (x.p1 <= y.p1 - tol || x.p2 >= y.p2 + tol);
    };
    // Most lists are a pair's few points: those are ordered on the stack.
    constexpr std::size_t on_stack = 16;
    const std::size_t n = count > from ? count - from : 0;
    Entry local[on_stack];
    std::vector<Entry> heap;
    if (n > on_stack)
        heap.resize(n);
    Entry* const sorted = n > on_stack ? heap.data() : local;
    std::size_t size = 0;
    for (uint32_t k = from; k < count; ++k) {
        const Entry x{kinds[k], params1[k], params2[k]};
        bool duplicate = false;
        for (std::size_t i = 0; i < size; ++i)
            duplicate = duplicate || (gdg_is_equal(x.p1, sorted[i].p1) && gdg_is_equal(x.p2, sorted[i].p2));
        if (duplicate)
            continue;
        std::size_t p = 0;
        while (p < size && !comes_before(x, sorted[p]))
            ++p;
        std::copy_backward(sorted + p, sorted + size, sorted + size + 1);
        sorted[p] = x;
        ++size;
    }
    uint32_t k = from;
    for (std::size_t i = 0; i < size; ++i) {
        kinds[k] = sorted[i].kind;
        params1[k] = sorted[i].p1;
        params2[k] = sorted[i].p2;
        ++k;
    }
    count = k;
}

void GDGIntersections::sort_range(int64_t s, int64_t e)
{
    if (s < 0 || e < s || static_cast<uint64_t>(e) >= count)
        return;
    insertion_sort(static_cast<uint32_t>(s));
}

void GDGIntersections::sort_from(uint32_t from)
{
    if (count > 0)
        sort_range(from, static_cast<int64_t>(count) - 1);
}
