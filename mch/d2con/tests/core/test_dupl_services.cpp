// The scaffold's construction services: coordinates relative to a
// reference point, the direction of manipulations, and which objects'
// values a transformation moves.

#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"

#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include "d2con_core/o_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(D2conDuplServices, CoordinatesBecomeRelativeToTheReferencePoint)
{
    Zor_object* ref = d2con_create_point_relative(obj_origin(), 10, 5, false);
    double x = 12, y = 7;
    duplcut_correct_xy(&x, &y, obj_origin(), ref);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);

    // Without a point the origin is the reference.
    x = 12, y = 7;
    duplcut_correct_xy(&x, &y, ref, nullptr);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);

    // A reference without a point value leaves them and says so.
    Mes_print_capture capture;
    x = 12, y = 7;
    duplcut_correct_xy(&x, &y, nullptr, nullptr);
    duplcut_correct_xy(&x, &y, d2con_get_first_world(), nullptr);
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_DOUBLE_EQ(y, 7);
    EXPECT_EQ(capture.text(), "\n --> duplcut_correct_xy: pref = 0 - absolute object !? \n"
                              "\n --> duplcut_correct_xy: pref = 0 - absolute object !? \n");
}

TEST(D2conDuplServices, WithoutRotationTheOffsetDirectionIsAFullTurn)
{
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    Zor_object* q = d2con_create_point_relative(obj_origin(), 2, 1, false);
    double angle = 0;
    d2con_object_offset_dir(p, q, &angle);
    EXPECT_DOUBLE_EQ(angle, 6.283185307179586);
    // No manipulator to send through: the vectors stay as they were.
    GDGVector v(3, 4, 0);
    d2con_common_par_of(nullptr, q, nullptr, &v);
    EXPECT_EQ(v, GDGVector(3, 4, 0));
}

namespace {

struct Step {
    GDGVector centre;  // a turn about it, or with `shift` a move by it
    double turn;
    bool shift;
};

void set_step(D2con_copy_rec& r, void* data)
{
    const Step& s = *static_cast<Step*>(data);
    if (s.shift)
        r.set_shift(GDGVector(0, 0, 0), s.centre, nullptr);
    else
        r.set_rotate(s.centre, nullptr, s.turn);
}

}  // namespace

TEST(D2conDuplServices, TheOffsetDirectionIsTheTurnAboutWhateverCentre)
{
    const double pi = std::acos(-1.0);
    struct Case {
        const char* what;
        std::vector<Step> alone;   // steps that move the second object only, first
        std::vector<Step> shared;  // then steps that move both objects
        double expected;
    };
    const Case cases[] = {
        {"a quarter about the origin", {{{0, 0, 0}, pi / 2, false}}, {}, pi / 2},
        {"a quarter about (50 45)", {{{50, 45, 0}, pi / 2, false}}, {}, pi / 2},
        {"a half about (50 45)", {{{50, 45, 0}, pi, false}}, {}, pi},
        {"three quarters about (-30 12)", {{{-30, 12, 0}, 3 * pi / 2, false}}, {}, 3 * pi / 2},
        {"30 degrees about (7 -4)", {{{7, -4, 0}, pi / 6, false}}, {}, pi / 6},
        {"a shift only", {{{30, -25, 0}, 0, true}}, {}, 2 * pi},
        {"a shift then a quarter about (5 5)", {{{30, -25, 0}, 0, true}, {{5, 5, 0}, pi / 2, false}}, {}, pi / 2},
        {"a quarter then 30 degrees, other centres",
         {{{50, 45, 0}, pi / 2, false}, {{-3, 7, 0}, pi / 6, false}},
         {},
         2 * pi / 3},
        // The turn both share is the last one counted back to.
        {"30 degrees alone, then a quarter about (50 45) shared",
         {{{-3, 7, 0}, pi / 6, false}},
         {{{50, 45, 0}, pi / 2, false}},
         pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zor_object* first = d2con_create_point_relative(obj_origin(), 1, 1, false);
        Zor_object* second = d2con_create_point_relative(obj_origin(), 2, 1, false);
        for (Step s : c.alone)
            ASSERT_TRUE(obj_manipulate_in_place({second}, set_step, &s));
        for (Step s : c.shared)
            ASSERT_TRUE(obj_manipulate_in_place({first, second}, set_step, &s));
        double angle = 0;
        d2con_object_offset_dir(first, second, &angle);
        EXPECT_NEAR(angle, c.expected, 1e-9);
    }
}

TEST(D2conDuplServices, PointsTakeTransformationsAndPlainNumbersDoNot)
{
    EXPECT_TRUE(dupl_value_takes_tsf(d2con_create_point_relative(obj_origin(), 1, 1, false)));
    EXPECT_FALSE(dupl_value_takes_tsf(obj_length(3)));
    EXPECT_FALSE(dupl_value_takes_tsf(nullptr));
}
