// A display closed and another opened right after it in one process, at
// depth 8 then 24 and the other way round: Xlib tends to give the new
// connection the closed one's block, and nothing kept for the closed one
// (the icon GC and font, the cells' colours, the toolkit's colour and font
// caches) may reach the new one.

#include "ima_fixture.h"

#include "cell_widget.h"

#include "frame/frame_display_life.h"
#include "frame/ima_cells.h"
#include "frame/ima_draw.h"
#include "frame/ima_props.h"

#include "gui_harness.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The X errors that reach the process while it stands.
class X_error_count {
public:
    X_error_count() : previous_(XSetErrorHandler(&X_error_count::count)) { errors_ = 0; }
    ~X_error_count() { XSetErrorHandler(previous_); }
    X_error_count(const X_error_count&) = delete;
    X_error_count& operator=(const X_error_count&) = delete;
    int errors() const { return errors_; }

private:
    static int count(Display*, XErrorEvent*)
    {
        ++errors_;
        return 0;
    }
    static inline int errors_ = 0;
    XErrorHandler previous_;
};

struct Depths {
    int first, second;
};
void PrintTo(const Depths& d, std::ostream* out) { *out << d.first << " then " << d.second; }

std::string order_name(const ::testing::TestParamInfo<Depths>& info)
{
    return "From" + std::to_string(info.param.first) + "To" + std::to_string(info.param.second);
}

class DisplayReopened : public Icon_test, public ::testing::WithParamInterface<Depths> {
protected:
    void SetUp() override
    {
        Icon_test::SetUp();
        first_ = gui::display_for_depth(GetParam().first);
        second_ = gui::display_for_depth(GetParam().second);
    }
    bool servers() const { return !first_.empty() && !second_.empty(); }

    static Window window_on(Display* d)
    {
        const int s = DefaultScreen(d);
        const Window w =
            XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, 60, 60, 0, BlackPixel(d, s), WhitePixel(d, s));
        XSetWindowAttributes a{};
        a.override_redirect = True;
        XChangeWindowAttributes(d, w, CWOverrideRedirect, &a);
        XMapRaised(d, w);
        XSync(d, False);
        return w;
    }
    static int pixels_of(Display* d, Window w, unsigned long pixel)
    {
        XSync(d, False);
        XImage* image = XGetImage(d, w, 0, 0, 60, 60, AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1;
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                n += XGetPixel(image, x, y) == pixel ? 1 : 0;
        XDestroyImage(image);
        return n;
    }

    std::string first_, second_;
};

// Plain Xlib connections closed without a word to the frame: the icon GC
// and font of the first are gone with it, and the second, mostly at the
// same address, draws the cell text with its own.
TEST_P(DisplayReopened, TheIconGraphicContextAndFontOfAClosedDisplayStayWithIt)
{
    if (!servers())
        GTEST_SKIP() << "no X servers of depth 8 and 24";
    Display* d1 = XOpenDisplay(first_.c_str());
    ASSERT_NE(d1, nullptr);
    const Window w1 = window_on(d1);
    ASSERT_TRUE(ima_draw_text(d1, w1, "abcdef", 10, 10, 24, 24, nullptr));
    ASSERT_GT(pixels_of(d1, w1, BlackPixel(d1, DefaultScreen(d1))), 0);
    XDestroyWindow(d1, w1);
    const auto closed = reinterpret_cast<std::uintptr_t>(d1);
    XCloseDisplay(d1);

    // The second connection is wanted at the first one's address: others
    // are held until one lands there, and closed again.
    Display* d2 = nullptr;
    std::vector<Display*> others;
    for (int i = 0; i < 32 && d2 == nullptr; ++i) {
        Display* p = XOpenDisplay(second_.c_str());
        if (p == nullptr)
            break;
        if (reinterpret_cast<std::uintptr_t>(p) == closed)
            d2 = p;
        else
            others.push_back(p);
    }
    for (Display* p : others)
        XCloseDisplay(p);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed blocks back; elsewhere the block comes again.
    EXPECT_NE(d2, nullptr) << "the case wants the closed display's address";
#endif
    if (d2 == nullptr)
        d2 = XOpenDisplay(second_.c_str());
    ASSERT_NE(d2, nullptr);
    const Window w2 = window_on(d2);
    {
        const X_error_count trap;
        ASSERT_TRUE(ima_draw_text(d2, w2, "abcdef", 10, 10, 24, 24, nullptr));
        XFontStruct* font = ima_icon_font(d2);
        ASSERT_NE(font, nullptr);
        XFontStruct* asked = XQueryFont(d2, font->fid);
        EXPECT_NE(asked, nullptr) << "the icon font is a font of the new connection";
        if (asked != nullptr)
            XFreeFontInfo(nullptr, asked, 1);
        EXPECT_GT(pixels_of(d2, w2, BlackPixel(d2, DefaultScreen(d2))), 0) << "the text in the new server's black";
        XSync(d2, False);
        EXPECT_EQ(trap.errors(), 0);
    }
    XDestroyWindow(d2, w2);
    XCloseDisplay(d2);
}

