// The exec cursor without a display: the pick cache, the live execution of
// a temporary copy under the pointer (the strategy's PICK answers what lies
// there) and the termination that leaves the model as it was.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_actions.h"
#include "dia_select_fixture.h"
#include "dia_test_highlights.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "frame/ima_cells.h"
#include "frame/ima_props.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the exec cursor against a small point model by calling its init and move routines directly,
// later through the cursor controller and finally on a real X window. Fake strategies answer each
// pick from file-level variables, which the cases change between moves. A case fills a record with
// an action and one of its parameters, calls dia_sor_execcursor_par_init with true, moves, and
// calls it again with false before it frees an open action. The fixtures build on each other, so
// each SetUp calls its base first and each TearDown undoes its own changes before the base's.
Zor_object* under_pointer = nullptr; // what a pick finds
// Counts the calls of Picking_strategy::PICK. A position answered from the pick cache leaves it
// unchanged, which is how the reuse case tells the two apart.
int picks = 0;

class Picking_strategy : public Zor_graphical_strategy {
public:
    // Ignores the position it is asked for: a case decides the answer through under_pointer before
    // it moves. With nothing there the group stays as it came and its count is returned.
    int PICK(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord&, Zor_group_rec* result, Basic_user*,
             void**) override
    {
        ++picks;
        if (under_pointer != nullptr)
            result->store_object(under_pointer, false);
        return result->count();
    }
};

TEST(ExecPickCache, ThreePositionsAreKeptInRingOrderAndOnlyAnExactMatchCounts)
{
    save_n_picks cache;
    int vp_a = 0, vp_b = 0; // two viewports, by identity
    // Made-up addresses, not objects: the cache may store them and hand them back, but following
    // one would crash.
    Zor_object* objects[4] = {reinterpret_cast<Zor_object*>(0x10), reinterpret_cast<Zor_object*>(0x20),
                              reinterpret_cast<Zor_object*>(0x30), reinterpret_cast<Zor_object*>(0x40)};
    const zor_viewport_coord at[4] = {{1, 1, &vp_a}, {2, 1, &vp_a}, {3, 1, &vp_a}, {4, 1, &vp_a}};
    EXPECT_EQ(cache.add_here, &cache.entries[0]);
    // Only the second position is stored with a false flag, which comes back as is_no_son_of
    // further down. The three adds fill the entries 0, 2 and 1, so the next write is due at entry
    // 0 again.
    for (int i = 0; i < 3; ++i)
        cache.add(at[i], objects[i], i != 1);
    // Written 0, 2, 1: the fourth replaces the first.
    EXPECT_EQ(cache.entries[2].selected_obj, objects[1]);
    EXPECT_EQ(cache.entries[1].selected_obj, objects[2]);
    // Takes the place of at[0] in entry 0. The second and third positions stay findable, so the
    // loss of the oldest is the only effect.
    cache.add(at[3], objects[3], true);
    EXPECT_EQ(cache.find(at[0]), nullptr);
    ASSERT_NE(cache.find(at[1]), nullptr);
    EXPECT_EQ(cache.find(at[1])->selected_obj, objects[1]);
    EXPECT_FALSE(cache.find(at[1])->is_no_son_of);
    EXPECT_EQ(cache.find(at[3])->selected_obj, objects[3]);
    // Positions are compared as they are, without rounding: 2.5 matches neither the stored 2 nor
    // the stored 3.
    EXPECT_EQ(cache.find({2.5, 1, &vp_a}), nullptr); // half a pixel away
    EXPECT_EQ(cache.find({2, 1, &vp_b}), nullptr);   // another viewport
    // Forgets the entries and also moves the write position back to the first one, so that a new
    // cursor starts from the same state as a new cache.
    cache.reset();
    EXPECT_EQ(cache.find(at[3]), nullptr);
    EXPECT_EQ(cache.add_here, &cache.entries[0]);
}

class Exec : public ::testing::Test {
protected:
    void SetUp() override
    {
        // count_actions and count_objects walk the active basket, so what an earlier case left
        // there must be gone before the model is built.
        dbm_reset_global_basket();
        // Batch mode keeps the cases on the model alone. Those which want to see calls to the
        // strategy switch it off, and Victims::TearDown switches it on again.
        fut_batch = true;
        geo_new_model();
        dia_install_interfaces();
        gra_set_strategy(new Picking_strategy);
        under_pointer = nullptr;
        picks = 0;
    }
    void TearDown() override
    {
        gra_set_strategy(nullptr);
        dia_uninstall_interfaces();
    }

