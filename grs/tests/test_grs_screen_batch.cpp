// The screen driver sends consecutive lines of one pen as few segment
// requests, draws the same pixels as one XDrawLine a segment, and keeps them
// in order with whatever is drawn after them; captured, it keeps solid full
// circles beside them, and the thin arcs, polylines, filled polygons, texts
// and pens drawn among them, so that the runs draw the same pixels again.
#include "screen_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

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

// The segment p, q (pixels) drawn as the driver's lines are meant to be:
// nothing when it lies wholly beyond one side of 0 .. 30000, otherwise cut
// to the 16-bit range, rounded, and one XDrawLine (or a point).
void draw_plain(Display* dpy, Pixmap to, GC gc, Point p, Point q)
{
    const int32_t op = grs_screen_rec::outcode(p), oq = grs_screen_rec::outcode(q);
    if (op & oq) return;
    if (op | oq) grs_screen_rec::clip_to_range(&p, &q);
    int32_t x1, y1, x2, y2;
    ASSERT_TRUE(grs_screen_rec::to_coord(p.x, &x1) && grs_screen_rec::to_coord(p.y, &y1) &&
                grs_screen_rec::to_coord(q.x, &x2) && grs_screen_rec::to_coord(q.y, &y2));
    if (x1 == x2 && y1 == y2)
        XDrawPoint(dpy, to, gc, x1, y1);
    else
        XDrawLine(dpy, to, gc, x1, y1, x2, y2);
}

int pixels_differing(Display* dpy, Pixmap a, Pixmap b, int w, int h)
{
    const std::vector<unsigned long> got = image_of(dpy, a, w, h), want = image_of(dpy, b, w, h);
    if (got.size() != want.size() || got.empty()) return -1;
    int differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
    return differ;
}

// The pens the batching is drawn with, in the driver's blue.
struct Pen {
    const char* name;
    int32_t style;
    double width;
    uint8_t display_widths;
};
constexpr Pen thin_pen{"thin", 1, 0.35, 255}, wide_pen{"wide", 1, 3.0, 0}, dashed_pen{"dashed", 2, 0.35, 255};

class ScreenBatching : public ScreenFixture {
protected:
    // The driver cleared and drawing with pen.
    void start(const Pen& pen)
    {
        d->set_display_widths(pen.display_widths);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(pen.style, pen.width, 0x0000FF, 0, 0);
    }
    Pixmap reference_pixmap()
    {
        return XCreatePixmap(dpy, RootWindow(dpy, DefaultScreen(dpy)), width, height,
                             static_cast<unsigned>(GetParam()));
    }
    // The driver's pixmap equals ref to the pixel and holds more than least
    // pixels of ink.
    void expect_drawn_as(Pixmap ref, int least, const char* pen)
    {
        XSync(dpy, False);
        EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0) << pen;
        grab();
        EXPECT_GT(ink_count(), least) << pen;
    }
};

// The requests draw makes, each sent alone (synchronous: Xlib merges none).
unsigned long requests_of(Display* dpy, const std::function<void()>& draw)
{
    XSynchronize(dpy, True);
    const unsigned long before = XNextRequest(dpy);
    draw();
    const unsigned long sent = XNextRequest(dpy) - before;
    XSynchronize(dpy, False);
    return sent;
}

// Clears ref as the driver clears its drawable, leaving it on pixmap.
void clear_reference(grs_screen_rec* d, Display* dpy, GC gc, Pixmap ref, Pixmap pixmap)
{
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(ref)), gc, 1.0);
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
}

TEST_P(ScreenBatching, LinesOfOnePenArriveInFewRequestsWithTheSinglePixels)
{
    const std::vector<Point> pts = zigzag_points();
    const Pixmap ref = reference_pixmap();
    for (const Pen& c : {thin_pen, wide_pen, dashed_pen}) {
        start(c);
        const unsigned long sent = requests_of(dpy, [&] {
            for (std::size_t k = 0; k + 1 < pts.size(); ++k) d->line(&pts[k], &pts[k + 1]);
            d->flush_lines();
        });
        EXPECT_LE(sent, 6u) << c.name;

        // The same segments one XDrawLine (or point) each on the same GC.
        clear_reference(d, dpy, gc, ref, pixmap);
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) draw_plain(dpy, ref, gc, pts[k], pts[k + 1]);
        expect_drawn_as(ref, 10000, c.name);
    }
    XFreePixmap(dpy, ref);
}

