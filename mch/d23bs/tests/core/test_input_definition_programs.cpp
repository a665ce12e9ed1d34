// Input definitions of the former generation's programs, made by KEX
// programs in `engine -batch`: a construction whose objects are named as
// input parameters is saved as an object type and an action, which a later
// process runs by its name; a definition started again over its saved
// files keeps their numbers; a definition is given up by the next start;
// the wrong calls are reported with error 999 and the function's name.

#include "program_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// c = a + b; a and b are the input parameters.
const char* const define_part = R"(a = length_absolute(7)
name(a, "a")
b = length_absolute(8)
name(b, "b")
c = length_sum(a, b)
name(c, "c")
inpar({a, b})
r = output_save("part")
)";

// c = a + b, named, without inputs.
const char* const sum_of_a_and_b = R"(a = length_absolute(7)
name(a, "a")
b = length_absolute(8)
name(b, "b")
c = length_sum(a, b)
name(c, "c")
)";

// The definition started over the saved "part" with the same construction
// (c = a + b) and one more length d.
const char* const start_again = R"(input_new(true, "part")
a = length_absolute(1)
name(a, "a")
b = length_absolute(2)
name(b, "b")
c = length_sum(a, b)
name(c, "c")
d = length_absolute(5)
name(d, "d")
)";

// Prints the named lengths of the user object r.
const char* const print_content = R"(function content(r)
  for o in r.list_all do
    if o.name = "a" or o.name = "b" or o.name = "c" then
      [o.name] `=` [o.value] ` `
    end
  end
  nl
end
)";

Engine_result run_program(const char* file, const std::string& program, const std::string& journal = "j.kex")
{
    write_text(file, program);
    return run_engine({"-batch", "-protocol", journal, "-start", file});
}

// The numbers { a, b, c, n } of a journal line that starts with the
// statement, as their last parts n, in order.
std::vector<std::string> numbers_of(const std::string& journal, const std::string& statement)
{
    const auto at = journal.find(statement);
    if (at == std::string::npos)
        return {};
    const std::string line = journal.substr(at, journal.find('\n', at) - at);
    std::vector<std::string> numbers;
    const std::regex number(R"(\{ (\d+), (\d+), (\d+), (\d+) \})");
    for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
        numbers.push_back((*it)[0]);
    return numbers;
}

const char* const report = R"(function tried(label)
  `[` [label] `] ` [errmes.text] `|` [errmes.number] nl
end
)";

}  // namespace

TEST(InputDefinitionPrograms, ADefinitionIsSavedAndRunByItsNameInAnotherProcess)
{
    clear_scratch();
    const Engine_result made = run_program("define.kex", define_part);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_FALSE(read_text("part.udo").empty()) << made.out;
    EXPECT_FALSE(read_text("part.uda").empty()) << made.out;
    const std::string journal = read_text("j.kex");
    // The definition commands, in their order, and none of the old names.
    std::size_t at = 0;
    for (const char* statement : {"udo_master_of_model (\"inpar_udot\"", "udo_define (", "uda_master (\"inpar_uda\")",
                                  "udo_is_a (", "uda_define (", "udo_save (application.o_part, true, true, \"./part.udo\"",
                                  "uda_save (application.a_part, false, true, \"./part.uda\""}) {
        at = journal.find(statement, at);
        EXPECT_NE(at, std::string::npos) << statement << " in " << journal;
        if (at == std::string::npos)
            break;
    }
    EXPECT_TRUE(has(journal, "saved in output_save compatibility() function")) << journal;
    // The type is written once: the action's save finds it saved.
    EXPECT_FALSE(has(journal, "saved recursively")) << journal;
    // The action is named before it is entered.
    EXPECT_TRUE(has(journal, "\"part\", false, { \"\", \"\" }})")) << journal;
    for (const char* old : {"inpar (", "output_save (", "input_new ("})
        EXPECT_FALSE(has(journal, old)) << old << " in " << journal;

    // The parameters are a and b: c follows them in the made object.
    const Engine_result used = run_program("use.kex", std::string(print_content) + R"(x = length_absolute(3)
y = length_absolute(4)
r = user_symbol("part", x, y)
`<made>` nl [r.actual_type.name] nl
content(r)
set_objval(x, "val", 10)
r.eval()
content(r)
`</made>` nl
)");
    EXPECT_EQ(between(used.out, "made"), "part\na=3 b=4 c=7 \na=10 b=4 c=14 \n") << used.out << used.err;
}

