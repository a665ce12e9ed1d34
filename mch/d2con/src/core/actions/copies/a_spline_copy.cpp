// Copies of splines: moved by a vector into the world it carries to, or
// mirrored at the endless line through a line's ends. A copy whose style
// the user did not give takes its source's, once, when it is made.

#include "actions/common/a_action.h"
#include "actions/copies/a_copy.h"
#include "actions/splines/a_spline.h"

#include "d2con_core/d2con_classes_actions_spline.h"
#include "d2con_core/o_spline.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_matrix.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"

namespace {

// The source's curve carried by m; the copy lies in `world` when there is
// one, else in the source's world.
void place_copy(Zor_action* action, const D2con_spline_rec& source, const GDGMatrix& m, Zor_object* world)
{
    const bool take_style = d2con_takes_prop(action, &n_d2con_spline_spec);
    D2con_result<D2con_spline> result{action};
    if (!result)
        return;
    GDGNurbs curve = source;
    curve.transform(m);
    static_cast<GDGNurbs&>(*result.get()) = std::move(curve);
    result->param_code = source.param_code;
    result->copy_world(source);
    if (world != nullptr)
        result->world = world;
    if (take_style)
        result->style.COPY(&source.style, 0);
}

}  // namespace

void D2con_spline_copyspline::EXECUTE(zor_boolean& ok)
{
    const D2con_spline_rec* s = d2con_spline_par(this, &n_d2con_spline_copyspline_sp, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_spline_copyspline_v, ok);
    if (!ok || s == nullptr || v == nullptr)
        return;
    place_copy(this, *s, v->matrix, v->world2);
}

void D2con_spline_mirrorsplin::EXECUTE(zor_boolean& ok)
{
    const D2con_spline_rec* s = d2con_spline_par(this, &n_d2con_spline_mirrorsplin_sp, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_spline_mirrorsplin_mirror, ok);
    if (!ok || s == nullptr || mirror == nullptr)
        return;
    if (const std::optional<GDGMatrix> m = d2con_mirror_matrix(*mirror, ok))
        place_copy(this, *s, *m, nullptr);
}
