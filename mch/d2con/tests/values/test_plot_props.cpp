// The plot properties: what each stored version holds, the long and the
// short script group, and the comparison.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_plot_props_rec.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The record's flags in the order of its file form, then mode and width.
std::string fields(const D2con_plot_props_rec& p)
{
    std::string text;
    for (uint8_t b : {p.ps_portrait, p.ps_din_a4, p.use_cgm_font, p.use_ps_font, p.use_plot_hatch, p.cgm_black_white,
                      p.ps_logo, p.zoom_linewidth, p.fill_planes_foreground})
        text += static_cast<char>('0' + b);
    char tail[40];
    std::snprintf(tail, sizeof tail, " %d %g", p.picture_file_mode, p.nominal_linewidth);
    return text + tail;
}

// A record with every flag the opposite of its default.
void change_all(D2con_plot_props_rec& p)
{
    p.ps_portrait = p.ps_din_a4 = p.use_cgm_font = p.use_ps_font = p.use_plot_hatch = p.cgm_black_white = p.ps_logo =
        p.zoom_linewidth = p.fill_planes_foreground = 1;
    p.picture_file_mode = 1;
    p.nominal_linewidth = 0.5;
}
}  // namespace

TEST(D2con_plot_props, EachStoredVersionReadsItsFieldsAndLeavesTheOthers)
{
    rec_register();
    // Bodies of the version of all-ones flags, mode 2, width 0.25.
    const struct {
        int version;
        const char* body;
        const char* read;
    } versions[] = {
        {0, "01 01 01 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00", "111111111 2 0.25"},
        {1, "01 01 01 00 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00", "111110111 2 0.25"},
        {2, "01 00 01 01 01 00 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00", "101110111 2 0.25"},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        D2con_plot_props_rec p;
        change_all(p);
        p.cgm_black_white = 1;
        ASSERT_TRUE(rec_read(&p, rec_bytes(v.body), Rec_form{false, false, v.version, 2}));
        EXPECT_EQ(fields(p), v.read);
    }
    // A version-0 body on a default record keeps black and white, portrait
    // and DIN A4 off.
    D2con_plot_props_rec fresh;
    ASSERT_TRUE(rec_read(&fresh, rec_bytes("01 01 01 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00"),
                         Rec_form{false, false, 0, 2}));
    EXPECT_EQ(fields(fresh), "001110111 2 0.25");
    // A newer version's body is not read as an older one's, even when it
    // has the older one's size.
    D2con_plot_props_rec newer;
    EXPECT_FALSE(rec_read(&newer, rec_bytes("01 01 01 01 01 01 01 00 00 00 02 3f d0 00 00 00 00 00 00"),
                          Rec_form{false, false, 3, 2}));
    EXPECT_EQ(fields(newer), fields(D2con_plot_props_rec()));
}

TEST(D2con_plot_props, TheLongAndTheShortGroupSetTheirFields)
{
    rec_register();
    D2con_plot_props_rec p;
    change_all(p);
    Kex_symbol_rec written;
    p.WRITE_TO_SYMBOL(&written, &dbm_no_reason);
    EXPECT_EQ(rec_text(&written), "{true, true, true, true, true, true, true, 1, 0.5, true, true}");
    D2con_plot_props_rec back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_no_reason));
    EXPECT_EQ(fields(back), fields(p));

    const auto t = rec_boolean(true);
    const auto f = rec_boolean(false);
    const struct {
        const char* why;
        Kex_symbol_rec cell;
        bool read;
        const char* fields;
    } groups[] = {
        // cgm font, ps font, hatch, logo, zoom, fill, mode, width
        {"short", rec_group({t, f, t, t, f, t, rec_integer(2), rec_real(0.3)}), true, "001010101 2 0.3"},
        {"short with orientation", rec_group({t, f, t, t, f, t, rec_integer(2), rec_real(0.3), f, t}), true,
         "011010101 2 0.3"},
        // cgm font, ps font, hatch, black and white, logo, zoom, fill, mode, width, portrait, DIN A4
        {"long", rec_group({f, t, f, t, t, f, t, rec_integer(1), rec_real(0.4), f, t}), true, "010101101 1 0.4"},
        {"long without orientation", rec_group({f, t, f, t, t, f, t, rec_integer(1), rec_real(0.4)}), true,
         "000101101 1 0.4"},
        {"orientation of no booleans", rec_group({t, f, t, t, f, t, rec_integer(2), rec_real(0.3), rec_integer(0),
                                                  rec_integer(1)}),
         true, "001010101 2 0.3"},
        // What was read straight stays; the rest is dropped.
        {"one too many", rec_group({t, t, t, t, t, t, rec_integer(2), rec_real(0.3), f, f, f}), false,
         "001110000 2 0.3"},
        {"empty", rec_group({}), false, "000000000 0 0.18"},
        {"no group", rec_real(1), false, "000000000 0 0.18"},
    };
    for (auto g : groups) {
        SCOPED_TRACE(g.why);
        D2con_plot_props_rec r;
        EXPECT_EQ(bool(r.READ_FROM_SYMBOL(&g.cell, &dbm_no_reason)), g.read);
        EXPECT_EQ(fields(r), g.fields);
    }
}

TEST(D2con_plot_props, RecordsAreEqualWithEqualFlagsAndModeAndNearlyEqualWidths)
{
    rec_register();
    D2con_plot_props_rec a, b;
    b.nominal_linewidth = 0.18 + 5e-7;
    EXPECT_TRUE(a == b);
    b.nominal_linewidth = 0.18 + 2e-6;
    EXPECT_FALSE(a == b);
    for (uint8_t D2con_plot_props_rec::*flag :
         {&D2con_plot_props_rec::ps_portrait, &D2con_plot_props_rec::ps_din_a4, &D2con_plot_props_rec::cgm_black_white,
          &D2con_plot_props_rec::fill_planes_foreground}) {
        D2con_plot_props_rec c;
        c.*flag = c.*flag != 0 ? 0 : 1;
        EXPECT_FALSE(a == c);
    }
    D2con_plot_props_rec copy;
    copy.COPY(&b, 0);
    EXPECT_TRUE(copy == b);
}