TEST(InputDefinitionPrograms, ADefinitionStartedAgainTakesTheNumbersOfItsSavedFiles)
{
    clear_scratch();
    ASSERT_EQ(run_program("define.kex", define_part, "first.kex").status, 0);
    const std::string first = read_text("first.kex");
    const std::vector<std::string> old_type = numbers_of(first, "udo_define (");
    const std::vector<std::string> old_action = numbers_of(first, "uda_define (");
    ASSERT_EQ(old_action.size(), 4u) << first;  // the action, its result and two parameters

    // Now with three parameters: the third is one more than the saved
    // definition had.
    const Engine_result again = run_program("again.kex", std::string(report) + start_again + R"(try inpar({a, b, d}) catch tried("more") end
r = output_save("part")
)",
                                            "second.kex");
    EXPECT_TRUE(has(again.out, "[more] Function inpar : Attention : Adding additional inpars. |999\n"))
        << again.out << again.err;
    const std::string second = read_text("second.kex");
    EXPECT_TRUE(has(second, "model_close (false, ")) << second;
    const std::vector<std::string> new_type = numbers_of(second, "udo_define (");
    const std::vector<std::string> new_action = numbers_of(second, "uda_define (");
    ASSERT_EQ(new_action.size(), 5u) << second;
    ASSERT_FALSE(old_type.empty());
    ASSERT_FALSE(new_type.empty());
    EXPECT_EQ(new_type[0], old_type[0]) << first << second;
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(new_action[i], old_action[i]) << i << "\n" << first << second;
    for (const std::string& old : old_action)
        EXPECT_NE(new_action[4], old) << second;
    // One copy of each node: none reported twice.
    EXPECT_FALSE(has(again.out + again.err, "already existing")) << again.out << again.err;

    const Engine_result used = run_program("use.kex", std::string(print_content) + R"(r = user_symbol("part", length_absolute(3), length_absolute(4), length_absolute(9))
`<made>` nl
content(r)
`</made>` nl
)");
    EXPECT_EQ(between(used.out, "made"), "a=3 b=4 c=7 \n") << used.out << used.err;
}

TEST(InputDefinitionPrograms, ADefinitionLoadedAlreadyIsNotRecreated)
{
    clear_scratch();
    ASSERT_EQ(run_program("define.kex", define_part, "first.kex").status, 0);
    const std::vector<std::string> old_action = numbers_of(read_text("first.kex"), "uda_define (");
    ASSERT_FALSE(old_action.empty());
    const Engine_result run = run_program("loaded.kex", std::string(report) + R"(r = user_symbol("part", length_absolute(3), length_absolute(4))
try input_new(true, "part") catch tried("loaded") end
a = length_absolute(1)
name(a, "a")
inpar(a)
r = output_save("other")
)");
    EXPECT_TRUE(has(run.out, "[loaded] Function input_new : Cannot recreate loaded model |999\n")) << run.out;
    // The next definition takes new numbers.
    const std::vector<std::string> other = numbers_of(read_text("j.kex"), "uda_define (");
    ASSERT_FALSE(other.empty()) << read_text("j.kex");
    EXPECT_NE(other[0], old_action[0]);
    EXPECT_FALSE(read_text("other.uda").empty()) << run.out;
}

