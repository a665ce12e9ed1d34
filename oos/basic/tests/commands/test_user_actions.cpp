// A user-defined action used as a user does: defined from its records and
// saved to its file by the records' runner, its instance made on two
// scalars and saved in a model; then, each step in an engine of its own,
// the model is read (the action's file with it), an input is changed and
// the result follows, the action's program is made from the installation's
// template beside its file and later runs as the user changed it, and the
// model is saved again. A model holding the instance, read and written
// again, gives the same bytes.

#include "cmd_fixture.h"
#include "udef_support.h"

#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string sc_function = udef_kex_scalar;
const std::string find_function = udef_kex_find;

// square_sum(x, y) = (x + y) * (x + y), on a template of its own.
const std::string define = "function n(k)\n  return ({0, 0, 0, k})\nend\n" + sc_function + R"(ud_begin(false)
x = sc(1)
y = sc(2)
s = scalar_plus(x, y)
r = scalar_multiply(s, s)
px = {n(3), "prop_or_par_obj", x, {}, "x", {"no_icon"}}
py = {n(4), "prop_or_par_obj", y, {}, "y", {"no_icon"}}
d = new_value(application.v_uda_rec, {n(1), n(2), {}, {"no_icon"}, "uda_result_obj", r, {px, py}, {}, "square_sum", false})
node = ud_install(d)
ud_end()
a = sc(3)
name(a, "a")
q = square_sum(a, sc(4))
name(q, "q")
`defined q = ` [calculate_objval("scalar_plus", q, sc(0))] nl
// From now on the action has a program, which its file does not hold yet.
installed = ud_definition(node)
installed.with_KEX = true
`saved ` [ud_save(node, "square_sum.uda")] nl
)";

// Reads a model, sets the input a, evaluates q again and saves the model.
std::string use(const char* from, int value, const char* to)
{
    return sc_function + find_function + "model_load(\"" + from + ".mod\", false)\n"
           "m = model(\"" + from + "\")\n"
           "q = find(\"q\")\n"
           "`read q = ` [calculate_objval(\"scalar_plus\", q, sc(0))] nl\n"
           "edit(find(\"a\"), " + std::to_string(value) + ")\n"
           "q.eval()\n"
           "`now q = ` [calculate_objval(\"scalar_plus\", q, sc(0))] nl\n"
           "model_save_as(m, true, \"" + to + ".mod\", \"again\")\n";
}

// The definition records' side while a case reads its models in the
// process; however the case ends the definitions it read are unloaded (the
// cases after it make theirs in sites of their own, whose numbers start
// where these started) and the side in place before goes back.
struct Definition_side {
    Udef_definition_files files;
    Fil_basic_interface* before = fil_install_basic(&files, "user actions test");
    Definition_side() = default;
    Definition_side(const Definition_side&) = delete;
    Definition_side& operator=(const Definition_side&) = delete;
    ~Definition_side()
    {
        Zor_object* model = dbm_new_model("unload", "", false, false, nullptr, nullptr);
        Zor_action* unload = dbm_create_pseudo_interactive_action(model->get_user_rec(), &n_basic_ud_unload_all);
        zor_boolean ok = true;
        unload->EXECUTE(ok);
        dbm_free_action(unload, true, true);
        dbm_free_object(model, 1);
        fil_install_basic(before, "model commands tests");
    }
};

}  // namespace

