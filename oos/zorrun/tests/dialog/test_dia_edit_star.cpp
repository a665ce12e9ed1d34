// Editing a repetition and an alternative of an existing action: the mean
// of a list of points gets elements inserted, appended, replaced, removed
// and the whole list asked anew, with its undo; the point made from a
// point or a number switches its branch and back. Events are queued on the
// test X server as the user's clicks would come.

#include "dia_edit_fixture.h"

#include "dia_test_kex.h"

#include "dialog/dia_edit_star.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame/zor_status_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include <cstdlib>

#include <cstring>
#include <functional>

namespace {

// What the repetition was told of its elements, in order.
std::vector<int> element_changes;
// Takes the place of the ordinary repetition and keeps just the codes. The tests expect 0 then 1
// for an element that was added, 0 then 2 for one given up halfway, and 3 for one deleted. Taking
// a change back by undo adds no code.
class Recording_star : public Zor_star {
public:
    void STATE_CHANGE(Zor_action*, Zor_par*, int code) override { element_changes.push_back(code); }
};
Zor_par* make_recording_star(zor_node_rec*) { return new Recording_star; }
// The schema node keeps the address of this object during a test, so it has to have static
// lifetime.
Zor_par_node_spec recording_star_spec(&make_recording_star);

zor_node_rec* pts() { return cdl_get_pars_of_action(dia_test_action_named("point_mid")); }
zor_node_rec* src() { return cdl_get_pars_of_action(dia_test_action_named("point_alt")); }
// The branches of an alternative are chained through right: the point branch comes first, the
// number branch after it.
zor_node_rec* src_point() { return cdl_get_pars_of_alt(src()); }
zor_node_rec* src_value() { return src_point()->right; }

// What runs inside a wait: closes a model, or looks at the dialog.
class Running_event : public Zor_event {
public:
    // The event carries a function through the ordinary event queue. It runs when its turn comes
    // among the posted events, which is in the middle of an editor's wait.
    explicit Running_event(std::function<void()> run) : Zor_event(geo().e_ping), run_(std::move(run)) {}
    void EXECUTE() override { run_(); }

private:
    // The function may refer to locals of the test, so the event has to be executed before that
    // test's scope ends.
    std::function<void()> run_;
};

class Edit_structure : public Edit_fixture {
protected:
    void SetUp() override
    {
        Edit_fixture::SetUp();
        // When the base fixture skips, nothing below has been set up. TearDown makes the same
        // check, as it would otherwise write a null into the schema.
        if (IsSkipped())
            return;
        // Without the ping in the input mask the editors' waits would not let a Running_event
        // through.
        dia_add_input_mask(geo().e_ping);
        saved_special_ = pts()->special;
        // The schema is shared between tests, so the node's own entry is saved and put back in
        // TearDown. The exchange has to come before any action is made: a repetition made earlier
        // would not record.
        pts()->special = &recording_star_spec;
        element_changes.clear();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            pts()->special = saved_special_;
        Edit_fixture::TearDown();
    }

