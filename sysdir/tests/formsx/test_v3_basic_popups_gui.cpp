// The question popups under an X server: the two-way choice shown with
// the flag's answer as default and answered by a click on the other, then
// the three-way choice answered by its third button; other codes ask
// nothing.

#include "gui_harness.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Runs the popup probe in a temporary folder and answers its three questions with clicks, reading
// from the probe's log what each click returned. The probe logs the centres of the answers before
// it says ready, and centres() turns those lines into a map from "form.object" to window
// coordinates. The probe waits in one question at a time, so the clicks must keep its order:
// two-way, three-way, palette.
std::map<std::string, std::pair<int, int>> centres(const std::string& log)
{
    std::map<std::string, std::pair<int, int>> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        char name[16] = {};
        int x = 0, y = 0;
        // The width 15 leaves room for the terminator in name. A line "centre 10.3 400 300" gives
        // out["10.3"] = {400, 300}; lines of another form are skipped.
        if (std::sscanf(line.c_str(), "centre %15s %d %d", name, &x, &y) == 3)
            out[name] = {x, y};
    }
    return out;
}

TEST(V3BasicPopups, AnswersByClick)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/v3popup.XXXXXX";
    const fs::path dir = mkdtemp(pattern.data());
    const std::string log = (dir / "probe.log").string();
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_POPUP_PROBE, (dir / "install").string(), V3_RSC_SOURCES}, display,
                            {"HOME=" + dir.string()}, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    EXPECT_EQ(gui::wait_for_line(log, "code 3", 0), "code 3 flag 255");
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 ");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the two-way question"));
    auto at = centres(gui::read_file(log));
    // Two answers of form 10, three of form 11 and two of form 6. The count is checked first
    // because operator[] below would turn a missing name into a click at 0, 0.
    ASSERT_EQ(at.size(), 7u) << gui::read_file(log);

    ASSERT_TRUE(gui::click(display, window, at["10.3"].first, at["10.3"].second));
    EXPECT_EQ(gui::wait_for_line(log, "flag", 0), "flag 0") << gui::read_file(log);
    ASSERT_TRUE(probe.wait_quiet("the three-way question"));
    ASSERT_TRUE(gui::click(display, window, at["11.4"].first, at["11.4"].second));
    EXPECT_EQ(gui::wait_for_line(log, "choice", 0), "choice 3") << gui::read_file(log);
    // The palette: its squares in their colours; square 10 is colour 10.
    ASSERT_TRUE(probe.wait_quiet("the colour palette"));
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    // Placed from the logged centre of square 10, so the crop follows the form if it moves in the
    // window.
    const gui::Image palette = gui::crop(image, at["6.10"].first - 52, at["6.10"].second - 48, 225, 257);
    EXPECT_TRUE(gui::matches_reference(palette, std::string(ZOR_TEST_DATA) + "/reference/v3_palette.png", "v3_palette"));
    ASSERT_TRUE(gui::click(display, window, at["6.10"].first, at["6.10"].second));
    EXPECT_EQ(gui::wait_for_line(log, "colour", 0), "colour 1 10") << gui::read_file(log);
    EXPECT_EQ(probe.wait_exit(20), 0);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace
