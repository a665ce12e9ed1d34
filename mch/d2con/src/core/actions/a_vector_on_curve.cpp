// The vector along a curve: from the first position on a line to the
// n-th step towards the second, turned with the tangent when asked, turned
// by a fixed angle, offset along the tangent and the normal, and scaled;
// the same computation for every copy number of a group copy.

#include "actions/a_element.h"
#include "actions/a_vector.h"

#include "d2con_core/s_globals.h"
#include "d2con_core/s_vector_on_curve.h"
#include "d2con_values/s_mirror_matrix.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_values/v_an_rec.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double least_scale = 0.001;
constexpr double most_scale = 1000.0;

// The curve length from the line's start of a position object: a length,
// a proportion or the foot of a point. An angle names no place on a line.
bool curve_position(const D2con_line_rec& line, Zor_object* length, Zor_object* prop, Zor_object* point,
                    double* s)
{
    if (length != nullptr) {
        *s = globals_d2con_length_value(length);
        return true;
    }
    if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(prop)) {
        *s = p->get_prop() * line.length();
        return true;
    }
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(point)) {
        *s = GDGVectorDot(GDGVectorSub(p->get_point(), line.start), line.s_vec) / line.length();
        return true;
    }
    return false;
}

double angle_value(Zor_object* angle)
{
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(angle);
    return a != nullptr ? a->get_value() : 0.0;
}

// Reads the inputs of the action: false, with the action failed, when they
// do not name two places on a line.
bool read_inputs(Zor_action* action, D2con_along_line& in, zor_boolean& ok)
{
    const D2con_line_rec* line =
        d2con_line_of_branches(action,
                               {&n_d2con_vector_on_curve_2D_on_el_li, &n_d2con_vector_on_curve_2D_on_el_ci,
                                &n_d2con_vector_on_curve_2D_on_el_el, &n_d2con_vector_on_curve_2D_on_el_co,
                                &n_d2con_vector_on_curve_2D_on_el_s},
                               ok);
    if (line == nullptr)
        return false;
    if (GDGVectorIsNull(line->s_vec) || action->select_obj_par(&n_d2con_vector_on_curve_2D_p1_an) != nullptr ||
        action->select_obj_par(&n_d2con_vector_on_curve_2D_p2_an) != nullptr) {
        d2con_report_wrong_type(ok);
        return false;
    }
    in.line = line;
    if (!curve_position(*line, action->select_obj_par(&n_d2con_vector_on_curve_2D_p1_le),
                        action->select_obj_par(&n_d2con_vector_on_curve_2D_p1_pr),
                        action->select_obj_par(&n_d2con_vector_on_curve_2D_p1_point), &in.s1) ||
        !curve_position(*line, action->select_obj_par(&n_d2con_vector_on_curve_2D_p2_le),
                        action->select_obj_par(&n_d2con_vector_on_curve_2D_p2_pr),
                        action->select_obj_par(&n_d2con_vector_on_curve_2D_p2_point), &in.s2)) {
        ok = false;
        return false;
    }
    if (const D2con_point_rec* ref = zor_par_record<D2con_point>(action, &n_d2con_vector_on_curve_2D_refpoint)) {
        in.has_refpoint = true;
        in.refpoint = ref->get_point();
    }
    in.wz = angle_value(action->select_obj_par(&n_d2con_vector_on_curve_2D_wz));
    in.dx = d2con_length_value(action->select_obj_par(&n_d2con_vector_on_curve_2D_dx));
    in.dy = d2con_length_value(action->select_obj_par(&n_d2con_vector_on_curve_2D_dy));
    Zor_object* scale = action->select_obj_par(&n_d2con_vector_on_curve_2D_scale);
    in.scale = scale != nullptr ? d2con_length_value(scale) : 1.0;
    return true;
}

// Computes the vector of copy n of the action into r.
void compute_nth(Zor_action* action, int32_t n, D2con_copy_rec& r, zor_boolean& ok)
{
    if (!ok)
        return;
    r.reset();
    d2con_current_copy() = D2con_current_copy{};
    D2con_along_line in;
    if (read_inputs(action, in, ok) && !d2con_vector_along_line(in, n, r))
        ok = false;
}

}  // namespace

