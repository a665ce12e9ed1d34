// A journal replays: a batch run journals the views it makes, a second run
// reads the journal back as its program, and journals the same again.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>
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

namespace {

// The statements that make an object of the type and name it after its
// variable.
std::string named(const std::string& variable, const std::string& type)
{
    return variable + " = new_object(application.o_" + type + ")\nname(" + variable + ", \"" + variable + "\")\n";
}

// Replays the journal j.kex, whose run saved part.mod, in a fresh process
// without that file: the replay succeeds and journals the same again.
Engine_result replay_without_the_model(const std::string& journal)
{
    std::remove("part.mod");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(replayed.status, 0) << journal << replayed.out << replayed.err;
    EXPECT_EQ(read_text("again.kex"), journal);
    return replayed;
}

}  // namespace

// A run that makes a model, fills it, calculates and saves it: its journal
// rebuilds the model in a fresh process (the window the new model opens is
// the command's, not a statement before it), under the same numbers, so
// that the replay journals exactly what it ran.
TEST(JournalReplay, AJournalOfAMadeModelReplaysUnderTheSameNumbers)
{
    clear_scratch();
    write_text("make.kex", "model_create(\"part\", \"d2\")\n" + named("a", "scalar") + named("b", "scalar") +
                               named("g", "group") +
                               "`sum ` [calculate_objval(\"scalar_plus\", a, b)] nl\n"
                               "model_save(model(\"part\"), false, true, \"part.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_EQ(journal.find("view_absolute"), std::string::npos) << journal;
    ASSERT_NE(journal.find("model_create"), std::string::npos) << journal;
    EXPECT_LT(journal.find("model_create"), journal.find("model (\"part\")")) << journal;

    const Engine_result replayed = replay_without_the_model(journal);

    // The replay saves what the first run saved.
    auto written = [](const std::string& out) {
        const auto at = out.find("Writing ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_NE(written(made.out), "") << made.out;
    EXPECT_EQ(written(replayed.out), written(made.out)) << replayed.out;
}

// Layers, a close and a load again: the close names the model it closes
// (its statement comes before the model is gone), and a name that the
// replay gives again, unchanged, is no second statement.
TEST(JournalReplay, AJournalOfLayersACloseAndALoadReplaysAsItWasWritten)
{
    clear_scratch();
    write_text("make.kex", "model_create(\"part\", \"d2\")\n"
                           "m = model(\"part\")\n" +
                               named("a", "scalar") + "name(a, \"a\")\n"
                               "l = layer_create(false, \"upper\", true)\n" +
                               named("b", "scalar") +
                               "layer_set_active(m)\n"
                               "model_save(m, false, true, \"part.mod\", \"made\")\n"
                               "model_close(false, m, false, false, \"\", \"\")\n"
                               "model_load(\"part.mod\", false)\n" +
                               named("c", "group") +
                               "model_save(model(\"part\"), false, true, \"part.mod\", \"again\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_EQ(journal.find("nothing"), std::string::npos) << journal;

    replay_without_the_model(journal);
}

// The shape of a long journal: scalars made and named one after the other,
// each line reading the variable the line before made, names of growing
// and shrinking lengths. The replay journals the same again, byte for byte.
TEST(JournalReplay, AJournalOfManyNamedObjectsReplaysAndJournalsTheSameAgain)
{
    clear_scratch();
    write_text("make.kex", "i = 0\n"
                           "while i < 3000 do\n"
                           "  e = scalar_absolute(0.0)\n"
                           "  t = \"n\" + string(i)\n"
                           "  if mod(i, 500) = 7 then t = t + \"_a_name_longer_than_the_ones_before_it\" end\n"
                           "  name(e, t)\n"
                           "  i = i + 1\n"
                           "end\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    std::size_t names = 0;
    for (std::size_t at = journal.find("\nname ( e_"); at != std::string::npos; at = journal.find("\nname ( e_", at + 1))
        ++names;
    ASSERT_EQ(names, 3000u) << journal.substr(0, 400);
    ASSERT_NE(journal.find("\"n1507_a_name_longer_than_the_ones_before_it\""), std::string::npos);

    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out, made.out);
    EXPECT_EQ(read_text("again.kex"), journal);
}
