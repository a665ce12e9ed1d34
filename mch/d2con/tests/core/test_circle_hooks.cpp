// The dialog hooks of the circle and ellipse commands: the candidates a
// copy's circle (ellipse) and vector are picked from, shown highlighted for
// the dialog only; the style and axes a copy or mirror image takes from its
// circle (ellipse) once it is given; and the lines of a rounded corner
// given back or shown again.

#include "obj_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_candidates.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_takeover.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// A display side that records the candidates shown and taken back.
class Candidate_side : public D2con_drawing_interface {
public:
    // The pairs stay in call order, object first and then on or off, so a case can check the exact
    // calls. Cases clear the vector between steps to look at one step alone.
    std::vector<std::pair<Zor_object*, bool>> shown;
    void highlight_candidate(Zor_object* object, bool on) override { shown.emplace_back(object, on); }
};

// The fixture puts a recording display side in place of the installed one and runs with batch mode
// off. The hooks under test reach the display through global state, so what SetUp changes there is
// saved in the members and put back by TearDown.
class D2conCircleHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        // Each case counts the candidates of a type in its model: a model
        // of its own, without the cases' objects before it.
        ASSERT_TRUE(pick_fresh_model());
        // The call returns the side installed before, which TearDown needs to put it back.
        previous_ = d2con_install_drawing(&side_, "test");
        // The batch switch is saved before it is cleared. With batch mode on, the hooks highlight
        // nothing and the cases that expect candidates would fail.
        batch_ = fut_batch;
        fut_batch = false;
    }
    void TearDown() override
    {
        fut_batch = batch_;
        // SetUp does not touch this setting, so it is turned on here for the case that follows,
        // whatever the case before it left.
        d2con_set_candidate_display(true);
        // The recorder is a member and dies with the fixture, so it must not stay installed after
        // the case.
        d2con_install_drawing(previous_, "test");
    }

    Candidate_side side_;
    D2con_drawing_interface* previous_ = nullptr;
    // Start values for TearDown, which gtest also calls when the assertion in SetUp stops it
    // before the real values are saved.
    bool batch_ = true;
};

// Builds the circle through its command from a centre point and a radius, both made afresh, so two
// circles share no parameter objects. Callers assert the result before using it.
Zor_object* circle_at(double x, double y, double r)
{
    return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                  {{&n_d2con_circle_centerradiu_p, point_at(x, y)},
                                   {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                  false, false, true);
}

// The vector starts at the point (0, 0), so the coordinates of its end point are its components:
// shift_by(10, 0) moves a copy ten along x.
Zor_object* shift_by(double dx, double dy)
{
    return d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                  point_at(0, 0), &n_d2con_vector_pointpoint_p2, point_at(dx, dy), false, false,
                                  true);
}

// Reduces the record to the objects that were switched to the given state. Order and repeats are
// lost: with (a, on), (b, on), (a, off) recorded, asking for on gives {a, b} and asking for off
// gives {a}.
std::set<Zor_object*> objects_shown(const Candidate_side& side, bool on)
{
    std::set<Zor_object*> objects;
    for (const auto& [o, state] : side.shown)
        if (state == on)
            objects.insert(o);
    return objects;
}

// A circle with a dashed style and axes, to be copied.
Zor_object* styled_source()
{
    // The style has to differ from the one a copy's result starts with, because the cases tell a
    // taken style by comparing the styles of source and result.
    D23bs_styletype_rec dashed;
    dashed.set_style(D23bs_styletype_rec::style_dashed);
    return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                  {{&n_d2con_circle_spec, &dashed},
                                   {&n_d2con_circle_axes, &n_d2con_withaxes_with_axes},
                                   {&n_d2con_circle_centerradiu_p, point_at(0, 0)},
                                   {&n_d2con_circle_centerradiu_r, obj_length(2)}},
                                  false, false, true);
}

