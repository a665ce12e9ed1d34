// The KEX programs of user-defined actions, in this process: an action that
// lives only inside its model gets its program through a private temporary
// file that never stays; its procedures are called by name (a missing one
// is reported and counts as true); this_action and this_user answer inside
// a call only; the cursor functions draw only inside a cursor procedure
// and the traversal function only inside a traversal.

#include "rec_fixture.h"
#include "rec_userdefs.h"

#include "basic_core/o_scalar.h"
#include "basic_core/s_uda_par_controls.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_uda_rec.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "pcl/pcl_startup.h"
#include "runtime/zor_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the probe saw of the file a program was loaded from.
struct Probe {
    // A copy of the text, since the test looks at the path after the program has ended and its
    // file is gone.
    std::string path;
    bool seen = false;
    bool regular = false;
    mode_t mode = 0;
    mode_t directory_mode = 0;
};
// Shared by the KEX callback and the tests: the function table takes a plain function pointer, so
// the callback has no object of its own to write to. SetUp resets it for each case.
Probe probe;

// Called by the action's program text while that program is being run from its file, which is the
// one moment the file can be examined. A wrong argument count or an argument that is not a string
// leaves the probe untouched, so `seen` stays false and the test stops on it.
void probe_file(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* path = nullptr;
    if (count != 1 || !kex_read_string(args[0].deref(), &path))
        return;
    probe.path = path;
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path would show up as not regular
    // instead of passing for its target.
    probe.seen = ::lstat(path, &info) == 0;
    probe.regular = probe.seen && S_ISREG(info.st_mode);
    // Drops the file type bits and keeps the permission bits: a regular file's 0100600 becomes
    // 0600, which the test can compare directly.
    probe.mode = info.st_mode & 07777;
    struct stat folder {};
    if (::stat(fs::path(path).parent_path().c_str(), &folder) == 0)
        probe.directory_mode = folder.st_mode & 07777;
}

// The text captured so far, which is then forgotten.
std::string take(Rec_capture& out)
{
    std::string text = out.text;
    out.text.clear();
    return text;
}

// The name is the one the program text calls; the null pair ends the table.
const kex_func_rec probe_functions[] = {{"probe_file", probe_file}, {nullptr, nullptr}};

// One cursor drawing: "line x1 y1 x2 y2" or "rect x y w h".
struct Drawing : Basic_uda_cursor_interface {
    // Kept in drawing order, so a test can compare the whole sequence at once and notice both
    // extra and missing shapes.
    std::vector<std::string> shapes;
    bool pressed = false;
    double press_x = 0;
    double press_y = 0;
    void* press_window = nullptr;
    void draw_line(void*, void*, void*, int x1, int y1, int x2, int y2) override
    {
        shapes.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                         std::to_string(y2));
    }
    void draw_rectangle(void*, void*, void*, int x, int y, int w, int h) override
    {
        shapes.push_back("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                         std::to_string(h));
    }
    bool press(void*, double* x, double* y, void** window) override
    {
        *x = press_x;
        *y = press_y;
        *window = press_window;
        // The position and window are handed out whether or not a press is reported; only the
        // return value says if there is one.
        return pressed;
    }
    bool window_size(void*, int* width, int* height) override
    {
        *width = 800;
        *height = 600;
        // The fixed 800 by 600 gives the dragged rectangle its 4 to 3 proportions, on which the
        // expected numbers of the cursor test depend.
        return true;
    }
};

// A definition: its result is the inverse of its one scalar parameter x,
// its program text the definition's own; with "effects" it also makes
// twice x, named "twice".
const char* const define = R"(base = 10 * int(kex_arg_3)
function n(k)
  return ({0, 0, 0, base + k})
end
function sc(v)
  s = new_object(application.o_scalar)
  set_objval(s, "val", v)
  return (s)
end
ud_begin(false)
x = sc(1)
r = scalar_invert(x)
e = scalar_plus(x, x)
name(e, "twice")
effects = {}
if kex_arg_4 = "effects" then effects = {group_create({e}, "effects")} end
px = {n(3), "prop_or_par_obj", x, {}, "x", {"no_icon"}}
form = {n(1), n(2), {}, {"no_icon"}, "uda_result_obj", r, {px}, effects, kex_arg_1, true, kex_arg_2}
node = ud_install(new_value(application.v_uda_rec, form))
ud_end()
)";

