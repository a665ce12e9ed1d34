// The user-definition commands as a user's KEX program gives them to
// `engine -batch`: a type defined from objects, saved, unloaded and loaded
// again in another process; objects given a type, converted and dissolved;
// value types made, saved with their form program and loaded again. The
// files they write are read back here or by a later process.

#include "cmd_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Runs KEX programs in engine processes and checks the user-definition commands by the lines they
// print and the files they leave. A program prints a label with the result of a step; the test
// looks for that line in Engine_result::out and then reads files with read_text or cmd_read_model.
// The processes of one test share definitions through files, so a program can load just what an
// earlier one saved. Programs that need a ready object type begin with define_bracket, which
// leaves the type in the variable t.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Defines the object type "bracket" on a master of its own: one scalar,
// "size", is its property and its look.
const char* const define_bracket = "function n(k)\n"
                                   "  return ({0, 0, 0, k})\n"
                                   "end\n"
                                   "r = udo_master(\"bracket\")\n"
                                   "`master ` [valid(r)] ` ` [active_layer.name] nl\n"
                                   "s = new_object(application.o_scalar)\n"
                                   "name(s, \"size\")\n"
                                   "prop = {n(3), \"prop_or_par_obj\", s, {}, \"size\", {\"no_icon\"}}\n"
                                   "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), s}, {}, \"bracket\", 7})\n"
                                   "`defined ` [valid(r)] nl\n"
                                   "t = application.o_bracket\n";

// An access program that logs the file and the step of every call.
const char* const access_program = "file \"access.log\" output append\n"
                                   "[kex_arg_1] ` ` [kex_arg_4] nl\n"
                                   "return (0)\n";

// Every part appears in the output.
void expect_all(const std::string& out, std::initializer_list<const char*> parts)
{
    // Each part is looked for in the whole output, so the order of the parts is not checked. Where
    // lines have to follow each other directly, the caller joins them in one part, as in "defined
    // true\ntype bracket\n". A missing part is reported and the rest are still tried.
    for (const char* part : parts)
        EXPECT_TRUE(contains(out, part)) << part << "\n" << out;
}

