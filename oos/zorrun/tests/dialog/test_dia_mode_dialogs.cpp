// The edit-mode and delete-mode dialogs: the walk from object group to
// object type, picks deleted as a group with one undo inside a delete
// loop, types added for deletion, and where objects of a node are edited.

#include "dia_mode_windows_fixture.h"
#include "dia_select_fixture.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <string>

namespace {

// What the dialogs show in title window 1 and column window 1.
class Recording_windows : public Dia_mode_windows_interface {
public:
    // Keeps only the group's name and ignores the flag. The list grows with each call, so a test
    // can check how often and in what order the dialogs showed a group, repeats included.
    void show_object_group(zor_node_rec* group, zor_boolean) override { shown.push_back(dbm_node_name(group)); }
    void clear_lower_windows() override { ++lower_cleared; }
    std::vector<std::string> shown;
    int lower_cleared = 0;
};

// Each test queues its whole input first and then calls the dialog, which runs through the queue
// before it returns. The windows object records what would have been shown, so that the walk can
// be checked afterwards.
class Modes : public Mode_windows_fixture<Sel_fixture, Recording_windows> {
protected:
    // Leaves the dialog state in no mode, so a test that runs a dialog starts with a reset to the
    // mode it needs.
    void end_dialogs() override { dia_reset_state(dia_inactive_mode); }
    // Queues the event that makes the dialogs and the delete loop return. It must be posted last,
    // and it is still pending when they return, so the test has to accept it before it runs
    // another one.
    void end_with_text()
    {
        post("text_event");
    }
};

TEST_P(Modes, TheDeleteDialogDeletesTheObjectsPickedAndUndoesTheLastDeletion)
{
    dia_reset_state(dia_delete_mode);
    Zor_object* a = point(50, 50);
    Zor_object* b = point(60, 50);
    Zor_object* c = point(150, 50);
    post_pick(40, 40, 70, 60); // a and b: the loop waits for an accept
    post("sel_acc_event");
    post_pick(150, 50, 150, 50);  // c alone: deleted at once
    // The deletions so far are two groups, a with b and then c. One undo takes back the last group
    // only, so c returns while a and b stay deleted.
    post("undo_del_mul_obj_typ_event");
    end_with_text();
    zor_node_rec* group = geo().og_shapes; // geo's first group, after the module's
    // Null leaves the choice to the dialog, which comes back with the point type for this group.
    zor_node_rec* type = nullptr;
    dia_delete_mode_dialog(&group, &type);
    EXPECT_EQ(group, geo().og_shapes);
    EXPECT_EQ(type, geo().o_point);
    EXPECT_TRUE(a->deleted_on());
    EXPECT_TRUE(b->deleted_on());
    EXPECT_FALSE(c->deleted_on()) << "the undo took back the last deletion";
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_node(), geo().e_text);
    dia_accept_event();
    // The types for deletion and the anchor node belong to one run of the dialog. Both must be
    // empty afterwards, or the next run would start with this run's types.
    EXPECT_EQ(*dia_get_del_obj_types(), nullptr);
    EXPECT_EQ(dia_get_anchor_node(), nullptr);
    EXPECT_EQ(dia_get_mode(), dia_delete_mode);
    EXPECT_EQ(windows.shown, std::vector<std::string>{"shapes"});
}

TEST_P(Modes, AnUndoReachesOnlyTheDeletionsOfTheRunningDeleteLoop)
{
    dia_reset_state(dia_delete_mode);
    // The delete loop is called here without the dialog around it, so the test puts the type for
    // deletion into the list itself.
    dbm_append_to_nodelist(dia_get_del_obj_types(), geo().o_point, true);
    Zor_object* a = point(50, 50);
    post_pick(50, 50, 50, 50);
    end_with_text();
    zor_node_rec* type = geo().o_point;
    dia_delete_loop(&type);
    // Takes the text event that ended the first loop. Left pending, it would stand before the undo
    // that is queued for the second loop.
    dia_accept_event();
    ASSERT_TRUE(a->deleted_on());
    post("undo_del_mul_obj_typ_event");
    end_with_text();
    dia_delete_loop(&type);
    dia_accept_event();
    EXPECT_TRUE(a->deleted_on()) << "deleted by the loop before";
}

TEST_P(Modes, TypesAddedDuringTheDeleteLoopJoinTheTypesForDeletion)
{
    dia_reset_state(dia_delete_mode);
    dbm_append_to_nodelist(dia_get_del_obj_types(), geo().o_point, true);
    Zor_object* s = object_of(geo().o_segment);
    // At this point the list holds points only, so the segment can be deleted only if this event
    // adds its type before the pick arrives.
    post_type("add_object_event", geo().o_segment);
    post_group({s});
    post("sel_acc_event");
    end_with_text();
    // The type goes in as the segment and comes out as the point, because the loop sets it from
    // the head of the list, whatever was passed.
    zor_node_rec* type = geo().o_segment;
    dia_delete_loop(&type);
    EXPECT_TRUE(s->deleted_on());
    std::vector<zor_node_rec*> types;
    for (const zor_node_list_rec* e = *dia_get_del_obj_types(); e != nullptr; e = e->next)
        types.push_back(e->ref);
    EXPECT_EQ(types, (std::vector<zor_node_rec*>{geo().o_point, geo().o_segment}));
    EXPECT_EQ(type, geo().o_point) << "the first type for deletion";
}

