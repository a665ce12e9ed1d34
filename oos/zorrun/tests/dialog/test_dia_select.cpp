// Object selection: the select modes and their events, picks by click and
// by rectangle with their modifiers, the popup's commands, delete-all with
// its one undo, exactly one object; events queued on the program's own
// window as the viewports and popups post them.

#include "dia_select_fixture.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/eve_messages.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"

#include <cstring>

namespace {

using Selection = Sel_fixture;

// Looks the event up by name, so a misspelt name gives a null node; callers that check for absence
// test for that first.
bool admitted(const char* name) { return dia_node_in_input_mask(geo().basic_event(name)); }

TEST_P(Selection, EachModeAdmitsItsEventsAndTheRecordPutsMaskAndPopupsBack)
{
    struct Case {
        int mode;
        zor_boolean mask_set;
        std::vector<const char*> in, out;
    };
    // The second column asks for picks by button. Mode 2 without it still admits sel_in_user_event
    // and cancel_event but no select_event, and mode 4 refuses picks even with it.
    const Case cases[] = {
        {0, true, {"select_event", "toggle_event", "sel_indirect_event", "sel_in_user_event"}, {"sel_acc_event"}},
        {1, true, {"select_event", "sel_group_cont_event"}, {"sel_in_user_event", "sel_indirect_event"}},
        {2, false, {"sel_in_user_event", "cancel_event"}, {"select_event", "toggle_event", "sel_group_cont_event"}},
        {3, true, {"sel_acc_event", "sel_acc_name_event", "sel_sons_event", "sel_delete_all_event", "tab_event"},
         {"sel_next_event"}},
        // Stepping never picks, whatever was asked.
        {4, true, {"sel_next_event", "shift_tab_event", "sel_give_name_event"}, {"select_event", "toggle_event"}},
        {6, true, {"sel_acc_name_event", "sel_group_cont_event"}, {"remove_object_event", "sel_sons_event"}},
        {7, false, {"add_object_event"}, {"remove_object_event", "select_event"}},
    };
    Zor_window::user_callback_t own = viewport()->get_user_callback();
    for (const Case& c : cases) {
        dia_clear_input_mask();
        // One event in the mask beforehand tells putting back from clearing: after the restore it
        // must be there again, and the mode's own events must be gone.
        dia_add_input_mask(geo().e_text);
        // Carries the earlier mask and popup callbacks from the set call to the restore call, so
        // the same record has to go to both.
        dia_sel_mode_rec record;
        dia_sel_set_select_mode(c.mask_set, &record, c.mode, false, false);
        EXPECT_EQ(dia_sel_get_select_mode(), c.mode);
        for (const char* name : c.in)
            EXPECT_TRUE(admitted(name)) << "mode " << c.mode << " " << name;
        for (const char* name : c.out)
            EXPECT_FALSE(geo().basic_event(name) != nullptr && admitted(name)) << "mode " << c.mode << " " << name;
        EXPECT_NE(viewport()->get_user_callback(), own) << "the selection popup is installed";
        dia_sel_restore_select_mode(record);
        EXPECT_EQ(viewport()->get_user_callback(), own);
        EXPECT_TRUE(dia_node_in_input_mask(geo().e_text));
        EXPECT_FALSE(admitted("cancel_event"));
    }
}

TEST_P(Selection, BeginAndEndOfASelectionPushAndPopTheFeedbackRecordTheOptionAsks)
{
    zor_node_rec* icon = geo().o_point;
    struct Case {
        bool option;
        zor_boolean mask_set, preselect;
        zor_node_rec* icon_node;
        zor_node_rec* type;
        int kind; // the stack that gets the record, -1 none
    };
    // With the option on, preselection leads to stack 7 and icons alone to stack 8. With it off, a
    // type alone leads to stack 0 whatever else is asked.
    const Case cases[] = {
        {false, true, true, icon, geo().o_point, 0},      // no option: type feedback only
        {false, true, false, nullptr, nullptr, -1},       // no type: no record
        {true, true, true, nullptr, geo().o_point, 7},    // preselection
        {true, true, false, icon, geo().o_point, 8},      // icons
        {true, false, true, icon, geo().o_point, -1},     // nothing asked of the mask: nothing shown
    };
    for (const Case& c : cases) {
        set_cursor_icons_option(c.option);
        dia_sel_mode_rec record;
        dia_sel_begin_select(c.mask_set, &record, 3, c.icon_node, nullptr, c.preselect, c.type, nullptr);
        // The three stacks are checked together, so a record pushed on the wrong one fails as well
        // as a missing one.
        for (int kind : {0, 7, 8})
            EXPECT_EQ(dia_sel_feedback_stack(kind).size(), kind == c.kind ? 1u : 0u) << c.option << " " << kind;
        // The check above does not stop the test when it fails, so the size is tested again before
        // back() is called.
        if (c.kind >= 0 && !dia_sel_feedback_stack(c.kind).empty()) {
            EXPECT_EQ(dia_sel_feedback_stack(c.kind).back()->type, c.type);
        }
        // The flags follow the option and the request, not whether a record was pushed: the last
        // case expects both set although its mask_set is false and no stack gets a record.
        EXPECT_EQ(bool(record.preselect), c.option && c.preselect);
        EXPECT_EQ(bool(record.cursor_icons), c.option && c.icon_node != nullptr);
        dia_sel_end_select(record);
        for (int kind : {0, 7, 8})
            EXPECT_TRUE(dia_sel_feedback_stack(kind).empty()) << c.option << " " << kind;
        EXPECT_EQ(dia_sel_get_cursor_kind(), -1);
        EXPECT_TRUE(mask_is_clear());
    }
}

TEST_P(Selection, AnUndefinedModeIsASevereErrorAndLeavesTheMask)
{
    // 5 is a gap between the defined modes; 8 and -1 lie just outside their range.
    for (int mode : {5, 8, -1}) {
        dia_clear_input_mask();
        dia_sel_mode_rec record;
        // Must exist before the call, since it collects what is printed during its lifetime.
        Mes_print_capture out;
        dia_sel_set_select_mode(true, &record, mode, false, false);
        EXPECT_NE(out.text().find("Undefined mode for zor_select_mode"), std::string::npos) << out.text();
        EXPECT_TRUE(mask_is_clear()) << mode;
        // The restore is called after a refused mode too, so the record must be usable even then.
        dia_sel_restore_select_mode(record);
    }
}

TEST_P(Selection, AClickMovingFivePixelsPicksUnderTheReleaseSixPixelsDragARectangle)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 56);
    point(150, 150);
    struct Case {
        double x1, y1, x2, y2;
        std::vector<Zor_object*> picked;
    };
    // From 45 to 50 is five pixels in x and y, so the release point (50, 50) picks a. From 44 to
    // 50 is six, which makes a rectangle from x 44 to 50 at y 51; a lies at y 50 and is missed by
    // one pixel.
    const Case cases[] = {
        {45, 45, 50, 50, {a}},        // five pixels: a click at the release
        {55, 55, 50, 50, {a}},
        {44, 51, 50, 51, {}},         // six: a rectangle one pixel high, below a
        {40, 40, 70, 70, {a, b}},     // a rectangle, corners in any order
        {70, 40, 40, 70, {a, b}},
        {100, 100, 110, 110, {}},
    };
    for (const Case& c : cases) {
        reported().clear();
        dia_sel_selection_rec selection{c.x1, c.y1, viewport(), c.x2, c.y2, viewport()};
        Zor_group_rec group;
        zor_pick_coord where;
        dia_sel_pick_at_cursor(selection, geo().o_point, nullptr, &where, &group, nullptr);
        EXPECT_EQ(members(group), c.picked) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        if (c.picked.empty()) {
            EXPECT_EQ(reported(), std::vector<std::string>{"26 No such object in the selectable layers found"});
        }
    }
    // A click gives its position in the viewport and the world.
    dia_sel_selection_rec click{48, 49, viewport(), 50, 51, viewport()};
    Zor_group_rec group;
    zor_pick_coord where;
    dia_sel_pick_at_cursor(click, geo().o_point, nullptr, &where, &group, nullptr);
    EXPECT_EQ(where.pick_vpc.viewport, viewport());
    EXPECT_EQ(where.pick_pos[0], 50);
    EXPECT_EQ(where.pick_pos[1], 51);
}

