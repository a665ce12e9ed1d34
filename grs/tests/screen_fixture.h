/*
 * Runs each test at the screen depth given as its parameter. SetUp connects, builds the colour
 * table, pixmap and GC and hands them to the driver; a test then draws through d, calls grab() and
 * asks at(), ink() or ink_count() about the copy. Those readers see only that copy, so later
 * drawing stays unseen until the next grab(). Protocol errors go through a process-wide handler
 * into one counter, which SetUp clears and TearDown checks.
 */
#pragma once
// A screen driver drawing into a pixmap on one of the test X servers, with
// the display's colour table, and the pixmap read back as RGB.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"

struct rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    // The weights add up to 32, so white stays 255. Pure red gives 87, green 127 and blue 39, so
    // all three fall below the limit of 128 and count as ink.
    int grey() const { return (11 * r + 16 * g + 5 * b) / 32; }
};

inline std::ostream& operator<<(std::ostream& os, const rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Counts X protocol errors instead of ending the program: every test
// checks that the driver caused none.
inline int& screen_x_errors()
{
    // Xlib's handler is a plain function without user data, so the count has to live where a
    // captureless lambda can reach it.
    static int n = 0;
    return n;
}

class ScreenFixture : public ::testing::TestWithParam<int> {
protected:
    static constexpr int width = 320;
    static constexpr int height = 240;

    void SetUp() override
    {
        display_name = gui::display_for_depth(GetParam());
        // Skipping leaves dpy null, which is how TearDown knows that there is nothing to release.
        if (display_name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam()
                         << " (scripts/test starts them; by hand: DISPLAY for 24, ZOR_DISPLAY_8 for 8)";
        dpy = gui::open_display(display_name);
        ASSERT_NE(dpy, nullptr);
        XSetErrorHandler([](Display*, XErrorEvent*) {
            ++screen_x_errors();
            return 0;
        });
        screen_x_errors() = 0;
        const int screen = DefaultScreen(dpy);
        ASSERT_EQ(DefaultDepth(dpy, screen), GetParam());
        // A 24-bit server has no 8-bit PseudoColor visual: true-colour mode.
        col_set_true_color_mode(GetParam() != 8);
        table = new Zor_colortable(dpy, 0);
        pixmap = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                               static_cast<unsigned>(GetParam()));
        XGCValues v{};
        v.foreground = BlackPixel(dpy, screen);
        v.background = WhitePixel(dpy, screen);
        // Copies made with this GC then queue no exposure events, which nobody here would read.
        v.graphics_exposures = False;
        gc = XCreateGC(dpy, pixmap, GCForeground | GCBackground | GCGraphicsExposures, &v);
        d = grs_screen_device("screen");
        ASSERT_NE(d, nullptr);
        d->set_use_colors(255);
        d->set_display_widths(255);
        d->set_recording(0);
        d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc,
                        1.0);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(1, 0.35, 0x000000, 0, 0);
    }

    void TearDown() override
    {
        if (!dpy) return;
        // Errors arrive asynchronously; the round trip brings in those of requests still under way
        // before the count is read.
        XSync(dpy, False);
        EXPECT_EQ(screen_x_errors(), 0) << "X protocol errors";
        // The driver keeps no handle of a closed display.
        d->set_drawable(nullptr, nullptr, nullptr, 1.0);
        grs_screen_forget_display(dpy);
        delete table;
        XFreeGC(dpy, gc);
        XFreePixmap(dpy, pixmap);
        XCloseDisplay(dpy);
        col_set_true_color_mode(false);
        // A null handler brings back Xlib's own, which ends the program on an error.
        XSetErrorHandler(nullptr);
    }

    // The pixmap as RGB values (colormap lookups for PseudoColor).
    void grab()
    {
        // Lines the driver still holds back would be missing from the image.
        d->send_pending_lines();
        XSync(dpy, False);
        XImage* img = XGetImage(dpy, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
        ASSERT_NE(img, nullptr);
        pixels.assign(static_cast<std::size_t>(width * height), rgb{});
        // Each distinct pixel value costs one server round trip instead of one for each of the
        // 76800 pixels.
        std::map<unsigned long, rgb> known;
        const Colormap cmap = DefaultColormap(dpy, DefaultScreen(dpy));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                auto it = known.find(p);
                if (it == known.end()) {
                    XColor c{};
                    c.pixel = p;
                    XQueryColor(dpy, cmap, &c);
                    // X colour channels have 16 bits; the upper byte is kept, so 0xFFFF becomes
                    // 255.
                    it = known.emplace(p, rgb{c.red >> 8, c.green >> 8, c.blue >> 8}).first;
                }
                pixels[static_cast<std::size_t>(y * width + x)] = it->second;
            }
        XDestroyImage(img);
    }
    // Needs an earlier grab(), with x in 0..319 and y in 0..239; rows are stored one after the
    // other.
    rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool ink(int x, int y) const { return at(x, y).grey() < 128; }
    int ink_count() const
    {
        int n = 0;
        for (const rgb& c : pixels) n += c.grey() < 128;
        return n;
    }

    std::string display_name;
    Display* dpy = nullptr;
    Zor_colortable* table = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    grs_screen_rec* d = nullptr;
    std::vector<rgb> pixels;
};
