/*
 * Checks how an icon cache goes to disk and comes back: byte layout, round trip, failed writes,
 * old and newer versions, damaged input. Most cases fill cache 5 through one helper, write it, and
 * then compare the bytes or patch them and read them into another cache. The fixed offsets hold
 * for the name "five", whose five bytes with the closing zero put the image header at byte 35. A
 * failed write has to leave the old file and the change marks alone, and a failed read has to
 * leave no slots.
 */
#include "ima_fixture.h"
#include "fault_injection.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Cache 5 with three icons in 80 columns, reference counts 1, 2 and 3.
Zor_icon_cache& three_icon_cache()
{
    // The cache belongs to the global table, so the static calls that take index 5 work on this
    // same object. Its grid of 80 x 16 has 1280 cells, and cells of 48 pixels make an image of
    // 3840 x 768.
    Zor_icon_cache& cache = ima_icon_caches()[5];
    cache.init(-1, -1, true, 80, 16);
    cache.applic_index = 5;
    for (int i = 1; i <= 3; ++i) {
        Zor_bitmap image = Icon_test_access::icon(24, 24, i);
        // Icons are numbered from 1 but their counts are stored from 0, so icon i has its count at
        // i - 1.
        cache.set_icon(&image, i, true);
        cache.reference[i - 1] = static_cast<int16_t>(i);
    }
    cache.last_index = 3;
    return cache;
}

std::string text(const std::vector<uint8_t>& bytes, std::size_t at, std::size_t n)
{
    // The length is given, so zero bytes inside the range are kept. The caller must make sure that
    // at + n lies within the bytes.
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
}

int32_t be32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    // The inverse of put_be with four bytes. Each shifted byte is widened to unsigned first, so
    // that a set top bit is not shifted into the sign.
    return static_cast<int32_t>(uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                                uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
}

}  // namespace

