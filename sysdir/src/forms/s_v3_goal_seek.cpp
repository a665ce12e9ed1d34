/*
 * Steps a value until a dependent target reaches a wanted number, estimating the slope from each
 * step to size the next. The element is reached through the operations object alone, whose state
 * carries over from step to step, so the failing paths must undo their steps themselves. The seek
 * wraps this iteration and adds a journal line.
 */
#include "v3_forms/v3_goal_seek.h"

#include <cmath>
#include <cstdio>

#include "v3_base/v3_versions.h"
#include "v3_tables/v3_journal.h"

namespace {
const V3_source_version version("s_v3_goal_seek", __DATE__, __TIME__);

constexpr double flat_slope = 0.00001;
constexpr double close_enough = 0.00001;
// A deviation that shrinks without end is given up here.
constexpr int iteration_guard = 1000;

bool try_step(V3_goal_ops& ops, double step, double& t)
{
    ops.add_step(step);
    return ops.target(t);
}

void set_back(V3_goal_ops& ops, double v)
{
    ops.set_value(v);
    ops.update_target();
}

} // namespace

// One hundredth of the value, sign included, but 0.01 near zero: 200 gives 2, -5 gives -0.05 and
// 0.005 gives 0.01.
double edit_term_first_step(double v) { return std::fabs(v) > 0.01 ? v * 0.01 : 0.01; }

bool edit_term_influences(V3_goal_ops& ops)
{
    double v = 0;
    ops.value(v);
    const double step = edit_term_first_step(v);
    double t0 = 0;
    if (!ops.target(t0))
        return false;
    double t1 = 0;
    const bool valid = try_step(ops, step, t1);
    // The step is taken back and the target updated whether or not it could be read.
    ops.add_step(-step);
    ops.update_target();
    return !valid || std::fabs(t0 - t1) > 0.0001;
}

V3_goal_outcome edit_term_iterate(V3_goal_ops& ops, double w)
{
    double v = 0;
    ops.value(v);
    double s = edit_term_first_step(v);
    double t = 0;
    ops.target(t);
    double slope = 0;
    double deviation = 0, previous_deviation = 0;
    V3_goal_outcome out;
    for (int i = 1;; ++i) {
        out.iterations = i;
        const double previous_t = t;
        const bool valid = try_step(ops, s, t);
        if (valid)
            slope = (t - previous_t) / s;
        if (valid && std::fabs(slope) > flat_slope) {
            // Secant step. For a target of twice the value, starting at 3 with w = 10, the first
            // step 0.03 moves t from 6 to 6.06; the slope is 2 and the next step 1.97, which lands
            // on 10.
            s = (w - t) / slope;
            previous_deviation = deviation;
            // Relative to t, except near zero, where the division would blow the deviation up.
            deviation = std::fabs(t) > close_enough ? std::fabs((t - w) / t) : std::fabs(t - w);
            if (deviation <= close_enough)
                return out;
        } else if (i == 1) {
            // Here s is still the first step, so subtracting it restores the start value.
            ops.add_step(-s);
            ops.ask(12);
            out.result = V3_goal_result::no_influence;
            return out;
        } else if (std::fabs(slope) <= flat_slope) {
            // Only the answer 1 brings the start value back; otherwise the element keeps the last
            // one tried.
            if (ops.ask(13) == 1)
                set_back(ops, v);
            out.result = V3_goal_result::flat;
            return out;
        }
        // The first nine rounds may swing freely; from the tenth on, a growing deviation ends the
        // search.
        if ((i > 9 && deviation - previous_deviation > close_enough) || (i == 10 && w < close_enough) ||
            i >= iteration_guard) {
            set_back(ops, v);
            ops.ask(14);
            out.result = V3_goal_result::diverged;
            return out;
        }
    }
}

std::string edit_term_iterate_line(long target, long element, double w)
{
    char line[160];
    std::snprintf(line, sizeof line, " iterate (  e%ld , e%ld , %15.6f )\n", target, element, w);
    return line;
}

V3_goal_outcome edit_term_seek(V3_goal_ops& ops, double typed, long target, long element)
{
    const V3_goal_outcome out = edit_term_iterate(ops, typed);
    // Journalled after the iteration and whatever its outcome.
    if (v3_journal_on())
        v3_journal_print(edit_term_iterate_line(target, element, typed).c_str());
    return out;
}