bool d2con_vector_along_line(const D2con_along_line& in, int32_t n, D2con_copy_rec& r)
{
    r.reset();
    d2con_current_copy() = D2con_current_copy{};
    const D2con_line_rec& line = *in.line;
    const double l = line.length();
    if (l == 0.0 || in.s1 < 0.0 || in.s2 < 0.0)
        return false;
    const GDGVector t = GDGVectorScale(line.s_vec, 1.0 / l);
    const double s = in.s1 + n * (in.s2 - in.s1);
    GDGVector h1 = line.point_at(in.s1 / l);
    GDGVector h2 = line.point_at(s / l);
    if (in.has_refpoint) {
        h2 = h2 + (in.refpoint - h1);
        h1 = in.refpoint;
    }
    // A line's tangent is the same everywhere: the copies do not turn with it.
    D2con_current_copy& current = d2con_current_copy();
    current.number = n;
    current.angle_abs = GDGVectorAngleXY(t) * 180.0 / 3.141592653589793;
    current.angle_rel = 0.0;
    current.length = s - in.s1;

    r.world = line.world;
    r.set_shift(h1, h2, line.world);
    r.adjust_to_target_world();
    // Nothing in the module reads the current copy yet, so every factor
    // counts the copies.
    const double factor = n;
    const double alpha = factor * in.wz;
    const GDGVector normal(-t.y, t.x, 0.0);
    const GDGVector offset = t * (factor * in.dx) + normal * (factor * in.dy);
    const double given = std::fabs(in.scale);
    const double scale = std::clamp((n - 1) * (given - 1.0) + given, least_scale, most_scale);

    // The fields describe the turn; the matrix also holds the scale and the
    // offset.
    r.m1 = t;
    r.m2 = GDGVector(0.0, 0.0, alpha);
    r.set_kind(static_cast<uint8_t>(r.kind | copy_rec::rotation));
    r.angle = alpha;
    r.matrix = GDGMatrixMultiply(d2con_rotation_about(h2, alpha), r.matrix);
    r.matrix = GDGMatrixMultiply(GDGMatrixScaling(scale, scale, scale), r.matrix);
    r.matrix = GDGMatrixMultiply(GDGMatrixTranslation(offset), r.matrix);
    r.p2 = r.p2 + offset;
    return true;
}

void D2con_vector_on_curve_2D::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    D2con_result<D2con_vector> result{this};
    if (!result)
        return;
    compute_nth(this, 1, *result.get(), ok);
}

namespace {

// The record of copy n, and whether its computation worked; none for a
// wrong call.
D2con_copy_rec* nth_vector(Zor_action* action, int32_t n, bool* computed)
{
    *computed = false;
    if (action == nullptr || n <= 0) {
        mes_printf("ERROR: wrong call of function d2con_vector_create_nth_vector\n");
        return nullptr;
    }
    if (action->first_exec_on()) {
        mes_printf("ERROR: d2con_vector_create_nth_vector - this function should not be called in first_exec\n");
        return nullptr;
    }
    if (action->get_node() != &n_d2con_vector_on_curve_2D) {
        mes_printf("ERROR: d2con_vector_create_nth_vector - this function can not be used for action '%s'\n",
                   action->get_node() != nullptr && action->get_node()->name != nullptr ? action->get_node()->name
                                                                                         : "");
        return nullptr;
    }
    auto* record = new D2con_copy_rec;
    zor_boolean ok = true;
    compute_nth(action, n, *record, ok);
    if (!ok)
        mes_printf("ERROR:  d2con_vector_create_nth_vector - d2con_vector_on_curve_execute_D2 failed.\n");
    *computed = ok;
    return record;
}

}  // namespace

D2con_copy_rec* d2con_vector_create_nth_vector(Zor_action* action, int32_t n)
{
    bool computed = false;
    return nth_vector(action, n, &computed);
}

int d2con_vector_on_curve_copy(Zor_action* action, D2con_copy_context* context)
{
    if (context == nullptr)
        return 1;
    const int32_t n = context->copy_counter;
    bool computed = false;
    std::unique_ptr<D2con_copy_rec> nth(nth_vector(action, n, &computed));
    // A copy placed by a failed vector would lie on its source: none is.
    if (nth == nullptr || !computed) {
        mes_printf("ERROR: D2con_vector_on_curve_D2::multi_purpose - d2con_vector_create_nth_vector failed for copy "
                   "number %d\n",
                   n);
        context->ok = false;
        return 1;
    }
    if (context->transformation != nullptr)
        context->transformation->COPY(nth.get(), 0);
    return 1;
}
