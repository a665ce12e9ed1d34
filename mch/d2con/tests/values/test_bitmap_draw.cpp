// The drawing of a bitmap into a window, seen through a driver that keeps
// what it is asked to fill: the runs of a row, the rows of a quality, the
// reduction to the screen's resolution and the frames that are culled.

#include "rec_fixture.h"

#include "d2con_values/s_bitmap_draw.h"
#include "d2con_values/v_bitmap_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// One call of the driver with the colour set at that time. The corners are copied, since the
// caller's array need not outlive the call. Outlines are kept in the same form.
struct Filled {
    int32_t rgb;
    std::vector<Point> corners;
};

// Keeps fills and outlines apart and in the order of the calls. A fill takes the colour of the
// last color() call, or -1 if there was none.
class Recording_driver : public grs_rec {
public:
    Recording_driver() : grs_rec("recording", "rec", 0) {}
    void color(int32_t rgb) override { current = rgb; }
    void fill_polygon(const Point* pts, int32_t n, int32_t) override { fills.push_back({current, {pts, pts + n}}); }
    void polyline(const Point* pts, int32_t n) override { lines.push_back({current, {pts, pts + n}}); }
    int32_t current = -1;
    std::vector<Filled> fills;
    std::vector<Filled> lines;
};

// An image of the given rows (bottom up), colour index i grey i, placed in
// a world whose internal coordinates are window coordinates.
struct Picture {
    Picture(int width, int height, const std::vector<uint8_t>& pixels, double wmm)
    {
        Basic_colormap_entry colours[basic_colormap_size];
        for (int i = 0; i < basic_colormap_size; ++i)
            colours[i] = {i, static_cast<uint16_t>(i << 8), static_cast<uint16_t>(i << 8), static_cast<uint16_t>(i << 8)};
        b.options.set_base_image(reinterpret_cast<const char*>(pixels.data()), static_cast<int>(pixels.size()), colours);
        // The image and its size are in place before restore_base_image(), and the lightness is
        // taken from the finished image before apply_options() uses it. With the image's own
        // lightness the greys come out as given, which runs() relies on when it reads them back.
        b.width = width;
        b.height = height;
        b.restore_base_image();
        // The bitmap points into this object, so a Picture must not be copied or moved: the copy
        // would keep the address of the other one's world.
        b.world = &world;
        b.wmm = wmm;
        b.options.lightness = d2con_image_lightness(b);
        b.apply_options();
    }
    // Draws into a window of 100 x 100 pixels.
    bool draw(Recording_driver& driver, double size = 100)
    {
        // The projection hands the coordinates through unchanged, so wmm and ref can be read as
        // screen pixels.
        const D2con_bitmap_window window{&driver,
                                         [](const GDGVector& p, Point* w) {
                                             *w = {p.x, p.y};
                                             return true;
                                         },
                                         size, size};
        return d2con_bitmap_draw_pixels(b, window, false, false);
    }
    // Declared ahead of b, so the world outlives the bitmap that points to it.
    Rec_world world;
    D2con_bitmap_rec b;
};

// The fills after the background fill, as "rgb@x0,y0-x2,y2".
std::vector<std::string> runs(const Recording_driver& d)
{
    // Skips the first fill without looking at it, so this fits only a drawing with its background
    // on. The pictures are grey, so the lowest byte of the colour is enough; the corners 0 and 2
    // are opposite ones.
    std::vector<std::string> out;
    for (std::size_t i = 1; i < d.fills.size(); ++i) {
        const Filled& f = d.fills[i];
        out.push_back(std::to_string(f.rgb & 0xff) + "@" + std::to_string(std::lround(f.corners[0].x)) + "," +
                      std::to_string(std::lround(f.corners[0].y)) + "-" + std::to_string(std::lround(f.corners[2].x)) +
                      "," + std::to_string(std::lround(f.corners[2].y)));
    }
    return out;
}
}  // namespace

TEST(D2con_bitmap_draw, EqualPixelsOfARowAreOneQuadrilateralAndTheBackgroundIsLeftToTheFill)
{
    rec_register();
    // Rows bottom up; index 0 is the background (the corners' value).
    Picture p(4, 4,
              {0, 5, 5, 200,  //
               200, 200, 0, 0,  //
               0, 7, 7, 7,  //
               0, 0, 0, 0},
              40.0);
    Recording_driver d;
    ASSERT_TRUE(p.draw(d));
    ASSERT_FALSE(d.fills.empty());
    EXPECT_EQ(d.fills[0].corners.size(), 4u) << "the background fill of the frame";
    // Four pixels on a width of 40 make 10 units a pixel. In the lowest row the two pixels 5 span
    // x from 10 to 30 and 200 the rest up to 40. The zeros give no run, so the top row adds
    // nothing.
    EXPECT_EQ(runs(d), (std::vector<std::string>{"5@10,0-30,10", "200@30,0-40,10", "200@0,10-20,20", "7@10,20-40,30"}));

    p.b.options.draw_background = false;
    Recording_driver without;
    ASSERT_TRUE(p.draw(without));
    // The zeros are left out here too: just the fill of the frame is missing, and the four runs
    // remain.
    EXPECT_EQ(without.fills.size(), d.fills.size() - 1);
}

TEST(D2con_bitmap_draw, AQualityOfThreeDrawsEveryThirdRow)
{
    rec_register();
    std::vector<uint8_t> pixels(4 * 10, 9);
    for (int r = 0; r < 10; ++r)
        pixels[static_cast<std::size_t>(r) * 4] = 0;
    // These are the four corners of the 4 x 10 image. With them at 0 the background is 0, and what
    // is left of a row is one run of nines.
    pixels[0] = pixels[3] = pixels[36] = pixels[39] = 0;
    Picture p(4, 10, pixels, 40.0);
    p.b.options.quality = 3;
    Recording_driver d;
    ASSERT_TRUE(p.draw(d));
    std::vector<long> rows;
    // A pixel is 10 units high, so y / 10 is the row's number from the bottom.
    for (std::size_t i = 1; i < d.fills.size(); ++i)
        rows.push_back(std::lround(d.fills[i].corners[0].y / 10));
    EXPECT_EQ(rows, (std::vector<long>{0, 3, 6, 9}));
}

TEST(D2con_bitmap_draw, AnImageBelowFourFifthsOfAScreenPixelAPixelIsReducedByMajority)
{
    rec_register();
    // 4 x 4, background 0 in the corners; blocks of 2 x 2: {1,1,1,2} -> 1,
    // {3,4,5,6} -> 3 (the first), {0,0,0,0} -> the background, {7,7,0,8} -> 7.
    const std::vector<uint8_t> pixels = {0, 1, 3, 4,  //
                                         1, 2, 5, 6,  //
                                         0, 0, 7, 7,  //
                                         0, 0, 0, 8};
    // Four pixels on a width of 4 are one screen pixel each, so false is expected: the image is to
    // be drawn as it is.
    Picture p(4, 4, pixels, 4.0);
    // The four corners and the first one again, which closes the outline.
    Point frame[5];
    const auto same = [](const GDGVector& v, Point* w) {
        *w = {v.x, v.y};
        return true;
    };
    ASSERT_TRUE(d2con_bitmap_frame_to_window(p.b, same, frame));
    D2con_bitmap_pixels shown;
    EXPECT_FALSE(d2con_bitmap_adapt_pixels(p.b, frame, 0, &shown)) << "one screen pixel a pixel";

    // A frame of 80 screen pixels for 100 pixels is drawn as it is, of 79
    // reduced.
    const std::vector<uint8_t> wide(100 * 100, 1);
    // The limit is 0.8 screen pixels a pixel and belongs to the unreduced side: 80 / 100 is just
    // enough, 79 / 100 is not.
    const struct {
        double wmm;
        bool reduced;
    } sizes[] = {{80, false}, {79, true}, {200, false}};
    for (const auto& s : sizes) {
        Picture q(100, 100, wide, s.wmm);
        ASSERT_TRUE(d2con_bitmap_frame_to_window(q.b, same, frame));
        EXPECT_EQ(d2con_bitmap_adapt_pixels(q.b, frame, 0, &shown), s.reduced) << s.wmm;
    }
    // Far wider than the image and reduced in height only: the columns stay.
    Point flat[5] = {{0, 0}, {1e12, 0}, {1e12, 1}, {0, 1}, {0, 0}};
    ASSERT_TRUE(d2con_bitmap_adapt_pixels(p.b, flat, 0, &shown));
    EXPECT_EQ(shown.width, 4);
    EXPECT_EQ(shown.height, 1);

    Picture half(4, 4, pixels, 2.0);
    ASSERT_TRUE(d2con_bitmap_frame_to_window(half.b, same, frame));
    ASSERT_TRUE(d2con_bitmap_adapt_pixels(half.b, frame, 0, &shown));
    EXPECT_EQ(shown.width, 2);
    EXPECT_EQ(shown.height, 2);
    // The lower left block has 0, 1, 1 and 2, where 1 wins with two pixels. In the lower right one
    // 3, 4, 5 and 6 occur once each, and the first stays.
    EXPECT_EQ(shown.data, (std::vector<uint8_t>{1, 3, 0, 7}));
}

