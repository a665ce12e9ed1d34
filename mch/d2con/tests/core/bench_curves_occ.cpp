// Fillets, tangent circles of a radius and trims of a model evaluated again
// after their inputs moved, and an interpolating spline, beside the bare
// geometry-library calls the commands make and beside OpenCASCADE on the
// same inputs, in one run:
//
//   - N corners of two lines for each family, every point relative to one
//     base point; the base point moves and each result is evaluated again
//     (the lines the commands read are made again on the way);
//   - the same work from the moved lines' records by gdglib alone;
//   - Geom2dGcc_Circ2d2TanRad (fillets, tangent circles) and
//     Geom2dAPI_InterCurveCurve (trims) on the same lines, each segment made
//     from the moved end points inside OpenCASCADE's timer, as the model
//     makes its lines inside its own;
//   - a cubic through M points by gdglib and by Geom2dAPI_Interpolate;
//   - the spline_interpol command through M points hanging on one base
//     point, evaluated again after it moved, beside both (OpenCASCADE's
//     array of points filled inside its timer).
//
// Prints one table line a goal (work, project, anchor, ratio, goal, met),
// the best of the rounds each, and fails when the results disagree. After
// each work's rounds, its first evaluations after one point was added on
// the world's origin and on the moved base point, beside the median of as
// many rounds of its kept replay.
//
//   d2con_curves_occ_bench [ROUNDS] [N] [M]

#include "bench_clock.h"
#include "bench_first_evaluations.h"
#include "obj_fixture.h"
#include "spline_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_spline_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_tree.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "basic_records/v_boolean.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <GCE2d_MakeSegment.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The two lines of a corner, both crossing at its point.
struct Corner {
    GDGVector at;
    double a1, a2;
};

// Corners on a grid, at angles of 40 to 97 degrees.
std::vector<Corner> corners(int n)
{
    std::vector<Corner> c;
    for (int k = 0; k < n; ++k) {
        const double a1 = 0.1 * (k % 7);
        c.push_back({GDGVector(20.0 * (k % 400), 20.0 * (k / 400), 0), a1, a1 + 0.7 + 0.25 * (k % 5)});
    }
    return c;
}

struct Model_corner {
    Zor_object* l1;
    Zor_object* l2;
    Zor_object* result;  // the circle, or for a trim its action's first line
    Zor_action* action;
};

enum class Family { fillet, tangent, trim };

