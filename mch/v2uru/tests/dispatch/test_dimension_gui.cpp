// Dimensions on the test X servers (depth 8 and 24): made by a program in
// the engine's 2D viewport, drawn with their witness lines, terminators
// and texts; plotted by a batch run to PostScript and HP-GL, the files
// rendered (Ghostscript, hp2xx) and compared coarsely with references; a
// distance and an angle between two lines and a chain of three points made
// by clicks as a user makes them, their drafts following the pointer, and
// the sessions' journals replayed in batch to dimensions that follow their
// elements; a coordinate table drawn and plotted.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string program_text(const std::string& name)
{
    return read_text(std::string(ZOR_TEST_DATA) + "/programs/" + name);
}

// The drawing area of the viewport on the work area of a main window of
// 800x600: inside its border and title bar.
gui::Image drawing_area(const gui::Image& shot)
{
    constexpr int left = 12, top = 114, width = 496, height = 464;
    gui::Image area;
    area.width = width;
    area.height = height;
    for (int y = top; y < top + height && y < shot.height; ++y)
        for (int x = left; x < left + width && x < shot.width; ++x)
            for (int c = 0; c < 3; ++c)
                area.rgb.push_back(shot.rgb[(std::size_t(y) * shot.width + x) * 3 + c]);
    area.rgb.resize(std::size_t(width) * height * 3);
    return area;
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

class V2uru_dimension_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
    ::testing::AssertionResult renders_like(const std::vector<std::string>& command, const std::string& png,
                                            const std::string& name)
    {
        std::string err;
        const int status = gui::run_tool(command, "", nullptr, 60.0, &err);
        if (status != 0)
            return ::testing::AssertionFailure() << gui::tool_failure(command, status, err);
        gui::Image image;
        std::string why;
        if (!gui::read_png(png, image, &why))
            return ::testing::AssertionFailure() << why;
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name + ".png";
        return gui::matches_reference(image, reference, name + "_" + std::to_string(GetParam()), 16, 16);
    }
    // The engine on the program, its session journalled into session.kex;
    // its main window and what the program printed.
    void start_session(const std::string& display, const std::string& program, unsigned long* window,
                       std::string* log)
    {
        write_text("program.kex", program_text(program) + "`ready` nl\n");
        ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-protocol",
                                   "session.kex", "-start", "program.kex"},
                                  display, {"HOME=" + fs::current_path().string()}, "engine.log"));
        ASSERT_EQ(gui::wait_for_line("engine.log", "ready", 0), "ready") << gui::read_file("engine.log");
        *window = gui::wait_window(display, gui::main_window_name("std"));
        ASSERT_NE(*window, 0u) << gui::read_file("engine.log");
        *log = gui::read_file("engine.log");
    }
    // The drawing area looks like the reference, within about 3 seconds.
    ::testing::AssertionResult shows(const std::string& display, unsigned long window, const std::string& name)
    {
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name + ".png";
        gui::Image shot;
        gui::Image area;
        for (int attempt = 0; attempt < 12; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!gui::screenshot(display, window, shot))
                return ::testing::AssertionFailure() << "no screenshot";
            area = drawing_area(shot);
            gui::Image expected;
            if (gui::read_png(reference, expected) && gui::similar(area, expected, area.width / 8, area.height / 8))
                break;
        }
        return gui::matches_reference(area, reference, name + "_" + std::to_string(GetParam()), area.width / 8,
                                      area.height / 8);
    }
    // A press with the pointer held still (a click that ends at once is now
    // and then not taken), in the main window at the origin of the screen:
    // the button goes up once the engine has taken the press, and the next
    // step comes once it has done with the release. After a wait that
    // failed the steps are left out: the case fails with what it waited for.
    void press(const std::string& display, int x, int y)
    {
        if (HasFatalFailure())
            return;
        const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"}, display);
        ASSERT_TRUE(engine_.wait_quiet("the press" + at));
        gui::run_tool({"xdotool", "mouseup", "1"}, display);
        ASSERT_TRUE(engine_.wait_quiet("the release" + at));
    }
    // The pointer moved to a place, the engine done with the motion.
    void move(const std::string& display, int x, int y)
    {
        if (HasFatalFailure())
            return;
        gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, display);
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move to (" + std::to_string(x) + ", " + std::to_string(y) + ")"));
    }
    // The pointer arriving at a place from two pixels beside it, so that the
    // cursor routines see it move there.
    void arrive(const std::string& display, int x, int y)
    {
        move(display, x - 2, y);
        move(display, x, y);
    }
    // Keys typed into the window that has the focus.
    void type_keys(const std::string& display, const std::vector<std::string>& keys, const std::string& text)
    {
        if (HasFatalFailure())
            return;
        if (!keys.empty()) {
            std::vector<std::string> command{"xdotool", "key"};
            command.insert(command.end(), keys.begin(), keys.end());
            gui::run_tool(command, display);
            ASSERT_TRUE(engine_.wait_quiet("the keys " + keys.front() + "..."));
        }
        if (!text.empty()) {
            gui::run_tool({"xdotool", "type", text}, display);
            ASSERT_TRUE(engine_.wait_quiet("the text " + text + " typed"));
        }
    }
    gui::Program engine_;
};

