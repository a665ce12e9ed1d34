// Create mode: menus, action groups and entries walked by queued events, the
// entry created again and again, the temporary dialog and the nested create
// dialog of one action.

#include "dia_create_fixture.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/zor_status_window.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <initializer_list>

namespace {

// The place in create mode that a test hands to the dialog by address and reads back afterwards. A
// null group lets the dialog start at the first group of the menu, and a null entry means that
// nothing is being created yet.
struct Position {
    zor_node_rec* menu = nullptr;
    zor_node_rec* group = nullptr;
    zor_node_rec* entry = nullptr;
};

// The menu of the basic module of that name.
zor_node_rec* module_menu(const char* name)
{
    // Menus of one application are siblings linked through right, and the last one has a null
    // link.
    for (zor_node_rec* m = cdl_get_menus_of_application(geo().basic); m != nullptr; m = m->right)
        if (std::strcmp(dbm_node_name(m), name) == 0)
            return m;
    // An unknown name gives null, so callers assert on the result before they navigate from it.
    return nullptr;
}

// A step of the navigation and where it should land.
struct Step {
    const char* what;
    // Filled while the list is built, so the navigation calls have all been made before the first
    // comparison. That works because each step starts from a given node and not from the result of
    // the step before.
    zor_node_rec* got;
    zor_node_rec* expected;
};
// Uses EXPECT, not ASSERT, so one wrong step does not hide the others; the text in what tells
// which step failed.
void expect_steps(std::initializer_list<Step> steps)
{
    for (const Step& step : steps)
        EXPECT_EQ(step.got, step.expected) << step.what;
}

// Two separate rings are walked. The ordinary one is basic, m_geo, m_more and back to basic; the
// temporary one is basic_temp, m_aux and back to basic_temp. The no-wrap variant gives null at the
// end of the ring, and a null start gives null instead of the first menu.
TEST(CreateMenus, ExplicitMenusOfOneKindFollowEachOtherAndWrapAround)
{
    const Geo_schema& s = geo();
    // The module's menus come first, then geo's.
    zor_node_rec* basic = module_menu("basic");
    zor_node_rec* basic_temp = module_menu("basic_temp");
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(basic_temp, nullptr);
    expect_steps({
        {"first", dia_get_first_explicit_menu(false), basic},
        {"next of the module's", dia_get_next_explicit_menu(basic), s.m_geo},
        {"next", dia_get_next_explicit_menu(s.m_geo), s.m_more},
        {"next wraps", dia_get_next_explicit_menu(s.m_more), basic},
        {"previous wraps", dia_get_previous_explicit_menu(basic), s.m_more},
        {"previous", dia_get_previous_explicit_menu(s.m_more), s.m_geo},
        {"no wrap", dia_get_next_explicit_menu_no_wrap(s.m_more), nullptr},
        {"first temporary", dia_get_first_explicit_menu(true), basic_temp},
        {"next temporary", dia_get_next_explicit_menu(basic_temp), s.m_aux},
        {"the last temporary wraps", dia_get_next_explicit_menu(s.m_aux), basic_temp},
        {"previous temporary", dia_get_previous_explicit_menu(s.m_aux), basic_temp},
        {"none", dia_get_next_explicit_menu(nullptr), nullptr},
    });
    EXPECT_EQ(dia_preselect_entry(s.g_points), nullptr) << "the preselection switch is off";
}

// The ring starts with the basic module's group and ends with og_empty, from which the next one is
// the module's group again. The step from og_shapes to og_numbers shows that an implicit group
// between them is no stop.
TEST(CreateMenus, ExplicitObjectGroupsOfEveryApplicationFollowEachOther)
{
    const Geo_schema& s = geo();
    zor_node_rec* module_group = cdl_get_objectgroups_of_application(s.basic);
    ASSERT_NE(module_group, nullptr);
    expect_steps({
        {"first", dia_get_first_explicit_objgr(), module_group},
        {"next of the module's", dia_get_next_explicit_objgr(module_group), s.og_shapes},
        {"the implicit one is passed over", dia_get_next_explicit_objgr(s.og_shapes), s.og_numbers},
        {"next wraps", dia_get_next_explicit_objgr(s.og_empty), module_group},
        {"no wrap", dia_get_next_explicit_objgr_no_wrap(s.og_empty), nullptr},
    });
}

// Each pair of typed values completes one point: (1,2), (3,4) and (5,6). Choosing the same entry
// while the next point waits for its x does not end the repetition, so three objects and three
// actions result. The final create_event meets a fourth pass that has no input yet, and that pass
// leaves nothing in the basket.
TEST_F(Create_dialog, AnEntryIsCreatedAgainAndAgainUntilAnotherEventAndCreateModeOpensWhereItWas)
{
    dia_add_mask("create_event"); // the main loop's
    post_item("act_or_obj_event", geo().a_point_xy);
    type("1");
    type("2");
    type("3");
    type("4");
    post_item("act_or_obj_event", geo().a_point_xy); // the same entry: goes on
    type("5");
    type("6");
    post("create_event");
    Position at;
    at.menu = geo().m_geo; // its first group holds point_xy
    // Taken after the mask and the queue are prepared, so the added create_event counts as part of
    // the state to be given back.
    const Dialog_snapshot before;
    dia_create_menu_dialog(&at.menu, &at.group, &at.entry, false);
    EXPECT_EQ(at.menu, geo().m_geo);
    EXPECT_EQ(at.group, geo().g_points);
    EXPECT_EQ(at.entry, nullptr) << "create_event clears the entry";
    // The dialog ends on create_event but does not take it: the event stays queued for the caller,
    // which has to accept it. Without the accept below, left_over would not be 0.
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_node(), event("create_event"));
    dia_accept_event();
    EXPECT_EQ(basket()->object_count(), 3u);
    EXPECT_EQ(basket()->action_count(), 3u);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

// Here the entry is an object type and not an action, so each typed value is a whole object: 5 and
// 6 give two numbers and the action count stays 0. The third pass is the one that create_event
// ends.
TEST_F(Create_dialog, AnObjectTypeEntryIsMadeFromItsTypedValueAgainAndAgain)
{
    dia_add_mask("create_event");
    post_item("act_or_obj_event", geo().o_number);
    type("5");
    type("6");
    post("create_event");
    Position at;
    at.menu = geo().m_geo;
    dia_create_menu_dialog(&at.menu, &at.group, &at.entry, false);
    dia_accept_event();
    ASSERT_EQ(basket()->object_count(), 2u);
    EXPECT_EQ(basket()->action_count(), 0u) << "made without actions";
    const std::string dump = geo_dump_model(basket());
    EXPECT_NE(dump.find("number val=5.0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("number val=6.0"), std::string::npos) << dump;
}

// An action with parameters is repeated until one of its questions meets another event. This one
// asks nothing, so it has no question to stop at, and one choice gives exactly one object.
TEST_F(Create_dialog, AnActionWithoutParametersIsCreatedOncePerChoice)
{
    dia_add_mask("create_event");
    post_item("act_or_obj_event", geo().a_origin);
    post("create_event");
    Position at;
    at.menu = geo().m_geo;
    dia_create_menu_dialog(&at.menu, &at.group, &at.entry, false);
    dia_accept_event();
    EXPECT_EQ(basket()->object_count(), 1u);
    EXPECT_EQ(at.entry, nullptr);
}

// Each of the four choices is wrong at a different level: group, entry, menu and sub-object type.
// The dialog takes each of them, prints its message and goes on waiting, so all four messages come
// from one run that create_event ends.
TEST_F(Create_dialog, ChoicesOutsideTheCurrentLevelAreReportedAndChangeNothing)
{
    dia_add_mask("create_event");
    post_item("actgr_event", geo().g_points);       // not in more_menu
    post_item("act_or_obj_event", geo().a_point_xy); // not in notes
    post_item("menu_event", geo().m_aux);            // a temporary menu
    post_item("sub_obj_event", geo().o_point);       // no sub-object types
    post("create_event");
    Position at;
    at.menu = geo().m_more;
    // The capture has to exist before the dialog runs, since the messages are printed during that
    // call.
    Mes_print_capture out;
    dia_create_menu_dialog(&at.menu, &at.group, &at.entry, false);
    dia_accept_event();
    for (const char* text : {"The selected actiongroup was not found in the current environment",
                             "The selected action or object was not found in the current action group",
                             "The selected menu was not found in current environment",
                             "No 'sub_object' types available for this object type"})
        EXPECT_NE(out.text().find(text), std::string::npos) << text << "\n" << out.text();
    EXPECT_EQ(at.menu, geo().m_more);
    // The group was null at the start, so g_notes is the first group of m_more; the refused choice
    // of g_points did not replace it.
    EXPECT_EQ(at.group, geo().g_notes);
    EXPECT_EQ(basket()->action_count(), 0u);
}

// The point waits for its x when the group event arrives, so its creation is given up and the same
// event then changes the group. The menu event follows and puts the dialog at the first group of
// m_more, which is g_notes again.
TEST_F(Create_dialog, AnotherMenuStartsAtItsFirstGroupAndAnotherGroupClearsTheEntry)
{
    dia_add_mask("create_event");
    post_item("act_or_obj_event", geo().a_point_xy);
    post_item("actgr_event", geo().g_notes); // ends point_xy's wait, then the group changes
    post_item("menu_event", geo().m_more);
    post("create_event");
    Position at;
    at.menu = geo().m_geo;
    dia_create_menu_dialog(&at.menu, &at.group, &at.entry, false);
    dia_accept_event();
    EXPECT_EQ(at.menu, geo().m_more);
    EXPECT_EQ(at.group, geo().g_notes);
    EXPECT_EQ(at.entry, nullptr);
    EXPECT_EQ(basket()->object_count(), 0u) << "the interrupted creation left nothing";
}

TEST_F(Create_dialog, TheTemporaryDialogCreatesFromTheTemporaryMenusAndEndsOnItsStop)
{
    post_item("act_or_obj_event", geo().a_origin);
    post("stop_temp_event");
    zor_node_rec **menu = nullptr, **group = nullptr, **entry = nullptr;
    // These are the addresses of the position that the temporary dialog itself keeps. Writing
    // through them chooses where it starts, and reading through them afterwards shows where it
    // ended.
    dia_temporary_position(&menu, &group, &entry);
    *group = *entry = nullptr;
    *menu = geo().m_aux; // after the module's temporary menu
    const Dialog_snapshot before;
    dia_temporary_dialog();
    EXPECT_EQ(*menu, geo().m_aux);
    // The group was cleared above, so the dialog has filled in the first group of m_aux.
    EXPECT_EQ(*group, geo().g_points);
    EXPECT_FALSE(dia_has_event()) << "the stop is accepted";
    EXPECT_FALSE(dia_is_temporary_dialog());
    EXPECT_EQ(basket()->object_count(), 1u);
    EXPECT_TRUE(before.unchanged());
}

TEST_F(Create_dialog, TheNestedCreateDialogOfOneActionGivesBackWhatTheOuterDialogHad)
{
    // Without an action there is nothing to ask: the call returns null and accepts a null ok
    // pointer.
    EXPECT_EQ(dia_sub_create_action(nullptr, nullptr), nullptr);
    // Set before the snapshot is taken, so the nested dialog runs with another action already in
    // place, as it would inside an outer dialog.
    dia_state().action_node = geo().a_note; // what an outer dialog holds
    type("2");
    type("3");
    const Dialog_snapshot before;
    zor_boolean ok = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_sub_create_action(geo().a_point_xy, &ok, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(geo_point(result)->pos.x, 2);
    EXPECT_TRUE(before.unchanged());
}

} // namespace

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"

namespace {

// The create dialogs with their windows' interfaces and a status line.
class Create_dialog_shown : public Create_dialog {
protected:
    // A skip in the base SetUp returns only from that function, hence the IsSkipped test before
    // any window is built. TearDown runs even then, with status still null. The dialogs are told
    // that the interface is ready last, when the status line exists and is registered.
    void SetUp() override
    {
        Create_dialog::SetUp();
        if (IsSkipped())
            return;
        dia_install_interfaces();
        status = std::make_unique<Zor_status_window>(glob_win_gw, "status_line", false, 10, false, 300, false, 300,
                                                     false, 24);
        dia_set_status_windows(status.get(), nullptr);
        dia_set_gui_ready(true);
    }
    // Undoes SetUp in reverse. The dialogs hold the status line as a plain pointer, so it is taken
    // from them before status is destroyed.
    void TearDown() override
    {
        dia_set_gui_ready(false);
        dia_set_status_windows(nullptr, nullptr);
        status.reset();
        dia_uninstall_interfaces();
        Create_dialog::TearDown();
    }
    std::unique_ptr<Zor_status_window> status;
};

// A script's "$" argument asks that parameter nested in what runs.
using Dollar = Create_dialog_shown;

// Only the "$" argument is asked: the typed 7 becomes x, while y is the 5 from the script, which
// gives the point (7,5). In the second run the cancel answers the same question, and the object
// count stays at 1.
TEST_F(Dollar, AScriptsDollarArgumentIsAskedAndACancelCreatesNothing)
{
    type("7");
    Kex_program_area area;
    Kex_symbol_rec result;
    ASSERT_EQ(area.kex_evaluate_expression("point_xy (\"$\", 5)", &result), 0);
    ASSERT_EQ(basket()->object_count(), 1u);
    Geo_point* point = geo_point(basket()->first_object());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->pos.x, 7);
    EXPECT_EQ(point->pos.y, 5);
    EXPECT_EQ(left_over(), 0);

    const uint32_t objects = basket()->object_count();
    post("cancel_event");
    Kex_symbol_rec cancelled;
    // The return value is not checked here; the test holds for the model and the queue, whatever
    // the evaluation reports for a cancel.
    area.kex_evaluate_expression("point_xy (\"$\", 5)", &cancelled);
    EXPECT_EQ(basket()->object_count(), objects);
    EXPECT_FALSE(dia_has_event()) << "the cancel belongs to the question";
}

// Forwards to the display in force and reports, in the status line, the
// first evaluation of a point at x = 7, as a command's pass reports what
// became of what it made.
class Reporting_display : public Dbm_display_interface {
public:
    // Installing hands back the display that was in force, and the destructor puts that one back.
    // Instances therefore have to end in the reverse order of their making.
    Reporting_display() : previous_(dbm_install_display(this, "tests")) {}
    ~Reporting_display() override { dbm_install_display(previous_, "tests"); }
    void uneval_object(Zor_object* o) override { next().uneval_object(o); }
    void reeval_object(Zor_object* o) override { next().reeval_object(o); }
    void uneval_family(Zor_object* o) override { next().uneval_family(o); }
    void reeval_family(Zor_object* o) override { next().reeval_family(o); }
    void suspend_redraw(zor_boolean on) override { next().suspend_redraw(on); }
    void set_executing_action(Zor_action* a) override { next().set_executing_action(a); }
    void set_active_layer(Zor_basket_rec* b) override { next().set_active_layer(b); }
    void post_model_creation(Zor_basket_rec* b) override { next().post_model_creation(b); }
    void copy_par_pick_pos(Zor_par* from, Zor_par* to) override { next().copy_par_pick_pos(from, to); }
    // The message is written before the call is passed on, during the evaluation itself and so
    // before the entry is asked again. Later evaluations have another reason and leave the status
    // line alone, as do points at another x.
    void object_evaluated(Zor_object* o, const char* reason) override
    {
        if (const Geo_point* p = geo_point(o); p != nullptr && p->pos.x == 7 && std::strcmp(reason, "first_eval") == 0)
            dia_show_message_in_status("Point at seven");
        next().object_evaluated(o, reason);
    }
    void active_basket_changing(Zor_basket_rec* b, zor_boolean before) override
    {
        next().active_basket_changing(b, before);
    }
    void attrib_changed(Zor_object* o) override { next().attrib_changed(o); }

private:
    // The display before, or the object system's own without one.
    Dbm_display_interface& next() { return previous_ != nullptr ? *previous_ : plain_; }
    // Not owned; it may be null, and then next() falls back on plain_, so the forwarding methods
    // have a target in both cases.
    Dbm_display_interface* previous_;
    Dbm_display_interface plain_;
};

// The values 7 and 1 make the point (7,1), and its first evaluation writes the message. The dialog
// then starts a second pass, which asks x until create_event ends it. The label is read after that
// pass, so the message must have outlived both the new question and its end.
TEST_F(Create_dialog_shown, WhatAPassReportedStaysWhileTheEntryIsAskedAgain)
{
    const Reporting_display reporting;
    // The label text comes as a copy that the caller releases with free. A null text is read as an
    // empty string, so the comparisons below need no case of their own.
    auto label = [&] {
        char* text = status->get_label_text();
        std::string shown = text != nullptr ? text : "";
        std::free(text);
        return shown;
    };
    // The mask must let create_event through, or the second pass would have nothing to end it.
    dia_add_mask("create_event");
    type("7");
    type("1");
    // The next pass waits for x when create mode is chosen.
    post("create_event");
    dia_create_act_or_obj(geo().a_point_xy);
    dia_accept_event();
    EXPECT_EQ(basket()->object_count(), 1u);
    EXPECT_EQ(label(), "Point at seven");
    // The next good input takes it away.
    dia_add_mask("text_event");
    type("3");
    // The value is made from the type node below parameter x, so the text is read as that
    // parameter's type. The read happens outside the create dialog, which is why the test has put
    // text_event in the mask itself.
    std::unique_ptr<Zor_value> read(dbm_new_value(geo().par(geo().a_point_xy, "x")->down));
    zor_boolean ok = false;
    EXPECT_TRUE(dia_read_value_from_text(read.get(), &ok));
    EXPECT_EQ(label(), "");
}

} // namespace