    static Zor_object* point(double x, double y) { return dia_test_free_point(x, y); }
    // An offset point not made yet, its distance given, its point asked.
    static Zor_action* open_offset(double distance)
    {
        // The new action has neither p nor d set. Only d is filled below, so p is the one
        // parameter left for the cursor to preview. The caller has to free the action with
        // dbm_free_action once the cursor has ended.
        Zor_action* open =
            dbm_prepare_action(dbm_get_active_basket(), geo().a_point_offset, 0, true, nullptr, false);
        Geo_real d;
        d.v = distance;
        open->store_value_par(&d, geo().par(geo().a_point_offset, "d"));
        return open;
    }
    static Zor_action* offset_of(Zor_object* p, double d)
    {
        // The result lies d to the right of p: a point at x 1 with distance 3 gives x 4. The run
        // can yield null, so callers assert the action before they use it.
        return dia_test_run_action(geo().a_point_offset, {dia_test_object(p), dia_test_real(d)});
    }
    static int count_actions()
    {
        // Walks the basket's own list, so a temporary copy that was not removed shows up as a
        // higher number than before.
        int n = 0;
        for (Zor_action* a = dbm_get_active_basket()->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            ++n;
        return n;
    }
    static int count_objects()
    {
        int n = 0;
        for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++n;
        return n;
    }
    static void move_to(dia_sor_execcursor_cl_rec& rec, double x, double y)
    {
        // Without display, window and graphics context the routine can only work on the model. A
        // viewport, where one is needed, reaches it through the init call.
        dia_sor_execcursor_par(nullptr, 0, nullptr, x, y, &rec);
    }
};

// The action is still open, so the cursor runs a copy of it and the original must come out
// untouched, with its parameter still unset.
TEST_F(Exec, CreatingPreviewsThePickedObjectOnACopyAndLeavesNothingBehind)
{
    Zor_object* p1 = point(1, 0);
    Zor_object* p2 = point(5, 5);
    Zor_action* open = open_offset(2);
    // Taken after the open action exists, so it is part of the count. The same numbers at the end
    // mean that the copy and its result are gone.
    const int actions = count_actions(), objects = count_objects();

    dia_sor_execcursor_cl_rec rec;
    rec.is_par_of_action = 1;
    rec.action = open;
    rec.par = open->find_par(geo().par(geo().a_point_offset, "p"));
    // True starts the cursor: it sets ok, fills the local_ fields and makes the copy known to the
    // two getters. The same call with false ends it and clears both.
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    ASSERT_TRUE(rec.ok);
    ASSERT_NE(rec.local_action, open);
    EXPECT_EQ(dia_sor_get_execcursor_action(), rec.local_action);
    EXPECT_EQ(dia_sor_get_execcursor_original_action(), open);
    // The only open parameter took an object of its type for a first run.
    EXPECT_EQ(rec.local_par->get_object(), p1);

    // p2 lies at x 5 and the distance is 2, so the live result has to be at x 7.
    under_pointer = p2;
    move_to(rec, 10, 20);
    EXPECT_EQ(rec.local_par->get_object(), p2);
    ASSERT_NE(rec.local_result, nullptr);
    EXPECT_EQ(geo_point(rec.local_result)->pos.x, 7);
    // The live result under the pointer would depend on itself: refused.
    under_pointer = rec.local_result;
    // One pixel further than the last move, so that the pick is asked again. At the old position a
    // remembered p2 could pass for a refusal.
    move_to(rec, 11, 20);
    EXPECT_EQ(rec.local_par->get_object(), p2);

    dia_sor_execcursor_par_init(&rec, nullptr, false);
    EXPECT_FALSE(rec.ok);
    EXPECT_EQ(dia_sor_get_execcursor_action(), nullptr);
    EXPECT_EQ(dia_sor_get_execcursor_original_action(), nullptr);
    EXPECT_FALSE(rec.par->is_set()); // the pick is the dialog's business
    EXPECT_EQ(count_actions(), actions);
    EXPECT_EQ(count_objects(), objects);
    EXPECT_TRUE(p2->get_used_by_list().empty()) << "the copy's parameter still holds it";
    // The open action belongs to the case, not to the cursor, and is freed only after the cursor
    // has let go of its record.
    dbm_free_action(open, true, true);
}

// Here the action has already been run, so the cursor must give back the parameter's object and
// the visibility of the finished result, and not just drop its copy.
TEST_F(Exec, LeavingAfterEditingPutsTheModelBack)
{
    Zor_object* p1 = point(1, 0);
    Zor_object* p2 = point(5, 5);
    Zor_action* action = offset_of(p1, 3);
    ASSERT_NE(action, nullptr);
    Zor_object* result = action->select_result();
    const int actions = count_actions();

    dia_sor_execcursor_cl_rec rec;
    rec.is_par_of_action = 1;
    rec.action = action;
    rec.par = action->find_par(geo().par(geo().a_point_offset, "p"));
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    ASSERT_TRUE(rec.ok);
    // With p2 at x 5 and distance 3 the preview lies at x 8. After leaving, the original has to be
    // back at 1 + 3 = 4.
    under_pointer = p2;
    move_to(rec, 3, 4);
    EXPECT_EQ(geo_point(rec.local_result)->pos.x, 8);
    EXPECT_TRUE(result->deleted_on()); // hidden behind the live result meanwhile
    dia_sor_execcursor_par_init(&rec, nullptr, false);

    EXPECT_FALSE(result->deleted_on());
    EXPECT_EQ(rec.par->get_object(), p1);
    // The position is read after an evaluation, so a result that still depended on p2 would show x
    // 8 here.
    result->eval();
    EXPECT_EQ(geo_point(result)->pos.x, 4);
    EXPECT_EQ(count_actions(), actions);
}

// picks is reset in SetUp and is 1 after two moves to the same pixel, so neither the init call nor
// the second move asked the strategy. The pixel (4, 3) asks once more, and the way back to (3, 3)
// is answered from the cache.
TEST_F(Exec, ThePickIsReusedOnlyAtTheSamePixelOfTheSameViewport)
{
    Zor_object* p2 = point(5, 5);
    point(1, 0);
    Zor_action* open = open_offset(2);
    // A viewport without a display converts positions all the same.
    Zor_viewport_window vp(nullptr, "vp", true, nullptr, false, 0, false, 0, false, 200, false, 100);
    dia_sor_execcursor_cl_rec rec;
    rec.action = open;
    rec.par = open->find_par(geo().par(geo().a_point_offset, "p"));
    // The viewport has to be the one given here, since move_to passes no window from which the
    // routine could find it.
    dia_sor_execcursor_par_init(&rec, &vp, true);
    ASSERT_TRUE(rec.ok);
    under_pointer = p2;
    move_to(rec, 3, 3);
    move_to(rec, 3, 3);
    EXPECT_EQ(picks, 1);
    move_to(rec, 4, 3);
    EXPECT_EQ(picks, 2);
    move_to(rec, 3, 3);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(rec.local_par->get_object(), p2);
    dia_sor_execcursor_par_init(&rec, &vp, false);
    dbm_free_action(open, true, true);
}

// The distance is a number, and nothing under the pointer could stand for it. The cursor starts
// all the same and refuses at the move, with a message and without changing the value.
TEST_F(Exec, AParameterItCannotPreviewIsReportedAndLeftAlone)
{
    Zor_object* p1 = point(1, 0);
    Zor_action* action = offset_of(p1, 3);
    ASSERT_NE(action, nullptr);
    dia_sor_execcursor_cl_rec rec;
    rec.action = action;
    rec.par = action->find_par(geo().par(geo().a_point_offset, "d"));
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.local_action, action); // edited in place
    // Has to be in place before the move, since the message is printed during it.
    Mes_print_capture out;
    move_to(rec, 1, 1);
    EXPECT_NE(out.text().find(" execcursor not implemented for this type of parameter"), std::string::npos);
    dia_sor_execcursor_par_init(&rec, nullptr, false);
    // The parameter still holds 3, and the evaluation below confirms that the result is unchanged
    // at 1 + 3 = 4.
    EXPECT_EQ(static_cast<Geo_real*>(rec.par->get_value())->v, 3);
    action->select_result()->eval();
    EXPECT_EQ(geo_point(action->select_result())->pos.x, 4);
}

