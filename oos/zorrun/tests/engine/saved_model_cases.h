#pragma once

// The cases of a module's committed model, kept in a folder of its tests
// ("saved_models"): every_kind.mod, written by an earlier version, the
// program every_kind.kex that made it, check.kex, which loads it and prints
// what it holds, with the expected output check.out, and resave.kex, which
// saves the loaded model over itself; `beside` names the folder's other
// files that the program or the model reads (copied beside them). Each case
// runs in the case's scratch folder.

#include <filesystem>
#include <string>
#include <vector>

// The committed file loads and shows what check.out says.
void expect_committed_model_loads_as_saved(const std::filesystem::path& folder,
                                           const std::vector<std::string>& beside = {});
// every_kind.kex makes a model that check.kex shows the same.
void expect_committed_program_makes_the_same(const std::filesystem::path& folder,
                                             const std::vector<std::string>& beside = {});
// The committed file saved again by this version (resave.kex) shows the
// same.
void expect_committed_model_saved_again_shows_the_same(const std::filesystem::path& folder,
                                                       const std::vector<std::string>& beside = {});
