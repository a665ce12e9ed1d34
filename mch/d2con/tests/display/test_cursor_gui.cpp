// The cursor figures on the test X servers (depth 8 and 24): drawn once in
// a window with a patterned background they flip the pixels of the figure
// (compared with a reference bitmap of the changed pixels); drawn a second
// time with the same arguments they leave the window as it was. So does
// the feedback of a sketched position.

#include "gui_harness.h"

#include "d2con_display/s_cursor.h"
#include "d2con_display/s_sk1pos_draw.h"

#include "d23bs_values/s_settings.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int width = 320, height = 240;

using Routine = void (*)(Display*, Window, GC, double, double, void*);

// Keeps the status line quiet and the digits known.
class Quiet_status : public D23bs_settings_interface {
public:
    // Installs itself for as long as the object lives and keeps the settings that were installed
    // before, which the destructor puts back. Objects of this class must therefore end in the
    // reverse order of their making.
    Quiet_status() : previous_(d23bs_install_settings(this, "test")) {}
    ~Quiet_status() override { d23bs_install_settings(previous_, "test"); }
    // Keeps only the latest text; nothing is drawn for it, so the status line cannot disturb the
    // pixels that are compared.
    void show_status(const char* text, bool) override { last = text; }
    std::string last;

private:
    D23bs_settings_interface* previous_;
};

// The parameter is the depth of the X server to use. Each test gets its own connection, window and
// two GCs: gc_ for the figures under test and paint_ for the background.
class CursorGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        // Skipping leaves SetUp at once with display_ still null; the test body does not run then,
        // but TearDown does.
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        display_ = gui::open_display(name);
        ASSERT_NE(display_, nullptr);
        const int screen = DefaultScreen(display_);
        XSetWindowAttributes attributes{};
        // Without a window manager's hand in it the window keeps its place and size and is mapped
        // directly, so that it can be read with XGetImage once the XSync below has returned.
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(display_, screen);
        window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, window_);
        XGCValues values{};
        // Exclusive-or is its own inverse, so the same figure drawn twice gives back the old
        // pixels. The foreground stays at X's default of 0, which changes nothing under
        // exclusive-or; a figure can show only if the drawing routine sets up the GC further.
        values.function = GXxor;
        values.subwindow_mode = IncludeInferiors;
        gc_ = XCreateGC(display_, window_, GCFunction | GCSubwindowMode, &values);
        XGCValues plain{};
        plain.foreground = BlackPixel(display_, screen);
        paint_ = XCreateGC(display_, window_, GCForeground, &plain);
        XSync(display_, False);
    }
    void TearDown() override
    {
        // Null after a skip or when the display could not be opened; there is nothing to free
        // then.
        if (display_ == nullptr)
            return;
        XFreeGC(display_, gc_);
        XFreeGC(display_, paint_);
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }

    // A white window with a black block under part of the figures, so that
    // flipping is seen on both colours.
    void paint_background()
    {
        XClearWindow(display_, window_);
        // The block covers x from 200 to 279 and y from 20 to 219; the rest of the window stays
        // white.
        XFillRectangle(display_, window_, paint_, 200, 20, 80, 200);
        XSync(display_, False);
    }

    // The window's pixels as values.
    std::vector<unsigned long> pixels()
    {
        XSync(display_, False);
        XImage* image = XGetImage(display_, window_, 0, 0, width, height, AllPlanes, ZPixmap);
        std::vector<unsigned long> out;
        // An empty result stands for a failed read. Two failed reads would compare equal, so the
        // tests check the size first.
        if (image == nullptr)
            return out;
        // Row by row from the top: the pixel (x, y) is at y * width + x, the order that as_pbm and
        // the sketch test index by.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_{};
    GC paint_{};
};