// What lies under the pointer by its pixel column, as the strategy's PICK
// answers it: the left half of the window and the right half hold a point each.
Zor_object* left_of_50 = nullptr;
// Both halves are filled by the live preview case, which sets them to null again because its
// points belong to that case's model.
Zor_object* right_of_50 = nullptr;

class Column_picking_strategy : public Zor_graphical_strategy {
public:
    int PICK(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* result, Basic_user*,
             void**) override
    {
        // Column 50 itself counts as the right half. The moves of the case use 10 and 20 for the
        // left one and 80 and 90 for the right one. A half without a point leaves the group as it
        // is.
        if (Zor_object* o = at.pick_vpc.x < 50 ? left_of_50 : right_of_50)
            result->store_object(o, false);
        return result->count();
    }
};

// A window of the cursor controller that is never handed to X: the live
// routine draws nothing without icons, it only works on the model.
int exec_display_cell = 0;
// The address of an int stands for a display. The controller may keep it and compare it, but an
// Xlib call that followed it would read foreign memory.
Display* const exec_display = reinterpret_cast<Display*>(&exec_display_cell);
// install_exec has no argument for data of its own, so the record reaches it through this
// variable. It must be set before the first move and cleared before the record, a local of the
// case, goes away.
dia_sor_execcursor_cl_rec* installed_exec = nullptr;

struct Exec_window : Zor_window {
    // Gives the controller a display, a window number and a non-null graphics context to work
    // with. The context is merely the address of the window object, so nothing may be drawn with
    // it.
    Exec_window() : Zor_window(nullptr, false, 0, false, 0, false, 100, false, 100)
    {
        x_display = exec_display;
        x_window = 7;
        cursor_gc = reinterpret_cast<GC>(this);
    }
};

void install_exec(Zor_window*, GC, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                  void** drag_data, zor_boolean activate)
{
    // Moving and dragging share one routine and one record, so both work on the same live action.
    // When the controller switches the cursor off, the four outputs keep what they hold.
    if (!activate)
        return;
    *move = *drag = dia_sor_execcursor_par;
    *move_data = *drag_data = installed_exec;
}

