/*
 * Writes small TIFF files into the scratch directory, reads them back through the bitmap class and
 * compares pixels, colour maps and messages with values worked out by hand. A Tif_file describes
 * the tags and raw blocks, write_tif turns it into a file, and the path then goes either to
 * read_tif_bitmap, the whole reader, or through samples_of to read_tif_samples, which shows the
 * converted RGB before the palette step. Some tests damage the bytes of a finished file before
 * reading it, others compare the result with what ImageMagick's convert decodes from the same
 * file. Files made by write_tif_bitmap are checked the other way round, through libtiff's own
 * calls. Where messages matter, a Mes_print_capture has to exist before the read that prints them.
 */
#include "raster/zor_bitmap.h"

#include "files/zbm_tif_samples.h"
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A TIFF file made through libtiff from raw samples, one block a strip (or
// tile, or plane of a strip), uncompressed unless said otherwise.
struct Tif_file {
    // The defaults describe a single 8-bit grey pixel in one strip, so a test sets only what its
    // layout changes.
    uint32_t w = 1, h = 1;
    uint16_t bits = 8, samples = 1;
    // Signed, so that a negative value can mean that the tag is left out of the file.
    int photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t planar = PLANARCONFIG_CONTIG;
    // Zero leaves the tag unwritten; the orientations TIFF defines start at 1.
    uint16_t orientation = 0;
    // Edge length of square tiles; zero selects strips. TIFF wants multiples of 16 here.
    uint32_t tile = 0;
    // Zero puts all rows into one strip. Ignored when tile is set.
    uint32_t rows_per_strip = 0;
    // Horizontal and vertical chroma subsampling, written as a pair when sub_h is not zero, so
    // sub_v must be set with it.
    uint16_t sub_h = 0, sub_v = 0;
    // Palette entries in TIFF's 16-bit form. An empty map_r means no map; otherwise each vector
    // needs 2^bits entries, 256 for 8 bits, because libtiff takes bare pointers and reads that
    // many.
    std::vector<uint16_t> map_r, map_g, map_b;
    // -1 leaves the tag out, which keeps 0 usable as a real minimum.
    int min_value = -1, max_value = -1;
    uint16_t compression = COMPRESSION_NONE;
    // The position in this vector is the strip or tile number. With separate planes all strips of
    // the first plane come first, then those of the second, and so on.
    std::vector<std::vector<uint8_t>> blocks;
};

// Returns the path even when the file could not be created. The checks are EXPECT and not ASSERT
// because a fatal assertion needs a function returning void; the early return below does the
// stopping instead.
std::string write_tif(const std::string& name, const Tif_file& f)
{
    const std::string path = rst_path(name);
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return path;
    // All layout tags go in before the first block: libtiff fixes block sizes and the compression
    // scheme from them once data is written.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, f.w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, f.h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, f.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, f.samples);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, f.planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, f.compression);
    if (f.photometric >= 0)
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, f.photometric);
    if (f.orientation)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, f.orientation);
    if (f.sub_h)
        TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, f.sub_h, f.sub_v);
    if (!f.map_r.empty())
        TIFFSetField(tif, TIFFTAG_COLORMAP, f.map_r.data(), f.map_g.data(), f.map_b.data());
    if (f.min_value >= 0)
        TIFFSetField(tif, TIFFTAG_MINSAMPLEVALUE, static_cast<uint16_t>(f.min_value));
    if (f.max_value >= 0)
        TIFFSetField(tif, TIFFTAG_MAXSAMPLEVALUE, static_cast<uint16_t>(f.max_value));
    // Tile and strip tags exclude each other, and each kind has its own write call. The const_cast
    // is needed because libtiff takes a pointer to non-const data.
    if (f.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, f.tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, f.tile);
        for (std::size_t i = 0; i < f.blocks.size(); ++i)
            EXPECT_GE(TIFFWriteEncodedTile(tif, static_cast<uint32_t>(i), const_cast<uint8_t*>(f.blocks[i].data()),
                                           static_cast<tmsize_t>(f.blocks[i].size())),
                      0);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, f.rows_per_strip ? f.rows_per_strip : f.h);
        for (std::size_t i = 0; i < f.blocks.size(); ++i)
            EXPECT_GE(TIFFWriteEncodedStrip(tif, static_cast<uint32_t>(i), const_cast<uint8_t*>(f.blocks[i].data()),
                                            static_cast<tmsize_t>(f.blocks[i].size())),
                      0);
    }
    // Closing also writes the directory, so the path is readable only from here on.
    TIFFClose(tif);
    return path;
}

