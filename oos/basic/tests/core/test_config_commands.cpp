// The commands on the location tables, the standard library and the
// reservations, run as the framework runs them: an action with its
// parameters stored, its hooks with the reason of the dialog or a script,
// then EXECUTE. The configuration lives in scratch directories.

#include "bas_fixture.h"

#include "basic_core/a_std_library.h"
#include "basic_core/basic_classes_base.h"
#include "basic_records/s_login.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "file_io/fil_userdefs.h"
#include "file_io/his_entry.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The cases work on process-wide state: the library path, the location tables, the batch flag and
// the configuration directories. SetUp points these at scratch directories below the current one,
// and TearDown empties the tables and puts the library and the batch flag back.
class Basic_config_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        // SetUp runs for each case, but the object system is to be connected once per process,
        // hence the static flag.
        static bool connected = false;
        if (!connected) {
            connected = true;
            fil_connect_object_system();
        }
        saved_batch_ = fut_batch;
        fut_batch = true;
        // "sub" exists under old_lib alone, while "shared" also gets a counterpart under new_lib
        // in the case that needs it. Directories that already exist are no error here.
        for (const char* d : {"system", "user", "old_lib/sub", "new_lib", "both_lib/shared", "old_lib/shared"})
            fs::create_directories(d);
        fut_config_dir = (fs::current_path() / "system").c_str();
        fut_config_dir_user = (fs::current_path() / "user").c_str();
        glob_system_globals().set_config_dir_name("zor_config");
        glob_system_globals().set_config_file_name("engine");
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        // Kept as a string of its own, because the cases replace the library before TearDown
        // restores it.
        saved_lib_ = fut_get_lib();
    }
    void TearDown() override
    {
        user_loc_table().clear();
        system_loc_table().clear();
        fut_set_lib(saved_lib_.c_str());
        fut_batch = saved_batch_;
    }
    Zor_action* action(zor_node_rec* node)
    {
        return dbm_create_pseudo_interactive_action(model_->get_user_rec(), node);
    }
    static std::string at(const char* relative) { return (fs::current_path() / relative).string(); }
    static std::vector<std::string> paths(const Basic_loc_table& table)
    {
        std::vector<std::string> p;
        for (const auto& e : table.entries)
            p.emplace_back(e.path.content());
        return p;
    }
    // Runs set_std_library with the directory as a script gives it.
    zor_boolean set_library(const char* directory, std::string* printed = nullptr)
    {
        // CHECK_PAR is not called here, so a refusal seen through this helper comes from EXECUTE
        // itself.
        Zor_action* a = action(&n_basic_set_std_library);
        Basic_dir_name value;
        value.data = directory;
        a->store_value_par(&value, &n_basic_set_std_library_directory);
        Mes_print_capture out;
        zor_boolean ok = true;
        a->EXECUTE(ok);
        if (printed != nullptr)
            *printed = out.text();
        return ok;
    }

    Zor_object* model_ = nullptr;
    std::string saved_lib_;
    zor_boolean saved_batch_ = false;
};

}  // namespace

