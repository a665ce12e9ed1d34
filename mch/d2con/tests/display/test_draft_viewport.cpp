// Drafts reached as the dialog reaches them: a cursor position in a 2D
// viewport goes through the parameter's draft routine into its value; the
// selectors of corners follow the picks of their lines.

#include "../core/pick_fixture.h"

#include "d2con_core/s_draft_members.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_dispatch/s_draft_controls.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_cursor.h"
#include "d2con_display/s_draft_cursor.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_choice_records.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_display/basic_display.h"
#include "d2_offscreen_viewport.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "basic_core/o_view.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include "gdglib/gdg_tolerance.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Tests turn a world position into viewport pixels, hand it to the draft dispatcher with an action
// and one of its parameters, and read back the number or selector the action then holds, so input
// is in pixels and expected lengths are in world units. The cursor tests use the same viewport but
// ask for the rubber band routines and their data, which are looked up by action until switched
// off. Picks must be recorded on an action before its draft runs, because selectors that were not
// given are worked out from them. The last test brings its own offscreen viewport with a model in
// it, as the fixture's viewport shows none.
class DraftInViewport : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the draft routines are installed after it; every
        // later dispatch in these tests counts on both.
        D2conPickSelectors::SetUp();
        d2con_draft_install();
    }
    zor_viewport_coord pixel_of(double x, double y)
    {
        zor_viewport_coord c;
        vp.world_to_viewport(x, y, 0.0, &c.x, &c.y);
        // The coordinate must name its viewport: the dispatcher declines one that has none, as the
        // relative point test checks.
        c.viewport = &vp;
        return c;
    }
    // The draft as the dialog calls it; whether it drafted.
    bool move(Zor_action* action, zor_node_rec* node, double x, double y)
    {
        // The same position is passed for both coordinate arguments, and no list of changed
        // parameters is asked for.
        zor_viewport_coord c = pixel_of(x, y);
        zor_boolean ok = false;
        // Two results are kept apart here: the return value says that a routine served the
        // parameter, which is expected every time, while ok says whether it drafted a value and is
        // left to the caller to judge.
        EXPECT_TRUE(d2con_draft_par_dispatch(action->find_par(node), action, &c, &c, nullptr, &ok));
        return ok;
    }
    static Zor_object* length(double value)
    {
        return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true);
    }
    static double value_of(Zor_action* action, zor_node_rec* node)
    {
        const D23bs_len_rec* l = zor_record_of<D23bs_length>(action->select_obj_par(node));
        // A parameter without a length object gives -999, far from any expected value, so the
        // comparison fails instead of a null record being read.
        return l != nullptr ? l->get_value() : -999.0;
    }
    // A member, because gtest builds a new fixture for each test and the coordinates keep a
    // pointer to it. No object is made present or visible in it.
    D2con_d2_viewport vp{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
};

TEST_F(DraftInViewport, TheCursorInTheViewportSetsBothOffsetsOfARelativePoint)
{
    // Both offsets start at 1, so neither expected value can be there before the draft.
    Zor_action* a = action_of(&n_d2con_point_relative,
                              {{&n_d2con_point_relative_p, point_at(10, 10)}, {&n_d2con_point_relative_dx, length(1)},
                               {&n_d2con_point_relative_dy, length(1)}},
                              {}, true);
    ASSERT_NE(a, nullptr);
    // Only dx is drafted, yet dy has to change with it: from the base point (10, 10) to the cursor
    // at (50, 40) the offsets are 50 - 10 = 40 and 40 - 10 = 30.
    ASSERT_TRUE(move(a, &n_d2con_point_relative_dx, 50, 40));
    EXPECT_NEAR(value_of(a, &n_d2con_point_relative_dx), 40.0, 1e-6);
    EXPECT_NEAR(value_of(a, &n_d2con_point_relative_dy), 30.0, 1e-6);

    // Without a viewport the dispatcher does not serve the call.
    zor_viewport_coord none{};
    zor_boolean ok = true;
    EXPECT_FALSE(d2con_draft_par_dispatch(a->find_par(&n_d2con_point_relative_dx), a, &none, &none, nullptr, &ok));
    // The declined call must leave the earlier draft in place, so dx is still 40.
    EXPECT_NEAR(value_of(a, &n_d2con_point_relative_dx), 40.0, 1e-6);
}

