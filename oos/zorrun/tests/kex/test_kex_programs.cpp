// KEX programs with their expected output: every programs/<name>.kex is
// run with the programs folder as its argument, and its output followed by
// "status <n>" must equal programs/<name>.out. The folder's path is left
// out of the output, so error lines read "*** <name>.kex --- line ...".

#include "kex/kex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path programs = fs::path(ZOR_TEST_DATA) / "programs";

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string run_program(const fs::path& program)
{
    std::string dir = programs.string();
    std::string path = program.string();
    const char* argv[] = {path.c_str(), dir.c_str()};
    testing::internal::CaptureStdout();
    int status = kex_kex(path.c_str(), 2, argv);
    std::string out = testing::internal::GetCapturedStdout();
    out += "status " + std::to_string(status) + "\n";
    for (std::size_t at; (at = out.find(dir + "/")) != std::string::npos;)
        out.erase(at, dir.size() + 1);
    return out;
}

class KexPrograms : public testing::TestWithParam<std::string> {};

TEST_P(KexPrograms, OutputMatches)
{
    setenv("KEX_TEST_VALUE", "hello", 1);
    fs::path program = programs / (GetParam() + ".kex");
    fs::path expected = programs / (GetParam() + ".out");
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(run_program(program), read(expected));
}

std::vector<std::string> program_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(programs))
        if (entry.path().extension() == ".kex" && fs::exists(fs::path(entry.path()).replace_extension(".out")))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Programs, KexPrograms, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
