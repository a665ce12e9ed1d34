// A program started through the start-up wiring, under the test X servers
// at depth 8 and 24: a viewport shows the objects under the pointer as a
// tooltip after the delay (echoed in the status line, the objects
// highlighted while it shows), and icons are drawn through their masks.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/eve_messages.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo with its log; commands go as texts to its selection.
class Session {
public:
    explicit Session(std::string display) : display_(std::move(display)) {}
    ~Session()
    {
        if (sender_ != nullptr)
            XCloseDisplay(sender_);
    }

    void start()
    {
        log_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        for (char& c : log_)
            if (c == '/')
                c = '_';
        ASSERT_TRUE(program_.start({SESSION_DEMO_PATH, "-geometry", "900x700", "--accept-foreign"}, display_, {},
                                   log_));
        ASSERT_NE(gui::wait_window(display_, "Zor session demo    Model : session  "), 0u) << read_all(log_);
        ASSERT_EQ(wait_for("ready", 0), "ready") << read_all(log_);
        sender_ = gui::open_display(display_);
        ASSERT_NE(sender_, nullptr);
    }

    // The first line at or after `from` that begins with `expect`.
    std::string wait_for(const std::string& expect, std::size_t from, double timeout_s = 10)
    {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::duration<double>(timeout_s)) {
            const std::string log = read_all(log_);
            for (std::size_t at = log.find(expect, from); at != std::string::npos; at = log.find(expect, at + 1)) {
                const std::size_t end = log.find('\n', at);
                if ((at == 0 || log[at - 1] == '\n') && end != std::string::npos)
                    return log.substr(at, end - at);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "(no \"" + expect + "\" in the log)";
    }

    std::string command(const std::string& text, const std::string& expect)
    {
        const std::size_t from = log_size();
        eve_send_message(sender_, "ZOR_TARSEL", 8, text.c_str());
        XFlush(sender_);
        return wait_for(expect, from);
    }

    // Polls the tooltip until it shows `text` (or the time is up); the
    // answer is the last report.
    std::string tooltip_showing(const std::string& text, double timeout_s = 6)
    {
        const std::string wanted = "tooltip 1 " + text;
        const auto start = Clock::now();
        std::string last;
        while (Clock::now() - start < std::chrono::duration<double>(timeout_s)) {
            last = command("tooltip", "tooltip ");
            if (last == wanted)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return last;
    }

    bool move_to(int x, int y)
    {
        return gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, display_) == 0;
    }

    // A line that a script's callback printed: it reaches the log with the
    // next command's answer, so commands are sent until it is there.
    std::string printed(const std::string& expect, std::size_t from)
    {
        std::string line;
        for (int i = 0; i < 100 && line.rfind(expect, 0) != 0; ++i) {
            command("status", "status ");
            line = wait_for(expect, from, 0.05);
        }
        return line;
    }

    std::size_t log_size() { return read_all(log_).size(); }
    std::string log() { return read_all(log_); }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    gui::Program program_;
    std::string log_;
    Display* sender_ = nullptr;
};

class SessionGui : public ::testing::TestWithParam<int> {};

// The drawing area's corner on the screen.
void viewport_corner(Session& session, int* x, int* y)
{
    std::istringstream in(session.command("where_viewport", "viewport ").substr(9));
    in >> *x >> *y;
}

TEST_P(SessionGui, ViewportTooltipDescribesTheObjectsUnderThePointer)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    int vx = 0, vy = 0;
    viewport_corner(session, &vx, &vy);

    // Over object A alone: nothing before the delay, its name after it,
    // echoed in the status line, and A highlighted.
    std::size_t from = session.log_size();
    const auto moved = Clock::now();
    ASSERT_TRUE(session.move_to(vx + 50, vy + 60));
    ASSERT_TRUE(session.move_to(vx + 51, vy + 60));
    EXPECT_EQ(session.command("tooltip", "tooltip "), "tooltip 0 point A");
    EXPECT_EQ(session.tooltip_showing("point A"), "tooltip 1 point A") << session.log();
    EXPECT_GE(Clock::now() - moved, std::chrono::milliseconds(700));
    EXPECT_EQ(session.command("status", "status "), "status point A");
    EXPECT_EQ(session.wait_for("state A", from), "state A highlight");

