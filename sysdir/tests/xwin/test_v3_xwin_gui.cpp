// The V3 window layer under an X server, at depth 24 and 8: the window cut
// into its rectangles and drawn, its colour indices read back from the
// screen, answers recorded and replayed to the same result, and start-ups
// that find no display.

#include "gui_harness.h"
#include "zor_test_paths.h"

#include "v3_screen/v3_colors.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const window_name = " VORLIN Tarsel 2010 ";

struct Scratch {
    Scratch()
    {
        const char* base = std::getenv("TMPDIR");
        const std::string pattern = std::string(base ? base : "/tmp") + "/v3xwin.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path = mkdtemp(name.data());
        fs::create_directories(path / "home");
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return (path / name).string(); }
    std::vector<std::string> env() const { return {"HOME=" + (path / "home").string()}; }
    fs::path path;
};

std::vector<std::string> lines_starting(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

struct Pixel {
    int r, g, b;
};
Pixel at(const gui::Image& image, int x, int y)
{
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}
// The pixels the window layer printed for the true-colour names are those
// the server allocates for the names: its own RGB table agrees with the
// server's colour database.
void expect_named_pixels(const std::string& display, const std::string& text)
{
    Display* d = XOpenDisplay(display.c_str());
    ASSERT_NE(d, nullptr);
    const Colormap map = DefaultColormap(d, DefaultScreen(d));
    for (int i = 0; i < v3_color_indices; ++i) {
        const char* name = i < v3_system_colors ? v3_system_color_name(i, true) : v3_palette_color_name(i);
        if (!name)
            continue;
        XColor exact{}, screen{};
        ASSERT_TRUE(XAllocNamedColor(d, map, name, &screen, &exact)) << name;
        const std::string want = "pixel " + std::to_string(i) + " " + std::to_string(screen.pixel) + "\n";
        EXPECT_NE(text.find(want), std::string::npos) << name << ": " << want;
    }
    XCloseDisplay(d);
}

::testing::AssertionResult colour_is(const gui::Image& image, int x, int y, Pixel want, const char* what)
{
    const Pixel p = at(image, x, y);
    if (std::abs(p.r - want.r) <= 8 && std::abs(p.g - want.g) <= 8 && std::abs(p.b - want.b) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at (" << x << ", " << y << ") is " << p.r << "," << p.g << ","
                                         << p.b << ", not " << want.r << "," << want.g << "," << want.b;
}

class V3Window : public ::testing::TestWithParam<int> {};

TEST_P(V3Window, OpensCutIntoItsRectanglesAndDrawn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Scratch scratch;
    const std::string log = scratch.file("probe.log");
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_XWIN_PROBE, "--size", "800x600"}, display, scratch.env(), log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const unsigned long window = gui::wait_window(display, window_name);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the first drawing"));

    const std::string text = gui::read_file(log);
    for (const char* want : {"rect top 0 0 800 600", "rect graphic 227 65 566 499", "rect text 227 570 420 23",
                             "rect status 653 570 140 23", "rect panel 5 7 216 586", "rect column4 169 68 50 524",
                             "rect stop 743 10 50 50", "rect global1 686 10 50 50"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_NE(text.find(GetParam() == 24 ? "colors 64 truecolor 1 monochrome 0" : "colors 64 truecolor 0 monochrome 0"),
              std::string::npos)
        << text;
    EXPECT_EQ(gui::selection_owner(display, "KWAL_TAR_WIN"), window);
    if (GetParam() == 24) {
        expect_named_pixels(display, text);
        // On TrueColor the colours take no round trip: the start-up waits on
        // the server far fewer times than there are colour indices.
        const std::size_t at = text.find("start-up replies ");
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_LT(std::atoi(text.c_str() + at + 17), v3_color_indices) << text.substr(at, 24);
    }

    // A batch start-up on the same display finds the running system.
    std::string out;
    EXPECT_EQ(gui::run_tool({V3_XWIN_PROBE, "--batch"}, display, &out), 0);
    EXPECT_EQ(out, "interactive 1\n");

    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    ASSERT_EQ(image.width, 800);
    // The colour indices as the screen shows them: the panel in 7 (light
    // grey), the graphic area in 0 (black), the frames in 4 (white), the
    // percentage bar in 5 (red).
    EXPECT_TRUE(colour_is(image, 100, 300, {211, 211, 211}, "the panel"));
    EXPECT_TRUE(colour_is(image, 500, 300, {0, 0, 0}, "the graphic area"));
    EXPECT_TRUE(colour_is(image, 226, 300, {255, 255, 255}, "the graphic area's frame"));
    EXPECT_TRUE(colour_is(image, 400, 569, {255, 255, 255}, "the text window's frame"));
    EXPECT_TRUE(colour_is(image, 653 + 40, 570 + 3, {255, 0, 0}, "the percentage bar"));
    EXPECT_TRUE(colour_is(image, 653 + 120, 570 + 3, {0, 0, 0}, "beyond the bar"));
    // Icons in colour 6 (black): column 1's first row, and its eleventh
    // cut at the column's bottom (rows up to y 591); the twelfth lies below it.
    EXPECT_TRUE(colour_is(image, 30, 90, {0, 0, 0}, "the icon in row 1"));
    EXPECT_TRUE(colour_is(image, 30, 120, {211, 211, 211}, "between rows 1 and 2"));
    EXPECT_TRUE(colour_is(image, 30, 591, {0, 0, 0}, "the cut icon in row 11"));
    EXPECT_TRUE(colour_is(image, 30, 592, {211, 211, 211}, "below the column"));
    EXPECT_TRUE(gui::matches_reference(image, std::string(ZOR_TEST_DATA) + "/reference/v3_window.png",
                                       "v3_window_depth" + std::to_string(GetParam()), 16, 16));

    // A question on the graphic area at (100, 100): its fill is colour 11,
    // its default field the first; a click on that field answers it and
    // the graphic area comes back.
    const std::size_t before_popup = gui::read_file(log).size();
    ASSERT_TRUE(gui::click(display, window, 227 + 300, 65 + 300, 3));
    EXPECT_EQ(gui::wait_for_line(log, "popup default", before_popup), "popup default 1");
    ASSERT_TRUE(probe.wait_quiet("the question"));
    ASSERT_TRUE(gui::screenshot(display, window, image));
    EXPECT_TRUE(colour_is(image, 227 + 103, 65 + 103, {211, 211, 211}, "the question's fill"));
    ASSERT_TRUE(gui::click(display, window, 227 + 140, 65 + 138, 1));
    EXPECT_EQ(gui::wait_for_line(log, "popup field", before_popup), "popup field 1");
    ASSERT_TRUE(probe.wait_quiet("the answer"));
    ASSERT_TRUE(gui::screenshot(display, window, image));
    EXPECT_TRUE(colour_is(image, 227 + 103, 65 + 103, {0, 0, 0}, "the graphic area under the closed question"));

    // A new size lays the rectangles out again and answers "screen
    // changed" with the size.
    const std::size_t before_resize = gui::read_file(log).size();
    ASSERT_EQ(gui::run_tool({"xdotool", "windowsize", std::to_string(window), "900", "700"}, display), 0);
    EXPECT_EQ(gui::wait_for_line(log, "event wc_wc", before_resize), "event wc_wc: command 900 700 0 0");
    EXPECT_EQ(gui::wait_for_line(log, "layout", before_resize), "layout graphic 227 65 666 599 text 227 670 495 23");
    ASSERT_TRUE(probe.wait_quiet("the new size"));
    ASSERT_TRUE(gui::screenshot(display, window, image));
    ASSERT_EQ(image.width, 900);
    EXPECT_TRUE(colour_is(image, 400, 669, {255, 255, 255}, "the text window's frame after the new size"));
    EXPECT_TRUE(colour_is(image, 800, 300, {0, 0, 0}, "the graphic area after the new size"));

    ASSERT_TRUE(gui::click(display, window, 843 + 25, 35));
    const auto status = probe.wait_exit(10);
    ASSERT_TRUE(status.has_value()) << "STOP did not end the probe";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(gui::read_file(log).find("event wc_st: STOP"), std::string::npos);

    out.clear();
    EXPECT_EQ(gui::run_tool({V3_XWIN_PROBE, "--batch"}, display, &out), 0);
    EXPECT_EQ(out, "interactive 0\n") << "the selection went with the window";
}

TEST_P(V3Window, RecordedAnswersReplayToTheSameResult)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Scratch scratch;
    const std::string record = scratch.file("answers.rec");
    const std::string live_log = scratch.file("live.log");
    gui::Image live_text, replayed_text;
    {
        gui::Program probe;
        ASSERT_TRUE(probe.start({V3_XWIN_PROBE, "--size", "800x600", "--record", record}, display, scratch.env(),
                                live_log));
        ASSERT_EQ(gui::wait_for_line(live_log, "ready", 0, 20), "ready");
        const unsigned long window = gui::wait_window(display, window_name);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(probe.wait_quiet("the first drawing"));
        for (const char* key : {"a", "b", "c", "BackSpace", "d", "Shift_L"}) {
            ASSERT_TRUE(gui::send_keys(display, window, key));
            ASSERT_TRUE(probe.wait_quiet(key));
        }
        ASSERT_TRUE(gui::click(display, window, 30, 100, 1));
        ASSERT_TRUE(probe.wait_quiet("a click into column 1"));
        // The wheel's releases are no answers.
        ASSERT_TRUE(gui::click(display, window, 400, 300, 4));
        ASSERT_TRUE(gui::click(display, window, 400, 300, 5));
        ASSERT_TRUE(gui::click(display, window, 420, 310, 2));
        ASSERT_TRUE(probe.wait_quiet("the middle button"));
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(display, window, image));
        live_text = gui::crop(image, 227, 570, 420, 23);
        ASSERT_TRUE(gui::click(display, window, 743 + 25, 35));
        ASSERT_TRUE(probe.wait_exit(10).has_value());
    }
    const std::string live = gui::read_file(live_log);
    EXPECT_NE(live.find("field abd\n"), std::string::npos) << live;
    std::vector<std::string> live_events = lines_starting(live, "event ");
    // Five keys (Shift alone ends no wait), the release in column 1, the
    // middle button's press and release, STOP.
    ASSERT_EQ(live_events.size(), 9u) << live;
    EXPECT_EQ(live_events[5], "event wc_c1: column 1 30 100 0 66");
    EXPECT_EQ(live_events[6], "event wc_invalid 193 245 0 97") << "the press of button 2, relative to the graphic area";
    EXPECT_EQ(live_events[7], "event wc_invalid 193 245 0 65");
    EXPECT_EQ(fs::file_size(record), 12u * 9) << "a first zero record, then every answer but the last";

    const std::string replay_log = scratch.file("replay.log");
    {
        gui::Program probe;
        ASSERT_TRUE(probe.start({V3_XWIN_PROBE, "--size", "800x600", "--replay", record}, display, scratch.env(),
                                replay_log));
        ASSERT_EQ(gui::wait_for_line(replay_log, "replay done", 0, 20), "replay done") << gui::read_file(replay_log);
        const unsigned long window = gui::wait_window(display, window_name);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(probe.wait_quiet("the replay"));
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(display, window, image));
        replayed_text = gui::crop(image, 227, 570, 420, 23);
        ASSERT_TRUE(gui::click(display, window, 743 + 25, 35));
        ASSERT_TRUE(probe.wait_exit(10).has_value());
    }
    const std::string replayed = gui::read_file(replay_log);
    EXPECT_NE(replayed.find("field abd\n"), std::string::npos) << replayed;
    std::vector<std::string> replayed_events = lines_starting(replayed, "event ");
    // The replay begins with the zero record (a change of the screen) and
    // ends with the live STOP.
    ASSERT_EQ(replayed_events.size(), 10u) << replayed;
    EXPECT_EQ(replayed_events.front(), "event wc_wc: command 0 0 0 0");
    live_events.pop_back();
    EXPECT_EQ(std::vector<std::string>(replayed_events.begin() + 1, replayed_events.end() - 1), live_events);
    EXPECT_TRUE(gui::similar(replayed_text, live_text, 32, 1, 8)) << "the text window after the replay";
}

