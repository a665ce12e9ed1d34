// Not a test: the least an evaluation again must do, beside what the object
// system's replay does. Two chains, each evaluated again after its first
// value moved:
//
//   - the point chain of d2con_point_chain_bench (relative points, a point
//     between, two lines through them and their crossing, every object on
//     the one before);
//   - the length_sum chain of d23bs_actions_bench (each length the one
//     before plus a constant length).
//
// Four sides a chain: the replay (the value set and the last object
// evaluated, as the rows time it), the two floors of replay_floor.h (the
// class's EXECUTE, and the executions written on the records), and the bare
// loop of the same computations on plain records. Every round checks each
// floor's values against the bare loop's and, moved back to the replay's
// value, its records, flags and pending actions against what the replay
// left.
//
//   d2con_replay_floor_bench ROUNDS N [N ...]   (point constructions)
//   d2con_replay_floor_bench --sums ROUNDS N [N ...]
//   d2con_replay_floor_bench --instructions N M (N points, M sums)
//
// Prints one line a size: the best of the rounds of each side in ms and an
// object, and the ratios to the bare loop. With --instructions each side
// runs once between client requests of callgrind (valgrind
// --tool=callgrind --instr-atstart=no), which dump "chain K", "floor K",
// "records K", "bare K" (K the point chain's objects) and "sums-chain M",
// "sums-floor M", "sums-records M", "sums-bare M".

#include "bench_clock.h"
#include "obj_fixture.h"
#include "point_chain_fixture.h"
#include "replay_floor.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- the replay ------------------------------------------------------------

// A chain's first length moved to `to` and its last object evaluated, as
// the rows time it: the value set (which marks the family) and the replay.
bool moved_by_replay(Zor_object* moved, Zor_object* last, double to)
{
    d23bs_set_object_value(moved, to);
    return last->eval();
}

// ---- the state left, compared ---------------------------------------------

// What each object of the order holds after an evaluation: its record's
// bytes, its flags and pending action, its creator's flags.
struct Left_state {
    std::vector<uint32_t> flags;
    std::vector<const void*> pending;
    std::vector<std::vector<unsigned char>> records;
};

template <class Record>
void add_record(const Record* r, Left_state& s)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(r);
    s.records.emplace_back(bytes, bytes + sizeof(Record));
}

Left_state left_state(const Floor_order& order, void (*record)(Zor_object*, Left_state&))
{
    Left_state s;
    for (const Floor_step& step : order.steps) {
        s.flags.push_back(step.object->flags());
        s.flags.push_back(step.creator != nullptr ? step.creator->flags() : 0);
        s.pending.push_back(step.object->get_next_pending());
        record(step.object, s);
    }
    return s;
}

bool same_state(const Left_state& replay, const Left_state& floor, const char* what)
{
    if (replay.flags == floor.flags && replay.pending == floor.pending && replay.records == floor.records)
        return true;
    mes_error_printf("%s: the floor left other flags, pending actions or records than the replay\n", what);
    return false;
}

// ---- the point chain ------------------------------------------------------

Zor_object* made(Zor_object* object)
{
    if (object == nullptr) {
        mes_error_printf("floor: the chain could not be made\n");
        std::exit(2);
    }
    return object;
}

struct Point_chain {
    Zor_object* move;
    Zor_object* last;
    std::vector<Zor_object*> crossings;
    Floor_order order;
    std::vector<Bare_step> bare;
};

D2con_point_rec* point_rec(Zor_object* point) { return zor_record_of<D2con_point>(point); }
D2con_line_rec* line_rec(Zor_object* line) { return zor_record_of<D2con_line>(line); }

Floor_work relative_work(Zor_object* result, Zor_object* p, Zor_object* dx, Zor_object* dy)
{
    return {Floor_kind::relative, point_rec(result), {point_rec(p), dx, dy}, d2con_world_record_of(point_rec(p)->world)};
}

