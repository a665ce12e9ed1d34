// The special selections: stepping through a selection one object at a
// time, selection by a KEX expression, and a sub-dialog closed by cancel.

#include "dia_select_fixture.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"

#include <X11/Intrinsic.h>

#include <string>

namespace {

using Special = Sel_fixture;

// The events are queued before the call, so the loop reads them one after another and needs no
// user.
TEST_P(Special, SteppingWrapsAroundBothWaysAndAcceptTakesTheCurrentObject)
{
    Zor_object* a = point(10, 10);
    Zor_object* b = point(20, 10);
    Zor_object* c = point(30, 10);
    struct Case {
        std::vector<const char*> events;
        std::vector<Zor_object*> left;
        bool finished;
    };
    // Stepping starts at a. One step back wraps to c; three steps forward go b, c and wrap to a;
    // two steps back go c, b. Accepting reduces the group to the current object, while cancelling
    // keeps what has not been removed: stepping to b, removing it and cancelling leaves a and c.
    const Case cases[] = {
        {{"sel_previous_event", "sel_acc_event"}, {c}, true},
        {{"tab_event", "sel_next_event", "sel_next_event", "sel_acc_event"}, {a}, true},
        {{"shift_tab_event", "shift_tab_event", "sel_acc_event"}, {b}, true},
        {{"sel_next_event", "sel_unsel_event", "cancel_event"}, {a, c}, false},
        // Removing the last object ends the stepping by itself.
        {{"sel_unsel_event", "sel_unsel_event", "sel_unsel_event"}, {}, false},
    };
    for (const Case& k : cases) {
        // Built anew for each case, because stepping changes the group it is given.
        Zor_group_rec group;
        for (Zor_object* o : {a, b, c})
            group.store_object(o);
        for (const char* e : k.events)
            post(e);
        // A mode set beforehand shows, in the check after the call, that stepping puts back the
        // mode it found.
        dia_sel_put_select_mode(3);
        zor_boolean finished = false;
        dia_sel_step_through(&group, &finished, true);
        EXPECT_EQ(members(group), k.left) << k.events.size();
        EXPECT_EQ(bool(finished), k.finished);
        // Cancel is used up by the stepping, unlike in a multiple selection, where it stays
        // pending for the enclosing dialog.
        EXPECT_FALSE(dia_has_event());
        EXPECT_TRUE(mask_is_clear());
        EXPECT_EQ(dia_sel_get_select_mode(), 3);
        EXPECT_EQ(dia_sel_get_step_object(), nullptr);
        EXPECT_EQ(dia_highlighted_objects().count(), 0);
    }
}

TEST_P(Special, AnEventSteppingDoesNotKnowEndsItAndStaysPending)
{
    Zor_object* a = point(10, 10);
    Zor_group_rec group;
    group.store_object(a);
    // Stands for an enclosing dialog that waits for this event; stepping ends and leaves the event
    // to it.
    dia_add_input_mask(geo().e_text);
    post("text_event");
    // Starts true, so the check below proves that the call clears it.
    zor_boolean finished = true;
    dia_sel_step_through(&group, &finished, true);
    EXPECT_FALSE(finished);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_node(), geo().e_text);
}

// The expression typed: the text window shows the text offered, and the
// answer comes as a value event while the input waits.
struct Typed {
    // Goes in: the text the timer sends as the value.
    std::string answer;
    // Comes out: what the text window showed when the timer fired.
    std::string offered;
};
// Runs from the Xt event loop while the selection waits for input. It reads the window before it
// posts the answer, because the text on offer is there to be read during that wait.
void answer_timer(XtPointer data, XtIntervalId*)
{
    auto* t = static_cast<Typed*>(data);
    // Zeroed, so that the text offered is an empty string when there is no text window.
    char prompt[256] = {}, text[256] = {};
    zor_boolean input = false;
    if (glob_win_tw != nullptr)
        glob_win_tw->get_text(prompt, text, &input);
    t->offered = text;
    auto* value = new Geo_text;
    value->text = t->answer;
    Zor_event* e = dbm_new_event(geo().e_value);
    e->set_value(value);
    eve_own_message(e);
}

