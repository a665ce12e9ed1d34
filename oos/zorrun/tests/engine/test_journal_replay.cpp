// A journal replays: a batch run journals the views it makes, a second run
// reads the journal back as its program, and journals the same again.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

TEST(JournalReplay, AJournalledViewReplaysAndJournalsTheSameAgain)
{
    clear_scratch();
    write_text("make.kex", "v = new_object(application.o_view)\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    ASSERT_NE(journal.find(" = view_absolute ("), std::string::npos) << journal;
    // Every argument is written: no empty text between separators.
    for (const char* empty : {", ,", "(,", ", )", ",)", "{,", ", }"})
        EXPECT_EQ(journal.find(empty), std::string::npos) << empty << " in " << journal;
    EXPECT_NE(journal.find("application.vp_"), std::string::npos) << journal;

    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.find("bad group syntax"), std::string::npos) << replayed.out;
    // The view's record read into the new view is no unknown state change.
    EXPECT_EQ(replayed.out.find("Unrecognised STATE CHANGE"), std::string::npos) << replayed.out;
    EXPECT_EQ(read_text("again.kex"), journal);
}
