/*
 * Checks the picture-file device by drawing into a file, cutting off the fixed head and splitting
 * the rest into records of one header line and its values. Coordinates are stored as fractions of
 * the long paper side, 2970 device units or 297 mm. The tests use this to measure strokes and
 * dashes in millimetres. Wide or dashed lines appear either as many single strokes or as attribute
 * records, depending on a shared setting that the fixture sets before each test and restores after
 * it.
 */
#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"

#include "plot_test_dir.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// The head of every A4 landscape picture file: s = 1 / 2970.
const std::string a4_head = "    0    1    2    0    0\n"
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
                            "    2   15    0    1    0\n"
                            "       1.000000\n"
                            "    2    6    1    0    0\n"
                            "              1\n";

// The header line is kept as text, so that tests can pick out a kind of record by comparing whole
// lines.
struct Record {
    std::string head;
    std::vector<double> values;
};

// The records after the head: header line, then its values.
std::vector<Record> records(const std::string& text)
{
    std::vector<Record> out;
    // The text must be at least as long as the head, which is cut off by length and not compared
    // here.
    std::istringstream in(text.substr(a4_head.size()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream h(line);
        int group = 0, code = 0, ints = 0, reals = 0, zero = 0;
        h >> group >> code >> ints >> reals >> zero;
        Record r{line, {}};
        // The third and fourth header numbers say how many values follow. Reading with >> runs
        // over line ends, so values spread over several lines are joined.
        for (int i = 0; i < ints + reals; ++i) {
            double v = 0;
            in >> v;
            r.values.push_back(v);
        }
        // Takes the line end left after the last value. A record without values has no such rest,
        // so it must be the last one, as the closing record is.
        std::getline(in, line);
        out.push_back(r);
    }
    return out;
}

class V3Pff : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_device_table_init(false);
        g2d_plot = g2d_plot_state{};
        pff_set_configuration(0.18, 'm');
        // Found by name because its index depends on the debug switch: 4 without it, 5 with it.
        g2d_device_at(g2d_device_find("picture-file"))->setup();
    }
    void TearDown() override
    {
        pff_set_configuration(0.18, 'm');
        g2d_screen_device_setup();
    }
    template <typename Draw>
    std::string plot(Draw draw)
    {
        return plot_to_file(dir / "part.pff", draw);
    }
    Plot_test_dir dir;
};

TEST_F(V3Pff, HeadLineAndEnd)
{
    const std::string text = plot([](g2d_device& d) {
        d.set_attributes(0, 4, 0, 1);  // 0.18 mm: one stroke
        // Each value is divided by 2970: 100 becomes 0.033670 and 400 becomes 0.134680.
        d.line(100, 200, 400, 200, 1);
    });
    ASSERT_EQ(text.substr(0, a4_head.size()), a4_head);
    // Inside the paper frame; a thin line is one record in picture units.
    EXPECT_EQ(text.substr(a4_head.size()), "    1    1    0    4    0\n"
                                           "       0.033670       0.067340       0.134680       0.067340\n"
                                           "    0    7    0    0    0\n");
}

TEST_F(V3Pff, WideLinesAreParallelStrokes)
{
    const auto all = records(plot([](g2d_device& d) {
        d.set_attributes(0, 3, 0, 1);  // 0.5 mm
        d.line(100, 200, 400, 200, 1);
    }));
    // Three strokes along, two across between them: a meander.
    ASSERT_EQ(all.size(), 6u);
    const double mm = 10.0 / 2970.0;
    EXPECT_NEAR(all[0].values[1], (200 + 1.6) / 2970.0, 1e-6);  // (0.5 - 0.18) / 2 mm above
    // With a pen of 0.18 mm, a 0.5 mm line needs its outer strokes 0.16 mm from the middle, which
    // is also the distance between neighbouring strokes.
    EXPECT_NEAR(all[0].values[1] - all[2].values[1], 0.16 * mm, 1e-6);
    EXPECT_NEAR(all[2].values[1] - all[4].values[1], 0.16 * mm, 1e-6);
    EXPECT_NEAR(all[2].values[0], all[0].values[2], 1e-9);  // back along
}

