// The dialogs' shared services on the test schema: labels, look-ups in the
// parameter trees, star walks, victims, the expanded display, the modifier
// filter, and the pending optionals that become the model's defaults.

#include <gtest/gtest.h>

#include "dia_test_actions.h"
#include "dia_test_factory.h"
#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "dbm/dbm_marker.h"
#include "frame/zor_column_window.h"
#include "runtime/mes_print.h"

#include <X11/X.h>
#include <Xm/ToggleB.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every test in this fixture starts from an empty global basket with a new model in it and the
// dialog interfaces installed. Batch mode, the column windows, the pending optionals and the
// journal are process-wide state, so whatever a test changes there has to be undone in TearDown.
class Support : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before geo_new_model, because the new model has to be built in the
        // basket the test goes on to use.
        dbm_reset_global_basket();
        fut_batch = true;
        model = geo_new_model();
        dia_install_interfaces();
    }
    void TearDown() override
    {
        // The list of pending optionals is held by the dialog code, not by the fixture. An entry
        // left over from one test would change the counts the next one expects.
        dia_clear_pending_optionals();
        // A test may register a column that is a local variable of its body. That object is gone
        // once the body ends, so the registration must not last into the next test.
        dia_set_column_windows(nullptr, nullptr, nullptr, nullptr);
        dia_uninstall_interfaces();
        // Closes a journal still open because a failed ASSERT left the test body before its own
        // close.
        dbm_close_protocol();
    }

    static Kex_symbol_rec real(double v)
    {
        Kex_symbol_rec c;
        c.set_real(v);
        return c;
    }
    static Kex_symbol_rec object(Zor_object* o)
    {
        Kex_symbol_rec c;
        c.set_object(&kex_zor_object_type, o);
        return c;
    }
    static Kex_symbol_rec group(std::vector<Zor_object*> objects)
    {
        // The cell is first made an empty group, then each object is appended in the order given.
        // Tests rely on that order when they walk the repetition filled from it.
        Kex_symbol_rec c;
        kex_init_group_return(&c);
        for (Zor_object* o : objects)
            kex_store_group_object(&c, &kex_zor_object_type, o);
        return c;
    }
    // Runs an action node as a program calls it; the action that ran (the
    // creator of its result, or the void action itself).
    static Zor_action* run(zor_node_rec* node, std::vector<Kex_symbol_rec> args, Zor_object** result_object = nullptr)
    {
        // The node is wrapped in a symbol cell because the interpreter's entry point takes its
        // action that way. The arguments go in as a plain array, and the result cell comes back
        // carrying the identifier from which the action is found.
        Kex_symbol_rec cell;
        cell.set_object(&pcl_action_node_type, node);
        Kex_symbol_rec result;
        // Holds back the messages printed during the run until the function returns, so a test
        // that captures output itself does not get them mixed in.
        Mes_print_capture quiet;
        pcl_run_action_node(&cell, args.data(), int(args.size()), &result);
        Pcl_action_identifier* id = pcl_get_action_identifier(&result);
        if (id == nullptr)
            return nullptr;
        // Written only when the run gave an identifier. On the early return above, the caller's
        // pointer keeps its old value, so callers such as point() set it to null first.
        if (result_object != nullptr)
            *result_object = id->object;
        // An action with a result object is reached through that object's creator. Without an
        // object, or with one that has no creator, the action is looked up by its unique number in
        // the active basket, which may also yield null.
        if (id->object != nullptr && id->object->get_is_created_by() != nullptr)
            return id->object->get_is_created_by();
        return dbm_get_active_basket()->find_action_by_id(id->unique_nr);
    }
    static Zor_object* point(double x, double y)
    {
        // Stays null if the action fails, so a caller sees a null point rather than a stray
        // pointer.
        Zor_object* p = nullptr;
        run(geo().a_point_xy, {real(x), real(y)}, &p);
        return p;
    }
    // Looks an action up by its schema name, for the actions these tests do not reach through a
    // member of geo(). The result goes straight into geo().par, so the name must match the schema
    // exactly.
    static zor_node_rec* action_node(const char* name) { return dbm_find_node(appl_actions_of_application, name); }

    Zor_object* model = nullptr;
};