// Gives each case a fresh scratch directory, a new active model and a clean probe. The helpers
// write a program file, install a definition through a KEX text and find the resulting objects in
// the active basket.
class Uda_programs : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool started = false;
        // SetUp runs before every case, but the startup and the registration of the probe function
        // may happen once per process. The table is static so that it outlives the case that
        // registered it.
        if (!started) {
            started = true;
            pcl_start(0, nullptr);
            static Kex_function_table table("uda_probe_functions", probe_functions);
        }
        rec_scratch_configuration();
        scratch_ = fs::current_path() / "uda_programs";
        // Removes what an earlier case or run left, so that a later check for an empty directory
        // speaks of the present case alone.
        fs::remove_all(scratch_);
        // The temporary directory is separate from the place where the tests write their own
        // program files; those would otherwise spoil the check that it is empty.
        fs::create_directories(scratch_ / "tmp");
        ::setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
        probe = Probe{};
        // Taken before the case installs anything: TearDown passes this list on so that the
        // definitions already present can be told from the new ones.
        definitions_before_ = rec_user_definition_numbers();
        model_ = dbm_new_model("programs", nullptr, false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // The model and the definitions the case installed go with it (a
    // definition whose objects or actions a model holds stays loaded).
    void TearDown() override
    {
        if (model_ != nullptr) {
            // The active basket is let go before the model that owns it is freed, so that it does
            // not refer to a freed record.
            if (dbm_get_active_basket() == model_->get_user_rec())
                dbm_set_active_basket(nullptr);
            // The model goes before the definitions, because a definition whose objects or actions
            // it still held would not be unloaded.
            dbm_free_object(model_, 1);
        }
        rec_unload_user_definitions(definitions_before_);
        ::unsetenv("TMPDIR");
    }

    // An action "choose" of one alternative "either" of two values, whose
    // program prints "pre either" and "post either" from the alternative's
    // pre and post actions; a new action of it (none when that failed).
    Zor_action* choosing_action(Rec_capture& out, Kex_program_area& area)
    {
        // The capture and the program area belong to the caller, so what the pre and post actions
        // print later lands in the same `out`. The temporary stream is closed at the end of the
        // statement, which puts the whole text on disk before KEX reads it.
        const fs::path program_file = scratch_ / "choose.kex";
        std::ofstream(program_file) << ("function pre_par_either(action)\n  `pre either` nl\nend\n"
                                        "function post_par_either(action)\n  `post either` nl\nend\n");
        // This local text hides the file's own `define`. Its numbers run from 971 to 976, and
        // kex_arg_1 is the path of the program file, handed over as the first argument after
        // "test".
        const std::string define =
            "function n(k)\n  return ({0, 0, 0, 970 + k})\nend\n"
            "a = {n(5), \"prop_or_par_node\", application.v_dreal, {}, \"a\", {\"no_icon\"}}\n"
            "b = {n(6), \"prop_or_par_node\", application.v_int, {}, \"b\", {\"no_icon\"}}\n"
            "either = {n(4), \"prop_or_par_alt\", {a, b}, {\"pre_action\", \"post_action\"}, \"either\", "
            "{\"no_icon\"}}\n"
            "form = {n(1), n(2), {}, {\"no_icon\"}, \"uda_result_no\", {either}, {}, \"choose\", true, kex_arg_1}\n"
            "node = ud_install(new_value(application.v_uda_rec, form))\n"
            "`installed ` [node.name] nl\n";
        if (area.load_text(define.c_str()) != 0)
            return nullptr;
        const char* argv[] = {"test", program_file.c_str()};
        area.execute(2, argv);
        // The script prints the name of the node it got from ud_install, so this line in the
        // output is the evidence that the installation worked.
        if (!contains(out.text, "installed choose\n"))
            return nullptr;
        // The new node is looked up by name among the children of n_basic, list by list. Nodes
        // without a name are passed over, since a std::string must not be made from a null
        // pointer.
        for (int list = 1; list <= 10; ++list)
            for (zor_node_rec* n = cdl_list_first(&n_basic, list); n != nullptr; n = n->right)
                if (n->name != nullptr && std::string(n->name) == "choose")
                    return dbm_create_pseudo_interactive_action(dbm_get_active_basket(), n);
        return nullptr;
    }

    // Defines the action `name` with the program text and runs `use`;
    // answers what was printed.
    std::string run(const std::string& name, const std::string& program, const std::string& use,
                    const char* effects = "")
    {
        // The file is named after the action, so two runs in one case, such as negate_c and
        // negate_d, do not overwrite each other's program.
        const std::string program_file = (scratch_ / (name + ".kex")).string();
        std::ofstream(program_file) << program;
        Rec_capture out;
        Kex_program_area area;
        // Definition and use are loaded as one text, so `use` can call both the helper sc and the
        // action just installed. A failed load is recorded here but does not stop the case.
        EXPECT_EQ(area.load_text((std::string(define) + use).c_str()), 0);
        // Each definition has numbers of its own in this process.
        static int definitions = 0;
        // The script multiplies this by 10: the first definition gets base 10 and the numbers 11,
        // 12 and 13, the second 21, 22 and 23. As it uses no offset above 3, two definitions
        // cannot collide.
        const std::string base = std::to_string(++definitions);
        // "test" fills the program name's place, so the script sees name as kex_arg_1, program
        // file as kex_arg_2, number as kex_arg_3 and effects as kex_arg_4. The order must match
        // the uses in `define`.
        const char* argv[] = {"test", name.c_str(), program_file.c_str(), base.c_str(), effects};
        area.execute(5, argv);
        return out.text;
    }
    // The action that made the object of that name in the active model.
    static Zor_action* action_of(const char* name)
    {
        // The first object of that name decides. Unnamed objects are skipped before the
        // comparison; no match gives null, which the callers assert against.
        for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_name() != nullptr && std::string(o->get_name()) == name)
                return o->get_is_created_by();
        return nullptr;
    }
    // The numbers of the scalars of that name in the active model.
    static std::vector<double> scalars_named(const char* name)
    {
        // All matches are collected, not just the first, so comparing with a list of one number
        // also fails when an execution left a second object of the same name.
        std::vector<double> found;
        for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (auto* s = dynamic_cast<Basic_scalar*>(o); s != nullptr && o->get_name() != nullptr &&
                                                          std::string(o->get_name()) == name) {
                objval_access_rec access;
                found.push_back(s->get_val(access)->data);
            }
        return found;
    }
    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    fs::path scratch_;
    Zor_object* model_ = nullptr;
    std::vector<int32_t> definitions_before_;
};

}  // namespace

