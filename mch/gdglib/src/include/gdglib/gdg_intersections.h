#pragma once

// Intersection points of two objects with their kind and parameters.

#include <cstdint>

// The kind of an intersection entry. The values are the codes that a list's
// `kinds` array holds and that callers outside the library read.
enum class GDGIntersectionKind : int32_t {
    none = 0,                  // an entry that resize made and nothing filled yet
    crossing = 6,
    crossing_beside_touch = 7, // a crossing in a list that already holds a touching point of the same pair
    touching = 9,              // a touching point or an end of an overlap
};

// The entries that count as crossings where only crossings are wanted: an
// unfilled entry is taken as one.
constexpr bool gdg_counts_as_crossing(GDGIntersectionKind kind)
{
    return kind == GDGIntersectionKind::crossing || kind == GDGIntersectionKind::none;
}

// The intersections of two objects or curves: per entry a kind code and the
// parameter on the first and on the second operand, in the order found.
// `coincident` is set when the operands lie on one carrier over a whole range.
//
// A few entries live inside the list itself, so the intersection of two
// lines, arcs or ellipses never allocates; longer lists grow on the heap.
// The arrays stay addressable through `kinds`, `params1` and `params2` (which
// the swapped pair entries exchange), and the list owns them.
class GDGIntersections {
public:
    uint32_t count = 0;
    bool coincident = false;
    int32_t* kinds = local_kinds_;
    double* params1 = local_params_[0];
    double* params2 = local_params_[1];

    GDGIntersections() = default;
    GDGIntersections(const GDGIntersections& other);
    GDGIntersections& operator=(const GDGIntersections& other);
    ~GDGIntersections();

    void append(double t1, double t2, GDGIntersectionKind kind) { append(t1, t2, static_cast<int32_t>(kind)); }
    // The raw code, as another list's `kinds` holds it.
    void append(double t1, double t2, int32_t kind);
    GDGIntersectionKind kind(uint32_t i) const { return static_cast<GDGIntersectionKind>(kinds[i]); }
    // Frees what was allocated and restores the empty list.
    void clear();
    // All three arrays hold n entries (new ones zero); count = n.
    void resize(uint32_t n);
    // Appends every entry of other in order, then clears other.
    void append_all(GDGIntersections& other);
    // The first-parameter array belongs to the other operand afterwards.
    void swap_parameters();
    // Sorts entries s .. e by the first parameter ascending and, for first
    // parameters equal within the tolerance, the second descending; an entry
    // equal to another in both parameters is removed.
    void sort_range(int64_t s, int64_t e);
    void sort_from(uint32_t from);
    void insertion_sort(uint32_t from);
    void remove_at(uint32_t j);

private:
    static constexpr uint32_t local_capacity_ = 8;
    void reserve(uint32_t n);
    bool on_heap() const { return kinds != local_kinds_; }

    uint32_t capacity_ = local_capacity_;
    // Entries beyond `count` are never read, so the in-place storage is left
    // uninitialised: every pairwise intersection makes two lists.
    int32_t local_kinds_[local_capacity_];
    double local_params_[2][local_capacity_];
};

using GDGIntersectionList = GDGIntersections;
