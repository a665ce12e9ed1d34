/*
 * Draws through the kex driver into a symbol list in memory and compares that list, turned into
 * text, with the expected calls. The fixture opens the device first and then hands it the list
 * with set_output; a test that opens again has to hand it over again. Calling set_output with the
 * same list also starts it afresh, which the tests use to look at one call at a time. Coordinates
 * arrive with y negated, as the drawing's y runs downwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grs/grs_drivers.h"
#include "grs/grs_kex.h"
#include "curve_fixtures.h"
#include "grs_test_scene.h"
#include "kex/kex_symbol.h"

namespace {

// One call per line: name and elements, reals with 3 decimals.
std::string calls_text(const Kex_symbol_rec& list)
{
    // The list is nested: the outer loop walks the calls, the inner one the items of a call, whose
    // first item is the call's name.
    std::string out;
    element_pointer call = nullptr;
    for (bool more = kex_group_get_first(&list, &call); more; more = kex_group_next(&call)) {
        element_pointer item = nullptr;
        bool first = true;
        for (bool m = kex_group_get_first(call, &item); m; m = kex_group_next(&item)) {
            // Holds one item; snprintf cuts longer ones at 63 characters instead of overrunning
            // it.
            char buf[64];
            switch (item->type()) {
            case symbol_real: {
                double v = 0;
                kex_read_real(item, &v);
                // Adding 0.0 turns a negative zero into a positive one. Without it a y of 0,
                // negated by the driver, would print as "-0.000".
                std::snprintf(buf, sizeof buf, "%.3f", v + 0.0);
                break;
            }
            case symbol_integer: {
                int v = 0;
                kex_read_integer(item, &v);
                std::snprintf(buf, sizeof buf, "%d", v);
                break;
            }
            case symbol_boolean: {
                bool v = false;
                kex_read_boolean(item, &v);
                std::snprintf(buf, sizeof buf, "%s", v ? "true" : "false");
                break;
            }
            case symbol_string: {
                const char* t = nullptr;
                kex_read_string(item, &t);
                // The name stands bare and later strings are quoted, so a text argument can be
                // told from a name or a number.
                std::snprintf(buf, sizeof buf, first ? "%s" : "\"%s\"", t);
                break;
            }
            default: std::snprintf(buf, sizeof buf, "?");
            }
            out += (first ? "" : " ") + std::string(buf);
            first = false;
        }
        out += "\n";
    }
    return out;
}

// The device stays registered after a test while the list is a member of the fixture, so each test
// starts with an empty list on a shared device.
class KexDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        previous = grs_set_device();
        d = static_cast<grs_kex_rec*>(grs_set_device("kex"));
        ASSERT_NE(d, nullptr);
        d->set_pen(1, 0.35, 0, 0, 0);
        d->set_text_as_calls(255);
        ASSERT_TRUE(d->open("DRAWINFO", 0, 0, nullptr, 1, 0, 0, ""));
        d->set_output(&result);
    }
    void TearDown() override
    {
        // The list dies with the fixture; the device must not keep a pointer to it.
        d->set_output(nullptr);
        grs_set_device(previous->get_name());
    }
    grs_rec* previous = nullptr;
    grs_kex_rec* d = nullptr;
    Kex_symbol_rec result;
};

TEST_F(KexDriver, CallListOfTheScene)
{
    draw_test_scene(*d);
    const std::string text = calls_text(result);
    // Only the start of the list is compared literally. In the polyline, 0 is the line style,
    // 0.500 the width and 5 the number of points, the first being repeated to close the frame.
    const std::string expected_start =
        "d_color 0 0 0\n"
        "d_polyline 0 0.500 5 10.000 -10.000 200.000 -10.000 200.000 -140.000 10.000 -140.000 "
        "10.000 -10.000\n"
        "d_line 20.000 -20.000 90.000 -60.000 0 0.500\n"
        "d_color 255 0 0\n"
        "d_line 20.000 -60.000 90.000 -20.000 1 0.350\n"
        "d_color 0 0 255\n"
        "d_line 20.000 -70.000 90.000 -70.000 4 0.350\n"
        "d_color 0 125 0\n"
        "d_circle 140.000 -45.000 20.000 0 0.700\n"
        "d_arc_3p 140.000 -45.000 170.000 -45.000 140.000 -15.000 0 0.700\n"
        "d_ellips 60.000 -100.000 35.000 15.000 0.300 0 0.700\n"
        "d_color 190 150 100\n"
        "d_fill_polygon 0 4 120.000 -80.000 190.000 -80.000 155.000 -130.000 120.000 -80.000\n"
        "d_color 0 0 0\n"
        "d_fill_arc 155.000 -95.000 4.000 0 0.700\n"
        "d_font \"Helvetica\"\n"
        "d_string_angle \"Plot (1) \\ 50%\" 0.000 6.000 8.509 20.000 -130.000 0 0.540\n";
    EXPECT_EQ(text.substr(0, expected_start.size()), expected_start) << text;
    // \xB0 is the degree sign in Latin-1. The literal is split because B is a hexadecimal digit
    // and would otherwise be read as part of the escape.
    EXPECT_NE(text.find("d_string_angle \"A\xB0" "B\" 0.500 4.000"), std::string::npos) << text;
    // The second search starts one character behind the first hit, so it finds only a further
    // d_font.
    EXPECT_EQ(text.find("d_font", text.find("d_font") + 1), std::string::npos)
        << "same font twice writes one d_font";
}

TEST_F(KexDriver, TrackersWriteEachChangeOnce)
{
    // Repeating the colour writes nothing, and coming back to the user's dash style writes its
    // list (20, 10) no second time. The colour 0x010203 itself is written as black, the nearest
    // numbered one.
    const uint16_t lengths[] = {20, 10};
    const int32_t id = d->define_dash_list(2, lengths, 255);
    d->color(0x010203);
    d->color(0x010203);
    d->set_line_style(id);
    d->set_line_style(1);
    d->set_line_style(id);
    d->set_line_style(999);
    const Point a{1, 2};
    // With the flag at 0 points are dropped, so of the two equal calls only the second reaches the
    // list.
    d->set_draw_points(0);
    d->point(&a, 3, 1.5);
    d->set_draw_points(255);
    d->point(&a, 3, 1.5);
    EXPECT_EQ(calls_text(result), "d_color 0 0 0\n"
                                  "d_user_dashlist true 2 20 10\n"
                                  "d_user_dashlist true 0\n"
                                  "d_point 1.000 -2.000 3 1.500\n");
}

TEST_F(KexDriver, MirroredTransformsAndEmTexts)
{
    // The matrix negates both axes and the driver then negates y again, so (10, 10) ends at (-10,
    // 10).
    const double m[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
    d->open("DRAWINFO", 0, 0, m, 1, 3, 0, "");
    d->set_output(&result);
    const Point c{10, 10};
    // The sizes 4 and 2 stay positive under the mirroring, and the corner moves instead: x is -(10
    // + 4) = -14, y is 10 - 2 = 8.
    d->fill_rectangle(&c, 4, 2, 0);
    d->font("Helvetica", "t", &c, 0, 2, 1, 0, 2, nullptr);
    // A long polyline stays one call with its full count of 300.
    std::vector<Point> pts(300, Point{1, 1});
    d->polyline(pts.data(), 300);
    const std::string text = calls_text(result);
    EXPECT_NE(text.find("d_rectangle -14.000 8.000 4.000 2.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("d_string_angle_em \"t\" 0.000 2.000 0.520 -10.000 10.000 0 0.200 "
                        "1.000 0.000 1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("d_polyline 0 0.350 300 -1.000 1.000"), std::string::npos);
}

TEST_F(KexDriver, ColoursAreWrittenAsTheNearestNumberedColour)
{
    // The last value lies above 0xFFFFFF: its low three bytes AB, CD and EF are written as 171,
    // 205 and 239 without a palette search.
    const struct {
        int32_t given;
        const char* written;
    } cases[] = {
        {0xC83232, "d_color 204 50 50\n"},     // cc3232
        {0xC80A0A, "d_color 200 0 0\n"},       // c80000
        {0xFAFAFA, "d_color 255 255 255\n"},   // ffffff, the lower of two equal entries
        {0x808080, "d_color 190 150 100\n"},   // be9664: there is no mid grey
        {0x000000, "d_color 0 0 0\n"},
        {0x1ABCDEF, "d_color 171 205 239\n"},  // undefined colours pass unchanged
    };
    for (const auto& c : cases) {
        // Empties the list, so every case is compared with exactly one call.
        d->set_output(&result);
        d->color(c.given);
        EXPECT_EQ(calls_text(result), c.written) << std::hex << c.given;
    }
}

TEST_F(KexDriver, RegionFillsArriveAsMultilinesAndSolidOnesAsNothing)
{
    OwnedArray region;
    GDGCurve square = rectangle(0, 0, 30, 30);
    region.a.add(square);
    // The lines pass through the hatch origin in drawing coordinates, not
    // through its image under the driver's y flip.
    d->set_hatch(1 << 16, 10, 0, 0, Point{0, 3}, 0);
    // Spacing 10 from the origin at y = 3 gives lines at 3, 13 and 23 within the square of 30:
    // three segments, six points, written with y negated.
    d->fill_region(region.a);
    EXPECT_EQ(calls_text(result), "d_fill_multiline 0 0.350 6 0.000 -3.000 30.000 -3.000 0.000 "
                                  "-13.000 30.000 -13.000 0.000 -23.000 30.000 -23.000\n");
    d->set_output(&result);
    d->set_solid_fill_a(255);
    d->fill_region(region.a);  // the solid path needs both flags: still hatched
    // The flag belongs to the shared device and would otherwise stay set for later tests.
    d->set_solid_fill_a(0);
    EXPECT_EQ(calls_text(result).rfind("d_fill_multiline", 0), 0u);
}

}  // namespace