TEST_P(Selection, ARectangleIntoAGroupTakesTheObjectsInsideOfItsTypes)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 56);
    Zor_object* c = point(150, 150);
    zor_node_list_rec* points = nullptr;
    dbm_append_to_nodelist(&points, geo().o_point, false);
    // Wraps the two corners in a select event, the form in which a viewport would deliver a drag,
    // and returns whether anything was picked.
    auto pick = [&](double x1, double y1, double x2, double y2, const zor_node_list_rec* types,
                    Zor_group_rec* group) {
        Sel_test_event event(ev("select_event"));
        event.has_record = true;
        event.press = {x1, y1, viewport()};
        event.release = {x2, y2, viewport()};
        return dia_sel_pick_into_group(&event, types, group);
    };
    // The dragged rectangle replaces what the group held.
    Zor_group_rec group;
    // c lies outside the rectangle, so its absence afterwards shows that the pick replaces the
    // contents and does not add to them.
    group.store_object(c);
    EXPECT_TRUE(pick(70, 40, 40, 70, points, &group));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b}));
    // A rectangle over nothing keeps the group and says so.
    reported().clear();
    EXPECT_FALSE(pick(100, 100, 110, 110, points, &group));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b}));
    EXPECT_EQ(reported(), std::vector<std::string>{"26 No such object in the selectable layers found"});
    // No list: any object type; a click picks the one under it.
    EXPECT_TRUE(pick(150, 150, 150, 150, nullptr, &group));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{c});
    // A list of types the viewport does not show picks nothing.
    zor_node_list_rec* segments = nullptr;
    // No segment type is shown in the viewport, so even a rectangle over a and b finds nothing and
    // the group keeps c.
    dbm_append_to_nodelist(&segments, geo().o_segment, false);
    EXPECT_FALSE(pick(40, 40, 70, 70, segments, &group));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{c});
    dbm_free_nodelist(&segments);
    dbm_free_nodelist(&points);
}

