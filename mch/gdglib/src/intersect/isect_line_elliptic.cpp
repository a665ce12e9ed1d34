// Carrier intersection of a line and an ellipse: the ellipse is stretched
// into a circle of its major radius and the line with it.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

bool GDGIntersectLineElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGLine& l = *a->line();
    const GDGElliptic& e = *b->elliptic();
    const double k = e.maj_radius / e.min_radius;
    GDGArc circle;
    const GDGObject circle_object = gdg_canonical_circle(circle, e.maj_radius, e.start_angle, e.arc_angle);
    const GDGVector d = GDGVectorSub(l.start, e.center);
    const GDGVector mapped_dir{GDGVectorDot(l.s_vec, e.frame[0]), k * GDGVectorDot(l.s_vec, e.frame[1]), 0.0};
    GDGLine mapped =
        GDGLineSet(GDGVector(GDGVectorDot(d, e.frame[0]), k * GDGVectorDot(d, e.frame[1]), 0.0), mapped_dir);
    const GDGObject line_object = GDGLineConstruct(&mapped, nullptr);
    const uint32_t first = list->count;
    const bool found = GDGIntersectLineArc(&line_object, &circle_object, list);
    // Circle parameters are ellipse parameters; line parameters shrink back by the stretch.
    const double stretch = GDGVectorParallel(mapped_dir, GDGYAxis)
                               ? k
                               : GDGVectorDot(GDGVectorNormalize(l.s_vec), e.frame[0]) /
                                     GDGVectorDot(GDGVectorNormalize(mapped_dir), GDGXAxis);
    for (uint32_t i = first; i < list->count; ++i)
        list->params1[i] /= stretch;
    return found;
}
