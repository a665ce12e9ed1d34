// The view, zoom, pan and rotation commands and the viewport window commands
// on viewports without a display: what the view records hold afterwards,
// the undo stacks, and the refusals.

#include "bdi_fixture.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/basic_classes_actions_viewing.h"
#include "basic_core/basic_classes_actions_window.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_windows_open.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_int.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dialog/dia_cursor.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"
#include "basic_schema/basic_nodes_viewports.h"

#include <array>
#include <cmath>

namespace {

// Fixture for running view and viewport commands without a user. A test opens viewports, builds an
// action for a command node, stores a drag or other values in its parameters, and executes it. It
// then compares the record of the shown view with what the viewport computes for the same pixels,
// because a command has to keep the two in step. Refusals are read from the return value and from
// the list of reported messages, which a test clears when earlier messages must not count.
class View_commands : public Bdi_test {
protected:
    Zor_action* action(zor_node_rec& node) { return dbm_create_pseudo_interactive_action(basket(), &node); }
    // A drag from a point of one viewport to a point of another (or the
    // same); the value records cannot be copied, so the drags are kept.
    struct Drag {
        zor_viewport_coord press, release;
    };
    // Puts the coordinates in the order press, then release, each with its own viewport. Passing
    // two different viewports builds the drag that zoom, pan and snapshot have to refuse.
    static Drag drag(Zor_viewport_window* press, double px, double py, Zor_viewport_window* release, double rx,
                     double ry)
    {
        return {{px, py, press}, {rx, ry, release}};
    }
    // For commands that need to know just which viewport is meant: press and release coincide at
    // pixel (0, 0), so the drag has no extent.
    static Drag in(Zor_viewport_window* vp) { return drag(vp, 0, 0, vp, 0, 0); }
    // The parameter node decides which role the drag plays, so one action can take several drags,
    // as the move command does with its viewport and its position. Storing again under the same
    // node lets an existing action run on another viewport.
    static void store(Zor_action* a, const Drag& d, zor_node_rec& par)
    {
        Basic_selection_rec s;
        s.press = d.press;
        s.release = d.release;
        a->store_value_par(&s, &par);
    }
    // The flag starts as true, so a false result comes from the command itself having refused.
    zor_boolean run(Zor_action* a)
    {
        zor_boolean ok = true;
        a->EXECUTE(ok);
        return ok;
    }
    // Shortcut for commands that are complete with a single drag. Each call builds a fresh action,
    // so no value from an earlier call is left in it. Commands that need further values, such as
    // an angle, a name or a view, are put together by hand with action, store and run.
    zor_boolean on(zor_node_rec& command, zor_node_rec& par, const Drag& d)
    {
        Zor_action* a = action(command);
        store(a, d, par);
        return run(a);
    }
    zor_boolean reset(Zor_viewport_window* vp) { return on(n_basic_view_reset, n_basic_view_reset_vp, in(vp)); }
    zor_boolean undo(Zor_viewport_window* vp) { return on(n_basic_view_undo, n_basic_view_undo_vp, in(vp)); }
    zor_boolean pan(Zor_viewport_window* vp, double px, double py, double rx, double ry)
    {
        return on(n_basic_view_pan, n_basic_view_pan_dist, drag(vp, px, py, vp, rx, ry));
    }
    // Gives null when the viewport shows no view. The tests dereference the result directly, so
    // they call it while a view is shown.
    static Basic_view_rec* record_of(Zor_viewport_window* vp)
    {
        return basic_shown_view(vp) != nullptr ? basic_shown_view(vp)->record() : nullptr;
    }
    // The pixel at which the viewport shows a world point.
    static std::pair<double, double> pixel(Zor_viewport_window* vp, double x, double y)
    {
        double px = 0, py = 0;
        vp->world_to_viewport(x, y, 0, &px, &py);
        return {px, py};
    }
    // The reverse of pixel for a flat view. Pixel y grows downwards, so in a viewport 300 high (0,
    // 0) is the upper left corner and (0, 300) the lower left one, which the tests compare with
    // left_top and left_bottom of the record. The viewing direction is computed too but dropped.
    static std::array<double, 3> world(Zor_viewport_window* vp, double px, double py)
    {
        std::array<double, 3> w{};
        double dx = 0, dy = 0, dz = 1;
        vp->viewport_to_world(px, py, &w[0], &w[1], &w[2], &dx, &dy, &dz);
        return w;
    }
};

// The undo stack of a viewport holds five views. The sixth reset pushes out the view kept by the
// first one, so before[0] cannot come back, and the five undos return before[5] down to before[1].
TEST_F(View_commands, SixResetsThenSixUndosGoBackFiveTimesAndThenHaveNothingLeft)
{
    Bdi_viewport* vp = open(400, 300);
    // Before each reset the view is panned by another amount, so that each
    // kept view differs.
    std::vector<double> before;
    for (int k = 1; k <= 6; ++k) {
        vp->pan(10.0 * k, 0);
        // Read after the pan and before the reset, so this is the view that the coming reset has
        // to keep.
        before.push_back(record_of(vp)->left_bottom[0]);
        ASSERT_TRUE(reset(vp));
    }
    const double standard = record_of(vp)->left_bottom[0];
    EXPECT_NEAR(standard, -10, 1e-9);
    // Each undo gives the view from before the sixth, fifth ... second
    // reset back, in the record and on the viewport.
    for (int k = 6; k >= 2; --k) {
        ASSERT_TRUE(undo(vp)) << k;
        EXPECT_NEAR(record_of(vp)->left_bottom[0], before[std::size_t(k - 1)], 1e-9) << k;
        EXPECT_NEAR(world(vp, 0, 300)[0], before[std::size_t(k - 1)], 1e-9) << k;
    }
    // Clears the list so that the comparison below sees just the message of the undo that fails.
    bdi_reported().clear();
    EXPECT_FALSE(undo(vp));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"25 Nothing left to undo"}));
}

