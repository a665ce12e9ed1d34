// The input forms of the module's configuration records, in the engine
// under the test X servers (depth 8 and 24): a script asks the record and
// prints what the form handed back, or (the attributes of an object) the
// form changes the object, which the script prints when the edit ends.
// Each form takes what is picked or typed, refuses what is not there with
// a message and stays open.

#include "browser_cells.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct At {
    int x;
    int y;
};

class RecordFormsGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display_ = gui::display_for_depth(GetParam());
        if (display_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        clear_scratch();
    }
    void TearDown() override
    {
        if (running_)
            engine_.terminate();
    }

    // The engine running the program, which asks at once: true when it
    // started and its first form (a window of that name, when one is
    // given) is up.
    bool ask(const std::string& program, const std::string& form = "Value")
    {
        write_text("ask.kex", program);
        write_text("start.kex", "`ready` nl\nkex(\"ask.kex\")\n");
        running_ = engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                  "start.kex"},
                                 display_, {"HOME=" + fs::current_path().string()}, "engine.log");
        if (!running_ || gui::wait_for_line("engine.log", "ready", 0) != "ready")
            return false;
        if (!form.empty() && gui::wait_window(display_, form) == 0)
            return false;
        return bool(engine_.wait_quiet("the program's first form"));
    }
    // A press of the button with the pointer held still until the engine
    // has taken it, then the release, and the next step once the engine is
    // done with it. After a wait that failed the steps are left out: the
    // case fails with what it waited for.
    void press(At at, int button = 1)
    {
        if (HasFatalFailure())
            return;
        const std::string b = std::to_string(button);
        const std::string where = " of button " + b + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        gui::run_tool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "mousedown", b}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the press" + where));
        gui::run_tool({"xdotool", "mouseup", b}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the release" + where));
    }
    // The pointer moved there, the engine done with the motion.
    void move(At at)
    {
        if (HasFatalFailure())
            return;
        gui::run_tool({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y)}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move to (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                       ")"));
    }
    // Into the field at that place, emptied first.
    void fill(At field, const std::string& text)
    {
        press(field);
        if (HasFatalFailure())
            return;
        gui::run_tool({"xdotool", "key", "End"}, display_);
        gui::run_tool({"xdotool", "key", "--repeat", "40", "--delay", "2", "BackSpace"}, display_);
        if (!text.empty())
            gui::run_tool({"xdotool", "type", "--delay", "20", text}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the field filled with " + text));
    }
    // The line of the log that begins so (waited for a while).
    static std::string line(const std::string& begins, double seconds = 10)
    {
        return gui::wait_for_line("engine.log", begins, 0, seconds);
    }
    static std::string log() { return gui::read_file("engine.log"); }
    // The screen against the reference (the forms stand at the top left,
    // over the main window).
    // Cells of 20 pixels see where the forms and the browser's cells end.
    ::testing::AssertionResult screen_looks_like(const std::string& reference) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Display* d = gui::open_display(display_);
        if (d == nullptr)
            return ::testing::AssertionFailure() << "no display";
        const unsigned long root = DefaultRootWindow(d);
        XCloseDisplay(d);
        gui::Image shot;
        if (!gui::screenshot(display_, root, shot))
            return ::testing::AssertionFailure() << "no screenshot";
        return gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/" + reference + ".png",
                                      reference + "_" + std::to_string(GetParam()), shot.width / 20,
                                      shot.height / 20);
    }

    std::string display_;
    gui::Program engine_;
    bool running_ = false;
};

// Prints what an action group or object group record holds, on one line.
const char* const print_group = "function print_group(what, r)\n"
                                "  if not valid(r) then\n"
                                "    [what] ` none` nl\n"
                                "    return (false)\n"
                                "  end\n"
                                "  p = index(r, 1)\n"
                                "  [what] ` ` [index(r, 2)] ` after ` [p.name] ` members`\n"
                                "  for m in index(r, 3) do ` ` [m.name] end\n"
                                "  nl\n"
                                "end\n";