TEST(InputDefinitionPrograms, AnOpenDefinitionIsGivenUpByTheNextStartOrRead)
{
    const struct {
        const char* what;
        const char* statement;
    } cases[] = {
        {"input_new", "input_new(true, \"nothing_saved\")"},
        {"input_read", "input_read(\"nothing_saved\", \"forget\")"},
        // The program may end it with the definition command itself.
        {"uda_abort_def", "r = uda_abort_def()"},
    };
    for (const auto& c : cases) {
        clear_scratch();
        const Engine_result run = run_program("abort.kex", std::string(R"(a = length_absolute(1)
name(a, "a")
inpar(a)
)") + c.statement + R"(
b = length_absolute(2)
r = output_save("after.mod")
)");
        const std::string journal = read_text("j.kex");
        const auto define = journal.find("uda_master (");
        const auto abort = journal.find("uda_abort_def ()", define);
        EXPECT_NE(abort, std::string::npos) << c.what << "\n" << journal;
        // output_save saves the model again, no definition.
        EXPECT_NE(journal.find("model_save (", abort), std::string::npos) << c.what << "\n" << journal;
        EXPECT_FALSE(has(journal, "uda_define (")) << c.what << "\n" << journal;
        EXPECT_FALSE(fs::exists("after.uda") || fs::exists("after.udo")) << c.what;
        EXPECT_FALSE(read_text("after.mod").empty()) << c.what << run.out << run.err;
    }
}

// A given-up definition takes its object type along: the next definition is
// the only type of the name, in the run and in its replayed journal.
TEST(InputDefinitionPrograms, AGivenUpDefinitionLeavesNoTypeBehindAndItsReplayGivesUpTheSame)
{
    const char* const types = R"(function types(label)
  try t = application.o_inpar_udot.name catch t = "none" end
  try p = application.o_part.name catch p = "none" end
  `[` [label] `] inpar_udot=` [t] ` part=` [p] nl
end
)";
    for (const char* give_up : {"input_new(true, \"nothing_saved\")", "input_read(\"nothing_saved\", \"forget\")"}) {
        SCOPED_TRACE(give_up);
        clear_scratch();
        const Engine_result run = run_program("again.kex", std::string(types) + R"(a = length_absolute(1)
name(a, "a")
inpar(a)
types("open")
)" + give_up + R"(
types("given up")
b = length_absolute(2)
name(b, "b")
inpar(b)
types("second")
r = output_save("part")
types("saved")
)");
        EXPECT_TRUE(has(run.out, "[open] inpar_udot=inpar_udot part=none\n")) << run.out;
        EXPECT_TRUE(has(run.out, "[given up] inpar_udot=none part=none\n")) << run.out << run.err;
        EXPECT_TRUE(has(run.out, "[second] inpar_udot=inpar_udot part=none\n")) << run.out;
        EXPECT_TRUE(has(run.out, "[saved] inpar_udot=none part=part\n")) << run.out;
        const std::string journal = read_text("j.kex");
        std::size_t at = 0;
        for (const char* statement : {"delete (", "uda_abort_def ()", "udo_unload (application.o_inpar_udot)",
                                      "udo_master_of_model (\"inpar_udot\""}) {
            at = journal.find(statement, at);
            ASSERT_NE(at, std::string::npos) << statement << " in " << journal;
        }
        const std::regex writing(R"(Writing \d+ objects and \d+ actions on file "[^"]+")");
        std::vector<std::string> written;
        for (std::sregex_iterator i(run.out.begin(), run.out.end(), writing), end; i != end; ++i)
            written.push_back(i->str());
        ASSERT_EQ(written.size(), 2u) << run.out;

        const Engine_result replayed = replay_journal(journal, std::string(types) + "types(\"replayed\")\n");
        std::vector<std::string> rewritten;
        for (std::sregex_iterator i(replayed.out.begin(), replayed.out.end(), writing), end; i != end; ++i)
            rewritten.push_back(i->str());
        EXPECT_EQ(rewritten, written) << replayed.out << replayed.err;
        EXPECT_TRUE(has(replayed.out, "[replayed] inpar_udot=none part=part\n")) << replayed.out << replayed.err;
    }
}

// The object of a given-up definition stays deleted: its type is unloaded,
// so an undo would bring back an object of a type no model can keep.
TEST(InputDefinitionPrograms, TheObjectOfAGivenUpDefinitionIsNotBroughtBack)
{
    clear_scratch();
    const Engine_result run = run_program("undo.kex", R"(a = length_absolute(1)
name(a, "a")
inpar(a)
for o in root.list_all do
  if o.actual_type.name = "inpar_udot" then
    d = o
  end
end
input_new(true, "nothing_saved")
undo_delete(d)
`<kept>` nl [d.deleted] nl `</kept>` nl
)");
    EXPECT_EQ(between(run.out, "kept"), "true\n") << run.out << run.err;
    EXPECT_TRUE(has(run.out + run.err, "cannot be undo_deleted: its type is unloaded")) << run.out << run.err;
    EXPECT_FALSE(has(read_text("j.kex"), "undo_delete (")) << read_text("j.kex");
}

TEST(InputDefinitionPrograms, WrongCallsAreReportedWithTheFunctionsName)
{
    clear_scratch();
    const struct {
        const char* label;
        const char* statement;
        const char* message;  // after "Function <name> : "
    } cases[] = {
        {"new false", "input_new(false, \"part\")", "wrong argument(s): ( true, name ) expected. "},
        {"new one", "input_new(\"part\")", "wrong argument(s): ( true, name ) expected. "},
        {"inpar number", "inpar(5)", "wrong argument(s): ( object or group of objects ) expected. "},
        {"inpar none", "inpar()", "wrong argument(s): ( object or group of objects ) expected. "},
        {"icon one", "inpar_icon(1)", "wrong argument(s): ( integer, string ) expected. "},
        {"icon real", "inpar_icon(1.0, \"80\")", "first argument must be an integer. "},
        {"icon number", "inpar_iconascii(1, 80)", "second argument must be a string. "},
        {"icon no definition", "inpar_icon(1, \"80\")", "parameter not found. "},
        {"icon beyond", "inpar_icon(2, \"80\")", "parameter not found. "},
    };
    std::string program =
        std::string(report) + "a = length_absolute(1)\nname(a, \"a\")\nb = length_absolute(2)\nname(b, \"b\")\n";
    for (const auto& c : cases) {
        // The last two: the first without a definition, the second with one parameter.
        if (std::string(c.label) == "icon beyond")
            program += "inpar(a)\n";
        program += std::string("try ") + c.statement + " catch tried(\"" + c.label + "\") end\n";
    }
    // An object among other elements of a group is taken, the others reported.
    program += "try inpar({b, \"x\"}) catch tried(\"group\") end\n"
               "try inpar(model()) catch tried(\"outside\") end\n"
               "r = output_save(\"part\")\n";
    const Engine_result run = run_program("wrong.kex", program);
    for (const auto& c : cases) {
        const std::string name = std::string(c.statement).substr(0, std::string(c.statement).find('('));
        const std::string expected = "[" + std::string(c.label) + "] Function " + name + " : " + c.message + "|999\n";
        EXPECT_TRUE(has(run.out, expected)) << expected << run.out;
    }
    EXPECT_TRUE(has(run.out, "[group] Function inpar : wrong argument(s): ( object or group of objects ) expected. "))
        << run.out;
    // An object of no definition's construction (the model itself).
    EXPECT_TRUE(has(run.out, "[outside] Function inpar : the object is not part of the input definition. |999\n"))
        << run.out;
    EXPECT_EQ(numbers_of(read_text("j.kex"), "uda_define (").size(), 4u) << read_text("j.kex");
}

TEST(InputDefinitionPrograms, ASaveThatCannotBeWrittenKeepsTheDefinitionOpen)
{
    clear_scratch();
    fs::create_directories("locked");
    write_text("locked.kex", std::string(report) + R"(a = length_absolute(1)
name(a, "a")
inpar(a)
try r = output_save("locked/part") catch tried("locked") end
r = output_save("part")
)");
    const auto as_user = engine_without_root();
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "locked.kex"}, {}, as_user);
    fs::permissions("locked", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(has(run.out, "[locked] Function output_save : the input definition was not saved; it is still open. "
                             "|999\n"))
        << run.out << run.err;
    EXPECT_TRUE(fs::is_empty("locked"));
    // The open definition went to the next name.
    EXPECT_FALSE(read_text("part.udo").empty()) << run.out << run.err;
    EXPECT_FALSE(read_text("part.uda").empty()) << run.out << run.err;
}