TEST_F(Basic_config_commands, TheSameLibraryWrittenDifferentlyChangesNothingAndSaysNothing)
{
    fut_set_lib(at("old_lib").c_str());
    user_loc_table().append_directory("+", false);
    std::string printed;
    // "old_lib/sub/.." leads back to old_lib. Comparing the plain texts would see a new library,
    // rewrite the table and print a message.
    EXPECT_TRUE(set_library((at("old_lib") + "/sub/..").c_str(), &printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(std::string(fut_get_lib()), at("old_lib") + "/");
    EXPECT_EQ(paths(user_loc_table()), (std::vector<std::string>{"+"}));
}

// Four entries become three. "+sub" exists only below the old library and turns into its absolute
// path. "+shared" exists below both and stays as it is. The new library's own path and "+" now
// mean the same directory, so a single "+" remains, at the end.
TEST_F(Basic_config_commands, ANewLibraryKeepsEntriesOnlyTheOldOneHasAndTheUserTableHoldsPlusOnce)
{
    fut_set_lib(at("old_lib").c_str());
    Basic_loc_table& user = user_loc_table();
    user.append_directory("+", false);
    user.append_directory("+sub", false);     // only under the old library
    user.append_directory("+shared", false);  // under both: stays relative
    user.append_directory((at("new_lib") + "/").c_str(), false);
    // This has to exist before the library changes; otherwise "shared" would be found under the
    // old library alone, as "sub" is.
    fs::create_directories("new_lib/shared");
    std::string printed;
    // A relative name becomes the absolute, normalised directory.
    ASSERT_TRUE(set_library("new_lib", &printed));
    EXPECT_EQ(std::string(fut_get_lib()), at("new_lib") + "/");
    EXPECT_EQ(paths(user), (std::vector<std::string>{at("old_lib") + "/sub", "+shared", "+"}));
    EXPECT_NE(printed.find("Please save your configuration"), std::string::npos) << printed;
    EXPECT_NE(printed.find("changed paths in your file locator table / user because '+' was changed"),
              std::string::npos)
        << printed;
    // The system table is empty in this case, so no change may be reported for it.
    EXPECT_EQ(printed.find("/ system"), std::string::npos) << printed;
}

TEST_F(Basic_config_commands, AnEmptyOrRecursiveLibraryIsRefusedInTheDialogAndFromAScript)
{
    fut_set_lib(at("old_lib").c_str());
    // A leading "+" stands for the standard library, so "+x" would define the library through
    // itself.
    const struct {
        const char* directory;
        const Dbm_reason* reason;
        bool accepted;
    } checks[] = {
        {"", &dbm_check_for_dialog, false},
        {"+x", &dbm_check_for_dialog, false},
        {"no_such_dir", &dbm_check_for_dialog, false},
        {"new_lib", &dbm_check_for_dialog, true},
        {"+x", &dbm_check_for_kex, true},  // a script's value is taken as it is ...
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.directory);
        Zor_action* a = action(&n_basic_set_std_library);
        Basic_dir_name value;
        value.data = c.directory;
        a->store_value_par(&value, &n_basic_set_std_library_directory);
        Mes_print_capture out;
        // The flag goes in as true, so a false afterwards was set by CHECK_PAR.
        zor_boolean ok = true;
        a->find_par(&n_basic_set_std_library_directory)->CHECK_PAR(a, c.reason, ok);
        EXPECT_EQ(ok, c.accepted);
    }
    // ... and refused when it is executed, leaving the library as it was.
    std::string printed;
    EXPECT_FALSE(set_library("+x", &printed));
    EXPECT_NE(printed.find("Can't set empty or recursive standard library path +x"), std::string::npos);
    EXPECT_EQ(std::string(fut_get_lib()), at("old_lib") + "/");
}

TEST_F(Basic_config_commands, TheLocatorUpdateStoresTheEditedTableAndHidesTheIconsTypeMeanwhile)
{
    const bool icons_before = dbm_node_has_attribute(&n_basic_config_enum_icons, att_enum_field_implicit);
    // The attribute is switched off first so that the effect of PRE_ACTION can be seen whatever
    // earlier cases left. The state found at the start comes back at the end.
    dbm_node_set_attribute(&n_basic_config_enum_icons, att_enum_field_implicit, false);
    user_loc_table().append_directory(at("old_lib").c_str(), false);
    Zor_action* a = action(&n_basic_locator_table_upda);
    a->PRE_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_TRUE(dbm_node_has_attribute(&n_basic_config_enum_icons, att_enum_field_implicit));
    a->store_enum_par(&n_basic_config_enum_user, &n_basic_locator_table_upda_type);
    // The table to edit starts as the user's table.
    Zor_par* table_par = a->find_par(&n_basic_locator_table_upda_table);
    // The parameter's own hook fills in the table to edit, so it has to run before the value is
    // selected.
    table_par->PRE_ACTION(a, &dbm_pre_or_post_for_kex);
    zor_boolean found = false;
    auto* table = dynamic_cast<Basic_loc_table*>(a->select_value_par(&n_basic_locator_table_upda_table, found));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(paths(*table), (std::vector<std::string>{at("old_lib")}));
    Basic_loc_table edited;
    edited.append_directory(at("new_lib").c_str(), true);
    a->store_value_par(&edited, &n_basic_locator_table_upda_table);
    // The optional parameter is skipped, and the type locator is expected not to show versions
    // afterwards.
    a->find_par(&n_basic_locator_table_upda_sho_ver)->SKIP(a);
    zor_boolean ok = true;
    a->EXECUTE(ok);
    a->POST_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_config_enum_icons, att_enum_field_implicit));
    EXPECT_EQ(paths(user_loc_table()), (std::vector<std::string>{at("new_lib")}));
    // The path is put together from the user directory and the two names set in SetUp,
    // "zor_config" and "engine".
    EXPECT_TRUE(fs::exists("user/zor_config/engine.lta"));
    EXPECT_FALSE(glob_type_locator().get_show_versions());
    // What was saved is what a later run loads.
    user_loc_table().clear();
    user_loc_table().load(false);
    EXPECT_EQ(paths(user_loc_table()), (std::vector<std::string>{at("new_lib")}));
    dbm_node_set_attribute(&n_basic_config_enum_icons, att_enum_field_implicit, icons_before);
}

