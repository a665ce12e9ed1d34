/*
 * Checks the PostScript writer in two ways: by comparing the text it produces, and by letting
 * Ghostscript turn the plot into a grey picture whose pixels are sampled. The fixture sets the
 * device, the plot state and the clip box to a known A4 landscape page, and plot() runs a drawing
 * lambda into a temporary folder and gives back the file's text, with the messages kept beside it.
 * Text tests strip or skip the constant head before they compare the body. Picture tests are
 * skipped where Ghostscript is not installed. Configuration and device are global, so TearDown
 * resets both.
 */
#include "v3_plot/g2d_device.h"
#include "v3_plot/g2d_plot_run.h"
#include "v3_plot/plot_ps.h"
#include "v3_plot/plot_output.h"

#include "plot_test_dir.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

// A P5 picture of a landscape A4 plot at 254 dpi (a pixel a device
// unit): plot point (x, y) lies at column 2100 - y, row height - x.
struct Grey_page {
    // Reads the header, then notes where the pixels begin. Bytes that are no P5 picture, or too
    // few for the stated size, leave width and height at 0; tests have to assert the size before
    // they call at(), which cannot clamp into an empty picture.
    explicit Grey_page(const std::string& bytes) : image(bytes)
    {
        if (image.compare(0, 2, "P5") != 0)
            return;
        std::size_t at = 2;
        // Skips blanks and '#' comments up to their line end, then reads digits and stops on the
        // first character after them.
        auto number = [&] {
            while (at < image.size() && (std::isspace(static_cast<unsigned char>(image[at])) || image[at] == '#')) {
                if (image[at] == '#')
                    at = image.find('\n', at);
                ++at;
            }
            int v = 0;
            while (at < image.size() && std::isdigit(static_cast<unsigned char>(image[at])))
                v = 10 * v + (image[at++] - '0');
            return v;
        };
        width = number();
        height = number();
        // The third number, the largest grey value, is read only to move past it.
        number();
        // Exactly one blank character separates the header from the pixels, which may themselves
        // look like blanks. For "P5\n2099 2970\n255\n" the position is 16 after the last digit,
        // and the pixels start at 17.
        offset = at + 1;
        if (image.size() < offset + static_cast<std::size_t>(width) * height)
            width = height = 0;
    }
    unsigned char at(int x, int y) const
    {
        // In a picture of 2099 x 2970, the plot point (1000, 1050) gives row 1970 and column 1050.
        // The clamps catch the borders: x = 0 would be row 2970, one past the last, and y = 0
        // column 2100.
        const int row = std::clamp(height - x, 0, height - 1), column = std::clamp(2100 - y, 0, width - 1);
        return static_cast<unsigned char>(image[offset + static_cast<std::size_t>(row * width + column)]);
    }
    std::string image;
    int width = 0;
    int height = 0;
    std::size_t offset = 0;
};

class V3Ps : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_device_table_init(false);
        g2d_plot = g2d_plot_state{};
        ps_set_configuration(false, false, 0);
        postscript_device_setup();
        // The paper of 2970 x 2100 units with a margin of 5 on each side. Width and height come
        // back as 2980 and 2110 in the clip path of a4_head, so the two must be changed together.
        g2d_clip_box() = g2d_clip_rect{-5, -5, 2980, 2110};
    }
    void TearDown() override
    {
        ps_set_configuration(false, false, 0);
        g2d_screen_device_setup();
    }
    template <typename Draw>
    std::string plot(Draw draw, const std::string& name = "part.eps")
    {
        return plot_to_file(dir / name, draw, &messages);
    }
    Plot_test_dir dir;
    std::string messages;
};

// The head of an A4 landscape plot up to the clip frame; the creation
// time varies and is replaced.
const std::string a4_head =
    "%!PS-Adobe-2.0 EPSF-2.0      \n"
    "%%BoundingBox: 0  0   595  842\n"
    "%%Pages:   1  \n"
    "%%Title:   NAME \n"
    "%%Creator: V3     \n"
    "%%CreationDate: TIME \n"
    "%%EndComments \n"
    "%%EndProlog   \n"
    "%%Page:    1 1 \n"
    "/csn {closepath stroke newpath}def /rcsn {0 0 rmoveto closepath stroke newpath}def\n"
    "/w4 {4   setlinewidth}def /w2 {2.5 setlinewidth}def /w1 {1.5 setlinewidth}def /w0 {1.0 setlinewidth}def\n"
    "/solid {[] 0   setdash}def /dashed  {[35 10] 0 setdash}def /dotted  {[13 13] 0 setdash}def\n"
    "/dashdotted {[95 10 13 10] 0 setdash}def /dashdotdotted{ [85 10 13 10 13 10] 0 setdash}def\n"
    "\n"
    "            0   0 translate     0.2835      0.2835 scale\n"
    "2100.0 0 translate    90.0000 rotate     1.0000     1.0000 scale\n"
    "% scaling for DIN A4: 2100.0 0 translate    90.0000 rotate     1.0000     1.0000 scale\n"
    "    1   setlinejoin    \n"
    " [] 0   setdash newpath\n"
    " save  \n"
    " csn  0  0  moveto       2980    0  lineto \n"
    "      2980  2110  lineto   0    2110  lineto \n"
    "      0  0  lineto     \n"
    " closepath    clip    1 setgray     stroke    0 setgray \n";

