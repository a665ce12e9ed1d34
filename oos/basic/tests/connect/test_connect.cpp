// The basic module's answers to the lower libraries, each asked the way the
// lower library asks it: scripts of the bindings, the main window's
// function keys, the dialog's event data, the file layer's table, and so
// on. A batch run: what needs the display answers as a program without one.

// GoogleTest before the X headers, whose macros its names would meet.
#include <gtest/gtest.h>

#include "basic_connect/basic_connect.h"

#include "basic_core/basic_register.h"
#include "basic_core/s_event_dialog.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_uda_rec.h"
#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"
#include "basic_popups/basic_popups.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "dialog_run/dia_run.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_ud_table.h"
#include "frame/bro_hooks.h"
#include "frame/bro_popups.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/fsc_script.h"
#include "frame/zor_viewport_window.h"
#include "frame_main/dui_function_keys.h"
#include "frame_main/dui_layout.h"
#include "frame_menu/dui_menu.h"
#include "frame_menu/quit_hooks.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "pcl/pcl_popup_values.h"
#include "pcl/pcl_startup.h"
#include "raster/zbm_preview.h"
#include "raster/zbm_viewer.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The start-up runs once for the suite, so the settings, tables and installed interfaces are
// shared by the cases. Each case gets a model of its own, but a case that changes a shared table
// has to clear or restore it for those after it.
class Basic_connect : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // argv takes pointers to writable characters, so the name is an array and not a string
        // literal.
        static char program[] = "basic_connect_tests";
        char* argv[] = {program, nullptr};
        // Set before pcl_start, so that the start-up already finds the run to be a batch.
        fut_batch = true;
        pcl_start(1, argv);
        // The module registers before the applications are initialised and connects its interfaces
        // after every INIT has run.
        basic_module_register();
        dbm_init_applications();
        // The count is asked again at each turn, so an application added by an INIT would get its
        // turn too.
        for (int i = 0; i < glob_applic_array().count(); ++i)
            glob_applic_array()[i]->INIT();
        basic_connect_install();
    }
    void SetUp() override
    {
        // The new model's user record becomes the active basket. It is also the record in which
        // the cases create their objects.
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Runs a program text; what it printed.
    static std::string run(const char* text)
    {
        // The capture begins before the text is loaded, so messages from loading are returned as
        // well. A load error marks the case as failed but does not stop it here, since the fatal
        // assertions need a function that returns void.
        Mes_print_capture out;
        Kex_program_area area;
        EXPECT_EQ(area.load_text(text), 0) << text;
        area.execute();
        return out.text();
    }
    Zor_object* model_ = nullptr;
};

TEST_F(Basic_connect, EveryInterfaceIsTheModulesAndTheModuleDeclaresItsOwn)
{
    // A line of the list reads "interface", the interface's name and who installed it. The newline
    // in the searched text makes "basic" the last word of the line, so the "basic" inside a name
    // like "dbm basic" cannot satisfy the check.
    for (const char* name :
         {"dbm basic", "file_io basic", "pcl basic", "pcl popup values", "raster model preview", "frame program",
          "frame script", "frame settings", "dialog event data", "dialog create host", "dialog value events",
          "frame main settings", "frame function keys", "frame menu dialog", "frame quit", "dialog run",
          "basic values display", "basic event dialog"})
        EXPECT_NE(pcl_interface_list().find(std::string("interface ") + name + " basic\n"), std::string::npos)
            << name << "\n"
            << pcl_interface_list();
    // For these two the search ends after the name, so the check holds whoever installed them.
    EXPECT_NE(pcl_interface_list().find("interface raster viewer "), std::string::npos);
    EXPECT_NE(pcl_interface_list().find("interface basic filename "), std::string::npos);
    EXPECT_EQ(basic_connect_interface_lists().size(), 4u);
}