TEST_P(ScreenBatching, ThinSolidPolylinesOfOnePenArriveInFewRequestsWithTheirOwnPixels)
{
    // Short polylines (one with a zero-length step), the pen's colour set
    // again before each, as a diagram's links and outlines are drawn. Thin
    // solid ones are held with the lines; dashed ones (whose dashes run on
    // across the corners) and wide ones (whose corners are joined) go whole.
    std::vector<std::vector<Point>> polylines;
    for (int k = 0; k < 200; ++k) {
        const double x = 10 + (k * 37) % 280, y = 10 + (k * 53) % 200;
        polylines.push_back({{x, y}, {x + 17, y + 3}, {x + 17, y + 3}, {x + 6, y + 19}, {x + 25, y + 11}});
        if (k % 10 == 0) polylines.back().resize(2);
    }
    const struct {
        Pen pen;
        bool held;
    } cases[] = {{thin_pen, true}, {dashed_pen, false}, {wide_pen, false}};
    const Pixmap ref = reference_pixmap();
    for (const auto& c : cases) {
        start(c.pen);
        const unsigned long sent = requests_of(dpy, [&] {
            for (const std::vector<Point>& p : polylines) {
                d->color(0x0000FF);
                d->polyline(p.data(), static_cast<int32_t>(p.size()));
            }
            d->flush_lines();
        });
        if (c.held)
            EXPECT_LE(sent, 6u) << c.pen.name;
        else
            EXPECT_GE(sent, polylines.size()) << c.pen.name;

        // The same polylines one XDrawLines each on the same GC.
        clear_reference(d, dpy, gc, ref, pixmap);
        for (const std::vector<Point>& p : polylines) {
            std::vector<XPoint> xp;
            for (const Point& q : p) xp.push_back({static_cast<short>(q.x), static_cast<short>(q.y)});
            XDrawLines(dpy, ref, gc, xp.data(), static_cast<int>(xp.size()), CoordModeOrigin);
        }
        expect_drawn_as(ref, 2000, c.pen.name);
    }
    XFreePixmap(dpy, ref);
}

TEST_P(ScreenBatching, AColourChangeSendsTheHeldPolylinesInTheirOwnColour)
{
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_pen(1, 0.35, 0x000000, 0, 0);
    const Point first[3] = {{20, 20}, {120, 20}, {120, 80}};
    d->polyline(first, 3);
    d->color(0xFFFFFF);
    const Point second[2] = {{20, 50}, {60, 50}};
    d->polyline(second, 2);
    d->flush_lines();
    grab();
    // The first one in black, the second in white (no ink).
    EXPECT_TRUE(ink(70, 20) && ink(120, 50));
    EXPECT_FALSE(ink(40, 50));
}

