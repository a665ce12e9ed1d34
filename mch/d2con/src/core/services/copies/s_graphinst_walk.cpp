/*
 * Runs through the positions of a graphical instance, computing each position's matrix by repeated
 * multiplication and handing it with its id to a visitor that can stop the walk. The matrix
 * lookup, the nearest-member search and the all-inside test are visitors on that one walk. The
 * last two pass the position to their callbacks through a shared instance transform, which a guard
 * saves and restores. Because they start from the matrix already in that transform, an instance
 * within an instance builds on the outer one's position.
 */
#include "d2con_core/s_graphinst_walk.h"

#include <cstddef>

double gdg_matrix_rotation_angle(const GDGMatrix& m)
{
    GDGVector axis, translation;
    double angle = 0.0, cos_term = 0.0, sin_term = 0.0, scale = 0.0;
    bool mirrored = false;
    GDGMatrixDecompose(m, axis, angle, cos_term, sin_term, mirrored, translation, scale);
    return angle;
}

bool gdg_matrix_differs(const GDGMatrix& m, const GDGMatrix& other) { return !(m == other); }

namespace {
// Compared exactly: a NaN angle counts as a turn.
bool turns(const GDGMatrix& m) { return !(gdg_matrix_rotation_angle(m) == 0.0) || gdg_matrix_is_mirroring(m); }
}  // namespace

// step1 is tested whatever count1 is, while step2 matters only when there are rows and it is not
// the identity. The first step that rotates or mirrors settles the answer.
bool d2con_graphinst_turns(const D2con_graphinst_rec& r)
{
    if (turns(r.step1))
        return true;
    if (r.count2 > 0 && gdg_matrix_differs(r.step2, GDGMatrix::identity()) && turns(r.step2))
        return true;
    if (r.extra_counts[0] != 0)
        for (std::size_t k = 0; k < D2con_graphinst_rec::extra_capacity; ++k)
            if (r.extra_counts[k] > 0 && turns(r.extra_steps[k]))
                return true;
    return false;
}

D2con_instance_transform& d2con_instance_transform()
{
    static D2con_instance_transform transform;
    return transform;
}

// The whole state is saved before anything is changed, so guards can be nested and each puts back
// what it found. Only the outermost guard, which finds active at 0, sets the identity; an inner
// one keeps the outer matrix to build on.
D2con_instance_transform_guard::D2con_instance_transform_guard(bool clear_colour)
    : saved_(d2con_instance_transform())
{
    D2con_instance_transform& t = d2con_instance_transform();
    if (t.active == 0) {
        t.matrix = GDGMatrix::identity();
        t.active = 1;
        t.mode = 2;
        if (clear_colour)
            t.color = 0x01000000u;
    }
}

D2con_instance_transform_guard::~D2con_instance_transform_guard() { d2con_instance_transform() = saved_; }

namespace {
// Holds references to the record and the visitor, so it must not outlive the walk call that makes
// it.
struct Walk {
    const D2con_graphinst_rec& record;
    D2con_gi_visit which;
    int32_t action_number;
    const std::function<bool(const D2con_gi_el_id&, const GDGMatrix&)>& visit;

    bool dissolved_by_action(const D2con_gi_el_id& id) const
    {
        // The two lists run in parallel: an entry matches only if both its id and its action
        // number do. The count is also held to the capacity, so a larger count cannot read past
        // the arrays.
        for (int n = 0; n < record.valued_count && n < D2con_graphinst_rec::list_capacity; ++n)
            if (record.valued_ids[static_cast<std::size_t>(n)] == id &&
                record.valued_values[static_cast<std::size_t>(n)] == action_number)
                return true;
        return false;
    }
    bool visited(const D2con_gi_el_id& id) const
    {
        switch (which) {
        case D2con_gi_visit::all:
            return true;
        case D2con_gi_visit::dissolved_by:
            return dissolved_by_action(id);
        case D2con_gi_visit::free:
            break;
        }
        return record.lacks_deleted_id(id) && record.lacks_dissolved_id(id);
    }
    // One row of `count` positions from `first`, starting under `start`.
    bool row(int further, int16_t j, int first, int count, const GDGMatrix& start) const
    {
        // Position i lies under step1 applied i times to start. With first = 1 and count = 3 the
        // visits are step1*start and step1*step1*start. Since a single step is made before the
        // first visit, first may only be 0 or 1.
        GDGMatrix m = start;
        for (int i = first; i < count; ++i) {
            if (i > 0)
                m = GDGMatrixMultiply(record.step1, m);
            const D2con_gi_el_id id = d2con_position_id(further, static_cast<int16_t>(i), j);
            // A skipped position has still advanced m, so the positions after it keep their
            // places.
            if (visited(id) && !visit(id, m))
                return false;
        }
        return true;
    }
};
}  // namespace

