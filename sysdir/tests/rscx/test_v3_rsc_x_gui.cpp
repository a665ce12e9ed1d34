// The installed file selection form drawn on the V3 window layer under an
// X server, at depth 24 and 8.

#include "gui_harness.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

class V3Form : public ::testing::TestWithParam<int> {};

TEST_P(V3Form, TheFileSelectionFormIsDrawn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The run's own scratch directory (TMPDIR and HOME are the case's).
    const fs::path scratch = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                             ("form-depth" + std::to_string(GetParam()));
    fs::create_directories(scratch);
    const std::string log = (scratch / "probe.log").string();
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_RSC_PROBE, (scratch / "install").string(), V3_RSC_SOURCES}, display, {}, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 ");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the form"));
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

INSTANTIATE_TEST_SUITE_P(Depths, V3Form, ::testing::Values(24, 8));

} // namespace
