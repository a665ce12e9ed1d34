// Every function of the script tables, as the engine lists them, called
// once by one KEX program in batch mode and once with a display: none may
// be left without the basic module's answer. The functions that reach the
// module get arguments that take them there, and what they changed is
// printed at the end.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const not_answered = "the basic module does not answer";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const list_program = "for f in kex_function_list do `function ` [f] nl end\n`listed` nl\n";

std::vector<std::string> names_in(const std::string& out)
{
    std::vector<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("function ", 0) == 0)
            names.push_back(line.substr(9));
    return names;
}

// The names of every registered function table, from the engine itself:
// in batch mode, or with a display (where the widgets' and the main
// window's tables come too).
std::vector<std::string> listed_functions()
{
    write_text("list.kex", list_program);
    return names_in(run_engine({"-batch", "-start", "list.kex"}).out);
}

std::vector<std::string> listed_functions_on(const std::string& display)
{
    write_text("list.kex", list_program);
    gui::Program engine;
    if (!engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-start", "list.kex"}, display,
                      {"HOME=" + fs::current_path().string()}, "list.log"))
        return {};
    gui::wait_for_line("list.log", "listed", 0, 30);
    engine.terminate();
    return names_in(gui::read_file("list.log"));
}

// A layer, a second one, a user object that is no layer and an external
// layer with its file reserved.
const char* const prelude = "app = application\n"
                            "function found(n)\n  try return (search_obj(n)) catch return (nothing) end\nend\n"
                            "layer_create(false, \"lay\", false)\n"
                            "layer_create(false, \"lay2\", false)\n"
                            "layer_create(false, \"extl\", false)\n"
                            "lay = found(\"lay\")\n"
                            "lay2 = found(\"lay2\")\n"
                            "extl = found(\"extl\")\n"
                            "layer_save_external(extl, true, \"extl\", \"for the access switch\")\n"
                            "u = new_object(app.o_user)\n";

// Arguments that take a function to the basic module; the others are
// called without any.
const std::map<std::string, std::string>& arguments()
{
    static const std::map<std::string, std::string> table = {
        {"layer_get_color", "lay"},
        {"layer_set_color", "lay, {10, 20, 30}"},
        {"layer_change_access", "extl"},
        {"edit", "lay2, \"lay2\", \"selectable\", true"},
        {"layer_normal", "\"normal\", \"selectable\", true"},
        {"layer_is_a", "lay, app.o_user, false"},
        {"udo_is_a", "u, app.o_user, false"},
        {"set_active_model", "model(), true"},
        {"define_fun_key", "\"F5\", \"Ctrl\", \"layer_create\""},
        {"get_locator_table", "\"user\""},
        {"move_sublayer_to_layer", "lay2, lay"},
        {"view_translate", "{0, 0}, {10, 10}"},
        {"view_zoomrectangle", "{0, 0}, {10, 10}"},
        {"view_unzoomrectangle", "{0, 0}, {10, 10}"},
    };
    return table;
}

// What the calls changed, read after all of them.
const char* const results = "`colour ` [layer_get_color(lay)] nl\n"
                            "`locked ` [lay2.locked] nl\n"
                            "normal = found(\"normal\")\n"
                            "`normal locked ` [normal.locked] nl\n"
                            "`under ` [lay2.layer.name] nl\n"
                            "`access ` [extl.read_only] nl\n"
                            // Settings read as groups: a key definition is
                            // {key, modifier, node}; one text a language.
                            "define_fun_key(\"F7\", \"Shift\", \"layer_create\")\n"
                            "for k in program.glob_fun_key_defs do\n"
                            "  if index(k, 1) = \"F7\" then\n"
                            "    node = index(k, 3)\n"
                            "    `global key ` [len(k)] ` ` [index(k, 2)] ` ` [node.name] nl\n"
                            "  end\n"
                            "end\n"
                            "`fixed keys ` [len(program.hard_coded_fun_keys)] nl\n"
                            "`languages ` [len(program.languages) - len(program.language_strings)] nl\n"
                            "`all called` nl\n";

