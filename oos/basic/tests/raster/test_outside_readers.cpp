/*
 * Checks the bitmap readers and writers against ImageMagick in both directions: it opens files
 * written here, and files written or turned by it are read back here. Commands go through rst_run,
 * and pictures are compared as lists of "r,g,b" strings from pixels_by_imagemagick and pixels_of,
 * so the order of a palette does not matter. Tests that need the tools skip themselves when
 * have_imagemagick fails; the one over the malformed fixtures runs without them. For header forms
 * not taken directly from ImageMagick, small byte helpers rebuild a BMP or GIF in memory before it
 * goes to both readers.
 */
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>

#include "zor_test_paths.h"

namespace {

// The exit status alone decides, and the output is thrown away. The status starts at -1, so a run
// that never sets it also counts as not installed.
bool have_imagemagick()
{
    int status = -1;
    rst_run("identify -version >/dev/null 2>&1", &status);
    return status == 0;
}

// The pixels of a file as ImageMagick reads them (after `options`), as
// "r,g,b" per pixel.
std::vector<std::string> pixels_by_imagemagick(const std::string& path, const std::string& options = "")
{
    // The path is quoted for the shell, while the options stay unquoted so that they split into
    // separate arguments. A depth of 8 keeps the printed values within 0 to 255, the range of the
    // colour map.
    const std::string text = rst_run("convert '" + path + "' " + options + " -depth 8 txt:- 2>/dev/null");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The txt format opens with a header line that starts with '#'; it is no pixel and would
        // shift the list by one.
        if (line.empty() || line[0] == '#')
            continue;
        // A line such as "0,0: (255,0,0)  #FF0000  srgb(255,0,0)" has two pairs of parentheses.
        // Searching from the left takes the first, which holds the channel values.
        const std::size_t open = line.find('('), close = line.find(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::string rgb = line.substr(open + 1, close - open - 1);
        // Keep red, green, blue only (no alpha).
        int r = 0, g = 0, b = 0;
        // The format stops after three numbers, so a fourth value for alpha is ignored. A value
        // that cannot be parsed stays 0.
        std::sscanf(rgb.c_str(), "%d,%d,%d", &r, &g, &b);
        out.push_back(std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
    }
    return out;
}

// Resolves each pixel through the image's own map. It takes one byte of pic as one pixel, so it
// fits indexed images only; a 24-bit image has three bytes a pixel and needs its own loop.
std::vector<std::string> pixels_of(const Zor_bitmap& image)
{
    std::vector<std::string> out;
    for (uint8_t p : image.pic)
        out.push_back(std::to_string(image.r[p]) + "," + std::to_string(image.g[p]) + "," + std::to_string(image.b[p]));
    return out;
}

}  // namespace

TEST(RasterOutsideReader, ImageMagickReadsOurFilesWithTheSamePixels)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    // The width of 37 is no multiple of 4, so a BMP row is padded from 37 to 40 bytes and a
    // mistake in the padding would show as shifted pixels.
    Zor_bitmap image = rst_pattern(37, 23, 6);
    struct Case {
        const char* name;
        const char* depth;
    };
    for (const Case& c : {Case{"im.gif", "8"}, Case{"im.bmp", "8"}, Case{"im.tif", "8"}}) {
        const std::string path = rst_path(c.name);
        ASSERT_TRUE(image.write_bitmap_file(path.c_str(), nullptr, false)) << c.name;
        EXPECT_EQ(rst_run("identify -format '%w %h' '" + path + "'"), "37 23") << c.name;
        EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(image)) << c.name;
    }
    // Black and white: XBM and a two-colour BMP (written at 1 bit).
    Zor_bitmap bw = rst_image({"0110100", "1001011"});
    // Entry 0 is white and the other 255 entries are black, so the map has just two colours and
    // the 1 digits are the black pixels.
    bw.r[0] = bw.g[0] = bw.b[0] = 255;
    for (int i = 1; i < 256; ++i)
        bw.r[i] = bw.g[i] = bw.b[i] = 0;
    for (const char* name : {"bw.xbm", "bw.bmp"}) {
        const std::string path = rst_path(name);
        ASSERT_TRUE(bw.write_bitmap_file(path.c_str(), nullptr, false));
        EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(bw)) << name;
    }
    // Reads the file left by the second pass of the loop above, so it has to come after it.
    EXPECT_EQ(rst_run("identify -format '%z' '" + rst_path("bw.bmp") + "'"), "1");
}