TEST_F(DraftInViewport, AFilletSelectorNotGivenFollowsThePicksOfItsLines)
{
    Zor_object* l1 = line_of(0, 0, 100, 0);
    Zor_object* l2 = line_of(0, 0, 0, 100);
    D2con_doubleboolean which;
    Zor_action* a = action_of(&n_d2con_circle_fillet,
                              {{&n_d2con_circle_fillet_l1, l1}, {&n_d2con_circle_fillet_l2, l2},
                               {&n_d2con_circle_fillet_r, length(1)}, {&n_d2con_circle_fillet_which, &which}},
                              {}, false);
    ASSERT_NE(a, nullptr);
    // Picked beyond the corner on l1, before it on l2: the sides differ and
    // the bisector becomes e1 - e2, along which (30, -30) lies.
    pick(a, &n_d2con_circle_fillet_l1, 50, 1);
    pick(a, &n_d2con_circle_fillet_l2, 1, -50);
    // The selector was passed in when the action was made and so counts as given; clearing the
    // mark lets the draft replace it. This comes after the picks and before the move, which reads
    // both.
    a->find_par(&n_d2con_circle_fillet_which)->set_value_set(false);
    ASSERT_TRUE(move(a, &n_d2con_circle_fillet_r, 30, -30));
    // With e1 = (1, 0) and e2 = (0, 1), e1 - e2 is (1, -1), and its product with the cursor
    // position is 30 + 30 = 60. The distance to either line would be 30.
    EXPECT_NEAR(value_of(a, &n_d2con_circle_fillet_r), 60.0, 1e-6);
    // The selector is read back from the action, not from the local variable, since the action's
    // value is what the draft updates.
    const auto* stored = dynamic_cast<const D2con_doubleboolean*>(a->find_par(&n_d2con_circle_fillet_which)->get_value());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->flag1);
    EXPECT_FALSE(stored->flag2) << "the recomputed selector is kept";
}

TEST_F(DraftInViewport, TheStartOfAnAngleCutDrawsARubberBandFromTheCentre)
{
    Zor_object* c = circle_of(10, 10, 5);
    Zor_object* start = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true);
    Zor_action* cut = action_of(&n_d2con_circle_cutonangles,
                                {{&n_d2con_circle_cutonangles_c, c}, {&n_d2con_circle_cutonangles_start, start}}, {},
                                false);
    ASSERT_NE(cut, nullptr);
    Zor_par* par = cut->find_par(&n_d2con_circle_cutonangles_start);
    zor_fref_cursor_routine motion = nullptr, drag = nullptr;
    void* move_data = nullptr;
    void* drag_data = nullptr;
    // The last flag switches the cursor on or off; the routines and their data come back through
    // the four pointers.
    d2con_cut_start_cursor(par, true, cut, nullptr, &vp, nullptr, &motion, &drag, &move_data, &drag_data, true,
                           &dbm_cursor_reason);
    EXPECT_EQ(motion, &d2con_cursor_angle_line);
    EXPECT_EQ(drag, &d2con_cursor_angle_line);
    const cursor_clientdata* data = d2con_cut_start_cursor_data(cut);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(move_data, data);
    zor_viewport_coord centre = pixel_of(10, 10);
    // The band's fixed end is held in viewport pixels, so it is compared with the converted centre
    // and not with (10, 10).
    EXPECT_NEAR(data->first_point.x, centre.x, 1e-9);
    EXPECT_NEAR(data->first_point.y, centre.y, 1e-9);
    EXPECT_EQ(data->label_1, "a = ");
    EXPECT_EQ(data->ref_angle, 0.0);

    // The draft of the start: straight above the centre is a quarter turn.
    ASSERT_TRUE(move(cut, &n_d2con_circle_cutonangles_start, 10, 30));
    // From (10, 10) to (10, 30) the direction is (0, 20), which is pi / 2 in radians. The value is
    // read from the object given at the start, so the draft has to write into that object.
    EXPECT_NEAR(zor_record_of<D23bs_angle>(start)->get_value(), GDG_PI / 2, 1e-9);

    // The data pointer obtained above must not be used after this call.
    d2con_cut_start_cursor(par, true, cut, nullptr, &vp, nullptr, &motion, &drag, &move_data, &drag_data, false,
                           &dbm_cursor_reason);
    EXPECT_EQ(d2con_cut_start_cursor_data(cut), nullptr) << "switched off, the data goes";

    // Outside the module's viewport nothing is installed.
    motion = drag = nullptr;
    // The routine pointers were cleared just before, so a null afterwards shows that this call set
    // nothing, and not that an old value was overwritten.
    d2con_cut_start_cursor(par, true, cut, nullptr, nullptr, nullptr, &motion, &drag, &move_data, &drag_data, true,
                           &dbm_cursor_reason);
    EXPECT_EQ(motion, nullptr);
    EXPECT_EQ(d2con_cut_start_cursor_data(cut), nullptr);
}