TEST_F(Support, LabelsComeFromTheNodeKindAndAnythingElseIsReported)
{
    const zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    struct Case {
        const zor_node_rec* node;
        bool valid;
        std::string label;
    };
    // One row for each kind of node: three that have a label, then an action and a null node,
    // which must both give an empty label, a false flag and a message.
    const std::vector<Case> cases = {
        {geo().v_real, true, "real"},  // a value: its name
        {geo().ov_pos, true, "pos"},   // an objval: the catalogue text, its name by default
        {x, true, "x"},                // a parameter
        {geo().a_point_xy, false, ""}, // an action has no label
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        Mes_print_capture out;
        // Starts as the opposite of the expected flag, so the check below fails if the call leaves
        // it untouched.
        bool valid = !c.valid;
        EXPECT_EQ(dia_node_label(c.node, &valid), c.label) << dbm_node_name(c.node);
        EXPECT_EQ(valid, c.valid) << dbm_node_name(c.node);
        // Compares two truth values: the message must appear for an invalid node and must be
        // absent for a valid one.
        EXPECT_EQ(out.text().find("No valid 'node'") != std::string::npos, !c.valid) << out.text();
    }
    // Without its own prompt a parameter's prompt is its label.
    EXPECT_EQ(dia_par_prompt(const_cast<zor_node_rec*>(x), nullptr, dia_action_mode, nullptr, nullptr), "x");
}

TEST_F(Support, TheObjectTypeOfAParameterIsFoundThroughStarsAndAlternatives)
{
    zor_node_rec* mid = action_node("point_mid");
    zor_node_rec* alt = action_node("point_alt");
    zor_node_rec* seq = action_node("point_seq");
    EXPECT_EQ(dia_par_object_type(geo().par(geo().a_point_offset, "p")), geo().o_point);
    // The repetition itself has no object type; the answer comes from the element below it.
    EXPECT_EQ(dia_par_object_type(geo().par(mid, "pts")), geo().o_point);
    EXPECT_EQ(dia_par_object_type(geo().par(alt, "src")), geo().o_point); // its first alternative
    EXPECT_EQ(dia_par_object_type(geo().par(seq, "s")), nullptr);        // a sequence of values
    EXPECT_EQ(dia_par_object_type(geo().par(geo().a_point_offset, "d")), nullptr);

    zor_node_rec* segment_of = action_node("segment_of");
    // The search takes the head of a parameter chain, not the action, and returns the first
    // parameter whose object type fits, or null when none does.
    zor_node_rec* first = cdl_get_pars_of_action(segment_of);
    EXPECT_EQ(dia_find_par_for_type(first, geo().o_point), geo().par(segment_of, "a"));
    EXPECT_EQ(dia_find_par_for_type(first, geo().o_number), nullptr);
    EXPECT_EQ(dia_find_par_for_type(cdl_get_pars_of_action(geo().a_point_offset), geo().o_point),
              geo().par(geo().a_point_offset, "p"));

    EXPECT_FALSE(dia_alt_all_selectable_objects(geo().par(alt, "src"))); // one alternative is a value
    // False as well for a parameter that is no alternative at all, so a caller need not test the
    // kind first.
    EXPECT_FALSE(dia_alt_all_selectable_objects(geo().par(geo().a_point_offset, "p")));
}

