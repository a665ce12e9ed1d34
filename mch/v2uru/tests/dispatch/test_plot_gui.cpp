// The plot by clicks on the test X servers (depth 8 and 24), as a
// draughtsman makes it: the Print icon, A4 landscape in the paper form, a
// rectangle dragged round a plate in the viewport (it grows to the paper's
// aspect from its first corner, as the rubber band shows), the format and
// the send switch taken as offered. The status line names the file; the
// journal holds the command with the grown rectangle; the PostScript,
// rendered by Ghostscript as a viewer shows it, is a landscape A4 page with
// the plate where the band framed it and the title block, asked for in the
// plot properties' form first, reading upwards along the page's left edge;
// the journal played again makes the same page once. And Zoom All by its
// icon on the same plate.

#include "click_fixture.h"

#include "v2p_prelude.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// A plate of 100 x 60 with a hole of radius 12 in its middle.
const std::string program = v2p_prelude + R"kex(a = pt(0, 0)
b = pt(100, 0)
c = pt(100, 60)
d = pt(0, 60)
ab = seg(a, b)
bc = seg(b, c)
cd = seg(c, d)
da = seg(d, a)
hole = circ(50, 30, 12)
`done` nl
)kex";

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

class V2uru_plot_gui : public V2uru_click_gui {
protected:
    // A drag with the left button from one place of the window to another,
    // through a place between them, the engine done with each step.
    void drag(const std::string& display, unsigned long window, int x0, int y0, int x1, int y1)
    {
        const std::string id = std::to_string(window);
        const auto at = [&](int x, int y) {
            return std::vector<std::string>{"mousemove", "--window", id, std::to_string(x), std::to_string(y)};
        };
        std::vector<std::string> press = at(x0 - 3, y0 - 3);
        for (const std::string& word : at(x0, y0))
            press.push_back(word);
        press.insert(press.end(), {"mousedown", "1"});
        xdotool(display, press);
        xdotool(display, at((x0 + x1) / 2, (y0 + y1) / 2));
        xdotool(display, at(x1, y1));
        xdotool(display, {"mouseup", "1"});
    }
};

