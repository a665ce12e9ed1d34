// The module's event handlers, executed as the dialog's loop or a script
// executes them: settings, names, deletions and layer moves in the model,
// function keys, the hand-over to the dialog, help, and the edits of the
// configuration's menus, action groups and object groups.

#include "bas_fixture.h"

#include "basic_core/basic_classes_base.h"
#include "basic_core/o_user.h"
#include "basic_core/s_application.h"
#include "basic_core/s_config_lists.h"
#include "basic_core/s_event_dialog.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_help_rec.h"
#include "basic_records/v_key_seq_data.h"
#include "basic_records/v_language_rec.h"
#include "basic_records/v_layer_obj_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_rm_ag_rec.h"
#include "basic_records/v_scheme_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_vptype_rec.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_zor_window_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_script_interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the handlers ask of the dialog, in order.
class Recording_dialog : public Basic_event_dialog_interface {
public:
    // Returns `answer`, which stays false in these cases: the handlers see a dialog that takes
    // nothing up, and the record shows what they asked for.
    zor_boolean sub_create_action(zor_node_rec* node) override
    {
        calls.push_back(std::string("action ") + node->name);
        return answer;
    }
    zor_boolean sub_create_object(zor_node_rec* node) override
    {
        calls.push_back(std::string("object ") + node->name);
        return answer;
    }
    void toggle_hold() override { calls.push_back("hold"); }
    void temp_dialog() override { calls.push_back("temp"); }
    void stop_interrupt() override { calls.push_back("stop"); }
    void switch_optional(zor_node_rec* node, zor_boolean on) override
    {
        calls.push_back(std::string(on ? "on " : "off ") + node->name);
    }
    void redraw_all() override { calls.push_back("redraw"); }
    // The window itself is not recorded, only that a refresh was asked for.
    void refresh_window(void*) override { calls.push_back("refresh"); }
    void open_icon() override { calls.push_back("open"); }
    // Records the bare node name without a prefix, so the list can be compared directly with the
    // names of the accepted events.
    void accept_event(zor_node_rec* node) override { calls.push_back(node->name); }
    // The dialog owns a posted event and has to delete it. The name is read first, because the
    // node is reached through the event.
    void post_event(Zor_event* event) override
    {
        calls.push_back(std::string("post ") + event->get_node()->name);
        delete event;
    }
    std::vector<std::string> calls;
    zor_boolean answer = false;
};

// Makes an event of the node and hands out its value as the class V. The pointer is null when the
// value has another class, and the callers write through it unchecked, so V has to match the node.
// The value is reached through the event, so the event has to be kept as long as the pointer is
// used.
template <class V>
std::unique_ptr<Zor_event> event_of(zor_node_rec& node, V** value)
{
    std::unique_ptr<Zor_event> event(dbm_new_event(&node));
    *value = dynamic_cast<V*>(event->get_value());
    return event;
}

// For events whose value is a single node reference. The item may be null, which stands for an
// event without a target.
std::unique_ptr<Zor_event> node_event(zor_node_rec& node, zor_node_rec* item)
{
    Basic_node_reference* reference = nullptr;
    auto event = event_of(node, &reference);
    reference->node = item;
    return event;
}

// The module's dialog is replaced by a recorder for the length of a case. Handlers that change the
// model work on a new model with its basket active, while those that need the dialog leave their
// requests in dialog_.calls.
class Basic_events : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(basket());
        previous_ = basic_install_event_dialog(&dialog_, "test");
    }
    // The recorder is a member of the fixture, so the former dialog has to be back before the
    // fixture is destroyed.
    void TearDown() override { basic_install_event_dialog(previous_, "test"); }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    Basic_user* layer(const char* name)
    {
        // A layer is an object that has a basket of its own, reached by get_user_rec(). Objects on
        // the layer belong to that basket, which is how the move case tells where an object ended
        // up.
        auto* l = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
        l->content()->pick_through = true;
        l->set_name(name, false);
        l->close(false, true);
        return l;
    }
    Zor_object* scalar(Zor_basket_rec* in)
    {
        Zor_object* s = dbm_create_object(in, &n_basic_scalar);
        s->close(false, true);
        return s;
    }

    Recording_dialog dialog_;
    Basic_event_dialog_interface* previous_ = nullptr;
    Zor_object* model_ = nullptr;
};

