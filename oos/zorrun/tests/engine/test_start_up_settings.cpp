// What the start-up takes from the installation and the settings: the
// installed languages for "-language", the locator tables, the lock
// information, the stored window geometry, the colour scheme, and a model
// that needs an application the program lacks.

#include "engine_process.h"

#include "basic_core/basic_register.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_sys_globals.h"
#include "d2con_core/s_title.h"
#include "dbm/zor_application.h"
#include "file_io/fil_userdefs.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

// After GoogleTest, whose headers cannot take the X macros.
#include "frame/win_startup.h"
#include "start_in_process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const make_program = "app = application\n"
                                 "s = new_object(app.o_scalar)\n"
                                 "name(s, \"answer\")\n";

// Unnamed objects (the empty object every model holds) are left out.
const char* const show_program = "for o in root.list_all do\n  if valid(o.name) then `object ` [o.name] nl end\nend\n"
                                 "`LANG ` [getenv(\"LANG\")] nl\n";

TEST(StartUpSettings, LanguageTakesTheNameOfAnInstalledLanguageAndSetsItsCode)
{
    clear_scratch();
    write_text("show.kex", show_program);
    const Engine_result r = run_engine({"-batch", "-language", "english", "-start", "show.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("LANG En\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Unknown or invalid start option"), std::string::npos) << r.out;
    // No installed language of that name: reported after the models.
    const Engine_result unknown = run_engine({"-batch", "-language", "deutsch", "x.mod"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("File  x.mod  is not a Tarsel model"), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.out.find("Unknown or invalid start option (perhaps argument missing) :\n"
                               "-language deutsch \n"),
              std::string::npos)
        << unknown.out;
}

// The files a previous run left in the user's and the system's
// configuration: written by a child of this process, which registers the
// module for it (the start-up below does so itself).
void write_settings_files(const fs::path& user, const fs::path& system, const fs::path& directory)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fut_batch = true;
        basic_module_register();
        dbm_init_applications();
        fil_connect_object_system();
        link_all();
        fut_config_dir_user = user.c_str();
        fut_config_dir = system.c_str();
        // Paths inside the installation are stored as "#/...": the engine's
        // installation, which reads them back, not this test program's
        // folder (the scratch directory of a whole run lies in that one).
        fut_set_install_dir(fs::canonical(ENGINE_PATH).parent_path().c_str());
        glob_system_globals().set_config_dir_name("d2con_config");
        glob_system_globals().set_config_file_name("d2con");
        user_loc_table().clear();
        user_loc_table().append_directory(directory.c_str(), false);
        user_loc_table().save(false);
        basic_lockinfo().list_internal = {Zor_dynstring("/elsewhere/a.mod reserved by anna")};
        const bool saved = basic_lockinfo().save();
        std::_Exit(saved && fs::exists(user / "d2con_config/d2con.lta") ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

std::vector<std::string> paths_of(const Basic_loc_table& table)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= table.get_count(); ++i)
        paths.emplace_back(table.entry_at(i)->path.content());
    return paths;
}

TEST(StartUpSettings, TheStartUpReadsTheLocatorTablesLockInformationGeometryAndScheme)
{
    clear_scratch();
    const fs::path user = fs::current_path() / "user", system = fs::current_path() / "system";
    const fs::path models = fs::current_path() / "models";
    for (const fs::path& d : {user, system, models})
        fs::create_directories(d);
    write_settings_files(user, system, models);
    write_text((user / "d2con_config/geometry.cfg").string(), std::string("640x480+10+20") + '\0');

    // "-oldstyle" moves the status window for the rest of the process: the
    // cases after this one start where the window stands at the bottom.
    struct Status_window_place {
        const zor_boolean at_bottom = Basic_sys_globals::get_status_win_at_bottom();
        ~Status_window_place() { Basic_sys_globals::set_status_win_at_bottom(at_bottom); }
    } place;
    ASSERT_TRUE(start_in_process({"-batch", "-config_dir_user", user.c_str(), "-config_dir", system.c_str(), "-scheme", "classic",
                       "-oldstyle"}));
    const std::vector<std::string> listed = paths_of(user_loc_table());
    EXPECT_NE(std::find(listed.begin(), listed.end(), models.string()), listed.end()) << listed.size();
    EXPECT_EQ(basic_lockinfo().list_internal.size(), 1u);
    EXPECT_TRUE(win_startup.geometry_given);
    EXPECT_EQ(win_startup.geometry, "640x480+10+20");
    EXPECT_EQ(glob_system_globals().options.get_current_scheme(), "classic");
    EXPECT_FALSE(Basic_sys_globals::get_status_win_at_bottom());
}

// Without table files (and without a standard library directory set by the
// settings) each table starts with its configuration directory, the
// system's followed by the library's "+", the user's by ".".
TEST(StartUpSettings, WithoutTableFilesTheTablesHoldTheirConfigurationDirectoryThenTheLibraryOrHere)
{
    clear_scratch();
    const fs::path user = fs::current_path() / "user", system = fs::current_path() / "system";
    for (const fs::path& d : {user, system})
        fs::create_directories(d);
    // What an earlier start-up of this process left goes first.
    user_loc_table().clear();
    system_loc_table().clear();
    ASSERT_TRUE(start_in_process({"-batch", "-config_dir_user", user.c_str(), "-config_dir", system.c_str()}));
    Zor_dynstring user_dir, system_dir;
    glob_system_globals().get_config_dir(user_dir, true);
    glob_system_globals().get_config_dir(system_dir, false);
    EXPECT_EQ(paths_of(system_loc_table()), (std::vector<std::string>{system_dir.content(), "+"}));
    EXPECT_EQ(paths_of(user_loc_table()), (std::vector<std::string>{user_dir.content(), "."}));
}

// The 2D module starts last and names the program: its title and icon
// name, its colour schemes in place of the child schemes, its
// configuration directory and file; a chosen "screendump" stays chosen, as
// the module's own, a chosen child scheme is gone and the first counts.
TEST(StartUpSettings, TheTopModuleNamesTheProgramItsSchemesAndItsConfiguration)
{
    const std::vector<std::string> schemes{"win",       "classic",  "antique",   "yellowlight", "yellowblue",
                                           "yellowdark", "bluedark", "bluelight", "greydark",    "greylight",
                                           "classicdark", "classiclight", "screendump"};
    struct Case {
        const char* chosen;
        const char* after;
    };
    for (const Case& c : {Case{"boy", "win"}, Case{"screendump", "screendump"}, Case{"antique", "antique"}}) {
        clear_scratch();
        const fs::path user = fs::current_path() / "user";
        fs::create_directories(user);
        ASSERT_TRUE(start_in_process({"-batch", "-config_dir_user", user.c_str(), "-scheme", c.chosen})) << c.chosen;
        EXPECT_EQ(std::string(fut_application_title.content()), d2con_build_title());
        EXPECT_STREQ(fut_icon_name.content(), "VORLIN Tarsel");
        Basic_sys_globals& settings = glob_system_globals();
        EXPECT_EQ(settings.options.get_scheme_names(), schemes) << c.chosen;
        EXPECT_EQ(settings.options.get_current_scheme(), c.after) << c.chosen;
        Zor_dynstring file;
        ASSERT_TRUE(settings.get_config_file(file, true));
        EXPECT_EQ(std::string(file.content()), (user / "d2con_config/d2con.cfg").string());
        EXPECT_STREQ(settings.get_model_ext().content(), "mod");
    }
}

// What a script of a batch run reads of the same: the schemes in their
// order and the configuration directory's name and place.
TEST(StartUpSettings, ABatchRunsScriptReadsTheModulesSchemesAndConfiguration)
{
    clear_scratch();
    write_text("dump.kex", "`schemes ` [program.color_schemes] nl\n"
                           "`name ` [program.config_dir_name] nl\n"
                           "`user ` [program.config_dir_user] nl\n");
    const Engine_result r = run_engine({"-config_dir_user", fs::current_path().string(), "-batch", "-start", "dump.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("schemes { win, classic, antique, yellowlight, yellowblue, yellowdark, bluedark, bluelight, "
                         "greydark, greylight, classicdark, classiclight, screendump }\n"
                         "name d2con_config\nuser " +
                         (fs::current_path() / "d2con_config").string() + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_directory("d2con_config"));
    EXPECT_FALSE(fs::exists("zor_config"));
}

TEST(StartUpSettings, AGeometryOfTheCommandLineWinsOverTheStoredOne)
{
    clear_scratch();
    const fs::path user = fs::current_path() / "user";
    fs::create_directories(user / "d2con_config");
    write_text((user / "d2con_config/geometry.cfg").string(), std::string("640x480+10+20") + '\0');
    ASSERT_TRUE(start_in_process({"-batch", "-config_dir_user", user.c_str(), "-geometry", "300x200+1+2"}));
    EXPECT_EQ(win_startup.geometry, "300x200+1+2");
    EXPECT_TRUE(Basic_sys_globals::get_status_win_at_bottom());
}

// The display side as far as the end needs it: a main window and its place.
class Shown_main_window : public Basic_value_display_interface {
public:
    void* main_window() override { return this; }
    zor_boolean main_window_geometry(double* w, double* h, double* x, double* y) override
    {
        *w = 700;
        *h = 500;
        *x = 5;
        *y = 6;
        return true;
    }
};

TEST(StartUpSettings, TheEndStoresTheGeometryOfTheMainWindowOnTheScreen)
{
    clear_scratch();
    const fs::path user = fs::current_path() / "user";
    fs::create_directories(user);
    ASSERT_TRUE(start_in_process({"-batch", "-config_dir_user", user.c_str()}));
    Shown_main_window shown;
    Basic_value_display_interface* previous = basic_install_value_display(&shown, "test");
    engine_state().display = true;
    engine_save_state();
    basic_install_value_display(previous, "test");
    EXPECT_EQ(read_text((user / "d2con_config/geometry.cfg").string()), std::string("700x500+5+6") + '\0');
}

// The files the program keeps for its user (the file-name memory, the
// recent files) lie in the user's configuration directory, wherever
// "-config_dir_user" puts it, and the next run reads them from there.
TEST(StartUpSettings, TheUsersFilesGoIntoTheUsersConfigurationDirectory)
{
    clear_scratch();
    write_text("recent.kex", "RecentFileListAdd(\"/models/one.mod\")\n");
    write_text("again.kex", "RecentFileListAdd(\"/models/two.mod\")\n`recent ` [RecentFileListGetSize()] nl\n");
    const fs::path home = fs::current_path();
    fs::create_directories("elsewhere");
    for (const std::vector<std::string>& where :
         {std::vector<std::string>{}, std::vector<std::string>{"-config_dir_user", (home / "elsewhere").string()}}) {
        const fs::path base = where.empty() ? home : home / "elsewhere";
        std::vector<std::string> args = where;
        args.insert(args.end(), {"-batch", "-start", "recent.kex"});
        const Engine_result first = run_engine(args);
        EXPECT_EQ(first.status, 0) << first.out;
        for (const char* file : {"file_memory.lta", "RecentFileList.lta"}) {
            EXPECT_TRUE(fs::exists(base / "d2con_config" / file)) << base << " " << file;
            EXPECT_FALSE(fs::exists(base / file)) << base << " " << file;
        }
        EXPECT_FALSE(fs::exists(base / "user_data")) << base;
        EXPECT_EQ(read_text((base / "d2con_config/RecentFileList.lta").string()), "/models/one.mod\n");
        // Read back by the next run, which adds to it.
        args.back() = "again.kex";
        const Engine_result second = run_engine(args);
        EXPECT_NE(second.out.find("recent 2\n"), std::string::npos) << second.out;
    }
}

// What programs read of the settings: the configuration directories and
// their name, the language, whether the run asks anybody, and the locator
// tables as lists of {path, recursive}.
TEST(StartUpSettings, ProgramsReadTheSettingsConfigurationDirectoriesAndLocatorTables)
{
    clear_scratch();
    const fs::path user = fs::current_path() / "user", system = fs::current_path() / "system";
    const fs::path models = fs::current_path() / "models";
    for (const fs::path& d : {user, system, models})
        fs::create_directories(d);
    write_settings_files(user, system, models);
    write_text("ask.kex", "`name ` [program.config_dir_name] nl\n"
                          "`user ` [program.config_dir_user] nl\n"
                          "`system ` [program.config_dir_system] nl\n"
                          "`language ` [program.language] nl\n"
                          "`no_interaction ` [program.no_interaction] nl\n"
                          "`table ` [get_locator_table(\"user\")] nl\n");
    const std::vector<std::string> dirs{"-config_dir_user", user.string(), "-config_dir", system.string()};
    for (const bool writeback : {false, true}) {
        std::vector<std::string> args = dirs;
        args.insert(args.end(), {writeback ? "-writeback" : "-batch", "-start", "ask.kex"});
        if (writeback)
            args.push_back("new.mod");
        const Engine_result r = run_engine(args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("name d2con_config\nuser " + user.string() + "/d2con_config\nsystem " + system.string() +
                             "/d2con_config\nlanguage En\nno_interaction " + (writeback ? "true" : "false") +
                             "\ntable { { " + models.string() + ", false } }\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST(StartUpSettings, AModelThatNeedsAnApplicationTheProgramLacksIsNotLoaded)
{
    clear_scratch();
    write_text("make.kex", make_program);
    write_text("show.kex", show_program);
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "m.mod"}).status, 0);
    // The header names the applications the model was made with.
    std::string model = read_text("m.mod");
    const auto at = model.find("basic");
    ASSERT_NE(at, std::string::npos);
    model.replace(at, 5, "basix");
    write_text("other.mod", model);

    const Engine_result r = run_engine({"-batch", "-start", "show.kex", "other.mod"});
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("the currently used product does\nnot contain application 'basix'."), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("object answer"), std::string::npos) << "it was loaded: " << r.out;
    EXPECT_EQ(r.err, "engine: the model other.mod needs an application this program does not have\n");
    // Its reservation was given back: the unchanged model loads.
    const Engine_result again = run_engine({"-batch", "-start", "show.kex", "m.mod"});
    EXPECT_NE(again.out.find("object answer\n"), std::string::npos) << again.out;
}

} // namespace
