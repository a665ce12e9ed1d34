// The start-up library in this process: the option scan, the names of new
// models, and the ways out, each of which gives back the program's write
// reservations and runs the applications' exit or crash operations once.

#include <gtest/gtest.h>

// After GoogleTest, whose headers cannot take the X macros (None, Bool).
#include "engine_start/engine_start.h"
#include "start_in_process.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "file_io/fil_hooks.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zor_test_paths.h"

namespace {

Engine_command_line scan(std::vector<const char*> args)
{
    args.insert(args.begin(), "engine");
    return engine_scan_command_line(static_cast<int>(args.size()), args.data());
}

TEST(OptionScan, WordsReadOnlyNamesAndImpliedModesAreRecorded)
{
    Engine_command_line line = scan({"-list_model", "interactive_only", "interactive_too", "a.mod"});
    EXPECT_FALSE(fil_list_model);
    EXPECT_EQ(fil_list_model_mode, 3);
    EXPECT_EQ(line.model_names, std::vector<std::string>{"a.mod"});

    line = scan({"-repair_model", "resolve"});
    EXPECT_TRUE(fut_repair_model);
    EXPECT_EQ(fut_repair_mode, fut_repair_resolve);
    line = scan({"-repair_model"});
    EXPECT_TRUE(fut_repair_model);
    EXPECT_EQ(fut_repair_mode, 0);

    line = scan({"x.mod", "-read_only", "m.mod", "-writeback"});
    EXPECT_EQ(line.model_names, (std::vector<std::string>{"x.mod", "m.mod"}));
    EXPECT_EQ(line.read_only_model, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fut_batch && fut_writeback);
    EXPECT_EQ(line.run_main_argc, 5);

    // A new scan starts from the defaults.
    line = scan({"m.mod"});
    EXPECT_FALSE(fut_batch || fut_writeback || fut_repair_model);
}

TEST(OptionScan, OnlyTheFirstNineteenArgumentsAreReadButAnOptionTakesItsArgumentBeyond)
{
    std::vector<const char*> args(18, "-cleanup");
    args.push_back("-start");
    args.push_back("s.kex");
    args.push_back("late.mod");
    const Engine_command_line line = scan(args);
    EXPECT_EQ(line.start_program, "s.kex");
    EXPECT_TRUE(line.model_names.empty());
    EXPECT_EQ(line.not_read, std::vector<std::string>{"late.mod"});
    EXPECT_EQ(line.run_main_argv.size(), 21u);
}

TEST(OptionScan, EveryOptionIsFoundByItsExactNameOnly)
{
    for (const Engine_start_option& o : engine_start_options())
        EXPECT_EQ(engine_find_start_option(o.name), &o) << o.name;
    EXPECT_EQ(engine_find_start_option("-Batch"), nullptr);
    EXPECT_EQ(engine_find_start_option("-batc"), nullptr);
    EXPECT_EQ(engine_start_options().size(), 47u);
}

TEST(NewModels, TheBaseNameDropsDirectoriesExtensionAndTrailingSlashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dir/sub/model.mod/", "model"}, {".hidden", ".hidden"}, {"a.b.c", "a.b"}, {"plain", "plain"}, {"x/.y", ".y"}};
    for (const auto& [text, base] : cases)
        EXPECT_EQ(engine_model_base_name(text), base) << text;
}

// What the ways out do, on standard error for the death tests.
class Probe_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    void EXIT() override { mes_error_print("EXIT probe\n"); ++exits; }
    void CRASH_HANDLER() override { mes_error_print("CRASH probe\n"); }
    int exits = 0;
};

class Probe_reservations : public Fil_basic_interface {
public:
    zor_boolean release_all(const char*) override
    {
        mes_error_print("released\n");
        ++releases;
        return true;
    }
    int releases = 0;
};

class WaysOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_.name = "probe";
        root_.typ = appl_application;
        root_.number = 30 << 14;
        probe_ = std::make_unique<Probe_application>(&root_, nullptr, "probe", "V0");
    }
    // The start-up installs the basic module's reservations; the probe takes
    // their place afterwards.
    bool start(std::vector<const char*> args)
    {
        const bool started = start_in_process(std::move(args));
        fil_install_basic(&reservations_, "test");
        return started;
    }

    zor_node_rec root_;
    std::unique_ptr<Probe_application> probe_;
    Probe_reservations reservations_;
};

TEST_F(WaysOut, EveryEndReleasesTheReservationsAndRunsTheExitOrCrashOperations)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            start({"-batch"});
            engine_run();
        },
        ::testing::ExitedWithCode(0), "released.*EXIT probe");
    EXPECT_EXIT(
        {
            start({"-batch"});
            engine_end(0); // "Stop program" in a popup
        },
        ::testing::ExitedWithCode(0), "released.*EXIT probe");
    // A model made after the crash hook was installed must not take it away.
    EXPECT_EXIT(
        {
            start({"-batch", "new.mod"});
            fau_make_it_crash("lost display"); // the X I/O error's way
        },
        ::testing::ExitedWithCode(1), "CRASH probe.*released");
    EXPECT_EXIT(
        {
            start({"-batch", "new.mod"});
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "CRASH probe.*released");
}