// An undo copies a kept record over the current one. The settings must come from the kept record,
// but the pointers to the view and the window must still name the view and window in use, or the
// record would lose its link to them.
TEST_F(View_commands, AnUndoRestoresTheSettingsAndKeepsTheRecordsOwnView)
{
    Bdi_viewport* vp = open(400, 300);
    Basic_view* view = basic_shown_view(vp);
    ASSERT_TRUE(reset(vp));
    const zor_node_rec* type = record_of(vp)->vp_type;
    // Changed after the reset has kept the record, so the undo has a visible difference to take
    // back.
    record_of(vp)->vp_type = &n_basic_x_3d_viewport;
    ASSERT_TRUE(undo(vp));
    EXPECT_EQ(record_of(vp)->vp_type, type);
    EXPECT_EQ(record_of(vp)->view, static_cast<Zor_object*>(view));
    EXPECT_EQ(record_of(vp)->window, vp);
}

// Zooming in enlarges the rectangle to the whole viewport, and zooming out shrinks the whole
// viewport into the rectangle. With the same rectangle the two cancel each other.
TEST_F(View_commands, ZoomingInBringsTheRectanglesCentreToTheMiddleAndOutTakesItBack)
{
    // The shape of the viewport sets the height of the rectangle: 100 * 300 / 400 = 75. It runs
    // from x 100 to 200 and from y 100 down to 175, so its centre is (150, 137.5).
    Bdi_viewport* vp = open(400, 300);
    // Only the width counts: the rectangle is 100 wide, so 75 high.
    const std::array<double, 3> centre = world(vp, 150, 137.5);
    // The drag runs from right to left and ends at y 999, far below the viewport. Neither may
    // matter: the width is taken without its sign and the release height is ignored.
    ASSERT_TRUE(on(n_basic_view_zoom_in, n_basic_view_zoom_in_rect, drag(vp, 200, 100, vp, 100, 999)));
    const auto [cx, cy] = pixel(vp, centre[0], centre[1]);
    EXPECT_NEAR(cx, 200, 1e-6);
    EXPECT_NEAR(cy, 150, 1e-6);
    // 3 pixels a unit before (100 units in 300 pixels), 400 / 100 times more.
    EXPECT_NEAR(vp->world_to_viewport_length_x(1), 3 * 4, 1e-9);
    // The record follows the viewport.
    EXPECT_NEAR(record_of(vp)->left_bottom[0], world(vp, 0, 300)[0], 1e-9);
    // Out of a rectangle there: the point at the middle goes to its centre.
    const std::array<double, 3> middle = world(vp, 200, 150);
    ASSERT_TRUE(on(n_basic_view_zoom_out, n_basic_view_zoom_out_rect, drag(vp, 100, 100, vp, 200, 100)));
    const auto [mx, my] = pixel(vp, middle[0], middle[1]);
    EXPECT_NEAR(mx, 150, 1e-6);
    EXPECT_NEAR(my, 137.5, 1e-6);
    // Both zooms can be undone.
    ASSERT_TRUE(undo(vp));
    ASSERT_TRUE(undo(vp));
    EXPECT_NEAR(vp->world_to_viewport_length_x(1), 3, 1e-9);
}