TEST_F(Basic_connect, TheObjectSystemReadsAndSetsTheSettingsLanguage)
{
    // Emptied first, so that "Fr" is the one language known in this case.
    basic_language_table().clear();
    basic_language_table().add("Fr", "francais");
    dbm_basic().set_language_code("Fr");
    // One change of the code has to show in three places: the object system's own answer, the
    // language name in the settings, and the frame's settings.
    EXPECT_STREQ(dbm_basic().language_code().content(), "Fr");
    EXPECT_STREQ(glob_system_globals().get_language_name().content(), "francais");
    EXPECT_EQ(frame_settings().language(), "Fr");
    // An empty code leaves the language; an unknown one falls back.
    dbm_basic().set_language_code("");
    EXPECT_STREQ(dbm_basic().language_code().content(), "Fr");
    dbm_basic().set_language_code("Zz");
    // The table holds only "Fr" here, so the fallback "En" does not depend on an entry in it.
    EXPECT_STREQ(dbm_basic().language_code().content(), "En");
    basic_language_table().clear();

    Zor_value* file = dbm_new_value(&n_basic_filename);
    zor_boolean existed = false;
    glob_ud_fil_tab().store(1234, file, &existed);
    // Apart from the number the record is zeroed, which shows that the table's entry is found by
    // the number alone.
    zor_node_rec node{};
    node.number = 1234;
    dbm_basic().forget_definition_file(&node);
    EXPECT_FALSE(glob_ud_fil_tab().fetch(1234, file));
    // Storing the value did not hand it over: the case still owns it and deletes it.
    dbm_delete_value(file);
}

TEST_F(Basic_connect, TheFileLayerWritesTheModulesTablesAndImage)
{
    Fil_basic_interface& files = fil_basic();
    EXPECT_EQ(files.settings_node(), &n_basic_filename);
    EXPECT_EQ(files.preview_image(), basic_model_image());
    // The table goes out as the module's value and comes back the same.
    Fil_ud_file_table table;
    table.store(77, dbm_blob_kind("uda"), "/d/def.uda");
    // The caller owns the value that is returned, hence the unique_ptr.
    std::unique_ptr<Zor_value> value(files.ud_table_to_value(table));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->get_node(), &n_basic_ud_fil_tab);
    // A fresh table, so entry 77 can only have come out of the value.
    Fil_ud_file_table back;
    EXPECT_TRUE(files.ud_table_from_value(value.get(), &back));
    ASSERT_NE(back.find(77), nullptr);
    EXPECT_EQ(back.find(77)->name, "/d/def.uda");
    // A value of another kind is answered with false and not read as a table.
    std::unique_ptr<Zor_value> other(dbm_new_value(&n_basic_boolean));
    EXPECT_FALSE(files.ud_table_from_value(other.get(), &back));
}

TEST_F(Basic_connect, TheFileLayersReservationsAreTheLockFilesOfTheRecords)
{
    // The shared list goes to the case's own site.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directories(here / "site");
    fut_config_dir = (here / "site").c_str();
    Fil_basic_interface& files = fil_basic();
    // A node without a definition file gives null, and a scalar is such a node.
    EXPECT_EQ(files.definition_file(&n_basic_scalar), nullptr);
    const std::string model = (here / "held.mod").string();
    { std::ofstream(model) << "not empty"; }
    zor_node_rec* kind = dbm_blob_kind("model");
    ASSERT_TRUE(files.reserve(model.c_str(), kind, 1, ""));
    // The lock file lies beside the model and is named with a leading dot and the ending ".lck",
    // so "held.mod" gives ".held.mod.lck".
    EXPECT_TRUE(std::filesystem::exists(here / ".held.mod.lck"));
    // Starts at -1, so the 1 checked below must have been written by is_reserved. It equals the 1
    // passed to reserve.
    int state = -1;
    EXPECT_TRUE(files.is_reserved(model.c_str(), "", &state));
    EXPECT_EQ(state, 1);
    EXPECT_TRUE(files.reserved_by_this_run(model.c_str()));
    // Releasing removes the lock file, and with it the reservation that is_reserved reports.
    EXPECT_TRUE(files.release(model.c_str(), kind));
    EXPECT_FALSE(std::filesystem::exists(here / ".held.mod.lck"));
    EXPECT_FALSE(files.is_reserved(model.c_str(), "", &state));
    // The setting is shared by the whole run, so the later cases must not find this site in it.
    fut_config_dir = "";
}