TEST(InputDefinitionPrograms, ATypeParameterIsAnInputAndEachFileTakesTheExtensionOfItsKind)
{
    clear_scratch();
    fs::create_directories("sub");
    // c's second type parameter is the second summand of its action; an
    // absolute length has none, a count beyond the end adds nothing.
    const Engine_result made = run_program("define.kex", R"(a = length_absolute(7)
name(a, "a")
b = length_absolute(8)
name(b, "b")
c = length_sum(a, b)
name(c, "c")
inpar_ttype(c, 2)
inpar_ttype(a, 1)
inpar_ttype(c, 9)
inpar_ttype(c, 0)
inpar_ttype(c)
r = output_save("sub/tt.x")
`<names>` nl [application.a_tt.name] ` ` [application.o_tt.name] nl `</names>` nl
)");
    EXPECT_EQ(between(made.out, "names"), "tt tt\n") << made.out << made.err;
    EXPECT_FALSE(fs::exists("sub/tt.x"));
    EXPECT_FALSE(read_text("sub/tt.udo").empty()) << made.out;
    EXPECT_FALSE(read_text("sub/tt.uda").empty()) << made.out;
    const std::string journal = read_text("j.kex");
    EXPECT_EQ(numbers_of(journal, "uda_define (").size(), 3u) << journal;
    EXPECT_TRUE(has(journal, "\"prop_or_par_act_par\"")) << journal;

    const Engine_result used = run_program("use.kex", std::string(print_content) + R"(r = user_symbol("sub/tt", length_absolute(1))
`<made>` nl
content(r)
`</made>` nl
)");
    EXPECT_TRUE(has(between(used.out, "made"), "c=8 ")) << used.out << used.err;
}

