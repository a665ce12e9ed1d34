/*
 * Stores curve intersections as three parallel arrays, a kind and one parameter per curve, where
 * index k describes one intersection. The arrays begin in storage inside the object and move to
 * the heap once reserve() needs more room. Every path that adds entries goes through reserve(),
 * and clear() is the one way back to the local storage, so the destructor needs nothing else.
 */
#include "gdglib/gdg_intersections.h"

#include "gdglib/gdg_memory.h"

#include <utility>

// The assignment calls clear(), which asks on_heap() first, so the members must already hold their
// initial local state here.
GDGIntersections::GDGIntersections(const GDGIntersections& other) { *this = other; }

GDGIntersections& GDGIntersections::operator=(const GDGIntersections& other)
{
    if (&other == this)
        return *this;
    clear();
    reserve(other.count);
    for (uint32_t k = 0; k < other.count; ++k) {
        kinds[k] = other.kinds[k];
        params1[k] = other.params1[k];
        params2[k] = other.params2[k];
    }
    count = other.count;
    coincident = other.coincident;
    return *this;
}

GDGIntersections::~GDGIntersections() { clear(); }

// Doubles until n fits: from a capacity of 4, a request for 9 goes through 8 to 16. Only the first
// count entries are carried over, and pointers taken earlier into the arrays become stale.
void GDGIntersections::reserve(uint32_t n)
{
    if (n <= capacity_)
        return;
    uint32_t capacity = capacity_ * 2;
    while (capacity < n)
        capacity *= 2;
    auto* k = static_cast<int32_t*>(gdg_calloc(capacity, sizeof(int32_t)));
    auto* p1 = static_cast<double*>(gdg_calloc(capacity, sizeof(double)));
    auto* p2 = static_cast<double*>(gdg_calloc(capacity, sizeof(double)));
    for (uint32_t i = 0; i < count; ++i) {
        k[i] = kinds[i];
        p1[i] = params1[i];
        p2[i] = params2[i];
    }
    if (on_heap()) {
        gdg_free(kinds);
        gdg_free(params1);
        gdg_free(params2);
    }
    kinds = k;
    params1 = p1;
    params2 = p2;
    capacity_ = capacity;
}

void GDGIntersections::append(double t1, double t2, int32_t kind)
{
    reserve(count + 1);
    kinds[count] = kind;
    params1[count] = t1;
    params2[count] = t2;
    ++count;
}

void GDGIntersections::clear()
{
    if (on_heap()) {
        gdg_free(kinds);
        gdg_free(params1);
        gdg_free(params2);
    }
    kinds = local_kinds_;
    params1 = local_params_[0];
    params2 = local_params_[1];
    capacity_ = local_capacity_;
    count = 0;
    coincident = false;
}

// Entries beyond the old count are reset even if the storage held values before. Shrinking only
// lowers count and keeps the storage.
void GDGIntersections::resize(uint32_t n)
{
    reserve(n);
    for (uint32_t k = count; k < n; ++k) {
        kinds[k] = static_cast<int32_t>(GDGIntersectionKind::none);
        params1[k] = 0.0;
        params2[k] = 0.0;
    }
    count = n;
}

// Moves the entries over and leaves other empty. Its coincident flag is not transferred.
void GDGIntersections::append_all(GDGIntersections& other)
{
    if (&other == this)
        return;
    reserve(count + other.count);
    for (uint32_t k = 0; k < other.count; ++k)
        append(other.params1[k], other.params2[k], other.kinds[k]);
    other.clear();
}

// Exchanging the pointers suffices even for local storage, because clear() reassigns both.
void GDGIntersections::swap_parameters() { std::swap(params1, params2); }
