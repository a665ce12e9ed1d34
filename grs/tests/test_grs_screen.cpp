// The screen drivers drawing into pixmaps on the test X servers (depth 8
// PseudoColor and depth 24 TrueColor), read back with XGetImage.
#include "screen_fixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "grs/grs_deferred.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();

using ScreenPixels = ScreenFixture;

TEST_P(ScreenPixels, HorizontalLineCoversItsPixelsAndNoOthers)
{
    const Point a{10, 20}, b{50, 20};
    d->line(&a, &b);
    grab();
    for (int x = 10; x <= 50; ++x) EXPECT_TRUE(ink(x, 20)) << x;
    for (const auto& [x, y] : {std::pair{9, 20}, {51, 20}, {30, 19}, {30, 21}})
        EXPECT_FALSE(ink(x, y)) << x << "," << y;
    // Both end points are drawn, so 10 to 50 makes 41 pixels. The total also rules out ink at
    // places the loops above did not look at.
    EXPECT_EQ(ink_count(), 41);
}

TEST_P(ScreenPixels, FilledRectangleGrowsUpwardFromItsCorner)
{
    // Mirror kind 0: the corner is the lower left one on the screen.
    const Point corner{100, 60};
    // The right and bottom edges belong to the figure: a width of 20 and a height of 10 cover 21
    // columns, 100 to 120, and 11 rows, 50 to 60.
    d->fill_rectangle(&corner, 20, 10, 255);
    grab();
    EXPECT_EQ(ink_count(), 21 * 11);
    for (const auto& [x, y] : {std::pair{100, 50}, {120, 50}, {100, 60}, {120, 60}})
        EXPECT_TRUE(ink(x, y)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{99, 55}, {121, 55}, {110, 49}, {110, 61}})
        EXPECT_FALSE(ink(x, y)) << x << "," << y;
}

TEST_P(ScreenPixels, LinesBeyondTheSixteenBitRangeAreClippedNotWrapped)
{
    // Crosses the whole pixmap: clipped to +-30000 before conversion.
    const Point a{-50000, 30}, b{50000, 30};
    d->line(&a, &b);
    // Wholly left of x = 0 (and wholly below y = 30000): nothing at all.
    const Point c{-70000, 40}, e{-65536 + 100, 40};
    // Wrapped to 16 bits, x = -70000 would become -4464 and -65436 would become 100, so the line
    // would show in row 40 up to column 100. The loop below finds that row empty.
    d->line(&c, &e);
    const Point f{100, 40000}, g{200, 40000 + 65536};
    d->line(&f, &g);
    // A polyline with one far vertex goes segment by segment.
    const Point poly[3] = {{10, 100}, {100000, 100}, {10, 110}};
    // The first segment must fill row 100 to the right edge although its end is far outside, and
    // the last vertex (10, 110) shows that the way back is drawn too.
    d->polyline(poly, 3);
    grab();
    for (int x = 0; x < width; ++x) {
        EXPECT_TRUE(ink(x, 30)) << x;
        EXPECT_FALSE(ink(x, 40)) << x;
    }
    for (int x = 10; x < width; ++x) EXPECT_TRUE(ink(x, 100)) << x;
    EXPECT_TRUE(ink(10, 110));
}

TEST_P(ScreenPixels, PolygonsWithFarVerticesAreCutNotWrapped)
{
    // Vertices beyond 32767 would wrap in 16 bits (relative steps too, as
    // the server adds them in 16 bits): the polygon is cut to the range.
    const Point steps[4] = {{10, 100}, {20000, 100}, {35000, 130}, {10, 130}};
    // The vertex at 35000 would wrap to -30536 and pull the right side of the polygon to the left
    // of the pixmap. The pixel (300, 120), far to the right but inside the true shape, tells the
    // two apart.
    d->fill_polygon(steps, 4, 0);
    const Point far[3] = {{10, 180}, {50000, 180}, {10, 230}};
    d->fill_polygon(far, 3, 0);
    // Wholly beyond the range: nothing.
    const Point gone[3] = {{40000, 10}, {50000, 10}, {45000, 20}};
    d->fill_polygon(gone, 3, 0);
    grab();
    EXPECT_TRUE(ink(50, 115));
    EXPECT_TRUE(ink(300, 120));
    EXPECT_FALSE(ink(5, 115));
    EXPECT_FALSE(ink(300, 135));
    EXPECT_TRUE(ink(30, 190));
    EXPECT_TRUE(ink(10, 228));
    EXPECT_FALSE(ink(300, 235));
    EXPECT_FALSE(ink(5, 200));
    // The two visible polygons start at rows 100 and 180. Only the one beyond the range has rows
    // above 90, so any ink here would come from it.
    int top_rows = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < width; ++x) top_rows += ink(x, y);
    EXPECT_EQ(top_rows, 0);
}

TEST_P(ScreenPixels, DashesStartWithTheirFirstLength)
{
    d->set_pen(2, 0.35, 0x000000, 0, 0);  // 16 on, 16 off
    const Point a{10, 50}, b{200, 50};
    d->line(&a, &b);
    d->set_pen(5, 0.35, 0x000000, 0, 0);  // 4 on, 4 off
    const Point c{10, 60}, e{200, 60};
    d->line(&c, &e);
    grab();
    // The pattern starts at the line's first point: 16 pixels on are 10 to 25, 16 off are 26 to
    // 41, and 42 begins the next dash. Style 5 must start afresh with its own line, with 10 to 13
    // on and 14 to 17 off.
    for (int x = 10; x < 26; ++x) EXPECT_TRUE(ink(x, 50)) << x;
    for (int x = 26; x < 42; ++x) EXPECT_FALSE(ink(x, 50)) << x;
    EXPECT_TRUE(ink(42, 50));
    for (int x = 10; x < 14; ++x) EXPECT_TRUE(ink(x, 60)) << x;
    for (int x = 14; x < 18; ++x) EXPECT_FALSE(ink(x, 60)) << x;
}

