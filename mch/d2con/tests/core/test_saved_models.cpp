// Models saved by an earlier version: saved_models/every_kind.mod holds an
// object of every kind the module writes (made by every_kind.kex), and
// check.kex prints what a load of it gives (check.out). A change that
// breaks reading such a file, or what its constructions do once loaded,
// fails here; so does one whose writer no longer gives back what was read
// (resave.kex saves the loaded model over itself).

#include "engine_process.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path saved = fs::path(ZOR_TEST_DATA) / "saved_models";

void copy_in(const char* name)
{
    fs::copy_file(saved / name, name, fs::copy_options::overwrite_existing);
}

// What check.kex printed, without the engine's own first line.
std::string checked()
{
    copy_in("check.kex");
    const Engine_result r = run_engine({"-batch", "-start", "check.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string first = "Processing KEX file\n";
    return r.out.rfind(first, 0) == 0 ? r.out.substr(first.size()) : r.out;
}

}  // namespace

TEST(D2conSavedModels, TheCommittedModelOfEveryKindLoadsAsItWasSaved)
{
    clear_scratch();
    copy_in("every_kind.mod");
    EXPECT_EQ(checked(), read_text((saved / "check.out").string()));
}

TEST(D2conSavedModels, TheProgramThatMadeTheCommittedModelMakesOneThatLoadsTheSame)
{
    clear_scratch();
    copy_in("every_kind.kex");
    copy_in("dot.gif");
    const Engine_result made = run_engine({"-batch", "-start", "every_kind.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_EQ(checked(), read_text((saved / "check.out").string()));
}

TEST(D2conSavedModels, TheCommittedModelSavedAgainByThisVersionLoadsTheSame)
{
    clear_scratch();
    copy_in("every_kind.mod");
    copy_in("resave.kex");
    const std::string before = read_text("every_kind.mod");
    const Engine_result saved_again = run_engine({"-batch", "-start", "resave.kex"});
    ASSERT_EQ(saved_again.status, 0) << saved_again.out << saved_again.err;
    // The save really wrote the file (it carries one more history entry).
    ASSERT_TRUE(read_text("every_kind.mod") != before) << "the save left the file as it was";
    EXPECT_EQ(checked(), read_text((saved / "check.out").string()));
}