TEST_F(Support, PropertiesAndEnumerationFieldsOfTheSchema)
{
    // Properties form a chain linked through `right`: the first is target, the one after it is
    // tag.
    zor_node_rec* target = cdl_get_properties_of_object(geo().o_marker);
    ASSERT_NE(target, nullptr);
    zor_node_rec* tag = target->right;
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(dia_is_property_of_type(target, geo().o_marker));
    EXPECT_TRUE(dia_is_property_of_type(tag, geo().o_marker));
    EXPECT_FALSE(dia_is_property_of_type(target, geo().o_point));

    zor_node_rec* fast = cdl_get_enum_fields_of_enum(geo().en_mode);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(dia_first_explicit_enum_field(tag), fast);
    // Marks the first field implicit for a moment, so the look-up has to step on to its right
    // neighbour. The attribute sits on the schema node, not on an object, so it is taken off again
    // two lines below. The check in between is an EXPECT, which does not leave the test early.
    dbm_node_set_attribute(fast, att_enum_field_implicit, true);
    EXPECT_EQ(dia_first_explicit_enum_field(tag), fast->right);
    dbm_node_set_attribute(fast, att_enum_field_implicit, false);
    EXPECT_EQ(dia_first_explicit_enum_field(target), nullptr); // not an enumeration parameter
}

