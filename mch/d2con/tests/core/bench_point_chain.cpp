// A chain of point constructions evaluated again after its first point
// moved, beside the bare geometry-library calls the constructions make.
//
// Each step of the chain starts at the point P the step before made:
//
//   A = P + (0.2, 0)        relative to P
//   B = between P and A     at a proportion of 0.5
//   C = B + (0, 0.2)        relative to B
//   D = C + (0.1, 0)        relative to C
//   L1 = line P C, L2 = line A D
//   X = where L1 and L2 cross (P + (0.2, 0.4)), the next step's P
//
// so that every object hangs on the one before and moving the first point
// (a length of the point relative to the world's origin) makes the whole
// chain evaluate again. For each size (the number of point constructions,
// five a step) the move, its marking and the evaluation are timed, the best
// of the rounds; the same chain is worked off by the bare calls, and every
// crossing must agree with them within 1e-9. Then, on the chain of the
// middle size, each kind's EXECUTE is timed beside the bare call it makes.
//
// Prints table lines (work, project, anchor, ratio, goal, met) and the
// figure of the first size as "first_ms <ms>"; fails when results disagree.
//
//   d2con_point_chain_bench ROUNDS N [N ...]

#include "bench_clock.h"
#include "obj_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/v_point_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

namespace {

constexpr int points_a_step = 5;
constexpr int objects_a_step = 7;
constexpr double step_a = 0.2, step_c = 0.2, step_d = 0.1, share = 0.5;

struct Lengths {
    Zor_object* zero;
    Zor_object* a;
    Zor_object* c;
    Zor_object* d;
    Zor_object* share;
};

struct Step {
    Zor_object *a, *b, *c, *d, *l1, *l2, *x;
};

Zor_object* relative(Zor_object* base, Zor_object* dx, Zor_object* dy)
{
    return d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, base,
                                  &n_d2con_point_relative_dx, dx, &n_d2con_point_relative_dy, dy, false, false, true);
}

Zor_object* line(Zor_object* p1, Zor_object* p2)
{
    return d2con_create_line_pointpoint(p1, p2, nullptr, nullptr, nullptr, nullptr, nullptr);
}

Zor_object* crossing(Zor_object* l1, Zor_object* l2)
{
    static Basic_int first;  // selector 0: the first (only) crossing
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_intersection,
        {{&n_d2con_point_intersection_test, &n_d2con_testelements_no_test_elements},
         {&n_d2con_point_intersection_s, &first}},
        {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_l1, l1}},
         {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_l2, l2}}});
    return a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
}

std::vector<Step> build(Zor_object* first, const Lengths& len, int steps)
{
    std::vector<Step> chain;
    chain.reserve(static_cast<size_t>(steps));
    Zor_object* p = first;
    for (int k = 0; k < steps; ++k) {
        Step s{};
        s.a = relative(p, len.a, len.zero);
        s.b = s.a != nullptr ? d2con_create_with_3par(&n_d2con_point_pointbetween, nullptr, 0,
                                                      &n_d2con_point_pointbetween_p1, p,
                                                      &n_d2con_point_pointbetween_p2, s.a,
                                                      &n_d2con_point_pointbetween_p, len.share, false, false, true)
                             : nullptr;
        s.c = s.b != nullptr ? relative(s.b, len.zero, len.c) : nullptr;
        s.d = s.c != nullptr ? relative(s.c, len.d, len.zero) : nullptr;
        s.l1 = s.c != nullptr ? line(p, s.c) : nullptr;
        s.l2 = s.d != nullptr ? line(s.a, s.d) : nullptr;
        s.x = s.l1 != nullptr && s.l2 != nullptr ? crossing(s.l1, s.l2) : nullptr;
        if (s.x == nullptr) {
            mes_error_printf("the chain could not be made at step %d\n", k);
            std::exit(2);
        }
        chain.push_back(s);
        p = s.x;
    }
    return chain;
}

GDGVector point_of(Zor_object* point) { return zor_record_of<D2con_point>(point)->get_point(); }

// The bare chain: what each step's constructions compute, by the same
// library calls on plain records.
struct Bare_step {
    GDGVector p, a, b, c, d, x;
    GDGLine l1, l2;
};