// Counts occurrences that do not overlap: the search goes on behind the last match, so "aa" is
// counted once in "aaa". The part must not be empty, because an empty string is found where the
// search starts and the position would never move on.
int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Gives the text in front of the first occurrence of end, without end itself. If end does not
// occur the whole text comes back, so a log that is cut at a name stays complete when the name was
// never written.
std::string text_before(const std::string& text, const std::string& end)
{
    const auto at = text.find(end);
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

// The tests use fixed file names such as bracket.udo and define.kex again and again. The scratch
// files are cleared before each test, since a file left by an earlier one could satisfy a check
// for existence or be loaded in place of the new one.
class UserDefinitionCommands : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

// The first process defines the type, writes it to two files and unloads it. The second starts
// without it and gets it from those files, so what it prints about the type comes from what was
// saved.
TEST_F(UserDefinitionCommands, ATypeIsSavedUnloadedAndLoadedAgainInAnotherProcessBesideItsCopy)
{
    // The first udo_save makes bracket.udo the type's own file. That is why udo_save_as may write
    // copy.udo but is refused on bracket.udo. The unload comes last because the saves need the
    // type; after it the name application.o_bracket no longer gives a valid value, which is the
    // false in "unloaded true false".
    const Engine_result made = cmd_run_kex("define.kex", std::string(define_bracket) +
                                                             "`type ` [t.name] nl\n"
                                                             "r = udo_save(t, true, false, \"bracket.udo\", \"made\")\n"
                                                             "`saved ` [valid(r)] nl\n"
                                                             "r = udo_save_as(t, false, \"copy.udo\", \"copied\")\n"
                                                             "`copied ` [valid(r)] nl\n"
                                                             "r = udo_save_as(t, false, \"bracket.udo\", \"itself\")\n"
                                                             "`onto itself ` [valid(r)] nl\n"
                                                             "r = udo_unload(t)\n"
                                                             "`unloaded ` [valid(r)] ` ` [valid(application.o_bracket)] nl\n");
    expect_all(made.out, {
        "master true bracket\n",
        "defined true\ntype bracket\n",
        "saved true\n",
        "copied true\n",
        "Self-overwriting of UDx not permitted",
        "onto itself false\n",
        "unloaded true false\n",
    });
    ASSERT_TRUE(fs::exists("bracket.udo")) << made.out;
    const std::string saved = read_text("bracket.udo");
    // rfind with the start position 0 can match at the beginning only, so this asks whether the
    // file starts with the header.
    EXPECT_EQ(saved.rfind("01 Zor Model", 0), 0u);
    EXPECT_TRUE(contains(saved, "size"));

    // Another process loads the type and its copy: two types of one name,
    // each under its own number; a second load of a file answers the type
    // loaded already.
    const Engine_result loaded = cmd_run_kex("load.kex", "r = udo_load(\"bracket.udo\")\n"
                                                         "`loaded ` [valid(r)] nl\n"
                                                         "t = application.o_bracket\n"
                                                         "`type ` [t.name] nl\n"
                                                         "v = new_object(application.o_scalar)\n"
                                                         "o = new_object(application.o_user)\n"
                                                         "udo_is_a(o, t, v)\n"
                                                         "`instance ` [o.actual_type.name] nl\n"
                                                         "r = udo_load(\"bracket.udo\")\n"
                                                         "`again ` [valid(r)] nl\n"
                                                         "r = udo_unload(t)\n"
                                                         "`unload in use ` [valid(r)] nl\n"
                                                         "r = ud_unload_all({})\n"
                                                         "`all in use ` [valid(r)] ` ` [application.o_bracket.name] nl\n"
                                                         "r = udo_load(\"copy.udo\")\n"
                                                         "`copy ` [valid(r)] ` ` [application.o_bracket.name] nl\n");
    // The instance o keeps the type in use, so udo_unload answers false. ud_unload_all answers
    // true in the same state and reports that some types stayed, so its result alone does not tell
    // that a type is gone. The name printed behind it shows that bracket is still loaded.
    expect_all(loaded.out, {
        "loaded true\ntype bracket\ninstance bracket\n",
        "again true\n",
        "Udx or dependend Udx are instanced",
        "unload in use false\n",
        "Some Udx cannot be unloaded",
        "all in use true bracket\n",
        "copy true bracket\n",
    });
}

// A deleted instance does not keep its type loaded; once the type is
// unloaded the instance stays deleted, by itself and inside its layer,
// since no model can keep an object of a type that is gone.
TEST_F(UserDefinitionCommands, AnInstanceDeletedBeforeItsTypeWasUnloadedStaysDeleted)
{
    // The type is defined and saved in a process of its own. The next program then starts with a
    // model that holds no master and no template objects, and the objects it makes are the ones
    // whose deletion is tested.
    const Engine_result made = cmd_run_kex("define.kex", std::string(define_bracket) +
                                                             "r = udo_save(t, true, false, \"bracket.udo\", \"made\")\n"
                                                             "`saved ` [valid(r)] nl\n");
    ASSERT_TRUE(contains(made.out, "saved true\n")) << made.out << made.err;
    // One instance, o, lies in the model; the other, p, lies in the layer l together with the
    // plain scalar w. layer_create makes l the active layer, so w and p are created inside it. The
    // model is made active again before the deletes, so that l is not the active layer when it is
    // deleted. Both instances must be deleted before udo_unload, as an instance in use would make
    // it answer false.
    const Engine_result run = cmd_run_kex("undo.kex", "r = udo_load(\"bracket.udo\")\n"
                                                      "t = application.o_bracket\n"
                                                      "v = new_object(application.o_scalar)\n"
                                                      "o = new_object(application.o_user)\n"
                                                      "udo_is_a(o, t, v)\n"
                                                      "l = layer_create(false, \"lay\", true)\n"
                                                      "w = new_object(application.o_scalar)\n"
                                                      "p = new_object(application.o_user)\n"
                                                      "udo_is_a(p, t, w)\n"
                                                      "layer_set_active(model())\n"
                                                      "delete(o)\n"
                                                      "delete(l)\n"
                                                      "r = udo_unload(t)\n"
                                                      "`unloaded ` [valid(r)] nl\n"
                                                      "undo_delete(o)\n"
                                                      "undo_delete(l)\n"
                                                      "`alone ` [o.deleted] nl\n"
                                                      "`inside ` [p.deleted] ` ` [w.deleted] ` layer ` [l.deleted] nl\n");
    // Undoing the deletion of l brings back the layer and w, both printed as not deleted, while p
    // inside it stays deleted. So the loss of a type costs a layer the instances of that type and
    // leaves its other content alone.
    expect_all(run.out, {"unloaded true\n", "alone true\n", "inside true false layer false\n"});
    // Two messages are expected, one for o by itself and one for p inside the layer. Output and
    // error text are joined because the message may be in either.
    EXPECT_EQ(count_of(run.out + run.err, "cannot be undo_deleted: its type is unloaded"), 2) << run.out << run.err;
}

// The same holds for an object a user-defined action made: once the action
// is unloaded the object stays deleted, by itself and inside its layer.
TEST_F(UserDefinitionCommands, AnObjectMadeByAnActionDeletedBeforeTheActionWasUnloadedStaysDeleted)
{
    // Makes a scalar with the value v. The text is put into the programs of both processes,
    // because a function defined in one process is not known to the next.
    const std::string sc = "function sc(v)\n"
                           "  s = new_object(application.o_scalar)\n"
                           "  set_objval(s, \"val\", v)\n"
                           "  return (s)\n"
                           "end\n";
    // The template result is scalar_plus(x, x) and x is the one parameter, so twice(a) stands for
    // a + a. The x of the template is itself made by an action, scalar_plus(sc(1), sc(0)), and is
    // replaced by the argument when the action is used.
    const Engine_result made =
        cmd_run_kex("define.kex", "function n(k)\n  return ({0, 0, 0, k})\nend\n" + sc +
                                      "r = uda_master(\"twice\")\n"
                                      "x = scalar_plus(sc(1), sc(0))\n"
                                      "px = {n(3), \"prop_or_par_obj\", x, {}, \"x\", {\"no_icon\"}}\n"
                                      "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_obj\", "
                                      "scalar_plus(x, x), {px}, {}, \"twice\", false})\n"
                                      "r = uda_save(application.a_twice, true, false, \"twice.uda\", \"made\")\n"
                                      "`saved ` [valid(r)] nl\n");
    ASSERT_TRUE(contains(made.out, "saved true\n")) << made.out << made.err;
    // This has the same shape as the program for the object type: t lies in the model, u in the
    // layer beside its own input a. The line "made true" comes first to show that t really was
    // created by an action; without that, its staying deleted would say nothing about unloading
    // one.
    const Engine_result run = cmd_run_kex("undo.kex", sc + "r = uda_load(\"twice.uda\")\n"
                                                           "t = twice(sc(4))\n"
                                                           "`made ` [valid(t.created_by)] nl\n"
                                                           "l = layer_create(false, \"lay\", true)\n"
                                                           "a = sc(2)\n"
                                                           "u = twice(a)\n"
                                                           "layer_set_active(model())\n"
                                                           "delete(t)\n"
                                                           "delete(l)\n"
                                                           "r = uda_unload(application.a_twice)\n"
                                                           "`unloaded ` [valid(r)] nl\n"
                                                           "undo_delete(t)\n"
                                                           "undo_delete(l)\n"
                                                           "`alone ` [t.deleted] nl\n"
                                                           "`inside ` [u.deleted] ` ` [a.deleted] ` layer ` "
                                                           "[l.deleted] nl\n");
    expect_all(run.out, {"made true\n", "unloaded true\n", "alone true\n", "inside true false layer false\n"});
    // One message belongs to t and one to u. The input a is a plain scalar that does not depend on
    // the action, so it returns with the layer and adds no message.
    EXPECT_EQ(count_of(run.out + run.err, "cannot be undo_deleted: its type is unloaded"), 2) << run.out << run.err;
}

// While a type is edited, the types derived from it are locked with it:
// the dialog makes no object of any of them until the edit ends.
TEST_F(UserDefinitionCommands, EditingATypeLocksTheTypesDerivedFromItUntilTheEditEnds)
{
    // The type clamp is derived by starting its master from t and naming t again as the base, in
    // {n(13), t}. It uses the numbers 11 to 13, because a definition under the numbers of bracket
    // would take the place of bracket. Both lock flags are read during the edit and after
    // udo_abort_def, so the test covers the setting of the locks as well as their release.
    const Engine_result run = cmd_run_kex(
        "derived.kex", std::string(define_bracket) +
                           "r = udo_master_of_udo(\"clamp\", t)\n"
                           "r = udo_define({n(11), n(12), {}, {\"no_icon\"}, {}, {}, {n(13), t}, \"clamp\", 0})\n"
                           "c = application.o_clamp\n"
                           "`derived ` [valid(r)] ` ` [valid(c)] nl\n"
                           "r = udo_edit(t)\n"
                           "`editing ` [t.att_locked] ` ` [c.att_locked] nl\n"
                           "r = udo_abort_def()\n"
                           "`after ` [t.att_locked] ` ` [c.att_locked] nl\n");
    expect_all(run.out, {"derived true true\n", "editing true true\n", "after false false\n"});
}

// The parameter and the result of this action are described by an object type,
// application.o_scalar, with "prop_or_par_node" and "uda_result_node". No template objects are
// built, unlike in the tests that define "twice" from a construction.
TEST_F(UserDefinitionCommands, AnActionIsDefinedOnItsMasterSavedAndLoadedAgainBesideItsCopy)
{
    const std::string program = "function n(k)\n"
                                "  return ({0, 0, 0, k})\n"
                                "end\n"
                                "r = uda_master(\"double\")\n"
                                "`master ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "first = {n(3), \"prop_or_par_node\", application.o_scalar, {}, \"first\", {\"no_icon\"}}\n"
                                "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_node\", false, "
                                "application.o_scalar, {first}, {}, \"double\", false, {\"helps\", \"\"}})\n"
                                "`defined ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "a = application.a_double\n"
                                "r = uda_save(a, true, false, \"double.uda\", \"made\")\n"
                                "`saved ` [valid(r)] nl\n"
                                "r = uda_save_as(a, false, \"copy.uda\", \"copy\")\n"
                                "`copied ` [valid(r)] nl\n"
                                "r = uda_unload(a)\n"
                                "`unloaded ` [valid(r)] ` ` [valid(application.a_double)] nl\n";
    const Engine_result made = cmd_run_kex("define.kex", program);
    // The active layer shows where the user stands: in the master "double" after uda_master, and
    // back in the model "std" once uda_define has succeeded.
    expect_all(made.out, {
        "master true double\n",
        "defined true std\n",
        "saved true\n",
        "copied true\n",
        "unloaded true false\n",
    });
    EXPECT_EQ(read_text("double.uda").rfind("01 Zor Model", 0), 0u);
    const Engine_result loaded = cmd_run_kex("load.kex", "r = uda_load(\"double.uda\")\n"
                                                         "`loaded ` [valid(r)] ` ` [application.a_double.name] nl\n"
                                                         "r = uda_load(\"copy.uda\")\n"
                                                         "`copy ` [valid(r)] nl\n"
                                                         "r = uda_load(\"double.uda\")\n"
                                                         "`again ` [valid(r)] nl\n");
    // The three lines are looked for as one string, so no message may come between them. The copy
    // loads although an action named double is loaded already, and loading double.uda a second
    // time still answers true.
    EXPECT_TRUE(contains(loaded.out, "loaded true double\ncopy true\nagain true\n")) << loaded.out;
}

// A copy saved from a definition that was loaded from its file is a
// definition of its own: another process loads it alone and uses it.
TEST_F(UserDefinitionCommands, ACopyOfALoadedDefinitionLoadsAloneAndIsUsed)
{
    const std::string sc = "function sc(v)\n"
                           "  s = new_object(application.o_scalar)\n"
                           "  set_objval(s, \"val\", v)\n"
                           "  return (s)\n"
                           "end\n";
    // A case holds the programs of three processes, which run in the order define, copy, use, and
    // the lines that the last one has to print. The label what names the case in a failure
    // message.
    const struct {
        const char* what;
        std::string define, copy, use, expected;
    } cases[] = {
        {"action",
         "function n(k)\n  return ({0, 0, 0, k})\nend\n" + sc +
             "r = uda_master(\"twice\")\n"
             "x = scalar_plus(sc(1), sc(0))\n"
             "px = {n(3), \"prop_or_par_obj\", x, {}, \"x\", {\"no_icon\"}}\n"
             "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_obj\", scalar_plus(x, x), {px}, {}, "
             "\"twice\", false})\n"
             "r = uda_save(application.a_twice, true, false, \"twice.uda\", \"made\")\n"
             "`saved ` [valid(r)] nl\n",
         "r = uda_load(\"twice.uda\")\n`loaded ` [valid(r)] nl\n"
         "r = uda_save_as(application.a_twice, false, \"copy.uda\", \"copy\")\n`copied ` [valid(r)] nl\n",
         sc + "r = uda_load(\"copy.uda\")\n`copy ` [valid(r)] nl\n"
              "t = twice(sc(4))\n`twice 4 = ` [calculate_objval(\"scalar_plus\", t, sc(0))] nl\n",
         "copy true\ntwice 4 = 8\n"},
        {"object type",
         std::string(define_bracket) + "r = udo_save(t, true, false, \"bracket.udo\", \"made\")\n"
                                       "`saved ` [valid(r)] nl\n",
         "r = udo_load(\"bracket.udo\")\n`loaded ` [valid(r)] nl\n"
         "r = udo_save_as(application.o_bracket, false, \"copy.udo\", \"copy\")\n`copied ` [valid(r)] nl\n",
         "r = udo_load(\"copy.udo\")\n`copy ` [valid(r)] nl\n"
         "o = new_object(application.o_user)\n"
         "udo_is_a(o, application.o_bracket, new_object(application.o_scalar))\n"
         "`instance ` [o.actual_type.name] nl\n",
         "copy true\ninstance bracket\n"},
    };
    // The scratch files are cleared for each case as well, since both cases write define.kex,
    // copy.kex and use.kex. The trace adds the name of the case to a failure, which the line
    // number alone would not tell apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scratch();
        const Engine_result defined = cmd_run_kex("define.kex", c.define);
        ASSERT_TRUE(contains(defined.out, "saved true\n")) << defined.out;
        const Engine_result copied = cmd_run_kex("copy.kex", c.copy);
        // Both the load and the copy have to succeed before the third process means anything;
        // otherwise a missing copy file would be reported as a failure to use it.
        ASSERT_TRUE(contains(copied.out, "loaded true\n") && contains(copied.out, "copied true\n")) << copied.out;
        const Engine_result used = cmd_run_kex("use.kex", c.use);
        EXPECT_TRUE(contains(used.out, c.expected)) << used.out;
        // The original is still on disk beside the copy but is not loaded in this process. A copy
        // that still referred to the original would show up as a message about something not
        // loaded, even if the expected lines were there.
        EXPECT_FALSE(contains(used.out, "not loaded")) << used.out;
    }
}

// A parameter object that an action of the template makes becomes a free
// input when the definition is entered: the action's result follows the
// object it is given, also once saved and loaded in another process.
TEST_F(UserDefinitionCommands, AParameterMadeByATemplatesActionBecomesAFreeInputThatTheGivenObjectReplaces)
{
    const std::string sc = "function sc(v)\n"
                           "  s = new_object(application.o_scalar)\n"
                           "  set_objval(s, \"val\", v)\n"
                           "  return (s)\n"
                           "end\n";
    // At first x is the result of scalar_plus(sc(1), sc(0)), and px names it as the parameter.
    // After uda_define, x.created_by is no longer valid, so x is an input without a construction
    // behind it. Had x kept its construction, an evaluation could compute 1 + 0 again and
    // overwrite the value that was given.
    const std::string program = "function n(k)\n"
                                "  return ({0, 0, 0, k})\n"
                                "end\n" + sc +
                                "r = uda_master(\"twice\")\n"
                                "x = scalar_plus(sc(1), sc(0))\n"
                                "y = scalar_plus(x, x)\n"
                                "px = {n(3), \"prop_or_par_obj\", x, {}, \"x\", {\"no_icon\"}}\n"
                                "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_obj\", y, {px}, {}, "
                                "\"twice\", false})\n"
                                "`defined ` [valid(r)] ` ` [valid(x.created_by)] nl\n"
                                "a = sc(5)\n"
                                "t = twice(a)\n"
                                "`twice 5 = ` [calculate_objval(\"scalar_plus\", t, sc(0))] nl\n"
                                "set_objval(a, \"val\", 7)\n"
                                "t.eval()\n"
                                "`twice 7 = ` [calculate_objval(\"scalar_plus\", t, sc(0))] nl\n"
                                "r = uda_save(application.a_twice, true, false, \"twice.uda\", \"made\")\n"
                                "`saved ` [valid(r)] nl\n";
    const Engine_result made = cmd_run_kex("define.kex", program);
    // The value of t is read by adding a scalar of 0 to it. With a = 5 the result is 5 + 5 = 10.
    // After a is set to 7 and t is evaluated it is 7 + 7 = 14, which shows that t follows a and
    // does not merely hold a value copied at its creation.
    expect_all(made.out, {"defined true false\n", "twice 5 = 10\n", "twice 7 = 14\n", "saved true\n"});
    // The new process has neither the template nor the earlier arguments, so 4 + 4 = 8 can come
    // from the saved action and the new argument alone.
    const Engine_result loaded = cmd_run_kex("load.kex", sc + "r = uda_load(\"twice.uda\")\n"
                                                              "t = twice(sc(4))\n"
                                                              "`twice 4 = ` [calculate_objval(\"scalar_plus\", t, sc(0))] nl\n");
    EXPECT_TRUE(contains(loaded.out, "twice 4 = 8\n")) << loaded.out;
}

// A definition's own file keeps its backups through a save that stores
// none; each save lists the file's versions after it.
TEST_F(UserDefinitionCommands, TheBackupsOfADefinitionsFileStayThroughASaveThatStoresNone)
{
    // The function listed prints a step name and the first six characters of each version string,
    // which is just the bracketed number, as in "[   1]". The file argument is a plain name for a
    // save without a backup, and a list that starts with the name for the save that stores one.
    const Engine_result run = cmd_run_kex(
        "saves.kex", std::string(define_bracket) +
                         "function listed(step)\n"
                         "  l = step\n"
                         "  for s in get_backup_version_strings(\"bracket.udo\") do\n"
                         "    l = l + \" \" + substr(s, 1, 6)\n"
                         "  end\n"
                         "  [l] nl\n"
                         "end\n"
                         "udo_save(t, true, false, \"bracket.udo\", \"made\")\nlisted(\"made\")\n"
                         "udo_save(t, true, false, {\"bracket.udo\", \"w\", \"LATEST\", true}, \"stored\")\n"
                         "listed(\"stored\")\n"
                         "udo_save(t, true, false, \"bracket.udo\", \"plain\")\nlisted(\"plain\")\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // The first save writes version 1. The second keeps version 1 as a backup and writes version
    // 2, so both are listed, the newest first. The third stores no backup: version 3 takes the
    // place of version 2, while the stored version 1 remains.
    expect_all(run.out, {"made [   1]\n", "stored [   2] [   1]\n", "plain [   3] [   1]\n"});
}

// Only udo_save of "outer" is called, yet bracket.udo must exist afterwards. The type bracket has
// never been saved at that point, so a file for outer alone would refer to a type that no other
// process could load.
TEST_F(UserDefinitionCommands, ATypeSavedFirstSavesTheTypesItUsesBesideIt)
{
    // "outer" holds an instance of "inner"; only "outer" is saved.
    const std::string program = std::string(define_bracket) +
                                "udo_master(\"outer\")\n"
                                "v = new_object(application.o_scalar)\n"
                                "name(v, \"length\")\n"
                                "u = new_object(application.o_user)\n"
                                "name(u, \"part\")\n"
                                "udo_is_a(u, t, v)\n"
                                "prop = {n(13), \"prop_or_par_obj\", v, {}, \"length\", {\"no_icon\"}}\n"
                                "udo_define({n(11), n(12), {}, {\"no_icon\"}, {prop}, {n(14), v}, {}, \"outer\", 7})\n"
                                "r = udo_save(application.o_outer, true, false, \"outer.udo\", \"outer only\")\n"
                                "`saved ` [valid(r)] nl\n";
    // The instance u of bracket lies on the master of outer and is driven by the same scalar v
    // that is the property of outer. That makes bracket a part of the template. The numbers 11 to
    // 14 keep outer from replacing bracket, which has 1 to 4 and is needed by u.
    const Engine_result made = cmd_run_kex("define.kex", program);
    EXPECT_TRUE(contains(made.out, "saved true\n")) << made.out;
    EXPECT_TRUE(fs::exists("bracket.udo")) << made.out;
    // Another process loads "outer" and with it the type it uses.
    const Engine_result loaded = cmd_run_kex("load.kex", "r = udo_load(\"outer.udo\")\n"
                                                         "`loaded ` [valid(r)] ` ` [application.o_outer.name] ` `"
                                                         " [application.o_bracket.name] nl\n");
    EXPECT_TRUE(contains(loaded.out, "loaded true outer bracket\n")) << loaded.out;
}

// The second definition uses the numbers n(1) to n(4) that bracket already has, under another
// name. A number identifies a definition and a name does not, so "other" replaces bracket instead
// of standing beside it.
TEST_F(UserDefinitionCommands, AScriptsDefinitionUnderALoadedNumberTakesItsPlaceOnce)
{
    const Engine_result run = cmd_run_kex("again.kex", std::string(define_bracket) +
                                                           "udo_master(\"other\")\n"
                                                           "w = new_object(application.o_scalar)\n"
                                                           "prop = {n(3), \"prop_or_par_obj\", w, {}, \"width\", {\"no_icon\"}}\n"
                                                           "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), w}, {}, \"other\", 7})\n"
                                                           "`defined ` [valid(r)] ` ` [application.o_other.name] nl\n"
                                                           "`done` nl\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // The line "done" has to follow directly. It shows that the program ran on after the
    // replacement, with no message in between and no second round of the definition.
    EXPECT_TRUE(contains(run.out, "defined true other\ndone\n")) << run.out;
}

// With init_uda set, udo_define does not return to the model "std". It leaves the user on a second
// master, bracket_inst, where the action that makes an instance is to be defined.
TEST_F(UserDefinitionCommands, ATypeThatAsksForAnInstanceActionStartsItsDefinitionOnAMasterHoldingAnInstance)
{
    // The record is made as a value first, because init_uda is set by name and is not among the
    // members listed in the constructor. The definition in progress after udo_define is that of an
    // action, so it is ended with uda_abort_def and not with udo_abort_def. The master is saved
    // before that, while it still exists, to make its content countable.
    const std::string program = "function n(k)\n"
                                "  return ({0, 0, 0, k})\n"
                                "end\n"
                                "udo_master(\"bracket\")\n"
                                "s = new_object(application.o_scalar)\n"
                                "prop = {n(3), \"prop_or_par_obj\", s, {}, \"size\", {\"no_icon\"}}\n"
                                "d = new_value(application.v_udot_rec, {n(1), n(2), {}, {\"no_icon\"}, {prop}, "
                                "{n(4), s}, {}, \"bracket\", 7})\n"
                                "d.init_uda = true\n"
                                "r = udo_define(d)\n"
                                "`defined ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "m = model(\"bracket_inst\")\n"
                                "model_save(m, false, true, \"inst.mod\", \"the instance action's master\")\n"
                                "r = uda_abort_def()\n"
                                "`aborted ` [active_layer.name] nl\n";
    // The two totals are sums over these groups: 2 + 7 + 15 + 5 = 29 objects and 2 + 5 + 4 = 11
    // actions. A change to the global objects of one of the modules changes the numbers here, even
    // if the commands under test stay the same.
    const Engine_result run = cmd_run_kex("inst.kex", program);
    // The master holds its top object and the instance, the seven written
    // default objects of the module "d23bs" with their two actions, the
    // fifteen global objects of "d2con" with their five actions and the five
    // named globals of "v2uru" with their four actions.
    expect_all(run.out, {"defined true bracket_inst\n", "Writing 29 objects and 11 actions on file \"./inst.mod\"",
                         "aborted std\n"});
}

// Follows one type, frame, through its states in a single process: made from a model, given back,
// refused, reserved by an edit, saved again and used as the start of a derived type. The steps
// build on each other, so a failure early in the program tends to show in the later lines too.
TEST_F(UserDefinitionCommands, AModelALayerOrATypesMasterBecomesAMasterAndAnEditReservesASavedDefinitionAgain)
{
    // The second argument of udo_save decides whether the type stays reserved. With false it is
    // given back, so the next save must fail. udo_edit reserves it again, and the reservation
    // outlives udo_abort_def: the edit is dropped but the save after it succeeds. Each master is
    // left by a define or an abort before the next one is begun.
    const std::string program = "function n(k)\n"
                                "  return ({0, 0, 0, k})\n"
                                "end\n"
                                "model_create(\"plate\", \"d2\")\n"
                                "p = model(\"plate\")\n"
                                "s = new_object(application.o_scalar)\n"
                                "name(s, \"thickness\")\n"
                                "model_save(p, true, true, \"plate.mod\", \"plate\")\n"
                                "r = udo_master_of_model(\"frame\", p)\n"
                                "`of model ` [valid(r)] ` ` [p.name] ` ` [active_layer.name] nl\n"
                                "prop = {n(3), \"prop_or_par_obj\", s, {}, \"thickness\", {\"no_icon\"}}\n"
                                "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), s}, {}, \"frame\", 7})\n"
                                "`defined ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "model_create(\"work\", \"d2\")\n"
                                "l = layer_create(false, \"lay\", true)\n"
                                "x = new_object(application.o_scalar)\n"
                                "r = udo_master_of_layer(\"lay_type\", l)\n"
                                "`of layer ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "r = udo_abort_def()\n"
                                "`aborted ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "t = application.o_frame\n"
                                "r = udo_save(t, false, false, \"frame.udo\", \"given back\")\n"
                                "r = udo_save(t, true, false, \"frame.udo\", \"refused\")\n"
                                "`read only ` [valid(r)] nl\n"
                                "r = udo_edit(t)\n"
                                "`edit ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "r = udo_abort_def()\n"
                                "r = udo_save(t, true, false, \"frame.udo\", \"reserved by the edit\")\n"
                                "`saved after the edit ` [valid(r)] nl\n"
                                "r = udo_master_of_udo(\"derived\", t)\n"
                                "`of type ` [valid(r)] ` ` [active_layer.name] nl\n"
                                "model_save(model(\"derived\"), false, true, \"derived.mod\", \"copied master\")\n"
                                "udo_abort_def()\n";
    const Engine_result run = cmd_run_kex("masters.kex", program);
    // The model p prints the name frame after udo_master_of_model, so the model itself was renamed
    // and became the master. The derived type's line is checked separately below.
    expect_all(run.out, {
        "of model true frame frame\n",
        "defined true std\n",
        "of layer true lay_type\n",
        "aborted true std\n",
        "read only false\n",
        "edit true frame\n",
        "saved after the edit true\n",
    });
    EXPECT_TRUE(contains(run.out, "of type true derived\n")) << run.out;
    // The type's master was copied into the new one.
    bool copied = false;
    // The flag tells whether the file could be read. It is asserted before the search, so that an
    // unreadable file is not mistaken for a master that lacks the object.
    const std::vector<Cmd_object> derived = cmd_read_model("derived.mod", &copied);
    ASSERT_TRUE(copied) << run.out;
    EXPECT_NE(cmd_find(derived, "thickness"), nullptr);
    // The model that became a master left its file as it was.
    bool ok = false;
    // plate.mod was written before the model was renamed to frame and turned into a master.
    // Finding the scalar there under its name and type shows that the later steps did not write to
    // that file.
    const std::vector<Cmd_object> plate = cmd_read_model("plate.mod", &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(cmd_find(plate, "thickness"), nullptr);
    EXPECT_EQ(cmd_find(plate, "thickness")->type, "scalar");
}

// Besides the answer false, a refusal has to print its reason. The test asks for both, because a
// command that failed silently would satisfy the first alone.
TEST_F(UserDefinitionCommands, RefusalsOfTheDefinitionCommandsNameTheirReason)
{
    write_text("notes.txt", "not a definition\n");
    // The first save gives the type back, so the second one is refused although nothing else has
    // changed. No instance of bracket exists here, so ud_unload_all can remove it. The model is
    // fetched again by name after udo_dissolve, which shows that it is still there.
    const Engine_result run = cmd_run_kex("refusals.kex",
                                          std::string(define_bracket) +
                                              "r = udo_master(\"\")\n"
                                              "`empty name ` [valid(r)] nl\n"
                                              "r = udo_save(t, false, false, \"bracket.udo\", \"given back\")\n"
                                              "`saved ` [valid(r)] nl\n"
                                              "r = udo_save(t, true, false, \"bracket.udo\", \"again\")\n"
                                              "`saved again ` [valid(r)] nl\n"
                                              "r = udo_load(\"notes.txt\")\n"
                                              "`text file ` [valid(r)] nl\n"
                                              "r = ud_unload_all({})\n"
                                              "`all ` [valid(r)] ` ` [valid(application.o_bracket)] nl\n"
                                              "model_create(\"work\", \"d2\")\n"
                                              "w = model(\"work\")\n"
                                              "r = udo_dissolve(w)\n"
                                              "w = model(\"work\")\n"
                                              "`model dissolved ` [valid(r)] ` ` [w.name] nl\n");
    expect_all(run.out, {
        "No name was specified",
        "empty name false\n",
    });
    // Given back on the save: read-only until reserved again.
    expect_all(run.out, {
        "saved true\n",
        "UDOT is read only",
        "saved again false\n",
        "text file false\n",
        "all true false\n",
    });
    // The counterpart of the test with an instance in use: ud_unload_all answers true in both, so
    // the absence of this message is what tells a full unload from a partial one.
    EXPECT_FALSE(contains(run.out, "Some Udx cannot be unloaded")) << run.out;
    // udo_dissolve is meant for an object and is given a whole model. It has to refuse, and the
    // name work is still printed afterwards.
    EXPECT_TRUE(contains(run.out, "model dissolved false work\n")) << run.out;
}

// The access program is told before and after a read of a file. A load that fails halfway must
// still make the second call, or the file would stay taken for other users of the access program.
TEST_F(UserDefinitionCommands, AFailedLoadStillGivesTheFileBackToTheAccessProgram)
{
    // The type is saved without the access program, so access.log holds calls of the load process
    // alone.
    ASSERT_EQ(cmd_run_kex("define.kex", std::string(define_bracket) + "udo_save(t, false, false, \"bracket.udo\", \"m\")\n")
                  .status,
              0);
    // The header names an application this program does not have.
    std::string file = read_text("bracket.udo");
    // "basix" has the same five letters' length as "basic", so the rest of the file keeps its
    // positions and the load fails because of the name, not because of shifted text. The position
    // is asserted first, since replace throws when it is given npos.
    const auto at = file.find("basic");
    ASSERT_NE(at, std::string::npos);
    file.replace(at, 5, "basix");
    write_text("other.udo", file);
    write_text("access.kex", access_program);
    // The damaged file is loaded first and the good one second. The second load shows that the
    // refusal did not disturb the process, and its first entry in the log marks where the entries
    // of the refused file end.
    const Engine_result run = cmd_run_kex("load.kex", "r = udo_load(\"other.udo\")\n"
                                                      "`loaded ` [valid(r)] nl\n"
                                                      "r = udo_load(\"bracket.udo\")\n"
                                                      "`then ` [valid(r)] nl\n",
                                          {"-access", "access.kex"});
    expect_all(run.out, {
        "loaded false\n",
        "then true\n",
    });
    // Each line of the log is a file name and a step, such as "other.udo preread". The part in
    // front of the first mention of bracket.udo therefore belongs to the refused load.
    const std::string log = read_text("access.log");
    const std::string other = text_before(log, "bracket.udo");
    // Every read of the file is given back, the refused one too.
    EXPECT_GE(count_of(other, "other.udo preread\n"), 1) << log;
    // The equal counts would also hold for 0 and 0, which is why at least one preread is demanded
    // before this comparison.
    EXPECT_EQ(count_of(other, "other.udo postread\n"), count_of(other, "other.udo preread\n")) << log;
}

// The commands are checked twice: by the answers printed while the program runs, and by the
// objects found in the saved model. The second check shows what the conversion and the dissolving
// did to the names, the content and the references.
TEST_F(UserDefinitionCommands, ObjectsTakeATypeAreConvertedAndADissolvedObjectsUsersFollowItsCopy)
{
    ASSERT_EQ(cmd_run_kex("define.kex", std::string(define_bracket) + "udo_save(t, false, false, \"bracket.udo\", \"m\")\n")
                  .status,
              0);
    // After udo_convert_to_layer with true, the layer holder is active, so x is created inside it.
    // The model is made active again before the layer is closed, and w is then made outside while
    // it uses x inside. That reference across the border is what udo_dissolve has to carry over to
    // the copy.
    const std::string program = "udo_load(\"bracket.udo\")\n"
                                "t = application.o_bracket\n"
                                "model_create(\"work\", \"d2\")\n"
                                "m = model(\"work\")\n"
                                "v = new_object(application.o_scalar)\n"
                                "name(v, \"value\")\n"
                                "typed = layer_create(false, \"typed\", false)\n"
                                "r = layer_is_a(typed, t, v)\n"
                                "`layer is_a ` [typed.actual_type.name] nl\n"
                                // A user object made a layer holds a scalar and is a user object again.
                                "u = new_object(application.o_user)\n"
                                "name(u, \"holder\")\n"
                                "r = udo_convert_to_layer(u, true)\n"
                                "`to layer ` [valid(r)] ` ` [u.is_layer] ` ` [active_layer.name] nl\n"
                                "x = new_object(application.o_scalar)\n"
                                "name(x, \"x\")\n"
                                "layer_set_active(m)\n"
                                "r = layer_convert_to_user(u)\n"
                                "`to user ` [valid(r)] ` ` [u.is_layer] nl\n"
                                // A construction outside uses the scalar inside.
                                "w = scalar_plus(x, x)\n"
                                "name(w, \"w\")\n"
                                "r = udo_dissolve(u)\n"
                                "`dissolved ` [valid(r)] nl\n"
                                "model_save(m, false, true, \"work.mod\", \"typed and dissolved\")\n";
    const Engine_result run = cmd_run_kex("work.kex", program);
    expect_all(run.out, {
        "layer is_a bracket\n",
        "to layer true true holder\n",
        "to user true false\n",
        "dissolved true\n",
    });

    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("work.mod", &ok);
    ASSERT_TRUE(ok) << run.out;
    // The typed layer took the type's template content.
    const Cmd_object* typed = cmd_find(objects, "typed");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->type, "bracket");
    EXPECT_TRUE(typed->layer);
    // The property value given to the type was named "value", but the layer holds an object named
    // "size". That name comes from the master of bracket, so the content was taken from the
    // template and not from the argument.
    EXPECT_EQ(typed->inside, std::vector<std::string>{"size"});
    // The dissolved object is gone; a layer named after its type holds the
    // copy, and the construction outside uses the copy.
    EXPECT_EQ(cmd_find(objects, "holder"), nullptr);
    // The name holder belonged to the dissolved object and does not pass to the layer. The layer
    // is called "user" because holder was a plain user object, without a type of its own.
    const Cmd_object* copy = cmd_find(objects, "user");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->layer);
    EXPECT_EQ(copy->inside, std::vector<std::string>{"x"});
    const Cmd_object* w = cmd_find(objects, "w");
    ASSERT_NE(w, nullptr);
    // scalar_plus(x, x) uses x twice, so the same path appears twice. It leads through the new
    // layer "user", where the copy lies.
    EXPECT_EQ(w->uses, (std::vector<std::string>{"user/x", "user/x"}));
}

// A layer closed into a user object is evaluated again when it takes a
// type: it stays closed, and what it holds keeps its names when it is
// opened again.
TEST_F(UserDefinitionCommands, ALayerClosedIntoAUserObjectStaysClosedWhenItTakesATypeAndKeepsItsNames)
{
    // The type plain has no properties, so udo_is_a is called without property values. The layer
    // is closed by layer_convert_to_user before it takes the type, and opened afterwards with
    // false as the second argument, in contrast to the true that makes a layer active.
    const std::string program = "function n(k)\n"
                                "  return ({0, 0, 0, k})\n"
                                "end\n"
                                "r = udo_master(\"plain\")\n"
                                "s = new_object(application.o_scalar)\n"
                                "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {}, {n(4), s}, {}, \"plain\", 0})\n"
                                "m = model()\n"
                                "lay = layer_create(false, \"lay\", true)\n"
                                "x = new_object(application.o_scalar)\n"
                                "name(x, \"x\")\n"
                                "layer_set_active(m)\n"
                                "r = layer_convert_to_user(lay)\n"
                                "r = udo_is_a(lay, application.o_plain)\n"
                                "`typed ` [lay.is_layer] ` ` [lay.actual_type.name] nl\n"
                                "r = udo_convert_to_layer(lay, false)\n"
                                "`opened ` [lay.is_layer] ` ` [valid(search_obj(\"x\", m))] nl\n";
    const Engine_result run = cmd_run_kex("closed.kex", program);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // "typed false plain" says that the object has its type and is not a layer, so the evaluation
    // did not open it. "opened true true" says that it is a layer again and that the search from
    // the model finds x by its old name.
    expect_all(run.out, {"typed false plain\n", "opened true true\n"});
}

// The journal has to be a program that can be replayed, so it must name the object and the
// property value by variables that it defined earlier. The test follows both variables from the
// udo_is_a statement back to where they were made.
TEST_F(UserDefinitionCommands, ATypeGivenByAScriptIsJournalledWithTheObjectsPropertyValues)
{
    ASSERT_EQ(cmd_run_kex("define.kex", std::string(define_bracket) + "udo_save(t, false, false, \"bracket.udo\", \"m\")\n")
                  .status,
              0);
    // The script leaves out the flag and passes v directly. The journal writes the call in full,
    // with the flag false in front of the value.
    const Engine_result run = cmd_run_kex("typed.kex", "udo_load(\"bracket.udo\")\n"
                                                       "v = new_object(application.o_scalar)\n"
                                                       "u = new_object(application.o_user)\n"
                                                       "udo_is_a(u, application.o_bracket, v)\n",
                                          {"-protocol", "journal.kex"});
    const std::string journal = read_text("journal.kex");
    // The object, the type and the values of the type's properties (the
    // base's flag first, then the scalar), by their journal variables.
    const std::regex statement("\nudo_is_a \\((e_[0-9]+), application\\.o_bracket, false, (e_[0-9]+)\\)\n");
    // The numbers of the journal variables are not fixed, so the expression captures them: group 1
    // is the object and group 2 the property value. The leading line break ties the match to the
    // start of a line. The match is asserted, as the groups would be empty without it.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(journal, found, statement)) << journal << run.out;
    // The first variable must have been made as a user object and the second as a scalar. With the
    // two swapped the statement would still match the expression, but these two checks would fail.
    EXPECT_TRUE(contains(journal, found[1].str() + " = user_absolute")) << journal;
    EXPECT_TRUE(contains(journal, found[2].str() + " = scalar_absolute")) << journal;
}

// One process makes the value type and tries the saves, and a second one loads it. The member
// lines are printed in both, because their order differs: length then label when made, label then
// length when loaded.
TEST_F(UserDefinitionCommands, AValueTypeIsSavedWithItsFormProgramAndLoadedAgainWithItsMembersReversed)
{
    // udv_save with false gives the type back, so the save after it is refused. udv_save_as still
    // works on the read-only type, because it writes another file, but it is refused on speed.udv,
    // the type's own file.
    const std::string program =
        "r = udv_master(\"speed\", {\"speed\", {0, 0, 0, 77}, {\"length\", application.v_dreal}, "
        "{\"label\", application.v_shortstring}})\n"
        "`master ` [valid(r)] nl\n"
        "n = application.v_speed\n"
        "v = new_value(n)\n"
        "for m in v.alldata do `member ` [m.el_1] nl end\n"
        "r = udv_save(n, false, \"speed.udv\", \"first\")\n"
        "`saved ` [valid(r)] nl\n"
        "r = udv_save(n, true, \"speed.udv\", \"again\")\n"
        "`saved again ` [valid(r)] nl\n"
        "r = udv_save_as(n, \"speed_copy.udv\", \"copy\")\n"
        "`copied ` [valid(r)] nl\n"
        "r = udv_save_as(n, \"speed.udv\", \"itself\")\n"
        "`onto itself ` [valid(r)] nl\n";
    const Engine_result made = cmd_run_kex("make.kex", program);
    // The members come out in the order in which udv_master got them. This is the order to compare
    // with that of the second process.
    expect_all(made.out, {
        "master true\nmember length\nmember label\n",
        "saved true\n",
    });
    // Given back on the save: read-only.
    expect_all(made.out, {
        "UDV is read only",
        "saved again false\n",
        "copied true\n",
        "Self-overwriting of UDx not permitted",
        "onto itself false\n",
    });
    ASSERT_TRUE(fs::exists("speed.udv"));
    EXPECT_EQ(read_text("speed.udv").rfind("01 Zor Model", 0), 0u);
    // The form program lives beside the definition: a form of the form
    // procedures, one row a member with the kind of its script value.
    ASSERT_TRUE(fs::exists("speed.kex")) << made.out;
    // The form program takes its name from the definition file, with kex in place of udv. Its
    // names and kinds are parallel lists: length was given as application.v_dreal and has the kind
    // real, label as application.v_shortstring and has the kind string.
    const std::string form = read_text("speed.kex");
    EXPECT_TRUE(contains(form, "// The form of the value type speed,")) << form;
    EXPECT_TRUE(contains(form, "names = {\"length\", \"label\"}\n")) << form;
    EXPECT_TRUE(contains(form, "kinds = {\"real\", \"string\"}\n")) << form;
    for (const char* procedure : {"function Form(form)", "function OK_Check(ok, form)", "function OK_Click(ok, form)",
                                  "function CANCEL_Click(cancel, form)"})
        EXPECT_TRUE(contains(form, procedure)) << form;

    // The second load of speed.udv must answer the type that is already there. The copy is loaded
    // before n is unloaded, so that two types named speed exist at that moment and the unload has
    // to remove the right one.
    const Engine_result loaded = cmd_run_kex("load.kex", "r = udv_load(\"speed.udv\")\n"
                                                         "`loaded ` [valid(r)] nl\n"
                                                         "n = application.v_speed\n"
                                                         "v = new_value(n)\n"
                                                         "for m in v.alldata do `member ` [m.el_1] nl end\n"
                                                         "r = udv_load(\"speed.udv\")\n"
                                                         "`again ` [valid(r)] nl\n"
                                                         "r = udv_load(\"notes.udo\")\n"
                                                         "`not a value type ` [valid(r)] nl\n"
                                                         "r = udv_load(\"speed_copy.udv\")\n"
                                                         "`copy ` [valid(r)] nl\n"
                                                         "r = udv_unload(n)\n"
                                                         "`unloaded ` [valid(r)] ` ` [valid(application.v_speed)] nl\n");
    // The expected order is label, then length, the reverse of the order in the process that made
    // the type. The two lines are part of one string, so the order itself is checked.
    expect_all(loaded.out, {
        "loaded true\nmember label\nmember length\n",
        "again true\n",
        "not a value type false\n",
    });
    // The copy is a type of its own: it stays when the first goes.
    EXPECT_TRUE(contains(loaded.out, "copy true\nunloaded true true\n")) << loaded.out;
}

// The limit makes a write fail in the middle of a save. The save has to answer false and remove
// what it began, both the definition and the form program.
TEST_F(UserDefinitionCommands, ASaveThatHitsTheFileSizeLimitLeavesNoDefinitionFileBehind)
{
    // A type whose form program and file are longer than the limit, which
    // the program's output stays below.
    std::string members;
    // The member names alone come to 10 * 23 + 50 * 24 = 1430 characters, and the form program and
    // the definition add their own text to each. Fewer or shorter members could bring a file below
    // the limit of 3000 bytes, and the save would then succeed.
    for (int i = 0; i < 60; ++i)
        members += ", {\"member_" + std::to_string(i) + "_of_a_wide_type\", application.v_dreal}";
    const std::string program = "r = udv_master(\"wide\", {\"wide\", {0, 0, 0, 78}" + members + "})\n"
                                "r = udv_save(application.v_wide, true, \"wide.udv\", \"first\")\n"
                                "`saved ` [valid(r)] nl\n";
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the program lives on to handle it and
    // print its answer. An ignored signal and a resource limit both stay in force across an exec.
    const Engine_result run = cmd_run_kex("make.kex", program, {}, [] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The two values are the soft and the hard limit. As the hard limit is lowered too, a
        // process without privileges cannot raise the soft one again.
        const rlimit limit{3000, 3000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // This line proves that the process survived the failed write and reported it. Without it, a
    // program that never reached the save would also leave no files and pass the checks below.
    EXPECT_TRUE(contains(run.out, "saved false\n")) << run.out;
    EXPECT_FALSE(fs::exists("wide.udv"));
    // The form program is not left cut off beside a type that was not saved.
    EXPECT_FALSE(fs::exists("wide.kex")) << (fs::exists("wide.kex") ? read_text("wide.kex") : "");
}

// The result of double is declared as application.o_scalar, so the action has to appear in the
// list of that type. The list is read before the definition, after it and after the unload, to
// show that it follows the life of the action.
TEST_F(UserDefinitionCommands, AnActionIsRecordedByTheClassOfItsResultUntilItIsUnloaded)
{
    const Engine_result run = cmd_run_kex(
        "rec.kex", "function n(k)\n"
                   "  return ({0, 0, 0, k})\n"
                   "end\n"
                   "s = application.o_scalar\n"
                   "`before ` [s.list_rec_actions] nl\n"
                   "r = uda_master(\"double\")\n"
                   "first = {n(3), \"prop_or_par_node\", application.o_scalar, {}, \"first\", {\"no_icon\"}}\n"
                   "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_node\", false, "
                   "application.o_scalar, {first}, {}, \"double\", false, {\"helps\", \"\"}})\n"
                   "`defined ` [valid(r)] nl\n"
                   "for a in s.list_rec_actions do\n"
                   "  `recorded ` [a.name] nl\n"
                   "end\n"
                   "r = uda_unload(application.a_double)\n"
                   "`unloaded ` [valid(r)] ` ` [s.list_rec_actions] nl\n");
    // An empty list is printed as "{  }". It is empty before the definition, so the one name
    // printed afterwards comes from the new action, and it has to be empty again at the end,
    // without an entry for an action that is gone.
    expect_all(run.out, {"before {  }\n", "defined true\n", "recorded double\n", "unloaded true {  }\n"});
}

// The contents of the two files are taken before the master is made and compared at the end as
// whole strings. Any write to them in between that changes a byte is noticed.
TEST_F(UserDefinitionCommands, AModelBecomesAMasterHoldingTheContentOfItsExternalLayersAndLeavesTheirFiles)
{
    // The scalar "inside" is created while ext is active and goes to the layer's own file,
    // ext.ext. The model is made active again before the layer is saved, and the model is saved
    // after it, so that m.mod holds the layer as an external one.
    const char* const make = "function sc(n)\n  s = new_object(application.o_scalar)\n  name(s, n)\n  return (s)\nend\n"
                             "sc(\"outside\")\n"
                             "ext = layer_create(false, \"ext\", false)\n"
                             "layer_set_active(ext)\n"
                             "sc(\"inside\")\n"
                             "layer_set_active(model())\n"
                             "r = layer_save_external(ext, false, \"ext\", \"first\")\n"
                             "`saved ` [valid(r)] nl\n"
                             "model_save_as(model(), true, \"m\", \"c\")\n";
    const Engine_result made = cmd_run_kex("make.kex", make);
    ASSERT_TRUE(contains(made.out, "saved true\n")) << made.out;
    // Both files are read here, while they are as the first process left them. The layer file is
    // asserted to hold something, so that the comparison at the end is not one of two empty texts.
    const std::string layer_file = read_text("ext.ext");
    const std::string model_file = read_text("m.mod");
    ASSERT_FALSE(layer_file.empty());

    // The function found turns a failed search into false, so the program can go on when an object
    // is missing. It is called before and after uda_master_of_model to show that this command
    // brings in the content of the layer.
    const Engine_result master = cmd_run_kex(
        "master.kex", "function found(n)\n  try return (valid(search_obj(n))) catch return (false) end\nend\n"
                      "model_load(\"m.mod\", false, true)\n"
                      "e = search_obj(\"ext\")\n"
                      "`loaded ` [e.external] ` ` [found(\"inside\")] nl\n"
                      "r = uda_master_of_model(\"frame\", model())\n"
                      "`master ` [valid(r)] ` ` [e.external] ` ` [e.read_only] ` ` [found(\"inside\")] nl\n"
                      "model_save_as(model(), true, \"master\", \"the master\")\n");
    // After the load the layer is external and "inside" is not found. On the master the four
    // values are: the command succeeded, the layer is no longer external, it is read-only, and
    // "inside" is found.
    expect_all(master.out, {"loaded true false\n", "master true false true true\n"});
    // The layer's content is the master's now: a save of the master holds
    // it. The files stay as they were.
    bool ok = false;
    const std::vector<Cmd_object> saved = cmd_read_model("master.mod", &ok);
    ASSERT_TRUE(ok) << master.out;
    // The saved master is read without the help of ext.ext. If the layer were still external
    // there, its content would not be listed in inside.
    const Cmd_object* layer = cmd_find(saved, "ext");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->inside, std::vector<std::string>{"inside"}) << master.out;
    EXPECT_EQ(read_text("ext.ext"), layer_file);
    EXPECT_EQ(read_text("m.mod"), model_file);
}

// In batch nobody can answer a question, so udo_define must finish an edited type without one. It
// also must not save on its own: the new state stays in the process until udo_save is called.
TEST_F(UserDefinitionCommands, DefiningAnEditedTypeInBatchAsksNothingAndLeavesItsFileAsItWas)
{
    ASSERT_TRUE(contains(cmd_run_kex("define.kex", std::string(define_bracket) +
                                                       "r = udo_save(t, true, false, \"bracket.udo\", \"m\")\n"
                                                       "`saved ` [valid(r)] nl\n")
                             .out,
                         "saved true\n"));
    // Read after the first process has ended and before the edit begins, so it is the state that
    // the edit has to leave alone.
    const std::string before = read_text("bracket.udo");
    // udo_edit puts the user on the master of the type, where the scalar is found by its name
    // size. The definition uses the same numbers, name and parts as before, so it redefines the
    // loaded type rather than making a second one.
    const Engine_result edited = cmd_run_kex(
        "edit.kex", "function n(k)\n"
                    "  return ({0, 0, 0, k})\n"
                    "end\n"
                    "r = udo_load(\"bracket.udo\")\n"
                    "t = application.o_bracket\n"
                    "r = udo_edit(t)\n"
                    "`edit ` [valid(r)] ` ` [active_layer.name] nl\n"
                    "s = search_obj(\"size\")\n"
                    "prop = {n(3), \"prop_or_par_obj\", s, {}, \"size\", {\"no_icon\"}}\n"
                    "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), s}, {}, \"bracket\", 7})\n"
                    "`defined ` [valid(r)] ` ` [active_layer.name] nl\n");
    // The active layer is the master bracket during the edit and the model "std" after udo_define,
    // so the edit was really completed and not left open.
    expect_all(edited.out, {"edit true bracket\n", "defined true std\n"});
    EXPECT_FALSE(contains(edited.out, "Save all changes")) << edited.out;
    EXPECT_EQ(read_text("bracket.udo"), before);
}
