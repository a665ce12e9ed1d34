// The routines that alternative nodes carry themselves, as the dialog
// calls them around an alternative: the position alternatives send a new
// command's dialog to their proportion, the trim that cuts one element on
// another keeps a pick of both, the flute moves to an element picked
// again while it is edited, and a rule's arguments end by themselves once
// every name of the formula has a value.

#include "pick_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_saved_style.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "basic_records/v_int.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_constants.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the routines asked of the dialog.
struct Dialog_log : D2con_core_display_interface {
    // The one switch between making and editing: dialog_edits answers its opposite, so the two
    // can't both be true.
    bool creates = true;
    bool picked = false;  // whether the dialog holds a pick for every parameter
    // The requests in the order they came. Tests clear the log before a step and compare all of
    // it, so a request too many fails as well as a missing one.
    std::vector<std::string> asked;
    // Answers from the flag alone and leaves the coordinates unwritten.
    bool par_pick_position(Zor_par*, zor_pick_coord*) override { return picked; }
    void go_to_parameter(zor_node_rec* node) override { asked.push_back(std::string("go ") + node->name); }
    bool dialog_creates() override { return creates; }
    bool dialog_edits() override { return !creates; }
    void end_repetition() override { asked.push_back("end repetition"); }
    // Logs the name of the parameter's own node, so the line branches of two different elements
    // both read "pick li".
    bool take_pick_for(Zor_par* par) override
    {
        asked.push_back(std::string("pick ") + par->get_node()->name);
        return true;
    }
};

struct Status_line : D23bs_settings_interface {
    std::string line;
    // A replacing text becomes the whole line and any other is added to it, so replacing with an
    // empty text clears the line.
    void show_status(const char* text, bool replace) override { line = replace ? text : line + text; }
};

class D2conAltRoutines : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        ASSERT_TRUE(pick_fresh_model());
        d2con_install_core_display(&dialog_, "test");
        // The interface installed before is kept, so that TearDown can put it back.
        previous_settings_ = d23bs_install_settings(&status_, "test");
    }
    void TearDown() override
    {
        // Both installed pointers lead into this fixture, which gtest destroys after each test, so
        // they have to be withdrawn before that.
        d23bs_install_settings(previous_settings_, "test");
        d2con_install_core_display(nullptr, "test");
    }
    Dialog_log dialog_;
    Status_line status_;
    D23bs_settings_interface* previous_settings_ = nullptr;
};

// The reasons of a script and of a model file. Tests loop over them to show that a routine acts
// for the dialog alone.
const Dbm_reason* const other_reasons[] = {&dbm_pre_or_post_for_kex, &dbm_pre_or_post_for_file};

}  // namespace

// Runs the pre routine of three alternatives directly, first under the one condition that moves
// the dialog and then with either the mode or the reason changed.
TEST_F(D2conAltRoutines, APositionOnAnElementStartsWithItsProportionWhenTheDialogCreates)
{
    struct Case {
        zor_node_rec* action;
        zor_node_rec* alternative;
        // The name of a member node, compared as text with what the log holds.
        const char* proportion;
    } const cases[] = {
        {&n_d2con_point_pointoneleme, &n_d2con_point_pointoneleme_by_el, "pr"},
        {&n_d2con_vector_on_curve_2D, &n_d2con_vector_on_curve_2D_p1, "pr"},
        {&n_d2con_vector_on_curve_2D, &n_d2con_vector_on_curve_2D_p2, "pr"},
    };
    for (const Case& c : cases) {
        const std::string name = c.alternative->name;
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), c.action);
        ASSERT_NE(action, nullptr) << name;
        Zor_par* par = action->find_par(c.alternative);
        ASSERT_NE(par, nullptr) << name;
        dialog_.asked.clear();
        dialog_.creates = true;
        dbm_call_node_pre_action(c.alternative, par, action, &dbm_pre_or_post_for_dialog);
        // Two requests in this order: the alternative itself is entered first, its proportion
        // after it.
        EXPECT_EQ(dialog_.asked, (std::vector<std::string>{"go " + name, std::string("go ") + c.proportion})) << name;
        // The proportion named is the alternative's own member.
        zor_node_rec* member = nullptr;
        // The log holds only a name, which a node elsewhere could share. Walking the right links
        // from the alternative's first member shows that the name exists among its own.
        for (zor_node_rec* b = cdl_get_pars_of_alt(c.alternative); b != nullptr; b = b->right)
            if (std::string(b->name) == c.proportion)
                member = b;
        EXPECT_NE(member, nullptr) << name;

        // Editing, a script and a model file leave the dialog where it is.
        dialog_.asked.clear();
        dialog_.creates = false;
        dbm_call_node_pre_action(c.alternative, par, action, &dbm_pre_or_post_for_dialog);
        // Creating again before the loop, so that there the reason alone must keep the routine
        // quiet; in the call above it was the mode alone.
        dialog_.creates = true;
        for (const Dbm_reason* reason : other_reasons)
            dbm_call_node_pre_action(c.alternative, par, action, reason);
        EXPECT_TRUE(dialog_.asked.empty()) << name;
    }
}