TEST_F(DraftInViewport, TheMacrosDirectionAnglesDrawARubberBandFromTheirPoint)
{
    // The cursor routines are registered apart from the draft routines of the set-up;
    // d2con_cursor_dispatch below needs them.
    d2con_draft_cursor_install(d2con_draft_add_cursor);
    // A new angle object for each action, so no case can see what another one left in it.
    auto angle = [] { return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true); };
    struct Case {
        zor_node_rec* action;
        zor_node_rec* p;
        zor_node_rec* a;
    };
    for (const Case& c : {Case{&n_d2con_macro_rectangle, &n_d2con_macro_rectangle_p, &n_d2con_macro_rectangle_a},
                          Case{&n_d2con_macro_slot, &n_d2con_macro_slot_p, &n_d2con_macro_slot_a},
                          Case{&n_d2con_macro_flute, &n_d2con_macro_flute_p, &n_d2con_macro_flute_an}}) {
        Zor_action* macro = action_of(c.action, {{c.p, point_at(20, 15)}, {c.a, angle()}}, {}, false);
        ASSERT_NE(macro, nullptr) << c.action->name;
        Zor_par* par = macro->find_par(c.a);
        zor_fref_cursor_routine motion = nullptr, drag = nullptr;
        void* move_data = nullptr;
        void* drag_data = nullptr;
        // Unlike the angle cut, these go through the dispatcher, which also checks that each
        // macro's angle parameter has a cursor routine registered.
        EXPECT_TRUE(d2con_cursor_dispatch(par, true, macro, nullptr, &vp, nullptr, &motion, &drag, &move_data,
                                          &drag_data, true, &dbm_cursor_reason));
        EXPECT_EQ(motion, &d2con_cursor_angle_line) << c.action->name;
        EXPECT_EQ(drag, &d2con_cursor_angle_line);
        const cursor_clientdata* data = d2con_angle_cursor_data(macro);
        ASSERT_NE(data, nullptr) << c.action->name;
        EXPECT_EQ(move_data, data);
        EXPECT_EQ(drag_data, data);
        const zor_viewport_coord p = pixel_of(20, 15);
        EXPECT_NEAR(data->first_point.x, p.x, 1e-9);
        EXPECT_NEAR(data->first_point.y, p.y, 1e-9);
        EXPECT_EQ(data->label_1, "a = ");
        EXPECT_EQ(data->ref_angle, 0.0);

        (void)d2con_cursor_dispatch(par, true, macro, nullptr, &vp, nullptr, &motion, &drag, &move_data, &drag_data,
                                    false, &dbm_cursor_reason);
        EXPECT_EQ(d2con_angle_cursor_data(macro), nullptr) << "switched off, the data goes";
    }

    // Without its point nothing is installed.
    Zor_action* bare = action_of(&n_d2con_macro_rectangle, {{&n_d2con_macro_rectangle_a, angle()}}, {}, false);
    ASSERT_NE(bare, nullptr);
    zor_fref_cursor_routine motion = nullptr, drag = nullptr;
    void* move_data = nullptr;
    void* drag_data = nullptr;
    // The routine is called directly here. The angle is given but the point is not, so there is no
    // fixed end for a band.
    d2con_macro_angle_cursor(bare->find_par(&n_d2con_macro_rectangle_a), true, bare, nullptr, &vp, nullptr, &motion,
                             &drag, &move_data, &drag_data, true, &dbm_cursor_reason);
    EXPECT_EQ(motion, nullptr);
    EXPECT_EQ(d2con_angle_cursor_data(bare), nullptr);
}

TEST_F(DraftInViewport, ATangentCirclesSolutionFollowsThePicksUntilTheUserChoosesIt)
{
    Zor_object* l1 = line_of(0, 0, 100, 0);
    Zor_object* l2 = line_of(0, 0, 0, 100);
    // The selector the draft leaves after picks on either side of the lines:
    // each line's side is where the other one was picked.
    const auto chosen = [&](double side, bool chosen_by_user) {
        // Both flags start true in every run, so differing results can come only from the picks.
        D2con_doubleboolean pos;
        pos.flag1 = pos.flag2 = true;
        Zor_action* a = action_of(&n_d2con_circle_tglineline,
                                  {{&n_d2con_circle_tglineline_l1, l1}, {&n_d2con_circle_tglineline_l2, l2},
                                   {&n_d2con_circle_tglineline_r, length(1)}, {&n_d2con_circle_tglineline_pos, &pos}},
                                  {}, false);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a lambda that returns a pair.
        EXPECT_NE(a, nullptr);
        // For side 1 the picks are (50, 1) and (1, 50); for side -1 they are (-50, 1) and (1,
        // -50), each beyond the other line.
        pick(a, &n_d2con_circle_tglineline_l1, 50 * side, 1);
        pick(a, &n_d2con_circle_tglineline_l2, 1, 50 * side);
        if (!chosen_by_user)
            a->find_par(&n_d2con_circle_tglineline_pos)->set_value_set(false);
        EXPECT_TRUE(move(a, &n_d2con_circle_tglineline_r, 20, 30));
        // The cursor at (20, 30) is 30 from l1 and 20 from l2, and the expected radius is their
        // mean, 25, on whichever side the picks were.
        EXPECT_NEAR(value_of(a, &n_d2con_circle_tglineline_r), 25.0, 1e-6);
        const auto* v = dynamic_cast<const D2con_doubleboolean*>(a->find_par(&n_d2con_circle_tglineline_pos)->get_value());
        return v != nullptr ? std::pair{v->flag1, v->flag2} : std::pair{false, false};
    };
    EXPECT_NE(chosen(-1, false), chosen(1, false));
    EXPECT_EQ(chosen(-1, true), chosen(1, true)) << "the user's choice stays";
}

}  // namespace