TEST_P(V2uru_dimension_gui, DimensionsAreDrawnInTheTwoDViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("program.kex", program_text("dimensions.kex") + "`done` nl\n");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "program.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << gui::read_file("engine.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("engine.log").find("made 80 40 38\n"), std::string::npos) << gui::read_file("engine.log");
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/dimensions.png";
    gui::Image area;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        area = drawing_area(shot);
        gui::Image expected;
        if (gui::read_png(reference, expected) && gui::similar(area, expected, area.width / 4, area.height / 4))
            break;
    }
    EXPECT_TRUE(gui::matches_reference(area, reference, "dimensions_" + std::to_string(GetParam()), area.width / 4,
                                       area.height / 4));
}

TEST_P(V2uru_dimension_gui, DimensionsArePlottedToPostScriptAndHpgl)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    write_text("plot.kex", program_text("dimensions.kex") + program_text("plot.kex"));
    const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=dims_ps.png", "dims.cps"},
                             "dims_ps.png", "dimensions_ps"));
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "dims_hp.png", "dims.hpg"}, "dims_hp.png",
                             "dimensions_hp"));
}

// A coordinate table of two points and a circle: its header, reference row
// and three rows with the elements' X, Y and the circle's diameter, the
// numbers beside the elements; in the viewport and through both drivers.
TEST_P(V2uru_dimension_gui, ACoordinateTableIsDrawnInTheTwoDViewportAndPlotted)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("program.kex", program_text("cotab.kex") + "`ready` nl\n");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "program.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "ready", 0), "ready") << gui::read_file("engine.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("engine.log").find("made true\n"), std::string::npos) << gui::read_file("engine.log");
    EXPECT_TRUE(shows(display, window, "cotab"));
    engine_.terminate();

    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    std::string plot = program_text("plot.kex");
    for (std::size_t at = plot.find("dims."); at != std::string::npos; at = plot.find("dims.", at))
        plot.replace(at, 5, "cotab.");
    write_text("plot.kex", program_text("cotab.kex") + plot);
    const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=cotab_ps.png", "cotab.cps"},
                             "cotab_ps.png", "cotab_ps"));
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "cotab_hp.png", "cotab.hpg"}, "cotab_hp.png",
                             "cotab_hp"));
}