// Calls the post routines of both elements with and without a pick in the dialog, then for the
// reasons that have no dialog.
TEST_F(D2conAltRoutines, BothElementsOfATrimOnAnElementLeaveAPickForTheSelectors)
{
    // The two lines cross at (5, 0), so each can be cut on the other.
    Zor_object* a = line_of(0, 0, 10, 0);
    Zor_object* b = line_of(5, -5, 5, 5);
    Zor_action* trim = action_of(&n_d2con_trim_elemonelem, {},
                                 {{&n_d2con_trim_elemonelem_el1, {&n_d2con_trim_elemonelem_el1_li, a}},
                                  {&n_d2con_trim_elemonelem_el2, {&n_d2con_trim_elemonelem_el2_li, b}}},
                                 false);
    ASSERT_NE(trim, nullptr);
    Zor_par* el1 = trim->find_par(&n_d2con_trim_elemonelem_el1_li);
    Zor_par* el2 = trim->find_par(&n_d2con_trim_elemonelem_el2_li);
    ASSERT_NE(el1, nullptr);
    ASSERT_NE(el2, nullptr);
    // Sets what the dialog answers, runs both post routines and returns the log by value, so the
    // next call's clear does not touch an earlier result. The routines hang on the alternatives
    // el1 and el2, while the parameter passed is the line branch chosen in each.
    const auto post = [&](bool picked, const Dbm_reason* reason) {
        dialog_.asked.clear();
        dialog_.picked = picked;
        dbm_call_node_post_action(&n_d2con_trim_elemonelem_el1, el1, trim, reason);
        dbm_call_node_post_action(&n_d2con_trim_elemonelem_el2, el2, trim, reason);
        return dialog_.asked;
    };
    // Given by a name, not by a click: a pick is asked for each.
    EXPECT_EQ(post(false, &dbm_pre_or_post_for_dialog), (std::vector<std::string>{"pick li", "pick li"}));
    // Picked already, the pick stays.
    EXPECT_TRUE(post(true, &dbm_pre_or_post_for_dialog).empty());
    // The dialog holds no pick here either, so only the reason can keep the log empty.
    for (const Dbm_reason* reason : other_reasons)
        EXPECT_TRUE(post(false, reason).empty());
}