// The conversion's own output, before the reader takes RGB down to 8 bits.
std::vector<uint8_t> samples_of(const std::string& path, int bytes_per_pixel, bool* ok, uint8_t* r = nullptr)
{
    // libtiff's warning handler is global to the process. It is switched off for the opening alone
    // and put back before the conversion, so later warnings still reach the handler that was
    // installed.
    TIFFErrorHandler quiet = TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    TIFFSetWarningHandler(quiet);
    std::vector<uint8_t> out;
    *ok = false;
    // A file that does not open gives an empty vector with ok left false, so callers check ok or
    // the size before they index.
    if (!tif)
        return out;
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    // The buffer must have its full size beforehand, as w and h are handed over separately: 5 x 2
    // pixels at 3 bytes make 30.
    out.assign(static_cast<std::size_t>(w) * h * static_cast<std::size_t>(bytes_per_pixel), 0);
    uint8_t mr[256] = {}, mg[256] = {}, mb[256] = {};
    *ok = read_tif_samples(tif, w, h, &out, bytes_per_pixel, r ? r : mr, mg, mb);
    TIFFClose(tif);
    return out;
}

}  // namespace

// Checks one-sample layouts, where the pixel stays an index and the meaning of the photometric tag
// moves into the r, g and b tables.
TEST(RasterTiffSamples, GreyRampsAndPalettesGiveTheColourMap)
{
    Mes_print_capture out;
    Zor_bitmap white_is_zero;
    Tif_file one_bit;
    one_bit.w = 8;
    one_bit.bits = 1;
    one_bit.photometric = PHOTOMETRIC_MINISWHITE;
    // 0xa0 is 1010 0000, eight pixels with the high bit leftmost. The indices come out as stored;
    // that zero means white shows only in the map, where entry 0 is 255 and entry 1 is 0.
    one_bit.blocks = {{0xa0}};
    ASSERT_TRUE(white_is_zero.read_tif_bitmap(write_tif("white0.tif", one_bit).c_str())) << out.text();
    EXPECT_EQ(rst_rows(white_is_zero), (std::vector<std::string>{"10100000"}));
    EXPECT_EQ(white_is_zero.r[0], 255);
    EXPECT_EQ(white_is_zero.b[0], 255);
    EXPECT_EQ(white_is_zero.g[1], 0);

    Zor_bitmap ramp;
    Tif_file four_bit;
    four_bit.w = 4;
    four_bit.bits = 4;
    // Two pixels a byte, high half first: 0x0f gives 0 and 15, 0x5a gives 5 and 10. The 16 grey
    // levels lie 17 apart, so that index 15 reaches 15 * 17 = 255.
    four_bit.blocks = {{0x0f, 0x5a}};
    ASSERT_TRUE(ramp.read_tif_bitmap(write_tif("grey4.tif", four_bit).c_str()));
    EXPECT_EQ(ramp.pic, (std::vector<uint8_t>{0, 15, 5, 10}));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ramp.r[i], 17 * i) << i;

    // 16-bit grey: samples on a ramp of 256 steps, the map holding the levels.
    Zor_bitmap deep;
    Tif_file sixteen;
    sixteen.w = 3;
    sixteen.bits = 16;
    // Stored in the machine's own byte order, which is also the order libtiff gives a file opened
    // with plain "w". The middle value scales to 32768 * 255 / 65535 = 127.5 and is cut to 127,
    // not rounded to 128.
    const uint16_t values[3] = {0, 32768, 65535};
    sixteen.blocks = {std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(values), reinterpret_cast<const uint8_t*>(values) + 6)};
    ASSERT_TRUE(deep.read_tif_bitmap(write_tif("grey16.tif", sixteen).c_str()));
    EXPECT_EQ(deep.pic, (std::vector<uint8_t>{0, 127, 255}));
    EXPECT_EQ(deep.r[255], 255);
    EXPECT_EQ(deep.r[127], 127);

    Tif_file palette;
    palette.w = 3;
    palette.photometric = PHOTOMETRIC_PALETTE;
    palette.map_r.assign(256, 0);
    palette.map_g.assign(256, 0);
    palette.map_b.assign(256, 0);
    // No entry exceeds 255, so the reader takes the map as 8-bit values and says so, and 200 stays
    // 200. Read as 16-bit levels, 200 would come out as 0.
    palette.map_r[1] = 200;
    palette.map_g[2] = 255;
    palette.blocks = {{1, 2, 0}};
    // The capture keeps collecting, so each search starts at the length reached before the read in
    // question.
    std::size_t mark = out.text().size();
    Zor_bitmap eight_bit_map;
    ASSERT_TRUE(eight_bit_map.read_tif_bitmap(write_tif("pal8.tif", palette).c_str()));
    EXPECT_NE(out.text().find("TIFF-WARNING: assumed 8-bit colormap.", mark), std::string::npos) << out.text();
    EXPECT_EQ(eight_bit_map.r[1], 200);
    EXPECT_EQ(eight_bit_map.g[2], 255);
    EXPECT_EQ(eight_bit_map.pic, (std::vector<uint8_t>{1, 2, 0}));
    // Entries this large can only be 16-bit levels. They are scaled down: 65535 becomes 255 and
    // 32768 becomes 127, and no warning may appear after the new mark.
    palette.map_r[1] = 65535;
    palette.map_g[2] = 32768;
    mark = out.text().size();
    Zor_bitmap wide_map;
    ASSERT_TRUE(wide_map.read_tif_bitmap(write_tif("pal16.tif", palette).c_str()));
    EXPECT_EQ(out.text().find("assumed 8-bit colormap", mark), std::string::npos);
    EXPECT_EQ(wide_map.r[1], 255);
    EXPECT_EQ(wide_map.g[2], 127);
}

