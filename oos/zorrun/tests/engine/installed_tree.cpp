/*
 * Installs the build under "prefix" in the scratch directory before each case and removes it
 * afterwards. SetUp fixes prefix_, on which the command lines and the listing rest, and the
 * programs run through run_program.
 */
#include "installed_tree.h"

#include <cstdlib>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

void Installed_tree::SetUp()
{
    clear_scratch();
    // The programs this case starts, by any way, have the scratch
    // directory as their home.
    ::setenv("HOME", fs::current_path().c_str(), 1);
    prefix_ = fs::current_path() / "prefix";
    // Started through env because run_program execs without searching PATH for cmake.
    const Engine_result installed = run_program(
        {"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix", prefix_.string(), "--strip"}, {}, 120);
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    ASSERT_TRUE(fs::is_regular_file(home() / "engine"));
}

void Installed_tree::TearDown()
{
    std::error_code error;
    fs::remove_all(prefix_, error);
}

std::vector<std::string> Installed_tree::engine_line(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> line{(prefix_ / "bin/engine").string(), "-config_dir", scratch_site()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

Engine_result Installed_tree::run_batch(const std::vector<std::string>& arguments)
{
    std::vector<std::string> line = engine_line({"-batch"});
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_program(line);
}

// Directories are listed too, with size 0, and symbolic links are left out, so two listings
// compare equal only if no listed entry changed size or time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Installed_tree::listing() const
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(prefix_))
        if (!e.is_symlink())
            files[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return files;
}