TEST_P(V2uru_dimension_gui, ASecondPlotOfTheSameDrawingHoldsEveryDimensionLineAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The plotter leaves out what an earlier line of the same plot covers;
    // what the first plot drew covers nothing of the second.
    write_text("twice.kex", program_text("dimensions.kex") +
                                "sheet = {\"din_a4\"}\n"
                                "output_plotscaled(sheet, at(-50, 150), at(247, -60), \"hpgl\", \"one.hpg\", false, \"\")\n"
                                "output_plotscaled(sheet, at(-50, 150), at(247, -60), \"hpgl\", \"two.hpg\", false, \"\")\n"
                                "`done` nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "twice.kex"}, {"DISPLAY=" + display});
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    const std::string one = read_text("one.hpg"), two = read_text("two.hpg");
    EXPECT_GT(one.size(), 1000u);
    EXPECT_EQ(two, one);
}

// The screen place of a viewport place that the program printed ("at
// NAME x y"): the viewport lies at (10, 112) in the main window.
std::pair<int, int> place_of(const std::string& log, const std::string& name)
{
    const std::size_t at = log.find("at " + name + " ");
    if (at == std::string::npos)
        return {-1, -1};
    int x = 0, y = 0;
    std::sscanf(log.c_str() + at + 4 + name.size(), "%d %d", &x, &y);
    return {x + 10, y + 112};
}

// The session journalled into session.kex replayed without a display:
// the values of the model's dimensions (in thousandths, "made ...") and
// again after the named length was set to the value ("moved ...").
Engine_result replay_session(const char* length, double value)
{
    const std::string values = "s = \"\"\n"
                               "for x in mo.list_all do\n"
                               "  x.eval()\n"
                               "  if x.type.name = \"measure\" then s = s + string(round(x.norm * 1000)) + \" \" end\n"
                               "end\n";
    write_text("replay.kex", "kex(\"session.kex\")\nmo = model()\n" + values + "`made ` [s] nl\nedit(search_obj(\"" +
                                 length + "\", model()), " + std::to_string(value) + ")\n" + values +
                                 "`moved ` [s] nl\n");
    return run_engine({"-batch", "-start", "replay.kex"});
}

TEST_P(V2uru_dimension_gui, ADistanceBetweenTwoLinesIsMadeByClicksItsDraftFollowsThePointerAndItFollowsTheLines)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    std::string log;
    ASSERT_NO_FATAL_FAILURE(start_session(display, "two_lines.kex", &window, &log));
    const auto lower = place_of(log, "lower"), upper = place_of(log, "upper");
    const auto first = place_of(log, "first"), second = place_of(log, "second");
    ASSERT_GT(lower.first, 0) << log;

    // The command from its group; the two lines picked; the dimension's
    // properties and its direction and text offset are its defaults.
    press(display, 586, 355);
    press(display, 645, 124);
    press(display, lower.first, lower.second);
    press(display, upper.first, upper.second);

    // While the pointer moves, the dimension stands where it is.
    auto shown = [&](const std::string& name) { return shows(display, window, name); };
    arrive(display, first.first, first.second);
    EXPECT_TRUE(shown("draft_right"));
    arrive(display, second.first, second.second);
    EXPECT_TRUE(shown("draft_left"));
    press(display, second.first, second.second);
    EXPECT_TRUE(shown("clicked"));
    engine_.terminate();

    // The session replayed without a display makes the dimension of 30;
    // moved up, the upper line takes it to 45.
    const Engine_result r = replay_session("dy", 55);
    EXPECT_NE(r.out.find("made 30000 \n"), std::string::npos) << r.out << r.err << read_text("session.kex");
    EXPECT_NE(r.out.find("moved 45000 \n"), std::string::npos) << r.out << r.err;
}

TEST_P(V2uru_dimension_gui, AnAngleBetweenTwoLinesIsMadeByClicksItsArcFollowsThePointerAndItFollowsTheLines)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    std::string log;
    ASSERT_NO_FATAL_FAILURE(start_session(display, "angle_lines.kex", &window, &log));
    const auto lower = place_of(log, "lower"), upper = place_of(log, "upper");
    const auto wide = place_of(log, "wide"), narrow = place_of(log, "narrow");
    ASSERT_GT(lower.first, 0) << log;

    // The group, the angle command (the seventh of the group), the lines.
    press(display, 586, 355);
    press(display, 645, 298);
    press(display, lower.first, lower.second);
    press(display, upper.first, upper.second);
    // The arc goes through the pointer about the lines' intersection.
    arrive(display, wide.first, wide.second);
    EXPECT_TRUE(shows(display, window, "angle_draft_wide"));
    arrive(display, narrow.first, narrow.second);
    EXPECT_TRUE(shows(display, window, "angle_draft_narrow"));
    press(display, narrow.first, narrow.second);
    EXPECT_TRUE(shows(display, window, "angle_clicked"));
    engine_.terminate();

    // Replayed without a display the session makes the angle of 21.8
    // degrees; the upper line turned to 45 degrees takes it along.
    const Engine_result r = replay_session("dy", 90);
    EXPECT_NE(r.out.find("made 381 \n"), std::string::npos) << r.out << r.err << read_text("session.kex");
    EXPECT_NE(r.out.find("moved 785 \n"), std::string::npos) << r.out << r.err;
    EXPECT_NE(read_text("session.kex").find("measure_angle2lines"), std::string::npos) << read_text("session.kex");
}