// Replays the choice of another element around one flute and reads the result from which of the
// two lines is hidden.
TEST_F(D2conAltRoutines, AnElementPickedAgainWhileAFluteIsEditedTakesOverTheGroove)
{
    Zor_object* before = line_of(0, 0, 10, 0);
    Zor_object* after = line_of(0, 5, 10, 5);
    Zor_action* flute = action_of(&n_d2con_macro_flute, {},
                                  {{&n_d2con_macro_flute_el, {&n_d2con_macro_flute_el_l, before}}}, false);
    ASSERT_NE(flute, nullptr);
    Zor_par* el = flute->find_par(&n_d2con_macro_flute_el_l);
    ASSERT_NE(el, nullptr);
    // The flute hid its element when it was made.
    before->set_deleted();

    struct Case {
        const char* name;
        // Whether the flute still counts as being made. An exchange is expected only with this
        // clear and the dialog as the reason; each later row breaks one of the two conditions.
        bool first_exec;
        const Dbm_reason* reason;
        bool exchanged;
    } const cases[] = {
        {"edited in the dialog", false, &dbm_pre_or_post_for_dialog, true},
        {"made in the dialog", true, &dbm_pre_or_post_for_dialog, false},
        {"filled by a script", false, &dbm_pre_or_post_for_kex, false},
        {"read from a file", false, &dbm_pre_or_post_for_file, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the state each row starts from, whatever the last one left: the flute on the
        // first line, that line hidden and the second one visible.
        ASSERT_TRUE(el->set_object(before));
        before->set_deleted();
        after->set_undeleted();
        flute->set_flag(flag_first_exec, c.first_exec);
        // The pre routine must run while the parameter still holds the old element and the post
        // routine once it holds the new one, or the pair could not tell them apart.
        dbm_call_node_pre_action(&n_d2con_macro_flute_el, el, flute, c.reason);
        ASSERT_TRUE(el->set_object(after));
        dbm_call_node_post_action(&n_d2con_macro_flute_el, el, flute, c.reason);
        // In the first row the old line comes back and the new one is hidden. In the other three
        // both stay as they were set above.
        EXPECT_EQ(before->deleted_on(), !c.exchanged) << "the element the groove was cut into";
        EXPECT_EQ(after->deleted_on(), c.exchanged) << "the element picked instead";
    }
    // Picked again as it was, nothing changes.
    ASSERT_TRUE(el->set_object(before));
    before->set_deleted();
    // The conditions of the first row again, except that the parameter keeps its object between
    // the two calls, so the hidden line must not reappear.
    flute->set_flag(flag_first_exec, false);
    dbm_call_node_pre_action(&n_d2con_macro_flute_el, el, flute, &dbm_pre_or_post_for_dialog);
    dbm_call_node_post_action(&n_d2con_macro_flute_el, el, flute, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(before->deleted_on());
}

namespace {

// A flute 2 wide and 1 deep across the middle of the element, not closed.
Zor_action* flute_on(Zor_object* element)
{
    // Static, so that the address put in the list stays valid after the return, whether or not the
    // action copies the record.
    static D23bs_styletype_rec style;
    const auto length = [](double v) { return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, v, false, true); };
    // The point is fixed at (5, 0), the middle of a line from (0, 0) to (10, 0), and the angle of
    // GDG_PI / 2 stands at right angles to that line.
    return action_of(&n_d2con_macro_flute,
                     {{&n_d2con_macro_flute_z, length(0.0)},
                      {&n_d2con_macro_flute_spec, &style},
                      {&n_d2con_macro_flute_flute_point_pos, &n_d2con_flute_point_pos_middle},
                      {&n_d2con_macro_flute_r, length(0.0)},
                      {&n_d2con_macro_flute_p, point_at(5, 0)},
                      {&n_d2con_macro_flute_an,
                       d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, GDG_PI / 2, false, true)},
                      {&n_d2con_macro_flute_b, length(2.0)},
                      {&n_d2con_macro_flute_d, length(1.0)}},
                     {{&n_d2con_macro_flute_el, {&n_d2con_macro_flute_el_l, element}}}, false);
}

}  // namespace

