// The plot writer's full buffers go to the file from a thread of their own:
// every byte arrives once and in order, and a write that fails fails the
// plot at its close as a write in the plotting thread would.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "../postscript/grs_ps_writer.h"
#include "grs/grs_drivers.h"
#include "grs/grs_postscript.h"
#include "grs_test_support.h"
#include "runtime/fut_write_behind.h"
#include "runtime/mes_print.h"
#include "write_threads_refused.h"

namespace fs = std::filesystem;

namespace {

class PlotWriterFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) / ("plot_writer_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directory(dir));
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        return found;
    }
    fs::path dir;
};

// Numbered lines, each told apart from every other, in every way the
// writer takes text: short pieces, numbers, and a piece longer than the
// buffer.
std::string write_numbered(grs_text_writer& out, int lines, int seed)
{
    std::string expected;
    for (int i = 0; i < lines; ++i) {
        const std::string head = "line " + std::to_string(seed) + ":";
        out.put(head);
        out.put_int(i, 9);
        out.put(' ');
        char number[16];
        std::snprintf(number, sizeof number, "%9d ", i);
        expected += head + number;
        if (i % 50000 == 7) {
            const std::string big((3 << 19) + i % 13, static_cast<char>('a' + i % 26));
            out.put(big);
            expected += big;
        }
        out.put('\n');
        expected += '\n';
    }
    return expected;
}

void expect_same(const std::string& written, const std::string& expected)
{
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); at += 4096)
        ASSERT_EQ(written.substr(at, 4096), expected.substr(at, 4096)) << "at byte " << at;
}

}  // namespace

// Files of many buffers one after the other through one writer (its
// writing thread made by the first and kept), with a small file between
// them that never fills a buffer, and one over an earlier file.
TEST_F(PlotWriterFiles, EveryByteArrivesOnceAndInOrder)
{
    grs_text_writer out;
    const struct {
        const char* name;
        int lines;
    } files[] = {{"a.ps", 300000}, {"small.ps", 10}, {"b.ps", 200000}, {"a.ps", 250000}};
    int seed = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = (dir / file.name).string();
        ASSERT_TRUE(out.open(path.c_str()));
        const std::string expected = write_numbered(out, file.lines, ++seed);
        ASSERT_TRUE(out.close());
        expect_same(read_file(path), expected);
    }
    EXPECT_EQ(names().size(), 3u);
}

// Writes to a full device fail, whether the bytes fit into one buffer
// (written at the close) or go through the writing thread; the writer's
// next file is written whole again.
TEST_F(PlotWriterFiles, AFullDeviceFailsThePlotAtItsClose)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    grs_text_writer out;
    for (const int lines : {10, 400000}) {
        SCOPED_TRACE(lines);
        ASSERT_TRUE(out.open("/dev/full"));
        write_numbered(out, lines, 1);
        EXPECT_FALSE(out.close());
        const std::string path = (dir / "after.ps").string();
        ASSERT_TRUE(out.open(path.c_str()));
        const std::string expected = write_numbered(out, 200000, 2);
        ASSERT_TRUE(out.close());
        expect_same(read_file(path), expected);
    }
}

// A plot of many buffers hands them to a thread of their own; where no
// thread can be made, the plotting thread writes them itself, and the file
// is the same.
TEST_F(PlotWriterFiles, FullBuffersGoThroughTheThreadOrWhereNoneCanBeMadeTheCaller)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "no thread" : "a thread");
        const Write_threads_refused refusal(refused);
        const uint64_t handed = Fut_write_behind::appends_handed();
        // A fresh writer: its thread is asked for at its first full buffer.
        grs_text_writer out;
        const std::string path = (dir / "both.ps").string();
        ASSERT_TRUE(out.open(path.c_str()));
        const std::string expected = write_numbered(out, 300000, 4);
        ASSERT_TRUE(out.close());
        expect_same(read_file(path), expected);
        const uint64_t through_thread = Fut_write_behind::appends_handed() - handed;
        if (refused)
            EXPECT_EQ(through_thread, 0u);
        else
            EXPECT_GE(through_thread, 2u);
    }
}

// The file size limit stops the writes after some megabytes, as a disk
// that fills up would: the plot fails, the file it was to replace keeps
// what it held and nothing else is left in the folder.
TEST_F(PlotWriterFiles, AWriteFailingPartWayKeepsTheEarlierFile)
{
    const std::string path = (dir / "kept.ps").string();
    {
        grs_text_writer first;
        ASSERT_TRUE(first.open(path.c_str()));
        first.put("the earlier plot\n");
        ASSERT_TRUE(first.close());
    }
    grs_text_writer out;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 5 << 19;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool opened = out.open(path.c_str());
    write_numbered(out, 400000, 3);
    const bool closed = out.close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_signal);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(closed);
    EXPECT_EQ(read_file(path), "the earlier plot\n");
    EXPECT_EQ(names(), std::vector<std::string>{"kept.ps"});
}

// The PostScript driver tells a plot that could not be written: a full
// device at its close, a place where no file can be made at its open.
TEST(PlotWriterDriver, APlotThatCannotBeWrittenIsToldSo)
{
    grs_register_drivers();
    // The device is the process's: the one before comes back however the
    // case ends.
    struct Device_back {
        grs_rec* previous = grs_set_device();
        ~Device_back()
        {
            if (previous) grs_set_device(previous->get_name());
        }
    } back;
    auto* ps = static_cast<grs_postscript_rec*>(grs_set_device("postscript"));
    ASSERT_NE(ps, nullptr);
    ps->set_logo(0);
    Mes_print_capture printed;
    if (::access("/dev/full", W_OK) == 0) {
        ASSERT_TRUE(ps->open("/dev/full", 297, 210, nullptr, 1, 0, 0, ""));
        for (int i = 0; i < 60000; ++i) {
            const Point a{1.0 + i % 200, 2.0}, b{3.0, 4.0 + i % 100};
            ps->line(&a, &b);
        }
        ps->close();
        EXPECT_NE(printed.text().find("Error: could not write the plot file /dev/full"), std::string::npos)
            << printed.text();
    }
    EXPECT_FALSE(ps->open("/proc/zor_plot.ps", 297, 210, nullptr, 1, 0, 0, ""));
}
