// Repairs of the loops the region walk closes: loops without width are told
// from slivers, and joints where the pieces miss each other by a few
// tolerances are closed.

#include "region/gdg_region_walk.h"

#include "gdglib/gdg_tolerance.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double distance_to(const GDGObject& o, const GDGVector& p)
{
    return gdg_point_distance(GDGObjectPointAt[o.type](&o, GDGObjectNearestParameter[o.type](&o, p)), p);
}

// A point of the list stands for a corner of one curve and a crossing or
// foot on the other up to a few tolerances apart (at a coarse precision,
// where a corner lies within the tolerance of the other curve's side), so
// the pieces that meet there may miss each other by more than the
// tolerance. The joints that do are listed from the last.
std::vector<uint32_t> wide_joints(const GDGCurve& loop)
{
    std::vector<uint32_t> out;
    const uint32_t n = loop.count;
    for (uint32_t k = n; k-- > 0;) {
        const GDGObject& a = loop.body->objects[k];
        const GDGObject& b = loop.body->objects[(k + 1) % n];
        const GDGVector e = GDGObjectPointAt[a.type](&a, a.length);
        const GDGVector s = GDGObjectPointAt[b.type](&b, 0.0);
        if (!GDGVectorEqual(e, s) && gdg_point_distance(e, s) < 4 * gdg_length_tolerance)
            out.push_back(k);
    }
    return out;
}


} // namespace

// Whether the loop has no width: every object's start and middle lie within
// the tolerance (twice, for the sampling of curved sides) of another part of
// it. A small area alone also takes in slivers a few tolerances wide, which
// are region.
bool gdg_region_loop_is_thin(const GDGCurve& loop)
{
    const uint32_t n = loop.count;
    const double limit = 2 * gdg_length_tolerance;
    for (uint32_t i = 0; i < n; ++i) {
        const GDGObject& o = loop.body->objects[i];
        const GDGVector start = GDGObjectPointAt[o.type](&o, 0.0);
        const GDGVector middle = GDGObjectPointAt[o.type](&o, o.length / 2);
        const uint32_t before = (i + n - 1) % n;
        bool start_near = n < 3, middle_near = false;
        for (uint32_t j = 0; j < n && !(start_near && middle_near); ++j) {
            if (j == i)
                continue;
            const GDGObject& other = loop.body->objects[j];
            if (!middle_near && distance_to(other, middle) < limit)
                middle_near = true;
            if (!start_near && j != before && distance_to(other, start) < limit)
                start_near = true;
        }
        if (!start_near || !middle_near)
            return false;
    }
    return true;
}

// Closes the wide joints: a line across each keeps the area exact (it runs
// along the true boundary, between the corner and the crossing); where such
// a line would cross the loop, a line beside the joint ends on its
// neighbour instead. A loop that neither makes sound stays as it was.
void gdg_region_close_wide_joints(GDGCurve& loop)
{
    // One or two pieces a few tolerances long between such points, whose
    // neighbours meet without them, are a spur walked there and back: no
    // boundary, they go.
    const double spur = 8 * gdg_length_tolerance;
    for (uint32_t k = loop.count; k-- > 0 && loop.count > 3;) {
        const uint32_t n = loop.count;
        if (k >= n)
            continue;
        const GDGObject& prev = loop.body->objects[(k + n - 1) % n];
        const GDGVector pe = GDGObjectPointAt[prev.type](&prev, prev.length);
        for (uint32_t m = 1; m <= 2; ++m) {
            bool short_run = true;
            for (uint32_t q = 0; q < m; ++q)
                short_run = short_run && loop.body->objects[(k + q) % n].length < spur;
            const GDGObject& next = loop.body->objects[(k + m) % n];
            if (!short_run || !GDGVectorEqual(pe, GDGObjectPointAt[next.type](&next, 0.0)))
                continue;
            const GDGObject& first = loop.body->objects[k];
            if (GDGVectorEqual(pe, GDGObjectPointAt[first.type](&first, 0.0)) && m == 1)
                break; // a short piece that joins its neighbours is boundary
            std::vector<uint32_t> gone;
            for (uint32_t q = 0; q < m; ++q)
                gone.push_back((k + q) % n);
            std::sort(gone.rbegin(), gone.rend());
            for (const uint32_t g : gone)
                loop.remove_object(g);
            break;
        }
    }
    const std::vector<uint32_t> joints = wide_joints(loop);
    if (joints.empty())
        return;
    GDGCurve bridged = GDGCurveCopy(&loop);
    for (const uint32_t k : joints) {
        const GDGObject& a = bridged.body->objects[k];
        const GDGObject& b = bridged.body->objects[(k + 1) % bridged.count];
        const GDGVector e = GDGObjectPointAt[a.type](&a, a.length);
        const GDGVector s = GDGObjectPointAt[b.type](&b, 0.0);
        GDGLine bridge = GDGLineSet(e, GDGVectorSub(s, e));
        GDGObject o = GDGObjectConstructCopy[GDGLINE](&bridge, nullptr);
        if (k + 1 == bridged.count)
            GDGCurveAppendObject(&bridged, &o);
        else
            GDGCurveInsertObject(&bridged, &o, k + 1);
    }
    if (gdg_region_loop_sound_in_place(bridged)) {
        GDGCurveDestruct(&loop);
        loop = bridged;
        return;
    }
    GDGCurveDestruct(&bridged);
    GDGCurve moved = GDGCurveCopy(&loop);
    const uint32_t n = moved.count;
    for (const uint32_t k : joints) {
        GDGObject& a = moved.body->objects[k];
        GDGObject& b = moved.body->objects[(k + 1) % n];
        const GDGVector e = GDGObjectPointAt[a.type](&a, a.length);
        const GDGVector s = GDGObjectPointAt[b.type](&b, 0.0);
        if (b.type == GDGLINE && b.length > 8 * gdg_length_tolerance)
            gdg_line_move_end(b, true, e);
        else if (a.type == GDGLINE && a.length > 8 * gdg_length_tolerance)
            gdg_line_move_end(a, false, s);
    }
    for (uint32_t k = 0; k < n; ++k)
        moved.body->breakpoints[k + 1] = moved.body->breakpoints[k] + moved.body->objects[k].length;
    for (uint32_t k = 0; k < n; ++k)
        moved.classify_join(k);
    // Neither way gives a sound loop: the walk reports the open one.
    if (gdg_region_loop_sound_in_place(moved)) {
        GDGCurveDestruct(&loop);
        loop = moved;
    } else {
        GDGCurveDestruct(&moved);
    }
}