// The reference bitmap: "P1", width, height, then 0/1 per pixel.
std::string as_pbm(const std::vector<bool>& changed)
{
    std::ostringstream out;
    out << "P1\n" << width << " " << height << "\n";
    for (int y = 0; y < height; ++y) {
        // The picture is compared as text, so the layout counts: 320 digits a row without blanks,
        // then a newline.
        for (int x = 0; x < width; ++x)
            out << (changed[std::size_t(y) * width + x] ? '1' : '0');
        out << "\n";
    }
    return out.str();
}

struct Figures {
    // One record for each routine that needs client data. The same record goes to both drawings of
    // a figure, as the second must repeat the first exactly.
    cursor_clientdata angle, line, rubber, arc, collinear, parallel, vertical;
    Figures()
    {
        angle.first_point = {60, 60};
        angle.ref_angle = 0.3;
        line.first_point = {150, 30};
        rubber.first_point = {20, 200};
        arc.first_point = {150, 150};
        arc.second_point = {190, 110};
        // These two points and the cursor at (70, 70) lie on one straight line, so no circle
        // passes through them.
        collinear.first_point = {20, 20};
        collinear.second_point = {40, 40};
        parallel.line_start = GDGVector(100, 230, 0);
        parallel.line_end = GDGVector(300, 180, 0);
        // The ends differ by a millionth of a pixel in x: a line that is almost, but not exactly,
        // vertical.
        vertical.line_start = GDGVector(310, 10, 0);
        vertical.line_end = GDGVector(310.000001, 200, 0);
    }
};

struct Call {
    const char* name;
    Routine routine;
    double x, y;
    // A pointer to the member of Figures to pass, or null for a routine that takes no client data.
    cursor_clientdata Figures::*data;
};

const Call calls[] = {
    {"element pick", &d2con_cursor_element_pick, 30, 120, nullptr},
    {"instance pick", &d2con_cursor_instance_pick, 60, 140, nullptr},
    {"angle", &d2con_cursor_angle, 20, 30, &Figures::angle},
    {"angle line", &d2con_cursor_angle_line, 180, 40, &Figures::line},
    {"rubber length", &d2con_cursor_rubber_length, 100, 170, &Figures::rubber},
    {"three-point arc", &d2con_cursor_three_point_arc, 240, 150, &Figures::arc},
    {"collinear arc", &d2con_cursor_three_point_arc, 70, 70, &Figures::collinear},
    {"parallel", &d2con_cursor_parallel_plain, 160, 200, &Figures::parallel},
    {"vertical parallel", &d2con_cursor_parallel_plain, 250, 100, &Figures::vertical},
};

void call(Display* display, Window window, GC gc, Figures& figures, const Call& c)
{
    c.routine(display, window, gc, c.x, c.y, c.data ? &(figures.*c.data) : nullptr);
}

TEST_P(CursorGui, EachFigureDrawnTwiceLeavesTheWindowAsItWas)
{
    Quiet_status status;
    Figures figures;
    paint_background();
    const std::vector<unsigned long> before = pixels();
    // Also catches a failed read, which would make all the comparisons below meaningless.
    ASSERT_EQ(before.size(), std::size_t(width) * height);
    // Each figure is drawn and taken away before the next, so one picture of the window serves for
    // all, and a figure that leaves pixels behind makes the later ones fail as well.
    for (const Call& c : calls) {
        call(display_, window_, gc_, figures, c);
        const std::vector<unsigned long> drawn = pixels();
        EXPECT_NE(drawn, before) << c.name << " drew nothing";
        call(display_, window_, gc_, figures, c);
        EXPECT_EQ(pixels(), before) << c.name << " left pixels behind";
    }
    // Without client data the routines that need it draw nothing.
    for (const Call& c : calls)
        if (c.data != nullptr)
            c.routine(display_, window_, gc_, c.x, c.y, nullptr);
    EXPECT_EQ(pixels(), before);
}