TEST_P(ScreenBatching, LinesUnderATransformKeepTheirPixelsAndTheirPenAcrossAPenChange)
{
    // A turned, scaled and shifted view: its pixels fall at fractional
    // places, some before 0, some beyond the 16-bit range, some wholly off.
    const double m[9] = {0.81, 0.13, 3.3, -0.07, -0.93, 230.6, 0, 0, 1};
    auto to_pixels = [&](Point a) {
        return Point{m[0] * a.x + m[1] * a.y + m[2], m[3] * a.x + m[4] * a.y + m[5]};
    };
    std::vector<std::pair<Point, Point>> lines;
    for (int k = 0; k < 600; ++k) {
        const Point a{(k * 37) % 370 - 5.25 + 0.1 * (k % 7), (k * 53) % 260 - 8.5 + 0.37 * (k % 3)};
        lines.push_back({a, {a.x + 4.1 - (k % 9), a.y + 2.9 - (k % 5)}});
    }
    lines[100].second = lines[100].first;                         // one pixel
    lines[101].second = {lines[101].first.x + 0.2, lines[101].first.y};  // rounds to one pixel
    lines[300] = {{10, 20}, {60000, 900}};                         // beyond the range
    lines[301] = {{-50000, 100}, {200, 120}};
    lines[302] = {{-60, 100}, {-50, 110}};                         // wholly left of 0
    const int32_t pens[2] = {0x0000FF, 0xFF0000};

    const int screen = DefaultScreen(dpy);
    const Pixmap ref = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                                     static_cast<unsigned>(GetParam()));
    XGCValues v{};
    v.foreground = WhitePixel(dpy, screen);
    const GC plain = XCreateGC(dpy, ref, GCForeground, &v);
    XFillRectangle(dpy, ref, plain, 0, 0, width, height);
    XFillRectangle(dpy, pixmap, plain, 0, 0, width, height);

    d->open(nullptr, 0, 0, m, 0.8, 0, 0, nullptr);
    unsigned long pixel[2] = {};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The pen changes while the first half is still held.
        if (k % 300 == 0) {
            d->set_pen(1, 0.35, pens[k / 300], 0, 0);
            pixel[k / 300] = d->get_gc_values().foreground;
            XSetForeground(dpy, plain, pixel[k / 300]);
        }
        d->line(&lines[k].first, &lines[k].second);
        draw_plain(dpy, ref, plain, to_pixels(lines[k].first), to_pixels(lines[k].second));
    }
    d->flush_lines();
    XSync(dpy, False);
    EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0);
    ASSERT_NE(pixel[0], pixel[1]);
    int first = 0, second = 0;
    for (unsigned long p : image_of(dpy, pixmap, width, height)) {
        first += p == pixel[0];
        second += p == pixel[1];
    }
    EXPECT_GT(first, 200);
    EXPECT_GT(second, 200);
    XFreeGC(dpy, plain);
    XFreePixmap(dpy, ref);
}

TEST_P(ScreenBatching, ALineThatRoundsToOnePixelLeavesThatPixelWhateverThePen)
{
    // A zero-length wide line with butt ends would draw nothing.
    const struct {
        const char* pen;
        double width;
        uint8_t display_widths;
    } cases[] = {{"thin", 0.35, 255}, {"wide", 3.0, 0}};
    for (const auto& c : cases) {
        d->set_display_widths(c.display_widths);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(1, c.width, 0x000000, 0, 0);
        const Point a{40.2, 30.4}, b{39.6, 29.7}, e{140.0, 130.0};
        d->line(&a, &b);
        d->line(&e, &e);
        grab();
        EXPECT_EQ(ink_count(), 2) << c.pen;
        EXPECT_TRUE(ink(40, 30) && ink(140, 130)) << c.pen;
    }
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

TEST_P(ScreenBatching, CapturedSolidCirclesWaitBesideTheLinesAndAreDrawnAgainWithTheirRun)
{
    const int screen = DefaultScreen(dpy);
    const Pixmap ref = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                                     static_cast<unsigned>(GetParam()));
    const Point a{20.2, 30.4}, b{300.1, 200.3}, e{10, 220}, f{310, 20}, c{160.3, 120.4};
    std::vector<grs_line_run> runs;
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_pen(1, 0.35, 0x0000FF, 0, 0);
    d->capture_lines(&runs);
    XSynchronize(dpy, True);
    const unsigned long before = XNextRequest(dpy);
    d->line(&a, &b);
    d->fill_arc(&c, 40.4, 0);
    d->fill_arc(&c, 12, 0);
    d->line(&e, &f);
    const unsigned long sent_while_drawing = XNextRequest(dpy) - before;
    d->flush_lines();
    XSynchronize(dpy, False);
    EXPECT_TRUE(d->capture_complete());
    d->capture_lines(nullptr);
    EXPECT_EQ(sent_while_drawing, 0u) << "the circles wait with the lines";

    // The same figures one X request each, the circles round the rounded
    // centre (160, 120).
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(ref)), gc, 1.0);
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
    draw_plain(dpy, ref, gc, a, b);
    draw_plain(dpy, ref, gc, e, f);
    XDrawArc(dpy, ref, gc, 120, 80, 80, 80, 0, 360 * 64);
    XDrawArc(dpy, ref, gc, 148, 108, 24, 24, 0, 360 * 64);
    XSync(dpy, False);
    EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0) << "drawn";

    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    for (const grs_line_run& run : runs) d->draw_run(run);
    d->flush_lines();
    XSync(dpy, False);
    EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0) << "drawn again from the runs";

    // A dashed circle is drawn at once and spoils the capture.
    runs.clear();
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_pen(2, 0.35, 0x0000FF, 0, 0);
    d->capture_lines(&runs);
    d->fill_arc(&c, 40.4, 0);
    EXPECT_FALSE(d->capture_complete());
    d->capture_lines(nullptr);
    grab();
    EXPECT_GT(ink_count(), 50) << "the dashed circle";
    XFreePixmap(dpy, ref);
}

