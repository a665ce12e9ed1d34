// The test runner as a program: what it refuses, what it reports and what
// it keeps across a save and a load in another process.

#include "pcl_fixture.h"

#include "file_io/his_history.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

std::string model_part(const std::string& output)
{
    std::size_t at = output.find("=== model ===");
    return at == std::string::npos ? std::string() : output.substr(at);
}

TEST(Runner, RefusesWhatItCannotReadOrDo)
{
    ASSERT_TRUE(write_file("ok.kex", "p = point_xy (1.0, 2.0)\n"));
    ASSERT_TRUE(mkdir("folder", 0755) == 0 || errno == EEXIST);
    std::remove("locked.kex");
    ASSERT_TRUE(write_file("locked.kex", "p = point_xy (1.0, 2.0)\n"));
    ASSERT_EQ(chmod("locked.kex", 0), 0);
    std::FILE* probe = std::fopen("locked.kex", "r");
    const bool root_reads_anything = probe != nullptr;
    if (probe != nullptr)
        std::fclose(probe);
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
    };
    std::vector<Case> cases = {
        {{"-nonsense", "ok.kex"}, 2},      // unknown option
        {{"missing.kex"}, 2},              // no such program
        {{"folder"}, 2},                   // a directory
        {{"-load", "missing.mod"}, 2},     // no such model
        {{"-load", "folder"}, 2},          // a directory as model
        {{"-save", "folder", "ok.kex"}, 3} // a model cannot replace a directory
    };
    if (!root_reads_anything)
        cases.push_back({{"locked.kex"}, 2});
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += a + " ";
        EXPECT_EQ(run_runner(c.arguments, "out.txt"), c.exit_code) << line << read_file("out.txt");
    }
    EXPECT_EQ(run_runner({"ok.kex"}, "out.txt"), 0);
    EXPECT_NE(read_file("out.txt").find("status 0"), std::string::npos);
    // Output that cannot be written fails the run.
    EXPECT_EQ(run_runner({"-dump", "ok.kex"}, "/dev/full"), 4);
}

// A loaded model saved back to its file names no new file in its history.
TEST(Runner, ASaveBackToTheLoadedFileNamesNoNewFile)
{
    std::remove("a.mod");
    ASSERT_TRUE(write_file("ok.kex", "p = point_xy (1.0, 2.0)\n"));
    ASSERT_EQ(run_runner({"-save", "a.mod", "ok.kex"}, "out.txt"), 0);
    ASSERT_EQ(run_runner({"-load", "a.mod", "-save", "a.mod"}, "out.txt"), 0) << read_file("out.txt");
    const std::string bytes = read_file("a.mod");
    const std::string marker = "#######";
    const std::size_t begin = bytes.find(marker);
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = bytes.find(marker, begin + marker.size());
    ASSERT_NE(end, std::string::npos);
    const std::string history =
        Zor_history::decrypt(bytes.substr(begin + marker.size(), end - begin - marker.size()));
    // Only the first save names the file.
    const std::size_t named = history.find("FILENAME: ");
    ASSERT_NE(named, std::string::npos) << history;
    EXPECT_EQ(history.find("FILENAME: ", named + 1), std::string::npos) << history;
    EXPECT_NE(history.find("[   2]"), std::string::npos) << history;
}

// A sequence parameter that stands directly in an action's list keeps its
// content across a save and a load.
TEST(Runner, ASequenceParameterSurvivesASaveAndALoad)
{
    std::remove("seq.mod");
    ASSERT_TRUE(write_file("seq.kex", "p = point_seq ({4.0, 5.0})\nname (p, \"s\")\n"));
    ASSERT_EQ(run_runner({"-save", "seq.mod", "-dump", "seq.kex"}, "session.out"), 0);
    const std::string session = model_part(read_file("session.out"));
    ASSERT_NE(session.find("point_seq(s={sx=4.0, sy=5.0})"), std::string::npos) << session;
    ASSERT_EQ(run_runner({"-load", "seq.mod", "-dump"}, "loaded.out"), 0);
    EXPECT_EQ(model_part(read_file("loaded.out")), session);
}

// In batch mode the build date is the build identification's and the
// viewport stack is an empty group.
TEST(Runner, ProgramBuildDateAndViewportStackInBatchMode)
{
    ASSERT_TRUE(write_file("program.kex", "[program.build_date] nl\n[program.list_viewport_stack] nl\n"));
    ASSERT_EQ(run_runner({"program.kex"}, "out.txt"), 0);
    EXPECT_EQ(read_file("out.txt"), "100824\n{  }\nstatus 0\n");
}

}  // namespace
