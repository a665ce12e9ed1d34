// The window commands of the menu programs without a display: the entry
// switches reach the basic module's menu program with the right element and
// state, button 3 on the layer line runs the layer status entry once, the
// built-ins check their arguments, and editing the last object posts its
// events in order or says why not.

#include <gtest/gtest.h>

#include "../module_beside.h"
#include "menu_test_functions.h"

#include "frame_menu/dui_kex_form.h"
#include "frame_menu/dui_menu.h"

#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"

#include "dbm/dbm.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_value.h"
#include "dialog/dia_state.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

// A basic menu program that only tells what reaches it.
const char* const recording_menu_program = R"(
function change_enabled(name, on)
  `change_enabled ` [name] ` ` [on] nl
end
function execute_callback(name)
  `execute_callback ` [name] nl
  layer_status()
end
)";

class MenuCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_test_register_module();
        dui_register_form_functions();
        fut_set_install_dir((std::string(ZOR_TEST_DATA) + "/install").c_str());
        area = std::make_unique<Kex_program_area>();
        ASSERT_EQ(area->load_text(recording_menu_program), 0);
        area->execute();
        glob_applic_array().set_menubar(0, area.get());
    }
    void TearDown() override { glob_applic_array().set_menubar(0, nullptr); }

    std::unique_ptr<Kex_program_area> area;
};

TEST_F(MenuCommands, EverySwitchEvaluatesItsElementInTheBasicMenuProgram)
{
    struct Case {
        void (*set)(zor_boolean);
        const char* element;
    };
    const Case cases[] = {
        {dui_set_edit_uda_def_button, "edit_uda_definition_widget"},
        {dui_set_abort_uda_def_button, "abort_uda_definition_widget"},
        {dui_set_close_uda_def_button, "close_uda_definition_widget"},
        {dui_set_init_uda_def_button, "init_uda_definition_widget"},
        {dui_set_edit_udot_def_button, "edit_udot_definition_widget"},
        {dui_set_abort_udot_def_button, "abort_udot_definition_widget"},
        {dui_set_close_udot_def_button, "close_udot_definition_widget"},
        {dui_set_init_udot_def_button, "init_udot_definition_widget"},
        {dui_set_layer_status_button, "lay_status_widget"},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            Mes_print_capture out;
            c.set(on);
            EXPECT_EQ(out.text(), std::string("change_enabled ") + c.element + (on ? " true\n" : " false\n"));
        }
    }
}

TEST_F(MenuCommands, WithoutABasicMenuProgramTheSwitchesDoNothing)
{
    glob_applic_array().set_menubar(0, nullptr);
    Mes_print_capture out;
    dui_set_layer_status_button(false);
    dui_call_layer_status_callback();
    EXPECT_FALSE(dui_evaluate_in_basic_menu("change_enabled ( \"x\",true  )"));
    EXPECT_EQ(out.text(), "");
}

XEvent button_event(int type, unsigned int button)
{
    XEvent event{};
    event.type = type;
    event.xbutton.button = button;
    return event;
}

TEST_F(MenuCommands, ButtonThreeOnTheLayerLineRunsTheEntryWithTheEntrySwitchedOff)
{
    XEvent press = button_event(ButtonPress, Button3);
    Mes_print_capture out;
    layer_button3_click_eh(nullptr, nullptr, &press, nullptr);
    EXPECT_EQ(out.take(), "change_enabled lay_status_widget false\n"
                          "execute_callback lay_status_widget\n"
                          "layer status program, shown: true\n"
                          "change_enabled lay_status_widget true\n");
    EXPECT_FALSE(glob_layer_status_form_is_shown);

    // Other buttons, releases and a press while the program runs do nothing.
    for (XEvent other : {button_event(ButtonPress, Button1), button_event(ButtonRelease, Button3)}) {
        layer_button3_click_eh(nullptr, nullptr, &other, nullptr);
        EXPECT_EQ(out.take(), "");
    }
    glob_layer_status_form_is_shown = true;
    layer_button3_click_eh(nullptr, nullptr, &press, nullptr);
    glob_layer_status_form_is_shown = false;
    EXPECT_EQ(out.take(), "");
}

TEST_F(MenuCommands, BuiltInsRefuseArguments)
{
    struct Case {
        const char* call;
        const char* usage;
    };
    const Case cases[] = {
        {"layer_status(1)", "layer_status ()"},
        {"edit_last_obj(1)", "edit_last_obj ()"},
        {"quick_edit(\"x\")", "quick_edit ()"},
        // The function keys are in the same table.
        {"add_function_key(1)", "add_function_key ( <menu>, \"<modifier>\", \"<key>\", \"<action_name>\" )"},
    };
    for (const Case& c : cases) {
        Kex_program_area program;
        ASSERT_EQ(program.load_text(c.call), 0);
        Mes_print_capture out;
        EXPECT_NE(program.execute(), 0) << c.call;
        EXPECT_NE(out.text().find(std::string("method argument error : valid arguments are : ") + c.usage),
                  std::string::npos)
            << out.text();
        EXPECT_EQ(out.text().find("layer status program"), std::string::npos);
    }
}