TEST_F(V3Pff, DashesRunOnOverCornersAndStartAgainPerLine)
{
    auto dashes = [](const std::vector<Record>& all) {
        std::vector<double> lengths;
        for (const auto& r : all)
            if (r.head == "    1    1    0    4    0")
                lengths.push_back(std::hypot(r.values[2] - r.values[0], r.values[3] - r.values[1]) * 297.0);
        return lengths;
    };
    // Style 1: 3.5 mm dash, 1 mm gap. 3 mm then on round the corner (the
    // file keeps six decimals of the unit square: 0.0003 mm).
    const auto corner = dashes(records(plot([](g2d_device& d) {
        d.set_attributes(1, 4, 0, 1);
        const int xs[3] = {100, 130, 130};
        const int ys[3] = {100, 100, 200};
        // The first side is 30 units or 3 mm long, so 0.5 mm of the 3.5 mm dash is left for the
        // second side. A gap of 1 mm follows, then a full dash.
        d.polyline(xs, ys, 3, 1);
    })));
    ASSERT_GE(corner.size(), 3u);
    EXPECT_NEAR(corner[0], 3.0, 1e-3);
    EXPECT_NEAR(corner[1], 0.5, 1e-3);  // the rest of the first dash after the corner
    EXPECT_NEAR(corner[2], 3.5, 1e-3);

    const auto separate = dashes(records(plot([](g2d_device& d) {
        d.set_attributes(1, 4, 0, 1);
        // The same path as two separate lines: the second starts with a full dash of 3.5 mm.
        d.line(100, 100, 130, 100, 1);
        d.line(130, 100, 130, 200, 1);
    })));
    ASSERT_GE(separate.size(), 2u);
    EXPECT_NEAR(separate[0], 3.0, 1e-3);
    EXPECT_NEAR(separate[1], 3.5, 1e-3);
}

TEST_F(V3Pff, RecordsForColourStyleAndWidth)
{
    auto count = [](const std::vector<Record>& all, const std::string& head) {
        return std::count_if(all.begin(), all.end(), [&](const Record& r) { return r.head == head; });
    };
    // The middle call repeats the attributes before it, and the last changes style and width but
    // keeps colour 5.
    auto draw = [](g2d_device& d) {
        d.set_attributes(0, 1, 0, 5);
        d.line(100, 100, 200, 100, 1);
        d.set_attributes(0, 1, 0, 5);
        d.line(100, 110, 200, 110, 1);
        d.set_attributes(2, 2, 0, 5);
        d.line(100, 120, 200, 120, 1);
    };
    const auto strokes = records(plot(draw));
    EXPECT_EQ(count(strokes, "    2   11    1    3    0"), 1);  // the same colour twice: one record
    // In this mode style and width are drawn as strokes, so neither gets a record of its own.
    EXPECT_EQ(count(strokes, "    2    6    1    0    0"), 0);
    EXPECT_EQ(count(strokes, "    2   15    0    1    0"), 0);

    // Switched after the device was set up, and the next plot already follows it.
    pff_set_configuration(0.18, 't');
    const auto records_mode = records(plot(draw));
    // The head already sets the solid style, so only the change to style 2 is written.
    EXPECT_EQ(count(records_mode, "    2    6    1    0    0"), 1);   // style 2 (code 4)
    EXPECT_EQ(count(records_mode, "    2   15    0    1    0"), 2);   // 0.25 mm, then 0.35 mm
    for (const auto& r : records_mode)
        if (r.head == "    2    6    1    0    0")
            EXPECT_EQ(r.values[0], 4);
}

TEST_F(V3Pff, OutsideThePaperNothingIsWritten)
{
    const auto all = records(plot([](g2d_device& d) {
        d.set_attributes(0, 1, 0, 1);
        d.line(-500, -500, -100, -100, 1);
        // The centre lies on the paper, but a radius of 0.05 units is too small to draw. Only the
        // closing record is left.
        d.circle(1000, 1000, 0.05, 1);
    }));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].head, "    0    7    0    0    0");
}

} // namespace
