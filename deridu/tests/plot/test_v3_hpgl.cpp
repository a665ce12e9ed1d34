/*
 * Checks the HP-GL device by drawing through the current device into a file and comparing the text
 * with the expected plotter commands. Device coordinates become plotter units by a factor of four,
 * and filled areas write no outline but hide what is drawn after them. Other tests cover the shift
 * of the origin, files that cannot be opened or written, and the replacing of an old file only on
 * closing. The last two let hp2xx turn the plot into a bitmap and look at single pixels, so they
 * are skipped where that program is not installed.
 */
#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_plane.h"

#include "plot_test_dir.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

// Gives each test a new directory, a newly built device table, a cleared plot state and the HP-GL
// device as the current one. The screen device is set again afterwards, so that later tests in the
// same program do not draw with the plotter.
class V3Hpgl : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_device_table_init(false);
        // Opening a plot changes this shared state, for example the window origin and the line
        // count, so nothing may be carried over from the test before.
        g2d_plot = g2d_plot_state{};
        hpgl_device_setup();
    }
    void TearDown() override { g2d_screen_device_setup(); }

    // Opens, draws and closes; the file's text.
    template <typename Draw>
    std::string plot(Draw draw)
    {
        // The name is fixed because tests look for part1.hpg in the messages and hand the same
        // file to hp2xx after this call.
        return plot_to_file(dir / "part1.hpg", draw, &messages);
    }

    Plot_test_dir dir;
    std::string messages;
};

// The head of every file on A4 landscape: the paper frame in plotter
// units (297 / 2 * 40 = 5940, 210 / 2 * 40 = 4200).
const std::string a4_frame = "sp     1; pu    -5940    -4200; pd     5940    -4200; pa     5940     4200;\n"
                             "sp  2;    pa    -5940     4200;pa    -5940    -4200;\n"
                             "ca 2; sa;\n";

TEST_F(V3Hpgl, FrameAttributesAndLines)
{
    // Attributes are written only when they differ from the last ones, so the expected text holds
    // fewer attribute lines than there are calls. With P = 2.7492, 1.2 P gives the 3.2990 of type
    // 2 and 0.2 P the 0.5498 of type 4.
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        d.line(0, 0, 100, 0, 1);
        d.line(0, 10, 100, 10, 1);   // nothing changes: no attribute line
        d.set_attributes(1, 1, 0, 1);
        d.line(0, 20, 100, 20, 1);   // dashed: type 2, 1.2 P
        d.set_attributes(0, 2, 0, 1);
        d.line(0, 30, 100, 30, 1);   // solid again, pen 2
        d.set_attributes(0, 2, 0, 1);
        d.line(0, 40, 100, 40, 1);   // pen 2 once only
        d.set_attributes(4, 7, 0, 1);
        d.line(-5, -5, 5, 5, 1);     // type 4: type 2 at 0.2 P; any wider class: pen 3
        d.set_attributes(5, 7, 0, 1);
        d.line(1, 2, 3, 4, 1);       // type 5: "lt;" alone, and then a solid one writes no second "lt;"
        d.set_attributes(0, 7, 0, 1);
        d.line(1, 2, 3, 4, 1);
    });
    EXPECT_EQ(text, a4_frame +
                        "sp  1; lt;sp  1; \n"
                        "pu        0        0; pd      400        0;\n"
                        "pu        0       40; pd      400       40;\n"
                        "lt 2   3.2990;\n"
                        "pu        0       80; pd      400       80;\n"
                        "sp  1; lt;sp  2; \n"
                        "pu        0      120; pd      400      120;\n"
                        "pu        0      160; pd      400      160;\n"
                        "lt 2   0.5498;sp  3; \n"
                        "pu      -20      -20; pd       20       20;\n"
                        "lt;\n"
                        "pu        4        8; pd       12       16;\n"
                        "sp  1; \n"
                        "pu        4        8; pd       12       16;\n");
    EXPECT_NE(messages.find("lines written on plotfile"), std::string::npos);
    EXPECT_NE(messages.find("part1.hpg"), std::string::npos);
}

TEST_F(V3Hpgl, PolylinesCirclesAndArcs)
{
    // A polyline lifts the pen to its first point, lowers it and then writes the other points,
    // three to a line. Every value is four times the device value: the rectangle corner 20, 30
    // becomes 80, 120.
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        const int xs[5] = {0, 10, 10, 0, 0};
        const int ys[5] = {0, 0, 10, 10, 0};
        d.polyline(xs, ys, 5, 1);
        d.rectangle(0, 0, 20, 30);
        d.circle(5, 6, 2.5, 1);
        // The radius would be only 0.4 plotter units.
        d.circle(5, 6, 0.1, 1);      // too small: not written
        d.arc_ccw(0, 0, 10.0, 0.0, 1.5707963267948966, 1, 10, 0);
        // The arc is still written with a positive angle: it starts at the end point 0, 40 and
        // runs 270 degrees round to 40, 0, where the arc before it began.
        d.arc_cw(0, 0, 10.0, 0.0, 1.5707963267948966, 1, 10, 0);   // the other three quarters
        d.arc_cw(0, 0, 0.0, 0.0, 1.0, 1, 10, 0);                   // no radius: nothing
    });
    EXPECT_EQ(text, a4_frame +
                        "sp  1; lt;sp  1; \n"
                        "pu        0        0; pd;\n"
                        " pa       40        0; pa       40       40; pa        0       40;\n"
                        " pa        0        0;\n"
                        "pu        0        0; pd;\n"
                        " pa       80        0; pa       80      120; pa        0      120;\n"
                        " pa        0        0;\n"
                        "pu       20       24; ci    10.00;\n"
                        "pu       40        0 pd;aa       0        0       90;\n"
                        "pu        0       40 pd;aa       0        0      270;\n");
}