TEST_F(Basic_connect, ScriptsReachTheFunctionKeysTheSchemesAndTheLocationTables)
{
    Basic_sys_globals& settings = glob_system_globals();
    // Both key tables belong to the shared settings. The script further down prints them in full,
    // so entries of other cases would spoil the comparison.
    settings.get_hard_coded_fun_keys()->clear();
    settings.get_glob_fun_key_defs()->clear();
    // A menu program's key is the system's: a script cannot take it over.
    ASSERT_TRUE(dui_add_function_key(nullptr, "Ctrl", "f5", "model_load"));
    // Keys and modifiers are kept as numbers: "f5" with "Ctrl" is 30 with 2, and the F6 used below
    // is 31 with 2. The script's "F5" meets this same entry, so the case of the letter makes no
    // difference.
    EXPECT_TRUE(settings.get_hard_coded_fun_keys()->is_defined(30, 2));
    const std::string refused = run("define_fun_key(\"F5\", \"Ctrl\", \"model_save\")\n");
    EXPECT_NE(refused.find("already defined from system"), std::string::npos) << refused;
    // A refusal is printed, so the empty output means that the definition was taken.
    EXPECT_EQ(run("define_fun_key(\"F6\", \"Ctrl\", \"model_save\")\n"), "");
    zor_node_rec* target = nullptr;
    ASSERT_TRUE(settings.get_glob_fun_key_defs()->find_target(31, 2, &target));
    EXPECT_EQ(target, &n_basic_model_save);
    // Each definition a group {key, modifier, node}: no modifier is empty,
    // a key bound to a menu's function has no node.
    settings.get_glob_fun_key_defs()->define_function(0, 0, "f", nullptr);
    // The script prints the fields of each definition and the group's length. The length tells a
    // missing node from a shorter group: a key without a node still has to give 3.
    const char* const shapes = R"(for k in program.glob_fun_key_defs do
  key = index(k, 1)
  modifier = index(k, 2)
  node = index(k, 3)
  bound = "unbound"
  if valid(node) then
    bound = "bound"
  end
  `global ` [key] `|` [modifier] `|` [bound] `|` [len(k)] nl
end
for k in program.hard_coded_fun_keys do
  key = index(k, 1)
  modifier = index(k, 2)
  node = index(k, 3)
  `fixed ` [key] `|` [modifier] `|` [node.name] nl
end
)";
    // Key 31 with modifier 2 prints as F6 and Ctrl. Key 0 with modifier 0 prints as A with an
    // empty modifier, and as unbound because its node is null.
    EXPECT_EQ(run(shapes), "global F6|Ctrl|bound|3\nglobal A||unbound|3\nfixed F5|Ctrl|model_load\n");
    run("reset_fun_keys()\n");
    EXPECT_FALSE(settings.get_glob_fun_key_defs()->is_defined(31, 2));
    settings.get_hard_coded_fun_keys()->clear();

    // The scheme names in the order of the settings' list, which a module
    // may have changed.
    std::string names = "schemes {";
    // The list is built the way the script prints it. While the text still ends in the opening
    // brace a name gets only a space before it, afterwards a comma and a space, so win and classic
    // alone would give "schemes { win, classic }".
    for (const std::string& scheme : settings.options.get_scheme_names())
        names += (names.back() == '{' ? " " : ", ") + scheme;
    EXPECT_EQ(run("`schemes ` [program.color_schemes] nl\n"), names + " }\n");
    // Guards against comparing two lists that are equal but lack the standard names. Other schemes
    // may stand before or after this pair.
    EXPECT_NE(names.find("win, classic"), std::string::npos) << names;

    // The languages' codes and their names, in the table's order.
    const auto saved_languages = basic_language_table().pairs();
    // The pairs were copied beforehand, since plain auto drops a reference. The copy survives the
    // clearing and fills the table again below.
    basic_language_table().clear();
    // The two lengths are printed without a space, so "00" is two zeros.
    EXPECT_EQ(run("`none ` [len(program.languages)] [len(program.language_strings)] nl\n"), "none 00\n");
    basic_language_table().add("En", "english");
    basic_language_table().add("De", "deutsch");
    EXPECT_EQ(run("`codes ` [program.languages] ` names ` [program.language_strings] nl\n"),
              "codes { En, De } names { english, deutsch }\n");
    basic_language_table().clear();
    for (const auto& [code, name] : saved_languages)
        basic_language_table().add(code.c_str(), name.c_str());

    EXPECT_TRUE(pcl_basic().connected());
    // The tables answer as lists of their entries, {path, recursive} each.
    Kex_symbol_rec cell;
    // Only the names "user" and "system" lead to a table; another name is answered with false.
    EXPECT_TRUE(pcl_basic().locator_table("user", &cell));
    EXPECT_TRUE(pcl_basic().locator_table("system", &cell));
    EXPECT_FALSE(pcl_basic().locator_table("other", &cell));
    EXPECT_EQ(run("[len(get_locator_table(\"user\"))] ` ` [len(get_locator_table(\"system\"))] nl\n"),
              std::to_string(user_loc_table().get_count()) + " " + std::to_string(system_loc_table().get_count()) +
                  "\n");

    // A rectangle of an open viewport (the table holds it; it is not used).
    char window_record = 0;
    // The address of a local char serves as a distinct pointer that is not null. It is only stored
    // and compared, so no window has to exist behind it.
    auto* window = reinterpret_cast<Zor_viewport_window*>(&window_record);
    glob_viewport_arr[3] = window;
    std::unique_ptr<Zor_value> rectangle(pcl_basic().make_selection_value(3, 1, 2, 30, 40));
    // The slot is emptied before the first assertion that can end the case, so the table never
    // keeps the address of a local variable. The empty slot is also what the later call for
    // viewport 3 needs.
    glob_viewport_arr[3] = nullptr;
    // The cast gives null for a missing value as well as for one of another type, so the one
    // assertion after it covers both.
    auto* selection = dynamic_cast<Basic_selection_rec*>(rectangle.get());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->press.viewport, window);
    // The first pair of coordinates, 1 and 2, becomes the press and the second, 30 and 40, the
    // release.
    EXPECT_EQ(selection->press.x, 1);
    EXPECT_EQ(selection->release.y, 40);
    // Without a window in the slot there is no rectangle, and viewport 10 gives none either.
    EXPECT_EQ(pcl_basic().make_selection_value(3, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(pcl_basic().make_selection_value(10, 0, 0, 1, 1), nullptr);
}

TEST_F(Basic_connect, ThePopupsFillAndReadAFileNameAndFindALanguage)
{
    Pcl_popup_values_interface& values = pcl_popup_values();
    ASSERT_TRUE(values.available());
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_filename));
    // The defaults go in before the path, and the later calls each replace one part of it. From
    // "/work/models/part.mod" the extension kex and the directory /other lead to
    // "/other/part.kex"; the name "part" stays.
    values.filename_set_defaults(value.get());
    values.filename_set_path(value.get(), "/work/models/part.mod");
    EXPECT_STREQ(values.filename_extension(value.get()).content(), "mod");
    values.filename_set_extension(value.get(), "kex");
    values.filename_set_directory(value.get(), "/other");
    values.filename_set_name_filter(value.get(), "*.kex");
    values.filename_set_io_reason(value.get(), "w");
    EXPECT_STREQ(values.filename_get_full_name(value.get()).content(), "/other/part.kex");
    // The static cast is allowed because the value was made from the file name's node.
    auto* name = static_cast<Basic_filename*>(value.get());
    EXPECT_STREQ(name->file_filter.content(), "*.kex");
    EXPECT_STREQ(name->io_reason().content(), "w");
    // Another value is no file name.
    std::unique_ptr<Zor_value> other(dbm_new_value(&n_basic_boolean));
    // With a boolean the setter has no effect and the getter answers with an empty text, so a
    // popup may pass a value of the wrong kind.
    values.filename_set_path(other.get(), "/x/y.z");
    EXPECT_STREQ(values.filename_get_full_name(other.get()).content(), "");

    basic_language_table().clear();
    basic_language_table().add("It", "italiano");
    EXPECT_STREQ(values.language_code_of_name("italiano").content(), "It");
    // An unknown language name gives an empty code and no fallback language, unlike setting an
    // unknown code.
    EXPECT_STREQ(values.language_code_of_name("klingon").content(), "");
    basic_language_table().clear();
}