Zor_object* line_across(Zor_object* base, const GDGVector& at, double angle)
{
    const double dx = 5.0 * std::cos(angle), dy = 5.0 * std::sin(angle);
    return d2con_create_line_pointpoint(d2con_create_point_relative(base, at.x - dx, at.y - dy, false),
                                        d2con_create_point_relative(base, at.x + dx, at.y + dy, false), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

std::vector<Model_corner> build(Family family, Zor_object* base, Zor_object* radius, const std::vector<Corner>& cs)
{
    std::vector<Model_corner> made;
    D2con_doubleboolean forward;
    forward.flag1 = true;
    forward.flag2 = true;
    for (const Corner& c : cs) {
        Model_corner m{line_across(base, c.at, c.a1), line_across(base, c.at, c.a2), nullptr, nullptr};
        switch (family) {
        case Family::fillet:
            m.result = d2con_create_with_pars(&n_d2con_circle_fillet, nullptr, 0,
                                              {{&n_d2con_circle_fillet_l1, m.l1},
                                               {&n_d2con_circle_fillet_l2, m.l2},
                                               {&n_d2con_circle_fillet_r, radius},
                                               {&n_d2con_circle_fillet_which, &forward}},
                                              false, false, true);
            break;
        case Family::tangent:
            m.result = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                              {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                               {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                               {&n_d2con_circle_tglineline_l1, m.l1},
                                               {&n_d2con_circle_tglineline_l2, m.l2},
                                               {&n_d2con_circle_tglineline_r, radius},
                                               {&n_d2con_circle_tglineline_pos, &forward}},
                                              false, false, true);
            break;
        case Family::trim: {
            Zor_action* a = d23bs_create_action(&n_d2con_trim_2lines, nullptr, 0, false, true);
            a->store_object_par(m.l1, &n_d2con_trim_2lines_l1);
            a->store_object_par(m.l2, &n_d2con_trim_2lines_l2);
            a->store_value_par(&forward, &n_d2con_trim_2lines_which);
            a->close(true, true);
            m.action = a;
            m.result = m.l1;
            break;
        }
        }
        if (m.result == nullptr) {
            mes_error_printf("a construction of the model failed\n");
            std::exit(2);
        }
        made.push_back(m);
    }
    return made;
}

// The point everything hangs on, moved along x by the length dx.
Zor_object* base_point(Zor_object* dx)
{
    return d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
                                  d2con_get_world_origin(d2con_get_first_world()), &n_d2con_point_relative_dx, dx,
                                  &n_d2con_point_relative_dy, obj_length(0.0), false, false, true);
}

// The module's spline_interpol of degree 3 through the points.
Zor_object* interpolating_spline(Zor_object* base, const std::vector<GDGVector>& at)
{
    return obj_spline_through(base, 3, at);
}

// Everything evaluated again after the base point moved.
void reevaluate(std::vector<Model_corner>& model)
{
    zor_boolean locked = false;
    for (Model_corner& m : model) {
        if (m.action != nullptr)
            m.action->eval(&locked, true);
        else
            m.result->eval();
    }
}

GDGLine line_of(Zor_object* line) { return *zor_record_of<D2con_line>(line); }

GDGVector centre_of(Zor_object* circle) { return zor_record_of<D2con_circle>(circle)->center; }

// The gdglib steps of the fillet command: the crossing, the tangent
// distance, the tangent points and the centre.
GDGVector bare_fillet(const GDGLine& l1, const GDGLine& l2, double r)
{
    GDGVector x;
    if (!GDGLineIntersect(l1, l2, true, x))
        return GDGVector(NAN, NAN, 0);
    const double t = r / std::tan(GDGVectorAngle(l1.s_vec, l2.s_vec) / 2.0);
    const GDGVector a = GDGVectorAdd(x, GDGVectorScale(l1.s_vec.normalized(), t));
    const GDGVector b = GDGVectorAdd(x, GDGVectorScale(l2.s_vec.normalized(), t));
    GDGVector n = GDGVectorScale(l1.s_vec.orthogonal().normalized(), r);
    if (GDGVectorDot(n, GDGVectorSub(b, a)) < 0.0)
        n = GDGVectorScale(n, -1.0);
    return GDGVectorAdd(a, n);
}

// The gdglib steps of the tangent circle: the crossing of the two shifted
// lines and the contact points.
GDGVector bare_tangent(const GDGLine& l1, const GDGLine& l2, double r, GDGVector& pa, GDGVector& pb)
{
    GDGVector centre;
    if (!GDGLineIntersect(l1.shift_along(-r), l2.shift_along(-r), true, centre))
        return GDGVector(NAN, NAN, 0);
    pa = l1.project_point(centre, false);
    pb = l2.project_point(centre, false);
    return centre;
}

Handle(Geom2d_TrimmedCurve) occ_segment(const GDGLine& l)
{
    const GDGVector s = l.start_point(), e = l.end_point();
    return GCE2d_MakeSegment(gp_Pnt2d(s.x, s.y), gp_Pnt2d(e.x, e.y)).Value();
}

// The solution of OpenCASCADE's circles of radius r tangent to both lines
// nearest to `near` (the four about the crossing are all found).
GDGVector occ_circle(const Handle(Geom2d_TrimmedCurve)& a, const Handle(Geom2d_TrimmedCurve)& b, double r,
                     const GDGVector& near)
{
    Geom2dAdaptor_Curve ca(a), cb(b);
    Geom2dGcc_Circ2d2TanRad solver(Geom2dGcc_QualifiedCurve(ca, GccEnt_unqualified),
                                   Geom2dGcc_QualifiedCurve(cb, GccEnt_unqualified), r, 1e-9);
    GDGVector best(NAN, NAN, 0);
    double nearest = INFINITY;
    for (int i = 1; solver.IsDone() && i <= solver.NbSolutions(); ++i) {
        const gp_Pnt2d c = solver.ThisSolution(i).Location();
        const double d = std::hypot(c.X() - near.x, c.Y() - near.y);
        if (d < nearest) {
            nearest = d;
            best = GDGVector(c.X(), c.Y(), 0);
        }
    }
    return best;
}

bool same(const GDGVector& a, const GDGVector& b, double tol)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= tol;
}