TEST_F(Support, TheStarWalkCountsUpAndRestartsAtTheFirstEntry)
{
    Zor_object* a = point(1, 0);
    Zor_object* b = point(2, 0);
    Zor_object* c = point(3, 0);
    zor_node_rec* mid = action_node("point_mid");
    // One group argument fills the whole repetition: the action gets a single star parameter with
    // three entries, a, b and c.
    Zor_action* action = run(mid, {group({a, b, c})});
    ASSERT_NE(action, nullptr);
    Zor_par* star = action->find_par(geo().par(mid, "pts"));
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(star->is_starpar());

    int count = 40;
    dia_count_par_values(star, &count);
    EXPECT_EQ(count, 43); // added to what was there

    // The walk overwrites the counter when it starts: with a null entry it returns the first one
    // and sets the count to 1, whatever it held before. The count above, in contrast, adds to it.
    count = 7;
    Zor_par* e = dia_next_star_value(nullptr, star, &count);
    EXPECT_EQ(count, 1);
    std::vector<Zor_object*> seen;
    // The entry is noted before each step. The steps lead to b with count 2, c with 3, back to a
    // with 1, and b with 2, so four rounds see a, b, c, a and end at count 2.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(e->get_object());
        e = dia_next_star_value(e, star, &count);
    }
    EXPECT_EQ(seen, (std::vector<Zor_object*>{a, b, c, a}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(dia_next_star_value(nullptr, nullptr, &count), nullptr);
}

TEST_F(Support, OnlyTheObjectOfAVictimParameterIsAVictim)
{
    Zor_object* p = point(1, 2);
    Zor_object* q = point(3, 4);
    run(geo().a_point_shift, {object(p), real(1)});
    ASSERT_EQ(p->get_is_manip_by().size(), 1u);
    // A manipulated object lists the parameters that manipulate it, not the actions. The shift is
    // reached as the owner of the single entry, which is why the size is asserted first.
    Zor_action* shift = p->get_is_manip_by()[0]->get_owner();
    ASSERT_NE(shift, nullptr);
    // With a null parameter the whole action is searched for a victim parameter holding the
    // object; further down the same question is put for one given parameter.
    EXPECT_TRUE(dia_is_victim_object(nullptr, dia_action_mode, p, shift));
    EXPECT_FALSE(dia_is_victim_object(nullptr, dia_action_mode, q, shift));
    Zor_par* victim = shift->find_par(geo().par(geo().a_point_shift, "p"));
    EXPECT_TRUE(dia_is_victim_object(victim, dia_action_mode, p, shift));

    // The object parameter of an offset is no victim.
    Zor_object* r = nullptr;
    Zor_action* offset = run(geo().a_point_offset, {object(q), real(1)}, &r);
    ASSERT_NE(offset, nullptr);
    EXPECT_FALSE(dia_is_victim_object(nullptr, dia_action_mode, q, offset));
    EXPECT_FALSE(dbm_traverse_is_stopped()); // a found victim leaves no stopped walk behind
}

TEST_F(Support, WithoutAMarkedParameterEveryParameterNodeIsCollapsed)
{
    zor_node_rec* mid = action_node("point_mid");
    zor_node_rec* pts = geo().par(mid, "pts");
    // The node of the repetition's element. It carries its own expand attribute, separate from
    // that of the repetition.
    zor_node_rec* pt = cdl_get_par_of_star(pts);
    dia_expand_par_node(pts);
    dia_expand_par_node(pt);
    // Makes sure there is something to collapse; otherwise the two checks at the end would pass
    // without any work done.
    EXPECT_TRUE(dbm_node_has_attribute(pt, att_par_expand));
    Zor_action* action = run(mid, {group({point(1, 1)})});
    ASSERT_NE(action, nullptr);
    // The action was just created and none of its parameters has been marked as expanded, so the
    // call has nothing to open and only clears the attributes on the nodes.
    dia_expand_to_marked_par(action);
    EXPECT_FALSE(dbm_node_has_attribute(pts, att_par_expand));
    EXPECT_FALSE(dbm_node_has_attribute(pt, att_par_expand));
}

TEST(SupportKeys, Mod1IsAModifierExceptForTheRussianLayout)
{
    // In X11 the masks for Shift, Lock, Control and Mod1 are 1, 2, 4 and 8. Together they make 15,
    // and 7 without Mod1. Mod2 and the mouse button are set as well, to show that they are
    // filtered out.
    const unsigned all = ShiftMask | LockMask | ControlMask | Mod1Mask | Mod2Mask | Button1Mask;
    struct Case {
        const char* language;
        unsigned expected;
    };
    // Only the exact name "Ru" drops Mod1: "Rus" keeps it, and so does a missing language.
    for (const Case& c : {Case{"En", 15u}, Case{"De", 15u}, Case{nullptr, 15u}, Case{"Rus", 15u}, Case{"Ru", 7u}})
        EXPECT_EQ(dia_key_modifiers(all, c.language), c.expected) << (c.language ? c.language : "none");
}

// A parameter column without a widget that counts how often it is drawn.
class Counting_column : public Zor_column_window {
public:
    Counting_column() : Zor_column_window(nullptr, "pars", false, 0, false, 0, 48, 48, 1, 4, 2, false) {}
    // Replaces the drawing altogether, so a column built with a null widget can be redrawn; only
    // the number of calls is kept.
    void redraw() override { ++redraws; }
    int redraws = 0;
};

TEST_F(Support, APendingOptionalBecomesTheModelsDefaultOnceItsParameterIsSet)
{
    const std::string journal = ::testing::TempDir() + "/pending_optionals.kex";
    // The journal has to be open before the optional is stored, since the test later looks for the
    // command written at that moment.
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
    Counting_column column;
    int& redraws = column.redraws;
    dia_set_column_windows(nullptr, nullptr, &column, nullptr);
    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    Zor_basket_rec* m = dbm_get_active_basket()->get_model();

    dia_set_pending_optional(d, true);
    dia_set_pending_optional(d, true); // listed once
    EXPECT_TRUE(dbm_node_has_attribute(d, att_par_hatch_optional));
    EXPECT_EQ(dbm_nodelist_count(dia_pending_optionals()), 1);
    // Setting the same mark twice gives one list entry but two redraws: the column is drawn on
    // each call, not only on a change.
    EXPECT_EQ(redraws, 2);

    Zor_action* offset = run(geo().a_point_offset, {object(point(0, 0)), real(2.5)});
    ASSERT_NE(offset, nullptr);
    // Storing takes the value 2.5 of d from the finished action, makes it the model's default,
    // removes d from the pending list and clears its hatch mark. The column is drawn once more,
    // which brings the count from 2 to 3.
    dia_store_pending_optionals(offset, cdl_get_pars_of_action(geo().a_point_offset), false);
    EXPECT_EQ(dia_pending_optionals(), nullptr);
    EXPECT_FALSE(dbm_node_has_attribute(d, att_par_hatch_optional));
    EXPECT_EQ(redraws, 3);
    Dbm_optional_found found;
    ASSERT_TRUE(dbm_optional_set_for_model(d, m, &found));
    ASSERT_NE(found.value, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<Geo_real*>(found.value)->v, 2.5);

    // Switching the mark off switches the model's optional off again.
    dia_set_pending_optional(d, true);
    dia_set_pending_optional(d, false);
    EXPECT_EQ(dia_pending_optionals(), nullptr);
    EXPECT_FALSE(dbm_node_has_attribute(d, att_par_hatch_optional));
    EXPECT_FALSE(dbm_optional_is_set_for_model(d, m));

    // Closed before reading, so that everything written to the journal is in the file.
    dbm_close_protocol();
    std::ifstream in(journal);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("set_optional_on ("), std::string::npos) << text.str();
    std::remove(journal.c_str());
}