// The flute hides its element when it runs first; a flute that never
// enters the model gives it back at its end, one in the model keeps it.
TEST_F(D2conAltRoutines, AFluteThatNeverEntersTheModelGivesItsElementBack)
{
    // The element comes back only when the flute was not closed and the dialog does not edit. The
    // second and third rows each change one of these two conditions.
    struct Case {
        const char* name;
        bool closed;
        bool edits;
        bool given_back;
    } const cases[] = {
        {"cancelled while made", false, false, true},
        {"made and closed", true, false, false},
        {"ended by an edit", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* element = line_of(0, 0, 10, 0);
        Zor_action* flute = flute_on(element);
        ASSERT_NE(flute, nullptr);
        // The first row depends on this flag being set from the start, since the loop only ever
        // clears it.
        ASSERT_TRUE(flute->first_exec_on());
        flute->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        // PRE_ACTION leaves a style under the flute's number. It has to be gone after POST_ACTION
        // in each of the rows, also where the element stays hidden.
        ASSERT_NE(d2con_saved_style(flute->get_unique_nr()), nullptr);
        zor_boolean ok = true;
        flute->EXECUTE(ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(element->deleted_on()) << "the groove's pieces stand in for it";
        // Clearing the flag is how the test closes the command; without it the flute counts as not
        // yet in the model.
        if (c.closed)
            flute->set_flag(flag_first_exec, false);
        // Set only now, because POST_ACTION is the call that has to see how the dialog ends.
        dialog_.creates = !c.edits;
        flute->POST_ACTION(&dbm_pre_or_post_for_dialog);
        // Creating again, so that the next row's PRE_ACTION does not meet an editing dialog.
        dialog_.creates = true;
        EXPECT_EQ(element->deleted_on(), !c.given_back);
        EXPECT_EQ(d2con_saved_style(flute->get_unique_nr()), nullptr);
    }
}

// Chosen anew while the flute is edited, the element takes the groove at
// once; when the edit's undo gives the flute its first element back, the
// groove goes back to it and what was chosen meanwhile is whole again.
TEST_F(D2conAltRoutines, AnUndoneChoiceOfAnEditedFluteGivesTheGrooveBackToItsElement)
{
    struct Case {
        const char* name;
        int choices;  // elements chosen one after the other in the edit
        bool undone;  // the edit's undo gives back the first element
    } const cases[] = {
        {"chosen and kept", 1, false},
        {"chosen and undone", 1, true},
        {"chosen twice and undone", 2, true},
        {"chosen twice, the last kept", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* first = line_of(0, 0, 10, 0);
        std::vector<Zor_object*> chosen = {line_of(0, 3, 10, 3), line_of(0, 6, 10, 6)};
        // Both lines are made in every row. With one choice the second is dropped from the list
        // and plays no part in the checks.
        chosen.resize(c.choices);
        Zor_action* flute = flute_on(first);
        ASSERT_NE(flute, nullptr);
        zor_boolean ok = true;
        // The first run hides the first line, which is the state an edit starts from.
        flute->EXECUTE(ok);
        ASSERT_TRUE(ok);
        flute->set_flag(flag_first_exec, false);  // closed: in the model
        dialog_.creates = false;
        flute->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        Zor_par* el = flute->find_par(&n_d2con_macro_flute_el_l);
        ASSERT_NE(el, nullptr);
        // Each choice takes over from the one before: with two, the groove passes from the line y
        // = 0 to y = 3 and then to y = 6.
        for (Zor_object* next : chosen) {
            dbm_call_node_pre_action(&n_d2con_macro_flute_el, el, flute, &dbm_pre_or_post_for_dialog);
            ASSERT_TRUE(el->set_object(next));
            dbm_call_node_post_action(&n_d2con_macro_flute_el, el, flute, &dbm_pre_or_post_for_dialog);
        }
        // The undo writes the parameter without the pre and post routines, so the EXECUTE below is
        // the first call that can notice the return to the old element.
        if (c.undone)
            ASSERT_TRUE(el->set_object(first));  // what the undo's copy of the parameters does
        ok = true;
        flute->EXECUTE(ok);
        EXPECT_TRUE(ok);
        // Chosen twice and undone, the line y = 0 is hidden and both others are visible. Chosen
        // twice and kept, y = 6 is hidden while y = 3 and y = 0 are visible.
        Zor_object* cut = c.undone ? first : chosen.back();
        EXPECT_TRUE(cut->deleted_on()) << "the element with the groove";
        for (Zor_object* o : chosen)
            if (o != cut)
                EXPECT_FALSE(o->deleted_on()) << "an element chosen meanwhile";
        if (!c.undone)
            EXPECT_FALSE(first->deleted_on()) << "the element the groove left";
        // Ends the edit that PRE_ACTION began, while the dialog still says that it edits.
        flute->POST_ACTION(&dbm_pre_or_post_for_dialog);
        dialog_.creates = true;
    }
}

namespace {

// The two trims on an element (a horizontal line) with the vertical line
// x = 5 as their limits, past their first execution: in the model.
struct Trim_command {
    const char* name;
    zor_node_rec* action;
    // The alternative for the element to trim; el1_line is its branch for a line. Building the
    // command takes both, the test's own calls only the branch.
    zor_node_rec* el1;
    zor_node_rec* el1_line;
};

Zor_action* trim_on(const Trim_command& command, Zor_object* element)
{
    // One record serves every selection parameter. It is static because its address goes into the
    // list that is returned as part of an action.
    static Basic_int one;
    one.data = 1;
    Zor_object* limit = line_of(5, -10, 5, 10);
    if (command.action == &n_d2con_trim_elemonelem)
        return action_of(command.action, {{&n_d2con_trim_elemonelem_sel1, &one}, {&n_d2con_trim_elemonelem_sel2, &one}},
                         {{command.el1, {command.el1_line, element}},
                          {&n_d2con_trim_elemonelem_el2, {&n_d2con_trim_elemonelem_el2_li, limit}}},
                         false);
    // The cut takes a second limit, the line x = 8, so on a line from 0 to 10 its limits stand at
    // 5 and 8.
    return action_of(command.action,
                     {{&n_d2con_trim_cutelement_cutorkeep, &n_d2con_cut_or_keep_cut},
                      {&n_d2con_trim_cutelement_inputparam, &n_d2con_input_param_on},
                      {&n_d2con_trim_cutelement_sel, &one}},
                     {{command.el1, {command.el1_line, element}},
                      {&n_d2con_trim_cutelement_el2, {&n_d2con_trim_cutelement_el2_li, limit}},
                      {&n_d2con_trim_cutelement_el3, {&n_d2con_trim_cutelement_el3_li, line_of(8, -10, 8, 10)}}},
                     false);
}

}  // namespace

// As for the flute: an element chosen anew while a trim is edited takes
// the trim's place at once, and when the edit's undo gives the trim its
// first element back, the trim hides that one again and what was chosen
// meanwhile is whole again.
TEST_F(D2conAltRoutines, AnUndoneChoiceOfAnEditedTrimHidesItsElementAgain)
{
    const Trim_command commands[] = {
        {"trim on an element", &n_d2con_trim_elemonelem, &n_d2con_trim_elemonelem_el1,
         &n_d2con_trim_elemonelem_el1_li},
        {"cut of an element", &n_d2con_trim_cutelement, &n_d2con_trim_cutelement_el1, &n_d2con_trim_cutelement_el1_li},
    };
    struct Case {
        const char* name;
        int choices;
        bool undone;
    } const cases[] = {
        {"chosen and kept", 1, false},
        {"chosen and undone", 1, true},
        {"chosen twice and undone", 2, true},
        {"chosen twice, the last kept", 2, false},
    };
    // Each command goes through all four rows with new lines and a new trim, so no row depends on
    // what another hid.
    for (const Trim_command& command : commands)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.name);
            Zor_object* first = line_of(0, 0, 10, 0);
            std::vector<Zor_object*> chosen = {line_of(0, 3, 10, 3), line_of(0, 6, 10, 6)};
            chosen.resize(c.choices);
            Zor_action* trim = trim_on(command, first);
            ASSERT_NE(trim, nullptr);
            // Made in the dialog: the trim hides its element.
            trim->set_flag(flag_first_exec, true);
            zor_boolean ok = true;
            trim->EXECUTE(ok);
            ASSERT_TRUE(ok);
            ASSERT_TRUE(first->deleted_on());
            // Lowered after the one run that had to hide the element, so that the choices below
            // meet a trim already in the model.
            trim->set_flag(flag_first_exec, false);
            dialog_.creates = false;
            Zor_par* el = trim->find_par(command.el1_line);
            ASSERT_NE(el, nullptr);
            for (Zor_object* next : chosen) {
                // The routines are called for the branch node here, where the flute's test calls
                // them for the alternative.
                dbm_call_node_pre_action(command.el1_line, el, trim, &dbm_pre_or_post_for_dialog);
                ASSERT_TRUE(el->set_object(next));
                dbm_call_node_post_action(command.el1_line, el, trim, &dbm_pre_or_post_for_dialog);
            }
            // Checked before the next EXECUTE, so the hiding can only come from the routines
            // around the choice.
            ASSERT_TRUE(chosen.back()->deleted_on()) << "the choice takes the trim's place at once";
            if (c.undone)
                ASSERT_TRUE(el->set_object(first));  // what the undo's copy of the parameters does
            ok = true;
            trim->EXECUTE(ok);
            EXPECT_TRUE(ok);
            // The one line that may be hidden at the end: the first after an undo, otherwise the
            // last one chosen.
            Zor_object* cut = c.undone ? first : chosen.back();
            EXPECT_TRUE(cut->deleted_on()) << "the element the trim stands for";
            // With a single choice that was kept, this loop has nothing to check, because that
            // line is the cut one.
            for (Zor_object* o : chosen)
                if (o != cut)
                    EXPECT_FALSE(o->deleted_on()) << "an element chosen meanwhile";
            if (!c.undone)
                EXPECT_FALSE(first->deleted_on()) << "the element the trim left";
            dialog_.creates = true;
        }
}

namespace {

// Gives "(none)" for an object without a string record, so a comparison fails with readable text.
std::string text_of(Zor_object* object)
{
    const Basic_dynstring* text = zor_record_of<D23bs_blstring>(object);
    return text != nullptr ? text->data.content() : "(none)";
}

// The entry must be a sequence, as the cast does not check it. Only its direct members are
// searched, not what lies inside them; null when none has the node.
Zor_par* member(Zor_par* entry, zor_node_rec* node)
{
    for (Zor_par* m = static_cast<Zor_sequence*>(entry)->first(); m != nullptr; m = m->get_next())
        if (m->get_node() == node)
            return m;
    return nullptr;
}

}  // namespace

// With the formula x + y + PI the dialog's first entry is named x and the
// second y; the list ends after the value of y, not before.
TEST_F(D2conAltRoutines, TheArgumentsOfARuleEndOnceEveryNameOfItsFormulaHasAValue)
{
    Zor_action* rule = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_variable_rule);
    ASSERT_NE(rule, nullptr);
    Zor_par* formula = rule->find_par(&n_d2con_variable_rule_rule);
    ASSERT_NE(formula, nullptr);
    // PI is a name in the formula too, but the list ends after y, so no argument is expected for
    // it.
    ASSERT_TRUE(formula->set_object(
        d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, "x + y * PI", false, false, true)));
    auto* star = dynamic_cast<Zor_star*>(rule->find_par(&n_d2con_variable_rule_args));
    ASSERT_NE(star, nullptr);

    // Plays one entry through as the dialog would, from its name to its value, and returns what
    // was asked meanwhile. Each call adds an entry to the same rule, so the order of the calls
    // decides which name is due.
    const auto entry_given = [&](const char* expected_name, Zor_object* value) {
        SCOPED_TRACE(expected_name);
        Zor_par* entry = dbm_prepare_par(&n_d2con_variable_rule_args_argument, true, rule);
        EXPECT_NE(entry, nullptr);
        // The ASSERT macros return without a value and can't be used in a lambda that returns a
        // vector, so a failed EXPECT is followed by a plain return.
        if (entry == nullptr)
            return std::vector<std::string>{};
        star->append_par(entry);
        // Cleared before the entry's own routine, so the returned log also holds the request that
        // this routine makes.
        dialog_.asked.clear();
        entry->PRE_ACTION(rule, &dbm_pre_or_post_for_dialog);
        Zor_par* argname = member(entry, &n_d2con_variable_rule_args_argument_argname);
        Zor_par* argwert = member(entry, &n_d2con_variable_rule_args_argument_argwert);
        EXPECT_NE(argname, nullptr);
        EXPECT_NE(argwert, nullptr);
        if (argname == nullptr || argwert == nullptr)
            return std::vector<std::string>{};
        // Nothing in the test sets the name; it has to come from the entry's PRE_ACTION.
        EXPECT_EQ(text_of(argname->get_object()), expected_name);
        dbm_call_node_pre_action(&n_d2con_variable_rule_args_argument_argwert, argwert, rule,
                                 &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(status_.line, std::string("value argument ") + expected_name);
        EXPECT_STREQ(member(entry, &n_d2con_variable_rule_args_argument_argname)->GET_PROMPT_FOR_PAR(rule),
                     "name of argument");
        // The length branch takes the value.
        Zor_par* length = dbm_prepare_par(&n_d2con_variable_rule_args_argument_argwert_l, false, rule);
        EXPECT_NE(length, nullptr);
        if (length == nullptr)
            return std::vector<std::string>{};
        // From here the length branch stands in the entry where argwert stood, so the later calls
        // pass length.
        EXPECT_TRUE(Zor_sequence::replace_in(entry, argwert, length, false, true));
        EXPECT_EQ(std::string(length->GET_PROMPT_FOR_PAR(rule)), std::string("length for ") + expected_name);
        EXPECT_TRUE(length->set_object(value));
        // The value's own POST_ACTION comes first, then the routine of the alternative around it,
        // which by now finds the value in place.
        length->POST_ACTION(rule, &dbm_pre_or_post_for_dialog);
        dbm_call_node_post_action(&n_d2con_variable_rule_args_argument_argwert, length, rule,
                                  &dbm_pre_or_post_for_dialog);
        // The prompt shown for the value must be gone once the value is given.
        EXPECT_EQ(status_.line, "");
        return dialog_.asked;
    };
    // After x the name y still lacks a value, so the list stays open. After y none is left and the
    // end of the repetition follows.
    EXPECT_EQ(entry_given("x", obj_length(2)), (std::vector<std::string>{"go argwert"}));
    EXPECT_EQ(entry_given("y", obj_length(3)), (std::vector<std::string>{"go argwert", "end repetition"}));

}

