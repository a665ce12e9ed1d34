// The show routines of a parallel contour's offset and radii, a rounded
// contour's radius and the mass properties' depth, scale and density,
// called as the dialog calls them (through their nodes' show controls) in
// a 2D viewport on the test X servers: the offset mark stands across the
// offset's first side, the radii's labels hang at the derived contour,
// each drawn again by exclusive-or leaves the window as it was, and the
// values reach the status line only while they are shown.

#include "show_control_fixture.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_massprops_show.h"

#include "d2con_core/o_line.h"
#include "d2con_values/v_id_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "dialog/dia_show.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

namespace {

// A value shown by its parameter's routine, and the status line it writes.
struct Shown {
    const char* what;
    Zor_action* action;
    zor_node_rec* node;
    const char* status;
};

class ValueShowsX : public Show_control_x_fixture {
protected:
    // The square (20 20) (80 20) (80 80) (20 80), counter-clockwise.
    Zor_object* square() { return obj_closed_contour({point(20, 20), point(80, 20), point(80, 80), point(20, 80)}); }
    // The parallel contour of the square at the distance, with the radii.
    Zor_action* parallel(double distance, double r, double rin)
    {
        Zor_object* k = square();
        if (k == nullptr)
            return nullptr;
        Zor_object* result = d2con_create_with_pars(&n_d2con_contour_parallel, nullptr, 0,
                                                    {{&n_d2con_contour_parallel_k, k},
                                                     {&n_d2con_contour_parallel_le, obj_length(distance)},
                                                     {&n_d2con_contour_parallel_r, obj_length(r)},
                                                     {&n_d2con_contour_parallel_rin, obj_length(rin)},
                                                     {&n_d2con_contour_parallel_sel, &id_}},
                                                    false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
    // The node's show control, as the dialog calls it.
    void show(Zor_action* action, zor_node_rec* node, bool remove, const void* reason)
    {
        show_through_control(action, node, remove, vp_.get(), reason);
    }

    // The value marked at (mx my) and not at (ox oy), its status line
    // written, and the window as it was once the mark is drawn again.
    struct Marked {
        const char* what;
        Zor_action* action;
        zor_node_rec* node;
        double mx, my, ox, oy;
        const char* status;
    };
    void expect_marked(const Marked& c)
    {
        SCOPED_TRACE(c.what);
        Status_line status;
        show(c.action, c.node, false, &dbm_cursor_reason);
        const Picture p = read_back();
        EXPECT_TRUE(drawn_at_world(p, c.mx, c.my, 1));
        EXPECT_FALSE(drawn_at_world(p, c.ox, c.oy, 1));
        EXPECT_EQ(status.line, c.status);
        show(c.action, c.node, true, &dbm_cursor_reason);
        EXPECT_EQ(changed(read_back()), 0);
    }

    D2con_id_rec id_;
};

TEST_P(ValueShowsX, TheOffsetMarkStandsAcrossTheMiddleOfTheFirstSideAndGoesWhenDrawnAgain)
{
    // Inwards by 5: the first side runs along y = 25, its source along
    // y = 20; the mark is 20 long centred on (50 25), the point at (50 20).
    Zor_action* action = parallel(5, 0, 0);
    ASSERT_NE(action, nullptr);
    show(action, &n_d2con_contour_parallel_le, false, &dbm_cursor_reason);
    const Picture p = read_back();
    // (Where the line's arrowhead and the point cross it, exclusive-or
    // takes pixels of the line away: each is looked for within a pixel.)
    EXPECT_TRUE(drawn_at_world(p, 50, 16, 1));
    EXPECT_TRUE(drawn_at_world(p, 50, 34, 1));
    EXPECT_GT(changed_in(p, 49, 19, 51, 21), 4);
    EXPECT_FALSE(drawn_at_world(p, 50, 13, 1));
    EXPECT_FALSE(drawn_at_world(p, 50, 37, 1));
    // Nothing along the offset side itself, nor at the other sides.
    EXPECT_FALSE(drawn_at_world(p, 35, 25, 2));
    EXPECT_EQ(changed_in(p, 70, 40, 90, 60), 0);
    show(action, &n_d2con_contour_parallel_le, true, &dbm_cursor_reason);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ValueShowsX, TheOffsetMarkFollowsTheSignOfTheDistance)
{
    // Outwards by 4: the mark centred on (50 16), 16 long.
    Zor_action* action = parallel(-4, 0, 0);
    ASSERT_NE(action, nullptr);
    show(action, &n_d2con_contour_parallel_le, false, &dbm_cursor_reason);
    const Picture p = read_back();
    EXPECT_TRUE(drawn_at_world(p, 50, 9, 1));
    EXPECT_TRUE(drawn_at_world(p, 50, 23, 1));
    EXPECT_FALSE(drawn_at_world(p, 50, 26, 1));
    EXPECT_FALSE(drawn_at_world(p, 50, 5, 1));
    show(action, &n_d2con_contour_parallel_le, true, &dbm_cursor_reason);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ValueShowsX, AnOrdinaryOffsetMarkStaysUntilItsRemovalDrawsItInTheBackground)
{
    Zor_action* action = parallel(5, 0, 0);
    ASSERT_NE(action, nullptr);
    show(action, &n_d2con_contour_parallel_le, false, &dbm_no_reason);
    const long drawn = changed(read_back());
    EXPECT_GT(drawn, 20);
    show(action, &n_d2con_contour_parallel_le, false, &dbm_no_reason);
    EXPECT_EQ(changed(read_back()), drawn);
    show(action, &n_d2con_contour_parallel_le, true, &dbm_no_reason);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ValueShowsX, TheRadiiAreLabelledAtTheDerivedContourAndWrittenOnTheStatusLine)
{
    Zor_action* action = parallel(5, 2, 1.5);
    ASSERT_NE(action, nullptr);
    Zor_object* k = action->select_obj_par(&n_d2con_contour_parallel_k);
    Zor_object* rounded = d2con_create_with_pars(&n_d2con_contour_rounded, nullptr, 0,
                                                 {{&n_d2con_contour_rounded_k, k},
                                                  {&n_d2con_contour_rounded_l, obj_length(3)}},
                                                 false, false, true);
    ASSERT_NE(rounded, nullptr);
    Zor_action* rounding = rounded->get_is_created_by();
    // The label's anchor: the start of the derived contour's first piece.
    auto anchor_of = [](Zor_action* a) {
        const D2con_contour_rec* c = zor_record_of<D2con_contour>(a->select_result());
        return c->first_part_of()->first_element->beginpoint();
    };
    const Shown cases[] = {
        {"outer radius", action, &n_d2con_contour_parallel_r, "r = 2"},
        {"inner radius", action, &n_d2con_contour_parallel_rin, "r = 1.5"},
        {"rounded copy", rounding, &n_d2con_contour_rounded_l, "l = 3"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        Status_line status;
        const GDGVector at = anchor_of(c.action);
        int x = 0, y = 0;
        window_of(at.x, at.y, &x, &y);
        show(c.action, c.node, false, &dbm_cursor_reason);
        const Picture p = read_back();
        EXPECT_TRUE(drawn_near(p, x + 5, y - 5, 0));
        EXPECT_FALSE(drawn_near(p, x - 5, y + 5, 1));
        EXPECT_EQ(status.line, c.status);
        status.line.clear();
        show(c.action, c.node, true, &dbm_cursor_reason);
        EXPECT_EQ(changed(read_back()), 0);
        EXPECT_EQ(status.line, "");
    }
}

TEST_P(ValueShowsX, ARadiusShownOrdinarilyHasNoLabelButItsValueAndAForeignReasonObeysTheStatusQuery)
{
    Zor_action* action = parallel(5, 2, 0);
    ASSERT_NE(action, nullptr);
    struct Case {
        const char* what;
        const Dbm_reason* reason;
        bool suppressing_query;
        const char* status;
    };
    const Case cases[] = {
        {"the dialog's showing", &dbm_no_reason, true, "r = 2"},
        {"foreign, not suppressed", &dbm_eval_reason, false, "r = 2"},
        {"foreign, suppressed", &dbm_eval_reason, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Query : D2con_status_query_interface {
            bool answer = false;
            bool suppressed() override { return answer; }
        } query;
        query.answer = c.suppressing_query;
        const Zor_scoped_interface<D2con_status_query_interface> installed(&query, "test");
        Status_line status;
        show(action, &n_d2con_contour_parallel_r, false, c.reason);
        if (c.reason == &dbm_no_reason) {
            EXPECT_EQ(changed(read_back()), 0);
        }
        EXPECT_EQ(status.line, c.status);
        show(action, &n_d2con_contour_parallel_r, true, c.reason);
        EXPECT_EQ(changed(read_back()), 0);
    }
}

TEST_P(ValueShowsX, TheMassPropertiesWriteTheirLengthsAndTheDensityAndLabelNothingThatHasNoPlace)
{
    Zor_object* density = d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 7.854, false, true);
    Zor_action* action = d2con_create_action_with_branches(&n_d2con_variable_massprops,
                                                           {{&n_d2con_variable_massprops_depth, obj_length(12.5)},
                                                            {&n_d2con_variable_massprops_scale, obj_length(3.5)},
                                                            {&n_d2con_variable_massprops_density, density}},
                                                           {});
    ASSERT_NE(action, nullptr);
    struct Case {
        zor_node_rec* node;
        const char* status;
    };
    const Case cases[] = {
        {&n_d2con_variable_massprops_depth, "l = 12.5"},
        {&n_d2con_variable_massprops_scale, "l = 3.5"},
        {&n_d2con_variable_massprops_density, "n = 7.85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dbm_node_name(c.node));
        Status_line status;
        show(action, c.node, false, &dbm_cursor_reason);
        EXPECT_EQ(status.line, c.status);
        // The label points at the value's object, which has no place in
        // the drawing.
        EXPECT_EQ(changed(read_back()), 0);
        status.line.clear();
        show(action, c.node, true, &dbm_cursor_reason);
        EXPECT_EQ(status.line, "");
    }
}

// The rectangle from (20 20), 60 by 40, its corners rounded by 5.
class MacroShowsX : public ValueShowsX {
protected:
    Zor_action* rectangle(double angle)
    {
        D23bs_styletype_rec style;
        Zor_object* a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, angle, false, true);
        Zor_object* result = d2con_create_with_pars(&n_d2con_macro_rectangle, nullptr, 0,
                                                    {{&n_d2con_macro_rectangle_spec, &style},
                                                     {&n_d2con_macro_rectangle_r, obj_length(5)},
                                                     {&n_d2con_macro_rectangle_p, point(20, 20)},
                                                     {&n_d2con_macro_rectangle_a, a},
                                                     {&n_d2con_macro_rectangle_l1, obj_length(60)},
                                                     {&n_d2con_macro_rectangle_l2, obj_length(40)}},
                                                    false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
};

TEST_P(MacroShowsX, TheRectanglesSidesAreMarkedFromItsFirstPointToTheirCorners)
{
    Zor_action* action = rectangle(0);
    ASSERT_NE(action, nullptr);
    // Each mark runs from the first point (20 20) to its corner.
    for (const Marked& c : {Marked{"first side", action, &n_d2con_macro_rectangle_l1, 50, 20, 20, 40, "l = 60"},
                            Marked{"second side", action, &n_d2con_macro_rectangle_l2, 20, 40, 50, 20, "l = 40"}})
        expect_marked(c);
}

TEST_P(MacroShowsX, WhileTheRectangleIsMadeTheFirstSideHasNoMarkAndBothSidesAreWritten)
{
    Zor_action* action = rectangle(0);
    ASSERT_NE(action, nullptr);
    action->set_flag(flag_temporary, true);
    Status_line status;
    show(action, &n_d2con_macro_rectangle_l1, false, &dbm_cursor_reason);
    EXPECT_EQ(changed(read_back()), 0);
    EXPECT_EQ(status.line, " l1 = 60 ;  l2 = 40");
    action->set_flag(flag_temporary, false);
}

TEST_P(MacroShowsX, TheAngleAndTheCornerRadiusAreMarkedAndTakenOffAgain)
{
    // Turned by 30 degrees: the first corner at 60 along that direction.
    Zor_action* action = rectangle(3.141592653589793 / 6);
    ASSERT_NE(action, nullptr);
    struct Case {
        const char* what;
        zor_node_rec* node;
        const char* status;
    };
    const Case cases[] = {
        {"angle", &n_d2con_macro_rectangle_a, "a = 30"},
        {"radius", &n_d2con_macro_rectangle_r, "r = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Status_line status;
        show(action, c.node, false, &dbm_cursor_reason);
        EXPECT_GT(changed(read_back()), 10);
        EXPECT_EQ(status.line, c.status);
        show(action, c.node, true, &dbm_cursor_reason);
        EXPECT_EQ(changed(read_back()), 0);
    }
    // The angle's arc, 0.7 of the first side from the first point, runs
    // counter-clockwise from the world's x axis to the first corner.
    show(action, &n_d2con_macro_rectangle_a, false, &dbm_cursor_reason);
    const Picture p = read_back();
    const double half = 3.141592653589793 / 12;
    EXPECT_TRUE(drawn_at_world(p, 20 + 42 * std::cos(half), 20 + 42 * std::sin(half), 1));
    EXPECT_FALSE(drawn_at_world(p, 20 + 42 * std::cos(half), 20 - 42 * std::sin(half), 2));
    show(action, &n_d2con_macro_rectangle_a, true, &dbm_cursor_reason);
}

// The slot from (20 50) along the angle, 60 long and 20 wide, the point at
// its end; the polygon of 4 corners round (50 50) with the radius 20.
class ShapeMacroShowsX : public ValueShowsX {
protected:
    Zor_action* slot(double angle)
    {
        D23bs_styletype_rec style;
        Zor_object* result = d2con_create_with_pars(
            &n_d2con_macro_slot, nullptr, 0,
            {{&n_d2con_macro_slot_spec, &style},
             {&n_d2con_macro_slot_point_pos, &n_d2con_point_pos_border},
             {&n_d2con_macro_slot_p, point(20, 50)},
             {&n_d2con_macro_slot_a, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, angle, false, true)},
             {&n_d2con_macro_slot_l1, obj_length(60)},
             {&n_d2con_macro_slot_l2, obj_length(20)}},
            false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
    Zor_action* polygon(zor_node_rec* circle, double angle)
    {
        D23bs_styletype_rec style;
        Zor_object* result = d2con_create_with_pars(
            &n_d2con_macro_multicorner, nullptr, 0,
            {{&n_d2con_macro_multicorner_spec, &style},
             {&n_d2con_macro_multicorner_i_circle, circle},
             {&n_d2con_macro_multicorner_nc, d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 4, false, true)},
             {&n_d2con_macro_multicorner_p, point(50, 50)},
             {&n_d2con_macro_multicorner_an,
              d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, angle, false, true)},
             {&n_d2con_macro_multicorner_r, obj_length(20)}},
            false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
};

TEST_P(ShapeMacroShowsX, TheSlotAndThePolygonMarkTheirSizesWhereTheyLie)
{
    Zor_action* straight = slot(0);
    Zor_action* inside = polygon(&n_d2con_inner_circle_inside, 0);
    Zor_action* outside = polygon(&n_d2con_inner_circle_outside, 0);
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    const Marked cases[] = {
        // From the first half circle's centre (30 50) to the far end (80 50).
        {"slot's length", straight, &n_d2con_macro_slot_l1, 55, 50, 25, 50, "l = 60"},
        // Across the middle (50 50), from the side at y = 60 to y = 40.
        {"slot's width", straight, &n_d2con_macro_slot_l2, 50, 55, 55, 50, "l = 20"},
        // The inscribed radius: square from the centre onto the first side.
        {"inscribed radius", inside, &n_d2con_macro_multicorner_r, 57, 57, 60, 50, "r = 20"},
        // The circumscribed one: from the centre to the first corner (70 50).
        {"circumscribed radius", outside, &n_d2con_macro_multicorner_r, 60, 50, 57, 57, "r = 20"},
    };
    for (const Marked& c : cases)
        expect_marked(c);
}

TEST_P(ShapeMacroShowsX, TheirAnglesAndThePolygonsCornersAreShownAndTakenOffAgain)
{
    const double turn = 3.141592653589793 / 6;
    Zor_action* turned_slot = slot(turn);
    Zor_action* turned_polygon = polygon(&n_d2con_inner_circle_outside, turn);
    ASSERT_NE(turned_slot, nullptr);
    ASSERT_NE(turned_polygon, nullptr);
    const Shown cases[] = {
        {"slot's direction", turned_slot, &n_d2con_macro_slot_a, "a = 30"},
        {"polygon's first corner", turned_polygon, &n_d2con_macro_multicorner_an, "a = 30 ; r = 20"},
        {"polygon's corners", turned_polygon, &n_d2con_macro_multicorner_nc, "n = 4.00"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        Status_line status;
        show(c.action, c.node, false, &dbm_cursor_reason);
        EXPECT_GT(changed(read_back()), 10);
        EXPECT_EQ(status.line, c.status);
        show(c.action, c.node, true, &dbm_cursor_reason);
        EXPECT_EQ(changed(read_back()), 0);
    }
    // The polygon's first corner comes with the circle of its radius.
    show(turned_polygon, &n_d2con_macro_multicorner_an, false, &dbm_cursor_reason);
    const Picture p = read_back();
    EXPECT_TRUE(drawn_at_world(p, 50, 70, 1));
    EXPECT_TRUE(drawn_at_world(p, 30, 50, 1));
    EXPECT_FALSE(drawn_at_world(p, 50, 75, 1));
    show(turned_polygon, &n_d2con_macro_multicorner_an, true, &dbm_cursor_reason);
    EXPECT_EQ(changed(read_back()), 0);
}

// A flute 20 wide and 15 deep cut downwards into the line y = 50 at
// (50 50), its bottom corners rounded by 4.
class FluteShowsX : public ValueShowsX {
protected:
    Zor_action* flute()
    {
        Zor_object* line =
            d2con_create_line_pointpoint(point(10, 50), point(90, 50), nullptr, nullptr, nullptr, nullptr, nullptr);
        if (line == nullptr)
            return nullptr;
        D23bs_styletype_rec style;
        Zor_action* action = d2con_create_action_with_branches(
            &n_d2con_macro_flute,
            {{&n_d2con_macro_flute_z, obj_length(0)},
             {&n_d2con_macro_flute_spec, &style},
             {&n_d2con_macro_flute_flute_point_pos, &n_d2con_flute_point_pos_middle},
             {&n_d2con_macro_flute_r, obj_length(4)},
             {&n_d2con_macro_flute_p, point(50, 50)},
             {&n_d2con_macro_flute_an,
              d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 1.5 * 3.141592653589793, false, true)},
             {&n_d2con_macro_flute_b, obj_length(20)},
             {&n_d2con_macro_flute_d, obj_length(15)}},
            {{&n_d2con_macro_flute_el, {&n_d2con_macro_flute_el_l, line}}});
        if (action == nullptr)
            return nullptr;
        (void)d2con_execute_and_get_result(action, false, false);
        return action->find_effect_v(false, 3, 0, nullptr) != nullptr ? action : nullptr;
    }
};

TEST_P(FluteShowsX, TheDepthWidthAndCornerRadiusAreMarkedInTheGroove)
{
    Zor_action* action = flute();
    ASSERT_NE(action, nullptr);
    const Marked cases[] = {
        // From the line down to the middle of the bottom (50 35).
        {"depth", action, &n_d2con_macro_flute_d, 50, 42, 44, 39, "l = 15"},
        // Across the groove between the flanks' corner ends (40 39), (60 39).
        {"width", action, &n_d2con_macro_flute_b, 46, 39, 50, 45, "l = 20"},
        // The corner at (56 39) from (56 35) to (60 39).
        {"corner radius", action, &n_d2con_macro_flute_r, 56, 37, 44, 39, "l = 4"},
    };
    for (const Marked& c : cases)
        expect_marked(c);
    // The level shows nothing.
    Status_line status;
    show(action, &n_d2con_macro_flute_z, false, &dbm_cursor_reason);
    EXPECT_EQ(changed(read_back()), 0);
    EXPECT_EQ(status.line, "");
}

TEST_P(FluteShowsX, TheDirectionIsShownByTheDialogButNotWhileTheCursorMoves)
{
    Zor_action* action = flute();
    ASSERT_NE(action, nullptr);
    {
        Status_line status;
        show(action, &n_d2con_macro_flute_an, false, &dbm_cursor_reason);
        EXPECT_EQ(changed(read_back()), 0);
        EXPECT_EQ(status.line, "");
    }
    Status_line status;
    show(action, &n_d2con_macro_flute_an, false, &dbm_no_reason);
    EXPECT_GT(changed(read_back()), 10);
    EXPECT_EQ(status.line, "a = 270");
    show(action, &n_d2con_macro_flute_an, true, &dbm_no_reason);
    EXPECT_EQ(changed(read_back()), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, FluteShowsX, ::testing::Values(8, 24));

INSTANTIATE_TEST_SUITE_P(Depths, ShapeMacroShowsX, ::testing::Values(8, 24));

INSTANTIATE_TEST_SUITE_P(Depths, MacroShowsX, ::testing::Values(8, 24));

INSTANTIATE_TEST_SUITE_P(Depths, ValueShowsX, ::testing::Values(8, 24));

}  // namespace
