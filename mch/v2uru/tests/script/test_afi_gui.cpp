// The script functions that need a display, in the engine on the test X
// servers (depth 8 and 24): painting straight into a 2D viewport with its
// attributes, points between the world and the window, a view opened at a
// screen position whose window the painting functions take, a view shown a
// second time refused, the spline degree chosen in a popup, and the title
// written into the text window, and a text file opened in the text editor
// window of the text value's form.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 2D view over the whole work area, a point and a line in it, and the
// window shown: the program's own events are taken until it is drawn.
const std::string opening = R"kex(set_vptype_event(application.vp_d2_viewport)
d2_window = viewport_propor(new_object(application.o_view), 0, 0, 100, 100)
m = model()
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function shown()
  i = 0
  while i < 3 do
    update_graphics()
    sleep(1)
    i = i + 1
  end
end
p = pt(10, 10)
l = line_pointpoint(zl, {"solid", 0.5}, "is_limited", pt(0, 0), pt(50, 30))
shown()
for vp in program.list_viewports do
  if vp.type.name = "d2_viewport" then w2 = vp end
end
`viewport ` [valid(w2)] nl
)kex";

// The drawing area of the viewport on the whole work area of the main
// window of 800x600.
gui::Image drawing_area(const gui::Image& shot) { return gui::crop(shot, 9, 111, 499, 467); }

class Afi_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }

    // The engine with the program; its main window once the program said
    // `mark` (0 otherwise).
    unsigned long run(const std::string& display, const std::string& program, const std::string& mark)
    {
        write_text("program.kex", program);
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start", "program.kex"},
                           display, {"HOME=" + fs::current_path().string()}, "engine.log"))
            return 0;
        if (gui::wait_for_line("engine.log", mark, 0, 30) != mark)
            return 0;
        // The model's name comes into the title once the program is done;
        // a program waiting for an answer shows the title alone.
        return gui::wait_window(display, std::string(gui::program_title_pattern) + "(    Model : std  )?");
    }

    ::testing::AssertionResult looks_like(const std::string& display, unsigned long window, const std::string& name)
    {
        gui::Image shot;
        if (!gui::screenshot(display, window, shot))
            return ::testing::AssertionFailure() << "no screenshot of the window";
        const gui::Image area = drawing_area(shot);
        return gui::matches_reference(area, std::string(ZOR_TEST_DATA) + "/references/" + name + ".png",
                                      name + "_" + std::to_string(GetParam()), area.width / 4, area.height / 4);
    }

    gui::Program engine_;
};

}  // namespace

TEST_P(Afi_gui, PaintingGoesStraightIntoTheViewportWithItsAttributes)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // Painted after the window was drawn, and kept while the program
    // sleeps (no redraw takes it away before the picture is taken). A line
    // painted again erasing leaves no trace.
    const unsigned long window = run(display, opening + R"kex(
drawing_attributes(w2, "red", {"solid", 1.0}, false)
draw_line(w2, 0, 0, 100, 100)
draw_circle(w2, 50, 50, 20, true)
draw_rectangle(w2, 60, 10, 20, 10, false)
drawing_attributes(w2, "yellow", {"solid", 1.0}, false)
draw_line(w2, 300, 100, 450, 100)
drawing_attributes(w2, "yellow", {"solid", 1.0}, true)
draw_line(w2, 300, 100, 450, 100)
drawing_attributes(w2, "green", {"solid", 1.0}, false, 5)
draw_line(w2, 1, 2, "3", 4)
s = world_to_screen({50, 30})
`back ` [world_from_screen(s)] nl
`world ` [world_from_screen(world_to_screen({20, 10, search_obj("first_world", m)}), search_obj("first_world", m))] nl
try
  world_to_screen({1, 2, 3, 4})
catch
  `four ` [errmes.number] ` ` [errmes.text] nl
end
try
  world_to_screen({1, 2, "x"})
catch
  `third ` [errmes.number] nl
end
flush()
`painted` nl
sleep(8)
)kex", "painted");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("viewport true\n"), std::string::npos) << log;
    EXPECT_NE(log.find("drawing_attributes : invalid fifth argument --> reason expected !\n"), std::string::npos) << log;
    EXPECT_NE(log.find("draw_line : invalid fourth argument --> int x2 expected !\n"), std::string::npos) << log;
    // Through the window and back.
    EXPECT_NE(log.find("back { 50, 30 }\n"), std::string::npos) << log;
    EXPECT_NE(log.find("world { 20, 10 }\n"), std::string::npos) << log;
    // A group of four, or a third element that is neither a number nor a
    // view or world, is the argument error; interactive, its line breaks
    // after the colon.
    EXPECT_NE(log.find("four 999 Function world_to_screen :  \nwrong argument(s): ( {real real} <world> <view> ) "
                       "expected."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("third 999\n"), std::string::npos) << log;
    EXPECT_TRUE(looks_like(display, window, "afi_painted"));
}