// A drag across two viewports is refused silently, while a box without width is refused with a
// message. The table therefore checks the result and the messages separately.
TEST_F(View_commands, ZoomAndPanRefuseDragsAcrossViewportsAndZoomABoxWithoutWidth)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    struct Case {
        zor_node_rec* command;
        zor_node_rec* par;
        Drag drag;
        bool ok;
        std::vector<std::string> messages;
    };
    // The second row is 80 pixels high but has no width and is refused; the third is 80 wide but
    // has no height and is accepted.
    const Case cases[] = {
        {&n_basic_view_zoom_in, &n_basic_view_zoom_in_rect, drag(a, 10, 10, b, 50, 50), false, {}},
        {&n_basic_view_zoom_out, &n_basic_view_zoom_out_rect, drag(a, 10, 10, a, 10, 90), false,
         {"11 This box is too small"}},
        // No height is no refusal: the height follows the width.
        {&n_basic_view_zoom_in, &n_basic_view_zoom_in_rect, drag(a, 10, 10, a, 90, 10), true, {}},
        {&n_basic_view_pan, &n_basic_view_pan_dist, drag(b, 10, 10, a, 50, 50), false, {}},
    };
    for (const Case& c : cases) {
        bdi_reported().clear();
        EXPECT_EQ(on(*c.command, *c.par, c.drag), c.ok) << c.command->name;
        EXPECT_EQ(bdi_reported(), c.messages) << c.command->name;
    }
}

// The drag goes 120 pixels right and 40 up. The world point found under the press before the pan
// must appear at the release pixel afterwards, and the record must have followed.
TEST_F(View_commands, APanMovesThePointUnderThePressUnderTheRelease)
{
    Bdi_viewport* vp = open(400, 300);
    const std::array<double, 3> under = world(vp, 50, 60);
    ASSERT_TRUE(pan(vp, 50, 60, 170, 20));
    const auto [x, y] = pixel(vp, under[0], under[1]);
    EXPECT_NEAR(x, 170, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    EXPECT_NEAR(record_of(vp)->left_top[1], world(vp, 0, 0)[1], 1e-9);
}

// One action is run twice. The second store replaces just the viewport, and the angle of 90 stays,
// so the different outcome is due to the type of the viewport.
TEST_F(View_commands, RotationsTurnA3dViewportOnlyAndAreNotUndone)
{
    Bdi_viewport* plane = open();
    Zor_object* view = basic_create_view(model_, &n_basic_x_3d_viewport);
    Zor_viewport_window* space = nullptr;
    // This window is created outside the fixture's own open, so the test deletes it at the end.
    ASSERT_TRUE(basic_create_viewport(view, nullptr, false, {}, {}, {}, {}, &space, true));
    bdi_reported().clear();
    Zor_action* a = action(n_basic_view_rotx);
    Basic_dreal angle;
    angle.data = 90;
    a->store_value_par(&angle, &n_basic_view_rotx_angle);
    store(a, in(plane), n_basic_view_rotx_vp);
    EXPECT_FALSE(run(a));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"8 This window may not be rotated"}));
    bdi_reported().clear();
    store(a, in(space), n_basic_view_rotx_vp);
    EXPECT_TRUE(run(a));
    // Turned by 90 degrees about x: the view looks along the old y axis.
    const Basic_view_rec* rec = record_of(space);
    // The sign is left out of the check because it depends on the sense of the turn; what counts
    // is that the direction lies along y with no z part left.
    EXPECT_NEAR(std::fabs(rec->dir[1]), 1, 1e-9);
    EXPECT_NEAR(rec->dir[2], 0, 1e-9);
    // The rotation itself succeeded, yet it kept no view, so there is nothing for an undo to
    // return to.
    EXPECT_EQ(basic_view_undo_depth(space->get_vp_number()), 0);
    EXPECT_FALSE(undo(space));
    delete space;
}

