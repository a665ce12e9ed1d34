// A chain of point constructions evaluated again after its first point
// moved, beside the bare geometry-library calls the constructions make.
//
// The chain is that of point_chain_fixture.h: every object hangs on the
// one before, and moving the first point (a length of the point relative to
// the world's origin) makes the whole chain evaluate again. For each size (the number of point constructions,
// five a step) the move, its marking and the evaluation are timed: the
// first after the chain was made, then the rounds (the kept replay, in turn
// with the same chain worked off by the bare calls in one loop, the order
// swapped every round), then the first after one point was added on the
// world's origin (outside what the move reaches) and the first after one
// was added at the chain's end. Every crossing must agree with the bare
// calls within 1e-9.
//
// Prints table lines (work, project, anchor, ratio, goal, met), the medians
// of the rounds: each size's microseconds an object beside the smallest
// size's, the slowest beside the fastest, the chain of the middle size
// beside its bare loop, and each size's first evaluations beside its kept
// replay; then the median of the first size as "median_ms <ms>"; fails
// when results disagree.
//
//   d2con_point_chain_bench ROUNDS N [N ...]
//   d2con_point_chain_bench --instructions N
//
// With --instructions the chain of N is evaluated again once and the bare
// loop run once, each between client requests of callgrind (run under
// valgrind --tool=callgrind --instr-atstart=no), which dump the counts of
// the two as "chain N" and "bare N"; outside valgrind they do nothing.

#include "bench_clock.h"
#include "bench_first_evaluations.h"
#include "obj_fixture.h"
#include "point_chain_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/v_point_rec.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_records.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

constexpr int points_a_step = 5;
constexpr int objects_a_step = 7;

