// The pipe link with the partner stand-in as the child: the private FIFOs,
// the framing both ways, the failed starts, hostile framing, a partner that
// dies or has gone, and the child reaped without a SIGCHLD handler.

#include "partner_fixture.h"

#include "d23bs_core/s_pipe_link.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// These tests drive the pipe functions in the test process itself, with a scripted partner as the
// child. A test starts the child under a name, exchanges messages through send and receive, closes
// the child, and then looks at result codes, the file system, the process table and the partner's
// record. Names and wait times outlive a single call, so tests close the children they start and
// put changed waits back. Records are read after the close, when the partner has ended and written
// its last lines.
std::string text_of(const std::vector<char>& data) { return std::string(data.begin(), data.end()); }

// The bytes of a length as the host writes it, in the stand-in's "raw" form.
std::string raw_length(int32_t length)
{
    // Copying the bytes keeps the host's byte order, which the framing uses. On a little-endian
    // host the length 100 becomes "64000000".
    unsigned char bytes[4];
    std::memcpy(bytes, &length, 4);
    std::string hex;
    for (unsigned char b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

bool no_child_left()
{
    // With WNOHANG waitpid answers 0 while a child is still running and a pid for a zombie, which
    // it reaps on the way. Only -1 with ECHILD means that there is no child at all, and clearing
    // errno first keeps an older value from being taken for it.
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// TMPDIR must be set in the environment, because a string cannot be built from a null pointer.
std::string tmpdir() { return std::getenv("TMPDIR"); }

}  // namespace

TEST(PipeLink, TheChildGetsPrivateFifosAndMessagesGoBothWaysFramed)
{
    // A null new action only queries the disposition. It is read before the start and after the
    // close, to show that the link reaps its child without installing a handler.
    struct sigaction before {};
    sigaction(SIGCHLD, nullptr, &before);
    ASSERT_EQ(d23bs_pipe_start_child("p", standin_program(), standin_arguments("await\nsend cad\n")), 0);
    const D23bs_pipe_child_info info = d23bs_pipe_child("p");
    ASSERT_GT(info.pid, 0);
    EXPECT_EQ(fs::path(info.folder).parent_path(), fs::path(tmpdir()));
    struct stat status {};
    ASSERT_EQ(::stat(info.folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask 07777 includes the set-id and sticky bits, so the comparison demands exactly 0700
    // and not merely the right owner bits.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::getuid());
    for (const std::string& fifo : {info.first_fifo, info.second_fifo}) {
        ASSERT_EQ(::stat(fifo.c_str(), &status), 0) << fifo;
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << fifo;
        EXPECT_EQ(status.st_mode & 07777, 0600u) << fifo;
        EXPECT_EQ(fs::path(fifo).parent_path(), fs::path(info.folder));
    }

    // The length counts the terminating zero: five letters and the zero make 6. The record shows
    // that zero as \0, and the answer "cad" likewise arrives as 4 bytes.
    EXPECT_EQ(d23bs_pipe_send("p", "hello", 6), 0);
    std::vector<char> answer;
    ASSERT_EQ(d23bs_pipe_receive("p", answer), 0);
    EXPECT_EQ(text_of(answer), std::string("cad", 4));
    EXPECT_EQ(d23bs_pipe_send("p", "ppsi ende", 10), 0);
    d23bs_pipe_close_child("p");

    EXPECT_FALSE(fs::exists(info.folder));
    EXPECT_TRUE(process_gone(info.pid)) << "the partner is reaped, not left a zombie";
    // After the close the name is no longer registered, and a lookup answers pid -1. The info
    // taken earlier is a separate copy, so its folder and pid can still be checked.
    EXPECT_EQ(d23bs_pipe_child("p").pid, -1);
    struct sigaction after {};
    sigaction(SIGCHLD, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "SIGCHLD keeps its disposition";
    EXPECT_TRUE(standin_recorded("got: hello\\0"));
    EXPECT_TRUE(standin_recorded("got: ppsi ende\\0"));
    EXPECT_TRUE(standin_recorded("end"));
}

// A message longer than the other side takes is refused whole: nothing of
// it reaches the partner, whose next message starts in step; one of the
// largest size goes through.
TEST(PipeLink, AMessageLongerThanThePartnerTakesIsNotWrittenAtAll)
{
    // The two awaits are meant for "next" and for the message of the largest size. Had any byte of
    // the refused message reached the pipe, the first await would take it for a length and the
    // record would not show "next".
    ASSERT_EQ(d23bs_pipe_start_child("p", standin_program(), standin_arguments("await\nawait\nsend cad\n")), 0);
    const std::vector<char> longest(static_cast<std::size_t>(d23bs_pipe_max_message) + 1, 'x');
    EXPECT_EQ(d23bs_pipe_send("p", longest.data(), d23bs_pipe_max_message + 1), d23bs_pipe_too_long);
    EXPECT_EQ(d23bs_pipe_send("p", "next", 5), 0);
    EXPECT_EQ(d23bs_pipe_send("p", longest.data(), d23bs_pipe_max_message), 0);
    std::vector<char> answer;
    ASSERT_EQ(d23bs_pipe_receive("p", answer), 0);
    EXPECT_EQ(text_of(answer), std::string("cad", 4));
    d23bs_pipe_close_child("p");
    EXPECT_TRUE(standin_recorded("got: next\\0"));
    EXPECT_FALSE(standin_recorded("receive failed"));
}

TEST(PipeLink, BadArgumentsAndUnknownNamesAnswerTheirCodes)
{
    std::vector<char> data;
    // No child called "x" exists, yet a null pointer or a length of 0 or -5 answers bad arguments
    // and not unknown child: the arguments are judged before the name is looked up.
    EXPECT_EQ(d23bs_pipe_send(nullptr, "a", 1), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_send("", "a", 1), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_send("x", nullptr, 1), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_send("x", "a", 0), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_send("x", "a", -5), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_send("nobody", "a", 1), d23bs_pipe_unknown_child);
    EXPECT_EQ(d23bs_pipe_receive("", data), d23bs_pipe_bad_arguments);
    EXPECT_EQ(d23bs_pipe_receive("nobody", data), d23bs_pipe_unknown_child);
    EXPECT_EQ(d23bs_pipe_start_child("", standin_program(), {}), d23bs_pipe_no_start);
    EXPECT_EQ(d23bs_pipe_start_child("x", "", {}), d23bs_pipe_no_start);
    // Closing has no result to check. These two calls require only that an unknown name and a null
    // name are tolerated.
    d23bs_pipe_close_child("nobody");
    d23bs_pipe_close_child(nullptr);
    unsetenv("TKVPIPENAME1");
    EXPECT_EQ(d23bs_pipe_open_from_environment(), d23bs_pipe_no_variable);
}

TEST(PipeLink, AStartThatFailsLeavesNoFifoNoFolderAndNoChild)
{
    std::ofstream("plain.txt") << "not a program\n";
    ::chmod("plain.txt", 0644);
    // The setter returns the previous wait, which is put back at the end for the tests that
    // follow. One second keeps the case that never opens its pipes short.
    const double wait = d23bs_pipe_set_start_wait(1.0);
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        int code;
    };
    // The codes separate two stages: a program that cannot be executed answers no start, while one
    // that runs but never opens its FIFOs answers not opened.
    const Case cases[] = {
        {(fs::current_path() / "no_such_program").string(), {}, d23bs_pipe_no_start},
        {(fs::current_path() / "plain.txt").string(), {}, d23bs_pipe_no_start},
        // Ends at once without opening its pipes.
        {"/bin/true", {"true"}, d23bs_pipe_not_opened},
        // Runs on and never opens them: the start gives up after its wait.
        {"/bin/sleep", {"sleep", "30"}, d23bs_pipe_not_opened},
    };
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(d23bs_pipe_start_child("c", c.program.c_str(), c.arguments), c.code) << c.program;
        // The limit lies far below the 30 seconds of the sleeping program, so passing it proves
        // that the start gave up by itself. The checks below then require that this child was
        // ended and reaped as well.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.program;
        EXPECT_TRUE(entries_starting(tmpdir(), "zor-pipe.").empty()) << c.program;
        EXPECT_EQ(d23bs_pipe_child("c").pid, -1) << c.program;
        EXPECT_TRUE(no_child_left()) << c.program;
    }
    d23bs_pipe_set_start_wait(wait);
}

TEST(PipeLink, HostileFramingIsRefusedBeforeAnythingIsAllocatedForIt)
{
    struct Case {
        const char* what;
        std::string raw;
        int code;
    };
    // The byte 41 after a length is one byte of data. The limit itself is accepted as a length, so
    // that case fails only when the data ends early, while one more is refused as a length. Two of
    // the four length bytes also count as a bad length, and 3 of 100 promised data bytes as the
    // end of data.
    const Case cases[] = {
        {"zero length", raw_length(0) + "41", d23bs_pipe_bad_length},
        {"negative length", raw_length(-1) + "41", d23bs_pipe_bad_length},
        {"largest length", raw_length(INT32_MAX) + "41", d23bs_pipe_bad_length},
        {"one past the limit", raw_length(d23bs_pipe_max_message + 1) + "41", d23bs_pipe_bad_length},
        {"half a length", "0a00", d23bs_pipe_bad_length},
        {"fewer bytes than promised", raw_length(100) + "414243", d23bs_pipe_end_of_data},
        {"a promise of the limit kept short", raw_length(d23bs_pipe_max_message) + "41", d23bs_pipe_end_of_data},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("record.txt");
        ASSERT_EQ(d23bs_pipe_start_child("h", standin_program(), standin_arguments("raw " + c.raw + "\nexit 0\n")), 0);
        // The buffer starts with a byte in it, to show that a failed receive empties it and leaves
        // no old content behind.
        std::vector<char> data{'x'};
        EXPECT_EQ(d23bs_pipe_receive("h", data), c.code) << c.what;
        EXPECT_TRUE(data.empty()) << c.what;
        d23bs_pipe_close_child("h");
    }
    // A message of the largest length arrives whole.
    std::filesystem::remove("record.txt");
    ASSERT_EQ(d23bs_pipe_start_child("h", standin_program(), standin_arguments("await\n")), 0);
    std::vector<char> big(static_cast<std::size_t>(d23bs_pipe_max_message), 'z');
    EXPECT_EQ(d23bs_pipe_send("h", big.data(), d23bs_pipe_max_message), 0);
    d23bs_pipe_close_child("h");
    const std::vector<std::string> record = standin_record();
    ASSERT_GE(record.size(), 2u);
    // The first record line is the start, the second the message. Its size is the 5 characters of
    // "got: " plus one for each byte sent; the data holds no zero that would be written as the
    // longer \0.
    EXPECT_EQ(record[1].size(), std::string("got: ").size() + big.size());
}

// A partner that sends part of a message and then stays silent, alive,
// no longer holds the program until it ends: the receive gives up after the
// read wait. A message sent in pieces with shorter pauses arrives whole,
// and the wait for a message that has not begun has no such limit.
TEST(PipeLink, APartOfAMessageFollowedBySilenceEndsTheReceiveAfterTheReadWait)
{
    const double previous = d23bs_pipe_set_read_wait(1.0);
    struct Case {
        const char* what;
        std::string script;
        int code;
        const char* text;  // the message that arrives, for code 0
    };
    // With a read wait of one second, the pauses of 400 milliseconds stay below the limit. The
    // late message begins only after 1500 milliseconds and still arrives, which shows that the
    // limit does not apply before the first byte.
    const Case cases[] = {
        {"half a length", "raw 0a00\nsleep 600000\n", d23bs_pipe_bad_length, ""},
        {"a length and part of its data", "raw " + raw_length(6) + "414243\nsleep 600000\n", d23bs_pipe_end_of_data,
         ""},
        {"pieces with short pauses", "raw " + raw_length(6) + "4142\nsleep 400\nraw 4344\nsleep 400\nraw 4546\n", 0,
         "ABCDEF"},
        {"a message that begins late", "sleep 1500\nsend late\n", 0, "late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(d23bs_pipe_start_child("s", standin_program(), standin_arguments(c.script)), 0);
        const auto start = std::chrono::steady_clock::now();
        std::vector<char> data;
        EXPECT_EQ(d23bs_pipe_receive("s", data), c.code);
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(waited, 10.0);
        if (c.code == 0) {
            // Going through c_str() cuts the data at its first zero, so the text compares equal
            // whether or not the partner sent a terminating zero.
            EXPECT_EQ(std::string(data.begin(), data.end()).c_str(), std::string(c.text));
        } else {
            EXPECT_TRUE(data.empty());
            // The lower bound shows that the receive really waited and did not fail at once; it is
            // slightly under the wait of one second to allow for timing differences.
            EXPECT_GE(waited, 0.9);
        }
        d23bs_pipe_close_child("s");
    }
    d23bs_pipe_set_read_wait(previous);
    EXPECT_TRUE(no_child_left());
}

TEST(PipeLink, APartnerKilledWhileTheSystemWaitsEndsTheReceive)
{
    ASSERT_EQ(d23bs_pipe_start_child("k", standin_program(), standin_arguments("kill\n")), 0);
    // The pid has to be fetched before the close, which removes the name from the register.
    const int pid = d23bs_pipe_child("k").pid;
    std::vector<char> data;
    // The partner dies without sending a byte, so the receive ends while still reading the length
    // and answers the code for a bad length, not the one for missing data.
    EXPECT_EQ(d23bs_pipe_receive("k", data), d23bs_pipe_bad_length);
    d23bs_pipe_close_child("k");
    EXPECT_TRUE(process_gone(pid));
    EXPECT_TRUE(no_child_left());
}

TEST(PipeLink, AWriteToAPartnerThatHasGoneAnswersACodeAndRaisesNoSignal)
{
    ASSERT_EQ(d23bs_pipe_start_child("g", standin_program(), standin_arguments("exit 0\n")), 0);
    // Waiting for the end of the partner makes the result certain: the pipe has no reader left
    // when the length, which goes first, is written.
    await_process_end(d23bs_pipe_child("g").pid);
    EXPECT_EQ(d23bs_pipe_send("g", "after the end", 14), d23bs_pipe_length_unwritten);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // A SIGPIPE that was only blocked would still be pending here and could strike once it is
    // unblocked, so the link must leave none behind.
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    d23bs_pipe_close_child("g");
    EXPECT_TRUE(no_child_left());
}

TEST(PipeLink, StartingUnderARegisteredNameReplacesTheChildAndItsFifos)
{
    ASSERT_EQ(d23bs_pipe_start_child("r", standin_program(), standin_arguments("")), 0);
    const D23bs_pipe_child_info first = d23bs_pipe_child("r");
    ASSERT_EQ(d23bs_pipe_start_child("r", standin_program(), standin_arguments("")), 0);
    const D23bs_pipe_child_info second = d23bs_pipe_child("r");
    EXPECT_FALSE(fs::exists(first.folder));
    EXPECT_TRUE(process_gone(first.pid));
    EXPECT_NE(second.pid, first.pid);
    EXPECT_TRUE(fs::exists(second.first_fifo));
    // Names are told apart by their first 64 characters.
    const std::string long_name(64, 'r');
    // Both names have 65 characters and differ only in the last one. The child started with the
    // ending "1" is therefore found under the ending "2".
    ASSERT_EQ(d23bs_pipe_start_child((long_name + "1").c_str(), standin_program(), standin_arguments("")), 0);
    EXPECT_GT(d23bs_pipe_child((long_name + "2").c_str()).pid, 0);
    // Two children are still running here, the second "r" and the one with the long name. One call
    // has to end both and remove their folders.
    d23bs_pipe_close_all();
    EXPECT_FALSE(fs::exists(second.folder));
    EXPECT_TRUE(entries_starting(tmpdir(), "zor-pipe.").empty());
    EXPECT_TRUE(no_child_left());
}