TEST(InputDefinitionPrograms, APropertyOfAUserObjectIsAnInput)
{
    // The property's value named, and unnamed: then nothing but the
    // property holds it, and the copies and files must still take it along.
    for (const char* naming : {"name(v, \"v\")\n", ""}) {
        clear_scratch();
        // The type "bracket" with the property "size"; o is one, its size v.
        const Engine_result made = run_program("define.kex", std::string(R"(function n(k)
  return ({0, 0, 0, k})
end
r = udo_master("bracket")
s = new_object(application.o_scalar)
name(s, "size")
prop = {n(3), "prop_or_par_obj", s, {}, "size", {"no_icon"}}
r = udo_define({n(1), n(2), {}, {"no_icon"}, {prop}, {n(4), s}, {}, "bracket", 7})
r = udo_save(application.o_bracket, true, false, "bracket.udo", "made")
model_create("work", "d2")
v = new_object(application.o_scalar)
)") + naming + R"(o = new_object(application.o_user)
udo_is_a(o, application.o_bracket, v)
name(o, "o")
r = model_save(model(), false, true, "work.mod", "made")
inpar_ttype(o, 2)
r = output_save("holder")
)");
        ASSERT_EQ(made.status, 0) << naming << made.out << made.err;
        EXPECT_FALSE(has(made.out, "Can not resolve")) << naming << made.out;
        // The first of its properties is the one every user object has.
        EXPECT_TRUE(has(read_text("j.kex"), "\"prop_or_par_obj_prop\", i_")) << read_text("j.kex");
        EXPECT_TRUE(has(read_text("j.kex"), "application.o_bracket.p_size")) << read_text("j.kex");

        // The type of the object named "o" in a user object or model.
        const std::string type_of_o = R"(function type_of_o(m)
  for o in m.list_all do
    if o.name = "o" then
      [o.actual_type.name] nl
    end
  end
end
)";
        const Engine_result used = run_program("use.kex", type_of_o + R"(r = user_symbol("holder", new_object(application.o_scalar))
`<made>` nl [r.actual_type.name] nl
type_of_o(r)
`</made>` nl
)");
        EXPECT_EQ(between(used.out, "made"), "holder\nbracket\n") << naming << used.out << used.err;
        EXPECT_FALSE(has(used.out + used.err, "ERROR")) << naming << used.out << used.err;

        // The model saved before reads back with the property set.
        const Engine_result read = run_program("read.kex", type_of_o + R"(model_load("work.mod", false)
`<read>` nl
type_of_o(root)
`</read>` nl
)");
        EXPECT_EQ(between(read.out, "read"), "bracket\n") << naming << read.out << read.err;
        EXPECT_FALSE(has(read.out, "Can not resolve") || has(read.out, "not yet set")) << naming << read.out;
    }
}

namespace {

// The named objects of the model, with their types and values.
const char* const list_model = R"(`<model>` nl
for o in root.list_all do
  if o.name = "a" or o.name = "b" or o.name = "c" or o.name = "d" or o.name = "std" then
    [o.actual_type.name] ` ` [o.name] nl
  end
end
`</model>` nl
)";

// What the saved definition makes of three lengths, by a process of its own.
std::string made_by_definition()
{
    const Engine_result used = run_program("use.kex", std::string(print_content) + R"(r = user_symbol("part", length_absolute(3), length_absolute(4), length_absolute(9))
`<made>` nl [r.actual_type.name] nl
content(r)
`</made>` nl
)");
    return between(used.out, "made");
}

}  // namespace

