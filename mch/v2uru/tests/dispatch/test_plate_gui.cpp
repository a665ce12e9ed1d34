// A draughtsman's first drawing by clicks on the test X servers (depth 24
// and 8), from a new model, step by step as the user page tells it: the
// outline of a plate of 80 x 50 (four sketched lines), a fillet of radius
// 10 at its upper right corner, a hole of diameter 20, a hatched section
// beside it, the length, the height and the hole's diameter dimensioned, a
// text above it, a surface symbol on its upper edge, and a plot of it on
// A4 landscape. The viewport is compared with its reference, the journal
// holds each command with what was clicked and typed, and the PostScript
// page, rendered by Ghostscript, shows the drawing. The journal, played
// again, makes the same drawing and page.

#include "click_fixture.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <utility>

namespace {

// A new model's viewport shows its world's origin at (49, 715) of the main
// window, four pixels a millimetre.
std::pair<int, int> at(double x, double y)
{
    return {static_cast<int>(std::lround(49 + 4 * x)), static_cast<int>(std::lround(715 - 4 * y))};
}

// The four columns on the right: the command groups, their commands, the
// command's parameters and what a parameter may be; a row is 29 pixels.
std::pair<int, int> cell(int column, int row)
{
    constexpr int left[] = {585, 646, 707, 768};
    return {left[column], 124 + 29 * row};
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

bool has(const std::string& text, const std::string& pattern)
{
    return std::regex_search(text, std::regex(pattern));
}

class V2uru_plate_gui : public V2uru_click_gui {
protected:
    void press(std::pair<int, int> p) { click(display_, window_, p.first, p.second); }
    void press(int x, int y) { click(display_, window_, x, y); }
    void pick(double x, double y) { press(at(x, y)); }
    void key(const char* name) { xdotool(display_, {"key", name}); }
    // A text typed into the text line and taken with Return.
    void type(const std::string& text)
    {
        inputs(display_, {{"type", "--delay", "30", text}, {"key", "Return"}});
    }
    // A line from a to b: "ag_line", "line_sketch", its z (Return), its
    // style (OK), "is_limited", the two ends, Escape.
    void line(std::pair<double, double> a, std::pair<double, double> b)
    {
        press(cell(0, 1));
        press(cell(1, 0));
        key("Return");
        press(120, 312);
        press(cell(3, 1));
        pick(a.first, a.second);
        pick(b.first, b.second);
        key("Escape");
    }

    std::string display_;
    unsigned long window_ = 0;
};

TEST_P(V2uru_plate_gui, APlateDrawnByClicksAsTheUserPageTellsIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs"))
        GTEST_SKIP() << "Ghostscript (gs) is not installed (scripts/install-deps installs it)";
    display_ = display;
    window_ = start_engine(display, "`done` nl\n");
    ASSERT_NE(window_, 0u) << gui::read_file("engine.log");
    const std::string depth = std::to_string(GetParam());

    // The outline, counter-clockwise from the lower left corner.
    line({20, 20}, {100, 20});
    line({100, 20}, {100, 70});
    line({100, 70}, {20, 70});
    line({20, 70}, {20, 20});

    // The fillet, in the second menu: "ag_corner", "circle_fillet", z,
    // style, "no_axes", the upper line and the right one, the radius.
    press(585, 94);
    press(cell(0, 1));
    press(cell(1, 1));
    key("Return");
    press(120, 312);
    press(cell(3, 1));
    pick(70, 70);
    pick(100, 45);
    type("10");
    key("Escape");
    press(585, 94);

    // The hole: "ag_circle", "circle_sketch", z, style, "no_axes", the
    // centre and a point of the circle.
    press(cell(0, 2));
    press(cell(1, 0));
    key("Return");
    press(120, 312);
    press(cell(3, 1));
    pick(45, 45);
    pick(55, 45);
    key("Escape");

    // The section: "ag_plane", "plane_sketch", z, the colour red, the
    // single hatch, its distance and angle, style, relorpol, snapangle and
    // orpoint as offered, then its corners, back to the first.
    press(cell(0, 6));
    press(cell(1, 8));
    key("Return");
    press(50, 84);    // red
    press(92, 328);   // OK
    press(104, 98);   // the single hatch
    press(83, 194);   // OK
    key("Return");
    key("Return");
    press(120, 312);  // the style's OK
    press(89, 130);   // relorpol's OK
    key("Return");
    press(87, 130);   // orpoint's OK
    for (const auto& [x, y] : {std::pair{110.0, 20.0}, {120.0, 20.0}, {120.0, 70.0}, {110.0, 70.0}, {110.0, 20.0}})
        pick(x, y);
    key("Escape");

    // The length and the height: "ag_measure", "measure_plc1plc2", two
    // corners and the place of the dimension line, twice.
    press(cell(0, 8));
    press(cell(1, 0));
    pick(20, 20);
    pick(100, 20);
    pick(60, 8);
    pick(20, 20);
    pick(20, 70);
    pick(8, 45);
    key("Escape");
    // The hole's diameter: "measure_diamofcircle", the circle, the place.
    press(cell(0, 8));
    press(cell(1, 1));
    pick(45 + 7.07, 45 + 7.07);
    pick(60, 55);
    key("Escape");

    // The text: "ag_text", "text_absolute", the font (OK), italic and
    // mode, "mnone", "beginv", the text typed as it is, its place, its
    // height; the command asks again, Cancel.
    press(cell(0, 7));
    press(cell(1, 0));
    press(83, 257);
    key("Return");
    key("Return");
    press(cell(3, 0));
    press(cell(3, 0));
    type("Plate 80 x 50");
    pick(20, 105);
    type("5");
    press(208, 257);
    key("Escape");

    // The surface symbol: "ag_symbol", "symbol_raw", the font (OK),
    // italic, modus and height, "rnormal", "rawval_x1" with "Ra 3.2", an
    // empty b, "rawval_x1" empty, "ddummy", empty e and f, the angle, the
    // place of its text and the point on the upper edge; Cancel.
    press(cell(0, 9));
    press(cell(1, 4));
    press(83, 257);
    key("Return");
    key("Return");
    key("Return");
    press(cell(3, 0));
    press(cell(3, 0));
    type("Ra 3.2");
    key("Return");
    press(cell(3, 0));
    key("Return");
    press(cell(3, 6));
    key("Return");
    key("Return");
    key("Return");
    pick(40, 88);
    pick(50, 70);
    press(208, 257);
    key("Escape");

    gui::Image shot;
    ASSERT_TRUE(settled("the plate drawn"));
    ASSERT_TRUE(gui::screenshot(display, window_, shot));
    EXPECT_TRUE(gui::matches_reference(gui::crop(shot, 12, 114, 532, 640),
                                       std::string(ZOR_TEST_DATA) + "/references/plate_drawn.png",
                                       "plate_drawn_" + depth, 532 / 4, 640 / 4));

    // The plot: Print, A4 landscape, OK, a rectangle dragged round the
    // drawing, "postscript" as offered, not sent.
    press(102, 31);
    press(265, 428);
    press(98, 597);
    const auto [x0, y0] = at(0, 115);
    const auto [x1, y1] = at(123, 0);
    const std::string id = std::to_string(window_);
    xdotool(display, {"mousemove", "--window", id, std::to_string(x0 - 3), std::to_string(y0 - 3), "mousemove",
                      "--window", id, std::to_string(x0), std::to_string(y0), "mousedown", "1"});
    xdotool(display, {"mousemove", "--window", id, std::to_string((x0 + x1) / 2), std::to_string((y0 + y1) / 2)});
    xdotool(display, {"mousemove", "--window", id, std::to_string(x1), std::to_string(y1)});
    xdotool(display, {"mouseup", "1"});
    press(83, 193);
    press(85, 130);
    ASSERT_TRUE(settled("the plot written"));
    engine_.terminate();

    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("lines written on plotfile  ./std.cps\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    const std::string journal = gui::read_file("session.kex");
    // The outline's four lines and the section's four edges.
    const std::regex lines(R"(= line_pointpoint \(e_\d+, \{ "solid", 0\.5 \}, "is_limited", e_\d+, e_\d+\)\n)");
    EXPECT_EQ(std::distance(std::sregex_iterator(journal.begin(), journal.end(), lines), std::sregex_iterator()), 8)
        << journal;
    EXPECT_TRUE(has(journal, R"(= length_absolute \(80\.0\)\n)")) << journal;
    EXPECT_TRUE(has(journal, R"(= length_absolute \(50\.0\)\n)")) << journal;
    EXPECT_TRUE(has(journal, R"(= circle_fillet \(e_\d+, \{ "solid", 0\.5 \}, "no_axes", e_\d+, e_\d+, e_\d+, )"))
        << journal;
    EXPECT_TRUE(has(journal, R"(= circle_centerradius \(e_\d+, \{ "solid", 0\.5 \}, "no_axes", e_\d+, e_\d+\)\n)"))
        << journal;
    EXPECT_TRUE(has(journal, R"(= plane_ofelements \(e_\d+, \{ 255, 0, 0 \}, \{ "hatch_single", false \}, )"
                             R"(\{e_\d+, e_\d+, e_\d+, e_\d+\}, e_\d+, e_\d+\)\n)"))
        << journal;
    EXPECT_TRUE(has(journal, R"(= measure_plc1plc2 \((.*\n)*.*= measure_plc1plc2 \()")) << journal;
    EXPECT_TRUE(has(journal, R"(= measure_diamofcircle \()")) << journal;
    EXPECT_TRUE(has(journal, R"(= string_absolute \("Plate 80 x 50"\)\n)")) << journal;
    EXPECT_TRUE(has(journal, R"(= text_absolute \("Helvetica", e_\d+, e_\d+, "mnone", "beginv", )")) << journal;
    EXPECT_TRUE(has(journal, R"(= string_absolute \("Ra 3\.2"\)\n)")) << journal;
    EXPECT_TRUE(has(journal, R"(= symbol_raw \("Helvetica", e_\d+, e_\d+, e_\d+, "rnormal", )")) << journal;
    EXPECT_TRUE(has(journal, R"(= output_plotscaled \(\{ "din_a4", 297\.0, 210\.0 \}, )")) << journal;

    // Rendered as a viewer shows the file: the landscape page with the
    // drawing, without the title block (a new model's plot properties).
    const std::vector<std::string> render{"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray",
                                          "-r30", "-sOutputFile=std.png", "std.cps"};
    EXPECT_TRUE(gui::rendering_matches(render, "std.png", std::string(ZOR_TEST_DATA) + "/references/plate_ps.png",
                                       "plate_ps_" + depth, 36, 24));

    // The journal played again as the program starts makes the same
    // drawing (the dimension lines where they were placed) and the same
    // page, once.
    std::filesystem::remove("std.cps");
    ASSERT_TRUE(play_again(display, journal, "again.log")) << gui::read_file("again.log");
    EXPECT_TRUE(gui::matches_reference(viewport(display, window_),
                                       std::string(ZOR_TEST_DATA) + "/references/plate_drawn.png",
                                       "plate_replayed_" + depth, 532 / 4, 640 / 4));
    engine_.terminate();
    const std::string again = gui::read_file("again.log");
    const std::size_t written = again.find("lines written on plotfile  ./std.cps\n");
    EXPECT_NE(written, std::string::npos) << again;
    EXPECT_EQ(again.find("lines written on plotfile", written + 1), std::string::npos) << again;
    EXPECT_TRUE(gui::rendering_matches(render, "std.png", std::string(ZOR_TEST_DATA) + "/references/plate_ps.png",
                                       "plate_replayed_ps_" + depth, 36, 24));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_plate_gui, ::testing::Values(24, 8));

}  // namespace