// The program: each call bracketed by its name, its refusal caught and
// printed. `skipped` are not called.
std::string program_for(const std::vector<std::string>& names, const std::set<std::string>& skipped)
{
    std::string text = prelude;
    for (const std::string& name : names) {
        if (skipped.count(name) != 0)
            continue;
        const auto given = arguments().find(name);
        text += "`called " + name + "` nl\n";
        text += "try r = " + name + "(" + (given != arguments().end() ? given->second : "") +
                ") catch `  refused ` [errmes.text] nl end\n";
    }
    return text + results;
}

void expect_every_call_answered(const std::string& out, const std::vector<std::string>& names,
                                const std::set<std::string>& skipped)
{
    EXPECT_FALSE(contains(out, not_answered)) << out;
    ASSERT_TRUE(contains(out, "all called\n")) << out;
    for (const std::string& name : names)
        if (skipped.count(name) == 0) {
            EXPECT_TRUE(contains(out, "called " + name + "\n")) << name;
        }
    EXPECT_TRUE(contains(out, "colour { 10, 20, 30 }\n")) << out;
    EXPECT_TRUE(contains(out, "locked true\n")) << out;
    EXPECT_TRUE(contains(out, "normal locked true\n")) << out;
    EXPECT_TRUE(contains(out, "under lay\n")) << out;
    EXPECT_TRUE(contains(out, "access true\n")) << out;
    EXPECT_TRUE(contains(out, "global key 3 Shift layer_create\n")) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("\nfixed keys [0-9]+\n"))) << out;
    EXPECT_TRUE(contains(out, "\nlanguages 0\n")) << out;
}

// The stepper of "break" would take every line after it.
const std::set<std::string> skipped_in_batch = {"break"};
// With a display these wait for the user's key, choice or click.
const std::set<std::string> waiting_for_the_user = {"break",        "get",           "read_key",
                                                    "read_string",  "popup_color",   "popup_language",
                                                    "popup_filename", "pick_mouse",
                                                    // the value dialogs of the former generation's 2D
                                                    // programs, which take no argument
                                                    "popup_font", "popup_format", "popup_interface",
                                                    "popup_linestyle", "popup_plane", "popup_size"};

std::vector<std::string> names_or_fail(const std::string& display = {})
{
    std::vector<std::string> names = display.empty() ? listed_functions() : listed_functions_on(display);
    const std::set<std::string> listed(names.begin(), names.end());
    // The listing is the engine's: the model functions and the interpreter's own are in it.
    for (const char* expected : {"layer_get_color", "layer_normal", "reset_fun_keys", "move_sublayer_to_layer", "sqrt"})
        EXPECT_EQ(listed.count(expected), 1u) << expected;
    // A function named here that no table has any more is a stale entry.
    for (const std::string& name : waiting_for_the_user)
        EXPECT_EQ(listed.count(name), 1u) << name;
    for (const auto& [name, given] : arguments())
        EXPECT_EQ(listed.count(name), 1u) << name;
    return names;
}

}  // namespace

TEST(ScriptFunctions, EveryFunctionOfTheTablesIsAnsweredInBatchMode)
{
    clear_scratch();
    const std::vector<std::string> names = names_or_fail();
    write_text("all.kex", program_for(names, skipped_in_batch));
    const Engine_result run = run_engine({"-batch", "-start", "all.kex"});
    expect_every_call_answered(run.out, names, skipped_in_batch);
}

class ScriptFunctionsOnADisplay : public ::testing::TestWithParam<int> {};

TEST_P(ScriptFunctionsOnADisplay, EveryFunctionThatDoesNotWaitForTheUserIsAnswered)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    const std::vector<std::string> names = names_or_fail(display);
    write_text("all.kex", program_for(names, waiting_for_the_user));
    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-start", "all.kex"}, display,
                             {"HOME=" + fs::current_path().string()}, "engine.log"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "all called", 0, 60), "all called") << gui::read_file("engine.log");
    engine.terminate();
    expect_every_call_answered(gui::read_file("engine.log"), names, waiting_for_the_user);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScriptFunctionsOnADisplay, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