TEST(UserActions, AnActionFollowsItsInputRunsItsProgramAndItsModelReadsBackInOtherProcesses)
{
    clear_scratch();
    write_text("define.kex", define);
    const Engine_result defined = run_program({REC_RUNNER, "-config_dir", "site", "-config_dir_user", "user", "-save",
                                               "m.mod", "define.kex"});
    ASSERT_TRUE(contains(defined.out, "defined q = 49\n")) << defined.out << defined.err;
    ASSERT_TRUE(contains(defined.out, "saved Writing")) << defined.out;

    // The engine reads the action with the model that uses it; its program
    // is made beside its file the first time the action runs.
    write_text("first.kex", use("m", 5, "m2"));
    const Engine_result first = cmd_run_kex("first.kex", read_text("first.kex"));
    EXPECT_TRUE(contains(first.out, "read q = 49\n")) << first.out;
    EXPECT_TRUE(contains(first.out, "now q = 81\n")) << first.out;
    const std::string made = read_text("square_sum.kex");
    EXPECT_TRUE(contains(made, "// The program of the user-defined action square_sum\n")) << made;
    EXPECT_TRUE(contains(made, "function execute(action)\n  return (true)\nend\n")) << made;

    // The user's program: execute sees the result, and the cursor and
    // traversal functions refuse outside their procedures.
    write_text("square_sum.kex", "function execute(action)\n"
                                 "  `execute sees ` [calculate_objval(\"scalar_plus\", this_user, this_user)] nl\n"
                                 "  point_cursor(1, 2)\n"
                                 "  traverse_values_function(action, 1)\n"
                                 "  return (true)\n"
                                 "end\n");
    const Engine_result second = cmd_run_kex("second.kex", use("m2", 6, "m3"));
    EXPECT_TRUE(contains(second.out, "read q = 81\n")) << second.out;
    EXPECT_TRUE(contains(second.out, "execute sees 200\n")) << second.out;
    EXPECT_TRUE(contains(second.out, "point_cursor : out of scope !")) << second.out;
    EXPECT_TRUE(contains(second.out, "traverse_values_function : can only be called in scope of function "
                                     "'traverse_values_par'"))
        << second.out;
    EXPECT_TRUE(contains(second.out, "now q = 100\n")) << second.out;

    // Read and written again, the model gives the same bytes.
    cmd_register();
    const Definition_side side;
    // The engine's file holds the view that the model's viewport showed; the
    // bare writer leaves that view out, so the first copy announces its
    // objects' sessions in another order. From then on the bytes stay.
    ASSERT_TRUE(udef_read_and_write("m3.mod", "a.mod"));
    ASSERT_TRUE(udef_read_and_write("a.mod", "b.mod"));
    ASSERT_TRUE(udef_read_and_write("b.mod", "c.mod"));
    EXPECT_EQ(read_text("b.mod"), read_text("c.mod"));
    bool ok = false;
    const auto views_in = [&ok](const char* file) {
        const std::vector<Cmd_object> all = cmd_read_model(file, &ok);
        return std::count_if(all.begin(), all.end(), [](const Cmd_object& o) { return o.type == "view"; });
    };
    EXPECT_EQ(views_in("m3.mod"), 1);
    EXPECT_EQ(views_in("a.mod"), 0);
    const std::vector<Cmd_object> objects = cmd_read_model("b.mod", &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(cmd_find(objects, "q"), nullptr);
    EXPECT_EQ(cmd_find(objects, "q")->type, "scalar");
}

namespace {

// pair_up(x) makes a group of two scalars of its template, x and -x: its
// result refers to the definition's objects, so each instance holds a copy
// of the definition of its own, which the model carries with it.
const std::string define_pair = "function n(k)\n  return ({0, 0, 0, 960 + k})\nend\n" + sc_function + R"(ud_begin(false)
x = sc(1)
y = scalar_invert(x)
g = group_create({x, y}, "pair")
px = {n(3), "prop_or_par_obj", x, {}, "x", {"no_icon"}}
form = {n(1), n(2), {}, {"no_icon"}, "uda_result_obj", g, {px}, {}, "pair_up", false}
node = ud_install(new_value(application.v_uda_rec, form))
if own_file then
  `own file ` [ud_save(node, "pair_up.uda")] nl
end
ud_end()
ud_carrier("m")
a = sc(5)
name(a, "a")
q = pair_up(a)
name(q, "q")
`saved ` [ud_save_model("m.mod", false)] nl
)";

const std::string show_pair = sc_function + find_function + R"(function show(g)
  for m in g.list do
    `  ` [calculate_objval("scalar_plus", m, sc(0))] ` ` [m.inherited] nl
  end
end
)";

}  // namespace