// Sets a flag in the codeset of the shared text value node and has to put it back afterwards. The
// fixture also supplies n, a number, as an object of a type the selections here do not want.
class Expression : public Special {
protected:
    void SetUp() override
    {
        Special::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        saved_ = geo().v_text->codeset;
        geo().v_text->codeset |= att_value_text_window;
        n_ = object_of(geo().o_number);
        n_->set_name("n");
    }
    void TearDown() override
    {
        // SetUp may have returned before it saved the codeset; n_ is set after the save, so a null
        // n_ means saved_ holds nothing to put back. Without the check, a skipped test would
        // overwrite the codeset with 0.
        if (geo().v_text != nullptr && n_ != nullptr)
            geo().v_text->codeset = saved_;
        Special::TearDown();
    }
    // Runs the expression selection with the answer typed; the text offered.
    std::string run(const std::string& answer, Zor_group_rec* group, bool* ok)
    {
        // The timer gets the address of this local, so it must fire before run returns. It does so
        // inside the call below, which waits for the value the timer posts.
        Typed typed{answer, {}};
        // An Xt timeout fires once, so each run registers its own, and it must do so before the
        // call that waits.
        XtAppAddTimeOut(glob_app_context, 50, answer_timer, &typed);
        *ok = dia_sel_select_by_expression(geo().o_point, nullptr, group, nullptr);
        return typed.offered;
    }
    uint32_t saved_ = 0;
    Zor_object* n_ = nullptr;
};