TEST_P(Selection, APickNeedsTheActiveModelAndAVisibleType)
{
    // A point lies under the click, so the refusals below come from the types and the model, not
    // from an empty place.
    point(50, 50);
    dia_sel_selection_rec click{50, 50, viewport(), 50, 50, viewport()};
    Zor_group_rec group;
    // One type is named in the message; with a list, as in the next pick, the message says
    // "requested" instead.
    dia_sel_pick_at_cursor(click, geo().o_segment, nullptr, nullptr, &group, nullptr);
    EXPECT_EQ(reported(), std::vector<std::string>{"43 Objects of type  segment  are not visualised in this window"});
    reported().clear();
    zor_node_list_rec* list = nullptr;
    dbm_append_to_nodelist(&list, geo().o_segment, false);
    dbm_append_to_nodelist(&list, geo().o_number, false);
    dia_sel_pick_at_cursor(click, nullptr, list, nullptr, &group, nullptr);
    dbm_free_nodelist(&list);
    EXPECT_EQ(reported(), std::vector<std::string>{"43 Objects of type  requested  are not visualised in this window"});
    reported().clear();
    // With no object shown, the pick is refused because of the model, although points were visible
    // until now.
    viewport()->set_shown_object(nullptr);
    dia_sel_pick_at_cursor(click, geo().o_point, nullptr, nullptr, &group, nullptr);
    EXPECT_EQ(reported(), std::vector<std::string>{"72 Active model or layer is not visualised in this window"});
    EXPECT_TRUE(group.is_empty());
}

