#include "v3_font/v3_font.h"

#include "font_bytes.h"

#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_ps.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct Stroke {
    char kind;  // 'l' line, 'c' circle, 'a' arc from the pen, 'b' arc to the pen
    int x1, y1, x2, y2;
    double r = 0, start = 0, sweep = 0;
    bool operator==(const Stroke&) const = default;
};
std::vector<Stroke> strokes;

void record_device()
{
    g2d_current_device = g2d_device{};
    g2d_current_device.line = [](int x1, int y1, int x2, int y2, int) { strokes.push_back({'l', x1, y1, x2, y2}); };
    g2d_current_device.circle = [](int x, int y, double r, int) { strokes.push_back({'c', x, y, 0, 0, r}); };
    g2d_current_device.arc_ccw = [](int xc, int yc, double r, double start, double sweep, int, int x, int y) {
        strokes.push_back({'a', xc, yc, x, y, r, start, sweep});
    };
    g2d_current_device.arc_cw = [](int xc, int yc, double r, double start, double sweep, int, int x, int y) {
        strokes.push_back({'b', xc, yc, x, y, r, start, sweep});
    };
}

class V3Font : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_reset();
        std::filesystem::create_directory(folder);
        strokes.clear();
        record_device();
    }
    void TearDown() override
    {
        font_reset();
        std::filesystem::remove_all(base);
        g2d_screen_device_setup();
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string base = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "v3fontXXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    std::string folder = base + "/fonts";
};

// A font of 34 glyphs: 32 a space of 500, 33 a box drawn with an arc.
std::vector<std::uint8_t> small_font()
{
    std::vector<std::int32_t> index(34, 0);
    std::vector<std::int16_t> words{500, 1, 500, 0, 0};
    index[32] = 0;
    index[33] = 5;
    const std::vector<std::int16_t> box{800, 2, 800, 0, 3, 400, 0, 400, 0, 180 * 64, 1, 800, 0, 0};
    words.insert(words.end(), box.begin(), box.end());
    return font_bytes(index, words);
}

TEST_F(V3Font, BuiltInFontsAndTheTable)
{
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    EXPECT_EQ(font_find("Helvetica"), 0);
    EXPECT_EQ(font_find("Courier"), 1);
    EXPECT_EQ(font_current(), 0);
    EXPECT_EQ(font_highest_glyph(0), 255);
    EXPECT_EQ(font_text_length("A", 1), 1.0);
    EXPECT_EQ(font_text_length("", 0), 0.0);
    EXPECT_EQ(font_select("Weld"), FONT_NOT_FOUND);
    EXPECT_EQ(font_current(), 0);
    EXPECT_EQ(font_select("Courier"), 1);
    EXPECT_EQ(font_current(), 1);
    // A second start registers nothing new and keeps the current font.
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    EXPECT_EQ(font_highest_index(), 1);
    EXPECT_EQ(font_current(), 1);
}

// The built-in A and O, placed: O at height 10 is one circle of radius 5
// around (6, 5); A at height 1000 is its strokes unchanged.
TEST_F(V3Font, GlyphsThroughTheDevice)
{
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    int end[2] = {};
    font_draw_text_device("O", 1, 0, 0, 1.0, 0.0, 10.0, 0, 0, 1, 0, 0, end);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0], (Stroke{'c', 6, 5, 0, 0, 5.0}));
    EXPECT_EQ(end[0], 12);  // 1.231 * 10
    EXPECT_EQ(end[1], 0);

    strokes.clear();
    font_draw_text_device("A", 1, 100, 200, 1.0, 0.0, 1000.0, 0, 0, 1, 0, 0, end);
    const std::vector<Stroke> a{{'l', 215, 200, 600, 1200}, {'l', 600, 1200, 985, 200}, {'l', 331, 508, 869, 508}};
    EXPECT_EQ(strokes, a);
    EXPECT_EQ(end[0], 1100);

    // Mirrored (mode 1) the A hangs below the baseline; turned by 90
    // degrees it climbs.
    strokes.clear();
    font_draw_text_device("A", 1, 0, 0, 1.0, 0.0, 1000.0, 0, 0, 1, 1, 0, end);
    EXPECT_EQ(strokes[0], (Stroke{'l', 115, 0, 500, -1000}));
    strokes.clear();
    font_draw_text_device("A", 1, 0, 0, 0.0, 1.0, 1000.0, 0, 0, 1, 0, 0, end);
    EXPECT_EQ(strokes[0], (Stroke{'l', 0, 115, -1000, 500}));
    EXPECT_EQ(end[1], 1000);
}

