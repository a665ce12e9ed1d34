// The rulers of the main window under the test X servers at depth 8 and 24,
// bound to the basic module's nodes while the dialog's main loop runs: every
// icon shows its icon node and a click reaches the dialog as its event; the
// grouped icons share one highlight; the user ruler shows its action group
// and a click creates the action.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame_main/dui_layout.h"
#include "frame/eve_messages.h"

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

class Ruler_demo {
public:
    explicit Ruler_demo(std::string display) : display_(std::move(display)) {}
    ~Ruler_demo()
    {
        if (sender_ != nullptr)
            XCloseDisplay(sender_);
    }

    void start(bool user_ruler)
    {
        log_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        for (char& c : log_)
            if (c == '/')
                c = '_';
        std::vector<std::string> argv = {RULER_DEMO_PATH, "-geometry", "1000x700", "--accept-foreign"};
        if (user_ruler)
            argv.push_back("--user-ruler");
        ASSERT_TRUE(program_.start(argv, display_, {}, log_));
        window_ = gui::wait_window(display_, "Zor ruler demo    Model : std  ");
        ASSERT_NE(window_, 0u) << log();
        ASSERT_EQ(wait_for("ready", 0), "ready") << log();
        sender_ = gui::open_display(display_);
        ASSERT_NE(sender_, nullptr);
        // The first answer comes once the main loop has bound the icons.
        ASSERT_EQ(command("timer", "timer"), "timer 0") << log();
        // The icons' backgrounds are colour numbers at every depth.
        EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    }

    std::string wait_for(const std::string& expect, std::size_t from, double timeout_s = 10)
    {
        return gui::wait_for_line(log_, expect, from, timeout_s);
    }
    std::string command(const std::string& text, const std::string& expect)
    {
        const std::size_t from = log_size();
        eve_send_message(sender_, "ZOR_TARSEL", 8, text.c_str());
        XFlush(sender_);
        return wait_for(expect, from);
    }

    // Clicks the middle of what the command places ("icon NAME", "cell N").
    void click(const std::string& what)
    {
        std::istringstream in(command(what, what + " ").substr(what.size() + 1));
        int x = -1, y = -1;
        double w = 0, h = 0;
        in >> x >> y >> w >> h;
        ASSERT_GE(x, 0) << what << "\n" << log();
        if (w == 0)
            w = h = 24;
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(x + static_cast<int>(w / 2)),
                                 std::to_string(y + static_cast<int>(h / 2)), "click", "1"},
                                display_),
                  0);
    }

    gui::Image shot_of(const std::string& area)
    {
        const std::string line = command("window " + area, "window " + area + " ");
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(display_, std::stoul(line.substr(8 + area.size())), image)) << line;
        return image;
    }

    std::size_t log_size() { return log().size(); }
    std::string log() { return gui::read_file(log_); }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    gui::Program program_;
    std::string log_;
    unsigned long window_ = 0;
    Display* sender_ = nullptr;
};

// The icon number of every field of the basic module's icon enumeration,
// read from the module's schema.
std::map<std::string, int> module_icon_numbers()
{
    std::ifstream in(BASIC_SCHEMA);
    std::map<std::string, int> numbers;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("enum icon ", 0) == 0) {
            inside = true;
            continue;
        }
        if (inside && line.rfind("  ", 0) != 0)
            break;
        const std::size_t icon = line.find(" icon=");
        if (inside && line.rfind("  field ", 0) == 0 && icon != std::string::npos)
            numbers[line.substr(8, line.find(' ', 8) - 8)] = std::stoi(line.substr(icon + 6));
    }
    return numbers;
}

class RulerGui : public ::testing::TestWithParam<int> {};

TEST_P(RulerGui, EveryRulerIconShowsItsIconNodeAndAClickReachesTheDialogAsItsEvent)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Ruler_demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(false));

    const std::size_t from = demo.log_size();
    ASSERT_EQ(demo.command("bindings", "bindings done"), "bindings done");
    const std::string log = demo.log().substr(from);
    std::map<std::string, int> icons = module_icon_numbers();
    int bound = 0;
    for (int i = 0; i < dui_ruler_icon_count; ++i) {
        const Dui_ruler_icon_def& d = dui_ruler_icon_defs[i];
        const std::size_t at = log.find(std::string("binding ") + d.widget_name + " ");
        if (at == std::string::npos) {
            // Only the icons of small icons with 3D are missing here.
            EXPECT_TRUE(d.small_only) << d.widget_name;
            continue;
        }
        ++bound;
        // The module's icon field of that name, with its bitmap of the basic
        // module's icons.
        ASSERT_EQ(icons.count(d.icon_node), 1u) << d.icon_node;
        std::ostringstream expected;
        expected << "binding " << d.widget_name << " 0 " << icons[d.icon_node] << " " << d.icon_node << " "
                 << d.event_node << " 1 " << (d.grouped ? 1 : 0);
        EXPECT_EQ(log.substr(at, log.find('\n', at) - at), expected.str());
    }
    // 24 x 24 icons without 3D: the nine icons of 3D are missing.
    EXPECT_EQ(bound, 24);

    // Ungrouped, grouped and the stop icon: each click is fetched by the
    // dialog as the icon's event (a rejected one would say so).
    for (const char* icon : {"win_zoomin", "win_te", "win_stop", "win_logo"}) {
        const std::size_t before = demo.log_size();
        ASSERT_NO_FATAL_FAILURE(demo.click(std::string("icon ") + icon));
        std::string expected;
        for (int i = 0; i < dui_ruler_icon_count; ++i)
            if (std::string(dui_ruler_icon_defs[i].widget_name) == icon)
                expected = dui_ruler_icon_defs[i].event_node;
        EXPECT_EQ(demo.wait_for(expected, before), expected) << demo.log();
    }

    const std::string name = "ruler_" + std::to_string(GetParam());
    EXPECT_TRUE(gui::matches_reference(demo.shot_of("win_m2"), std::string(RULER_REFERENCES) + "/ruler.png", name));
}

