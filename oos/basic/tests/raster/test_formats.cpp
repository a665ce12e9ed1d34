/*
 * Tests the BMP, GIF, XBM and TIFF readers and writers in memory, then the file functions that
 * choose between them. Writers are checked byte by byte at fixed header offsets and by reading
 * their output back; readers also get streams built by hand with bmp_file and Code_packer, for
 * cases a normal writer need not produce. Truncated, contradictory and oversized input must be
 * refused or reported. Mes_print_capture collects the messages of such cases, so a test can look
 * for the expected one.
 */
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

// BMP fields are stored lowest byte first. The top byte is made unsigned before its shift, because
// as a plain int a value of 128 or more would be shifted into the sign bit.
uint32_t le32(const std::vector<uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// A map with exactly `n` distinct colours (the rest repeat the last one).
Zor_bitmap with_distinct_colours(int n)
{
    // The pixels use at most six indices, while the map below holds n colours, so a depth chosen
    // from the pixels would differ from one chosen from the map.
    Zor_bitmap image = rst_pattern(7, 5, std::min(n, 6));
    for (int i = 0; i < 256; ++i) {
        // Entries from n - 1 on repeat the last colour. Red and green wrap around for large k, but
        // blue is k itself, so the first n entries stay distinct.
        const int k = std::min(i, n - 1);
        image.r[i] = static_cast<uint8_t>(k * 13);
        image.g[i] = static_cast<uint8_t>(k * 7);
        image.b[i] = static_cast<uint8_t>(k);
    }
    return image;
}

}  // namespace

TEST(RasterBmp, WriterChoosesTheDepthByTheDistinctColoursOfTheMap)
{
    struct Case {
        int colours, bits, row_length;
    };
    // Rows are padded to 4 bytes: 7 pixels take 1 byte at 1 bit, 4 bytes at 4 bits and 7 bytes at
    // 8 bits, so 4, 4 and 8 are stored. 17 is the first count that no longer fits 4 bits.
    for (const Case& c : {Case{2, 1, 4}, Case{16, 4, 4}, Case{17, 8, 8}}) {
        Zor_bitmap image = with_distinct_colours(c.colours);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(image.encode_bmp(&bytes));
        EXPECT_EQ(le16(bytes, 28), c.bits) << c.colours;
        EXPECT_EQ(le32(bytes, 46), static_cast<uint32_t>(c.colours));
        EXPECT_EQ(le32(bytes, 10), 54u + 4 * c.colours);
        // For 17 colours this is 54 + 68 + 5 * 8 = 162 bytes: headers, 4 bytes per colour, then
        // five rows.
        EXPECT_EQ(bytes.size(), 54u + 4 * c.colours + 5u * c.row_length);
        EXPECT_EQ(le32(bytes, 2), bytes.size());

        Zor_bitmap back;
        ASSERT_TRUE(back.read_bmp_memory(bytes.data(), bytes.size(), "x.bmp"));
        ASSERT_EQ(back.w, 7);
        for (std::size_t i = 0; i < back.pic.size(); ++i) {
            // The file may number the colours differently, so the colours behind the indices are
            // compared, not the indices.
            const int a = image.pic[i], b = back.pic[i];
            EXPECT_EQ(image.r[a], back.r[b]);
            EXPECT_EQ(image.g[a], back.g[b]);
        }
    }
}

TEST(RasterBmp, TrueColourFilesKeepTheImageAndComeBackAtEightBits)
{
    std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    // One column of red, green and blue from top to bottom, so the file starts with the blue pixel
    // of the bottom row.
    Zor_bitmap image(1, 3, 24, 0, rgb.data());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.encode_bmp(&bytes));
    // Encoding must not reduce the source to 8 bits, though reading the file does.
    EXPECT_EQ(image.depth, 24);
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(le16(bytes, 28), 24);
    EXPECT_EQ(bytes.size(), 54u + 3 * 4);  // 1-pixel rows padded to 4 bytes
    EXPECT_EQ(bytes[54], 255);            // bottom row first, blue first
    Zor_bitmap back;
    ASSERT_TRUE(back.read_bmp_memory(bytes.data(), bytes.size(), "t.bmp"));
    EXPECT_EQ(back.depth, 8);
    // Pure red comes back with just the top three bits of the index set.
    EXPECT_EQ(back.pic[0], 0xe0);
    EXPECT_NEAR(back.xsize, 1 / 2.925, 1e-9);
    EXPECT_STREQ(back.description, "Windows BMP, 24 bits per pixel.  (66 bytes)");
}

