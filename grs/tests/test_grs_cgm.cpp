/*
 * Checks the CGM driver by the elements it hands to its generator, before any file format comes
 * in. Most tests install a recording_generator, draw through the shared device and compare the
 * recorded operation names, integers and reals. The CgmElements fixture opens the plot first and
 * notes how many elements that took, so that a test can look at just what its own drawing added.
 * The device outlives each test, so a generator must be taken out before it is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "grs/grs_cgm.h"
#include "grs/grs_drivers.h"
#include "grs_test_scene.h"
#include "runtime/mes_print.h"

namespace {

// No generator is installed here. Status 2 makes open() fail, whereas status 1 in the last test
// lets the plot go on.
TEST(CgmDriver, EmptyGeneratorReportsThatNoFileWasMade)
{
    grs_register_drivers();
    // Called without a name, this gives the current device, which is selected again at the end.
    grs_rec* previous = grs_set_device();
    auto* d = static_cast<grs_cgm_rec*>(grs_set_device("cgm"));
    ASSERT_NE(d, nullptr);
    Mes_print_capture printed;
    EXPECT_FALSE(d->open("scene.cgm", 150, 210, nullptr, 1, 0, 0, ""));
    const std::string text = printed.text();
    // One problem line, for the first element, then the failure.
    EXPECT_NE(text.find("  *** problem in cgm generator: doi returns status code 2, "
                        "i.e.\"CGM not generated\"\n"),
              std::string::npos)
        << text;
    // The search starts one character past the first hit, so it finds something only if a second
    // problem was printed.
    EXPECT_EQ(text.find("problem", text.find("problem") + 1), std::string::npos);
    EXPECT_NE(text.find("Error: no CGM file was generated for scene.cgm"), std::string::npos);
    EXPECT_EQ(text.find("written on the output file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("scene.cgm"));
    grs_set_device(previous->get_name());
}

TEST(CgmDriver, LineTypesAndColourPercentages)
{
    grs_cgm_rec& d = grs_cgm_device();
    // Styles 3, 4 and 5 change places on the way to codes 4, 5 and 3. The values 0 and 6 give code
    // 1 like style 1, and 105 is passed on negated.
    const struct {
        int32_t style, code;
    } types[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 3}, {6, 1}, {0, 1}, {105, -105}};
    for (const auto& t : types) {
        d.set_line_style(t.style);
        EXPECT_EQ(d.get_line_type_code(), t.code) << t.style;
    }
    d.set_line_style(1);
    d.set_foreground_color(0x010101);
    // 0x80 is 128 of 255, or 50.2 percent, and goes as 50; 0x01 is 0.4 percent and goes as 0.
    d.color(0x80FF01);
    EXPECT_EQ(d.get_color_percent()[0], 50);
    EXPECT_EQ(d.get_color_percent()[1], 100);
    EXPECT_EQ(d.get_color_percent()[2], 0);
    d.color(0x010101);
    EXPECT_EQ(d.get_color_percent()[1], 0);
    d.color(0xFFFFFF);
    EXPECT_EQ(d.get_color_percent()[0], 100);
}

// Records the elements and answers a fixed status, from a given element on.
class recording_generator : public Cgm_generator {
public:
    void open(cgm_generator_context*, const std::string& name) override { opened = name; }
    void element(cgm_generator_context*, const cgm_element& e) override
    {
        elements.push_back(e);
        // Once set, the flag stays set, so the answer holds for this element and those after it.
        // With the default answer of 0 the generator reports success throughout.
        if (std::string(e.op) == status_from) reporting = true;
    }
    void status(cgm_generator_context*, int32_t* s) override { *s = reporting ? answer : 0; }
    // The operation names from element `from` on, blank-separated.
    std::string ops(std::size_t from = 0) const
    {
        std::string out;
        for (std::size_t i = from; i < elements.size(); ++i)
            out += std::string(i > from ? " " : "") + elements[i].op;
        return out;
    }
    // Searches backwards for the newest element of that name and gives null if there is none. The
    // pointer leads into the vector, so it must be used before more drawing adds elements.
    const cgm_element* last(const char* op) const
    {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (std::string(it->op) == op) return &*it;
        return nullptr;
    }
    std::string opened;
    std::vector<cgm_element> elements;
    std::string status_from = "doi";
    int32_t answer = 0;
    bool reporting = false;
};

class CgmElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        cgm_install_generator(&gen, "test");
        d.set_pen(1, 0.5, 0, 0, 0);
        d.set_text_as_calls(255);
        // The first size, 200, is the one y is turned over with: a drawing y of 10 is sent as 190.
        ASSERT_TRUE(d.open("out.cgm", 200, 300, nullptr, 1, 0, 0, ""));
        header = gen.elements.size();
    }
    void TearDown() override
    {
        // The generator is a member of the fixture and goes away with it, while the device stays.
        cgm_install_generator(nullptr, nullptr);
        d.set_fill_kind(1);
    }
    recording_generator gen;
    grs_cgm_rec& d = grs_cgm_device();
    std::size_t header = 0;
    Mes_print_capture printed;
};

TEST_F(CgmElements, HeaderAndCloseWithAWorkingGenerator)
{
    EXPECT_EQ(gen.opened, "out.cgm");
    EXPECT_EQ(gen.ops(), "doi dof dochs dopvs dolwsm domssm doewsm docsm dovdcx dov doct doln "
                         "dolnw dolnc");
    const cgm_element* table = gen.last("doct");
    ASSERT_NE(table, nullptr);
    // Two leading integers, then three percentages for each of 64 entries: 2 + 192 = 194.
    ASSERT_EQ(table->ints.size(), 2u + 3 * 64);
    EXPECT_EQ(table->ints[1], 64);
    // Entry 0 white, entry 1 black, then the numbered colours from 2 (ff0000).
    EXPECT_EQ(std::vector<int32_t>(table->ints.begin() + 2, table->ints.begin() + 11),
              (std::vector<int32_t>{100, 100, 100, 0, 0, 0, 100, 0, 0}));
    d.close();
    EXPECT_EQ(gen.ops(header), "dompic dot");
    EXPECT_EQ(printed.take(), "           written on the output file  out.cgm. \n");
}

TEST_F(CgmElements, EdgeAttributesInBetweenMakeTheLineAttributesGoAgain)
{
    const Point a{10, 10}, b{50, 10}, c{30, 40};
    d.line(&a, &b);
    const Point open_tri[3] = {a, b, c};
    d.fill_polygon(open_tri, 3, 0);
    d.line(&a, &b);
    // Opening has already sent the line type and width, so the first line adds only its colour.
    // The fill then sends edge attributes, and the second line has to repeat type, width and
    // colour before its polyline.
    EXPECT_EQ(gen.ops(header), "dolnc dopl doed doedw doedc doedv dois dofc dopg doedv dois "
                               "doln dolnw dolnc dopl");
    EXPECT_EQ(gen.last("dopg")->ints[0], 4) << "closed by repeating the first point";
    // An unchanged pen is not sent again, whatever the device scale.
    const std::size_t before = gen.elements.size();
    d.set_inverse_scale(2);
    d.line(&a, &b);
    d.set_inverse_scale(3);
    EXPECT_EQ(gen.ops(before), "dolnc dopl");
    EXPECT_EQ(gen.last("dopl")->reals, (std::vector<double>{10, 50, 190, 190}))
        << "x values, then y values turned over";
    // This outline already ends on its first point, so no fifth point is added.
    const Point closed[4] = {a, b, c, a};
    d.fill_polygon(closed, 4, 0);
    EXPECT_EQ(gen.last("dopg")->ints[0], 4);
    d.set_line_style(101);
    d.line(&a, &b);
    EXPECT_EQ(gen.last("doln")->ints[0], -101);
}

TEST_F(CgmElements, CirclesArcsAndRectangles)
{
    const Point c{100, 100};
    d.fill_arc(&c, 20, 255);
    // With 255 as last argument the circle goes as a polygon, 36 corners and the first again; with
    // 0 it goes as an arc element.
    EXPECT_EQ(gen.last("dopg")->ints[0], 37) << "36 sides, closed";
    // The fill ends by setting edge visibility and interior style again, so that its own settings
    // do not carry over to the next element.
    EXPECT_EQ(gen.ops(gen.elements.size() - 2), "doedv dois");
    d.fill_arc(&c, 20, 0);
    const cgm_element* full = gen.last("docac");
    ASSERT_NE(full, nullptr);
    // A full circle carries its centre, then the same absolute point (120,100) as start and end,
    // then the radius.
    EXPECT_EQ(full->reals, (std::vector<double>{100, 100, 120, 100, 120, 100, 20}));
    const Point s{120, 100}, e{100, 80};
    d.arc_3p(&c, &s, &e);
    // A true arc carries vectors from the centre instead. The end lies at (0,-20) from it in the
    // drawing, which becomes (0,20) once y is turned over.
    EXPECT_EQ(gen.last("docac")->reals, (std::vector<double>{100, 100, 20, 0, 0, 20, 20}));
    const std::size_t before = gen.elements.size();
    d.fill_arc(&c, 0.05, 0);
    EXPECT_EQ(gen.elements.size(), before);
    EXPECT_NE(printed.take().find("Circle too small (radius < 0.1 mm); will be ignored"),
              std::string::npos);
    d.fill_rectangle(&c, 30, 10, 255);
    // The rectangle grows upwards on the page: y starts at 200 - 100 = 100 and reaches 110, which
    // is 90 in the drawing.
    EXPECT_EQ(gen.last("dorc")->reals, (std::vector<double>{100, 100, 130, 110}));
}

TEST_F(CgmElements, HatchedPathsAndTheirIndices)
{
    // The index is the angle in degrees, negated, after the angle is made positive: -30 counts as
    // 150, -200 as 160, and 390 as 30. Zero counts as 180, while 200 stays as it is.
    const struct {
        double degrees;
        int32_t index;
    } cases[] = {{30, -30}, {-30, -150}, {200, -200}, {-200, -160}, {0, -180}, {180, -180},
                 {45, -45}, {-90, -90}, {390, -30}};
    for (const auto& k : cases)
        EXPECT_EQ(grs_cgm_hatch_index(k.degrees * 3.14159265358979323846 / 180), k.index)
            << k.degrees;
    // An angle that is not a number is treated like zero.
    EXPECT_EQ(grs_cgm_hatch_index(std::nan("")), -180);

    const double x[5] = {0, 10, 10, 0, 0}, y[5] = {0, 0, 10, 10, 0};
    const int32_t flags[5] = {0, 0, 0, 0, 2};
    // The 2 above the low 16 bits asks for two hatch passes, the first at 45 degrees with a
    // spacing of 5.
    d.set_hatch(2 << 16, 5, 3.14159265358979323846 / 4, 0, Point{0, 0}, 0);
    d.fill_path(x, y, flags, 5);
    // After the line colour come two equal runs of seven elements, one for each pass, and then the
    // closing edge and interior settings.
    EXPECT_EQ(gen.ops(header), "dolnc doedv dois dofrf dofc dohai doesc dopgs doedv dois dofrf "
                               "dofc dohai doesc dopgs doedv dois");
    std::vector<int32_t> indices;
    for (const cgm_element& e : gen.elements)
        if (std::string(e.op) == "dohai") indices.push_back(e.ints[0]);
    // The second pass lies a quarter turn further: 45 + 90 = 135.
    EXPECT_EQ(indices, (std::vector<int32_t>{-45, -135}));
    const cgm_element* esc = gen.last("doesc");
    EXPECT_EQ(esc->ints, (std::vector<int32_t>{-3, 1}));
    // The escape record is a fixed 80 bytes: the spacing stands at its start as the raw bytes of a
    // double, blanks fill it up and a zero byte ends it.
    ASSERT_EQ(esc->text.size(), 80u);
    double spacing = 0;
    std::memcpy(&spacing, esc->text.data(), sizeof spacing);
    EXPECT_EQ(spacing, 5);
    EXPECT_EQ(esc->text[79], '\0');
    EXPECT_EQ(esc->text[78], ' ');
    // The number of points comes first, then the flag of each point as it was given.
    EXPECT_EQ(gen.last("dopgs")->ints, (std::vector<int32_t>{5, 0, 0, 0, 0, 2}));

    // A spacing out of range becomes 10.
    d.set_hatch(1 << 16, 0, 0, 0, Point{0, 0}, 0);
    d.fill_path(x, y, flags, 5);
    std::memcpy(&spacing, gen.last("doesc")->text.data(), sizeof spacing);
    EXPECT_EQ(spacing, 10);
}

TEST_F(CgmElements, NativeTextOnlyForPlainHelveticaAndCourier)
{
    const Point p{20, 30};
    d.font("Helvetica", "Plot 1", &p, 0, 5, 1, 0, 0, nullptr);
    const cgm_element* t = gen.last("dotx");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Plot 1");
    EXPECT_EQ(t->reals, (std::vector<double>{20, 170}));
    EXPECT_EQ(gen.last("dotxfi")->ints[0], 10000);
    // A text size of 5 is sent as a character height of 6.
    EXPECT_DOUBLE_EQ(gen.last("dochh")->reals[0], 6.0);
    d.font("Courier", "x", &p, 0, 5, 1, 0, 0, nullptr);
    EXPECT_EQ(gen.last("dotxfi")->ints[0], 20000);
    // The three texts below must not add to this count: one has a mirror setting of 2, one holds a
    // control character and one names another font.
    const std::size_t texts = 2;
    d.font("Helvetica", "mirrored", &p, 0, 5, 1, 0, 2, nullptr);
    d.font("Helvetica", "tab\there", &p, 0, 5, 1, 0, 0, nullptr);
    d.font("Times", "other font", &p, 0, 5, 1, 0, 0, nullptr);
    std::size_t n = 0;
    for (const cgm_element& e : gen.elements) n += std::string(e.op) == "dotx";
    EXPECT_EQ(n, texts);
}

TEST_F(CgmElements, OtherTextsAreStrokedInsideTheirBox)
{
    // No metafile font for "Times": the text becomes polylines of the
    // output font, placed where the text stands.
    const Point p{20, 30};
    const std::size_t before = gen.elements.size();
    d.font("Times", "HH", &p, 0, 5, 1, 0, 0, nullptr);
    int strokes = 0;
    const cgm_element* native = nullptr;
    for (std::size_t i = before; i < gen.elements.size(); ++i) {
        const cgm_element& e = gen.elements[i];
        if (std::string(e.op) == "dotx") native = &e;
        if (std::string(e.op) != "dopl") continue;
        ++strokes;
        // All x, then all y; the page turns y over (170 = 200 - 30).
        const std::size_t n = e.reals.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_GE(e.reals[k], 19.5);
            // Two letters, each at most 5 wide, with half a unit to spare.
            EXPECT_LE(e.reals[k], 20 + 2 * 5 + 0.5);
            EXPECT_GE(e.reals[n + k], 169.5);
            EXPECT_LE(e.reals[n + k], 170 + 5 + 0.5);
        }
    }
    EXPECT_EQ(native, nullptr);
    // An H takes three strokes, so two of them need at least six polylines.
    EXPECT_GE(strokes, 6) << gen.ops(before);
}

TEST_F(CgmElements, ColoursAsPercentages)
{
    d.color(0x00FF00);
    const Point a{0, 0}, b{1, 1};
    d.line(&a, &b);
    EXPECT_EQ(gen.last("dolnc")->ints, (std::vector<int32_t>{0, 100, 0}));
    d.color(0x808080);
    d.line(&a, &b);
    EXPECT_EQ(gen.last("dolnc")->ints, (std::vector<int32_t>{50, 50, 50}));
    // A colour equal to the background is sent as white, whatever its value; by its channels
    // 0x123456 would be about 7, 20 and 34 percent.
    d.set_background_color(0x123456);
    d.color(0x123456);
    d.line(&a, &b);
    EXPECT_EQ(gen.last("dolnc")->ints, (std::vector<int32_t>{100, 100, 100}));
    // The device is shared, so the colours are put back for the tests that follow.
    d.set_background_color(0xFFFFFF);
    d.color(0);
}

TEST(CgmDriver, AnIncompleteMetafileIsReportedOnceAndDrawingGoesOn)
{
    recording_generator gen;
    // The status is 1 from the first element on, so the later elements get it too, yet only the
    // first may be reported.
    gen.answer = 1;
    cgm_install_generator(&gen, "test");
    grs_cgm_rec& d = grs_cgm_device();
    Mes_print_capture printed;
    ASSERT_TRUE(d.open("part.cgm", 100, 100, nullptr, 1, 0, 0, ""));
    const Point a{0, 0}, b{1, 1};
    d.line(&a, &b);
    d.close();
    // The generator is local to this test, so the device must let go of it before the test
    // returns.
    cgm_install_generator(nullptr, nullptr);
    const std::string text = printed.take();
    EXPECT_EQ(text.find("  *** problem in cgm generator: doi returns status code 1, "
                        "i.e.\"CGM generated incompletely\"\n"),
              0u)
        << text;
    // The first "problem" begins at position 6, so a search from 10 can only find a second one.
    EXPECT_EQ(text.find("problem", 10), std::string::npos);
    EXPECT_NE(gen.last("dopl"), nullptr);
    EXPECT_NE(text.find("written on the output file  part.cgm."), std::string::npos);
}

}  // namespace