TEST_P(Afi_gui, AViewOpenedAtAScreenPlaceGivesAViewportWindowAndIsNotShownTwice)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // A refused call raises the argument error, which an interactive run
    // shows in a question ("Continue" goes on with the program). The output
    // into the log is buffered: sleep(0) hands each mark on.
    const unsigned long window = run(display, opening + R"kex(
v = new_object(application.o_view)
win = viewport_abs(v, 300, 250, 320, 200)
draw_line(win, 0, 0, 40, 40)
`drawn` nl
sleep(0)
viewport_abs(v)
`shown twice` nl
sleep(0)
v2 = new_object(application.o_view)
viewport_abs(v2, 100, 50, 400, 300.5)
n = 0
for vp in program.list_viewports do
  n = n + 1
end
`windows ` [n] nl
v3 = new_object(application.o_view)
w3 = viewport_abs(v3)
`fresh ` [valid(w3)] nl
n = 0
for vp in program.list_viewports do
  n = n + 1
end
`windows ` [n] nl
`done` nl
sleep(0)
)kex", "drawn");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    std::vector<unsigned long> answered{window};
    gui::Image shot;
    for (const char* mark : {"shown twice", "done"}) {
        const unsigned long question = gui::wait_popup_at(display, 100, 100, answered);
        ASSERT_NE(question, 0u) << "no question before \"" << mark << "\"\n" << gui::read_file("engine.log");
        // The windows as the first refusal finds them.
        if (answered.size() == 1)
            ASSERT_TRUE(gui::screenshot(display, window, shot));
        answered.push_back(question);
        ASSERT_TRUE(gui::click(display, question, 40, 116));
        ASSERT_EQ(gui::wait_for_line("engine.log", mark, 0, 20), mark) << gui::read_file("engine.log");
    }
    const std::string log = gui::read_file("engine.log");
    // The painting functions take the window viewport_abs answers.
    EXPECT_EQ(log.find("draw_line : invalid first argument"), std::string::npos) << log;
    // Shown twice: the message of the view and the argument error.
    EXPECT_NE(log.find("The view is already visualised in an other window\n"), std::string::npos) << log;
    // A real height opens nothing: the start's viewport, the one over the
    // work area and the one at the screen place.
    EXPECT_NE(log.find("windows 3\n"), std::string::npos) << log;
    // A view not shown yet, given alone, opens in a window of its own.
    EXPECT_NE(log.find("fresh true\nwindows 4\n"), std::string::npos) << log;
    // The new window lies where it was asked for, over the first one: its
    // title bar (light) where the first shows its black drawing area.
    const std::size_t at = (std::size_t(266) * shot.width + 470) * 3;
    ASSERT_LT(at + 2, shot.rgb.size());
    EXPECT_GT(int(shot.rgb[at]) + shot.rgb[at + 1] + shot.rgb[at + 2], 3 * 120);
    const std::size_t below = (std::size_t(520) * shot.width + 470) * 3;
    EXPECT_LT(int(shot.rgb[below]) + shot.rgb[below + 1] + shot.rgb[below + 2], 3 * 60);
}

TEST_P(Afi_gui, TheSplineDegreeIsChosenInAPopup)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // Four questions answered with their buttons in another order than
    // theirs, each call answering the degree of the button pressed, and one
    // closed.
    const unsigned long window = run(display, R"kex(`asked` nl
sleep(0)
i = 0
while i < 5 do
  d = popup_degree(3)
  `degree ` [d] nl
  sleep(0)
  i = i + 1
end
)kex", "asked");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The buttons from the top of the popup, one under the other.
    const struct {
        int button_y;
        const char* said;
    } answers[] = {{148, "degree 4"}, {64, "degree 1"}, {120, "degree 3"}, {92, "degree 2"}};
    std::vector<unsigned long> answered{window};
    std::size_t from = 0;
    for (const auto& a : answers) {
        const unsigned long popup = gui::wait_popup_at(display, 100, 100, answered);
        ASSERT_NE(popup, 0u) << "no popup before \"" << a.said << "\"\n" << gui::read_file("engine.log");
        answered.push_back(popup);
        ASSERT_TRUE(gui::click(display, popup, 60, a.button_y));
        const std::string line = gui::wait_for_line("engine.log", "degree ", from, 20);
        ASSERT_EQ(line, a.said) << gui::read_file("engine.log");
        from = gui::read_file("engine.log").find(line, from) + line.size();
    }
    // Left without a choice: the second degree.
    const unsigned long popup = gui::wait_popup_at(display, 100, 100, answered);
    ASSERT_NE(popup, 0u) << "no fifth popup\n" << gui::read_file("engine.log");
    gui::close_window(display, popup);
    EXPECT_EQ(gui::wait_for_line("engine.log", "degree ", from, 20), "degree 2") << gui::read_file("engine.log");
}

