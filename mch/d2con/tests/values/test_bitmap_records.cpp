// The bitmap record and its options: damaged records, the base image that
// the file keeps whatever is displayed, the placement in its world, the
// pixel pick and the colour-change table.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_bitmap_opt.h"
#include "d2con_values/v_bitmap_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {
// Drives a bitmap record through writing, damaged reading, display, placement, picking and
// recolouring, using one small hand-made image. The options hold the base pixels and colours,
// while the record holds the size, the corner and what is displayed. apply_options turns options,
// base image and world into displayed pixels and frame, so the tests change an option first, call
// it, and then look. The file tests write a record to bytes, overwrite words at computed offsets
// and compare bytes again after the read. The options record is also tested alone, through its
// table, its bytes and its script attributes.
const Rec_form big{false, false, 0, 2};

// A 3 x 2 image: row 0 (the lowest) 0 1 2, row 1 2 2 1; index 0 black,
// 1 red, 2 white.
void fill_image(D2con_bitmap_rec& b)
{
    // Only the three entries that the pixels name are filled. A pixel value above 2 would need its
    // colour set here first.
    Basic_colormap_entry colours[basic_colormap_size];
    colours[0] = {0, 0, 0, 0};
    colours[1] = {1, 0xff00, 0, 0};
    colours[2] = {2, 0xff00, 0xff00, 0xff00};
    const char pixels[] = {0, 1, 2, 2, 2, 1};
    b.options.set_base_image(pixels, 6, colours);
    b.width = 3;
    b.height = 2;
    b.bytes_per_line = 3;
    b.restore_base_image();
    b.type = "gif";
    // 30 mm over 3 pixels makes a pixel 10 mm wide, so the two rows give a height of 20 mm. With
    // the corner at (1, 2) the opposite corner is (31, 22), which the frame and pick tests rely
    // on.
    b.wmm = 30.0;
    b.ref = GDGVector(1, 2, 0);
    // At its own lightness the image keeps its colours.
    b.options.lightness = d2con_image_lightness(b);
}

// The image in a world whose coordinates are the window's.
struct Placed_bitmap {
    // The record points at the world member of the same object, so a copy of a Placed_bitmap would
    // still refer to the world of the one it was copied from.
    Placed_bitmap()
    {
        rec_register();
        fill_image(b);
        b.world = &world;
    }
    // Declared before the record, so that it is built earlier and destroyed later than the record
    // that points at it.
    Rec_world world;
    D2con_bitmap_rec b;
};

// The length is passed explicitly because pixel index 0 is a zero byte, which would end a C
// string.
std::string pixels_of(const D2con_bitmap_rec& b)
{
    return std::string(b.data, static_cast<std::size_t>(b.data_size));
}

// The offset of the options' version word in a written record without
// colour changes, counted from its end.
std::size_t options_version_at(const std::string& bytes)
{
    // Everything after the options' version is: the body (8 bytes of flags
    // and owner, a double, a byte, the pair count), the owner byte, wmm, a
    // word 0 and three doubles; no colour changes here.
    const std::size_t tail = 1 + 1 + 4 + 1 + 8 + 1 + 4 + 1 + 8 + 4 + 24;
    // The tail adds up to 57 bytes, so the version word starts 61 bytes before the end.
    return bytes.size() - tail - 4;
}

// Overwrites four bytes in place, the most significant first, so the record keeps its length. 257
// becomes 00 00 01 01. The caller must leave at least four bytes from the offset to the end.
void put_word(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}
}  // namespace