    // Over both: the heading with the count, both described, B highlighted
    // too; the status line shows it on one line (the first line feed kept
    // as the line shows it, the later ones blanks).
    from = session.log_size();
    ASSERT_TRUE(session.move_to(vx + 100, vy + 60));
    ASSERT_TRUE(session.move_to(vx + 101, vy + 60));
    EXPECT_EQ(session.tooltip_showing("Multi-Selection of 2 Objects:\\n\\npoint A\\n\\npoint B"),
              "tooltip 1 Multi-Selection of 2 Objects:\\n\\npoint A\\n\\npoint B")
        << session.log();
    const std::string status = session.command("status", "status ");
    EXPECT_EQ(status.rfind("status Multi-Selection of 2 Objects:", 0), 0u) << status;
    EXPECT_NE(status.find("point A  point B"), std::string::npos) << status;
    EXPECT_EQ(session.wait_for("state B", from), "state B highlight");

    // Off the objects (or after the hide delay): the tooltip closes, both
    // are drawn normally again and the status line is cleared.
    ASSERT_TRUE(session.move_to(vx + 250, vy + 170));
    ASSERT_TRUE(session.move_to(vx + 251, vy + 170));
    std::string closed;
    const auto off = Clock::now();
    while (closed != "tooltip 0 " && Clock::now() - off < std::chrono::seconds(8)) {
        closed = session.command("tooltip", "tooltip ");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(closed, "tooltip 0 ");
    EXPECT_EQ(session.command("status", "status"), "status ");
    const std::string all = session.log();
    for (const char* name : {"A", "B"}) {
        const std::string line = std::string("state ") + name + " ";
        const std::size_t last = all.rfind(line);
        ASSERT_NE(last, std::string::npos);
        EXPECT_EQ(all.substr(last, all.find('\n', last) - last), line + "normal");
    }
}

TEST_P(SessionGui, ClosingTheViewportUnderATooltipDrawsItsObjectsNormally)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    int vx = 0, vy = 0;
    viewport_corner(session, &vx, &vy);
    ASSERT_TRUE(session.move_to(vx + 50, vy + 60));
    ASSERT_TRUE(session.move_to(vx + 51, vy + 60));
    ASSERT_EQ(session.tooltip_showing("point A"), "tooltip 1 point A") << session.log();
    ASSERT_EQ(session.wait_for("state A highlight", 0), "state A highlight");
    const std::size_t from = session.log_size();
    EXPECT_EQ(session.command("close_viewport", "closed"), "closed");
    EXPECT_EQ(session.wait_for("state A normal", from), "state A normal");
    // The program goes on without the window: pointer events reach nobody.
    ASSERT_TRUE(session.move_to(vx + 60, vy + 70));
    ASSERT_TRUE(session.move_to(vx + 61, vy + 70));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(session.command("tooltip", "tooltip ").substr(0, 9), "tooltip 0");
}

