// Goal seeking on a value element whose target follows a function of it.

#include "v3_forms/v3_goal_seek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "v3_tables/v3_journal.h"

namespace {

// Runs the goal seek on an element whose target is a function of its value, so each outcome can be
// provoked by the choice of function. The seek moves the value through add_step and set_value and
// reads the result through target, which fails when the function is not finite. Questions are
// recorded and get one fixed answer, which shows both what was asked and what the reply does to
// the value. The last tests check the line a seek writes to the journal.
struct Element : V3_goal_ops {
    double v = 0;
    std::function<double(double)> f;
    std::vector<int> asked;
    int answer = 0;
    bool value(double& out) override
    {
        out = v;
        return true;
    }
    void add_step(double step) override { v += step; }
    void set_value(double x) override { v = x; }
    bool target(double& t) override
    {
        t = f(v);
        return std::isfinite(t);
    }
    void update_target() override {}
    int ask(int question) override
    {
        asked.push_back(question);
        return answer;
    }
};

// The step keeps the sign of the value: -200 gives -2. A hundredth of 0.005 would be 0.00005, so
// 0.01 is used instead.
TEST(V3_goal_seek, FirstStepIsAHundredthOrAtLeastOneHundredth)
{
    EXPECT_DOUBLE_EQ(edit_term_first_step(0), 0.01);
    EXPECT_DOUBLE_EQ(edit_term_first_step(200), 2);
    EXPECT_DOUBLE_EQ(edit_term_first_step(-200), -2);
    EXPECT_DOUBLE_EQ(edit_term_first_step(0.005), 0.01);
}

TEST(V3_goal_seek, OnlyAnElementThatMovesTheTargetInfluencesIt)
{
    Element constant;
    constant.v = 3;
    constant.f = [](double) { return 5.0; };
    EXPECT_FALSE(edit_term_influences(constant));
    // The trial step is taken back, whatever the result.
    EXPECT_DOUBLE_EQ(constant.v, 3);

    Element linear;
    linear.v = 3;
    linear.f = [](double v) { return 2 * v; };
    EXPECT_TRUE(edit_term_influences(linear));
    EXPECT_DOUBLE_EQ(linear.v, 3);

    // A change below 0.0001 does not count.
    Element weak;
    // From 0 the trial step of 0.01 moves this target by only 0.00005.
    weak.f = [](double v) { return v * 0.005; };
    EXPECT_FALSE(edit_term_influences(weak));
}

TEST(V3_goal_seek, NegativeTargetsAreSoughtWithTheirSign)
{
    Element linear;
    linear.f = [](double v) { return 2 * v + 1; };
    const V3_goal_outcome a = edit_term_iterate(linear, -3);
    EXPECT_EQ(a.result, V3_goal_result::converged);
    EXPECT_EQ(a.iterations, 2);
    EXPECT_NEAR(linear.v, -2, 1e-9);

    Element cube;
    // At 0 a step of 0.01 would move the cube by just 0.000001, too little to count as influence,
    // so the seek starts from 1.
    cube.v = 1;
    cube.f = [](double v) { return v * v * v; };
    EXPECT_EQ(edit_term_iterate(cube, -8).result, V3_goal_result::converged);
    EXPECT_NEAR(cube.f(cube.v), -8, 1e-3);
    EXPECT_TRUE(cube.asked.empty());
}

TEST(V3_goal_seek, FailuresAskTheirQuestionAndSetTheValueBack)
{
    Element constant;
    constant.v = 4;
    constant.f = [](double) { return 1.0; };
    EXPECT_EQ(edit_term_iterate(constant, 2).result, V3_goal_result::no_influence);
    EXPECT_EQ(constant.asked, std::vector<int>{12});
    EXPECT_DOUBLE_EQ(constant.v, 4);

    // The target stops following after the first step.
    for (int answer : {1, 0}) {
        Element capped;
        capped.answer = answer;
        // The step from 0 to 0.01 moves the target by 0.005, a slope of 0.5, which leads the seek
        // to 2. There the target is still 0.005, so it is flat. Answer 1 sets the value back to 0,
        // and answer 0 leaves it at 2.
        capped.f = [](double v) { return std::min(v, 0.005); };
        EXPECT_EQ(edit_term_iterate(capped, 1).result, V3_goal_result::flat);
        EXPECT_EQ(capped.asked, std::vector<int>{13});
        if (answer == 1)
            EXPECT_DOUBLE_EQ(capped.v, 0);
        else
            EXPECT_NEAR(capped.v, 2, 1e-9);
    }

    // Targets that never reach 0 or below stop in iteration 10.
    for (double w : {0.0, -3.0}) {
        Element parabola;
        parabola.v = 1;
        // The smallest target is 1, so neither 0 nor -3 can be reached. Here the value goes back
        // to 1 although the answer is 0.
        parabola.f = [](double v) { return v * v + 1; };
        const V3_goal_outcome out = edit_term_iterate(parabola, w);
        EXPECT_EQ(out.result, V3_goal_result::diverged);
        EXPECT_EQ(out.iterations, 10);
        EXPECT_EQ(parabola.asked, std::vector<int>{14});
        EXPECT_DOUBLE_EQ(parabola.v, 1);
    }
}

TEST(V3_goal_seek, ASeekIsJournalledWithItsSign)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    V3_journal& journal = v3_journal();
    const V3_journal kept = journal;
    journal.file = file;
    journal.enabled = true;
    Element linear;
    linear.f = [](double v) { return 2 * v + 1; };
    EXPECT_EQ(edit_term_seek(linear, -3, 4, 9).result, V3_goal_result::converged);
    EXPECT_NEAR(linear.f(linear.v), -3, 1e-6);
    // The journal lets go of the temporary file before it is closed below.
    journal = kept;
    std::rewind(file);
    char text[128] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), " iterate (  e4 , e9 ,       -3.000000 )\n");
}

TEST(V3_goal_seek, JournalLine)
{
    // The number is right-aligned with six decimals: -3.000000 and 1234.500000 end in the same
    // column, after seven and five blanks.
    EXPECT_EQ(edit_term_iterate_line(5, 7, -3), " iterate (  e5 , e7 ,       -3.000000 )\n");
    EXPECT_EQ(edit_term_iterate_line(12, 40, 1234.5), " iterate (  e12 , e40 ,     1234.500000 )\n");
}

} // namespace
