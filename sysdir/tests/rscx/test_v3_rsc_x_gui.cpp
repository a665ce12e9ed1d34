// The installed file selection form drawn on the V3 window layer under an
// X server, at depth 24 and 8.

#include "gui_harness.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};
Pixel at(const gui::Image& image, int x, int y)
{
    const std::size_t i =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}
bool same(Pixel a, Pixel b) { return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8; }

// Starts the probe in a fresh folder of the case's scratch directory and
// waits until its window shows the form; the window, 0 on failure.
unsigned long start_probe(gui::Program& probe, const std::string& display, const std::string& folder,
                          const std::vector<std::string>& mode, std::string* log)
{
    const fs::path scratch = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / folder;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    *log = (scratch / "probe.log").string();
    std::vector<std::string> argv{V3_RSC_PROBE, (scratch / "install").string(), V3_RSC_SOURCES};
    argv.insert(argv.end(), mode.begin(), mode.end());
    if (!probe.start(argv, display, {}, *log) || gui::wait_for_line(*log, "ready", 0, 20) != "ready")
        return 0;
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 ");
    return window && probe.wait_quiet("the form") ? window : 0;
}

class V3Form : public ::testing::TestWithParam<int> {};

TEST_P(V3Form, TheFileSelectionFormIsDrawn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Program probe;
    std::string log;
    const unsigned long window = start_probe(probe, display, "form-depth" + std::to_string(GetParam()), {}, &log);
    ASSERT_NE(window, 0u) << gui::read_file(log);
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    ASSERT_EQ(image.width, 800);
    const int ox = 227 + 10, oy = 65 + 10;

    // The form at (10, 10) on the graphic area (at (227, 65)), 528 x 448:
    // its fill in colour 11 (light grey) inside a border of two in colour
    // 10 (black).
    const Pixel grey{211, 211, 211}, black{0, 0, 0};
    EXPECT_TRUE(same(at(image, ox + 300, oy + 440), grey)) << "the form's fill";
    EXPECT_TRUE(same(at(image, ox + 1, oy + 200), black)) << "the form's border";
    EXPECT_TRUE(same(at(image, ox + 2, oy + 200), grey)) << "inside the border";
    EXPECT_TRUE(same(at(image, ox + 529, oy + 200), black)) << "beyond the form";
    // The default exit (OK, at (424, 400)) has a border of three outside
    // its rectangle, another exit (Cancel, at (320, 400)) of two.
    for (int d = 0; d < 3; ++d)
        EXPECT_TRUE(same(at(image, ox + 424 - d, oy + 411), black)) << "OK's border " << d;
    EXPECT_TRUE(same(at(image, ox + 424 - 3, oy + 411), grey)) << "outside OK's border";
    EXPECT_TRUE(same(at(image, ox + 320 - 1, oy + 411), black)) << "Cancel's border";
    EXPECT_TRUE(same(at(image, ox + 320 - 2, oy + 411), grey)) << "outside Cancel's border";
    // The selected write mode (Overwrite, object 10 at (320, 160)) is
    // dotted over the highlight; Append above it is not.
    EXPECT_FALSE(same(at(image, ox + 320 + 20, oy + 160 + 3), grey)) << "Overwrite is selected";
    EXPECT_TRUE(same(at(image, ox + 320 + 20, oy + 128 + 3), grey)) << "Append is not";
    // The highlight is dark olive green on a true-colour display and
    // magenta in the 8-bit colour map: a reference for each depth.
    EXPECT_TRUE(gui::matches_reference(image, std::string(ZOR_TEST_DATA) + "/reference/v3_file_form_depth" + std::to_string(GetParam()) + ".png",
                                       "v3_file_form_depth" + std::to_string(GetParam()), 16, 16));
}

