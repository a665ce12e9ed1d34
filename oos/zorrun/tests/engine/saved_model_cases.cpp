/*
 * Checks a committed model by running the engine on it in a fresh scratch folder and comparing the
 * output of check.kex with check.out. Each case first copies its inputs with scratch_with, may run
 * a program that makes or rewrites every_kind.mod, and ends in checked against expected.
 */
#include "saved_model_cases.h"

#include "engine_process.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The destination is relative, so the copy lands in the current folder and the committed original
// is never written to.
void copy_in(const fs::path& folder, const std::string& name)
{
    fs::copy_file(folder / name, name, fs::copy_options::overwrite_existing);
}

// A fresh scratch folder holding the files named and those beside them.
void scratch_with(const fs::path& folder, const std::vector<std::string>& names, const std::vector<std::string>& beside)
{
    clear_scratch();
    for (const std::vector<std::string>* list : {&names, &beside})
        for (const std::string& name : *list)
            copy_in(folder, name);
}

// What check.kex printed, without the engine's own first line.
std::string checked(const fs::path& folder)
{
    copy_in(folder, "check.kex");
    const Engine_result r = run_engine({"-batch", "-start", "check.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Dropped only when the output begins with it; otherwise the whole output is returned and the
    // comparison shows it.
    const std::string first = "Processing KEX file\n";
    return r.out.rfind(first, 0) == 0 ? r.out.substr(first.size()) : r.out;
}

std::string expected(const fs::path& folder) { return read_text((folder / "check.out").string()); }

}  // namespace

void expect_committed_model_loads_as_saved(const fs::path& folder, const std::vector<std::string>& beside)
{
    scratch_with(folder, {"every_kind.mod"}, beside);
    EXPECT_EQ(checked(folder), expected(folder));
}

void expect_committed_program_makes_the_same(const fs::path& folder, const std::vector<std::string>& beside)
{
    // No every_kind.mod is copied here, so the one check.kex loads must come from the program.
    scratch_with(folder, {"every_kind.kex"}, beside);
    const Engine_result made = run_engine({"-batch", "-start", "every_kind.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_EQ(checked(folder), expected(folder));
}

void expect_committed_model_saved_again_shows_the_same(const fs::path& folder, const std::vector<std::string>& beside)
{
    scratch_with(folder, {"every_kind.mod", "resave.kex"}, beside);
    // Read before the engine runs, because resave.kex overwrites this file. Without the comparison
    // below, a save that did nothing would pass on the committed model.
    const std::string before = read_text("every_kind.mod");
    const Engine_result saved_again = run_engine({"-batch", "-start", "resave.kex"});
    ASSERT_EQ(saved_again.status, 0) << saved_again.out << saved_again.err;
    // The save really wrote the file (it carries one more history entry).
    ASSERT_TRUE(read_text("every_kind.mod") != before) << "the save left the file as it was";
    EXPECT_EQ(checked(folder), expected(folder));
}