    static Zor_object* run(const std::string& expression) { return dia_test_run(expression); }
    // The action that made the expression's result.
    static Zor_action* made_by(const std::string& expression)
    {
        // An expression that fails gives null, and null is passed on, so callers assert on the
        // action and not on the object.
        Zor_object* result = run(expression);
        return result != nullptr ? result->get_is_created_by() : nullptr;
    }
    // The mean of the named points.
    static Zor_action* mean_of(const std::vector<const char*>& names)
    {
        // For a and b this builds point_mid({search_obj("a"), search_obj("b")}). The points are
        // found by name, so they must have been named before, and a name must belong to one point
        // only.
        std::string list;
        for (const char* n : names)
            list += std::string(list.empty() ? "" : ", ") + "search_obj(\"" + n + "\")";
        return made_by("point_mid({" + list + "})");
    }
    static std::vector<Zor_object*> elements(Zor_action* action)
    {
        std::vector<Zor_object*> out;
        // Holds only for actions whose first parameter is a repetition of objects, since the cast
        // is not checked.
        for (Zor_par* e = static_cast<Zor_star*>(action->get_pars())->first(); e != nullptr; e = e->get_next())
            out.push_back(e->get_object());
        return out;
    }
    static Geo_point* result_of(Zor_action* action)
    {
        // The result is evaluated before it is read, so the position belongs to the list as it is
        // now, whatever the editor has already computed.
        action->select_result()->eval();
        return geo_point(action->select_result());
    }
    // The repetition editor on the action's list, as the edit dialog runs it.
    static void edit_star(Zor_action* action)
    {
        Zor_sequence root;
        root.set_list(action->get_pars());
        zor_boolean post_done = false;
        dia_edit_star_par(true, action->select_result(), action, &root, action->get_pars(), pts(), nullptr,
                          &post_done);
        // The sequence only borrowed the action's parameters. It is emptied before it goes out of
        // scope, so that they remain the action's alone.
        root.set_list(nullptr);
    }
    // The alternative editor; the root sequence must follow a new head.
    static void edit_alt(Zor_action* action)
    {
        Zor_sequence root;
        root.set_list(action->get_pars());
        // A copy of the head pointer, handed over by address. Switching the branch exchanges the
        // parameter, so holder, root and action must all name the new one afterwards, which the
        // two checks below compare.
        Zor_par* holder = action->get_pars();
        zor_boolean ok = false;
        dia_edit_alt_par(true, action->select_result(), action, &root, &holder, src(), nullptr, &ok, false);
        EXPECT_EQ(holder, action->get_pars()) << "the holder names the action's parameter";
        EXPECT_EQ(root.first(), action->get_pars()) << "the level follows the exchanged head";
        root.set_list(nullptr);
    }

    // The same when the model may go meanwhile: nothing of it is read after.
    static void edit_alt_unchecked(Zor_action* action)
    {
        Zor_sequence root;
        root.set_list(action->get_pars());
        Zor_par* holder = action->get_pars();
        zor_boolean ok = false;
        // Asked before the editor starts. When the call returns the action may have been freed
        // with its model, so from then on only locals are used.
        Zor_object* result = action->select_result();
        dia_edit_alt_par(true, result, action, &root, &holder, src(), nullptr, &ok, false);
        root.set_list(nullptr);
    }