namespace {

// The dark pixels of the text window at the top left of the main window.
int text_window_ink(const gui::Image& shot)
{
    const gui::Image field = gui::crop(shot, 4, 48, 246, 28);
    int ink = 0;
    for (std::size_t at = 0; at + 2 < field.rgb.size(); at += 3)
        ink += int(field.rgb[at]) + field.rgb[at + 1] + field.rgb[at + 2] < 3 * 80;
    return ink;
}

}  // namespace

TEST_P(Afi_gui, TheTitleIsWrittenIntoTheTextWindow)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The program takes its events while it waits, before and after.
    const unsigned long window = run(display, R"kex(`before` nl
sleep(0)
function wait(n)
  i = 0
  while i < n do
    update_graphics()
    sleep(1)
    i = i + 1
  end
end
wait(5)
write_name()
`named` nl
sleep(0)
wait(8)
)kex", "before");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    gui::Image before;
    ASSERT_TRUE(gui::screenshot(display, window, before));
    ASSERT_EQ(gui::wait_for_line("engine.log", "named", 0, 20), "named") << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    gui::Image after;
    ASSERT_TRUE(gui::screenshot(display, window, after));
    EXPECT_EQ(text_window_ink(before), 0);
    // The program's title: a line of text.
    EXPECT_GT(text_window_ink(after), 150);
}

namespace {

// The opening with the view of the 2D window on top kept as `vw`; empty
// when the opening no longer opens it so.
std::string opening_with_view()
{
    std::string program = opening;
    const std::string opened = "d2_window = viewport_propor(new_object(application.o_view), ";
    const std::size_t at = program.find(opened);
    if (at == std::string::npos)
        return {};
    return program.replace(at, opened.size(), "vw = new_object(application.o_view)\nd2_window = viewport_propor(vw, ");
}

// The pixels of the picture near the colour (each channel within 60).
int pixels_like(const gui::Image& image, int r, int g, int b)
{
    int n = 0;
    for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3)
        n += std::abs(int(image.rgb[at]) - r) < 60 && std::abs(int(image.rgb[at + 1]) - g) < 60 &&
             std::abs(int(image.rgb[at + 2]) - b) < 60;
    return n;
}

}  // namespace

TEST_P(Afi_gui, AColourGivenByAProgramShowsOutsideTheModelWorkedIn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The top model's line coloured red keeps the pen of its kind while the
    // top model is worked in, and shows red once a layer is.
    const unsigned long window = run(display, opening + R"kex(
color(l, "red")
shown()
`first` nl
sleep(0)
sleep(3)
lay = layer_normal("lay", "active", false)
redraw()
shown()
`second` nl
sleep(0)
sleep(8)
)kex", "first");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // Inside the drawing area's frame (which is red while it has the focus).
    auto inside = [](const gui::Image& shot) {
        const gui::Image area = drawing_area(shot);
        return gui::crop(area, 4, 4, area.width - 8, area.height - 8);
    };
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    const gui::Image worked_in = inside(shot);
    ASSERT_EQ(gui::wait_for_line("engine.log", "second", 0, 20), "second") << gui::read_file("engine.log");
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    const gui::Image other = inside(shot);
    EXPECT_EQ(pixels_like(worked_in, 255, 0, 0), 0);
    EXPECT_GT(pixels_like(worked_in, 255, 255, 255), 100);
    EXPECT_GT(pixels_like(other, 255, 0, 0), 100);
    EXPECT_TRUE(looks_like(display, window, "afi_coloured"));
}

