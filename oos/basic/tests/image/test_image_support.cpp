// The small operations on the image value's colour map and pixel bytes:
// sorting a map read in file order, the grey and closeness tests, the
// bit order of LSBFirst bytes, colour indices turned into pixels, the
// header comparison and the stored-file kinds that carry previews.

#include "img_fixture.h"

#include "dbm/dbm_models.h"

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

namespace {

using Image_support = Img_test;

Basic_colormap_entry entry(int32_t pixel, uint16_t red, uint16_t green, uint16_t blue)
{
    Basic_colormap_entry e;
    e.pixel = pixel;
    e.red = red;
    e.green = green;
    e.blue = blue;
    return e;
}

// An 8-bit image of one row holding the bytes; its own buffer.
struct Row_image {
    // Only the sizes and the pixel bytes are set here. Depth 8, format 2 and bit order 1 come from
    // the reset state of a new image, and the tests below change them where they need others.
    explicit Row_image(std::initializer_list<unsigned char> bytes)
    {
        image->width = static_cast<int>(bytes.size());
        image->height = 1;
        image->bytes_per_line = image->width;
        pixels.assign(bytes.begin(), bytes.end());
        // The image only borrows the vector's buffer, so pixels must not grow or be reassigned
        // after this, or data would point at freed memory.
        image->data = reinterpret_cast<char*>(pixels.data());
        image->data_size = static_cast<int>(pixels.size());
    }
    // The bytes belong to the vector, and members are destroyed in reverse order, pixels before
    // image. Taking the pointer back here keeps the image's destructor from seeing a buffer that
    // is already gone.
    ~Row_image() { image->data = nullptr; }
    std::unique_ptr<Basic_image> image = std::make_unique<Basic_image>();
    std::vector<unsigned char> pixels;
};

}  // namespace

TEST_F(Image_support, SortingPutsEachEntryAtItsPixelTheLaterOneWinningAndDropsWhatHasNoPlace)
{
    Basic_image image;
    // As a colour map is read: in file order from entry 0 on.
    image.colormap[0] = entry(3, 1, 1, 1);
    image.colormap[1] = entry(200, 2, 2, 2);
    image.colormap[2] = entry(3, 4, 4, 4);
    // Pixel 300 lies beyond the last entry of the map, so this colour is dropped.
    image.colormap[3] = entry(300, 5, 5, 5);
    image.nr_of_colors = 4;
    image.sort_colormap();
    // The sort moves colours away from their file positions, so the old count of 4 no longer
    // describes the front of the map and is set to 0. The entries in use are counted afresh by
    // count_colors: pixels 3 and 200, so 2.
    EXPECT_EQ(image.nr_of_colors, 0);
    EXPECT_EQ(image.colormap[3].pixel, 3);
    EXPECT_EQ(image.colormap[3].red, 4) << "the later entry of pixel 3";
    EXPECT_EQ(image.colormap[200].red, 2);
    // Entries 0 to 2 held the colours in file order. Those went to entries 3 and 200, and the
    // places they left must be free again, with pixel -1.
    EXPECT_EQ(image.colormap[0].pixel, -1);
    EXPECT_EQ(image.colormap[1].pixel, -1);
    EXPECT_EQ(image.colormap[2].pixel, -1);
    EXPECT_EQ(image.count_colors(), 2);
}

TEST_F(Image_support, GreyMapsAndCloseColoursHaveTheirFixedTolerances)
{
    // Green and blue are each measured against red: a difference of 9 is still grey, 10 is not. In
    // the first row green and blue are 18 apart (0x8009 and 0x7FF7) and the map still counts as
    // grey.
    const struct {
        Basic_colormap_entry used;
        bool grey;
    } maps[] = {
        {entry(0, 0x8000, 0x8009, 0x7FF7), true},
        {entry(0, 0x8000, 0x800A, 0x8000), false},
        {entry(0, 0x8000, 0x8000, 0x800A), false},
        {entry(-1, 0xFFFF, 0, 0), true},  // a free entry counts for nothing
    };
    for (const auto& m : maps) {
        Basic_image image;
        // All other entries are free after the reset, so the answer hangs on this one alone.
        image.colormap[17] = m.used;
        EXPECT_EQ(image.is_grey_colormap(), m.grey) << m.used.red << " " << m.used.green << " " << m.used.blue;
    }
    EXPECT_TRUE(Basic_image().is_grey_colormap()) << "no entry in use";

    // The limit holds for each channel by itself: 999 is close, 1000 is not, and 999 in both green
    // and blue is still close, so the differences are not added up.
    const struct {
        Basic_colormap_entry other;
        bool close;
    } pairs[] = {
        {entry(0, 999, 0, 0), true},
        {entry(0, 1000, 0, 0), false},
        {entry(0, 0, 999, 999), true},
        {entry(0, 0, 0, 1000), false},
    };
    for (const auto& p : pairs) {
        // The pixel numbers differ (5 and 0) without effect. Both orders are asked because a
        // difference taken without its absolute value would pass in one direction only.
        EXPECT_EQ(image_colors_close(entry(5, 0, 0, 0), p.other), p.close);
        EXPECT_EQ(image_colors_close(p.other, entry(5, 0, 0, 0)), p.close);
    }
}

