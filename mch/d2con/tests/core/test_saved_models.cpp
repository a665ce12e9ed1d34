// Models saved by an earlier version: saved_models/every_kind.mod holds an
// object of every kind the module writes (made by every_kind.kex), and
// check.kex prints what a load of it gives (check.out). A change that
// breaks reading such a file, or what its constructions do once loaded,
// fails here; so does one whose writer no longer gives back what was read
// (resave.kex saves the loaded model over itself).

#include "saved_model_cases.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path saved = std::filesystem::path(ZOR_TEST_DATA) / "saved_models";

}  // namespace

TEST(D2conSavedModels, TheCommittedModelOfEveryKindLoadsAsItWasSaved) { expect_committed_model_loads_as_saved(saved); }

TEST(D2conSavedModels, TheProgramThatMadeTheCommittedModelMakesOneThatLoadsTheSame)
{
    expect_committed_program_makes_the_same(saved, {"dot.gif"});
}

TEST(D2conSavedModels, TheCommittedModelSavedAgainByThisVersionLoadsTheSame)
{
    expect_committed_model_saved_again_shows_the_same(saved);
}