TEST_P(Afi_gui, TheShownTypesAreSwitchedInTheTwoDimensionalWindowAndATextBlockOpensTheEditor)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("block.txt", "first row\nsecond row\n");
    // Without a view the switches go to the view of the 2D window: its
    // measures, variables and texts hidden, the rest with a method.
    const std::string program = opening_with_view();
    ASSERT_FALSE(program.empty());
    const unsigned long window = run(display, program + R"kex(
`before ` [vw.value] nl
drawing_drawconstruction("ynnnnny")
`after ` [vw.value] nl
`switched` nl
sleep(0)
try
  read_textblock("block.txt")
catch
  `textblock ` [errmes.number] ` ` [errmes.text] nl
end
`answered` nl
sleep(0)
)kex", "switched");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The file's text in the editor window of the text value's form; the
    // program waits for its OK.
    const unsigned long editor = gui::wait_window(display, "textfile", 20);
    ASSERT_NE(editor, 0u) << gui::read_file("engine.log");
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/afi_textblock.png";
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot_settled(display, editor, reference, shot, 10));
    EXPECT_TRUE(gui::matches_reference(shot, reference, "afi_textblock_" + std::to_string(GetParam())));
    EXPECT_EQ(gui::read_file("engine.log").find("answered"), std::string::npos) << "the program waits for the form";
    ASSERT_TRUE(gui::click(display, editor, 70, shot.height - 23));
    ASSERT_EQ(gui::wait_for_line("engine.log", "answered", 0, 20), "answered") << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_EQ(log.find("textblock "), std::string::npos) << log;
    const std::string before = gui::wait_for_line("engine.log", "before ", 0, 1);
    const std::string after = gui::wait_for_line("engine.log", "after ", 0, 1);
    auto hidden = [](const std::string& line) {
        int n = 0;
        for (std::size_t at = line.find("hidden"); at != std::string::npos; at = line.find("hidden", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(hidden(before), 0) << before;
    EXPECT_EQ(hidden(after), 3) << after;
}

// The switches reach the 2D window: a construction line (endless) goes
// when lines take the method without endless ones, the segment stays; a
// type the view hides (the points) is neither drawn nor picked; a type
// shown again comes back.
TEST_P(Afi_gui, TheTypesAViewHidesAreNeitherDrawnNorPickedInTheTwoDimensionalWindow)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The switches go to the view of the window on top.
    const std::string program = opening_with_view();
    ASSERT_FALSE(program.empty());
    const unsigned long window = run(display, program + R"kex(
e = line_pointpoint(zl, {"solid", 0.5}, "not_limited", pt(0, 60), pt(50, 60))
name(e, "e")
name(l, "l")
p = pt(30, 45)
name(p, "p")
redraw()
shown()
v = vw
function at(x, y)
  q = world_to_viewport(v, {x, y, 0.0})
  n = 0
  for c in q do
    n = n + 1
    if n = 1 then px = c else py = c end
  end
  return ({v, px, py})
end
function picked(kind, x, y)
  q = pick({kind}, at(x, y))
  if valid(q) then return (q.name) end
  return ("none")
end
function picks(what)
  first = picked("line", 25, 60)
  second = picked("line", 25, 15)
  third = picked("point", 30, 45)
  `pick ` [what] ` ` [first] ` ` [second] ` ` [third] nl
end
function window_at(what, x, y)
  q = at(x, y)
  n = 0
  for c in q do
    n = n + 1
    if n = 2 then px = c end
    if n = 3 then py = c end
  end
  `at ` [what] ` ` [px] ` ` [py] nl
end
window_at("e", 25, 60)
window_at("l", 25, 15)
window_at("p", 30, 45)
picks("all")
`all` nl
sleep(0)
sleep(3)
drawing_drawconstruction("nnnnnny", v)
shown()
picks("hidden")
`hidden` nl
sleep(0)
sleep(3)
drawing_drawconstruction("yynnnny", v)
shown()
picks("again")
`again` nl
sleep(0)
sleep(8)
)kex", "all");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    auto area_now = [&](gui::Image& area) {
        gui::Image shot;
        if (!gui::screenshot(display, window, shot))
            return false;
        area = drawing_area(shot);
        return true;
    };
    struct Stage {
        const char* mark;
        const char* picks;
        bool endless, point;
    };
    for (const Stage stage : {Stage{"all", "pick all e l p\n", true, true},
                              Stage{"hidden", "pick hidden l l none\n", false, false},
                              Stage{"again", "pick again e l p\n", true, true}}) {
        SCOPED_TRACE(stage.mark);
        ASSERT_EQ(gui::wait_for_line("engine.log", stage.mark, 0, 20), stage.mark) << gui::read_file("engine.log");
        const std::string log = gui::read_file("engine.log");
        EXPECT_NE(log.find(stage.picks), std::string::npos) << log;
        gui::Image area;
        ASSERT_TRUE(area_now(area));
        EXPECT_TRUE(gui::drawn_near(area, log, "l", 8, 8));
        EXPECT_EQ(bool(gui::drawn_near(area, log, "e", 8, 8)), stage.endless);
        EXPECT_EQ(bool(gui::drawn_near(area, log, "p", 8, 8)), stage.point);
        if (std::string(stage.mark) == "hidden") {
            EXPECT_TRUE(looks_like(display, window, "afi_construction_hidden"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Afi_gui, ::testing::Values(8, 24));