TEST_P(V3Window, VisualFromTheEnvironment)
{
    // With Tarsel_XVisual the visual comes from those of the root depth:
    // PseudoColor at depth 8; at depth 24 none, so the first, in
    // monochrome (14 colours: white background, black foreground).
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Scratch scratch;
    const std::string log = scratch.file("probe.log");
    std::vector<std::string> env = scratch.env();
    env.push_back("Tarsel_XVisual=1");
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_XWIN_PROBE, "--size", "800x600"}, display, env, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 \\(XVisual\\) ");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the first drawing"));
    const std::string text = gui::read_file(log);
    EXPECT_NE(text.find(GetParam() == 24 ? "colors 14 truecolor 0 monochrome 1" : "colors 64 truecolor 0 monochrome 0"),
              std::string::npos)
        << text;
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    const Pixel background = GetParam() == 24 ? Pixel{255, 255, 255} : Pixel{0, 0, 0};
    EXPECT_TRUE(colour_is(image, 500, 300, background, "the graphic area"));
    ASSERT_TRUE(gui::click(display, window, 743 + 25, 35));
    ASSERT_TRUE(probe.wait_exit(10).has_value());
}

TEST_P(V3Window, FontDirectoryFromTheEnvironment)
{
    // A font directory of its own holding "deridu.font" (an alias of a
    // misc font): it goes first into the server's font path and the text
    // font loads without falling back.
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Scratch scratch;
    const fs::path fonts = scratch.path / "fonts";
    fs::create_directories(fonts);
    const fs::path source = "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz";
    if (!fs::exists(source))
        GTEST_SKIP() << "no " << source;
    fs::copy_file(source, fonts / source.filename());
    ASSERT_EQ(gui::run_tool({"mkfontdir", fonts.string()}, display), 0);
    {
        std::FILE* alias = std::fopen((fonts / "fonts.alias").c_str(), "w");
        ASSERT_NE(alias, nullptr);
        std::fputs("deridu.font -misc-fixed-medium-r-normal--20-200-75-75-c-100-iso8859-1\n", alias);
        std::fclose(alias);
    }
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    int count = 0;
    char** old = XGetFontPath(d, &count);
    std::vector<std::string> old_path(old, old + count);
    XFreeFontPath(old);

    const std::string log = scratch.file("probe.log");
    std::vector<std::string> env = scratch.env();
    env.push_back("Tarsel_XFontDir=" + fonts.string());
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_XWIN_PROBE, "--size", "800x600"}, display, env, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const std::string text = gui::read_file(log);
    EXPECT_EQ(text.find("not found"), std::string::npos) << text;
    char** now = XGetFontPath(d, &count);
    ASSERT_GE(count, 1);
    EXPECT_EQ(std::string(now[0]), fonts.string() + "/");
    int copies = 0;
    for (int i = 0; i < count; ++i)
        copies += std::string(now[i]) == fonts.string() + "/";
    EXPECT_EQ(copies, 1);
    XFreeFontPath(now);

    const unsigned long window = gui::wait_window(display, window_name);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(gui::click(display, window, 743 + 25, 35));
    ASSERT_TRUE(probe.wait_exit(10).has_value());
    // The server keeps its path: put it back before the folder goes.
    std::vector<char*> entries;
    for (std::string& e : old_path)
        entries.push_back(e.data());
    XSetFontPath(d, entries.data(), static_cast<int>(entries.size()));
    XSync(d, False);
    XCloseDisplay(d);
}

INSTANTIATE_TEST_SUITE_P(Depth, V3Window, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "Depth" + std::to_string(i.param); });

// Start-ups that find no display end with the message and a failure.
TEST(V3WindowStartUp, WithoutADisplay)
{
    Scratch scratch;
    struct Case {
        const char* environment;
        const char* message;
    };
    for (const Case c : {Case{"env -u DISPLAY", "\nvariable DISPLAY not available !\n"},
                         Case{"env DISPLAY=:987", "\nCan't open Display :987\n"}}) {
        const std::string out = scratch.file("out.txt");
        const std::string command = std::string(c.environment) + " '" + V3_XWIN_PROBE + "' > '" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.environment;
        EXPECT_EQ(gui::read_file(out), std::string(c.message) + "start-up failed\n") << c.environment;
    }
}

} // namespace
