// The drawing module as KEX programs run by `engine -batch` meet it: every
// new model holds the module's globals, made after the construction
// module's; models with the module's objects are saved, loaded in a fresh
// process and saved again with what they held; a journal of such a run
// replays in a fresh process and journals the same again.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The module's objects made from their values, and a dimension position
// made by its command from a length.
const char* const make_objects = "a = posttext_absolute({\"pminandmax\", \"-0.1\", \"+0.2\"})\n"
                                 "name(a, \"post\")\n"
                                 "b = posmeas_absolute(12.5)\n"
                                 "name(b, \"position\")\n"
                                 "c = rawval_absolute({\"Ra 3.2\", \"Rz 16\"})\n"
                                 "name(c, \"raw\")\n"
                                 "d = weldfork_absolute({\"w_fork\", {\"first line\", \"second line\"}})\n"
                                 "name(d, \"fork\")\n"
                                 "f = posball_absolute({3.0, 4.0})\n"
                                 "name(f, \"ball\")\n"
                                 "g = posmeas_length(length_absolute(7.5))\n"
                                 "name(g, \"from_length\")\n";

// Lists the module's objects of the model m: name, value, made by a command.
const char* const list_objects = "for o in m.list_all do\n"
                                 "  t = o.type.name\n"
                                 "  if t = \"posttext\" or t = \"posmeas\" or t = \"rawval\" or t = \"weldfork\" or "
                                 "t = \"posball\" then\n"
                                 "    `object ` [t] ` ` [o.name] ` ` [o.value] ` ` [o.is_result] nl\n"
                                 "  end\n"
                                 "end\n";

// Gathers the lines that start with "object ", in printed order and each with its newline, so the
// listings of two runs can be compared as one string. Output with no such line gives an empty
// string.
std::string objects_listed(const std::string& out)
{
    std::string listed;
    // The first search has no leading newline, so a listing at the very start of the output is
    // found too. Later searches ask for the newline as well, which skips the word inside a line.
    // Going on from at + 1 leaves the newline that ends the current line in reach, and that same
    // newline opens the next match.
    for (std::size_t at = out.find("object "); at != std::string::npos; at = out.find("\nobject ", at + 1)) {
        const std::size_t from = out[at] == '\n' ? at + 1 : at;
        // The + 1 takes the newline along: with "object x" starting at 10 and its newline at 18,
        // the length is 9.
        listed += out.substr(from, out.find('\n', from) - from + 1);
    }
    return listed;
}

// Returns the text from the first "Writing " up to, but without, " on file". What follows is cut
// off, so saves under different file names can compare equal. With no "Writing " the result is
// empty, which is why callers check for that before they compare two results.
std::string first_write(const std::string& out)
{
    const std::size_t at = out.find("Writing ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find(" on file", at) - at);
}

}  // namespace