TEST_P(V2uru_plot_gui, APlotByClicksIsTheChosenSheetWithThePickedWindowAndItsTitleBlockUpright)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs"))
        GTEST_SKIP() << "Ghostscript (gs) is not installed (scripts/install-deps installs it)";
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string depth = std::to_string(GetParam());

    // The title block asked for in the plot properties (a new model's
    // leave it out): "postscript logo" in the form of set_plotprops, OK;
    // the command asks again, Cancel.
    click(display, window, 585, 94);   // the second menu
    click(display, window, 585, 385);  // configure
    click(display, window, 646, 355);  // set_plotprops
    click(display, window, 40, 130);   // postscript logo
    click(display, window, 92, 691);   // OK
    click(display, window, 225, 691);  // Cancel

    click(display, window, 102, 31);   // Print
    click(display, window, 265, 428);  // A4 landscape
    click(display, window, 98, 597);   // OK
    // From above the plate's upper left corner to right of its lower right
    // one: 450 x 280 pixels, which grow to 450 x 318 (A4's aspect).
    drag(display, window, 30, 420, 480, 700);
    click(display, window, 83, 193);  // "postscript", as offered
    click(display, window, 85, 130);  // not sent
    gui::Image shot;
    ASSERT_TRUE(settled("the plot written"));
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    // The status line names the file.
    EXPECT_TRUE(gui::matches_reference(gui::crop(shot, 262, 55, 280, 16),
                                       std::string(ZOR_TEST_DATA) + "/references/plot_status.png",
                                       "plot_status_" + depth, 70, 4));
    engine_.terminate();

    const std::string journal = gui::read_file("session.kex");
    EXPECT_TRUE(std::regex_search(journal, std::regex(R"(= set_plotprops \(\{ false, false, false, false, true, )")))
        << journal;
    // The press and the release in the viewport's pixels; the release grown
    // downwards to 318 pixels below the press.
    EXPECT_TRUE(std::regex_search(
        journal, std::regex(R"(= output_plotscaled \(\{ "din_a4", 297\.0, 210\.0 \}, \{e_\d+, 21\.0, 308\.0, )"
                            R"(e_\d+, 471\.0, 626\.18\d*\}, \{e_\d+, 471\.0, 626\.18\d*, e_\d+, 471\.0, 626\.18\d*\}, )"
                            R"("postscript", "\./std\.cps", false, ""\)\n)")))
        << journal;
    const std::string plot = gui::read_file("std.cps");
    EXPECT_NE(plot.find("%%BoundingBox: 0  0   842  595\n"), std::string::npos) << plot.substr(0, 200);
    // Rendered as a viewer shows the file, on the page it asks for.
    const std::vector<std::string> render{"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray",
                                          "-r30", "-sOutputFile=std.png", "std.cps"};
    EXPECT_TRUE(gui::rendering_matches(render, "std.png", std::string(ZOR_TEST_DATA) + "/references/plot_clicked_ps.png",
                                       "plot_clicked_ps_" + depth, 36, 24));
    gui::Image page;
    ASSERT_TRUE(gui::read_png("std.png", page));
    // A4 landscape at 30 dots an inch.
    EXPECT_NEAR(page.width, 351, 1);
    EXPECT_NEAR(page.height, 248, 1);

    // The session's journal played again as the program starts: its view of
    // the start is made anew, without a window, and the plot's corners are
    // those of the window that shows the model. One plot, the same page.
    std::filesystem::remove("std.cps");
    ASSERT_TRUE(play_again(display, journal, "again.log")) << gui::read_file("again.log");
    engine_.terminate();
    const std::string again = gui::read_file("again.log");
    EXPECT_EQ(again.find("Invalid parameter type"), std::string::npos) << again;
    const std::size_t written = again.find("lines written on plotfile  ./std.cps\n");
    EXPECT_NE(written, std::string::npos) << again;
    EXPECT_EQ(again.find("lines written on plotfile", written + 1), std::string::npos) << again;
    EXPECT_TRUE(gui::rendering_matches(render, "std.png", std::string(ZOR_TEST_DATA) + "/references/plot_clicked_ps.png",
                                       "plot_replayed_ps_" + depth, 36, 24));
}

// Zoom All by its icon fits the plate into 98 % of the drawing area's width
// (its limiting side), centred: a margin of 1 % a side (the points' marks
// are not measured, as the model's drawings ignore points).
TEST_P(V2uru_plot_gui, ZoomAllFitsThePlateWithTheMarginOfTheViewCommand)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    click(display, window, 485, 31);  // Zoom All
    gui::Image shot;
    ASSERT_TRUE(settled("the drawing fitted"));
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    // The drawing area, inside the viewport's frame.
    constexpr int left = 10, top = 113, right = 544, bottom = 755;
    int min_x = right, max_x = left, min_y = bottom, max_y = top;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t k = (static_cast<std::size_t>(y) * shot.width + x) * 3;
            // The plate's lines and the hole are drawn white.
            if (shot.rgb[k] == 255 && shot.rgb[k + 1] == 255 && shot.rgb[k + 2] == 255) {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
        }
    const double width = right - left + 1;
    EXPECT_NEAR(max_x - min_x, 0.98 * width, 2.5) << min_x << " to " << max_x;
    EXPECT_NEAR(min_x - left, right - max_x, 2) << min_x << " to " << max_x;
    EXPECT_NEAR(min_y - top, bottom - max_y, 2) << min_y << " to " << max_y;
    EXPECT_NEAR((max_y - min_y) / double(max_x - min_x), 0.6, 0.01);
    EXPECT_TRUE(gui::matches_reference(gui::crop(shot, left, top, right - left + 1, bottom - top + 1),
                                       std::string(ZOR_TEST_DATA) + "/references/zoom_all.png",
                                       "zoom_all_" + std::to_string(GetParam()), 535 / 5, 643 / 5));
    engine_.terminate();
    EXPECT_NE(gui::read_file("session.kex").find("zoomall_event ()\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_plot_gui, ::testing::Values(24, 8));

}  // namespace
