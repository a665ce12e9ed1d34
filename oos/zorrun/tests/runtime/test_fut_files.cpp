/*
 * Runs the file functions on real files, mostly in a scratch directory per test, and checks
 * contents, modes, left-over names and printed messages. Messages are caught by a
 * Mes_print_capture, and failing writes are brought about by a File_size_limit that holds for its
 * scope. Several tests change state of the whole process, such as the umask, HOME, the install
 * directory, fut_debug and fut_main_argv, and must put it back for the tests that follow. Buffers
 * handed out by the read, list and text functions are freed here with delete[].
 */
#include "runtime/fut.h"
#include "runtime/fut_mapped.h"
#include "runtime/mes_print.h"
#include "scratch_dir.h"
#include "fault_injection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(FutFiles, ReadWholeFilesAndParts)
{
    Scratch_dir dir;
    const std::string path = dir / "data";
    // The explicit length keeps the zero byte in the middle; without it the string would end after
    // "ab".
    Scratch_dir::write(path, std::string("ab\0cd", 5));
    char* text = nullptr;
    int32_t length = -1;
    ASSERT_TRUE(fut_read_file(path.c_str(), &text, &length));
    EXPECT_EQ(length, 5);
    // Six bytes are compared for a length of 5: the reader adds a terminator that it does not
    // count.
    EXPECT_EQ(std::string(text, 6), std::string("ab\0cd\0", 6));
    delete[] text;

    Scratch_dir::write(dir / "empty", "");
    ASSERT_TRUE(fut_read_file((dir / "empty").c_str(), &text, &length));
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(text, "");
    delete[] text;

    // A made-up address and the length left from the last read show whether a failure resets both
    // outputs.
    text = reinterpret_cast<char*>(1);
    EXPECT_FALSE(fut_read_file((dir / "missing").c_str(), &text, &length));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);

    // The last argument goes both ways: the number of bytes wanted on the way in, the number read
    // on the way out. Offset 3 of a, b, zero, c, d gives "cd".
    int32_t part = 2;
    ASSERT_TRUE(fut_read_file_part(path.c_str(), &text, 3, &part));
    EXPECT_STREQ(text, "cd");
    delete[] text;
    // A wanted count of -1 means up to the end of the file: from offset 1 of 5 bytes that is 4.
    part = -1;
    ASSERT_TRUE(fut_read_file_part(path.c_str(), &text, 1, &part));
    EXPECT_EQ(part, 4);
    delete[] text;
    // Three requests that the 5-byte file cannot meet: no bytes at all, 2 bytes from offset 4
    // where only 1 is left, and a start at 9 behind the end.
    for (auto [offset, wanted] : {std::pair{0, 0}, std::pair{4, 2}, std::pair{9, -1}}) {
        part = wanted;
        Mes_print_capture captured;
        EXPECT_FALSE(fut_read_file_part(path.c_str(), &text, offset, &part));
        EXPECT_NE(captured.take().find("ERROR: fut_read_file_part()"), std::string::npos);
        EXPECT_EQ(text, nullptr);
    }
    EXPECT_EQ(fut_get_file_size(path.c_str()), 5);
    EXPECT_EQ(fut_get_file_size((dir / "missing").c_str()), -1);
}

TEST(FutFiles, WritesAreAtomicWithDataFileMode)
{
    Scratch_dir dir;
    const std::string path = dir / "out.txt";
    // The expected mode depends on the umask: 0666 without the bits of 022 is 0644. The old mask
    // comes back before any check that could leave the test.
    const mode_t old_mask = umask(022);
    EXPECT_TRUE(fut_write_file(path.c_str(), "first", 5));
    EXPECT_TRUE(fut_write_file(path.c_str(), "second!", 7));
    umask(old_mask);
    EXPECT_EQ(Scratch_dir::read(path), "second!");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{"out.txt"}); // no temporary left
    // This form takes the length through a pointer and writes only the first 3 of the 6
    // characters.
    const int32_t n = 3;
    EXPECT_TRUE(fut_write_file(path.c_str(), "abcdef", &n));
    EXPECT_EQ(Scratch_dir::read(path), "abc");
    EXPECT_FALSE(fut_write_file((dir / "no/such/dir").c_str(), "x", 1));
    EXPECT_FALSE(fut_write_file(path.c_str(), nullptr, 4));

    {
        // A failed write leaves the old contents in place, and no temporary.
        File_size_limit limit(4);
        // The text has 15 bytes and the limit is 4, so the write breaks off after it has begun.
        EXPECT_FALSE(fut_write_file(path.c_str(), "too long to fit", 15));
    }
    EXPECT_EQ(Scratch_dir::read(path), "abc");
    EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{"out.txt"});
}

