// The main of every GoogleTest program. Each test case gets a scratch
// directory of its own under the TMPDIR the program starts with, made its
// working directory and its TMPDIR: cases that run at the same time (one
// process each under CTest) never see one another's files.
//
// Without TMPDIR the cases run where the program was started.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class Scratch_per_test : public ::testing::EmptyTestEventListener {
public:
    explicit Scratch_per_test(std::filesystem::path base) : base_(std::move(base)) {}

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::string leaf = std::string(info.test_suite_name()) + "." + info.name();
        // Parameterised names carry slashes.
        for (char& c : leaf)
            if (c == '/')
                c = '_';
        const std::filesystem::path dir = base_ / leaf;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::filesystem::current_path(dir, ec);
        if (ec) {
            ADD_FAILURE() << "no scratch directory " << dir << ": " << ec.message();
            return;
        }
        ::setenv("TMPDIR", dir.c_str(), 1);
    }

private:
    std::filesystem::path base_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
        ::testing::UnitTest::GetInstance()->listeners().Append(
            new Scratch_per_test(std::filesystem::absolute(tmp)));
    return RUN_ALL_TESTS();
}
