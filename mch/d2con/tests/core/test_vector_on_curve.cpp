// The vector along a line for any copy number: the step grows with the
// copy, the scale grows by the same amount a copy and stays within its
// limits, the offsets and the turn count the copies unless they were
// computed for the copy itself; the wrong calls are
// refused with their texts, and a group copy whose vector cannot be
// computed is told so instead of placing its copy on the source.

#include "obj_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_vector_on_curve.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/v_copy_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr double pi = 3.141592653589793;

std::string image(const D2con_copy_rec& v, double x, double y)
{
    const GDGVector p = GDGMatrixTransformPoint(v.matrix, GDGVector(x, y, 0));
    char text[64];
    const auto shown = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
    std::snprintf(text, sizeof text, "(%.6g %.6g)", shown(p.x), shown(p.y));
    return text;
}

// What a group copy learns when it asks the action for the vector of copy
// n into `into`: whether it may go on, and what was printed.
struct Asked {
    bool ok;
    std::string printed;
};
Asked ask_copy(Zor_action* action, int32_t n, D2con_copy_rec& into)
{
    D2con_copy_context context;
    context.copy_counter = n;
    context.transformation = &into;
    int answer = 0;
    const std::string printed = obj_printed([&] { answer = d2con_vector_on_curve_copy(action, &context); });
    EXPECT_EQ(answer, 1);
    return {context.ok, printed};
}

}  // namespace