TEST_F(Exec, TheLivePreviewShowsThePositionOfTheLastPointerMove)
{
    left_of_50 = point(1, 0);
    right_of_50 = point(5, 5);
    // Takes the place of the strategy from SetUp, since the answer has to depend on the position:
    // the controller calls the routine for the old place as well as for the new one.
    gra_set_strategy(new Column_picking_strategy);
    Zor_action* open = open_offset(2);
    Zor_viewport_window vp(nullptr, "vp", true, nullptr, false, 0, false, 0, false, 200, false, 100);
    dia_sor_execcursor_cl_rec rec;
    rec.is_par_of_action = 1;
    rec.action = open;
    rec.par = open->find_par(geo().par(geo().a_point_offset, "p"));
    dia_sor_execcursor_par_init(&rec, &vp, true);
    ASSERT_TRUE(rec.ok);
    installed_exec = &rec;
    // The display must be known to the controller before a routine is set for it, and both must be
    // done before the first move.
    glob_cursor_controller.init_cursor_controller_for_display(exec_display);
    glob_cursor_controller.set_init_cursor_routine(exec_display, install_exec);
    {
        // Lives in an inner block, so the window is gone before the controller of its display is
        // removed.
        Exec_window window;
        struct Move {
            double x;
            Zor_object* under;
            // The offset is 2, so the left point at x 1 gives 3 and the right point at x 5 gives
            // 7.
            double result_x;
        };
        // Each move crosses to the other half: a preview one move behind
        // shows the other point's offset.
        const Move moves[] = {{10, left_of_50, 3}, {80, right_of_50, 7}, {20, left_of_50, 3}, {90, right_of_50, 7}};
        for (const Move& m : moves) {
            // Erases at the previous place and draws at the new one. The parameter must then hold
            // the point of the new half, so the erasing call must not have the last word on the
            // model.
            glob_cursor_controller.move_cursor(&window, m.x, 10);
            EXPECT_EQ(rec.local_par->get_object(), m.under) << "after the move to " << m.x;
            ASSERT_NE(rec.local_result, nullptr);
            EXPECT_EQ(geo_point(rec.local_result)->pos.x, m.result_x) << "after the move to " << m.x;
        }
        // Leaving the window erases at the last place: the preview stays there.
        glob_cursor_controller.remove_cursor(exec_display);
        EXPECT_EQ(rec.local_par->get_object(), right_of_50);
    }
    glob_cursor_controller.remove_cursor_controller_for_display(exec_display);
    installed_exec = nullptr;
    dia_sor_execcursor_par_init(&rec, &vp, false);
    EXPECT_FALSE(rec.par->is_set());
    dbm_free_action(open, true, true);
    left_of_50 = right_of_50 = nullptr;
}

// The cursor can supply only the parameter it was given. It is asked for d while p is empty too,
// so the action cannot run: ok stays false and no action is announced. Ending a cursor that never
// started must still work.
TEST_F(Exec, UnsetParametersOrAGoneModelMakeItUnusable)
{
    Zor_action* open = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_offset, 0, true, nullptr, false);
    dia_sor_execcursor_cl_rec rec;
    rec.action = open;
    rec.par = open->find_par(geo().par(geo().a_point_offset, "d")); // p is unset too
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    EXPECT_FALSE(rec.ok);
    EXPECT_EQ(dia_sor_get_execcursor_action(), nullptr);
    dia_sor_execcursor_par_init(&rec, nullptr, false);
    dbm_free_action(open, true, true);
}

} // namespace

