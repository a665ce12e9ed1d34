#pragma once

// What a user meets of an evaluation again, beside the kept replay the
// rounds time: the first evaluation after the model was made (the order
// found and kept then), the first after one action was added in the family
// the evaluation walks (that order found again) and the first after one
// action was added outside it (an order no change reached could stand).
// The benchmark drivers print them as lines of the bench runner's table:
// work, project, anchor, ratio, goal and met, separated by tabs.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The median of the rounds' figures (the mean of the middle two of an even
// count); 0 when there are none.
inline double bench_median_of(std::vector<double> figures)
{
    if (figures.empty())
        return 0;
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    return n % 2 == 1 ? figures[n / 2] : 0.5 * (figures[n / 2 - 1] + figures[n / 2]);
}

// The median of the per-round ratios of two sides timed in turn.
inline double bench_median_ratio(const std::vector<double>& project, const std::vector<double>& anchor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < project.size() && i < anchor.size(); ++i)
        ratios.push_back(project[i] / anchor[i]);
    return bench_median_of(ratios);
}

// The two sides of a round in turn, the order swapped every round.
template <class Project, class Anchor>
void bench_in_turn(int round, Project project, Anchor anchor)
{
    if (round % 2 == 0) {
        project();
        anchor();
    } else {
        anchor();
        project();
    }
}

// The first evaluation after one action was added may take at most this
// many times the kept replay.
inline constexpr double bench_first_after_added_goal = 3.0;

struct Bench_first_evaluations {
    double made_ms = -1;   // the first after the model was made (none: not timed)
    double added_ms = 0;   // the first after one action was added in the family
    double apart_ms = 0;   // the first after one action was added outside it
    double replay_ms = 0;  // the median of the rounds' kept replays
    int rounds = 0;
    // What was added, for the lines.
    const char* added_what = "one action was added in its family";
    const char* apart_what = "one action was added outside its family";
};

// The table lines of `work` (which names what is evaluated): the first
// after the model was made for information (where it was timed), the first
// after an action was added in the family and outside it with their goal.
inline std::string bench_first_evaluation_lines(const std::string& work, const Bench_first_evaluations& e)
{
    std::string lines;
    const auto line = [&](const char* after, double ms, bool goal) {
        char text[512];
        const double ratio = ms / e.replay_ms;
        char goal_text[32] = "-";
        if (goal)
            std::snprintf(goal_text, sizeof goal_text, "<= %gx", bench_first_after_added_goal);
        std::snprintf(text, sizeof text, "%s: the first evaluation after %s, beside the kept replay (median of %d "
                                         "rounds)\t%.3f ms\t%.3f ms\t%.2fx\t%s\t%s\n",
                      work.c_str(), after, e.rounds, ms, e.replay_ms, ratio, goal_text,
                      !goal ? "information" : ratio <= bench_first_after_added_goal ? "yes" : "no");
        lines += text;
    };
    if (e.made_ms >= 0)
        line("the model was made", e.made_ms, false);
    line(e.added_what, e.added_ms, true);
    line(e.apart_what, e.apart_ms, true);
    return lines;
}