// The lines of the first evaluations after one action was added, for the
// table's end.
std::string first_evaluations;

// `rounds` kept replays of the move of `dx` (from its value `from`, half a
// unit a move) and `evaluate`, then the first
// move and evaluation after a point was added on the world's origin
// (outside what the move reaches) and after one was added on the moved
// base point (the added point evaluated too); `probe` gives a point of the
// evaluated results, which must follow each move. False when it did not.
bool time_first_after_added(const char* work, Zor_object* dx, double from, Zor_object* base, int rounds,
                            const std::function<void()>& evaluate, const std::function<GDGVector()>& probe)
{
    Bench_first_evaluations e;
    e.rounds = rounds;
    const GDGVector start = probe();
    double at = from;
    std::vector<double> replays;
    Zor_object* added = nullptr;
    const auto move = [&] {
        return bench_ms_of([&] {
            d23bs_set_object_value(dx, at += 0.5);
            evaluate();
            if (added != nullptr)
                added->eval();
        });
    };
    const auto followed = [&] {
        const GDGVector now = probe();
        return std::hypot(now.x - start.x - (at - from), now.y - start.y) <= 1e-9;
    };
    for (int r = 0; r < rounds; ++r)
        replays.push_back(move());
    e.replay_ms = bench_median_of(replays);
    if (d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), 1.0, 2.0, false) == nullptr)
        return false;
    e.apart_ms = move();
    added = followed() ? d2con_create_point_relative(base, 1.0, 2.0, false) : nullptr;
    if (added == nullptr)
        return false;
    e.added_ms = move();
    const GDGVector point = zor_record_of<D2con_point>(added)->get_point();
    if (!followed() || std::hypot(point.x - at - 1.0, point.y - 2.0) > 1e-9)
        return false;
    first_evaluations += bench_first_evaluation_lines(work, e);
    return true;
}

struct Row {
    const char* work;
    double project = INFINITY, bare = INFINITY, occ = INFINITY;
};

// The row beside OpenCASCADE with its goal, and the bare calls beside it
// for information.
void print_rows(const Row& row, double goal)
{
    const double to_occ = row.project / row.occ, to_bare = row.project / row.bare;
    mes_printf("%s (OpenCASCADE)\t%.2f ms\t%.2f ms\t%.2fx\t<= %gx\t%s\n", row.work, row.project, row.occ, to_occ,
               goal, to_occ <= goal ? "yes" : "no");
    mes_printf("%s (bare gdglib)\t%.2f ms\t%.2f ms\t%.2fx\t-\t-\n", row.work, row.project, row.bare, to_bare);
}

int disagree(const char* what, int k)
{
    mes_error_printf("%s: results disagree at %d\n", what, k);
    return 1;
}