// Undo stacks are found by viewport number, and a number is given out again after its viewport has
// closed. Closing must therefore empty the stack, or the next viewport would be handed views of
// the closed one.
TEST_F(View_commands, AClosedViewportLeavesNothingToUndoForTheNextOneOfItsNumber)
{
    Bdi_viewport* first = open();
    // Taken now because the viewport no longer exists once the list is cleared.
    const int number = first->get_vp_number();
    ASSERT_TRUE(reset(first));
    ASSERT_EQ(basic_view_undo_depth(number), 1);
    viewports_.clear();
    Bdi_viewport* next = open();
    ASSERT_EQ(next->get_vp_number(), number);
    EXPECT_FALSE(undo(next));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"25 Nothing left to undo"}));
}

// One stack can hold views of several models. Here the first reset keeps a view of model_ and the
// second a view of the other model. Forgetting model_ must remove its entry alone, so the depth
// goes from 2 to 1 and the remaining undo still works.
TEST_F(View_commands, TheViewsKeptOfAModelThatGoesAreDroppedAndTheOthersStay)
{
    Bdi_viewport* vp = open();
    ASSERT_TRUE(reset(vp));
    // The viewport then shows a view of another model, and keeps that too.
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    Zor_object* view = basic_create_view(other, nullptr);
    vp->set_shown_object(nullptr);
    vp->set_shown_object(basic_as_view(view));
    ASSERT_TRUE(reset(vp));
    ASSERT_EQ(basic_view_undo_depth(vp->get_vp_number()), 2);
    basic_view_undo_forget_model(model_);
    EXPECT_EQ(basic_view_undo_depth(vp->get_vp_number()), 1);
    EXPECT_TRUE(undo(vp));
    EXPECT_EQ(record_of(vp)->model, other);
    EXPECT_FALSE(undo(vp));
}

// The new window has to be made before the old one is given up. If making it fails, the user must
// still have the old viewport with its view.
TEST_F(View_commands, AViewOfAnotherTypeReplacesTheWindowOnlyWhenTheNewOneCanBeMade)
{
    Bdi_viewport* vp = open();
    Basic_view* before = basic_shown_view(vp);
    Zor_object* view = basic_create_view(model_, &n_basic_x_3d_viewport);
    Zor_action* a = action(n_basic_view_set);
    a->store_object_par(view, &n_basic_view_set_view);
    store(a, in(vp), n_basic_view_set_vp);
    // No factory for the type: no window can be made.
    auto* spec = dbm_viewporttype_spec(&n_basic_x_3d_viewport);
    auto factory = spec->make_inst;
    spec->make_inst = nullptr;
    EXPECT_FALSE(run(a));
    spec->make_inst = factory;
    // The viewport stays and shows what it showed.
    EXPECT_EQ(glob_viewport_arr[0], vp);
    EXPECT_EQ(basic_shown_view(vp), before);
    // With the factory the window is replaced by one of the view's type.
    (void)viewports_.front().release();
    EXPECT_TRUE(run(a));
    const std::vector<Zor_viewport_window*> open_now = bdi_open_viewports();
    ASSERT_EQ(open_now.size(), 1u);
    Zor_viewport_window* made = open_now.front();
    EXPECT_TRUE(made->is_a("Basic_x_3d_viewport"));
    EXPECT_EQ(basic_shown_view(made), basic_as_view(view));
    viewports_.clear();
    delete made;
}