namespace {

// A 4-bit or 8-bit BMP of w x h with a given compression and pixel stream.
std::vector<uint8_t> bmp_file(int w, int h, int bits, int compression, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out = {'B', 'M'};
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t colours = 1u << bits;
    // The file size, image size and colour count fields are left at zero, so the reader has to
    // manage without them. The palette is grey, entry i having the value i in all three channels.
    put32(0), put32(0), put32(54 + 4 * colours), put32(40), put32(static_cast<uint32_t>(w)), put32(static_cast<uint32_t>(h));
    put16(1), put16(static_cast<uint32_t>(bits)), put32(static_cast<uint32_t>(compression)), put32(0), put32(3780), put32(3780),
        put32(0), put32(0);
    for (uint32_t i = 0; i < colours; ++i)
        put32(i * 0x010101);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(RasterBmp, RunLengthStreamsAreDecodedAndClippedToTheImage)
{
    // RLE4, absolute runs of 3 (2 bytes, no padding) and 5 (3 bytes + 1).
    const std::vector<uint8_t> rle4 = {0, 3, 0x12, 0x30, 0, 0, 0, 5, 0x45, 0x67, 0x80, 0, 0, 1};
    Zor_bitmap four;
    // The temporary file lives until the end of the full expression, so its pointer stays valid
    // during the call. Its length is 14 + 40 + 64 + 14 = 132, the number in the description below.
    ASSERT_TRUE(four.read_bmp_memory(bmp_file(5, 2, 4, 2, rle4).data(), 14 + 40 + 64 + rle4.size(), "r.bmp"));
    // The stream starts with the bottom row: 1, 2, 3, then an end of line that leaves two zeros.
    // The run of five digits fills the row above, which is listed first.
    EXPECT_EQ(rst_rows(four), (std::vector<std::string>{"45678", "12300"}));
    EXPECT_STREQ(four.description, "Windows BMP, 4 bits per pixel, RLE4 compressed.  (132 bytes)");
    // The header gives 3780 pixels per metre, which is 3.78 per millimetre, so five pixels measure
    // about 1.32 mm.
    EXPECT_NEAR(four.xsize, 5 / 3.78, 1e-9);

    // RLE8 that ends by reaching the last row; runs and deltas beyond the
    // image are clipped.
    const std::vector<uint8_t> rle8 = {200, 9, 0, 0, 0, 2, 250, 0, 2, 7, 0, 0};
    Zor_bitmap eight;
    // A run of 200 nines fills the three pixels of the bottom row. Then a jump 250 to the right is
    // followed by a run that must write nothing, and the last end of line stands in for an end
    // mark.
    ASSERT_TRUE(eight.read_bmp_memory(bmp_file(3, 2, 8, 1, rle8).data(), 54 + 1024 + rle8.size(), "r.bmp"));
    EXPECT_EQ(rst_rows(eight)[1], "999");

    // Refused combinations and truncation.
    Mes_print_capture quiet;
    for (auto [bits, compression] : std::vector<std::pair<int, int>>{{4, 1}, {8, 2}, {1, 1}, {24, 1}, {8, 3}}) {
        Zor_bitmap refused;
        // For 24 bits the file is built as an 8-bit one and the depth patched in at offset 28,
        // because bmp_file would otherwise write 2 to the power of 24 palette entries.
        const auto bytes = bmp_file(2, 2, bits == 24 ? 8 : bits, compression, {0, 0, 0, 0, 0, 0, 0, 0});
        std::vector<uint8_t> patched = bytes;
        patched[28] = static_cast<uint8_t>(bits);
        EXPECT_FALSE(refused.read_bmp_memory(patched.data(), patched.size(), "c.bmp")) << bits << "/" << compression;
    }
    // After one full row the data stops behind a lone 0, which would need a second byte to say
    // what it means.
    const auto cut = bmp_file(4, 4, 8, 1, {4, 1, 0});
    Zor_bitmap truncated;
    EXPECT_FALSE(truncated.read_bmp_memory(cut.data(), cut.size(), "cut.bmp"));
    EXPECT_NE(quiet.text().find("WARNING: BMP-File cut.bmp appears to be truncated."), std::string::npos);
}

TEST(RasterGif, WriterAndReaderAgreeAndTheHeaderIsAsSpecified)
{
    Zor_bitmap image = with_distinct_colours(2);
    // 300 characters need two comment blocks, as one holds at most 255; the second has 45.
    image.comment = std::string(300, 'c');
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.encode_gif(&bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    // The low three bits are 0, which means 2 entries, and the top bit says that the table is
    // there.
    EXPECT_EQ(bytes[10], 0xF0);  // global table of 2 entries
    // 13 header bytes and 2 colours of 3 bytes each.
    const std::size_t comment_at = 13 + 6;
    EXPECT_EQ(bytes[comment_at], 0x21);
    EXPECT_EQ(bytes[comment_at + 2], 255);
    EXPECT_EQ(bytes[comment_at + 3 + 255], 45);
    EXPECT_EQ(bytes[comment_at + 3 + 255 + 1 + 45], 0);
    // Behind the block type, label and first length (3), 255 characters, the second length, 45
    // characters and the closing zero.
    const std::size_t image_at = comment_at + 3 + 255 + 1 + 45 + 1;
    EXPECT_EQ(bytes[image_at], 0x2C);
    EXPECT_EQ(bytes[image_at + 10], 2);  // initial code size at least 2
    EXPECT_EQ(bytes.back(), 0x3B);

    Zor_bitmap back;
    ASSERT_TRUE(back.read_gif_memory(bytes.data(), bytes.size(), "g.gif"));
    EXPECT_EQ(back.comment, image.comment);
    ASSERT_EQ(back.pic.size(), image.pic.size());
    for (std::size_t i = 0; i < back.pic.size(); ++i)
        EXPECT_EQ(back.r[back.pic[i]], image.r[image.pic[i]]);
    EXPECT_EQ(std::string(back.description),
              "GIF89, 1 bit per pixel, non-interlaced.  (" + std::to_string(bytes.size()) + " bytes)");
}

TEST(RasterGif, LongDataCrossesTheCodeTableLimitAndPacketsAre254Bytes)
{
    // Noise fills the 4096-code table several times.
    Zor_bitmap image(300, 200, 8, 0, nullptr);
    // A fixed seed gives the same noise on each run; the top byte of the state becomes the pixel.
    uint32_t seed = 12345;
    for (uint8_t& p : image.pic) {
        seed = seed * 1103515245 + 12345;
        p = static_cast<uint8_t>(seed >> 24);
    }
    // Gives all 256 entries different colours, so none can be merged and the indices themselves
    // must come back unchanged.
    for (int i = 0; i < 256; ++i)
        image.r[i] = static_cast<uint8_t>(i), image.g[i] = static_cast<uint8_t>(255 - i), image.b[i] = static_cast<uint8_t>(i / 2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.encode_gif(&bytes));
    // Header, 256 colours of 3 bytes, image descriptor and code size come before the first
    // packet's length byte.
    const std::size_t data_at = 13 + 768 + 10 + 1;
    EXPECT_EQ(bytes[data_at], 254);
    Zor_bitmap back;
    ASSERT_TRUE(back.read_gif_memory(bytes.data(), bytes.size(), "n.gif"));
    EXPECT_EQ(back.pic, image.pic);

    // One colour: the data fits one short packet.
    Zor_bitmap uniform(300, 1, 8, 4, nullptr);
    ASSERT_TRUE(uniform.encode_gif(&bytes));
    // The offset counts a table of just two entries, which is 6 bytes.
    EXPECT_LT(bytes[13 + 6 + 10 + 1], 254);
}

namespace {

// Packs codes of growing width into GIF sub-blocks.
struct Code_packer {
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0;
    // Codes go in from the lowest bit up, as GIF wants. At most 7 bits are left over between
    // calls, so a 12-bit code always fits the 32-bit accumulator.
    void put(int code, int width)
    {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            bytes.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    // Flushes the last partial byte and wraps the codes in a complete GIF87a file with four
    // colours. Call it once, after the last put, since the flush adds to bytes without resetting
    // bits. Width and height are written as single bytes, so both must stay below 256.
    std::vector<uint8_t> file(int w, int h, bool interlaced)
    {
        if (bits > 0)
            bytes.push_back(static_cast<uint8_t>(acc));
        std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a', static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0, 0xF1, 0, 0};
        for (int i = 0; i < 4; ++i)
            out.insert(out.end(), {static_cast<uint8_t>(i * 60), 0, 0});
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(w), 0, static_cast<uint8_t>(h), 0,
                               static_cast<uint8_t>(interlaced ? 0x40 : 0), 2});
        for (std::size_t at = 0; at < bytes.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes.size() - at);
            out.push_back(static_cast<uint8_t>(n));
            out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.insert(out.end(), {0, 0x3B});
        return out;
    }
};

}  // namespace

TEST(RasterGif, FullTableWithoutClearCodeGoesOnUntilTheDeferredClear)
{
    // Code size 2: literal codes 0-3, clear 4, end 5. After the table is
    // full the encoder keeps sending 12-bit literal codes and clears late.
    Code_packer codes;
    int width = 3, next = 6;
    // A clear comes first. The code right after it adds no table entry, which is why next is still
    // 6 when the loop starts.
    codes.put(4, width);
    codes.put(1, width);
    int64_t pixels = 1;
    while (next < 4096) {
        codes.put(1, width);
        ++pixels;
        ++next;
        // The width grows as soon as the next entry would not fit: when next reaches 8, codes take
        // 4 bits. It stops at 12, where the table of 4096 entries is full.
        if (next == (1 << width) && width < 12)
            ++width;
    }
    for (int i = 0; i < 20; ++i, ++pixels)
        codes.put(2, 12);  // beyond the full table: still pixels
    codes.put(4, 12);      // the deferred clear
    // The clear also resets the width, so this code has 3 bits again. Reading it with 12 would
    // lose the final pixel.
    codes.put(3, 3);
    ++pixels;
    codes.put(5, 3);
    // The pixels are 1 + 4090 + 20 + 1 = 4112, so 64 columns need 65 rows. The last row is only
    // partly covered by data.
    const int w = 64, h = static_cast<int>((pixels + w - 1) / w);
    const std::vector<uint8_t> file = codes.file(w, h, false);
    Zor_bitmap image;
    Mes_print_capture quiet;
    ASSERT_TRUE(image.read_gif_memory(file.data(), file.size(), "d.gif"));
    EXPECT_EQ(image.pic[static_cast<std::size_t>(pixels - 2)], 2);
    EXPECT_EQ(image.pic[static_cast<std::size_t>(pixels - 1)], 3);
}

TEST(RasterGif, InterlacedRowsAndTruncatedDataAndRefusals)
{
    // Height 5, one pixel a row: rows come in the order 0, 4, 2, 1, 3.
    Code_packer codes;
    // The code width grows to 4 bits once entry 7 is made.
    codes.put(4, 3);
    // The first code adds no entry, the second makes entry 6 and the third entry 7, so the codes
    // after that are 4 bits wide. Code 5 ends the data.
    for (int v : {0, 1, 2})
        codes.put(v, 3);
    for (int v : {3, 0, 5})
        codes.put(v, 4);
    const auto file = codes.file(1, 5, true);
    Zor_bitmap image;
    ASSERT_TRUE(image.read_gif_memory(file.data(), file.size(), "i.gif"));
    // The values arrive as 0, 1, 2, 3, 0 for the rows 0, 4, 2, 1, 3, so from top to bottom they
    // read 0, 3, 2, 0, 1.
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"0", "3", "2", "0", "1"}));

    Mes_print_capture quiet;
    // Cuts the trailer, the closing zero and the last two of three data bytes, while the length
    // byte still promises three. The reader warns and accepts the image.
    std::vector<uint8_t> cut(file.begin(), file.end() - 4);
    Zor_bitmap truncated;
    EXPECT_TRUE(truncated.read_gif_memory(cut.data(), cut.size(), "t.gif"));
    EXPECT_NE(quiet.text().find("t.gif:  This GIF file seems to be truncated.  Winging it."), std::string::npos);

    std::vector<uint8_t> aspect = file;
    // Byte 12 is the pixel aspect ratio. A nonzero value is refused under the GIF87a name and
    // accepted once the version digit says GIF89a.
    aspect[12] = 49;
    Zor_bitmap a87;
    EXPECT_FALSE(a87.read_gif_memory(aspect.data(), aspect.size(), "a.gif"));
    aspect[4] = '9';
    EXPECT_TRUE(a87.read_gif_memory(aspect.data(), aspect.size(), "a.gif"));

    // A huge image with a few bytes of data is refused before allocating.
    std::vector<uint8_t> huge = file;
    // Behind 13 header bytes and 12 of palette comes the descriptor. Its bytes 5 to 8 are the
    // width and height, both now 65535, which would make over four thousand million pixels.
    huge[13 + 12 + 5] = 0xff, huge[13 + 12 + 6] = 0xff, huge[13 + 12 + 7] = 0xff, huge[13 + 12 + 8] = 0xff;
    Zor_bitmap big;
    EXPECT_FALSE(big.read_gif_memory(huge.data(), huge.size(), "h.gif"));
    Zor_bitmap tiny;
    // Nine bytes end inside the 13-byte header.
    EXPECT_FALSE(tiny.read_gif_memory(file.data(), 9, "s.gif"));
}