TEST(V2uruPrograms, EveryNewModelHoldsTheModulesNamedGlobals)
{
    clear_scratch();
    // Only "part" is created here; "std" is looked up without being made by the program. Both go
    // through the same loop, so each global is printed once per model.
    write_text("g.kex", "model_create(\"part\", \"d2\")\n"
                        "for m in {model(\"std\"), model(\"part\")} do\n"
                        "  for n in {\"italic_angle\", \"text_angle\", \"auto_meas\", \"text_prop\", \"hframe_prop\"} do\n"
                        "    o = search_obj(n, m)\n"
                        "    `global ` [n] ` ` [o.type.name] ` ` [o.value] nl\n"
                        "  end\n"
                        "end\n"
                        "model_save(model(\"part\"), false, true, \"part.mod\", \"made\")\n");
    const Engine_result r = run_engine({"-batch", "-start", "g.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The lines expected for one model, in the order of the program's name list. The angle is
    // converted as 12000.12 * 180 / pi = 687556.23, printed as 687556.2.
    const std::string globals = "global italic_angle angle 0\n"
                                "global text_angle angle 0\n"
                                // the automatic direction's mark 12000.12, in degrees
                                "global auto_meas angle 687556.2\n"
                                "global text_prop prop 1\n"
                                "global hframe_prop prop 1.7\n";
    // The block must appear twice in direct succession, first for "std" and then for "part". One
    // model with the right globals is not enough, nor is other output between the two.
    EXPECT_NE(r.out.find(globals + globals), std::string::npos) << r.out;
    // The file names the module after the construction module, as the
    // program registered them.
    const std::string file = read_text("part.mod");
    const std::size_t d2con = file.find("d2con_V2.10");
    ASSERT_NE(d2con, std::string::npos);
    EXPECT_GT(file.find("v2uru_V2.10"), d2con);
}

TEST(V2uruPrograms, AModelWithTheModulesObjectsIsSavedLoadedAndSavedAgainWithWhatItHeld)
{
    clear_scratch();
    // The listing reads the variable m, so each program sets m before list_objects is appended.
    write_text("make.kex", std::string(make_objects) + "m = model()\n" + list_objects +
                               "model_save(m, false, true, \"a.mod\", \"made\")\n");
    write_text("load_a.kex", std::string("model_load(\"a.mod\", false)\nm = model(\"a\")\n") + list_objects +
                                 "model_save_as(m, true, \"b.mod\", \"again\")\n");
    // This program needs b.mod, which the run of load_a.kex writes, so the three runs depend on
    // their order.
    write_text("load_b.kex", std::string("model_load(\"b.mod\", false)\nm = model(\"b\")\n") + list_objects +
                                 "model_save_as(m, true, \"c.mod\", \"again\")\n");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // Values are printed in the engine's own form, so the 3.0 and 4.0 given to the ball read 3 and
    // 4. Only the position made by posmeas_length counts as a result; the others were made from
    // plain values.
    EXPECT_EQ(objects_listed(made.out), "object posttext post { pminandmax, -0.1, +0.2 } false\n"
                                        "object posmeas position 12.5 false\n"
                                        "object rawval raw { Ra 3.2, Rz 16 } false\n"
                                        "object weldfork fork { w_fork, { first line, second line } } false\n"
                                        "object posball ball { 3, 4 } false\n"
                                        "object posmeas from_length 7.5 true\n")
        << made.out;

    const Engine_result first = run_engine({"-batch", "-start", "load_a.kex"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Read from a file, a position made from a length keeps its distance
    // without its command; everything else is as it was made.
    std::string expected = objects_listed(made.out);
    // The 20 is the length of "from_length 7.5 true". The rest of the listing is kept, so every
    // other object is still compared with what the first run printed.
    expected.replace(expected.find("from_length 7.5 true"), 20, "from_length 7.5 false");
    EXPECT_EQ(objects_listed(first.out), expected) << first.out;

    const Engine_result second = run_engine({"-batch", "-start", "load_b.kex"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The same expectation holds after the second load: the flag that became false stays false and
    // nothing else changes.
    EXPECT_EQ(objects_listed(second.out), expected) << second.out;
    // Without this check two runs that report no writing at all would give two empty strings and
    // pass as equal.
    EXPECT_NE(first_write(first.out), "");
    EXPECT_EQ(first_write(second.out), first_write(first.out)) << first.out << second.out;
    EXPECT_EQ(second.out.find("resolve"), std::string::npos) << second.out;
}

TEST(V2uruPrograms, AJournalOfTheModulesObjectsReplaysInAFreshProcessAndJournalsTheSameAgain)
{
    clear_scratch();
    write_text("make.kex", std::string(make_objects) + "model_save(model(), false, true, \"a.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    // The journal spaces the statements differently from the program text, with a blank before the
    // bracket and inside the braces. For posmeas_length only the start of the argument, "e_", is
    // compared, since the length appears there by a name and not as the length_absolute call.
    for (const char* statement : {"posttext_absolute ({ \"pminandmax\", \"-0.1\", \"+0.2\" })",
                                  "weldfork_absolute ({ \"w_fork\", { \"first line\", \"second line\" } })",
                                  "posball_absolute ({ 3.0, 4.0 })", "posmeas_length (e_"})
        EXPECT_NE(journal.find(statement), std::string::npos) << statement << " in " << journal;

    // The replay starts without the model saved by the first run, so that file cannot stand in for
    // one the replay should write.
    std::remove("a.mod");
    // The replay journals to again.kex because j.kex is its input and is still needed for
    // comparison.
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    // The whole text is compared, so the names starting with "e_" must come out the same in a new
    // process too.
    EXPECT_EQ(read_text("again.kex"), journal);
    EXPECT_NE(first_write(made.out), "");
    EXPECT_EQ(first_write(replayed.out), first_write(made.out)) << replayed.out;
}

// A parameter of the wrong object type, or a value list the record does not
// read, is refused with its message: nothing is made and nothing journalled.
TEST(V2uruPrograms, AWrongParameterOrValueIsRefusedAndNothingIsMade)
{
    struct Case {
        const char* statement;
        const char* message;
        const char* command;
    };
    // The first two cases pass an object of the wrong type, the last two a value list that cannot
    // be read. The doubled blanks belong to the messages and are compared as they stand.
    const Case cases[] = {
        {"r = posmeas_length(string_absolute(\"x\"))",
         "Invalid parameter type : posmeas_length Parameter with name  l of type  length  expected", "posmeas_length"},
        {"r = rawval_x1(length_absolute(3))",
         "Invalid parameter type : rawval_x1 Parameter with name  x1 of type  string  expected", "rawval_x1"},
        {"r = posttext_absolute({\"nonsense\", 3})", "Cannot create object  posttext", "posttext_absolute"},
        {"r = weldfork_absolute({\"w_box\"})", "Cannot create object  weldfork", "weldfork_absolute"},
    };
    for (const Case& c : cases) {
        // Every case writes and reads the same file names, so each starts from a cleared scratch
        // area and cannot pick up the journal of the case before.
        clear_scratch();
        // The second line runs after the refused statement, so its output shows both that the
        // program went on and that r holds no valid object.
        write_text("bad.kex", std::string(c.statement) + "\n`made ` [valid(r)] nl\n");
        const Engine_result r = run_engine({"-batch", "-protocol", "j.kex", "-start", "bad.kex"});
        // The run has to end with a failure status although the program continues past the refused
        // statement.
        EXPECT_NE(r.status, 0) << c.statement;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.statement << "\n" << r.out;
        EXPECT_NE(r.out.find("made false"), std::string::npos) << c.statement << "\n" << r.out;
        // Only the refused command is looked for; the inner string_absolute or length_absolute
        // call is a valid statement of its own.
        EXPECT_EQ(read_text("j.kex").find(c.command), std::string::npos) << c.statement;
    }
}

TEST(V2uruPrograms, TheShippedPartTypeIsReadAndAModelOfItReadsBackWithItsType)
{
    clear_scratch();
    // The type is loaded first because udo_is_a takes it from application.o_part. The layer is
    // then searched by name, so the type is read from the object found in the model.
    write_text("make.kex", "r = udo_load(\"#/v2uru/udx/part.udo\")\n"
                           "`loaded ` [valid(application.o_part)] nl\n"
                           "lay = layer_create(false, \"piece\", true)\n"
                           "udo_is_a(lay, application.o_part)\n"
                           "u = layer_set_active(model())\n"
                           "p = search_obj(\"piece\", model())\n"
                           "`made ` [p.actual_type.name] nl\n"
                           "model_save(model(), false, true, \"parts.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("loaded true\n"), std::string::npos) << made.out;
    // The newline in the searched text makes the type name match in full, so a longer name
    // beginning with "part" would not pass.
    EXPECT_NE(made.out.find("made part\n"), std::string::npos) << made.out;

    // A fresh process reads the model with the type of its object.
    write_text("load.kex", "model_load(\"parts.mod\", false)\n"
                           "p = search_obj(\"piece\", model(\"parts\"))\n"
                           "`read ` [p.actual_type.name] nl\n");
    // The program for this run does not call udo_load, so the type name has to be there once the
    // model is loaded.
    const Engine_result read = run_engine({"-batch", "-start", "load.kex"});
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_NE(read.out.find("read part\n"), std::string::npos) << read.out;
}