// While an action is being made there is no action yet: the store finds the
// parameter among those the dialog holds. A node whose schema names no
// optional level takes the model's from then on (the next creation skips it).
TEST_F(Support, APendingOptionalOfAnActionBeingMadeIsStoredFromTheDialogsParameters)
{
    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    const uint32_t levels = att_par_model_optional | att_par_user_cfg_optional | att_par_system_cfg_optional;
    const bool had = dbm_node_has_attribute(d, att_par_model_optional);
    dbm_node_set_attribute(d, levels, false);
    Zor_basket_rec* m = dbm_get_active_basket()->get_model();

    Zor_action* offset = run(geo().a_point_offset, {object(point(0, 0)), real(4.0)});
    ASSERT_NE(offset, nullptr);
    dia_set_pending_optional(d, true);
    // With a null action there are no parameters to search, so the entry must survive for a later
    // store instead of being dropped.
    dia_store_pending_optionals(nullptr, cdl_get_pars_of_action(geo().a_point_offset), false);
    EXPECT_EQ(dbm_nodelist_count(dia_pending_optionals()), 1) << "no action, no parameters: nothing to store";
    // This form takes the parameter list itself instead of an action. The list of a finished
    // offset stands in for the one a dialog holds while it is still asking.
    dia_store_pending_optionals_of(offset->get_pars(), cdl_get_pars_of_action(geo().a_point_offset), false);
    EXPECT_EQ(dia_pending_optionals(), nullptr);
    EXPECT_FALSE(dbm_node_has_attribute(d, att_par_hatch_optional));
    Dbm_optional_found found;
    ASSERT_TRUE(dbm_optional_set_for_model(d, m, &found));
    ASSERT_NE(found.value, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<Geo_real*>(found.value)->v, 4.0);
    EXPECT_TRUE(dbm_node_has_attribute(d, att_par_model_optional));

    // The node is no longer pending here. Switching it off must still remove the model's default,
    // not just a list entry.
    dia_set_pending_optional(d, false);
    EXPECT_FALSE(dbm_optional_is_set_for_model(d, m));
    dbm_node_set_attribute(d, att_par_model_optional, had);
}