TEST_P(Selection, ASinglePickOfOneObjectEndsTheLoopAtOnce)
{
    Zor_object* a = point(50, 50);
    // No accept is queued: the pick itself has to end the loop. The press is two pixels away from
    // the release, which still counts as a click.
    post_pick(52, 52, 50, 50);
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
    EXPECT_EQ(dia_sel_get_current_selection(), nullptr);
    EXPECT_EQ(dia_highlighted_objects().count(), 0) << "immediate picks are never highlighted";
}

TEST_P(Selection, AMultipleSelectionGrowsWithShiftTogglesWithControlAndEndsOnAccept)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(100, 50);
    Zor_object* c = point(150, 50);
    post_pick(50, 50, 50, 50);        // a; the selection is now highlighted
    post_pick(100, 50, 100, 50, 1);   // Shift: b joins
    post_pick(40, 40, 160, 60, 2);    // Control over all three: a and b leave, c joins
    post_pick(100, 50, 100, 50, 2);   // Control: b again
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    // The selection goes from a, to a and b, to c alone, to c and b. The lists are compared in
    // order, so b comes last because it joined last.
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{c, b}));
    EXPECT_EQ(dia_highlighted_objects().count(), 0) << "drawn normally again at the end";
    EXPECT_TRUE(mask_is_clear());
    (void)a;
}

TEST_P(Selection, APlainPickReplacesTheSelectionAndASinglePickOfTwoWaitsForAccept)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(56, 50);
    // The points are six pixels apart and the rectangle holds both, so even a single selection
    // cannot end by itself here.
    post_pick(40, 40, 70, 60);  // both: not one object, the loop goes on highlighted
    post_pick(50, 50, 50, 50);  // a plain click replaces them
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
    (void)b;
}

TEST_P(Selection, CancelOrAnEventOfTheEnclosingDialogEmptiesTheSelectionAndStaysPending)
{
    Zor_object* a = point(50, 50);
    for (const char* name : {"cancel_event", "text_event"}) {
        dia_clear_input_mask();
        // Makes e_text an event of the enclosing dialog. It ends the selection just as cancel
        // does, and both are left in the queue for that dialog.
        dia_add_input_mask(geo().e_text);
        post_pick(50, 50, 50, 50);
        post(name);
        Zor_group_rec group;
        EXPECT_FALSE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false)) << name;
        EXPECT_TRUE(group.is_empty()) << name;
        ASSERT_TRUE(dia_has_event()) << name;
        EXPECT_EQ(dia_get_next_event()->get_node(), geo().basic_event(name));
        // Takes the pending event off the queue, so the next round does not start with it.
        dia_accept_event();
        zor_event_mask mask;
        dia_get_input_mask(&mask);
        EXPECT_TRUE(dia_node_in_input_mask(geo().e_text));
        EXPECT_FALSE(admitted("select_event"));
    }
    EXPECT_EQ(dia_highlighted_objects().count(), 0);
    (void)a;
}

TEST_P(Selection, WithNothingSelectableButtonEventsAreDroppedAndTheDialogEventsStillCount)
{
    // A point lies where the click goes, but the selection wants numbers, which this viewport does
    // not show. The click must neither select the point nor end the loop.
    point(50, 50);
    Zor_object* n = object_of(geo().o_number);
    post_pick(50, 50, 50, 50); // not admitted: dropped unseen
    post_group({n});
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_number, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{n});
}

TEST_P(Selection, AGroupEventTogglesInTheObjectsOfTheWantedTypes)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 50);
    Zor_object* n = object_of(geo().o_number);
    // n is not of the wanted type and is left out, so a and b go in. The second event toggles a
    // out again and leaves b.
    post_group({a, n, b});
    post_group({a});
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{b});
    // With `single`, a group of exactly one object ends the loop.
    post_group({a});
    Zor_group_rec one;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &one, nullptr, false));
    EXPECT_EQ(members(one), std::vector<Zor_object*>{a});
}