TEST_F(Basic_connect, TheDialogReadsAndMakesTheModulesEvents)
{
    Dia_event_data_interface& data = dia_event_data();
    // make_event puts the item into the value that the kind of event carries, and event_item gets
    // it back. The case goes through a menu event with a node, an object event with an object and
    // a stop event that carries nothing.
    std::unique_ptr<Zor_event> menu(data.make_event(&n_basic_menu_event, &n_basic_model_load));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(data.event_item(menu.get()), &n_basic_model_load);
    Zor_object* s = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
    std::unique_ptr<Zor_event> object(data.make_event(&n_basic_obj_rec_event, s));
    EXPECT_EQ(data.event_item(object.get()), s);
    // A stop event has no place for an item, so the object passed along is dropped and the answer
    // is null.
    std::unique_ptr<Zor_event> bare(data.make_event(&n_basic_stop_event, s));
    EXPECT_EQ(data.event_item(bare.get()), nullptr);
    EXPECT_EQ(data.make_event(nullptr, s), nullptr);

    std::unique_ptr<Zor_event> temp(data.make_event(&n_basic_pseudo_temp_act_ev, &n_basic_model_save));
    EXPECT_EQ(dia_run_services().action_of_event(temp.get()), &n_basic_model_save);
    // The event can hold any node, but only an action is given out as one. The scalar's node
    // therefore yields null.
    std::unique_ptr<Zor_event> not_action(data.make_event(&n_basic_pseudo_temp_act_ev, &n_basic_scalar));
    EXPECT_EQ(dia_run_services().action_of_event(not_action.get()), nullptr);

    std::unique_ptr<Zor_event> pick(dbm_new_event(&n_basic_select_event));
    auto* selection = static_cast<Basic_selection_rec*>(pick->get_value());
    // The order is x, y, viewport. No viewport is needed to read the coordinates back.
    selection->press = {10, 20, nullptr};
    selection->release = {30, 40, nullptr};
    zor_viewport_coord first, second;
    ASSERT_TRUE(dia_value_events().select_coordinates(pick.get(), &first, &second));
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(second.y, 40);
    // A menu event carries no rectangle, so false is returned and the coordinates are not to be
    // used.
    EXPECT_FALSE(dia_value_events().select_coordinates(menu.get(), &first, &second));

    // Both settings are tried on and off, so an answer that ignored them would fail one of the two
    // checks.
    glob_system_globals().set_execcursor_on(false);
    EXPECT_FALSE(dia_create_host().exec_cursor_on());
    glob_system_globals().set_execcursor_on(true);
    EXPECT_TRUE(dia_create_host().exec_cursor_on());
    glob_system_globals().set_first_entry_default(true);
    EXPECT_TRUE(dia_create_host().preselection_on());
    glob_system_globals().set_first_entry_default(false);
    EXPECT_FALSE(dia_create_host().preselection_on());
}

