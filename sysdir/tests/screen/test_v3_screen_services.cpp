// Colour names and stores, the choice of visual and fonts, the activity
// display and the icon grid.

#include "v3_screen/v3_activity.h"
#include "v3_screen/v3_colors.h"
#include "v3_screen/v3_display_choice.h"
#include "v3_screen/v3_icon_grid.h"
#include "v3_screen/v3_input.h"

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_tables.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

// Checks the screen's decisions without an X server: colours, visuals, fonts, the status display
// and the icon grid are tested as functions from plain values to plain results. Lists of visuals
// and a font loader passed in as a function take the place of a display. The activity object keeps
// its state between calls, so the order of calls matters there. The pointer tests go through the
// shared current event, and the last test swaps the global top layer and puts it back.
TEST(V3Colors, NamesAndPlanes)
{
    EXPECT_STREQ(v3_palette_color_name(29), "LightSalmon4");
    EXPECT_STREQ(v3_palette_color_name(30), "sienna4");
    EXPECT_STREQ(v3_palette_color_name(16), "DarkTurquoise");
    EXPECT_STREQ(v3_palette_color_name(63), "cyan");
    EXPECT_EQ(v3_palette_color_name(15), nullptr);
    EXPECT_EQ(v3_palette_color_name(64), nullptr);
    EXPECT_STREQ(v3_system_color_name(9, false), "magenta");
    EXPECT_STREQ(v3_system_color_name(9, true), "dark olive green");
    EXPECT_STREQ(v3_system_color_name(2, true), "forest green");

    // Eight planes from a base pixel: the 14 system pixels differ, the
    // rubber band's exclusive or of background and index 5 toggles plane
    // 1 only, and plane 0 turns index 7 into 9.
    const unsigned long masks[8] = {0x1, 0x4, 0x10, 0x40, 0x100, 0x400, 0x1000, 0x4000};
    // The base pixel shares no bit with the eight plane masks, so each plane added to it stays
    // visible in the result.
    const unsigned long base = 0x2;
    std::set<unsigned long> pixels;
    for (int i = 0; i < v3_system_colors; ++i) {
        if (i == 6 || i == 8 || i == 10 || i == 12)
            continue; // the black entries beside 0 share no pixel rule
        pixels.insert(v3_plane_pixel(i, base, masks));
    }
    // 14 indices less the four skipped leaves ten, and the set drops duplicates, so a size of 10
    // means that they all differ.
    EXPECT_EQ(pixels.size(), 10u);
    EXPECT_EQ(v3_plane_pixel(0, base, masks) ^ v3_plane_pixel(5, base, masks), masks[1]);
    EXPECT_EQ(v3_plane_pixel(7, base, masks) ^ masks[0], v3_plane_pixel(9, base, masks));
    // Index 4 sets the first three planes: 0x2 | 0x1 | 0x4 | 0x10 = 0x17.
    EXPECT_EQ(v3_plane_pixel(4, base, masks), base | masks[0] | masks[1] | masks[2]);
}

