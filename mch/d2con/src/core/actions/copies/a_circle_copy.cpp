// Copies of circles and arcs: moved by a vector into the world it carries
// to, or mirrored at the endless line through a line's ends. The result
// record takes the source through its own copy request; an arc copy may be
// made a full circle, and the copy takes the properties of its source that
// the user left out, once, when it is made.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "actions/copies/a_copy.h"
#include "d2con_core/s_circle_copy.h"

#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_mirror_matrix.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include <cmath>

namespace {

void place(Zor_action* action, zor_node_rec* node, D2con_cir_rec& result, const D2con_cir_rec& source,
           D2con_copy_request& request, const zor_node_rec* end, zor_boolean& ok)
{
    request.source = &source;
    result.handle_node_event(node, &request);
    result.update_arc_flag();
    ok = ok && request.ok;
    if (!ok)
        return;
    // A full circle keeps the sense of the arc it was made from.
    if (result.arc && end == &n_d2con_iscircle_is_circle) {
        const bool counter_clockwise = result.arc_angle >= 0.0;
        result.start_angle = counter_clockwise ? 0.0 : M_PI;
        result.arc_angle = counter_clockwise ? GDG_2PI : -GDG_2PI;
        result.update_orientation();
        result.update_arc_flag();
    }
    if (action == nullptr)
        return;
    if (d2con_takes_prop(action, &n_d2con_circle_spec))
        result.style.COPY(&source.style, 0);
    if (d2con_takes_prop(action, &n_d2con_circle_axes))
        result.axes = source.axes;
}

}  // namespace

void d2con_compute_circle_copycircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                     const D2con_copy_rec& vector, const zor_node_rec* end, zor_boolean& ok,
                                     bool)
{
    D2con_copy_request request;
    request.matrix = vector.matrix;
    request.world = vector.world2;
    place(action, &n_d2con_circle_copycircle, result, source, request, end, ok);
}

void d2con_compute_circle_mirrorcircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                       const D2con_line_rec& mirror, const zor_node_rec* end, zor_boolean& ok,
                                       bool report)
{
    const GDGVector direction(mirror.s_vec.x, mirror.s_vec.y, 0.0);
    if (GDGVectorIsNull(direction)) {
        if (report)
            d2con_report(9, "Begin- and endpoint are the same", ok);
        ok = false;
        return;
    }
    D2con_copy_request request;
    request.matrix = d2con_line_reflection(mirror.start, GDGVectorNormalize(direction));
    place(action, &n_d2con_circle_mirrorcircl, result, source, request, end, ok);
}

void D2con_circle_copycircle::EXECUTE(zor_boolean& ok)
{
    const zor_node_rec* end = select_enum_par(&n_d2con_circle_copycircle_end);
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_circle_copycircle_c, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_circle_copycircle_v, ok);
    if (!ok || c == nullptr || v == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (result)
        d2con_compute_circle_copycircle(this, *result.get(), *c, *v, end, ok, true);
}

void D2con_circle_mirrorcircl::EXECUTE(zor_boolean& ok)
{
    const zor_node_rec* end = select_enum_par(&n_d2con_circle_mirrorcircl_end);
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_circle_mirrorcircl_c, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_circle_mirrorcircl_mirror, ok);
    if (!ok || c == nullptr || mirror == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (result)
        d2con_compute_circle_mirrorcircle(this, *result.get(), *c, *mirror, end, ok, true);
}