namespace {

// The victims of a manipulator and the pick positions a selector needs: what
// the exec cursor and the solution selector ask of an action before they
// run it.
std::vector<Zor_object*> unevaluated; // what reached the strategy's UNEVALUATE

class Erasing_strategy : public Evaluating_strategy {
public:
    // Notes the object and answers true without asking the base class, so the list shows each
    // request in the order it came.
    zor_boolean UNEVALUATE(Zor_object* object, void**) override
    {
        unevaluated.push_back(object);
        return true;
    }
};

class Victims : public Exec {
protected:
    void SetUp() override
    {
        Exec::SetUp();
        // Has to follow Exec::SetUp, which installs the picking strategy.
        gra_set_strategy(new Erasing_strategy);
        // The flag sits on the node shared by the points and not on a single object, so TearDown
        // has to take it off again for the cases that follow.
        dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
        unevaluated.clear();
    }
    void TearDown() override
    {
        // Drops the pick positions a case has pushed. It runs after each case of this fixture,
        // including those that pushed none.
        dia_pop_par_pick_positions();
        dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
        fut_batch = true;
        Exec::TearDown();
    }
    // Runs a manipulator as a program does; it is the latest of its victim's.
    static Zor_action* run_void(zor_node_rec* node, std::vector<Kex_symbol_rec> args, Zor_object* victim)
    {
        dia_test_run(node, std::move(args));
        // The action is looked up through its victim, as the last entry of the victim's list of
        // manipulators. An empty list gives null, which the cases assert against where they use
        // the action further.
        return victim->get_is_manip_by().empty() ? nullptr : victim->get_is_manip_by().back()->get_owner();
    }
    static Zor_action* shift(Zor_object* p, double dx)
    {
        return run_void(geo().a_point_shift, {dia_test_object(p), dia_test_real(dx)}, p);
    }
    static Zor_action* shift_all(const std::vector<Zor_object*>& points, double dx)
    {
        // Packs the points into one group argument in the given order, duplicates included. The
        // list must not be empty, because the first point serves to find the action afterwards.
        Kex_symbol_rec group;
        kex_init_group_return(&group);
        for (Zor_object* o : points)
            kex_store_group_object(&group, &kex_zor_object_type, o);
        return run_void(dia_test_action_named("points_shift"), {group, dia_test_real(dx)}, points.front());
    }
};

// The number of victims decides, not the kind of parameter: a repetition with one point names it,
// the same repetition with two gives null. An action without a victim and a null action give null
// as well.
TEST_F(Victims, OnlyASingleVictimParameterNamesTheVictim)
{
    Zor_object* a = point(1, 0);
    Zor_object* b = point(2, 0);
    Zor_action* one = shift(a, 1);
    Zor_action* star_of_one = shift_all({b}, 1);
    Zor_action* star_of_two = shift_all({a, b}, 1);
    Zor_action* no_victim = offset_of(a, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(star_of_one, nullptr);
    ASSERT_NE(star_of_two, nullptr);
    ASSERT_NE(no_victim, nullptr);
    EXPECT_EQ(dia_sor_only_one_victim(one), a);
    EXPECT_EQ(dia_sor_only_one_victim(star_of_one), b); // found inside the repetition
    EXPECT_EQ(dia_sor_only_one_victim(star_of_two), nullptr);
    EXPECT_EQ(dia_sor_only_one_victim(no_victim), nullptr);
    EXPECT_EQ(dia_sor_only_one_victim(nullptr), nullptr);
}

TEST_F(Victims, UnevaluatingAManipulatorsVictimsErasesEachVictimAndItsFamilyOnce)
{
    // Outside batch mode the strategy is told of what is erased, which is what the case counts.
    fut_batch = false;
    Zor_object* a = point(1, 0);
    Zor_object* b = point(2, 0);
    // Depends on a and is no victim itself, so its result c can only be reached through the family
    // of a.
    Zor_action* child = offset_of(a, 3);
    ASSERT_NE(child, nullptr);
    Zor_object* c = child->select_result();
    Zor_action* manipulator = shift_all({a, b, a}, 1);
    ASSERT_NE(manipulator, nullptr);
    // Forgets what running the manipulator itself may have erased, so that only the call below is
    // counted.
    unevaluated.clear();
    dia_gra_uneval_victims(manipulator);
    std::vector<Zor_object*> erased = unevaluated;
    // The order of the walk is not part of the check. Both lists are sorted by address, and the
    // comparison still finds a missing or a doubled object.
    std::sort(erased.begin(), erased.end());
    std::vector<Zor_object*> expected{a, b, c};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(erased, expected); // a listed twice is erased once
    EXPECT_FALSE(child->evaluated_on()) << "the victim's family is unevaluated too";
    EXPECT_TRUE(manipulator->evaluated_on()) << "but not the manipulator itself";

    // In batch mode only the model is touched.
    fut_batch = true;
    zor_boolean locked = false;
    // Evaluates the child again, which the first half left unevaluated.
    child->eval(&locked, true);
    unevaluated.clear();
    // The shift runs before the call it is an argument of, and both happen in batch mode, so the
    // list stays empty for the two of them.
    dia_gra_uneval_victims(shift(b, 1));
    EXPECT_TRUE(unevaluated.empty());
    dia_gra_uneval_victims(nullptr);
}

// Two conditions are tried one after the other: an object alone is not enough for a point, it also
// needs a pick position. Null instead of an action counts as not picked.
TEST_F(Victims, EveryObjectParameterMustBeSetAndEverySelectableOnePicked)
{
    Zor_object* a = point(1, 0);
    Zor_action* open = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_offset, 0, true, nullptr, false);
    Zor_par* p = open->find_par(geo().par(geo().a_point_offset, "p"));
    EXPECT_FALSE(dia_sor_all_selectable_pars_picked(open)) << "p is not set";
    p->set_object(a);
    EXPECT_FALSE(dia_sor_all_selectable_pars_picked(open)) << "a point is selectable but was not picked";
    zor_pick_coord coord;
    coord.pick_vpc = {3, 4, nullptr};
    // Records a position for this parameter, after which the same action passes the check.
    // TearDown takes it back.
    dia_push_par_pick_pos(p, coord);
    EXPECT_TRUE(dia_sor_all_selectable_pars_picked(open));
    EXPECT_FALSE(dia_sor_all_selectable_pars_picked(nullptr));
    // Lets go of the point before the action is freed.
    p->set_object(nullptr);
    dbm_free_action(open, true, true);

    // A number is no selectable object: set is enough.
    Zor_object* n = dbm_create_object(dbm_get_active_basket(), geo().o_number);
    n->close(true, true);
    zor_node_rec* of_number = dia_test_action_named("point_of_number");
    Zor_action* by_number = dbm_prepare_action(dbm_get_active_basket(), of_number, 0, true, nullptr, false);
    Zor_par* v = by_number->find_par(geo().par(of_number, "v"));
    // The number is still missing here. Once it is set the check passes without a pushed position,
    // unlike the point above.
    EXPECT_FALSE(dia_sor_all_selectable_pars_picked(by_number));
    v->set_object(n);
    EXPECT_TRUE(dia_sor_all_selectable_pars_picked(by_number));
    v->set_object(nullptr);
    dbm_free_action(by_number, true, true);
}

// A drag of an edited action's drafted point: each pointer move erases the
// live picture at the place before and draws it at the new one. The erase
// at the place last drawn finds the model as that place made it: the
// family is taken off and put back only by the picture at the new place.
std::vector<Zor_object*> reevaluated; // drawn again (or the first time) by the strategy

class Walk_counting_strategy : public Erasing_strategy {
public:
    // Creating and reevaluating go into the same list, since either puts the object back on the
    // screen. Both are then passed on to the base class, whose work the evaluation still needs.
    zor_boolean CREATE(Zor_object* object, void** context) override
    {
        reevaluated.push_back(object);
        return Erasing_strategy::CREATE(object, context);
    }
    zor_boolean REEVALUATE(Zor_object* object, void** context) override
    {
        reevaluated.push_back(object);
        return Erasing_strategy::REEVALUATE(object, context);
    }
};

// The drafted point goes to the press position.
void draft_to_press(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord*,
                    zor_node_list_rec**, zor_boolean* ok)
{
    // Changes the point held by the parameter in place and uses only the first of the two
    // positions. Without a point it reports failure through ok and moves nothing.
    Geo_point* p = geo_point(par->get_object());
    *ok = p != nullptr;
    if (p != nullptr) {
        p->pos.x = first->x;
        p->pos.y = first->y;
    }
}

class Drag : public Victims {
protected:
    void SetUp() override
    {
        Victims::SetUp();
        gra_set_strategy(new Walk_counting_strategy);
        reevaluated.clear();
        node_ = geo().par(geo().a_point_offset, "p");
        // The node belongs to the shared schema, so what is changed on it here is saved first and
        // put back in TearDown.
        saved_special_ = node_->special;
        // A node without a parameter spec gets the fixture's own one. That one dies with the
        // fixture, so TearDown must take it off the node again, or later cases would follow a
        // dangling pointer.
        if (dbm_par_spec(node_) == nullptr)
            node_->special = &own_spec_;
        spec_ = dbm_par_spec(node_);
        saved_draft_ = spec_->draft_control_par;
        spec_->draft_control_par = reinterpret_cast<zor_fref_par_control>(&draft_to_press);
        saved_codeset_ = node_->codeset;
        // The two attributes let the cursor move a drafted point of a finished action. They are
        // undone by writing the saved codeset back.
        dbm_node_set_attribute(node_, att_par_draft | att_par_force_execcursor, true);
        fut_batch = false;
    }
    void TearDown() override
    {
        node_->codeset = saved_codeset_;
        spec_->draft_control_par = saved_draft_;
        node_->special = saved_special_;
        Victims::TearDown();
    }
    static long count(const std::vector<Zor_object*>& calls, Zor_object* o)
    {
        // A result of 1 means that one pointer move reached the object exactly once in that list.
        return std::count(calls.begin(), calls.end(), o);
    }