TEST_P(ScreenPixels, ColoursComeFromTheDisplaysColourTable)
{
    const struct {
        int32_t word;
        rgb expected;
    } cases[] = {
        {0xFF0000, {255, 0, 0}},
        {0x0000FF, {0, 0, 255}},
        {0xCC3232, {0xCC, 0x32, 0x32}},
        // Not a numbered colour: shown as the nearest one.
        {0x808080, {0xBE, 0x96, 0x64}},
    };
    int y = 10;
    for (const auto& c : cases) {
        d->color(c.word);
        const Point a{10, static_cast<double>(y)}, b{60, static_cast<double>(y)};
        d->line(&a, &b);
        y += 10;
    }
    grab();
    y = 10;
    // Walks the cases in the order and with the step of the drawing loop, so y finds the line of
    // the same colour. The last case reads back as 190, 150, 100 in place of the grey 128.
    for (const auto& c : cases) {
        EXPECT_EQ(at(30, y), c.expected) << std::hex << c.word;
        y += 10;
    }
}

TEST_P(ScreenPixels, HidingColoursDrawWithOrAndOthersCopy)
{
    XGCValues v{};
    // Of the bits in the top byte, the one of value 4 separates these cases: 0x04 and 0x07 have it
    // and draw with OR, 0x00 and 0x02 lack it and copy.
    for (const auto& [word, function] : {std::pair{0x04FF0000, GXor}, {0x07000080, GXor},
                                         {0x00FF0000, GXcopy}, {0x02FF0000, GXcopy}}) {
        d->color(word);
        XGetGCValues(dpy, gc, GCFunction, &v);
        EXPECT_EQ(v.function, function) << std::hex << word;
    }
    // A background pen draws in the GC's background whatever the colour.
    d->set_pen(1, 0.35, 0xFF0000, 0, 255);
    XGetGCValues(dpy, gc, GCForeground | GCBackground, &v);
    // The pen was given red, so equal pixels mean that the background flag, the last argument of
    // set_pen, overrode the colour.
    EXPECT_EQ(v.foreground, v.background);
    d->set_pen(1, 0.35, 0, 0, 0);
}

TEST_P(ScreenPixels, AContextChangedBesideTheDriverIsReadAgainWhenForgottenOrBound)
{
    const int screen = DefaultScreen(dpy);
    XGCValues v{};
    // The driver remembers what it last sent to the context and may skip a repeated colour.
    // Whoever changes the context directly must call grs_screen_forget_gc or bind the drawable
    // again, or the driver goes on trusting its old values.
    d->color(0xFF0000);
    XGetGCValues(dpy, gc, GCForeground, &v);
    const unsigned long red = v.foreground;
    // If red had the pixel value of white, the foreground changes below would alter nothing and
    // the test would prove nothing.
    ASSERT_NE(red, WhitePixel(dpy, screen));
    // Changed by someone else, then forgotten: the same colour is sent again.
    XSetForeground(dpy, gc, WhitePixel(dpy, screen));
    grs_screen_forget_gc(gc);
    d->color(0xFF0000);
    XGetGCValues(dpy, gc, GCForeground | GCFunction, &v);
    EXPECT_EQ(v.foreground, red);
    // Bound again after the change: read afresh as well.
    XSetForeground(dpy, gc, WhitePixel(dpy, screen));
    XSetFunction(dpy, gc, GXxor);
    // An X pixmap is an integer id, so it travels through the pointer parameter by way of
    // uintptr_t.
    d->set_drawable(dpy, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)), gc, 1.0);
    d->color(0xFF0000);
    XGetGCValues(dpy, gc, GCForeground | GCFunction, &v);
    EXPECT_EQ(v.foreground, red);
    // Red is a copying colour, so the XOR set from outside must give way to copy along with the
    // foreground.
    EXPECT_EQ(v.function, GXcopy);
    // A background changed beside the driver is what blanking paints.
    d->color(0x0000FF);
    const Point corner{20, 80};
    d->fill_rectangle(&corner, 60, 60, 255);
    XSetBackground(dpy, gc, red);
    grs_screen_forget_gc(gc);
    const Point quad[4] = {{30, 30}, {50, 30}, {50, 50}, {30, 50}};
    // The blanked square from 30 to 50 lies inside the blue one from 20 to 80. (40, 40) therefore
    // shows the new red background and (25, 25) the untouched blue.
    d->blank_quad(quad);
    d->flush_blank_quads();
    grab();
    EXPECT_EQ(at(40, 40), (rgb{255, 0, 0}));
    EXPECT_EQ(at(25, 25), (rgb{0, 0, 255}));
    // Puts the white background back, and once more tells the driver that the context was changed
    // without it.
    XSetBackground(dpy, gc, WhitePixel(dpy, screen));
    grs_screen_forget_gc(gc);
}

TEST_P(ScreenPixels, TheColourSetLastIsLookedUpAgainAfterAColourChange)
{
    if (GetParam() != 24) GTEST_SKIP() << "the pixels of the true-colour mode";
    XGCValues v{};
    d->color(0x0000FF);
    XGetGCValues(dpy, gc, GCForeground, &v);
    const unsigned long shared = v.foreground;
    // Without the true-colour translation the pixel is the table's own.
    col_set_true_color_mode(false);
    const unsigned long own = table->get_x_pixel(0x0000FFu);
    // The two pixel values must differ, or keeping the old one would go unnoticed below. The
    // driver is then given the colour it already has, so it has to notice the change of mode by
    // itself.
    ASSERT_NE(own, shared);
    d->color(0x0000FF);
    XGetGCValues(dpy, gc, GCForeground, &v);
    EXPECT_EQ(v.foreground, own);
    // The mode is set by a free function and belongs to no driver, so it must be switched back on
    // before the test ends.
    col_set_true_color_mode(true);
    d->color(0x0000FF);
    XGetGCValues(dpy, gc, GCForeground, &v);
    EXPECT_EQ(v.foreground, shared);
}