// The ellipse is given by its middle point, a point four to the right of it and a length of 2:
// ellipse_at(10, 0) uses (10, 0) and (14, 0). Without further arguments it has no axes and a
// default style, so a source for the takeover has to pass both.
Zor_object* ellipse_at(double x, double y, zor_node_rec* axes = &n_d2con_withaxes_no_axes,
                       D23bs_styletype_rec* style = nullptr)
{
    // Declared outside the call because its address is passed when the caller gives no style; it
    // has to live until the creation returns.
    D23bs_styletype_rec solid;
    return d2con_create_with_pars(&n_d2con_ellips_pointlength, nullptr, 0,
                                  {{&n_d2con_ellips_spec, style != nullptr ? style : &solid},
                                   {&n_d2con_ellips_axes, axes},
                                   {&n_d2con_ellips_pointlength_mp, point_at(x, y)},
                                   {&n_d2con_ellips_pointlength_p_1, point_at(x + 4, y)},
                                   {&n_d2con_ellips_pointlength_as_2, obj_length(2)}},
                                  false, false, true);
}

// The result's properties as the dialog lays them out, none given, or the
// style given by the user.
void lay_out_result(Zor_object* result, zor_node_rec* own_spec)
{
    // This builds the chain of property parameters that the loop below walks from
    // get_master_action(). It has to come first, also when no property is to be given.
    result->build_par_sequence(nullptr, true);
    if (own_spec != nullptr)
        for (Zor_par* p = result->get_master_action(); p != nullptr; p = p->get_next())
            if (p->get_node() == own_spec) {
                Zor_key key;
                p->access_value(key);
                // The value read is written back unchanged. What counts is the update itself: it
                // makes the property one that the user has given, which later keeps the takeover
                // from replacing it.
                p->update_value(key);
            }
}

}  // namespace