    Zor_node_spec* saved_special_ = nullptr;
};

TEST_P(Edit_structure, SteppingWrapsAroundAndAPickReplacesTheCurrentElement)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* c = point(150, 80, "c");
    struct Case {
        std::vector<const char*> steps; // "pos:b" moves to the element holding b
        int replaced;
    };
    // The editor starts at element 0 of three, and stepping goes round: next from 2 gives 0, and
    // previous from 0 gives 2. A position event for an object that is not in the list leaves the
    // current element where it was.
    const std::vector<Case> cases = {
        {{}, 0},
        {{"star_last_event"}, 2},
        {{"star_last_event", "star_next_event"}, 0},
        {{"star_prev_event"}, 2},
        {{"star_next_event", "star_next_event"}, 2},
        {{"star_last_event", "star_prev_event", "star_first_event"}, 0},
        {{"pos:b"}, 1},
        {{"pos:none"}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        Zor_action* action = mean_of({"a", "b", "c"});
        ASSERT_NE(action, nullptr);
        // Every round makes its new point at a place of its own, 200, 220 and so on up to 340, so
        // a pick meets only that round's point.
        const double px = 200 + 20.0 * double(i);
        Zor_object* d = point(px, 200);
        for (const char* step : k.steps) {
            if (std::strcmp(step, "pos:b") == 0)
                post_item("star_pos_event", b);
            else if (std::strcmp(step, "pos:none") == 0)
                post_item("star_pos_event", d);
            else
                post(step);
        }
        post_pick(px, 200, px, 200);
        post("cancel_event");
        // Taken directly before the editor runs, so that it covers the editor alone and not the
        // creation of the points.
        const Dialog_snapshot before;
        edit_star(action);
        EXPECT_TRUE(before.unchanged()) << i;
        // The event that ends the editor is not used up by it but left for the caller. The test
        // accepts it here, or it would end the next round before its first step.
        EXPECT_TRUE(pending("cancel_event")) << i;
        dia_accept_event();
        std::vector<Zor_object*> expected = {a, b, c};
        expected[std::size_t(k.replaced)] = d;
        EXPECT_EQ(elements(action), expected) << i;
        // In the first round d at 200 replaces a: (200 + 100 + 150) / 3 = 150.
        double x = 0;
        for (Zor_object* o : expected)
            x += geo_point(o)->pos.x / 3;
        EXPECT_DOUBLE_EQ(result_of(action)->pos.x, x) << i;
        EXPECT_TRUE(element_changes.empty()) << "no element was added or removed";
    }
}

TEST_P(Edit_structure, TheCounterLineFollowsTheCurrentElement)
{
    point(50, 50, "a");
    point(100, 50, "b");
    point(150, 80, "c");
    Zor_action* action = mean_of({"a", "b", "c"});
    ASSERT_NE(action, nullptr);
    // The window is a local that the dialog knows by address, so it has to be unregistered again
    // before the test ends.
    Zor_status_window status(glob_win_gw, "status_line", false, 10, false, 300, false, 300, false, 24);
    dia_set_status_windows(&status, nullptr);
    dia_set_gui_ready(true);
    std::vector<std::string> lines;
    // Each probe is queued between the steps and reads the label while the editor waits, after the
    // step before it has taken effect. The text is a copy the caller has to free.
    auto probe = [&] {
        eve_own_message(new Running_event([&] {
            char* text = dia_get_status_label_text();
            lines.push_back(text != nullptr ? text : "(none)");
            std::free(text);
        }));
    };
    probe();
    post("star_last_event");
    probe();
    post("star_next_event");
    probe();
    post("star_delete_event");
    probe();
    post("cancel_event");
    edit_star(action);
    dia_accept_event();
    char* after = dia_get_status_label_text();
    // The label is still there but empty: a null would have been turned into "(none)" and would
    // fail.
    EXPECT_STREQ(after != nullptr ? after : "(none)", "") << "cleared at the end";
    std::free(after);
    dia_set_gui_ready(false);
    dia_set_status_windows(nullptr, nullptr);
    // The steps in turn: the start at 1 of 3, the last element, next going round to the first, and
    // the deletion, after which the following element is current in a list of 2.
    EXPECT_EQ(lines, (std::vector<std::string>{"1. of 3", "3. of 3", "1. of 3", "1. of 2"}));
}

TEST_P(Edit_structure, InsertingAndAppendingAddElementsAndUndoTakesTheLastOneBack)
{
    ASSERT_TRUE(dbm_open_protocol("star.journal"));
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* c = point(150, 80, "c");
    Zor_object* d = point(200, 200);
    Zor_object* e = point(250, 200);
    Zor_action* action = mean_of({"a", "b", "c"});
    ASSERT_NE(action, nullptr);
    post("star_insert_event"); // before a, the current element
    post_pick(200, 200, 200, 200);
    post("star_append_event"); // after d, which became current
    post_pick(250, 200, 250, 200);
    post("undo_event"); // the appending goes
    post("undo_event"); // nothing older here: left for the edit dialog
    edit_star(action);
    EXPECT_TRUE(pending("undo_event"));
    dia_accept_event();
    dbm_close_protocol();
    // Step by step: d goes in before a, e after d gives d, e, a, b, c, and the first undo takes e
    // out again.
    EXPECT_EQ(elements(action), (std::vector<Zor_object*>{d, a, b, c}));
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, (200 + 50 + 100 + 150) / 4.0);
    // Two pairs for the two additions. The undo of the second one is not told to the repetition.
    EXPECT_EQ(element_changes, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_TRUE(e->get_used_by_list().empty()) << "the element undone is no user of its point";
    for (Zor_object* o : {a, b, c, d})
        EXPECT_EQ(o->get_used_by_list().size(), 1u) << "every element is registered once";
    // The second undo finds nothing to take back and writes nothing, so the count stays at 3.
    EXPECT_EQ(edits_in("star.journal"), 3) << "the insertion, the appending and the undo";
}

TEST_P(Edit_structure, AnElementGivenUpOrARefusedReplacementLeavesTheListAsItWas)
{
    for (const char* tool : {"star_insert_event", "star_append_event", "star_redefine_event"}) {
        Zor_object* a = point(50, 50);
        Zor_object* b = point(100, 50);
        a->set_name("a");
        b->set_name("b");
        Zor_action* action = mean_of({"a", "b"});
        ASSERT_NE(action, nullptr);
        // Building the action through the expression may already have told the repetition of its
        // elements, so the record starts again here.
        element_changes.clear();
        post(tool);
        post("cancel_event");
        edit_star(action);
        EXPECT_TRUE(pending("cancel_event")) << tool;
        dia_accept_event();
        EXPECT_EQ(elements(action), (std::vector<Zor_object*>{a, b})) << tool;
        EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 75) << tool;
        // A count of 1 shows both that the attempt did not lose the registration and that it did
        // not add a second one.
        for (Zor_object* o : {a, b})
            EXPECT_EQ(o->get_used_by_list().size(), 1u) << tool;
        // Asking the whole list anew is not an element added and given up, so the codes are
        // compared only for the two tools that add a single element.
        if (std::strcmp(tool, "star_redefine_event") != 0) {
            EXPECT_EQ(element_changes, (std::vector<int>{0, 2})) << tool;
        }
        // Names are the model's: the next round's points take them.
        a->set_name("a_old");
        b->set_name("b_old");
    }
}