// The program calls probe_file at its top level, outside any procedure, so the probe runs as the
// program starts. The parameter 5 goes through scalar_invert and comes out as -5, which shows that
// the action itself also worked.
TEST_F(Uda_programs, AProgramOfTheModelIsLoadedFromAPrivateFileThatNeverStays)
{
    const std::string out =
        run("negate_a", "probe_file(kex_arg_1)\nfunction execute(action)\n  `execute ran` nl\n  return (true)\nend\n",
            "q = negate_a(sc(5))\n`q ` [calculate_objval(\"scalar_plus\", q, sc(0))] nl\n");
    // One joined text checks the order as well: execute must have printed before the script got
    // its result and went on.
    EXPECT_TRUE(contains(out, "execute ran\nq -5\n")) << out;
    ASSERT_TRUE(probe.seen) << out;
    EXPECT_TRUE(probe.regular);
    // Made exclusively for this process: nobody else can read, replace or
    // plant it.
    EXPECT_EQ(probe.mode, 0600u);
    EXPECT_EQ(probe.directory_mode, 0700u);
    // rfind with start 0 can match only at the beginning, so this is a prefix test: the file must
    // lie under the TMPDIR set by SetUp.
    EXPECT_TRUE(fs::path(probe.path).string().rfind((scratch_ / "tmp").string(), 0) == 0) << probe.path;
    EXPECT_FALSE(fs::exists(probe.path));
    // Stricter than the check of the file alone: a directory left behind for it would be found
    // too.
    EXPECT_TRUE(fs::is_empty(scratch_ / "tmp"));
}

TEST_F(Uda_programs, AProgramThatCannotBeLoadedLeavesNoFileAndTheActionFails)
{
    // The text lacks its closing bracket and its `end`, so it cannot be loaded. The script still
    // runs on and prints that the result is not valid.
    const std::string out = run("negate_b", "function execute(action\n", "q = negate_b(sc(5))\n`made ` [valid(q)] nl\n");
    EXPECT_TRUE(contains(out, "made false\n")) << out;
    EXPECT_TRUE(fs::is_empty(scratch_ / "tmp"));
}

