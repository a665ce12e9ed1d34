// Colour maths without a display, and colour tables on the test servers.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/win_startup.h"
#include "frame/zor_color.h"

#include "runtime/mes_print.h"
#include "runtime/zor_rgb_list.h"

#include <string>

namespace {

// Checks packed colour words and the arithmetic on them, the start-up geometry and title text, and
// a colour table on displays of depth 8 and 24. A word holds red, green and blue in its low 24
// bits and a kind in its top byte, 0x01 standing for undefined. The numbered colours are reached
// through static calls of Zor_rgb_list, so a test that switches hiding priorities on must switch
// them off again. The depth test follows colours from number to pixel and back, and lets its table
// go before it closes the display.
TEST(Colour, NearestNumberedColour)
{
    // Nearest is not the same as similar: grey 128 gives 190, 150, 100 at a squared distance of
    // 5112, while white would be at 48387.
    const struct {
        int r, g, b;
        std::uint32_t expected;
    } cases[] = {
        {200, 50, 50, 0xcc3232},  {200, 10, 10, 0xc80000}, {250, 250, 250, 0xffffff},
        {128, 128, 128, 0xbe9664}, {0, 0, 0, 0x000000},    {255, 0, 0, 0xff0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
        EXPECT_EQ(Zor_color(c.r, c.g, c.b).get_rgb(), c.expected);
    }
}

TEST(Colour, WordsKeepUndefinedAndDropTheHidingKind)
{
    Zor_color c;
    EXPECT_FALSE(c.is_defined());
    c.set_rgb(0x01000000u);
    EXPECT_EQ(c.get_rgb(), 0x01000000u);
    // Two things happen to this word: the top byte 0x02 is dropped, and fe0101 snaps to the
    // numbered colour ff0000. Construction from col_hiding_highlight below keeps its 0x02.
    c.set_rgb(0x02fe0101u);
    EXPECT_EQ(c.get_rgb(), 0xff0000u);
    EXPECT_FALSE(c.has_hiding_priority());
    const Zor_color highlight(col_hiding_highlight);
    EXPECT_EQ(highlight.get_rgb(), 0x02ff0000u);
    EXPECT_TRUE(highlight.has_hiding_priority());
    EXPECT_EQ(Zor_color(col_not_defined).get_rgb(), 0x01000000u);
}

TEST(Colour, ColourNumbersAreCheckedAndReadWithTheirHidingKind)
{
    std::uint32_t w = 0;
    {
        Mes_print_capture capture;
        // The default numbers run from 0 to 63, so 64 and -1 are the first ones outside on either
        // side.
        EXPECT_FALSE(col_get_color_by_number(64, &w));
        EXPECT_FALSE(col_get_color_by_number(-1, &w));
        EXPECT_NE(capture.text().find("Invalid color number"), std::string::npos);
    }
    ASSERT_TRUE(col_get_color_by_number(8, &w));
    EXPECT_EQ(w, 0xcc3232u);
    // With priorities on, the top byte depends on the number: 0 reads as 0x03, 5 as 0x02, and 6 is
    // already an ordinary colour with 0.
    Zor_rgb_list::set_hiding_priorities(true);
    ASSERT_TRUE(col_get_color_by_number(0, &w));
    EXPECT_EQ(w >> 24, 0x03u);
    ASSERT_TRUE(col_get_color_by_number(5, &w));
    EXPECT_EQ(w >> 24, 0x02u);
    ASSERT_TRUE(col_get_color_by_number(6, &w));
    EXPECT_EQ(w >> 24, 0u);
    // The switch outlives this test, and the depth test expects a refusal that holds only while it
    // is off.
    Zor_rgb_list::set_hiding_priorities(false);
}

TEST(Colour, ContrastAndGrey)
{
    // Hues just above 0 and just below 360 are both red and must agree on 120, although they lie
    // at opposite ends of the range.
    EXPECT_DOUBLE_EQ(col_contrast_hue(0.5), 120);
    EXPECT_DOUBLE_EQ(col_contrast_hue(90), 330);
    EXPECT_DOUBLE_EQ(col_contrast_hue(359.5), 120);

    // Components are 8-bit values times 256, so full scale is 255 * 256 and 51 gives exactly 0.2.
    // A grey has no hue to turn, so the contrast mirrors the lightness to 0.8, which is 204 of
    // 255.
    hls_color grey(51 * 256, 51 * 256, 51 * 256);
    EXPECT_NEAR(grey.get_lightness(), 0.2, 1e-9);
    grey.make_contrast();
    EXPECT_NEAR(grey.get_lightness(), 0.8, 1e-9);
    EXPECT_EQ(grey.get_xcolor().red / 256, 204);

    int r = 255, g = 0, b = 0;
    col_get_contrast_rgb(&r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);

    // The result is the contrasting extreme, not the closer one: dark 122 turns white and 123
    // turns black, which pins the threshold between them.
    int r1 = 122, g1 = 122, b1 = 122, r2 = 123, g2 = 123, b2 = 123;
    col_rgb_to_black_or_white(&r1, &g1, &b1);
    col_rgb_to_black_or_white(&r2, &g2, &b2);
    EXPECT_EQ(r1, 255);
    EXPECT_EQ(r2, 0);
}

TEST(Colour, HlsRoundTripsThePrimaries)
{
    // Equality is exact, so a conversion that truncates instead of rounding could fail by one.
    // 808080 covers the case without saturation, where the hue carries no information.
    for (std::uint32_t w : {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffff00u, 0x808080u, 0xcc3232u}) {
        SCOPED_TRACE(w);
        double h = 0, l = 0, s = 0;
        col_rgb_to_hls(w >> 16, (w >> 8) & 0xff, w & 0xff, &h, &l, &s);
        int r = 0, g = 0, b = 0;
        col_hls_to_rgb(h, l, s, &r, &g, &b);
        EXPECT_EQ(static_cast<std::uint32_t>(r << 16 | g << 8 | b), w);
    }
}

TEST(StartupText, GeometryAndTitle)
{
    const struct {
        const char* geometry;
        int w, h;
    } cases[] = {{"1024x768", 1024, 768}, {"0x768", 1280, 768}, {"1024", 1024, 1024}, {"-5x-5", 1280, 1024},
                 {"", 1280, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry);
        // Both are preset because the parser leaves a size it does not accept as it was: "0x768"
        // changes only the height, "-5x-5" neither.
        int w = 1280, h = 1024;
        win_parse_geometry(c.geometry, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    // The shell's resource gets the settled size and keeps the position.
    EXPECT_EQ(win_shell_geometry("0x768+10-20", 1280, 768), "1280x768+10-20");
    EXPECT_EQ(win_shell_geometry("1024", 1024, 1024), "1024x1024");
    // With no size in the text, none is added, even though the settled one is passed in.
    EXPECT_EQ(win_shell_geometry("+10+20", 1280, 1024), "+10+20");
    EXPECT_EQ(win_main_title_text("Zor", "a.zor"), "Zor    Model : a.zor  ");
    // The title never runs past its 260-byte buffer.
    EXPECT_EQ(win_main_title_text("Zor", std::string(400, 'm').c_str()).size(), 259u);
}

class ColourTableAtDepth : public ::testing::TestWithParam<int> {};

// Runs once for each depth. At 8 the table hands out private cells as pixels; at 24, in
// true-colour mode, it hands out colour numbers that still need translating.
TEST_P(ColourTableAtDepth, NumberedColoursReachTheScreen)
{
    ZOR_GUI_REQUIRE_DISPLAY(name, GetParam());
    Display* d = gui::open_display(name);
    ASSERT_NE(d, nullptr);
    col_set_default_display(d);
    col_set_true_color_mode(GetParam() != 8);
    {
        // The table is found through its display while it lives. The enclosing block ends its life
        // before XCloseDisplay, and the lookup after the block must then give null.
        Zor_colortable table(d, 0);
        EXPECT_EQ(col_find_colortable(d), &table);
        if (GetParam() != 8) {
            // Each number's pixel is the one the server gives its colour.
            for (int n = 0; n < Zor_rgb_list::get_nr_rgb_values(); ++n) {
                std::uint32_t word = 0;
                ASSERT_TRUE(col_get_color_by_number(n, &word));
                XColor asked{};
                // Multiplying by 257 repeats the byte in both halves of the 16-bit value: 0xcc
                // becomes 0xcccc, and 0xff reaches the full 0xffff.
                asked.red = static_cast<unsigned short>(col_red(word) * 257);
                asked.green = static_cast<unsigned short>(col_green(word) * 257);
                asked.blue = static_cast<unsigned short>(col_blue(word) * 257);
                ASSERT_NE(XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &asked), 0);
                EXPECT_EQ(col_translate_pixel(static_cast<unsigned long>(n)), asked.pixel) << n;
            }
        }
        const unsigned long pixel = table.get_x_pixel(0xcc3232u);
        if (GetParam() != 8)
            EXPECT_EQ(pixel, 8u); // true-colour mode: the colour number
        else
            EXPECT_TRUE(table.owns_cell(pixel)); // a private cell
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(col_get_rgb_from_pixel(pixel, d, &r, &g, &b));
        EXPECT_EQ(r, 0xcc);
        EXPECT_EQ(g, 0x32);
        EXPECT_EQ(b, 0x32);

        // Images hold colour numbers: what the screen shows goes back to one.
        EXPECT_EQ(col_untranslate_pixel(col_translate_pixel(pixel)), pixel);
        if (GetParam() != 8) {
            // A screen colour that no number was given: the shown number
            // whose colour is nearest, never one far off such as the red.
            const unsigned long white = table.get_x_pixel(0xffffffu);
            XColor grey{};
            grey.red = grey.green = grey.blue = 0xc4c4;
            ASSERT_NE(XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &grey), 0);
            const unsigned long number = col_untranslate_pixel(grey.pixel);
            // Squared distance from the grey 0xc4. White is at 3 * 59 * 59 = 10443 and the red
            // cc3232 at 42696, so a result no farther than white cannot be the red.
            auto distance = [&](unsigned long n) {
                int cr = 0, cg = 0, cb = 0;
                EXPECT_TRUE(col_get_rgb_from_pixel(n, d, &cr, &cg, &cb)) << n;
                return (cr - 0xc4) * (cr - 0xc4) + (cg - 0xc4) * (cg - 0xc4) + (cb - 0xc4) * (cb - 0xc4);
            };
            EXPECT_NE(number, pixel);
            EXPECT_LE(distance(number), distance(white)) << number;
        }

        // A word never seen gets the nearest record's pixel, remembered.
        const unsigned long odd = table.get_x_pixel(0xcd3333u);
        EXPECT_EQ(odd, pixel);
        // The word is one step off cc3232 in each component; asking again must not lead to another
        // pixel.
        EXPECT_EQ(table.get_x_pixel(0xcd3333u), odd);

        // A colour beyond the defaults is appended and reaches the screen.
        ASSERT_TRUE(Zor_rgb_list::set_color_by_number(64, 0x123456u));
        // Number 64 directly follows the last default, so the count grows by one. The exact
        // components below show that the new colour is not snapped to an older one.
        EXPECT_EQ(Zor_rgb_list::get_nr_rgb_values(), 65);
        ASSERT_TRUE(col_get_rgb_from_pixel(table.get_x_pixel(0x123456u), d, &r, &g, &b));
        EXPECT_EQ(r, 0x12);
        EXPECT_EQ(g, 0x34);
        EXPECT_EQ(b, 0x56);

        // The fixed colours may not change while hiding priorities are off.
        Mes_print_capture capture;
        EXPECT_FALSE(Zor_rgb_list::set_color_by_number(3, 0x010101u));
        EXPECT_NE(capture.text().find("this zor_color may not be changed"), std::string::npos);
    }
    EXPECT_EQ(col_find_colortable(d), nullptr);
    XCloseDisplay(d);
}

// The generator turns the parameter into the test's suffix, depth8 or depth24, in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Depths, ColourTableAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

} // namespace
