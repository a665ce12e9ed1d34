// What the installation ships, run by the installed engine in batch mode:
// the user definitions under the ids the basic module registers for their
// files, the function keys' actions, the help with its browser action and
// the viewport arrangement of the "winstandard" icon. None writes into
// the installation.

#include "installed_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

struct Shipped {
    const char* path;
    int32_t words[3];
    int32_t number;
};

// The ids as the module registers them (the third word of the browser's
// value type is 3921823396 as an unsigned word).
constexpr int32_t key_run[3] = {1070482762, 797185486, 1278022762};
constexpr int32_t zoom_run[3] = {1070475108, 797244166, 1268716834};
const Shipped shipped[] = {
    {"#/zorrun/udx/browser_config.uda", {1070473830, 869133976, 1804684778}, 75},
    {"#/zorrun/udx/v_browser_config.udv", {1070677964, 893313851, -373143900}, 109},
    {"#/basic/udx/key_f1.uda", {key_run[0], key_run[1], key_run[2]}, 32},
    {"#/basic/udx/key_f1s.uda", {key_run[0], key_run[1], key_run[2]}, 34},
    {"#/basic/udx/key_f2.uda", {key_run[0], key_run[1], key_run[2]}, 36},
    {"#/basic/udx/key_f2s.uda", {key_run[0], key_run[1], key_run[2]}, 38},
    {"#/basic/udx/key_f3.uda", {key_run[0], key_run[1], key_run[2]}, 40},
    {"#/basic/udx/key_f3s.uda", {key_run[0], key_run[1], key_run[2]}, 42},
    {"#/basic/udx/key_f4.uda", {key_run[0], key_run[1], key_run[2]}, 44},
    {"#/basic/udx/key_f4s.uda", {key_run[0], key_run[1], key_run[2]}, 46},
    {"#/basic/udx/key_f5.uda", {key_run[0], key_run[1], key_run[2]}, 48},
    {"#/basic/udx/key_f5s.uda", {key_run[0], key_run[1], key_run[2]}, 50},
    {"#/basic/udx/key_f6.uda", {key_run[0], key_run[1], key_run[2]}, 52},
    {"#/basic/udx/key_f6s.uda", {key_run[0], key_run[1], key_run[2]}, 54},
    {"#/basic/udx/key_f7.uda", {key_run[0], key_run[1], key_run[2]}, 56},
    {"#/basic/udx/key_f7s.uda", {key_run[0], key_run[1], key_run[2]}, 58},
    {"#/basic/udx/key_f8.uda", {key_run[0], key_run[1], key_run[2]}, 60},
    {"#/basic/udx/key_f8s.uda", {key_run[0], key_run[1], key_run[2]}, 62},
    {"#/basic/udx/key_f9.uda", {key_run[0], key_run[1], key_run[2]}, 64},
    {"#/basic/udx/key_f9s.uda", {key_run[0], key_run[1], key_run[2]}, 66},
    {"#/basic/udx/view_define.uda", {1070468556, 797236808, 289084666}, 178},
    {"#/basic/udx/view_zoom_1.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 140},
    {"#/basic/udx/view_zoom_2.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 142},
    {"#/basic/udx/view_zoom_3.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 144},
    {"#/basic/udx/view_zoom_4.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 146},
    {"#/basic/udx/view_zoom_5.uda", {zoom_run[0], zoom_run[1], zoom_run[2]}, 148},
};

// The definition's name: its file's base name, less the "v_" of a value type.
std::string definition_name(const std::string& path)
{
    std::string base = fs::path(path).stem().string();
    return fs::path(path).extension() == ".udv" ? base.substr(2) : base;
}

using ShippedFiles = Installed_tree;

// Each file loads and holds the definition of the id it is registered
// under; the browser's action is read first, in a run that has not seen
// its value type: the type comes by its number.
TEST_F(ShippedFiles, EachUserDefinitionCarriesTheIdItsFileIsRegisteredUnder)
{
    std::string program = "r = uda_load(\"#/zorrun/udx/browser_config.uda\")\n"
                          "`value type by its number ` [valid(application.v_browser_config)] nl\n";
    std::string expected = "value type by its number true\n";
    for (const Shipped& s : shipped) {
        const std::string path = s.path;
        // The value type is loaded already: its node is there by name.
        program += fs::path(path).extension() == ".udv" ? "n = application.v_browser_config\n"
                                                         : "n = uda_load(\"" + path + "\")\n";
        program += "`file " + path + " ` [n.name] ` ` [n.expanded_number] nl\n";
        expected += "file " + path + " " + definition_name(path) + " { " + std::to_string(s.words[0]) + ", " +
                    std::to_string(s.words[1]) + ", " + std::to_string(s.words[2]) + ", " +
                    std::to_string(s.number) + " }\n";
    }
    write_text("load.kex", program);
    const auto before = listing();
    const Engine_result r = run_batch({"-start", "load.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string shown;
    for (std::string::size_type at = r.out.find("value type"); at != std::string::npos;) {
        const std::string::size_type end = r.out.find('\n', at);
        const std::string line = r.out.substr(at, end - at + 1);
        if (line.rfind("file ", 0) == 0 || line.rfind("value type", 0) == 0)
            shown += line;
        at = end == std::string::npos ? end : end + 1;
    }
    EXPECT_EQ(shown, expected) << r.out;
    EXPECT_EQ(listing(), before) << "the run wrote into its installation";
    // A file names the others by their places in the installation, never
    // by the build's folder, which is no part of it.
    for (const Shipped& s : shipped) {
        const std::string file = read_text((home() / (s.path + 2)).string());
        EXPECT_FALSE(file.empty()) << s.path;
        EXPECT_EQ(file.find(ZOR_BUILD_DIR), std::string::npos) << s.path << " names the build's folder";
    }
}

// A function key's action runs the user's program of its name from the
// user's configuration directory, and says so when there is none.
TEST_F(ShippedFiles, AFunctionKeysActionRunsTheUsersProgramOfItsKey)
{
    fs::create_directories("d2con_config");
    write_text("d2con_config/key_f3s.kex", "`Shift+F3 runs ` [kex_arg_1] nl\n");
    write_text("keys.kex", "r = uda_load(\"#/basic/udx/key_f3s.uda\")\nr = uda_load(\"#/basic/udx/key_f4.uda\")\n"
                           "k = key_f3s()\n`ran ` [valid(k)] nl\nk = key_f4()\n`done` nl\n");
    const auto before = listing();
    const Engine_result r = run_batch({"-start", "keys.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Shift+F3 runs key_f3s\nran true\n"), std::string::npos) << r.out;
    // The program names the user's configuration directory as the settings
    // give it, under the HOME of the run.
    const std::string missing = "~/d2con_config/key_f4.kex";
    EXPECT_NE(r.out.find("INFO: key_f4 - the key has no command: " + missing + " would give it one.\ndone"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(listing(), before) << "the run wrote into its installation";
}

// The lines a fake browser was started with, once `count` are there, in
// order: the browsers run on their own, each may end before the one
// started earlier.
std::multiset<std::string> browsed(std::size_t count)
{
    std::multiset<std::string> lines;
    for (int tries = 0; tries < 100 && lines.size() < count; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        lines.clear();
        std::istringstream text(read_text("browsed"));
        for (std::string line; std::getline(text, line);)
            lines.insert(line);
    }
    return lines;
}

// The browser's action writes the browser into the user's browser.cfg;
// the help then shows there a command's page of the module's help (a
// parameter's place on its action's page), a user-defined action's page
// beside its file, and for anything without a page the documentation.
TEST_F(ShippedFiles, TheHelpShowsItsPagesInTheBrowserTheBrowserActionConfigured)
{
    write_text("browser", "#!/bin/sh\necho \"$@\" >> browsed\n");
    fs::permissions("browser", fs::perms::owner_all);
    const std::string browser = (fs::current_path() / "browser").string();
    // A page of the module's help, and an action saved with its own page.
    const fs::path pages = fs::canonical(home()) / "basic/help/En";
    write_text((pages / "model_load.html").string(), "<p>model_load</p>\n");
    write_text("mine.html", "<p>mine</p>\n");
    write_text("configure.kex",
               "r = uda_load(\"#/zorrun/udx/browser_config.uda\")\n"
               "v = new_value(application.v_browser_config)\nv.program = \"" + browser + "\"\n"
               "`configured ` [valid(browser_config(v))] nl\n"
               "r = uda_master(\"mine\")\n"
               "r = uda_define({{0, 0, 0, 1}, {0, 0, 0, 2}, {\"temporary\", \"drop\"}, {\"no_icon\"}, "
               "\"uda_result_no\", {}, {}, \"mine\", false, {\"\", \"\"}})\n"
               "s = uda_save(application.a_mine, true, false, \"mine.uda\", \"made\")\n"
               "help_event({application.a_model_load})\n"
               "help_event({application.a_model_load.p_fname, application.a_model_load})\n"
               "help_event({application.a_model_save})\n"
               "help_event({application.a_mine})\n"
               "help_event({\"on_documentation\"})\n`done` nl\n");
    const Engine_result r = run_batch({"-start", "configure.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("configured true"), std::string::npos) << r.out;
    EXPECT_EQ(read_text("d2con_config/browser.cfg"), browser + "\n");
    const std::string index = "file://" + (pages / "index.html").string();
    const std::multiset<std::string> expected{"file://" + (pages / "model_load.html").string(),
                                              "file://" + (pages / "model_load.html").string() + "#fname", index,
                                              "file://" + (fs::current_path() / "mine.html").string(), index};
    EXPECT_EQ(browsed(5), expected) << r.out;
}

} // namespace

// The installed plot command is a program anyone may run; it hands the
// plot file, found by its base and its extension in capitals, to the
// spooler with the user's words as options, and leaves a CGM's frame size
// out.
TEST_F(ShippedFiles, ThePlotCommandHandsThePlotFileToTheSpoolerWithTheUsersWords)
{
    const fs::path command = home() / "d23bs/plot.cmd";
    ASSERT_TRUE(fs::is_regular_file(command));
    const fs::perms mode = fs::status(command).permissions();
    EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(mode & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);

    const fs::path spooler = fs::absolute("spooler");
    {
        std::ofstream(spooler) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n";
    }
    fs::permissions(spooler, fs::perms::owner_all);
    std::ofstream(fs::absolute("my plan.ps")) << "%!PS\n";
    std::ofstream(fs::absolute("frame.cgm")) << "cgm";
    const std::string spool = "PLOT_SPOOLER=" + spooler.string();
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
        int status;
    };
    const std::string plan = fs::absolute("my plan").string(), frame = fs::absolute("frame").string();
    const Case cases[] = {
        {{plan, "PS", "-d", "laser"}, "-d\nlaser\n" + plan + ".ps\n", 0},
        {{frame, "CGM", "210.000000", "297.000000", "-n2"}, "-n2\n" + frame + ".cgm\n", 0},
        {{fs::absolute("missing").string(), "PS"}, "", 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{command.string()};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const Engine_result run = run_program(argv, {spool});
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << run.err;
        EXPECT_EQ(run.out, c.expected) << c.arguments[0];
    }
}

// A model of the former generation named on the command line is converted
// by the converter beside the installed engine (a stand-in that records its
// arguments and writes a model made before) and the converted model is the
// one loaded; without the converter it is said and nothing is loaded.
TEST_F(ShippedFiles, AnOldModelIsConvertedByTheInstalledConverterAndItsResultLoaded)
{
    write_text("make.kex", "s = new_object(application.o_scalar)\nname(s, \"converted_marker\")\n");
    const Engine_result made = run_batch({"-writeback", "-start", "make.kex", "template.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const fs::path converter = home() / "portex_exe";
    write_text(converter.string(), "#!/bin/sh\n"
                                   "printf '%s\\n' \"$(pwd)\" \"$@\" > \"" + (fs::current_path() / "args.txt").string() +
                                       "\"\n"
                                   "cp -- \"" + (fs::current_path() / "template.mod").string() +
                                       "\" \"$(dirname -- \"$1\")/old model.mod\"\n");
    fs::permissions(converter, fs::perms::owner_all);
    fs::create_directories("v3.models");
    write_text("v3.models/old model.top", std::string("01 VEK model") + std::string(40, '\0'));
    write_text("show.kex", "m = model()\nfor o in m.list_all do\n"
                           "  if o.name = \"converted_marker\" then `found ` [o.name] nl end\nend\n");
    const Engine_result r = run_batch({"-start", "show.kex", "v3.models/old model.top"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("found converted_marker\n"), std::string::npos) << r.out;
    // The converter runs here with the name it was given.
    const std::string args = read_text("args.txt");
    EXPECT_EQ(args.substr(0, args.find('\n')), fs::canonical(".").string()) << args;
    const std::string argument = args.substr(args.find('\n') + 1);
    EXPECT_EQ(fs::canonical(argument.substr(0, argument.find('\n'))), fs::canonical("v3.models/old model.top")) << args;
    EXPECT_TRUE(fs::exists("v3.models/old model.mod"));

    fs::remove(converter);
    fs::remove("v3.models/old model.mod");
    const Engine_result missing = run_batch({"-start", "show.kex", "v3.models/old model.top"});
    EXPECT_EQ(missing.status, 3) << missing.out << missing.err;
    // One message: the conversion says nothing of its own.
    EXPECT_EQ(missing.out.find("portex_exe"), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("The V3 model  v3.models/old model.top  cannot be converted"), std::string::npos)
        << missing.out;
    EXPECT_EQ(missing.out.find("found converted_marker"), std::string::npos) << missing.out;
    EXPECT_EQ(missing.err.rfind("engine: the V3 model v3.models/old model.top cannot be converted", 0), 0u)
        << missing.err;
}