TEST_F(Basic_events, LanguageAndSchemeEventsSetTheSystemSettings)
{
    // The table is process-wide; it is emptied before and after, so that "De" is the one language
    // known here. An unknown or an empty code falls back to "En" and "english", although the table
    // has no such entry.
    basic_language_table().clear();
    basic_language_table().add("De", "deutsch");
    struct Case {
        const char* code;
        const char* language;
        const char* name;
    } cases[] = {{"De", "De", "deutsch"}, {"Xx", "En", "english"}, {"", "En", "english"}};
    for (const Case& c : cases) {
        Basic_language_rec* data = nullptr;
        auto event = event_of(n_basic_set_language_event, &data);
        data->language = c.code;
        event->EXECUTE();
        EXPECT_STREQ(glob_system_globals().get_language().content(), c.language) << c.code;
        EXPECT_STREQ(glob_system_globals().get_language_name().content(), c.name) << c.code;
    }
    basic_language_table().clear();

    // An unknown scheme is chosen as named; asking for it gives the first.
    options_class& options = glob_system_globals().options;
    // The unknown name has to come last, because the check after the loop looks at the scheme that
    // is used while that name is set.
    for (const char* scheme : {"boy", "no such scheme"}) {
        Basic_scheme_rec* data = nullptr;
        auto event = event_of(n_basic_set_scheme_event, &data);
        data->name = scheme;
        event->EXECUTE();
        EXPECT_STREQ(options.get_current_name().content(), scheme);
    }
    // The name and the scheme may differ: get_current_name still gives "no such scheme", while
    // get_current_scheme falls back to the first one.
    EXPECT_EQ(options.get_current_scheme(), options.get_scheme_names().front());

    // The viewport type of new viewports.
    zor_node_rec* const before = glob_system_globals().get_default_vptype();
    // Two different types are set one after the other, so at least one of them differs from the
    // default found at the start and an event without effect would be noticed.
    for (zor_node_rec* type : {&n_basic_x_3d_viewport, &n_basic_x_2d_viewport}) {
        Basic_vptype_rec* data = nullptr;
        auto event = event_of(n_basic_set_vptype_event, &data);
        data->vptype = type;
        event->EXECUTE();
        EXPECT_EQ(glob_system_globals().get_default_vptype(), type);
    }
    glob_system_globals().set_default_vptype(before);
}

TEST_F(Basic_events, SetNameNamesAndAnEmptyNameUnnames)
{
    Zor_object* s = scalar(basket());
    // The empty name comes last, when the object already has a name to lose. The 31 characters
    // need a buffer of at least 32 bytes in the event's data, or the name would come back cut.
    for (const char* name : {"first", "a_name_of_exactly_31_characters", ""}) {
        Basic_obj_name_rec* data = nullptr;
        auto event = event_of(n_basic_set_name_event, &data);
        data->object = s;
        // At most size - 1 characters are copied, so the last byte of the buffer is never written
        // here and a name that fills the buffer relies on it being zero already.
        std::strncpy(data->name, name, sizeof data->name - 1);
        event->EXECUTE();
        if (name[0] == 0)
            EXPECT_FALSE(s->get_flag(flag_name));
        else
            EXPECT_STREQ(s->get_name(), name);
    }
}

TEST_F(Basic_events, DeleteAndUndeleteGoThroughTheDialogsChecks)
{
    Zor_object* s = scalar(basket());
    // One pointer serves three events in turn; event_of sets it to the value of the event made
    // last.
    Basic_object_reference* data = nullptr;
    auto remove = event_of(n_basic_del_obj_event, &data);
    data->object = s;
    remove->EXECUTE();
    EXPECT_TRUE(s->deleted_on());
    auto undo = event_of(n_basic_undo_del_obj_event, &data);
    data->object = s;
    undo->EXECUTE();
    EXPECT_FALSE(s->deleted_on());
    // An event without object does nothing.
    auto empty = event_of(n_basic_del_obj_event, &data);
    empty->EXECUTE();
    EXPECT_FALSE(s->deleted_on());
}