TEST_F(MenuCommands, TheLayerStatusBuiltInRunsTheProgramWithTheFlagSet)
{
    Kex_program_area program;
    ASSERT_EQ(program.load_text("layer_status()"), 0);
    Mes_print_capture out;
    EXPECT_EQ(program.execute(), 0);
    EXPECT_EQ(out.text(), "layer status program, shown: true\n");
    EXPECT_FALSE(glob_layer_status_form_is_shown);
}

TEST(ValueFormProgram, IsNamedAfterTheApplicationAndTheNodesFirstTenCharacters)
{
    struct Case {
        const char* application;
        const char* node;
        const char* program;
    };
    const Case cases[] = {
        {"basic", "angle", "#/basic/kex/v_angle.kex"},
        {"basic", "dimension_text", "#/basic/kex/v_dimension_.kex"},
        {"geo", "abcdefghij", "#/geo/kex/v_abcdefghij.kex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dui_kex_form_program_name(c.application, c.node), c.program);

    frame_test_register_module();
    std::unique_ptr<Zor_value> value(dbm_new_value(geo().v_vec));
    Zor_dynstring file;
    compose_kex_filename(value.get(), file);
    EXPECT_STREQ(file.content(), "#/geo/kex/v_vec.kex");
}

// Records which events the edit commands ask for, in order, and answers
// the last object: the module's own answer makes the events, which reach
// the dialog manager only through the display's own window, and this test
// has no display.
class Recording_dialog : public Frame_menu_dialog_interface {
public:
    Zor_object* last_object() override { return last; }
    zor_boolean active_obj(Zor_object*, zor_node_rec** group, zor_node_rec** type) override
    {
        if (!known)
            return false;
        *group = geo().geo;
        *type = geo().o_point;
        return true;
    }
    Zor_event* make_edit_event() override { return calls.push_back("edit"), nullptr; }
    Zor_event* make_objgr_event(zor_node_rec* group) override
    {
        return calls.push_back(std::string("objgr ") + (group == geo().geo ? "geo" : "?")), nullptr;
    }
    Zor_event* make_object_event(zor_node_rec* type) override
    {
        return calls.push_back(std::string("object ") + (type == geo().o_point ? "point" : "?")), nullptr;
    }
    Zor_event* make_group_event(Zor_group_rec* group) override
    {
        const bool only_last = group != nullptr && group->count() == 1 && group->first() == last;
        calls.push_back(only_last ? "group of the object" : "group of something else");
        return nullptr;
    }

    Zor_object* last = nullptr;
    bool known = true;
    std::vector<std::string> calls;
};

class EditLastObject : public MenuCommands {
protected:
    void SetUp() override
    {
        MenuCommands::SetUp();
        dbm_reset_global_basket();
        model = geo_new_model("edited");
        frame_install_menu_dialog(&dialog, "test");
    }
    void TearDown() override
    {
        frame_install_menu_dialog(nullptr, "test");
        dbm_reset_global_basket();
        MenuCommands::TearDown();
    }

    Zor_object* model = nullptr;
    Recording_dialog dialog;
};

TEST_F(EditLastObject, PostsEditObjectGroupTypeAndAGroupOfTheObjectInOrder)
{
    dialog.last = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    ASSERT_NE(dialog.last, nullptr);
    dui_edit_last_obj();
    EXPECT_EQ(dialog.calls,
              (std::vector<std::string>{"edit", "objgr geo", "object point", "group of the object"}));

    // A type the browser does not show: no group and type events.
    dialog.calls.clear();
    dialog.known = false;
    dui_edit_last_obj();
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"edit", "group of the object"}));
}

