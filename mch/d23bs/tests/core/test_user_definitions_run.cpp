// User objects whose definition a text names, as a user makes them: the
// definitions (an object type "plain" and an action "make_plain" making
// one from a scalar) defined and saved to their files, the user object
// made by a script call with the action's parameter after the text, its
// input changed, the text changed to a definition that does not fit; the
// journal replayed in a fresh process; the model read by another process,
// and read and written again to the same bytes.

#include "engine_process.h"
#include "udef_support.h"

#include "basic_connect/basic_connect.h"
#include "basic_schema/basic_nodes_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string functions = std::string(udef_kex_scalar) + udef_kex_find + R"(function n(k)
  return ({0, 0, 0, k})
end
function pars(o)
  c = 0
  for p in o.created_by.list_parameter do
    c = c + 1
  end
  return (c)
end
)";

const char* const define = R"(r = udo_master("plain")
s = new_object(application.o_scalar)
r = udo_define({n(1), n(2), {}, {"no_icon"}, {}, {n(4), s}, {}, "plain", 7})
r = uda_master("make_plain")
x = scalar_plus(sc(1), sc(0))
b = new_object(application.o_user)
udo_is_a(b, application.o_plain)
px = {n(13), "prop_or_par_obj", x, {}, "x", {"no_icon"}}
r = uda_define({n(11), n(12), {}, {"no_icon"}, "uda_result_obj", b, {px}, {}, "make_plain", false})
r = udo_save(application.o_plain, true, false, "plain.udo", "made")
r = uda_save(application.a_make_plain, true, false, "make_plain.uda", "made")
`saved ` [valid(r)] nl
)";

// The user object: its first argument is the result's property of the
// type "user", then the text, then the parameter the named action lends.
const char* const make = R"kex(t = string_absolute("make_plain")
name(t, "t")
x4 = sc(4)
name(x4, "x4")
u = user_outofstring(false, t, x4)
name(u, "u")
`made ` [valid(u)] ` ` [u.actual_type.name] ` ` [pars(u)] nl
set_objval(x4, "val", 6)
u.eval()
`again ` [valid(u)] ` ` [u.actual_type.name] nl
w = user_outofstring(false, string_absolute("(plain)"))
name(w, "w")
`type ` [valid(w)] ` ` [w.actual_type.name] ` ` [pars(w)] nl
v = user_outofstring(false, string_absolute("nothing_named_so"))
`nothing ` [valid(v)] nl
)kex";

// The process as the engine sets it up, with the basic module's
// connections (its file side reads the definitions' records).
void register_modules()
{
    udef_register_batch_modules();
    basic_connect_install();
}

}  // namespace

TEST(UserDefinitionsByText, TheNamedActionLendsItsParametersAndMakesTheResultOfItsType)
{
    clear_scratch();
    write_text("make.kex", std::string(functions) + define + make +
                               "model_save(model(), false, true, \"m.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    for (const char* line : {"saved true\n", "made true plain 2\n", "again true plain\n", "type true plain 1\n",
                             "String  nothing_named_so  is not a valid UDA/UDOT name", "nothing false\n"})
        EXPECT_TRUE(contains(made.out, line)) << line << "\n" << made.out;

    // A text changed to a definition whose parameters differ is refused
    // when the action executes again; the user object keeps its type.
    write_text("change.kex", std::string(functions) + "model_load(\"m.mod\", false)\n"
                                                      "u = find(\"u\")\n"
                                                      "set_objval(find(\"t\"), \"val\", \"plain\")\n"
                                                      "u.eval()\n"
                                                      "`changed ` [u.actual_type.name] nl\n");
    const Engine_result changed = run_engine({"-batch", "-start", "change.kex"});
    EXPECT_TRUE(contains(changed.out, "String  plain  is not a valid UDA/UDOT name")) << changed.out;
    EXPECT_TRUE(contains(changed.out, "changed plain\n")) << changed.out;
}

