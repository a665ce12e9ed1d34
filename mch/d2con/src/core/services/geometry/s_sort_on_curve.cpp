// Objects sorted along a curve (see s_sort_on_curve.h).

#include "d2con_core/s_sort_on_curve.h"

#include "d2con_core/s_curve_length.h"

#include "d23bs_core/o_length.h"

#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"

#include <algorithm>
#include <cmath>
#include "runtime/mes_print.h"

namespace {

// Objects at lengths closer than this lie at the same place.
constexpr double merge_tolerance = 0.00001;

// Both overloads report misuse with this one text, so the log does not tell which of them was
// called.
void wrong_call() { mes_printf("ERROR: wrong call of function d2con_sort_objects_on_curve\n"); }

// The measurable objects with their lengths, in ascending order.
std::vector<d2con_object_on_curve> measured_in_order(Zor_object* const* objects, int32_t count, Zor_object* curve)
{
    std::vector<d2con_object_on_curve> records;
    // Callers turn away counts below one first, so the cast to an unsigned size cannot wrap.
    records.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // A null entry matches neither branch below and reaches valid() with its length still at
        // -1.0.
        d2con_object_on_curve r{objects[i], curve, -1.0};
        if (const D23bs_len_rec* le = zor_record_of<D23bs_length>(r.object))
            r.length = le->get_value();
        else if (r.object != nullptr)
            r.length = d2con_length_to_point(curve, r.object, true);
        if (r.valid())
            records.push_back(r);
    }
    // std::sort is not stable: objects at equal lengths may come out in either order.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return d2con_object_on_curve_compare(a, b) < 0; });
    return records;
}

}  // namespace

// Compares exactly, without the merge tolerance: 2.0 against 2.000001 gives -1. A tolerance here
// would break the strict ordering that std::sort needs.
int d2con_object_on_curve_compare(const d2con_object_on_curve& a, const d2con_object_on_curve& b)
{
    if (a.length > b.length)
        return 1;
    return a.length < b.length ? -1 : 0;
}

void d2con_sort_objects_on_curve(Zor_object** objects, int32_t* count, Zor_object* curve, std::vector<double>* lengths)
{
    if (objects == nullptr || count == nullptr || curve == nullptr || lengths == nullptr) {
        wrong_call();
        return;
    }
    lengths->clear();
    if (*count <= 0)
        return;
    const std::vector<d2con_object_on_curve> records = measured_in_order(objects, *count, curve);
    // The sorted objects overwrite the front of the caller's array, which is large enough because
    // records can only be dropped. With five objects of which two are not valid, entries 0 to 2
    // are rewritten and the count becomes 3; entries 3 and 4 keep their old pointers.
    for (std::size_t i = 0; i < records.size(); ++i) {
        objects[i] = records[i].object;
        lengths->push_back(records[i].length);
    }
    *count = static_cast<int32_t>(records.size());
}

int32_t d2con_sort_objects_on_curve(Zor_group_rec* group, Zor_object* curve, std::vector<double>* lengths)
{
    return d2con_sort_objects_on_curve(group, curve, lengths, false, nullptr);
}

int32_t d2con_sort_objects_on_curve(Zor_group_rec* group, Zor_object* curve, std::vector<double>* lengths, bool merge,
                                    int32_t* merged)
{
    if (group == nullptr || curve == nullptr || lengths == nullptr) {
        wrong_call();
        return 0;
    }
    lengths->clear();
    if (group->count() <= 0)
        return 0;
    // The members are copied out and measured before the group is emptied, since the group itself
    // is refilled with the result.
    std::vector<Zor_object*> objects;
    for (int i = 0; i < group->count(); ++i)
        objects.push_back(group->at(i));
    const std::vector<d2con_object_on_curve> records =
        measured_in_order(objects.data(), static_cast<int32_t>(objects.size()), curve);
    group->clear();
    int32_t left_out = 0;
    // Merging can chain: lengths 1.0, 1.000006 and 1.000012 leave just the first, although the
    // outer two are 0.000012 apart.
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each is compared with its neighbour in sorted order, kept or not.
        if (merge && i > 0 && std::fabs(records[i].length - records[i - 1].length) < merge_tolerance) {
            // Counts merged objects only; those dropped as not valid during measuring are not
            // included.
            ++left_out;
            continue;
        }
        group->store_object(records[i].object);
        lengths->push_back(records[i].length);
    }
    if (merged != nullptr)
        *merged = left_out;
    return static_cast<int32_t>(lengths->size());
}