TEST_P(CursorGui, FiguresDrawnOnceMatchTheReference)
{
    Quiet_status status;
    Figures figures;
    paint_background();
    const std::vector<unsigned long> before = pixels();
    // All figures stay in the window together. A pixel where two of them cross in the same colour
    // is flipped back and counts as unchanged, so the reference has gaps at such crossings.
    for (const Call& c : calls)
        call(display_, window_, gc_, figures, c);
    const std::vector<unsigned long> after = pixels();
    ASSERT_EQ(after.size(), before.size());
    // Only whether a pixel changed is kept, not its value, so that one reference serves both
    // depths.
    std::vector<bool> changed(after.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        changed[i] = after[i] != before[i];
    const std::string picture = as_pbm(changed);
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/cursor_figures.pbm";
    // Written before the comparison, so the picture is there also when the test fails.
    if (const char* keep = std::getenv("ZOR_CURSOR_PICTURE"))
        std::ofstream(keep) << picture;
    EXPECT_EQ(picture, gui::read_file(reference)) << "set ZOR_CURSOR_PICTURE to a temporary file to see the picture";
}

// The sketch feedback: a cross over both colours, a tick, a dashed
// reference line (4 on, 4 off from its start) and a mark.
TEST_P(CursorGui, TheSketchFeedbackDrawnTwiceLeavesTheWindowAsItWas)
{
    paint_background();
    ske_feedback_figure figure;
    // The cross has its centre at (200, 50), on the left edge of the black block: (195, 55) lies
    // on one stroke over white and (205, 55) on the other over black. The third segment is the
    // tick, with (40, 100) at its middle.
    figure.solid = {{190, 60, 210, 40}, {210, 60, 190, 40}, {40, 95, 40, 105}};
    figure.dashed = {{20, 120, 180, 120}};
    figure.marks = {{240, 80}};
    XGCValues kept{};
    // Kept because the drawing may change the GC for its own use but has to hand it back as it
    // was.
    XGetGCValues(display_, gc_, GCFunction | GCForeground | GCLineStyle, &kept);
    const std::vector<unsigned long> before = pixels();
    ASSERT_EQ(before.size(), std::size_t(width) * height);
    ske_draw_feedback_figure(display_, window_, gc_, figure);
    const std::vector<unsigned long> drawn = pixels();
    const auto at = [](const std::vector<unsigned long>& p, int x, int y) { return p[std::size_t(y) * width + x]; };
    EXPECT_NE(at(drawn, 40, 100), at(before, 40, 100));
    EXPECT_NE(at(drawn, 195, 55), at(before, 195, 55));
    EXPECT_NE(at(drawn, 205, 55), at(before, 205, 55));
    // With 4 on and 4 off from x = 20, pixels 20 to 23 are drawn, 24 to 27 are not and 28 to 31
    // are drawn again; 21, 25 and 29 each fall inside one of these runs.
    EXPECT_NE(at(drawn, 21, 120), at(before, 21, 120));
    EXPECT_EQ(at(drawn, 25, 120), at(before, 25, 120));
    EXPECT_NE(at(drawn, 29, 120), at(before, 29, 120));
    // The mark changes the pixel 4 to the right of its centre but not the centre itself.
    EXPECT_NE(at(drawn, 244, 80), at(before, 244, 80));
    EXPECT_EQ(at(drawn, 240, 80), at(before, 240, 80));
    ske_draw_feedback_figure(display_, window_, gc_, figure);
    EXPECT_EQ(pixels(), before);
    XGCValues after{};
    XGetGCValues(display_, gc_, GCFunction | GCForeground | GCLineStyle, &after);
    EXPECT_EQ(after.function, kept.function);
    EXPECT_EQ(after.foreground, kept.foreground);
    // gc_ was made with X's default solid lines, so the dashes of the reference line must be
    // undone.
    EXPECT_EQ(after.line_style, LineSolid);
}

// The names become depth8 and depth24, which tells in the test report which server failed.
INSTANTIATE_TEST_SUITE_P(Depths, CursorGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
