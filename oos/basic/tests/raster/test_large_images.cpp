/*
 * Checks how images are read when their size matters: a real large scan, images just above and
 * below the memory limit, and headers that claim huge sizes. Test files are written first, then
 * read back through read_bitmap_file while the messages are captured, so a refusal is checked by
 * its text as well as its result. The limit is state of the whole process, set by call or by
 * environment variable, so each test must leave it as it was.
 */
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets the image memory limit for one scope and puts the previous one back.
class Memory_limit {
public:
    // The old limit is read in the initialiser, before the body changes it; the other way round
    // the destructor would put back the new value.
    explicit Memory_limit(uint64_t bytes) : previous_(zbm_image_memory_limit()) { zbm_set_image_memory_limit(bytes); }
    ~Memory_limit() { zbm_set_image_memory_limit(previous_); }
    // A copy would put the old limit back a second time, at the end of its own scope.
    Memory_limit(const Memory_limit&) = delete;
    Memory_limit& operator=(const Memory_limit&) = delete;

private:
    uint64_t previous_;
};

// A bilevel scan of w x h pixels in CCITT group 4 with a black frame one
// pixel wide, as a scanner writes it.
std::string write_scan(const std::string& name, uint32_t w, uint32_t h)
{
    const std::string path = rst_path(name);
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    // EXPECT only records the failure and goes on, and ASSERT cannot be used in a function that
    // returns a value, so a null handle needs its own exit.
    if (!tif)
        return path;
    // The tags must be set before the first scanline, because libtiff lays out its strips and the
    // encoder from them.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // With this setting a 0 bit is white and a 1 bit black, which the row patterns below rely on.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // The whole image forms a single strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    const std::size_t bytes = (w + 7) / 8;
    std::vector<uint8_t> full(bytes, 0xff), sides(bytes, 0);
    sides[0] = 0x80;
    // The leftmost pixel is the highest bit of a byte. For w = 14000 the last pixel, 13999, is bit
    // 0x01 of byte 1749. The OR keeps the left side when both fall into the same byte.
    sides[(w - 1) / 8] |= static_cast<uint8_t>(0x80 >> ((w - 1) % 8));
    for (uint32_t y = 0; y < h; ++y)
        EXPECT_GE(TIFFWriteScanline(tif, (y == 0 || y == h - 1 ? full : sides).data(), y, 0), 0);
    // Closing writes the pending strip and the directory; before that the file cannot be read.
    TIFFClose(tif);
    return path;
}

}  // namespace

TEST(RasterLargeImages, AnA0ScanAt300DpiReads)
{
    const std::string path = write_scan("a0_scan.tif", 14000, 9900);
    Mes_print_capture out;
    Zor_bitmap scan;
    ASSERT_TRUE(scan.read_bitmap_file(path.c_str())) << out.text();
    // The lookup below has the width built in, so a wrong size must end the test here.
    ASSERT_EQ(scan.w, 14000);
    ASSERT_EQ(scan.h, 9900);
    // Reads pic as one index per byte and goes through the colour map, so the checks hold
    // whichever index stands for black. One byte per pixel makes 138,600,000 bytes here.
    auto red = [&](int x, int y) { return scan.r[scan.pic[static_cast<std::size_t>(y) * 14000 + static_cast<std::size_t>(x)]]; };
    EXPECT_EQ(red(0, 0), 0);
    EXPECT_EQ(red(13999, 9899), 0);
    EXPECT_EQ(red(0, 5000), 0);
    EXPECT_EQ(red(13999, 17), 0);
    EXPECT_EQ(red(1, 1), 255);
    EXPECT_EQ(red(7000, 5000), 255);
    // 14000 pixels at 300 per inch are about 1185.3 mm.
    EXPECT_NEAR(scan.xsize, 14000 / 300.0 * 25.4, 1e-3);
}

