// Sorting along lines (see v2uru_values/s_sorters.h).

#include "v2uru_values/s_sorters.h"

#include "d23bs_values/s_table_nested.h"
#include "d2con_values/v_point_rec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int Sort::compare(const void*, const void*) const
{
    return 0;
}

namespace {
void exchange(char* a, char* b, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        std::swap(a[i], b[i]);
}
}  // namespace

void Sort::sort(void* elements, std::size_t count, std::size_t size) const
{
    if (count == 0 || size == 0 || elements == nullptr)
        return;
    char* const base = static_cast<char*>(elements);
    const std::size_t max_thresh = 4 * size;
    std::vector<char> pivot(size);
    if (count > 4) {
        struct Part {
            char* lo;
            char* hi;
        };
        std::vector<Part> stack;
        char* lo = base;
        char* hi = base + size * (count - 1);
        // The partition being worked on; the loop ends when nothing is left.
        for (;;) {
            char* mid = lo + size * (static_cast<std::size_t>(hi - lo) / size / 2);
            if (compare(mid, lo) < 0)
                exchange(mid, lo, size);
            if (compare(hi, mid) < 0) {
                exchange(mid, hi, size);
                if (compare(mid, lo) < 0)
                    exchange(mid, lo, size);
            }
            std::memcpy(pivot.data(), mid, size);
            char* left = lo + size;
            char* right = hi - size;
            do {
                while (compare(left, pivot.data()) < 0)
                    left += size;
                while (compare(pivot.data(), right) < 0)
                    right -= size;
                if (left < right) {
                    exchange(left, right, size);
                    left += size;
                    right -= size;
                } else if (left == right) {
                    left += size;
                    right -= size;
                    break;
                }
            } while (left <= right);
            // Sides of at most five elements are left to the insertion sort.
            const bool small_left = static_cast<std::size_t>(right - lo) <= max_thresh;
            const bool small_right = static_cast<std::size_t>(hi - left) <= max_thresh;
            if (small_left && small_right) {
                if (stack.empty())
                    break;
                lo = stack.back().lo;
                hi = stack.back().hi;
                stack.pop_back();
            } else if (small_left) {
                lo = left;
            } else if (small_right) {
                hi = right;
            } else if (right - lo > hi - left) {
                stack.push_back({lo, right});
                lo = left;
            } else {
                stack.push_back({left, hi});
                hi = right;
            }
        }
    }
    // The smallest of the first five elements to the front, as the
    // sentinel of the insertion sort.
    char* const end = base + size * (count - 1);
    char* smallest = base;
    char* const thresh = std::min(end, base + max_thresh);
    for (char* run = base + size; run <= thresh; run += size)
        if (compare(run, smallest) < 0)
            smallest = run;
    if (smallest != base)
        exchange(smallest, base, size);
    for (char* run = base + 2 * size; run <= end; run += size) {
        char* at = run - size;
        while (compare(run, at) < 0)
            at -= size;
        at += size;
        if (at != run) {
            std::memcpy(pivot.data(), run, size);
            std::memmove(at + size, at, static_cast<std::size_t>(run - at));
            std::memcpy(at, pivot.data(), size);
        }
    }
}

GDGVector v2uru_point_of_object(Zor_object* object)
{
    const auto* p = d23bs_record_of_object<D2con_point_rec>(object);
    return p != nullptr ? p->get_point() : GDGVector();
}

double GDGVectorOnLineSort::key(const GDGVector& p) const
{
    return std::fabs((p.x - reference_.x) * std::cos(angle_) + (p.y - reference_.y) * std::sin(angle_));
}

GDGVectorOnLineSort::GDGVectorOnLineSort(double angle, const GDGVector& reference, GDGVector* vectors,
                                         std::size_t count)
    : angle_(angle), reference_(reference)
{
    sort(vectors, count, sizeof(GDGVector));
}

int GDGVectorOnLineSort::compare(const void* a, const void* b) const
{
    return key(*static_cast<const GDGVector*>(a)) < key(*static_cast<const GDGVector*>(b)) ? -1 : 1;
}

int D2conOnLineFlockSort::compare(const void* a, const void* b) const
{
    const double ka = key(v2uru_point_of_object(static_cast<const D2con_flock_entry*>(a)->point));
    const double kb = key(v2uru_point_of_object(static_cast<const D2con_flock_entry*>(b)->point));
    return kb > ka ? -1 : 1;
}

D2conOnLineFlockSort::D2conOnLineFlockSort(double angle, D2con_flock_entry* elements, std::size_t count)
{
    angle_ = angle;
    if (count == 0)
        return;
    reference_ = v2uru_point_of_object(elements[0].point);
    sort(elements, count, sizeof(D2con_flock_entry));
    reference_ = v2uru_point_of_object(elements[count - 1].point);
    sort(elements, count, sizeof(D2con_flock_entry));
    reference_ = v2uru_point_of_object(elements[count - 1].point);
    sort(elements, count, sizeof(D2con_flock_entry));
}

D2conToLineSort::D2conToLineSort(double angle, const GDGVector& reference, D2con_flock_entry* elements,
                                 std::size_t count)
{
    angle_ = angle;
    reference_ = reference;
    sort(elements, count, sizeof(D2con_flock_entry));
}

IntSort::IntSort(int32_t* values, std::size_t count)
{
    sort(values, count, sizeof(int32_t));
}

int IntSort::compare(const void* a, const void* b) const
{
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    return x > y ? 1 : x < y ? -1 : 0;
}