TEST_P(V3Form, ARunEndsByItsExitObjectButtonThreeOrAClickOutside)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const int ox = 227 + 10, oy = 65 + 10;
    struct Click {
        int x, y, button;
    };
    const struct {
        const char* what;
        std::vector<Click> clicks;
        const char* result;
    } cases[] = {
        // Append chosen, then OK.
        {"append and accept", {{ox + 320 + 96, oy + 128 + 11, 1}, {ox + 424 + 44, oy + 400 + 11, 1}}, "result 17 mode 9"},
        // Button 3 over the form: the default exit, the default mode kept.
        {"button 3", {{ox + 100, oy + 300, 3}}, "result 17 mode 10"},
        // A label does not end the run; a click beside the form ends it
        // with the root.
        {"outside", {{ox + 30, oy + 36, 1}, {227 + 552, 65 + 480, 1}}, "result 0 mode 10"},
    };
    for (const auto& c : cases) {
        gui::Program probe;
        std::string log;
        const unsigned long window = start_probe(probe, display, "run-depth" + std::to_string(GetParam()), {"--run"}, &log);
        ASSERT_NE(window, 0u) << c.what << "\n" << gui::read_file(log);
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(display, window, image));
        EXPECT_TRUE(same(at(image, ox + 300, oy + 440), {211, 211, 211})) << c.what << ": the form is shown";
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            ASSERT_TRUE(gui::click(display, window, c.clicks[i].x, c.clicks[i].y, c.clicks[i].button)) << c.what;
            // The last click ends the run and the probe.
            if (i + 1 < c.clicks.size())
                ASSERT_TRUE(probe.wait_quiet("the click")) << c.what;
        }
        EXPECT_EQ(gui::wait_for_line(log, "result", 0, 20), c.result) << c.what << "\n" << gui::read_file(log);
        const auto status = probe.wait_exit(10);
        ASSERT_TRUE(status.has_value()) << c.what;
        EXPECT_EQ(*status, 0) << c.what;
    }
}

TEST_P(V3Form, TheFileSelectionListsTheFolderAndGivesTheChosenFile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const int ox = 227 + 10, oy = 65 + 10;
    const fs::path folder = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                            ("models-depth" + std::to_string(GetParam()));
    fs::create_directories(folder);
    for (const char* name : {"a.top", "b.top", "c.txt"})
        std::ofstream(folder / name) << "model";
    const int ok = 424 + 44, cancel = 320 + 44, buttons = 400 + 11;
    const std::string erase = "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace";
    const struct {
        const char* what;
        int row;          // the list row clicked first, -1 for none
        std::string keys; // then these keys typed
        std::vector<int> buttons; // then these buttons (x) clicked
        std::string chosen;
    } cases[] = {
        {"the second file, accepted", 1, "", {ok}, (folder / "b.top").string()},
        {"cancelled", 0, "", {cancel}, ""},
        {"a name typed", -1, erase + " a", {ok}, (folder / "a.top").string()},
        // A file that is not there cannot be read: the form stays.
        {"a missing file refused", -1, erase + " z", {ok, cancel}, ""},
    };
    for (const auto& c : cases) {
        gui::Program probe;
        std::string log;
        const unsigned long window =
            start_probe(probe, display, "files-depth" + std::to_string(GetParam()), {"--files", folder.string()}, &log);
        ASSERT_NE(window, 0u) << c.what << "\n" << gui::read_file(log);
        // The list holds the files that match "*.top", in order.
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(display, window, image));
        EXPECT_TRUE(same(at(image, ox + 300, oy + 440), {211, 211, 211})) << c.what << ": the form is shown";
        if (c.row >= 0) {
            ASSERT_TRUE(gui::click(display, window, ox + 16 + 100, oy + 144 + 26 * c.row + 13, 1)) << c.what;
            ASSERT_TRUE(probe.wait_quiet("the list entry")) << c.what;
        }
        std::istringstream keys(c.keys);
        for (std::string key; keys >> key;) {
            ASSERT_TRUE(gui::send_keys(display, window, key)) << c.what << ": " << key;
            ASSERT_TRUE(probe.wait_quiet("the key")) << c.what;
        }
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            ASSERT_TRUE(gui::click(display, window, ox + c.buttons[i], oy + buttons, 1)) << c.what;
            if (i + 1 < c.buttons.size())
                ASSERT_TRUE(probe.wait_quiet("the button")) << c.what;
        }
        EXPECT_EQ(gui::wait_for_line(log, "chosen", 0, 20),
                  "chosen '" + c.chosen + "' directory '" + folder.string() + "' mode 2")
            << c.what << "\n" << gui::read_file(log);
        const auto status = probe.wait_exit(10);
        ASSERT_TRUE(status.has_value()) << c.what;
        EXPECT_EQ(*status, 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, V3Form, ::testing::Values(24, 8));

} // namespace
