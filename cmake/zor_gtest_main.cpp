// The main of every GoogleTest program. Every run of a program gets a
// scratch directory of its own, made new under the TMPDIR it starts with:
// CTest runs each case as a process of its own and the whole program beside
// them, all with the same TMPDIR, and no two of them ever share a
// directory. The run's directory is the working directory, the TMPDIR and
// (a home inside it) the HOME from the start, so that what environments and
// suites set up before the first case stays there too; each case then gets
// a sub-directory of its own, with a HOME of its own inside, as its working
// directory and TMPDIR.
//
// A run that passed leaves nothing behind (its process may keep paths into
// an earlier case's directory until it ends); a failed run keeps its
// directories and says where. Without TMPDIR (a program started by hand)
// the run's directory is a new one under /tmp.
//
// Listing the cases makes no directory; the child process of a death test
// stays in the directory of its case.
//
// ZOR_GUI_KEEP_DIR, unless set, becomes the build's folder for the
// screenshots of failed comparisons (the graphical harness reads it).

#include <gtest/gtest.h>

#include "zor_test_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Makes `dir` (with a home inside) the working directory, TMPDIR and HOME.
bool enter(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir / "home", ec);
    if (!ec)
        fs::current_path(dir, ec);
    if (ec)
        return false;
    ::setenv("TMPDIR", dir.c_str(), 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);
    return true;
}

class Scratch_per_test : public ::testing::EmptyTestEventListener {
public:
    explicit Scratch_per_test(fs::path base) : base_(std::move(base)) {}

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::string leaf = std::string(info.test_suite_name()) + "." + info.name();
        // Parameterised names carry slashes.
        for (char& c : leaf)
            if (c == '/')
                c = '_';
        current_ = base_ / leaf;
        if (!enter(current_))
            ADD_FAILURE() << "no scratch directory " << current_;
    }

private:
    fs::path base_;
    fs::path current_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("ZOR_GUI_KEEP_DIR", ZOR_GUI_KEEP_DIR, 0);
    // The child of a death test goes on in the directory of its case.
    if (GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty())
        return RUN_ALL_TESTS();

    const char* tmp = std::getenv("TMPDIR");
    const bool given = tmp != nullptr && *tmp != '\0';
    const fs::path parent = given ? fs::absolute(tmp) : fs::path("/tmp");
    std::string pattern = (parent / (given ? "run.XXXXXX" : "zor_tests.XXXXXX")).string();
    // Open to the other users that cases run programs as (reservations
    // between two logins): what cases write is no secret.
    if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0 || !enter(pattern)) {
        std::cerr << "no scratch directory under " << parent << "\n";
        return 1;
    }
    const fs::path base = pattern;
    if (!given)
        std::cerr << "scratch directories in " << base.string() << "\n";

    ::testing::UnitTest::GetInstance()->listeners().Append(new Scratch_per_test(base));
    const int status = RUN_ALL_TESTS();

    std::error_code ignored;
    fs::current_path(parent, ignored);
    if (status != 0)
        std::cerr << "the scratch directories of the run are kept in " << base.string() << "\n";
    else
        fs::remove_all(base, ignored);
    return status;
}