TEST_P(Edit_structure, DeletingTakesTheCurrentElementOutAndUndoPutsItBack)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* c = point(150, 80, "c");
    for (const bool undo : {false, true}) {
        Zor_action* action = mean_of({"a", "b", "c"});
        ASSERT_NE(action, nullptr);
        element_changes.clear();
        post_item("star_pos_event", b);
        post("star_delete_event");
        if (undo)
            post("undo_event");
        post("cancel_event");
        edit_star(action);
        EXPECT_TRUE(pending("cancel_event"));
        dia_accept_event();
        // The same single code in both rounds: putting the element back by undo is not reported as
        // an addition.
        EXPECT_EQ(element_changes, (std::vector<int>{3}));
        if (undo) {
            EXPECT_EQ(elements(action), (std::vector<Zor_object*>{a, b, c}));
            // The mean of y tells the two outcomes apart: (50 + 50 + 80) / 3 = 60 with b, and (50
            // + 80) / 2 = 65 without it.
            EXPECT_DOUBLE_EQ(result_of(action)->pos.y, 60);
        } else {
            EXPECT_EQ(elements(action), (std::vector<Zor_object*>{a, c}));
            EXPECT_DOUBLE_EQ(result_of(action)->pos.y, 65);
        }
    }
    // Each round's action registered its own elements; the one without
    // undo gave b back.
    EXPECT_EQ(b->get_used_by_list().size(), 1u);
    // Both rounds' actions still hold a, one registration for each of them.
    EXPECT_EQ(a->get_used_by_list().size(), 2u);
}

