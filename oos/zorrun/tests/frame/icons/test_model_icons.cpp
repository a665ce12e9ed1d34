/*
 * Checks how icons travel through model files, both through the cache's own functions and through
 * the interface that fil_icons() returns. The bytes come from a written icon or are put together
 * by hand, and are read through a buffer laid over them. Success is judged by the pixels, the read
 * position and the index that the reader hands out; a refused record must leave the index at 0.
 */
#include "ima_fixture.h"

#include "file_io/fil_icons.h"
#include "runtime/mif_buffer.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The length is given explicitly because the record contains zero bytes, at which a plain C string
// would end.
std::string buffer_text(const Zor_mif_buffer_class& buffer, int at, int n)
{
    return std::string(buffer.get_block() + at, static_cast<std::size_t>(n));
}

}  // namespace

TEST_F(Icon_test, ModelIconRecordIsAVersionHeaderAndAnUncompressedRecord)
{
    ima_create_user_icon_bitmap();
    Zor_bitmap image = icon(24, 24, 3);
    int16_t applic = 0, index = 0;
    ASSERT_TRUE(glob_user_icon_bitmap->set_user_icon(&image, &applic, &index));
    Zor_mif_buffer_class buffer;
    // write_icon takes the index before the cache number, the reverse of
    // Zor_icon_cache::write_icon_to_file.
    ASSERT_TRUE(fil_icons().write_icon(&buffer, index, applic));
    // With ICON_SEED_DIR set, the record is a seed of the readers' fuzz target.
    if (const char* seeds = std::getenv("ICON_SEED_DIR"))
        std::ofstream(std::string(seeds) + "/model_icon.rec", std::ios::binary)
            .write(buffer.get_block(), buffer.get_used_size());
    // Three fields of 10 characters and then the name: 30 + 8 = 38. The third field holds the
    // name's length, 8 with its final zero byte, and the bitmap record starts right behind.
    EXPECT_EQ(buffer_text(buffer, 0, 38), std::string("ZOR_BITMAP         1         8UNKNOWN\0", 38));
    EXPECT_EQ(std::string(buffer.get_block(), static_cast<std::size_t>(buffer.get_used_size())).find("COMPRESSED"),
              std::string::npos);
    Zor_mif_buffer_class input(buffer.get_block(), buffer.get_used_size());
    input.set_position(38);
    Zor_bitmap record;
    ASSERT_TRUE(record.read_from_file(&input));
    EXPECT_TRUE(same_pixels(record, image));
    EXPECT_EQ(input.get_position(), buffer.get_used_size());
    EXPECT_FALSE(fil_icons().write_icon(&buffer, 0, 3));  // no icon there
}

TEST_F(Icon_test, IconsReadBeforeTheUserCachesExistAreStoredLater)
{
    ima_create_user_icon_bitmap();
    Zor_bitmap image = icon(24, 24, 5);
    int16_t applic = 0, index = 0;
    ASSERT_TRUE(glob_user_icon_bitmap->set_user_icon(&image, &applic, &index));
    Zor_mif_buffer_class buffer;
    ASSERT_TRUE(Zor_icon_cache::write_icon_to_file(&buffer, applic, index));
    ASSERT_TRUE(Zor_icon_cache::write_icon_to_file(&buffer, applic, index));

    // A fresh program: no user caches yet.
    ima_reset_all_caches();
    Zor_icon_cache::init_session_headless(24, 24, true);
    Zor_mif_buffer_class input(buffer.get_block(), buffer.get_used_size());
    int16_t node_applic = 0, node_index = 0;
    ASSERT_TRUE(fil_icons().read_icon(&input, nullptr, nullptr, true));  // the first is skipped
    // Without user caches the icon is queued and the addresses of both variables are kept.
    // Creating the caches below fills them in, so the variables must still exist at that time.
    ASSERT_TRUE(fil_icons().read_icon(&input, &node_index, &node_applic, false));
    EXPECT_EQ(input.get_position(), buffer.get_used_size());
    EXPECT_EQ(node_index, 0);  // queued
    ima_create_user_icon_bitmap();
    EXPECT_EQ(node_applic, 40);
    EXPECT_EQ(node_index, 1);
    Zor_icon* stored = Zor_icon_cache::get_icon(node_applic, node_index, nullptr);
    ASSERT_TRUE(stored != nullptr && stored->valid());
    EXPECT_TRUE(same_pixels(*stored->bitmap, image));
}