TEST_F(Uda_programs, TheResultOfExecuteDecidesAndAMissingProcedureIsReportedAndCountsAsTrue)
{
    // this_user is the result, the negated input. For 5 it is -5, its double -10 is below 0, and
    // execute answers true. For -5 it is 5, the double is 10, and the false answer makes b
    // invalid.
    const std::string out = run("negate_c",
                                "function execute(action)\n"
                                "  `this_user ` [calculate_objval(\"scalar_plus\", this_user, this_user)] nl\n"
                                "  return (calculate_objval(\"scalar_plus\", this_user, this_user) < 0)\n"
                                "end\n",
                                "a = negate_c(sc(5))\nb = negate_c(sc(-5))\n"
                                "`a ` [valid(a)] `  b ` [valid(b)] nl\n"
                                "`outside ` [valid(this_action)] nl\n");
    EXPECT_TRUE(contains(out, "this_user -10\n")) << out;
    EXPECT_TRUE(contains(out, "a true  b false\n")) << out;
    EXPECT_TRUE(contains(out, "outside false\n")) << out;

    // This program loads well but has no execute, which separates a missing procedure from a
    // failed load: the report appears and the result is valid all the same.
    const std::string missing = run("negate_d", "`no procedures here` nl\n", "a = negate_d(sc(5))\n`a ` [valid(a)] nl\n");
    EXPECT_TRUE(contains(missing, "UDA  negate_d  not found in associated KEX file : function execute ( action ) "))
        << missing;
    EXPECT_TRUE(contains(missing, "a true\n")) << missing;
}

TEST_F(Uda_programs, CursorAndTraversalFunctionsWorkOnlyInsideTheirProcedures)
{
    // Takes the place of the real cursor interface and records what would be drawn. The earlier
    // one is remembered because the installation is shared by the whole process.
    Drawing drawing;
    Basic_uda_cursor_interface* previous = basic_install_uda_cursor(&drawing, "uda programs test");
    // execute calls both functions outside their scope. The other two procedures make bad calls on
    // purpose beside good ones, so each refusal can be told apart later by its message.
    const std::string out = run("negate_e",
                                "function execute(action)\n"
                                "  point_cursor(1, 2)\n"
                                "  traverse_values_function(action, 1)\n"
                                "  return (true)\n"
                                "end\n"
                                "function move_cursor_par_x(action, par, vp, x, y, reason)\n"
                                "  point_cursor(x, y)\n"
                                "  drag_prop_rect_cursor(x, y)\n"
                                "  point_cursor(x)\n"
                                "  point_cursor(\"x\", y)\n"
                                "end\n"
                                "function traverse_values_par_x(action, par, value)\n"
                                "  traverse_values_function(action, 1)\n"
                                "  traverse_values_function(action)\n"
                                "  traverse_values_function(1, value)\n"
                                "  traverse_values_function(action, value)\n"
                                "end\n",
                                "q = negate_e(sc(5))\nname(q, \"q\")\n");
    EXPECT_TRUE(contains(out, "point_cursor : out of scope !")) << out;
    EXPECT_TRUE(contains(out, "traverse_values_function : can only be called in scope of function "
                              "'traverse_values_par'"))
        << out;
    // The refused call must not merely be reported: nothing may have been drawn either.
    EXPECT_TRUE(drawing.shapes.empty());

    Zor_action* action = action_of("q");
    ASSERT_NE(action, nullptr);
    // The context is filled by hand to stand in for an interaction on parameter x; the record and
    // the parameter must belong to the same action, as the procedure's name is made from the
    // parameter.
    Basic_uda_context& context = basic_uda_context();
    context.cursor_action = action;
    context.cursor_record = basic_uda_record_of(action);
    context.cursor_par = action->get_pars();
    int window = 0;
    drawing.pressed = true;
    drawing.press_x = 100;
    drawing.press_y = 100;
    drawing.press_window = &window;
    // A capture of its own for this step: the one inside `run` ended with that call.
    Rec_capture errors;
    // The window comes as its X number, as the cursor controller hands it.
    basic_uda_move_cursor(reinterpret_cast<_XDisplay*>(&window), reinterpret_cast<std::uintptr_t>(&window), nullptr,
                          60, 40, nullptr);
    // The pointer is at (60, 40): the cross reaches 5 to each side, and the small box of 6 by 6
    // begins at (57, 37), centred on it. The dragged rectangle ends at the press (100, 100): its
    // width is 100 - 60 = 40, its height 40 * 600 / 800 = 30, so it starts at y = 100 - 30 = 70
    // and not at the pointer's 40.
    const std::vector<std::string> expected = {"line 55 40 65 40", "line 60 35 60 45", "rect 57 37 6 6",
                                               "rect 60 70 40 30", "rect 57 37 6 6"};
    // Equality of the whole list also shows that the two malformed point_cursor calls drew
    // nothing.
    EXPECT_EQ(drawing.shapes, expected);
    EXPECT_TRUE(contains(errors.text, "point_cursor : invalid number of arguments --> (int x, int y) expected !"))
        << errors.text;
    EXPECT_TRUE(contains(errors.text, "point_cursor : invalid first argument --> (int x, int y) expected !"))
        << errors.text;
    // The scope ends with the procedure.
    EXPECT_EQ(context.display, nullptr);
    context.cursor_par = nullptr;

    // A traversal hands on values only, and only its own.
    std::vector<Zor_value*> handed;
    // The lambda captures nothing, which lets it become the plain function pointer wanted here;
    // the vector it fills travels separately as the untyped traversal data.
    Basic_uda_keep<void (*)(Zor_value*, void*)> callback(context.traversal, [](Zor_value* v, void* data) {
        static_cast<std::vector<Zor_value*>*>(data)->push_back(v);
    });
    Basic_uda_keep<void*> callback_data(context.traversal_data, &handed);
    // The candidate stays owned here. The callback only notes its address, which is later compared
    // to show that this very value was handed on.
    std::unique_ptr<Zor_value> candidate(dbm_new_value(&n_basic_dynstring));
    Basic_uda_call_args args;
    args.par = action->get_pars();
    args.value = candidate.get();
    Rec_capture traversal;
    // Prefix and parameter name join to traverse_values_par_x, the procedure in the program above.
    basic_uda_call_procedure(action, basic_uda_record_of(action), "traverse_values_par_", "x", args);
    for (const char* refusal : {"traverse_values_function : invalid second argument : value expected",
                                "traverse_values_function : invalid number of arguments : action, value expected",
                                "traverse_values_function : invalid first argument : action expected"})
        EXPECT_TRUE(contains(traversal.text, refusal)) << refusal << "\n" << traversal.text;
    // The procedure makes four calls and three are refused: a number as value, a missing value,
    // and a number as action. Just the last, correct one may reach the callback.
    ASSERT_EQ(handed.size(), 1u) << traversal.text;
    EXPECT_EQ(handed.front(), candidate.get());
    // Puts the earlier interface back before the local `drawing` goes out of scope.
    basic_install_uda_cursor(previous, "uda programs test");
}

