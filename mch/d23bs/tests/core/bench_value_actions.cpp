// Not a test: the speed of the value actions. A chain of N length sums
// (each adds a constant length to the one before) is evaluated again after
// its first length changes, for N = 10^4, 10^5 and 10^6: the kept replay
// of the rounds, and beside it the first evaluation after the chain was
// made, the first after one sum was added outside what the change reaches
// and the first after one was added at the chain's end. The chain of 10^4
// beside the same sums of the length records in one loop, the two in turn;
// and one string_oflength action is executed for 10^6 lengths beside a C
// snprintf loop of the same numbers. Prints one table line a row: work,
// project, anchor, ratio, goal, met (tab-separated), medians of the rounds.
// With "chain N" it prints the milliseconds of the first evaluation of a
// chain of N after it was made and its first length changed (as another
// program's first recompute after a change). With "--instructions N" the
// chain of N is evaluated again once and the bare loop run once, each
// between client requests of callgrind (run under valgrind --tool=callgrind
// --instr-atstart=no), which dump the counts of the two as "chain N" and
// "bare N"; outside valgrind they do nothing.

#include "d23bs_core/d23bs_register.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_digits_rec.h"

#include "bench_first_evaluations.h"

#include "basic_core/basic_register.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Zor_action* make(zor_node_rec* node, std::initializer_list<std::pair<zor_node_rec*, Zor_object*>> pars)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    for (const auto& [par, object] : pars)
        action->store_object_par(object, par);
    action->close(true, true);
    return action;
}

Zor_object* length_sum(Zor_object* l1, Zor_object* l2)
{
    return make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, l1}, {&n_d23bs_length_sum_l2, l2}})->select_result();
}

double length_of(Zor_object* object) { return dynamic_cast<D23bs_length*>(object)->record()->get_value(); }

// A chain of n length sums after its first length.
struct Chain {
    Zor_object* first;
    Zor_object* step;
    Zor_object* last;
};

Chain make_chain(int n)
{
    Chain c;
    c.first = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 0.0, false, true);
    c.step = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 1.0, false, true);
    c.last = c.first;
    for (int i = 0; i < n; ++i)
        c.last = length_sum(c.last, c.step);
    return c;
}

// The same sums by the length records alone: each the one before plus the
// step, as the action's execution computes it.
void bare_chain(std::vector<D23bs_len_rec>& lengths, const D23bs_len_rec& step, double first)
{
    lengths[0].set_value(first);
    for (std::size_t i = 1; i < lengths.size(); ++i)
        lengths[i].set_value(lengths[i - 1].get_value() + step.get_value());
}