TEST_P(Edit_structure, ReplacingTheListAsksItsElementsAnewAndGivesTheOldOnesBack)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* d = point(200, 200);
    Zor_object* e = point(250, 200);
    Zor_action* action = mean_of({"a", "b"});
    ASSERT_NE(action, nullptr);
    // The whole list is asked in one go: the picks give d and e, star_ok_event closes the list,
    // and only then does the cancel event end the editor itself.
    post("star_redefine_event");
    post_pick(200, 200, 200, 200);
    post_pick(250, 200, 250, 200);
    post("star_ok_event");
    post("cancel_event");
    edit_star(action);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(elements(action), (std::vector<Zor_object*>{d, e}));
    // Only the new points count: (200 + 250) / 2 = 225.
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 225);
    // The replaced points must no longer know the action as a user, or a later change to them
    // would still reach it.
    EXPECT_TRUE(a->get_used_by_list().empty());
    EXPECT_TRUE(b->get_used_by_list().empty());
    EXPECT_EQ(d->get_used_by_list().size(), 1u);
}

TEST_P(Edit_structure, AnotherParameterOrAnEventOfNoToolEndsTheEditorWithItPending)
{
    point(50, 50, "a");
    Zor_action* action = mean_of({"a"});
    ASSERT_NE(action, nullptr);
    // A parameter of a different action, so it can not be meant for the list being edited.
    zor_node_rec* other = geo().par(geo().a_point_offset, "p");
    post_item("prop_or_par_event", other);
    const Dialog_snapshot before;
    edit_star(action);
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(pending("prop_or_par_event"));
    // The event is not only left pending but still carries its item, so the caller can go on to
    // the parameter that was chosen.
    EXPECT_EQ(dia_event_data().event_item(dia_poll_event()), other);
    EXPECT_FALSE(dia_get_no_display());
}

TEST_P(Edit_structure, ABranchChosenInTheColumnReplacesTheParameterAndUndoTakesTheSwitchBack)
{
    ASSERT_TRUE(dbm_open_protocol("alt.journal"));
    Zor_object* a = point(60, 70, "a");
    Zor_action* action = made_by("point_alt(search_obj(\"a\"))");
    ASSERT_NE(action, nullptr);
    // Choosing the other branch is not enough for the switch: the editor then asks for the new
    // branch's value, which the typed 7 supplies.
    post_item("prop_or_par_event", src_value());
    post_text("7");
    post("undo_event"); // the switch goes back
    post("undo_event"); // nothing older here
    edit_alt(action);
    EXPECT_TRUE(pending("undo_event"));
    dia_accept_event();
    dbm_close_protocol();
    EXPECT_EQ(action->get_pars()->get_node(), src_point());
    EXPECT_EQ(action->get_pars()->get_object(), a);
    // The switch had taken the point's registration away. After the undo it is there again, and
    // just once.
    EXPECT_EQ(a->get_used_by_list().size(), 1u);
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 60);
    EXPECT_EQ(edits_in("alt.journal"), 2) << "the switch and its undo";

    // The switch alone stays.
    post_item("prop_or_par_event", src_value());
    post_text("7");
    post("cancel_event");
    edit_alt(action);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(action->get_pars()->get_node(), src_value());
    EXPECT_TRUE(a->get_used_by_list().empty()) << "the old branch gave its point back";
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 7);
}

TEST_P(Edit_structure, AFailedSwitchKeepsTheOldBranchAndTheCurrentBranchIsEditedInPlace)
{
    Zor_object* a = point(60, 70, "a");
    Zor_object* b = point(150, 80);
    Zor_action* action = made_by("point_alt(search_obj(\"a\"))");
    ASSERT_NE(action, nullptr);
    // The pointer is kept to compare identity: a failed switch must leave this very parameter in
    // the action, not an equal one built anew.
    Zor_par* before = action->get_pars();
    post_item("prop_or_par_event", src_value());
    post("cancel_event"); // the number is not given
    edit_alt(action);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(action->get_pars(), before);
    EXPECT_EQ(action->get_pars()->get_object(), a);
    EXPECT_EQ(a->get_used_by_list().size(), 1u);

    // This is the branch already in force, so nothing is exchanged: the parameter stays and only
    // the object it holds goes from a to b.
    post_item("prop_or_par_event", src_point());
    post_pick(150, 80, 150, 80);
    post("cancel_event");
    edit_alt(action);
    dia_accept_event();
    EXPECT_EQ(action->get_pars(), before) << "the same parameter, another object";
    EXPECT_EQ(action->get_pars()->get_object(), b);
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 150);
}