TEST_P(ScreenBatching, AHeldCircleGoesOutBeforeWhatFollowsItInItsOwnPen)
{
    // A captured circle round (160, 120) of radius 40, held alone (no line
    // waits beside it), then a pen change or a fill over its box.
    const Point c{160, 120};
    const struct {
        const char* after;
        bool covers;
        std::function<void(grs_screen_rec*)> then;
    } cases[] = {
        {"a pen change",
         false,
         [](grs_screen_rec* d) {
             d->set_pen(1, 0.35, 0xFF0000, 0, 0);
             const Point a{10, 220}, b{300, 220};
             d->line(&a, &b);
         }},
        {"a filled rectangle in white",
         true,
         [](grs_screen_rec* d) {
             d->color(0xFFFFFF);
             const Point corner{100, 180};
             d->fill_rectangle(&corner, 120, 120, 255);
         }},
        {"blanking",
         true,
         [](grs_screen_rec* d) {
             const Point q[4] = {{100, 60}, {220, 60}, {220, 180}, {100, 180}};
             d->blank_quad(q);
         }},
    };
    for (const auto& k : cases) {
        std::vector<grs_line_run> runs;
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(1, 0.35, 0x0000FF, 0, 0);
        d->capture_lines(&runs);
        // A line of the circle's pen, for its colour, sent before it.
        const Point a{10, 20}, b{300, 20};
        d->line(&a, &b);
        d->flush_lines();
        d->fill_arc(&c, 40, 0);
        k.then(d);
        d->flush_lines();
        d->capture_lines(nullptr);
        grab();
        if (k.covers) {
            int inside = 0;
            for (int y = 61; y < 180; ++y)
                for (int x = 101; x < 220; ++x) inside += ink(x, y);
            EXPECT_EQ(inside, 0) << k.after;
        } else {
            EXPECT_EQ(at(200, 120), at(100, 20)) << k.after << ": the circle in its own pen";
            EXPECT_EQ(at(120, 120), at(100, 20)) << k.after;
            EXPECT_FALSE(at(100, 220) == at(100, 20)) << k.after << ": the line in the new pen";
        }
    }
}

TEST(ScreenRequests, FiguresPerRequestFitTheHeaderOfTheRequestTheyGoIn)
{
    // A header of three words up to the normal maximum, of four (the 32-bit
    // length) beyond it; a segment is two words, a point one, an arc three.
    const struct {
        long max_words, extended_max_words, item_words;
        std::size_t most;
    } cases[] = {
        {65535, 0, 3, 21844},          // 3 + 3 * 21844 = 65535
        {65535, 4194303, 3, 1398099},  // 4 + 3 * 1398099 = 4194301; one more is 4194304
        {65535, 4194303, 2, 2097149},  // 4 + 2 * 2097149 = 4194302
        {65535, 4194303, 1, 4194299},
        {65535, 0, 1, 65532},
        {65535, 65539, 3, 21845},      // a big request of exactly the extended maximum
        {4, 0, 3, 1},                  // no room for one: one a request all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(grs_screen_rec::items_per_request(c.max_words, c.extended_max_words,
                                                    c.item_words),
                  c.most)
            << c.max_words << " / " << c.extended_max_words << ", " << c.item_words << " words";
}