TEST_F(Image_support, LsbFirstBytesAreReversedBitByBitAndMsbFirstOnesStay)
{
    Basic_image image;
    image.bitmap_bit_order = 0;
    std::array<char, 3> bytes{'\x01', '\x80', '\xF0'};
    image.swap_bits(bytes.data(), 3);
    EXPECT_EQ(bytes, (std::array<char, 3>{'\x80', '\x01', '\x0F'}));
    // Every byte value: reversed twice it is itself, with its bits kept.
    for (int v = 0; v < 256; ++v) {
        char b = static_cast<char>(v);
        image.swap_bits(&b, 1);
        EXPECT_EQ(std::bitset<8>(static_cast<unsigned char>(b)).count(), std::bitset<8>(v).count());
        // An equal number of set bits alone would also fit a byte left unchanged, so this checks
        // that the top bit really arrives at the bottom.
        EXPECT_EQ((static_cast<unsigned char>(b) & 1) != 0, (v & 0x80) != 0);
        image.swap_bits(&b, 1);
        EXPECT_EQ(static_cast<unsigned char>(b), v);
    }
    image.bitmap_bit_order = 1;
    image.swap_bits(bytes.data(), 3);
    // The bytes still hold the result of the first swap, and with bit order 1 they keep it.
    EXPECT_EQ(bytes, (std::array<char, 3>{'\x80', '\x01', '\x0F'}));
}

TEST_F(Image_support, ColourIndicesBecomeTheirEntriesPixelsWhereAPixelFitsIntoAByte)
{
    Row_image row{0, 1, 2, 5, 0x80};
    Basic_image& image = *row.image;
    image.colormap[0].pixel = 7;
    image.colormap[1].pixel = 9;
    image.colormap[5].pixel = 300;  // a pixel of a deeper display stays out
    image.pixels_to_colormap();
    // Index 0 becomes 7 and index 1 becomes 9. Entries 2 and 0x80 are free and entry 5 has a pixel
    // above 255, so those three bytes keep their index.
    EXPECT_EQ(row.pixels, (std::vector<unsigned char>{7, 9, 2, 5, 0x80}));
    // Bytes of an LSBFirst bitmap format are indices read bit by bit
    // reversed; those of a ZPixmap are whole pixels.
    Row_image lsb{0x80};
    lsb.image->bitmap_bit_order = 0;
    lsb.image->format = 1;
    lsb.image->colormap[1].pixel = 9;
    lsb.image->pixels_to_colormap();
    // 0x80 reversed is 0x01, so entry 1 is looked up. Its pixel 9 is stored as it is: reversed
    // back it would read 0x90.
    EXPECT_EQ(lsb.pixels.front(), 9);
    // Another depth is left alone.
    Row_image deep{0, 1};
    deep.image->depth = 24;
    // Entry 0 has a pixel, so a lookup made in spite of the depth would show up as a 7 in the
    // first byte.
    deep.image->colormap[0].pixel = 7;
    deep.image->pixels_to_colormap();
    EXPECT_EQ(deep.pixels, (std::vector<unsigned char>{0, 1}));
}

TEST_F(Image_support, AnImageIsValidWithPixelsAndBothSidesAndHeadersCompareWithoutTheDataSize)
{
    Row_image row{1, 2};
    EXPECT_TRUE(row.image->valid());
    row.image->height = 0;
    EXPECT_FALSE(row.image->valid());
    EXPECT_FALSE(Basic_image().valid());

    Basic_image a, b;
    a.width = b.width = 4;
    a.data_size = 16;
    EXPECT_TRUE(a.same_header(&b));
    b.cdata_size = 3;
    EXPECT_FALSE(a.same_header(&b));
    // Set back to equal, so that the bit order is the only difference that counts in the next
    // comparison.
    b.cdata_size = 0;
    b.bitmap_bit_order = 0;
    EXPECT_FALSE(a.same_header(&b));
    EXPECT_FALSE(a.same_header(nullptr));

    a.value_offset = a.tmp_value_len = a.length_word_offset = a.stored_version = a.version_byte_offset = 9;
    EXPECT_EQ(a.clear_record_position(), &a);
    EXPECT_EQ(a.value_offset + a.tmp_value_len + a.length_word_offset + a.stored_version + a.version_byte_offset, 0);
}

TEST_F(Image_support, ColourEntriesAreCopiedWholeAndClearedAndBytesTakeTheLowEightBits)
{
    Basic_image from, to;
    from.colormap[0] = entry(4, 1, 2, 3);
    from.colormap[255] = entry(-1, 7, 7, 7);  // free entries too
    // This entry is free in the source, so the copy has to overwrite it as well and not just fill
    // in the entries in use.
    to.colormap[9] = entry(9, 9, 9, 9);
    image_copy_colormap_entries(from.colormap, to.colormap);
    for (int i = 0; i < basic_colormap_size; ++i) {
        EXPECT_EQ(to.colormap[i].pixel, from.colormap[i].pixel) << i;
        EXPECT_EQ(to.colormap[i].red, from.colormap[i].red) << i;
    }
    Basic_colormap_entry e = entry(4, 1, 2, 3);
    image_clear_color_entry(&e);
    EXPECT_EQ(e.pixel, -1);
    EXPECT_EQ(e.red + e.green + e.blue, 0);
    image_clear_color_entry(nullptr);

    std::array<char, 2> bytes{};
    // 0x1FF has nine bits set. The low eight are stored as 0xFF at offset 1, and the byte before
    // it stays untouched.
    image_set_byte(bytes.data(), 1, 0x1FF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFF);
    EXPECT_EQ(bytes[0], 0);
}

TEST_F(Image_support, OnlyModelAndDefinitionFilesCarryAPreview)
{
    for (const char* kind : {"model", "udot", "uda", "kex", "udv", "tmp"}) {
        // A null kind also answers false, so an unknown name would pass as a kind without preview.
        // The kind must exist before its answer means anything.
        ASSERT_NE(dbm_blob_kind(kind), nullptr) << kind;
        const bool preview = std::string(kind) == "model" || std::string(kind) == "udot" || std::string(kind) == "uda";
        EXPECT_EQ(image_is_model_file_kind(dbm_blob_kind(kind)), preview) << kind;
    }
    EXPECT_FALSE(image_is_model_file_kind(nullptr));
}
