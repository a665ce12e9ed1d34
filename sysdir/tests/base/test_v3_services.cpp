// The hash table and wildcard match, build identification, byte buffers,
// logical names and the source-version list.

#include "v3_base/v3_buffer.h"
#include "v3_base/v3_build_id.h"
#include "v3_base/v3_hash.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises the small services one by one: hash table, wildcard match, build identification, byte
// buffers, file names, source versions and the dialog. The hash tests use this entry with the
// three callbacks below, which compare, find the key and hash. Several services keep their state
// for the whole process, such as the stored arguments, the output descriptor and the installed
// dialog, so those tests set it first and put it back at the end.
struct Named {
    int32_t number;
};
// Equal answers 0, as with strcmp; a truth value the other way round would make every lookup miss.
int compare_number(void* entry, void* key) { return static_cast<Named*>(entry)->number == *static_cast<int32_t*>(key) ? 0 : 1; }
// The key lies inside the entry, so an entry must stay alive and keep its number as long as it is
// in a table.
void* key_of_number(void* entry) { return &static_cast<Named*>(entry)->number; }
// The number itself is the hash and may be negative, so the table has to bring it into the bucket
// range itself.
int32_t hash_number(void* key) { return *static_cast<int32_t*>(key); }

TEST(V3_hash, GrowsFourfoldAfterFourEntriesABucket)
{
    v3_hash_table table;
    {
        Mes_print_capture capture;
        // A size of 0 is reported but not fatal: the table falls back to 10 buckets and can be
        // used.
        hash_init(&table, 0, compare_number, key_of_number, hash_number, true, true);
        EXPECT_EQ(capture.text(), " size must be > 0 \n");
    }
    EXPECT_EQ(table.bucket_count, 10);
    int32_t absent = 3;
    EXPECT_EQ(hash_find(&table, &absent), nullptr);

    // The vector has its full size from the start, because the table keeps pointers to its
    // elements and growth would move them.
    std::vector<Named> entries(41);
    for (int i = 0; i < 41; ++i) {
        entries[static_cast<std::size_t>(i)].number = i - 20; // negative keys too
        hash_insert(&table, &entries[static_cast<std::size_t>(i)], &entries[static_cast<std::size_t>(i)].number);
        // Forty entries are four for each of 10 buckets and still fit; the 41st, at i = 40, brings
        // the growth to 40.
        EXPECT_EQ(table.bucket_count, i < 40 ? 10 : 40) << i;
    }
    for (Named& e : entries)
        EXPECT_EQ(hash_find(&table, &e.number), &e);

    // A unique table refuses a second entry with a present key.
    Named twin{5};
    hash_insert(&table, &twin, &twin.number);
    EXPECT_EQ(table.entry_count, 41);
    // Entry 25 has the number 25 - 20 = 5, the same as twin, and it is the one that stays.
    EXPECT_EQ(hash_find(&table, &twin.number), &entries[25]);

    EXPECT_TRUE(hash_remove(&table, &entries[25], &entries[25].number));
    EXPECT_FALSE(hash_remove(&table, &entries[25], &entries[25].number));
    EXPECT_EQ(hash_find(&table, &twin.number), nullptr);
    hash_destroy(&table);
}

TEST(V3_hash, TableWithoutUniqueKeepsEveryEntry)
{
    v3_hash_table table;
    hash_init(&table, 4, compare_number, key_of_number, hash_number, false, false);
    Named a{7}, b{7};
    hash_insert(&table, &a, &a.number);
    hash_insert(&table, &b, &b.number);
    EXPECT_EQ(table.entry_count, 2);
    // Even in a table that admits equal keys, this call adds nothing when the key is present.
    hash_insert_new(&table, &a, &a.number);
    EXPECT_EQ(table.entry_count, 2);
    // Both entries have the key 7, so removal has to go by the entry's address; a is still found
    // afterwards.
    EXPECT_TRUE(hash_remove(&table, &b, &b.number));
    EXPECT_EQ(hash_find(&table, &a.number), &a);
    hash_destroy(&table);
}

