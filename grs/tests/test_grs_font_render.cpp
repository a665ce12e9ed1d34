// Stroked texts through the PostScript driver, rendered by Ghostscript and
// checked coarsely: ink where the texts stand, paper around them.
#include <gtest/gtest.h>

#include <string>

#include "grs/grs_drivers.h"
#include "grs/grs_font.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"

namespace {

// Texts of the page: position (mm, y downwards from the sheet's top), font,
// height, angle, width factor, slant, mirror kind.
struct page_text {
    double x, y;
    const char* font;
    const char* text;
    double height, angle, width_factor, slant;
    int32_t mirror;
};

const page_text page_texts[] = {
    {10, 20, "HelveticaBold", " !\"#$%&'()*+,-./0123456789:;<=>?", 6, 0, 1, 0, 0},
    {10, 32, "HelveticaBold", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 6, 0, 1, 0, 0},
    {10, 44, "HelveticaBold", "`abcdefghijklmnopqrstuvwxyz{|}~", 6, 0, 1, 0, 0},
    {10, 58, "CourierBold", "Courier: The quick brown fox 0123", 5, 0, 1, 0, 0},
    {10, 70, "HelveticaLight", "Slanted text", 6, 0, 1, 0.3, 0},
    {110, 70, "Helvetica", "Stretched", 6, 0, 1.5, 0, 0},
    {10, 84, "Helvetica", "\x1D" "50 \x1E \x1F" "0.1 \x14\x15\x16\x17 \x18\x19\x1B", 6, 0, 1, 0, 0},
    {10, 98, "HelveticaBold", "\xC0\xC9\xD1\xD6\xDC\xE4\xE7\xE9\xF1\xF6\xFC\xDF \xA9 \xBD \xB2", 6, 0, 1, 0, 0},
    {10, 112, "Helvetica", "@065@066@067 = ABC", 6, 0, 1, 0, 0},
    {150, 140, "Helvetica", "Rotated", 6, 0.5, 1, 0, 0},
    {60, 140, "Helvetica", "Mirrored", 6, 0, 1, 0, 2},
};

// The sheet is 150 x 210 mm on an A4 page; the driver centres nothing, the
// sheet's top lies 151 mm above the page's bottom edge (as the scene test).
void write_page(const char* file)
{
    grs_register_drivers();
    grs_rec* previous = grs_set_device();
    grs_rec* d = grs_set_device("postscript");
    ASSERT_NE(d, nullptr);
    d->set_logo(0);
    d->set_text_as_calls(0);  // every text as strokes of the output fonts
    Mes_print_capture quiet;
    ASSERT_TRUE(d->open(file, 150, 210, nullptr, 1, 0, 0, "fonts"));
    d->set_pen(1, 0.35, 0x000000, 0, 0);
    for (const page_text& t : page_texts) {
        const Point p{t.x, t.y};
        d->font(t.font, t.text, &p, t.angle, t.height, t.width_factor, t.slant, t.mirror, nullptr);
    }
    d->close();
    d->set_text_as_calls(255);
    grs_set_device(previous->get_name());
}

TEST(StrokedTextPage, RendersInkWhereTheTextsStand)
{
    if (!gs_available()) GTEST_SKIP() << "Ghostscript was not found when the build was configured";
    write_page("fonts.ps");
    const int dpi = 50;
    const gs_image img = render_with_gs("fonts.ps", dpi);
    ASSERT_EQ(img.status, 0) << img.messages;
    EXPECT_TRUE(img.messages.empty()) << img.messages;
    ASSERT_FALSE(img.pixels.empty());
    const double px = dpi / 25.4;
    // Dark pixels in a box of the sheet (mm, y downwards).
    auto ink = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = static_cast<int>((297 - (151 - y0)) * px); y < (297 - (151 - y1)) * px; ++y)
            for (int x = static_cast<int>(x0 * px); x < x1 * px; ++x) n += img.at(x, y) < 128;
        return n;
    };
    grs_font_rec* helvetica = grs_font_rec_find("Helvetica");
    for (const page_text& t : page_texts) {
        if (t.angle != 0 || t.mirror != 0) continue;
        const double w = helvetica->text_width(t.text) * t.height * t.width_factor;
        // Glyphs stand on the baseline y and reach one height up.
        EXPECT_GT(ink(t.x, t.y - t.height, t.x + w * 0.5, t.y), 40) << t.text;
        EXPECT_GT(ink(t.x + w * 0.5, t.y - t.height, t.x + w * 0.95, t.y), 40) << t.text;
        // The band between two lines of text stays paper.
        EXPECT_EQ(ink(t.x, t.y + 3.2, t.x + w, t.y + 4.5), 0) << t.text;
    }
    // The mirrored text runs to the left of its position, the rotated one upwards.
    EXPECT_GT(ink(25, 134, 59, 140), 100);
    EXPECT_EQ(ink(61, 134, 100, 140), 0);
    EXPECT_GT(ink(150, 110, 200, 139), 100);
}

}  // namespace
