// Fillets, tangent circles of a radius and trims of a model evaluated again
// after their inputs moved, and an interpolating spline, beside the bare
// geometry-library calls the commands make and beside OpenCASCADE on the
// same inputs, in one run:
//
//   - N corners of two lines for each family, every point relative to one
//     base point; the base point moves and each result is evaluated again
//     (the lines the commands read are made again on the way);
//   - the same work from the moved lines' records by gdglib alone;
//   - the model's data laid out flat (each corner's four point offsets in
//     one array, the moved points, lines and result computed in one loop
//     by the same gdglib calls): the floor of the evaluation;
//   - Geom2dGcc_Circ2d2TanRad (fillets, tangent circles) and
//     Geom2dAPI_InterCurveCurve (trims) on the same lines, each segment made
//     from the moved end points inside OpenCASCADE's timer, as the model
//     makes its lines inside its own;
//   - the analytic calls a user of OpenCASCADE picks for lines on the same
//     end points: GccAna_Circ2d2TanRad on two gp_Lin2d and
//     IntAna2d_AnaIntersection, the lines made inside the timer;
//   - a cubic through M points by gdglib and by Geom2dAPI_Interpolate;
//   - the spline_interpol command through M points hanging on one base
//     point, evaluated again after it moved, beside both (OpenCASCADE's
//     array of points filled inside its timer).
//
// Prints one table line a goal (work, project, anchor, ratio, goal, met):
// the first round (the model's first evaluation after it was made, beside
// OpenCASCADE's first calls) and the median of the rounds with the median
// of the per-round ratios; fails when the results disagree. After each
// work's rounds, its first evaluations after one point was added on the
// world's origin and on the moved base point, beside the median of as many
// rounds of its kept replay.
//
//   d2con_curves_occ_bench [ROUNDS] [N] [M] [fillet|tangent|trim|spline]
//
// (the last names the one work to run alone, for a profile of it)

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
#include <GccAna_Circ2d2TanRad.hxx>
#include <GccEnt_QualifiedLin.hxx>
#include <IntAna2d_AnaIntersection.hxx>
#include <IntAna2d_IntPoint.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Lin2d.hxx>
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

// Everything evaluated again after the base point moved (a function of its
// own, so that a profile can be narrowed to it).
[[gnu::noinline]] void reevaluate(std::vector<Model_corner>& model)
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

gp_Lin2d occ_line(const GDGLine& l)
{
    const GDGVector s = l.start_point(), e = l.end_point();
    return gp_Lin2d(gp_Pnt2d(s.x, s.y), gp_Dir2d(e.x - s.x, e.y - s.y));
}

// The solution nearest to `near` among a solver's circles (the four about
// the crossing are all found).
template <class Solver>
GDGVector nearest_solution(const Solver& solver, const GDGVector& near)
{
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

GDGVector occ_circle(const Handle(Geom2d_TrimmedCurve)& a, const Handle(Geom2d_TrimmedCurve)& b, double r,
                     const GDGVector& near)
{
    Geom2dAdaptor_Curve ca(a), cb(b);
    return nearest_solution(Geom2dGcc_Circ2d2TanRad(Geom2dGcc_QualifiedCurve(ca, GccEnt_unqualified),
                                                    Geom2dGcc_QualifiedCurve(cb, GccEnt_unqualified), r, 1e-9),
                            near);
}

GDGVector occ_analytic_circle(const gp_Lin2d& a, const gp_Lin2d& b, double r, const GDGVector& near)
{
    return nearest_solution(GccAna_Circ2d2TanRad(GccEnt_QualifiedLin(a, GccEnt_unqualified),
                                                 GccEnt_QualifiedLin(b, GccEnt_unqualified), r, 1e-9),
                            near);
}

bool same(const GDGVector& a, const GDGVector& b, double tol)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= tol;
}

// The times of one side, a round each.
using Times = std::vector<double>;