// Returns false only if the visitor stopped the walk; a record without positions gives true. With
// count1 = 3, count2 = 2 and no extra rows, the visits (i, j) are (1,0), (2,0), (0,1), (1,1) and
// (2,1): position (0,0) is left out.
bool d2con_graphinst_walk(const D2con_graphinst_rec& record, const GDGMatrix& start, D2con_gi_visit which,
                          int32_t action_number,
                          const std::function<bool(const D2con_gi_el_id&, const GDGMatrix&)>& visit)
{
    const Walk walk{record, which, action_number, visit};
    GDGMatrix m = start;
    for (int j = 0; j < record.count2; ++j) {
        // step2 is the right-hand factor here, while step1 is the left-hand one in a row. Matrix
        // products do not commute in general, so the order of the factors must stay.
        if (j > 0)
            m = GDGMatrixMultiply(m, record.step2);
        const auto row_j = static_cast<int16_t>(j);
        if (!walk.row(-1, row_j, j == 0 ? 1 : 0, record.count1, m))
            return false;
        for (int k = 0; k < D2con_graphinst_rec::extra_capacity; ++k) {
            const auto at = static_cast<std::size_t>(k);
            if (!walk.row(k, row_j, 0, record.extra_counts[at], GDGMatrixMultiply(record.extra_steps[at], m)))
                return false;
        }
    }
    return true;
}

// All positions are searched, including deleted and dissolved ones, and the matrix is relative to
// the identity. If the id is not met, which includes (0,0) of the main rows, the result is false
// and *matrix stays untouched.
bool d2con_graphinst_position_matrix(const D2con_graphinst_rec& record, const D2con_gi_el_id& id, GDGMatrix* matrix)
{
    bool found = false;
    d2con_graphinst_walk(record, GDGMatrix::identity(), D2con_gi_visit::all, 0,
                         [&](const D2con_gi_el_id& at, const GDGMatrix& m) {
                             if (at != id)
                                 return true;
                             *matrix = m;
                             found = true;
                             return false;
                         });
    return found;
}

D2con_gi_nearest d2con_graphinst_nearest(D2con_graphinst_rec& record, const std::function<double(Zor_object*)>& measure,
                                         const std::function<bool(Zor_object*)>& accepts)
{
    D2con_gi_nearest best;
    const std::vector<Zor_object*> members = record.member_list();
    D2con_instance_transform_guard guard(false);
    const GDGMatrix start = d2con_instance_transform().matrix;
    int counted = 0;
    d2con_graphinst_walk(record, start, D2con_gi_visit::free, 0, [&](const D2con_gi_el_id& id, const GDGMatrix& m) {
        for (Zor_object* member : members) {
            // Set anew for each member, so that a change made by the previous callback does not
            // carry over.
            d2con_instance_transform().matrix = m;
            const double d = measure(member);
            ++counted;
            // On equal distances the earlier member stays, and accepts is asked only about a
            // member that would win. member_count is the running number of measurements: with two
            // members, the first one at the second visited position has 3.
            if (d < best.distance && (!accepts || accepts(member))) {
                best.distance = d;
                best.id = id;
                best.member = member;
                best.member_count = counted;
            }
        }
        return true;
    });
    return best;
}

bool d2con_graphinst_all_inside(D2con_graphinst_rec& record, const std::function<bool(Zor_object*)>& inside)
{
    const std::vector<Zor_object*> members = record.member_list();
    if (members.empty())
        return false;
    D2con_instance_transform_guard guard(false);
    const GDGMatrix start = d2con_instance_transform().matrix;
    bool any = false;
    const bool all = d2con_graphinst_walk(record, start, D2con_gi_visit::free, 0,
                                          [&](const D2con_gi_el_id&, const GDGMatrix& m) {
                                              any = true;
                                              for (Zor_object* member : members) {
                                                  d2con_instance_transform().matrix = m;
                                                  if (!inside(member))
                                                      return false;
                                              }
                                              return true;
                                          });
    // The walk also gives true when no position is free, so any is needed to answer false in that
    // case.
    return all && any;
}