// One family: the model moved and evaluated again, then the bare calls and
// OpenCASCADE on the moved lines; the best of the rounds each.
int run_family(Family family, Row& row, int rounds, const std::vector<Corner>& cs)
{
    Zor_object* dx = obj_length(0.0);
    Zor_object* base = base_point(dx);
    const double r = 1.0;
    std::vector<Model_corner> model = build(family, base, obj_length(r), cs);
    const size_t n = model.size();
    std::vector<GDGLine> l1(n), l2(n);
    std::vector<GDGVector> ours(n), bare(n), occ(n);
    for (int round = 0; round < rounds; ++round) {
        // The move's marking of everything below the base point counts.
        row.project = std::min(row.project, bench_ms_of([&] {
                                   d23bs_set_object_value(dx, 0.5 * (round + 1));
                                   reevaluate(model);
                               }));
        // The inputs the commands saw: the moved lines before any trim.
        for (size_t k = 0; k < n; ++k) {
            const GDGVector shift(0.5 * (round + 1), 0, 0);
            const Corner& c = cs[k];
            for (int side = 0; side < 2; ++side) {
                const double a = side == 0 ? c.a1 : c.a2;
                const GDGVector u(5.0 * std::cos(a), 5.0 * std::sin(a), 0);
                GDGLine& l = side == 0 ? l1[k] : l2[k];
                l.set_two_points(GDGVectorAdd(GDGVectorSub(c.at, u), shift), GDGVectorAdd(GDGVectorAdd(c.at, u), shift));
            }
            if (family == Family::trim) {
                ours[k] = line_of(model[k].l1).end_point();
            } else {
                ours[k] = centre_of(model[k].result);
            }
        }
        row.bare = std::min(row.bare, bench_ms_of([&] {
                                for (size_t k = 0; k < n; ++k) {
                                    GDGVector pa, pb;
                                    if (family == Family::fillet)
                                        bare[k] = bare_fillet(l1[k], l2[k], r);
                                    else if (family == Family::tangent)
                                        bare[k] = bare_tangent(l1[k], l2[k], r, pa, pb);
                                    else
                                        GDGLineIntersect(l1[k], l2[k], true, bare[k]);
                                }
                            }));
        row.occ = std::min(row.occ, bench_ms_of([&] {
                               for (size_t k = 0; k < n; ++k) {
                                   const Handle(Geom2d_TrimmedCurve) o1 = occ_segment(l1[k]);
                                   const Handle(Geom2d_TrimmedCurve) o2 = occ_segment(l2[k]);
                                   if (family == Family::trim) {
                                       Geom2dAPI_InterCurveCurve x(o1, o2, 1e-9);
                                       const gp_Pnt2d p = x.NbPoints() > 0 ? x.Point(1) : gp_Pnt2d(NAN, NAN);
                                       occ[k] = GDGVector(p.X(), p.Y(), 0);
                                   } else {
                                       occ[k] = occ_circle(o1, o2, r, bare[k]);
                                   }
                               }
                           }));
        // A trimmed first line keeps its end and starts at the crossing.
        for (size_t k = 0; k < n; ++k) {
            const GDGVector mine = family == Family::trim ? line_of(model[k].l1).start_point() : ours[k];
            if (!same(mine, bare[k], 1e-9) || !same(bare[k], occ[k], 1e-7))
                return disagree(row.work, int(k));
        }
    }
    const auto probe = [&] {
        return family == Family::trim ? line_of(model[0].l1).start_point() : centre_of(model[0].result);
    };
    return time_first_after_added(row.work, dx, 0.5 * rounds, base, rounds, [&] { reevaluate(model); }, probe)
               ? 0
               : disagree(row.work, -1);
}