TEST(D2conVectorOnCurve, EachCopyStepsFurtherAndScalesByTheSameAmountWithinTheLimits)
{
    obj_register();
    // From length 10 to length 30 on the line (0, 0) - (100, 0).
    D2con_line_rec line;
    line.set_two_points(GDGVector(0, 0, 0), GDGVector(100, 0, 0));
    const struct {
        const char* why;
        double scale, wz, dx, dy;
        int n;
        const char* origin;  // where (1, 0) goes
        bool follows = false;  // turn and offsets computed for the copy itself
    } cases[] = {
        {"one step", 1, 0, 0, 0, 1, "(21 0)"},
        {"three steps", 1, 0, 0, 0, 3, "(61 0)"},
        // Moved, then scaled about the model origin by 2, 3, 4.
        {"scale 2, copy 1", 2, 0, 0, 0, 1, "(42 0)"},
        {"scale 2, copy 2", 2, 0, 0, 0, 2, "(123 0)"},
        {"scale 2, copy 3", 2, 0, 0, 0, 3, "(244 0)"},
        // 0.5, then 0 and -0.5 held at the least scale.
        {"scale 0.5, copy 1", 0.5, 0, 0, 0, 1, "(10.5 0)"},
        {"scale 0.5, copy 2", 0.5, 0, 0, 0, 2, "(0.041 0)"},
        {"scale 0.5, copy 3", 0.5, 0, 0, 0, 3, "(0.061 0)"},
        {"scale -2 counts as 2", -2, 0, 0, 0, 1, "(42 0)"},
        // Turned about the end (30, 0) by 90 degrees, twice for copy 2.
        {"turn, copy 1", 1, pi / 2, 0, 0, 1, "(30 -9)"},
        {"turn, copy 2", 1, pi / 2, 0, 0, 2, "(59 0)"},
        {"offsets, copy 1", 1, 0, 5, 2, 1, "(26 2)"},
        {"offsets, copy 2", 1, 0, 5, 2, 2, "(51 4)"},
        // Values computed for the copy itself are taken once.
        {"own turn, copy 2", 1, pi / 2, 0, 0, 2, "(50 -9)", true},
        {"own offsets, copy 2", 1, 0, 5, 2, 2, "(46 2)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D2con_along_line in;
        in.line = &line;
        in.s1 = 10;
        in.s2 = 30;
        in.scale = c.scale;
        in.wz = c.wz;
        in.dx = c.dx;
        in.dy = c.dy;
        in.wz_follows_copy = in.dx_follows_copy = in.dy_follows_copy = c.follows;
        D2con_copy_rec v;
        ASSERT_TRUE(d2con_vector_along_line(in, c.n, v));
        EXPECT_EQ(image(v, 1, 0), c.origin);
        EXPECT_EQ(d2con_current_copy().number, c.n);
        EXPECT_DOUBLE_EQ(d2con_current_copy().length, 20.0 * c.n);
    }

    // The reference point takes the first position's place.
    D2con_along_line in;
    in.line = &line;
    in.s1 = 10;
    in.s2 = 30;
    in.has_refpoint = true;
    in.refpoint = GDGVector(0, 5, 0);
    D2con_copy_rec v;
    ASSERT_TRUE(d2con_vector_along_line(in, 1, v));
    EXPECT_EQ(image(v, 0, 5), "(20 5)");
    in.s1 = -1;
    EXPECT_FALSE(d2con_vector_along_line(in, 1, v));
}

TEST(D2conVectorOnCurve, WrongCallsAreRefusedAndAGroupCopyLearnsThatThereIsNoVector)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* end = d2con_create_point_relative(o, 100, 0, false);
    Zor_object* line = d2con_create_line_pointpoint(o, end, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    Zor_action* other = line->get_is_created_by();
    const struct {
        Zor_action* action;
        int n;
        const char* text;
    } cases[] = {
        {other, 0, "ERROR: wrong call of function d2con_vector_create_nth_vector\n"},
        {nullptr, 1, "ERROR: wrong call of function d2con_vector_create_nth_vector\n"},
        {other, 1, "ERROR: d2con_vector_create_nth_vector - this function can not be used for action 'line_pointpoint'\n"},
    };
    for (const auto& c : cases) {
        D2con_copy_rec* made = nullptr;
        const std::string printed = obj_printed([&] { made = d2con_vector_create_nth_vector(c.action, c.n); });
        EXPECT_EQ(made, nullptr);
        EXPECT_NE(printed.find(c.text), std::string::npos) << printed;
    }

    D2con_copy_rec untouched;
    const Asked asked = ask_copy(other, 3, untouched);
    EXPECT_FALSE(asked.ok);
    EXPECT_NE(asked.printed.find("d2con_vector_create_nth_vector failed for copy number 3\n"), std::string::npos)
        << asked.printed;
    EXPECT_EQ(untouched.kind, 0);
    EXPECT_EQ(d2con_vector_on_curve_copy(other, nullptr), 1);
}

// A vector along a line whose first position moved before the start of the
// line: its copies have no vector, and a group copy asking for one learns
// so and places nothing, instead of taking the empty record.
TEST(D2conVectorOnCurve, AGroupCopyLearnsThatTheVectorOfItsCopyFailed)
{
    obj_register();
    Zor_object* o = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* line = d2con_create_line_pointpoint(o, d2con_create_point_relative(o, 100, 0, false), nullptr, nullptr,
                                                    nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    Zor_object* first = obj_length(10);
    Zor_action* action = d2con_create_action_with_branches(
        &n_d2con_vector_on_curve_2D,
        {{&n_d2con_vector_on_curve_2D_adjust, &n_d2con_adjust_dir_2D_no},
         {&n_d2con_vector_on_curve_2D_abs_or_rel, &n_d2con_abs_or_rel_absolute},
         {&n_d2con_vector_on_curve_2D_refpoint, d2con_create_point_relative(o, 10, 0, false)},
         {&n_d2con_vector_on_curve_2D_wz, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_vector_on_curve_2D_dx, obj_length(0)},
         {&n_d2con_vector_on_curve_2D_dy, obj_length(0)},
         {&n_d2con_vector_on_curve_2D_scale, obj_length(1)}},
        {{&n_d2con_vector_on_curve_2D_on_el, {&n_d2con_vector_on_curve_2D_on_el_li, line}},
         {&n_d2con_vector_on_curve_2D_p1, {&n_d2con_vector_on_curve_2D_p1_le, first}},
         {&n_d2con_vector_on_curve_2D_p2, {&n_d2con_vector_on_curve_2D_p2_le, obj_length(30)}}});
    ASSERT_NE(action, nullptr);
    ASSERT_NE(d2con_execute_and_get_result(action, false, false), nullptr);

    // While the positions hold, copy 2 goes two steps of 20 further.
    D2con_copy_rec placed;
    EXPECT_TRUE(ask_copy(action, 2, placed).ok);
    EXPECT_EQ(image(placed, 1, 0), "(41 0)");

    d23bs_set_object_value(first, -5.0);
    D2con_copy_rec untouched;
    const Asked asked = ask_copy(action, 2, untouched);
    EXPECT_FALSE(asked.ok);
    EXPECT_NE(asked.printed.find("ERROR:  d2con_vector_create_nth_vector - d2con_vector_on_curve_execute_D2 failed.\n"),
              std::string::npos)
        << asked.printed;
    EXPECT_NE(asked.printed.find("failed for copy number 2\n"), std::string::npos) << asked.printed;
    EXPECT_EQ(untouched.kind, 0);
}
