// The session mark of a reservation: which running program holds it, told
// apart from one that ended or was killed.

#include "basic_records/s_lock_session.h"

#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Puts a mark together in the layout that own_fields() reads, closing newline included, so that a
// case can change one field and keep the others true.
std::string mark_of(const std::string& host, long pid, long long start)
{
    return "session " + host + " " + std::to_string(pid) + " " + std::to_string(start) + "\n";
}

// The fields of this process's own mark.
void own_fields(std::string& host, long& pid, long long& start)
{
    // The result goes out through references because ASSERT_EQ needs a function returning void. A
    // failed assertion leaves only this function, and the caller goes on with its zeros.
    const std::string own = basic_session_mark().content();
    char h[256] = {};
    ASSERT_EQ(std::sscanf(own.c_str(), "session %255s %ld %lld", h, &pid, &start), 3) << own;
    host = h;
}

}  // namespace

TEST(Basic_lock_sessions, AMarkRunsWhileItsProcessRunsAndAnotherComputersAlwaysCounts)
{
    std::string host;
    long pid = 0;
    long long start = 0;
    own_fields(host, pid, start);
    EXPECT_EQ(host, fut_gethostname().content());
    EXPECT_EQ(pid, static_cast<long>(getpid()));

    const pid_t child = fork();
    // _exit() keeps the child from running the exit handlers and flushing the output buffers
    // inherited from the test program.
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    // Reaping the child matters: until then its number would still belong to a zombie process.
    waitpid(child, nullptr, 0);

    // The number of a live process is not enough, since start + 1 with this process's own number
    // counts as ended. A mark of another host counts as running whatever its number.
    const struct {
        const char* name;
        std::string mark;
        bool may_run;
        bool own;
    } cases[] = {
        {"this process", basic_session_mark().content(), true, true},
        {"an ended process", mark_of(host, child, start), false, false},
        {"its number taken by another process", mark_of(host, pid, start + 1), false, false},
        {"a process of another computer", mark_of(host + "-elsewhere", 1, 0), true, false},
        {"no mark (an older program's reservation)", "", false, false},
        {"no number", "session " + host + "\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(basic_session_may_run(c.mark.c_str()), c.may_run);
        EXPECT_EQ(basic_session_is_own(c.mark.c_str()), c.own);
    }
}

TEST(Basic_lock_sessions, TheMarkIsTheCommentLineThatNamesASession)
{
    // The mark comes back with a closing newline even where the comment lacks one. "no session"
    // does not count, as the line must begin with the word.
    const struct {
        const char* comment;
        const char* mark;
    } cases[] = {
        {"reserved for write access\nsession m 12 34\n", "session m 12 34\n"},
        {"reserved for write access\nsession m 12 34", "session m 12 34\n"},
        {"reserved for write access\nno session\n", ""},
        {"reserved for write access\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        // content() may be null for an empty result, and EXPECT_STREQ treats null and "" as
        // different.
        EXPECT_STREQ(basic_session_mark_in(c.comment).content() ? basic_session_mark_in(c.comment).content() : "",
                     c.mark);
    }
}
