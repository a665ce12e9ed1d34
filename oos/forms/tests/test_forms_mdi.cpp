// MDI frames and children made by KEX programs: their properties, the
// forms functions, the window states through properties and synthetic
// input, values left after the windows are gone, and their picture in
// both looks.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"
#include "forms/forms_mdi.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <string>

#include "zor_test_paths.h"

namespace {

using forms_test::on_window;

class MdiAtDepth : public forms_test::At_depth {
protected:
    void TearDown() override
    {
        Forms_MDIChild::set_look_and_feel("motif");
        forms_test::At_depth::TearDown();
    }
};

// A dialog with a frame of two children; the frame's work area starts a
// few pixels inside the dialog (the scrolled window's shadow).
const char* const two_children = R"(
f = FormDialog(500, 440)
f.Caption = "MDI"
m = FormMDIFrame(f, 0, 0, 480, 380, true)
a = FormMDIChild(m, 30, 40, 200, 120, "One")
b = FormMDIChild(m, 260, 200, 150, 100, "Two")
)";

TEST_P(MdiAtDepth, PropertiesReadBackAndFollowTheWindowStates)
{
    const auto r = forms_test::run(std::string(two_children) + R"(
[type(m)] ` ` [m.Left] ` ` [m.Top] ` ` [m.Width] ` ` [m.Height] ` ` [m.Scrolled] ` ` [type(m.Parent)] nl
`cascade ` [a.Left] `,` [a.Top] ` ` [b.Left] `,` [b.Top] ` ` [a.Width] `x` [a.Height] nl
[type(a)] ` ` [a.Caption] ` ` [a.Minimized] ` ` [a.Maximized] ` ` [type(a.Parent)] ` ` [a.Parent = m] nl
a.Show()  b.Show()  f.Show(0)
`shown ` [a.Left] `,` [a.Top] ` ` [a.Width] `x` [a.Height] nl
a.Left = 50  [a.Left] `,` [a.Top] nl
a.Top = 60  a.Width = 300  [a.Left] `,` [a.Top] ` ` [a.Width] `x` [a.Height] nl
a.Width = 50  a.Height = 20  `clamped ` [a.Width] `x` [a.Height] nl
a.Width = 210  a.Height = 130
a.Caption = "Renamed"  [a.Caption] nl
a.Tooltip = "tip"  [a.Tooltip] nl
a.Tooltip = ""  `[` [a.Tooltip] `]` nl
a.IconColor = {255, 0, 0}  [a.IconColor] nl
a.IconColor = {1, 2}  [a.IconColor] nl
a.Maximized = true
`max ` [a.Maximized] ` ` [a.Left] `,` [a.Top] ` ` [a.Width = m.Width] ` ` [a.Width > 300] nl
a.Minimized = true
`min ` [a.Minimized] ` ` [a.Maximized] nl
a.Minimized = false
`back ` [a.Minimized] ` ` [a.Maximized] ` ` [a.Left] `,` [a.Top] ` ` [a.Width] `x` [a.Height] nl
a.Maximized = false
a.Left = 5  a.Maximized = true  a.Left = 7
`moved ` [a.Maximized] ` ` [a.Left] nl
a.Minimized = false  `restore ` [a.Minimized] ` ` [a.Maximized] nl
a.Show()  `show ` [a.Left] `,` [a.Top] ` ` [a.Width] `x` [a.Height] nl
function p(x) end
m.Resize = p  a.Resize = p  m.Show()  m.Hide()  `frame ` [m.Left] ` ` [m.Width] nl
b.Hide()  `hidden ` [b.Left] nl
f.Unload()
)");
    // The group that is no colour is the one error of the run.
    EXPECT_EQ(r.status, -1) << r.out;
    EXPECT_EQ(r.out, "FormsMDIFrame 0 0 480 380 true FormsForm\n"
                     "cascade 10,10 30,30 200x120\n"
                     "FormsMDIChild One false false FormsMDIFrame true\n"
                     "shown 30,40 200x120\n"
                     "50,40\n"
                     "50,60 300x120\n"
                     "clamped 78x78\n"
                     "Renamed\n"
                     "tip\n"
                     "[]\n"
                     "{ 255, 0, 0 }\n"
                     "*** _memory_ --- line 21 : invalid value for attribute IconColor\n"
                     "{ 255, 0, 0 }\n"
                     "Forms_MDIChild::set_Maximized : 1\n"
                     "max true 0,0 false true\n"
                     "min true true\n"
                     "back false false 50,60 210x130\n"
                     "Forms_MDIChild::set_Maximized : 0\n"
                     "Forms_MDIChild::set_Maximized : 1\n"
                     "moved false 7\n"
                     "restore false false\n"
                     "show 30,40 200x120\n"
                     "frame 0 480\n"
                     "hidden 260\n");
}