TEST(D2con_bitmap_records, DamagedAndCutBitmapsAreRefusedAndLeaveTheRecord)
{
    rec_register();
    D2con_bitmap_rec source;
    fill_image(source);
    const std::string good = rec_write(&source, big);
    const std::size_t options_at = options_version_at(good);
    // Pins the computed offset: version 0, then the first byte of the body. If the written layout
    // changes, the test stops here instead of damaging some other field.
    ASSERT_EQ(good.substr(options_at, 5), std::string("\0\0\0\0\x01", 5));

    std::string unknown_options = good;
    put_word(unknown_options, options_at, 1);
    std::string many_colours = good;
    // The colour count stands at byte 48, the colours start at byte 52 with 16 bytes each, and the
    // length of the compressed pixels follows at byte 100.
    put_word(many_colours, 4 + 11 * 4, 257);
    std::string wider = good;
    // Four pixels a row: the stored pixels no longer fill the rows.
    put_word(wider, 4, 4);
    std::string long_pixels = good;
    put_word(long_pixels, 4 + 11 * 4 + 4 + 3 * 16, 0x7fffffff);
    // The cuts follow from those offsets: 30 lies inside the 48 bytes before the colour count, 68
    // ends after the first of three colours, and 108 ends shortly after the pixel length word.
    const struct {
        std::string bytes;
        const char* why;
    } refused[] = {
        {good.substr(0, 30), "header cut short"},
        {good.substr(0, 4 + 11 * 4 + 4 + 16), "colours cut short"},
        {good.substr(0, 4 + 11 * 4 + 4 + 3 * 16 + 8), "pixels cut short"},
        {good.substr(0, options_at + 2), "options version cut short"},
        {good.substr(0, good.size() - 1), "corner cut short"},
        {unknown_options, "options of version 1"},
        {many_colours, "257 colours"},
        {wider, "pixels that do not fill the rows"},
        {long_pixels, "compressed pixels longer than the record"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        D2con_bitmap_rec value;
        fill_image(value);
        // The mirror flag and the width differ from those in the damaged bytes, so a read that
        // stored some fields before failing would show up in the byte comparison.
        value.options.mirror_x = true;
        value.wmm = 5.0;
        const std::string before = rec_write(&value, big);
        EXPECT_FALSE(rec_read(&value, r.bytes, big));
        EXPECT_EQ(rec_hex(rec_write(&value, big)), rec_hex(before));
        EXPECT_TRUE(value.options.mirror_x);
    }
    D2con_bitmap_rec value;
    // The bytes are intact here, so the refusal comes from the version given in the form alone.
    EXPECT_FALSE(rec_read(&value, good, Rec_form{false, false, 1, 2})) << "a bitmap of version 1";
}

TEST(D2con_bitmap_records, TheFileKeepsTheBaseImageAndReadingAppliesTheOptions)
{
    rec_register();
    Rec_world world;
    D2con_bitmap_rec b;
    fill_image(b);
    b.world = &world;
    b.options.mirror_y = true;
    b.options.inverse = true;
    ASSERT_TRUE(b.apply_options());
    // The fixture's world reference does not read back.
    b.world = nullptr;
    D2con_bitmap_rec unchanged;
    fill_image(unchanged);
    const std::string plain = rec_write(&unchanged, big);
    // mirror_y reverses each row and keeps the order of the rows: 0 1 2 becomes 2 1 0, and 2 2 1
    // becomes 1 2 2.
    EXPECT_EQ(pixels_of(b), std::string("\x02\x01\x00\x01\x02\x02", 6));
    // The inversion works on the colours and leaves the pixel indices alone: white 0xff00 becomes
    // 0xffff - 0xff00 = 0xff.
    EXPECT_EQ(b.colormap[2].red, 0xff);
    // The options' bytes change, the image's do not.
    const std::string shown = rec_write(&b, big);
    // The type text follows the image, so everything before it is header, colours and pixels.
    // Those bytes must match a record that never had its options applied.
    const std::size_t image_end = plain.find("gif");
    ASSERT_NE(image_end, std::string::npos);
    EXPECT_EQ(rec_hex(shown.substr(0, image_end)), rec_hex(plain.substr(0, image_end)));
    EXPECT_EQ(pixels_of(b), std::string("\x02\x01\x00\x01\x02\x02", 6)) << "the display survives the write";

    D2con_bitmap_rec back;
    ASSERT_TRUE(rec_read(&back, shown, big));
    EXPECT_EQ(pixels_of(back), pixels_of(b));
    EXPECT_EQ(back.colormap[2].red, 0xff);
    EXPECT_EQ(std::string(back.options.base_pixels.data(), 6), std::string("\x00\x01\x02\x02\x02\x01", 6));
    EXPECT_DOUBLE_EQ(back.hmm, 20.0);
    EXPECT_EQ(rec_hex(rec_write(&back, big)), rec_hex(shown));
}

TEST(D2con_bitmap_records, TheFrameFollowsTheWidthTheHeightDirectionAndTheWorldsRotation)
{
    Placed_bitmap placed;
    Rec_world& world = placed.world;
    D2con_bitmap_rec& b = placed.b;
    ASSERT_TRUE(b.apply_options());
    EXPECT_TRUE(b.p2 == GDGVector(31, 22, 0));
    EXPECT_NEAR(b.dx.x, 10.0, 1e-12);
    EXPECT_NEAR(b.dy.y, 10.0, 1e-12);

    b.options.height_positive = false;
    ASSERT_TRUE(b.apply_options());
    EXPECT_DOUBLE_EQ(b.hmm, -20.0);
    EXPECT_LT(b.p3.y, b.ref.y);

    // acos(0) is a quarter turn. It lays the width along the y axis, so p1 stands 30 above the
    // corner at the same x, and one pixel step goes 10 upward.
    world.geo.set_angle(std::acos(0.0));
    world.geo.rotated = true;
    world.geo.update();
    b.options.height_positive = true;
    ASSERT_TRUE(b.apply_options());
    EXPECT_NEAR(b.p1.x - b.ref.x, 0.0, 1e-9);
    EXPECT_NEAR(b.p1.y - b.ref.y, 30.0, 1e-9);
    EXPECT_NEAR(b.dx.y, 10.0, 1e-9);

    // Has to exist before the two failing calls, since their messages are looked up in it
    // afterwards.
    Rec_capture capture;
    const double hmm = b.hmm;
    b.wmm = 0.01;
    EXPECT_FALSE(b.set_hmm_from_wmm()) << "the limit is exclusive";
    EXPECT_EQ(b.hmm, hmm);
    b.world = nullptr;
    EXPECT_FALSE(b.set_frame());
    EXPECT_NE(capture.text.find("wrong bitmap size: width:3 or height:2 pixels wmm:0.010000 mm"), std::string::npos);
    EXPECT_NE(capture.text.find("ERROR: D2con_bitmap_rec::set_frame - world pointer is null."), std::string::npos);
}

TEST(D2con_bitmap_records, APickInsideGivesThePixelAndOutsideTheNearestBorderPixel)
{
    Placed_bitmap placed;
    D2con_bitmap_rec& b = placed.b;
    ASSERT_TRUE(b.apply_options());
    // Window positions are world positions here.
    const auto same = [](double x, double y, GDGVector* p) {
        *p = GDGVector(x, y, 0);
        return true;
    };
    // A pick is the distance from the corner divided by 10, limited to the last column and row.
    // (16, 7) gives 1.5 and 0.5, while (26, 17) would give 2.5 and 1.5 and is held at 2 and 1. (6,
    // 100) lies above the image: x stays 0.5 and only y is limited.
    const struct {
        double x, y, px, py;
        uint16_t red;
    } picks[] = {
        {1 + 15, 2 + 5, 1.5, 0.5, 0xff00},
        {1 + 25, 2 + 15, 2, 1, 0xff00},
        {-100, -100, 0, 0, 0},
        {100, 100, 2, 1, 0xff00},
        {1 + 5, 100, 0.5, 1, 0xff00},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // Starting at -1, which no expected pick equals, makes an output that was not written fail
        // the comparison.
        double px = -1, py = -1;
        Basic_colormap_entry c;
        ASSERT_TRUE(b.pick_pixel(same, p.x, p.y, &px, &py, &c));
        EXPECT_DOUBLE_EQ(px, p.px);
        EXPECT_DOUBLE_EQ(py, p.py);
        EXPECT_EQ(c.red, p.red);
    }
    // Points outside were accepted above, so the refusal is due to the downward direction and not
    // to the position of the pick.
    b.options.height_positive = false;
    ASSERT_TRUE(b.apply_options());
    EXPECT_FALSE(b.pick_pixel(same, 5, 5, nullptr, nullptr, nullptr)) << "a bitmap extending downward";
}

TEST(D2con_bitmap_records, ColourChangesChainMergeAndIgnoreCloseColours)
{
    // almost_red differs from red by 999 in two channels at once, which is 1998 in sum, and still
    // counts as close. The limit of 1000 therefore holds for each channel separately.
    const Basic_colormap_entry red{1, 0xff00, 0, 0}, blue{2, 0, 0, 0xff00}, green{3, 0, 0xff00, 0},
        near_red{4, 0xfe00, 0x100, 0}, almost_red{5, 0xff00 - 999, 999, 0};
    D2con_bitmap_opt o;
    ASSERT_TRUE(o.add_changed_color(&red, &blue));
    ASSERT_TRUE(o.add_changed_color(&blue, &green));
    EXPECT_EQ(o.changed_color_count(), 1);
    EXPECT_EQ(o.changed_colormap[0].new_color.green, 0xff00) << "red to blue, then blue to green: red to green";

    // The call returns true although the count stays 1, so the result does not tell whether a pair
    // was added.
    EXPECT_TRUE(o.add_changed_color(&red, &almost_red));
    EXPECT_EQ(o.changed_color_count(), 1) << "a change into a colour less than 1000 away registers nothing";

    D2con_bitmap_opt two;
    // Written straight into the table to get two close old colours side by side. Adding red to
    // blue then reuses the first slot and frees the second, which is marked by an old pixel of -1.
    two.changed_colormap[0] = {red, green};
    two.changed_colormap[1] = {near_red, green};
    ASSERT_TRUE(two.add_changed_color(&red, &blue));
    EXPECT_EQ(two.changed_colormap[0].new_color.blue, 0xff00);
    EXPECT_EQ(two.changed_colormap[1].old_color.pixel, -1) << "the second close pair is freed";
    EXPECT_FALSE(two.add_changed_color(nullptr, &blue));

    // The table is applied to the image's colour map.
    D2con_bitmap_rec b;
    fill_image(b);
    ASSERT_TRUE(b.change_bitmap_color(&red, &blue));
    // change_bitmap_color is followed by an explicit pass over the colour map. Entry 1, the red
    // one, then holds blue.
    d2con_image_change_colors(b, b.options.changed_colormap.data());
    EXPECT_EQ(b.colormap[1].blue, 0xff00);
    EXPECT_EQ(b.colormap[1].red, 0);
}

TEST(D2con_bitmap_records, OptionRecordsWithTooManyOrCutPairsAreRefused)
{
    rec_register();
    D2con_bitmap_opt o;
    const Basic_colormap_entry red{1, 0xff00, 0, 0}, blue{2, 0, 0, 0xff00};
    o.add_changed_color(&red, &blue);
    const std::string good = rec_write(&o, big);
    std::string many = good;
    // The pair count stands at byte 16 of a lone options record. 257 is one more than the table
    // holds.
    put_word(many, 1 + 1 + 4 + 1 + 8 + 1, 257);
    for (const std::string& bytes : {good.substr(0, good.size() - 3), many}) {
        D2con_bitmap_opt value;
        value.lightness = 0.75;
        const std::string before = rec_write(&value, big);
        Rec_capture capture;
        EXPECT_FALSE(rec_read(&value, bytes, big));
        EXPECT_EQ(rec_hex(rec_write(&value, big)), rec_hex(before));
        EXPECT_FALSE(capture.text.empty()) << "the failed element is reported";
    }
    // The same record is refused first and then read with the right version, so a failed read
    // leaves it usable.
    D2con_bitmap_opt value;
    EXPECT_FALSE(rec_read(&value, good, Rec_form{false, false, 1, 2}));
    EXPECT_TRUE(rec_read(&value, good, big));
    EXPECT_EQ(value.changed_color_count(), 1);
}

TEST(D2con_bitmap_records, TheOptionsAttributesSetTheFlagsAndReadTheColourChanges)
{
    rec_register();
    D2con_bitmap_opt o;
    Kex_symbol_rec on = rec_boolean(true);
    ASSERT_TRUE(rec_set_attribute(&o, "D2con_bitmap_opt", "mirror_x", &on));
    EXPECT_TRUE(o.mirror_x);
    Kex_symbol_rec quarter = rec_real(0.25);
    ASSERT_TRUE(rec_set_attribute(&o, "D2con_bitmap_opt", "lightness", &quarter));
    Kex_symbol_rec got;
    ASSERT_TRUE(rec_get_attribute(&o, "D2con_bitmap_opt", "lightness", &got));
    EXPECT_EQ(rec_text(&got), "0.25");

    // The nesting is a list of pairs, each pair an old and a new colour, each colour three
    // numbers. Script values use 8 bits and the table 16: 255 is stored as 0xff00 and comes back
    // as 255.
    Kex_symbol_rec changes = rec_group({rec_group({rec_group({rec_integer(255), rec_integer(0), rec_integer(0)}),
                                                   rec_group({rec_integer(0), rec_integer(0), rec_integer(255)})})});
    ASSERT_TRUE(rec_set_attribute(&o, "D2con_bitmap_opt", "changed_colors", &changes));
    EXPECT_EQ(o.changed_color_count(), 1);
    EXPECT_EQ(o.changed_colormap[0].new_color.blue, 0xff00);
    Kex_symbol_rec back;
    ASSERT_TRUE(rec_get_attribute(&o, "D2con_bitmap_opt", "changed_colors", &back));
    EXPECT_EQ(rec_text(&back), "{{{255, 0, 0}, {0, 0, 255}}}");

    Rec_capture capture;
    Kex_symbol_rec draw;
    // Reading this write-only attribute still returns true, as does the failing one below. The
    // refusal shows only in the captured text.
    ASSERT_TRUE(rec_get_attribute(&o, "D2con_bitmap_opt", "draw", &draw));
    EXPECT_NE(capture.text.find("ERROR: KEX attribute bitmap_opt.draw is write_only."), std::string::npos);
    Kex_symbol_rec type;
    ASSERT_TRUE(rec_get_attribute(&o, "D2con_bitmap_opt", "type", &type));
    EXPECT_NE(capture.text.find("ERROR: couldn't evaluate KEX attribute D2con_bitmap_opt.type."), std::string::npos);

    // More pairs than the table holds: refused at the 257th, the first 256 kept.
    Kex_symbol_rec many;
    kex_init_group_return(&many);
    // The old colours are all different, but neighbours lie one script step apart, which is 256 in
    // the table and below the closeness limit of 1000. That 256 pairs remain shows that pairs read
    // from a symbol are not merged as add_changed_color merges them.
    for (int i = 0; i < 257; ++i) {
        const Kex_symbol_rec pair = rec_group({rec_group({rec_integer(i % 256), rec_integer(i / 256), rec_integer(0)}),
                                               rec_group({rec_integer(0), rec_integer(0), rec_integer(255)})});
        kex_store_group_symbol(&many, &pair);
    }
    EXPECT_FALSE(o.changed_colors_from_symbol(&many));
    EXPECT_EQ(o.changed_color_count(), 256);
    EXPECT_NE(capture.text.find("more than 256 colour changes"), std::string::npos);
}
