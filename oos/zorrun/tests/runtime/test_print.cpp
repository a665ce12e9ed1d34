/*
 * Checks the print service at both ends: the bytes that reach a real descriptor, and the calls
 * that a replacement sink receives. The descriptor tests run in a forked child that reads its own
 * output back through a pipe, so the parent learns the outcome only from the exit code, where 0 is
 * success. The sink tests swap the current sink inside the test process, so each puts the previous
 * one back before it ends.
 */
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What is in the pipe right now, without waiting.
std::string drain(int fd)
{
    std::string got;
    char buffer[256];
    // An empty non-blocking pipe makes read answer -1, which ends the loop just as end of file
    // does. On a blocking descriptor this would wait as long as a writer is open.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

class Recording_sink final : public Mes_print_sink {
public:
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    void flush() override { ++flushes; }
    std::string text;
    int flushes = 0;
};

// Runs body in a child whose descriptor `stream` writes into a pipe that
// body reads without waiting (a hang ends by the alarm); answers body's
// result as the child's exit code, -1 when the child did not end normally.
template <typename Body>
int in_child_writing_to_pipe(int stream, Body body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // Text still buffered at the fork would be copied into the child, and its next flush would
    // send that text into the pipe ahead of the output under test.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The child both fills and reads the pipe, so a write larger than the pipe's free space
        // would block for ever without the alarm.
        alarm(10);
        dup2(fds[1], stream);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        // _exit runs no exit handlers and flushes no stdio buffers, so the test framework does not
        // finish a second time in the child. A body has to flush whatever it wants to read back.
        _exit(body(fds[0]));
    }
    close(fds[1]);
    int status = 0;
    const bool waited = waitpid(child, &status, 0) == child;
    close(fds[0]);
    // A child killed by the alarm has not exited normally and gives -1, which no test takes for
    // success.
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(PrintService, DefaultSinkWritesToStdoutInOrderAndFlushesOnlyWhenAsked)
{
    // Exit codes tell which step went wrong.
    EXPECT_EQ(in_child_writing_to_pipe(STDOUT_FILENO,
                                       [](int pipe_end) {
                                           // Full buffering holds these few bytes back until a
                                           // flush, so anything found in the pipe earlier would
                                           // mean that a print call flushed by itself.
                                           setvbuf(stdout, nullptr, _IOFBF, 4096);
                                           std::printf("a");
                                           mes_printf("b%d", 1);
                                           mes_write("c\0d", 3);
                                           if (!drain(pipe_end).empty())
                                               return 2;
                                           mes_flush();
                                           // The explicit length 6 keeps the zero byte and the d
                                           // after it; without it the expected string would end at
                                           // "ab1c".
                                           if (drain(pipe_end) != std::string("ab1c\0d", 6))
                                               return 3;
                                           std::fputs("e", stdout);
                                           mes_print("f");
                                           // A null text must add nothing: the pipe holds just
                                           // "ef" afterwards.
                                           mes_print(nullptr);
                                           std::fflush(stdout);
                                           return drain(pipe_end) != "ef" ? 4 : 0;
                                       }),
              0);
}

TEST(PrintService, RedirectGetsExactBytesAndAnswersThePreviousSink)
{
    Recording_sink sink;
    Mes_print_sink& previous = mes_set_print_sink(sink);
    EXPECT_EQ(&previous, &mes_stdout_sink());
    EXPECT_EQ(&mes_print_sink(), &sink);

    // Long enough to show that formatted output is not cut to a small fixed buffer.
    const std::string long_text(3000, 'x');
    // Width 5 with two decimals turns 3.14159 into " 3.14", and the left-aligned width 3 turns 7
    // into "7" and two spaces.
    mes_printf("%s|%5.2f|%-3d|%%\n", "name", 3.14159, 7);
    mes_printf("%s", long_text.c_str());
    mes_write("z\0z", 3);
    mes_write(nullptr, 0);
    mes_print("");
    mes_flush();
    EXPECT_EQ(&mes_set_print_sink(previous), &sink);

    EXPECT_EQ(sink.text, "name| 3.14|7  |%\n" + long_text + std::string("z\0z", 3));
    EXPECT_EQ(sink.flushes, 1);
    EXPECT_EQ(&mes_print_sink(), &mes_stdout_sink());
}

TEST(PrintService, NestedCapturesRestoreThePreviousSink)
{
    Recording_sink sink;
    Mes_print_sink& previous = mes_set_print_sink(sink);
    {
        Mes_print_capture outer;
        mes_print("one ");
        {
            Mes_print_capture inner;
            EXPECT_EQ(&mes_print_sink(), &inner);
            mes_printf("%d", 2);
            EXPECT_EQ(inner.text(), "2");
            EXPECT_EQ(inner.take(), "2");
            // Printed after take, this must stand alone in the text: take hands the captured "2"
            // over and leaves the capture empty but still active.
            mes_print("3");
            EXPECT_EQ(inner.text(), "3");
        }
        EXPECT_EQ(&mes_print_sink(), &outer);
        mes_print("four");
        EXPECT_EQ(outer.text(), "one four");
    }
    EXPECT_EQ(&mes_print_sink(), &sink);
    mes_print("five");
    mes_set_print_sink(previous);
    // Only "five" arrives, so captured text is not passed on to the outer sink when a capture
    // ends.
    EXPECT_EQ(sink.text, "five");
}

TEST(PrintService, ErrorStreamGoesToStderrAndIsCapturedApart)
{
    EXPECT_EQ(in_child_writing_to_pipe(STDERR_FILENO,
                                       [](int pipe_end) {
                                           Recording_sink out;
                                           mes_set_print_sink(out);
                                           mes_error_printf("Error: %s\n", "one");
                                           mes_error_print(nullptr);
                                           mes_error_print("Warning: two\n");
                                           std::fflush(stderr);
                                           if (drain(pipe_end) != "Error: one\nWarning: two\n" || !out.text.empty())
                                               return 2;
                                           {
                                               // This capture replaces the error sink alone, so
                                               // "printed" still lands in out while "caught" stays
                                               // in the capture.
                                               Mes_print_capture errors(Mes_stream::error);
                                               mes_error_print("caught");
                                               mes_print("printed");
                                               if (errors.text() != "caught" || out.text != "printed")
                                                   return 3;
                                           }
                                           mes_error_print("after");
                                           std::fflush(stderr);
                                           return drain(pipe_end) != "after" || &mes_error_sink() == &mes_print_sink() ? 4 : 0;
                                       }),
              0);
}
