// The boxes an object's record gives in view coordinates: a point and a
// limited line boxed where they are, none for a record whose coordinates are
// not finite (a shown place from it would be a window box of NaN).

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_display/s_object_boxes.h"
#include "dbm/zor_object.h"

#include <limits>

namespace {

class ObjectBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
    }
    D2con_point* point(double x, double y)
    {
        return dynamic_cast<D2con_point*>(d2con_create_point_relative(origin_, x, y, false));
    }

    Zor_object* origin_ = nullptr;
};

TEST_F(ObjectBoxes, ARecordWithCoordinatesThatAreNotFiniteGivesNoBox)
{
    D2con_point* a = point(1, 2);
    D2con_point* b = point(5, -3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Zor_object* line = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->eval());

    D2con_index_box box{};
    ASSERT_TRUE(d2con_record_view_box(a, &box));
    EXPECT_DOUBLE_EQ(box.hi_x - box.lo_x, 0.0);
    EXPECT_DOUBLE_EQ(box.hi_y - box.lo_y, 0.0);
    ASSERT_TRUE(d2con_record_view_box(line, &box));
    EXPECT_NEAR(box.hi_x - box.lo_x, 4.0, 1e-9);
    EXPECT_NEAR(box.hi_y - box.lo_y, 5.0, 1e-9);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        Zor_key key;
        a->access_geo(key)->x = bad;
        a->update_geo(key, false);
        EXPECT_FALSE(d2con_record_view_box(a, &box));
        Zor_key line_key;
        auto* l = dynamic_cast<D2con_line*>(line);
        ASSERT_NE(l, nullptr);
        l->access_geo(line_key)->start.y = bad;
        l->update_geo(line_key, false);
        EXPECT_FALSE(d2con_record_view_box(line, &box));
    }
}

}  // namespace
