// What the program tells the user while its windows are up, seen in the
// windows by clicks on the test X servers (depth 8 and 24): the report of
// a bad input until the next good one, an edit after which a distance
// cannot be built, the save's and the plot's reports in the status line
// (the terminal gets them as before), and the text line naming what the
// fields offered in the value column are for.

#include "click_fixture.h"
#include "gui_harness.h"

#include "engine_process.h"
#include "v2p_prelude.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Two parallel lines 30 apart and the distance between them; the upper
// line's right end at the height "dy".
const std::string parallels = v2p_prelude + R"kex(dy = len(50)
name(dy, "dy")
lower = seg(pt(20, 20), pt(80, 20))
upper = seg(pt(20, 50), point_relative(o, len(80), dy))
m = measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, lower, upper, 10, 0)
`done` nl
)kex";

// The corner of a vertical line from (50, 80) down to (50, 20) and a
// horizontal one on to (90, 20).
const std::string corner = v2p_prelude + R"kex(v = seg(pt(50, 80), pt(50, 20))
h = seg(pt(50, 20), pt(90, 20))
`done` nl
)kex";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class V2uru_messages_gui : public V2uru_click_gui {
protected:
    // The status line (the text line's neighbour) or the text line looks
    // like the reference: a grid fine enough to tell texts apart, and a
    // tolerance that sees the text line's grey prompt.
    ::testing::AssertionResult line_shows(const std::string& display, unsigned long window, bool status_line,
                                          const std::string& name)
    {
        const gui::Image shot = screen(display, window);
        const gui::Image line = status_line ? gui::crop(shot, 258, 52, 294, 22) : gui::crop(shot, 6, 52, 244, 22);
        return gui::matches_reference(line, std::string(ZOR_TEST_DATA) + "/references/" + name + ".png",
                                      name + "_" + std::to_string(GetParam()), line.width / 3, 2, 8);
    }
    gui::Image screen(const std::string& display, unsigned long window)
    {
        gui::Image shot;
        if (settled("the lines drawn")) {
            EXPECT_TRUE(gui::screenshot(display, window, shot));
        }
        return shot;
    }
    void type_line(const std::string& display, const std::string& text)
    {
        inputs(display, {{"type", "--delay", "60", text}, {"key", "Return"}});
    }
};

TEST_P(V2uru_messages_gui, TheReportOfABadInputGoesWithTheClickThatPlacesTheDimension)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, corner.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The angle command of ag_measure, the two lines; a position typed
    // that does not read (the interpreter's box, Continue), reported.
    click(display, window, 586, 355);
    click(display, window, 645, 298);
    click(display, window, 250, 476);
    click(display, window, 330, 636);
    type_line(display, "abc(");
    click(display, window, 116, 139);
    EXPECT_TRUE(line_shows(display, window, true, "message_invalid"));
    // The click that places the dimension is a good input: the report goes
    // and does not stand over the command asked again.
    click(display, window, 280, 600);
    EXPECT_TRUE(line_shows(display, window, true, "message_none"));
    engine_.terminate();
    EXPECT_TRUE(contains(gui::read_file("session.kex"), "= measure_angle2lines (")) << gui::read_file("session.kex");
}

TEST_P(V2uru_messages_gui, AnEditAfterWhichADistanceCannotBeBuiltSaysSoInTheStatusLine)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, parallels.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The edit mode, the upper line's right end, its height: 60 turns the
    // line, and the distance goes.
    click(display, window, 188, 31);
    click(display, window, 370, 516);
    click(display, window, 707, 182);
    type_line(display, "60");
    // The point's own texts do not hide why the distance went.
    EXPECT_TRUE(line_shows(display, window, true, "message_not_parallel"));
    engine_.terminate();
    EXPECT_TRUE(contains(gui::read_file("engine.log"), "Lines not parallel\n")) << gui::read_file("engine.log");
}

TEST_P(V2uru_messages_gui, TheSaveAndThePlotReportInTheStatusLine)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, parallels.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // The save icon: the model, the write access and the file as offered
    // ("std.mod" here), no comment.
    click(display, window, 72, 31);
    click(display, window, 84, 278);
    click(display, window, 103, 130);
    click(display, window, 125, 416);
    click(display, window, 96, 186);
    EXPECT_TRUE(line_shows(display, window, true, "message_saved"));
    EXPECT_TRUE(std::filesystem::exists("std.mod"));
    // The print icon: A4, a window round the drawing, PostScript, the file
    // as offered ("std.cps"), not sent.
    click(display, window, 100, 31);
    click(display, window, 98, 597);
    click(display, window, 30, 300);
    click(display, window, 500, 740);
    click(display, window, 83, 193);
    click(display, window, 85, 130);
    EXPECT_TRUE(line_shows(display, window, true, "message_plotted"));
    EXPECT_TRUE(std::filesystem::exists("std.cps"));
    engine_.terminate();
    const std::string log = gui::read_file("engine.log");
    EXPECT_TRUE(contains(log, "Writing 53 objects and 18 actions on file \"./std.mod\" ... \n    Done.\n")) << log;
    EXPECT_TRUE(contains(log, "  lines written on plotfile  ./std.cps\n")) << log;
}

TEST_P(V2uru_messages_gui, TheTextLineNamesWhatTheFieldsInTheColumnAreOfferedFor)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, corner.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    // circle_fillet of the second menu's group ag_corner: z as offered and
    // the pen from its form; then the fields of "axes" in the column.
    click(display, window, 585, 94);
    click(display, window, 585, 153);
    click(display, window, 646, 153);
    click(display, window, 250, 516);
    click(display, window, 120, 312);
    EXPECT_TRUE(line_shows(display, window, false, "message_axes"));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_messages_gui, ::testing::Values(24, 8));

}  // namespace