TEST_F(Uda_programs, TheEffectsOfTheDefinitionAreTheActionsProductsAndFollowItsInput)
{
    // The "effects" argument makes the definition add scalar_plus(x, x) as a second product. With
    // 5 as input the result is -5 and the product named "twice" is 10.
    const std::string out = run("negate_f", "function execute(action)\n  return (true)\nend\n",
                                "a = sc(5)\nq = negate_f(a)\nname(q, \"q\")\nname(a, \"a\")\n", "effects");
    EXPECT_EQ(scalars_named("q"), std::vector<double>{-5}) << out;
    EXPECT_EQ(scalars_named("twice"), std::vector<double>{10}) << out;
    Zor_action* action = action_of("q");
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->get_effects().size(), 1u);
    // Kept for the comparison at the end, where the pointer tells whether the same object was
    // updated or a new one took its place.
    Zor_object* effect = action->get_effects().front();

    // Executed again on another input: the same product, its new value.
    Zor_object* a = nullptr;
    for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_name() != nullptr && std::string(o->get_name()) == "a")
            a = o;
    // A dynamic_cast of null is null, so this covers both an object that was not found and one of
    // another class. The static casts below rely on it.
    ASSERT_NE(dynamic_cast<Basic_scalar*>(a), nullptr);
    objval_access_rec access;
    // The number is changed in place through the access record, and update_val then passes the
    // change to the scalar through the same record.
    static_cast<Basic_scalar*>(a)->get_val(access)->data = 7;
    static_cast<Basic_scalar*>(a)->update_val(access, false);
    // The action is taken back before it is evaluated again, so that result and effect are both
    // computed from 7: -7 and 14.
    action->uneval(true);
    zor_boolean locked = false;
    EXPECT_TRUE(action->eval(&locked, true));
    EXPECT_EQ(scalars_named("q"), std::vector<double>{-7});
    EXPECT_EQ(scalars_named("twice"), std::vector<double>{14});
    ASSERT_EQ(action->get_effects().size(), 1u);
    EXPECT_EQ(action->get_effects().front(), effect);
}