// Enters and leaves the value of the formula's only name without giving one, while the dialog
// edits.
TEST_F(D2conAltRoutines, AnArgumentLeftWithoutAValueKeepsTheListOpen)
{
    Zor_action* rule = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_variable_rule);
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->find_par(&n_d2con_variable_rule_rule)
                    ->set_object(d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, "a", false, false, true)));
    auto* star = dynamic_cast<Zor_star*>(rule->find_par(&n_d2con_variable_rule_args));
    ASSERT_NE(star, nullptr);
    Zor_par* entry = dbm_prepare_par(&n_d2con_variable_rule_args_argument, true, rule);
    ASSERT_NE(entry, nullptr);
    star->append_par(entry);
    // Runs while the dialog still creates, so the entry gets its name; what it asks for is cleared
    // from the log below.
    entry->PRE_ACTION(rule, &dbm_pre_or_post_for_dialog);
    Zor_par* argwert = member(entry, &n_d2con_variable_rule_args_argument_argwert);
    ASSERT_NE(argwert, nullptr);
    dialog_.asked.clear();
    dialog_.creates = false;
    dbm_call_node_pre_action(&n_d2con_variable_rule_args_argument_argwert, argwert, rule,
                             &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(status_.line, "value argument a") << "the prompt also while editing";
    // The parameter still has no object, so the name a is without a value and the list must not be
    // ended.
    dbm_call_node_post_action(&n_d2con_variable_rule_args_argument_argwert, argwert, rule,
                              &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(dialog_.asked.empty()) << "not sent to the alternative while editing, and not ended";
}
