/*
 * Plots small drawings through the HPGL driver and compares the files, the messages and the
 * driver's getters with expected values. The fixture selects the registered device and clears its
 * table path; a test then names a pen table if it needs one, opens, draws, closes and reads the
 * file back. Page sizes are given as height, then width, in mm, and file coordinates count 40
 * units per mm. The last test also goes through global callbacks and a global flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "grs/grs_clip_plot.h"
#include "grs/grs_drivers.h"
#include "grs/grs_hpgl.h"
#include "grs_test_scene.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"
#include "zor_test_paths.h"

namespace {

// The device outlives the fixture object, so its settings carry over into the next test unless
// they are put back. The two captures are members: they collect output from before SetUp until
// after TearDown, one for standard output and one for standard error.
class HpglDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        // Without a name the call returns the current device; TearDown needs its name to switch
        // back.
        previous = grs_set_device();
        // The cast is unchecked and relies on "hpgl" being registered with a grs_hpgl_rec.
        d = static_cast<grs_hpgl_rec*>(grs_set_device("hpgl"));
        ASSERT_NE(d, nullptr);
        d->set_config_path(nullptr);
    }
    void TearDown() override
    {
        d->set_config_path(nullptr);
        grs_set_device(previous->get_name());
    }
    void table(const std::string& text)
    {
        // The temporary stream closes the file at the end of the statement, so the table is
        // complete on disk before open reads it.
        std::ofstream("pens.cfg") << text;
        d->set_config_path("pens.cfg");
    }
    grs_rec* previous = nullptr;
    grs_hpgl_rec* d = nullptr;
    Mes_print_capture printed;
    Mes_print_capture errors{Mes_stream::error};
};

TEST_F(HpglDriver, PenTableLinesAndErrors)
{
    // Pen lines give number, colour, width in mm and pressure. Pens 1 to 4 are accepted; 300
    // exceeds the 256 pens, 5 has no width and 6 has pressure 9 where 1 to 8 is allowed, so four
    // pens remain. The "i" line sets the init string and "t" the origin.
    table("# pens\n"
          "iIN;\n"
          "p 1 0 0.25 3\n"
          "p 2 0 0.35 3\n"
          "p 3 16711680 0.5 4\n"
          "p 4 0 0.7 3\n"
          "p 300 0 0.5 3\n"
          "p 5 0 0 3\n"
          "p 6 0 0.5 9\n"
          "t rb\n"
          "x\n");
    ASSERT_TRUE(d->open("pens.hpg", 100, 200, nullptr, 1, 0, 0, ""));
    EXPECT_EQ(d->get_pen_count(), 4);
    EXPECT_STREQ(d->get_origin(), "rb");
    const Point corner{0, 100};  // the page's bottom-left corner
    Point q;
    d->transform_point(&corner, &q);
    // Origin "rb" is the bottom-right corner with y upwards: on a page 200 wide and 100 high, (0,
    // 100) becomes (0 - 200, 100 - 100).
    EXPECT_DOUBLE_EQ(q.x, -200);
    EXPECT_DOUBLE_EQ(q.y, 0);
    d->close();
    // Errors go to standard error, one line each; the rest of the report
    // to standard output.
    EXPECT_EQ(errors.text().rfind("Error: error in optionsfile, pen# must be within 1...MAX_PENS(256)\n"
                                  "Error: error in optionsfile, illegal pen width (must be >0.0) \n"
                                  "Error: error in optionsfile, illage pen pressure (must be 1..8) \n",
                                  0),
              0u)
        << errors.text();
    const std::string text = printed.text();
    EXPECT_EQ(text.find("Error: "), std::string::npos) << text;
    EXPECT_NE(text.find("unknown option: x"), std::string::npos);
    // One line end belongs to the init string, the other to the message.
    EXPECT_NE(text.find("initstring: IN;\n\n"), std::string::npos) << text;
    // The init string keeps its line end.
    const std::string file = read_file("pens.hpg");
    EXPECT_EQ(file.rfind("IN;\n;sp1;fs3,1;fs3,2;fs4,3;fs3,4;\n", 0), 0u) << file;
    EXPECT_NE(file.find("pu;sp0;\x1b.);\n"), std::string::npos);

    // An unknown origin is reported and replaced by "m". Taking the errors empties the capture, so
    // the second round cannot pass on the message of the first.
    for (const char* origin : {"t xy\n", "t left\n"}) {
        table(origin);
        printed.take();
        ASSERT_TRUE(d->open("pens.hpg", 100, 200, nullptr, 1, 0, 0, ""));
        d->close();
        EXPECT_STREQ(d->get_origin(), "m");
        EXPECT_NE(errors.take().find("Error: error in optionsfile, transformation_type"), std::string::npos);
    }
}

TEST_F(HpglDriver, PenChoiceAndParallelStrokes)
{
    table("p 1 0 0.25 3\np 2 0 0.35 3\np 3 0 0.5 3\np 4 0 0.7 3\n");
    ASSERT_TRUE(d->open("wide.hpg", 100, 200, nullptr, 1, 0, 0, ""));
    d->set_line_width(0.6 / 3);  // widths are display widths: times k = 3
    const Point a{100, 50}, b{110, 50};  // page centre origin: (0, 0) to (10, 0) mm
    d->line(&a, &b);
    // No pen is 0.6 mm wide, so the 0.5 mm pen draws twice. Side by side the strokes would cover
    // 1.0 mm, 0.4 too much, hence they lie 0.5 - 0.4 = 0.1 mm apart, which is 2 units to either
    // side of the line.
    EXPECT_DOUBLE_EQ(d->get_current_pen_width(), 0.5);
    EXPECT_EQ(d->get_stroke_count(), 2);
    EXPECT_NEAR(d->get_stroke_excess(), 0.4, 1e-12);
    EXPECT_NEAR(d->get_stroke_step(), 0.1, 1e-12);
    EXPECT_NE(errors.text().find("Warning: No exact penwidth available\n"), std::string::npos);
    EXPECT_EQ(printed.text().find("Warning: "), std::string::npos);
    // 0.2 mm is thinner than every pen of the table, and the thinnest one, 0.25, is taken.
    d->set_line_width(0.2 / 3);
    d->line(&a, &b);
    EXPECT_DOUBLE_EQ(d->get_current_pen_width(), 0.25);
    d->close();
    const std::string file = read_file("wide.hpg");
    EXPECT_NE(file.find("sp3;"), std::string::npos);
    // Two strokes 0.1 mm apart, centred on the line, in one zig-zag path
    // starting on the side of the normal (0, -1).
    EXPECT_NE(file.find("sp3;pa0,-2;pd;pa400,-2;\npa400,2;pa0,2;"), std::string::npos) << file;
}

TEST_F(HpglDriver, DegenerateInputStaysBounded)
{
    ASSERT_TRUE(d->open("odd.hpg", 100, 200, nullptr, 1, 0, 0, ""));
    const Point pts[3] = {{0, 0}, {1, 1}, {2, 2}};
    // A multiline is a list of separate segments, two points each, so three points cannot be
    // paired.
    d->fill_multiline(pts, 3);
    EXPECT_NE(errors.text().find("Error: multiline coord-field contains odd count of coords"),
              std::string::npos);
    const Point c{10, 10};
    d->fill_arc(&c, 0.1, 0);
    EXPECT_NE(printed.text().find("Circle too small"), std::string::npos);
    // Zero spacing would hatch a filled triangle forever.
    const double saved = gra_fill_stroke_spacing;
    gra_fill_stroke_spacing = 0.0;
    d->triangle(&pts[0], &pts[1], &c, 255);
    // The spacing is a global; without this the later tests would hatch with zero.
    gra_fill_stroke_spacing = saved;
    d->set_line_width(0.0);
    const Point far{1e300, 0};
    d->line(&pts[0], &far);  // saturates, no NaN or overflow
    d->close();
    EXPECT_EQ(read_file("odd.hpg").find("nan"), std::string::npos);
}

TEST_F(HpglDriver, DashesRunOnAcrossCornersAndFilledShapes)
{
    // Pen state carries over from file to file: a fresh driver makes the
    // file independent of what ran before.
    grs_hpgl_rec fresh("hpgl_scene", "hpg", 0, true);
    ASSERT_TRUE(fresh.open("scene.hpg", 150, 210, nullptr, 1, 0, 0, ""));
    draw_test_scene(fresh);
    fresh.close();
    const std::string file = read_file("scene.hpg");
    // With this variable set the golden file is rewritten first, so the comparison below then
    // reads back what was just stored.
    if (std::getenv("GRS_UPDATE_GOLDEN"))
        std::ofstream(std::string(ZOR_TEST_DATA) + "/data/scene.hpg.golden", std::ios::binary)
            << file;
    const std::string golden = read_file(std::string(ZOR_TEST_DATA) + "/data/scene.hpg.golden");
    EXPECT_TRUE(file == golden) << "scene.hpg differs from the golden file";
    // The filled circle of radius 4 mm: 4 x 40 = 160 units, drawn as a polygon (pm0 to pm2) and
    // filled by fp.
    EXPECT_NE(file.find("pm0;ci  160.00;pm2;fp;"), std::string::npos);
    EXPECT_NE(file.find("aa"), std::string::npos);
}

TEST(HpglPenTable, FoundInTheUsersAndInstallationsConfigurationOnly)
{
    std::ofstream("hpgl.cfg") << "p 1 0 0.25 3\n";  // in the working directory: ignored
    const char* home = std::getenv("HOME");
    const std::string found = grs_hpgl_find_pen_table("hpgl.cfg");
    EXPECT_NE(found, "hpgl.cfg");
    EXPECT_NE(found, "./hpgl.cfg");
    if (home) {
        // Whether a table is found depends on the machine: no result is accepted, as is a path
        // that starts with the home directory or contains "d23bs".
        EXPECT_TRUE(found.empty() || found.rfind(home, 0) == 0 ||
                    found.find("d23bs") != std::string::npos)
            << found;
    }
}

}  // namespace

namespace {
// The callbacks are plain functions without a context argument, so their records have to live at
// namespace scope; the test clears them before use.
std::vector<std::pair<Point, Point>> clip_lines;
int clip_arcs = 0;
// Stores copies of the points, so the record stays valid after the call.
void keep_line(const Point* a, const Point* b) { clip_lines.push_back({*a, *b}); }
void keep_arc(const Point*, const Point*, const Point*) { ++clip_arcs; }
}  // namespace

// While the clip flag is set, lines and three-point arcs go to the
// callbacks and the file gets none of them; cleared, the driver plots.
TEST_F(HpglDriver, TheClipFlagHandsLinesAndArcsToTheCallbacks)
{
    ASSERT_TRUE(d->open("clipped.hpg", 100, 200, nullptr, 1, 0, 0, ""));
    grs_set_clip_callbacks(keep_line, keep_arc);
    clip_lines.clear();
    clip_arcs = 0;
    const Point a{10, 10}, b{60, 10}, c{30, 30};
    grs_clip_plotting = 1;
    d->line(&a, &b);
    d->arc_3p(&c, &a, &a);
    // Cleared before the first ASSERT, which would leave the test and let the flag reach the
    // following ones.
    grs_clip_plotting = 0;
    ASSERT_EQ(clip_lines.size(), 1u);
    // 60 is the x of b as it was passed in: the callbacks get drawing coordinates, not plotter
    // units.
    EXPECT_EQ(clip_lines[0].second.x, 60);
    EXPECT_EQ(clip_arcs, 1);
    const Point e{10, 50}, f{60, 50};
    d->line(&e, &f);
    grs_set_clip_callbacks(nullptr, nullptr);
    d->close();
    EXPECT_EQ(clip_lines.size(), 1u);
    const std::string text = read_file("clipped.hpg");
    // One pen-down stroke: the line drawn after the flag was cleared.
    std::size_t strokes = 0;
    for (std::size_t at = text.find("pd;"); at != std::string::npos; at = text.find("pd;", at + 1))
        ++strokes;
    EXPECT_EQ(strokes, 1u) << text;
    EXPECT_EQ(text.find("aa"), std::string::npos) << text;
}
