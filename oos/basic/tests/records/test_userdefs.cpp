// User-defined actions and object types end to end: KEX programs that
// define them from their script forms, save their files and read them back
// in a process that never saw them, and models that carry definitions
// already installed. Each step runs the runner in a process of its own, in
// one scratch directory, so that the later steps read what the earlier
// ones wrote; its output must equal programs/userdefs/<step>.out.

#include "zor_test_paths.h"
#include "rec_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void run_steps(const std::vector<std::string>& steps)
{
    const fs::path folder = fs::path(ZOR_TEST_DATA) / "programs" / "userdefs";
    const fs::path scratch = fs::current_path() / ("userdefs_" + steps.front());
    fs::remove_all(scratch);
    fs::create_directories(scratch / "system");
    fs::create_directories(scratch / "user");
    const fs::path here = fs::current_path();
    fs::current_path(scratch);
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        const Rec_run run = rec_run_program(
            {"-config_dir", "system", "-config_dir_user", "user", (folder / (step + ".kex")).string()});
        EXPECT_EQ(run.output, rec_file((folder / (step + ".out")).string()));
    }
    fs::current_path(here);
}

TEST(User_definitions, AnActionDefinedAndSavedReadsBackInAnotherProcess)
{
    run_steps({"define_uda", "read_uda"});
}

TEST(User_definitions, AnObjectTypeDefinedAndSavedReadsBackAndMakesInstances)
{
    run_steps({"define_udot", "read_udot"});
}

TEST(User_definitions, AModelNeverSilentlyReplacesAnInstalledAction)
{
    run_steps({"embedded_uda"});
}

TEST(User_definitions, AModelCarriesTheTypesThatLiveOnlyInModelsEachAfterThoseItUsesAndOnce)
{
    run_steps({"internal_udots", "read_internal_udots"});
}

}  // namespace
