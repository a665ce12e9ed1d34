// Drawings saved by an earlier version: saved_models/every_kind.mod holds
// an annotation of every kind the module writes (made by every_kind.kex),
// and check.kex prints what a load of it gives (check.out): each kind with
// its values, the coordinate table's rows, the detail view's pieces and the
// parts list's rows, before and after an input moves. A change that breaks
// reading such a file, or what its annotations do once loaded, fails here;
// so does one whose writer no longer gives back what was read (resave.kex
// saves the loaded drawing over itself). Its parts list's rows are the
// installation's own line and header, which every build numbers alike.

#include "saved_model_cases.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path saved = std::filesystem::path(ZOR_TEST_DATA) / "saved_models";

}  // namespace

TEST(V2uruSavedModels, TheCommittedDrawingOfEveryKindLoadsAsItWasSaved) { expect_committed_model_loads_as_saved(saved); }

TEST(V2uruSavedModels, TheProgramThatMadeTheCommittedDrawingMakesOneThatLoadsTheSame)
{
    expect_committed_program_makes_the_same(saved);
}

TEST(V2uruSavedModels, TheCommittedDrawingSavedAgainByThisVersionLoadsTheSame)
{
    expect_committed_model_saved_again_shows_the_same(saved);
}