// The cubic through the points by gdglib and by OpenCASCADE, and the
// command's spline through the same points evaluated again after they
// moved: the command's curve is the library's, both pass through every
// point and, away from the ends whose conditions differ, agree with
// OpenCASCADE's.
int run_spline(Row& library, Row& command, int rounds, int m)
{
    std::vector<GDGVector> at;
    for (int i = 0; i < m; ++i) {
        const double x = 0.01 * i;
        at.emplace_back(x, std::sin(3.0 * x) + 0.3 * std::cos(7.0 * x), 0);
    }
    Zor_object* dx = obj_length(0.0);
    Zor_object* base = base_point(dx);
    Zor_object* spline = interpolating_spline(base, at);
    if (spline == nullptr) {
        mes_error_printf("the interpolating spline of the model was not made\n");
        std::exit(2);
    }
    std::vector<GDGVector> points(at.size());
    Handle(TColgp_HArray1OfPnt2d) occ_points = new TColgp_HArray1OfPnt2d(1, m);
    GDGNurbs ours;
    Handle(Geom2d_BSplineCurve) theirs;
    for (int round = 0; round < rounds; ++round) {
        const double shift = 0.5 * (round + 1);
        command.project = std::min(command.project, bench_ms_of([&] {
                                       d23bs_set_object_value(dx, shift);
                                       spline->eval();
                                   }));
        for (int i = 0; i < m; ++i)
            points[i] = GDGVectorAdd(at[i], GDGVector(shift, 0, 0));
        library.project = std::min(library.project, bench_ms_of([&] {
                                       ours = GDGNurbs::GDGNurbs_interpolating(3, points, GDG_END_NATURAL,
                                                                               GDG_END_NATURAL);
                                   }));
        library.occ = std::min(library.occ, bench_ms_of([&] {
                                   for (int i = 0; i < m; ++i)
                                       occ_points->SetValue(i + 1, gp_Pnt2d(points[i].x, points[i].y));
                                   Geom2dAPI_Interpolate fit(occ_points, false, 1e-9);
                                   fit.Perform();
                                   theirs = fit.IsDone() ? fit.Curve() : Handle(Geom2d_BSplineCurve)();
                               }));
        const D2con_spline_rec* made = spline->is_evaluated_stable() ? zor_record_of<D2con_spline>(spline) : nullptr;
        if (made == nullptr || made->get_span_count() != ours.get_span_count())
            return disagree(command.work, -1);
        for (int i = 0; i + 1 < m; ++i) {
            const double mid = 0.5 * (ours.get_knot(i) + ours.get_knot(i + 1));
            if (made->get_knot(i) != ours.get_knot(i) ||
                !same(gdg_nurbs_point_at(*made, mid), gdg_nurbs_point_at(ours, mid), 1e-12))
                return disagree(command.work, i);
        }
    }
    command.bare = library.project;
    command.occ = library.occ;
    if (theirs.IsNull() || ours.get_span_count() != m - 1)
        return disagree(library.work, -1);
    const double our_end = ours.get_end_parameter();
    const double t0 = theirs->FirstParameter(), t1 = theirs->LastParameter();
    for (int i = 0; i + 1 < m; ++i) {
        const GDGVector on = gdg_nurbs_point_at(ours, ours.get_knot(i));
        if (!same(on, points[i], 1e-9))
            return disagree(library.work, i);
        if (i < 20 || i + 21 > m)
            continue;
        const double mid = 0.5 * (ours.get_knot(i) + ours.get_knot(i + 1));
        const gp_Pnt2d p = theirs->Value(t0 + (t1 - t0) * mid / our_end);
        if (!same(gdg_nurbs_point_at(ours, mid), GDGVector(p.X(), p.Y(), 0), 1e-7))
            return disagree(library.work, i);
    }
    const auto start = [&] { return gdg_nurbs_point_at(*zor_record_of<D2con_spline>(spline), 0.0); };
    return time_first_after_added(command.work, dx, 0.5 * rounds, base, rounds, [&] { spline->eval(); }, start)
               ? 0
               : disagree(command.work, -1);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int n = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int m = argc > 3 ? std::atoi(argv[3]) : 10000;
    fut_batch = true;
    obj_register();
    const std::vector<Corner> cs = corners(n);
    char fillets[64], tangents[64], trims[64], spline[64], command[80];
    std::snprintf(fillets, sizeof fillets, "%d fillets evaluated again", n);
    std::snprintf(tangents, sizeof tangents, "%d tangent circles of a radius evaluated again", n);
    std::snprintf(trims, sizeof trims, "%d trims evaluated again", n);
    std::snprintf(spline, sizeof spline, "cubic spline through %d points", m);
    std::snprintf(command, sizeof command, "spline_interpol through %d points evaluated again", m);
    Row rows[] = {{fillets}, {tangents}, {trims}, {command}, {spline}};
    int failed = run_family(Family::fillet, rows[0], rounds, cs);
    failed |= run_family(Family::tangent, rows[1], rounds, cs);
    failed |= run_family(Family::trim, rows[2], rounds, cs);
    failed |= run_spline(rows[4], rows[3], rounds, m);
    // The three families within 1.5x OpenCASCADE; the command through the
    // spline's points within its time.
    for (int i = 0; i < 4; ++i)
        print_rows(rows[i], i < 3 ? 1.5 : 1.0);
    // The library's interpolation alone, beside OpenCASCADE.
    const double ratio = rows[4].project / rows[4].occ;
    mes_printf("%s (OpenCASCADE)\t%.2f ms\t%.2f ms\t%.2fx\t<= 1x\t%s\n", rows[4].work, rows[4].project,
               rows[4].occ, ratio, ratio <= 1.0 ? "yes" : "no");
    mes_printf("%s", first_evaluations.c_str());
    mes_flush();
    return failed;
}