TEST(RasterOutsideReader, WeReadWhatImageMagickWrites)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    Zor_bitmap image = rst_pattern(29, 13, 5);
    const std::string source = rst_path("source.gif");
    ASSERT_TRUE(image.write_bitmap_file(source.c_str(), nullptr, false));
    // Taken from the image in memory and not from a second reading of the GIF, so a fault in the
    // reader cannot hide in the expected list.
    const std::vector<std::string> expected = pixels_of(image);
    struct Case {
        const char* name;
        const char* options;
    };
    // The last word of each option string is a format prefix. It overrides the file extension, and
    // BMP3 asks for the BMP form with the 40-byte header.
    for (const Case& c : {Case{"im_rle.bmp", "-compress RLE BMP3:"}, Case{"im_plain.bmp", "-type Palette BMP3:"},
                          Case{"im_interlaced.gif", "-interlace GIF GIF:"}, Case{"im_zip.tif", "-compress Zip TIFF:"},
                          Case{"im_rgb.tif", "-type TrueColor -compress LZW TIFF:"}, Case{"im_24.bmp", "-type TrueColor BMP3:"}}) {
        const std::string options = c.options;
        // Splits at the last space: "-compress RLE BMP3:" becomes "-compress RLE" and "BMP3:". The
        // quoted path then follows the prefix without a space, because the shell must see both as
        // one argument.
        const std::size_t split = options.rfind(' ');
        const std::string path = rst_path(c.name);
        int status = -1;
        rst_run("convert '" + source + "' " + options.substr(0, split) + " " + options.substr(split + 1) + "'" + path + "' 2>&1",
                &status);
        ASSERT_EQ(status, 0) << c.name;
        Zor_bitmap back;
        ASSERT_TRUE(back.read_bitmap_file(path.c_str())) << c.name;
        EXPECT_EQ(back.w, 29);
        EXPECT_EQ(back.h, 13);
        // True colour comes back through the 3-3-2 palette: compare only
        // the indexed forms exactly.
        if (std::string(c.name).find("rgb") == std::string::npos && std::string(c.name).find("_24") == std::string::npos) {
            // Reached by four of the six cases; the names im_rgb.tif and im_24.bmp are the ones
            // filtered out, and for them only the size is checked.
            EXPECT_EQ(pixels_of(back), expected) << c.name;
        }
    }
}

TEST(RasterOutsideReader, MalformedFixturesAreRefusedCleanly)
{
    DIR* dir = ::opendir(RST_CORPUS_DIR);
    ASSERT_NE(dir, nullptr);
    int seen = 0;
    // Collects the messages printed by the readers while it is in scope; their text is not
    // examined here.
    Mes_print_capture quiet;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Passes over every entry that does not start with "bad_", which also drops "." and "..".
        if (name.rfind("bad_", 0) != 0)
            continue;
        ++seen;
        const std::vector<uint8_t> bytes = rst_read(std::string(RST_CORPUS_DIR) + "/" + name);
        Zor_bitmap image;
        bool read = false;
        // The extension picks the memory reader, and a name with none of the four goes to the
        // record reader. A new fixture must therefore carry the extension of the reader it is
        // meant for.
        if (name.find(".bmp") != std::string::npos)
            read = image.read_bmp_memory(bytes.data(), bytes.size(), name.c_str());
        else if (name.find(".gif") != std::string::npos)
            read = image.read_gif_memory(bytes.data(), bytes.size(), name.c_str());
        else if (name.find(".tif") != std::string::npos)
            read = image.read_tif_memory(bytes.data(), bytes.size());
        else if (name.find(".xbm") != std::string::npos)
            read = image.read_xbm_memory(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        else
            read = image.read_record_memory(bytes.data(), bytes.size());
        EXPECT_FALSE(read) << name;
        // Nothing half-made is handed out.
        EXPECT_TRUE(image.pic.empty() || static_cast<int64_t>(image.pic.size()) == image.get_data_size()) << name;
        // The dispatcher refuses it too, by every reader in turn.
        const std::string path = rst_path(name);
        // The copy keeps the fixture's name and extension, so the file reader meets the same bytes
        // under the same name.
        rst_write(path, bytes);
        Zor_bitmap any;
        EXPECT_FALSE(any.read_bitmap_file(path.c_str())) << name;
    }
    ::closedir(dir);
    // Without this an empty directory, or renamed fixtures, would let the test pass with nothing
    // tried.
    EXPECT_GT(seen, 0);
}