// The action lives only in the model, or in its own file beside it.
TEST(UserActions, AResultReferringToItsDefinitionReadsBackWithItsCopyAndFollowsItsInput)
{
    cmd_register();
    const Definition_side side;
    for (const bool own_file : {false, true}) {
        SCOPED_TRACE(own_file ? "own file" : "in the model");
        clear_scratch();
        write_text("define.kex", std::string("own_file = ") + (own_file ? "true" : "false") + "\n" + define_pair);
        const Engine_result defined =
            run_program({REC_RUNNER, "-config_dir", "site", "-config_dir_user", "user", "define.kex"});
        ASSERT_TRUE(contains(defined.out, "    Done.\ntrue\n")) << defined.out << defined.err;
        ASSERT_EQ(contains(defined.out, "own file Writing"), own_file) << defined.out;

        // Read in a fresh engine: the group holds the instance's own
        // copies, and a changed input reaches them.
        const std::string read = show_pair + "model_load(\"m.mod\", false)\nm = model(\"m\")\n"
                                 "q = find(\"q\")\n`read` nl\nshow(q)\n"
                                 "edit(find(\"a\"), 8)\nq.eval()\n`now` nl\nshow(q)\n"
                                 "model_save_as(m, true, \"m2.mod\", \"again\")\n";
        const Engine_result first = cmd_run_kex("read.kex", read);
        EXPECT_FALSE(contains(first.out, "Can not resolve")) << first.out;
        EXPECT_TRUE(contains(first.out, "read\n  5 true\n  -5 true\nnow\n  8 true\n  -8 true\n")) << first.out;

        // Saved after the action ran again, the model still holds the copy.
        const Engine_result again = cmd_run_kex(
            "again.kex", show_pair + "model_load(\"m2.mod\", false)\n`again` nl\nshow(find(\"q\"))\n");
        EXPECT_FALSE(contains(again.out, "Can not resolve")) << again.out;
        EXPECT_TRUE(contains(again.out, "again\n  8 true\n  -8 true\n")) << again.out;

        // Read by the bare reader and written again: the same bytes.
        ASSERT_TRUE(udef_read_and_write("m2.mod", "a.mod"));
        ASSERT_TRUE(udef_read_and_write("a.mod", "b.mod"));
        EXPECT_EQ(read_text("a.mod"), read_text("b.mod"));
    }
}

namespace {

// collect(g): the template's group g takes the members of the instance's
// group, objects of the instance's model.
const std::string define_collect = "function n(k)\n  return ({0, 0, 0, 980 + k})\nend\n" + sc_function + R"(ud_begin(false)
x = sc(1)
g = group_create({x}, "g")
r = scalar_plus(x, x)
pg = {n(3), "prop_or_par_obj", g, {}, "g", {"no_icon"}}
form = {n(1), n(2), {}, {"no_icon"}, "uda_result_obj", r, {pg}, {}, "collect", false}
node = ud_install(new_value(application.v_uda_rec, form))
`own file ` [ud_save(node, "collect.uda")] nl
ud_end()
)";

}  // namespace

// The closed model's objects are gone; the definition that held them keeps
// objects of its own, and is saved, run and read again.
TEST(UserActions, AClosedModelLeavesTheDefinitionOfAnActionItRanNothingOfItsOwn)
{
    clear_scratch();
    write_text("define.kex", define_collect);
    const Engine_result defined = run_program({REC_RUNNER, "-config_dir", "site", "-config_dir_user", "user", "define.kex"});
    ASSERT_TRUE(contains(defined.out, "own file Writing")) << defined.out << defined.err;

    const Engine_result run = cmd_run_kex("close.kex", sc_function + R"(r = uda_load("collect.uda")
`loaded ` [valid(r)] nl
model_create("work", "d2")
w = model("work")
h = group_create({sc(3), sc(4)}, "h")
q = collect(h)
`ran ` [valid(q)] nl
r = model_close(false, w, false, false, "", "")
`closed ` [valid(r)] nl
r = uda_save(application.a_collect, false, false, "collect.uda", "after the close")
`saved while not reserved ` [valid(r)] nl
r = uda_save_as(application.a_collect, false, "again.uda", "after the close")
`saved ` [valid(r)] nl
model_create("next", "d2")
q = collect(group_create({sc(5)}, "h"))
`ran again ` [valid(q)] nl
)");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "loaded true\nran true\nclosed true\n")) << run.out;
    // A loaded definition's file is not reserved for it: only a copy is saved.
    EXPECT_TRUE(contains(run.out, "UDA is read only\nsaved while not reserved false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\nsaved true\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "ran again true\n")) << run.out;
    // No severe error on the way (their report ends with this line).
    EXPECT_FALSE(contains(run.out, "unrecognised signal received")) << run.out;

    // The refused save left the definition's own file as it was.
    const Engine_result read = cmd_run_kex("read.kex", sc_function + R"(r = uda_load("collect.uda")
`loaded ` [valid(r)] nl
q = collect(group_create({sc(6)}, "h"))
`ran ` [calculate_objval("scalar_plus", q, sc(0))] nl
)");
    EXPECT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_TRUE(contains(read.out, "loaded true\nran 2\n")) << read.out;
}
