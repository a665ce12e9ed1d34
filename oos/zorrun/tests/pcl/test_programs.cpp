// KEX programs with their expected output: every programs/<name>.kex runs
// on a fresh model (the basic module, geo beside it) in batch mode; its output followed by
// "status <n>" must equal programs/<name>.out, and, where
// programs/<name>.journal exists, the journal it writes must equal that
// with every element variable written e_# (the numbers depend on the run).

#include "pcl_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class Programs : public testing::TestWithParam<std::string> {};

std::string without_numbers(const std::string& journal)
{
    std::string out;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        out += journal[i];
        bool variable = journal.compare(i, 2, "e_") == 0 && i + 2 < journal.size() && std::isdigit(static_cast<unsigned char>(journal[i + 2]));
        if (!variable)
            continue;
        out += "_#";
        for (i += 2; i + 1 < journal.size() && std::isdigit(static_cast<unsigned char>(journal[i + 1]));)
            ++i;
    }
    return out;
}

TEST_P(Programs, OutputMatches)
{
    fs::path program = fs::path(programs_folder()) / (GetParam() + ".kex");
    fs::path expected = fs::path(programs_folder()) / (GetParam() + ".out");
    fs::path journal = fs::path(programs_folder()) / (GetParam() + ".journal");
    bool with_journal = fs::exists(journal);
    Program_run run = run_kex_file(program.string(), with_journal);
    EXPECT_EQ(run.output, read_file(expected.string()));
    if (with_journal) {
        EXPECT_EQ(without_numbers(run.journal), read_file(journal.string()));
    }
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

INSTANTIATE_TEST_SUITE_P(Pcl, Programs, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