TEST(RasterOutsideReader, TiffOrientationsReadAsImageMagickTurnsThem)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    const std::string source = rst_path("orient_source.gif");
    // The source is 5 x 3 and not square, so the orientations that exchange rows and columns give
    // 3 x 5 and a missed turn already shows in the size.
    ASSERT_TRUE(rst_pattern(5, 3, 6).write_bitmap_file(source.c_str(), nullptr, false));
    // Stands in the order of the TIFF orientation values 1 to 8, so value n is names[n - 1];
    // reordering the list would give the files the wrong numbers.
    const char* names[] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft", "LeftTop", "RightTop", "RightBottom", "LeftBottom"};
    for (int n = 1; n <= 8; ++n) {
        const std::string name = names[n - 1];
        const std::string path = rst_path("orient_" + std::to_string(n) + ".tif");
        int status = -1;
        // The -orient option sets only the tag and leaves the stored pixels as they are, so
        // turning the picture is left to whoever reads it.
        rst_run("convert '" + source + "' -orient " + name + " 'TIFF:" + path + "' 2>&1", &status);
        ASSERT_EQ(status, 0) << name;
        // Makes sure that the tag reached the file. If it were dropped, both sides would show the
        // unturned picture and the comparison would prove nothing.
        ASSERT_EQ(rst_run("identify -format '%[orientation]' '" + path + "'"), name);
        const std::string size = rst_run("convert '" + path + "' -auto-orient -format '%w %h' info:");
        Zor_bitmap image;
        ASSERT_TRUE(image.read_bitmap_file(path.c_str())) << name;
        EXPECT_EQ(std::to_string(image.w) + " " + std::to_string(image.h), size) << name;
        // Here -auto-orient makes ImageMagick apply the tag, which gives the picture that our
        // reader should return by itself.
        EXPECT_EQ(pixels_of(image), pixels_by_imagemagick(path, "-auto-orient")) << name;
    }
}