TEST_F(V3Hpgl, LineThroughAFilledCircleIsCutOnlyAfterIt)
{
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        d.line(-100, 0, 100, 0, 1);
        // Writes nothing itself. It adds a mask of radius 50, or 200 plotter units, so the next
        // line stops at -200 and goes on at 200, while the line already written stays whole. A
        // fill must therefore come before whatever it is to hide.
        d.fill_circle(0, 0, 50.0);
        d.line(-100, 0, 100, 0, 1);
    });
    EXPECT_EQ(text, a4_frame +
                        "sp  1; lt;sp  1; \n"
                        "pu     -400        0; pd      400        0;\n"
                        "pu     -400        0; pd     -200        0;\n"
                        "pu      200        0; pd      400        0;\n");
}

TEST_F(V3Hpgl, PaperCentreAndPatternLength)
{
    g2d_plot.device_scale = 2.0;
    // Set before the plot, which adds the shift to it: 1 + 148.5 * 10 / 2 = 743.5. The y origin
    // starts at 0 and becomes 105 * 10 / 2 = 525.
    g2d_plot.window_x = 1.0;
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(2, 1, 0, 1);
        d.line(0, 0, 1, 1, 1);
    });
    // The origin moves to the paper's centre in world units.
    EXPECT_DOUBLE_EQ(g2d_plot.window_x, 1.0 + 297.0 / 2.0 * 10.0 / 2.0);
    EXPECT_DOUBLE_EQ(g2d_plot.window_y, 210.0 / 2.0 * 10.0 / 2.0);
    // P = 1000 / diagonal of A4 = 2.7492.
    EXPECT_NE(text.find("lt 5   2.7492;sp  1; \n"), std::string::npos) << text;
}

TEST_F(V3Hpgl, UnwritablePlotFileLeavesNothing)
{
    Mes_print_capture printed;
    const std::string path = dir / "missing/part1.hpg";
    g2d_current_device.open(path.c_str());
    // A line count of -1 marks that no plot file is open.
    EXPECT_EQ(g2d_plot.line_count, -1);
    EXPECT_NE(printed.text().find("55"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(V3Hpgl, FailedWriteIsNoWrittenFile)
{
    // On Linux this device can be opened, but each write to it fails as if the disk were full.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Mes_print_capture printed;
    Mes_print_capture errors(Mes_stream::error);
    g2d_current_device.open("/dev/full");
    // Opening has worked and the head is already counted, so the failure below comes from writing
    // and not from opening.
    ASSERT_GT(g2d_plot.line_count, 0);
    g2d_current_device.set_attributes(0, 1, 0, 1);
    g2d_current_device.line(0, 0, 10, 10, 1);
    g2d_current_device.close();
    // By the end of close the failure must be known: the count falls to -1, the success message is
    // left out and the error goes to the error stream.
    EXPECT_EQ(g2d_plot.line_count, -1);
    EXPECT_EQ(printed.text().find("lines written"), std::string::npos);
    EXPECT_NE(errors.text().find("could not be written"), std::string::npos);
}

TEST_F(V3Hpgl, ReplacedFileKeepsOldContentUntilWritten)
{
    const std::string path = dir / "part1.hpg";
    std::ofstream(path) << "old";
    Mes_print_capture printed;
    g2d_current_device.open(path.c_str());
    g2d_current_device.set_attributes(0, 1, 0, 1);
    g2d_current_device.line(0, 0, 10, 10, 1);
    // Read while the plot is still open: the old text has to stay until close puts the new file in
    // its place.
    EXPECT_EQ(Plot_test_dir::read(path), "old");
    g2d_current_device.close();
    EXPECT_EQ(Plot_test_dir::read(path).substr(0, a4_frame.size()), a4_frame);
}

} // namespace

namespace {

// A P4 bitmap: width, height and whether a pixel is black.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::string bits;
    bool black(int x, int y) const
    {
        // Rows are padded to whole bytes, so a width of 10 takes 2 bytes. The leftmost pixel is
        // the highest bit: x = 9 is in byte 1, shifted down by 6. The caller must keep x and y
        // inside the picture.
        const int row = (width + 7) / 8;
        return (static_cast<unsigned char>(bits[static_cast<std::size_t>(y * row + x / 8)]) >> (7 - x % 8)) & 1;
    }
};

// Reads the three header words and the height after them, then takes the rest as pixel data. False
// means another format or fewer bytes than width and height call for.
bool read_pbm(const std::string& text, Bitmap& out)
{
    std::size_t at = 0;
    auto word = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::string w;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])))
            w += text[at++];
        return w;
    };
    if (word() != "P4")
        return false;
    out.width = std::stoi(word());
    out.height = std::stoi(word());
    // Exactly one blank separates the header from the pixels. Skipping more would lose pixel bytes
    // that happen to look like blanks.
    out.bits = text.substr(at + 1);
    return out.bits.size() >= static_cast<std::size_t>((out.width + 7) / 8 * out.height);
}