std::string normalised(std::string text, const std::string& path)
{
    // The blank after TIME belongs to the expected head. Only the first occurrence of the path is
    // replaced below, which is the one in the title line.
    text = std::regex_replace(text, std::regex("%%CreationDate: [^\n]*"), "%%CreationDate: TIME ");
    const std::size_t at = text.find(path);
    if (at != std::string::npos)
        text.replace(at, path.size(), "NAME");
    return text;
}

TEST_F(V3Ps, HeadAndPageOfA4Landscape)
{
    // Nothing is drawn, so the head must be followed directly by the closing lines.
    const std::string text = normalised(plot([](g2d_device&) {}), dir / "part.eps");
    ASSERT_EQ(text.substr(0, a4_head.size()), a4_head);
    EXPECT_EQ(text.substr(a4_head.size()), "newpath   restore   showpage\n%%Trailer \n");
    EXPECT_NE(messages.find("36  lines written on plotfile"), std::string::npos) << messages;
}

TEST_F(V3Ps, PortraitAndA3)
{
    // Portrait needs neither shift nor turn, while the page box stays that of upright A4, as for
    // landscape.
    g2d_plot.paper_width_mm = 210;
    g2d_plot.paper_height_mm = 297;
    std::string text = plot([](g2d_device&) {});
    EXPECT_NE(text.find("%%BoundingBox: 0  0   595  842\n"), std::string::npos);
    EXPECT_NE(text.find("\n0.0 0 translate     0.0000 rotate"), std::string::npos);
    // A3 landscape is turned by 90 degrees and moved by its height, 297 mm or 2970 units. The
    // comment line in the file offers the same plot on A4, smaller by 210 / 297 = 0.7071.
    g2d_plot.paper_width_mm = 420;
    g2d_plot.paper_height_mm = 297;
    text = plot([](g2d_device&) {});
    EXPECT_NE(text.find("%%BoundingBox: 0  0   842  1191\n"), std::string::npos);
    EXPECT_NE(text.find("\n2970.0 0 translate    90.0000 rotate"), std::string::npos);
    EXPECT_NE(text.find("% scaling for DIN A4: 2100.0 0 translate    90.0000 rotate     0.7071     0.7071 scale"),
              std::string::npos);
}

TEST_F(V3Ps, AttributesLinesArcsAndFills)
{
    // The calls cover the width classes 1, 2 and 3, which come out as w1, w2 and w4, and the
    // styles 0 and 1, solid and dashed. A change of attributes first ends the open path, because a
    // PostScript stroke uses the width and dash in force when it is painted.
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 3);
        d.line(0, 0, 100, 0, 1);
        d.line(0, 10, 100, 10, 1);       // the same attributes: nothing between
        d.set_attributes(1, 2, 0, 3);
        d.circle(50, 50, 20.0, 1);
        // From (60, 50) to (50, 60) about (50, 50), which must be written as 0 to 90 degrees. The
        // pair 0, 0 leaves no trace in the expected text.
        d.arc(60, 50, 0, 0, 50, 60, 50, 50, 10.0, 1);
        d.set_attributes(0, 3, 0, 0);  // the background colour: white fills
        d.fill_triangle(0, 0, 10, 0, 0, 10, 1);
        // The start point, 100 + 5.5, is written as the whole number 105, but the radius keeps its
        // fraction.
        d.fill_circle(100, 100, 5.5);
        // Nine points show the line break within a polyline: the first point is written as moveto
        // and again as lineto, five points fill a line, and the other four go on the next.
        const int xs[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        const int ys[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        d.polyline(xs, ys, 9, 1);
    });
    // The head's last line is the first place where this text occurs; adding its 11 characters
    // leaves the body alone.
    const std::string body = text.substr(text.find("0 setgray \n") + 11);
    EXPECT_EQ(body, " csn w1\n"
                    "       0        0 moveto      100        0 lineto\n"
                    "       0       10 moveto      100       10 lineto\n"
                    " rcsn dashed  csn w2\n"
                    "   70.0000    50.0000 moveto       50       50    20.0000         0      360 arc\n"
                    "      60       50 moveto       50       50    10.0000     0.0000    90.0000 arc 0 0 rmoveto\n"
                    " rcsn solid  csn w4\n"
                    " csn    gsave\n"
                    "          0           0    moveto \n"
                    "         10           0    lineto \n"
                    "          0          10    lineto \n"
                    "          0           0    lineto \n"
                    " closepath  1  setgray  fill grestore   csn\n"
                    " csn  gsave\n"
                    "        105       100    moveto               100       100        5.5000   0     360  arc \n"
                    "closepath   1   setgray   fill  grestore    csn\n"
                    " csn        0        0 moveto \n"
                    "       0        0 lineto        1        0 lineto        2        0 lineto        3        0 lineto "
                    "       4        0 lineto \n"
                    "       5        0 lineto        6        0 lineto        7        0 lineto        8        0 lineto \n"
                    "0 0 rmoveto closepath stroke   restore   showpage\n%%Trailer \n");
}