TEST_P(V2uru_dimension_gui, AChainOfThreePointsIsMadeByClicksItsLineFollowsThePointerAndItFollowsThePoints)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    std::string log;
    ASSERT_NO_FATAL_FAILURE(start_session(display, "chain_points.kex", &window, &log));
    const auto near = place_of(log, "near"), far = place_of(log, "far");
    ASSERT_GT(near.first, 0) << log;

    // The group, the chain command (the eighth of the group), the three
    // points, the end of the row ("*B" of the parameter list).
    press(display, 586, 355);
    press(display, 645, 327);
    for (const char* point : {"p1", "p2", "p3"}) {
        const auto p = place_of(log, point);
        press(display, p.first, p.second);
    }
    press(display, 707, 472);
    // The shared dimension line goes through the pointer.
    arrive(display, near.first, near.second);
    EXPECT_TRUE(shows(display, window, "chain_draft_near"));
    arrive(display, far.first, far.second);
    EXPECT_TRUE(shows(display, window, "chain_draft_far"));
    press(display, far.first, far.second);
    engine_.terminate();

    // Replayed without a display: 20 and 30; the last point moved on by
    // 10 takes the second to 40.
    const Engine_result r = replay_session("dx", 70);
    EXPECT_NE(r.out.find("made 20000 30000 \n"), std::string::npos) << r.out << r.err << read_text("session.kex");
    EXPECT_NE(r.out.find("moved 20000 40000 \n"), std::string::npos) << r.out << r.err;
}

TEST_P(V2uru_dimension_gui, AGapIsCutIntoAWitnessLineWhereThePointerChoosesIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    std::string log;
    ASSERT_NO_FATAL_FAILURE(start_session(display, "witness_dimension.kex", &window, &log));
    const auto dimension = place_of(log, "dimension");
    const auto start = place_of(log, "gap_start"), end = place_of(log, "gap_end");
    ASSERT_GT(dimension.first, 0) << log;

    // The group, the clip command (the fourteenth of the group), the
    // dimension; the click beside the first witness line chooses it and
    // where the gap starts, the next one where it ends.
    press(display, 586, 355);
    press(display, 645, 472);
    press(display, dimension.first, dimension.second);
    arrive(display, start.first, start.second);
    press(display, start.first, start.second);
    arrive(display, end.first, end.second);
    press(display, end.first, end.second);
    engine_.terminate();

    // Replayed without a display: the gap on line 1 from 5 below the point
    // (the foot of the click beside the line), 7 long.
    write_text("replay.kex", "kex(\"session.kex\")\n"
                             "mo = model()\n"
                             "for x in mo.list_all do\n"
                             "  if x.type.name = \"measure\" then\n"
                             "    edits = x.value.tail.tail.tail.tail.tail.tail.tail\n"
                             "    for e in edits do\n"
                             "      s = \"\"\n"
                             "      n = 0\n"
                             "      for part in e do\n"
                             "        n = n + 1\n"
                             "        if n = 1 then s = part else s = s + \" \" + string(round(part * 10.0) / 10.0) end\n"
                             "      end\n"
                             "      `edit ` [s] nl\n"
                             "    end\n"
                             "  end\n"
                             "end\n");
    const Engine_result r = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(r.out.find("edit clip 1 5 7\n"), std::string::npos) << r.out << r.err << read_text("session.kex");
    EXPECT_NE(read_text("session.kex").find("measure_witnessclip"), std::string::npos) << read_text("session.kex");
}