    zor_node_rec* node_ = nullptr;
    Zor_par_node_spec own_spec_{nullptr};
    Zor_node_spec* saved_special_ = nullptr;
    Zor_par_node_spec* spec_ = nullptr;
    zor_fref_par_control saved_draft_ = nullptr;
    uint32_t saved_codeset_ = 0;
};

// The chain runs from the point over a distance of 3 to the result, and from there over a distance
// of 1 to the dependent. A press at x therefore puts the dependent at x + 4: 14 for the first
// move, 44 for the last.
TEST_F(Drag, EachMoveTakesTheFamilyOffAndPutsItBackOnceAtTheNewPlace)
{
    Zor_object* p = point(1, 0);
    Zor_action* action = offset_of(p, 3);
    ASSERT_NE(action, nullptr);
    Zor_object* result = action->select_result();
    Zor_action* child = offset_of(result, 1);
    ASSERT_NE(child, nullptr);
    Zor_object* dependent = child->select_result();

    dia_sor_execcursor_cl_rec rec;
    rec.is_par_of_action = 1;
    rec.action = action;
    rec.par = action->find_par(node_);
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    ASSERT_TRUE(rec.ok);
    // Without a copy the moves act on the action itself, which is why its dependents follow along
    // and have to be taken off and put back.
    ASSERT_EQ(rec.local_action, action); // edited in place
    installed_exec = &rec;
    glob_cursor_controller.init_cursor_controller_for_display(exec_display);
    glob_cursor_controller.set_init_cursor_routine(exec_display, install_exec);
    {
        Exec_window window;
        // Sets up the first picture. Each move in the loop then has an old place to erase, and the
        // counts cover a full erase and draw.
        glob_cursor_controller.move_cursor(&window, 10, 0);
        ASSERT_TRUE(dependent->eval());
        EXPECT_EQ(geo_point(dependent)->pos.x, 14);
        for (const double x : {20.0, 30.0, 40.0}) {
            SCOPED_TRACE(x);
            unevaluated.clear();
            reevaluated.clear();
            glob_cursor_controller.move_cursor(&window, x, 0);
            // The controller calls the routine twice for a move, for the old place and for the new
            // one, yet the dependent is taken off once. A count of 2 would mean that the erasing
            // call walks the family too.
            EXPECT_EQ(count(unevaluated, dependent), 1);
            EXPECT_EQ(count(reevaluated, dependent), 1);
            ASSERT_TRUE(dependent->eval());
            EXPECT_EQ(geo_point(dependent)->pos.x, x + 4) << "the dependent follows the last move";
        }
        // Leaving erases at the last place: nothing to walk, the model stays.
        unevaluated.clear();
        reevaluated.clear();
        glob_cursor_controller.remove_cursor(exec_display);
        EXPECT_TRUE(unevaluated.empty());
        EXPECT_TRUE(reevaluated.empty());
        ASSERT_TRUE(dependent->eval());
        EXPECT_EQ(geo_point(dependent)->pos.x, 44);
        // The next picture at that place takes the family off again.
        unevaluated.clear();
        // The position is the same as before, but the cursor was removed in between, so a new
        // picture is due and the family is walked again.
        glob_cursor_controller.move_cursor(&window, 40, 0);
        EXPECT_EQ(count(unevaluated, dependent), 1);
        glob_cursor_controller.remove_cursor(exec_display);
    }
    glob_cursor_controller.remove_cursor_controller_for_display(exec_display);
    installed_exec = nullptr;
    // Gives the parameter its original point back, so the dependent returns to 1 + 3 + 1 = 5.
    dia_sor_execcursor_par_init(&rec, nullptr, false);
    EXPECT_EQ(rec.par->get_object(), p) << "the drafted point is given back";
    ASSERT_TRUE(dependent->eval());
    EXPECT_EQ(geo_point(dependent)->pos.x, 5);
}

// The move routine under the exec cursor hands every call on to the routine
// that was there before.
struct Moved {
    double x = 0, y = 0;
    void* data = nullptr;
    int calls = 0;
};
Moved moved;
void record_move(Display*, Window, GC, zor_dreal x, zor_dreal y, void* data)
{
    // The old count is read before the assignment replaces the whole record, so calls keeps adding
    // up while the other fields show the latest call.
    moved = {x, y, data, moved.calls + 1};
}

TEST(ExecMoveCursor, TheMoveRoutinePassesEveryCallOnToTheSavedOne)
{
    moved = {};
    int tag = 0;
    dia_sor_execcursor_cl_rec rec;
    rec.move_cursor = &record_move;
    rec.move_client_data = &tag;
    // The record passes as client data, but the saved routine must receive its own data, the
    // address of tag, together with the unchanged position.
    dia_sor_movecursor_par(nullptr, 0, nullptr, 12, 34, &rec);
    EXPECT_EQ(moved.calls, 1);
    EXPECT_EQ(moved.x, 12);
    EXPECT_EQ(moved.y, 34);
    EXPECT_EQ(moved.data, &tag);
    // Nothing saved, or no record: nothing is called.
    rec.move_cursor = nullptr;
    // The count stays at 1 after both calls: a record without a saved routine and a null record
    // are each passed over quietly.
    dia_sor_movecursor_par(nullptr, 0, nullptr, 1, 1, &rec);
    dia_sor_movecursor_par(nullptr, 0, nullptr, 1, 1, nullptr);
    EXPECT_EQ(moved.calls, 1);
}

// The icons beside the pointer on a viewport of the test X servers: what
// is made above the pointer and the parameter at it, drawn by exclusive-or
// so that the controller's second call erases them.
class ExecIcons : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        // A base that skipped or failed leaves no viewport to draw on. TearDown still runs then,
        // so it checks the context and the display for null.
        if (IsSkipped() || HasFatalFailure())
            return;
        window_ = viewport()->get_x_window();
        ASSERT_NE(window_, Window(0));
        const int screen = DefaultScreen(glob_display);
        XGCValues values;
        // Exclusive-or with black ^ white turns black into white and white into black. Drawing the
        // same shape again restores the pixel: with black 0 and white 255, a 0 becomes 255 and
        // then 0 again.
        values.foreground = BlackPixel(glob_display, screen) ^ WhitePixel(glob_display, screen);
        values.function = GXxor;
        gc_ = XCreateGC(glob_display, window_, GCForeground | GCFunction, &values);
        action_ = dia_test_run_action(geo().a_point_offset, {dia_test_object(point(1, 0)), dia_test_real(3)});
        ASSERT_NE(action_, nullptr);
        rec_.action = action_;
        rec_.par = action_->find_par(geo().par(geo().a_point_offset, "p"));
        rec_.object = action_->select_result();
        ASSERT_NE(rec_.par, nullptr);
        ASSERT_NE(rec_.object, nullptr);
    }
    void TearDown() override
    {
        // Has to come before the base's TearDown, because freeing a context needs an open display.
        if (gc_ != nullptr)
            XFreeGC(glob_display, gc_);
        if (glob_display != nullptr)
            ima_forget_display(glob_display);
        Sel_fixture::TearDown();
    }
    // The viewport's pixels, row by row.
    std::vector<unsigned long> pixels() const
    {
        // Waits until the server has carried out the requests of this connection, so the image
        // contains the icons just drawn. Another connection has to be synchronised by its own
        // call.
        XSync(glob_display, False);
        std::vector<unsigned long> out;
        // The rectangle has to lie within the window, or the server refuses the request. Without
        // an image the result is empty, which the size check in the drawing case notices.
        XImage* image = XGetImage(glob_display, window_, 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }
    // Where two images differ: within the box of two icons above and below
    // (x, y), above it, and below.
    struct Changed {
        bool above = false, below = false, outside = false;
    };
    static Changed changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, int x, int y)
    {
        // Two icons, one on top of the other, may fill the columns x to x + wb and the rows y - hb
        // to y + hb, each without the last value.
        const int wb = ima_props.get_icon_width_with_border(), hb = ima_props.get_icon_height_with_border();
        Changed c;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                // Both images are stored row by row and must have the full size. The pixel (100,
                // 119) of a row of 300 is entry 119 * 300 + 100 = 35800.
                const std::size_t i = std::size_t(py) * width + std::size_t(px);
                if (a[i] == b[i])
                    continue;
                // The pointer's own row belongs to the lower icon: with y 120, row 119 counts as
                // above and row 120 as below.
                if (px < x || px >= x + wb || py < y - hb || py >= y + hb)
                    c.outside = true;
                else if (py < y)
                    c.above = true;
                else
                    c.below = true;
            }
        return c;
    }

    static constexpr int width = 300, height = 200;
    Window window_ = 0;
    GC gc_ = nullptr;
    Zor_action* action_ = nullptr;
    dia_sor_execcursor_cl_rec rec_;
};