TEST_F(Support, AnUnsetPendingParameterStaysPendingUnlessTheStoreIsForced)
{
    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    // This action has only x and y, so it offers no parameter for the pending node d.
    Zor_action* xy = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(xy, nullptr);
    dia_set_pending_optional(d, true);
    // The action has no parameter of that node: nothing happens, even forced.
    dia_store_pending_optionals(xy, cdl_get_pars_of_action(geo().a_point_offset), true);
    EXPECT_EQ(dbm_nodelist_count(dia_pending_optionals()), 1);
    // Nodes outside the walked chain are left alone.
    Zor_action* offset = run(geo().a_point_offset, {object(point(0, 0)), real(1)});
    ASSERT_NE(offset, nullptr);
    // The parameter chain given decides which pending nodes are looked at. The offset does hold d,
    // but the chain is that of another action, so d is skipped even with force.
    dia_store_pending_optionals(offset, cdl_get_pars_of_action(geo().a_point_xy), true);
    EXPECT_EQ(dbm_nodelist_count(dia_pending_optionals()), 1);
    EXPECT_TRUE(dbm_node_has_attribute(d, att_par_hatch_optional));
    // Unset, it stays pending; forced, it is dropped without an optional.
    Zor_par* par = offset->find_par(d);
    ASSERT_NE(par, nullptr);
    // The parameter still exists but counts as having no value, unlike the first case, where the
    // action had no such parameter at all.
    par->set_value_set(false);
    dia_store_pending_optionals(offset, cdl_get_pars_of_action(geo().a_point_offset), false);
    EXPECT_EQ(dbm_nodelist_count(dia_pending_optionals()), 1);
    dia_store_pending_optionals(offset, cdl_get_pars_of_action(geo().a_point_offset), true);
    EXPECT_EQ(dia_pending_optionals(), nullptr);
    EXPECT_FALSE(dbm_node_has_attribute(d, att_par_hatch_optional));
    EXPECT_FALSE(dbm_optional_is_set_for_model(d, dbm_get_active_basket()->get_model()));
    par->set_value_set(true);
}

} // namespace

namespace {

// Distinct made-up addresses, 0x5040 for 1 and 0x5140 for 5. They serve only as keys and stored
// values and must never be passed to a call that reads the widget.
Widget fake_widget(int n) { return reinterpret_cast<Widget>(0x5000 + 64 * n); }

TEST(SupportForms, AFormsEntriesAreKeptUnderItsWidgetUntilDetached)
{
    zor_node_rec* combined = reinterpret_cast<zor_node_rec*>(0x7000); // only stored, never read
    // The form comes first, followed by its combined parameter, cancel widget and separator. The
    // second form leaves out two of them, which must read back as null.
    dia_attach_form_data(fake_widget(1), combined, fake_widget(2), fake_widget(3));
    dia_attach_form_data(fake_widget(4), nullptr, fake_widget(5), nullptr);
    EXPECT_EQ(dia_form_combined_par(fake_widget(1)), combined);
    EXPECT_EQ(dia_form_cancel_widget(fake_widget(1)), fake_widget(2));
    EXPECT_EQ(dia_form_separator_widget(fake_widget(1)), fake_widget(3));
    EXPECT_EQ(dia_form_combined_par(fake_widget(4)), nullptr); // not given
    EXPECT_EQ(dia_form_cancel_widget(fake_widget(4)), fake_widget(5));

    dia_detach_form_data(fake_widget(1));
    EXPECT_EQ(dia_form_combined_par(fake_widget(1)), nullptr);
    EXPECT_EQ(dia_form_cancel_widget(fake_widget(1)), nullptr);
    EXPECT_EQ(dia_form_cancel_widget(fake_widget(4)), fake_widget(5)); // another form's stay
    dia_detach_form_data(fake_widget(4));
    // The heap is shared by all forms, so it is empty only after both have been detached. A form
    // left attached by another test would also show up here.
    EXPECT_EQ(glob_kex_form_heap.count(), 0u);
}

TEST(SupportForms, AToggleStoresItsValueOnlyWhenSwitchedOn)
{
    int chosen = -1;
    // The record pairs the address of the variable with the value this button stands for. The
    // variable starts at -1, so a wrong store would be noticed.
    dia_toggle_store_rec record{&chosen, 3};
    XmToggleButtonCallbackStruct call{};
    call.set = XmUNSET;
    // In a Motif radio box the button that goes off gets its value-changed callback too. If it
    // stored its value regardless, it could overwrite the choice just made.
    dia_toggle_store_value_cb(nullptr, &record, &call);
    EXPECT_EQ(chosen, -1);
    call.set = XmSET;
    dia_toggle_store_value_cb(nullptr, &record, &call);
    EXPECT_EQ(chosen, 3);
}

} // namespace

