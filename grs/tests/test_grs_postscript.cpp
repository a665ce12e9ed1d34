/*
 * Writes small plots through the PostScript device and reads the files back, comparing their text
 * with what is expected and, where text alone cannot tell, rendering them with Ghostscript. The
 * driver cases share a fixture that selects the device; options stay on that device, so a case
 * puts back those the fixture does not set itself. A plot is read back after its close. The
 * remaining cases use the text writer and its number formatter directly: digits against printf,
 * replacement of an earlier file, and the bound on a number's length.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../postscript/grs_ps_writer.h"
#include "grs/grs_drivers.h"
#include "grs/grs_postscript.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"

namespace {

// Selects the PostScript device for one case and brings the earlier device back afterwards. The
// cases open their plots under relative names, so the files land in the working directory.
class PostScriptDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        // Must be asked before the next line selects another device, or TearDown would have
        // nothing to go back to.
        previous = grs_set_device();
        ps = static_cast<grs_postscript_rec*>(grs_set_device("postscript"));
        // A fatal failure here makes googletest skip the case's body, so the bodies can use ps
        // without checking it.
        ASSERT_NE(ps, nullptr);
        ps->set_logo(0);
        ps->set_text_as_calls(255);
        // The 0.35 comes back as "0.35 setlinewidth" in the page bodies that the cases expect.
        ps->set_pen(1, 0.35, 0, 0, 0);
    }
    // Goes by name, so it also undoes a case that selected a third device, as the black and white
    // one does.
    void TearDown() override
    {
        if (previous) grs_set_device(previous->get_name());
    }
    // Body of the page after the set-up lines.
    std::string page(const std::string& file)
    {
        const std::string text = read_file(file);
        const std::size_t at = text.find(" closepath    clip");
        // Without the marker the whole text is returned, so a failing comparison still shows the
        // file. If no line end follows the marker, npos + 1 wraps to 0 and the result is the whole
        // text again.
        return at == std::string::npos ? text : text.substr(text.find('\n', at) + 1);
    }
    grs_rec* previous = nullptr;
    grs_postscript_rec* ps = nullptr;
    // Being a member, it is made anew with the fixture for each case, before SetUp runs, so a case
    // sees its own messages and none of an earlier one's.
    Mes_print_capture printed;
};

TEST_F(PostScriptDriver, OpenFailureWritesNothing)
{
    EXPECT_FALSE(ps->open("no_such_dir/x.ps", 297, 210, nullptr, 1, 0, 0, ""));
    // After a failed open the line count reads -1, which tells it from an open plot with 0 lines
    // so far.
    EXPECT_EQ(ps->get_lines_written(), -1);
}

// Segments given together are written as the same segments drawn line by
// line: one, and so many that the path is closed and started again on the
// way, plain and zigzagged; the line count goes on as well.
TEST_F(PostScriptDriver, SegmentsGivenTogetherWriteWhatTheirLinesWrite)
{
    for (const int zigzag : {0, 1})
        for (const int n : {1, 900}) {
            // Start and end points alternate: segment i is ends[2i] to ends[2i + 1]. At a moveto
            // and a lineto each, 900 segments make 1800 path elements, more than the 1500 at which
            // a path is broken.
            std::vector<Point> ends;
            for (int i = 0; i < n; ++i) {
                // The differing periods 7 and 5 vary the slopes, so swapped or shifted ends would
                // show in the text.
                ends.push_back({0.25 * i, 3.0 + (i % 7)});
                ends.push_back({0.25 * i + 4.5, 1.0 + (i % 5)});
            }
            // Indexed by the bool together: 0 for line by line, 1 for the single call.
            int32_t written[2] = {0, 0};
            for (const bool together : {false, true}) {
                ASSERT_TRUE(ps->open(together ? "together.ps" : "by_line.ps", 297, 210, nullptr, 1, 0, 0, ""));
                ps->set_zigzag(static_cast<uint8_t>(zigzag));
                if (together)
                    ps->segments(ends.data(), n);
                else
                    for (int i = 0; i < n; ++i)
                        ps->line(&ends[2 * i], &ends[2 * i + 1]);
                written[together] = ps->get_lines_written();
                // Zigzag is a setting of the device, not of the plot, so it is taken back before
                // the next round or case.
                ps->set_zigzag(0);
                ps->close();
            }
            const std::string expected = page("by_line.ps");
            EXPECT_EQ(page("together.ps"), expected) << n << " segments, zigzag " << zigzag;
            EXPECT_EQ(written[1], written[0]);
            if (n > 750 && zigzag == 0) {
                EXPECT_NE(expected.find("csn"), std::string::npos);
            }
        }
}

TEST_F(PostScriptDriver, PenStateIsWrittenOnlyWhenItChanges)
{
    ASSERT_TRUE(ps->open("pen.ps", 297, 210, nullptr, 1, 0, 0, ""));
    const Point a{0, 0}, b{10, 10};
    ps->line(&a, &b);
    // Same pen, colour and style as the line before, so just coordinates are added to the open
    // path.
    ps->line(&b, &a);
    // Stroking paints a whole path in the colour current at that moment. The path so far must
    // therefore be stroked ("rcsn") before the new colour is written.
    ps->color(0xFF0000);
    ps->line(&a, &b);
    ps->set_line_style(2);
    ps->line(&a, &b);
    ps->set_line_style(1);
    ps->line(&a, &b);
    ps->close();
    const std::string body = page("pen.ps");
    // The drawing's y counts downwards from the top and is written as height + 1 - y: on this
    // sheet of 297, y 0 becomes 298 and y 10 becomes 288. The dashed style goes with flat line
    // caps (0) and the solid one with round caps (1).
    const std::string expected =
        "csn 0.35 setlinewidth \n"
        "    0.0000   298.0000 moveto    10.0000   288.0000 lineto\n"
        "   10.0000   288.0000 moveto     0.0000   298.0000 lineto\n"
        "rcsn        1.000000   0.000000   0.000000 setrgbcolor \n"
        "    0.0000   298.0000 moveto    10.0000   288.0000 lineto\n"
        "rcsn dashed csn     0   setlinecap\n\n"
        "    0.0000   298.0000 moveto    10.0000   288.0000 lineto\n"
        "rcsn solid csn     1   setlinecap\n\n"
        "    0.0000   298.0000 moveto    10.0000   288.0000 lineto\n"
        "0 0 rmoveto closepath stroke    restore    showpage\n%%Trailer\n";
    EXPECT_EQ(body, expected);
}

TEST_F(PostScriptDriver, PolylineBreaksLinesEveryFourPoints)
{
    ASSERT_TRUE(ps->open("poly.ps", 100, 100, nullptr, 1, 0, 0, ""));
    const Point pts[6] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    ps->polyline(pts, 5);
    ps->polyline(pts, 6);
    // Must write nothing: the text expected below has the closing "0 0 rmoveto" directly after the
    // six point figure.
    ps->polyline(pts, 0);
    ps->close();
    const std::string body = page("poly.ps");
    const std::string lt = " lineto ";
    // One point as the driver writes it; y is 101 because the sheet is 100 high and the points lie
    // at y 0.
    auto item = [](int x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%10.4f %10.4f", static_cast<double>(x), 101.0);
        return std::string(buf);
    };
    // The line ends after the fourth lineto even when no point follows. The five point figure is
    // thus exactly this text, and the sixth point of the second figure starts a new line.
    const std::string five = item(0) + " moveto\n" + item(1) + lt + item(2) + lt + item(3) + lt +
                             item(4) + lt + "\n";
    EXPECT_NE(body.find("csn 0.35 setlinewidth \ncsn " + five), std::string::npos) << body;
    EXPECT_NE(body.find("rcsn " + five + item(5) + lt + "\n0 0 rmoveto"), std::string::npos)
        << body;
}

TEST_F(PostScriptDriver, LongPathsAreStrokedInPieces)
{
    ASSERT_TRUE(ps->open("long.ps", 100, 100, nullptr, 1, 0, 0, ""));
    std::vector<Point> pts(2000);
    // The remainder keeps x within 0 to 89 on the 100 wide sheet and lets a point be recognised:
    // point 1498 has x 58 and point 1499 has x 59, the pair looked for at the break.
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {static_cast<double>(i % 90), 10};
    ps->polyline(pts.data(), 2000);
    ps->close();
    const std::string body = page("long.ps");
    // The 1500th element closes the path and the figure continues from the previous point.
    // An open figure is stroked without a closing segment back to its start.
    EXPECT_NE(body.find("lineto rcsn \n   58.0000    91.0000 moveto\n   59.0000    91.0000 lineto"),
              std::string::npos)
        << body;
    // Ghostscript must also accept the broken path; any message from it counts as a failure.
    const gs_image img = render_with_gs("long.ps", 20);
    EXPECT_EQ(img.status, 0) << img.messages;
    EXPECT_TRUE(img.messages.empty()) << img.messages;
}

TEST_F(PostScriptDriver, SmallCirclesAndFlatArcs)
{
    ASSERT_TRUE(ps->open("arcs.ps", 297, 210, nullptr, 1, 0, 0, ""));
    const Point c{50, 50};
    // A radius of exactly 0.1 is still too small; 0.1001 on the next line is the near side of the
    // limit and must be drawn.
    ps->fill_arc(&c, 0.1, 0);
    ps->fill_arc(&c, 0.1001, 0);
    EXPECT_NE(printed.text().find("Circle too small (radius < 0.1 mm); will be ignored"),
              std::string::npos);
    // A huge arc from 3 to 1 degrees sweeps 358 degrees: an arc, never its chord.
    const double r = 40000;
    const Point big{0, 0};
    // The sine is negated because y counts downwards in the drawing, so the angles run
    // counterclockwise on the page as PostScript's arc expects.
    const Point s{r * std::cos(3 * M_PI / 180), -r * std::sin(3 * M_PI / 180)};
    const Point e{r * std::cos(1 * M_PI / 180), -r * std::sin(1 * M_PI / 180)};
    ps->arc_3p(&big, &s, &e);
    // And from 1 to 3 degrees it sweeps 2 degrees: the chord.
    ps->arc_3p(&big, &e, &s);
    ps->close();
    const std::string body = page("arcs.ps");
    EXPECT_EQ(body.find("    0.1000         0      360 arc"), std::string::npos);
    EXPECT_NE(body.find("    0.1001         0      360 arc"), std::string::npos);
    EXPECT_NE(body.find("    3.0000     1.0000 arc 0 0 rmoveto"), std::string::npos) << body;
    // The chord is the last lineto of the page. With no arc after it, the second call drew a line,
    // while the check above has shown that the first one drew an arc.
    const std::size_t chord = body.rfind(" lineto\n");
    ASSERT_NE(chord, std::string::npos);
    EXPECT_EQ(body.find(" arc ", chord), std::string::npos);
}

TEST_F(PostScriptDriver, TextsAreEscapedAndRunsSplitByFont)
{
    ASSERT_TRUE(ps->open("text.ps", 297, 210, nullptr, 1, 0, 0, ""));
    const Point p{10, 10};
    ps->font("Helvetica", "a(b)", &p, 0, 5, 1, 0, 0, nullptr);
    // Byte 0xB0 exists in the symbol font under the octal code 260, so the text falls into three
    // runs: x, the symbol, then y with its backslash doubled. The hex escape ends at the y, which
    // is not a hex digit.
    ps->font("Helvetica", "x\xB0y\\", &p, 0, 5, 1, 0, 0, nullptr);
    // Byte 0xC6 is written as the two letters A and E with a move between them; the two
    // overlapping searches below together fix that order.
    ps->font("Courier", "\xC6", &p, 0, 5, 1, 0, 0, nullptr);
    ps->font("Helvetica", "tiny", &p, 0, 0.1, 1, 0, 0, nullptr);
    ps->close();
    const std::string body = page("text.ps");
    // Size 5 is written as 7.1500, a factor of 1.43.
    EXPECT_NE(body.find("    7.1500 Thel (a\\(b\\)) show\n\n"), std::string::npos) << body;
    EXPECT_EQ(body.find("gsave "), std::string::npos);
    EXPECT_NE(body.find("Thel (x) show\n\n                          7.1500 Symb (\\260) show\n"
                        "                          7.1500 Thel (y\\\\) show"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("       2        0 rmoveto     7.1500 Tcou  (E) show"), std::string::npos)
        << body;
    EXPECT_NE(body.find("(A) show         2        0 rmoveto"), std::string::npos) << body;
    EXPECT_EQ(body.find("tiny"), std::string::npos);
    const gs_image img = render_with_gs("text.ps", 30);
    EXPECT_EQ(img.status, 0) << img.messages;
    EXPECT_TRUE(img.messages.empty()) << img.messages;
    // A file can render without a message and still be blank, so some ink is asked for as well.
    EXPECT_GT(img.dark_pixels(), 20);
}

// A text leaves a lone current point; neither it nor the end of the page may
// be painted as a dot by the round caps of the next stroke.
TEST_F(PostScriptDriver, NoStrayDotsAfterTextsOrAtTheEnd)
{
    ASSERT_TRUE(ps->open("dots.ps", 297, 210, nullptr, 1, 0, 0, ""));
    const Point p{100, 100};
    // A blank paints nothing itself, so any ink found near it is a stray dot.
    ps->font("Helvetica", " ", &p, 0, 5, 1, 0, 0, nullptr);
    // The change of colour forces a new path after the text, which is where a leftover current
    // point could get stroked.
    ps->color(0xFF0000);
    const Point a{20, 250}, b{40, 250};
    ps->line(&a, &b);
    ps->close();
    const gs_image img = render_with_gs("dots.ps", 150);
    ASSERT_EQ(img.status, 0) << img.messages;
    ASSERT_FALSE(img.pixels.empty());
    // Pixels per millimetre, about 5.9 at 150 dpi.
    const double px = 150 / 25.4;
    // The sheet is 298 mm high on the A4 page; y counts downwards in the drawing.
    auto dark_in = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        // Turns a drawing y into an image row: 298 - y is the height above the page's lower edge,
        // and 297 minus that the distance from its top. A y of 95 lies 94 mm down, at row 555. The
        // limit of 200 also counts the grey edges of smoothed shapes.
        for (int y = static_cast<int>((297 - (298 - y0)) * px); y < (297 - (298 - y1)) * px; ++y)
            for (int x = static_cast<int>(x0 * px); x < x1 * px; ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height) n += img.at(x, y) < 200;
        return n;
    };
    EXPECT_EQ(dark_in(95, 95, 115, 105), 0) << "dot after the text";
    EXPECT_EQ(dark_in(0, 288, 5, 298), 0) << "dot at the page corner";
    // Guards the two checks above: were the conversion to pixels wrong, they would pass on empty
    // paper, but this one would fail.
    EXPECT_GT(dark_in(25, 249, 35, 251), 0) << "the line itself";
}

TEST_F(PostScriptDriver, TitleAndLogoLabelsAreEscaped)
{
    ps->set_logo(255);
    // Parentheses delimit a PostScript string and the backslash escapes, so all three need a
    // backslash before them; the trailing blank must survive.
    ps->set_creator("Maker (test) \\ ");
    ASSERT_TRUE(ps->open("odd(name).ps", 297, 210, nullptr, 1, 0, 0, ""));
    ps->close();
    const std::string text = read_file("odd(name).ps");
    EXPECT_NE(text.find("%%Title:   odd\\(name\\).ps\n"), std::string::npos);
    EXPECT_NE(text.find("(Maker \\(test\\) \\\\ ) show"), std::string::npos);
    EXPECT_NE(text.find("(odd\\(name\\).ps) show"), std::string::npos);
    const gs_image img = render_with_gs("odd(name).ps", 20);
    EXPECT_EQ(img.status, 0) << img.messages;
    EXPECT_TRUE(img.messages.empty()) << img.messages;
    EXPECT_GT(img.dark_pixels(), 10) << "the logo box is drawn";
    // SetUp does not set the creator, so it would otherwise stay for later cases.
    ps->set_creator(nullptr);
}

TEST_F(PostScriptDriver, BoundingBoxFollowsRotationAndScaling)
{
    // One sheet with its options, height before width as open takes them, and the two pieces of
    // text its file must hold. The flags are 255 for on and 0 for off.
    struct box_case {
        double h, w;
        uint8_t portrait, din_a4;
        const char* box;
        const char* scaling;
    };
    // The boxes are A4 in points: 210 mm / 25.4 * 72 gives 595 and 297 mm gives 842. Turning the
    // wide sheet swaps them and adds a 90 degree rotation. The 594 x 420 sheet is fitted to A4 by
    // 297 / 594 = 0.5.
    const box_case cases[] = {
        {210, 297, 255, 0, "%%BoundingBox: 0  0   595  842\n",
         "210.0 0 translate    90.0000 rotate     1.0000     1.0000 scale\n"},
        {210, 297, 0, 0, "%%BoundingBox: 0  0   842  595\n",
         "0.0 0 translate     0.0000 rotate     1.0000     1.0000 scale\n"},
        {594, 420, 0, 255, "%%BoundingBox: 0  0   595  842\n",
         "0.0 0 translate     0.0000 rotate     0.5000     0.5000 scale\n"},
    };
    for (const auto& c : cases) {
        ps->set_portrait(c.portrait);
        ps->set_din_a4(c.din_a4);
        ASSERT_TRUE(ps->open("box.ps", c.h, c.w, nullptr, 1, 0, 0, ""));
        ps->close();
        const std::string text = read_file("box.ps");
        EXPECT_NE(text.find(c.box), std::string::npos) << c.box;
        EXPECT_NE(text.find(c.scaling), std::string::npos) << c.scaling;
    }
    ps->set_portrait(0);
    ps->set_din_a4(0);
}

// A renderer that takes the file as a job shows the page of its box: a wide
// sheet on a landscape page, whose logo stands upright along its left edge
// (the box of 10 x 100 mm from 10 mm above the corner), or, turned to
// portrait, on an upright page.
TEST_F(PostScriptDriver, AWideSheetIsALandscapePageWithItsLogoAlongTheLeftEdgeUnlessTurned)
{
    if (!gs_available())
        GTEST_SKIP() << "Ghostscript is not installed (scripts/install-deps installs it)";
    ps->set_logo(255);
    for (const uint8_t portrait : {uint8_t{0}, uint8_t{255}}) {
        SCOPED_TRACE(portrait ? "turned to portrait" : "landscape");
        ps->set_portrait(portrait);
        ASSERT_TRUE(ps->open("wide.ps", 210, 297, nullptr, 1, 0, 0, ""));
        // Nothing is drawn between open and close, so the ink on the page is the logo's alone.
        ps->close();
        const int dpi = 40;
        const gs_image img = render_with_gs("wide.ps", dpi, false);
        ASSERT_EQ(img.status, 0) << img.messages;
        ASSERT_FALSE(img.pixels.empty()) << img.messages;
        const int across = portrait ? 210 : 297, up = portrait ? 297 : 210;
        // 297 mm at 40 dpi is about 468 pixels and 210 mm about 331, far enough apart that two
        // pixels of rounding cannot hide a wrong orientation.
        EXPECT_NEAR(img.width, across * dpi / 25.4, 2);
        EXPECT_NEAR(img.height, up * dpi / 25.4, 2);
        if (portrait)
            continue;
        // Dark pixels inside and outside the logo's band (millimetres
        // from the page's lower left corner).
        const double px = dpi / 25.4;
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                if (img.at(x, y) >= 128)
                    continue;
                // Image rows count from the top, hence height - y for millimetres from the lower
                // edge. The band tested below leaves 1 mm around the logo's box for smoothing and
                // rounding.
                const double mx = x / px, my = (img.height - y) / px;
                (mx > 4 && mx < 16 && my > 9 && my < 111 ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
    }
    ps->set_portrait(0);
    ps->set_logo(0);
}

TEST_F(PostScriptDriver, DashProceduresScaleWithUnits)
{
    ps->set_unit_scale(10);
    // An empty plot is enough, since the dash procedures are written whether or not a line uses
    // them.
    ASSERT_TRUE(ps->open("dash.ps", 297, 210, nullptr, 1, 0, 0, ""));
    ps->close();
    // Back to 1 for the second plot, whose gaps then read 1 where the first file has 10.
    ps->set_unit_scale(1);
    const std::string text = read_file("dash.ps");
    EXPECT_NE(text.find("/dashed  {[35 10] 0 setdash}def\n"), std::string::npos);
    EXPECT_NE(text.find("/dotted  {[13 13] 0 setdash}def\n"), std::string::npos);
    EXPECT_NE(text.find("/dashdotdotted  {[85 10 13 10 13 10] 0 setdash}def\n"),
              std::string::npos);
    ASSERT_TRUE(ps->open("dash1.ps", 297, 210, nullptr, 1, 0, 0, ""));
    ps->close();
    EXPECT_NE(read_file("dash1.ps").find("/dashdotted  {[10 1 1 1] 0 setdash}def\n"),
              std::string::npos);
}

TEST_F(PostScriptDriver, UserDashListsAreWrittenLiterally)
{
    const uint16_t lengths[] = {40, 20};
    // The lengths are in tenths: 40 and 20 appear in the file as 4 and 2. The returned id is used
    // like a built-in line style.
    const int32_t id = ps->define_dash_list(2, lengths, 255);
    ASSERT_TRUE(ps->open("user.ps", 297, 210, nullptr, 1, 0, 0, ""));
    ps->set_line_style(id);
    const Point a{0, 0}, b{10, 10};
    ps->line(&a, &b);
    ps->close();
    EXPECT_NE(read_file("user.ps").find("    [ 4  2 ] 0 setdash     "), std::string::npos);
    const gs_image img = render_with_gs("user.ps", 20);
    EXPECT_TRUE(img.messages.empty()) << img.messages;
}

TEST_F(PostScriptDriver, BlackWhiteFillsBackgroundWhite)
{
    grs_postscript_rec* bw = static_cast<grs_postscript_rec*>(grs_set_device("postscript_black_white"));
    ASSERT_NE(bw, nullptr);
    bw->set_logo(0);
    ASSERT_TRUE(bw->open("bw.ps", 297, 210, nullptr, 1, 0, 0, ""));
    const Point quad[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    bw->blank_quad(quad);
    // Any colour but the background's comes out black on this device: the fill below must give
    // gray 0, the blanked quad gray 1, and no RGB colour may appear at all.
    bw->color(0x123456);
    bw->fill_polygon(quad, 4, 0);
    bw->close();
    const std::string text = read_file("bw.ps");
    EXPECT_NE(text.find("closepath   1   setgray  fill"), std::string::npos);
    EXPECT_NE(text.find("closepath   0   setgray  fill"), std::string::npos);
    EXPECT_EQ(text.find("setrgbcolor"), std::string::npos);
}

}  // namespace

// The plot files' numbers are formatted by hand: they must be what printf
// writes, digit for digit, at every width and number of decimals used.
TEST(PlotNumberFormat, FixedPointIsWhatPrintfWrites)
{
    // Chosen where rounding is hardest. 0.03125 and 0.09375 are exact in binary and lie halfway at
    // four decimals, so they go to the even digit: 0.0312 and 0.0938. 8.9e15 and 9.1e15 lie on
    // either side of 2^53, beyond which a double no longer holds every whole number.
    std::vector<double> values = {0.0, -0.0, 0.00005, -0.00004, 0.5, 1.5, 2.5, -2.5, 0.125, 0.000049999,
                                  9.99995, 99999.99995, 297.973, -297.973, 1e6, 123456789.123456, 4.5e15, 8.9e15,
                                  9.1e15, -1e20, 1e29, 1e31, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 1e-300,
                                  // exact ties at four decimals, the largest odd halves, subnormals
                                  0.03125, 0.09375, -0.03125, 1.00005, 4503599627370495.5,
                                  2251799813685247.75, 5e-324, -2.2250738585072014e-308, -9999999.12345, 9999999.99996,
                                  -999999.5};
    // And many ordinary coordinates and colour fractions.
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed with wrapping unsigned arithmetic gives the same values on each run, so a
        // failure can be repeated.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits divided by 2^53 give a value from 0 up to but not including 1, without
        // rounding.
        const double unit = static_cast<double>(state >> 11) / static_cast<double>(uint64_t{1} << 53);
        // Taking off 0.3 makes some three in ten negative; the scales 1e3, 1 and 1e7 take turns.
        values.push_back((unit - 0.3) * (i % 3 == 0 ? 1e3 : i % 3 == 1 ? 1.0 : 1e7));
    }
    for (const double v : values)
        for (const int width : {0, 1, 5, 10, 13, 16})
            for (const int decimals : {0, 1, 2, 4, 6, 9}) {
                char expected[512], ours[512];
                std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, v);
                // Called before the skip below, so the huge values still run through the formatter
                // although their text is not compared.
                const int n = grs_format_fixed(ours, v, width, decimals);
                // Beyond 1e30 the writer keeps the number short on purpose.
                if (std::fabs(v) >= 1e30)
                    continue;
                ASSERT_EQ(std::string(ours, static_cast<std::size_t>(n)), expected)
                    << "%" << width << "." << decimals << "f of " << v;
            }
}

// A plot path's segment or point, written in one go, is what printf writes:
// the same numbers as above (ties, halves, huge and not finite ones among
// them), four to a line, and so many lines that the buffer is emptied on
// the way.
TEST(PlotNumberFormat, ASegmentOrPointIsWhatPrintfWrites)
{
    std::vector<double> values = {0.0, -0.0, 0.00005, -0.00004, 0.5, -2.5, 0.000049999, 9.99995, 99999.99995,
                                  -297.973, 123456789.123456, 8.9e15, 9.1e15, -1e20, 1e29, 0.03125, -0.03125,
                                  1.00005, 4503599627370495.5, 5e-324, -9999999.12345, 9999999.99996, -999999.5,
                                  -99999.00005, 1e-300, NAN, -INFINITY};
    uint64_t state = 777;
    for (int i = 0; i < 60000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double unit = static_cast<double>(state >> 11) / static_cast<double>(uint64_t{1} << 53);
        values.push_back((unit - 0.3) * (i % 3 == 0 ? 1e3 : i % 3 == 1 ? 1.0 : 1e7));
    }
    const std::string path = ::testing::TempDir() + "segments_" + std::to_string(::getpid()) + ".txt";
    std::string expected;
    {
        grs_text_writer out;
        ASSERT_TRUE(out.open(path.c_str()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Offsets 1, 5 and 11, wrapped at the end, bring each value into all four places of a
            // segment.
            const double a = values[i], b = values[(i + 1) % values.size()], c = values[(i + 5) % values.size()],
                         d = values[(i + 11) % values.size()];
            char line[512];
            // A segment ends its line after lineto, while a point writes no line end, so the next
            // segment continues on the point's line.
            std::snprintf(line, sizeof line, "%10.4f %10.4f moveto %10.4f %10.4f lineto\n%10.4f %10.4f", a, b, c, d, d,
                          a);
            expected += line;
            out.put_segment(a, b, c, d);
            out.put_point(d, a);
        }
        ASSERT_TRUE(out.close());
    }
    const std::string written = read_file(path);
    std::remove(path.c_str());
    // Makes sure that the case keeps testing what it is for: output of more than 2 MiB, so that
    // the buffer is emptied on the way.
    ASSERT_GT(expected.size(), std::size_t{1} << 21);
    ASSERT_EQ(written.size(), expected.size());
    // Compared in slices, so that a difference prints 4096 bytes and its place instead of
    // megabytes.
    for (std::size_t at = 0; at < expected.size(); at += 4096)
        ASSERT_EQ(written.substr(at, 4096), expected.substr(at, 4096)) << "at byte " << at;
}

namespace {

// Counts the entries of /proc/self/fd. The descriptor that reads the directory is counted too, but
// equally in each call, so differences between two counts hold.
int open_descriptors()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

} // namespace

// A plot written over an earlier one: the new content takes the name, a
// second name of the earlier file keeps what it held, and the descriptor
// the writer held the earlier file by is closed soon after.
TEST(PlotWriter, APlotOverAnEarlierFileReplacesItAndLetsItGo)
{
    const std::string dir = ::testing::TempDir() + "plot_over_" + std::to_string(::getpid());
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::string path = dir + "/a.ps", other = dir + "/b.ps";
    // A fresh writer for each plot, gone when the call returns, so a descriptor still open
    // afterwards is not held by a living writer object.
    const auto write = [&](const std::string& text) {
        grs_text_writer out;
        ASSERT_TRUE(out.open(path.c_str()));
        out.put(text);
        ASSERT_TRUE(out.close());
    };
    write("first\n");
    // A hard link: both names now lead to the same file. Had the writer emptied that file and
    // written into it, b.ps would change along with a.ps.
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const int before = open_descriptors();
    write("second\n");
    // 3 MiB, so that the replacement is also tried with a plot far larger than the few bytes
    // before.
    write(std::string(3 << 20, 'x'));
    EXPECT_EQ(read_file(path), std::string(3 << 20, 'x'));
    EXPECT_EQ(read_file(other), "first\n");
    // The descriptor may be closed after close has returned, so the count is polled for up to five
    // seconds and the wait ends as soon as it is back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (open_descriptors() > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(open_descriptors(), before);
    std::filesystem::remove_all(dir);
}

TEST(PlotNumberFormat, ANumberTooLongForItsRoomIsWrittenShortWithinIt)
{
    // 1e29 with 40 decimals is 71 characters: more than the 64 the writer
    // promises to stay within. Canaries after the 64 bytes catch overruns.
    struct Case {
        double v;
        int width;
        int decimals;
    };
    // Covers both ways to run long: too many decimals (-9.5e28 with 60 would need 91 characters)
    // and too much padding (2.5 at width 100), then both together.
    for (const Case c : {Case{1e29, 0, 40}, Case{-9.5e28, 0, 60}, Case{2.5, 100, 2}, Case{1e29, 100, 40}}) {
        char out[80];
        std::memset(out, '#', sizeof out);
        const int n = grs_format_fixed(out, c.v, c.width, c.decimals);
        ASSERT_GT(n, 0);
        ASSERT_LE(n, 64) << c.v << " width " << c.width << " decimals " << c.decimals;
        for (std::size_t i = 64; i < sizeof out; ++i)
            ASSERT_EQ(out[i], '#');
        // Built from the returned length, as nothing here relies on a terminating zero.
        const std::string text(out, static_cast<std::size_t>(n));
        // Shortening may drop decimals or padding but not change the value; strtod skips the
        // leading blanks.
        EXPECT_DOUBLE_EQ(std::strtod(text.c_str(), nullptr), c.v) << text;
    }
}