// The places of the group form (both kinds share it).
constexpr At group_name{150, 84};
constexpr At group_after{355, 84};
constexpr At group_first_member{70, 143};
constexpr At group_member_field{300, 311};
constexpr At group_add{402, 311};
constexpr At group_remove{80, 311};
constexpr At group_ok{123, 387};

// The action group form starts from the record: its name, the group it
// stands after and its member; a member is added from the list, another
// removed, a member or place that is not there and an empty name are
// refused. The object group form takes object types only.
TEST_P(RecordFormsGui, TheGroupFormsTakeTheirNamePlaceAndMembersAndRefuseWhatIsNotThere)
{
    ASSERT_TRUE(ask(std::string(print_group) +
                                 "a = read_value(application.v_act_grp_rec, {application.ag_viewing, \"mine\", "
                                 "{application.a_model_save}})\nprint_group(\"actions\", a)\n"
                                 "o = read_value(application.v_objgrp_rec, {application.og_bas_obj, \"shapes\", "
                                 "{application.o_scalar}})\nprint_group(\"objects\", o)\n"))
        << log();
    EXPECT_TRUE(screen_looks_like("action_group_form"));
    fill(group_member_field, "nothing");
    press(group_add);
    press({262, 204});  // "scalar" in the list to choose from (below "part", "user", "group")
    press(group_add);
    press(group_first_member);
    press(group_remove);
    fill(group_after, "nowhere");
    press(group_ok);
    fill(group_name, "");
    fill(group_after, "input");
    press(group_ok);
    EXPECT_EQ(line("actions ", 0.5), "(no \"actions \" in the log)") << "an empty name is refused";
    fill(group_name, "mine");
    press(group_ok);
    EXPECT_EQ(line("actions "), "actions mine after input members scalar") << log();

    // An action is no member of an object group; typed and not added, a
    // type is added by OK.
    fill(group_member_field, "model_save");
    press(group_add);
    fill(group_member_field, "view");
    press(group_ok);
    EXPECT_EQ(line("objects "), "objects shapes after bas_obj members scalar view") << log();
}

// A combination set with a key that is not there is refused; the one set
// right is added, one taken out, and one picked gets another action.
TEST_P(RecordFormsGui, TheFunctionKeysFormSetsReplacesAndRemovesCombinations)
{
    ASSERT_TRUE(ask("r = read_value(application.v_fun_key_defs_val, {{\"F5\", \"Ctrl\", "
                             "application.a_model_save}, {\"K\", \" \", application.a_model_load}})\n"
                             "if valid(r) then\n  for d in r do\n    t = index(d, 3)\n"
                             "    `key ` [index(d, 2)] `/` [index(d, 1)] ` ` [t.name] nl\n  end\n"
                             "else\n  `key none` nl\nend\n"))
        << log();
    constexpr At key{95, 283};
    constexpr At action{300, 283};
    constexpr At set{250, 343};
    constexpr At ok{118, 560};
    fill(key, "F13");
    fill(action, "model_load");
    press({60, 364});  // "Shift"
    press(set);
    press(ok);
    EXPECT_EQ(line("key ", 0.5), "(no \"key \" in the log)") << "F13 is no key";
    fill(key, "F7");
    press(set);
    press({60, 121});  // "K"
    press({75, 248});  // Remove
    press({60, 101});  // "Ctrl+F5"
    fill(action, "no_such_action");
    press(ok);
    EXPECT_EQ(line("key ", 0.5), "(no \"key \" in the log)") << "no action of that name";
    fill(action, "model_close");
    press(set);
    press(ok);
    ASSERT_EQ(line("key "), "key Ctrl/F5 model_close") << log();
    EXPECT_NE(log().find("key Shift/F7 model_load\n"), std::string::npos) << log();
    EXPECT_EQ(log().find("/K "), std::string::npos) << log();
}