// Checks how samples are put into place: dropped extra channels, separate planes, subsampled
// chroma, cut tiles and the order of rows.
TEST(RasterTiffSamples, ColourLayoutsTilesAndOrientation)
{
    Mes_print_capture out;
    bool ok = false;
    Tif_file four;
    four.w = 2;
    four.samples = 4;
    four.photometric = PHOTOMETRIC_RGB;
    // The fourth sample of each pixel, 99 here, must not show up in the three-byte output.
    four.blocks = {{10, 20, 30, 99, 40, 50, 60, 99}};
    EXPECT_EQ(samples_of(write_tif("rgba.tif", four), 3, &ok), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(ok);

    Tif_file planes;
    planes.w = 2;
    planes.samples = 3;
    planes.photometric = PHOTOMETRIC_RGB;
    planes.planar = PLANARCONFIG_SEPARATE;
    // One strip for each plane: reds 1 and 2, greens 3 and 4, blues 5 and 6. Interleaving them by
    // pixel gives 1, 3, 5, 2, 4, 6.
    planes.blocks = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(samples_of(write_tif("planes.tif", planes), 3, &ok), (std::vector<uint8_t>{1, 3, 5, 2, 4, 6}));
    EXPECT_TRUE(ok);

    // YCbCr in 2 x 2 units over a width of 5: the last unit of a row is one
    // column wide. Neutral chroma at mid luma is mid grey.
    Tif_file ycbcr;
    ycbcr.w = 5;
    ycbcr.h = 2;
    ycbcr.samples = 3;
    ycbcr.photometric = PHOTOMETRIC_YCBCR;
    ycbcr.sub_h = ycbcr.sub_v = 2;
    // Each unit holds four luma samples, two for the upper row and two for the lower, then Cb and
    // Cr. Width 5 needs three units, 18 bytes in all. In the last one only the first and third
    // luma (255) lie inside the image; the zeros belong to a column 5 that does not exist and must
    // be skipped.
    ycbcr.blocks = {{128, 128, 128, 128, 128, 128,  //
                     0, 0, 0, 0, 128, 128,          //
                     255, 0, 255, 0, 128, 128}};
    const std::vector<uint8_t> rgb = samples_of(write_tif("ycbcr.tif", ycbcr), 3, &ok);
    ASSERT_TRUE(ok) << out.text();
    ASSERT_EQ(rgb.size(), 30u);
    // With chroma at 128 the red, green and blue of a pixel all equal its luma, so testing one
    // component is enough. The index is (row * 5 + column) * 3 + component.
    for (int x : {0, 1})
        EXPECT_EQ(rgb[static_cast<std::size_t>(x) * 3 + 1], 128);
    EXPECT_EQ(rgb[2 * 3], 0);
    EXPECT_EQ(rgb[4 * 3], 255);  // the one-column unit's first luma sample
    EXPECT_EQ(rgb[(5 + 4) * 3], 255);
    EXPECT_EQ(rgb[(5 + 1) * 3 + 2], 128);

    // Tiles cut at the right edge; orientation puts the first row at the bottom.
    Tif_file tiled;
    tiled.w = 20;
    tiled.h = 3;
    tiled.tile = 16;
    tiled.orientation = ORIENTATION_BOTLEFT;
    // Two tiles side by side cover the width of 20: all 16 columns of the first and 4 of the
    // second. A pixel's value is its image column, with 100 added in the first stored row so that
    // this row can be recognised.
    for (int t = 0; t < 2; ++t) {
        std::vector<uint8_t> block(256, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                block[static_cast<std::size_t>(y * 16 + x)] = static_cast<uint8_t>(t * 16 + x + 100 * (y == 0));
        tiled.blocks.push_back(block);
    }
    Zor_bitmap tiles;
    ASSERT_TRUE(tiles.read_tif_bitmap(write_tif("tiled.tif", tiled).c_str()));
    ASSERT_EQ(tiles.w, 20);
    for (int x = 0; x < 20; ++x) {
        // With the bottom-left orientation the first stored row lands in row 2, the last of the
        // three, and the third stored row comes out on top.
        EXPECT_EQ(tiles.pic[static_cast<std::size_t>(2 * 20 + x)], x + 100) << x;  // first decoded row
        EXPECT_EQ(tiles.pic[static_cast<std::size_t>(x)], x) << x;
    }
    // The same blocks with the usual orientation keep their order, so the marked row is now the
    // first one.
    tiled.orientation = ORIENTATION_TOPLEFT;
    Zor_bitmap top;
    ASSERT_TRUE(top.read_tif_bitmap(write_tif("top.tif", tiled).c_str()));
    EXPECT_EQ(top.pic[0], 100);
}

// Each unsupported layout must fail with its own message, followed by the reader's general one,
// and must leave the image it was called on as it was.
TEST(RasterTiffSamples, RefusedLayoutsSayWhy)
{
    struct Case {
        const char* name;
        Tif_file file;
        const char* message;
    };
    Tif_file twelve;
    twelve.bits = 12;
    // One 12-bit sample fills two bytes, since rows are padded to whole bytes.
    twelve.blocks = {{0, 0}};
    Tif_file two_channels;
    two_channels.samples = 2;
    two_channels.blocks = {{0, 0}};
    Tif_file separated;
    // The separated (CMYK) layout has the number 5, the one quoted in the expected message.
    separated.photometric = PHOTOMETRIC_SEPARATED;
    separated.blocks = {{0}};
    Tif_file grey_planes;
    grey_planes.samples = 3;
    grey_planes.planar = PLANARCONFIG_SEPARATE;
    grey_planes.blocks = {{0}, {0}, {0}};
    Tif_file rgb_one_sample;
    rgb_one_sample.photometric = PHOTOMETRIC_RGB;
    rgb_one_sample.blocks = {{0}};
    Tif_file flat_range;
    // Equal minimum and maximum leave no range over which grey levels could be spread.
    flat_range.min_value = flat_range.max_value = 7;
    flat_range.blocks = {{7}};
    for (const Case& c : {Case{"twelve", twelve, "TIFF-ERROR  : 12-bit bitmaps not yet implemented.."},
                          Case{"two", two_channels, "TIFF-ERROR  : 2-channel bitmaps not yet implemented.."},
                          Case{"sep", separated, "TIFF-ERROR  : unexpected photometric tag 5."},
                          Case{"planes", grey_planes, "TIFF-ERROR  : unexpected format."},
                          Case{"rgb1", rgb_one_sample, "TIFF-ERROR  : unexpected format."},
                          Case{"flat", flat_range, "MaxSampleValue 7 not above MinSampleValue 7"}}) {
        const std::string path = write_tif(std::string("refused_") + c.name + ".tif", c.file);
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // search.
        Mes_print_capture out;
        // Starts with known pixels, which makes any change by the failing read visible.
        Zor_bitmap image = rst_image({"12"});
        EXPECT_FALSE(image.read_tif_bitmap(path.c_str())) << c.name;
        EXPECT_NE(out.text().find(c.message), std::string::npos) << c.name << ": " << out.text();
        EXPECT_NE(out.text().find("Zor_bitmap::read_tif_bitmap(): TIFF-ERROR  : TIFFGetBitmap failed.."), std::string::npos)
            << c.name << out.text();
        EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"12"})) << c.name;  // a failed read keeps the image
    }
}