TEST(InputDefinitionPrograms, TheJournalOfADefinitionStartedAgainReplaysToTheSameFilesAndModel)
{
    clear_scratch();
    ASSERT_EQ(run_program("define.kex", define_part, "first.kex").status, 0);
    // Started over the saved files; one input is a parameter of an action.
    const Engine_result made = run_program("again.kex", std::string(start_again) + R"(inpar({a, b})
inpar_ttype(c, 2)
r = output_save("part")
)" + list_model);
    const std::string journal = read_text("j.kex");
    const std::string writes = writes_of(made.out);
    ASSERT_TRUE(has(writes, "part.udo") && has(writes, "part.uda")) << made.out << made.err;
    const std::string model = between(made.out, "model");
    ASSERT_TRUE(has(model, "user std\n")) << made.out;
    const std::string definition = made_by_definition();
    ASSERT_TRUE(has(definition, "part\n")) << definition;

    // The journal alone, in a fresh folder.
    const Engine_result replayed = replay_journal(journal, list_model);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_FALSE(has(replayed.out, "***")) << replayed.out;
    EXPECT_EQ(writes_of(replayed.out), writes) << replayed.out;
    EXPECT_EQ(between(replayed.out, "model"), model) << replayed.out;
    EXPECT_EQ(made_by_definition(), definition);
    // The type has the name the action's save was given.
    EXPECT_TRUE(has(journal, "application.o_inpar_udot.name = \"part\"\n")) << journal;
}

TEST(InputDefinitionPrograms, WhatTheProgramMakesAfterTheFirstParameterIsPartOfTheDefinition)
{
    clear_scratch();
    // Each input named as it is made; c made from both, b changed, after
    // the definition was opened.
    const char* const late = R"(a = length_absolute(7)
name(a, "a")
inpar(a)
b = length_absolute(8)
name(b, "b")
inpar(b)
c = length_sum(a, b)
name(c, "c")
set_objval(b, "val", 9)
r = output_save("part")
)";
    const Engine_result made = run_program("late.kex", late);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_EQ(numbers_of(journal, "uda_define (").size(), 4u) << journal;
    const std::string use = std::string(print_content) + R"(r = user_symbol("part", length_absolute(3), length_absolute(4))
`<made>` nl
content(r)
`</made>` nl
)";
    const Engine_result used = run_program("use.kex", use);
    EXPECT_EQ(between(used.out, "made"), "a=3 b=4 c=7 \n") << used.out << used.err;

    // The journal gives the same definition.
    const Engine_result replayed = replay_journal(journal, "");
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(between(run_program("use.kex", use).out, "made"), "a=3 b=4 c=7 \n");
}

TEST(InputDefinitionPrograms, TwoInputsThatStandForOneObjectTakeTheLaterArgument)
{
    // b is an input twice: itself, and as the second summand of c, which
    // holds it. The made object has one b; each argument is handed to its
    // input in the order the inputs were added, so the later one is b, and
    // c follows it. The earlier argument no longer counts, not even when it
    // changes.
    const struct {
        const char* what;
        const char* inputs;
        const char* made;  // of 3, 4, 9, then with the first two 20 and 30
    } cases[] = {
        {"summand last", "inpar({a, b})\ninpar_ttype(c, 2)\n", "a=3 b=9 c=12 \na=20 b=9 c=29 \n"},
        {"b last", "inpar(a)\ninpar_ttype(c, 2)\ninpar(b)\n", "a=3 b=9 c=12 \na=20 b=9 c=29 \n"},
        {"summand first", "inpar_ttype(c, 2)\ninpar({a, b})\n", "a=4 b=9 c=13 \na=30 b=9 c=39 \n"},
    };
    for (const auto& c : cases) {
        clear_scratch();
        const Engine_result made =
            run_program("define.kex", std::string(sum_of_a_and_b) + c.inputs + "r = output_save(\"part\")\n");
        ASSERT_EQ(made.status, 0) << c.what << made.out << made.err;
        EXPECT_EQ(numbers_of(read_text("j.kex"), "uda_define (").size(), 5u) << c.what << read_text("j.kex");
        const Engine_result used = run_program("use.kex", std::string(print_content) + R"(x = length_absolute(3)
y = length_absolute(4)
z = length_absolute(9)
r = user_symbol("part", x, y, z)
`<made>` nl
content(r)
set_objval(x, "val", 20)
set_objval(y, "val", 30)
r.eval()
content(r)
`</made>` nl
)");
        EXPECT_EQ(between(used.out, "made"), c.made) << c.what << "\n" << used.out << used.err;
    }
}