TEST_P(Expression, ObjectsOfTheWantedTypesAreTakenAndAnythingElseFailsTheSelection)
{
    Zor_object* a = point(10, 10, "a");
    Zor_object* b = point(20, 10, "b");
    struct Case {
        const char* expression;
        bool ok;
        std::vector<Zor_object*> selected;
        bool warned;
    };
    // In the first case n is left out without a word because a and b are found. A lone n succeeds
    // with nothing selected, but the same n in braces fails the selection; both warn. When 5
    // follows a, the a already read does not stay selected.
    const Case cases[] = {
        {"{search_obj(\"a\"), search_obj(\"n\"), search_obj(\"b\")}", true, {a, b}, false},
        {"search_obj(\"b\")", true, {b}, false},
        {"search_obj(\"n\")", true, {}, true},   // another type: ignored, nothing found
        {"{search_obj(\"a\"), 5}", false, {}, false}, // fails at the number, silently
        {"{5, search_obj(\"a\")}", false, {}, true},
        {"{search_obj(\"n\")}", false, {}, true},     // a group that yields nothing
        {"17", false, {}, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since whether anything was reported is part of the result
        // checked.
        reported().clear();
        Zor_group_rec group;
        bool ok = false;
        run(c.expression, &group, &ok);
        EXPECT_EQ(ok, c.ok) << c.expression;
        EXPECT_EQ(members(group), c.selected) << c.expression;
        EXPECT_EQ(!reported().empty(), c.warned) << c.expression;
        if (c.warned) {
            EXPECT_EQ(reported().back(), "26 No such object in the selectable layers found");
        }
    }
}

TEST_P(Expression, TheTextOfferedFirstDependsOnTheSelectionAndAnEditedOneIsOfferedAgain)
{
    point(10, 10, "a");
    Zor_group_rec group;
    bool ok = false;
    // Without a current selection the first text offered lists everything. Once that has been
    // edited, the next run offers the edited text, as a string literal with its inner quotes
    // escaped.
    dia_sel_put_current_selection(nullptr);
    EXPECT_EQ(run("search_obj(\"a\")", &group, &ok), "\"top.list_all\"");
    EXPECT_EQ(run("search_obj(\"a\")", &group, &ok), "\"search_obj(\\\"a\\\")\"");
    Zor_group_rec current;
    // The object selected by the runs above. With a current selection another text is offered,
    // although the first one has been edited.
    current.store_object(group.first());
    dia_sel_put_current_selection(&current);
    EXPECT_EQ(run("search_obj(\"a\")", &group, &ok), "\"program.current_selection /* where... */\\n\"");
    dia_sel_put_current_selection(nullptr);
    // The edited texts are the installed interface's values: another
    // interface starts from the first texts again.
    Dia_select_interface* mine = dia_install_select_interface(nullptr, nullptr);
    // Installing null handed back the interface in place; putting the same one in again is enough
    // to return to the first texts.
    dia_install_select_interface(mine, "test");
    EXPECT_EQ(run("search_obj(\"a\")", &group, &ok), "\"top.list_all\"");
}

TEST_P(Special, CancelRightAfterANameSelectionGoesBackToTheSelection)
{
    Zor_object* a = point(50, 50);
    // The selection holds a before the name sub-dialog opens. Had the cancel reached the selection
    // itself, the call would return false with an empty group; instead the accept that follows
    // ends it with a.
    post_pick(50, 50, 50, 50);
    post("sel_name_event"); // its value offers no input: it ends at once
    post("cancel_event");
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
}

TEST_P(Special, GroupContentsFollowTheGroupsChosenAndADeselectedGroupTakesItsOwnAlong)
{
    Zor_object* a = point(10, 10);
    Zor_object* b = point(20, 10);
    Zor_object* c = point(30, 10);
    Zor_object* x = point(40, 10);
    Zor_object* g = object_of(geo().o_group);
    Zor_object* h = object_of(geo().o_group);
    // x belongs to neither group and must survive every case, which shows that deselecting a group
    // removes just its own contents.
    set_contents(g, {a, b});
    set_contents(h, {c, object_of(geo().o_number)}); // only points are wanted
    name_for_form("g", g);
    name_for_form("h", h);
    const uint32_t saved = geo().v_text->codeset;
    geo().v_text->codeset |= att_value_text_window; // the form answers as a text
    Geo_text value;
    struct Case {
        const char* before;
        const char* answer;
        std::vector<Zor_object*> selected;
    };
    // In the third case g stays chosen, so a and b are kept and not toggled out, and h adds c. The
    // number in h is of an unwanted type and is left out in both cases that choose h.
    const Case cases[] = {
        {"", "g", {x, a, b}},
        {"g", "h", {x, c}},  // g deselected: a and b leave with it
        {"g", "g h", {x, a, b, c}},
    };
    for (const Case& k : cases) {
        Zor_group_rec group;
        group.store_object(x);
        // If g counts as chosen beforehand, its contents must already be in the selection, as an
        // earlier choice would have left them.
        if (std::string(k.before) == "g") {
            group.store_object(a);
            group.store_object(b);
        }
        // The form starts from this text, and the posted answer is what it is changed to; the
        // difference between the two decides which contents leave and which join.
        value.text = k.before;
        auto* answer = new Geo_text;
        answer->text = k.answer;
        post_value(answer);
        EXPECT_TRUE(dia_sel_select_group_contents(nullptr, geo().o_point, nullptr, &group, nullptr, nullptr, &value,
                                                  false));
        EXPECT_EQ(members(group), k.selected) << k.before << " -> " << k.answer;
    }
    EXPECT_TRUE(dia_sel_type_widened()) << "outside the delete dialog";
    EXPECT_TRUE(mask_is_clear());
    geo().v_text->codeset = saved;
}

TEST_P(Special, InsideAUserObjectTheNestedSelectionPicksWithinItAndItsAcceptEndsBoth)
{
    Zor_object* a = point(50, 50);
    Zor_object* u = object_of(geo().o_user);
    set_user_object(u);
    const uint32_t saved = geo().o_user->codeset;
    // The user object can be picked only if its type is both selectable and visible in the
    // viewport. The codeset belongs to the shared node and is put back after the call.
    geo().o_user->codeset |= att_object_selectable;
    gra_set_type_visible(geo().o_user, viewport());
    post("sel_in_user_event");
    post_pick(5, 5, 5, 5);     // the user object
    post_pick(50, 50, 50, 50); // a, inside it
    // A single accept is queued. If it ended just the nested selection, the outer one would still
    // be waiting.
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
    geo().o_user->codeset = saved;
    EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
    // Shows that a was picked within u and not directly in the model.
    EXPECT_EQ(last_pick_user(), reinterpret_cast<Basic_user*>(u));
    EXPECT_EQ(dia_sel_get_select_mode(), 0);
    EXPECT_EQ(dia_sel_get_cursor_kind(), -1);
    EXPECT_TRUE(mask_is_clear());
}

// While user-defined actions are defined, a user object whose record asks
// for it has its user actions loaded (once, closed in the model) before
// objects inside it are picked.
TEST_P(Special, AUserObjectsActionsAreLoadedFirstOnlyWhileUserActionsAreDefined)
{
    // Loading needs both conditions, so the two cases that lack one of them expect no new action.
    struct Case {
        bool defining;
        bool asks;
        bool loaded;
    };
    const uint32_t saved = geo().o_user->codeset;
    geo().o_user->codeset |= att_object_selectable;
    gra_set_type_visible(geo().o_user, viewport());
    Zor_object* a = point(50, 50);
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        // A new user object for each round, so that a load done for an earlier one cannot count
        // for this one.
        Zor_object* u = object_of(geo().o_user);
        set_user_object(u);
        set_user_actions_to_load(c.defining, c.asks ? u : nullptr);
        const Zor_basket_rec* basket = dbm_get_active_basket();
        // Counted after u has been made, so that actions which come from making it are not taken
        // for the loading.
        int actions_before = 0;
        for (Zor_action* x = basket->first_action(); x != nullptr; x = Zor_basket_rec::next_action(x))
            ++actions_before;
        post("sel_in_user_event");
        post_pick(5, 5, 5, 5);
        post_pick(50, 50, 50, 50);
        post("sel_acc_event");
        Zor_group_rec group;
        EXPECT_TRUE(dia_sel_select_multiple(geo().o_point, nullptr, &group, nullptr, false));
        EXPECT_EQ(members(group), std::vector<Zor_object*>{a});
        // The module's load_user_actions of u, the last action of the model.
        int actions_after = 0;
        Zor_action* last = nullptr;
        for (Zor_action* x = basket->first_action(); x != nullptr; x = Zor_basket_rec::next_action(x)) {
            ++actions_after;
            last = x;
        }
        // The action counts as the load only if it is the last one, has the right node and names u
        // as its first parameter. The null checks come first because an action may have no
        // parameters.
        const bool loaded_u = last != nullptr && last->get_node() == dbm_basic_action_node("load_user_actions") &&
                              last->get_pars() != nullptr && last->get_pars()->get_object() == u;
        EXPECT_EQ(loaded_u, c.loaded) << c.defining << c.asks;
        EXPECT_EQ(actions_after, actions_before + (c.loaded ? 1 : 0)) << "the loading stays in the model";
        EXPECT_TRUE(mask_is_clear());
    }
    geo().o_user->codeset = saved;
}