// The records of every pool handed out and not given back.
long records_in_use()
{
    // The pools form a linked list that ends in null. The sum means little by itself; two sums
    // taken around an action show whether it kept records.
    long n = 0;
    for (mem_fixed_rec_pool* p = mem_fixed_rec_pool::first_pool(); p != nullptr; p = p->next_pool())
        n += p->records_in_use();
    return n;
}

// Without a display nothing takes the events the edit command posts: they
// and the values they carry go back to their pools.
TEST_F(Basic_connect, ABatchEditOfTheLastObjectLeavesNothingBehind)
{
    Zor_object* s = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
    ASSERT_NE(s, nullptr);
    dia_set_last_zor_object(s);
    // Counted after the object exists, so that the difference covers the edit command alone.
    const long before = records_in_use();
    Mes_print_capture out;
    dui_edit_last_obj();
    EXPECT_EQ(out.text(), "");
    // An event still waiting would hold records too. This check tells that case apart from a
    // record that was lost.
    EXPECT_EQ(eve_pending_own_messages(), 0);
    EXPECT_EQ(records_in_use(), before);
    // The pointer to the last object is shared by the whole run and must not lead later cases to
    // this object.
    dia_set_last_zor_object(nullptr);
}

// A group that counts its own end.
class Counted_group : public Zor_group_rec {
public:
    // The counter lives outside the group, because it is read after the group has ended.
    explicit Counted_group(int* ended) : ended_(ended) {}
    ~Counted_group() override { ++*ended_; }

private:
    int* ended_;
};

