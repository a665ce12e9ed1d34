/*
 * Checks the binary record of a bitmap, written with write_to_file and read from memory, a
 * descriptor or a model buffer. The record is a row of 32-bit integers with the highest byte
 * first: length of the type and its letters, width, height, depth, number of colour entries, then
 * index, red, green and blue for each entry. The pixels follow, either plain or behind the word
 * COMPRESSED. be builds such integers, so expected and damaged records can be written out as
 * numbers.
 */
#include "rst_fixture.h"

#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The pixel record of an image, written into a file and read back as bytes.
std::vector<uint8_t> record_of(Zor_bitmap& image, bool compress)
{
    // The file stays behind after the call, and the test of compressed records opens it again
    // under this name.
    const std::string path = rst_path("record.bin");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The fatal ASSERT macros need a function returning void, so this helper can only note a
    // failure and go on.
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(image.write_to_file(fd, compress));
    ::close(fd);
    return rst_read(path);
}

// Writes each value as four bytes, highest first: 300 becomes 00 00 01 2C. The cast to unsigned
// lets negative values through as well, so -2 becomes FF FF FF FE.
std::vector<uint8_t> be(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    return out;
}

}  // namespace

TEST(RasterRecord, FourByTwoImageGivesTheSixtyFourByteRecord)
{
    Zor_bitmap image = rst_image({"0707", "7070"});
    image.set_type("bitm");
    const std::vector<uint8_t> bytes = record_of(image, false);
    std::vector<uint8_t> expected = be({4});
    for (char c : std::string("bitm"))
        expected.push_back(static_cast<uint8_t>(c));
    // Width 4, height 2, depth 8 and two entries: only the indices 0 and 7 that the pixels use are
    // stored.
    for (uint8_t v : be({4, 2, 8, 2, 0, 0, 0, 0, 7, 70, 140, 210}))
        expected.push_back(v);
    for (uint8_t v : {0, 7, 0, 7, 7, 0, 7, 0})
        expected.push_back(v);
    // 4 for the length, 4 for "bitm", 16 for the sizes, 32 for two entries and 8 for the pixels
    // make 64.
    EXPECT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes, expected);

    Zor_bitmap back;
    ASSERT_TRUE(back.read_record_memory(bytes.data(), bytes.size()));
    EXPECT_EQ(rst_rows(back), rst_rows(image));
    EXPECT_STREQ(back.type, "bitm");
    EXPECT_EQ(back.b[7], 210);
}

TEST(RasterRecord, CompressedRecordReadsBackTheSameImage)
{
    Zor_bitmap image = rst_pattern(40, 30, 6);
    image.set_type("gif");
    const std::vector<uint8_t> bytes = record_of(image, true);
    ASSERT_GT(bytes.size(), 20u + 16 * 6 + 10);
    // The length (4), "gif" (3) and four integers (16) end at byte 23, and six entries of 16 bytes
    // follow. The ten letters of the word therefore stand at 119 to 128.
    EXPECT_EQ(std::string(bytes.begin() + 23 + 16 * 6, bytes.begin() + 33 + 16 * 6), "COMPRESSED");
    Zor_bitmap back;
    ASSERT_TRUE(back.read_record_memory(bytes.data(), bytes.size()));
    EXPECT_TRUE(back == image);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.g[i], image.g[i]);

    // The same through a model buffer, and through a descriptor.
    Zor_mif_buffer_class buffer;
    ASSERT_TRUE(image.write_to_file(&buffer, true));
    // Writing leaves the position behind the record, so it must go back to the start before
    // reading.
    buffer.set_position(0);
    Zor_bitmap from_buffer;
    ASSERT_TRUE(from_buffer.read_from_file(&buffer));
    EXPECT_TRUE(from_buffer == image);
    // Reads the compressed record that record_of left on disk above.
    const int fd = ::open(rst_path("record.bin").c_str(), O_RDONLY);
    Zor_bitmap from_fd;
    EXPECT_TRUE(from_fd.read_from_file(fd));
    ::close(fd);
    EXPECT_TRUE(from_fd == image);
}

