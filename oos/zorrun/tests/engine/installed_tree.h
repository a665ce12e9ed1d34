#pragma once

// An installation made by `cmake --install` of the build into the case's
// scratch directory, and the installed engine run from it: what the
// installation ships is tried where a user meets it. The tree goes with
// the case (its program is large).

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class Installed_tree : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The installed engine in batch mode with these arguments, its system
    // configuration in the scratch directory.
    Engine_result run_batch(const std::vector<std::string>& arguments);
    // The command line of the installed engine: the program, then the
    // scratch system configuration, then the arguments.
    std::vector<std::string> engine_line(const std::vector<std::string>& arguments) const;
    // Every file of the installation with its size and modification time.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> listing() const;
    // The installation directory ("#").
    std::filesystem::path home() const { return prefix_ / "lib/zor"; }

private:
    std::filesystem::path prefix_;
};
