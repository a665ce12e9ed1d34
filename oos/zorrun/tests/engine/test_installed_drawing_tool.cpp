// The installed engine on a new model as a user meets it, under the test X
// servers (depth 8 and 24), driven by clicks and keys alone: every icon of
// the tool bar does its command, the menu icon changes the menu (the 2D
// module's second menu with its corner commands), the text line names the
// parameter a command waits for and the status line shows the messages,
// and the print icon's dialog offers every plot driver and writes the plot.

#include "installed_tree.h"

#include "gui_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The main window of 800 x 600: the ruler icons (28 pixels with frame, one
// apart; the index counts the gaps as 0.2), the menu icon above the
// columns of the browser and the cells of its columns (60 by 29 pixels).
int icon_x(double index) { return static_cast<int>(28 * index + (index + 1)) + 14; }
constexpr int icon_y = 31;
constexpr int menu_x = 586;
constexpr int menu_y = 94;
int column_x(int column) { return 586 + 60 * (column - 1); }
int row_y(int row) { return 124 + 29 * (row - 1); }

struct Area {
    int x, y, w, h;
};
// The browser's columns with the menu icon; the text and status lines.
constexpr Area menu_area{555, 80, 245, 520};
constexpr Area lines_area{0, 47, 555, 30};

gui::Image crop(const gui::Image& from, const Area& a)
{
    gui::Image out;
    out.width = a.w;
    out.height = a.h;
    out.rgb.resize(static_cast<std::size_t>(a.w) * a.h * 3);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[(static_cast<std::size_t>(y) * a.w + x) * 3 + c] =
                    from.rgb[(static_cast<std::size_t>(y + a.y) * from.width + x + a.x) * 3 + c];
    return out;
}

bool same(const gui::Image& a, const gui::Image& b) { return a.rgb == b.rgb; }

class Drawing_tool : public Installed_tree, public ::testing::WithParamInterface<int> {
protected:
    // The installed engine on a new model, no program of its own; its main
    // window once the logo program has run.
    unsigned long start(const std::string& display, const std::vector<std::string>& more = {})
    {
        std::vector<std::string> line{"-geometry", "800x600"};
        line.insert(line.end(), more.begin(), more.end());
        line.push_back("drawing.mod");
        if (!program_.start(engine_line(line), display, {}, "engine.log"))
            return 0;
        const unsigned long window = gui::wait_window(display, gui::main_window_name("drawing"));
        if (window == 0 || gui::wait_for_line("engine.log", "Zor  basic", 0).rfind("Zor  basic", 0) != 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        display_ = display;
        window_ = window;
        return window;
    }
    void TearDown() override
    {
        program_.terminate();
        Installed_tree::TearDown();
    }

    gui::Image shot(const Area& area) const
    {
        gui::Image whole;
        if (!gui::screenshot(display_, window_, whole) || whole.width < 800 || whole.height < 600)
            return {};
        return crop(whole, area);
    }
    // Waits up to 10 s until the area fulfils the test; the last picture.
    gui::Image wait_area(const Area& area, const std::function<bool(const gui::Image&)>& test) const
    {
        const auto until = Clock::now() + std::chrono::seconds(10);
        gui::Image now = shot(area);
        while (!test(now) && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            now = shot(area);
        }
        return now;
    }
    // The area once it has kept its look for a moment.
    gui::Image settled(const Area& area) const
    {
        gui::Image last = shot(area);
        for (int tries = 0; tries < 40; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            gui::Image now = shot(area);
            if (same(now, last))
                return now;
            last = now;
        }
        return last;
    }
    ::testing::AssertionResult looks_like(const gui::Image& image, const std::string& reference) const
    {
        const std::string png = std::string(ENGINE_REFERENCES) + "/" + reference + ".png";
        return gui::matches_reference(image, png, reference + "_" + std::to_string(GetParam()), 16, 16);
    }
    bool click(int x, int y, int button = 1) const { return gui::click(display_, window_, x, y, button); }
    bool key(const std::string& keys) const { return gui::send_keys(display_, window_, keys); }
    std::string log() const { return gui::read_file("engine.log"); }

    gui::Program program_;
    std::string display_;
    unsigned long window_ = 0;
};

// The words of a log that say an icon or a command went nowhere.
::testing::AssertionResult no_dead_ends(const std::string& text)
{
    for (const char* bad : {"has no command", "failed to call action", "ERROR", "not found", "model not found"})
        if (text.find(bad) != std::string::npos)
            return ::testing::AssertionFailure() << "\"" << bad << "\" in\n" << text;
    return ::testing::AssertionSuccess();
}

TEST_P(Drawing_tool, EveryIconOfTheToolBarDoesItsCommand)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_NE(start(display), 0u) << log();
    const gui::Image idle = settled(menu_area);
    ASSERT_GT(idle.width, 0);
    // The icons whose command asks for its parameters in the columns: the
    // column shows the command, Escape cancels it and the menu comes back.
    const struct {
        const char* name;
        double index;
    } asking[] = {{"new", 0},        {"open", 1},        {"save", 2},      {"print", 3},
                  {"cut", 12},       {"copy", 13},       {"paste", 14},    {"pan", 15.2},
                  {"zoom in", 17.2}, {"zoom out", 18.2}};
    for (const auto& icon : asking) {
        SCOPED_TRACE(icon.name);
        ASSERT_TRUE(click(icon_x(icon.index), icon_y));
        const gui::Image asked = wait_area(menu_area, [&](const gui::Image& i) { return !same(i, idle); });
        EXPECT_FALSE(same(asked, idle)) << "the command's dialog did not come";
        // Escape in the main window cancels the command; forms it opened go with it.
        ASSERT_TRUE(key("Escape"));
        const gui::Image back = wait_area(menu_area, [&](const gui::Image& i) { return same(i, idle); });
        EXPECT_TRUE(same(back, idle)) << "the menu did not come back";
    }
    // The view icons act at once on the one viewport of the model, the
    // window icons arrange it.
    for (const double index : {16.2, 19.2, 20.4, 21.4, 22.4}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(click(icon_x(index), icon_y));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(same(settled(menu_area), idle));
    }
    // The logo shows the About box.
    ASSERT_TRUE(click(icon_x(23.6), icon_y));
    const unsigned long about = gui::wait_window(display, "About");
    EXPECT_NE(about, 0u) << log();
    if (about != 0)
        gui::close_window(display, about);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(no_dead_ends(log()));
    EXPECT_FALSE(program_.wait_exit(0.1).has_value()) << log();
}