namespace {

// The files a definition's save writes, as they are on disk.
struct Definition_files {
    std::string udo, uda;
};

Definition_files saved_files() { return {read_text("part.udo"), read_text("part.uda")}; }

// The versions of the entries of a file's history, oldest first.
std::string versions_of(const char* file)
{
    const Engine_result listed = run_program("versions.kex", std::string("`<versions>` nl\nfor e in get_history(\"") +
                                                                 file + R"(") do
  fields = eval_history_entry(e)
  v = fields.first
  if v != "-1" then [v] ` ` end
end
nl `</versions>` nl
)");
    return between(listed.out, "versions");
}

// A definition saved, then started again over its files and saved there.
struct Started_again {
    Definition_files old_files, new_files;
    std::string journal, writes, model, definition;
};

Started_again start_again_over_saved_files()
{
    clear_scratch();
    Started_again run;
    if (run_program("define.kex", define_part, "first.kex").status != 0)
        return run;
    run.old_files = saved_files();
    const Engine_result made = run_program("again.kex", std::string(start_again) + R"(inpar({a, b})
inpar_ttype(c, 2)
r = output_save("part")
)" + list_model);
    run.new_files = saved_files();
    run.journal = read_text("j.kex");
    run.writes = writes_of(made.out);
    run.model = between(made.out, "model");
    run.definition = made_by_definition();
    return run;
}

// The journal replayed in a folder that holds the files, then the check.
Engine_result replay_over(const Definition_files& files, const std::string& journal, const std::string& check,
                          const std::vector<std::string>& protocol = {})
{
    clear_scratch();
    write_text("part.udo", files.udo);
    write_text("part.uda", files.uda);
    write_text("j.kex", journal);
    write_text("check.kex", std::string(value_functions) + "kex(\"j.kex\")\n" + check);
    std::vector<std::string> arguments{"-batch"};
    arguments.insert(arguments.end(), protocol.begin(), protocol.end());
    arguments.insert(arguments.end(), {"-start", "check.kex"});
    return run_engine(arguments);
}

}  // namespace

TEST(InputDefinitionPrograms, TheJournalOfADefinitionStartedAgainReplaysOverTheFilesItStartedFrom)
{
    const Started_again run = start_again_over_saved_files();
    ASSERT_TRUE(has(run.writes, "part.udo") && has(run.writes, "part.uda")) << run.writes;
    ASSERT_TRUE(has(run.definition, "part\n")) << run.definition;
    ASSERT_EQ(versions_of("part.uda"), "1 2 \n");

    // Where the old files are, the replay saves over them as the run did,
    // and their histories go on.
    const Engine_result replayed = replay_over(run.old_files, run.journal, list_model);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_FALSE(has(replayed.out, "History mismatch")) << replayed.out;
    EXPECT_EQ(writes_of(replayed.out), run.writes) << replayed.out;
    EXPECT_EQ(between(replayed.out, "model"), run.model) << replayed.out;
    EXPECT_EQ(versions_of("part.udo"), "1 2 \n");
    EXPECT_EQ(versions_of("part.uda"), "1 2 \n");
    EXPECT_EQ(made_by_definition(), run.definition);

    // Files saved again since are not those the run started from: the
    // replay is refused and leaves them as they are.
    const Engine_result refused = replay_over(run.new_files, run.journal, "");
    EXPECT_TRUE(has(refused.out, "History mismatch")) << refused.out << refused.err;
    EXPECT_TRUE(has(refused.out, "is not a predecessor of the model you want to save now.")) << refused.out;
    EXPECT_EQ(writes_of(refused.out), "") << refused.out;
    EXPECT_EQ(read_text("part.udo"), run.new_files.udo);
    EXPECT_EQ(read_text("part.uda"), run.new_files.uda);
}

