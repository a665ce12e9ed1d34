// Whole-file writes: what they do to targets that are no regular files,
// to leftovers of interrupted writes, and to a target beside which no file
// can be made.

#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/fut_close_behind.h"
#include "runtime/fut_replacement.h"
#include "runtime/mes_print.h"
#include "fault_injection.h"
#include "scratch_dir.h"
#include "write_threads_refused.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

mode_t kind_of(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// The descriptors the process holds.
int open_descriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace

// A FIFO and a device node are written in place and stay what they are; a
// FIFO nobody reads is refused at once instead of waited for.
TEST(FutReplacement, SpecialTargetsAreWrittenInPlaceNeverReplaced)
{
    Scratch_dir dir;
    const std::string fifo = dir / "fifo";
    const std::string source = dir / "source";
    Scratch_dir::write(source, "copied");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_FALSE(fut_write_file(fifo.c_str(), "nobody", 6));
    EXPECT_FALSE(fut_copy_file(source.c_str(), fifo.c_str(), false));
    EXPECT_EQ(kind_of(fifo), static_cast<mode_t>(S_IFIFO));

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(fut_write_file(fifo.c_str(), "abc", 3));
    EXPECT_TRUE(fut_copy_file(source.c_str(), fifo.c_str(), false));
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 9);
    EXPECT_EQ(std::string(got, 9), "abccopied");
    close(reader);
    EXPECT_EQ(kind_of(fifo), static_cast<mode_t>(S_IFIFO));

    // A node of the full device: every write fails with "no space".
    const std::string full = dir / "full";
    if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device nodes can be made here";
    EXPECT_FALSE(fut_write_file(full.c_str(), "abcdef", 6));
    EXPECT_FALSE(fut_copy_file(source.c_str(), full.c_str(), false));
    EXPECT_EQ(kind_of(full), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(entries_of(dir.path()), (std::set<std::string>{"fifo", "full", "source"}));
}

// A write that was killed leaves its temporary file; the next write of the
// same file removes it, but not files of other names, nor one that a
// running write still holds.
TEST(FutReplacement, LeftoversOfKilledWritesAreRemovedByTheNextWrite)
{
    Scratch_dir dir;
    const std::string target = dir / "a.mod";
    Scratch_dir::write(target, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        Fut_replacement writing(target.c_str());
        const std::string part(100000, 'x');
        const bool wrote = writing.fd() >= 0 && write(writing.fd(), part.data(), part.size()) > 0;
        (void)!write(ready[1], wrote ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    std::set<std::string> names = entries_of(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string leftover = *names.begin() == "a.mod" ? *names.rbegin() : *names.begin();
    EXPECT_EQ(leftover.rfind(".a.mod.part-", 0), 0u) << leftover;
    EXPECT_EQ(Scratch_dir::read(target), "old");

    const std::string held = dir / ".a.mod.part-Held01";
    Scratch_dir::write(held, "running");
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    for (const char* other : {".a.mod.backup", ".a.mod.part-toolong", ".b.mod.part-Abc123"})
        Scratch_dir::write(dir / other, "user");

    EXPECT_TRUE(fut_write_file(target.c_str(), "new", 3));
    close(holder);
    EXPECT_EQ(Scratch_dir::read(target), "new");
    EXPECT_EQ(entries_of(dir.path()), (std::set<std::string>{"a.mod", ".a.mod.part-Held01", ".a.mod.backup",
                                                             ".a.mod.part-toolong", ".b.mod.part-Abc123"}));
}

// No file can be made beside the target: with the copy fallback it is
// written in place, and a failed write puts the old content back.
TEST(FutReplacement, InPlaceWriteRestoresTheOldContentOnFailure)
{
    Scratch_dir dir;
    Scratch_dir temp;
    const std::string target = dir / "a.mod";
    const std::string old_content(3000, 'o');
    Scratch_dir::write(target, old_content);
    setenv("TMPDIR", temp.path().c_str(), 1);
    struct Case {
        std::size_t size;
        int expected;
    };
    // Exit codes: 10 + way, 20 + result.
    for (const Case c : {Case{10000, 1}, Case{2000, 0}}) {
        const int status = run_in_read_only_directory(dir.path(), target, [&] {
            Fut_replacement out(target.c_str(), true);
            if (out.way() != Fut_replacement::Way::in_place_with_copy || out.fd() < 0)
                return 10 + static_cast<int>(out.way());
            File_size_limit limit(4096);
            const std::string bytes(c.size, 'n');
            const bool wrote = write(out.fd(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            return 20 + static_cast<int>(out.commit(wrote));
        });
        if (status == no_private_mounts)
            GTEST_SKIP() << "no private mounts here";
        EXPECT_EQ(status, 20 + c.expected) << c.size;
        EXPECT_EQ(Scratch_dir::read(target), c.expected == 0 ? std::string(c.size, 'n') : old_content) << c.size;
        EXPECT_TRUE(entries_of(temp.path()).empty()) << c.size;
        EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{"a.mod"});
    }
    unsetenv("TMPDIR");
}

namespace {

// Writes `text` through a replacement of `path` in a shared folder; the
// result of commit, or -1 when nothing could be opened.
int write_shared(const std::string& path, const std::string& text, bool copy_fallback = false)
{
    Fut_replacement out(path.c_str(), copy_fallback, Fut_replacement::Folder::shared);
    if (out.fd() < 0)
        return -1;
    const bool wrote = write(out.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return static_cast<int>(out.commit(wrote));
}

} // namespace

// Another user may plant links in a shared folder: one found there is
// refused, also one that names nothing yet; one planted after the open is
// replaced itself by the rename.
TEST(FutReplacement, InASharedFolderALinkIsRefusedNeverFollowed)
{
    Scratch_dir shared;
    Scratch_dir victim;
    const std::string profile = victim / ".profile";
    Scratch_dir::write(profile, "mine");
    const std::string planted = shared / "lockinfo.lta";
    for (const bool fallback : {false, true}) {
        for (const std::string& target : {profile, victim / "new_file"}) {
            SCOPED_TRACE(target + (fallback ? " with the copy fallback" : ""));
            std::filesystem::remove(planted);
            std::filesystem::create_symlink(target, planted);
            Fut_replacement out(planted.c_str(), fallback, Fut_replacement::Folder::shared);
            EXPECT_LT(out.fd(), 0);
            EXPECT_TRUE(out.link_refused());
            EXPECT_EQ(kind_of(planted), static_cast<mode_t>(S_IFLNK));
        }
    }
    EXPECT_EQ(Scratch_dir::read(profile), "mine");
    EXPECT_EQ(entries_of(victim.path()), std::set<std::string>{".profile"});

    std::filesystem::remove(planted);
    Scratch_dir::write(planted, "list");
    {
        Fut_replacement out(planted.c_str(), false, Fut_replacement::Folder::shared);
        ASSERT_GE(out.fd(), 0);
        std::filesystem::remove(planted);
        std::filesystem::create_symlink(profile, planted);
        ASSERT_EQ(write(out.fd(), "new list", 8), 8);
        EXPECT_EQ(out.commit(true), Fut_replacement::Result::done);
    }
    EXPECT_EQ(kind_of(planted), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(Scratch_dir::read(planted), "new list");
    EXPECT_EQ(Scratch_dir::read(profile), "mine");
    // In a folder of one's own a link stays the way to the file it names.
    EXPECT_TRUE(fut_write_file((shared / "lockinfo.lta").c_str(), "x", 1));
}

// The new content of a shared file has no name before it is complete: a
// writer killed meanwhile leaves nothing in the folder.
TEST(FutReplacement, AKilledWriteInASharedFolderLeavesNothingBehind)
{
    Scratch_dir dir;
    const std::string target = dir / ".m.mod.lck";
    Scratch_dir::write(target, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        Fut_replacement writing(target.c_str(), true, Fut_replacement::Folder::shared);
        const bool wrote = writing.fd() >= 0 && write(writing.fd(), "half", 4) == 4;
        (void)!write(ready[1], wrote ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{".m.mod.lck"});
    EXPECT_EQ(Scratch_dir::read(target), "old");
    EXPECT_EQ(write_shared(target, "new"), static_cast<int>(Fut_replacement::Result::done));
    EXPECT_EQ(Scratch_dir::read(target), "new");
    EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{".m.mod.lck"});
}

// A sticky folder keeps another user from replacing a file: one that user
// may write takes the content in place, one the user may not write stays
// as it was; no temporary file stays either way.
TEST(FutReplacement, InAStickyFolderAnotherUsersFileIsWrittenInPlaceOrLeftAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a second user needs root";
    Scratch_dir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
    struct Case {
        mode_t mode;
        int expected;
        const char* content;
    };
    for (const Case c : {Case{0666, static_cast<int>(Fut_replacement::Result::done), "theirs"},
                         Case{0644, static_cast<int>(Fut_replacement::Result::not_written), "list"}}) {
        const std::string target = dir / "lockinfo.lta";
        Scratch_dir::write(target, "list");
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
            _exit(write_shared(target, "theirs") + 10);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << c.mode;
        EXPECT_EQ(WEXITSTATUS(status), c.expected + 10) << c.mode;
        EXPECT_EQ(Scratch_dir::read(target), c.content) << c.mode;
        EXPECT_EQ(entries_of(dir.path()), std::set<std::string>{"lockinfo.lta"}) << c.mode;
    }
}

// The old content a rename takes the last name of is let go of behind the
// caller when it is large: the target holds the new content at once, a
// second name keeps the old one, and no descriptor stays open once the
// closes are done; without threads the writer closes it itself.
TEST(FutReplacement, AReplacedContentIsLetGoOfAndNoDescriptorStays)
{
    struct Case {
        const char* what;
        std::size_t size;
        bool second_name;
        bool threads;
    };
    const Case cases[] = {
        {"large", 3u << 20, false, true},
        {"large, no thread can be made", 3u << 20, false, false},
        {"large, with a second name", 3u << 20, true, true},
        {"small", 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch_dir dir;
        const std::string target = dir / "a.mod";
        const std::string second = dir / "b.mod";
        const std::string old(c.size, 'o');
        Scratch_dir::write(target, old);
        if (c.second_name) {
            ASSERT_EQ(link(target.c_str(), second.c_str()), 0);
        }
        Write_threads_refused refused(!c.threads);
        fut_wait_closes_behind();
        const int before = open_descriptors();
        for (char fill : {'a', 'b', 'c'}) {
            const std::string fresh(c.size, fill);
            ASSERT_TRUE(fut_write_file(target.c_str(), fresh.data(), static_cast<int32_t>(fresh.size())));
            EXPECT_EQ(Scratch_dir::read(target), fresh);
        }
        // Without threads the writer has closed them itself by now.
        if (!c.threads)
            EXPECT_EQ(open_descriptors(), before);
        fut_wait_closes_behind();
        EXPECT_EQ(open_descriptors(), before);
        if (c.second_name) {
            EXPECT_EQ(Scratch_dir::read(second), old);
        }
    }
}

// A child made by fork after the closing thread started has no such thread:
// it lets go of what it replaces itself, and waiting for the closes does not
// hang it.
TEST(FutReplacement, AForkedChildLetsGoOfAReplacedContentItself)
{
    Scratch_dir dir;
    const std::string target = dir / "a.mod";
    const std::string large(3u << 20, 'o');
    Scratch_dir::write(target, large);
    ASSERT_TRUE(fut_write_file(target.c_str(), large.data(), static_cast<int32_t>(large.size())));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int before = open_descriptors();
        bool ok = fut_write_file(target.c_str(), large.data(), static_cast<int32_t>(large.size()));
        fut_wait_closes_behind();
        ok = ok && open_descriptors() == before;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
