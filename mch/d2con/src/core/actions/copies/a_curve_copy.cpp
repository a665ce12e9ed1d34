// Copies of ellipses and lines: moved by a vector into the world it carries
// to, or mirrored at the endless line through a line's ends. A copy takes
// the properties of its source that the user left out, once, when it is
// made; an ellipse copy may be made a full ellipse.

#include "actions/common/a_action.h"
#include "actions/copies/a_copy.h"

#include "d2con_core/d2con_classes_actions_ellips.h"
#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/s_curve_compute.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_par.h"
#include "gdglib/gdg_matrix.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include <cmath>
#include <optional>

namespace {

// ---- Ellipses ------------------------------------------------------------

void copy_ellipse(Zor_action* action, zor_node_rec* end_node, const D2con_ellips_rec& source, const GDGMatrix& m,
                  Zor_object* world, zor_boolean& ok)
{
    // Unequal scales in the source's world refuse the copy before a result is opened. A source
    // without a world record passes this test.
    const world_2d_rec* w = d2con_world_record_of(source.world);
    if (w != nullptr && !w->check_equal_scales()) {
        ok = false;
        return;
    }
    // Both questions are put before the result is opened and written; the answers are used at the
    // end, once the transformed record is in place.
    const bool take_spec = d2con_takes_prop(action, &n_d2con_ellips_spec);
    const bool take_axes = d2con_takes_prop(action, &n_d2con_ellips_axes);
    D2con_result<D2con_ellips> result{action};
    if (!result)
        return;
    result->assign_transformed(source, m);
    // A moved copy goes into the world its vector carries to. A mirror image passes null here and
    // keeps the world that the transformed record has.
    if (world != nullptr)
        result->world = world;
    result->arc = result->is_arc();
    // A full ellipse keeps the sense of the arc it was made from.
    if (result->arc && action->select_enum_par(end_node) == &n_d2con_isellips_is_ellips) {
        // The sense is the sign of the transformed angle, not of the source's, and has to be read
        // before arc_angle is overwritten. An arc_angle of -1.2 gives start M_PI and -2 M_PI; 1.2
        // or 0 gives start 0 and 2 M_PI.
        const bool counter_clockwise = result->arc_angle >= 0.0;
        result->start_angle = counter_clockwise ? 0.0 : M_PI;
        result->arc_angle = counter_clockwise ? 2.0 * M_PI : -2.0 * M_PI;
        // The orientation and the arc flag are stored values that follow from the angles, so both
        // are renewed after the angles change.
        result->update_orientation();
        result->arc = result->is_arc();
    }
    if (take_spec)
        result->style.COPY(&source.style, 0);
    if (take_axes)
        result->axes = source.axes;
}

// ---- Lines -----------------------------------------------------------------

void copy_line(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& source, const GDGMatrix& m,
               Zor_object* world)
{
    // The action may be null when a line is computed without one; then no property is taken over
    // and just the geometry and the world are set.
    const bool take_end = action != nullptr && d2con_takes_prop(action, &n_d2con_line_end);
    const bool take_spec = action != nullptr && d2con_takes_prop(action, &n_d2con_line_spec);
    result.assign_transformed(source, m);
    if (world != nullptr)
        result.world = world;
    if (take_end)
        result.constr_type = source.constr_type;
    if (take_spec)
        result.style.COPY(&source.style, 0);
}

}  // namespace

void D2con_ellips_copyellips::EXECUTE(zor_boolean& ok)
{
    // Both parameters are read before ok is tested, and no result is opened until both are there,
    // so a failed input leaves the result alone.
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_ellips_copyellips_e, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_ellips_copyellips_v, ok);
    if (!ok || e == nullptr || v == nullptr)
        return;
    copy_ellipse(this, &n_d2con_ellips_copyellips_end, *e, v->matrix, v->world2, ok);
}

void D2con_ellips_mirrorellip::EXECUTE(zor_boolean& ok)
{
    const D2con_ellips_rec* e = d2con_ellips_par(this, &n_d2con_ellips_mirrorellip_e, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_ellips_mirrorellip_mirror, ok);
    if (!ok || e == nullptr || mirror == nullptr)
        return;
    // Without a matrix the ellipse is not touched, and ok stays as d2con_mirror_matrix left it.
    if (const std::optional<GDGMatrix> m = d2con_mirror_matrix(*mirror, ok))
        copy_ellipse(this, &n_d2con_ellips_mirrorellip_end, *e, *m, nullptr, ok);
}

// Moving a line has no failing case here, so ok ends true whatever it was before, and the last
// flag has no effect.
void d2con_compute_line_copyline(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                 const D2con_copy_rec& vector, zor_boolean& ok, bool)
{
    copy_line(action, result, line, vector.matrix, vector.world2);
    ok = true;
}

void d2con_compute_line_mirrorline(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& line,
                                   const D2con_line_rec& mirror, zor_boolean& ok, bool report)
{
    // A silent caller gets its failure here, before d2con_mirror_matrix could raise message 9 for
    // the same line. With report set, the line goes on to that function and the message appears.
    if (!report && GDGVectorIsNull(GDGVector(mirror.s_vec.x, mirror.s_vec.y, 0.0))) {
        ok = false;
        return;
    }
    if (const std::optional<GDGMatrix> m = d2con_mirror_matrix(mirror, ok))
        copy_line(action, result, line, *m, nullptr);
}

void D2con_line_copyline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_line_copyline_l, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_line_copyline_v, ok);
    if (!ok || l == nullptr || v == nullptr)
        return;
    D2con_result<D2con_line> result{this};
    if (result)
        d2con_compute_line_copyline(this, *result.get(), *l, *v, ok, true);
}

void D2con_line_mirrorline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_line_mirrorline_l, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_line_mirrorline_mirror, ok);
    if (!ok || l == nullptr || mirror == nullptr)
        return;
    // An empty result ends the command without a computation and without a change to ok.
    D2con_result<D2con_line> result{this};
    if (result)
        d2con_compute_line_mirrorline(this, *result.get(), *l, *mirror, ok, true);
}

// Left out, the copy keeps the kind of its source.
zor_boolean D2con_ellips_copyellips_end::SKIP(Zor_action*)
{
    // copy_ellipse reacts to the full-ellipse value alone, so this default changes nothing: a full
    // source stays full even though the value set here says arc.
    set_enum(&n_d2con_isellips_is_elliptic_arc);
    return true;
}

zor_boolean D2con_ellips_mirrorellip_end::SKIP(Zor_action*)
{
    // The mirror image follows the same rule as the moved copy: the arc value means no conversion.
    set_enum(&n_d2con_isellips_is_elliptic_arc);
    return true;
}