TEST(RasterXbm, WrittenTextAndReadBack)
{
    Zor_bitmap image = rst_image({"1000000011", "0100000001"});
    image.r[0] = image.g[0] = image.b[0] = 255;  // 0 white, 1 black
    std::string text;
    ASSERT_TRUE(image.encode_xbm("my", &text));
    // The leftmost pixel is the lowest bit and each row starts a new byte. "1000000011" gives 0x01
    // for the first eight pixels and 0x03 for the last two; the second row gives 0x02 and 0x02.
    EXPECT_EQ(text, "#define my_width 10\n#define my_height 2\nstatic char my_bits[] = {\n 0x01,0x03,0x02,0x02};\n");

    Zor_bitmap back;
    ASSERT_TRUE(back.read_xbm_memory(text.data(), text.size()));
    EXPECT_EQ(rst_rows(back), rst_rows(image));
    EXPECT_STREQ(back.type, "xbm");
    EXPECT_STREQ(back.description, "X11 bitmap");

    // 16 x 16: 15, 15 and 2 values on the data lines.
    Zor_bitmap square(16, 16, 8, 0, nullptr);
    square.r[0] = square.g[0] = square.b[0] = 255;
    ASSERT_TRUE(square.encode_xbm("s", &text));
    const std::size_t data = text.find("{\n") + 2;
    EXPECT_EQ(text.substr(data), " " + std::string("0x00,") + std::string("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n") +
                                     " 0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n 0x00,0x00};\n");

    // Upper-case prefixes and bare values read the same; a blank after the
    // width reads as width 0; a short text fails.
    for (const char* variant : {"#define a_width 10\n#define a_height 2\nstatic char a_bits[] = {\n 0X01,0X03,0X02,0X02};\n",
                                "#define a_width 10\n#define a_height 2\nstatic char a_bits[] = {\n 01,03,02,02};\n"}) {
        Zor_bitmap other;
        ASSERT_TRUE(other.read_xbm_memory(variant, std::strlen(variant)));
        EXPECT_EQ(rst_rows(other), rst_rows(image));
    }
    const char* blank = "#define a_width 10 \n#define a_height 2\n{0x00,0x00}";
    Zor_bitmap zero;
    // Reading succeeds here without giving any pixels, so a true result alone does not mean that
    // the bitmap is usable.
    EXPECT_TRUE(zero.read_xbm_memory(blank, std::strlen(blank)));
    EXPECT_FALSE(zero.valid());
    // 10 pixels need 2 bytes a row, so two rows need 4 values and only 2 are there.
    const char* cut = "#define a_width 10\n#define a_height 2\n{0x01,0x03,";
    EXPECT_FALSE(zero.read_xbm_memory(cut, std::strlen(cut)));
}