TEST_P(Selection, StarOkAcceptsAndStaysPendingWhileTheParameterDialogAsksForIt)
{
    Zor_object* a = point(50, 50);
    for (zor_boolean keep : {false, true}) {
        dia_sel_set_keep_star_ok(keep);
        post_group({a});
        post("star_ok_event");
        Zor_group_rec group;
        // The enclosing dialog admits star_ok here, so that the event can stay pending for it.
        // With keep off the selection uses the event up; with keep on it accepts and leaves the
        // event in the queue.
        dia_add_input_mask(geo().basic_event("star_ok_event"));
        EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
        EXPECT_EQ(dia_has_event(), keep);
        dia_accept_event();
        dia_clear_input_mask();
    }
    // The setting outlives the call, so it is put back for the tests that follow.
    dia_sel_set_keep_star_ok(false);
}

TEST_P(Selection, ExactlyOneObjectIsAskedForAgainUntilOneIsLeft)
{
    Zor_object* a = point(50, 50);
    point(56, 50);
    // The rectangle takes both points, and the accept on two objects brings message 13 and a
    // second round. There the click on a replaces the two, and the next accept returns a.
    post_pick(40, 40, 70, 60);
    post("sel_acc_event"); // two: refine
    post_pick(50, 50, 50, 50);
    post("sel_acc_event"); // the second round starts with the two: it waits for an accept
    EXPECT_EQ(dia_sel_select_one_object(geo().o_point, nullptr, nullptr, false), a);
    EXPECT_EQ(reported(), std::vector<std::string>{"13 Please refine the selection until 1 object is left"});
    // Cancelling returns null instead of asking again. The cancel itself stays pending, which is
    // why it is accepted at the end.
    post("cancel_event");
    EXPECT_EQ(dia_sel_select_one_object(geo().o_point, nullptr, nullptr, false), nullptr);
    dia_accept_event();
}

// A click right on two objects at one place takes neither of them: the
// user is told so and chooses among them; a click on one object says
// nothing.
TEST_P(Selection, AClickOnTwoObjectsAtOnePlaceSaysSoAndWaitsForTheChoice)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(50, 50);
    Zor_object* c = point(120, 80);
    post_pick(50, 50, 50, 50);
    // The accept ends the loop with both objects: a single selection ends by itself on one object
    // but does not enforce that number when accepted.
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b}));
    EXPECT_EQ(reported(), std::vector<std::string>{"13 Please refine the selection until 1 object is left"});
    reported().clear();
    post_pick(120, 80, 120, 80);
    Zor_group_rec one;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &one, nullptr, false));
    EXPECT_EQ(members(one), std::vector<Zor_object*>{c});
    EXPECT_TRUE(reported().empty());
}

TEST_P(Selection, SonsAddTheDependingDrawableObjectsToTheNextPick)
{
    Zor_object* a = point(50, 50);
    Zor_object* c = point(150, 50);
    // b made from a (at 80, 50): it depends on it.
    Kex_program_area area;
    Kex_symbol_rec result;
    // The name has to be set before the expression runs, because search_obj finds a by it. The
    // offset of 30 puts b beside a, away from the click on a, so b can join only as a son.
    a->set_name("a");
    ASSERT_EQ(area.kex_evaluate_expression("point_offset(search_obj(\"a\"), 30.0)", &result, 0, 1, 0), 0);
    Zor_object* b = pcl_read_object(&result);
    ASSERT_NE(b, nullptr);
    post_pick(150, 50, 150, 50); // c
    // A plain pick would replace c; after this event the next pick adds to the selection. The
    // objects of that pick come ahead of c in the result.
    post("sel_sons_event");
    post_pick(50, 50, 50, 50);   // a, with its sons
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b, c}));
    EXPECT_TRUE(dia_sel_type_widened());
}