TEST_P(Special, AnIndirectPickOfTheWrongTypeWarnsAndStartsAgain)
{
    dia_reset_state(dia_create_mode);
    Zor_object* a = point(50, 50);
    Zor_object* n = object_of(geo().o_number);
    // Posts the event that carries an object back from browsing, so the test can decide what a
    // browse led to.
    auto hand_back = [this](Zor_object* object) {
        auto* e = new Sel_test_event(ev("obj_rec_event"));
        e->object = object;
        eve_own_message(e);
    };
    // The first browse hands back a, a point, while a number is wanted: warning 42, and the
    // selection waits for a new pick. The second hands back n, which is taken, and the accept ends
    // the loop.
    post("sel_indirect_event");
    post_pick(50, 50, 50, 50); // a, browsed
    hand_back(a);              // a point: not wanted
    post_pick(50, 50, 50, 50); // again
    hand_back(n);              // the number the browse led to
    post("sel_acc_event");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_multiple(geo().o_number, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{n});
    EXPECT_EQ(reported(), std::vector<std::string>{"42 Wrong type selected"});
    EXPECT_FALSE(dia_sel_in_indirect_selection());
    EXPECT_FALSE(dia_is_browse_dialog());
    dia_reset_state(dia_inactive_mode);
}

INSTANTIATE_TEST_SUITE_P(Depth24, Special, ::testing::Values(24));
INSTANTIATE_TEST_SUITE_P(Depth24, Expression, ::testing::Values(24));

} // namespace

namespace {

// gtest expands the parameters when the tests are registered at start-up, so this test runs at
// depth 24 although it stands after the instantiation.
TEST_P(Special, ANameGivenWhileSteppingNamesTheCurrentObjectAndCancelKeepsTheOldOne)
{
    Zor_object* a = point(10, 10, "before");
    Zor_object* b = point(20, 10);
    struct Case {
        std::vector<const char*> answer; // after the rename request
        const char* name;
    };
    // The order matters: the second case cancels the naming and expects the name that the first
    // one gave.
    const Case cases[] = {
        {{"text:\"door\""}, "door"}, // a KEX expression: a string literal
        {{"cancel_event"}, "door"},
    };
    for (const Case& k : cases) {
        Zor_group_rec group;
        group.store_object(a);
        group.store_object(b);
        post("sel_give_name_event");
        for (const char* e : k.answer) {
            // The prefix is five characters long, so e + 5 is the remainder with its quotes, here
            // "door" as a KEX literal. Other entries are event names.
            if (std::string(e).rfind("text:", 0) == 0)
                post_text(e + 5);
            else
                post(e);
        }
        post("sel_acc_event");
        zor_boolean finished = false;
        dia_sel_step_through(&group, &finished, true);
        EXPECT_STREQ(a->get_name(), k.name);
        EXPECT_TRUE(a->get_flag(flag_name));
        EXPECT_FALSE(dia_sel_in_name_entry());
        EXPECT_TRUE(mask_is_clear());
        // Drains what a case may have left in the queue, so that the next one reads just its own
        // events.
        while (dia_has_event())
            dia_accept_event();
    }
}

} // namespace