TEST(RasterTiff, PaletteFileReadsBackTheSamePixels)
{
    Zor_bitmap image = rst_pattern(33, 17, 6);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.encode_tif(5, &bytes));
    // TIFF starts with "II" when its numbers are stored lowest byte first.
    EXPECT_EQ(bytes[0], 'I');
    Zor_bitmap back;
    ASSERT_TRUE(back.read_tif_memory(bytes.data(), bytes.size()));
    EXPECT_EQ(back.pic, image.pic);
    EXPECT_EQ(back.r[3], image.r[3]);
    EXPECT_STREQ(back.type, "tif");
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 40);
    Mes_print_capture out;
    EXPECT_FALSE(back.read_tif_memory(cut.data(), cut.size()));
    EXPECT_NE(out.text().find("TIFF-ERROR  : "), std::string::npos);  // libtiff's reason, as one line
}

TEST(RasterFiles, DispatchByExtensionAndFallback)
{
    Mes_print_capture quiet;
    Zor_bitmap image = rst_pattern(12, 9, 5);
    // A GIF named .bmp: the BMP reader fails, the GIF reader succeeds.
    const std::string gif_as_bmp = rst_path("picture.bmp");
    // The given type wins over the extension, and its case does not matter.
    ASSERT_TRUE(image.write_bitmap_file(gif_as_bmp.c_str(), "GIF", false));
    Zor_bitmap back;
    ASSERT_TRUE(back.read_bitmap_file(gif_as_bmp.c_str()));
    // The type names the reader that succeeded, not the extension of the file.
    EXPECT_STREQ(back.type, "gif");
    EXPECT_EQ(back.w, 12);

    // An unknown extension writes TIFF; no extension and no type fails.
    const std::string jpg = rst_path("photo.JPG");
    ASSERT_TRUE(image.write_bitmap_file(jpg.c_str(), nullptr, true));
    EXPECT_NE(quiet.text().find("Written tif-bitmap on file"), std::string::npos);
    // The content is TIFF although the name still ends in .JPG.
    EXPECT_EQ(rst_read(jpg)[0], 'I');
    EXPECT_FALSE(image.write_bitmap_file(rst_path("noext").c_str(), nullptr, false));
    EXPECT_NE(quiet.text().find("ERROR:  Zor_bitmap::write_bitmap_file - unexpected bitmap type ''."), std::string::npos);
    EXPECT_FALSE(image.write_bitmap_file(rst_path("x.bitm").c_str(), nullptr, false));

    // Undo history survives a read; a missing file fails and changes nothing.
    back.store_undo();
    ASSERT_TRUE(back.read_bitmap_file(jpg.c_str()));
    EXPECT_EQ(back.number_steps, 1);
    EXPECT_FALSE(back.read_bitmap_file(rst_path("missing.gif").c_str()));
    Zor_bitmap none(rst_path("missing.gif").c_str());
    EXPECT_FALSE(none.valid());
    // The type "mod" is not a bitmap type, even though read_bitmap_file takes such files through
    // the model preview.
    EXPECT_TRUE(is_bitmap_type("kex"));
    EXPECT_FALSE(is_bitmap_type("mod"));
    // The extension is returned in lower case.
    EXPECT_EQ(get_bitmap_type("a/b.Xbm"), "xbm");
}

