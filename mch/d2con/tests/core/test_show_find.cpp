// The end points of an element that the helpers of a parameter point at:
// found among the element's construction, made on the element when wanted
// and missing, never made for an element without a construction.

#include "obj_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_show_find.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_records.h"

#include <gtest/gtest.h>

namespace {

Zor_object* point_at(double x, double y)
{
    obj_register();
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

GDGVector position(Zor_object* point)
{
    const auto* r = zor_record_of<D2con_point>(point);
    return r != nullptr ? r->get_point() : GDGVector{1e300, 1e300, 0};
}

bool made_on_element(Zor_object* point)
{
    return point != nullptr && point->get_is_created_by() != nullptr &&
           point->get_is_created_by()->get_node() == &n_d2con_point_pointoneleme;
}

}  // namespace

TEST(D2conShowFind, TheEndsOfALineAreThePointsItIsDrawnBetween)
{
    Zor_object* a = point_at(1, 2);
    Zor_object* b = point_at(7, 2);
    Zor_object* line = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    Zor_object* start = a;
    Zor_object* end = a;
    EXPECT_TRUE(d2con_show_find_objects(line, &start, &end, false, false, true, true, nullptr));
    EXPECT_EQ(start, a);
    EXPECT_EQ(end, b);
    GDGVector s, e;
    EXPECT_TRUE(d2con_show_end_points(line, &s, &e, true, true, nullptr));
    EXPECT_TRUE(s == GDGVector(1, 2, 0));
    EXPECT_TRUE(e == GDGVector(7, 2, 0));
}

TEST(D2conShowFind, AClosedCircleGetsOneNewPointAtItsStartThatIsAlsoItsEnd)
{
    Zor_object* c = d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                           {{&n_d2con_circle_centerradiu_p, point_at(0, 0)},
                                            {&n_d2con_circle_centerradiu_r, obj_length(3)}},
                                           false, false, true);
    ASSERT_NE(c, nullptr);
    Zor_object* start = nullptr;
    Zor_object* end = nullptr;
    ASSERT_TRUE(d2con_show_find_objects(c, &start, &end, true, false, true, true, nullptr));
    EXPECT_TRUE(made_on_element(start));
    EXPECT_EQ(end, start);
    // Asked to be hidden: marked deleted, kept in the model.
    EXPECT_TRUE(start->deleted_on());
    GDGVector s, e;
    ASSERT_TRUE(d2con_show_end_points(c, &s, &e, true, true, nullptr));
    EXPECT_TRUE(position(start) == s);
    // Asked again, the point made before is found at both ends.
    Zor_object* again = nullptr;
    Zor_object* again_end = nullptr;
    EXPECT_TRUE(d2con_show_find_objects(c, &again, &again_end, false, false, true, true, nullptr));
    EXPECT_EQ(again, start);
    EXPECT_EQ(again_end, start);
}

TEST(D2conShowFind, OtherKindsAndElementsWithoutAConstructionGetNoPoints)
{
    Zor_object* start = point_at(0, 0);
    Zor_object* end = start;
    EXPECT_FALSE(d2con_show_find_objects(point_at(4, 4), &start, &end, false, false, true, true, nullptr));
    EXPECT_EQ(start, nullptr);
    EXPECT_EQ(end, nullptr);
    GDGArc arc;
    arc.set({0, 0, 0}, 2, 0, 0, 1.0);
    Zor_object* free_arc = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(free_arc, nullptr);
    ASSERT_EQ(free_arc->get_is_created_by(), nullptr);
    EXPECT_FALSE(d2con_show_find_objects(free_arc, &start, &end, false, false, true, true, nullptr));
    EXPECT_EQ(start, nullptr);
    EXPECT_EQ(end, nullptr);
    EXPECT_FALSE(d2con_show_find_objects(nullptr, &start, &end, false, false, true, true, nullptr));
}