TEST(InputDefinitionPrograms, TheJournalOfAReplayReplaysToTheSameDefinition)
{
    const Started_again run = start_again_over_saved_files();
    ASSERT_TRUE(has(run.writes, "part.udo") && has(run.writes, "part.uda")) << run.writes;
    ASSERT_TRUE(has(run.definition, "part\n")) << run.definition;

    // The replay over the old files journals itself; that journal, over
    // the old files once more, gives the same files, histories, model and
    // definition.
    const Engine_result replayed = replay_over(run.old_files, run.journal, "", {"-protocol", "again.kex"});
    ASSERT_EQ(writes_of(replayed.out), run.writes) << replayed.out << replayed.err;
    const std::string second = read_text("again.kex");
    const Engine_result again = replay_over(run.old_files, second, list_model);
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_FALSE(has(again.out, "***") || has(again.out, "History mismatch")) << again.out << second;
    EXPECT_EQ(writes_of(again.out), run.writes) << again.out << second;
    EXPECT_EQ(between(again.out, "model"), run.model) << again.out;
    EXPECT_EQ(versions_of("part.uda"), "1 2 \n");
    EXPECT_EQ(made_by_definition(), run.definition);
}

TEST(InputDefinitionPrograms, AKeptHistoryTakesADefinitionsMasterAndAKindOfFileWithHistory)
{
    clear_scratch();
    const Engine_result run = run_program("wrong.kex", std::string(report) + R"(a = length_absolute(1)
try ud_master_history(a, "udot", "h") catch tried("length") end
try ud_master_history(model(), "udot", "h") catch tried("no master") end
r = udo_master_of_model("m", model())
try ud_master_history(model(), "table", "h") catch tried("table") end
try ud_master_history(model(), "udot") catch tried("two") end
try ud_master_history(model(), "udot", "h") catch tried("master") end
)");
    EXPECT_FALSE(has(run.out, "[master]")) << run.out;
    for (const char* label : {"length", "no master", "table", "two"})
        EXPECT_TRUE(has(run.out, std::string("[") + label + "] ERROR: KEX function 'ud_master_history':")) << run.out;
}

TEST(InputDefinitionPrograms, AnInputBuiltFromOtherInputsLeavesThemInputs)
{
    // c = a + b, and all three are inputs: c loses its construction and
    // takes its own argument, a and b stay and take theirs, whatever the
    // order in which they were added.
    const struct {
        const char* what;
        const char* inputs;
    } cases[] = {
        {"c last", "inpar({a, b, c})\n"},
        {"c first", "inpar(c)\ninpar({a, b})\n"},
    };
    for (const auto& c : cases) {
        clear_scratch();
        const Engine_result made =
            run_program("define.kex", std::string(sum_of_a_and_b) + c.inputs + "r = output_save(\"part\")\n");
        ASSERT_EQ(made.status, 0) << c.what << made.out << made.err;
        const std::string order = std::string(c.what) == "c last" ? "x, y, z" : "z, x, y";
        const Engine_result used = run_program("use.kex", std::string(print_content) + R"(x = length_absolute(3)
y = length_absolute(4)
z = length_absolute(9)
r = user_symbol("part", )" + order + R"()
`<made>` nl
content(r)
set_objval(x, "val", 20)
r.eval()
content(r)
`</made>` nl
)");
        EXPECT_EQ(between(used.out, "made"), "a=3 b=4 c=9 \na=20 b=4 c=9 \n") << c.what << "\n" << used.out << used.err;
    }
}

// A journal's kept history is outside text: one of a great many entries,
// empty ones too, is trimmed as a long history of a file is and saved.
TEST(InputDefinitionPrograms, AHugeKeptHistoryIsTrimmedAndSaved)
{
    const Started_again run = start_again_over_saved_files();
    const std::string key = "\"udot\", \"";
    const auto at = run.journal.find("ud_master_history");
    const auto text = at != std::string::npos ? run.journal.find(key, at) : std::string::npos;
    ASSERT_NE(text, std::string::npos) << run.journal;
    const auto end = run.journal.find("\")\n", text);
    ASSERT_NE(end, std::string::npos);
    for (const std::string& history : {std::string(300000, '|'), std::string("|") + std::string(300000, 'x')}) {
        clear_scratch();
        write_text("j.kex", run.journal.substr(0, text + key.size()) + history + run.journal.substr(end));
        const Engine_result replayed = run_engine({"-batch", "-start", "j.kex"});
        EXPECT_EQ(replayed.status, 0) << history.substr(0, 4) << replayed.out.substr(0, 2000) << replayed.err;
        EXPECT_TRUE(has(writes_of(replayed.out), "part.udo")) << replayed.out.substr(0, 2000);
        EXPECT_FALSE(read_text("part.udo").empty());
    }
}