namespace {

// Sets a LONG or SHORT tag of the first directory of a little-endian file.
void patch_tag(std::vector<uint8_t>& bytes, uint16_t tag, uint32_t value)
{
    // Reads two bytes low first, whatever the byte order of the machine.
    auto u16 = [&](std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    // Files that start with "I" are little-endian. The offsets and values below are assembled for
    // that order only.
    ASSERT_EQ(bytes[0], 'I');
    // Bytes 4 to 7 of the header hold the offset of the first directory.
    const std::size_t ifd = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<std::size_t>(bytes[7]) << 24;
    for (std::size_t i = 0; i < u16(ifd); ++i) {
        // A directory is a two-byte count followed by 12-byte entries: tag (2), type (2), count
        // (4) and value (4), so the value starts 8 bytes into the entry.
        const std::size_t entry = ifd + 2 + 12 * i;
        if (u16(entry) != tag)
            continue;
        // Writing all four bytes suits both types: a SHORT sits in the first two, and for a value
        // below 65536 the other two become zero. 8192 is stored as 00 20 00 00.
        for (int k = 0; k < 4; ++k)
            bytes[entry + 8 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
        return;
    }
    FAIL() << "tag " << tag << " not found";
}

}  // namespace

// The file claims tiles far larger than its single pixel and its 256 bytes of data. The read has
// to end in an error message and leave the image without contents.
TEST(RasterTiffSamples, HostileTileSizeIsRefusedWithoutTheBuffer)
{
    Tif_file small;
    small.tile = 16;
    small.blocks = {std::vector<uint8_t>(256, 1)};
    const std::string path = write_tif("huge_tiles.tif", small);
    std::vector<uint8_t> bytes = rst_read(path);
    // 8192 x 8192 one-byte samples would make a tile of 67,108,864 bytes. The tags are patched
    // afterwards because writing such a file properly would need a block of that size.
    patch_tag(bytes, TIFFTAG_TILEWIDTH, 1u << 13);
    patch_tag(bytes, TIFFTAG_TILELENGTH, 1u << 13);
    rst_write(path, bytes);
    Mes_print_capture out;
    Zor_bitmap image;
    EXPECT_FALSE(image.read_tif_bitmap(path.c_str()));
    EXPECT_NE(out.text().find("TIFF-ERROR  : out of memory."), std::string::npos) << out.text();
    EXPECT_FALSE(image.valid());
}

// A strip that cannot be decoded is reported, yet the read as a whole succeeds and the other strip
// arrives intact.
TEST(RasterTiffSamples, BrokenStripIsReportedAndTheRestConverted)
{
    Tif_file two_strips;
    two_strips.w = 64;
    two_strips.h = 2;
    // One row to a strip, so the damage stays within row 0 and row 1 can still be decoded.
    two_strips.rows_per_strip = 1;
    two_strips.compression = COMPRESSION_LZW;
    two_strips.blocks = {std::vector<uint8_t>(64, 10), std::vector<uint8_t>(64, 20)};
    const std::string path = write_tif("broken_strip.tif", two_strips);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets));
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts));
    // The two arrays belong to the open TIFF handle, so the values are copied out before it is
    // closed.
    const uint64_t offset = offsets[0], count = counts[0];
    TIFFClose(tif);
    std::vector<uint8_t> bytes = rst_read(path);
    // LZW data that starts without a clear code cannot be decoded.
    for (uint64_t i = 0; i < count; ++i)
        bytes[static_cast<std::size_t>(offset + i)] = 0xff;
    rst_write(path, bytes);

    Mes_print_capture out;
    Zor_bitmap image;
    ASSERT_TRUE(image.read_tif_bitmap(path.c_str()));
    EXPECT_NE(out.text().find("TIFF-ERROR  : "), std::string::npos);
    EXPECT_NE(out.text().find("Zor_bitmap::read_tif_bitmap(): TIFF-ERROR  : tiff_error_handler found errors, try to go on.."),
              std::string::npos)
        << out.text();
    // Pixels 64 and 127 are the first and last of row 1. Nothing is asked of the pixels in the
    // damaged row.
    EXPECT_EQ(image.pic[64], 20);
    EXPECT_EQ(image.pic[127], 20);
}