TEST_F(Basic_events, AMoveToALockedLayerIsRefusedBeforeTheUserTypeIsLookedAt)
{
    Basic_user* to = layer("to");
    Zor_object* s = scalar(basket());
    Zor_object* inherited = scalar(basket());
    // The inherited flag is what makes the object count as part of a user-defined type for the
    // move.
    inherited->set_flag(flag_inherited, true);
    struct Case {
        Zor_object* object;
        bool locked;
        const char* message;
        // The first row meets both reasons for a refusal and has to report the locked layer, which
        // fixes the order of the two checks. The successful move comes last because it takes the
        // scalar out of its first basket.
        bool moves;
    } cases[] = {
        {inherited, true, "An object or a set of objects cannot be moved to a locked layer", false},
        {s, true, "An object or a set of objects cannot be moved to a locked layer", false},
        {inherited, false, "An object belonging to a UDOT cannot be moved to another layer", false},
        {s, false, nullptr, true},
    };
    for (const Case& c : cases) {
        // The lock is set anew in each round, since the same layer serves all four rows.
        to->get_user_rec()->locked = c.locked;
        Basic_layer_obj_rec* data = nullptr;
        auto event = event_of(n_basic_layer_mvob_event, &data);
        // Both layer fields of the data name the target layer.
        data->layer = data->layer2 = to;
        data->object = c.object;
        Mes_print_capture out;
        event->EXECUTE();
        if (c.message != nullptr)
            EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
        else
            EXPECT_EQ(out.text(), "");
        // The basket comparison is itself compared with `moves`, so a refused object that moved
        // fails as well as an accepted one that stayed.
        EXPECT_EQ(c.object->get_basket() == to->get_user_rec(), c.moves) << c.message;
    }
}

TEST_F(Basic_events, FunctionKeysRunTheirTargetsFromBothTables)
{
    Basic_sys_globals& settings = glob_system_globals();
    Basic_fun_key_defs_val* system = settings.get_hard_coded_fun_keys();
    Basic_fun_key_defs_val* user = settings.get_glob_fun_key_defs();
    // Both tables are process-wide and are emptied here and at the end, so a key not defined below
    // is in neither of them.
    system->clear();
    user->clear();
    // Keys count from 0 for A, and modifier 2 is Ctrl. The kind of the node decides what the key
    // does: an action or an object is asked of the dialog to be created, while an event is posted
    // to it.
    system->define_node(0, 2, &n_basic_model_load);      // Ctrl+A
    system->define_node(1, 2, &n_basic_redraw_event);    // Ctrl+B
    system->define_node(2, 2, &n_basic_scalar);          // Ctrl+C
    system->define_function(3, 2, "NoSuchProcedure", nullptr);
    user->define_node(4, 0, &n_basic_view_pan);          // E
    struct Case {
        int key, modifier;
        std::vector<std::string> calls;
    } cases[] = {
        {0, 2, {"action model_load"}},
        {1, 2, {"post redraw_event"}},
        {2, 2, {"object scalar"}},
        {3, 2, {}},  // a procedure no menu program has
        {4, 0, {"action view_pan"}},
        {5, 0, {}},  // a key no table defines
    };
    for (const Case& c : cases) {
        dialog_.calls.clear();
        Basic_key_seq_data* data = nullptr;
        auto event = event_of(n_basic_key_seq_pressed, &data);
        data->key = c.key;
        data->modifier = c.modifier;
        Mes_print_capture out;
        event->EXECUTE();
        EXPECT_EQ(dialog_.calls, c.calls) << c.key;
        // A key without a definition and a procedure that is not found are both passed over in
        // silence.
        EXPECT_EQ(out.text(), "");
    }
    system->clear();
    user->clear();
}

TEST_F(Basic_events, TheDialogEventsHandTheirDataToTheDialog)
{
    // The events are owned by the rows and made before the loop. An expected list that is empty
    // means that the handler has to leave the dialog alone, as for a node event without a node.
    struct Case {
        std::unique_ptr<Zor_event> event;
        std::vector<std::string> calls;
    };
    Case cases[] = {
        {node_event(n_basic_temp_act_event, &n_basic_model_save), {"action model_save"}},
        {node_event(n_basic_temp_obj_event, &n_basic_group), {"object group"}},
        {node_event(n_basic_temp_act_event, nullptr), {}},
        {node_event(n_basic_switch_opt_on_even, &n_basic_model_load_only_1_window), {"on only_1_window"}},
        {node_event(n_basic_switch_opt_off_eve, &n_basic_model_load_only_1_window), {"off only_1_window"}},
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_hold_event)), {"hold"}},
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_temp_event)), {"temp"}},
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_stop_icon_event)), {"stop"}},
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_redraw_event)), {"redraw"}},
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_open_event)), {"open"}},
        // A refresh without a window does nothing.
        {std::unique_ptr<Zor_event>(dbm_new_event(&n_basic_refresh_event)), {}},
    };
    for (Case& c : cases) {
        dialog_.calls.clear();
        c.event->EXECUTE();
        EXPECT_EQ(dialog_.calls, c.calls) << c.event->get_node()->name;
    }
    // Any address will do as a window, since the recorder does not look at it. The handler only
    // has to see that it is not null.
    int window = 0;
    Basic_zor_window_ref* reference = nullptr;
    auto refresh = event_of(n_basic_refresh_event, &reference);
    reference->window = &window;
    dialog_.calls.clear();
    refresh->EXECUTE();
    EXPECT_EQ(dialog_.calls, std::vector<std::string>{"refresh"});
}