double median(Times t)
{
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 == 1 ? t[n / 2] : 0.5 * (t[n / 2 - 1] + t[n / 2]);
}

double median_ratio(const Times& a, const Times& b)
{
    Times r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] / b[i]);
    return median(r);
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
    explicit Row(const char* w) : work(w) {}
    const char* work;
    Times project, bare, flat, occ, analytic;
};

void print_line(const char* work, const char* beside, double ours, double theirs, double ratio, const char* goal,
                double most)
{
    const char* met = most <= 0 ? "-" : ratio <= most ? "yes" : "no";
    mes_printf("%s (%s)\t%.2f ms\t%.2f ms\t%.2fx\t%s\t%s\n", work, beside, ours, theirs, ratio, goal, met);
}

// The first round and the median of the rounds beside one anchor.
void print_anchor(const Row& row, const char* name, const Times& anchor, double goal)
{
    char beside[96], goal_text[16];
    std::snprintf(goal_text, sizeof goal_text, goal > 0 ? "<= %gx" : "-", goal);
    std::snprintf(beside, sizeof beside, "%s; first round", name);
    print_line(row.work, beside, row.project[0], anchor[0], row.project[0] / anchor[0], goal_text, goal);
    std::snprintf(beside, sizeof beside, "%s; median of %zu rounds", name, row.project.size());
    print_line(row.work, beside, median(row.project), median(anchor), median_ratio(row.project, anchor), goal_text,
               goal);
}

int disagree(const char* what, int k)
{
    mes_error_printf("%s: results disagree at %d\n", what, k);
    return 1;
}

// A corner's four points as offsets from the base point, flat.
struct Flat_corner {
    GDGVector p[4];
};