// The flute's z takes the level of the element under the cursor, as a click
// there would pick it; in a viewport that shows nothing it stays as it was.
TEST_F(DraftInViewport, TheFlutesZTakesTheLevelOfTheElementAtTheCursor)
{
    basic_display_install();
    d2con_connect_install();
    Zor_basket_rec* basket = dbm_get_active_basket();
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
    ASSERT_NE(view, nullptr);
    // Links the view to the basket's owner, the same owner made present and selectable below.
    basic_view_link_make(view).user = basket->get_owner();
    D2_offscreen_viewport shows(view, 400, 300, 4);
    gra_set_present(basket->get_owner(), &shows);
    // The model may be picked there, as a view's own entry lets it.
    basic_set_owner_selectable(basket->get_owner(), &shows, true);
    for (zor_node_rec* type : {&n_d2con_line, &n_d2con_circle})
        gra_set_type_visible(type, &shows);
    // An object has to be present, visible and marked as shown before the cursor can find it in
    // the viewport.
    auto shown = [&shows](Zor_object* o) {
        EXPECT_NE(o, nullptr);
        gra_set_present(o, &shows);
        gra_set_visible(o, &shows);
        gra_set_shown(o);
        return o;
    };
    Zor_object* low_z = length(2);
    Zor_object* high_z = length(7);
    shown(d2con_create_line_pointpoint(point_at(0, 10), point_at(40, 10), nullptr, nullptr, low_z, nullptr, nullptr));
    shown(d2con_create_line_pointpoint(point_at(0, 40), point_at(40, 40), nullptr, nullptr, high_z, nullptr, nullptr));
    Zor_object* circle = shown(circle_of(70, 25, 5));
    Zor_object* circle_z = nullptr;
    // The circle was made without a z of its own choosing here, so the object it uses is asked
    // for, to be compared by identity later.
    ASSERT_TRUE(circle->GET_PROPERTY(&n_d2con_circle_z, circle_z));
    ASSERT_NE(circle_z, nullptr);

    Zor_object* start_z = length(0);
    Zor_action* flute = action_of(&n_d2con_macro_flute, {{&n_d2con_macro_flute_z, start_z}}, {}, false);
    ASSERT_NE(flute, nullptr);
    Zor_par* par = flute->find_par(&n_d2con_macro_flute_z);
    ASSERT_NE(par, nullptr);
    struct Case {
        const char* what;
        double x, y;
        bool drafted;
        Zor_object* z;
    };
    // The positions lie half a unit off their element, two pixels at four pixels a unit: the
    // circle reaches x = 75 and the cursor is at 75.5. The order matters, as the last case expects
    // the z left by the circle case.
    const Case cases[] = {
        {"near the low line", 20, 10.5, true, low_z},
        {"near the high line", 10, 39.5, true, high_z},
        {"on the circle", 75.5, 25, true, circle_z},
        {"in a viewport of no model", 20, 10.5, false, circle_z},
    };
    for (const Case& c : cases) {
        Zor_viewport_window* window = c.drafted ? static_cast<Zor_viewport_window*>(&shows) : &vp;
        zor_viewport_coord at;
        window->world_to_viewport(c.x, c.y, 0.0, &at.x, &at.y);
        at.viewport = window;
        // Starts as the opposite of what is expected, so a routine that never sets it fails the
        // check.
        zor_boolean ok = !c.drafted;
        zor_node_list_rec* changed = nullptr;
        // The call counts as served even where nothing is found; only ok tells the two outcomes
        // apart.
        EXPECT_TRUE(d2con_draft_par_dispatch(par, flute, &at, &at, &changed, &ok)) << c.what;
        EXPECT_EQ(bool(ok), c.drafted) << c.what;
        // Pointers are compared, not numbers: the flute must take over the element's own z object,
        // not a copy with an equal value.
        EXPECT_EQ(flute->select_obj_par(&n_d2con_macro_flute_z), c.z) << c.what;
        EXPECT_EQ(changed != nullptr && changed->ref == &n_d2con_macro_flute_z, c.drafted) << c.what;
        // The caller owns the list of changed parameters and frees it in each round.
        dbm_free_nodelist(&changed);
    }
}
