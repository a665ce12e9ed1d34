// The icon editor's form under an X server: the grid and its preview drawn
// by the grid's hook, with a line, a rectangle and a filled circle set.

#include "gui_harness.h"

#include "v3_pixels.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

TEST(V3IconEditor, GridAndPreviewShowTheIcon)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/v3icon.XXXXXX";
    const fs::path dir = mkdtemp(pattern.data());
    const std::string log = (dir / "probe.log").string();
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_ICON_PROBE, (dir / "install").string(), V3_RSC_SOURCES}, display,
                            {"HOME=" + dir.string()}, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 ");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the icon editor"));
    int gx = 0, gy = 0, px = 0, py = 0, ox = 0, oy = 0;
    const std::string placed = gui::wait_for_line(log, "grid", 0);
    ASSERT_EQ(std::sscanf(placed.c_str(), "grid %d %d preview %d %d in graphic %d %d", &gx, &gy, &px, &py, &ox, &oy), 6)
        << placed;
    // The grid lies 396 left of the draw value's toggle, the preview 324 below it.
    EXPECT_EQ(px - gx, 396);
    EXPECT_EQ(py - gy, 324);

    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    auto cell = [&](int x, int y) { return pixel(image, ox + gx + 8 * x + 4, oy + gy + 8 * y + 4); };
    auto preview = [&](int x, int y) { return pixel(image, ox + px + 1 + x, oy + py + 1 + y); };
    const Rgb line = pixel(image, ox + gx, oy + gy);
    const Rgb clear = cell(0, 0);
    EXPECT_FALSE(line == clear);
    // The line's ends, a rectangle's corner, the filled circle's centre.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{45, 20}, std::pair{4, 30}, std::pair{34, 36}, std::pair{34, 40}}) {
        EXPECT_EQ(cell(x, y), line) << x << " " << y;
        EXPECT_EQ(preview(x, y), line) << x << " " << y;
    }
    EXPECT_EQ(cell(10, 36), clear); // inside the rectangle's border
    EXPECT_EQ(preview(10, 36), clear);
    const gui::Image form = gui::crop(image, ox + 12, oy + 12, 721, 457);
    EXPECT_TRUE(gui::matches_reference(form, std::string(ZOR_TEST_DATA) + "/reference/v3_icon_editor.png",
                                       "v3_icon_editor"));
    probe.terminate();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace
