#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "curve_fixtures.h"
#include "grs/grs_drivers.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"

namespace {

// Logs the hatch lines and solid paths that the base's fills produce.
class fill_log : public logging_driver {
public:
    fill_log() : logging_driver("test_fill_log") {}
    void fill_multiline(const Point* p, int32_t n) override
    {
        calls.push_back({"fill_multiline", std::vector<Point>(p, p + n)});
    }
    void fill_path(const double* x, const double* y, const int32_t* f, int32_t n) override
    {
        call c{"fill_path", {}};
        for (int32_t i = 0; i < n; ++i) {
            c.pts.push_back({x[i], y[i]});
            flags.push_back(f[i]);
        }
        calls.push_back(c);
    }
    void solid(bool on)
    {
        solid_fill_a = on ? 255 : 0;
        solid_fill_b = on ? 255 : 0;
    }
    std::vector<int32_t> flags;
};

TEST(BaseFills, ObjectOutlineIsOnePolygonOfChords)
{
    fill_log d;
    GDGArc disk = make_arc({50, 50, 0}, 10, 0, GDG_2PI);
    GDGObject o = GDGObjectConstruct[GDGARC](&disk, nullptr);
    d.fill_object(&o);
    ASSERT_EQ(d.ops(), "fill_polygon ");
    const std::vector<Point>& p = d.calls[0].pts;
    // One drawing unit of chord error on radius 10: 14 chords, closed.
    ASSERT_EQ(p.size(), 15u);
    for (const Point& q : p) EXPECT_NEAR(std::hypot(q.x - 50, q.y - 50), 10, 1e-9);
    EXPECT_NEAR(p.front().x, p.back().x, 1e-9);
    EXPECT_NEAR(p.front().y, p.back().y, 1e-9);

    // A line bounds nothing: two points draw nothing.
    d.calls.clear();
    GDGLine l = GDGLineSet({0, 0, 0}, {10, 0, 0});
    GDGObject lo = GDGObjectConstruct[GDGLINE](&l, nullptr);
    d.fill_object(&lo);
    EXPECT_EQ(d.ops(), "");
}

TEST(BaseFills, HatchFamiliesGoOutInOneMultilineCall)
{
    OwnedArray region;
    GDGCurve square = rectangle(0, 0, 100, 100);
    region.a.add(square);
    fill_log d;
    d.set_hatch_spacing(10);
    d.set_hatch_angle(0);
    d.set_hatch_origin({0, 5});
    d.set_fill_kind(1);
    d.fill_region(region.a);
    ASSERT_EQ(d.ops(), "fill_multiline ");
    const std::vector<Point> one = d.calls[0].pts;
    ASSERT_EQ(one.size(), 20u);  // y = 5, 15 ... 95
    for (std::size_t i = 0; i < one.size(); i += 2) {
        EXPECT_NEAR(one[i].y, one[i + 1].y, 1e-9);
        EXPECT_NEAR(std::fmod(one[i].y, 10.0), 5, 1e-9);
        EXPECT_NEAR(std::fabs(one[i + 1].x - one[i].x), 100, 1e-9);
    }

    // Cross-hatching adds the perpendicular family after the first.
    d.calls.clear();
    d.set_fill_kind(2);
    d.fill_region(region.a);
    ASSERT_EQ(d.ops(), "fill_multiline ");
    const std::vector<Point>& both = d.calls[0].pts;
    // The edges x = 0 and x = 100 lie on the family's lines and are no
    // inside segments: x = 10 ... 90.
    ASSERT_EQ(both.size(), 38u);
    for (std::size_t i = 20; i < both.size(); i += 2) {
        EXPECT_NEAR(both[i].x, both[i + 1].x, 1e-9);
        EXPECT_NEAR(std::remainder(both[i].x, 10.0), 0, 1e-9);
        EXPECT_NEAR(std::fabs(both[i + 1].y - both[i].y), 100, 1e-9);
    }

    // No fill kind: nothing, solid or not; a spacing of 0 falls back to 10.
    for (bool solid : {false, true}) {
        d.calls.clear();
        d.set_fill_kind(0);
        d.solid(solid);
        d.fill_region(region.a);
        EXPECT_EQ(d.ops(), "") << solid;
    }
    d.solid(false);
    d.calls.clear();
    d.set_fill_kind(1);
    d.set_hatch_spacing(0);
    d.fill_region(region.a);
    ASSERT_EQ(d.ops(), "fill_multiline ");
    EXPECT_EQ(d.calls[0].pts.size(), 20u);
}

TEST(BaseFills, SolidRegionIsOnePathWithClosedSubPaths)
{
    OwnedArray region;
    GDGCurve outer = rectangle(0, 0, 100, 100);
    GDGCurve hole = circle(50, 50, 10);
    region.a.add(outer);
    region.a.add(hole);
    fill_log d;
    d.solid(true);
    d.fill_region(region.a);
    ASSERT_EQ(d.ops(), "fill_path ");
    const std::vector<Point>& p = d.calls[0].pts;
    // Rectangle: 4 chords + end point + closing; circle: 14 + 1 + 1.
    ASSERT_EQ(p.size(), 6u + 16u);
    std::vector<int32_t> expected(22, 0);
    expected[5] = 2;
    expected[21] = 2;
    EXPECT_EQ(d.flags, expected);
    EXPECT_NEAR(p[5].x, p[0].x, 1e-9);
    EXPECT_NEAR(p[21].y, p[6].y, 1e-9);
    for (std::size_t i = 6; i < 22; ++i) EXPECT_NEAR(std::hypot(p[i].x - 50, p[i].y - 50), 10, 1e-9);

    // A region of more points than the fixed arrays hold.
    OwnedArray big;
    GDGCurve wide = circle(0, 0, 10000);
    big.a.add(wide);
    d.calls.clear();
    d.flags.clear();
    d.fill_region(big.a);
    ASSERT_EQ(d.ops(), "fill_path ");
    const int32_t chords = grs_arc_segments(10000, GDG_2PI);
    ASSERT_GT(chords, 256);
    EXPECT_EQ(d.calls[0].pts.size(), static_cast<std::size_t>(chords + 2));
    EXPECT_EQ(d.flags.back(), 2);
}

// Hatching and object fills through the PostScript driver, rendered by
// Ghostscript: the disc is solid, the square striped, the paper white.
TEST(BaseFills, PostScriptFillsRender)
{
    grs_register_drivers();
    grs_rec* previous = grs_set_device();
    grs_rec* d = grs_set_device("postscript");
    ASSERT_NE(d, nullptr);
    d->set_logo(0);
    const double saved_scale = d->get_inverse_scale();
    d->set_inverse_scale(1);  // 0.5 mm lines
    {
        Mes_print_capture quiet;
        ASSERT_TRUE(d->open("fills.ps", 150, 210, nullptr, 1, 0, 0, "fills"));
        OwnedArray region;
        GDGCurve square = rectangle(20, 20, 100, 100);
        region.a.add(square);
        d->set_pen(1, 0.5, 0x000000, 0, 0);
        d->set_hatch(1 << 16, 4, 0.785398, 0x000000, Point{20, 20}, 3);
        d->fill_region(region.a);
        GDGArc disk = make_arc({150, 60, 0}, 20, 0, GDG_2PI);
        GDGObject o = GDGObjectConstruct[GDGARC](&disk, nullptr);
        d->fill_object(&o);
        d->close();
    }
    d->set_inverse_scale(saved_scale);
    grs_set_device(previous->get_name());
    const gs_image img = render_with_gs("fills.ps", 20);
    ASSERT_EQ(img.status, 0) << img.messages;
    ASSERT_FALSE(img.pixels.empty()) << img.messages;
    const double px = 20 / 25.4;
    // The sheet is 151 mm high at the bottom of an A4 page, y downwards.
    auto pixel = [&](double x, double y) {
        return img.at(static_cast<int>(x * px), static_cast<int>((297 - (151 - y)) * px));
    };
    int disc_dark = 0, square_dark = 0, samples = 0;
    for (double t = -10; t <= 10; t += 0.5) {
        disc_dark += pixel(150 + t, 60) < 100;
        square_dark += pixel(60 + t, 60) < 128;
        ++samples;
    }
    EXPECT_EQ(disc_dark, samples);
    EXPECT_GT(square_dark, samples / 10) << "hatch lines";
    EXPECT_LT(square_dark, samples * 2 / 3) << "hatch, not a solid area";
    EXPECT_GT(pixel(200, 130), 200);
    EXPECT_GT(pixel(10, 60), 200);
}

}  // namespace