// A view belongs to at most one window, which its record names. Setting it in a second viewport is
// refused; saving makes a separate view whose record names no window.
TEST_F(View_commands, AViewOnScreenIsNotSetElsewhereAndAViewSavedIsAnUnshownCopy)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    Zor_action* set = action(n_basic_view_set);
    set->store_object_par(basic_shown_view(a), &n_basic_view_set_view);
    store(set, in(b), n_basic_view_set_vp);
    EXPECT_FALSE(run(set));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"32 The view is already visualised in an other window"}));

    // Moves the view away from its standard position, so the later comparison shows that the save
    // took the current coordinates.
    ASSERT_TRUE(pan(a, 0, 0, 33, 0));
    Zor_action* save = dbm_create_pseudo_interactive_action(basket(), &n_basic_view_save);
    Basic_shortstring name;
    name.set("kept");
    store(save, in(a), n_basic_view_save_vp);
    save->store_value_par(&name, &n_basic_view_save_name);
    ASSERT_TRUE(run(save));
    Basic_view* kept = basic_as_view(save->select_result());
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->get_name(), "kept");
    EXPECT_EQ(kept->record()->window, nullptr);
    EXPECT_NEAR(kept->record()->left_bottom[0], record_of(a)->left_bottom[0], 1e-12);
    // A viewport without view saves nothing.
    a->set_shown_object(nullptr);
    EXPECT_FALSE(run(save));
}

TEST_F(View_commands, OpeningAViewportThatCannotBeMadeFailsAndBoxesOutsideAreRefused)
{
    // Without a work window no viewport can be opened: the command says so.
    Zor_action* window = action(n_basic_viewport_window);
    EXPECT_FALSE(run(window));
    struct Case {
        int lu_x, lu_y, rb_x, rb_y;
    };
    // The four boxes have no width, a right edge left of the left one, a coordinate of -1, and a
    // coordinate of 101. All are refused with the same message.
    for (const Case c : {Case{50, 50, 50, 80}, {60, 10, 40, 90}, {-1, 0, 50, 50}, {0, 0, 101, 50}}) {
        bdi_reported().clear();
        Zor_action* propor = action(n_basic_viewport_propor);
        propor->store_object_par(basic_create_view(model_, nullptr), &n_basic_viewport_propor_view);
        const int values[] = {c.lu_x, c.lu_y, c.rb_x, c.rb_y};
        // Runs parallel to the values above: entry i is the parameter that receives value i.
        zor_node_rec* nodes[] = {&n_basic_viewport_propor_lu_x, &n_basic_viewport_propor_lu_y,
                                 &n_basic_viewport_propor_rb_x, &n_basic_viewport_propor_rb_y};
        for (int i = 0; i < 4; ++i) {
            Basic_int v;
            v.data = values[i];
            propor->store_value_par(&v, nodes[i]);
        }
        EXPECT_FALSE(run(propor)) << c.lu_x << " " << c.rb_x;
        EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"11 This box is too small"})) << c.lu_x << " " << c.rb_x;
    }
}

// The messages are not cleared between the two commands, so the comparison also checks their order
// and that each reported exactly once.
TEST_F(View_commands, AViewportThatMayNotMoveIsNeitherMovedNorResized)
{
    Bdi_viewport* vp = open();
    Zor_action* move = action(n_basic_viewport_move);
    store(move, in(vp), n_basic_viewport_move_vp);
    store(move, in(vp), n_basic_viewport_move_position);
    EXPECT_FALSE(run(move));
    EXPECT_FALSE(on(n_basic_viewport_resize, n_basic_viewport_resize_pos, drag(vp, 300, 200, vp, 350, 250)));
    EXPECT_EQ(bdi_reported(),
              (std::vector<std::string>{"6 This window may not be moved", "5 This window may not be resized"}));
}

TEST_F(View_commands, AViewOnScreenIsShownElsewhereThroughACopyAndNoSaveAsksNoName)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    Basic_view* on_screen = basic_shown_view(a);
    // Opening a viewport from a program does not replace the view: it is
    // refused there.
    Zor_action* propor = action(n_basic_viewport_propor);
    propor->store_object_par(on_screen, &n_basic_viewport_propor_view);
    // The post action is called by hand, as the tests run no dialogue that would do it. For this
    // command it must leave the view in the parameter unchanged, so the execution then meets the
    // view on screen and refuses it.
    Basic_viewport_propor_view().POST_ACTION(propor, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(propor->select_obj_par(&n_basic_viewport_propor_view), static_cast<Zor_object*>(on_screen));
    EXPECT_FALSE(run(propor));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"32 The view is already visualised in an other window"}));

    Zor_action* set = action(n_basic_view_set);
    set->store_object_par(on_screen, &n_basic_view_set_view);
    store(set, in(b), n_basic_view_set_vp);
    // Left at its initial value, which stands for no.
    Basic_boolean no;
    set->store_value_par(&no, &n_basic_view_set_save);
    // With nothing to save, no name is needed. A program gets no value filled in, while for the
    // dialogue the name is given a value so that the user is not asked for it.
    Basic_view_set_save().POST_ACTION(set, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(set->find_par(&n_basic_view_set_name)->is_value_set());
    Basic_view_set_save().POST_ACTION(set, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(set->find_par(&n_basic_view_set_name)->is_value_set());
    // "view_set" shows a view on screen through a copy for every caller.
    Basic_view_set_view().POST_ACTION(set, &dbm_pre_or_post_for_kex);
    Basic_view* copy = basic_as_view(set->select_obj_par(&n_basic_view_set_view));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, on_screen);
    EXPECT_EQ(copy->record()->window, nullptr);
    EXPECT_TRUE(run(set));
    EXPECT_EQ(basic_shown_view(b), copy);
    EXPECT_EQ(basic_shown_view(a), on_screen);
}

