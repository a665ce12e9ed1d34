// The secant search of goal seeking over plain functions: where it probes
// first, how fast it reaches a target, why it gives up, that it gives up
// within its step limit and that a failure leaves the start value set.

#include "d23bs_core/s_iterate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A variable x and a target f(x) (invalid where f answers NaN), with every
// value that the search set.
struct Model {
    explicit Model(std::function<double(double)> function) : f(std::move(function)) {}

    std::function<double(double)> f;
    double x = 0.0;
    std::vector<double> set;

    D23bs_search_result seek(double x0, double wanted)
    {
        x = x0;
        return d23bs_secant_search(
            x0, f(x0), wanted,
            [this](double v) {
                x = v;
                set.push_back(v);
            },
            [this]() {
                const double y = f(x);
                return D23bs_trial{!std::isnan(y), std::isnan(y) ? 0.0 : y};
            });
    }
};

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(IterateSolver, TheFirstProbeIsOnePercentOrAHundredthNearZero)
{
    struct Case {
        double x0;
        double probe;
    };
    for (const Case c : {Case{200.0, 202.0}, Case{-50.0, -50.5}, Case{0.001, 0.011}, Case{-0.0005, 0.0095},
                         Case{0.0, 0.01}}) {
        Model m([](double x) { return 3.0 * x + 1.0; });
        const D23bs_search_result r = m.seek(c.x0, 40.0);
        ASSERT_FALSE(m.set.empty());
        EXPECT_DOUBLE_EQ(m.set.front(), c.probe) << c.x0;
        EXPECT_EQ(r.outcome, D23bs_search_outcome::reached) << c.x0;
    }
}

TEST(IterateSolver, ATargetIsReachedWithinTheRelativeTolerance)
{
    struct Case {
        std::function<double(double)> f;
        double x0, wanted;
    };
    const std::vector<Case> cases = {
        {[](double x) { return 2.0 * x + 4.0; }, 10.0, 31.0},       // linear: the secant step lands on it
        {[](double x) { return x * x; }, 3.0, 50.0},               // converges in a few steps
        {[](double x) { return std::exp(x / 10.0); }, 1.0, 0.5},   // downwards
        {[](double x) { return x - 2.0; }, 1.0, 0.0},              // a target of zero: the absolute error
    };
    for (const Case& c : cases) {
        Model m(c.f);
        const D23bs_search_result r = m.seek(c.x0, c.wanted);
        ASSERT_EQ(r.outcome, D23bs_search_outcome::reached) << c.x0 << " -> " << c.wanted;
        const double y = c.f(r.x);
        const double error = std::fabs(y) <= 1e-6 ? std::fabs(y - c.wanted) : std::fabs((y - c.wanted) / y);
        EXPECT_LE(error, 1e-6) << c.x0 << " -> " << c.wanted;
        EXPECT_EQ(m.x, r.x);
        EXPECT_LE(r.steps, 10);
    }
}

TEST(IterateSolver, AFailureSaysWhyAndLeavesTheStartValueSet)
{
    struct Case {
        const char* what;
        std::function<double(double)> f;
        double x0, wanted;
        D23bs_search_outcome outcome;
        int steps;
    };
    const std::vector<Case> cases = {
        {"constant", [](double) { return 5.0; }, 10.0, 7.0, D23bs_search_outcome::no_influence, 1},
        {"invalid at the first probe", [](double x) { return x > 10.0 ? not_a_number : x; }, 10.0, 7.0,
         D23bs_search_outcome::no_influence, 1},
        {"flat after a step", [](double x) { return std::min(x, 10.5); }, 10.0, 12.0,
         D23bs_search_outcome::no_better, 3},
        {"invalid after a step", [](double x) { return x < 9.0 ? not_a_number : 2.0 * x; }, 10.0, 14.0,
         D23bs_search_outcome::invalid, 2},
        {"never there", [](double x) { return std::fabs(x); }, 10.0, -5.0, D23bs_search_outcome::unreachable,
         d23bs_iterate_max_steps},
        {"below its minimum", [](double x) { return x * x + 1.0; }, 3.0, 0.0, D23bs_search_outcome::unreachable,
         d23bs_iterate_max_steps},
    };
    for (const Case& c : cases) {
        Model m(c.f);
        const D23bs_search_result r = m.seek(c.x0, c.wanted);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        EXPECT_EQ(r.x, c.x0) << c.what;
        ASSERT_FALSE(m.set.empty()) << c.what;
        EXPECT_EQ(m.set.back(), c.x0) << c.what;
        EXPECT_EQ(m.x, c.x0) << c.what;
        // One value per step and the start value again: never more.
        EXPECT_EQ(m.set.size(), static_cast<std::size_t>(c.steps) + 1) << c.what;
    }
}