TEST_P(Drawing_tool, TheMenuIconChangesTheMenuAndTheCornerCommandsAreReachable)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_NE(start(display), 0u) << log();
    const gui::Image first = settled(menu_area);
    // A click: the next menu, d2_2; its second group holds the fillet, the
    // chamfer and the trims.
    ASSERT_TRUE(click(menu_x, menu_y));
    wait_area(menu_area, [&](const gui::Image& i) { return !same(i, first); });
    ASSERT_TRUE(click(column_x(1), row_y(2)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(looks_like(settled(menu_area), "drawing_menu_corner"));
    // The fillet starts from there: its parameters fill the next column.
    const gui::Image corner = settled(menu_area);
    ASSERT_TRUE(click(column_x(2), row_y(2)));
    EXPECT_FALSE(same(wait_area(menu_area, [&](const gui::Image& i) { return !same(i, corner); }), corner));
    ASSERT_TRUE(key("Escape"));
    // The middle button goes back to the previous menu, which shows as at
    // the start.
    wait_area(menu_area, [&](const gui::Image& i) { return same(i, corner); });
    ASSERT_TRUE(click(menu_x, menu_y, 2));
    EXPECT_TRUE(same(wait_area(menu_area, [&](const gui::Image& i) { return same(i, first); }), first));
    EXPECT_TRUE(no_dead_ends(log()));
}

TEST_P(Drawing_tool, TheTextLineNamesWhatToPickAndTheStatusLineTellsWhatWentWrong)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_NE(start(display), 0u) << log();
    const gui::Image idle = settled(lines_area);
    // point_centrecircle (the fourteenth point command) asks for a circle:
    // a click in the 2D viewport cannot make one, as it makes a point.
    ASSERT_TRUE(click(column_x(2), row_y(14)));
    const Area text_line{0, 0, 253, 30};
    const Area status_line{256, 0, 297, 30};
    wait_area(lines_area, [&](const gui::Image& i) { return !same(crop(i, text_line), crop(idle, text_line)); });
    const gui::Image asking = settled(lines_area);
    // The prompt's few grey pixels are below what the coarse comparison
    // sees: the text line must have changed at all.
    EXPECT_FALSE(same(crop(asking, text_line), crop(idle, text_line))) << "no prompt";
    EXPECT_TRUE(looks_like(asking, "drawing_pick_prompt"));
    // A click on nothing: the warning is in the status line too.
    ASSERT_TRUE(click(300, 300));
    wait_area(lines_area,
              [&](const gui::Image& i) { return !same(crop(i, status_line), crop(asking, status_line)); });
    const gui::Image warned = settled(lines_area);
    EXPECT_FALSE(same(crop(warned, status_line), crop(asking, status_line))) << "no message";
    EXPECT_TRUE(looks_like(warned, "drawing_pick_message"));
    const std::string text = log();
    EXPECT_NE(text.find("No such object in the selectable layers found"), std::string::npos) << text;
    // Escape ends the command and takes the prompt away.
    ASSERT_TRUE(key("Escape"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const gui::Image after = settled(lines_area);
    EXPECT_TRUE(same(crop(after, text_line), crop(idle, text_line))) << "the prompt stays";
}

// A popup's size as xwininfo tells it.
std::pair<int, int> size_of(const std::string& display, unsigned long window)
{
    std::string text;
    gui::run_tool({"xwininfo", "-id", std::to_string(window)}, display, &text);
    const auto number_after = [&](const std::string& label) {
        const auto at = text.find(label);
        return at == std::string::npos ? 0 : std::stoi(text.substr(at + label.size()));
    };
    return {number_after("Width:"), number_after("Height:")};
}

// The cut and copy icons start the copy command with its choice made by
// the icon: the first thing asked is the position, not cut or copy.
TEST_P(Drawing_tool, TheCutAndCopyIconsAskForThePositionFirst)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_NE(start(display), 0u) << log();
    const gui::Image idle = settled(menu_area);
    // The value column, where the choice between cut and copy would be
    // offered: empty before and while the position is asked.
    const Area values{738, 110, 60, 60};
    const gui::Image no_values = shot(values);
    for (const double index : {12.0, 13.0}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(click(icon_x(index), icon_y));
        wait_area(menu_area, [&](const gui::Image& i) { return !same(i, idle); });
        EXPECT_TRUE(looks_like(settled(menu_area), "drawing_copy_asks_position"));
        EXPECT_TRUE(same(shot(values), no_values)) << "cut or copy asked";
        ASSERT_TRUE(key("Escape"));
        EXPECT_TRUE(same(wait_area(menu_area, [&](const gui::Image& i) { return same(i, idle); }), idle));
    }
    EXPECT_TRUE(no_dead_ends(log()));
    EXPECT_FALSE(program_.wait_exit(0.1).has_value()) << log();
}

// The print icon's plot command, walked through its forms: the paper, two
// corners picked in the viewport, the output format (every plot driver is
// offered; HP-GL chosen), no sending; the plot file is written. Until new
// models open in the 2D module's viewport, the one program the run is
// given opens one over the start-up viewport, as the README says.
TEST_P(Drawing_tool, APlotFromThePrintIconsDialogWritesItsFile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("open_2d.kex", "set_vptype_event(application.vp_d2_viewport)\n"
                              "w = viewport_propor(new_object(application.o_view), 0, 0, 100, 100)\n");
    ASSERT_NE(start(display, {"-start", "open_2d.kex"}), 0u) << log();
    // OK of a form: the left button of its bottom row.
    std::vector<unsigned long> answered;
    const auto next_form = [&]() -> unsigned long {
        const unsigned long form = gui::wait_popup_at(display, 60, 80, answered);
        if (form != 0)
            answered.push_back(form);
        return form;
    };
    const auto ok = [&](unsigned long form) {
        const auto [w, h] = size_of(display, form);
        return gui::click(display, form, w * 26 / 100, h - 20);
    };
    ASSERT_TRUE(click(icon_x(3), icon_y));
    const unsigned long paper = next_form();
    ASSERT_NE(paper, 0u) << log();
    ASSERT_TRUE(ok(paper));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(click(100, 150));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(click(500, 500));
    const unsigned long formats = next_form();
    ASSERT_NE(formats, 0u) << log();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    gui::Image offered;
    ASSERT_TRUE(gui::screenshot(display, formats, offered));
    EXPECT_TRUE(gui::matches_reference(offered, std::string(ENGINE_REFERENCES) + "/drawing_plot_formats.png",
                                       "drawing_plot_formats_" + std::to_string(GetParam()), 8, 16));
    // The third line, "hpgl".
    ASSERT_TRUE(gui::click(display, formats, 40, 43));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(ok(formats));
    const unsigned long sending = next_form();
    ASSERT_NE(sending, 0u) << log();
    ASSERT_TRUE(ok(sending));
    for (int tries = 0; tries < 100 && log().find("lines written on plotfile") == std::string::npos; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(log().find("lines written on plotfile"), std::string::npos) << log();
    ASSERT_TRUE(fs::is_regular_file("drawing.hpg")) << log();
    const std::string plot = read_text("drawing.hpg");
    // The plotter's first pen taken, and put back at the end.
    EXPECT_NE(plot.find("sp1;"), std::string::npos) << plot.substr(0, 200);
    EXPECT_NE(plot.find("pu;sp0;"), std::string::npos) << plot.substr(0, 200);
    EXPECT_TRUE(no_dead_ends(log()));
}

// A rectangle placed by clicks: the first corner is a point sketched where
// the user clicks (the point constructions offered in the value column), the
// angle and the opposite corner follow the next two clicks.
TEST_P(Drawing_tool, ARectangleStandsWhereItsCornersWereClicked)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("open_2d.kex", "set_vptype_event(application.vp_d2_viewport)\n"
                              "w = viewport_propor(new_object(application.o_view), 0, 0, 100, 100)\n");
    ASSERT_NE(start(display, {"-protocol", "journal.kex", "-start", "open_2d.kex"}), 0u) << log();
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); };
    // ag_contour, macro_rectangle; z as offered.
    ASSERT_TRUE(click(column_x(1), row_y(6)));
    pause();
    ASSERT_TRUE(click(column_x(2), row_y(10)));
    pause();
    ASSERT_TRUE(key("Return"));
    // The line style's form: OK.
    const unsigned long style = gui::wait_popup_at(display, 60, 80, {});
    ASSERT_NE(style, 0u) << log();
    const auto [w, h] = size_of(display, style);
    ASSERT_TRUE(gui::click(display, style, w * 26 / 100, h - 20));
    pause();
    // No corner radius; then the corner: the value column offers the point
    // constructions, the first of them sketches the point at the click.
    ASSERT_TRUE(key("Return"));
    pause();
    const gui::Image asking = settled(menu_area);
    EXPECT_TRUE(looks_like(asking, "drawing_point_constructions"));
    ASSERT_TRUE(click(column_x(4), row_y(1)));
    pause();
    ASSERT_TRUE(click(200, 300));
    pause();
    ASSERT_TRUE(click(350, 300));
    pause();
    ASSERT_TRUE(gui::move_pointer(display, window_, 450, 200));
    pause();
    ASSERT_TRUE(click(450, 200));
    for (int tries = 0; tries < 50 && read_text("journal.kex").find("macro_rectangle (") == std::string::npos; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string journal = read_text("journal.kex");
    // The corner is a new sketched point, not the world's origin taken as
    // the nearest point of the model.
    EXPECT_NE(journal.find("point_relative ("), std::string::npos) << journal;
    ASSERT_NE(journal.find("macro_rectangle ("), std::string::npos) << journal << log();
    // The outline runs through the three clicked places; inside it and
    // around the origin there is nothing.
    const Area viewport{10, 114, 535, 475};
    const gui::Image drawn = settled(viewport);
    ASSERT_EQ(drawn.width, viewport.w);
    const auto lit = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y - viewport.y) * drawn.width + (x - viewport.x)) * 3;
        return drawn.rgb[at] + drawn.rgb[at + 1] + drawn.rgb[at + 2] > 150;
    };
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{275, 300}, {325, 200}, {200, 250}, {450, 250}})
        EXPECT_TRUE(lit(x, y)) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{325, 250}, {120, 480}})
        EXPECT_FALSE(lit(x, y)) << x << "," << y;
    EXPECT_TRUE(looks_like(drawn, "drawing_macro_rectangle"));
    EXPECT_TRUE(no_dead_ends(log()));
}

INSTANTIATE_TEST_SUITE_P(Depths, Drawing_tool, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
