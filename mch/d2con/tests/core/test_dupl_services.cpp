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

#include <gtest/gtest.h>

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

TEST(D2conDuplServices, PointsTakeTransformationsAndPlainNumbersDoNot)
{
    EXPECT_TRUE(dupl_value_takes_tsf(d2con_create_point_relative(obj_origin(), 1, 1, false)));
    EXPECT_FALSE(dupl_value_takes_tsf(obj_length(3)));
    EXPECT_FALSE(dupl_value_takes_tsf(nullptr));
}
