// The plot frame, the plot hooks and the sending of a plot file to the
// installation's plot command.

#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"

#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

TEST(PlotSupport, TheCommandGetsTheBaseNameTheExtensionInCapitalsAndTheFrameForCgmAndPictures)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* arguments;
        Words expected;
    };
    // The argument text is split at blanks and tabs, with those at the ends dropped, so "  -n
    // 2\tcolour " becomes three words and an empty text adds none. The frame goes in with six
    // decimals, for "cgm" in small letters as well as "PFF" in capitals.
    const Case cases[] = {
        {"/tmp/out/plan.cgm", "cgm", "laser1", {"/tmp/out/plan", "CGM", "297.000000", "210.000000", "laser1"}},
        {"/tmp/out/plan.PFF", "PFF", "", {"/tmp/out/plan", "PFF", "297.000000", "210.000000"}},
        {"/tmp/out/plan.ps", "ps", "", {"/tmp/out/plan", "PS"}},
        {"/tmp/out/plan.hpg", "hpg", "  -n 2\tcolour ", {"/tmp/out/plan", "HPG", "-n", "2", "colour"}},
        // nothing left without the extension: the whole path
        {".ps", "ps", "", {".ps", "PS"}},
        {"ps", "ps", "", {"ps", "PS"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_plot_command_arguments(c.path, c.extension, 297, 210, c.arguments), c.expected) << c.path;
}

TEST(PlotSupport, TheCallsAroundAPlotReachThePlotViewInstalled)
{
    struct Counting : D23bs_plot_view_interface {
        int begun = 0, ended = 0;
        void plot_begin() override { ++begun; }
        void plot_end() override { ++ended; }
    } view;
    // Installing returns the view that was there before, which has to be put back because the
    // counting view is a local object.
    D23bs_plot_view_interface* before = d23bs_install_plot_view(&view, "test");
    d23bs_plot_before();
    d23bs_plot_before();
    d23bs_plot_after();
    d23bs_install_plot_view(before, "test");
    // These two calls go to the earlier view, so the counts must stay at two begun and one ended.
    // The uneven numbers also show that calls are passed on one by one, without pairing.
    d23bs_plot_before();
    d23bs_plot_after();
    EXPECT_EQ(view.begun, 2);
    EXPECT_EQ(view.ended, 1);
}

namespace {

// An installation whose plot command records its argument vector, one
// word after the other, each ended by a NUL.
class PlotCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "plot_command_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "d23bs");
        // The installation folder is process-wide, so the old one is kept for TearDown.
        saved_install = fut_get_install_dir();
        fut_set_install_dir(root.c_str());
    }
    void TearDown() override
    {
        fut_set_install_dir(saved_install.c_str());
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal doesn't throw out of
        // TearDown.
        fs::remove_all(root, ignored);
    }
    void install_recorder()
    {
        const fs::path script = root / "d23bs/plot.cmd";
        // The script writes beside itself, as $0 is its path, and renames the finished list into
        // place. Ending words with a NUL keeps blanks and line breaks inside them intact, as no
        // argument can contain a NUL. The temporary stream is closed at the end of this statement,
        // before the script is started.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.tmp\"\n"
                                 "mv \"$0.tmp\" \"$0.received\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // The words the command received, once it has ended.
    Words received(int pid)
    {
        int status = 0;
        // Waits for the child itself, so it can be called once for each pid and only from the
        // process that started it. The list is read after that, when the script has renamed it.
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(root / "d23bs/plot.cmd.received", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Words words;
        // Cuts at each NUL and drops the NUL itself; two NULs in a row give an empty word, and
        // text after the last one would be ignored.
        for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            words.push_back(text.substr(start, end - start));
        return words;
    }
    fs::path root;
    std::string saved_install;
};

}  // namespace

TEST_F(PlotCommand, ReceivesThePlotFileAsItsArgumentsWithoutAShell)
{
    install_recorder();
    // The frame and extension are set beforehand because the sending call takes only the path and
    // the extra words.
    d23bs_set_plot_frame(297, 210);
    d23bs_set_plot_extension("cgm");
    const int pid = d23bs_send_plot_file("/tmp/plots/plan.cgm", "laser1");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(received(pid), (Words{"/tmp/plots/plan", "CGM", "297.000000", "210.000000", "laser1"}));

    // A path a shell would split, expand or run stays one word, and
    // nothing of it is run.
    const fs::path trap = root / "ran";
    // Either touch would create the trap file if a shell expanded the path. The expected first
    // word is the same path less its last three characters, ".ps".
    const std::string path = "/tmp/my plots/$(touch " + trap.string() + ");`touch " + trap.string() +
                             "` 'a' \"b\" & | > * ~/x.ps";
    d23bs_set_plot_extension("ps");
    const int second = d23bs_send_plot_file(path, "");
    ASSERT_GT(second, 0);
    EXPECT_EQ(received(second), (Words{path.substr(0, path.size() - 3), "PS"}));
    EXPECT_FALSE(fs::exists(trap));
}

// No recorder is installed here, so the installation folder holds no plot.cmd; the result is -1
// and the message is compared in full.
TEST_F(PlotCommand, AMissingCommandIsReportedAndNothingStarts)
{
    d23bs_set_plot_extension("ps");
    testing::internal::CaptureStderr();
    EXPECT_EQ(d23bs_send_plot_file("/tmp/plan.ps", ""), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "The file could not be send to the printer status = -1\n");
}

TEST_F(PlotCommand, TheCommandIsTakenFromTheInstallationOnly)
{
    // a plot.cmd in the working folder is not the installation's
    const fs::path here = fs::current_path();
    // This is where a relative "d23bs/plot.cmd" would lead from the working folder. The
    // installation's own folder stays without a command.
    fs::create_directories(root / "work/d23bs");
    std::ofstream(root / "work/d23bs/plot.cmd") << "#!/bin/sh\ntouch \"$0.ran\"\n";
    fs::permissions(root / "work/d23bs/plot.cmd", fs::perms::owner_all);
    fs::current_path(root / "work");
    testing::internal::CaptureStderr();
    const int pid = d23bs_send_plot_file("/tmp/plan.ps", "");
    testing::internal::GetCapturedStderr();
    // Put back before the checks and before TearDown removes the folder the process is standing
    // in.
    fs::current_path(here);
    EXPECT_EQ(pid, -1);
    EXPECT_FALSE(fs::exists(root / "work/d23bs/plot.cmd.ran"));
}