TEST_F(WaysOut, HelpLeavesBeforeTheModelsAndStoresNothingButStillRunsTheExitOperations)
{
    // The exit operations end the process's modules: in a child, as the
    // other ways out, so that the cases after this one find them running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool started = start({"-help", "some.mod"});
            engine_save_state();
            engine_exit_handler();
            engine_exit_handler();
            const std::string seen = "started " + std::to_string(started) + ", released " +
                                     std::to_string(reservations_.releases) + ", exits " +
                                     std::to_string(probe_->exits) + ", ended " + std::to_string(bool(fut_exit)) +
                                     "\n";
            mes_error_print(seen.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "started 0, released 0, exits 1, ended 1\n");
}

// A program's own steps: an application registered in the applications'
// place comes after the basic module and is initialised with it; the
// interfaces come after the modules' own, before the display; a step with
// nothing to run is passed over (said on standard output).
class Own_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    void INIT() override { mes_error_print("INIT own\n"); }
};

zor_node_rec own_root;
std::unique_ptr<Own_application> own_application;

[[noreturn]] void start_and_name_the_second_application(const Engine_program_settings& settings)
{
    const char* args[] = {"engine", "-batch", nullptr};
    engine_start_up(2, const_cast<char**>(args), settings);
    Zor_applic_array& apps = glob_applic_array();
    const std::string second = apps.count() > 1 ? apps[1]->get_name() : "-";
    mes_error_print(("second of " + std::to_string(apps.count()) + ": " + second + "\n").c_str());
    std::exit(0);
}

// Each module's connect library of the layering data ("zor_<m>_connect" in
// ".../<m>/src/connect") is run by a step named for it, in the order of
// their levels.
TEST(StartUpSteps, EachModulesConnectLibraryRunsInAStepOfItsName)
{
    std::ifstream layers(std::string(ZOR_SOURCE_DIR) + "/cmake/layers.txt");
    ASSERT_TRUE(layers.good());
    std::vector<std::pair<int, std::string>> connects;
    for (std::string line; std::getline(layers, line);) {
        std::istringstream words(line);
        std::string library, floor, folder;
        int level = 0;
        if (!(words >> library >> level >> floor >> folder) || library[0] == '#')
            continue;
        const std::string tail = "/src/connect";
        if (library.size() <= 12 || library.compare(library.size() - 8, 8, "_connect") != 0 ||
            folder.size() <= tail.size() || folder.compare(folder.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string module = library.substr(4, library.size() - 12);
        const std::string module_folder = folder.substr(0, folder.size() - tail.size());
        if (module_folder.size() >= module.size() &&
            module_folder.compare(module_folder.size() - module.size(), module.size(), module) == 0)
            connects.emplace_back(level, module + " connect");
    }
    ASSERT_GE(connects.size(), 5u);
    std::stable_sort(connects.begin(), connects.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::vector<std::string> order = engine_start_order(Engine_program_settings{});
    std::ptrdiff_t previous = -1;
    for (const auto& [level, step] : connects) {
        const std::ptrdiff_t at = std::find(order.begin(), order.end(), step) - order.begin();
        ASSERT_LT(at, static_cast<std::ptrdiff_t>(order.size())) << "no step \"" << step << "\"";
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
}

TEST(OwnSteps, EachRunsAtItsPlaceInTheirOrderAndTheOrderReadsSo)
{
    Engine_program_settings settings;
    settings.open_display = false;
    settings.own_steps = {
        {"own interfaces", Engine_step_place::interfaces, [] { mes_error_print("own interfaces\n"); }},
        {"own application", Engine_step_place::applications,
         [] {
             own_root.name = "own";
             own_root.typ = appl_application;
             own_root.number = 31 << 14;
             own_application = std::make_unique<Own_application>(&own_root, nullptr, "own", "V0");
             mes_error_print((std::string("own application after ") + glob_applic_array()[0]->get_name() + "\n").c_str());
         }},
        {"empty", Engine_step_place::interfaces, nullptr},
    };
    const std::vector<std::string> order = engine_start_order(settings);
    const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_EQ(at("  own application"), at("program's own applications") + 1);
    EXPECT_LT(at("basic module"), at("  own application"));
    EXPECT_LT(at("  own application"), at("applications"));
    EXPECT_EQ(at("  own interfaces"), at("program's own interfaces") + 1);
    EXPECT_EQ(at("  empty"), at("  own interfaces") + 1);
    EXPECT_LT(at("basic connect"), at("  own interfaces"));
    EXPECT_LT(at("  empty"), at("display and main window"));
    EXPECT_EQ(Engine_program_settings{}.own_steps.size(), 0u);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start_and_name_the_second_application(settings), ::testing::ExitedWithCode(0),
        "own application after basic\n(.|\n)*INIT own\n(.|\n)*own interfaces\n(.|\n)*second of 6: own\n");
}

} // namespace
