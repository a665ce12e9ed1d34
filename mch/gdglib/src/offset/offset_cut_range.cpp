// Removing a run of objects from a curve, with the neighbours of the run
// optionally cut to meet where it was.

#include "gdglib/gdg_offset.h"

#include <vector>

void GDGCurveCutRange(GDGCurve& curve, double end_parameter, double start_parameter, uint32_t first, uint32_t last,
                      bool cut_before, bool cut_after, bool classify)
{
    const uint32_t n = curve.count;
    if (n == 0 || first >= n || last > n)
        return;
    const bool closed = curve.is_closed();
    // A run that wraps past the end needs a closed curve.
    if (last < first && !closed)
        return;
    const uint32_t removed = last >= first ? last - first : last + n - first;
    if (removed >= n) {
        GDGCurveDestruct(&curve);
        return;
    }
    GDGCurveBody& b = *curve.body;
    // The kept objects in their new order and the position after which the
    // run was (the closing joint when the run sat at an end).
    std::vector<uint32_t> kept;
    kept.reserve(n - removed);
    uint32_t joint = 0;
    if (last < first) {
        for (uint32_t i = last; i < first; ++i)
            kept.push_back(i);
        joint = static_cast<uint32_t>(kept.size()) - 1;
    } else {
        for (uint32_t i = 0; i < first; ++i)
            kept.push_back(i);
        for (uint32_t i = last; i < n; ++i)
            kept.push_back(i);
        joint = first > 0 ? first - 1 : static_cast<uint32_t>(kept.size()) - 1;
    }
    // The neighbours of the run; on an open curve only those that exist.
    const bool has_before = closed || first > 0;
    const bool has_after = closed || last < n;
    if (cut_before && has_before) {
        GDGObject& o = b.objects[(first + n - 1) % n];
        GDGObjectSetLength[o.type](&o, end_parameter);
    }
    if (cut_after && has_after) {
        GDGObject& o = b.objects[last % n];
        GDGObjectSetStart[o.type](&o, start_parameter);
    }
    for (uint32_t k = 0; k < removed; ++k) {
        GDGObject& o = b.objects[(first + k) % n];
        if (!o.borrowed)
            GDGObjectDestruct(&o);
    }

    GDGCurve r = NULLGDGCurve;
    const auto m = static_cast<uint32_t>(kept.size());
    GDGCurveResize(&r, m);
    GDGCurveBody& rb = *r.body;
    rb.breakpoints[0] = 0.0;
    for (uint32_t k = 0; k < m; ++k) {
        rb.objects[k] = b.objects[kept[k]];
        rb.breakpoints[k + 1] = rb.breakpoints[k] + rb.objects[k].length;
        rb.joins[k] = b.joins[kept[k]];
    }
    rb.flags = b.flags;
    rb.joins[joint] = -1;
    void* extra = curve.extra;
    curve.extra = nullptr;
    GDGCurveFree(&curve);
    curve = r;
    curve.extra = extra;
    if (classify)
        curve.classify_join(joint);
    curve.update_closed();
}