TEST_P(ExecIcons, BothRoutinesDrawTheTwoIconsOnlyWithTheOptionOnTheMainDisplay)
{
    using routine = void (*)(Display*, Window, GC, zor_dreal, zor_dreal, void*);
    // A second connection to the same server. Window numbers are valid across connections, so it
    // could draw into the same window, and only the routine's own check of the display prevents
    // that.
    Display* other = XOpenDisplay(DisplayString(glob_display));
    ASSERT_NE(other, nullptr);
    // A context belongs to the connection that made it, so the second display needs its own. It
    // copies instead of using exclusive-or, so a picture drawn by mistake would not vanish at the
    // second call.
    GC other_gc = XCreateGC(other, window_, 0, nullptr);
    XSetForeground(other, other_gc, 1);
    struct Case {
        const char* what;
        routine draw;
        bool option;
        bool main_display;
        bool drawn;
    };
    // Without `ok` the live routine does no model work and only draws.
    const Case cases[] = {
        {"move routine", &dia_sor_movecursor_par, true, true, true},
        {"live routine", &dia_sor_execcursor_par, true, true, true},
        {"move routine without the option", &dia_sor_movecursor_par, false, true, false},
        {"live routine without the option", &dia_sor_execcursor_par, false, true, false},
        {"move routine on another display", &dia_sor_movecursor_par, true, false, false},
        {"live routine on another display", &dia_sor_execcursor_par, true, false, false},
    };
    const int x = 100, y = 120;
    // One image serves the whole table, because each case ends by checking that its second call
    // has restored it.
    const std::vector<unsigned long> before = pixels();
    ASSERT_EQ(before.size(), std::size_t(width) * height);
    for (const Case& c : cases) {
        rec_.icon_cursor = c.option;
        rec_.is_par_of_action = 1;
        Display* d = c.main_display ? glob_display : other;
        c.draw(d, window_, c.main_display ? gc_ : other_gc, x, y, &rec_);
        // pixels() waits for the main connection only. Without this call a wrong drawing from the
        // other one could arrive after the image was read and go unnoticed.
        XSync(other, False);
        const std::vector<unsigned long> shown = pixels();
        const Changed where = changed(before, shown, x, y);
        EXPECT_EQ(where.above, c.drawn) << "the action's icon above the pointer: " << c.what;
        EXPECT_EQ(where.below, c.drawn) << "the parameter's icon at the pointer: " << c.what;
        EXPECT_FALSE(where.outside) << c.what;
        // Exactly the same arguments as the first call, since exclusive-or erases only what is
        // drawn again at the same place.
        c.draw(d, window_, c.main_display ? gc_ : other_gc, x, y, &rec_);
        XSync(other, False);
        EXPECT_EQ(pixels(), before) << "the second call erases: " << c.what;
    }
    XFreeGC(other, other_gc);
    XCloseDisplay(other);
}

