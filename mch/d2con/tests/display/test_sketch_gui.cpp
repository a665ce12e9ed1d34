// The sketch feedback on the test X servers (depth 8 and 24): drawn once
// over a window with a black block it flips the pixels of its crosses,
// ticks, dashes and marks; drawn a second time it leaves the window as it
// was, and the graphics context comes back with its own function, colour
// and line style.

#include "gui_harness.h"

#include "d2con_display/s_sk1pos_draw.h"

#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int width = 200, height = 160;

class SketchFeedbackGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        display_ = gui::open_display(name);
        ASSERT_NE(display_, nullptr);
        const int screen = DefaultScreen(display_);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(display_, screen);
        window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, window_);
        XGCValues values{};
        values.foreground = BlackPixel(display_, screen);
        values.subwindow_mode = IncludeInferiors;
        gc_ = XCreateGC(display_, window_, GCForeground | GCSubwindowMode, &values);
        XClearWindow(display_, window_);
        XFillRectangle(display_, window_, gc_, 100, 0, 100, height);
        XSync(display_, False);
    }
    void TearDown() override
    {
        if (display_ == nullptr)
            return;
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    std::vector<unsigned long> pixels()
    {
        XSync(display_, False);
        XImage* image = XGetImage(display_, window_, 0, 0, width, height, AllPlanes, ZPixmap);
        std::vector<unsigned long> out;
        if (image == nullptr)
            return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }
    unsigned long at(const std::vector<unsigned long>& p, int x, int y) { return p[std::size_t(y) * width + x]; }

    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_{};
};

TEST_P(SketchFeedbackGui, DrawnTwiceTheFeedbackLeavesTheWindowAsItWas)
{
    ske_feedback_figure figure;
    // A cross over both colours, a tick, a dashed reference line and a mark.
    figure.solid = {{90, 60, 110, 40}, {110, 60, 90, 40}, {40, 95, 40, 105}};
    figure.dashed = {{20, 120, 180, 120}};
    figure.marks = {{150, 80}};
    const std::vector<unsigned long> before = pixels();
    ASSERT_FALSE(before.empty());
    ske_draw_feedback_figure(display_, window_, gc_, figure);
    const std::vector<unsigned long> drawn = pixels();
    // The cross's middle flips on white, the tick too; the dashes are 4 on,
    // 4 off from the start; the mark's corner flips on black.
    EXPECT_NE(at(drawn, 40, 100), at(before, 40, 100));
    EXPECT_NE(at(drawn, 95, 55), at(before, 95, 55));
    EXPECT_NE(at(drawn, 105, 55), at(before, 105, 55));
    EXPECT_NE(at(drawn, 21, 120), at(before, 21, 120));
    EXPECT_EQ(at(drawn, 25, 120), at(before, 25, 120));
    EXPECT_NE(at(drawn, 29, 120), at(before, 29, 120));
    EXPECT_NE(at(drawn, 154, 80), at(before, 154, 80));
    EXPECT_EQ(at(drawn, 150, 80), at(before, 150, 80));
    ske_draw_feedback_figure(display_, window_, gc_, figure);
    EXPECT_EQ(pixels(), before);

    XGCValues after{};
    XGetGCValues(display_, gc_, GCFunction | GCForeground | GCLineStyle, &after);
    EXPECT_EQ(after.function, GXcopy);
    EXPECT_EQ(after.foreground, BlackPixel(display_, DefaultScreen(display_)));
    EXPECT_EQ(after.line_style, LineSolid);
}

INSTANTIATE_TEST_SUITE_P(Depths, SketchFeedbackGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