TEST_F(Uda_programs, TheClosingActionKeepsItsProgramAndAnotherActionRunsInAFreshOne)
{
    // The counter is a variable of the program, not of a procedure. It therefore tells whether an
    // execution met a newly loaded program, which prints 1, or one that was kept, which prints a
    // higher number.
    run("negate_h", "calls = 0\nfunction execute(action)\n  calls = calls + 1\n  `calls ` [calls] nl\n  return (true)\nend\n",
        "p = negate_h(sc(1))\nname(p, \"p\")\nr = negate_h(sc(2))\nname(r, \"r\")\n");
    Zor_action* closing = action_of("p");
    Zor_action* other = action_of("r");
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(other, nullptr);
    // Takes the action back and evaluates it again, with a capture of its own, so the answer holds
    // the print of this one execution.
    const auto execute = [](Zor_action* action) {
        Rec_capture out;
        action->uneval(true);
        zor_boolean locked = false;
        action->eval(&locked, true);
        return out.text;
    };
    // Not closed by anyone: every execution loads the program afresh.
    EXPECT_EQ(execute(closing), "calls 1\n");
    EXPECT_EQ(execute(closing), "calls 1\n");

    Basic_uda_keep<Zor_action*> keep(basic_uda_context().closing_action, closing);
    // Still 1, since the program of the execution before was not kept. This run loads the one that
    // now stays, and the next counts on to 2.
    EXPECT_EQ(execute(closing), "calls 1\n");
    EXPECT_EQ(execute(closing), "calls 2\n");
    // The other action has the same definition but gets its own program. The 3 that follows shows
    // that it neither used nor displaced the one kept for the closing action.
    EXPECT_EQ(execute(other), "calls 1\n");
    EXPECT_EQ(execute(closing), "calls 3\n");
    // After post_action the program starts afresh.
    Rec_capture missing;
    // The program has no post_action, so the call reports that and counts as true. The kept
    // program is let go even so, as the null pointer below shows.
    EXPECT_TRUE(basic_uda_call_procedure(closing, basic_uda_record_of(closing), "post_action", nullptr));
    EXPECT_TRUE(contains(missing.text, "function post_action ( action ) ")) << missing.text;
    EXPECT_EQ(basic_uda_record_of(closing)->program, nullptr);
    EXPECT_EQ(execute(closing), "calls 1\n");
    // The closing action is still set, so the last execution left a program loaded again; it is
    // released by hand.
    basic_uda_release_program(closing);
}

TEST_F(Uda_programs, AParameterServedByTheProgramIsCheckedByItAndTheProgramMakesANewResult)
{
    // No template: a parameter of a class the program serves, with its
    // check, and a result that is a new scalar the program fills.
    const std::string program_file = (scratch_ / "sixfold.kex").string();
    // For 2 the check sees 2 + 2 = 4, above 0, and execute stores 3 * (2 + 2) = 12 in the new
    // scalar. For -1 it sees -2 and refuses, so the second result is not valid.
    std::ofstream(program_file) << "function check_par_v(action, par)\n"
                                   "  return (calculate_objval(\"scalar_plus\", par.value, par.value) > 0)\n"
                                   "end\n"
                                   "function execute(action)\n"
                                   "  v = action.par_v\n"
                                   "  set_objval(this_user, \"val\", 3 * calculate_objval(\"scalar_plus\", v, v))\n"
                                   "  return (true)\n"
                                   "end\n";
    // There is no ud_begin here, as the definition names classes instead of template objects. The
    // argument list differs from that of `run`: kex_arg_1 is the program file.
    const std::string text =
        "function n(k)\n  return ({0, 0, 0, 900 + k})\nend\n"
        "function sc(v)\n  s = new_object(application.o_scalar)\n  set_objval(s, \"val\", v)\n  return (s)\nend\n"
        "pv = {n(3), \"prop_or_par_node\", application.o_scalar, {\"check\"}, \"v\", {\"no_icon\"}}\n"
        "form = {n(1), n(2), {}, {\"no_icon\"}, \"uda_result_node\", false, application.o_scalar, {pv}, {}, \"sixfold\", "
        "true, kex_arg_1}\n"
        "ud_install(new_value(application.v_uda_rec, form))\n"
        "q = sixfold(sc(2))\n"
        "`q ` [calculate_objval(\"scalar_plus\", q, sc(0))] nl\n"
        "r = sixfold(sc(-1))\n"
        "`refused ` [valid(r) = false] nl\n";
    Rec_capture out;
    Kex_program_area area;
    ASSERT_EQ(area.load_text(text.c_str()), 0);
    const char* argv[] = {"test", program_file.c_str()};
    area.execute(2, argv);
    EXPECT_TRUE(contains(out.text, "q 12\nrefused true\n")) << out.text;
}

