// The mirror images of a point: at a point and at the endless line through
// a line's ends, which keep the source's world, and the copy by a vector,
// which lies in the world the vector carries to.

#include "actions/common/a_element.h"

#include "d2con_values/s_mirror_matrix.h"
#include "gdglib/gdg_matrix.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_core/d2con_classes_actions_point.h"

namespace {

void place_mirrored(Zor_action* action, const D2con_point_rec& p, const GDGMatrix& m)
{
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    result->assign_transformed(p, m);
}

}  // namespace

void D2con_point_mirrorpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_mirrorpoint_p, ok);
    const D2con_point_rec* mirror = d2con_point_par(this, &n_d2con_point_mirrorpoint_mirror, ok);
    if (p == nullptr || mirror == nullptr)
        return;
    place_mirrored(this, *p, d2con_point_reflection(mirror->get_point()));
}

void D2con_point_mirrorline::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_mirrorline_p, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_point_mirrorline_mirror, ok);
    if (p == nullptr || mirror == nullptr)
        return;
    const GDGVector direction(mirror->s_vec.x, mirror->s_vec.y, 0.0);
    if (GDGVectorIsNull(direction)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    place_mirrored(this, *p, d2con_line_reflection(mirror->start, GDGVectorNormalize(direction)));
}

void D2con_point_copypoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_copypoint_p, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_point_copypoint_v, ok);
    if (p == nullptr || v == nullptr)
        return;
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->assign_transformed(*p, v->matrix);
    // The copy lies in the world the vector carries to.
    if (v->world2 != nullptr)
        result->world = v->world2;
}