TEST(UserDefinitionsByText, ItsJournalStatementsReplayInAFreshProcess)
{
    clear_scratch();
    write_text("define.kex", std::string(functions) + define);
    ASSERT_EQ(run_engine({"-batch", "-start", "define.kex"}).status, 0);
    // The calls as the journal writes them, so that the numbers agree.
    write_text("make.kex", std::string(functions) + R"kex(t = string_absolute("make_plain")
x4 = scalar_absolute(4.0)
u = user_outofstring(false, t, x4)
name(u, "u")
edit(x4, 6.0)
w = user_outofstring(false, string_absolute("(plain)"))
x9 = scalar_absolute(9.0)
edit(u, false, t, x9)
`made ` [valid(u)] ` ` [u.actual_type.name] ` ` [pars(u)] ` ` [w.actual_type.name] nl
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(contains(made.out, "made true plain 2 plain\n")) << made.out;
    const std::string journal = read_text("j.kex");
    EXPECT_TRUE(contains(journal, " = user_outofstring (false, e_")) << journal;
    EXPECT_TRUE(contains(journal, "edit (e_")) << journal;

    const Engine_result again = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(read_text("again.kex"), journal);
    write_text("check.kex", std::string(functions) + "kex(\"j.kex\")\n"
                                                     "u = find(\"u\")\n"
                                                     "`replayed ` [u.actual_type.name] ` ` [pars(u)] nl\n");
    const Engine_result checked = run_engine({"-batch", "-start", "check.kex"});
    EXPECT_TRUE(contains(checked.out, "replayed plain 2\n")) << checked.out << checked.err;
}

TEST(UserDefinitionsByText, AModelHoldingTheUserObjectReadsBackWithItsParameterAndWritesTheSameBytes)
{
    clear_scratch();
    write_text("make.kex", std::string(functions) + define + make +
                               "model_save(model(), false, true, \"m.mod\", \"made\")\n");
    ASSERT_EQ(run_engine({"-batch", "-start", "make.kex"}).status, 0);

    // Another process reads the model: the text finds the action in its
    // file, the user object has its parameter again and follows it.
    write_text("read.kex", std::string(functions) + "model_load(\"m.mod\", false)\n"
                                                    "u = find(\"u\")\n"
                                                    "`read ` [u.actual_type.name] ` ` [pars(u)] nl\n"
                                                    "set_objval(find(\"x4\"), \"val\", 8)\n"
                                                    "u.eval()\n"
                                                    "`now ` [valid(u)] ` ` [u.actual_type.name] nl\n");
    const Engine_result read = run_engine({"-batch", "-start", "read.kex"});
    EXPECT_TRUE(contains(read.out, "read plain 2\n")) << read.out << read.err;
    EXPECT_TRUE(contains(read.out, "now true plain\n")) << read.out << read.err;

    register_modules();
    ASSERT_TRUE(udef_read_and_write("m.mod", "a.mod"));
    ASSERT_TRUE(udef_read_and_write("a.mod", "b.mod"));
    ASSERT_TRUE(udef_read_and_write("b.mod", "c.mod"));
    EXPECT_EQ(read_text("b.mod"), read_text("c.mod"));
}

TEST(UserDefinitionsByText, AUserSymbolRunsTheDefinitionOfItsName)
{
    clear_scratch();
    // A second definition that makes no object.
    write_text("define.kex", std::string(functions) + define + R"kex(r = uda_master("make_nothing")
r = uda_define({n(21), n(22), {}, {"no_icon"}, "uda_result_no", {}, {}, "make_nothing", false})
r = uda_save(application.a_make_nothing, true, false, "make_nothing.uda", "made")
`nothing saved ` [valid(r)] nl
)kex");
    const Engine_result defined = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_EQ(defined.status, 0) << defined.out << defined.err;
    ASSERT_TRUE(contains(defined.out, "nothing saved true")) << defined.out << defined.err;
    // The former programs' name for running a definition from its file.
    write_text("symbol.kex", std::string(functions) + R"kex(x5 = scalar_absolute(5.0)
r = user_symbol("make_plain", x5)
`<symbol>` nl [valid(r)] ` ` [r.actual_type.name] ` ` [pars(r)] nl `</symbol>` nl
r = user_symbol("nothing_named_so", x5)
`<none>` nl [valid(r)] nl `</none>` nl
r = user_symbol("make_nothing")
`<no object>` nl [valid(r)] nl `</no object>` nl
)kex");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "symbol.kex"});
    EXPECT_TRUE(contains(run.out, "<symbol>\ntrue plain 1\n</symbol>")) << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "<none>\nfalse\n</none>")) << run.out << run.err;
    // Only a definition that makes a user object is taken.
    EXPECT_TRUE(contains(run.out, "<no object>\nfalse\n</no object>")) << run.out << run.err;
    EXPECT_FALSE(contains(run.out + run.err, "nothing_named_so")) << run.out << run.err;
    EXPECT_TRUE(contains(read_text("j.kex"), "make_plain (")) << read_text("j.kex");
}