TEST_F(Icon_test, CacheFileHasTheVersionHeaderImageHeaderReferencesAndRecord)
{
    Zor_icon_cache& cache = three_icon_cache();
    const std::string path = scratch("five.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));
    const std::vector<uint8_t> bytes = file_bytes(path);
    ASSERT_GT(bytes.size(), 100u);
    // Three fields of ten characters each: the magic, version 1, and the length 5 of the name that
    // follows, its closing zero counted.
    EXPECT_EQ(text(bytes, 0, 30), "ZOR_BITMAP         1         5");
    EXPECT_EQ(text(bytes, 30, 5), std::string("five\0", 5));
    // Word 0 is the slot count, words 1 and 2 are the icon size on file, and word 5 is the image
    // width, 80 * 48 = 3840.
    const int32_t expected[12] = {3, 48, 48, 0, 0, 3840, 48, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(be32(bytes, 35 + 4 * i), expected[i]) << "header word " << i;
    // The twelve header words end at 35 + 48 = 83. The counts follow there with two bytes each,
    // high byte first.
    EXPECT_EQ(text(bytes, 83, 6), std::string("\0\1\0\2\0\3", 6));
    // 78 + L + 6 bytes precede the pixel record, which is compressed.
    EXPECT_EQ(be32(bytes, 89), 4);
    // With a name length of 5 the record starts at 78 + 5 + 6 = 89: four bytes of type length,
    // then the type itself.
    EXPECT_EQ(text(bytes, 93, 4), "bitm");
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("COMPRESSED"), std::string::npos);
    EXPECT_EQ(cache.icon_width, 24);  // the cell size only while writing
}

TEST_F(Icon_test, CacheFileReadsBackTheSameIconsAndWritesTheSameBytes)
{
    Zor_icon_cache& cache = three_icon_cache();
    const std::string path = scratch("five.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));

    // With ICON_SEED_DIR set, the file is a seed of the readers' fuzz target.
    if (const char* seeds = std::getenv("ICON_SEED_DIR"))
        std::filesystem::copy_file(path, std::filesystem::path(seeds) / "cache_five.bitm",
                                   std::filesystem::copy_options::overwrite_existing);

    // Another cache than the one written, so its icons and counts can only come from the file.
    Zor_icon_cache& again = ima_icon_caches()[6];
    ASSERT_TRUE(again.read_from_file(path.c_str(), false, true, true));
    EXPECT_EQ(again.last_index, 3);
    EXPECT_EQ(again.max_size_x, 80);
    EXPECT_EQ(again.max_size_y, 16);
    EXPECT_EQ(again.version->application_name, "five");
    EXPECT_EQ(again.reference[2], 3);
    for (int i = 1; i <= 3; ++i) {
        // The file holds cells of 48 pixels while the icons compared here have 24, so equal pixels
        // also show that the change of size loses nothing.
        Zor_icon* read = again.get_icon(i);
        ASSERT_TRUE(read != nullptr && read->valid());
        EXPECT_TRUE(same_pixels(*read->bitmap, Icon_test_access::icon(24, 24, i))) << "icon " << i;
    }
    // Written again under the same name: the same bytes.
    again.changed[0] = 1;
    // The header contains the file's base name, so the second file goes into a folder of its own
    // under the same name. Another base name would already make the headers differ.
    const std::string second = scratch("copy/five.bitm");
    std::filesystem::create_directories(scratch("copy"));
    ASSERT_TRUE(again.write_to_file(second.c_str(), false));
    EXPECT_EQ(file_bytes(second), file_bytes(path));
}

TEST_F(Icon_test, NewCacheFilesGetDataFileModeAndReplaceAtomically)
{
    // Under the mask 027 a mode of 0666 becomes 0640, the value expected below. A file left at a
    // private 0600 would fail the check. The mask holds for the whole process and is therefore put
    // back.
    const mode_t old_mask = ::umask(027);
    Zor_icon_cache& cache = three_icon_cache();
    const std::string path = scratch("mode.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    ::umask(old_mask);
    // No temporary file stays beside it.
    int entries = 0;
    // Counts the names that begin with ".mode", which leaves out mode.bitm itself.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        entries += entry.path().filename().string().rfind(".mode", 0) == 0 ? 1 : 0;
    EXPECT_EQ(entries, 0);
}

TEST_F(Icon_test, FailedWriteKeepsTheEditsMarkedAsChanged)
{
    ima_display_state.tool_mode = true;  // names are plain paths
    Zor_icon_cache& cache = three_icon_cache();
    // A plain file stands where the folder should be.
    std::filesystem::remove_all(scratch("blocked"));
    // With a plain file as a path component the open fails for every user, also for the superuser,
    // whom folder permissions would not stop.
    write_bytes(scratch("blocked"), {'x'});
    const std::string name = scratch("blocked/five");
    {
        // Each write has a capture of its own, so a message is matched against the output of that
        // write alone.
        Mes_print_capture out;
        EXPECT_FALSE(Zor_icon_cache::write_to_file(5, name.c_str(), false, false));
        EXPECT_NE(out.text().find("ERROR: failed to write bitmap file '" + name + ".bitm'"), std::string::npos);
    }
    // The marks decide whether the next call writes at all. Had the failed write cleared them, the
    // retry would report an unchanged file and the edits would be lost.
    EXPECT_TRUE(cache.has_changed());
    std::filesystem::remove(scratch("blocked"));
    std::filesystem::create_directories(scratch("blocked"));
    {
        Mes_print_capture out;
        EXPECT_TRUE(Zor_icon_cache::write_to_file(5, name.c_str(), false, false));
        EXPECT_NE(out.text().find("Written bitmap file '" + name + ".bitm'"), std::string::npos);
    }
    EXPECT_FALSE(cache.has_changed());
    Mes_print_capture out;
    // Nothing to write counts as success: the call returns true and only the message differs.
    EXPECT_TRUE(Zor_icon_cache::write_to_file(5, name.c_str(), false, false));
    EXPECT_NE(out.text().find("Bitmap file '" + name + ".bitm' did not change."), std::string::npos);
}

TEST_F(Icon_test, WriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    ima_display_state.tool_mode = true;
    Zor_icon_cache& cache = three_icon_cache();
    const std::string name = scratch("limited");
    const std::string path = name + ".bitm";
    // The old content is recognisable, so a writer that truncated the target before failing would
    // be noticed.
    write_bytes(path, {'o', 'l', 'd'});
    // Crossing the size limit raises SIGXFSZ, which ends the process by default. When the signal
    // is ignored, the write call returns an error instead, which the cache can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = saved;
    // The name "limited" takes 8 bytes with its zero, so the image header starts at 38 and a limit
    // of 64 cuts the file inside it. Only the soft limit is lowered, because a lowered hard limit
    // could not be raised again without privileges.
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The answer is kept until the limit is restored, since the limit also applies to other files
    // the test process writes, such as a report.
    const zor_boolean written = Zor_icon_cache::write_to_file(5, name.c_str(), false, false);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_TRUE(cache.has_changed());
    EXPECT_EQ(file_bytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(Icon_test, WriteIntoAReadOnlyFolderFailsAndKeepsTheEdits)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    ima_display_state.tool_mode = true;
    Zor_icon_cache& cache = three_icon_cache();
    // Mode 0555 lets the folder be read and entered but no entry be made in it, so not even a
    // temporary file can be created. The rights come back before the last check, so that a later
    // run can work in the folder.
    std::filesystem::create_directories(scratch("locked"));
    ::chmod(scratch("locked").c_str(), 0555);
    const std::string name = scratch("locked/five");
    EXPECT_FALSE(Zor_icon_cache::write_to_file(5, name.c_str(), false, false));
    ::chmod(scratch("locked").c_str(), 0755);
    EXPECT_TRUE(cache.has_changed());
}

// A directory in the file's place: the write fails, is reported, and no
// temporary file of the cache's size stays beside it.
TEST_F(Icon_test, WriteOntoADirectoryLeavesNoTemporaryBehind)
{
    Zor_icon_cache& cache = three_icon_cache();
    std::filesystem::remove_all(scratch("taken.bitm"));
    std::filesystem::create_directories(scratch("taken.bitm"));
    Mes_print_capture out;
    EXPECT_FALSE(cache.write_to_file(scratch("taken.bitm").c_str(), false));
    EXPECT_NE(out.text().find("cannot be opened for write access"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(scratch("taken.bitm")));
    int temporaries = 0;
    // The leading dot keeps the directory taken.bitm itself out of the count.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        temporaries += entry.path().filename().string().rfind(".taken.bitm", 0) == 0 ? 1 : 0;
    EXPECT_EQ(temporaries, 0);
}

// A FIFO nobody writes in a cache file's place is refused at once.
TEST_F(Icon_test, AFifoInPlaceOfACacheFileIsRefusedWithoutWaiting)
{
    const std::string fifo = scratch("fifo.bitm");
    // mkfifo fails on an existing name, so a FIFO left by an earlier run has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A blocking open of a FIFO for reading waits until a writer appears. The read therefore runs
    // in a child with a time limit, so that a hang fails this case and does not stop the whole
    // run. The child answers 0 for a refusal.
    const int answer = run_in_child_with_timeout(5, [&fifo] {
        Mes_print_capture quiet;
        Zor_icon_cache cache;
        return cache.read_from_file(fifo.c_str(), false, true, true) ? 1 : 0;
    });
    EXPECT_EQ(answer, 0);
}

namespace {

// A version-0 file: image header, references, 1-bit rows of 12 bytes for
// an image of 2 x 1 cells.
std::vector<uint8_t> version_0_file(int32_t last_index)
{
    // There is no magic, version or name in front, so the header starts at byte 0. Its width of 96
    // pixels is two cells of 48, and 96 / 8 gives the 12 bytes of a row.
    std::vector<uint8_t> bytes;
    for (int32_t v : {last_index, 48, 48, 0, 0, 96, 48, 0, 12, 0, 0, 0})
        put_be(bytes, v);
    // Every claimed slot gets its two-byte count, so a refusal cannot come from a file that is too
    // short: 1279 slots add 2558 bytes.
    for (int32_t s = 0; s < last_index; ++s)
        put_be(bytes, 1, 2);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 12; ++x)
            bytes.push_back(x == 0 && y == 0 ? 0x01 : 0x00);
    return bytes;
}

}  // namespace

TEST_F(Icon_test, VersionZeroFilesAreReadUpTo1279Slots)
{
    Zor_icon_cache& cache = ima_icon_caches()[7];
    // 1279 is the highest count accepted, one below the 80 * 16 = 1280 cells of a first grid. The
    // image has only 96 / 48 = 2 cells, so the count then drops to 2.
    write_bytes(scratch("old.bitm"), version_0_file(1279));
    ASSERT_TRUE(cache.read_from_file(scratch("old.bitm").c_str(), false, true, false));
    EXPECT_EQ(cache.last_index, 2);  // limited to the cells of the image
    EXPECT_EQ(cache.Zor_bitmap::w, 96);
    // The 1-bit pixels of the file are widened to depth 8 while reading.
    EXPECT_EQ(cache.depth, 8);
    EXPECT_EQ(cache.version->version, 0);
    // One slot more is refused. The cache still held two slots from the read before, and the
    // failure must not keep them.
    write_bytes(scratch("old.bitm"), version_0_file(1280));
    EXPECT_FALSE(cache.read_from_file(scratch("old.bitm").c_str(), false, true, false));
    EXPECT_EQ(cache.last_index, 0);
}

TEST_F(Icon_test, NewerVersionsAreRefusedWithTheVersionsNamed)
{
    std::vector<uint8_t> bytes;
    // Every field must have exactly ten characters, because the copy takes field + 10 without
    // looking for an end.
    for (const char* field : {"ZOR_BITMAP", "         2", "         5"})
        bytes.insert(bytes.end(), field, field + 10);
    // The file ends with the name. The messages checked below show that the version is judged
    // before the absent image header matters.
    bytes.insert(bytes.end(), {'f', 'i', 'v', 'e', 0});
    write_bytes(scratch("new.bitm"), bytes);
    Mes_print_capture out;
    Zor_icon_cache cache;
    EXPECT_FALSE(cache.read_from_file(scratch("new.bitm").c_str(), false, true, true));
    EXPECT_NE(out.text().find("Icon-Version of cache   : 2"), std::string::npos);
    EXPECT_NE(out.text().find("Icon-Version of software: 1"), std::string::npos);
    EXPECT_NE(out.text().find("cannot be opened for read access"), std::string::npos);
}

TEST_F(Icon_test, SlotCountIsLimitedToTheCellsOfTheImage)
{
    Zor_icon_cache& cache = three_icon_cache();
    // With one slot the file has a single two-byte count, which makes the insertion below easy to
    // work out.
    cache.last_index = 1;
    const std::string path = scratch("five.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));
    std::vector<uint8_t> bytes = file_bytes(path);
    // last_index 2000 with 2000 references in front of the same record.
    const std::size_t header = 35, refs = header + 48;
    // 2000 becomes 00 00 07 D0. Another 1999 counts go in behind the first one, so the references
    // match the claim and the record behind them stays readable.
    bytes[header] = 0;
    bytes[header + 1] = 0;
    bytes[header + 2] = 2000 >> 8;
    bytes[header + 3] = 2000 & 0xff;
    bytes.insert(bytes.begin() + static_cast<long>(refs) + 2, 2 * 1999, 0);
    write_bytes(path, bytes);
    Zor_icon_cache again;
    ASSERT_TRUE(again.read_from_file(path.c_str(), false, true, false));
    // The grid of 80 x 16 cells bounds the count, since a higher slot would lie outside the image.
    EXPECT_EQ(again.last_index, 1280);
    EXPECT_GE(again.capacity(), 1280);
}

TEST_F(Icon_test, HostileCacheFilesAreRefusedWithoutReadingPastTheirEnd)
{
    Zor_icon_cache& cache = three_icon_cache();
    const std::string path = scratch("good.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));
    const std::vector<uint8_t> good = file_bytes(path);
    // Each damaged file is a fresh copy of the good one with one field replaced, so a refusal
    // belongs to that field. Header word k is at 35 + 4 * k, which puts the width, word 5, at 55.
    auto with_word = [&](std::size_t at, int32_t value) {
        std::vector<uint8_t> bytes = good;
        std::vector<uint8_t> word;
        put_be(word, value);
        std::copy(word.begin(), word.end(), bytes.begin() + static_cast<long>(at));
        return bytes;
    };
    auto with_text = [&](std::size_t at, const char* field) {
        std::vector<uint8_t> bytes = good;
        // Exactly ten characters are copied without the closing zero, which would overwrite the
        // first byte of the next field.
        std::memcpy(bytes.data() + at, field, 10);
        return bytes;
    };
    // The cut at 60 falls into the image header, bytes 35 to 82, and the one at 85 into the
    // counts, bytes 83 to 88. A count of 70000 does not fit into 16 bits. 30000 does, but would
    // need 60000 bytes of references.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut in the image header", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"cut in the references", std::vector<uint8_t>(good.begin(), good.begin() + 85)},
        {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"version not a number", with_text(10, "       1x2")},
        {"version zero", with_text(10, "         0")},
        {"negative version", with_text(10, "        -1")},
        {"length zero", with_text(20, "         0")},
        {"length beyond the file", with_text(20, "1999999999")},
        {"negative slot count", with_word(35, -1)},
        {"slot count beyond 16 bits", with_word(35, 70000)},
        {"references beyond the file", with_word(35, 30000)},
        {"icon width zero", with_word(39, 0)},
        {"icon height zero", with_word(43, 0)},
        {"negative width", with_word(55, -48)},
        {"record type length", with_word(89, 1000)},
        {"record width huge", with_word(97, 0x7fffffff)},
    };
    for (const Case& c : cases) {
        write_bytes(path, c.bytes);
        // A new cache for every input keeps the outcome of one case out of the next.
        Zor_icon_cache target;
        EXPECT_FALSE(target.read_from_file(path.c_str(), false, true, false)) << c.what;
        EXPECT_EQ(target.last_index, 0) << c.what;
        EXPECT_EQ(target.fp, -1) << c.what;
    }
}

TEST_F(Icon_test, MergedIconsAreReadWithTheExtensionAppended)
{
    Zor_icon_cache& cache = three_icon_cache();
    ASSERT_TRUE(cache.write_to_file(scratch("other.bitm").c_str(), false));
    EXPECT_TRUE(Zor_icon_cache::read_merged_icons(scratch("other").c_str()));
    EXPECT_EQ(ima_merged_icons().last_index, 3);
    // Merging copies icon 2 into a free slot of cache 0 and remembers it.
    std::vector<int16_t> map(3, 0);
    // The map has one entry for each merged icon, at icon number - 1, and 0 means not placed yet.
    // The first use copies the icon and starts its count at 1.
    const int16_t placed = Zor_icon_cache::merge_icon(2, map);
    EXPECT_GT(placed, 0);
    EXPECT_EQ(map[1], placed);
    EXPECT_EQ(ima_icon_caches()[0].reference[placed - 1], 1);
    // The negative answer is a reference to the slot already taken: no second copy is made, and
    // the count goes from 1 to 2.
    EXPECT_EQ(Zor_icon_cache::relink_icon(2, map), -placed);
    EXPECT_EQ(ima_icon_caches()[0].reference[placed - 1], 2);
    EXPECT_TRUE(same_pixels(*ima_icon_caches()[0].get_icon(placed)->bitmap, Icon_test_access::icon(24, 24, 2)));
}

TEST_F(Icon_test, BitmFilesAreReadThroughTheIconCache)
{
    Zor_icon_cache& cache = three_icon_cache();
    const std::string path = scratch("picture.bitm");
    ASSERT_TRUE(cache.write_to_file(path.c_str(), false));
    Zor_bitmap image;
    ASSERT_TRUE(image.read_bitmap_file(path.c_str()));
    // The result is the whole grid, 80 * 48 by 16 * 48 pixels, and not a single icon.
    EXPECT_EQ(image.w, 3840);
    EXPECT_EQ(image.h, 768);
    EXPECT_EQ(ima_props.get_icon_width(), 24);  // put back after the read
    write_bytes(scratch("text.bitm"), {'n', 'o'});
    EXPECT_FALSE(image.read_bitmap_file(scratch("text.bitm").c_str()));
}