TEST_F(EditLastObject, NoObjectOrAnObjectOfAnotherModelIsReportedAndPostsNothing)
{
    {
        Mes_print_capture out;
        dui_edit_last_obj();
        EXPECT_NE(out.text().find("No object was found"), std::string::npos) << out.text();
    }
    dialog.last = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    geo_new_model("other");
    {
        Mes_print_capture out;
        dui_edit_last_obj();
        EXPECT_NE(out.text().find("This object is not in the active model"), std::string::npos) << out.text();
    }
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(EditLastObject, QuickEditWithoutAViewportUnderThePointerDoesNothing)
{
    dialog.last = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    Mes_print_capture out;
    dui_quick_edit_callback(nullptr, nullptr, nullptr);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(dialog.calls.empty());
}

// A column of object types: cell 0 shows the point type, cell 1 an action.
void* decode_cell(Zor_column_window*, int pos, zor_column_type* type)
{
    if (pos == 0) {
        *type = zor_column_type_node;
        return geo().o_point;
    }
    *type = zor_column_type_action;
    return pos == 1 ? geo().a_point_xy : nullptr;
}

TEST_F(EditLastObject, AnObjectColumnCellPostsTheEventOfItsNode)
{
    Zor_column_window column(nullptr, "objects", false, 0, false, 0, 28, 28, 1, 4, 1, false);
    column.set_contents(geo().o_point, nullptr, nullptr, decode_cell, nullptr, dui_send_object_event, nullptr,
                        nullptr, nullptr);
    dui_send_object_event(&column, 0);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"object point"});
    dialog.calls.clear();
    for (int pos : {1, 2})
        dui_send_object_event(&column, pos);
    EXPECT_TRUE(dialog.calls.empty());
}

// A viewport that shows a view of one model, with a strategy whose pick
// finds the objects the test puts there: the module's own views and
// display strategy would need a drawn model, and the test must choose what
// lies under the pointer and see where the pick looked.
struct Shown_view {
    int user = 0;
};

class One_view_models : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    Basic_user* view_user(Basic_view* v) override
    {
        return reinterpret_cast<Basic_user*>(&reinterpret_cast<Shown_view*>(v)->user);
    }
    Basic_user* active_user() override { return active; }
    Basic_user* active = nullptr;
};

class Picking_strategy : public Zor_graphical_strategy {
public:
    int PICK(zor_node_rec*, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result, Basic_user*,
             void**) override
    {
        picks.push_back({at.pick_vpc.x, at.pick_vpc.y});
        typed = types != nullptr;
        for (Zor_object* o : under_pointer)
            result->store_object(o);
        return result->count();
    }
    std::vector<Zor_object*> under_pointer;
    std::vector<std::pair<double, double>> picks;
    bool typed = false;
};

class QuickEdit : public EditLastObject {
protected:
    void SetUp() override
    {
        EditLastObject::SetUp();
        frame_install_view(&models, "test");
        strategy = new Picking_strategy;
        gra_set_strategy(strategy);
        viewport = std::make_unique<Zor_viewport_window>(nullptr, "vp", true, nullptr, false, 0, false, 0, false, 200,
                                                         false, 100);
        viewport->set_shown_object(reinterpret_cast<Basic_view*>(&view));
        models.active = viewport->get_user();
    }
    void TearDown() override
    {
        glob_popup_win = nullptr;
        viewport.reset();
        gra_set_strategy(nullptr);
        frame_install_view(nullptr, nullptr);
        EditLastObject::TearDown();
    }

    One_view_models models;
    Picking_strategy* strategy = nullptr;
    Shown_view view;
    std::unique_ptr<Zor_viewport_window> viewport;
};

TEST_F(QuickEdit, EditsTheFirstObjectPickedAtThePopupPosition)
{
    Zor_object* first = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    Zor_object* second = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    strategy->under_pointer = {first, second};
    dialog.last = first;  // the group event must hold it alone
    glob_popup_win = viewport.get();
    glob_popup_coord[0] = 40;
    glob_popup_coord[1] = 25;
    Kex_program_area program;
    ASSERT_EQ(program.load_text("quick_edit()"), 0);
    EXPECT_EQ(program.execute(), 0);
    EXPECT_EQ(strategy->picks, (std::vector<std::pair<double, double>>{{40, 25}}));
    EXPECT_TRUE(strategy->typed);
    EXPECT_EQ(dialog.calls,
              (std::vector<std::string>{"edit", "objgr geo", "object point", "group of the object"}));

    // Nothing under the pointer: nothing is edited.
    dialog.calls.clear();
    strategy->under_pointer.clear();
    dui_quick_edit_callback(nullptr, nullptr, nullptr);
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(QuickEdit, AViewportOfAnotherModelIsReported)
{
    int other_user = 0;
    models.active = reinterpret_cast<Basic_user*>(&other_user);
    strategy->under_pointer = {dbm_create_object(dbm_get_active_basket(), geo().o_point)};
    Mes_print_capture out;
    dui_quick_edit_at(viewport.get(), 10, 10);
    EXPECT_NE(out.text().find("Active model or layer is not visualised in this window"), std::string::npos)
        << out.text();
    EXPECT_TRUE(strategy->picks.empty());
    EXPECT_TRUE(dialog.calls.empty());
}

} // namespace