// Help needs a browser: "browser.cfg" in the user's configuration directory.
TEST_F(Basic_events, HelpReportsWhatHasNoHelpOnceABrowserIsConfigured)
{
    namespace fs = std::filesystem;
    const fs::path user = fs::current_path() / "help_user";
    // A browser.cfg left by an earlier run would spoil the first check, which needs a user
    // directory without one.
    fs::remove_all(user);
    fs::create_directories(user);
    const Zor_dynstring before = fut_config_dir_user;
    fut_config_dir_user = user.c_str();
    Zor_dynstring directory;
    // The directory is asked for before the first help call, and browser.cfg is written into it
    // later, so it has to exist by then.
    ASSERT_TRUE(glob_system_globals().get_config_dir(directory, true));
    // Runs one help event and returns what it printed. The capture lives only inside the call, so
    // the texts of two calls cannot mix.
    auto help = [](int32_t kind, zor_node_rec* node) {
        Basic_help_rec* data = nullptr;
        auto event = event_of(n_basic_help_event, &data);
        data->kind = kind;
        data->node = node;
        Mes_print_capture out;
        event->EXECUTE();
        return out.text();
    };
    // No browser and no browser configuration to run: nothing.
    EXPECT_EQ(help(Basic_help_rec::none, nullptr), "");
    // The temporary stream is closed at the end of this statement, so the configuration is
    // complete on disk before the next help event looks for it.
    std::ofstream(std::string(directory.content()) + "/browser.cfg") << "browser\n";
    // The kinds 7 and -1 stand for values outside the known ones and are answered like `none`. The
    // index and the table of contents have to print nothing, while an action group has a message
    // of its own.
    struct Case {
        int32_t kind;
        zor_node_rec* node;
        const char* text;
    } cases[] = {
        {Basic_help_rec::none, nullptr, "No Online Help available for this item"},
        {7, nullptr, "No Online Help available for this item"},
        {-1, nullptr, "No Online Help available for this item"},
        {Basic_help_rec::on_index, nullptr, nullptr},
        {Basic_help_rec::on_toc, nullptr, nullptr},
        {Basic_help_rec::on_item, cdl_get_actiongroups_of_application(glob_application_description()),
         "No help available for action groups or menus"},
    };
    for (const Case& c : cases) {
        const std::string text = help(c.kind, c.node);
        if (c.text == nullptr)
            EXPECT_EQ(text, "") << c.kind;
        else
            EXPECT_NE(text.find(c.text), std::string::npos) << c.kind << ": " << text;
    }
    fut_config_dir_user = before;
}

// What the scripts of the icons would run.
class Recording_scripts : public Zor_script_interface {
public:
    // Records the path and then each argument, separated by blanks, and reports success with 0.
    // argv[0] is recorded too, so a script that is given arguments shows its path twice.
    int run_file(const char* path, int argc, char** argv) override
    {
        std::string call = path;
        for (int i = 0; i < argc; ++i)
            call += std::string(" ") + argv[i];
        calls.push_back(call);
        return 0;
    }
    std::vector<std::string> calls;
};