TEST_P(MdiAtDepth, WrongTypesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* statement;
        const char* check;
        const char* expected;
    };
    const Case cases[] = {
        {"a.Left = \"x\"", "[a.Left]", "30"},
        {"a.Top = 1.5", "[a.Top]", "40"},
        {"a.Width = true", "[a.Width]", "200"},
        {"a.Height = {1}", "[a.Height]", "120"},
        {"a.Caption = 5", "[a.Caption]", "One"},
        {"a.Minimized = 1", "[a.Minimized]", "false"},
        {"a.Maximized = \"yes\"", "[a.Maximized]", "false"},
        {"a.IconColor = 3", "[a.IconColor]", "{ 0, 0, 255 }"},
        {"a.Tooltip = false", "`[` [a.Tooltip] `]`", "[]"},
        {"a.Resize = \"p\"", "[a.Left]", "30"},
        {"m.Resize = 4", "[m.Width]", "480"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string(two_children) + "a.Show()  a.IconColor = {0, 0, 255}\n" + c.statement +
                                    "\n" + c.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has("line 8 : Assigment for attribute of wrong type")) << c.statement << "\n" << r.out;
        const std::string tail = c.expected;
        EXPECT_TRUE(r.out.size() >= tail.size() && r.out.compare(r.out.size() - tail.size(), tail.size(), tail) == 0)
            << c.statement << "\n" << r.out;
    }
}