TEST_P(Modes, ChangingTheGroupKeepsTheTypeItHoldsTooAndRefusesAnImplicitOne)
{
    dia_reset_state(dia_delete_mode);
    // The hidden group is implicit and is refused with message 29. The dialog stays in the shapes
    // group and shows it again, hence two entries "shapes" before "numbers".
    post_type("objgr_event", geo().og_hidden);
    post_type("objgr_event", geo().og_numbers);
    end_with_text();
    zor_node_rec* group = geo().og_shapes; // geo's first group, after the module's
    zor_node_rec* type = nullptr;
    dia_delete_mode_dialog(&group, &type);
    EXPECT_EQ(group, geo().og_numbers);
    // Both groups hold the point type, so the delete dialog keeps it across the change. The edit
    // dialog differs here: it would start the numbers group with its first type, the number.
    EXPECT_EQ(type, geo().o_point);
    EXPECT_EQ(windows.shown, (std::vector<std::string>{"shapes", "shapes", "numbers"}));
    EXPECT_EQ(reported(), std::vector<std::string>{"29 The object group was not found in the application"});
}

TEST_P(Modes, AGroupWithoutTypesWarnsAndWaitsForOneEvent)
{
    for (bool edit : {false, true}) {
        dia_reset_state(edit ? dia_edit_mode : dia_delete_mode);
        // Both rounds report into the same list, so without this the second round would find the
        // warning twice.
        reported().clear();
        end_with_text();
        zor_node_rec* group = geo().og_empty;
        // A type is passed in on purpose: the dialog must set it to null for a group without
        // types, not leave the old one standing.
        zor_node_rec* type = geo().o_point;
        if (edit)
            dia_edit_mode_dialog(&group, &type);
        else
            dia_delete_mode_dialog(&group, &type);
        EXPECT_EQ(type, nullptr);
        EXPECT_EQ(reported(), std::vector<std::string>{"31 No objecttypes were defined in current object group"});
        EXPECT_TRUE(dia_has_event());
        dia_accept_event();
    }
}

TEST_P(Modes, TheEditDialogWalksGroupsAndTypesAndEditsAPickedObject)
{
    dia_reset_state(dia_edit_mode);
    Zor_object* a = point(50, 50);
    post_pick(50, 50, 50, 50); // a goes to the edit dialog of the object
    post("cancel_event");      // which it ends
    post_type("object_event", geo().o_segment);
    post_type("object_event", geo().o_number); // not in the group
    post_type("objgr_event", geo().og_numbers);
    end_with_text();
    zor_node_rec* group = geo().og_shapes; // geo's first group, after the module's
    zor_node_rec* type = nullptr;
    dia_edit_mode_dialog(&group, &type);
    EXPECT_EQ(group, geo().og_numbers);
    EXPECT_EQ(type, geo().o_number) << "a new group starts with its first type";
    EXPECT_EQ(windows.lower_cleared, 1);
    EXPECT_EQ(reported(), std::vector<std::string>{"28 The object type was not found in the current object group"});
    // Only a change of group adds an entry. The two object events between the groups, one accepted
    // and one refused, show nothing here.
    EXPECT_EQ(windows.shown, (std::vector<std::string>{"shapes", "numbers"}));
    EXPECT_EQ(dia_highlighted_objects().count(), 0);
    EXPECT_FALSE(dia_sel_type_widened());
    (void)a;
}

TEST_P(Modes, TheGroupAndTypeOfANodeAreFoundFromTheRememberedGroupOn)
{
    struct Case {
        zor_node_rec* node;
        zor_node_rec* group_in;
        // Null here means that the group passed in must come back unchanged. A null type_out means
        // that no type was found.
        zor_node_rec* group_out;
        zor_node_rec* type_out;
    };
    // The point type is in both groups, so the first two rows differ only in where the search
    // starts: without a remembered group it finds shapes, with numbers remembered it stays in
    // numbers.
    const Case cases[] = {
        {geo().a_point_xy, nullptr, geo().og_shapes, geo().o_point}, // an action: its result type
        {geo().a_point_xy, geo().og_numbers, geo().og_numbers, geo().o_point},
        {geo().o_number, geo().og_shapes, geo().og_numbers, geo().o_number}, // wraps round
        {geo().o_marker, nullptr, nullptr, nullptr}, // only in an implicit group: nothing changes
        {geo().a_note, nullptr, nullptr, nullptr},   // a void action
        {geo().e_text, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        zor_node_rec* group = c.group_in;
        zor_node_rec* type = nullptr;
        dia_get_active_obj(c.node, &group, &type);
        EXPECT_EQ(group, c.group_out ? c.group_out : c.group_in) << dbm_node_name(c.node);
        EXPECT_EQ(type, c.type_out) << dbm_node_name(c.node);
    }
    // Without a node, the last created object's type.
    Zor_object* n = object_of(geo().o_number);
    dia_set_last_zor_object(n);
    zor_node_rec* group = geo().og_shapes; // geo's first group, after the module's
    zor_node_rec* type = nullptr;
    dia_get_active_obj(nullptr, &group, &type);
    EXPECT_EQ(group, geo().og_numbers);
    EXPECT_EQ(type, geo().o_number);
    // The last created object is remembered outside the fixture, so it is cleared here before the
    // object goes away with the test.
    dia_set_last_zor_object(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depth24, Modes, ::testing::Values(24));

} // namespace