Point_chain make_point_chain(const Chain_lengths& len, int points)
{
    Point_chain c;
    c.move = obj_length(0.0);
    c.order = floor_start_order(c.move);
    Zor_object* p = made(chain_relative(d2con_get_world_origin(d2con_get_first_world()), c.move, len.zero));
    Zor_object* origin = p->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p);
    floor_add_step(c.order, p, {origin, c.move, len.zero}, relative_work(p, origin, c.move, len.zero));
    for (int k = 0; k < std::max(1, points / 5); ++k) {
        const auto [a, b, cc, d, l1, l2, x_or_none] = chain_step(p, len);
        Zor_object* x = made(x_or_none);
        floor_add_step(c.order, a, {p, len.a, len.zero}, relative_work(a, p, len.a, len.zero));
        floor_add_step(c.order, b, {p, a, len.share},
                 {Floor_kind::between, point_rec(b), {point_rec(p), point_rec(a), zor_record_of<D23bs_prop>(len.share)}});
        floor_add_step(c.order, cc, {b, len.zero, len.c}, relative_work(cc, b, len.zero, len.c));
        floor_add_step(c.order, d, {cc, len.d, len.zero}, relative_work(d, cc, len.d, len.zero));
        floor_add_step(c.order, l1, {p, cc}, {Floor_kind::line, line_rec(l1), {point_rec(p), point_rec(cc)}});
        floor_add_step(c.order, l2, {a, d}, {Floor_kind::line, line_rec(l2), {point_rec(a), point_rec(d)}});
        floor_add_step(c.order, x, {l1, l2}, {Floor_kind::crossing, point_rec(x), {line_rec(l1), line_rec(l2)}});
        c.crossings.push_back(x);
        p = x;
    }
    c.last = p;
    c.bare.resize(c.crossings.size());
    c.order.given_at = dbm_given_rises;
    return c;
}

void point_record(Zor_object* object, Left_state& s)
{
    if (const D2con_point_rec* r = zor_record_of<D2con_point>(object))
        add_record(r, s);
    else if (const D2con_line_rec* l = zor_record_of<D2con_line>(object))
        add_record(l, s);
    else
        add_record(zor_record_of<D23bs_length>(object), s);  // the moved value
}

bool point_moved_by_replay(Point_chain& c, double to) { return moved_by_replay(c.move, c.last, to); }

template <bool OnRecords>
bool point_moved_by_floor(Point_chain& c, double to)
{
    return floor_move(c.move, c.order, to, OnRecords);
}

bool points_agree(const Point_chain& c)
{
    for (std::size_t k = 0; k < c.crossings.size(); ++k) {
        const GDGVector got = zor_record_of<D2con_point>(c.crossings[k])->get_point();
        const GDGVector& bare = c.bare[k].x;
        if (!(std::hypot(got.x - bare.x, got.y - bare.y) <= 1e-9)) {
            mes_error_printf("point chain: crossing %zu at (%.12g, %.12g), the bare calls at (%.12g, %.12g)\n", k,
                             got.x, got.y, bare.x, bare.y);
            return false;
        }
    }
    return true;
}

// ---- the length_sum chain -------------------------------------------------

struct Sum_chain {
    explicit Sum_chain(std::size_t n) : bare(n + 1) {}
    Zor_object* first;
    Zor_object* step;
    Zor_object* last;
    Floor_order order;
    std::vector<D23bs_len_rec> bare;
};

Sum_chain make_sum_chain(int n)
{
    Sum_chain c(static_cast<std::size_t>(n));
    c.first = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 0.0, false, true);
    c.step = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 1.0, false, true);
    c.order = floor_start_order(c.first);
    c.last = c.first;
    for (int i = 0; i < n; ++i) {
        Zor_action* sum = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_length_sum);
        sum->store_object_par(c.last, &n_d23bs_length_sum_l1);
        sum->store_object_par(c.step, &n_d23bs_length_sum_l2);
        sum->close(true, true);
        Zor_object* result = made(sum->select_result());
        floor_add_step(c.order, result, {c.last, c.step},
                 {Floor_kind::sum, zor_record_of<D23bs_length>(result),
                  {zor_record_of<D23bs_length>(c.last), zor_record_of<D23bs_length>(c.step)}});
        c.last = result;
    }
    c.order.given_at = dbm_given_rises;
    return c;
}

