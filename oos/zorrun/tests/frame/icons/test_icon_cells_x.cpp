// Icon cells drawn into X windows under the test servers at depth 8 and 24:
// hatching and the cursor icon read back with XGetImage; the text layout,
// slot labels and hatch offsets without a display.

#include "ima_fixture.h"

#include "frame/ima_cells.h"
#include "frame/zor_font_table.h"

#include "gui_harness.h"

#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

TEST(IconCells, TextsFillTheAreaLineByLineAndTheLastLineTakesTheRemainder)
{
    struct Case {
        const char* text;
        int w, h;
        std::vector<std::string> lines;
        int top;
    };
    // Characters 6 wide, lines 10 high: an area of 24 x 20 holds 4 x 2.
    const Case cases[] = {
        {"abcdef", 24, 20, {"abcd", "ef"}, 0},
        {"abcdefgh", 24, 20, {"abcd", ""}, 0},   // the remainder modulo 4
        {"ab", 24, 20, {"ab"}, 5},                // one line, centred
        {"abcdefghij", 24, 35, {"abcd", "efgh", "ij"}, 2},
    };
    for (const Case& c : cases) {
        const Ima_text_layout layout = ima_text_layout(c.text, c.w, c.h, 8, 2, 6);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
        EXPECT_EQ(layout.top, c.top) << c.text;
        EXPECT_EQ(layout.chars_per_line, 4);
    }
}

TEST(IconCells, SlotLabelsAndHatchOffsets)
{
    EXPECT_EQ(ima_index_label(-5, 24), "-5");
    EXPECT_EQ(ima_index_label(-5, 32), "-5 Ref");
    EXPECT_EQ(ima_index_label(7, 32), "7     ");
    EXPECT_EQ(ima_hatch_offsets(24), (std::vector<int>{0, 15}));
    EXPECT_EQ(ima_hatch_offsets(48), (std::vector<int>{0, 15, 30, 45}));
}

class IconCellsAtDepth : public Icon_test, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Icon_test::SetUp();
        display_ = gui::display_for_depth(GetParam());
        if (display_.empty())
            return;
        d_ = gui::open_display(display_);
        ASSERT_NE(d_, nullptr);
        const int s = DefaultScreen(d_);
        window_ = XCreateSimpleWindow(d_, RootWindow(d_, s), 0, 0, 100, 100, 0, BlackPixel(d_, s),
                                      WhitePixel(d_, s));
        XSetWindowAttributes a{};
        a.override_redirect = True;
        XChangeWindowAttributes(d_, window_, CWOverrideRedirect, &a);
        XMapRaised(d_, window_);
        XSync(d_, False);
    }
    void TearDown() override
    {
        if (d_ != nullptr) {
            XDestroyWindow(d_, window_);
            ima_forget_display(d_);
            glob_active_fonts.forget_display(d_);
            XCloseDisplay(d_);
        }
        Icon_test::TearDown();
    }

    std::vector<unsigned long> pixels()
    {
        XSync(d_, False);
        std::vector<unsigned long> out;
        XImage* image = XGetImage(d_, window_, 0, 0, 100, 100, AllPlanes, ZPixmap);
        if (image == nullptr)
            return out;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }
    unsigned long at(const std::vector<unsigned long>& p, int x, int y) { return p[std::size_t(y * 100 + x)]; }
    unsigned long black() { return BlackPixel(d_, DefaultScreen(d_)); }
    unsigned long white() { return WhitePixel(d_, DefaultScreen(d_)); }

    std::string display_;
    Display* d_ = nullptr;
    Window window_ = 0;
};

TEST_P(IconCellsAtDepth, HatchingDrawsTwoPairsOfLinesOverATwentyFourPixelIcon)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    ima_draw_hatch(d_, window_, 10, 10);
    const std::vector<unsigned long> p = pixels();
    ASSERT_EQ(p.size(), 10000u);
    // The icon starts at (12, 12): offset 0 on the diagonal, offset 15 off it
    // on both sides.
    EXPECT_EQ(at(p, 12, 12), black());
    EXPECT_EQ(at(p, 24, 24), black());
    EXPECT_EQ(at(p, 30, 15), black());
    EXPECT_EQ(at(p, 15, 30), black());
    EXPECT_EQ(at(p, 20, 14), white());
    EXPECT_EQ(at(p, 33, 12), white()) << "no third pair at offset 30";
    EXPECT_EQ(at(p, 5, 5), white());
}

TEST_P(IconCellsAtDepth, TheCursorIconDrawnTwiceAtOnePlaceRestoresTheWindow)
{
    if (d_ == nullptr)
        GTEST_SKIP() << "no X server of depth " << GetParam();
    Zor_icon_cache& cache = ima_icon_caches()[2];
    cache.init(-1, -1, true, 80, 16);
    cache.last_index = 1;
    Zor_bitmap image = icon(24, 24, 3);
    ASSERT_TRUE(cache.set_icon(&image, 1, true));
    ima_draw_hatch(d_, window_, 10, 10);
    const std::vector<unsigned long> before = pixels();
    const unsigned long colour = black() ^ white();
    for (const int index : {1, 0}) {
        ASSERT_TRUE(ima_cursor_icon(d_, window_, 10, 10, 2, index, "go", colour)) << index;
        const std::vector<unsigned long> once = pixels();
        EXPECT_NE(once, before) << "the icon shows, index " << index;
        if (index == 1) {
            // The icon's set pixels invert the window: its diagonal over the
            // hatch's turns white, its marks in the first row turn black; its
            // background leaves the window alone.
            EXPECT_EQ(at(once, 13, 13), white());
            EXPECT_EQ(at(once, 34, 12), black());
            EXPECT_EQ(at(once, 20, 14), white());
        }
        ASSERT_TRUE(ima_cursor_icon(d_, window_, 10, 10, 2, index, "go", colour));
        EXPECT_EQ(pixels(), before) << "index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, IconCellsAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