TEST_P(Edit_structure, APickChoosesTheBranchByTheObjectsTypeAndTheBranchListOpensAndCloses)
{
    Zor_object* a = point(60, 70);
    Zor_action* action = made_by("point_alt(4.0)");
    ASSERT_NE(action, nullptr);
    // The number 4.0 puts the action on the number branch, so the pick below has to bring about a
    // real switch.
    ASSERT_EQ(action->get_pars()->get_node(), src_value());
    post_pick(60, 70, 60, 70); // a point: the point branch
    post("cancel_event");
    edit_alt(action);
    dia_accept_event();
    EXPECT_EQ(action->get_pars()->get_node(), src_point());
    EXPECT_EQ(action->get_pars()->get_object(), a);
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 60);

    // Choosing a branch in the column opens the list; alt_unexpand_event
    // closes it while the alternative waits.
    std::vector<bool> open;
    // Whether the list is open is an attribute of the schema node and not of the action, which is
    // why the probe asks src().
    auto probe = [&] {
        eve_own_message(new Running_event([&] { open.push_back(dbm_node_has_attribute(src(), att_par_expand)); }));
    };
    probe();
    post_item("prop_or_par_event", src_value());
    post_text("9");
    probe();
    post("alt_unexpand_event");
    probe();
    post("cancel_event");
    edit_alt(action);
    dia_accept_event();
    // Closed at the start, open once a branch was chosen, and closed again by alt_unexpand_event
    // although the editor is still waiting.
    EXPECT_EQ(open, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(action->get_pars()->get_node(), src_value());
    EXPECT_TRUE(a->get_used_by_list().empty());
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 9);
    // The schema node is shared by all actions of this kind, so an attribute left behind would
    // show the list open for the next one as well.
    EXPECT_FALSE(dbm_node_has_attribute(src(), att_par_expand));
    EXPECT_FALSE(action->get_pars()->is_expanded());
}

TEST_P(Edit_structure, TheEditDialogHandsRepetitionsAndAlternativesToTheirEditors)
{
    point(50, 50, "a");
    point(100, 50, "b");
    Zor_object* d = point(200, 200);
    Zor_action* mean = mean_of({"a", "b"});
    ASSERT_NE(mean, nullptr);
    // Here the edit dialog gets the events: the first one chooses the list, and the pick that
    // follows has to arrive in the repetition editor, where it replaces the first element.
    post_item("prop_or_par_event", pts());
    post_pick(200, 200, 200, 200);
    post("up_event");
    dia_edit_object(geo().o_point, mean->select_result());
    EXPECT_EQ(elements(mean).front(), d);

    Zor_object* alt_result = run("point_alt(search_obj(\"a\"))");
    ASSERT_NE(alt_result, nullptr);
    Zor_action* alt = alt_result->get_is_created_by();
    // Two choices in a row: the first leads into the alternative, the second is taken by its
    // editor as the branch to switch to.
    post_item("prop_or_par_event", src());
    post_item("prop_or_par_event", src_value());
    post_text("5");
    post("up_event");
    dia_edit_object(geo().o_point, alt_result);
    EXPECT_EQ(alt->get_pars()->get_node(), src_value());
    EXPECT_DOUBLE_EQ(result_of(alt)->pos.x, 5);
    EXPECT_FALSE(dbm_node_has_attribute(src(), att_par_expand));
}