TEST_P(ExecIcons, AnObjectsParameterShowsTheObjectTypeInPlaceOfTheAction)
{
    rec_.icon_cursor = true;
    const int x = 100, y = 120, hb = ima_props.get_icon_height_with_border();
    // Draws, reads the image and erases again, so the second use starts from the same empty window
    // and the two images differ by the flag alone.
    auto drawn = [&](unsigned is_par_of_action) {
        rec_.is_par_of_action = is_par_of_action;
        const std::vector<unsigned long> before = pixels();
        dia_sor_movecursor_par(glob_display, window_, gc_, x, y, &rec_);
        std::vector<unsigned long> shown = pixels();
        dia_sor_movecursor_par(glob_display, window_, gc_, x, y, &rec_);
        EXPECT_EQ(pixels(), before);
        return shown;
    };
    const std::vector<unsigned long> of_action = drawn(1), of_object = drawn(0);
    ASSERT_EQ(of_action.size(), of_object.size());
    // The start of the pointer's row, entry 120 * 300 = 36000. It parts the upper icon from the
    // lower one. The comparison above it begins hb rows earlier, so an icon must not be higher
    // than y.
    const auto split = of_action.begin() + std::ptrdiff_t(y) * width;
    EXPECT_FALSE(std::equal(of_action.begin() + std::ptrdiff_t(y - hb) * width, split,
                            of_object.begin() + std::ptrdiff_t(y - hb) * width))
        << "the icon above the pointer names what is made";
    EXPECT_TRUE(std::equal(split, of_action.end(), of_object.begin() + std::ptrdiff_t(y) * width))
        << "the parameter's icon is the same";
}

// The cases run at both depths, since the exclusive-or pixels depend on it. The suffix gives names
// such as depth24, as a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Depths, ExecIcons, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