TEST_P(ScreenBatching, ARunBeyondTheLongestRequestIsDrawnWithoutAnXError)
{
    // One run of a segment, a point and a circle, each then repeated just
    // beyond what one request of the server may carry.
    const Point a{20, 30}, b{60, 30}, p{100.2, 50.3}, c{200, 100};
    std::vector<grs_line_run> runs;
    d->capture_lines(&runs);
    d->line(&a, &b);
    d->line(&p, &p);
    d->fill_arc(&c, 10, 0);
    d->flush_lines();
    d->capture_lines(nullptr);
    ASSERT_EQ(runs.size(), 1u);
    grs_line_run& run = runs[0];
    ASSERT_TRUE(run.segments.size() == 1 && run.points.size() == 1 && run.arcs.size() == 1);
    const long ext = XExtendedMaxRequestSize(dpy);
    const std::size_t words = static_cast<std::size_t>(ext > 0 ? ext : XMaxRequestSize(dpy));
    // The copies lie on their first figure, bar the last of each: it marks
    // the second request.
    run.segments.resize(words / 2 + 1, run.segments[0]);
    run.segments.back() = {20, 60, 60, 60};
    run.points.resize(words + 1, run.points[0]);
    run.points.back() = {100, 80};
    run.arcs.resize(words / 3 + 1, run.arcs[0]);
    XArc last = run.arcs[0];
    last.y = static_cast<short>(last.y + 60);
    run.arcs.back() = last;

    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    screen_x_errors() = 0;
    d->draw_run(run);
    d->flush_lines();
    XSync(dpy, False);
    EXPECT_EQ(screen_x_errors(), 0);
    grab();
    const struct {
        const char* what;
        int x, y;
    } marks[] = {{"first segment", 40, 30}, {"last segment", 40, 60}, {"first point", 100, 50},
                 {"last point", 100, 80},   {"first circle", 210, 100}, {"last circle", 210, 160}};
    for (const auto& m : marks) EXPECT_TRUE(ink(m.x, m.y)) << m.what;
}

// What a drawing captured into runs sent, and whether the runs hold it
// all: every request sent while drawing is one the driver counts as theirs.
struct Captured {
    bool complete = false;
    unsigned long sent = 0, counted = 0;
};

// The pixmap cleared and the default pen set, as a redraw begins.
void start_drawing(grs_screen_rec* d)
{
    d->set_display_widths(255);
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->set_pen(1, 0.35, 0x000000, 0, 0);
    d->flush_lines();
}

// The drawing captured into runs as a viewport's kept drawing captures an
// object: the pen it leaves kept, the held lines sent.
Captured capture(grs_screen_rec* d, Display* dpy, std::vector<grs_line_run>* runs, const std::function<void()>& draw)
{
    d->capture_lines(runs);
    d->reset_capture_complete();
    Captured got;
    const unsigned long before = XNextRequest(dpy);
    draw();
    d->keep_line_state();
    d->send_pending_lines();
    got.sent = XNextRequest(dpy) - before;
    got.counted = d->captured_request_count();
    got.complete = d->capture_complete();
    d->capture_lines(nullptr);
    return got;
}