TEST_P(Edit_structure, TheEditDialogsUndoOfThePassBringsTheOldElementsBackRegistered)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    Zor_object* d = point(200, 200);
    Zor_action* mean = mean_of({"a", "b"});
    ASSERT_NE(mean, nullptr);
    post_item("prop_or_par_event", pts());
    post("star_redefine_event");
    post_pick(200, 200, 200, 200);
    post("star_ok_event");
    post("undo_event"); // the replacement keeps no undo of its own: the pass's undo
    post("up_event");
    dia_edit_object(geo().o_point, mean->select_result());
    // Getting the old elements back is only half of it: they also have to be registered as used
    // again, and d has to lose its registration, as the next checks show.
    EXPECT_EQ(elements(mean), (std::vector<Zor_object*>{a, b}));
    EXPECT_DOUBLE_EQ(result_of(mean)->pos.x, 75);
    EXPECT_EQ(a->get_used_by_list().size(), 1u) << "a dependant of a again";
    EXPECT_EQ(b->get_used_by_list().size(), 1u);
    EXPECT_TRUE(d->get_used_by_list().empty());
}

TEST_P(Edit_structure, ElementsOfAnAlternativeSwitchTheirBranchAndNewOnesTakeTheBranchOfThePick)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 60);
    Zor_action* action = made_by("point_sum({search_obj(\"a\"), 4.0})");
    ASSERT_NE(action, nullptr);
    zor_node_rec* items = cdl_get_pars_of_action(dia_test_action_named("point_sum"));
    // The way to the node: the repetition's element is an alternative, and the number is its
    // second branch.
    zor_node_rec* item_value = cdl_get_pars_of_alt(cdl_get_par_of_star(items))->right;
    // Writes each element in short form, numbers with a leading v and cut to whole numbers, points
    // by their letter, so mixed lists can be compared at one glance.
    auto contents = [&] {
        std::vector<std::string> out;
        for (Zor_par* e = static_cast<Zor_star*>(action->get_pars())->first(); e != nullptr; e = e->get_next())
            out.push_back(e->is_valuepar() ? "v" + std::to_string(int(static_cast<Geo_real*>(e->get_value())->v))
                                           : e->get_object() == a ? "a" : e->get_object() == b ? "b" : "?");
        return out;
    };
    ASSERT_EQ(contents(), (std::vector<std::string>{"a", "v4"}));
    post_item("prop_or_par_event", item_value); // the first element becomes a number
    post_text("10");
    post("star_next_event");
    post("star_insert_event"); // before the 4: a point picked
    post_pick(100, 60, 100, 60);
    post("cancel_event");
    Zor_sequence root;
    root.set_list(action->get_pars());
    // Called directly because edit_star is tied to the list of point_mid. The last argument may be
    // null when the caller does not ask for the answer.
    dia_edit_star_par(true, action->select_result(), action, &root, action->get_pars(), items, nullptr, nullptr);
    root.set_list(nullptr);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    // a becomes the number 10, the step makes the 4 current, and the insertion puts b in front of
    // it. The x values add up to 10 + 100 + 4 = 114.
    EXPECT_EQ(contents(), (std::vector<std::string>{"v10", "b", "v4"}));
    EXPECT_DOUBLE_EQ(result_of(action)->pos.x, 114);
    EXPECT_TRUE(a->get_used_by_list().empty());
    EXPECT_EQ(b->get_used_by_list().size(), 1u);
}