// A TrueColor pixel from the masks: each channel's byte at its mask;
// masks not of 8 contiguous bits leave it to the server.
TEST(V3Colors, PixelFromTheVisualsMasks)
{
    struct Case {
        unsigned long red, green, blue;
        std::optional<unsigned long> pixel;
    };
    constexpr std::uint32_t rgb = 0x228B21;
    // The second case swaps the red and blue masks, so 0x22 lands in the low byte and 0x21 in the
    // high one. The refused ones are 5-6-5 masks, a green mask of eight bits with a gap, and an
    // empty blue mask.
    for (const Case c : {Case{0xFF0000, 0xFF00, 0xFF, 0x228B21}, Case{0xFF, 0xFF00, 0xFF0000, 0x218B22},
                         Case{0xFF000000, 0xFF0000, 0xFF00, 0x228B2100}, Case{0xF800, 0x7E0, 0x1F, std::nullopt},
                         Case{0xFF0000, 0xF0F0, 0xFF, std::nullopt}, Case{0xFF0000, 0xFF00, 0, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.red << " " << c.green << " " << c.blue);
        EXPECT_EQ(v3_mask_pixel(rgb, c.red, c.green, c.blue), c.pixel);
    }
    EXPECT_EQ(v3_true_color_rgb(2), 0x228B22u) << "forest green";
    EXPECT_EQ(v3_true_color_rgb(9), 0x556B2Fu) << "dark olive green";
    EXPECT_EQ(v3_true_color_rgb(29), 0x8B5742u) << "LightSalmon4";
    EXPECT_EQ(v3_true_color_rgb(63), 0x00FFFFu) << "cyan";
    // 14 and 15 lie between the system colours and the palette, which starts at 16; -1 and 64 lie
    // outside both.
    for (int i : {-1, 14, 15, 64})
        EXPECT_FALSE(v3_true_color_rgb(i).has_value()) << i;
}

TEST(V3Colors, StoresStayBelowTheColourCount)
{
    struct Case {
        int count, extra, colors;
        int count_after, extra_after;
    };
    // The first count is kept whole or dropped, and the extra one is cut to what is left: 60 + 10
    // of 64 becomes 60 + 4. A first count that is negative or above the limit, such as 65 of 64,
    // makes both zero.
    for (const Case c : {Case{10, 4, 64, 10, 4}, Case{0, 63, 64, 0, 63}, Case{0, 64, 64, 0, 64},
                         Case{0, 65, 64, 0, 64}, Case{60, 10, 64, 60, 4}, Case{14, 5, 14, 14, 0},
                         Case{65, 0, 64, 0, 0}, Case{-1, 3, 64, 0, 0}}) {
        const V3_color_range r = v3_cut_color_range(c.count, c.extra, c.colors);
        SCOPED_TRACE(testing::Message() << c.count << "+" << c.extra << " of " << c.colors);
        EXPECT_EQ(r.count, c.count_after);
        EXPECT_EQ(r.extra, c.extra_after);
        EXPECT_LE(r.count + r.extra, c.colors);
    }
    EXPECT_TRUE(v3_color_index_storable(13, 14));
    EXPECT_FALSE(v3_color_index_storable(14, 14));
    EXPECT_FALSE(v3_color_index_storable(-1, 14));
    // The step is multiplied by 256 and the sum wraps at 16 bits: 65535 + 255 * 256 = 130815, less
    // 65536 is 65279. A step of 256 adds exactly 65536, so nothing changes.
    EXPECT_EQ(v3_shift_channel(65535, 255), 65279);
    EXPECT_EQ(v3_shift_channel(0, 256), 0) << "a step is a byte";
    EXPECT_EQ(v3_shift_channel(100, 1), 356);
}

TEST(V3DisplayChoice, Visuals)
{
    using namespace v3_visual_class;
    struct Case {
        std::vector<V3_visual_desc> visuals;
        int root;
        int index;
        bool true_color, monochrome;
    };
    // Order in the list matters, since the search ends at a visual that is good enough even when a
    // deeper one follows. If none will do, the first is taken as monochrome, and an empty list
    // gives index -1.
    const Case cases[] = {
        {{{pseudo_color, 8}, {true_color, 24}}, 24, 1, true, false},
        {{{true_color, 24}, {pseudo_color, 8}}, 24, 0, true, false},
        {{{pseudo_color, 8}, {pseudo_color, 12}}, 24, 0, false, false}, // never past an 8-bit one
        {{{true_color, 16}, {true_color, 24}}, 24, 0, true, false},     // never past a 16-bit one
        {{{true_color, 32}, {true_color, 24}}, 24, 1, true, false},     // not deeper than the root
        {{{2, 8}, {gray_scale, 8}, {gray_scale, 4}}, 8, 1, false, false},
        {{{2, 8}, {0, 1}}, 8, 0, false, true},
        {{}, 8, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        const V3_visual_choice v = v3_choose_visual(c.visuals, c.root);
        EXPECT_EQ(v.index, c.index);
        EXPECT_EQ(v.true_color, c.true_color);
        EXPECT_EQ(v.monochrome, c.monochrome);
    }
    // This choice ranks by class: pseudo colour before grey scale, wherever they stand in the
    // list. A lone true colour visual is still returned, but as the monochrome fallback.
    EXPECT_EQ(v3_choose_visual_by_environment({{true_color, 24}, {gray_scale, 24}, {pseudo_color, 24}}).index, 2);
    EXPECT_EQ(v3_choose_visual_by_environment({{true_color, 24}, {gray_scale, 24}}).index, 1);
    const V3_visual_choice first = v3_choose_visual_by_environment({{true_color, 24}});
    EXPECT_EQ(first.index, 0);
    EXPECT_TRUE(first.monochrome);
    EXPECT_FALSE(first.true_color);
}

TEST(V3DisplayChoice, FontFallbackChain)
{
    std::vector<std::string> tried;
    auto only = [&](std::set<std::string> present) {
        // The set is captured by copy because the parameter ends when the outer lambda returns;
        // tried is captured by reference so that the attempts can be read afterwards.
        return [&tried, present](const std::string& name) {
            tried.push_back(name);
            return present.count(name) > 0;
        };
    };
    Mes_print_capture out;
    EXPECT_EQ(v3_load_text_font("deridu.font", "fixed", only({"deridu.font"})), "deridu.font");
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(v3_load_text_font("deridu.font", "fixed", only({"fixed"})), "fixed");
    EXPECT_EQ(out.take(), "\nfont 'deridu.font' not found  - using font 'fixed'.\n");
    tried.clear();
    EXPECT_EQ(v3_load_text_font("deridu.font", nullptr, only({"9x15"})), "9x15");
    EXPECT_EQ(tried, (std::vector<std::string>{"deridu.font", "9x15"})) << "an unset resource is not loaded";
    EXPECT_EQ(out.take(), "\nfont 'deridu.font' not found  - using font ''.\n\nfont '' not found  - using font '9x15'.\n");
    // No font at all gives an empty name after three messages, one for each step of the chain.
    EXPECT_EQ(v3_load_text_font("deridu.font", "fixed", only({})), "");
    EXPECT_EQ(out.take(), "\nfont 'deridu.font' not found  - using font 'fixed'.\n"
                          "\nfont 'fixed' not found  - using font '9x15'.\n"
                          "\nfont '9x15' not found - program aborted!\n");
}

TEST(V3DisplayChoice, FontDirectoryAndPath)
{
    struct Case {
        const char* environment;
        std::string v3x;
        bool cyrillic, chinese;
        std::string directory, font;
    };
    // A value in the environment wins over the installation path and both language flags. A
    // separator is added unless the value ends in a slash or backslash, and an empty installation
    // path becomes the current directory. "XVision" is a special word: no directory and another
    // font file name.
    const Case cases[] = {
        {nullptr, "/inst/v3x", false, false, "/inst/v3x/xfonts/", "deridu.font"},
        {nullptr, "/inst/v3x/", true, false, "/inst/v3x/xfonts_cyrill/", "deridu.font"},
        {nullptr, "", false, true, "./xfonts_chinese/", "deridu.font"},
        {"XVision", "/inst/v3x", false, false, "", "deridu.fon"},
        {"/my/fonts", "/inst/v3x", false, false, "/my/fonts/", "deridu.font"},
        {"/my/fonts\\", "/inst/v3x", false, false, "/my/fonts\\", "deridu.font"},
        {"/", "/inst/v3x", false, false, "/", "deridu.font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment ? c.environment : "(unset)");
        const V3_font_directory d = v3_font_directory(c.environment, c.v3x, c.cyrillic, c.chinese);
        EXPECT_EQ(d.directory, c.directory);
        EXPECT_EQ(d.text_font, c.font);
    }
    // The directory moves to the front and its old place is removed, so repeated calls do not
    // lengthen the path. An empty directory leaves the path alone.
    EXPECT_EQ(v3_font_path_with("/f/", {"built-ins", "/f/", "/g/"}), (std::vector<std::string>{"/f/", "built-ins", "/g/"}));
    EXPECT_EQ(v3_font_path_with("", {"a"}), (std::vector<std::string>{"a"}));
}

TEST(V3Activity, PercentBar)
{
    V3_activity a;
    EXPECT_FALSE(a.percent(50, 100).paint) << "off: nothing";
    a.switch_on(true);
    V3_status_paint p = a.percent(42, 258);
    EXPECT_TRUE(p.clear);
    // 42 * 258 / 100 = 108.36, cut to 108.
    EXPECT_EQ(p.bar_width, 108);
    EXPECT_EQ(p.text, " 42 %");
    EXPECT_FALSE(a.percent(42, 258).paint) << "the same value is drawn once";
    // While a percentage shows, the running indicator waits.
    EXPECT_FALSE(a.activity(true, false, 1000, 258).paint);
    // Values above 100 act as 100. The area is cleared and -1 means that no bar is drawn; 0
    // percent has no bar either but does show its text.
    p = a.percent(150, 258);
    EXPECT_TRUE(p.clear);
    EXPECT_EQ(p.bar_width, -1);
    EXPECT_TRUE(p.text.empty()) << "100 ends the display";
    p = a.percent(0, 258);
    EXPECT_EQ(p.bar_width, -1);
    EXPECT_EQ(p.text, "  0 %");
    // Switching forgets what was shown: the same value is drawn again.
    a.switch_on(false);
    a.switch_on(true);
    EXPECT_EQ(a.percent(0, 258).text, "  0 %");
}

TEST(V3Activity, RunningIndicator)
{
    V3_activity a;
    a.switch_on(true);
    EXPECT_FALSE(a.activity(false, false, 100, 60).paint) << "not running yet";
    EXPECT_FALSE(a.activity(true, false, 100, 60).paint) << "the start only starts";
    EXPECT_FALSE(a.activity(false, false, 100, 60).paint) << "at most once a second";
    // The start was at 100, so 61 seconds have passed, 1:01. This is the first frame painted, and
    // with 30 frames to a full bar of 60 it is 60 / 30 = 2 wide; the next is 4. The width follows
    // the frames painted, not the time.
    V3_status_paint p = a.activity(false, false, 161, 60);
    EXPECT_EQ(p.bar_width, 2);
    EXPECT_EQ(p.text, "   1:01");
    p = a.activity(false, false, 100 + 3661, 60);
    EXPECT_EQ(p.text, "  1:01:01");
    EXPECT_EQ(p.bar_width, 4);
    // A nested start and its stop keep it running; the last stop clears.
    EXPECT_FALSE(a.activity(true, false, 100 + 3661, 60).paint);
    EXPECT_FALSE(a.activity(false, true, 100 + 3661, 60).paint);
    p = a.activity(false, true, 100 + 3662, 60);
    EXPECT_TRUE(p.clear);
    EXPECT_TRUE(p.text.empty());
    EXPECT_FALSE(a.activity(false, false, 100 + 3670, 60).paint);
    EXPECT_EQ(v3_elapsed_text(0), "   0:00");
    EXPECT_EQ(v3_elapsed_text(36000), " 10:00:00");
}

TEST(V3Activity, FrameCounterWraps)
{
    V3_activity a;
    a.switch_on(true);
    a.activity(true, false, 0, 30);
    std::vector<int> widths;
    for (int t = 1; t <= 32; ++t)
        widths.push_back(a.activity(false, false, t, 30).bar_width);
    EXPECT_EQ(widths[0], 1);
    EXPECT_EQ(widths[29], 30);
    EXPECT_EQ(widths[30], 0) << "after 30 comes 0";
    EXPECT_EQ(widths[31], 1);
}

TEST(V3IconGrid, RowsAndBytes)
{
    V3_icon_grid g;
    g.set_row(5, 0x80000000u, 0);
    EXPECT_EQ(g.at(0, 5), 255);
    EXPECT_EQ(g.at(1, 5), 0);
    // The first word holds cells 0 to 31 from its top bit down. The second holds cells 32 to 47
    // from bit 29 down to bit 14, so cell x sits in bit 61 - x.
    g.set_row(6, 0, 1u << 29);
    EXPECT_EQ(g.at(32, 6), 255);
    EXPECT_EQ(g.at(31, 6), 0);
    EXPECT_EQ(g.at(33, 6), 0);
    g.set_row(7, 1u, 1u << 14);
    EXPECT_EQ(g.at(31, 7), 255);
    EXPECT_EQ(g.at(47, 7), 255);
    int set = 0;
    for (int x = 0; x < 48; ++x)
        set += g.at(x, 7) != 0;
    EXPECT_EQ(set, 2);

    g.set_row(8, 0x00800000u, 0); // cell (8, 8)
    // Cell 8 is the first of byte 1 and goes to bit 0. The packed order is the reverse of the row
    // words, where the leftmost cell is the top bit.
    EXPECT_EQ(g.pack_byte(8, 1), 1);
    EXPECT_EQ(g.pack_byte(8, 0), 0);
    g.set_row(9, 0xFF000000u, 0);
    EXPECT_EQ(g.pack_byte(9, 0), 0xFF);
    g.set_row(10, 0x80000000u, 0);
    EXPECT_EQ(g.pack_byte(10, 0), 1) << "the leftmost cell in bit 0";
    // 48 cells make bytes 0 to 5; byte 6 answers 0.
    EXPECT_EQ(g.pack_byte(10, 6), 0) << "past the row";
}

TEST(V3IconGrid, AreasAreOpen)
{
    V3_icon_grid g;
    g.zoom_x = 100;
    g.zoom_y = 50;
    g.preview_x = 600;
    g.preview_y = 50;
    // The zoomed grid is 384 pixels wide and high, 8 for each of its 48 cells, and its border does
    // not count: x runs from 101 to 483. The preview has one pixel for a cell, so from 600 its
    // last x is 647.
    EXPECT_FALSE(g.in_zoom(100, 60));
    EXPECT_TRUE(g.in_zoom(101, 51));
    EXPECT_TRUE(g.in_zoom(483, 433));
    EXPECT_FALSE(g.in_zoom(484, 100));
    EXPECT_FALSE(g.in_preview(648, 60));
    EXPECT_TRUE(g.in_preview(647, 97));
    // These two functions take the pointer from the shared current event, so it is set before they
    // are called.
    v3_current_event().x = 101;
    v3_current_event().y = 51;
    EXPECT_TRUE(v3_icon_grid_pointer_in_zoom(g));
    EXPECT_FALSE(v3_icon_grid_pointer_in_preview(g));
    EXPECT_TRUE(v3_icon_grid_contains(47, 0));
    EXPECT_FALSE(v3_icon_grid_contains(48, 0));
    EXPECT_FALSE(v3_icon_grid_contains(0, -1));
}

} // namespace

namespace {

TEST(V3IconGrid, IconsOfTheTopModel)
{
    // The global pointer is kept and restored because it will point to a local element that ends
    // with this test.
    v3_element* const saved = v3_top_layer;
    v3_top_layer = nullptr;
    EXPECT_EQ(v3_icon_grid_count_icons(), 0) << "no model";
    v3_layer_record record;
    v3_element top;
    top.value = &record;
    v3_top_layer = &top;
    EXPECT_EQ(v3_icon_grid_count_icons(), 0);
    v3_value_slot a, b, c;
    a.next = &b;
    b.next = &c;
    record.user_parameters = &a;
    // The count follows the next pointers from user_parameters: a, b and c. An empty list and a
    // missing model both count as 0.
    EXPECT_EQ(v3_icon_grid_count_icons(), 3);
    v3_top_layer = saved;
}

} // namespace