void length_record(Zor_object* object, Left_state& s) { add_record(zor_record_of<D23bs_length>(object), s); }

double length_of(Zor_object* object) { return zor_record_of<D23bs_length>(object)->get_value(); }

bool sums_moved_by_replay(Sum_chain& c, double to) { return moved_by_replay(c.first, c.last, to); }

template <bool OnRecords>
bool sums_moved_by_floor(Sum_chain& c, double to)
{
    return floor_move(c.first, c.order, to, OnRecords);
}

void bare_sums(std::vector<D23bs_len_rec>& lengths, double step, double first)
{
    lengths[0].set_value(first);
    for (std::size_t i = 1; i < lengths.size(); ++i)
        lengths[i].set_value(lengths[i - 1].get_value() + step);
}

// ---- the sides ------------------------------------------------------------

// A chain's sides: the replay, the floor with the class's EXECUTE, the floor
// with the executions on the records, the bare loop; and how its state and
// values are read and checked.
template <class Chain>
struct Chain_sides {
    const char* what;
    bool (*replay)(Chain&, double);
    bool (*floor)(Chain&, double);
    bool (*records)(Chain&, double);
    void (*bare)(Chain&, double);
    void (*record)(Zor_object*, Left_state&);
    bool (*agree)(const Chain&);
};

struct Sides {
    double replay = INFINITY, floor = INFINITY, records = INFINITY, bare = INFINITY;
};

// A floor to `to`, timed, its values checked with the bare loop's there.
template <class Chain>
bool floor_to(Chain& c, double to, const Chain_sides<Chain>& k, bool (*floor)(Chain&, double), double& best)
{
    bool ok = true;
    best = std::min(best, bench_ms_of([&] { ok = floor(c, to); }));
    k.bare(c, to);
    if (!ok)
        mes_error_printf("%s: the floor failed, or left its way\n", k.what);
    return ok && k.agree(c);
}

// One round of a chain: the replay to `to`, its state kept; each floor to
// another value, checked with the bare loop there, and back to `to`, its
// state compared with the replay's; the bare loop. Each side's time is its
// first run to a new value.
template <class Chain>
bool round_of(Chain& c, double to, Sides& best, const Chain_sides<Chain>& k)
{
    bool ok = true;
    best.replay = std::min(best.replay, bench_ms_of([&] { ok = k.replay(c, to); }));
    const Left_state replayed = left_state(c.order, k.record);
    ok = ok && floor_to(c, to + 0.25, k, k.floor, best.floor) && k.floor(c, to) &&
         same_state(replayed, left_state(c.order, k.record), k.what);
    ok = ok && floor_to(c, to + 0.5, k, k.records, best.records) && k.records(c, to) &&
         same_state(replayed, left_state(c.order, k.record), k.what);
    best.bare = std::min(best.bare, bench_ms_of([&] { k.bare(c, to); }));
    return ok && k.agree(c);
}

void print_sides(const char* what, int n, std::size_t objects, const Sides& s)
{
    const double a = 1000.0 / objects;
    mes_printf("%s %d (%zu objects), ms: replay %.3f, floor %.3f, on records %.3f, bare %.3f; us an object "
               "%.4f / %.4f / %.4f / %.4f; beside the bare loop %.2fx / %.2fx / %.2fx\n",
               what, n, objects, s.replay, s.floor, s.records, s.bare, a * s.replay, a * s.floor, a * s.records,
               a * s.bare, s.replay / s.bare, s.floor / s.bare, s.records / s.bare);
}

void bare_of_points(Point_chain& c, double to) { bare_chain(GDGVector(to, 0, 0), c.bare); }
void bare_of_sums(Sum_chain& c, double to) { bare_sums(c.bare, 1.0, to); }
bool sums_agree(const Sum_chain& c)
{
    if (length_of(c.last) == c.bare.back().get_value())
        return true;
    mes_error_printf("length_sum chain: %g, the bare loop %g\n", length_of(c.last), c.bare.back().get_value());
    return false;
}

const Chain_sides<Point_chain> point_sides{"point chain",   point_moved_by_replay, point_moved_by_floor<false>,
                                           point_moved_by_floor<true>, bare_of_points, point_record,
                                           points_agree};