TEST(RasterFiles, WrittenFilesHonourTheUmaskAndReplaceWhole)
{
    // The mask belongs to the whole process, so the old one is put back after the loop.
    const mode_t old = ::umask(027);
    Zor_bitmap image = rst_pattern(5, 5, 3);
    for (const char* name : {"m.gif", "m.bmp", "m.tif", "m.xbm"}) {
        const std::string path = rst_path(name);
        ASSERT_TRUE(image.write_bitmap_file(path.c_str(), nullptr, false)) << name;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // 0666 without the bits of 027 is 0640. Masking with 0777 removes the file type bits from
        // st_mode.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << name;
    }
    ::umask(old);
}

TEST(RasterFiles, VerboseWriteOfAnUnknownTypeSaysItFailed)
{
    Zor_bitmap image = rst_image({"01"});
    const std::string path = rst_path("picture.png");
    const std::string error = "ERROR:  Zor_bitmap::write_bitmap_file - unexpected bitmap type 'png'.\n";
    Mes_print_capture out;
    EXPECT_FALSE(image.write_bitmap_file(path.c_str(), "png", true));
    EXPECT_EQ(out.take(), error + "Failed to write png-bitmap on file '" + path + "'.\n");
    EXPECT_FALSE(image.write_bitmap_file(path.c_str(), "png", false));
    // take() has emptied the capture, so this shows that without the verbose flag the error line
    // comes alone.
    EXPECT_EQ(out.take(), error);
}