TEST_F(D2conCircleHooks, ACopysCirclesAndVectorsAreHighlightedWhileTheDialogAsksForThem)
{
    // Two circles and one vector in the model let the case see a hook that picks candidates of the
    // wrong type: the circle parameter has to show exactly a and b, the vector parameter exactly
    // v.
    Zor_object* a = circle_at(0, 0, 1);
    Zor_object* b = circle_at(5, 0, 2);
    Zor_object* v = shift_by(1, 1);
    ASSERT_TRUE(a && b && v);
    // The action is set up as if started interactively and is not run here. The case then calls
    // the hooks of its parameters directly, in the order a dialog would: PRE_ACTION before asking,
    // POST_ACTION afterwards.
    Zor_action* copy = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_circle_copycircle);
    ASSERT_NE(copy, nullptr);
    Zor_par* c = copy->find_par(&n_d2con_circle_copycircle_c);
    Zor_par* vector = copy->find_par(&n_d2con_circle_copycircle_v);
    ASSERT_TRUE(c && vector);

    c->PRE_ACTION(copy, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(objects_shown(side_, true), (std::set<Zor_object*>{a, b}));
    EXPECT_TRUE(objects_shown(side_, false).empty());
    // The objects taken back must be the same set that was shown; one left out would stay
    // highlighted after the dialog has moved on.
    c->POST_ACTION(copy, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(objects_shown(side_, false), (std::set<Zor_object*>{a, b}));

    // Without this the circles recorded above would still be counted in the sets compared for the
    // vector.
    side_.shown.clear();
    vector->PRE_ACTION(copy, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(objects_shown(side_, true), (std::set<Zor_object*>{v}));
    vector->POST_ACTION(copy, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(objects_shown(side_, false), (std::set<Zor_object*>{v}));

    // A program, the display setting off or a batch run highlight nothing.
    side_.shown.clear();
    // The three conditions share one expectation at the end, as the record must stay empty
    // throughout. POST_ACTION is called too, since taking back what was not shown must not reach
    // the display either.
    c->PRE_ACTION(copy, &dbm_pre_or_post_for_kex);
    c->POST_ACTION(copy, &dbm_pre_or_post_for_kex);
    d2con_set_candidate_display(false);
    c->PRE_ACTION(copy, &dbm_pre_or_post_for_dialog);
    c->POST_ACTION(copy, &dbm_pre_or_post_for_dialog);
    // The setting is on again before batch mode is turned on, so each condition is tried by
    // itself.
    d2con_set_candidate_display(true);
    fut_batch = true;
    c->PRE_ACTION(copy, &dbm_pre_or_post_for_dialog);
    c->POST_ACTION(copy, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(side_.shown.empty());
}

TEST_F(D2conCircleHooks, TakingBackTheHighlightingOfAnotherActionTakesBackOnlyItsType)
{
    Zor_object* a = circle_at(0, 0, 1);
    Zor_object* v = shift_by(1, 1);
    ASSERT_TRUE(a && v);
    // Both actions belong to the same command, so the calls below differ in the action's identity
    // and not in its kind.
    Zor_action* first = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_circle_copycircle);
    Zor_action* second = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_circle_copycircle);
    ASSERT_TRUE(first && second);
    // The first action now has the circle a and the vector v highlighted. Expected from here: the
    // second action, asking for vectors, takes back v; the first action, also asking for vectors,
    // then takes back what is left of its own highlighting, which is a.
    d2con_highlight_candidates(dbm_get_active_basket(), &n_d2con_circle, first, true);
    d2con_highlight_candidates(dbm_get_active_basket(), &n_d2con_vector, first, true);
    side_.shown.clear();
    d2con_highlight_candidates(dbm_get_active_basket(), &n_d2con_vector, second, false);
    // The whole record is compared, not a set, so a second call for the same object or a call for
    // the circle would fail the case.
    EXPECT_EQ(side_.shown, (std::vector<std::pair<Zor_object*, bool>>{{v, false}}));
    side_.shown.clear();
    d2con_highlight_candidates(dbm_get_active_basket(), &n_d2con_vector, first, false);
    // The type passed is the vector's, yet the circle is taken back: an action that ends its own
    // highlighting ends it for the other type as well. The vector is missing because it was
    // already taken back above.
    EXPECT_EQ(side_.shown, (std::vector<std::pair<Zor_object*, bool>>{{a, false}}));
}

// Once the circle is given, a copy (or mirror image) made for the first
// time takes its style and axes, unless the user gave the result its own.
TEST_F(D2conCircleHooks, ACopyTakesTheStyleAndAxesOfItsCircleThatTheUserLeftOut)
{
    Zor_object* source = styled_source();
    Zor_object* v = shift_by(10, 0);
    ASSERT_TRUE(source && v);
    const D2con_cir_rec* from = zor_record_of<D2con_circle>(source);
    // Without axes on the source, a result without axes would look the same whether they were
    // taken or not.
    ASSERT_TRUE(from->axes);
    // Rows in order: a new copy takes both properties; with a style of its own it takes the axes
    // and keeps the style; a result marked as just loaded takes neither; a mirror image behaves
    // like a new copy. The second row leaves the axes switch on, so the third also shows that a
    // decision against the takeover turns the switches off.
    struct Case {
        zor_node_rec* command;
        zor_node_rec* c;
        bool own_spec;
        bool loaded;
        bool spec, axes;  // the switches afterwards
    } cases[] = {
        {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_c, false, false, true, true},
        {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_c, true, false, false, true},
        {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_c, false, true, false, false},
        {&n_d2con_circle_mirrorcircl, &n_d2con_circle_mirrorcircl_c, false, false, true, true},
    };
    for (const Case& t : cases) {
        Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), t.command);
        ASSERT_NE(a, nullptr);
        Zor_object* result = a->select_result();
        ASSERT_NE(result, nullptr);
        // The properties have to be laid out before the hook runs, because the decision depends on
        // which of them count as given by the user.
        lay_out_result(result, t.own_spec ? &n_d2con_circle_spec : nullptr);
        // The source has to be in the parameter before POST_ACTION, since the hook reads style and
        // axes from the circle found there.
        a->store_object_par(source, t.c);
        if (t.loaded)
            result->set_flag(flag_just_loaded, true);
        // The reason is the program's and not the dialog's: unlike the highlighting, the takeover
        // also works for a copy made without a dialog.
        a->find_par(t.c)->POST_ACTION(a, &dbm_pre_or_post_for_kex);
        EXPECT_EQ(d2con_take_spec(), t.spec) << t.command->name << t.own_spec << t.loaded;
        EXPECT_EQ(d2con_take_axes(), t.axes) << t.command->name << t.own_spec << t.loaded;
        const D2con_cir_rec* to = zor_record_of<D2con_circle>(result);
        // The first comparison yields whether the styles agree, and that must equal the expected
        // switch. A row with spec false therefore fails if the result has become dashed.
        EXPECT_EQ(to->style.get_style() == from->style.get_style(), t.spec) << t.command->name;
        EXPECT_EQ(to->axes, t.axes) << t.command->name;
        // The mark comes off again so that the result does not stay in the model as a freshly
        // loaded one while the next rows run.
        if (t.loaded)
            result->set_flag(flag_just_loaded, false);
    }
    // A copy that already ran decides nothing more.
    Zor_object* made = d2con_create_with_pars(&n_d2con_circle_copycircle, nullptr, 0,
                                              {{&n_d2con_circle_copycircle_end, &n_d2con_iscircle_is_arc},
                                               {&n_d2con_circle_copycircle_c, source},
                                               {&n_d2con_circle_copycircle_v, v}},
                                              false, false, true);
    ASSERT_NE(made, nullptr);
    Zor_action* copied = made->get_is_created_by();
    // The last row of the table ended with both switches on. After a copy that has run and this
    // further call of its hook, both have to be off.
    copied->find_par(&n_d2con_circle_copycircle_c)->POST_ACTION(copied, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(d2con_take_spec());
    EXPECT_FALSE(d2con_take_axes());
}

// A rounded corner hides its lines; an edit that chooses another line
// gives the replaced one back and hides the new one.
TEST_F(D2conCircleHooks, ARoundedCornerGivesBackTheLineAnEditReplaced)
{
    // Both upright lines cross the horizontal one, at x = 0 and x = 2, and reach at least eight
    // beyond the crossing. The corner of radius 1 can thus be formed with either, and the edit is
    // a valid one.
    Zor_object* bottom = line_of(-10, 0, 10, 0);
    Zor_object* side = line_of(0, -10, 0, 10);
    Zor_object* other = line_of(2, -10, 2, 10);
    ASSERT_TRUE(bottom && side && other);
    D2con_doubleboolean sides;
    sides.flag1 = sides.flag2 = true;
    Zor_object* arc = d2con_create_with_pars(&n_d2con_fase_round, nullptr, 0,
                                             {{&n_d2con_fase_round_l1, bottom},
                                              {&n_d2con_fase_round_l2, side},
                                              {&n_d2con_fase_round_r, obj_length(1)},
                                              {&n_d2con_fase_round_which, &sides}},
                                             false, false, true);
    ASSERT_NE(arc, nullptr);
    Zor_action* round = arc->get_is_created_by();
    // The creation has run the command, and running it hid both lines. The rest of the case starts
    // from that state.
    ASSERT_TRUE(bottom->deleted_on() && side->deleted_on());
    Zor_par* l2 = round->find_par(&n_d2con_fase_round_l2);
    // The order matters: PRE_ACTION runs while the parameter still holds side, then the line is
    // exchanged, then POST_ACTION runs. By then the parameter names only the new line, so the
    // replaced one has to be known from before the exchange.
    l2->PRE_ACTION(round, &dbm_pre_or_post_for_dialog);
    // The new line is made visible explicitly, so that finding it hidden afterwards is the work of
    // the hook.
    other->set_undeleted();
    ASSERT_TRUE(l2->set_object(other));
    l2->POST_ACTION(round, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(side->deleted_on()) << "the replaced line comes back";
    EXPECT_TRUE(other->deleted_on());
    // Choosing the same line again changes nothing.
    l2->PRE_ACTION(round, &dbm_pre_or_post_for_dialog);
    l2->POST_ACTION(round, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(other->deleted_on());
    EXPECT_FALSE(side->deleted_on());
    // The corner that ran keeps its lines hidden when it ends.
    round->POST_ACTION(&dbm_pre_or_post_for_dialog);
    // This line was not part of the edit. The call above is the end of the action as a whole, not
    // of one parameter, and for an action that has run it must not bring the lines back.
    EXPECT_TRUE(bottom->deleted_on());
}

// Ended while it has not run yet, a rounded corner shows its lines again;
// a temporary one leaves them.
TEST_F(D2conCircleHooks, ARoundedCornerEndedBeforeItRanShowsItsLinesAgain)
{
    // The loop value is also the expected result: with false the lines are visible again after the
    // end, with true they stay hidden. New lines are made in each turn because the turns leave
    // them in different states.
    for (const bool temporary : {false, true}) {
        Zor_object* bottom = line_of(0, 0, 10, 0);
        Zor_object* side = line_of(10, 0, 10, 10);
        ASSERT_TRUE(bottom && side);
        // The action gets its two lines but no radius and is not run. The assertion on
        // first_exec_on() below makes sure of this, as an action that has run would keep its lines
        // hidden.
        Zor_action* round = d2con_create_action_with_branches(
            &n_d2con_fase_round, {{&n_d2con_fase_round_l1, bottom}, {&n_d2con_fase_round_l2, side}}, {});
        ASSERT_NE(round, nullptr);
        ASSERT_TRUE(round->first_exec_on());
        round->set_flag(flag_temporary, temporary);
        // The lines are hidden by hand, since the command that would hide them has not run.
        bottom->set_deleted();
        side->set_deleted();
        round->POST_ACTION(&dbm_pre_or_post_for_dialog);
        EXPECT_EQ(bottom->deleted_on(), temporary) << temporary;
        EXPECT_EQ(side->deleted_on(), temporary) << temporary;
    }
}

// An ellipse copy's ellipse and vector show their candidates for the
// dialog only; the mirror image's ellipse shows none.
TEST_F(D2conCircleHooks, AnEllipseCopysEllipsesAndVectorsAreHighlightedWhileTheDialogAsksForThem)
{
    Zor_object* a = ellipse_at(0, 0);
    Zor_object* b = ellipse_at(10, 0);
    // The circle is a decoy: it must not turn up among the candidates of the ellipse parameter,
    // which are a and b alone.
    Zor_object* circle = circle_at(20, 0, 1);
    Zor_object* v = shift_by(1, 1);
    ASSERT_TRUE(a && b && circle && v);
    Zor_action* copy = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_ellips_copyellips);
    Zor_action* mirror = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_ellips_mirrorellip);
    ASSERT_TRUE(copy && mirror);
    // The set in each row is expected twice: as the objects shown by PRE_ACTION and as those taken
    // back by POST_ACTION. An empty set means that neither hook reaches the display, as for calls
    // by a program and for the mirror image even in a dialog.
    struct Case {
        Zor_action* action;
        zor_node_rec* par;
        const Dbm_reason* reason;
        std::set<Zor_object*> shown;
    } cases[] = {
        {copy, &n_d2con_ellips_copyellips_e, &dbm_pre_or_post_for_dialog, {a, b}},
        {copy, &n_d2con_ellips_copyellips_v, &dbm_pre_or_post_for_dialog, {v}},
        {copy, &n_d2con_ellips_copyellips_e, &dbm_pre_or_post_for_kex, {}},
        {copy, &n_d2con_ellips_copyellips_v, &dbm_pre_or_post_for_kex, {}},
        {mirror, &n_d2con_ellips_mirrorellip_e, &dbm_pre_or_post_for_dialog, {}},
    };
    for (const Case& t : cases) {
        side_.shown.clear();
        Zor_par* par = t.action->find_par(t.par);
        ASSERT_NE(par, nullptr) << t.par->name;
        par->PRE_ACTION(t.action, t.reason);
        EXPECT_EQ(objects_shown(side_, true), t.shown) << t.par->name;
        // Nothing may be taken back while the parameter is still being asked for.
        EXPECT_TRUE(objects_shown(side_, false).empty()) << t.par->name;
        par->POST_ACTION(t.action, t.reason);
        EXPECT_EQ(objects_shown(side_, false), t.shown) << t.par->name;
    }
}

// Once the ellipse is given, a copy or mirror image made for the first
// time takes its style and axes, unless the user gave the result its own;
// the decision has switches of its own and leaves the circles' alone.
TEST_F(D2conCircleHooks, AnEllipseCopyTakesTheStyleAndAxesOfItsEllipseThatTheUserLeftOut)
{
    D23bs_styletype_rec dashed;
    dashed.set_style(D23bs_styletype_rec::style_dashed);
    // Both properties differ from the defaults of ellipse_at, so a takeover shows in the result's
    // record.
    Zor_object* source = ellipse_at(0, 0, &n_d2con_withaxes_with_axes, &dashed);
    Zor_object* circle = styled_source();
    Zor_object* v = shift_by(10, 0);
    ASSERT_TRUE(source && circle && v);
    const D2con_ellips_rec* from = zor_record_of<D2con_ellips>(source);
    ASSERT_TRUE(from->axes);
    // The rows follow those for circles, with one more at the end: a result that has its own style
    // and is also marked as loaded. There the axes are not taken either, although the user left
    // them out; compare the second row, where only the style is given and the axes are taken.
    struct Case {
        zor_node_rec* command;
        zor_node_rec* e;
        bool own_spec;
        bool loaded;
        bool spec, axes;  // the switches afterwards
    } cases[] = {
        {&n_d2con_ellips_copyellips, &n_d2con_ellips_copyellips_e, false, false, true, true},
        {&n_d2con_ellips_copyellips, &n_d2con_ellips_copyellips_e, true, false, false, true},
        {&n_d2con_ellips_copyellips, &n_d2con_ellips_copyellips_e, false, true, false, false},
        {&n_d2con_ellips_mirrorellip, &n_d2con_ellips_mirrorellip_e, false, false, true, true},
        {&n_d2con_ellips_mirrorellip, &n_d2con_ellips_mirrorellip_e, true, true, false, false},
    };
    for (const Case& t : cases) {
        // The circles' switches are on before; the ellipse leaves them so.
        Zor_action* circle_copy =
            dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_circle_copycircle);
        ASSERT_NE(circle_copy, nullptr);
        lay_out_result(circle_copy->select_result(), nullptr);
        // The decision is called directly, without a source circle and without a hook, because
        // only the circles' switches are wanted. The layout before it gives no property, so both
        // switches come out on.
        d2con_decide_prop_takeover(circle_copy, &n_d2con_circle_spec, &n_d2con_circle_axes);
        ASSERT_TRUE(d2con_take_spec() && d2con_take_axes());

        Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), t.command);
        ASSERT_NE(a, nullptr);
        Zor_object* result = a->select_result();
        ASSERT_NE(result, nullptr);
        lay_out_result(result, t.own_spec ? &n_d2con_ellips_spec : nullptr);
        // As with circles, the layout, the source and the loaded mark have to be in place before
        // POST_ACTION, which decides and copies in one go.
        a->store_object_par(source, t.e);
        if (t.loaded)
            result->set_flag(flag_just_loaded, true);
        a->find_par(t.e)->POST_ACTION(a, &dbm_pre_or_post_for_kex);
        EXPECT_EQ(d2con_take_ellips_spec(), t.spec) << t.command->name << t.own_spec << t.loaded;
        EXPECT_EQ(d2con_take_ellips_axes(), t.axes) << t.command->name << t.own_spec << t.loaded;
        // The circles' switches were on before the ellipse's hook ran. In the rows that turn an
        // ellipse switch off, a switch shared by both object types would be off here too.
        EXPECT_TRUE(d2con_take_spec() && d2con_take_axes()) << t.command->name;
        const D2con_ellips_rec* to = zor_record_of<D2con_ellips>(result);
        EXPECT_EQ(to->style.get_style() == from->style.get_style(), t.spec) << t.command->name;
        EXPECT_EQ(to->axes, t.axes) << t.command->name;
        if (t.loaded)
            result->set_flag(flag_just_loaded, false);
    }
    // A copy that already ran decides nothing more.
    Zor_object* made = d2con_create_with_pars(&n_d2con_ellips_copyellips, nullptr, 0,
                                              {{&n_d2con_ellips_copyellips_end, &n_d2con_isellips_is_elliptic_arc},
                                               {&n_d2con_ellips_copyellips_e, source},
                                               {&n_d2con_ellips_copyellips_v, v}},
                                              false, false, true);
    ASSERT_NE(made, nullptr);
    // The hook is called on the action that made the object, which has therefore run already, and
    // not on a new one.
    Zor_action* copied = made->get_is_created_by();
    copied->find_par(&n_d2con_ellips_copyellips_e)->POST_ACTION(copied, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(d2con_take_ellips_spec());
    EXPECT_FALSE(d2con_take_ellips_axes());
}