namespace {

// Reads four bytes, least significant first: 7C 00 00 00 gives 124. The highest byte is widened to
// unsigned before the shift, since 0x80 or more shifted by 24 would not fit an int. The caller
// must make sure that at + 3 is inside the vector.
uint32_t le32_at(const std::vector<uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Overwrites four bytes in place, least significant first, so 108 is stored as 6C 00 00 00. The
// vector is not extended; the four bytes must exist already.
void put_le32(std::vector<uint8_t>& b, std::size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}

// The same uncompressed BMP with its rows stored from the top (a negative height).
std::vector<uint8_t> top_down(const std::vector<uint8_t>& bmp)
{
    // In a BMP file the start of the pixels is stored at byte 10, the width at 18, the height at
    // 22 and the bits per pixel at 28.
    const uint32_t offset = le32_at(bmp, 10);
    const int32_t width = static_cast<int32_t>(le32_at(bmp, 18)), height = static_cast<int32_t>(le32_at(bmp, 22));
    const uint32_t bits = bmp[28] | bmp[29] << 8;
    // Rows are padded to whole groups of 32 bits. For width 29 this gives (232 + 31) / 32 * 4 = 32
    // bytes at 8 bits, and (696 + 31) / 32 * 4 = 88 bytes at 24 bits.
    const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Everything before the pixels, the palette included, is kept unchanged; only the height and
    // the order of the rows differ.
    std::vector<uint8_t> out(bmp.begin(), bmp.begin() + offset);
    put_le32(out, 22, static_cast<uint32_t>(-height));
    // Runs from height - 1 down to 0. The last row of a bottom-up file is the top of the picture,
    // so it has to come first here. The input height must be positive, and bytes after the last
    // row are not copied.
    for (int32_t y = height; y-- > 0;)
        out.insert(out.end(), bmp.begin() + static_cast<std::ptrdiff_t>(offset + y * row),
                   bmp.begin() + static_cast<std::ptrdiff_t>(offset + (y + 1) * row));
    return out;
}

// A 124-byte header cut to the 108 bytes of the revision before it.
std::vector<uint8_t> with_108_byte_header(const std::vector<uint8_t>& bmp)
{
    // Keeps the 14-byte file header and the first 108 bytes of the next header; the following line
    // leaves out the remaining 16 and goes on with the palette or the pixels.
    std::vector<uint8_t> out(bmp.begin(), bmp.begin() + 14 + 108);
    out.insert(out.end(), bmp.begin() + 14 + 124, bmp.end());
    // Three fields depend on the cut: the file size at 2, the start of the pixels at 10 and the
    // header's own length at 14. Without a palette the pixels move from 138 to 122. top_down reads
    // the start again, so a wrong value would spoil that variant too.
    put_le32(out, 2, static_cast<uint32_t>(out.size()));
    put_le32(out, 10, le32_at(bmp, 10) - 16);
    put_le32(out, 14, 108);
    return out;
}

}  // namespace

TEST(RasterOutsideReader, BmpOfTheLaterHeadersAndTopDownReadAsImageMagickReadsThem)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    const std::string source = rst_path("bmp_source.gif");
    Zor_bitmap image = rst_pattern(29, 13, 5);
    ASSERT_TRUE(image.write_bitmap_file(source.c_str(), nullptr, false));
    struct Case {
        const char* name;
        const char* options;
        bool run_length;  // kept from the bottom: no top-down form
    };
    for (const Case& c : {Case{"palette", "-type Palette -compress None", false}, Case{"rle", "-type Palette", true},
                          Case{"true", "-type TrueColor", false}}) {
        const std::string v5 = rst_path(std::string("im_v5_") + c.name + ".bmp");
        int status = -1;
        rst_run("convert '" + source + "' " + c.options + " 'BMP:" + v5 + "' 2>&1", &status);
        ASSERT_EQ(status, 0) << c.name;
        const std::vector<uint8_t> bytes = rst_read(v5);
        // with_108_byte_header cuts at fixed places that hold only for a 124-byte header, so the
        // test stops here for another length.
        ASSERT_EQ(le32_at(bytes, 14), 124u) << c.name;
        // What the reader makes of the same pixels behind the 40-byte header.
        const std::string v3 = rst_path(std::string("im_v3_") + c.name + ".bmp");
        rst_run("convert '" + source + "' " + c.options + " 'BMP3:" + v3 + "' 2>&1", &status);
        ASSERT_EQ(status, 0) << c.name;
        Zor_bitmap plain;
        ASSERT_TRUE(plain.read_bitmap_file(v3.c_str())) << c.name;
        const std::vector<std::string> expected = pixels_of(plain);
        // The true colour case loses detail in our 3-3-2 palette, so it is compared only with our
        // reading of the 40-byte form and not with the source image.
        if (std::string(c.name) != "true") {
            EXPECT_EQ(expected, pixels_of(image));
        }
        // Byte 30 starts the compression field: 0 is uncompressed and 1 is run-length coding at 8
        // bits. This proves that each case really has the form its flag states.
        EXPECT_EQ(bytes[30], c.run_length ? 1 : 0) << c.name;
        const std::vector<uint8_t> v4 = with_108_byte_header(bytes);
        struct Variant {
            const char* name;
            std::vector<uint8_t> bytes;
        };
        std::vector<Variant> variants = {{"v5", bytes}, {"v4", v4}};
        // Run-length rows have no fixed length, so top_down cannot cut them apart. That case runs
        // two variants, the others five.
        if (!c.run_length)
            variants.insert(variants.end(), {{"v5_top_down", top_down(bytes)},
                                             {"v4_top_down", top_down(v4)},
                                             {"v3_top_down", top_down(rst_read(v3))}});
        for (const Variant& v : variants) {
            const std::string path = rst_path(std::string("variant_") + c.name + "_" + v.name + ".bmp");
            rst_write(path, v.bytes);
            // The made-up variants are what ImageMagick reads too.
            EXPECT_EQ(pixels_by_imagemagick(path), pixels_by_imagemagick(v3)) << c.name << " " << v.name;
            Zor_bitmap back;
            ASSERT_TRUE(back.read_bitmap_file(path.c_str())) << c.name << " " << v.name;
            EXPECT_EQ(back.w, 29);
            EXPECT_EQ(back.h, 13);
            EXPECT_EQ(pixels_of(back), expected) << c.name << " " << v.name;
        }
    }
}