TEST_F(Icon_test, VersionZeroModelIconsAreScaledToScreenSize)
{
    ima_create_user_icon_bitmap();
    Zor_mif_buffer_class buffer;
    // A version 0 record has no ZOR_BITMAP header, just a byte count, width and height. At one bit
    // per pixel a row of 32 takes 4 bytes, hence 4 * 32 = 128; the loop sets the upper 16 rows.
    buffer.write_short(4 * 32);
    buffer.write_short(32);
    buffer.write_short(32);
    for (int row = 0; row < 32; ++row)
        for (int byte = 0; byte < 4; ++byte)
            buffer.put_char(row < 16 ? static_cast<char>(0xff) : 0);
    Zor_mif_buffer_class input(buffer.get_block(), buffer.get_used_size());
    int16_t applic = 0, index = 0;
    ASSERT_TRUE(Zor_icon_cache::read_icon_from_file(&input, &applic, &index, false));
    Zor_icon* stored = Zor_icon_cache::get_icon(applic, index, nullptr);
    ASSERT_TRUE(stored != nullptr && stored->valid());
    EXPECT_EQ(stored->bitmap->w, 24);
    EXPECT_EQ(stored->bitmap->h, 24);
}

TEST_F(Icon_test, HostileModelIconRecordsAreRefused)
{
    ima_create_user_icon_bitmap();
    // The count is written as given while data sets how many bytes really follow, so the two can
    // disagree: 100 announced with 10 present, or 2 for an 8 x 8 icon that needs 8.
    auto version_0 = [](int16_t count, int16_t w, int16_t h, int data) {
        std::vector<uint8_t> bytes;
        put_be(bytes, count, 2);
        put_be(bytes, w, 2);
        put_be(bytes, h, 2);
        bytes.insert(bytes.end(), static_cast<std::size_t>(data), 0);
        return bytes;
    };
    auto header = [](const char* version, const char* length) {
        std::vector<uint8_t> bytes;
        // Each field must have 10 characters, as 10 bytes are copied without looking for the end.
        // The name 'U' with its zero byte fits a length field of 2.
        for (const char* field : {"ZOR_BITMAP", version, length})
            bytes.insert(bytes.end(), field, field + 10);
        bytes.insert(bytes.end(), {'U', 0});
        return bytes;
    };
    std::vector<uint8_t> huge_record = header("         1", "         2");
    for (int32_t v : {4, 0x6269746d, 100000, 100000, 8, 0})
        put_be(huge_record, v);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the buffer", version_0(100, 8, 8, 10)},
        {"count too small for the size", version_0(2, 8, 8, 2)},
        {"negative width", version_0(8, -8, 8, 8)},
        {"negative count", version_0(-1, 8, 8, 0)},
        {"length beyond the buffer", header("         1", "      9999")},
        {"unknown version", header("         7", "         2")},
        {"record without pixels", huge_record},
    };
    for (Case& c : cases) {
        Zor_mif_buffer_class input(reinterpret_cast<char*>(c.bytes.data()), static_cast<int32_t>(c.bytes.size()));
        int16_t applic = 0, index = 0;
        EXPECT_FALSE(Zor_icon_cache::read_icon_from_file(&input, &applic, &index, false)) << c.what;
        EXPECT_EQ(index, 0) << c.what;
    }
}

TEST_F(Icon_test, WithoutTheFrameModelFilesHaveNoIcons)
{
    // The former interface is returned and has to be put back, or later tests in this process
    // would have no icons either. Until then fil_icons() still answers, with false for both calls.
    Fil_icon_interface* frame = fil_install_icons(nullptr, nullptr);
    Zor_mif_buffer_class buffer;
    EXPECT_FALSE(fil_icons().write_icon(&buffer, 1, 0));
    EXPECT_FALSE(fil_icons().read_icon(&buffer, nullptr, nullptr, true));
    fil_install_icons(frame, "frame");
}