GDGVector bare_crossing(GDGLine& l1, GDGLine& l2)
{
    std::array<GDGVector, 4> points{};
    int count = 0;
    if (!GDGObject::intersect_points(gdg_object_of_line(&l1), gdg_object_of_line(&l2), true, count,
                                     std::span<GDGVector>(points), true) ||
        count < 1)
        return GDGVector(NAN, NAN, 0);
    return points[0];
}

GDGVector bare_between(const GDGVector& p, const GDGVector& q, double t)
{
    return GDGVectorAdd(p, GDGVectorScale(GDGVectorSub(q, p), t));
}

void bare_chain(GDGVector p, std::vector<Bare_step>& out)
{
    for (Bare_step& s : out) {
        s.p = p;
        s.a = p + GDGVector(step_a, 0, 0);
        s.b = bare_between(p, s.a, share);
        s.c = s.b + GDGVector(0, step_c, 0);
        s.d = s.c + GDGVector(step_d, 0, 0);
        s.l1.set_two_points(p, s.c);
        s.l2.set_two_points(s.a, s.d);
        s.x = bare_crossing(s.l1, s.l2);
        p = s.x;
    }
}

bool same(const GDGVector& a, const GDGVector& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-9; }

struct Size_result {
    int points = 0;
    double ms = INFINITY;       // move and evaluation, best of the rounds
    double bare_ms = INFINITY;  // the bare chain
    double us_per_object() const { return 1000.0 * ms / (points / points_a_step * objects_a_step); }
};

// The kinds' EXECUTEs beside their bare calls, best of the rounds (ms).
struct Kind_result {
    const char* work;
    double execute = INFINITY, bare = INFINITY;
};

void execute_all(const std::vector<Zor_action*>& actions)
{
    for (Zor_action* a : actions) {
        zor_boolean ok = true;
        a->EXECUTE(ok);
    }
}

std::vector<Kind_result> time_kinds(const std::vector<Step>& chain, std::vector<Bare_step>& bare, int rounds)
{
    std::vector<Zor_action*> relatives, betweens, lines, crossings;
    for (const Step& s : chain) {
        relatives.insert(relatives.end(),
                         {s.a->get_is_created_by(), s.c->get_is_created_by(), s.d->get_is_created_by()});
        betweens.push_back(s.b->get_is_created_by());
        lines.insert(lines.end(), {s.l1->get_is_created_by(), s.l2->get_is_created_by()});
        crossings.push_back(s.x->get_is_created_by());
    }
    std::vector<Kind_result> kinds = {{"relative point: EXECUTE beside p + (dx, dy)"},
                                      {"point between: EXECUTE beside GDGVectorAdd/Scale/Sub"},
                                      {"line through two points: EXECUTE beside GDGLine::set_two_points"},
                                      {"crossing of two lines: EXECUTE beside GDGObject::intersect_points"}};
    // The results of the bare loops are kept so that none is optimised out.
    std::vector<GDGVector> sink(bare.size() * 3);
    std::vector<GDGLine> lines_sink(bare.size() * 2);
    for (int round = 0; round < rounds; ++round) {
        kinds[0].execute = std::min(kinds[0].execute, bench_ms_of([&] { execute_all(relatives); }));
        kinds[1].execute = std::min(kinds[1].execute, bench_ms_of([&] { execute_all(betweens); }));
        kinds[2].execute = std::min(kinds[2].execute, bench_ms_of([&] { execute_all(lines); }));
        kinds[3].execute = std::min(kinds[3].execute, bench_ms_of([&] { execute_all(crossings); }));
        kinds[0].bare = std::min(kinds[0].bare, bench_ms_of([&] {
                                     for (size_t k = 0; k < bare.size(); ++k) {
                                         sink[3 * k] = bare[k].p + GDGVector(step_a, 0, 0);
                                         sink[3 * k + 1] = bare[k].b + GDGVector(0, step_c, 0);
                                         sink[3 * k + 2] = bare[k].c + GDGVector(step_d, 0, 0);
                                     }
                                 }));
        kinds[1].bare = std::min(kinds[1].bare, bench_ms_of([&] {
                                     for (size_t k = 0; k < bare.size(); ++k)
                                         sink[k] = bare_between(bare[k].p, bare[k].a, share);
                                 }));
        kinds[2].bare = std::min(kinds[2].bare, bench_ms_of([&] {
                                     for (size_t k = 0; k < bare.size(); ++k) {
                                         lines_sink[2 * k].set_two_points(bare[k].p, bare[k].c);
                                         lines_sink[2 * k + 1].set_two_points(bare[k].a, bare[k].d);
                                     }
                                 }));
        kinds[3].bare = std::min(kinds[3].bare, bench_ms_of([&] {
                                     for (size_t k = 0; k < bare.size(); ++k)
                                         sink[k] = bare_crossing(bare[k].l1, bare[k].l2);
                                 }));
    }
    // The EXECUTEs run again on unchanged inputs: the chain still ends where
    // the bare calls put it.
    if (!same(point_of(chain.back().x), bare.back().x)) {
        mes_error_printf("the chain moved when its constructions ran again\n");
        std::exit(1);
    }
    return kinds;
}