TEST(RasterRecord, TrueColourImageIsStoredAtEightBits)
{
    std::vector<uint8_t> rgb(3 * 2 * 3, 0);
    rgb[0] = 255;
    Zor_bitmap image(3, 2, 24, 0, rgb.data());
    const std::vector<uint8_t> bytes = record_of(image, false);
    EXPECT_EQ(image.depth, 24);  // the written image is unchanged
    Zor_bitmap back;
    ASSERT_TRUE(back.read_record_memory(bytes.data(), bytes.size()));
    EXPECT_EQ(back.depth, 8);
    // In the 3-3-2 palette red has the top three bits, so pure red becomes 11100000, or 0xe0, and
    // that entry has red 255 again.
    EXPECT_EQ(back.pic[0], 0xe0);
    EXPECT_EQ(back.r[0xe0], 255);
}

TEST(RasterRecord, DamagedRecordsAreRefused)
{
    // No type, 2 x 1 at 8 bits, one entry with index 3 and two pixels of 3. It must be accepted
    // first, so that the refusals below are due to the damage and not to the layout.
    const std::vector<uint8_t> good = [] {
        std::vector<uint8_t> out = be({0, 2, 1, 8, 1, 3, 10, 20, 30});
        out.push_back(3);
        out.push_back(3);
        return out;
    }();
    Zor_bitmap image;
    ASSERT_TRUE(image.read_record_memory(good.data(), good.size()));
    EXPECT_EQ(image.w, 2);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Appends the given number of zero bytes, so a case with a damaged header is not refused
    // merely because its pixels are absent.
    auto with_pixels = [](std::vector<uint8_t> head, std::size_t pixels) {
        head.resize(head.size() + pixels, 0);
        return head;
    };
    // The sizes matter here: 4 x 4 needs 16 pixels and gets 15, and 8000 x 8000 would need 64
    // million bytes while the record ends after 20.
    const Case cases[] = {
        {"type longer than 256", be({300})},
        {"negative width", with_pixels(be({0, -2, 1, 8, 0}), 4)},
        {"size that overflows", be({0, 0x7fffffff, 0x7fffffff, 8, 0})},
        {"colour index out of the map", with_pixels(be({0, 1, 1, 8, 1, 300, 1, 2, 3}), 1)},
        {"more entries than the map", be({0, 1, 1, 8, 257})},
        {"colour value out of range", with_pixels(be({0, 1, 1, 8, 1, 0, 256, 0, 0}), 1)},
        {"short pixels", with_pixels(be({0, 4, 4, 8, 0}), 15)},
        {"huge image in a tiny file", be({0, 8000, 8000, 8, 0})},
        {"unknown depth", with_pixels(be({0, 1, 1, 24, 0}), 3)},
        {"cut inside the colour entries", be({0, 1, 1, 8, 2, 0, 1})},
    };
    for (const Case& c : cases) {
        Zor_bitmap damaged;
        EXPECT_FALSE(damaged.read_record_memory(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(damaged.valid()) << c.what;
    }

    // "COMPRESSED" whose stated size is not width x height.
    std::vector<uint8_t> packed = be({0, 2, 2, 8, 0});
    for (char c : std::string("COMPRESSED"))
        packed.push_back(static_cast<uint8_t>(c));
    for (uint8_t v : be({8}))
        packed.push_back(v);
    // The packed data is 8 bytes long, as stated before it: four letters and a size of 0x7fffffff.
    // The picture is 2 x 2, so only 4 would fit.
    for (int v : std::initializer_list<int>{'Z', 'C', 'P', '1', 0x7f, 0xff, 0xff, 0xff})
        packed.push_back(static_cast<uint8_t>(v));
    Zor_bitmap bomb;
    EXPECT_FALSE(bomb.read_record_memory(packed.data(), packed.size()));
}

TEST(RasterRecord, WidthZeroEndsAfterTheColourEntries)
{
    // Reading succeeds although the image is not valid afterwards, so a caller must check both.
    const std::vector<uint8_t> bytes = be({0, 0, 5, 8, 0});
    Zor_bitmap image;
    EXPECT_TRUE(image.read_record_memory(bytes.data(), bytes.size()));
    EXPECT_FALSE(image.valid());
}