// A modeless form of a session's script lives on the program's own
// connection: its window appears, the program's loop serves its button and
// its tooltip, and its unload takes the window away.
TEST_P(SessionGui, AModelessScriptFormIsServedByTheProgramsLoop)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::string program =
        "kex function go(b) `clicked ` [b.Caption] nl end "
        "function close(b) `closing` nl  f.Unload() end "
        "f = FormDialog(220, 60)  f.Caption = \"Session form\" "
        "b = FormCommandButton(f, 10, 10, 80, 30, \"Go\")  b.Click = go  b.Tooltip = \"Runs it\" "
        "c = FormCommandButton(f, 120, 10, 80, 30, \"Close\")  c.Click = close "
        "f.Show(0)";
    std::size_t from = session.log_size();
    ASSERT_EQ(session.command(program, "kex done"), "kex done 0") << session.log().substr(from);
    const unsigned long form = gui::wait_window(display, "Session form");
    ASSERT_NE(form, 0u) << session.log();

    // The button's tooltip shows after the delay, as the program's own do.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(form), "40", "25"}, display), 0);
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(form), "41", "25"}, display), 0);
    EXPECT_EQ(session.tooltip_showing("Runs it"), "tooltip 1 Runs it") << session.log();

    from = session.log_size();
    ASSERT_TRUE(gui::click(display, form, 50, 25));
    EXPECT_EQ(session.printed("clicked", from), "clicked Go") << session.log().substr(from);

    from = session.log_size();
    ASSERT_TRUE(gui::click(display, form, 160, 25));
    EXPECT_EQ(session.printed("closing", from), "closing") << session.log().substr(from);
    std::string left;
    for (int i = 0; i < 50; ++i) {
        left.clear();
        gui::run_tool({"xdotool", "search", "--name", "^Session form$"}, display, &left);
        if (left.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(left, "") << "the unloaded form is still on the screen";
    // With the form gone the viewport gives its tooltips again.
    int vx = 0, vy = 0;
    viewport_corner(session, &vx, &vy);
    ASSERT_TRUE(session.move_to(vx + 50, vy + 60));
    ASSERT_TRUE(session.move_to(vx + 51, vy + 60));
    EXPECT_EQ(session.tooltip_showing("point A"), "tooltip 1 point A") << session.log();
}

TEST_P(SessionGui, ViewportGivesNoTooltipInTheCreateMode)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    int vx = 0, vy = 0;
    viewport_corner(session, &vx, &vy);
    EXPECT_EQ(session.command("create_mode", "mode "), "mode 0");
    const std::size_t from = session.log_size();
    ASSERT_TRUE(session.move_to(vx + 50, vy + 60));
    ASSERT_TRUE(session.move_to(vx + 51, vy + 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(session.command("tooltip", "tooltip "), "tooltip 0 ");
    EXPECT_EQ(session.log().find("state A", from), std::string::npos);
}

// What the start-up connected, each by its owner (the basic module builds
// the column windows' popups and leaves the rest of the browser's
// questions to the dialog).
TEST_P(SessionGui, TheStartUpConnectsTheLayersAboveTheFrame)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_EQ(session.command("interfaces", "interfaces done"), "interfaces done");
    const std::string log = session.log();
    for (const char* line : {"interface raster display|raster_x", "interface forms status line|frame session",
                             "interface viewport child window|frame mdi", "interface frame event watch|frame mdi",
                             "interface frame browser|basic", "interface pcl dialog|dialog",
                             "interface frame strategy|dialog",
                             "interface frame viewport tooltip|main window tooltips"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// The interfaces the basic module's display side installs, by the library
// that declares them: the start-up installs the module's connecting side,
// and until the display side exists an interactive program leaves these to
// their batch defaults, and the start-up check names each of them.
struct Basic_module_interface {
    const char* name;
    const char* library;
};
constexpr Basic_module_interface basic_module_interfaces[] = {
    {"frame view", "zor_frame"},
    {"frame view positions", "zor_frame"},
    {"frame events", "zor_frame"},
    {"frame mdi rebuild", "zor_frame_mdi"},
    {"dialog selection", "zor_dialog"},
    {"dialog browse windows", "zor_dialog"},
    {"dialog mode windows", "zor_dialog"},
    {"image viewports", "zor_basic_image_x"},
    {"basic display", "zor_basic_core"},
    {"basic commands ui", "zor_basic_core"},
    {"basic view windows", "zor_basic_core"},
    {"basic definition dialog", "zor_basic_core"},
    {"basic uda cursor", "zor_basic_core"},
};

std::vector<std::string> lines_between(const std::string& text, const std::string& begin, const std::string& end)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + 1)) {
        if (at != 0 && text[at - 1] != '\n')
            continue;
        const std::size_t stop = text.find(end, at + begin.size());
        if (stop != std::string::npos)
            found.push_back(text.substr(at + begin.size(), stop - at - begin.size()));
    }
    return found;
}

// After the start-up, what is left to the batch defaults is what the basic
// module's display side will install: no more (the libraries' own
// connections and the module's connecting side are all made) and no less
// (each such interface is declared as one a display program needs).
TEST_P(SessionGui, TheStartUpCheckNamesWhatTheBasicModuleWillInstallAndNothingElse)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_EQ(session.command("interfaces", "interfaces done"), "interfaces done");
    const std::string log = session.log();
    // The demo stands in for the display side with some of them.
    const std::vector<std::string> stand_ins = lines_between(log, "interface ", "|session_demo\n");
    // The start-up installs the basic module's display side.
    const std::vector<std::string> display_side = lines_between(log, "interface ", "|basic display\n");
    EXPECT_NE(std::find(display_side.begin(), display_side.end(), "dialog selection"), display_side.end()) << log;
    auto listed = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<std::string> expected;
    for (const Basic_module_interface& i : basic_module_interfaces) {
        const std::string library = i.library;
        if (library != "zor_basic_image" && library != "zor_basic_image_x" && !listed(stand_ins, i.name) &&
            !listed(display_side, i.name))
            expected.push_back(i.name);
    }
    EXPECT_NE(std::find(stand_ins.begin(), stand_ins.end(), "frame view"), stand_ins.end()) << log;
    std::vector<std::string> missing = lines_between(log, "WARNING: the interface  ", "  is not installed\n");
    std::sort(missing.begin(), missing.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(missing, expected) << log;
}

// The channel values of a pixel of the screenshot.
struct Rgb {
    int r, g, b;
};
Rgb pixel(const gui::Image& image, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}
bool is_green(Rgb c) { return c.g > 120 && c.r < 60 && c.b < 60; }
bool is_dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

// What "program" and "rgb_table" tell a session's script: the tooltips, the
// look of the viewport frames, the icons, the viewports and the colours.
TEST_P(SessionGui, TheProgramsSettingsAndColoursAnswerScripts)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::size_t from = session.log_size();
    const std::string program =
        "kex `tips ` [program.short_help_on] ` ` [program.tooltips_properties] nl "
        "program.tooltips_properties = {false, 1200, -3000}  `tips ` [program.tooltips_properties] nl "
        "program.short_help_on = true  `tips ` [program.short_help_on] nl "
        "`look ` [program.look_and_feel] nl "
        "program.icon_properties = {42, 40, false, true, false, false}  `icons ` [program.icon_properties] nl "
        "`viewports ` [len(program.list_viewports)] ` ` [len(program.list_viewport_stack)] ` ` "
        "[program.list_viewports] nl "
        "`colours ` [rgb_table.nr_rgb_values] ` ` [rgb_table.value_8] nl ";
    ASSERT_EQ(session.command(program, "kex done"), "kex done 0") << session.log().substr(from);
    const std::string log = session.log().substr(from);
    for (const char* line :
         {"tips true { true, 800, 2000, 100 }\n", "tips { false, 1200, 3000, 100 }\n", "tips true\n", "look motif\n",
          "icons { 44, 40, false, true, false, false, 28, 28 }\n", "viewports 1 1 { Zor_viewport_window ",
          "colours 64 { 204, 50, 50 }\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_P(SessionGui, MaskedIconsLetTheWindowShowAroundTheirPicture)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Session session(display);
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::string reply = session.command("icons", "icons ");
    std::istringstream in(reply.substr(6));
    unsigned long window = 0;
    int drawn = 0;
    in >> window >> drawn;
    ASSERT_NE(window, 0u) << reply;
    EXPECT_EQ(drawn, 1);
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    ASSERT_EQ(shot.width, 240);
    // Each cell's picture starts 6 pixels right of its cell's left edge;
    // icon pixel (12, 2) is background, (1, 1) lies on the cross, (16, 3)
    // in the blue square (every icon pixel is 2 x 2 here).
    const int cells[4] = {6, 64, 122, 180};
    auto at = [&](int cell, int ix, int iy) { return pixel(shot, cells[cell] + 2 * ix, 6 + 2 * iy); };
    EXPECT_TRUE(is_green(at(0, 12, 2))) << "masked: the window shows";
    EXPECT_TRUE(is_dark(at(0, 1, 1)));
    EXPECT_FALSE(is_green(at(1, 12, 2))) << "unmasked: the icon's background is painted";
    EXPECT_TRUE(is_dark(at(1, 1, 1)));
    EXPECT_TRUE(is_green(at(2, 12, 2))) << "merged: the window shows";
    EXPECT_GT(at(2, 16, 3).b, 150);
    EXPECT_FALSE(is_green(at(3, 12, 2))) << "highlighted: on the highlight colour";
    // The green is the nearest numbered colour, which differs by depth.
    const std::string depth = std::to_string(GetParam());
    EXPECT_TRUE(gui::matches_reference(shot, std::string(SESSION_REFERENCES) + "/masked_icons_" + depth + ".png",
                                       "masked_icons_" + depth));
}

INSTANTIATE_TEST_SUITE_P(Depths, SessionGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