namespace {

// Records which form of each operation it received.
class Recording_par : public Zor_par {
public:
    std::vector<std::string> calls;
    void CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean& ok) override
    {
        calls.push_back("check_par");
        // Answers with a failure, so the test can tell that the flag set here reaches the caller.
        ok = false;
    }
    // The comma operator notes the call and then gives the result. The two overloads answer
    // differently, true for an action and false for an object, so the return value also shows
    // which one ran.
    zor_boolean SELECT(Zor_action*) override { return calls.push_back("select_par"), true; }
    zor_boolean SELECT(Zor_object*) override { return calls.push_back("select_prop"), false; }
    void INIT_VAL_PAR(Zor_action*) override { calls.push_back("init_val_par"); }
    void INIT_VAL_PROP(Zor_object*) override { calls.push_back("init_val_prop"); }
    void INIT_OBJ_PAR(Zor_action*) override { calls.push_back("init_obj_par"); }
    void INIT_OBJ_PROP(Zor_object*) override { calls.push_back("init_obj_prop"); }
};

TEST(SupportDispatch, EachOperationGoesToTheActionOrThePropertyForm)
{
    Recording_par par;
    zor_boolean ok = true;
    // Action and object are both null throughout this test, so only the mode can decide which form
    // is called.
    dia_par_check(&par, dia_action_mode, nullptr, nullptr, &dbm_check_for_dialog, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dia_par_select(&par, dia_action_mode, nullptr, nullptr));
    EXPECT_FALSE(dia_par_select(&par, dia_object_mode, nullptr, nullptr));
    dia_par_init_value(&par, dia_action_mode, nullptr, nullptr);
    dia_par_init_value(&par, dia_object_mode, nullptr, nullptr);
    dia_par_init_object(&par, dia_action_mode, nullptr, nullptr);
    dia_par_init_object(&par, dia_object_mode, nullptr, nullptr);
    ok = true;
    dia_par_check(&par, dia_object_mode, nullptr, nullptr, &dbm_check_for_dialog, &ok); // no object: no check
    EXPECT_TRUE(ok);
    // Compares the order as well as the names. A single check entry shows that the last call, in
    // object mode without an object, never reached the parameter.
    EXPECT_EQ(par.calls, (std::vector<std::string>{"check_par", "select_par", "select_prop", "init_val_par",
                                                   "init_val_prop", "init_obj_par", "init_obj_prop"}));
}

} // namespace

namespace {

TEST(SupportExpansion, TheInnermostAlternativeOfTheMarkedParameterOpensAndClosesWithItsEntries)
{
    // This test does not use the fixture, so it resets the basket and makes a model itself;
    // without that, the actions run below would have nowhere to live.
    dbm_reset_global_basket();
    geo_new_model();
    zor_node_rec* alt = geo().par(geo().a_point_either, "e");
    // The branches of an alternative are chained through `right`: first the point, then the
    // number.
    zor_node_rec* e_point = cdl_get_pars_of_alt(alt);
    zor_node_rec* e_number = e_point->right;
    Zor_object* a = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_action* action = dia_test_run_action(geo().a_point_either, {dia_test_object(a)});
    ASSERT_NE(action, nullptr);
    // Reads the attribute afresh at each call, always in the order alternative, point branch,
    // number branch, so the vectors below can be compared by position.
    auto expanded = [&] {
        return std::vector<bool>{bool(dbm_node_has_attribute(alt, att_par_expand)),
                                 bool(dbm_node_has_attribute(e_point, att_par_expand)),
                                 bool(dbm_node_has_attribute(e_number, att_par_expand))};
    };
    // Nothing marked: the action's parameter nodes are collapsed whatever is asked.
    dbm_node_set_attribute(alt, att_par_expand, true);
    dia_expand_alternative_to_marked_par(action, e_point, true);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false, false}));

    // This mark is on the action's own parameter, not on the schema node. It tells the call which
    // alternative is meant; the node attributes are the result.
    action->get_pars()->set_expanded(true);
    dia_expand_alternative_to_marked_par(action, e_point, true);
    EXPECT_EQ(expanded(), (std::vector<bool>{true, true, true}));
    // Either branch will do to name the alternative: it was opened through the point branch and is
    // closed here through the number branch, and all three nodes follow.
    dia_expand_alternative_to_marked_par(action, e_number, false);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false, false}));
    // A node outside every alternative changes nothing.
    dia_expand_alternative_to_marked_par(action, geo().par(geo().a_point_xy, "x"), true);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false, false}));
    action->get_pars()->set_expanded(false);
}

} // namespace

