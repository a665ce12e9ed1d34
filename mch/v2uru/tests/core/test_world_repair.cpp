// Boxes of construction objects in the view frame, the overlap test of the
// detail views, and the repair of objects whose geometry lost its world:
// repaired with the first world in repair mode, reported otherwise.

#include "v2c_fixture.h"

#include "v2uru_core/s_world_repair.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"

#include <string>

namespace {

// Builds circles, lines and points straight through their records, with a chosen world or none,
// and compares boxes, overlap answers and printed text with exact expectations. The helpers create
// their objects in the basket of the fresh model that the base fixture sets up before each case.
// Repair mode is the global flag fut_repair_model, not a part of the model, so it would outlive a
// case that sets it; TearDown clears it for the cases that follow.
class V2uru_world_repair : public V2c_model {
protected:
    void TearDown() override { fut_repair_model = false; }

    // A world whose view frame is the internal frame halved and moved by (100, 50).
    D2con_world* moved_world()
    {
        auto* world = dynamic_cast<D2con_world*>(dbm_create_object(basket(), &n_d2con_world));
        // A point p lands at 0.5 * p + (100, 50) in the view frame: (10, 0) becomes (105, 50), and
        // a radius of 5 becomes 2.5. The expected boxes below follow from this.
        world->record()->scale = 0.5;
        world->record()->view_position = {100, 50, 0};
        return world;
    }
    D2con_circle* circle(Zor_object* world, double x, double y, double r)
    {
        auto* c = dynamic_cast<D2con_circle*>(dbm_create_object(basket(), &n_d2con_circle));
        // The last argument is a full turn, so the box reaches the whole radius to all four sides
        // of the centre.
        c->record()->set({x, y, 0}, r, 0, 0, 6.283185307179586);
        c->record()->world = world;
        return c;
    }
    D2con_line* line(Zor_object* world, GDGVector a, GDGVector b)
    {
        auto* l = dynamic_cast<D2con_line*>(dbm_create_object(basket(), &n_d2con_line));
        l->record()->set_two_points(a, b);
        l->record()->world = world;
        return l;
    }
};

void expect_box(const V2uru_box& box, double x0, double y0, double x1, double y1)
{
    // The first corner holds the smaller coordinates and the second the larger ones. The z values
    // are not compared.
    EXPECT_NEAR(box.first.x, x0, 1e-9);
    EXPECT_NEAR(box.first.y, y0, 1e-9);
    EXPECT_NEAR(box.second.x, x1, 1e-9);
    EXPECT_NEAR(box.second.y, y1, 1e-9);
}

TEST_F(V2uru_world_repair, BoxesAreGivenInTheViewFrame)
{
    D2con_world* world = moved_world();
    expect_box(get_box_in_world(circle(world, 10, 0, 5)), 102.5, 47.5, 107.5, 52.5);
    // The line runs from upper right to lower left, so its ends have to be sorted into corners:
    // (20, 4) maps to (110, 52) and (-2, -6) to (99, 47).
    expect_box(get_box_in_world(line(world, {20, 4, 0}, {-2, -6, 0})), 99, 47, 110, 52);
    auto* p = dynamic_cast<D2con_point*>(dbm_create_object(basket(), &n_d2con_point));
    p->record()->set_point({4, 8, 0});
    p->record()->world = world;
    // A point gives a box of no size, both corners at (100 + 2, 50 + 4).
    expect_box(get_box_in_world(p), 102, 54, 102, 54);
}

TEST_F(V2uru_world_repair, AnUnknownTypeIsReportedWithTheEmptyBox)
{
    Zor_object* world = moved_world();
    // The box starts with other values, so the zeros checked at the end can only come from the
    // call.
    V2uru_box box{{1, 1, 1}, {2, 2, 2}};
    const std::string printed = v2c_printed([&] { box = get_box_in_world(world); });
    EXPECT_EQ(printed, "ERROR: s_detail.c/get_box_in_world() - type 'world' not yet implemented.\n");
    expect_box(box, 0, 0, 0, 0);
}

TEST_F(V2uru_world_repair, TouchingTheBorderBoxCountsAsOverlapping)
{
    // The circle's view box is (102.5, 47.5) to (107.5, 52.5).
    Zor_object* c = circle(moved_world(), 10, 0, 5);
    // Each case gives two opposite corners of a border box, the smaller coordinates first. The
    // limits are inclusive: a left edge at 107.5 meets the circle's right edge and overlaps, while
    // 107.6 does not.
    struct Case {
        double x0, y0, x1, y1;
        bool overlaps;
    } cases[] = {
        {107.5, 40, 120, 60, true},     // touches the right edge
        {107.6, 40, 120, 60, false},    // just right of it
        {90, 52.5, 110, 60, true},      // touches the top edge
        {90, 30, 110, 47.4, false},     // just below
        {104, 49, 105, 50, true},       // inside
        {80, 30, 102.4, 60, false},     // left of it
    };
    for (const Case& k : cases)
        EXPECT_EQ(v2uru_detail_box_overlaps(k.x0, k.y0, 0, k.x1, k.y1, 0, c), k.overlaps)
            << k.x0 << " " << k.y0 << " " << k.x1 << " " << k.y1;
}

TEST_F(V2uru_world_repair, InRepairModeAnObjectGetsTheFirstWorldAndAName)
{
    fut_repair_model = true;
    D2con_circle* unnamed = circle(nullptr, 10, 0, 5);
    D2con_circle* named = circle(nullptr, 0, 0, 1);
    named->set_name("hole");
    // Asking for the box is enough to set off the repair; the second circle below goes through
    // v2uru_repair_world directly.
    std::string printed = v2c_printed([&] { get_box_in_world(unnamed); });
    EXPECT_EQ(printed, "Object with name  'circle_RepairWorldPtrNull'  was repaired (with valid world).\n");
    // Without this check the next comparison would also hold if both pointers were null.
    ASSERT_NE(d2con_get_first_world(), nullptr);
    EXPECT_EQ(unnamed->record()->world, d2con_get_first_world());
    EXPECT_STREQ(unnamed->get_name(), "circle_RepairWorldPtrNull");
    printed = v2c_printed([&] { v2uru_repair_world(named); });
    EXPECT_EQ(printed, "Object with name  'hole'  was repaired (with valid world).\n");
    // An object that already has a name keeps it; just the unnamed one is given a name made from
    // its type.
    EXPECT_STREQ(named->get_name(), "hole");
    EXPECT_EQ(named->record()->world, d2con_get_first_world());
}

TEST_F(V2uru_world_repair, OutsideRepairModeTheObjectIsReportedAndKeptAsItIs)
{
    D2con_circle* c = circle(nullptr, 10, 0, 5);
    V2uru_box box;
    const std::string printed = v2c_printed([&] { box = get_box_in_world(c); });
    EXPECT_EQ(printed, "Object of type  'circle'  with invalid world was detected.\n"
                       "Please try to reload model with start option '-repair_model'.\n");
    EXPECT_EQ(c->record()->world, nullptr);
    // The report must not leave a trace in the object: neither a world nor the generated name that
    // repair mode would give.
    EXPECT_FALSE(c->get_flag(flag_name));
    // Without a world the box stays in the geometry's own frame.
    expect_box(box, 5, -5, 15, 5);
    // A null object is accepted as well and reported with the type 'unknown'.
    EXPECT_EQ(v2c_printed([] { v2uru_repair_world(nullptr); }),
              "Object of type  'unknown'  with invalid world was detected.\n"
              "Please try to reload model with start option '-repair_model'.\n");
}

TEST_F(V2uru_world_repair, OnlyANameSymbolIsANameSymbolAction)
{
    Zor_action* name = dbm_prepare_action(basket(), &n_v2uru_symbol_name, 0, true, nullptr, false);
    // A text command serves as the counterexample, so the test cannot pass by accepting whatever
    // action is not null.
    Zor_action* other = dbm_prepare_action(basket(), &n_v2uru_group_texttogeo, 0, true, nullptr, false);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(v2uru_is_name_symbol_action(name));
    EXPECT_FALSE(v2uru_is_name_symbol_action(other));
    EXPECT_FALSE(v2uru_is_name_symbol_action(nullptr));
}

}  // namespace