TEST_F(Basic_events, TheApplicationAnswersTheFileDialogsAndTheIcons)
{
    // The module is taken from the first place of the application array; the name check stops the
    // case if another application stands there.
    Zor_application* basic = glob_applic_array()[0];
    ASSERT_STREQ(basic->get_name(), "basic");
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_filename));
    auto* name = static_cast<Basic_filename*>(value.get());
    ASSERT_TRUE(basic->handle_node_event(&n_basic_basic_multi_purpos_file_desc_open, name));
    // The count is asserted before the entries are read by index. Index 3 needs at least four of
    // them.
    ASSERT_EQ(name->file_types.count(), 5);
    EXPECT_STREQ(name->file_types.item(0)->description.content(), "TARSEL model          (*.mod) ");
    EXPECT_EQ(name->file_types.item(0)->action, &n_basic_model_load);
    EXPECT_EQ(name->file_types.item(3)->action, &n_basic_kex_outkex);
    // The same value is used for the second request, so the list is emptied and the six entries
    // expected below are those for saving alone.
    name->file_types.clear();
    ASSERT_TRUE(basic->handle_node_event(&n_basic_basic_multi_purpos_file_desc_save, name));
    ASSERT_EQ(name->file_types.count(), 6);
    EXPECT_EQ(name->file_types.item(0)->action, &n_basic_model_save_as);
    EXPECT_EQ(name->file_types.item(5)->action, &n_basic_snapshot);
    {
        Mes_print_capture out;
        // A call without a value is reported as an error and returns false; it must not reach for
        // the missing list.
        EXPECT_FALSE(basic_gen_set_file_descriptions(nullptr, true));
        EXPECT_EQ(out.text(), "ERROR: wrong call of basic_gen_set_file_descriptions.\n");
    }

    Recording_scripts scripts;
    Zor_script_interface* before = zor_install_script(&scripts, "test");
    // Each request leads either to the dialog or to a script, and the other list has to stay
    // empty. The open event appears here as a request to the application, which starts model_load;
    // executed as an event it calls the dialog's open_icon instead.
    struct Case {
        zor_node_rec* request;
        std::vector<std::string> dialog;
        std::vector<std::string> scripts;
    } cases[] = {
        {&n_basic_new_event, {"action model_create"}, {}},
        {&n_basic_open_event, {"action model_load"}, {}},
        {&n_basic_pan_event, {"action view_pan"}, {}},
        {&n_basic_winhori_event, {}, {"#/basic/kex/viewports_horizontal.kex"}},
        {&n_basic_winstandard_event, {}, {"#/basic/kex/viewports_mixed.kex #/basic/kex/viewports_mixed.kex in_layers"}},
        {&n_basic_logo_event, {}, {"#/basic/kex/about.kex"}},
    };
    for (const Case& c : cases) {
        dialog_.calls.clear();
        scripts.calls.clear();
        EXPECT_TRUE(basic->handle_node_event(c.request, nullptr)) << c.request->name;
        EXPECT_EQ(dialog_.calls, c.dialog) << c.request->name;
        EXPECT_EQ(scripts.calls, c.scripts) << c.request->name;
    }
    // The recorder is a local object, so the former script interface has to be back before the
    // case ends.
    zor_install_script(before, "test");
    // Any other request goes to the next application.
    EXPECT_FALSE(basic->handle_node_event(&n_basic_redraw_event, nullptr));
    EXPECT_FALSE(basic->handle_node_event(&n_basic_basic_multi_purpos_open_file, nullptr));
}

TEST_F(Basic_events, OnceTheDisplayIsOpenTheDialogAcceptsTheModulesEvents)
{
    dialog_.calls.clear();
    // INIT_GRAPHICS is called directly, which stands for the moment when the display is open. It
    // offers the events to the dialog one by one through accept_event.
    glob_applic_array()[0]->INIT_GRAPHICS();
    // The comparison covers the order too. These are the full names stored in the nodes; the C++
    // identifiers cut them to 18 characters, so "switch_opt_on_event" belongs to
    // n_basic_switch_opt_on_even.
    const std::vector<std::string> expected = {
        "change_menu_event", "rm_menu_event",     "hide_menu_event",    "unhide_menu_event",  "change_act_grp_event",
        "rm_act_grp_event",  "change_objgrp_event", "rm_objgrp_event",  "hide_objgrp_event",  "unhide_objgrp_event",
        "help_event",        "switch_opt_on_event", "switch_opt_off_event", "set_name_event", "layer_mvob_event",
        "undo_del_obj_event", "del_obj_event",    "refresh_event",      "set_language_event", "set_scheme_event",
        "key_seq_pressed"};
    EXPECT_EQ(dialog_.calls, expected);
}

// ---- the configuration lists ----------------------------------------------------------------------------