TEST_F(Basic_connect, TheMenusEditAndQuitWithTheModulesEventsAndValues)
{
    Frame_menu_dialog_interface& menus = frame_menu_dialog();
    std::unique_ptr<Zor_event> edit(menus.make_edit_event());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->get_node(), &n_basic_edit_event);
    std::unique_ptr<Zor_event> type(menus.make_object_event(&n_basic_scalar));
    EXPECT_EQ(static_cast<Basic_node_reference*>(type->get_value())->node, &n_basic_scalar);
    // The group event takes the group: it goes with the event.
    int groups_ended = 0;
    // A plain pointer, as the event becomes the owner. A unique_ptr here would delete the group a
    // second time.
    auto* group = new Counted_group(&groups_ended);
    std::unique_ptr<Zor_event> members(menus.make_group_event(group));
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(static_cast<Basic_zor_group_rec_ref*>(members->get_value())->group, group);
    // Ending the event must end the group exactly once. A count of 0 would mean a leak, 2 a double
    // deletion.
    members.reset();
    EXPECT_EQ(groups_ended, 1);

    Frame_quit_interface& quit = frame_quit();
    std::unique_ptr<Zor_value> on(quit.new_boolean(true));
    ASSERT_NE(dynamic_cast<Basic_boolean*>(on.get()), nullptr);
    EXPECT_TRUE(static_cast<Basic_boolean*>(on.get())->data);
    std::unique_ptr<Zor_value> model_ref(dbm_new_value(&n_basic_model_ref));
    // The kind of the reference decides which argument counts: a model or layer reference takes
    // the model, a definition reference takes the node. If the matching argument is null, or the
    // value is no reference at all, the answer is false.
    EXPECT_TRUE(quit.set_saved_element(model_ref.get(), model_, nullptr));
    EXPECT_EQ(static_cast<Basic_model_ref*>(model_ref.get())->model, model_);
    std::unique_ptr<Zor_value> layer_ref(dbm_new_value(&n_basic_layer_ref));
    EXPECT_TRUE(quit.set_saved_element(layer_ref.get(), model_, nullptr));
    EXPECT_FALSE(quit.set_saved_element(on.get(), model_, nullptr));
    // The definition save commands name their definition by its node.
    zor_node_rec definition{};
    for (zor_node_rec* kind : {&n_basic_uda_ref, &n_basic_udot_ref}) {
        std::unique_ptr<Zor_value> reference(dbm_new_value(kind));
        EXPECT_TRUE(quit.set_saved_element(reference.get(), nullptr, &definition)) << kind->name;
        // The two reference classes each have their own node member, so the cast has to follow the
        // kind.
        const zor_node_rec* named = kind == &n_basic_uda_ref ? static_cast<Basic_uda_ref*>(reference.get())->node
                                                             : static_cast<Basic_udot_ref*>(reference.get())->node;
        EXPECT_EQ(named, &definition) << kind->name;
        EXPECT_FALSE(quit.set_saved_element(reference.get(), model_, nullptr)) << kind->name << " names no model";
    }
    EXPECT_FALSE(quit.set_saved_element(model_ref.get(), nullptr, &definition)) << "a model reference names no definition";
    EXPECT_FALSE(quit.set_saved_element(model_ref.get(), nullptr, nullptr));
    glob_system_globals().set_save_unevaluated(true);
    EXPECT_TRUE(quit.save_unevaluated());
    glob_system_globals().set_save_unevaluated(false);
}