TEST_P(Edit_structure, AnElementHoldingTheEditedObjectAsItsVictimIsNeitherDeletedNorReplaced)
{
    Zor_object* a = point(50, 50, "a");
    Zor_object* b = point(100, 50, "b");
    run("points_shift({search_obj(\"a\"), search_obj(\"b\")}, 1.0)");
    ASSERT_EQ(b->get_is_manip_by().size(), 1u);
    // The shift is reached from b's side, through the parameter that holds b as its victim, just
    // as someone editing b would come to it.
    Zor_action* shift = b->get_is_manip_by().front()->get_owner();
    zor_node_rec* ps = cdl_get_pars_of_action(shift->get_node());
    auto victims = [&] {
        std::vector<Zor_object*> out;
        for (Zor_par* e = static_cast<Zor_star*>(shift->get_pars())->first(); e != nullptr; e = e->get_next())
            out.push_back(e->get_object());
        return out;
    };
    // Edited from b's side: b's element and the whole list are refused, a's
    // element may go.
    post_item("star_pos_event", b);
    post("star_delete_event");
    post("star_redefine_event");
    post("star_first_event");
    post("star_delete_event");
    post("cancel_event");
    Zor_sequence root;
    root.set_list(shift->get_pars());
    // b is passed as the edited object, and that decides what is refused: the same list edited
    // from another object would protect that object's element.
    dia_edit_star_par(true, b, shift, &root, shift->get_pars(), ps, nullptr, nullptr);
    root.set_list(nullptr);
    EXPECT_TRUE(pending("cancel_event"));
    dia_accept_event();
    EXPECT_EQ(victims(), (std::vector<Zor_object*>{b}));
    // Deleting b's element and asking the list anew are both refused with this message, so at
    // least two are expected. The exact number is left open.
    int refused = 0;
    for (const std::string& w : reported())
        refused += w == "21 This victim parameter can not be edited" ? 1 : 0;
    // The element editor of b refuses too, each time b's element is current.
    EXPECT_GE(refused, 2);
    EXPECT_TRUE(a->get_is_manip_by().empty()) << "a is no longer manipulated";
}

TEST_P(Edit_structure, AModelClosedWhileAnEditorWaitsIsNeverTouchedAgain)
{
    struct Case {
        bool alternative;
        const char* before; // the event that starts what waits when the model goes
    };
    // Each case has the model vanish in a different wait: the plain wait of either editor, the
    // wait for an element or a new list, and the wait for the new branch's value.
    for (const Case k : {Case{false, nullptr}, Case{false, "star_insert_event"}, Case{false, "star_redefine_event"},
                         Case{true, nullptr}, Case{true, "switch"}}) {
        Zor_object* m = geo_new_model();
        point(50, 50, "a");
        point(100, 50, "b");
        Zor_action* action = k.alternative ? made_by("point_alt(search_obj(\"a\"))")
                                           : mean_of({"a", "b"});
        ASSERT_NE(action, nullptr);
        // Kept only to ask later whether the reference is dangling. It is not used to reach into
        // the model after the close.
        Zor_basket_rec* gone = m->get_user_rec();
        // "switch" is no event name but stands for choosing the number branch, which needs an item
        // with its event.
        if (k.before != nullptr && std::strcmp(k.before, "switch") == 0)
            post_item("prop_or_par_event", src_value());
        else if (k.before != nullptr)
            post(k.before);
        // The close is queued behind the event that starts the wait, so it happens while the
        // editor is inside it. The cancel event comes after and gives the editor its end.
        eve_own_message(new Running_event([m] { dbm_free_object(m, 1); }));
        post("cancel_event");
        const Dialog_snapshot before;
        if (k.alternative)
            edit_alt_unchecked(action);
        else
            edit_star(action);
        EXPECT_TRUE(dbm_reference_is_dangling(gone)) << (k.before != nullptr ? k.before : "wait");
        // Leaving through a vanished model must restore the dialog just as an ordinary end does.
        EXPECT_TRUE(before.unchanged()) << (k.before != nullptr ? k.before : "wait");
        EXPECT_FALSE(dia_get_no_display());
        dia_accept_event();
    }
}

// Each test above runs twice, with the parameter 8 and with 24.
INSTANTIATE_TEST_SUITE_P(Depths, Edit_structure, ::testing::Values(8, 24));

} // namespace