// The order inside the command matters here: the view shown before must be saved under the name
// before the new view takes its place.
TEST_F(View_commands, ASetThatSavesKeepsTheViewShownBeforeAsANamedView)
{
    Bdi_viewport* vp = open(400, 300);
    vp->pan(25, 0);
    // Read before the command runs, because afterwards the viewport shows the new view.
    const double kept_left = record_of(vp)->left_bottom[0];
    Zor_action* set = action(n_basic_view_set);
    set->store_object_par(basic_create_view(model_, nullptr), &n_basic_view_set_view);
    store(set, in(vp), n_basic_view_set_vp);
    Basic_boolean yes;
    yes.data = true;
    set->store_value_par(&yes, &n_basic_view_set_save);
    Basic_shortstring name;
    name.set("before");
    set->store_value_par(&name, &n_basic_view_set_name);
    ASSERT_TRUE(run(set));
    Zor_object* before = basket()->find_object_by_name("before");
    ASSERT_NE(basic_as_view(before), nullptr);
    EXPECT_NEAR(basic_as_view(before)->record()->left_bottom[0], kept_left, 1e-9);
    EXPECT_EQ(basic_as_view(before)->record()->window, nullptr);
}

TEST_F(View_commands, TheViewportOfAViewClosesAndAViewIsOpenedOnlyWithTheDialogWindows)
{
    Zor_object* view = basic_create_view(model_, nullptr);
    Zor_viewport_window* made = nullptr;
    ASSERT_TRUE(basic_create_viewport(view, nullptr, false, {}, {}, {}, {}, &made, true));
    // Closing destroys the window, so its number is fetched first and the pointer is not used
    // again.
    const int number = made->get_vp_number();
    basic_close_view_viewport(view);
    EXPECT_EQ(glob_viewport_arr[number], nullptr);
    EXPECT_EQ(basic_as_view(view)->record()->window, nullptr);
    // Without dialog windows nothing is opened.
    EXPECT_EQ(basic_open_view_propor(model_, true, 10, 10, 90, 90), nullptr);
}

// The parameter is skipped when there is a last used viewport: SKIP stores a selection with that
// viewport as both press and release, and returns true so that the user is not asked.
TEST_F(View_commands, TheUndoIsForTheCurrentViewportWithoutAsking)
{
    Bdi_viewport* vp = open();
    glob_last_used_viewport = vp;
    Zor_action* a = action(n_basic_view_undo);
    EXPECT_TRUE(Basic_view_undo_vp().SKIP(a));
    zor_boolean found = false;
    const auto* vp_value = dynamic_cast<Basic_selection_rec*>(a->select_value_par(&n_basic_view_undo_vp, found));
    ASSERT_NE(vp_value, nullptr);
    EXPECT_EQ(vp_value->press.viewport, vp);
    EXPECT_EQ(vp_value->release.viewport, vp);
    // The global must not keep pointing at a viewport that ends with this test.
    glob_last_used_viewport = nullptr;
}