TEST_F(V3Font, FontFileFromTheDirectory)
{
    write("Small", small_font());
    std::filesystem::create_directory(folder + "/sub");
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    const std::uint16_t small = font_find("Small");
    ASSERT_EQ(small, 2);
    EXPECT_EQ(font_find("sub"), FONT_NOT_FOUND);
    EXPECT_EQ(font_highest_glyph(small), 33);
    font_select("Small");
    // "!" is the box; a byte above 33 measures and draws as a space.
    EXPECT_DOUBLE_EQ(font_text_length("!!", 2), 1.6);
    EXPECT_DOUBLE_EQ(font_text_length("!z", 2), 1.3);
    int end[2] = {};
    font_draw_text_device("z!", 2, 0, 0, 1.0, 0.0, 1000.0, 0, 0, 1, 0, small, end);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0], (Stroke{'l', 500, 0, 1300, 0}));
    // The arc from the pen at (1300, 0) around (900, 0), half a turn.
    EXPECT_EQ(strokes[1].kind, 'a');
    EXPECT_EQ(strokes[1].x1, 900);
    EXPECT_EQ(strokes[1].x2, 1300);
    EXPECT_NEAR(strokes[1].sweep, M_PI, 1e-12);
    EXPECT_EQ(end[0], 1300);
}

// Damaged font files are refused with a message and draw nothing; the
// table goes on with the next file.
TEST_F(V3Font, DamagedFontFilesAreRefused)
{
    const auto good = small_font();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a-short", {0, 0, 0}},
        {"b-n-beyond", font_bytes({0}, {100, 0}, 1000)},
        {"c-m-beyond", font_bytes({0}, {100, 0}, INT32_MIN, 5000)},
        {"d-negative", font_bytes({0}, {100, 0}, -5)},
        {"e-position", font_bytes({0, 7}, {100, 0})},
        {"f-below-zero", font_bytes({0, -2}, {100, 0})},
        {"g-cut", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
    };
    for (const Case& c : cases)
        write(c.name, c.bytes);
    // Glyph 33 runs off the end of the words without its 0: drawn as far
    // as its words go.
    write("h-open", font_bytes(std::vector<std::int32_t>(34, 0), {500, 2, 100, 100, 2, 200}));
    Mes_print_capture errors(Mes_stream::error);
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    for (const Case& c : cases) {
        EXPECT_NE(errors.text().find(std::string(c.name) + " is damaged"), std::string::npos) << c.name;
        const std::uint16_t index = font_find(c.name);
        ASSERT_NE(index, FONT_NOT_FOUND);
        EXPECT_EQ(font_highest_glyph(index), -1);
        int end[2] = {};
        font_draw_text_device("!A", 2, 0, 0, 1.0, 0.0, 10.0, 0, 0, 1, 0, index, end);
    }
    EXPECT_TRUE(strokes.empty());
    const std::uint16_t open = font_find("h-open");
    int end[2] = {};
    font_draw_text_device("!", 1, 0, 0, 1.0, 0.0, 1000.0, 0, 0, 1, 0, open, end);
    EXPECT_EQ(strokes, (std::vector<Stroke>{{'l', 0, 0, 100, 100}}));
}

TEST_F(V3Font, MissingDirectoryIsReported)
{
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_FALSE(font_init(Font_script::latin, base + "/none"));
    EXPECT_NE(errors.text().find("Directory " + base + "/none not found. -- You can't use TARSEL"), std::string::npos);
}