// The ruler's action group and the colour scheme: a name typed that is
// no group or scheme is refused (a name is looked up, never run as a
// program), one picked from the list is the answer.
TEST_P(RecordFormsGui, TheActionGroupAndSchemeChoicesRefuseANameThatIsNotThere)
{
    write_text("ran.kex", "`ran` nl\n");
    ASSERT_TRUE(ask("r = read_value(application.v_func_act_grp_rec, {application.ag_viewing})\n"
                             "g = index(r, 1)\n`group ` [g.name] nl\n"
                             "s = read_value(application.v_scheme_rec, \"win\")\n`scheme ` [s] nl\n"))
        << log();
    fill({188, 234}, "window + kex(\"ran.kex\")");
    press({89, 306});
    EXPECT_EQ(line("ran", 0.5), "(no \"ran\" in the log)") << log();
    fill({188, 234}, "nothing");
    press({89, 306});
    EXPECT_TRUE(screen_looks_like("action_group_choice_refused"));
    EXPECT_EQ(line("group ", 0.5), "(no \"group \" in the log)");
    press({60, 166});  // "input"
    press({89, 306});
    EXPECT_EQ(line("group "), "group input") << log();

    fill({175, 240}, "plaid");
    press({83, 310});
    EXPECT_EQ(line("scheme ", 0.5), "(no \"scheme \" in the log)") << "no such scheme";
    press({60, 180});  // "yellowblue", the fifth: the 2D module's list
    press({83, 310});
    EXPECT_EQ(line("scheme "), "scheme yellowblue") << log();
}

// The user attributes of an object, from the popup of its entry while it
// is edited: Cancel leaves them; a value that is not of its kind is
// refused; OK adds, deletes and changes what the list says, and leaves
// the rest as it was.
TEST_P(RecordFormsGui, TheAttributesFormChangesTheObjectsAttributesOnlyOnOK)
{
    ASSERT_TRUE(ask("s = new_object(application.o_scalar)\nname(s, \"answer\")\n"
                             "set_attrib(s, \"colour\", \"red\")\nset_attrib(s, \"count\", 3)\n"
                             "set_attrib(s, \"size\", 1.5)\nedit(s)\n"
                             "`names ` [s.attribs_user] nl\n"
                             "`values ` [s.exp_user_colour] ` ` [s.exp_user_size] ` ` [s.exp_user_weight] nl\n",
                    ""))
        << log();
    // The object's entry in the browser's second column; its popup posts
    // at the pointer.
    constexpr At entry{browser_cells::centre_x(1), browser_cells::centre_y(0)};
    constexpr At user_attribs{entry.x + 30, entry.y + 233};
    constexpr At name{145, 290};
    constexpr At value{340, 290};
    constexpr At set{220, 348};
    constexpr At remove{80, 252};
    constexpr At ok{122, 486};
    auto open_form = [&] {
        move(entry);
        gui::run_tool({"xdotool", "mousedown", "3"}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the popup of the object's entry"));
        move({entry.x + 18, 300});
        move(user_attribs);
        gui::run_tool({"xdotool", "mouseup", "3"}, display_);
        ASSERT_TRUE(engine_.wait_quiet("the attributes form"));
    };
    open_form();
    press({60, 125});  // "count"
    press(remove);
    press({318, 486});  // Cancel
    open_form();
    EXPECT_TRUE(screen_looks_like("attributes_form"));
    fill(name, "weight");
    fill(value, "heavy");
    press({60, 370});  // "integer"
    press(set);
    press(ok);
    fill(value, "12");
    press(set);
    press({60, 125});  // "count"
    press(remove);
    press({60, 105});  // "colour"
    fill(value, "blue");
    press(ok);
    // Escape over the viewport ends the edit.
    gui::run_tool({"xdotool", "mousemove", "300", "300", "key", "Escape"}, display_);
    EXPECT_EQ(line("names "), "names { colour, size, weight }") << log();
    EXPECT_EQ(line("values "), "values \"blue\" 1.5 12") << log();
}

INSTANTIATE_TEST_SUITE_P(Depths, RecordFormsGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