TEST_P(ScreenPixels, BlankingPaintsTheBackgroundAndRestoresThePen)
{
    const Point corner{20, 120};
    d->fill_rectangle(&corner, 100, 100, 255);
    const Point quad[4] = {{40, 40}, {80, 40}, {80, 80}, {40, 80}};
    // The fill covers 20 to 120 both ways. The square clears 40 to 80 and the small circle a
    // radius of 10 round (100, 100), so (100, 112) keeps its ink. If the circle of radius 1000
    // were not refused, it would wipe out (100, 30) as well.
    d->blank_quad(quad);
    const Point c{100, 100};
    d->blank_circle(&c, 10);
    const Point huge{100, 30};
    d->blank_circle(&huge, 1000);  // refused: a blank circle is small
    const Point a{0, 10}, b{10, 10};
    // Blanking paints in the background colour. This line lies outside the filled area and shows
    // only if the pen's own colour is back in place.
    d->line(&a, &b);
    grab();
    EXPECT_FALSE(ink(60, 60));
    EXPECT_FALSE(ink(100, 100));
    EXPECT_TRUE(ink(30, 30));
    EXPECT_TRUE(ink(100, 112));
    EXPECT_TRUE(ink(5, 10)) << "the pen after blanking";
    EXPECT_TRUE(ink(100, 30));
}

TEST_P(ScreenPixels, HighlightedFillsUseTheCheckerboardStipple)
{
    d->set_fill_style(2, 255, 0);
    d->set_highlight(0);  // keeps the stipple; markers below stay plain
    const Point corner{10, 40};
    d->fill_rectangle(&corner, 7, 7, 255);
    grab();
    for (int y = 33; y <= 40; ++y)
        for (int x = 10; x <= 17; ++x) EXPECT_EQ(ink(x, y), (x + y) % 2 == 0) << x << "," << y;
    // A solid pen returns the fill to solid.
    d->set_pen(1, 0.35, 0, 0, 0);
    d->fill_rectangle(&corner, 3, 3, 255);
    grab();
    // 11 + 38 is odd, so the stipple left this pixel empty and only a solid fill can have set it.
    EXPECT_TRUE(ink(11, 38));
}