TEST(D2con_bitmap_draw, OnlyAFrameThatMeetsTheWindowIsDrawn)
{
    rec_register();
    const std::vector<uint8_t> pixels = {0, 1, 1, 0};
    const struct {
        double x, y, wmm;
        bool drawn;
        const char* why;
    } frames[] = {
        {-500, -500, 2000, true, "enclosing the window"},
        {10, 10, 20, true, "inside"},
        {-30, 50, 20, true, "its right edge inside"},
        {-38, 50, 20, true, "within the left margin"},
        {-45, 50, 20, false, "beyond the left margin"},
        {200, 200, 20, false, "beyond the lower right"},
        {-100, 50, 20, false, "far to the left"},
    };
    for (const auto& f : frames) {
        Picture p(2, 2, pixels, f.wmm);
        p.b.ref = GDGVector(f.x, f.y, 0);
        // The position is changed after the constructor has applied the options, so they are
        // applied again.
        p.b.apply_options();
        Recording_driver d;
        // A culled frame counts as success as well; whether it was drawn shows in the fills.
        ASSERT_TRUE(p.draw(d));
        EXPECT_EQ(!d.fills.empty(), f.drawn) << f.why;
    }
    // A band wider than the window through its middle.
    Picture band(2, 2, pixels, 1000);
    // The frame runs from x = -450 to 550, and the projection below shrinks its height of 1000 to
    // 10 near y = 45. No corner lies in the window, yet the band crosses it, so testing the
    // corners alone would cull it. For a window 30 high the whole band is beyond the edge.
    band.b.ref = GDGVector(-450, 45, 0);
    band.b.options.height_positive = false;
    band.b.wmm = 1000;
    band.b.apply_options();
    Point frame[5];
    ASSERT_TRUE(d2con_bitmap_frame_to_window(band.b,
                                             [](const GDGVector& v, Point* w) {
                                                 *w = {v.x, 45 + (v.y - 45) / 100};
                                                 return true;
                                             },
                                             frame));
    EXPECT_FALSE(d2con_bitmap_is_outside_window(frame, 100, 100));
    EXPECT_TRUE(d2con_bitmap_is_outside_window(frame, 100, 30));
}

TEST(D2con_bitmap_draw, HighlightDrawsTheOutlineAndEraseFillsTheFrame)
{
    rec_register();
    Picture p(2, 2, {0, 1, 1, 0}, 20.0);
    Recording_driver d;
    const D2con_bitmap_window window{&d,
                                     [](const GDGVector& v, Point* w) {
                                         *w = {v.x, v.y};
                                         return true;
                                     },
                                     100, 100};
    ASSERT_TRUE(d2con_bitmap_draw_pixels(p.b, window, true, false));
    // The outline has five points, the last closing it, and nothing is filled.
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].corners.size(), 5u);
    EXPECT_TRUE(d.fills.empty());
    ASSERT_TRUE(d2con_bitmap_draw_pixels(p.b, window, false, true));
    // The same driver is used again; a count of 1 holds because highlighting filled nothing and
    // erasing draws no pixels after the frame.
    ASSERT_EQ(d.fills.size(), 1u);
    EXPECT_EQ(d.fills[0].corners.size(), 4u);
    p.b.world = nullptr;
    // Set up before the call, so that the message about the missing world is caught and can be
    // checked.
    Rec_capture capture;
    EXPECT_FALSE(d2con_bitmap_draw_pixels(p.b, window, false, false));
    EXPECT_NE(capture.text.find("world pointer is null"), std::string::npos);
}