TEST(RasterOutsideReader, XbmWithALeadingCommentReadsAsImageMagickReadsIt)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    // At 13 pixels a row fills two bytes and leaves three bits over, which must not turn up as
    // pixels.
    Zor_bitmap bw = rst_image({"0110100010011", "1001011000110", "0000000011111"});
    bw.r[0] = bw.g[0] = bw.b[0] = 255;
    for (int i = 1; i < 256; ++i)
        bw.r[i] = bw.g[i] = bw.b[i] = 0;
    const std::string gif = rst_path("xbm_source.gif"), plain = rst_path("im_plain.xbm");
    ASSERT_TRUE(bw.write_bitmap_file(gif.c_str(), nullptr, false));
    int status = -1;
    rst_run("convert '" + gif + "' 'XBM:" + plain + "' 2>&1", &status);
    ASSERT_EQ(status, 0);
    const std::vector<uint8_t> text = rst_read(plain);
    // One comment stands on the first line; the other follows an empty line, spans two lines and
    // is followed by another empty line. Both passes write to the same file name.
    for (const std::string head : {"/* Created with a paint program */\n", "\n/* two\n   lines */\n\n"}) {
        std::vector<uint8_t> bytes(head.begin(), head.end());
        bytes.insert(bytes.end(), text.begin(), text.end());
        const std::string path = rst_path("commented.xbm");
        rst_write(path, bytes);
        EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(bw));
        Zor_bitmap back;
        ASSERT_TRUE(back.read_bitmap_file(path.c_str())) << head;
        EXPECT_EQ(back.w, 13);
        EXPECT_EQ(back.h, 3);
        EXPECT_EQ(pixels_of(back), pixels_of(bw)) << head;
    }
}

TEST(RasterOutsideReader, GifLocalTableLargerThanTheScreensReadsAsImageMagickReadsIt)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    // With 200 colours asked for, the table has to be the largest one, of 256 entries.
    Zor_bitmap image = rst_pattern(16, 16, 200);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.encode_gif(&bytes));
    // The high bit of this byte says that a global table follows, and the low three bits give its
    // size: 7 means 2 to the power 8 entries of three bytes, 768 in all.
    ASSERT_EQ(bytes[10], 0xF7);    // a global table of 256 entries
    ASSERT_EQ(bytes[13 + 768], 0x2C);  // and the image right after it
    // The same picture with a global table of two entries and the 256
    // colours in the image's local table.
    std::vector<uint8_t> local(bytes.begin(), bytes.begin() + 13);
    // The high bit stays set and the size bits become 0, which means two entries, or six bytes:
    // black and white from the loop below.
    local[10] = 0x80;
    for (int i = 0; i < 6; ++i)
        local.push_back(static_cast<uint8_t>(i < 3 ? 0 : 255));
    const std::size_t descriptor = 13 + 768;
    // Copies the ten bytes of the image descriptor, from the 0x2C mark to the flag byte at its
    // end.
    local.insert(local.end(), bytes.begin() + static_cast<std::ptrdiff_t>(descriptor),
                 bytes.begin() + static_cast<std::ptrdiff_t>(descriptor + 10));
    // That flag byte now announces a local table of 256 entries, which must follow at once. The
    // old global table is put there, so the pixel indices in the remaining data keep their
    // meaning.
    local.back() = 0x87;
    local.insert(local.end(), bytes.begin() + 13, bytes.begin() + 13 + 768);
    local.insert(local.end(), bytes.begin() + static_cast<std::ptrdiff_t>(descriptor + 10), bytes.end());
    const std::string path = rst_path("local_table.gif");
    rst_write(path, local);
    EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(image));
    Zor_bitmap back;
    ASSERT_TRUE(back.read_gif_memory(local.data(), local.size(), "local_table.gif"));
    EXPECT_EQ(pixels_of(back), pixels_of(image));
}

TEST(RasterOutsideReader, TrueColourTiffIsWrittenAsRgbThatImageMagickReads)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    Zor_bitmap rgb(11, 7, 24, 0, nullptr);
    // The 11 x 7 pixels take 231 bytes. As 251 is prime and larger than that, no value occurs
    // twice (byte 7 is 259 % 251 = 8), so exchanged channels or moved pixels cannot go unnoticed.
    for (std::size_t i = 0; i < rgb.pic.size(); ++i)
        rgb.pic[i] = static_cast<uint8_t>(i * 37 % 251);
    const std::string path = rst_path("written_rgb.tif");
    ASSERT_TRUE(rgb.write_bitmap_file(path.c_str(), nullptr, false));
    EXPECT_EQ(rst_run("identify -format '%[channels] %z' '" + path + "'"), "srgb 8");
    // DirectClass means that the pixels carry their colours themselves, with no palette.
    EXPECT_NE(rst_run("identify -format '%r' '" + path + "'").find("DirectClass"), std::string::npos);
    // Built from the byte triples, because pixels_of would take every byte for an index into the
    // map.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < rgb.pic.size(); i += 3)
        expected.push_back(std::to_string(rgb.pic[i]) + "," + std::to_string(rgb.pic[i + 1]) + "," + std::to_string(rgb.pic[i + 2]));
    EXPECT_EQ(pixels_by_imagemagick(path), expected);
}
