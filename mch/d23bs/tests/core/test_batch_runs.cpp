// Batch runs of the engine: every new model of a run holds the module's
// default objects, none of them goes into the journal, and a journal of a
// run replays in a fresh process to a model with the same defaults.

#include "d23_programs.h"
#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>


TEST(D23bs_batch, TheStartModelAndEveryNewModelHoldTheDefaultObjects)
{
    clear_scratch();
    write_text("show.kex", std::string(print_defaults) +
                               "show(model())\n"
                               "model_create(\"part\", \"d2\")\n"
                               "show(model(\"part\"))\n");
    const Engine_result run = run_engine({"-batch", "-start", "show.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The two listings must stand directly one after the other, so this also fails if creating the
    // model prints anything between them.
    const std::string twice = std::string(expected_defaults) + expected_defaults;
    EXPECT_NE(run.out.find(twice), std::string::npos) << run.out;
}

TEST(D23bs_batch, TheJournalLeavesTheDefaultsOutAndReplaysToAModelHoldingThem)
{
    clear_scratch();
    // Saving is part of the recorded run, so that replaying the journal writes part.mod again.
    write_text("make.kex", "model_create(\"part\", \"d2\")\n"
                           "model_save(model(\"part\"), false, true, \"part.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    // Shows that the journal was really written; in an empty one the default names below would be
    // missing for the wrong reason.
    ASSERT_NE(journal.find("model_create"), std::string::npos) << journal;
    for (const char* left_out : {"zero_angle", "length1_1", "angle_horizontalplus", "prop_one", "number_1"})
        EXPECT_EQ(journal.find(left_out), std::string::npos) << left_out << " in " << journal;

    // Removes the file of the first run, so that the part.mod loaded further down can only come
    // from the replay.
    std::remove("part.mod");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(read_text("again.kex"), journal);

    // A third process loads the replayed file and lists it. The defaults are expected there
    // although the journal names none of those checked above.
    write_text("show.kex", std::string(print_defaults) +
                               "model_load(\"part.mod\", false)\n"
                               "show(model(\"part\"))\n");
    const Engine_result loaded = run_engine({"-batch", "-start", "show.kex"});
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find(expected_defaults), std::string::npos) << loaded.out;
}