namespace {

// A marker whose note records the node events it is sent, in order with the
// marker's own.
std::vector<std::string> node_events;

class Answering_note : public Geo_text {
public:
    // Set by the test before each call, so the note's answer can differ from the fixed one of its
    // marker.
    zor_boolean answer = false;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        node_events.push_back(std::string("note ") + dbm_node_name(node) + (data != nullptr ? " data" : ""));
        return answer;
    }
};

class Answering_marker : public Geo_marker {
public:
    using Geo_marker::Geo_marker;
    // A member of the marker, so it lives exactly as long as the marker does. The marker hands it
    // out as its object value whichever node is asked for.
    Answering_note answering;
    Zor_value* GET_OBJVAL(zor_node_rec*) override { return &answering; }
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        node_events.push_back(std::string("marker ") + dbm_node_name(node) + (data != nullptr ? " data" : ""));
        return true; // the object's own answer does not count
    }
};

TEST_F(Support, ANodeEventGoesToTheObjectThenToItsFirstObjectValueWhichAnswers)
{
    // Has to stand before the creation: through it dbm_create_object builds an Answering_marker
    // for this type, and the cast on the next line depends on that.
    Dia_test_factory<Answering_marker> answering(geo().o_marker);
    auto* m = static_cast<Answering_marker*>(dbm_create_object(dbm_get_active_basket(), geo().o_marker));
    zor_node_rec* son = geo().basic_event("sel_show_son_event");
    ASSERT_NE(son, nullptr);
    // Only its address matters: passed as the event's data, it must reach both receivers, which
    // then add " data" to their entries.
    int group = 0;
    // The marker answers true both times. The result still follows the note, false and then true,
    // so the marker's own answer cannot be what is returned.
    for (const zor_boolean answer : {false, true}) {
        node_events.clear();
        m->answering.answer = answer;
        EXPECT_EQ(dia_send_node_event_to_object_and_objval(m, son, &group), answer);
        EXPECT_EQ(node_events,
                  (std::vector<std::string>{"marker sel_show_son_event data", "note sel_show_son_event data"}));
    }
    // A null object is accepted and simply gives false.
    EXPECT_FALSE(dia_send_node_event_to_object_and_objval(nullptr, son, &group));
    // A type without object values: only the object hears it, and it does not count.
    Zor_object* user = dbm_create_object(dbm_get_active_basket(), geo().o_user);
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(dia_send_node_event_to_object_and_objval(user, son, &group));
}

} // namespace

namespace {

TEST_F(Support, WithoutPopupsAChoiceMessageIsReportedAndNothingIsChosen)
{
    Mes_print_capture out;
    // The placeholder is filled in before the message is reported, giving "Delete p1?", and the
    // button texts stay in it. The return value 0 stands for no choice, so a caller must not take
    // it for one of the buttons.
    EXPECT_EQ(dia_popup_choice_message(nullptr, 7, MES_QUESTION, "Delete %s?[Yes][No]", "p1"), 0);
    EXPECT_NE(out.text().find("Delete p1?[Yes][No]"), std::string::npos) << out.text();
}

} // namespace