TEST_P(MdiAtDepth, FormsFunctionsCheckTheirArgumentsAndChildrenHoldWidgets)
{
    const std::string frame_text =
        "(widget Parent, integer Left, integer Top, integer Width, integer Height, boolean Scrolled) expected";
    const std::string child_text =
        "(widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption) expected";
    struct Case {
        const char* call;
        std::string expected;
    };
    const Case cases[] = {
        {"FormMDIChild(f, 0, 0, 100, 100, \"T\")", child_text},
        {"FormMDIChild(m, 0, 0, 100, \"100\", \"T\")", child_text},
        {"FormMDIChild(m, 0, 0, 100, 100)", child_text},
        {"FormMDIFrame(f, 0, 0, 10, 10)", frame_text},
        {"FormMDIFrame(f, 0, 0, 10, 10, 1)", frame_text},
        {"FormMDIFrame(m, 0, 0, 10, 10, true)", frame_text},
        {"FormToMDIChild(a)", "(widget Form) expected"},
    };
    for (const Case& c : cases) {
        const auto r = forms_test::run(std::string(two_children) + "x = " + c.call +
                                       "\n`made:` [valid(x)]\nf.Unload()\n");
        EXPECT_TRUE(r.has("line 7 : Invalid parameter sequence : " + c.expected)) << c.call << "\n" << r.out;
        EXPECT_TRUE(r.has("made:false")) << c.call << "\n" << r.out;
    }

    const auto r = forms_test::run(std::string(two_children) + R"(
l = FormLabel(a, 5, 5, "In a child")
k = FormCommandButton(a, 5, 40, 80, 24, "Button")
inner = FormMDIFrame(b, 0, 0, 100, 60, false)
[type(l)] ` ` [type(l.ParentForm)] ` ` [l.Caption] ` ` [type(inner)] ` ` [inner.Scrolled] nl
c = FormToMDIChild(l.ParentForm)
[type(c)] ` ` [c.Caption] ` ` [c = a] nl
x = FormToMDIChild(f)
`after ` [valid(x)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.has("FormsLabel FormsForm In a child FormsMDIFrame false\n")) << r.out;
    EXPECT_TRUE(r.has("FormsMDIChild One true\n")) << r.out;
    EXPECT_TRUE(r.has("line 14 : ERROR: FormToMDIChild - conversion failed.")) << r.out;
    EXPECT_TRUE(r.has("after false\n")) << r.out;
}

TEST_P(MdiAtDepth, ValuesOfDestroyedWindowsAreRefusedInEveryState)
{
    // Children normal, minimised, maximised, hidden, maximised then
    // minimised, and never shown; a frame whose form was never shown.
    const auto r = forms_test::run(R"(
f = FormDialog(500, 400)
m = FormMDIFrame(f, 0, 0, 480, 380, true)
c1 = FormMDIChild(m, 10, 10, 100, 100, "normal")  c1.Show()
c2 = FormMDIChild(m, 10, 10, 100, 100, "min")  c2.Show()  c2.Minimized = true
c3 = FormMDIChild(m, 10, 10, 100, 100, "max")  c3.Show()  c3.Maximized = true
c4 = FormMDIChild(m, 10, 10, 100, 100, "hidden")  c4.Show()  c4.Hide()
c5 = FormMDIChild(m, 10, 10, 100, 100, "both")  c5.Show()  c5.Maximized = true  c5.Minimized = true
c6 = FormMDIChild(m, 10, 10, 100, 100, "unshown")
l = FormLabel(c1, 1, 1, "x")
f.Show(0)
g = FormDialog(200, 200)  n = FormMDIFrame(g, 0, 0, 100, 100, false)  d = FormMDIChild(n, 0, 0, 90, 90, "d")
f.Unload()  g.Unload()
`after` nl
[c1.Left] nl
c2.Minimized = false nl
[c3.Maximized] nl
c4.Show() nl
[c5.Caption] nl
c6.Width = 3 nl
[m.Width] nl
[d.Parent] nl
[n.Scrolled] nl
[l.Caption] nl
x = FormMDIChild(m, 0, 0, 10, 10, "late") nl
`end` nl
)");
    EXPECT_TRUE(r.has("after\n")) << r.out;
    for (int line = 15; line <= 24; ++line)
        EXPECT_TRUE(r.has("line " + std::to_string(line) + " : widget no longer exists")) << line << "\n" << r.out;
    EXPECT_TRUE(r.has("line 25 : Invalid parameter sequence")) << r.out;
    EXPECT_TRUE(r.has("end\n")) << r.out;
}

// The work area's origin in the dialog window and the child's inner
// corner: the scrolled window's shadow, then the child's 1-pixel border.
constexpr int work_x = 4;
constexpr int work_y = 4;

std::string at(int x, int y)
{
    return " mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y);
}

// A button below the frame that logs what the expression says of child a,
// one that ends the modal Show.
const char* const log_state =
    "string(a.Left) + \",\" + string(a.Top) + \" \" + string(a.Minimized) + \" \" + string(a.Maximized)";
const char* const log_size = "string(a.Left) + \":\" + string(a.Width) + \"x\" + string(a.Height)";

std::string log_and_stop(const char* logged)
{
    return std::string(R"(
log = ""
function state(k) log = log + )") + logged + R"( + "|" end
function stop(k) k.ParentForm.Unload() end
logger = FormCommandButton(f, 10, 400, 60, 24, "Log")  logger.Click = state
stopper = FormCommandButton(f, 100, 400, 60, 24, "Stop")  stopper.Click = stop
a.Show()  b.Show()
f.Show(1)
[log] nl
)";
}

const std::string click_log = at(40, 412) + " click 1 sleep 0.3";
const std::string click_stop = at(130, 412) + " click 1";

TEST_P(MdiAtDepth, TitleButtonsAndIconFollowTheMouse)
{
    // Child a at (30, 40), 200 wide: its inner area starts one pixel in;
    // motif buttons are 23 square inside the 6-pixel border.
    const int ax = work_x + 30 + 1;
    const int ay = work_y + 40 + 1;
    const int title_x = ax + 100;
    const int button_y = ay + 6 + 11;
    const int min_x = ax + 200 - 6 - 23 - 12;
    const int max_x = ax + 200 - 6 - 12;
    std::string actions =
        // Drag the title by (40, 30): the first motion starts the outline.
        at(title_x, button_y) + " mousedown 1 sleep 0.2" + at(title_x + 10, button_y + 10) + " sleep 0.2" +
        at(title_x + 50, button_y + 40) + " sleep 0.2 mouseup 1 sleep 0.3" + click_log +
        // Minimise, then a double click on the icon (slot 0) restores.
        at(min_x + 40, button_y + 30) + " click 1 sleep 0.3" + click_log + at(work_x + 30, work_y + 30) +
        " click --repeat 2 --delay 80 1 sleep 0.3" + click_log +
        // Maximise: the window fills the work area from its origin.
        at(max_x + 40, button_y + 30) + " click 1 sleep 0.3" + click_log + click_stop;
    forms_test::start_in_background(on_window("MDI", actions));
    const auto r = forms_test::run(std::string(two_children) + log_and_stop(log_state));
    EXPECT_EQ(r.out, "70,70 false false|70,70 true false|70,70 false false|0,0 false true|\n") << r.out;
}

TEST_P(MdiAtDepth, WinLookButtonsSitRightOfTheTitle)
{
    // "win": 4-pixel border, buttons 16 x 14 two pixels below the top side,
    // close at the right (2 pixels in), maximize 2 pixels left of it, then
    // minimize; buttons 2 and 3 on a button change nothing.
    Forms_MDIChild::set_look_and_feel("win");
    const int ax = work_x + 30 + 1;
    const int ay = work_y + 40 + 1;
    const int button_y = ay + 4 + 2 + 7;
    const int max_x = ax + 200 - 4 - 2 - 16 - 2 - 8;
    const int min_x = max_x - 16;
    const std::string actions = at(min_x, button_y) + " click 3 sleep 0.3 click 2 sleep 0.3" + click_log +
                                at(min_x, button_y) + " click 1 sleep 0.3" + click_log + at(work_x + 30, work_y + 30) +
                                " click --repeat 2 --delay 80 1 sleep 0.3" + click_log + at(max_x, button_y) +
                                " click 1 sleep 0.3" + click_log + click_stop;
    forms_test::start_in_background(on_window("MDI", actions));
    const auto r = forms_test::run(std::string(two_children) + log_and_stop(log_state));
    EXPECT_EQ(r.out, "30,40 false false|30,40 true false|30,40 false false|0,0 false true|\n") << r.out;
}

TEST_P(MdiAtDepth, CornerAndSideDragsResizeWithAnOutline)
{
    // A dragged edge ends one pixel inside the pointer; the opposite edges stay.
    const int ax = work_x + 30;
    const int ay = work_y + 40;
    const std::string corner = at(ax + 200 - 2, ay + 120 - 2) + " mousedown 1 sleep 0.2" +
                               at(ax + 200 + 8, ay + 120 + 8) + " sleep 0.2" + at(ax + 200 + 48, ay + 120 + 38) +
                               " sleep 0.2 mouseup 1 sleep 0.3";
    // Then the left side far to the right: the minimum width, one pixel
    // short of the old right edge.
    const std::string side = at(ax + 2, ay + 60) + " mousedown 1 sleep 0.2" + at(ax + 12, ay + 60) + " sleep 0.2" +
                             at(ax + 240, ay + 60) + " sleep 0.2 mouseup 1 sleep 0.3";
    forms_test::start_in_background(on_window("MDI", corner + click_log + side + click_log + click_stop));
    const auto r = forms_test::run(std::string(two_children) + log_and_stop(log_size));
    EXPECT_EQ(r.out, "30:247x157|" + std::to_string(30 + 247 - 1 - 78) + ":78x157|\n") << r.out;
}

TEST_P(MdiAtDepth, WindowMenuRunsTheChosenEntry)
{
    // The menu opens at the pointer on a button-3 press over the title; its
    // entries are one font line plus 6 pixels high below a 1-pixel edge.
    // The server may be resetting after the harness's probe: try a while.
    Display* display = nullptr;
    for (int attempt = 0; attempt < 40 && display == nullptr; ++attempt) {
        display = XOpenDisplay(forms_test::display().c_str());
        if (display == nullptr)
            usleep(50000);
    }
    ASSERT_NE(display, nullptr);
    XFontStruct* font = XLoadQueryFont(display, "-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1");
    if (font == nullptr)
        font = XLoadQueryFont(display, "fixed");
    ASSERT_NE(font, nullptr);
    const int item_height = font->ascent + font->descent + 6;
    XFreeFont(display, font);
    XCloseDisplay(display);
    const int title_x = work_x + 30 + 1 + 100;
    const int title_y = work_y + 40 + 1 + 6 + 11;
    auto choose = [&](int item) {
        return at(title_x, title_y) + " mousedown 3 sleep 0.3" + at(title_x + 20, title_y + 1 + item * item_height +
                                                                                     item_height / 2) +
               " sleep 0.2" + at(title_x + 21, title_y + 1 + item * item_height + item_height / 2) +
               " sleep 0.2 mouseup 3 sleep 0.4";
    };
    // "Restore" is disabled in the normal state: nothing happens; "Minimize"
    // from b's menu button; "Maximize"; released outside the menu: nothing.
    // Then the motif menu button of child b: its menu opens at the top-left
    // corner of b's client area (inside the 6-pixel border, below the
    // 23-pixel title); "Minimize" there.
    const int bx = work_x + 260 + 1;
    const int by = work_y + 200 + 1;
    const int item_y = by + 6 + 23 + 1 + 3 * item_height + item_height / 2;
    const std::string menu_button = at(bx + 6 + 11, by + 6 + 11) + " mousedown 1 sleep 0.3" + at(bx + 30, item_y) +
                                    " sleep 0.2" + at(bx + 31, item_y) + " sleep 0.2 mouseup 1 sleep 0.4";
    const std::string actions = choose(0) + click_log + menu_button + click_log + choose(4) + click_log +
                                at(title_x, title_y) + " mousedown 3 sleep 0.3" + at(title_x - 60, title_y + 5) +
                                " sleep 0.2" + at(title_x - 61, title_y + 5) + " sleep 0.2 mouseup 3 sleep 0.3" +
                                click_log + click_stop;
    forms_test::start_in_background(on_window("MDI", actions));
    const std::string logged = std::string(log_state) + " + \" \" + string(b.Minimized)";
    const auto r = forms_test::run(std::string(two_children) + log_and_stop(logged.c_str()));
    EXPECT_EQ(r.out, "30,40 false false false|30,40 false false true|0,0 false true true|0,0 false true true|\n")
        << r.out;
}

TEST_P(MdiAtDepth, FrameWithChildrenLooksAsBefore)
{
    for (const char* look : {"motif", "win"}) {
        Forms_MDIChild::set_look_and_feel(look);
        const std::string title = std::string("MDI ") + look;
        const auto r = forms_test::run(R"(
f = FormDialog(420, 300)
f.Caption = ")" + title + R"("
m = FormMDIFrame(f, 0, 0, 420, 300, false)
a = FormMDIChild(m, 80, 20, 200, 140, "First")
b = FormMDIChild(m, 180, 90, 200, 120, "Second")
c = FormMDIChild(m, 0, 0, 100, 100, "Third")
a.Show()  b.Show()  c.Show()  c.IconColor = {80, 160, 80}
l = FormLabel(b, 10, 10, "Label in a child")
f.Show(0)
c.Minimized = true
)");
        ASSERT_EQ(r.status, 0) << r.out;
        forms_test::process_events_for(0.6);
        const unsigned long window = gui::wait_window(forms_test::display(), title);
        ASSERT_NE(window, 0u);
        forms_test::process_events_for(0.3);
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(forms_test::display(), window, image));
        const std::string name = std::string("mdi_") + look + "_depth" + std::to_string(GetParam());
        EXPECT_TRUE(gui::matches_reference(image, std::string(ZOR_TEST_DATA) + "/references/" + name + ".png", name));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, MdiAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
