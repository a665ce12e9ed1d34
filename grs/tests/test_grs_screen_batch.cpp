// The screen driver sends consecutive lines of one pen as few segment
// requests, draws the same pixels as one XDrawLine a segment, and keeps them
// in order with whatever is drawn after them.
#include "screen_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ScreenBatching = ScreenFixture;

// A long zigzag over the pixmap at fractional positions, with one
// zero-length step and one step far beyond the 16-bit range.
std::vector<Point> zigzag_points()
{
    std::vector<Point> pts;
    for (int k = 0; k < 1000; ++k)
        pts.push_back({5.3 + (k * 37) % 310 + 0.4 * (k % 3), 4.6 + (k * 53) % 230 + 0.3 * (k % 5)});
    pts[500] = pts[499];
    pts[700] = {90000.0, 120.0};
    return pts;
}

std::vector<unsigned long> image_of(Display* dpy, Pixmap p, int w, int h)
{
    std::vector<unsigned long> out;
    XImage* img = XGetImage(dpy, p, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(XGetPixel(img, x, y));
    XDestroyImage(img);
    return out;
}

TEST_P(ScreenBatching, LinesOfOnePenArriveInFewRequestsWithTheSinglePixels)
{
    const std::vector<Point> pts = zigzag_points();
    const struct {
        const char* pen;
        int32_t style;
        double width;
        uint8_t display_widths;
    } cases[] = {{"thin", 1, 0.35, 255}, {"wide", 1, 3.0, 0}, {"dashed", 2, 0.35, 255}};
    const int screen = DefaultScreen(dpy);
    const Pixmap ref = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                                     static_cast<unsigned>(GetParam()));
    for (const auto& c : cases) {
        d->set_display_widths(c.display_widths);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(c.style, c.width, 0x0000FF, 0, 0);
        // Synchronous: every request Xlib would otherwise merge goes alone.
        XSynchronize(dpy, True);
        const unsigned long before = XNextRequest(dpy);
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) d->line(&pts[k], &pts[k + 1]);
        d->flush_lines();
        const unsigned long sent = XNextRequest(dpy) - before;
        XSynchronize(dpy, False);
        EXPECT_LE(sent, 6u) << c.pen;

        // The same segments one XDrawLine (or point) each on the same GC.
        d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(ref)), gc, 1.0);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            Point p = pts[k], q = pts[k + 1];
            grs_screen_rec::clip_to_range(&p, &q);
            int32_t x1, y1, x2, y2;
            ASSERT_TRUE(grs_screen_rec::to_coord(p.x, &x1) && grs_screen_rec::to_coord(p.y, &y1) &&
                        grs_screen_rec::to_coord(q.x, &x2) && grs_screen_rec::to_coord(q.y, &y2));
            if (x1 == x2 && y1 == y2)
                XDrawPoint(dpy, ref, gc, x1, y1);
            else
                XDrawLine(dpy, ref, gc, x1, y1, x2, y2);
        }
        XSync(dpy, False);
        const std::vector<unsigned long> got = image_of(dpy, pixmap, width, height);
        const std::vector<unsigned long> want = image_of(dpy, ref, width, height);
        ASSERT_EQ(got.size(), want.size());
        int differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0) << c.pen;
        grab();
        EXPECT_GT(ink_count(), 10000) << c.pen;
    }
    XFreePixmap(dpy, ref);
}

TEST_P(ScreenBatching, LinesGoBeforeWhatIsDrawnAfterThem)
{
    // Lines through the box 100..200 x 80..160 and beyond it; what follows
    // covers the box in the background colour.
    const struct {
        const char* after;
        std::function<void(grs_screen_rec*, Display*, Pixmap)> cover;
    } cases[] = {
        {"blanking",
         [](grs_screen_rec* d, Display*, Pixmap) {
             const Point q[4] = {{100, 80}, {200, 80}, {200, 160}, {100, 160}};
             d->blank_quad(q);
         }},
        {"a filled rectangle in white",
         [](grs_screen_rec* d, Display*, Pixmap) {
             d->color(0xFFFFFF);
             const Point corner{100, 160};
             d->fill_rectangle(&corner, 100, 80, 255);
         }},
        {"the caller's own drawing after a flush",
         [](grs_screen_rec* d, Display* dpy, Pixmap pm) {
             d->flush_lines();
             XGCValues v{};
             v.foreground = WhitePixel(dpy, DefaultScreen(dpy));
             const GC white = XCreateGC(dpy, pm, GCForeground, &v);
             XFillRectangle(dpy, pm, white, 100, 80, 101, 81);
             XFreeGC(dpy, white);
         }},
    };
    for (const auto& c : cases) {
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(1, 0.35, 0x000000, 0, 0);
        for (int y = 60; y <= 180; y += 4) {
            const Point a{50.3, y + 0.2}, b{250.4, y - 0.3};
            d->line(&a, &b);
        }
        c.cover(d, dpy, pixmap);
        grab();
        int inside = 0;
        // Polygon fills leave out their right and lower edges.
        for (int y = 81; y < 160; ++y)
            for (int x = 101; x < 200; ++x) inside += ink(x, y);
        EXPECT_EQ(inside, 0) << c.after;
        EXPECT_TRUE(ink(60, 100) && ink(240, 100)) << c.after;
    }
}

TEST_P(ScreenBatching, ASwitchOfDrawableSendsTheLinesToTheirOwnPixmap)
{
    const int screen = DefaultScreen(dpy);
    const Pixmap other = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                                       static_cast<unsigned>(GetParam()));
    const Point a{10, 50}, b{300, 50};
    d->line(&a, &b);
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(other)), gc, 1.0);
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    const Point c{10, 90}, e{300, 90};
    d->line(&c, &e);
    d->flush_lines();
    XSync(dpy, False);
    const std::vector<unsigned long> img = image_of(dpy, other, width, height);
    ASSERT_EQ(img.size(), static_cast<std::size_t>(width * height));
    const unsigned long blank = img[0];
    EXPECT_EQ(img[static_cast<std::size_t>(50 * width + 100)], blank) << "the first line";
    EXPECT_NE(img[static_cast<std::size_t>(90 * width + 100)], blank) << "the second line";
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
    grab();
    EXPECT_TRUE(ink(100, 50));
    EXPECT_FALSE(ink(100, 90));
    XFreePixmap(dpy, other);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenBatching, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "depth" + std::to_string(i.param);
                         });

}  // namespace