TEST_F(Basic_connect, TheMainWindowTakesTheSchemesLinesButNotItsFont)
{
    // The lines come as an array of C strings that ends with a null pointer, which is what stops
    // the loop below.
    const char* const* lines = frame_main_settings().give_fallbacks();
    ASSERT_NE(lines, nullptr);
    std::vector<std::string> given;
    for (; *lines != nullptr; ++lines)
        given.emplace_back(*lines);
    std::vector<std::string> expected;
    // The expected list is the scheme's own lines in the same order, less those that set a font
    // list. Comparing whole vectors therefore also checks the order.
    for (const std::string& line : glob_system_globals().options.give_fallbacks())
        if (line.find("fontList:") == std::string::npos)
            expected.push_back(line);
    EXPECT_EQ(given, expected);
    // Two empty lists would be equal as well, so the comparison alone would not prove that lines
    // arrive.
    EXPECT_FALSE(given.empty());
    // The viewports' lines that the start-up added are among them.
    EXPECT_NE(std::find(given.begin(), given.end(), "Zor*Basic_x_2d_viewport*XmDrawingArea.background:white"),
              given.end());
}

// While a handler of the module runs its name or tooltip dialog, the
// popups of the browser's cells leave out the entry that would start
// another (the flags the dialog manager gives are kept); the module tells
// which user-defined actions have a KEX program to edit.
TEST_F(Basic_connect, TheCellPopupsLeaveOutTheEntriesWhoseDialogRuns)
{
    // A browser whose flags the case sets directly. It plays the dialog manager, whose flags have
    // to survive when the module adds its own.
    struct Dialog_browser : Frame_browser_interface {
        zor_node_rec* current_object_node() override { return &n_basic_scalar; }
        Bro_dialog_flags dialog_flags() override { return given; }
        Bro_dialog_flags given;
    };
    static Dialog_browser dialog;
    Frame_browser_interface* before = frame_install_browser(&dialog, "tests");
    // Called after the test's browser is in place, so that the module's flags are joined to that
    // browser's. In the table below the second and third rows set only the module's flags, the
    // fourth only the browser's.
    basic_connect_install_display();
    // The first three fields are what is set, the last two whether the name and tooltip entries
    // can then be chosen. A running name dialog blocks only the name entry, a running tooltip
    // dialog only the tooltip entry.
    struct Case {
        zor_boolean in_set_name, in_set_tooltip, given_name;
        bool name, tooltip;
    } cases[] = {
        {false, false, false, true, true},
        {true, false, false, false, true},
        {false, true, false, true, false},
        {false, false, true, false, true},
    };
    for (const Case& c : cases) {
        glob_in_set_name = c.in_set_name;
        glob_in_set_tooltip = c.in_set_tooltip;
        dialog.given.in_set_name = c.given_name;
        // The rules are asked anew in each turn, because they depend on the flags at the time of
        // the call.
        const Bro_popup_decision d = bro_popup_rules(Bro_popup::cre_sub_obj, &n_basic_scalar);
        EXPECT_EQ(d.sensitive("name"), c.name) << c.in_set_name << c.in_set_tooltip << c.given_name;
        EXPECT_EQ(d.sensitive("tooltip"), c.tooltip) << c.in_set_name << c.in_set_tooltip << c.given_name;
    }
    glob_in_layer = true;
    // The case leaves this flag alone in its own browser, so it can only come from the module's
    // global.
    EXPECT_TRUE(frame_browser().dialog_flags().in_layer);
    // A user-defined action in a cell offers its KEX program for editing
    // when its definition has one.
    zor_node_rec action;
    // These two fields make the bare record count as a user-defined action; the definition
    // attached below then tells whether it has a program.
    action.typ = appl_actions_of_application;
    action.codeset = att_action_user;
    Basic_uda_rec uda;
    uda.node = &action;
    dbm_add_info_to_node(&action, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(&uda));
    for (bool with_kex : {false, true}) {
        uda.with_kex = with_kex;
        EXPECT_EQ(bro_popup_rules(Bro_popup::cre_act_or_obj, &action).sensitive("edit_KEX_file"), with_kex);
    }
    // The record and its definition are local variables, so the link is taken off before they end.
    dbm_remove_info_from_node(&action, glob_udot_or_uda_info_id);
    // The flags and the browser are shared by the run and go back to their earlier state.
    glob_in_set_name = glob_in_set_tooltip = glob_in_layer = false;
    frame_install_browser(before, "tests");
}