namespace {

// A binary PPM of w x h pixels whose colour rgb(x, y) gives, in the scratch
// directory.
template <typename Colour>
std::string write_ppm(const std::string& name, int w, int h, Colour rgb)
{
    // The header is text, for instance "P6", "37 23" and "255" on lines of their own; after it
    // come three raw bytes a pixel, row by row. The cast keeps just the low 8 bits, so rgb should
    // yield components from 0 to 255.
    std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const int c : rgb(x, y))
                ppm += static_cast<char>(c);
    const std::string path = rst_path(name);
    rst_write(path, std::vector<uint8_t>(ppm.begin(), ppm.end()));
    return path;
}

}  // namespace

// Uses convert both to write the layouts and as the reference decoder, and demands that all bytes
// agree. Skipped where the program is not available.
TEST(RasterTiffSamples, LayoutsThatImageMagickWritesDecodeAsItDecodesThem)
{
    int status = -1;
    rst_run("convert -version >/dev/null 2>&1", &status);
    if (status != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    // Neither side is a multiple of 16, so the 16 x 16 tiles are cut at both edges: the last
    // column of tiles uses 5 pixels, the last row 7. The products below stay within a byte, at
    // most 36 * 7 = 252 and 22 * 11 = 242.
    const int w = 37, h = 23;
    const std::string source = write_ppm("source.ppm", w, h, [](int x, int y) {
        return std::array<int, 3>{x * 7, y * 11, (x * y) % 256};
    });
    struct Case {
        const char* name;
        const char* options;
        bool grey;
    };
    // The grey flag picks the way to read. Grey images keep exact levels in the colour map and can
    // go through the whole reader; RGB ones are compared before the reduction to 8-bit pixels,
    // which could change their colours.
    for (const Case& c : {Case{"planes", "-interlace plane -depth 8", false},
                          Case{"tiles", "-define tiff:tile-geometry=16x16 -compress LZW", false},
                          Case{"deep", "-depth 16", false}, Case{"alpha", "-alpha set -depth 8", false},
                          Case{"grey16", "-colorspace Gray -depth 16", true},
                          Case{"grey4", "-colorspace Gray -depth 4", true},
                          Case{"grey_tiles", "-colorspace Gray -depth 8 -define tiff:tile-geometry=16x16", true}}) {
        const std::string path = rst_path(std::string("im_") + c.name + ".tif");
        rst_run("convert '" + source + "' " + c.options + " 'TIFF:" + path + "' 2>&1", &status);
        ASSERT_EQ(status, 0) << c.name;
        // The raw pixels arrive on standard output, so error output is kept apart here; mixed in,
        // it would alter the byte count of 37 * 23 * 3 = 2553.
        const std::string decoded = rst_run("convert '" + path + "' -depth 8 rgb:- 2>/dev/null", &status);
        ASSERT_EQ(decoded.size(), static_cast<std::size_t>(w * h * 3)) << c.name;
        std::vector<uint8_t> ours;
        if (c.grey) {
            Zor_bitmap image;
            ASSERT_TRUE(image.read_tif_bitmap(path.c_str())) << c.name;
            // Looks each index up in the three tables to get the same RGB triples that convert
            // delivers.
            for (const uint8_t p : image.pic) {
                ours.push_back(image.r[p]);
                ours.push_back(image.g[p]);
                ours.push_back(image.b[p]);
            }
        } else {
            bool ok = false;
            ours = samples_of(path, 3, &ok);
            ASSERT_TRUE(ok) << c.name;
        }
        ASSERT_EQ(ours.size(), decoded.size()) << c.name;
        // Counting the differences gives one failure for each layout instead of one for each byte.
        int differing = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            differing += ours[i] != static_cast<uint8_t>(decoded[i]);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// Covers lossy YCbCr data, where a small difference from the reference decoder is accepted, and
// then reads the same file through the whole reader.
TEST(RasterTiffSamples, JpegCompressedYCbCrDecodesAsThePeersDecodeIt)
{
    int status = -1;
    // Called without arguments, tiffcp prints its usage text; grep finds out whether JPEG is among
    // the listed schemes, and its exit code becomes the status.
    rst_run("convert -version >/dev/null 2>&1 && tiffcp 2>&1 | grep -q jpeg", &status);
    if (status != 0)
        GTEST_SKIP() << "ImageMagick or libtiff's tools are not installed";
    const int w = 40, h = 24;
    // Red and green are smooth ramps, while blue jumps from 200 to 40 at column 20, which puts a
    // sharp chroma edge into the picture.
    const std::string source = write_ppm("jpeg_source.ppm", w, h, [w](int x, int y) {
        return std::array<int, 3>{x * 6, y * 10, x < w / 2 ? 200 : 40};
    });
    const std::string plain = rst_path("jpeg_plain.tif"), path = rst_path("jpeg_ycbcr.tif");
    rst_run("convert '" + source + "' -type TrueColor -compress None 'TIFF:" + plain + "' 2>&1", &status);
    ASSERT_EQ(status, 0);
    rst_run("tiffcp -c jpeg '" + plain + "' '" + path + "' 2>&1", &status);
    ASSERT_EQ(status, 0);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t photometric = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    // Makes sure the tools really produced JPEG data in YCbCr; with plain RGB the comparison below
    // would pass without testing the colour conversion.
    ASSERT_EQ(photometric, PHOTOMETRIC_YCBCR);
    ASSERT_EQ(compression, COMPRESSION_JPEG);

    const std::string decoded = rst_run("convert '" + path + "' -depth 8 rgb:- 2>/dev/null", &status);
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(w * h * 3));
    bool ok = false;
    Mes_print_capture out;
    const std::vector<uint8_t> ours = samples_of(path, 3, &ok);
    ASSERT_TRUE(ok) << out.text();
    ASSERT_EQ(ours.size(), decoded.size());
    int worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(ours[i] - static_cast<uint8_t>(decoded[i])));
    // One level of tolerance leaves room for different rounding in the conversion from YCbCr to
    // RGB.
    EXPECT_LE(worst, 1);
    Zor_bitmap image;
    EXPECT_TRUE(image.read_tif_bitmap(path.c_str())) << out.text();
    EXPECT_EQ(out.text().find("TIFF-ERROR"), std::string::npos) << out.text();
}

namespace {

// The tags every file of the writer carries, read back through libtiff.
void expect_written_tags(TIFF* tif, uint32_t w, uint32_t h)
{
    // Zero start values and the && make a missing tag fail, as the value is compared only after
    // libtiff has found the tag.
    uint32_t width = 0, length = 0, rows = 0;
    uint16_t orientation = 0, unit = 0, planar = 0, bits = 0;
    float x = 0, y = 0;
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && width == w);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length) && length == h);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation));
    EXPECT_EQ(orientation, ORIENTATION_TOPLEFT);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar) && planar == PLANARCONFIG_CONTIG);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits) && bits == 8);
    // The writer puts the whole image into one strip, which is why the caller can read strip 0 and
    // compare it with all of pic.
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rows));
    EXPECT_EQ(rows, h);
    EXPECT_EQ(TIFFNumberOfStrips(tif), 1u);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit) && unit == RESUNIT_INCH);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && x == 1200.0f);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) && y == 1200.0f);
}

}  // namespace