TEST_P(ScreenPixels, CirclesStayRoundAcrossTheArcAndChordSizes)
{
    // One X arc; a chord polygon of about one pixel's deviation; chords in
    // drawing coordinates far beyond the 16-bit range. Each passes through
    // the pixel (160, 120) at the left of its circle.
    const struct {
        double r;
    } cases[] = {{50}, {999.9}, {1000}, {20000}, {5e6}, {1e9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        // Adding r to the centre keeps the left-most point at x = 160 for all radii. Even at 1e9
        // the centre 1000000160 is exact in a double, so the test loses nothing before the driver
        // starts.
        const Point centre{160 + c.r, 120};
        d->fill_arc(&centre, c.r, 0);
        // The checks for missing ink rely on open() having given an empty pixmap, since the same
        // one serves all radii.
        grab();
        bool near = false;
        for (int y = 118; y <= 122; ++y)
            for (int x = 158; x <= 162; ++x) near = near || ink(x, y);
        EXPECT_TRUE(near);
        EXPECT_FALSE(ink(150, 120));
        EXPECT_FALSE(ink(170, 120)) << "inside an outline";
    }
}

TEST_P(ScreenPixels, ChordCirclesFillOnlyWhenEveryVertexFits)
{
    const struct {
        double cy, r;
        bool filled_inside;
    } cases[] = {
        {10100, 10000, true},   // all vertices fit: filled
        {20100, 20000, false},  // the bottom is beyond 30000: outline runs only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        // Both circles have their top at y = 100. The first reaches down to 10100 + 10000 = 20100
        // and fits; the second reaches 40100, beyond 30000.
        const Point centre{160, c.cy};
        d->fill_arc(&centre, c.r, 255);
        grab();
        EXPECT_TRUE(ink(160, 100) || ink(160, 101));
        // 50 pixels below the top is well inside either circle, so ink here means that it was
        // filled and not just outlined.
        EXPECT_EQ(ink(160, 150), c.filled_inside);
    }
}

TEST_P(ScreenPixels, ArcsRunCounterClockwiseOnTheScreen)
{
    // From +x to -y in drawing angles: the upper right quarter on screen.
    for (double r : {40.0, 2000.0, 6e6}) {
        SCOPED_TRACE(r);
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        // The arc's end, its top, at (160, 80).
        const Point c{160, 80 + r};
        const Point s{c.x + r, c.y}, e{c.x, c.y - r};
        d->arc_3p(&c, &s, &e);
        grab();
        // For r = 40 the root is 0 and this is the arc's start at (200, 120). For r = 2000 it is
        // 2080 - 1999.6 = 80.4, nearly level with the top. The same height on the left, at x =
        // 120, belongs to the next quarter and must stay empty.
        const double y40 = c.y - std::sqrt(r * r - 1600);  // 40 pixels beside the top
        auto near_ink = [&](double px, double py) {
            for (int y = -2; y <= 2; ++y)
                for (int x = -2; x <= 2; ++x) {
                    const int ix = static_cast<int>(std::lround(px)) + x;
                    const int iy = static_cast<int>(std::lround(py)) + y;
                    // The search square can reach past the pixmap, so the bounds are tested before
                    // a pixel is read.
                    if (ix >= 0 && iy >= 0 && ix < width && iy < height && ink(ix, iy))
                        return true;
                }
            return false;
        };
        EXPECT_TRUE(near_ink(160, 80)) << "the end point of the arc";
        EXPECT_TRUE(near_ink(200, y40)) << "before its end";
        EXPECT_FALSE(near_ink(120, y40)) << "beyond its end";
    }
}

TEST_P(ScreenPixels, ArcAnglesBeyondOneTurnAreNotWrappedIn16Bits)
{
    constexpr double turn = 6.283185307179586;
    const Point c{100, 120};
    // Three turns on: starts at +x, not 56 degrees further.
    d->arc_angles(&c, 40, 3 * turn, turn / 4);
    const Point c2{220, 120};
    // A sweep of 65636 X units is more than a turn, not 100 units.
    d->arc_angles(&c2, 40, 0, 65636 * turn / 23040);
    grab();
    EXPECT_TRUE(ink(140, 120) || ink(140, 119));
    EXPECT_TRUE(ink(100, 80) || ink(101, 80));
    EXPECT_FALSE(ink(60, 120));
    EXPECT_TRUE(ink(180, 120) || ink(181, 120)) << "the far side of the full turn";
    EXPECT_TRUE(ink(220, 160) || ink(220, 159));
}

TEST_P(ScreenPixels, MirroredArcAnglesRunTheOtherWay)
{
    // Mirror kind 1 turns start and sweep: from -0 over -pi/2, the lower
    // right quarter on screen.
    const double m[9] = {1, 0, 0, 0, -1, 240, 0, 0, 1};
    d->open(nullptr, 0, 0, m, 1, 1, 0, nullptr);
    const Point c{100, 120};
    // The matrix maps y to 240 - y, so the centre at y = 120 stays where it is. The arc still
    // starts at (140, 120) but now goes down to (100, 160), and the upper quarter that the same
    // call gives without mirroring stays empty.
    d->arc_angles(&c, 40, 0, 1.5707963267948966);
    grab();
    EXPECT_TRUE(ink(140, 120) || ink(139, 120) || ink(140, 121));
    EXPECT_TRUE(ink(100, 160) || ink(100, 159) || ink(101, 160));
    EXPECT_FALSE(ink(100, 80));
    EXPECT_FALSE(ink(60, 120));
}

TEST_P(ScreenPixels, TextsAreStrokedInTheirBoxAndReportTheirEnd)
{
    const Point pos{20, 100};
    Point end{-1, -1};
    d->font("Helvetica", "HH", &pos, 0, 30, 1, 0, 0, &end);
    grab();
    // The width is measured for height 1 and scaled by 30. The reported end lies a further 0.16 of
    // the height, 4.8 here, beyond the last letter, so that a following text keeps its distance.
    const double L = grs_font_text_width("Helvetica", "HH") * 30;
    EXPECT_NEAR(end.x, 20 + L + 0.16 * 30, 1e-9);
    EXPECT_DOUBLE_EQ(end.y, 100);
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The text stands on y = 100 and is 30 high, so it spans rows 70 to 100; the box
            // allows 2 pixels more on each side for rounding and stroke width.
            const bool in_box = x >= 18 && x <= 22 + L && y >= 68 && y <= 102;
            (in_box ? inside : outside) += ink(x, y);
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_P(ScreenPixels, TinyTextsAreABaselineAndHugeOnesNothing)
{
    const Point pos{20, 50};
    Point end{-1, -1};
    d->font("Helvetica", "Wide text", &pos, 0, 1.5, 1, 0, 0, &end);
    const double L = grs_font_text_width("Helvetica", "Wide text") * 1.5;
    grab();
    // At height 1.5 the letters are replaced by a line along the base line, one pixel longer than
    // the rounded width because both ends count. The end point is still reported as for a normal
    // text.
    EXPECT_EQ(ink_count(), static_cast<int>(std::lround(L)) + 1);
    EXPECT_TRUE(ink(20, 50));
    EXPECT_NEAR(end.x, 20 + L + 0.16 * 1.5, 1e-9);

    Point untouched{-7, -7};
    // Height 31000 is beyond the range of 30000. Neither call may draw or write the end point, so
    // the ink count stays that of the small text, which is still in the pixmap.
    d->font("Helvetica", "Tall", &pos, 0, 31000, 1, 0, 0, &untouched);
    d->text_background("Helvetica", "Tall", &pos, 0, 31000, 1, 0, 0, &untouched, 0.2, 0.1);
    grab();
    EXPECT_EQ(ink_count(), static_cast<int>(std::lround(L)) + 1);
    EXPECT_EQ(untouched.x, -7);
    EXPECT_EQ(untouched.y, -7);
}

TEST_P(ScreenPixels, TextBackgroundBlanksTheBoxBehindTheText)
{
    const Point corner{0, 239};
    d->fill_rectangle(&corner, 319, 239, 255);
    const Point pos{40, 120};
    d->text_background("Helvetica", "Box", &pos, 0, 20, 1, 0, 0, nullptr, 0.25, 0.1);
    grab();
    // At height 20 the second margin of 0.1 is 2 pixels. Column 36 is 4 left of the text and row
    // 96 is 4 above its top at 100, so both keep their ink. Row 123 is within 0.25 * 20 = 5 pixels
    // below the base line and is cleared.
    const double L = grs_font_text_width("Helvetica", "Box") * 20;
    EXPECT_FALSE(ink(40, 110));
    EXPECT_FALSE(ink(static_cast<int>(40 + L), 104));
    EXPECT_FALSE(ink(40, 123)) << "the descent";
    EXPECT_TRUE(ink(36, 110)) << "beyond the margin";
    EXPECT_TRUE(ink(40, 96)) << "above the margin";
}

TEST_P(ScreenPixels, RecordedPrimitivesAreDrawnWhenFlushed)
{
    d->set_recording(255);
    const Point a{10, 10}, b{100, 10};
    d->line_deferred(&a, &b);
    const Point pos{20, 100};
    // The queue is reached through a free function and may hold quads from elsewhere, so the count
    // is compared with its earlier value and not with zero.
    const std::size_t quads = grs_deferred_count().blank_quads;
    d->text_background("Helvetica", "Box", &pos, 0, 20, 1, 0, 0, nullptr, 0.25, 0.1);
    EXPECT_EQ(grs_deferred_count().blank_quads, quads + 1);
    grab();
    EXPECT_EQ(ink_count(), 0);
    // Recording is switched off before the queues are emptied. The background quads go first and
    // the lines after them, so that a line crossing a text box would not be blanked.
    d->set_recording(0);
    d->flush_blank_quads();
    d->flush_lines();
    grab();
    EXPECT_TRUE(ink(50, 10));
    EXPECT_EQ(grs_deferred_count().lines, 0u);
}

TEST_P(ScreenPixels, HighlightWidensMonochromeLinesAndRecoloursColourOnes)
{
    d->set_use_colors(0);
    // The fourth argument highlights. Without colours the line becomes 3 pixels wide and red gives
    // way to the default foreground; with colours the width stays 0, the thin X line, and colour
    // number 7 replaces the blue.
    d->set_pen(1, 0.35, 0xFF0000, 255, 0);
    XGCValues v{};
    XGetGCValues(dpy, gc, GCLineWidth | GCForeground, &v);
    EXPECT_EQ(v.line_width, 3);
    EXPECT_EQ(v.foreground, d->get_default_foreground());
    d->set_use_colors(255);
    d->set_pen(1, 0.35, 0x0000FF, 255, 0);
    XGetGCValues(dpy, gc, GCLineWidth | GCForeground, &v);
    EXPECT_EQ(v.line_width, 0);
    const Point a{10, 10}, b{100, 10};
    d->line(&a, &b);
    grab();
    uint32_t w = 0;
    // An assertion, because w is taken apart into red, green and blue below and would hold only
    // its zero if the lookup failed.
    ASSERT_TRUE(col_get_color_by_number(7, &w));
    EXPECT_EQ(at(50, 10), (rgb{static_cast<int>(w >> 16 & 0xFF), static_cast<int>(w >> 8 & 0xFF),
                               static_cast<int>(w & 0xFF)}));
    d->set_pen(1, 0.35, 0, 0, 0);
}

TEST_P(ScreenPixels, LineStylesSetTheGcDashesOnlyWhenNeeded)
{
    d->set_display_widths(0);
    d->set_line_style(3);
    d->set_line_width(1.0);  // one pixel: the thin line
    XGCValues v{};
    XGetGCValues(dpy, gc, GCLineWidth | GCLineStyle | GCCapStyle, &v);
    EXPECT_EQ(v.line_width, 0);
    EXPECT_EQ(v.line_style, LineOnOffDash);
    d->set_line_style(1);
    XGetGCValues(dpy, gc, GCLineStyle | GCCapStyle, &v);
    EXPECT_EQ(v.line_style, LineSolid);
    EXPECT_EQ(v.cap_style, CapRound);

    // A user style: lengths in tenths of millimetres at the display's density.
    const double lengths[2] = {50.0, 50.0};
    const int32_t id = grs_dashes().add(2, lengths);
    d->set_pen(id, 0.35, 0, 0, 0);
    // 50 tenths of a millimetre are 5 mm, times the display's pixels per millimetre: at a scale of
    // 4, for example, a dash of 20 pixels. The dash starts at x = 10, so 10 + on - 1 is its last
    // pixel and 10 + on the first of the gap.
    const int32_t on = static_cast<int32_t>(std::lround(50 * 0.1 * d->get_device_scale()));
    ASSERT_GT(on, 1);
    EXPECT_EQ(d->get_user_dash_style(), id);
    EXPECT_EQ(d->get_dash_count(100), 2);
    const Point a{10, 10}, b{300, 10};
    d->line(&a, &b);
    grab();
    EXPECT_TRUE(ink(10 + on - 1, 10));
    EXPECT_FALSE(ink(10 + on, 10));
    // Lengths beyond a byte give solid lines rather than wrapped dashes.
    const double long_dashes[2] = {1e6, 1.0};
    const int32_t too_long = grs_dashes().add(2, long_dashes);
    d->set_line_style(too_long);
    // A style that cannot be expressed as X dashes reports no dashes, and the context falls back
    // to solid lines.
    EXPECT_EQ(d->get_dash_count(100), 0);
    XGetGCValues(dpy, gc, GCLineStyle, &v);
    EXPECT_EQ(v.line_style, LineSolid);
    d->set_display_widths(255);
    d->set_pen(1, 0.35, 0, 0, 0);
}

TEST_P(ScreenPixels, BadNumbersDrawNothingAndRaiseNoXErrors)
{
    const Point nan_p{nan_value, 10}, inf_p{inf_value, -inf_value}, ok{50, 50};
    const Point big{1e300, 1e300};
    // One good corner among bad ones: a single corner that cannot be converted must suppress the
    // whole figure, not just the edges that touch it.
    const Point poly[3] = {ok, nan_p, inf_p};
    Point end{0, 0};
    const struct {
        const char* what;
        // The functions hold references to the local points and run in the loop below, so those
        // points must stay in scope until it ends.
        std::function<void()> draw;
    } cases[] = {
        {"line to NaN", [&] { d->line(&nan_p, &ok); }},
        {"line to infinity", [&] { d->line(&inf_p, &ok); }},
        {"line far out", [&] { d->line(&big, &inf_p); }},
        {"polyline", [&] { d->polyline(poly, 3); }},
        {"polygon", [&] { d->fill_polygon(poly, 3, 2); }},
        {"negative count", [&] { d->fill_polygon(poly, -4, 2); }},
        {"triangle", [&] { d->triangle(&nan_p, &ok, &big, 255); }},
        {"rectangle", [&] { d->fill_rectangle(&ok, nan_value, 10, 255); }},
        {"NaN radius", [&] { d->fill_arc(&ok, nan_value, 255); }},
        {"NaN centre", [&] { d->fill_arc(&nan_p, 20, 255); }},
        {"infinite radius", [&] { d->fill_arc(&ok, inf_value, 0); }},
        {"NaN start", [&] { d->arc_angles(&ok, 20, nan_value, 1); }},
        {"NaN sweep", [&] { d->arc_angles(&ok, 20, 0, nan_value); }},
        {"NaN sweep, chords", [&] { d->arc_angles(&ok, 2000, 0, nan_value); }},
        {"infinite sweep", [&] { d->arc_angles(&ok, 2e7, 0, inf_value); }},
        {"NaN arc start", [&] { d->arc_sweep(&ok, &nan_p, 1); }},
        {"arc without extent", [&] { d->arc_3p(&ok, &ok, &ok); }},
        {"marker", [&] { d->point(&nan_p, 1, 3); }},
        {"blank circles", [&] {
             d->blank_circle(&ok, nan_value);
             d->blank_circle(&ok, -5);
         }},
        {"text angle", [&] { d->font("Helvetica", "x", &ok, nan_value, 10, 1, 0, 0, &end); }},
        {"text height", [&] { d->font("Helvetica", "x", &ok, 0, nan_value, 1, 0, 0, &end); }},
        {"no text", [&] { d->font(nullptr, nullptr, &ok, 0, 10, 1, 0, 0, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening before a case starts from an empty pixmap and a plain transformation, so ink
        // found afterwards belongs to that case alone.
        d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        c.draw();
        grab();
        EXPECT_EQ(ink_count(), 0);
    }
    // A text of NaN slant and width factor is drawn upright at its width.
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->font("Helvetica", "xy", &ok, 0, 10, 1, 0, 0, nullptr);
    grab();
    const int upright = ink_count();
    EXPECT_GT(upright, 10);
    d->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    d->font("Helvetica", "xy", &ok, 0, 10, nan_value, nan_value, 0, &end);
    grab();
    // Equal ink counts show that NaN acts like the neutral values, slant 0 and width factor 1,
    // where a NaN position, angle or height suppresses the text.
    EXPECT_EQ(ink_count(), upright);
    // A singular transformation maps everything onto the pixel (0, 0).
    const double zero[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    d->open(nullptr, -1, -1, zero, 0, 0, 0, nullptr);
    const Point p1{50, 50}, p2{60, 70};
    d->line(&p1, &p2);
    d->fill_arc(&p1, 10, 255);
    d->font("Helvetica", "x", &p1, 0, 10, 1, 0, 0, nullptr);
    d->set_line_width(nan_value);
    d->set_transform(nullptr, 1, 0);
    grab();
    // Drawing into the single pixel (0, 0) is allowed but not required, so it is taken out of the
    // count before comparing with zero.
    EXPECT_EQ(ink_count() - (ink(0, 0) ? 1 : 0), 0);
}

TEST_P(ScreenPixels, ADetachedDriverDrawsNothingAndAnswersZeroSizes)
{
    // This driver has no display, drawable or context, so its calls must stop before they reach X.
    // The fixture's driver is asked for its size at the end to show that the loose one did not
    // disturb it.
    grs_screen_rec loose("screen_detached_test");
    EXPECT_EQ(loose.get_width(), 0.0);
    EXPECT_EQ(loose.get_height(), 0.0);
    EXPECT_EQ(loose.get_device_scale(), 0.0);
    const Point a{1, 1}, b{5, 5};
    loose.set_pen(2, 0.35, 0xFF0000, 0, 0);
    loose.line(&a, &b);
    loose.fill_arc(&a, 3000, 255);
    loose.font("Helvetica", "x", &a, 0, 10, 1, 0, 0, nullptr);
    loose.open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
    EXPECT_EQ(d->get_width(), width);
    EXPECT_EQ(d->get_height(), height);
}

// The parameter is the display depth, which a test can ask for with GetParam. The function below
// turns it into a readable suffix such as depth24.
INSTANTIATE_TEST_SUITE_P(Depths, ScreenPixels, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "depth" + std::to_string(i.param);
                         });

TEST(ScreenRegistry, ElevenInstancesSelectScreenOutput)
{
    grs_register_drivers();
    grs_screen_devices();
    // The tests of one program share the selection, so the earlier device is noted here and
    // selected again by name at the end.
    grs_rec* previous = grs_set_device();
    for (const char* name : {"screen", "screen_0", "screen_5", "screen_9"}) {
        grs_rec* d = grs_set_device(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_STREQ(d->get_short_name(), "scr");
        EXPECT_FALSE(d->is_plot_format());
        EXPECT_TRUE(grs_output_to_screen);
    }
    // The screen drivers are separate objects with state of their own, not several names for one.
    EXPECT_NE(grs_screen_device("screen_3"), grs_screen_device("screen_4"));
    grs_set_device("postscript");
    EXPECT_FALSE(grs_output_to_screen);
    grs_set_device(previous->get_name());
}

TEST(ScreenConversions, RoundHalfAwayAndFailOutsideTheirRanges)
{
    const struct {
        double v;
        bool ok;
        int16_t stored;
    } cases[] = {{2.5, true, 3},       {-2.5, true, -3},        {30000.4, true, 30000},
                 {30000.5, false, 30000}, {-30001.4, true, -30001}, {-30001.5, false, -30001},
                 {nan_value, false, -30001}, {inf_value, false, 30000}, {-1e300, false, -30001}};
    // The range is tested after rounding: 30000.4 becomes 30000 and passes, while 30000.5 becomes
    // 30001 and fails. A failed conversion still stores a value, the nearer limit, and NaN stores
    // the lower one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        int16_t out = 0;
        EXPECT_EQ(round_to_short_coord(c.v, &out), c.ok);
        EXPECT_EQ(out, c.stored);
    }
    int32_t v = 0;
    // -0.6 rounds to -1, below the lower limit 0. For dashes 127.4 still rounds to 127, but 127.5
    // becomes 128 and is refused.
    EXPECT_FALSE(grs_screen_rec::to_extent(-0.6, &v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(grs_screen_rec::to_dash(127.4, &v));
    EXPECT_FALSE(grs_screen_rec::to_dash(127.5, &v));
    EXPECT_FALSE(grs_screen_rec::to_angle(3e9, &v));
    EXPECT_EQ(v, 2147483647);
}

// The conversions as first written, on std::round: the rounding without the
// library call must give the same value and answer for every input.
bool rounded_by_library(double v, double lo, double hi, int32_t* out)
{
    const double r = std::round(v);
    // Negated on purpose: a comparison with NaN is false, so NaN enters this branch and gets the
    // lower limit. Written as r < lo, it would slip past both tests and reach the cast, which is
    // undefined for NaN.
    if (!(r >= lo)) {
        *out = static_cast<int32_t>(lo);
        return false;
    }
    if (r > hi) {
        *out = static_cast<int32_t>(hi);
        return false;
    }
    *out = static_cast<int32_t>(r);
    return true;
}

TEST(ScreenConversions, EveryConversionAgreesWithLibraryRounding)
{
    const struct {
        const char* name;
        bool (*convert)(double, int32_t*);
        double lo, hi;
    } conversions[] = {
        {"coord", grs_screen_rec::to_coord, -30001, 30000},
        {"extent", grs_screen_rec::to_extent, 0, 30000},
        {"width", grs_screen_rec::to_width, 0, 30000},
        {"angle", grs_screen_rec::to_angle, -2147483647.0, 2147483647.0},
        {"dash", grs_screen_rec::to_dash, -127, 127},
        {"short", [](double v, int32_t* out) {
             int16_t s = 0;
             const bool ok = round_to_short_coord(v, &s);
             *out = s;
             return ok;
         }, -30001, 30000},
    };
    // Values that trip up rounding by adding a half and cutting off. 0.49999999999999994 is the
    // largest double below 0.5, yet adding 0.5 to it gives 1. The values near 4.5e15 lie where
    // doubles lose their fractions and such a sum is itself rounded.
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 0.49999999999999994, -0.49999999999999994,
                                  1.5, -1.5, 2.5, -2.5, 1e-300, -1e-300, 4503599627370495.5,
                                  4503599627370497.0, 1e300, -1e300, nan_value, -nan_value,
                                  inf_value, -inf_value, std::numeric_limits<double>::denorm_min()};
    // Each end of each range, its halves and their neighbours.
    for (const auto& c : conversions)
        for (double end : {c.lo, c.hi})
            for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
                const double v = end + d;
                // The nearest doubles on both sides of a boundary show whether the comparison
                // there is exact, for example that the last value below 30000.5 still passes.
                for (double w : {v, std::nextafter(v, -inf_value), std::nextafter(v, inf_value)})
                    values.push_back(w);
            }
    // Random values over several scales, and random halves.
    std::mt19937_64 random(20270101);
    // The generator has a fixed seed, so a failure comes back with the same values on the next
    // run.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (double scale : {1.0, 200.0, 40000.0, 3e9, 1e18})
        for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * scale);
    std::uniform_int_distribution<int64_t> whole(-40000, 40000);
    for (int i = 0; i < 20000; ++i) {
        const double half = static_cast<double>(whole(random)) + 0.5;
        for (double w : {half, std::nextafter(half, -inf_value), std::nextafter(half, inf_value)})
            values.push_back(w);
    }
    int wrong = 0;
    for (const auto& c : conversions)
        for (double v : values) {
            // The two start out different, so a conversion that forgets to store its result shows
            // up as a mismatch.
            int32_t want = 12345, got = 54321;
            const bool want_ok = rounded_by_library(v, c.lo, c.hi, &want);
            const bool got_ok = c.convert(v, &got);
            // The counter is raised only on a mismatch. Ten are printed in full and the rest only
            // counted, which keeps a broken conversion from flooding the output.
            if ((want_ok != got_ok || want != got) && ++wrong <= 10)
                ADD_FAILURE() << c.name << " of " << testing::PrintToString(v) << ": " << got << "/"
                              << got_ok << ", not " << want << "/" << want_ok;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(ScreenConversions, ASegmentRoundedAtOnceAgreesWithEachCoordinateConverted)
{
    // Every integer of the range with the values around its half, and the
    // values on either side of the range's ends, in each of the four places.
    std::vector<double> values = {0.49999999999999994, 0.5, -0.0, -1e-300, -0.4, -0.5,
                                  std::nextafter(30000.0, 1e9), 30000.5, 1e9, nan_value,
                                  inf_value, -inf_value};
    for (int k = 0; k <= 30000; ++k) {
        const double half = k + 0.5;
        for (double v : {double(k), half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), k + 0.3})
            values.push_back(v);
    }
    int wrong = 0;
    for (double v : values)
        for (int place = 0; place < 4; ++place) {
            // The other three coordinates are in range and have fractions, so the tested value
            // alone decides the answer while the rounding of its neighbours is checked as well.
            double c[4] = {17.2, 3.6, 250.5, 99.49};
            c[place] = v;
            XSegment s{};
            const bool ok = grs_round_segment({c[0], c[1]}, {c[2], c[3]}, &s);
            // This range is tested before rounding and is narrower than that of to_coord: -0.4 is
            // refused although it would round to 0, while -0.0 passes because it equals 0. Just
            // above 30000 is refused too.
            if (ok != (v >= 0.0 && v <= 30000.0) && ++wrong <= 5)
                ADD_FAILURE() << "range of " << testing::PrintToString(v) << " in place " << place;
            // On a refusal the contents of the segment are not specified, so they are not
            // compared.
            if (!ok) continue;
            const short got[4] = {s.x1, s.y1, s.x2, s.y2};
            for (int i = 0; i < 4; ++i) {
                int32_t want = 0;
                grs_screen_rec::to_coord(c[i], &want);
                if (got[i] != want && ++wrong <= 5)
                    ADD_FAILURE() << testing::PrintToString(c[i]) << " in place " << i << ": " << got[i]
                                  << ", not " << want;
            }
        }
    EXPECT_EQ(wrong, 0);
}

// A figure's corners rounded together: the answer and every coordinate as
// each converted alone, over every integer of the range, the halves and
// their neighbours, the ends, NaN and infinities in either coordinate, in
// figures where one bad corner sits among good ones.
TEST(ScreenConversions, AFiguresCornersRoundedTogetherAgreeWithEachCoordinateConverted)
{
    std::vector<double> values = {-0.0, -1e-300, -0.5, -0.49999999999999994, -30001.5, std::nextafter(-30001.5, 0.0),
                                  30000.5, std::nextafter(30000.5, 0.0), 1e9, -1e9, nan_value, inf_value, -inf_value};
    for (int k = -30002; k <= 30001; ++k) {
        const double half = k + 0.5;
        for (double v : {double(k), half, std::nextafter(half, -1e9), std::nextafter(half, 1e9), k + 0.3})
            values.push_back(v);
    }
    int wrong = 0;
    std::vector<Point> corners;
    std::vector<XPoint> got;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Figures of one to seven corners, the value as x and as y.
        const std::size_t n = 1 + i % 7;
        corners.assign(n, Point{12.5, -7.25});
        // Multiplying the index by 7919 pairs the value with an unrelated one from the list, so
        // the bad values meet good ones as well as each other.
        corners[i % n] = {values[i], values[(i * 7919) % values.size()]};
        // A second corner gets the value as y. With one or three corners it is the same corner,
        // whose y is then replaced: i = 9 gives n = 3 and corner 0 both times.
        corners[(i + 3) % n].y = values[i];
        got.assign(n, XPoint{});
        const bool ok = grs_round_points(corners.data(), got.data(), static_cast<int32_t>(n));
        bool want_ok = true;
        for (std::size_t c = 0; c < n; ++c) {
            int16_t x = 0, y = 0;
            const bool x_ok = round_to_short_coord(corners[c].x, &x);
            const bool y_ok = round_to_short_coord(corners[c].y, &y);
            want_ok = want_ok && x_ok && y_ok;
            // Corners that convert are compared even when another one fails, so the function must
            // round the whole figure and not stop at the first bad corner.
            if (x_ok && y_ok && (got[c].x != x || got[c].y != y) && ++wrong <= 5)
                ADD_FAILURE() << testing::PrintToString(corners[c].x) << ", " << testing::PrintToString(corners[c].y)
                              << ": " << got[c].x << ", " << got[c].y << ", not " << x << ", " << y;
        }
        if (ok != want_ok && ++wrong <= 5)
            ADD_FAILURE() << "answer " << ok << " for the figure with " << testing::PrintToString(values[i]);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScreenConversions, ClippingKeepsTheVisiblePartOfASegment)
{
    const struct {
        Point p, q, cp, cq;
    } cases[] = {
        {{-50000, 10}, {100, 10}, {-30000, 10}, {100, 10}},
        {{-50000, -40000}, {50000, 60000}, {-30000, -20000}, {20000, 30000}},
        {{10, 20}, {10.0005, 90000}, {10, 20}, {10.0005, 30000}},
        {{0, 0}, {100, 100}, {0, 0}, {100, 100}},
    };
    // In the second case y is x + 10000, so the line enters at x = -30000 with y = -20000 and
    // leaves at y = 30000 with x = 20000. In the third, exact interpolation would give x =
    // 10.00017; the expected 10.0005 shows that a nearly vertical segment keeps its x.
    for (const auto& c : cases) {
        Point p = c.p, q = c.q;
        grs_screen_rec::clip_to_range(&p, &q);
        EXPECT_NEAR(p.x, c.cp.x, 1e-6);
        EXPECT_NEAR(p.y, c.cp.y, 1e-6);
        EXPECT_NEAR(q.x, c.cq.x, 1e-6);
        EXPECT_NEAR(q.y, c.cq.y, 1e-6);
    }
    // The arguments are the smallest and largest corner. A box ending at x = -1 is wholly to the
    // left; one reaching x = 1 crosses the edge and must count as visible.
    EXPECT_NE(grs_screen_rec::box_outside({-5, 10}, {-1, 20}), 0);
    EXPECT_EQ(grs_screen_rec::box_outside({-5, 10}, {1, 20}), 0);
    // The first crossing with x = 0: the circle's left-most visible point.
    EXPECT_NEAR(grs_screen_rec::circle_start_angle({1000, 500}, 1200),
                std::atan2(std::sqrt(1200.0 * 1200.0 - 1e6), -1000.0), 1e-9);
    // A circle far from the visible area has no crossing to start from, and the angle falls back
    // to 0.
    EXPECT_EQ(grs_screen_rec::circle_start_angle({1e6, 1e6}, 10), 0.0);
}

}  // namespace