// Asks until the icon is shown as wanted (the dialog changes it between
// events); the answer is the last report.
std::string shown_as(Ruler_demo& demo, const std::string& icon, const std::string& wanted)
{
    std::string last;
    for (int i = 0; i < 100; ++i) {
        last = demo.command("shown " + icon, "shown " + icon + " ");
        if (last == "shown " + icon + " " + wanted)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
}

TEST_P(RulerGui, TheRunningModeShowsItsIconPressedAndTheTemporaryIconEndsItsDialog)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Ruler_demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(false));
    EXPECT_EQ(shown_as(demo, "win_cr", "1 create_event"), "shown win_cr 1 create_event");
    EXPECT_EQ(shown_as(demo, "win_ed", "0 edit_event"), "shown win_ed 0 edit_event");

    std::size_t before = demo.log_size();
    ASSERT_NO_FATAL_FAILURE(demo.click("icon win_ed"));
    EXPECT_EQ(demo.wait_for("edit_event", before), "edit_event") << demo.log();
    EXPECT_EQ(shown_as(demo, "win_ed", "1 edit_event"), "shown win_ed 1 edit_event");
    EXPECT_EQ(shown_as(demo, "win_cr", "0 create_event"), "shown win_cr 0 create_event");

    // The temporary dialog: pressed while it runs, and a click on its icon
    // then ends it.
    before = demo.log_size();
    ASSERT_NO_FATAL_FAILURE(demo.click("icon win_te"));
    EXPECT_EQ(demo.wait_for("temp_event", before), "temp_event") << demo.log();
    EXPECT_EQ(shown_as(demo, "win_te", "1 stop_temp_event"), "shown win_te 1 stop_temp_event");
    before = demo.log_size();
    ASSERT_NO_FATAL_FAILURE(demo.click("icon win_te"));
    EXPECT_EQ(demo.wait_for("stop_temp_event", before), "stop_temp_event") << demo.log();
    EXPECT_EQ(shown_as(demo, "win_te", "0 temp_event"), "shown win_te 0 temp_event");
    EXPECT_EQ(shown_as(demo, "win_ed", "1 edit_event"), "shown win_ed 1 edit_event") << "the edit dialog goes on";
}

TEST_P(RulerGui, TheGroupedIconsShareOneHighlight)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Ruler_demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(false));
    ASSERT_EQ(demo.command("highlight win_zoomin", "highlighted"), "highlighted win_zoomin");
    EXPECT_EQ(demo.command("in_group win_pan", "in_group"), "in_group win_pan win_zoomin");
    EXPECT_EQ(demo.command("in_group win_new", "in_group"), "in_group win_new win_zoomin");
    EXPECT_EQ(demo.command("in_group win_te", "in_group"), "in_group win_te none");
    // Pressing another icon of the group while one runs cancels what runs
    // and sends the pressed icon's event instead of starting it.
    const std::size_t before = demo.log_size();
    ASSERT_EQ(demo.command("press win_pan", "pressed"), "pressed win_pan");
    EXPECT_EQ(demo.wait_for("pan_event", before), "pan_event") << demo.log();
    EXPECT_NE(demo.log().find("cancel_event", before), std::string::npos) << demo.log();
}

TEST_P(RulerGui, TheUserRulerShowsItsActionGroupAndAClickCreatesTheAction)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Ruler_demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(true));
    const std::string name = "user_ruler_" + std::to_string(GetParam());
    EXPECT_TRUE(
        gui::matches_reference(demo.shot_of("win_m3"), std::string(RULER_REFERENCES) + "/user_ruler.png", name));

    const std::string count = demo.command("count", "count ");
    const int objects = std::stoi(count.substr(6));
    // Cell 2 is "origin", an action without parameters of the demo's own.
    const std::size_t before = demo.log_size();
    ASSERT_NO_FATAL_FAILURE(demo.click("cell 2"));
    // The module's event says what it carries after its name.
    EXPECT_EQ(demo.wait_for("pseudo_temp_act_event", before).substr(0, 22), "pseudo_temp_act_event ") << demo.log();
    std::string after;
    for (int i = 0; i < 50; ++i) {
        after = demo.command("count", "count ");
        if (after != count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(after, "count " + std::to_string(objects + 1)) << demo.log();
}

TEST_P(RulerGui, TheIconTimerForgetsItselfWhenItExpires)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Ruler_demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(false));
    EXPECT_EQ(demo.command("icon_timer", "timer"), "timer 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(demo.command("timer", "timer"), "timer 0");
}

INSTANTIATE_TEST_SUITE_P(Depths, RulerGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