TEST(RasterLargeImages, ImagesAboveTheMemoryLimitAreRefusedWithTheReason)
{
    // 400 x 300 pixels: 120,000 bytes at 8 bits, 360,000 at 24.
    Zor_bitmap image = rst_pattern(400, 300, 2);
    // Plain white and black let the same image be written as XBM too, which knows two colours
    // only.
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[1] = image.g[1] = image.b[1] = 0;
    Zor_bitmap rgb(400, 300, 24, 0, nullptr);
    for (std::size_t i = 0; i < rgb.pic.size(); ++i)
        rgb.pic[i] = static_cast<uint8_t>(i % 7 * 40);
    std::vector<std::string> eight_bit;
    // The files are written before a limit is set, so that only reading meets it.
    for (const char* name : {"limit.gif", "limit.bmp", "limit.tif", "limit.xbm"}) {
        eight_bit.push_back(rst_path(name));
        ASSERT_TRUE(image.write_bitmap_file(eight_bit.back().c_str(), nullptr, false)) << name;
    }
    const std::string true_colour = rst_path("limit_rgb.tif");
    ASSERT_TRUE(rgb.write_bitmap_file(true_colour.c_str(), nullptr, false));

    auto refused = [](const std::string& path, const char* needs) {
        // A new capture for each file keeps the message of an earlier one from satisfying the
        // search.
        Mes_print_capture out;
        Zor_bitmap back;
        EXPECT_FALSE(back.read_bitmap_file(path.c_str())) << path;
        EXPECT_FALSE(back.valid());
        const std::string why = std::string("ERROR: an image of 400 x 300 pixels needs ") + needs;
        EXPECT_NE(out.text().find(why), std::string::npos) << path << ": " << out.text();
        EXPECT_NE(out.text().find("ZOR_IMAGE_MEMORY"), std::string::npos) << out.text();
    };
    auto read = [](const std::string& path) {
        Mes_print_capture out;
        Zor_bitmap back;
        EXPECT_TRUE(back.read_bitmap_file(path.c_str())) << path << ": " << out.text();
        EXPECT_EQ(back.w, 400);
    };
    {
        // The limit counts the bytes of the decoded image, so every format is refused with the
        // same 120000, however small its file is.
        Memory_limit small(100000);
        for (const std::string& path : eight_bit)
            refused(path, "120000 bytes, more than the limit of 100000 bytes");
    }
    {
        // Now 120,000 bytes fit, but the 360,000 of the 24-bit image do not.
        Memory_limit enough(130000);
        for (const std::string& path : eight_bit)
            read(path);
        refused(true_colour, "360000 bytes, more than the limit of 130000 bytes");
    }
    // The environment variable sets the limit in megabytes when the program
    // has set none.
    const std::string wide = rst_path("limit_wide.gif");
    // 1100 * 1000 is 1,100,000 bytes, just above one megabyte of 1,048,576 and below two.
    Zor_bitmap big = rst_pattern(1100, 1000, 2);
    ASSERT_TRUE(big.write_bitmap_file(wide.c_str(), nullptr, false));
    ASSERT_EQ(setenv("ZOR_IMAGE_MEMORY", "1", 1), 0);
    {
        // A limit of 0 counts as not set, which lets the environment variable decide.
        Memory_limit none(0);
        Mes_print_capture out;
        Zor_bitmap back;
        EXPECT_FALSE(back.read_bitmap_file(wide.c_str()));
        EXPECT_NE(out.text().find("more than the limit of 1048576 bytes"), std::string::npos) << out.text();
        // The new value must work at the very next read, so the variable may not be remembered
        // from the first one.
        ASSERT_EQ(setenv("ZOR_IMAGE_MEMORY", "2", 1), 0);
        EXPECT_TRUE(back.read_bitmap_file(wide.c_str()));
    }
    // Removed before the last read, which then runs under the limit that was in force at the
    // start.
    unsetenv("ZOR_IMAGE_MEMORY");
    read(true_colour);
}

TEST(RasterLargeImages, HeadersOfHugeImagesAreRefusedBeforeAnyBuffer)
{
    // Small files whose headers claim images far beyond any limit.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    // Width and height follow as little-endian numbers: 1 << 30 gives the bytes 0, 0, 0, 0x40.
    for (uint32_t v : {1u << 30, 1u << 30})
        for (int k = 0; k < 4; ++k)
            bmp.push_back(static_cast<uint8_t>(v >> (8 * k)));
    for (uint8_t c : {1, 0, 8, 0, 1, 0, 0, 0})  // planes, bits, RLE8
        bmp.push_back(c);
    // 54 bytes of headers, 256 map entries of 4 bytes and 16 bytes of data.
    bmp.resize(54 + 1024 + 16, 0);
    // Screen and image both claim 65535 x 65535 pixels, the most that 16 bits can say, with two
    // bytes of compressed data.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff, 0, 0, 0,
                                0x2C, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 2, 2, 0x4c, 0x01, 0, 0x3B};
    const std::string xbm_text = "#define a_width 100000\n#define a_height 100000\nstatic char a_bits[] = {\n 0x00};\n";
    std::vector<uint8_t> xbm(xbm_text.begin(), xbm_text.end());
    std::vector<uint8_t> tif;
    {
        Zor_bitmap one = rst_image({"1"});
        // A real 1 x 1 file is encoded and then patched, so everything but the size stays well
        // formed.
        ASSERT_TRUE(one.encode_tif(COMPRESSION_LZW, &tif));
        // ImageWidth, ImageLength and RowsPerStrip of the first directory, all 100000.
        const std::size_t ifd = tif[4] | tif[5] << 8 | tif[6] << 16 | static_cast<std::size_t>(tif[7]) << 24;
        const std::size_t entries = tif[ifd] | tif[ifd + 1] << 8;
        for (std::size_t i = 0; i < entries; ++i) {
            // The directory starts with a 2-byte count, then 12 bytes per entry: tag, type, count
            // and, from byte 8, the value.
            const std::size_t entry = ifd + 2 + 12 * i;
            const int tag = tif[entry] | tif[entry + 1] << 8;
            // RowsPerStrip has to grow along with the height, or the one strip in the file would
            // no longer match the strips expected.
            if (tag != TIFFTAG_IMAGEWIDTH && tag != TIFFTAG_IMAGELENGTH && tag != TIFFTAG_ROWSPERSTRIP)
                continue;
            // 100000 does not fit into a 16-bit value, so the type becomes the 32-bit one. The
            // bytes written are 0xA0, 0x86, 0x01, 0.
            tif[entry + 2] = TIFF_LONG;
            tif[entry + 3] = 0;
            for (int k = 0; k < 4; ++k)
                tif[entry + 8 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(100000u >> (8 * k));
        }
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"huge.bmp", bmp}, Case{"huge.gif", gif}, Case{"huge.xbm", xbm}, Case{"huge.tif", tif}}) {
        const std::string path = rst_path(c.name);
        rst_write(path, c.bytes);
        Mes_print_capture out;
        Zor_bitmap image;
        EXPECT_FALSE(image.read_bitmap_file(path.c_str())) << c.name;
        EXPECT_FALSE(image.valid()) << c.name;
        // The text shows that the size was the reason, and not the missing pixel data.
        EXPECT_NE(out.text().find("ERROR: an image of "), std::string::npos) << c.name << ": " << out.text();
    }
}