// The memory files are written at every end of the program: bytes the file
// holds already leave it as it is (the same file, no wait for the disk).
TEST(FutFiles, AWriteIfChangedOfTheBytesTheFileHoldsLeavesItAlone)
{
    Scratch_dir dir;
    const std::string path = dir / "memory.lta";
    ASSERT_TRUE(fut_write_file_if_changed(path.c_str(), "abc", 3));
    EXPECT_EQ(Scratch_dir::read(path), "abc");
    // A replacement is a new file with a new inode number, so an equal st_ino shows that the
    // second call did not replace the file.
    struct stat first{}, again{};
    ASSERT_EQ(stat(path.c_str(), &first), 0);
    EXPECT_TRUE(fut_write_file_if_changed(path.c_str(), "abc", 3));
    ASSERT_EQ(stat(path.c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino) << "replaced";
    // Other bytes of the same length, a longer and an empty text replace it.
    for (const std::string text : {"abd", "abcd", ""}) {
        EXPECT_TRUE(fut_write_file_if_changed(path.c_str(), text.data(), static_cast<int32_t>(text.size())));
        EXPECT_EQ(Scratch_dir::read(path), text);
    }
    EXPECT_FALSE(fut_write_file_if_changed((dir / "no/such/dir").c_str(), "x", 1));
}

// A temporary file comes open on the descriptor that made it: writing goes
// to the file of that name without opening it again.
TEST(FutFiles, OpenTemporaryFilesAndDirectorySync)
{
    Scratch_dir dir;
    Zor_dynstring name;
    const int fd = fut_open_temp_file(dir.path().c_str(), "model.mod", &name);
    ASSERT_GE(fd, 0);
    // rfind with position 0 looks at the start only, so this is a test for a prefix; what follows
    // it in the name is left open.
    EXPECT_EQ(std::string(name.content()).rfind(dir / "model", 0), 0u) << name.content();
    struct stat status;
    ASSERT_EQ(fstat(fd, &status), 0);
    // A temporary file is readable by its owner only, whatever mode the finished file is to get.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(write(fd, "xy", 2), 2);
    close(fd);
    EXPECT_EQ(Scratch_dir::read(name.content()), "xy");
    // A failure gives a negative descriptor and also clears the name, which still held the file
    // made above.
    EXPECT_LT(fut_open_temp_file((dir / "missing").c_str(), "x", &name), 0);
    EXPECT_TRUE(name.is_empty());
    EXPECT_TRUE(fut_sync_directory_of((dir / "model.mod").c_str()));
    EXPECT_FALSE(fut_sync_directory_of((dir / "missing/model.mod").c_str()));
    const mode_t old_mask = umask(027);
    // 0666 without the bits of 027 is 0640: the mode that the current umask leaves to a new data
    // file.
    EXPECT_EQ(fut_data_file_mode(), 0640u);
    umask(old_mask);
}

TEST(FutFiles, RewritesKeepTheModeNewFilesFollowTheUmask)
{
    Scratch_dir dir;
    const std::string kept = dir / "private";
    Scratch_dir::write(kept, "old");
    chmod(kept.c_str(), 0600);
    Scratch_dir::write(dir / "source", "copied");
    struct Case {
        mode_t mask;
        mode_t fresh; // mode of a file that did not exist
    };
    // Each fresh mode is 0666 without the bits of the mask, for instance 0666 and 002 give 0664.
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (const Case& c : cases) {
        const mode_t old_mask = umask(c.mask);
        // The mask is in the name so that every case meets a path that does not exist yet.
        // to_string writes it in decimal: 022 gives fresh18.
        const std::string fresh = dir / ("fresh" + std::to_string(c.mask));
        const std::string copy = dir / ("copy" + std::to_string(c.mask));
        // The calls are gathered in one result so that the umask is put back before ASSERT_TRUE
        // can return from the test.
        const bool wrote = fut_write_file(fresh.c_str(), "x", 1) && fut_write_file(kept.c_str(), "new", 3) &&
                           fut_copy_file((dir / "source").c_str(), copy.c_str(), false);
        umask(old_mask);
        ASSERT_TRUE(wrote) << c.mask;
        struct stat status;
        ASSERT_EQ(stat(fresh.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, c.fresh) << c.mask;
        ASSERT_EQ(stat(copy.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, c.fresh) << c.mask;
        ASSERT_EQ(stat(kept.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u) << c.mask;
    }
    // A copy onto an existing file keeps that file's mode too.
    EXPECT_TRUE(fut_copy_file((dir / "source").c_str(), kept.c_str(), false));
    EXPECT_EQ(Scratch_dir::read(kept), "copied");
    struct stat status;
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(FutFiles, WritesThroughASymbolicLinkReplaceItsTarget)
{
    Scratch_dir dir;
    std::filesystem::create_directory(dir / "data");
    std::filesystem::create_directory(dir / "links");
    struct Case {
        const char* link;   // in "links"
        const char* points; // the link's text
        const char* target; // the file it names, under the scratch directory
    };
    // The relative link texts are resolved from the links directory, hence the "../". The chain
    // entry names another link beside it, and data/three does not exist until the write through
    // dangling makes it.
    const Case cases[] = {
        {"relative", "../data/one", "data/one"},
        {"absolute", nullptr, "data/two"},          // the absolute path of the target
        {"chain", "relative", "data/one"},          // a link to a link
        {"dangling", "../data/three", "data/three"}, // the target is made
    };
    Scratch_dir::write(dir / "data/one", "old one");
    Scratch_dir::write(dir / "data/two", "old two");
    // A mode that a fresh file would not get under the usual umask of 022, so the check further
    // down can tell a kept mode from a new one.
    chmod((dir / "data/one").c_str(), 0640);
    for (const Case& c : cases) {
        const std::string link = dir / ("links/" + std::string(c.link));
        const std::string points = c.points ? c.points : dir / c.target;
        ASSERT_EQ(symlink(points.c_str(), link.c_str()), 0) << c.link;
    }
    for (const Case& c : cases) {
        const std::string link = dir / ("links/" + std::string(c.link));
        // The text differs for each link, because relative and chain both end at data/one and the
        // second write must be told from the first.
        const std::string text = std::string("via ") + c.link;
        EXPECT_TRUE(fut_write_file(link.c_str(), text.data(), static_cast<int32_t>(text.size()))) << c.link;
        // Renaming a new file onto the link's own path would turn the link into a regular file and
        // leave the target with its old text.
        EXPECT_TRUE(fut_is_symbolic_link(link.c_str())) << c.link;
        EXPECT_EQ(Scratch_dir::read(dir / c.target), text) << c.link;
    }
    struct stat status;
    ASSERT_EQ(stat((dir / "data/one").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // A copy onto a link replaces the target as well.
    Scratch_dir::write(dir / "source", "copied");
    EXPECT_TRUE(fut_copy_file((dir / "source").c_str(), (dir / "links/absolute").c_str(), false));
    EXPECT_TRUE(fut_is_symbolic_link((dir / "links/absolute").c_str()));
    EXPECT_EQ(Scratch_dir::read(dir / "data/two"), "copied");
    // No temporary is left behind, beside the links or beside the targets.
    EXPECT_EQ(entries_of(dir / "links"), (std::set<std::string>{"relative", "absolute", "chain", "dangling"}));
    EXPECT_EQ(entries_of(dir / "data"), (std::set<std::string>{"one", "two", "three"}));
}

TEST(FutFiles, CopyRenameAndMove)
{
    Scratch_dir dir;
    const std::string a = dir / "a", b = dir / "b", c = dir / "c";
    std::string big(100000, 'q');
    // One odd byte far into the file shows up a block that is copied twice or to the wrong place,
    // which equal bytes would hide.
    big[77777] = 'X';
    Scratch_dir::write(a, big);
    EXPECT_TRUE(fut_copy_file(a.c_str(), b.c_str(), true));
    EXPECT_EQ(Scratch_dir::read(b), big);

    Mes_print_capture captured;
    EXPECT_FALSE(fut_copy_file((dir / "none").c_str(), c.c_str(), true));
    // There is no directory x either, so neither file can be opened and the message names both.
    // The call before it fails on the source alone.
    EXPECT_FALSE(fut_copy_file((dir / "none").c_str(), (dir / "x/y").c_str(), true));
    EXPECT_FALSE(fut_rename_file((dir / "none").c_str(), c.c_str(), true));
    EXPECT_EQ(captured.take(),
              "ERROR: fut_copy_file() - open '" + dir / "none" + "' failed\n"
              "ERROR: fut_copy_file() - open '" + dir / "none" + "' and '" + dir / "x/y" + "' failed\n"
              "ERROR: fut_rename_file() - read access '" + dir / "none" + "' failed\n");

    EXPECT_TRUE(fut_rename_file(b.c_str(), c.c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_EQ(Scratch_dir::read(c), big);

    // Moving a file onto itself keeps it.
    EXPECT_TRUE(fut_move_file(c.c_str(), c.c_str(), true));
    EXPECT_TRUE(fut_copy_file(c.c_str(), c.c_str(), true));
    EXPECT_EQ(Scratch_dir::read(c), big);

    EXPECT_TRUE(fut_move_file(c.c_str(), b.c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(c));
    EXPECT_EQ(Scratch_dir::read(b), big);
    // The move above took c away, so a second one has no source.
    EXPECT_FALSE(fut_move_file(c.c_str(), b.c_str(), true));
}

TEST(FutFiles, FailedCopiesLeaveNoPartialTarget)
{
    Scratch_dir dir;
    const std::string source = dir / "keep";
    const std::string precious(65536, 'p');
    Scratch_dir::write(source, precious);
    Mes_print_capture captured;
    {
        File_size_limit limit(8192); // the copy breaks off half-way
        EXPECT_FALSE(fut_copy_file(source.c_str(), (dir / "copy").c_str(), true));
    }
    // The target's directory does not exist. The source must outlive this, since it is the only
    // copy of the data.
    EXPECT_FALSE(fut_move_file(source.c_str(), (dir / "missing/keep").c_str(), true));
    const std::string out = captured.take();
    EXPECT_NE(out.find("ERROR: fut_copy_file() - write or read error (disk full, file locked..)"), std::string::npos)
        << out;
    // The message comes from fut_copy_file although a move was asked for: when the rename fails,
    // the move goes on to a copy, and that fails as well.
    EXPECT_NE(out.find("ERROR: fut_copy_file() - open '" + dir / "missing/keep" + "' failed"), std::string::npos) << out;
    EXPECT_EQ(Scratch_dir::read(source), precious);
    EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{"keep"});
}

TEST(FutFiles, MoveAcrossFileSystemsRemovesTheSourceOnlyAfterACopy)
{
    // A rename cannot cross file systems: the move copies instead.
    Scratch_dir dir;
    struct stat shm, scratch;
    // The test needs a /dev/shm that exists, can be written and lies on another device than the
    // scratch directory. With equal st_dev values a plain rename would do and the copy would not
    // be tried.
    if (stat("/dev/shm", &shm) != 0 || access("/dev/shm", W_OK) != 0 || stat(dir.path().c_str(), &scratch) != 0 ||
        shm.st_dev == scratch.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    // This file lies outside the scratch directory, so nothing removes it but the move itself. The
    // process number keeps test runs at the same time apart.
    const std::string source = "/dev/shm/zor_move_test_" + std::to_string(getpid());
    const std::string contents(65536, 'm');
    Scratch_dir::write(source, contents);
    {
        // The copy of 65536 bytes stops at 8192. The source must then still be whole and the
        // partial target gone.
        File_size_limit limit(8192);
        Mes_print_capture captured;
        EXPECT_FALSE(fut_move_file(source.c_str(), (dir / "target").c_str(), true));
    }
    EXPECT_EQ(Scratch_dir::read(source), contents);
    EXPECT_FALSE(std::filesystem::exists(dir / "target"));
    EXPECT_TRUE(fut_move_file(source.c_str(), (dir / "target").c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(Scratch_dir::read(dir / "target"), contents);
}

TEST(FutFiles, AccessTestsAndFileKinds)
{
    Scratch_dir dir;
    const std::string file = dir / "f";
    Scratch_dir::write(file, "x");
    std::filesystem::create_symlink(file, dir / "l");
    struct Case {
        std::string path;
        char mode;
        bool expected;
    };
    // Mode c asks whether a file could be made: true for a new name in an existing directory,
    // false when the directory is missing. A letter that is not known is refused even for a file
    // that exists.
    const Case cases[] = {
        {file, 'r', true}, {file, 'w', true},         {file, 'e', true},
        {dir / "new", 'c', true}, {dir / "new", 'e', false}, {dir / "no/new", 'c', false},
        {file, '?', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fut_test_access_rights(c.path.c_str(), c.mode), c.expected) << c.path << " " << c.mode;
    Mes_print_capture captured;
    EXPECT_FALSE(fut_test_access_rights("", 'r'));
    EXPECT_EQ(captured.take(),
              "ERROR: fut_test_access_rights() - specified filename is null or empty.\n");

    EXPECT_TRUE(fut_is_directory(dir.path().c_str()));
    EXPECT_TRUE(fut_is_directory((dir.path() + "/").c_str()));
    EXPECT_FALSE(fut_is_directory(file.c_str()));
    EXPECT_FALSE(fut_is_directory(""));
    EXPECT_TRUE(fut_is_symbolic_link((dir / "l").c_str()));
    EXPECT_FALSE(fut_is_symbolic_link(file.c_str()));
    struct stat status;
    EXPECT_EQ(fut_stat(file.c_str(), &status), 0);
    EXPECT_NE(fut_stat((dir / "none").c_str(), &status), 0);
    EXPECT_EQ(fut_access_function(file.c_str(), R_OK), 0);
    EXPECT_EQ(fut_access_function((dir / "none").c_str(), R_OK), -1);

    // The date comes back twice: as seconds in when, and as text in the form of ctime but without
    // its newline, which leaves 24 characters.
    std::time_t when = 0;
    const std::string date = fut_get_file_date(file.c_str(), &when);
    EXPECT_EQ(when, status.st_mtime);
    EXPECT_EQ(date.find('\n'), std::string::npos);
    EXPECT_EQ(date.size(), 24u); // "Wed Jun 30 21:49:08 1993"
}

TEST(FutFiles, LineEndConversions)
{
    Scratch_dir dir;
    const std::string unix_file = dir / "u", dos_file = dir / "d", back = dir / "b";
    // The last line has no newline on purpose: a conversion must not add one.
    Scratch_dir::write(unix_file, "one\ntwo\nthree");
    EXPECT_TRUE(fut_is_unix_file(unix_file.c_str()));
    EXPECT_TRUE(fut_unix_to_windows(unix_file.c_str(), dos_file.c_str()));
    EXPECT_EQ(Scratch_dir::read(dos_file), "one\r\ntwo\r\nthree");
    EXPECT_FALSE(fut_is_unix_file(dos_file.c_str()));
    EXPECT_TRUE(fut_unix_to_windows(dos_file.c_str(), back.c_str())); // already Windows: unchanged
    EXPECT_EQ(Scratch_dir::read(back), "one\r\ntwo\r\nthree");
    EXPECT_TRUE(fut_windows_to_unix(dos_file.c_str(), dos_file.c_str())); // in place
    EXPECT_EQ(Scratch_dir::read(dos_file), "one\ntwo\nthree");

    Scratch_dir::write(dir / "e", "");
    // An empty source counts as success but no target is written, so a caller cannot take a true
    // result to mean that the target exists.
    EXPECT_TRUE(fut_windows_to_unix((dir / "e").c_str(), (dir / "not_written").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir / "not_written"));
    Mes_print_capture captured;
    EXPECT_FALSE(fut_windows_to_unix((dir / "none").c_str(), back.c_str()));
    EXPECT_FALSE(fut_unix_to_windows((dir / "none").c_str(), back.c_str()));
    // A missing file is answered with false and no message; the text expected below holds only
    // those of the two conversions.
    EXPECT_FALSE(fut_is_unix_file((dir / "none").c_str()));
    EXPECT_EQ(captured.take(),
              "ERROR: fut_windows_to_unix_file: failed to read " + dir / "none" + "\n"
              "ERROR: fut_unix_to_windows: failed to read " + dir / "none" + "\n");

    char* out = nullptr;
    int32_t out_length = 0;
    // Of the 5 bytes both carriage returns go, the one before the newline and the lone one at the
    // end, which leaves 3.
    EXPECT_TRUE(fut_windows_to_unix_buffer("a\r\nb\r", 5, &out, &out_length));
    EXPECT_EQ(out_length, 3);
    EXPECT_STREQ(out, "a\nb");
    delete[] out;
    // A length of 0 is refused as an invalid buffer, unlike the empty file above.
    EXPECT_FALSE(fut_windows_to_unix_buffer("x", 0, &out, &out_length));
    EXPECT_EQ(captured.take(),
              "INTERNAL ERROR: fut_windows_to_unix_buffer - input buffer invalid\n");
}

TEST(FutTexts, LinesCaseAndCarriageReturns)
{
    struct Case {
        const char* text;
        int lines;
        const char* windows;
    };
    // A newline at the very end does not open another line, so the first two texts both count 2.
    // An empty text still counts as 1.
    const Case cases[] = {
        {"a\nb\n", 2, "a\r\nb\r\n"},
        {"a\nb", 2, "a\r\nb"},
        {"", 1, ""},
        {"a\r\nb\nc", 3, "a\r\nb\nc"}, // first newline already has its carriage return
        {"\n\n", 2, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fut_count_lines(c.text), c.lines) << c.text;
        Zor_dynstring windows;
        fut_convert_to_windows_text(c.text, &windows);
        EXPECT_EQ(windows, c.windows) << c.text;
    }
    // An array and not a pointer to a literal, because the text is changed in place.
    char text[] = "\ra\r\nb\r";
    fut_remove_carriage_returns(text);
    EXPECT_STREQ(text, "a\nb");
    char* lower = fut_strdup_lower("MiXeD 1");
    char* upper = fut_strdup_upper("MiXeD 1");
    EXPECT_STREQ(lower, "mixed 1");
    EXPECT_STREQ(upper, "MIXED 1");
    delete[] lower;
    delete[] upper;
    EXPECT_EQ(fut_strdup_lower(nullptr), nullptr);

    Mes_print_capture captured;
    fut_print_with_time("stamp");
    const std::string out = captured.take();
    // The text is followed by four blanks, the 24 characters of the date and a newline: 9 + 24 + 1
    // = 34.
    EXPECT_EQ(out.rfind("stamp    ", 0), 0u);
    EXPECT_EQ(out.size(), std::string("stamp    ").size() + 24 + 1);
}

TEST(FutFiles, ProgramVersionFromTheModelHeader)
{
    Scratch_dir dir;
    // The header is put together from pieces of 16, 20, 20 and 24 bytes, padded with zeros; the
    // second piece gets its last zero from the literal's own terminator. The version expected back
    // is the text at offset 40, behind the four characters " -1 " of the third piece, up to its
    // zero.
    std::string header = "01 Zor Model";
    header += std::string(4, '\0');
    header += std::string("  0 basic_V2.10\0\0\0\0", 20);
    header += std::string(" -1 LINUX    100824\0", 20);
    header += std::string("file_IO_version_0008\0\0\0\0", 24);
    Scratch_dir::write(dir / "m", header);
    Zor_dynstring version;
    EXPECT_TRUE(fut_get_file_program_version((dir / "m").c_str(), &version));
    EXPECT_EQ(version, "LINUX    100824");
    Scratch_dir::write(dir / "plain", "no header here");
    EXPECT_FALSE(fut_get_file_program_version((dir / "plain").c_str(), &version));
    EXPECT_FALSE(fut_get_file_program_version((dir / "none").c_str(), &version));
}

TEST(FutFiles, LoadedFilesAreExpandedAndTerminated)
{
    Scratch_dir dir;
    Scratch_dir::write(dir / "k.kex", "print(1);");
    // From here on a leading # in a file name stands for the scratch directory. The setting is
    // global and is cleared at the end of the test.
    fut_set_install_dir(dir.path().c_str());
    char* data = nullptr;
    {
        Zor_fut_loaded_file loaded("#/k.kex", &data);
        EXPECT_STREQ(data, "print(1);");
        EXPECT_EQ(loaded.get_file_length(), 9);
    }
    Scratch_dir::write(dir / "zero", "");
    // An empty file gives a terminated empty text, which keeps it apart from a file that cannot be
    // opened, whose data is null.
    Zor_fut_loaded_file empty((dir / "zero").c_str());
    ASSERT_NE(empty.get_data(), nullptr);
    EXPECT_STREQ(empty.get_data(), "");
    // The message about a file that cannot be opened is expected with this switch on. It shows the
    // expanded path, not the "#/none" that was passed.
    fut_debug = true;
    Mes_print_capture captured;
    Zor_fut_loaded_file missing("#/none", &data);
    fut_debug = false;
    EXPECT_EQ(captured.take(),
              "can't open " + dir / "none" + " - No such file or directory\n");
    EXPECT_EQ(data, nullptr);
    fut_set_install_dir("");
}

TEST(FutFiles, MappedFilesGiveTheirBytesBackAndReadThemAgain)
{
    Scratch_dir dir;
    const std::string path = dir / "big";
    // Several megabytes of bytes that tell their place.
    std::string bytes(std::size_t(9) << 20, '\0');
    // i * 7 alone repeats every 256 bytes, so every page of 4096 would look the same. Adding i >>
    // 12 shifts each page by one: byte 0 is 0 and byte 4096 is 1. A page that came back from a
    // neighbouring place would be noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + (i >> 12));
    Scratch_dir::write(path, bytes);
    Zor_fut_mapped_file mapped(path.c_str());
    ASSERT_NE(mapped.data(), nullptr);
    ASSERT_EQ(mapped.length(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(std::memcmp(mapped.data(), bytes.data(), bytes.size()), 0);
    EXPECT_FALSE(mapped.release_before(std::int64_t(1) << 19));  // too few to bother
    EXPECT_TRUE(mapped.release_before(std::int64_t(7) << 20));
    // An end 100 bytes behind the file's own is accepted, so a caller need not cut its position to
    // the length.
    EXPECT_TRUE(mapped.release_before(static_cast<int64_t>(bytes.size()) + 100));
    // Pages given back come from the file again.
    EXPECT_EQ(std::memcmp(mapped.data(), bytes.data(), bytes.size()), 0);

    Scratch_dir::write(dir / "empty", "");
    // An empty file gives null just as a missing one or a directory does, so null by itself does
    // not say that the file is absent.
    for (const std::string& unmappable : {dir / "empty", dir / "missing", dir.path()})
        EXPECT_EQ(Zor_fut_mapped_file(unmappable.c_str()).data(), nullptr) << unmappable;
}

TEST(FutFiles, TemporaryFilesAreMadeExclusively)
{
    Scratch_dir dir;
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        Zor_dynstring name;
        ASSERT_TRUE(fut_get_tempnam_in_dir(dir.path().c_str(), "basename", &name, true));
        // Only the first five characters of the given name are relied on: basename becomes basen
        // and then something that differs for each call.
        EXPECT_EQ(std::string(name).rfind(dir / "basen", 0), 0u) << name;
        // The name is handed out with the empty file already made, so a later call cannot be given
        // the same one.
        EXPECT_TRUE(std::filesystem::exists(name.content()));
        EXPECT_EQ(std::filesystem::file_size(name.content()), 0u);
        names.insert(name.content());
    }
    EXPECT_EQ(names.size(), 3u);
    Zor_dynstring name = fut_get_tempnam("pre");
    EXPECT_FALSE(name.is_empty());
    EXPECT_TRUE(std::filesystem::exists(name.content()));
    // This file was not asked for in the scratch directory, so the test removes it by hand.
    std::filesystem::remove(name.content());
    Zor_dynstring temp_dir;
    EXPECT_TRUE(fut_get_temp_dir(&temp_dir));
    EXPECT_TRUE(fut_get_temp_filename(&name));
    std::filesystem::remove(name.content());
    Zor_dynstring none;
    EXPECT_FALSE(fut_get_tempnam_in_dir((dir / "missing").c_str(), "x", &none, false));
    EXPECT_TRUE(none.is_empty());
}

TEST(FutFiles, ListDirectoryByPatternAndKind)
{
    Scratch_dir dir;
    Scratch_dir::write(dir / "a.txt", "");
    Scratch_dir::write(dir / "b.txt", "");
    Scratch_dir::write(dir / "c.dat", "");
    // A directory whose name matches *.txt: only the kind flags can keep it out of a list, not the
    // pattern.
    std::filesystem::create_directory(dir / "sub.txt");
    struct Case {
        const char* pattern;
        bool files_only;
        bool directories_only;
        std::set<std::string> expected;
    };
    // An empty pattern lets every name through like "*" does. The entries "." and ".." count as
    // directories and turn up when the pattern matches them. A pattern without a match is still a
    // success.
    const Case cases[] = {
        {"*.txt", false, false, {"a.txt", "b.txt", "sub.txt"}},
        {"*.txt", true, false, {"a.txt", "b.txt"}},
        {"*", false, true, {".", "..", "sub.txt"}},
        {"", true, false, {"a.txt", "b.txt", "c.dat"}},
        {"*.none", false, false, {}},
    };
    for (const Case& c : cases) {
        char** names = nullptr;
        int count = -1;
        ASSERT_TRUE(fut_list_directory(dir.path().c_str(), c.pattern, c.files_only, c.directories_only, &names, &count));
        std::set<std::string> got;
        for (int i = 0; i < count; ++i) {
            got.insert(names[i]);
            // Each name is an allocation of its own beside the array, so both have to be freed,
            // the names first.
            delete[] names[i];
        }
        delete[] names;
        EXPECT_EQ(got, c.expected) << c.pattern;
        // With no match the array is null, which delete[] accepts, so the freeing above needs no
        // special case.
        if (c.expected.empty()) {
            EXPECT_EQ(names, nullptr);
        }
    }
    char** names = nullptr;
    int count = 0;
    EXPECT_FALSE(fut_list_directory((dir / "none").c_str(), nullptr, false, false, &names, &count));
    EXPECT_FALSE(fut_list_directory("", nullptr, false, false, &names, &count));
}

TEST(FutState, EnvironmentVariablesByTheRules)
{
    Scratch_dir dir;
    const char* home = std::getenv("HOME");
    // A copy, because the pointer from getenv need not stay valid once setenv has changed HOME.
    const std::string old_home = home ? home : "";
    // HOME is the scratch directory, so "~" expands to a path that the test knows and that can be
    // written.
    setenv("HOME", dir.path().c_str(), 1);
    unsetenv("ZOR_T1");
    EXPECT_TRUE(fut_set_env("ZOR_T1", "", false, false, false, 'e'));
    EXPECT_EQ(std::getenv("ZOR_T1"), nullptr); // empty values only change existing variables
    // The variable does not exist yet and the value is not empty, so it is set. The second flag
    // asks for the expansion: "~/sub" becomes the scratch directory with "/sub".
    EXPECT_TRUE(fut_set_env("ZOR_T1", "~/sub", false, true, false, 'e'));
    EXPECT_EQ(std::string(std::getenv("ZOR_T1")), dir / "sub");

    // With check, an existing path with the access asked keeps its value, expanded.
    setenv("ZOR_T2", "~", 1);
    EXPECT_TRUE(fut_set_env("ZOR_T2", "/other", false, false, true, 'w'));
    EXPECT_EQ(std::string(std::getenv("ZOR_T2")), dir.path());
    // The first flag overrules the check: the old value names a directory that can be written, yet
    // it is replaced.
    EXPECT_TRUE(fut_set_env("ZOR_T2", "/other", true, false, true, 'w'));
    EXPECT_STREQ(std::getenv("ZOR_T2"), "/other");
    // Expanded, this names nothing that exists, so the check for mode e fails and the new value
    // takes its place although the first flag is false.
    setenv("ZOR_T3", "~/missing", 1);
    EXPECT_TRUE(fut_set_env("ZOR_T3", "/fallback", false, false, true, 'e'));
    EXPECT_STREQ(std::getenv("ZOR_T3"), "/fallback");

    Mes_print_capture captured;
    EXPECT_FALSE(fut_set_env("", "x", true, false, false, 'e'));
    EXPECT_EQ(captured.take(), "ERROR: wrong call of function fut_set_env().\n");

    EXPECT_FALSE(fut_getlogin().is_empty());
    EXPECT_FALSE(fut_gethostname().is_empty());
    EXPECT_STREQ(fut_getcwd(), fut_getcwd());
    setenv("HOME", old_home.c_str(), 1);
}

TEST(FutState, InitFindsTheProgramDirectory)
{
    Scratch_dir dir;
    // Only the bin directory is made, not prog itself: the directory is taken from the path in
    // argv[0] without a program having to be there.
    std::string program = dir / "bin/prog";
    std::filesystem::create_directory(dir / "bin");
    // The argument vector belongs to the whole program, and its entry is about to point into a
    // local string, so the old pointer must be back before the test ends.
    char* saved = fut_main_argv[0];
    fut_main_argv[0] = program.data();
    fut_init();
    char resolved[PATH_MAX];
    // The install directory is given with symbolic links resolved, and the temporary directory may
    // lie behind one, so the expected path has to be resolved too.
    ASSERT_NE(realpath((dir / "bin").c_str(), resolved), nullptr);
    EXPECT_STREQ(fut_get_install_dir(), resolved);
    fut_main_argv[0] = nullptr;
    fut_init(); // from the running executable
    EXPECT_EQ(std::filesystem::path(fut_get_install_dir()), std::filesystem::canonical("/proc/self/exe").parent_path());
    fut_main_argv[0] = saved;
    fut_set_install_dir("");
}

// Reading checks the kind first: a FIFO without a writer does not block and
// a device does not give bytes without end; regular files are read whole,
// by part and by their size.
TEST(FutFiles, ReadsRefuseFifosAndDevices)
{
    Scratch_dir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string data = dir / "data";
    Scratch_dir::write(data, "abc");
    // A read that waits on the FIFO, or takes bytes from /dev/zero without end, would hang the
    // whole test program; in a child it runs into the limit of 20 and fails this test alone. The
    // outcome comes back as one number.
    const int status = run_in_child_with_timeout(20, [&] {
        int refused = 0;
        for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path()}) {
            char* text = nullptr;
            int32_t length = 0;
            const bool read = fut_read_file(path.c_str(), &text, &length);
            delete[] text;
            char* loaded = nullptr;
            Zor_fut_loaded_file file(path.c_str(), &loaded);
            // Nor is any of them read by its size.
            char* part = nullptr;
            int32_t wanted = 1;
            Mes_print_capture quiet;
            const bool sized = fut_get_file_size(path.c_str()) >= 0 ||
                               fut_read_file_part(path.c_str(), &part, 0, &wanted);
            delete[] part;
            // A path counts only if each way in refuses it: the whole read, the loaded file, the
            // size and the part.
            refused += !read && loaded == nullptr && !sized;
        }
        char* text = nullptr;
        int32_t length = 0;
        const bool regular = fut_read_file(data.c_str(), &text, &length) && length == 3 && std::string(text) == "abc";
        delete[] text;
        return refused * 2 + (regular ? 1 : 0);
    });
    // Three refused paths give 3 * 2 = 6, and the regular file that is still read adds 1.
    EXPECT_EQ(status, 7);
}
