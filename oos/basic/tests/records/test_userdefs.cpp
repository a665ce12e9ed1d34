// User-defined actions and object types end to end: KEX programs that
// define them from their script forms, save their files and read them back
// in a process that never saw them, and models that carry definitions
// already installed. Each step runs the runner in a process of its own, in
// one scratch directory, so that the later steps read what the earlier
// ones wrote; its output must equal programs/userdefs/<step>.out.

#include "zor_test_paths.h"
#include "rec_fixture.h"
#include "rec_userdefs.h"
#include "model_edits.h"
#include "rec_fuzz.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path run_steps(const std::vector<std::string>& steps)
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
    return scratch;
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

TEST(User_definitions, AModelCarriesAnActionThatLivesOnlyInItWithTheCopyItsResultRefersTo)
{
    run_steps({"uda_copy", "read_uda_copy"});
}

TEST(User_definitions, AModelCarriesTheActionsThatItsActionsTemplateUsesInsideALayer)
{
    run_steps({"uda_nested", "read_uda_nested"});
}

// The models the steps write, read as the model reader's fuzz target reads
// its inputs, whole, cut short and with changed bytes, and each changed
// byte held to the whole model's counts (refused with a message, or read
// whole); with REC_MODEL_SEED_DIR set they are written there as the
// target's seeds, with the damaged models the target found. (The steps' definitions have numbers of their own: a
// number met again names the definition read first.)
TEST(User_definitions, TheModelsOfTheStepsTheirCutsAndChangedBytesKeepTheModelReadersProperty)
{
    const fs::path scratch = run_steps({"uda_copy", "internal_udots", "uda_nested"});
    // The definitions the models brought are unloaded after the case.
    struct Unloaded {
        const std::vector<int32_t> before = rec_user_definition_numbers();
        ~Unloaded() { rec_unload_user_definitions(before); }
    } unloaded;
    const char* seeds = std::getenv("REC_MODEL_SEED_DIR");
    const fs::path here = fs::current_path();
    fs::current_path(scratch);
    int models = 0;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (entry.path().extension() != ".mod")
            continue;
        ++models;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = rec_file(entry.path().string());
        if (seeds != nullptr) {
            std::ofstream(fs::path(seeds) / ("model_" + entry.path().filename().string()), std::ios::binary) << bytes;
            std::ofstream(fs::path(seeds) / ("edits_" + entry.path().filename().string()), std::ios::binary)
                << zor_model_edits_input(bytes, {{static_cast<uint32_t>(bytes.size() / 2), 0x80}});
        }
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        bool read = false;
        ASSERT_EQ(rec_fuzz_model(data, bytes.size(), &read), "");
        EXPECT_TRUE(read);
        // And read with the other rule of numbers too (the target picks
        // the rule by the input's length).
        const std::string padded = bytes + std::string(1, '\0');
        ASSERT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(padded.data()), padded.size(), &read), "");
        EXPECT_TRUE(read);
        for (std::size_t n = 0; n <= bytes.size(); ++n)
            ASSERT_EQ(rec_fuzz_model(data, n), "") << "cut to " << n;
        for (std::size_t at = 0; at < bytes.size(); ++at)
            for (const uint8_t change : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
                std::string changed = bytes;
                changed[at] = static_cast<char>(changed[at] ^ change);
                ASSERT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(changed.data()), changed.size()), "")
                    << "byte " << at << " ^ " << int{change};
            }
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const std::string edited = zor_model_edits_input(bytes, {{static_cast<uint32_t>(at), 0x80}});
            ASSERT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(edited.data()), edited.size()), "")
                << "byte " << at << " ^ 128";
        }
    }
    fs::current_path(here);
    EXPECT_EQ(models, 3);
    // The damaged models the target found are its seeds too.
    if (seeds != nullptr)
        for (const auto& entry : fs::directory_iterator(fs::path(ZOR_TEST_DATA) / "damaged"))
            if (entry.path().extension() == ".mod")
                fs::copy_file(entry.path(), fs::path(seeds) / ("found_" + entry.path().filename().string()),
                              fs::copy_options::overwrite_existing);
}

}  // namespace