// One family: the model moved and evaluated again, then the bare calls and
// OpenCASCADE's generic and analytic calls on the moved lines, each round.
// The first round is the model's first evaluation after it was made.
int run_family(Family family, Row& row, int rounds, const std::vector<Corner>& cs)
{
    Zor_object* dx = obj_length(0.0);
    Zor_object* base = base_point(dx);
    const double r = 1.0;
    std::vector<Model_corner> model = build(family, base, obj_length(r), cs);
    const size_t n = model.size();
    std::vector<GDGLine> l1(n), l2(n);
    std::vector<GDGVector> ours(n), bare(n), floor(n), occ(n), analytic(n);
    std::vector<Flat_corner> flat(n);
    for (size_t k = 0; k < n; ++k)
        for (int side = 0; side < 2; ++side) {
            const double a = side == 0 ? cs[k].a1 : cs[k].a2;
            const GDGVector u(5.0 * std::cos(a), 5.0 * std::sin(a), 0);
            flat[k].p[2 * side] = GDGVectorSub(cs[k].at, u);
            flat[k].p[2 * side + 1] = GDGVectorAdd(cs[k].at, u);
        }
    for (int round = 0; round < rounds; ++round) {
        // The move's marking of everything below the base point counts.
        row.project.push_back(bench_ms_of([&] {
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
        // The floor: the points, the lines and the result from the
        // corners' offsets, flat.
        row.flat.push_back(bench_ms_of([&] {
            const GDGVector shift(0.5 * (round + 1), 0, 0);
            for (size_t k = 0; k < n; ++k) {
                const Flat_corner& f = flat[k];
                GDGLine a, b;
                a.set_two_points(GDGVectorAdd(f.p[0], shift), GDGVectorAdd(f.p[1], shift));
                b.set_two_points(GDGVectorAdd(f.p[2], shift), GDGVectorAdd(f.p[3], shift));
                GDGVector pa, pb;
                if (family == Family::fillet)
                    floor[k] = bare_fillet(a, b, r);
                else if (family == Family::tangent)
                    floor[k] = bare_tangent(a, b, r, pa, pb);
                else
                    GDGLineIntersect(a, b, true, floor[k]);
            }
        }));
        row.bare.push_back(bench_ms_of([&] {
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
        // OpenCASCADE's two ways alternate which goes first.
        const auto generic = [&] {
            row.occ.push_back(bench_ms_of([&] {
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
        };
        const auto analytic_calls = [&] {
            row.analytic.push_back(bench_ms_of([&] {
                for (size_t k = 0; k < n; ++k) {
                    const gp_Lin2d a = occ_line(l1[k]), b = occ_line(l2[k]);
                    if (family == Family::trim) {
                        IntAna2d_AnaIntersection x(a, b);
                        const gp_Pnt2d p = x.IsDone() && x.NbPoints() > 0 ? x.Point(1).Value() : gp_Pnt2d(NAN, NAN);
                        analytic[k] = GDGVector(p.X(), p.Y(), 0);
                    } else {
                        analytic[k] = occ_analytic_circle(a, b, r, bare[k]);
                    }
                }
            }));
        };
        if (round % 2 == 0) {
            analytic_calls();
            generic();
        } else {
            generic();
            analytic_calls();
        }
        // A trimmed first line keeps its end and starts at the crossing.
        for (size_t k = 0; k < n; ++k) {
            const GDGVector mine = family == Family::trim ? line_of(model[k].l1).start_point() : ours[k];
            if (!same(mine, bare[k], 1e-9) || !same(floor[k], bare[k], 1e-9) || !same(bare[k], occ[k], 1e-7) ||
                !same(bare[k], analytic[k], 1e-7))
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
        command.project.push_back(bench_ms_of([&] {
            d23bs_set_object_value(dx, shift);
            spline->eval();
        }));
        for (int i = 0; i < m; ++i)
            points[i] = GDGVectorAdd(at[i], GDGVector(shift, 0, 0));
        library.project.push_back(bench_ms_of([&] {
            ours = GDGNurbs::GDGNurbs_interpolating(3, points, GDG_END_NATURAL, GDG_END_NATURAL);
        }));
        library.occ.push_back(bench_ms_of([&] {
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
    Row rows[] = {Row(fillets), Row(tangents), Row(trims), Row(command), Row(spline)};
    if (argc > 4) {
        const std::string only = argv[4];
        const Family families[] = {Family::fillet, Family::tangent, Family::trim};
        const char* names[] = {"fillet", "tangent", "trim"};
        for (int i = 0; i < 3; ++i)
            if (only == names[i])
                return run_family(families[i], rows[i], rounds, cs);
        return only == "spline" ? run_spline(rows[4], rows[3], rounds, m) : 2;
    }
    int failed = run_family(Family::fillet, rows[0], rounds, cs);
    failed |= run_family(Family::tangent, rows[1], rounds, cs);
    failed |= run_family(Family::trim, rows[2], rounds, cs);
    failed |= run_spline(rows[4], rows[3], rounds, m);
    if (failed != 0) {
        mes_flush();
        return failed;
    }
    // The three families within 1.5x OpenCASCADE's analytic calls and its
    // generic ones; the bare calls and the flat floor beside them for
    // information.
    for (int i = 0; i < 3; ++i) {
        print_anchor(rows[i], "OpenCASCADE analytic", rows[i].analytic, 1.5);
        print_anchor(rows[i], "OpenCASCADE", rows[i].occ, 1.5);
        print_anchor(rows[i], "bare gdglib", rows[i].bare, 0);
        print_anchor(rows[i], "the same data flat", rows[i].flat, 0);
    }
    // The command through the spline's points within OpenCASCADE's time;
    // the library's interpolation alone beside it.
    print_anchor(rows[3], "OpenCASCADE", rows[3].occ, 1.0);
    print_anchor(rows[3], "bare gdglib", rows[3].bare, 0);
    print_anchor(rows[4], "OpenCASCADE", rows[4].occ, 1.0);
    mes_printf("%s", first_evaluations.c_str());
    mes_flush();
    return 0;
}