TEST_F(Uda_programs, AResultThatRefersToTheDefinitionGetsACopyOfItsOwn)
{
    // The result is a group of the template's objects: each instance's
    // group holds copies of its own, which later executions of other
    // instances leave alone.
    const std::string text =
        "function n(k)\n  return ({0, 0, 0, 950 + k})\nend\n"
        "function sc(v)\n  s = new_object(application.o_scalar)\n  set_objval(s, \"val\", v)\n  return (s)\nend\n"
        "function show(g)\n  for m in g.list do\n    `  ` [calculate_objval(\"scalar_plus\", m, sc(0))] ` ` [m.inherited] "
        "` ` [m = x] nl\n  end\nend\n"
        "ud_begin(false)\nx = sc(1)\ny = scalar_invert(x)\ng = group_create({x, y}, \"pair\")\n"
        "px = {n(3), \"prop_or_par_obj\", x, {}, \"x\", {\"no_icon\"}}\n"
        "form = {n(1), n(2), {}, {\"no_icon\"}, \"uda_result_obj\", g, {px}, {}, \"pair_up\", false}\n"
        "ud_install(new_value(application.v_uda_rec, form))\nud_end()\n"
        "q = pair_up(sc(5))\n`q` nl\nshow(q)\n"
        "r = pair_up(sc(7))\n`r` nl\nshow(r)\n`q again` nl\nshow(q)\n";
    Rec_capture out;
    Kex_program_area area;
    ASSERT_EQ(area.load_text(text.c_str()), 0);
    area.execute();
    // The columns are the value, whether the member is inherited, and whether it is the template's
    // x. False in the last one shows that each group holds other objects than the template. The
    // last block repeats 5 and -5 after the run with 7, so the second instance left the first
    // alone.
    EXPECT_TRUE(contains(out.text, "q\n  5 true false\n  -5 true false\n"
                                   "r\n  7 true false\n  -7 true false\n"
                                   "q again\n  5 true false\n  -5 true false\n"))
        << out.text;
}