// Toolkit connections: the frame's opener never gives the second the first
// one's address, though Xlib would, so that the toolkit's caches (colours by
// screen, fonts by display) answer for the new server; the cells take the
// push button's colours of the new server and draw in them.
TEST_P(DisplayReopened, AToolkitDisplayOpenedAfterAnotherClosedDrawsCellsInItsOwnServersColours)
{
    if (!servers())
        GTEST_SKIP() << "no X servers of depth 8 and 24";
    const zor_boolean no_highlight = ima_props.get_no_highlight();
    ima_props.set_no_highlight(false);
    XColor first_arm{};
    std::uintptr_t closed = 0, closed_screen = 0;
    {
        Cell_widget cell(first_);
        ASSERT_NE(cell.display(), nullptr);
        ASSERT_TRUE(ima_draw_node_icon(cell.area(), 10, 10, 2, 0, "abcdef", true));
        first_arm.pixel = cell.pixel(34, 34);
        ASSERT_EQ(first_arm.pixel, ima_display_state.highlight);
        XQueryColor(cell.display(), DefaultColormap(cell.display(), DefaultScreen(cell.display())), &first_arm);
        closed = reinterpret_cast<std::uintptr_t>(cell.display());
        closed_screen = reinterpret_cast<std::uintptr_t>(DefaultScreenOfDisplay(cell.display()));
    }
    EXPECT_TRUE(frame_display_address_retired(reinterpret_cast<const void*>(closed)));
    EXPECT_TRUE(frame_display_address_retired(reinterpret_cast<const void*>(closed_screen)));
    EXPECT_EQ(ima_display_state.display, nullptr) << "the cells' colours went with their display";
    // Xlib hands the blocks of closed displays out again: plain connections
    // are held until one lands on one; that one is closed last, so that the
    // next connection would get its block first.
    std::vector<Display*> plain;
    bool reused = false;
    for (int i = 0; i < 32 && !reused; ++i) {
        Display* p = XOpenDisplay(second_.c_str());
        if (p == nullptr)
            break;
        plain.push_back(p);
        reused = frame_display_address_retired(p) || frame_display_address_retired(DefaultScreenOfDisplay(p));
    }
    for (Display* p : plain)
        XCloseDisplay(p);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed blocks back; elsewhere they come again.
    EXPECT_TRUE(reused) << "the case wants Xlib to reuse a closed display's block";
#endif

    std::unique_ptr<Cell_widget> made;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The toolkit loses the default render table it makes for the
        // shell of a process's second display; the leak is its own.
        const __lsan::ScopedDisabler toolkit_leak;
#endif
        made = std::make_unique<Cell_widget>(second_);
    }
    Cell_widget& cell = *made;
    ASSERT_NE(cell.display(), nullptr);
    Display* d = cell.display();
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(d), closed);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(DefaultScreenOfDisplay(d)), closed_screen);
    const X_error_count trap;
    for (const bool highlighted : {true, false}) {
        ASSERT_TRUE(ima_draw_node_icon(cell.area(), 10, 10, 2, 0, "abcdef", highlighted));
        ASSERT_EQ(ima_display_state.display, static_cast<const void*>(d));
        const unsigned long ground = highlighted ? ima_display_state.highlight : ima_display_state.background;
        EXPECT_EQ(cell.pixel(34, 34), ground) << "highlighted " << highlighted;
    }
    // Both servers make the arm colour of the same default grey.
    XColor arm{};
    arm.pixel = ima_display_state.highlight;
    XQueryColor(d, DefaultColormap(d, DefaultScreen(d)), &arm);
    EXPECT_EQ(arm.red >> 8, first_arm.red >> 8);
    EXPECT_EQ(arm.green >> 8, first_arm.green >> 8);
    EXPECT_EQ(arm.blue >> 8, first_arm.blue >> 8);
    XSync(d, False);
    EXPECT_EQ(trap.errors(), 0) << "no font or pixel of the closed display";
    ima_props.set_no_highlight(no_highlight);
}

INSTANTIATE_TEST_SUITE_P(Orders, DisplayReopened, ::testing::Values(Depths{8, 24}, Depths{24, 8}), order_name);

} // namespace
