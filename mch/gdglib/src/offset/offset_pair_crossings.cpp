// Bounded crossings of lines and arcs in the plane, as the generic bounded
// intersector finds them: its carrier entries' arithmetic, its range
// filter and its snapping, in that order, on each point.

#include "offset/offset_pair_crossings.h"

#include "ops/circle_meet.h"
#include "ops/gdg_ops.h"
#include "ops/line_circle_meet.h"

#include "gdglib/gdg_tolerance.h"


namespace {

bool arc_in_range(const GDGObject& o, double t) { return GDGArcParameterInRange(&o, t, 0.0, o.length); }

// The crossings of line lo and arc co as the line and arc pair entry finds
// them, each kept where it lies on both: the line's range first, the arc's
// parameter only then. line_first: lo is the first operand.
void line_arc(const GDGObject& lo, const GDGObject& co, bool line_first, GDGIntersections& list)
{
    gdg_line_circle_carriers_meet(lo, *co.arc(), [&](double tl, const GDGVector& p, GDGIntersectionKind kind) {
        if (!gdg_in_range(tl, 0.0, lo.length))
            return;
        const double tc = GDGArcParameterOf(&co, p);
        if (!arc_in_range(co, tc))
            return;
        const double sl = GDGObjectSnapParameter(&lo, tl), sc = GDGObjectSnapParameter(&co, tc);
        if (line_first)
            list.append(sl, sc, kind);
        else
            list.append(sc, sl, kind);
    });
}

} // namespace

void gdg_lines_arcs_crossings(const GDGObject& a, const GDGObject& b, GDGIntersections& list)
{
    if (a.type == GDGLINE && b.type == GDGLINE) {
        GDGIntersections local;
        if (!GDGIntersectLineLine(&a, &b, &local))
            return;
        if (local.coincident) {
            GDGObjectIntersectBounded(&a, &b, &list);
            return;
        }
        for (uint32_t i = 0; i < local.count; ++i)
            if (gdg_in_range(local.params1[i], 0.0, a.length) && gdg_in_range(local.params2[i], 0.0, b.length))
                list.append(GDGObjectSnapParameter(&a, local.params1[i]), GDGObjectSnapParameter(&b, local.params2[i]),
                            local.kinds[i]);
        return;
    }
    if (a.type == GDGARC && b.type == GDGARC) {
        // As the bounded intersector takes two arcs: a carrier point off the
        // first arc is dropped before its angle on the second is taken.
        bool same = false;
        GDGIntersections kept;
        const auto keep = [&](const GDGVector& p, GDGIntersectionKind kind) {
            const double t1 = GDGArcParameterOf(&a, p);
            if (!arc_in_range(a, t1))
                return;
            const double t2 = GDGArcParameterOf(&b, p);
            if (arc_in_range(b, t2))
                kept.append(t1, t2, kind);
        };
        if (!gdg_circle_carriers_meet(*a.arc(), *b.arc(), same, keep))
            return;
        if (same) {
            // One carrier: the ends of each on the other, as the intersector has them.
            GDGObjectIntersectBounded(&a, &b, &list);
            return;
        }
        for (uint32_t i = 0; i < kept.count; ++i)
            list.append(GDGObjectSnapParameter(&a, kept.params1[i]), GDGObjectSnapParameter(&b, kept.params2[i]),
                        kept.kinds[i]);
        return;
    }
    if (a.type == GDGLINE && b.type == GDGARC)
        line_arc(a, b, true, list);
    else if (a.type == GDGARC && b.type == GDGLINE)
        line_arc(b, a, false, list);
    else
        GDGObjectIntersectBounded(&a, &b, &list);
}
