// A journal replays: a batch run journals the views it makes, a second run
// reads the journal back as its program, and journals the same again.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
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

namespace {

// The journal without the session words of the numbers its run gave out
// (written as five integers): a replay writes its own there.
std::string without_own_sessions(const std::string& journal)
{
    static const std::regex own("\\{-?[0-9]+,-?[0-9]+,-?[0-9]+,([0-9]+,[0-9]+)\\}");
    return std::regex_replace(journal, own, "{$1}");
}

const char* const drawing_prelude = "m = model()\n"
                                    "o = search_obj(\"origin\", m)\n"
                                    "zl = search_obj(\"zero_length\", m)\n"
                                    "style = {\"solid\", 0.5}\n";

struct Value_case {
    const char* what;
    const char* program;
    // What the journal must hold (a pattern): the values in the call.
    const char* journalled;
};

}  // namespace

// Plain values given for object parameters make objects while the call
// fills the action, so they are numbered after it. The journal writes them
// as the values, and a replay in a fresh process numbers them the same way:
// it saves the same model, byte for byte, and journals the same again.
TEST(JournalReplay, ValuesForObjectParametersReplayToTheSameModel)
{
    const Value_case cases[] = {
        {"a point from two values", "p = point_relative(o, 3.0, 4.0)\n", R"(= point_relative \(e_[0-9]+, 3\.0, 4\.0\))"},
        {"an object and a value, from such a point",
         "p = point_relative(o, 3.0, 4.0)\nq = point_relative(p, length_absolute(1.0), 2.0)\n", R"(= point_relative \(e_[0-9]+, e_[0-9]+, 2\.0\))"},
        {"a line from an angle and a length",
         "p = point_relative(o, 1.0, 1.0)\n"
         "l = line_pointalfalength(zl, style, \"is_limited\", p, 30.0, 12.0, \"beginv\")\n",
         R"(, e_[0-9]+, [0-9.]+, 12\.0, "beginv"\))"},
        {"a circle's radius", "p = point_relative(o, 3.0, 4.0)\nk = circle_centerradius(zl, style, \"no_axes\", p, 5.0)\n",
         R"("no_axes", e_[0-9]+, 5\.0\))"},
        // The object a value made, used again later: the replay finds it by
        // its number, the one the first run gave it.
        {"a length made from a value, named and used again",
         "p = point_relative(o, 3.0, 4.0)\na = search_action(p)\ndx = a.par_dx\nname(dx, \"dx\")\n"
         "q = point_relative(o, dx, 7.0)\n",
         R"((e_[0-9]+) = search_obj \(\{-?[0-9]+,-?[0-9]+,-?[0-9]+,[0-9]+,[0-9]+\}\)\nname \( \1, "dx" \))"},
    };
    for (const Value_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scratch();
        write_text("make.kex", std::string(drawing_prelude) + c.program +
                                   "model_save(model(), false, true, \"made.mod\", \"made\")\n");
        const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        const std::string journal = read_text("j.kex");
        const std::string model = read_text("made.mod");
        ASSERT_FALSE(model.empty()) << made.out;
        EXPECT_TRUE(std::regex_search(journal, std::regex(c.journalled))) << journal;
        // No object of its own for a value: the call makes it again.
        EXPECT_EQ(journal.find("length_absolute (3.0)"), std::string::npos) << journal;

        std::remove("made.mod");
        const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
        ASSERT_EQ(replayed.status, 0) << journal << replayed.out << replayed.err;
        EXPECT_EQ(without_own_sessions(read_text("again.kex")), without_own_sessions(journal));
        const std::string again = read_text("made.mod");
        ASSERT_EQ(again.size(), model.size()) << journal;
        EXPECT_TRUE(saved_model_without_run(again) == saved_model_without_run(model)) << "the replay saved another model:\n" << journal;
    }
}

// A layer's colour set from a script changes no action: the journal gives
// the call again, and the replay saves the coloured layer.
TEST(JournalReplay, ALayerColourSetFromAScriptReplays)
{
    clear_scratch();
    write_text("make.kex", "model_create(\"part\", \"d2\")\n"
                           "m = model(\"part\")\n"
                           "l = layer_create(false, \"upper\", true)\n"
                           "layer_set_active(m)\n"
                           "layer_set_color(l, {255, 0, 0})\n"
                           "model_save(m, false, true, \"part.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_TRUE(std::regex_search(journal, std::regex(R"(\nlayer_set_color \(e_[0-9]+, \{ ?255, 0, 0 ?\}\)\n)")))
        << journal;
    const std::string model = read_text("part.mod");

    replay_without_the_model(journal);
    EXPECT_TRUE(saved_model_without_run(read_text("part.mod")) == saved_model_without_run(model))
        << "the replay saved another model:\n" << journal;
}