TEST(V3_hash, WildcardMatch)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // A star at the front or in the middle needs at least one character, so "*.bin" refuses ".bin"
    // and "a*c" refuses "ac". A star at the end also accepts none: "abc*" matches "abc", and "*"
    // the empty text.
    const Case cases[] = {
        {"deutsch.bin", "*.bin", true}, {".bin", "*.bin", false}, {"abc", "abc*", true},
        {"abcd", "abc*", true},          {"abc", "abc**", true},   {"abc", "a*c", true},
        {"ac", "a*c", false},            {"abc", "abd", false},    {"", "*", true},
        {"ab", "abc", false},            {"abc", "ab", false},     {"a.b.bin", "*.bin", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(V3_build_identification, PlatformPaddedAndDateDigits)
{
    // The platform is padded or cut to 9 places, or to 10 in the longer form, and followed by
    // year, month and day in two digits each. "Jan  5 2009" becomes 090105, its blank day digit
    // turned into 0, and an unknown month becomes 00.
    EXPECT_STREQ(build_identification_of("LINUX", "Aug 24 2010"), "LINUX    100824");
    EXPECT_STREQ(build_identification_16_of("LINUX", "Aug 24 2010"), "LINUX     100824");
    EXPECT_STREQ(build_identification_of("LINUX", "Jan  5 2009"), "LINUX    090105");
    EXPECT_STREQ(build_identification_of("ABCDEFGHIJKL", "Aug 24 2010"), "ABCDEFGHI100824");
    EXPECT_STREQ(build_identification_16_of("ABCDEFGHIJKL", "Aug 24 2010"), "ABCDEFGHIJ100824");
    EXPECT_STREQ(build_identification_of("LINUX_GNU", "Aug 24 2010"), "LINUX    100824");
    EXPECT_STREQ(build_identification_16_of("LINUX_GNU", "Aug 24 2010"), "LINUX_GNU 100824");
    EXPECT_STREQ(build_identification_of("LINUX", "Xyz 24 2010"), "LINUX    100024");

    EXPECT_EQ(std::strlen(build_identification()), 15u);
    EXPECT_EQ(std::strlen(build_identification_16()), 16u);
    EXPECT_STREQ(build_platform(), "LINUX");
    // The date begins after the 9 platform places.
    EXPECT_EQ(std::string(build_date()), std::string(build_identification() + 9));
}

TEST(V3_buffer, BigEndianNumbersAndPaddedStrings)
{
    mif_buffer_class buffer(64);
    buffer.put_int(0x01020304);
    buffer.put_short(-2);
    buffer.put_string("abc", 3);
    // The length leaves out the terminator: 3 takes 4 bytes and 7 takes 8, filled with zeros. With
    // the int and the short that makes 4 + 2 + 4 + 8 = 18.
    buffer.put_string("abcd", 7);
    const unsigned char expected[] = {1, 2, 3, 4, 0xff, 0xfe, 'a', 'b', 'c', 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0};
    ASSERT_EQ(buffer.get_position(), static_cast<int32_t>(sizeof expected));
    EXPECT_EQ(std::memcmp(buffer.get_block(), expected, sizeof expected), 0);

    mif_buffer_class reader(reinterpret_cast<char*>(const_cast<unsigned char*>(expected)), sizeof expected);
    EXPECT_EQ(reader.read_int(), 0x01020304);
    EXPECT_EQ(reader.get_ushort(), 0xfffe);
    // Goes back two bytes, so the same 0xfffe is read once as 65534 and once as -2.
    reader.unget_short();
    EXPECT_EQ(reader.get_short(), -2);
    char small[4];
    int32_t count = 0;
    EXPECT_TRUE(reader.get_string(small, 4, &count));
    EXPECT_STREQ(small, "abc");
    // "abcd" needs five bytes with its terminator and the target has four, so the call answers
    // false.
    EXPECT_FALSE(reader.get_string(small, 4, &count));
    // Reads never pass the end.
    reader.move(1000);
    EXPECT_EQ(reader.free_bytes(), 0);
    EXPECT_EQ(reader.read_int(), 0);
    // A move is held at both ends, and a read at the end gives 0.
    reader.move(-1000);
    EXPECT_EQ(reader.get_position(), 0);
}

TEST(V3_buffer, PlainBufferOverflowIsFatal)
{
    EXPECT_EXIT(
        {
            mif_buffer_class buffer(4);
            buffer.put_int(1);
            buffer.put_int(2);
        },
        testing::ExitedWithCode(3), "");
}

TEST(V3_buffer, FileBufferFlushesWhenFull)
{
    char path[] = "/tmp/v3bufXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    v3_fil_output_fd = fd;
    {
        v3_fil_buffer_class buffer(8);
        // Two ints fill the 8 bytes, so five of them need two full flushes; flush_rest writes the
        // last 4 of the 20 bytes.
        for (int i = 0; i < 5; ++i)
            buffer.put_int(i);
        buffer.flush_rest();
        EXPECT_EQ(buffer.bytes_written(), 20);
    }
    // The descriptor is shared by all file buffers, so it is taken back before the file is closed.
    v3_fil_output_fd = -1;
    EXPECT_EQ(lseek(fd, 0, SEEK_END), 20);
    close(fd);
    unlink(path);
    EXPECT_FALSE(fil_write_error);
}

TEST(V3_names, LogicalNamesResolve)
{
    setenv("HOME", "/home/u", 1);
    static const char* const args[] = {"/opt/v3/bin/portex_exe"};
    v3_store_arguments(1, args);
    V3_logical_dirs& dirs = v3_logical_dirs();
    dirs.plus = "/plus";
    // This directory is itself a logical name and is resolved in turn: ^a.sym becomes
    // #symbols/a.sym and then /opt/v3/bin/symbols/a.sym.
    dirs.symbols = "#symbols";
    // Drives are counted from a = 0, so 3 is d, and the letter's case makes no difference.
    dirs.drive[3] = "/mnt/d";
    struct Case {
        const char* name;
        const char* resolved;
    };
    const Case cases[] = {
        {"~/m.top", "/home/u/m.top"},   {"+m.top", "/plus/m.top"},     {"+/m.top", "/plus/m.top"},
        {"#languages", "/opt/v3/bin/languages"}, {"^a.sym", "/opt/v3/bin/symbols/a.sym"},
        {"d:m.top", "/mnt/d/m.top"},    {"D:/m.top", "/mnt/d/m.top"},   {"plain\\m.top", "plain/m.top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v3_resolve_filename(std::string(c.name)), c.resolved) << c.name;
    // Longer names are cut to 255 characters without an error.
    EXPECT_EQ(v3_resolve_filename(std::string(300, 'a')).size(), 255u);
    EXPECT_TRUE(v3_is_logical_path("#x"));
    EXPECT_FALSE(v3_is_logical_path("x"));
    EXPECT_EQ(v3_installation_dir(), "/opt/v3/bin/");
    v3_store_arguments(0, nullptr);
}

TEST(V3_versions, ListIsNewestFirstApartFromTheSystemList)
{
    static int identity;
    // Sources register themselves as well, so the list is not empty here and only the growth by
    // two can be checked.
    const std::size_t before = v3_source_version_texts().size();
    v3_register_source_version(&identity, "a.cpp", "Aug 24 2010", "10:00:00");
    v3_register_source_version(&identity, "b.cpp", "Aug 25 2010", "11:00:00");
    const std::vector<std::string> list = v3_source_version_texts();
    ASSERT_EQ(list.size(), before + 2);
    EXPECT_EQ(list[0], "b.cpp:Aug 25 2010:11:00:00");
    EXPECT_EQ(list[1], "a.cpp:Aug 24 2010:10:00:00");
    // The V3 sources stamp themselves.
    bool hash_unit = false;
    for (const std::string& entry : list)
        hash_unit |= entry.rfind("s_v3_hash:", 0) == 0;
    EXPECT_TRUE(hash_unit);
}

} // namespace

#include "v3_base/v3_dialog.h"

namespace {

TEST(V3_dialog_seam, TheBatchAnswersArePrintedAndMinusOne)
{
    Mes_print_capture capture;
    EXPECT_EQ(v3_dialog().confirm("Save?"), -1);
    EXPECT_EQ(v3_dialog().message("Note"), -1);
    EXPECT_EQ(v3_dialog().ask_choice("Which?"), -1);
    EXPECT_EQ(v3_dialog().ask_file_name("Name:", 'r'), "");
    // The question for a file name is missing from the output: it answers an empty name without
    // printing.
    EXPECT_EQ(capture.text(), "Save?\nNote\nWhich?\n");
    EXPECT_EQ(v3_confirm_text("short", "file"), "%% short : %file");
    const std::string long_text(170, 'x');
    // Long texts are split into pieces of 80 characters, here 80 + 80 + 10, and the whole result
    // is cut at 1024.
    EXPECT_EQ(v3_confirm_text(long_text, "f"),
              "%% " + std::string(80, 'x') + " % " + std::string(80, 'x') + " % " + std::string(10, 'x') + " : %f");
    EXPECT_EQ(v3_confirm_text(std::string(2000, 'y'), "f").size(), 1024u);
    // An installed dialog takes the calls; null puts the batch one back.
    struct Answering : V3_dialog {
        int confirm(const std::string&) override { return 2; }
    } answering;
    v3_install_dialog(&answering, "test");
    EXPECT_EQ(v3_dialog_confirm_with_text("a", "b"), 2);
    // The dialog is a local object, so it has to be taken out before the test ends or later calls
    // would reach a dead one.
    v3_install_dialog(nullptr, "test");
    EXPECT_EQ(v3_dialog().confirm("again"), -1);
}

} // namespace
