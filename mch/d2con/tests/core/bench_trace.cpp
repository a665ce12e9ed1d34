// Contour tracing in a drawing of many elements, for the benchmark table:
// a square of four lines among N - 4 short lines made by construction away
// from it (a grid of crosses, each pair of lines meeting once), traced by
// one start pick inside the square. The figure is the pick's time: the
// candidates collected, the start element found and the walk round the
// square. The first tracing takes the elements the model told it entered;
// the later ones find them kept (the model has not changed since), or,
// after a line is entered, take up the objects entered since.
//
//   d2con_trace_bench N ROUNDS   prints the median, the fastest and the slowest pick

#include "pick_fixture.h"

#include "d2con_core/s_trace_picks.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int viewport = 0;

// One pick of a fresh tracing; its milliseconds, or a negative figure
// when the square was not found.
double one_pick()
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_contour_tracing);
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    auto* star = dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_tracing_parts));
    Zor_par* seq = dbm_prepare_par(&n_d2con_contour_tracing_parts_seq, false, action);
    star->append_par(seq);
    seq->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    const Clock::time_point start = Clock::now();
    const bool ok = d2con_tracing_start_pick(action, GDGVector(5, 1, 0), &viewport);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool closed = ok && d2con_tracing_last_contour(d2con_tracing_semantic_list(action))->actionStatus ==
                                  MakeContSemantics::reachedTarget;
    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    dbm_free_action(action, true, true);
    return closed ? ms : -1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    fut_batch = true;
    obj_register();
    line_of(-2, 0, 12, 0);
    line_of(0, -2, 0, 12);
    line_of(10, -2, 10, 12);
    line_of(-2, 10, 12, 10);
    // Crosses of two lines on a grid right of the square.
    const long crosses = (n - 4) / 2;
    const long side = std::max(1L, static_cast<long>(std::sqrt(static_cast<double>(crosses))));
    for (long i = 0; i < crosses; ++i) {
        const double x = 100.0 + 10.0 * static_cast<double>(i % side);
        const double y = 10.0 * static_cast<double>(i / side);
        line_of(x - 3, y, x + 3, y);
        line_of(x, y - 3, x, y + 3);
    }
    std::vector<double> times;
    double first = -1.0;
    for (int r = 0; r < rounds; ++r) {
        const double ms = one_pick();
        if (ms < 0) {
            mes_printf("the square was not traced\n");
            return 1;
        }
        if (first < 0)
            first = ms;
        times.push_back(ms);
    }
    // A line entered before each tracing: the elements kept are brought up
    // to date instead of walking the model again.
    std::vector<double> changed;
    for (int r = 0; r < rounds; ++r) {
        line_of(-50.0 - r, -50, -40.0 - r, -50);
        const double ms = one_pick();
        if (ms < 0) {
            mes_printf("the square was not traced\n");
            return 1;
        }
        changed.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::sort(changed.begin(), changed.end());
    mes_printf("tracing in %ld elements: median %.2f ms, fastest %.2f ms, slowest %.2f ms, first %.2f ms, after a "
               "line entered %.2f ms (%d rounds)\n",
               4 + 2 * crosses, times[times.size() / 2], times.front(), times.back(), first,
               changed[changed.size() / 2], rounds);
    mes_flush();
    return 0;
}