// Line style 6: dashed and class 2 while the dash switch is on, solid
// with its class otherwise; without colour output every colour but the
// background's fills black.
TEST_F(V3Ps, StyleSixAndGreyLevels)
{
    // The class passed is 4, which alone would give w0. With the switch on, the style overrides it
    // with w2.
    g2d_plot.dash_switch = true;
    std::string text = plot([](g2d_device& d) {
        d.set_attributes(6, 4, 0, 7);
        d.line(0, 0, 10, 0, 1);
        d.fill_triangle(0, 0, 10, 0, 0, 10, 1);
    });
    EXPECT_NE(text.find(" csn dashed  csn w2\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" closepath  0  setgray  fill"), std::string::npos);
    g2d_plot.dash_switch = false;
    text = plot([](g2d_device& d) {
        d.set_attributes(6, 4, 0, 7);
        d.line(0, 0, 10, 0, 1);
    });
    // The search for "dashed" has to be limited to the body, since the head defines a procedure of
    // that name.
    const std::string body = text.substr(text.find("0 setgray \n") + 11);
    EXPECT_EQ(body.substr(0, 8), " csn w0\n") << body;
    EXPECT_EQ(body.find("dashed"), std::string::npos) << body;
}

TEST_F(V3Ps, LabelBoxEscapesTheName)
{
    // The second switch turns the label box on. Parentheses delimit a PostScript string and a
    // backslash escapes within it, so a(b)\c.eps must be written as a\(b\)\\c.eps. The folder's
    // path is expected unchanged and so must hold none of these characters.
    ps_set_configuration(false, true, 0);
    const std::string text = plot([](g2d_device&) {}, "a(b)\\c.eps");
    EXPECT_NE(text.find("10  15 moveto (" + dir.path() + "/a\\(b\\)\\\\c.eps) show"), std::string::npos) << text;
    EXPECT_NE(text.find(" newpath\n\n\n restore     \n csn      150 100 translate"), std::string::npos);
    EXPECT_EQ(text.find(" restore   showpage"), std::string::npos);
}

TEST_F(V3Ps, FailedWritesAreReported)
{
    // On Linux this device can be opened, but writing to it fails as on a full disk. The error
    // therefore shows only while writing or closing, not at opening, and a system without the
    // device skips the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Mes_print_capture printed;
    Mes_print_capture errors(Mes_stream::error);
    g2d_current_device.open("/dev/full");
    g2d_current_device.line(0, 0, 10, 10, 1);
    g2d_current_device.close();
    // A count of -1 marks the failed plot; the usual message with the number of lines must not
    // appear then.
    EXPECT_EQ(g2d_plot.line_count, -1);
    EXPECT_EQ(printed.text().find("lines written"), std::string::npos);
    EXPECT_NE(errors.text().find("could not be written"), std::string::npos);

    Mes_print_capture more;
    // Here the opening itself fails. It ends in the same -1, and the missing folder must not be
    // created.
    g2d_current_device.open((dir / "no/such.eps").c_str());
    EXPECT_EQ(g2d_plot.line_count, -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// Ghostscript draws the plot: a thick line across the paper's middle and
// a filled black circle; nothing at the page's corner.
TEST_F(V3Ps, GhostscriptRendersThePlot)
{
    if (std::system("command -v gs > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript is not installed";
    plot([](g2d_device& d) {
        d.set_attributes(0, 3, 0, 1);
        d.line(200, 1050, 2770, 1050, 1);
        d.fill_circle(1485, 1500, 200.0);
        d.line(200, 600, 300, 600, 1);
    });
    // 10 pixels a millimetre (254 dpi): the page turned to portrait,
    // 2100 x 2970 pixels; plot x runs up the page, plot y to the left.
    const std::string command = "cd '" + dir.path() +
                                "' && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r254 -dEPSCrop -sOutputFile=part.pgm "
                                "./part.eps > /dev/null 2>&1";
    // Ghostscript runs inside the folder, so it gets plain relative names. EPSCrop takes the page
    // size from the bounding box: 595 points at 254 dpi are 595 * 254 / 72 = 2099 pixels, and 842
    // points are 2970.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Grey_page page(Plot_test_dir::read(dir / "part.pgm"));
    // 595 x 842 points: 2099 x 2970 pixels.
    ASSERT_NEAR(page.width, 2100, 2);
    ASSERT_NEAR(page.height, 2970, 2);
    auto grey = [&](int x, int y) { return page.at(x, y); };
    // 128 only separates dark from light. The line is 4 units wide, so a sample 20 units beside it
    // is clear; the circle's radius of 200 lies between the samples at 150 and 250.
    EXPECT_LT(grey(1000, 1050), 128);  // on the line
    EXPECT_LT(grey(2500, 1050), 128);
    EXPECT_GT(grey(1000, 1070), 128);  // beside it
    EXPECT_LT(grey(1485, 1500), 128);  // the filled circle
    EXPECT_LT(grey(1485 + 150, 1500), 128);
    EXPECT_GT(grey(1485 + 250, 1500), 128);
    EXPECT_LT(grey(250, 600), 128);
    EXPECT_GT(grey(5, 5), 128);       // the corner stays white
    EXPECT_GT(grey(2960, 2090), 128);
}

} // namespace

namespace {

// A straight edge; is_arc keeps its default, unlike the round hole in the test below.
g2d_hatch_element edge(double x1, double y1, double x2, double y2)
{
    g2d_hatch_element e;
    e.p1 = g2d_make_point(x1, y1);
    e.p2 = g2d_make_point(x2, y2);
    return e;
}

// The four edges run counter-clockwise and each starts where the one before ended, the last one
// closing the contour.
std::vector<g2d_hatch_element> square(double x0, double y0, double side)
{
    const double x1 = x0 + side, y1 = y0 + side;
    return {edge(x0, y0, x1, y0), edge(x1, y0, x1, y1), edge(x1, y1, x0, y1), edge(x0, y1, x0, y0)};
}

// A filled plane with a square hole and a round hole, all given counter-
// clockwise: Ghostscript leaves both holes empty.
TEST_F(V3Ps, FilledPlaneKeepsItsHoles)
{
    if (std::system("command -v gs > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript is not installed";
    g2d_hatch_element round;
    round.is_arc = true;
    round.full = true;
    round.centre = g2d_make_point(1900, 1000);
    round.radius = 200;
    plot([&](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        // Each inner list is one contour, the outline first. PostScript's plain fill counts
        // windings, so holes running the same way as the outline would be painted over; the writer
        // must keep them empty whatever their direction.
        ps_fill_contour({square(500, 500, 1800), square(800, 800, 400), {round}});
    });
    const std::string command = "cd '" + dir.path() +
                                "' && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r254 -dEPSCrop -sOutputFile=part.pgm "
                                "./part.eps > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Grey_page page(Plot_test_dir::read(dir / "part.pgm"));
    // Stops before the samples if no picture was read, as the width is 0 then.
    ASSERT_GT(page.width, 2000);
    auto grey = [&](int x, int y) { return page.at(x, y); };
    EXPECT_LT(grey(600, 600), 128);    // the plane
    EXPECT_LT(grey(2200, 1600), 128);
    EXPECT_GT(grey(1000, 1000), 128);  // the square hole
    EXPECT_GT(grey(1900, 1000), 128);  // the round hole
    // The round hole ends at y = 1000 + 200, so this point lies 50 units outside it, in the plane
    // again.
    EXPECT_LT(grey(1900, 1250), 128);  // beside it
    EXPECT_GT(grey(400, 400), 128);    // outside
}

} // namespace