// The plot as a plotter draws it: a line across the paper's centre, cut
// where a filled circle lies under it.
TEST_F(V3Hpgl, RenderedPlotShowsTheCutLine)
{
    if (std::system("command -v hp2xx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "hp2xx is not installed";
    plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        // The circle hides 1200 plotter units to each side of the centre, and the line below runs
        // from -4800 to 4800.
        d.fill_circle(0, 0, 300.0);
        d.line(-1200, 0, 1200, 0, 1);
    });
    // Changing into the directory first lets both files be given by their plain names.
    const std::string command = "cd '" + dir.path() + "' && hp2xx -q -m pbm -f part1.pbm part1.hpg > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bitmap picture;
    ASSERT_TRUE(read_pbm(Plot_test_dir::read(dir / "part1.pbm"), picture));
    ASSERT_GT(picture.width, 100);
    // The frame spans the picture: 11880 plotter units across.
    auto column = [&](double plotter_x) {
        // Maps -5940 to column 0 and 5940 to the last column. The added 0.5 rounds to the nearest
        // pixel, as the value is never negative on the paper.
        return static_cast<int>((plotter_x + 5940.0) / 11880.0 * (picture.width - 1) + 0.5);
    };
    int row = -1;
    // Rounding may put the line a few rows off the middle, so a black pixel is searched within
    // five rows of it. The row found is then used for the other checks.
    for (int y = picture.height / 2 - 5; y <= picture.height / 2 + 5; ++y)
        if (picture.black(column(-3000), y))
            row = y;
    ASSERT_GE(row, 0) << "no line left of the circle";
    EXPECT_TRUE(picture.black(column(3000), row));
    EXPECT_FALSE(picture.black(column(0), row));
    EXPECT_TRUE(picture.black(column(4600), row));
    // The line ends at 4800: beyond it, paper only.
    EXPECT_FALSE(picture.black(column(5300), row));
}

} // namespace

namespace {

g2d_hatch_element edge(double x1, double y1, double x2, double y2)
{
    g2d_hatch_element e;
    e.p1 = g2d_make_point(x1, y1);
    e.p2 = g2d_make_point(x2, y2);
    return e;
}

// A hatched square plane with a round island, as a plotter draws it: the
// island stays empty, the plane around it is hatched.
TEST_F(V3Hpgl, RenderedHatchKeepsTheIsland)
{
    if (std::system("command -v hp2xx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "hp2xx is not installed";
    plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        // No centre is set here. The checks below expect the island round the origin, with a
        // radius of 1200 plotter units.
        g2d_hatch_element island;
        island.is_arc = true;
        island.full = true;
        island.radius = 300.0;
        const std::vector<std::vector<g2d_hatch_element>> plane{
            {edge(-600, -600, 600, -600), edge(600, -600, 600, 600), edge(600, 600, -600, 600),
             edge(-600, 600, -600, -600)},
            {island}};
        // The angle is 45 degrees in radians. A failed ASSERT leaves only this lambda, so the plot
        // is still closed and the test goes on after it.
        ASSERT_TRUE(plot_hatch_plane(plane, 0.785398, 20.0, false, 1));
    });
    const std::string command = "cd '" + dir.path() + "' && hp2xx -q -m pbm -f part1.pbm part1.hpg > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bitmap picture;
    ASSERT_TRUE(read_pbm(Plot_test_dir::read(dir / "part1.pbm"), picture));
    const double scale = (picture.width - 1) / 11880.0;
    auto black_in = [&](double x0, double y0, double half) {
        int black = 0;
        // Picture rows count from the top while plotter y grows upwards, so y is taken from the
        // upper paper edge at 4200.
        const int cx = static_cast<int>((x0 + 5940.0) * scale), cy = static_cast<int>((4200.0 - y0) * scale);
        const int r = static_cast<int>(half * scale);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                black += picture.black(x, y);
        return black;
    };
    // Plotter units: four a device unit. The island's middle is empty,
    // the plane between island and border is hatched, outside is paper.
    EXPECT_EQ(black_in(0, 0, 600), 0);
    // The square spans 1650 to 2150 both ways: its nearest corner is about 2333 from the centre,
    // outside the island, and it ends before the border at 2400.
    EXPECT_GT(black_in(1900, 1900, 250), 10);
    EXPECT_GT(black_in(-1900, -1900, 250), 10);
    EXPECT_EQ(black_in(3400, 0, 400), 0);
}

} // namespace