// Milliseconds of the chain of n evaluated again after its first length
// changed, and of the bare loop, in turn (the order swapped every round):
// the medians, and the median of the per-round ratios.
void beside_bare(int n, int rounds, double& project, double& anchor, double& ratio)
{
    Chain c = make_chain(n);
    std::vector<D23bs_len_rec> lengths(static_cast<std::size_t>(n) + 1);
    D23bs_len_rec step;
    step.set_value(1.0);
    // The order kept before the rounds, as the chain's rounds find it.
    d23bs_set_object_value(c.first, 0.5);
    c.last->eval();
    std::vector<double> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        const auto chain = [&] {
            const auto start = Clock::now();
            d23bs_set_object_value(c.first, double(r + 1));
            c.last->eval();
            ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
        const auto bare = [&] {
            const auto start = Clock::now();
            bare_chain(lengths, step, double(r + 1));
            theirs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
        bench_in_turn(r, chain, bare);
        if (length_of(c.last) != lengths.back().get_value()) {
            std::fprintf(stderr, "chain of %d: %g, the bare loop %g\n", n, length_of(c.last), lengths.back().get_value());
            std::exit(2);
        }
    }
    project = bench_median_of(ours);
    anchor = bench_median_of(theirs);
    ratio = bench_median_ratio(ours, theirs);
}

int count_instructions(int n)
{
    Chain c = make_chain(n);
    std::vector<D23bs_len_rec> lengths(static_cast<std::size_t>(n) + 1);
    D23bs_len_rec step;
    step.set_value(1.0);
    // Rounds first, so that both sides run as they do in a timed round:
    // the first evaluation again after the order was kept also keeps what
    // its runs read, which every later one finds.
    d23bs_set_object_value(c.first, 0.5);
    c.last->eval();
    d23bs_set_object_value(c.first, 1.0);
    c.last->eval();
    bare_chain(lengths, step, 1.0);
    char name[64];
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    d23bs_set_object_value(c.first, 2.0);
    c.last->eval();
    std::snprintf(name, sizeof name, "chain %d", n);
    CALLGRIND_DUMP_STATS_AT(name);
    bare_chain(lengths, step, 2.0);
    std::snprintf(name, sizeof name, "bare %d", n);
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
    return length_of(c.last) == lengths.back().get_value() ? 0 : 1;
}

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The chain's last length is the first one's value plus the sums after it.
void check(int n, Zor_object* last, double want)
{
    if (length_of(last) != want) {
        std::fprintf(stderr, "chain of %d: %g, not %g\n", n, length_of(last), want);
        std::exit(2);
    }
}

// The chain of n evaluated again after its first length changed: the
// microseconds an action of the kept replay (the median of the rounds),
// and the first evaluations a user meets beside it.
struct Chain_figures {
    double us = 0;
    Bench_first_evaluations first;
};

Chain_figures chain(int n, int rounds)
{
    Chain c = make_chain(n);
    Chain_figures f;
    int changes = 0;
    // The first change after the chain was made finds the order it keeps.
    auto start = Clock::now();
    d23bs_set_object_value(c.first, double(++changes));
    c.last->eval();
    f.first.made_ms = ms_since(start);
    check(n, c.last, double(changes + n));
    // A sample covers at least 10^6 executions, so that short chains are
    // not timed by the clock's grain and one descheduling.
    const int repeats = std::max(1, 1000000 / n);
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        start = Clock::now();
        for (int k = 0; k < repeats; ++k) {
            d23bs_set_object_value(c.first, double(++changes));
            c.last->eval();
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        check(n, c.last, double(changes + n));
        times.push_back(us / (double(n) * repeats));
    }
    f.us = bench_median_of(times);
    f.first.replay_ms = f.us * n / 1000.0;
    f.first.rounds = rounds;
    // A sum of the step with itself changes the graph, but nothing the
    // change of the first length reaches.
    length_sum(c.step, c.step);
    start = Clock::now();
    d23bs_set_object_value(c.first, double(++changes));
    c.last->eval();
    f.first.apart_ms = ms_since(start);
    check(n, c.last, double(changes + n));
    // A sum at the chain's end changes what it reaches.
    c.last = length_sum(c.last, c.step);
    start = Clock::now();
    d23bs_set_object_value(c.first, double(++changes));
    c.last->eval();
    f.first.added_ms = ms_since(start);
    check(n, c.last, double(changes + n + 1));
    return f;
}

// Milliseconds of the first evaluation of a chain of n after it was made
// and its first length changed.
double first_after_made(int n)
{
    Chain c = make_chain(n);
    const auto start = Clock::now();
    d23bs_set_object_value(c.first, 1.0);
    c.last->eval();
    const double ms = ms_since(start);
    check(n, c.last, double(n + 1));
    return ms;
}

// Microseconds a text: the action executed for each length, and the C loop.
void texts(int n, int rounds, double& project, double& anchor)
{
    Zor_object* length = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 0.0, false, true);
    Zor_action* text = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_string_oflength);
    D23bs_digits_rec digits;
    digits.set_digits(3);
    text->store_value_par(&digits, &n_d23bs_string_oflength_digits);
    text->store_enum_par(&n_d23bs_unit_mm, &n_d23bs_string_oflength_unit);
    text->store_object_par(length, &n_d23bs_string_oflength_l);
    text->close(true, true);
    D23bs_len_rec* record = dynamic_cast<D23bs_length*>(length)->record();
    std::vector<double> numbers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        numbers[static_cast<std::size_t>(i)] = i * 0.37 + 1.0 / (i + 1);
    std::vector<double> ours, theirs;
    volatile std::size_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (double x : numbers) {
            record->set_value(x);
            zor_boolean ok = true;
            text->EXECUTE(ok);
        }
        ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n);
        start = Clock::now();
        char buffer[64];
        for (double x : numbers)
            sink = sink + static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.3f", x));
        theirs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n);
    }
    project = bench_median_of(ours);
    anchor = bench_median_of(theirs);
}

}  // namespace

int main(int argc, char** argv)
{
    basic_module_register();
    d23bs_module_register();
    dbm_init_applications();
    dbm_first_or_new_model();
    // "chain N": the milliseconds of one evaluation of a chain of N again,
    // beside another program's recompute of the same chain (the runner
    // pairs the two).
    if (argc > 2 && std::string_view(argv[1]) == "--instructions")
        return count_instructions(std::max(1, std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "chain") {
        const int n = std::max(1, std::atoi(argv[2]));
        std::printf("%.4f\n", first_after_made(n));
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool quick = argc > 2 && argv[2][0] == 'q';

    bool all = true;
    std::vector<double> per_action;
    std::string firsts;
    for (int n : {10000, 100000, quick ? 100000 : 1000000}) {
        const Chain_figures f = chain(n, rounds);
        per_action.push_back(f.us);
        const bool met = f.us <= 1.0;
        all = all && met;
        std::printf("length_sum chain of %d, again after its first length changed\t%.3f us\t-\t-\t<= 1 us an action\t%s\n",
                    n, f.us, met ? "yes" : "no");
        firsts += bench_first_evaluation_lines("length_sum chain of " + std::to_string(n), f.first);
    }
    const double spread = *std::max_element(per_action.begin(), per_action.end()) /
                          *std::min_element(per_action.begin(), per_action.end());
    all = all && spread <= 1.3;
    std::printf("length_sum chains 10^4 to 10^6: slowest / fastest per action\t%.2fx\t-\t-\t<= 1.3x\t%s\n", spread,
                spread <= 1.3 ? "yes" : "no");
    std::fputs(firsts.c_str(), stdout);
    all = all && firsts.find("\tno\n") == std::string::npos;

    double project = 0, anchor = 0, to_bare = 0;
    beside_bare(10000, rounds, project, anchor, to_bare);
    all = all && to_bare <= 4.0;
    std::printf("length_sum chain of 10000 again beside the same sums of the records in one loop (time)\t%.3f ms\t%.3f ms\t%.2fx\t<= 4x\t%s\n",
                project, anchor, to_bare, to_bare <= 4.0 ? "yes" : "no");
    texts(quick ? 100000 : 1000000, rounds, project, anchor);
    const double ratio = project / anchor;
    all = all && ratio <= 3.0;
    std::printf("string_oflength of 10^6 lengths (C snprintf \"%%.3f\")\t%.3f us\t%.3f us\t%.2fx\t<= 3x\t%s\n", project,
                anchor, ratio, ratio <= 3.0 ? "yes" : "no");
    return all ? 0 : 1;
}