TEST_F(Basic_config_commands, OutsideAdministratorModeTheAdminDialogChangesOnlyTheUsersOwnReservations)
{
    basic_set_login_name("anna");
    // The list holds entries in their text form, which data_to_string leaves in e.entry.
    auto reservation = [](const char* user, const char* file) {
        Zor_history_entry e(1, "", file, "reserved for write access\n", true, user);
        e.data_to_string(true);
        return e.entry;
    };
    const Zor_dynstring others = reservation("bert", "/p/b.mod");
    const Zor_dynstring own = reservation("anna", "/p/a.mod");
    const Zor_dynstring own_new = reservation("anna", "/p/c.mod");
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "admin" : "not admin");
        Basic_lockinfo& held = basic_lockinfo();
        // The reservations are process-wide and the round before has changed them, so both rounds
        // start from the same two entries.
        held.list_internal = {others, own};
        held.list_areas = {};
        Zor_action* a = action(&n_basic_admin);
        // The choice is stored before PRE_ACTION, which carries it over into the held data as
        // user_or_system false.
        a->store_enum_par(&n_basic_config_enum_system, &n_basic_admin_user_or_system);
        a->PRE_ACTION(&dbm_pre_or_post_for_kex);
        EXPECT_FALSE(held.user_or_system);
        // The form drops every reservation and adds one of the user's.
        Basic_lockinfo edited;
        // The form holds only anna's new entry. Outside administrator mode bert's entry survives,
        // anna's old one goes and the new one is added, giving {others, own_new}. The
        // administrator gets the form's list as it stands, {own_new}.
        edited.list_internal = {own_new};
        a->store_value_par(&edited, &n_basic_admin_info);
        const zor_boolean was_admin = fut_admin;
        // Administrator mode is on around EXECUTE alone and is put back before the checks, so a
        // failed check cannot leak it into later cases.
        fut_admin = admin;
        Mes_print_capture out;
        zor_boolean ok = true;
        a->EXECUTE(ok);
        fut_admin = was_admin;
        EXPECT_TRUE(ok);
        if (admin) {
            EXPECT_EQ(held.list_internal, (std::vector<Zor_dynstring>{own_new}));
            EXPECT_EQ(out.text().find("Only the administrator"), std::string::npos);
        } else {
            EXPECT_EQ(held.list_internal, (std::vector<Zor_dynstring>{others, own_new}));
            EXPECT_NE(out.text().find("Only the administrator (-admin) changes the reservations of other users"),
                      std::string::npos)
                << out.text();
        }
    }
    basic_lockinfo().list_internal.clear();
}