TEST_F(Uda_programs, AnAlternativesPostActionCallsTheProcedureOfTheNodeItsPreActionRemembered)
{
    Rec_capture out;
    Kex_program_area area;
    Zor_action* chooser = choosing_action(out, area);
    ASSERT_NE(chooser, nullptr);
    Zor_par* alternative = chooser->get_pars();
    ASSERT_NE(alternative, nullptr);
    // Makes sure the first parameter really is the alternative, as the calls below are meant for
    // its own pre and post actions.
    EXPECT_EQ(alternative->get_node()->typ, appl_alt_of_par);

    // Drops the message of the installation, so that the next output can be compared as a whole.
    take(out);
    // The call for a file must neither run the procedure nor print: of the two pre actions just
    // the one for the dialog shows in the expected text.
    alternative->PRE_ACTION(chooser, &dbm_pre_or_post_for_file);
    alternative->PRE_ACTION(chooser, &dbm_pre_or_post_for_dialog);
    // By the post action the dialog has put a branch in the alternative's
    // place: the remembered node names the procedure.
    Zor_par* branch = alternative->get_next();
    basic_user_dummy_alt_post_act(branch, chooser, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(take(out), "pre either\npost either\n");
    // The post action took the node: a second one has none.
    basic_user_dummy_alt_post_act(alternative, chooser, &dbm_pre_or_post_for_dialog);
    // Nothing is remembered any more, so even the alternative itself, passed this time, does not
    // lead to a procedure.
    EXPECT_TRUE(contains(out.text, "basic_user_dummy_alt_post_act --> Unable to find UDA node from par node !"))
        << out.text;
    // A node that belongs to no definition, so the pre action has no user-defined action to find
    // for it and must report that.
    zor_node_rec* stray = dbm_new_node();
    stray->typ = appl_alt_of_par;
    Zor_par* outside = basic_make_user_dummy_alt_par(stray);
    outside->set_node(stray);
    basic_user_dummy_alt_pre_act(outside, chooser, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(contains(out.text, "basic_user_dummy_alt_pre_act --> Unable to find UDA node from par node !"))
        << out.text;
    // Neither refused call may have run a procedure; both procedures would have printed "either".
    EXPECT_FALSE(contains(out.text, "either")) << out.text;
    // The parameter refers to the stray node, so it is deleted before the node is freed.
    delete outside;
    dbm_free_node(stray);
    // An action that goes between the two takes the remembered node with it.
    const std::size_t entries = glob_zor_heap.count();
    alternative->PRE_ACTION(chooser, &dbm_pre_or_post_for_dialog);
    // The remembered node takes exactly one heap entry, which makes a leak visible in the count.
    EXPECT_EQ(glob_zor_heap.count(), entries + 1);
    basic_uda_release_program(chooser);
    dbm_free_action(chooser, true, true);
    // No post action ran this time, so the entry can only have gone with the release and the
    // freeing of the action.
    EXPECT_EQ(glob_zor_heap.count(), entries);
}

// The dialog calls an alternative's pre and post actions through its node:
// by the post action a branch stands in the alternative's place, and the
// post action is still the alternative's, not the branch's.
TEST_F(Uda_programs, TheDialogRunsTheAlternativesOwnPreAndPostActionsWithABranchInItsPlace)
{
    Rec_capture out;
    Kex_program_area area;
    Zor_action* chooser = choosing_action(out, area);
    ASSERT_NE(chooser, nullptr) << out.text;
    Zor_par* alternative = chooser->get_pars();
    ASSERT_NE(alternative, nullptr);
    zor_node_rec* either = alternative->get_node();
    // The first choice of the alternative, from which a real branch parameter is made; the post
    // action is called with it below.
    zor_node_rec* first_branch = cdl_get_pars_of_alt(either);
    ASSERT_NE(first_branch, nullptr);
    std::unique_ptr<Zor_par> branch(dbm_prepare_par(first_branch, false, chooser));
    ASSERT_NE(branch, nullptr);
    take(out);
    dbm_call_node_pre_action(either, alternative, chooser, &dbm_pre_or_post_for_dialog);
    // The node is still the alternative's while the parameter is the branch. The node has to
    // decide which post action runs, otherwise "post either" would be missing.
    dbm_call_node_post_action(either, branch.get(), chooser, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(take(out), "pre either\npost either\n");
    basic_uda_release_program(chooser);
    dbm_free_action(chooser, true, true);
}

TEST_F(Uda_programs, ASuppressedPropertyOfAResultOfANewTypeIsFilledByTheProgram)
{
    // The result is a new object of a type with one property; the program
    // suppresses it and fills it.
    const std::string program_file = (scratch_ / "make_holder.kex").string();
    // suppress_property answers true for "part" alone, so any other property it is asked about is
    // left as it is.
    std::ofstream(program_file) << "function suppress_property(object, node)\n"
                                   "  `asked ` [node.name] nl\n  return (node.name = \"part\")\nend\n"
                                   "function res_fill_suppress_props(action)\n  `filled` nl\n  return (true)\nend\n";
    // Two definitions are installed in turn: first the type holder_t with its one property "part",
    // then the action whose result is of that type. The order matters, as the second form uses
    // `holder`. Their numbers, 991 to 994 and 1001 to 1003, keep apart.
    const std::string text =
        "function n(k)\n  return ({0, 0, 0, 990 + k})\nend\n"
        "function sc(v)\n  s = new_object(application.o_scalar)\n  set_objval(s, \"val\", v)\n  return (s)\nend\n"
        "ud_begin(true)\nt = sc(0)\n"
        "pv = {n(3), \"prop_or_par_obj\", t, {}, \"part\", {\"no_icon\"}}\n"
        "holder = ud_install(new_value(application.v_udot_rec, {n(1), n(2), {}, {\"no_icon\"}, {pv}, {n(4), t}, {}, "
        "\"holder_t\", 7}))\nud_end()\n"
        "ud_begin(false)\nx = sc(1)\n"
        "px = {n(13), \"prop_or_par_obj\", x, {}, \"x\", {\"no_icon\"}}\n"
        "form = {n(11), n(12), {\"suppress_props\"}, {\"no_icon\"}, \"uda_result_node\", false, holder, {px}, {}, "
        "\"make_holder\", true, kex_arg_1}\n"
        "ud_install(new_value(application.v_uda_rec, form))\nud_end()\n"
        "q = make_holder(sc(5))\n`made ` [q.actual_type.name] nl\n";
    Rec_capture out;
    Kex_program_area area;
    ASSERT_EQ(area.load_text(text.c_str()), 0);
    const char* argv[] = {"test", program_file.c_str()};
    area.execute(2, argv);
    // Asked for each property of the result, filled for the suppressed one.
    EXPECT_TRUE(contains(out.text, "asked dum\nasked part\nfilled\n")) << out.text;
    // The filling procedure runs once for the result; a second run straight after the first would
    // show up here.
    EXPECT_FALSE(contains(out.text, "filled\nfilled\n")) << out.text;
    EXPECT_TRUE(contains(out.text, "made holder_t\n")) << out.text;
}