TEST_P(V2uru_dimension_gui, ACoordinateTableIsMadeByClicksItsSettingsInTheirFormItsCommentsTypedAndByName)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    unsigned long window = 0;
    std::string log;
    ASSERT_NO_FATAL_FAILURE(start_session(display, "cotab_clicks.kex", &window, &log));
    const auto axis = place_of(log, "axis"), table = place_of(log, "table");
    const auto p1 = place_of(log, "p1"), c1 = place_of(log, "c1");
    const auto p1_number = place_of(log, "p1_number"), c1_number = place_of(log, "c1_number");
    const auto reference = place_of(log, "reference");
    ASSERT_GT(reference.first, 0) << log;

    // The group and the command (the fourteenth of the group).
    press(display, 586, 355);
    press(display, 645, 500);
    // The table's settings in their form: X and Y and the diameter, the
    // columns 8 digits wide. A width that is no number is refused and the
    // form stays.
    press(display, 36, 213);
    press(display, 36, 269);
    press(display, 300, 115);
    type_keys(display, {"End", "BackSpace", "BackSpace", "BackSpace"}, "x");
    press(display, 97, 397);
    press(display, 300, 115);
    type_keys(display, {"End", "BackSpace"}, "8");
    press(display, 97, 397);
    // The rows are drawn; the world by its axis; the place of the table;
    // the reference number 0 typed.
    press(display, 41, 82);
    press(display, 83, 131);
    press(display, axis.first, axis.second);
    press(display, table.first, table.second);
    type_keys(display, {}, "0");
    type_keys(display, {"Return"}, "");

    // An entry: its element, two decimals from the form, no tolerance
    // (the first action of the value column); then its comment and the
    // place of its number.
    auto entry = [&](std::pair<int, int> element) {
        press(display, element.first, element.second);
        press(display, 60, 118);
        press(display, 85, 247);
        press(display, 768, 124);
    };
    auto number_at = [&](std::pair<int, int> place) {
        arrive(display, place.first, place.second);
        press(display, place.first, place.second);
    };
    // The point's comment typed into the text window.
    entry(p1);
    press(display, 150, 62);
    type_keys(display, {"End", "BackSpace", "BackSpace"}, "\"hole\"");
    type_keys(display, {"Return"}, "");
    number_at(p1_number);
    // The circle's comment by name: the right button's selection by name.
    entry(c1);
    move(display, 300, 300);
    gui::run_tool({"xdotool", "mousedown", "3"}, display);
    ASSERT_TRUE(engine_.wait_quiet("the press of button 3 at (300, 300)"));
    move(display, 330, 303);
    gui::run_tool({"xdotool", "mouseup", "3"}, display);
    ASSERT_TRUE(engine_.wait_quiet("the release of button 3 at (330, 303)"));
    press(display, 160, 101);
    type_keys(display, {}, "bore_text");
    press(display, 92, 196);
    number_at(c1_number);
    // The end of the entries ("*B"), the place of the reference number; the
    // command starts again with its form, which is cancelled.
    press(display, 707, 559);
    number_at(reference);
    press(display, 250, 397);
    EXPECT_TRUE(shows(display, window, "cotab_clicked"));
    engine_.terminate();

    // The session replayed without a display makes the same table: the
    // settings, the typed comment, the table's texts (header, reference row
    // and number, and for each element its row, number and two tolerance
    // texts). The comment given by name is the named text's own object.
    const std::string session = read_text("session.kex");
    EXPECT_NE(session.find("{ \"width\", 8 }"), std::string::npos) << session;
    EXPECT_NE(session.find("\"carth\", \"diam\" }, true"), std::string::npos) << session;
    EXPECT_NE(session.find("string_absolute (\"hole\")"), std::string::npos) << session;
    write_text("replay.kex", "kex(\"session.kex\")\nmo = model()\n"
                             "measures = 0\ntexts = 0\nstrings = \"\"\n"
                             "for x in mo.list_all do\n"
                             "  if x.type.name = \"measure\" then measures = measures + 1 end\n"
                             "  if x.type.name = \"text\" then texts = texts + 1 end\n"
                             "  if x.type.name = \"blstring\" then strings = strings + \" \" + x.data end\n"
                             "end\n"
                             "`measures ` [measures] ` texts ` [texts] nl\n`strings` [strings] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(r.out.find("measures 1 texts 11\n"), std::string::npos) << r.out << r.err << session;
    EXPECT_NE(r.out.find(" hole"), std::string::npos) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_dimension_gui, ::testing::Values(24, 8));

}  // namespace