std::vector<Chain_step> build(Zor_object* first, const Chain_lengths& len, int steps)
{
    std::vector<Chain_step> chain;
    chain.reserve(static_cast<size_t>(steps));
    Zor_object* p = first;
    for (int k = 0; k < steps; ++k) {
        const Chain_step s = chain_step(p, len);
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

bool same(const GDGVector& a, const GDGVector& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-9; }

struct Size_result {
    int points = 0;
    int objects = 0;
    std::vector<double> ms;       // the rounds' moves and evaluations
    std::vector<double> bare_ms;  // the rounds' bare chains
    Bench_first_evaluations first;
    double median_ms() const { return bench_median_of(ms); }
    double us_per_object() const { return 1000.0 * median_ms() / objects; }
};

void table_line(const char* work, double project, double anchor, double ratio, const char* unit, double goal)
{
    mes_printf("%s\t%.3f %s\t%.3f %s\t%.2fx\t<= %gx\t%s\n", work, project, unit, anchor, unit, ratio, goal,
               ratio <= goal ? "yes" : "no");
}

// A chain of that many point constructions hung on the world's origin by
// the length it moves by.
struct Chain {
    Zor_object* move = nullptr;
    std::vector<Chain_step> steps;
    std::vector<Bare_step> bare;
    int points = 0;
};

Chain make_chain(const Chain_lengths& len, int points)
{
    Chain c;
    const int steps = std::max(1, points / points_a_step);
    c.points = steps * points_a_step;
    c.move = obj_length(0.0);
    Zor_object* first = chain_relative(d2con_get_world_origin(d2con_get_first_world()), c.move, len.zero);
    c.steps = build(first, len, steps);
    c.bare.resize(static_cast<size_t>(steps));
    return c;
}

// Whether the chain ends every step where the bare loop does.
bool agrees(const Chain& c)
{
    for (size_t k = 0; k < c.steps.size(); ++k) {
        if (!same(point_of(c.steps[k].x), c.bare[k].x)) {
            const GDGVector got = point_of(c.steps[k].x);
            mes_error_printf("%d points: step %zu ends at (%.12g, %.12g), the bare calls at (%.12g, %.12g)\n",
                             c.points, k, got.x, got.y, c.bare[k].x.x, c.bare[k].x.y);
            return false;
        }
    }
    return true;
}

// The move of the first point (its marking of everything below it counts)
// and the evaluation of the last crossing, which works off the whole chain.
void move_and_eval(Chain& c, double to)
{
    d23bs_set_object_value(c.move, to);
    c.steps.back().x->eval();
}

int count_instructions(const Chain_lengths& len, int points)
{
    Chain c = make_chain(len, points);
    char name[64];
    // One round first, so that both sides run as they do in a timed round.
    move_and_eval(c, 0.25);
    bare_chain(GDGVector(0.25, 0, 0), c.bare);
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    move_and_eval(c, 0.5);
    std::snprintf(name, sizeof name, "chain %d", c.points);
    CALLGRIND_DUMP_STATS_AT(name);
    bare_chain(GDGVector(0.5, 0, 0), c.bare);
    std::snprintf(name, sizeof name, "bare %d", c.points);
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
    return agrees(c) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        mes_error_printf("usage: d2con_point_chain_bench ROUNDS N [N ...] | --instructions N\n");
        return 2;
    }
    fut_batch = true;
    obj_register();
    const Chain_lengths len = chain_lengths();
    if (std::string_view(argv[1]) == "--instructions")
        return count_instructions(len, std::atoi(argv[2]));
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<Size_result> sizes;
    const int middle = argc > 3 ? 3 : 2;  // the size beside its bare loop
    size_t middle_index = 0;
    for (int i = 2; i < argc; ++i) {
        Size_result r;
        Chain c = make_chain(len, std::atoi(argv[i]));
        r.points = c.points;
        r.objects = static_cast<int>(c.steps.size()) * objects_a_step;
        // The first move after the chain was made finds the order it keeps.
        r.first.made_ms = bench_ms_of([&] { move_and_eval(c, 0.25); });
        bare_chain(GDGVector(0.25, 0, 0), c.bare);
        if (!agrees(c))
            return 1;
        for (int round = 0; round < rounds; ++round) {
            const double to = 0.5 * (round + 1);
            const auto ours = [&] { r.ms.push_back(bench_ms_of([&] { move_and_eval(c, to); })); };
            const auto bare = [&] {
                r.bare_ms.push_back(bench_ms_of([&] { bare_chain(GDGVector(to, 0, 0), c.bare); }));
            };
            bench_in_turn(round, ours, bare);
            if (!agrees(c))
                return 1;
        }
        // A point added on the world's origin changes the graph, but nothing
        // the move reaches: the chain's order could stand.
        Zor_object* apart = chain_relative(d2con_get_world_origin(d2con_get_first_world()), len.a, len.zero);
        if (apart == nullptr) {
            mes_error_printf("no point could be added beside the chain of %d points\n", c.points);
            return 2;
        }
        const double apart_to = 0.5 * (rounds + 1);
        r.first.apart_ms = bench_ms_of([&] { move_and_eval(c, apart_to); });
        bare_chain(GDGVector(apart_to, 0, 0), c.bare);
        if (!agrees(c))
            return 1;
        // A point added at the chain's end changes what the move reaches:
        // the next move finds the chain's order again.
        Zor_object* added = chain_relative(c.steps.back().x, len.a, len.zero);
        if (added == nullptr) {
            mes_error_printf("no point could be added to the chain of %d points\n", c.points);
            return 2;
        }
        const double to = 0.5 * (rounds + 2);
        r.first.added_ms = bench_ms_of([&] {
            d23bs_set_object_value(c.move, to);
            added->eval();
        });
        bare_chain(GDGVector(to, 0, 0), c.bare);
        if (!agrees(c) || !same(point_of(added), c.bare.back().x + GDGVector(chain_step_a, 0, 0))) {
            mes_error_printf("%d points: the added point does not follow the chain\n", c.points);
            return 1;
        }
        r.first.replay_ms = r.median_ms();
        r.first.rounds = rounds;
        mes_error_printf("%d points (%d objects): %.2f ms, %.4f us an object; bare chain %.3f ms; first after made "
                         "%.2f ms, after one added in its family %.2f ms, outside it %.2f ms\n",
                         r.points, r.objects, r.median_ms(), r.us_per_object(), bench_median_of(r.bare_ms),
                         r.first.made_ms, r.first.added_ms, r.first.apart_ms);
        if (i == middle)
            middle_index = sizes.size();
        sizes.push_back(r);
    }
    char work[160];
    const Size_result& base = sizes.front();
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::snprintf(work, sizeof work, "point chain: us an object at %d points beside %d points", sizes[i].points,
                      base.points);
        table_line(work, sizes[i].us_per_object(), base.us_per_object(),
                   sizes[i].us_per_object() / base.us_per_object(), "us", 1.3);
    }
    const auto [slow, fast] = std::minmax_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.us_per_object() > b.us_per_object();
    });
    std::snprintf(work, sizeof work, "point chain %d..%d points: slowest beside fastest us an object",
                  base.points, sizes.back().points);
    table_line(work, slow->us_per_object(), fast->us_per_object(), slow->us_per_object() / fast->us_per_object(),
               "us", 1.3);
    const Size_result& m = sizes[middle_index];
    std::snprintf(work, sizeof work, "point chain of %d points again beside the bare calls in one loop (time)",
                  m.points);
    table_line(work, m.median_ms(), bench_median_of(m.bare_ms), bench_median_ratio(m.ms, m.bare_ms), "ms", 4.0);
    for (const Size_result& r : sizes) {
        std::snprintf(work, sizeof work, "point chain of %d points", r.points);
        mes_printf("%s", bench_first_evaluation_lines(work, r.first).c_str());
    }
    mes_printf("median_ms %.3f\n", base.median_ms());
    mes_flush();
    return 0;
}