// User-defined nodes of the configuration, taken out again at the end.
class Basic_config_events : public Basic_events {
protected:
    // Each node is looked up in the three lists by its predecessor, unlinked, and freed after its
    // children. The break matters because the node no longer exists and must not be looked up in
    // the next list. A null predecessor means that the node is not in that list.
    void TearDown() override
    {
        for (zor_node_rec* node : made_)
            for (Basic_config_list list :
                 {Basic_config_list::menus, Basic_config_list::action_groups, Basic_config_list::object_groups})
                if (zor_node_rec* before = basic_config_predecessor(list, node)) {
                    before->right = node->right;
                    basic_free_children(node);
                    dbm_free_node(node);
                    break;
                }
        Basic_events::TearDown();
    }
    // A user node of the list after `after` (in the list when given).
    zor_node_rec* user_node(Basic_config_list list, const char* name, zor_node_rec* after, int16_t typ,
                            uint32_t codeset)
    {
        // With `after` the node is linked behind it and noted in made_ for TearDown. Without it
        // the node stands alone and is not noted, so the case has to free it or hand it to the
        // code under test, and has to add it to made_ once it stands in a list.
        zor_node_rec* node = dbm_link_node(dbm_new_node(), name, 0, codeset, after, nullptr, typ, 0, 0, 0, nullptr);
        if (after == nullptr)
            node->right = nullptr;
        if (after != nullptr)
            made_.push_back(node);
        (void)list;
        return node;
    }
    zor_node_rec* object_group(const char* name, zor_node_rec* after)
    {
        return user_node(Basic_config_list::object_groups, name, after, appl_objectgroups_of_application,
                         att_objectgroup_user);
    }
    zor_node_rec* action_group(const char* name, zor_node_rec* after)
    {
        return user_node(Basic_config_list::action_groups, name, after, appl_actiongroups_of_application,
                         att_actiongroup_user);
    }
    // A user menu whose children (after their placeholder) refer to the groups.
    zor_node_rec* menu(const char* name, std::initializer_list<zor_node_rec*> groups)
    {
        zor_node_rec* m = user_node(Basic_config_list::menus, name, last(Basic_config_list::menus),
                                    appl_menus_of_application, att_menu_user);
        // The first child is a placeholder and refers to nothing. For two groups the chain is
        // placeholder, reference, reference, and the `down` of each reference points at the group
        // itself.
        m->down = dbm_new_node();
        zor_node_rec* at = m->down;
        for (zor_node_rec* g : groups) {
            at->right = dbm_new_node();
            at = at->right;
            at->down = g;
        }
        return m;
    }
    static zor_node_rec* last(Basic_config_list list)
    {
        // The head is a node of the list but no entry. For an empty list it is returned itself, so
        // the result can be used as a position to link after.
        zor_node_rec* p = basic_config_list_head(list);
        while (p->right != nullptr)
            p = p->right;
        return p;
    }
    static std::vector<std::string> names(Basic_config_list list)
    {
        std::vector<std::string> found;
        // Starts behind the head, so an empty list gives an empty vector. A node without a name
        // appears as "?".
        for (zor_node_rec* p = basic_config_list_head(list)->right; p != nullptr; p = p->right)
            found.push_back(p->name != nullptr ? p->name : "?");
        return found;
    }
    // Counts the references by address and not by name, starting behind the placeholder. The menu
    // has to have that placeholder, since m->down is used unchecked.
    static int references_in(const zor_node_rec* m, const zor_node_rec* group)
    {
        int n = 0;
        for (zor_node_rec* c = m->down->right; c != nullptr; c = c->right)
            n += c->down == group;
        return n;
    }
    // Holds the nodes that TearDown has to take out. A case whose event removes or replaces one of
    // them has to erase it here, or TearDown would work on a pointer to a node that is gone.
    std::vector<zor_node_rec*> made_;
};

TEST_F(Basic_config_events, HideAndUnhideGiveTheAttributeWordBack)
{
    zor_node_rec* g = object_group("og_hide", last(Basic_config_list::object_groups));
    // One more bit is set in the word, so the comparison at the end shows that hiding and unhiding
    // change the implicit attribute and leave the rest alone.
    g->codeset |= 0x40;
    const uint32_t before = g->codeset;
    node_event(n_basic_hide_objgrp_event, g)->EXECUTE();
    EXPECT_TRUE(dbm_node_has_attribute(g, att_objectgroup_implicit));
    node_event(n_basic_unhide_objgrp_even, g)->EXECUTE();
    EXPECT_EQ(g->codeset, before);
}