TEST_P(Selection, UndoAfterDeleteAllRestoresExactlyWhatItDeletedAndASecondUndoNothing)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 50);
    Zor_object* gone = point(70, 50);
    // Deleted before the selection starts, so that the undo below can be seen to leave it alone.
    dia_delete_object(gone);
    ASSERT_TRUE(gone->deleted_on());
    // The rectangle ends at x 65 and so holds a at 50 and b at 60, but not the place of the
    // deleted point at 70.
    post_pick(40, 40, 65, 60);
    post("sel_delete_all_event");
    post("undo_event");
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b})) << "the selection itself is not changed";
    EXPECT_FALSE(a->deleted_on());
    EXPECT_FALSE(b->deleted_on());

    // One live object and one already deleted: a delete-all changes just a, and a is what it
    // records for its undo.
    Zor_group_rec all;
    all.store_object(a);
    all.store_object(gone);
    dia_sel_delete_all(&all);
    EXPECT_TRUE(a->deleted_on());
    EXPECT_EQ(members(dia_sel_last_deleted_all()), std::vector<Zor_object*>{a}) << "the one it deleted";
    dia_sel_undo_last_delete_all();
    EXPECT_FALSE(a->deleted_on());
    EXPECT_TRUE(gone->deleted_on()) << "deleted before: stays";
    dia_sel_undo_last_delete_all();
    EXPECT_FALSE(a->deleted_on()) << "a second undo changes nothing";

    // Undo of an undo-delete-all deletes again what it restored.
    dia_sel_undo_delete_all(&all);
    EXPECT_FALSE(gone->deleted_on());
    EXPECT_EQ(members(dia_sel_last_restored_all()), std::vector<Zor_object*>{gone});
    dia_sel_undo_last_delete_all();
    EXPECT_TRUE(gone->deleted_on());
    EXPECT_FALSE(a->deleted_on());
}

TEST_P(Selection, AddingAndRemovingTypesChangesWhatIsPicked)
{
    point(50, 50);
    Zor_object* n = object_of(geo().o_number);
    // The call asks for points, but this event takes that type away, which leaves nothing to pick.
    // Once the number type has been added, the group event with n is taken.
    post_type("remove_object_event", geo().o_point);
    post_pick(50, 50, 50, 50);            // nothing selectable: dropped
    post_type("add_object_event", geo().o_number);
    post_group({n});                      // a number is wanted now
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{n});
}

TEST_P(Selection, AcceptWithANameNamesTheSelectionWithAtMostThirtyOneCharacters)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 50);
    post_group({a, b});
    post("sel_acc_name_event");
    // The quotes make the text a KEX string literal. Its 40 characters are cut to 31, and the
    // quotes are not part of the name.
    post_text("\"" + std::string(40, 'g') + "\"");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(named_group()), (std::vector<Zor_object*>{a, b}));
    EXPECT_EQ(named_as(), std::string(31, 'g'));
    EXPECT_FALSE(dia_has_event());
}

// An active event that frees an object while the loop waits, as a KEX
// program run inside the wait may do.
class Freeing_event : public Zor_event {
public:
    // Keeps a plain pointer to the victim, which must stay alive until the event executes, and the
    // event must execute once at most.
    Freeing_event(zor_node_rec* node, Zor_object* victim) : Zor_event(node), victim_(victim) {}
    void EXECUTE() override { dbm_free_object(victim_, 0); }

private:
    Zor_object* victim_;
};

TEST_P(Selection, AnObjectFreedWhileTheLoopWaitsLeavesTheSelectionUntouched)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 50);
    // Admits the event from outside the selection, so that it is executed during the wait and not
    // dropped.
    dia_add_input_mask(geo().e_ping);
    // The order is the point of the test: both objects are selected, then b is freed, and then the
    // accept arrives. The selection has to have let go of b by then.
    post_group({a, b});
    eve_own_message(new Freeing_event(geo().e_ping, b));
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
}

INSTANTIATE_TEST_SUITE_P(Depth24, Selection, ::testing::Values(24));

} // namespace