TEST_F(View_commands, ASnapshotNeedsOneViewportWithItsWindowAndOffersFiveFileTypes)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    struct Case {
        Drag drag;
        const char* printed;
    };
    const Case cases[] = {
        {drag(a, 0, 0, b, 10, 10),
         "ERROR: Basic_snapshot::execute - press and release coordinates must belong to the same viewport.\n"},
        // The viewports here have no drawing area.
        {drag(a, 0, 0, a, 10, 10), "ERROR: Basic_snapshot::execute - viewport is not properly initialized.\n"},
    };
    for (const Case& c : cases) {
        Zor_action* shot = action(n_basic_snapshot);
        store(shot, c.drag, n_basic_snapshot_rectangle);
        // Created anew for each case, so the text compared belongs to that one run.
        Mes_print_capture out;
        EXPECT_FALSE(run(shot));
        EXPECT_EQ(out.text(), c.printed);
    }
    Zor_action* shot = action(n_basic_snapshot);
    // Fills the file name parameter with its default value: the list of file types, the first of
    // them chosen, and the preview switched on.
    Basic_snapshot_filename().INIT_VAL_PAR(shot);
    zor_boolean found = false;
    auto* name = dynamic_cast<Basic_filename*>(shot->select_value_par(&n_basic_snapshot_filename, found));
    ASSERT_NE(name, nullptr);
    std::vector<std::string> descriptions;
    for (int i = 0; i < name->file_types.count(); ++i)
        descriptions.push_back(name->file_types.item(i)->description.content());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"TIFF bitmap           (*.tif) ", "Windows Bitmap file   (*.bmp) ",
                                                      "GIF bitmap            (*.gif) ", "X11 bitmap            (*.xbm) ",
                                                      "TARSEL KEX program    (*.kex) "}));
    EXPECT_STREQ(name->file_desc.content(), "TIFF bitmap           (*.tif) ");
    EXPECT_TRUE(name->preview);
}

// Each picked parameter has a control function that supplies one cursor routine for the moving
// pointer and one for the drag. The table lists the expected pair and whether the function
// supplies it just at the start or on later calls too.
TEST_F(View_commands, ThePickedParametersDrawTheirShapesAtThePointerAndWhileDragging)
{
    struct Case {
        zor_node_rec* par;
        zor_fref_cursor_routine move, drag;
        bool only_at_start;
    };
    const Case cases[] = {
        {&n_basic_view_zoom_in_rect, win_cursor_lines_right_down, basic_rubber_zoom_rect, true},
        {&n_basic_view_zoom_out_rect, win_cursor_lines_right_down, basic_rubber_zoom_rect, true},
        {&n_basic_view_pan_dist, win_cursor_cross_mark, win_cursor_rubber_line, false},
        {&n_basic_viewport_window_pos, basic_rubber_crosshair, basic_rubber_move_rect, true},
        {&n_basic_viewport_move_position, basic_rubber_window_outline, win_cursor_crosshair, true},
        {&n_basic_viewport_resize_pos, win_cursor_crosshair, basic_rubber_resize_rect, false},
        {&n_basic_snapshot_rectangle, win_cursor_lines_right_down, win_cursor_rubber_rectangle, true},
    };
    for (const Case& c : cases) {
        const Zor_par_node_spec* spec = dbm_par_spec(c.par);
        ASSERT_NE(spec, nullptr) << c.par->name;
        ASSERT_NE(spec->cursor_control_par, nullptr) << c.par->name;
        // The spec holds the function under a general pointer type, so it must be cast back to its
        // real signature before the call.
        auto fn = reinterpret_cast<dia_par_cursor_fn>(spec->cursor_control_par);
        for (const bool start : {true, false}) {
            zor_fref_cursor_routine move = nullptr, drag = nullptr;
            void* move_data = this;
            // The data pointers start with an address that is not null. A function that clears
            // them can so be told from one that leaves them alone.
            void* drag_data = this;
            fn(nullptr, true, nullptr, nullptr, nullptr, nullptr, &move, &drag, &move_data, &drag_data, start,
               &dbm_no_reason);
            // For example, the zoom rectangle supplies its routines at the start and touches
            // nothing later, while the pan distance supplies the cross mark and rubber line both
            // times.
            const bool supplied = start || !c.only_at_start;
            EXPECT_EQ(move, supplied ? c.move : nullptr) << c.par->name << " " << start;
            EXPECT_EQ(drag, supplied ? c.drag : nullptr) << c.par->name << " " << start;
            EXPECT_EQ(drag_data, supplied ? nullptr : static_cast<void*>(this)) << c.par->name;
        }
    }
}

}  // namespace