TEST_F(Basic_config_events, OnlyAUserGroupInItsListIsRemoved)
{
    const std::vector<std::string> schema = names(Basic_config_list::object_groups);
    zor_node_rec* first = object_group("og_a", last(Basic_config_list::object_groups));
    object_group("og_b", first);
    // The schema's own group is no user group; a node outside the list
    // is left alone.
    node_event(n_basic_rm_objgrp_event, basic_config_list_head(Basic_config_list::object_groups)->right)->EXECUTE();
    // The stray group has the user attribute but stands in no list. The event must neither free it
    // nor change the list, so the case still owns it and frees it afterwards.
    zor_node_rec* stray = object_group("og_stray", nullptr);
    node_event(n_basic_rm_objgrp_event, stray)->EXECUTE();
    dbm_free_node(stray);
    std::vector<std::string> expected = schema;
    expected.insert(expected.end(), {"og_a", "og_b"});
    EXPECT_EQ(names(Basic_config_list::object_groups), expected);
    node_event(n_basic_rm_objgrp_event, first)->EXECUTE();
    // og_a was made first and so stands at the front of made_. The event has removed it, and
    // TearDown must not see it again.
    made_.erase(made_.begin());
    expected = schema;
    expected.push_back("og_b");
    EXPECT_EQ(names(Basic_config_list::object_groups), expected);
}

TEST_F(Basic_config_events, AnActionGroupLeavesItsListWithTheLastMenuUsingIt)
{
    // Two menus refer to the same group. Its removal from menu_1 leaves one reference, so it stays
    // in the list; the removal from menu_2 takes the last one and the group goes too.
    zor_node_rec* shared = action_group("ag_shared", last(Basic_config_list::action_groups));
    zor_node_rec* m1 = menu("menu_1", {shared});
    zor_node_rec* m2 = menu("menu_2", {shared});
    auto remove = [](zor_node_rec* m, zor_node_rec* g) {
        Basic_rm_ag_rec* data = nullptr;
        auto event = event_of(n_basic_rm_act_grp_event, &data);
        data->menu = m;
        data->act_grp = g;
        event->EXECUTE();
    };
    remove(m1, shared);
    EXPECT_EQ(references_in(m1, shared), 0);
    EXPECT_EQ(references_in(m2, shared), 1);
    EXPECT_EQ(names(Basic_config_list::action_groups).back(), "ag_shared");
    // A menu that no longer refers to it changes nothing.
    remove(m1, shared);
    EXPECT_EQ(references_in(m2, shared), 1);
    remove(m2, shared);
    EXPECT_EQ(references_in(m2, shared), 0);
    EXPECT_NE(names(Basic_config_list::action_groups).back(), "ag_shared");
    // The group has left its list with the last reference, so TearDown has nothing to do for it.
    std::erase(made_, shared);
}

TEST_F(Basic_config_events, AChangedGroupTakesTheOldPlaceAndNumberWhereverTheOldOneStands)
{
    zor_node_rec* a = object_group("og_a", last(Basic_config_list::object_groups));
    zor_node_rec* b = object_group("og_b", a);
    zor_node_rec* c = object_group("og_c", b);
    const int32_t number = b->number;
    // Edited with a position node that is not in front of the old group:
    // the old group's real predecessor is relinked.
    zor_node_rec* changed = object_group("og_b", nullptr);
    // The list is a, b, c and the position given is c, although b stands behind a. The outcome has
    // to be a, changed, c: the old group is found by its name, and the position is not trusted for
    // the relinking.
    ASSERT_TRUE(basic_change_config_node(Basic_config_list::object_groups, changed, c, true));
    // The new node has taken b's place, so it also takes over b's entry in the cleanup list.
    std::erase(made_, b);
    made_.push_back(changed);
    EXPECT_EQ(a->right, changed);
    EXPECT_EQ(changed->right, c);
    EXPECT_EQ(c->right, nullptr);
    EXPECT_EQ(changed->number, number);
    // Looking up the old number has to give the new node, so whatever refers to the group by
    // number still finds it.
    EXPECT_EQ(nod_find_node(number), changed);
    // A new group goes after its position node.
    zor_node_rec* added = object_group("og_new", nullptr);
    // With false as the last argument the node is new and the position counts: a, changed, c
    // becomes a, added, changed, c.
    ASSERT_TRUE(basic_change_config_node(Basic_config_list::object_groups, added, a, false));
    made_.push_back(added);
    EXPECT_EQ(a->right, added);
    EXPECT_EQ(added->right, changed);
    // No old group of that name: nothing changes.
    zor_node_rec* unknown = object_group("og_unknown", nullptr);
    // After a refusal the node still belongs to the caller, which is why it is freed here.
    EXPECT_FALSE(basic_change_config_node(Basic_config_list::object_groups, unknown, a, true));
    dbm_free_node(unknown);
}