const Chain_sides<Sum_chain> sum_sides{"length_sum chain", sums_moved_by_replay, sums_moved_by_floor<false>,
                                       sums_moved_by_floor<true>, bare_of_sums, length_record, sums_agree};

void dump(const char* side, std::size_t n)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s %zu", side, n);
    CALLGRIND_DUMP_STATS_AT(name);
}

// Each side of a chain once, counted (the dumps "<prefix>chain", "...floor",
// "...records", "...bare"), after one round uncounted; each floor's state
// then compared with the replay's as in a timed round.
template <class Chain>
bool count_sides(Chain& c, const Chain_sides<Chain>& k, const char* prefix, std::size_t n, double to)
{
    Sides unused;
    bool ok = round_of(c, to, unused, k);
    const std::string p = prefix;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    ok = k.replay(c, to + 1) && ok;
    dump((p + "chain").c_str(), n);
    const Left_state replayed = left_state(c.order, k.record);
    CALLGRIND_ZERO_STATS;
    ok = k.floor(c, to + 2) && ok;
    dump((p + "floor").c_str(), n);
    ok = k.records(c, to + 3) && ok;
    dump((p + "records").c_str(), n);
    k.bare(c, to + 1);
    dump((p + "bare").c_str(), n);
    CALLGRIND_STOP_INSTRUMENTATION;
    ok = ok && k.floor(c, to + 1) && same_state(replayed, left_state(c.order, k.record), k.what) && k.agree(c);
    return ok && k.records(c, to + 1) && same_state(replayed, left_state(c.order, k.record), k.what) && k.agree(c);
}

// A count from the command line (the rounds, a chain's size): a whole
// number of at least 1; false after a message.
bool size_of(const char* text, int& n)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > INT_MAX) {
        mes_error_printf("d2con_replay_floor_bench: rounds and sizes are whole numbers of at least 1, not '%s'\n", text);
        return false;
    }
    n = static_cast<int>(value);
    return true;
}

// The sizes of the arguments from `first` on; false after a message.
bool sizes_of(int argc, char** argv, int first, std::vector<int>& sizes)
{
    for (int i = first; i < argc; ++i) {
        int n = 0;
        if (!size_of(argv[i], n))
            return false;
        sizes.push_back(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    fut_batch = true;
    std::vector<int> sizes;
    if (argc == 4 && std::string_view(argv[1]) == "--instructions") {
        if (!sizes_of(argc, argv, 2, sizes))
            return 2;
        obj_register();
        Point_chain p = make_point_chain(chain_lengths(), sizes[0]);
        Sum_chain s = make_sum_chain(sizes[1]);
        const bool ok = count_sides(p, point_sides, "", p.order.steps.size() - 2, 0.25) &&
                        count_sides(s, sum_sides, "sums-", s.order.steps.size() - 1, 1.0);
        return ok ? 0 : 1;
    }
    const bool sums = argc > 1 && std::string_view(argv[1]) == "--sums";
    const int first = sums ? 2 : 1;
    if (argc < first + 2) {
        mes_error_printf("usage: d2con_replay_floor_bench [--sums] ROUNDS N [N ...] | --instructions N M\n");
        return 2;
    }
    int rounds = 0;
    if (!size_of(argv[first], rounds) || !sizes_of(argc, argv, first + 1, sizes))
        return 2;
    obj_register();
    const Chain_lengths len = chain_lengths();
    for (const int n : sizes) {
        Sides best;
        bool ok = true;
        if (sums) {
            Sum_chain c = make_sum_chain(n);
            for (int r = 0; r < rounds && ok; ++r)
                ok = round_of(c, r + 1.0, best, sum_sides);
            print_sides(sum_sides.what, n, c.order.steps.size() - 1, best);
        } else {
            Point_chain c = make_point_chain(len, n);
            for (int r = 0; r < rounds && ok; ++r)
                ok = round_of(c, 0.5 * (r + 1), best, point_sides);
            print_sides(point_sides.what, n, c.order.steps.size() - 2, best);
        }
        mes_flush();
        if (!ok)
            return 1;
    }
    return 0;
}