TEST_F(Basic_connect, WithoutADisplayNothingIsShownAskedOrStored)
{
    // The script's popup answers 0 when it cannot ask, the value display's choice -1, so a caller
    // cannot treat the two alike.
    EXPECT_EQ(frame_script().choice_popup("Go on? [Yes] [No]", 1, 1, 0, 4), 0);
    EXPECT_FALSE(basic_value_display().interactive());
    EXPECT_EQ(basic_value_display().choice(nullptr, 1, 4, "Go on? [Yes]", nullptr), -1);
    EXPECT_FALSE(basic_value_display().sub_create_action(&n_basic_model_load));
    EXPECT_FALSE(basic_event_dialog().sub_create_action(&n_basic_model_load));
    basic_event_dialog().post_event(dbm_new_event(&n_basic_redraw_event));  // dropped, not leaked
    Zor_bitmap image;
    // The preview fails with false, and the image passed in is not to be used.
    EXPECT_FALSE(zbm_preview().model_preview("no_such.mod", "", &image));
    Mes_print_capture out;
    frame_program().store_geometry();
    EXPECT_EQ(out.text(), "");
    // The silence above is not enough, since a file could be written without a message.
    EXPECT_FALSE(std::filesystem::exists("geometry.cfg"));
}

}  // namespace

namespace {
std::vector<std::string>& reported_messages()
{
    // The visualiser is a plain function with no object to keep its findings in, so they go into
    // this static list. It outlives a case and has to be cleared before use.
    static std::vector<std::string> reported;
    return reported;
}
void collect_message(Zor_application*, int number, int, const char* text, const char*)
{
    // Number and text are joined into one string, so a failed comparison shows which message came.
    // The other arguments are left out.
    reported_messages().push_back(std::to_string(number) + " " + text);
}
// What the object system's evaluation hook hears.
class Heard_evaluations : public Dbm_display_interface {
public:
    // Only this one call is recorded; the rest of the interface keeps the behaviour of its base
    // class.
    void object_evaluated(Zor_object* object, const char* reason) override { heard.emplace_back(object, reason); }
    std::vector<std::pair<Zor_object*, std::string>> heard;
};
}  // namespace

// The end of the dialog's edit of a user object reaches the module's
// handler: the pending transfers of user-defined actions go and the
// evaluation hook hears it; the object reports no unknown state change.
TEST_F(Basic_connect, AnEndedEditOfAUserObjectIsTheModulesToHandle)
{
    Zor_object* user = dbm_create_object(model_->get_user_rec(), &n_basic_user);
    ASSERT_NE(user, nullptr);
    user->close(false, true);
    // The context is filled with a marker and one saved value beforehand. Without them the checks
    // at the end would pass even if nothing had been cleared.
    Basic_uda_context& context = basic_uda_context();
    context.marker = dbm_alloc_marker();
    context.saved_values.emplace_back();
    Heard_evaluations hook;
    // Installing returns the previous interface, which is kept so that it can be put back after
    // the edit.
    Dbm_display_interface* before = dbm_install_display(&hook, "test");
    reported_messages().clear();
    const message_visualiser saved = mes_set_visualiser(collect_message);
    // The user leaves the edit at once.
    ASSERT_TRUE(dia_set_pending_event(dbm_new_event(&n_basic_up_event)));
    // The up event is already waiting, so the edit takes it and returns without needing input from
    // a user.
    dia_edit_object(nullptr, user);
    // Visualiser and hook are put back before the checks. The hook is a local object, and an
    // assertion that ended the case earlier would leave its address installed.
    mes_set_visualiser(saved);
    dbm_install_display(before, "test");
    EXPECT_EQ(reported_messages(), std::vector<std::string>{});
    // Exactly one evaluation may be heard. The check is fatal because the next lines read the
    // first entry.
    ASSERT_EQ(hook.heard.size(), 1u);
    EXPECT_EQ(hook.heard[0].first, user);
    EXPECT_EQ(hook.heard[0].second, "post_edit");
    // The marker was a valid one before the edit, so the invalid value shows that the handler gave
    // it up.
    EXPECT_EQ(context.marker, dbm_invalid_marker);
    EXPECT_TRUE(context.saved_values.empty());
}