// Checks the writer's tags and data through libtiff, then reads the true-colour file back with the
// bitmap class.
TEST(RasterTiffWriter, TrueColourStaysRgbAndPalettesKeepTheirMap)
{
    Zor_bitmap rgb(6, 140, 24, 0, nullptr);
    // Steps of 37 pass through all 256 values before repeating, because 37 and 256 share no
    // factor, so shifted or swapped bytes would show.
    for (std::size_t i = 0; i < rgb.pic.size(); ++i)
        rgb.pic[i] = static_cast<uint8_t>(i * 37 % 256);
    rgb.comment = "shaft, sheet 2";
    const std::string rgb_path = rst_path("writer_rgb.tif");
    ASSERT_TRUE(rgb.write_tif_bitmap(rgb_path.c_str(), COMPRESSION_LZW));
    TIFF* tif = TIFFOpen(rgb_path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    expect_written_tags(tif, 6, 140);
    uint16_t samples = 0, photometric = 0;
    uint16_t *mr = nullptr, *mg = nullptr, *mb = nullptr;
    const char* text = nullptr;
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 3);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_RGB);
    EXPECT_FALSE(TIFFGetField(tif, TIFFTAG_COLORMAP, &mr, &mg, &mb));
    // The text belongs to the open handle and is compared before TIFFClose releases it.
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &text) && text && std::string(text) == rgb.comment);
    std::vector<uint8_t> strip(static_cast<std::size_t>(TIFFStripSize(tif)));
    EXPECT_EQ(TIFFReadEncodedStrip(tif, 0, strip.data(), static_cast<tmsize_t>(strip.size())),
              static_cast<tmsize_t>(rgb.pic.size()));
    // LZW loses nothing, so the decoded strip must match the image byte for byte.
    EXPECT_EQ(strip, rgb.pic);
    TIFFClose(tif);
    Zor_bitmap back;
    ASSERT_TRUE(back.read_tif_bitmap(rgb_path.c_str()));
    // Reading does not restore the 24 bits: the reader reduces RGB to 8-bit pixels with a colour
    // map.
    EXPECT_EQ(back.depth, 8);
    EXPECT_EQ(back.comment, rgb.comment);
    // Six pixels at 1200 to the inch, with 25.4 mm to the inch, make 0.127 mm.
    EXPECT_NEAR(back.xsize, 6 / 1200.0 * 25.4, 1e-6);

    Zor_bitmap palette = rst_pattern(5, 3, 4);
    const std::string palette_path = rst_path("writer_palette.tif");
    ASSERT_TRUE(palette.write_tif_bitmap(palette_path.c_str(), COMPRESSION_LZW));
    tif = TIFFOpen(palette_path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    expect_written_tags(tif, 5, 3);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 1);
    EXPECT_TRUE(TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_PALETTE);
    EXPECT_FALSE(TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &text));  // no comment, no description
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_COLORMAP, &mr, &mg, &mb));
    for (int i = 0; i < 256; ++i) {
        // Multiplying by 257 spreads 8-bit levels over the full 16-bit range: 255 becomes 65535
        // and 200 becomes 51400.
        EXPECT_EQ(mr[i], palette.r[i] * 257) << i;
        EXPECT_EQ(mb[i], palette.b[i] * 257) << i;
    }
    TIFFClose(tif);
}