void table_line(const char* work, double project, double anchor, const char* unit, double goal)
{
    const double ratio = project / anchor;
    mes_printf("%s\t%.3f %s\t%.3f %s\t%.2fx\t<= %gx\t%s\n", work, project, unit, anchor, unit, ratio, goal,
               ratio <= goal ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        mes_error_printf("usage: d2con_point_chain_bench ROUNDS N [N ...]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    fut_batch = true;
    obj_register();
    const Lengths len{obj_length(0.0), obj_length(step_a), obj_length(step_c), obj_length(step_d),
                      d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, share, false, true)};
    std::vector<Size_result> sizes;
    std::vector<Kind_result> kinds;
    const int middle = argc > 3 ? 3 : 2;  // the size whose kinds are timed
    for (int i = 2; i < argc; ++i) {
        Size_result r;
        const int steps = std::max(1, std::atoi(argv[i]) / points_a_step);
        r.points = steps * points_a_step;
        Zor_object* move = obj_length(0.0);
        Zor_object* first = d2con_create_with_3par(
            &n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
            d2con_get_world_origin(d2con_get_first_world()), &n_d2con_point_relative_dx, move,
            &n_d2con_point_relative_dy, len.zero, false, false, true);
        const std::vector<Step> chain = build(first, len, steps);
        std::vector<Bare_step> bare(static_cast<size_t>(steps));
        for (int round = 0; round < rounds; ++round) {
            const double to = 0.5 * (round + 1);
            // The move's marking of everything below the first point counts.
            r.ms = std::min(r.ms, bench_ms_of([&] {
                                d23bs_set_object_value(move, to);
                                chain.back().x->eval();
                            }));
            r.bare_ms = std::min(r.bare_ms, bench_ms_of([&] { bare_chain(GDGVector(to, 0, 0), bare); }));
            for (size_t k = 0; k < chain.size(); ++k) {
                if (!same(point_of(chain[k].x), bare[k].x)) {
                    const GDGVector got = point_of(chain[k].x);
                    mes_error_printf("%d points: step %zu ends at (%.12g, %.12g), the bare calls at (%.12g, %.12g)\n",
                                     r.points, k, got.x, got.y, bare[k].x.x, bare[k].x.y);
                    return 1;
                }
            }
        }
        mes_error_printf("%d points (%d objects): %.2f ms, %.4f us an object; bare chain %.2f ms\n", r.points,
                         steps * objects_a_step, r.ms, r.us_per_object(), r.bare_ms);
        if (i == middle)
            kinds = time_kinds(chain, bare, rounds);
        sizes.push_back(r);
    }
    char work[160];
    const Size_result& base = sizes.front();
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::snprintf(work, sizeof work, "point chain: us an object at %d points beside %d points", sizes[i].points,
                      base.points);
        table_line(work, sizes[i].us_per_object(), base.us_per_object(), "us", 1.3);
    }
    const auto [slow, fast] = std::minmax_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.us_per_object() > b.us_per_object();
    });
    std::snprintf(work, sizeof work, "point chain %d..%d points: slowest beside fastest us an object",
                  base.points, sizes.back().points);
    table_line(work, slow->us_per_object(), fast->us_per_object(), "us", 1.3);
    for (const Kind_result& k : kinds)
        table_line(k.work, k.execute, k.bare, "ms", 2.0);
    mes_printf("first_ms %.3f\n", base.ms);
    mes_flush();
    return 0;
}