TEST_F(Basic_config_events, TheChangeEventsHandANodeThatTookToTheConfigurationAndKeepOneThatDidNot)
{
    // An object group made new, then changed in its place.
    zor_node_rec* at = last(Basic_config_list::object_groups);
    Basic_objgrp_rec* group = nullptr;
    auto add_group = event_of(n_basic_change_objgrp_even, &group);
    group->obj_grp = object_group("og_event", nullptr);
    group->previous = at;
    // The address is kept because the event clears the field once the configuration has taken the
    // node over. That null also keeps the event's data from holding a node it no longer owns.
    zor_node_rec* const added = group->obj_grp;
    add_group->EXECUTE();
    EXPECT_EQ(group->obj_grp, nullptr);
    EXPECT_EQ(at->right, added);
    const int32_t number = added->number;
    Basic_objgrp_rec* edit = nullptr;
    auto edit_group = event_of(n_basic_change_objgrp_even, &edit);
    edit->obj_grp = object_group("og_event", nullptr);
    edit->previous = at;
    edit->is_edit = true;
    zor_node_rec* const changed = edit->obj_grp;
    edit_group->EXECUTE();
    EXPECT_EQ(edit->obj_grp, nullptr);
    EXPECT_EQ(at->right, changed);
    EXPECT_EQ(nod_find_node(number), changed);
    // Only the second node is noted for the cleanup, since it has replaced the first one in the
    // list.
    made_.push_back(changed);

    // A menu without the user attribute changes nothing and stays the data's.
    Basic_menu_rec* menu_data = nullptr;
    auto add_menu = event_of(n_basic_change_menu_event, &menu_data);
    // The attribute word is 0, so the node lacks the user attribute. The event has to refuse it
    // and leave the pointer in the data, and the case frees the node itself.
    zor_node_rec* const plain = dbm_link_node(dbm_new_node(), "menu_plain", 0, 0, nullptr, nullptr,
                                              appl_menus_of_application, 0, 0, 0, nullptr);
    plain->right = nullptr;
    menu_data->menu = plain;
    menu_data->previous = last(Basic_config_list::menus);
    add_menu->EXECUTE();
    EXPECT_EQ(menu_data->menu, plain);
    EXPECT_EQ(last(Basic_config_list::menus)->right, nullptr);
    EXPECT_NE(last(Basic_config_list::menus), plain);
    dbm_free_node(plain);

    // A changed action group: the old node takes the new contents, the new
    // node is gone and the data no longer names it.
    zor_node_rec* const old = action_group("ag_event", last(Basic_config_list::action_groups));
    zor_node_rec* const m = menu("menu_event", {old});
    Basic_act_grp_rec* ag = nullptr;
    auto edit_ag = event_of(n_basic_change_act_grp_eve, &ag);
    // The new contents come in a node of their own under the same name. After the event the menu
    // still refers to the address of `old`, so the group was changed in place and not exchanged.
    ag->act_grp = action_group("ag_event", nullptr);
    ag->prev_node = basic_config_predecessor(Basic_config_list::action_groups, old);
    ag->is_edit = true;
    edit_ag->EXECUTE();
    EXPECT_EQ(ag->act_grp, nullptr);
    EXPECT_EQ(references_in(m, old), 1);
    EXPECT_STREQ(old->name, "ag_event");
}

TEST_F(Basic_config_events, AChangedActionGroupKeepsItsAddressForTheMenus)
{
    zor_node_rec* old = action_group("ag_edit", last(Basic_config_list::action_groups));
    zor_node_rec* m = menu("menu_edit", {old});
    const int32_t number = old->number;
    zor_node_rec* changed = action_group("ag_edit", nullptr);
    // The new contents are a placeholder and one child, the same shape that menus have. The
    // child's address is remembered to recognise it later.
    changed->down = dbm_new_node();
    changed->down->right = dbm_new_node();
    zor_node_rec* child = changed->down->right;
    ASSERT_TRUE(basic_change_action_group(changed, basic_config_predecessor(Basic_config_list::action_groups, old),
                                          true));
    EXPECT_EQ(references_in(m, old), 1);
    EXPECT_STREQ(old->name, "ag_edit");
    // The child is the very node built above, so the contents were moved to the old group and not
    // copied.
    EXPECT_EQ(old->down->right, child);
    EXPECT_EQ(old->number, number);
    // Unlike an object group, where the new node takes over the number, an action group keeps its
    // node, since the menus point at it by address. Number and address therefore still lead to the
    // same node.
    EXPECT_EQ(nod_find_node(number), old);
}

}  // namespace