// After a successful read the description gives the bits of a pixel, the kind of layout and the
// size of the file in bytes.
TEST(RasterTiffSamples, DescriptionsNameTheSampleLayout)
{
    Tif_file grey;
    grey.w = 2;
    grey.blocks = {{0, 9}};
    Tif_file white;
    white.w = 8;
    white.bits = 1;
    white.photometric = PHOTOMETRIC_MINISWHITE;
    white.blocks = {{0xa0}};
    Tif_file palette;
    palette.w = 2;
    palette.photometric = PHOTOMETRIC_PALETTE;
    // 1000 does not fit into 8 bits, so these entries are plainly 16-bit levels.
    palette.map_r.assign(256, 1000);
    palette.map_g.assign(256, 0);
    palette.map_b.assign(256, 0);
    palette.blocks = {{1, 0}};
    Tif_file rgb;
    rgb.w = 2;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    rgb.blocks = {{1, 2, 3, 4, 5, 6}};
    struct Case {
        const char* name;
        Tif_file file;
        const char* format;
    };
    // The RGB text differs from the others in two ways: it counts all three samples, 3 * 8 = 24
    // bits, and has one space before the parenthesis instead of two.
    for (const Case& c : {Case{"grey", grey, "TIFF, 8-bit, min-is-black format.  (%lld bytes)"},
                          Case{"white", white, "TIFF, 1-bit, min-is-white format.  (%lld bytes)"},
                          Case{"palette", palette, "TIFF, 8-bit, palette format.  (%lld bytes)"},
                          Case{"rgb", rgb, "TIFF, 24-bit, RGB format. (%lld bytes)"}}) {
        const std::string path = write_tif(std::string("described_") + c.name + ".tif", c.file);
        Mes_print_capture out;
        Zor_bitmap image;
        ASSERT_TRUE(image.read_tif_bitmap(path.c_str())) << c.name;
        char expected[256];
        // The expected size is taken from the file just written, since its length depends on how
        // libtiff lays out the directory.
        std::snprintf(expected, sizeof expected, c.format, static_cast<long long>(rst_read(path).size()));
        EXPECT_STREQ(image.description, expected) << c.name;
    }
}