TEST_P(ScreenBatching, CapturedFiguresPensAndTextsAreDrawnAgainAsTheyWereDrawn)
{
    const Point a{20.2, 30.4}, b{300.1, 200.3}, c{160.3, 120.4}, e{10, 220}, f{310, 20};
    const Point zig[] = {{12, 12}, {80.4, 40.2}, {30, 90}, {150.5, 60.5}, {150.5, 60.5}, {200, 150}};
    const Point hull[] = {{200, 20}, {300, 40}, {280, 120}, {210, 100}};
    const Point star[] = {{40, 140}, {120, 230}, {10, 190}, {120, 160}, {30, 235}};
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"thin polyline, open triangle and arcs",
         [&] {
             d->set_pen(1, 0.35, 0x0000FF, 0, 0);
             d->polyline(zig, 6);
             d->triangle(&a, &c, &e, 0);
             d->arc_3p(&c, &b, &f);
             d->arc_3p(&c, &f, &e);
             d->line(&e, &f);
         }},
        {"wide polyline",
         [&] {
             d->set_display_widths(0);
             d->set_pen(1, 3.0, 0x00FF00, 0, 0);
             d->polyline(zig, 6);
             d->line(&a, &b);
         }},
        {"filled polygons and triangle",
         [&] {
             d->set_pen(1, 0.35, 0xFF0000, 0, 0);
             d->fill_polygon(hull, 4, Convex);
             d->fill_polygon(star, 5, Complex);
             d->triangle(&a, &c, &f, 1);
         }},
        {"pens changed between lines, the last one left set",
         [&] {
             d->set_pen(1, 0.35, 0xFF0000, 0, 0);
             d->line(&a, &b);
             d->set_display_widths(0);
             d->set_pen(1, 4.0, 0x0000FF, 0, 0);
             d->line(&e, &f);
             d->set_pen(1, 0.35, 0x00FF00, 0, 0);
             d->line(&a, &f);
             d->set_pen(1, 2.0, 0xFF00FF, 0, 0);
         }},
        {"texts large and small",
         [&] {
             d->set_pen(1, 0.35, 0x000000, 0, 0);
             const Point at{15, 60}, small{15, 200};
             Point end;
             d->font("Helvetica", "Rag & 80", &at, 0.2, 40, 1, 0, 0, &end);
             d->font("Helvetica", "Text of row 0000", &small, 0, 6, 1, 0, 0, &end);
             d->font("Helvetica", "tiny", &small, 0, 1.5, 1, 0, 0, &end);
         }},
    };
    const int screen = DefaultScreen(dpy);
    const Pixmap ref = XCreatePixmap(dpy, RootWindow(dpy, screen), width, height,
                                     static_cast<unsigned>(GetParam()));
    for (const auto& k : cases) {
        // Drawn without a capture, as a drawing of the objects does.
        d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(ref)), gc, 1.0);
        start_drawing(d);
        k.draw();
        d->flush_lines();
        grs_line_state left = d->line_state();
        left.drawable = pixmap;

        // Drawn again captured, into the other pixmap.
        d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
        start_drawing(d);
        std::vector<grs_line_run> runs;
        const Captured got = capture(d, dpy, &runs, k.draw);
        EXPECT_TRUE(got.complete) << k.what;
        EXPECT_EQ(got.sent, got.counted) << k.what << ": the runs account for every request";
        XSync(dpy, False);
        EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0) << k.what << ": drawn while captured";

        // The runs replayed onto a cleared pixmap under another pen.
        d->set_display_widths(255);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        d->set_pen(1, 0.35, 0x808080, 0, 0);
        for (const grs_line_run& run : runs) d->draw_run(run);
        d->flush_lines();
        XSync(dpy, False);
        EXPECT_EQ(pixels_differing(dpy, pixmap, ref, width, height), 0) << k.what << ": drawn again from the runs";
        EXPECT_TRUE(d->line_state() == left) << k.what << ": the GC left as the drawing left it";
        XGCValues v{};
        ASSERT_TRUE(XGetGCValues(dpy, gc, GCForeground | GCLineWidth, &v));
        EXPECT_EQ(v.foreground, left.foreground) << k.what;
        EXPECT_EQ(v.line_width, left.line_width) << k.what;
    }
    XFreePixmap(dpy, ref);
    EXPECT_EQ(screen_x_errors(), 0);
}

TEST_P(ScreenBatching, WhatTheRunsCannotHoldLeavesTheCaptureIncompleteOrUncounted)
{
    const Point c{160.3, 120.4}, p{40, 40}, q{260, 60};
    const Point zig[] = {{12, 12}, {80.4, 40.2}, {30, 90}};
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"a dashed polyline", [&] {
             d->set_pen(2, 0.35, 0x0000FF, 0, 0);
             d->polyline(zig, 3);
         }},
        {"a filled circle", [&] { d->fill_arc(&c, 30, 1); }},
        {"a wide arc", [&] {
             d->set_display_widths(0);
             d->set_pen(1, 3.0, 0x00FF00, 0, 0);
             d->arc_3p(&c, &p, &q);
         }},
        {"a cross point", [&] { d->point(&p, 0, 3); }},
        {"a stipple", [&] {
             d->set_fill_style(1, 255, 0);
             d->line(&c, &p);
             d->set_fill_style(-1, 0, 0);
         }},
    };
    for (const auto& k : cases) {
        d->set_draw_points(255);
        start_drawing(d);
        std::vector<grs_line_run> runs;
        const Captured got = capture(d, dpy, &runs, k.draw);
        EXPECT_FALSE(got.complete && got.sent == got.counted) << k.what;
    }
    EXPECT_EQ(screen_x_errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenBatching, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "depth" + std::to_string(i.param);
                         });

}  // namespace
