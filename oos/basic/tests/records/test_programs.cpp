// KEX programs with their expected output: every programs/<name>.kex runs
// in the runner, in a process and scratch directory of its own with
// configuration directories of its own; its output followed by
// "status <n>" must equal programs/<name>.out.

#include "zor_test_paths.h"
#include "rec_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string programs_folder()
{
    return std::string(ZOR_TEST_DATA) + "/programs";
}

class Record_programs : public testing::TestWithParam<std::string> {};

TEST_P(Record_programs, OutputMatches)
{
    const fs::path program = fs::path(programs_folder()) / (GetParam() + ".kex");
    const fs::path expected = fs::path(programs_folder()) / (GetParam() + ".out");
    for (const char* d : {"system", "user"}) {
        fs::remove_all(d);
        fs::create_directories(d);
    }
    const Rec_run run = rec_run_program({"-config_dir", "system", "-config_dir_user", "user", program.string()});
    EXPECT_EQ(run.output, rec_file(expected.string()));
}

std::vector<std::string> program_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(programs_folder()))
        if (entry.path().extension() == ".kex" && fs::exists(fs::path(entry.path()).replace_extension(".out")))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Basic, Record_programs, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
