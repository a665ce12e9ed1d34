// The main of every GoogleTest program. Each test case gets a scratch
// directory of its own under the TMPDIR the program starts with, made its
// working directory and its TMPDIR, and a HOME of its own inside it: cases
// that run at the same time (one process each under CTest) never see one
// another's files, and nothing a case keeps under HOME (configuration,
// icon caches) reaches another.
//
// Without TMPDIR (a program started by hand) the scratch directories go
// into a new directory under /tmp, never where the program was started.
//
// ZOR_GUI_KEEP_DIR, unless set, becomes the build's folder for the
// screenshots of failed comparisons (the graphical harness reads it).

#include <gtest/gtest.h>

#include "zor_test_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

class Scratch_per_test : public ::testing::EmptyTestEventListener {
public:
    explicit Scratch_per_test(std::filesystem::path base) : base_(std::move(base)) {}

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        if (base_.empty() && !make_base())
            return;
        std::string leaf = std::string(info.test_suite_name()) + "." + info.name();
        // Parameterised names carry slashes.
        for (char& c : leaf)
            if (c == '/')
                c = '_';
        const std::filesystem::path dir = base_ / leaf;
        const std::filesystem::path home = dir / "home";
        std::error_code ec;
        std::filesystem::create_directories(home, ec);
        if (!ec)
            std::filesystem::current_path(dir, ec);
        if (ec) {
            ADD_FAILURE() << "no scratch directory " << dir << ": " << ec.message();
            return;
        }
        ::setenv("TMPDIR", dir.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
    }

private:
    // Made when the first case starts, so that listing the cases makes none.
    bool make_base()
    {
        std::string pattern = "/tmp/zor_tests.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch directory under /tmp";
            return false;
        }
        base_ = pattern;
        std::cerr << "scratch directories in " << base_.string() << "\n";
        return true;
    }

    std::filesystem::path base_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("ZOR_GUI_KEEP_DIR", ZOR_GUI_KEEP_DIR, 0);
    std::filesystem::path base;
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
        base = std::filesystem::absolute(tmp);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Scratch_per_test(base));
    return RUN_ALL_TESTS();
}
