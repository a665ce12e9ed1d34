/*
 * Draws into picture files and checks the records in them: header, attributes, lines, arcs,
 * polygons and stroked texts. The fixture brings the shared device to a known state; its body
 * method then opens a landscape A4 file, runs the drawing passed to it, closes the file and
 * returns what stands between the opening and closing records. Coordinates in the file are divided
 * by the longer side, so x runs from 0 to 1 and y from 0 to 210/297 = 0.707071, upwards. The width
 * mode decides how line widths are expressed, and several tests switch it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "grs/grs_drivers.h"
#include "grs/grs_mokrapff.h"
#include "grs_test_scene.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"
#include "zor_test_paths.h"

namespace {

// Moves on by one character after each hit, so overlapping matches count too.
int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// A record begins with a line of five numbers: the first two name it, the third and fourth say how
// many integers and reals follow. "2 11 1 3 0", for example, brings one integer and three reals,
// and this one brings nothing.
const char* const start_of_drawing = "    2    1    0    0    0\n";
const char* const end_of_file = "    0    7    0    0    0\n";

// The settings live on the shared device, not in the fixture, so SetUp has to set each one the
// expected numbers depend on.
class PictureFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        previous = grs_set_device();
        d = static_cast<grs_mokrapff_rec*>(grs_set_device("picture_file"));
        ASSERT_NE(d, nullptr);
        d->set_width_mode(0);
        d->set_inverse_scale(1);
        d->set_zoom_widths(0);
        // Line widths are written relative to this pen, and in width mode 1 it is the width of a
        // single stroke.
        d->set_plot_pen_width(0.318);
        d->set_pen(1, 0.25, 0, 0, 0);
    }
    void TearDown() override
    {
        d->set_width_mode(0);
        d->set_inverse_scale(3);
        grs_set_device(previous->get_name());
    }
    // The records written between the start of the drawing and the end of
    // an A4 landscape file (297 x 210 mm, f = 1/297).
    std::string body(const std::function<void()>& draw, const double* matrix = nullptr,
                     int32_t mirror = 0)
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions
        // returning void.
        EXPECT_TRUE(d->open("picture.pff", 210, 297, matrix, 1, mirror, 0, ""));
        draw();
        // The closing record is written here, so the file can be read only afterwards.
        d->close();
        // The whole file stays in the member for tests that look at the opening records or compare
        // everything.
        text = read_file("picture.pff");
        const std::size_t a = text.find(start_of_drawing);
        const std::size_t b = text.rfind(end_of_file);
        // "?" sets a file without its start or end mark apart from a drawing that wrote nothing,
        // which gives an empty string.
        if (a == std::string::npos || b == std::string::npos || b < a) return "?";
        const std::size_t h = std::string(start_of_drawing).size();
        return text.substr(a + h, b - a - h);
    }
    grs_rec* previous = nullptr;
    grs_mokrapff_rec* d = nullptr;
    std::string text;
    Mes_print_capture printed;
};

TEST_F(PictureFile, OpeningRecordsNormaliseTheLongerSide)
{
    const std::string drawn = body([] {});
    EXPECT_EQ(drawn, "");
    // The extent is 1 by 210/297 = 0.707071, and the sheet is also given in metres, 0.297 by 0.21.
    EXPECT_EQ(text,
              "    0    1    2    0    0\n"
              "              1              2\n"
              "    0    2    4    8    0\n"
              "              0              0              1              1\n"
              "       1.000000       0.707071       0.000000       0.000000       1.000000\n"
              "       0.707071       0.297000       0.210000\n"
              "    0    4    2    9    0\n"
              "              1              1\n"
              "       1.000000       1.000000       1.000000       0.000000       0.000000\n"
              "       1.000000       0.707071       0.107950       0.107950\n"
              "    0    5    1    0    0\n"
              "              1\n"
              "    2    1    0    0    0\n"
              "    0    7    0    0    0\n");
    EXPECT_DOUBLE_EQ(d->get_normalize_factor(), 1.0 / 297);
}

TEST_F(PictureFile, LineTurnsTheYAxisOverAndWritesItsPenOnce)
{
    // y is written as (210 - y)/297, so the top edge (y = 0) lands at 0.707071 and the bottom edge
    // (y = 210) at 0. Width and colour precede the first line only.
    const std::string drawn = body([this] {
        const Point a{0, 0}, b{297, 0}, c{0, 210};
        d->line(&a, &b);
        d->line(&a, &c);
    });
    EXPECT_EQ(drawn,
              "    2   15    0    1    0\n"
              "       0.786164\n"  // 0.25 mm over the 0.318 mm pen
              "    2   11    1    3    0\n"
              "              0\n"
              "       0.000000       0.000000       0.000000\n"
              "    1    1    0    4    0\n"
              "       0.000000       0.707071       1.000000       0.707071\n"
              "    1    1    0    4    0\n"
              "       0.000000       0.707071       0.000000       0.000000\n");
}

TEST_F(PictureFile, AttributesAreWrittenWhenTheyChange)
{
    const Point a{0, 0}, b{100, 0};
    const std::string drawn = body([&] {
        d->color(0xFF0000);
        d->line(&a, &b);
        d->line(&a, &b);
        d->color(0x0000FF);
        d->line(&a, &b);
        d->set_line_style(3);
        d->line(&a, &b);
    });
    // Four lines in red, red, blue and blue give two colour records, with the indices 2 and 4;
    // changing the line style does not repeat the colour.
    EXPECT_EQ(occurrences(drawn, "    2   11    1    3    0\n"), 2);
    EXPECT_NE(drawn.find("    2   11    1    3    0\n              2\n"), std::string::npos);
    EXPECT_NE(drawn.find("    2   11    1    3    0\n              4\n"), std::string::npos);
    EXPECT_NE(drawn.find("    2    6    1    0    0\n              4\n"), std::string::npos)
        << "style 3 is line type 4";
    EXPECT_EQ(occurrences(drawn, "    2   15    0    1    0\n"), 1);

    // A polygon and a filled circle share one fill-mode record.
    const std::string fills = body([&] {
        // The triangle's first point is repeated at the end, so the record has four points, that
        // is eight reals.
        const Point tri[4] = {{0, 0}, {10, 0}, {5, 5}, {0, 0}};
        d->fill_polygon(tri, 4, 2);
        const Point c{50, 50};
        d->fill_arc(&c, 10, 255);
    });
    EXPECT_EQ(occurrences(fills, "    2    9    1    0    0\n"), 1);
    EXPECT_NE(fills.find("    1    3    1    8    0\n              1\n"), std::string::npos)
        << "shape hint 2";
    // Radius 10: floor(2 pi / acos(0.9)) = 13 sides, 14 points.
    EXPECT_NE(fills.find("    1    3    1   28    0\n              0\n"), std::string::npos)
        << fills;
}

TEST_F(PictureFile, WidthModesStrokesAndClasses)
{
    d->set_width_mode(1);
    const std::string strokes = body([this] {
        d->set_line_width(0.7);
        const Point pts[3] = {{0, 0}, {100, 0}, {100, 100}};
        d->polyline(pts, 3);
        const Point c{50, 50};
        d->fill_arc(&c, 10, 0);
    });
    // 0.7 mm needs three strokes of the 0.318 mm pen. The outer ones are moved by (0.7 - 0.318)/2
    // = 0.191 mm, so their outer edges lie exactly 0.7 mm apart.
    EXPECT_EQ(d->get_stroke_count(), 3);
    // Three offset copies at -0.191, 0 and +0.191 mm of the centre line.
    EXPECT_EQ(occurrences(strokes, "    1    1    0    6    0\n"), 3);
    // 0.191/297 = 0.000643, which takes the top edge from 0.707071 to 0.707714 on one side and to
    // 0.706428 on the other.
    EXPECT_NE(strokes.find("    1    1    0    6    0\n       0.000000       0.707714"),
              std::string::npos) << strokes;
    EXPECT_NE(strokes.find("    1    1    0    6    0\n       0.000000       0.707071"),
              std::string::npos);
    EXPECT_NE(strokes.find("    1    1    0    6    0\n       0.000000       0.706428"),
              std::string::npos);
    EXPECT_EQ(occurrences(strokes, "    1    5    0    5    0\n"), 3);
    // Width is made up of strokes in this mode, so no width record may appear.
    EXPECT_EQ(occurrences(strokes, "    2   15"), 0);

    // Mode 2 expresses the width through the colour record: the black line of 0.5 mm gets colour
    // 9, where mode 0 writes 0 for black.
    d->set_width_mode(2);
    const std::string classes = body([this] {
        d->set_line_width(0.5);
        const Point a{0, 0}, b{10, 0};
        d->line(&a, &b);
    });
    EXPECT_EQ(classes.find("    2   11    1    3    0\n"
                           "              9\n"
                           "       1.000000       0.000000       0.000000\n"),
              0u)
        << classes;
    EXPECT_EQ(occurrences(classes, "    2   11"), 1);
}

TEST_F(PictureFile, DashesAreDrawnAsStrokes)
{
    // In mode 0 a dashed style becomes a line type record; in mode 1 the driver cuts the dashes
    // itself. The 0.25 mm line is thinner than the pen, so each dash is a single stroke.
    d->set_width_mode(1);
    // Style 2 is 3.5 on, 1 off: 10 mm give dashes of 3.5, 3.5 and 1 mm.
    const std::string dashed = body([this] {
        d->set_line_style(2);
        const Point a{0, 0}, b{10, 0};
        d->line(&a, &b);
    });
    EXPECT_EQ(occurrences(dashed, "    1    1    0    4    0\n"), 3) << dashed;
    // The first dash ends at 3.5/297 = 0.011785.
    EXPECT_NE(dashed.find("       0.000000       0.707071       0.011785       0.707071\n"),
              std::string::npos) << dashed;

    // A mirrored transform turns the arc's sweep negative; it is still drawn.
    const double mirror_y[9] = {1, 0, 0, 0, -1, 210, 0, 0, 1};
    const std::string arc = body(
        [this] {
            d->set_line_style(2);
            const Point c{100, 100};
            // The arc is 20 x 1.5 = 30 mm long and holds six full periods of 4.5 mm, so more than
            // three pieces must come out.
            d->arc_angles(&c, 20, 0, 1.5);
        },
        mirror_y, 1);
    EXPECT_GT(occurrences(arc, "    1    5    0    5    0\n"), 3) << arc;
}

TEST_F(PictureFile, FlatArcsBecomeLinesAndTinyOnesAreRefused)
{
    // With this radius a sweep of 5 degrees is written as a straight line, while 11 degrees still
    // gives an arc record.
    const double r = 40000;
    auto on_circle = [&](double deg) {
        const double a = deg * 3.14159265358979323846 / 180;
        // The sine is negated because y runs downwards in the drawing; the angles thus count
        // counter-clockwise as seen on the sheet.
        return Point{r * std::cos(a), -r * std::sin(a)};
    };
    const Point c{0, 0};
    const struct {
        double sweep_deg;
        const char* record;
    } cases[] = {{5, "    1    1    0    4    0\n"}, {11, "    1    5    0    5    0\n"}};
    for (const auto& k : cases) {
        const Point s = on_circle(0), e = on_circle(k.sweep_deg);
        const std::string drawn = body([&] { d->arc_3p(&c, &s, &e); });
        EXPECT_EQ(occurrences(drawn, k.record), 1) << k.sweep_deg << drawn;
    }
    // Drops what was printed so far, so the messages checked below come from the tiny shapes
    // alone.
    printed.take();
    const std::string tiny = body([&] {
        // Radius 0.05 lies below the limit of 0.1 mm: both shapes are skipped with a message and
        // leave no record, not even an attribute.
        d->fill_arc(&c, 0.05, 0);
        d->arc_angles(&c, 0.05, 0, 1);
    });
    EXPECT_EQ(tiny, "");
    const std::string said = printed.take();
    EXPECT_NE(said.find("Circle too small (radius < 0.1 mm); will be ignored\n"), std::string::npos);
    EXPECT_NE(said.find("Arc too small (radius < 0.1 mm); will be ignored\n"), std::string::npos);
}

TEST_F(PictureFile, DegenerateInputWritesNoNumbersOutOfRange)
{
    const std::string drawn = body([this] {
        const Point c{100, 100};
        d->fill_arc(&c, 0.3, 255);    // below the chord rule: a triangle
        d->fill_arc(&c, 1e300, 255);  // side count capped
        const Point a{5, 5};
        d->line(&a, &a);
        d->polyline(&a, 0);
    });
    // Three sides need four points, as the first one is repeated, hence eight reals.
    EXPECT_NE(drawn.find("    1    3    1    8    0\n"), std::string::npos) << "3 sides";
    EXPECT_EQ(drawn.find("nan"), std::string::npos);
    // Only the two circles give polygons; the line of no length and the polyline of no points add
    // none.
    EXPECT_EQ(occurrences(drawn, "    1    3    1"), 2);
}

TEST_F(PictureFile, FailedOpensSayWhyAndWriteNothing)
{
    printed.take();
    EXPECT_FALSE(d->open("no-such-dir/x.pff", 210, 297, nullptr, 1, 0, 0, ""));
    EXPECT_EQ(printed.take(), "can not open no-such-dir/x.pff\n");
    // A sheet of size zero has no longer side to divide by, so open refuses it with an error line
    // and writes no records.
    EXPECT_FALSE(d->open("zero.pff", 0, 0, nullptr, 1, 0, 0, ""));
    EXPECT_EQ(printed.take().rfind("Error: ", 0), 0u);
    EXPECT_TRUE(read_file("zero.pff").empty());
    // Drawing without an open file writes nothing anywhere.
    const Point a{0, 0}, b{1, 1};
    d->line(&a, &b);
    // Both opens failed, so there is nothing to close and the result is -1.
    EXPECT_EQ(d->close(), -1);
}

TEST_F(PictureFile, NearestColourPrefersExactEntries)
{
    body([] {});
    const struct {
        // The index is the number a colour record carries. 0xFE0101 differs from red by one in
        // each channel and still gets red's index 2.
        int32_t rgb, index;
    } cases[] = {{0xFFFFFF, 1}, {0x000000, 0}, {0xFF0000, 2}, {0xFE0101, 2}, {0x33FFC8, 17}};
    for (const auto& c : cases) EXPECT_EQ(d->nearest_color(c.rgb), c.index) << std::hex << c.rgb;
}

// The fixed scene in each width mode, compared with the golden files.
TEST_F(PictureFile, SceneMatchesTheGoldenFiles)
{
    for (int32_t mode : {0, 1, 2}) {
        d->set_width_mode(mode);
        // The returned part is not needed here: the comparison below takes the whole file from the
        // member, opening records included.
        body([this] { draw_test_scene(*d, false); });
        const std::string golden =
            std::string(ZOR_TEST_DATA) + "/data/scene_mode" + std::to_string(mode) + ".pff.golden";
        // On request the golden file is replaced before it is read, so such a run compares the new
        // output with itself.
        if (std::getenv("GRS_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
        const std::string expected = read_file(golden);
        // A missing golden file stops the test here with its path, rather than showing up as a
        // mere difference.
        ASSERT_FALSE(expected.empty()) << golden;
        EXPECT_TRUE(text == expected) << "width mode " << mode << " differs from " << golden;
        EXPECT_EQ(text.find("nan"), std::string::npos);
    }
}

}  // namespace

namespace {

// Texts become strokes of the output font, with the font's stroke width;
// the line pen comes back afterwards.
TEST_F(PictureFile, TextsAreStrokedAndThePenRestored)
{
    const Point pos{20, 100}, a{0, 0}, b{10, 0};
    const std::string drawn = body([&] {
        d->font("Helvetica", "H", &pos, 0, 10, 1, 0, 0, nullptr);
        d->line(&a, &b);
    });
    // The last record of 0.25/0.318 = 0.786164 belongs to the line drawn after the text, so
    // everything before it comes from the text.
    const std::size_t line_pen = drawn.rfind("    2   15    0    1    0\n       0.786164\n");
    ASSERT_NE(line_pen, std::string::npos) << drawn;
    const std::string text_part = drawn.substr(0, line_pen);
    // The three strokes of an H, written with another pen width first.
    EXPECT_GE(occurrences(text_part, "    1    1    0    4    0\n"), 3) << drawn;
    // Were the line's width found here, the strokes would have been drawn with the line pen
    // instead of the font's stroke width.
    EXPECT_EQ(text_part.find("    2   15    0    1    0\n       0.786164\n"), std::string::npos)
        << "the text kept the line pen";
    EXPECT_NE(text_part.find("    2   15    0    1    0\n"), std::string::npos);

    // Too small to show: nothing but the pen records.
    const std::string tiny = body([&] { d->font("Helvetica", "H", &pos, 0, 0.01, 1, 0, 0, nullptr); });
    // At a height of 0.01 mm the text is dropped as a whole, so not one stroke is written.
    EXPECT_EQ(occurrences(tiny, "    1    1    0    4    0\n"), 0) << tiny;
}

}  // namespace