// Chinese mode: two bytes above 160 are one glyph, except in "Weld".
TEST_F(V3Font, TwoByteGlyphs)
{
    std::vector<std::int32_t> index(1540, 0);
    std::vector<std::int16_t> words{100, 0, 700, 0};
    index[1539] = 2;
    write("Hanzi", font_bytes(index, words));
    write("Weld", font_bytes(index, words));
    ASSERT_TRUE(font_init(Font_script::chinese, folder));
    EXPECT_EQ(font_find("Helvetica"), FONT_NOT_FOUND);
    EXPECT_EQ(font_current(), 0);
    const char pair[] = {static_cast<char>(176), static_cast<char>(161)};
    font_select("Hanzi");
    EXPECT_DOUBLE_EQ(font_text_length(pair, 2), 0.7);
    // A lead byte before a byte of 160 or less stands for nothing.
    const char lone[] = {static_cast<char>(176), 'A'};
    EXPECT_DOUBLE_EQ(font_text_length(lone, 2), 0.1);
    font_select("Weld");
    EXPECT_DOUBLE_EQ(font_text_length(pair, 2), 0.2);
}

} // namespace

namespace {

std::vector<std::pair<int, int>> raw_x;

class V3PlotText : public V3Font {
protected:
    void SetUp() override
    {
        V3Font::SetUp();
        ASSERT_TRUE(font_init(Font_script::latin, folder));
        hpgl_device_setup();
        g2d_current_device.raw_line = [](int x1, int, int x2, int, int) { raw_x.emplace_back(x1, x2); };
        g2d_plot = g2d_plot_state{};
        raw_x.clear();
        plot_masks.polygons.clear();
    }
    void TearDown() override
    {
        plot_masks.polygons.clear();
        V3Font::TearDown();
    }
};

TEST_F(V3PlotText, TextsOnThePlotDevices)
{
    int end[2] = {};
    // 0.15 mm high: one line as long as the text.
    g2d_current_device.text("AA", 2, 0, 0, 1.0, 0.0, 1.5, 0, 0, 1, 0, 0, end);
    ASSERT_EQ(raw_x.size(), 1u);
    EXPECT_EQ(raw_x[0], std::make_pair(0, 3));
    EXPECT_EQ(end[0], 3);

    // 1 mm high: stroked; the end lies 0.16 h beyond the text.
    raw_x.clear();
    g2d_current_device.text("A", 1, 0, 0, 1.0, 0.0, 100.0, 0, 0, 1, 0, 0, end);
    EXPECT_EQ(raw_x.size(), 3u);
    EXPECT_EQ(end[0], 116);
    EXPECT_TRUE(plot_masks.polygons.empty());

    // With text boxes on, the box masks what is drawn later.
    g2d_plot.text_box_switch = true;
    g2d_current_device.text("A", 1, 0, 0, 1.0, 0.0, 100.0, 0, 0, 1, 0, 0, end);
    ASSERT_EQ(plot_masks.polygons.size(), 1u);
    raw_x.clear();
    g2d_current_device.line(-100, 50, 300, 50, 1);
    // The box runs from -15 to 100 + 15 along the text.
    ASSERT_EQ(raw_x.size(), 2u);
    EXPECT_EQ(raw_x[0], std::make_pair(-100, -15));
    EXPECT_EQ(raw_x[1], std::make_pair(115, 300));
}

} // namespace

namespace {

// On the PostScript device a text is stroked in its font: the A's three
// strokes as lines of the path.
TEST_F(V3Font, TextOnThePostScriptDevice)
{
    ASSERT_TRUE(font_init(Font_script::latin, folder));
    g2d_device_table_init(false);
    g2d_plot = g2d_plot_state{};
    postscript_device_setup();
    const std::string path = base + "/text.eps";
    Mes_print_capture printed;
    g2d_current_device.open(path.c_str());
    g2d_current_device.set_attributes(0, 1, 0, 1);
    int end[2] = {};
    g2d_current_device.text("A", 1, 0, 0, 1.0, 0.0, 100.0, 0, 0, 1, 0, 0, end);
    g2d_current_device.close();
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("      12        0 moveto       50      100 lineto\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      50      100 moveto       89        0 lineto\n"), std::string::npos);
    EXPECT_NE(text.find("      23       31 moveto       77       31 lineto\n"), std::string::npos);
    EXPECT_EQ(end[0], 116);
}

} // namespace
