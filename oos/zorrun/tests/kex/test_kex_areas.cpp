// Program areas and runs driven from C++: loading, executing, calling
// functions and procedure values, evaluating and precompiling expressions,
// run statuses and the error functions.

#include "kex/kex.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller runs it. An existing file of that name is truncated, which the
// debug prompt test relies on to replace a program between two calls.
std::string write_file(const std::string& name, const std::string& text)
{
    std::ofstream(name) << text;
    return name;
}

struct Captured {
    std::string out;
    int status = 0;
};

// Runs f, which must return something that converts to an int status, while the capture object
// collects what is printed. The text is taken only after f has returned, so it covers the whole
// run.
template <class F>
Captured capture(F&& f)
{
    Mes_print_capture captured;
    Captured c;
    c.status = f();
    c.out = captured.take();
    return c;
}

// Follows one global through several calls from C++. count starts at 10; bump(5) makes it 15,
// writes 30 to out and returns 15, and a second bump(5) makes it 20.
TEST(KexAreas, GlobalsPersistBetweenCallsAndVarParametersWriteBack)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text("count = 10\n"
                             "function bump(n, var out)\n"
                             "  count = count + n\n"
                             "  out = count * 2\n"
                             "  return (count)\n"
                             "end\n"
                             "function ten(a, b, c, d, e, f, g, h, i, j) count = count + 100 end\n"),
              0);
    // Running the program is what assigns count = 10; the calls below need that value to be there.
    ASSERT_EQ(area.execute(), 0);
    Kex_symbol_rec result, n, out;
    kex_return_integer(&n, 5);
    // The argument list is variadic and ends with a null pointer. out is passed without a value,
    // because the function fills it through its var parameter.
    EXPECT_EQ(area.call("bump", &result, &n, &out, nullptr), 0);
    EXPECT_EQ(result.get_integer_value(), 15);
    EXPECT_EQ(out.get_integer_value(), 30);
    // The free function works on the same area, so it carries on from 15 instead of starting again
    // at 10.
    EXPECT_EQ(kex_call_function(&area, "bump", &result, &n, &out, nullptr), 0);
    EXPECT_EQ(result.get_integer_value(), 20);
    // No such function: nothing is called.
    EXPECT_NE(area.call("missing", &result, nullptr), 0);
    // The failed call leaves the result of the call before it untouched.
    EXPECT_EQ(result.get_integer_value(), 20);
    // More than ten arguments: refused with a report, never run with some dropped.
    Kex_symbol_rec a[11];
    Mes_print_capture captured;
    EXPECT_NE(area.call("ten", &result, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9],
                        &a[10], nullptr),
              0);
    EXPECT_NE(captured.take().find("too many arguments"), std::string::npos);
    Kex_symbol_rec value;
    // The body of ten would have added 100 to count. Reading 20 here shows that the refused call
    // did not run it with its first ten arguments.
    EXPECT_EQ(area.kex_evaluate_expression("count", &value), 0);
    EXPECT_EQ(value.get_integer_value(), 20);
}

// A procedure can be held in a variable, fetched as a value and called without its name: handler
// adds 1, so 41 gives 42.
TEST(KexAreas, ProcedureValuesAreCalledFromCxx)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text("function handler(a) return (a + 1) end\n"
                             "bound = handler\n"),
              0);
    ASSERT_EQ(area.execute(), 0);
    Kex_symbol_rec procedure;
    ASSERT_EQ(area.kex_evaluate_expression("bound", &procedure), 0);
    ASSERT_TRUE(kex_is_procedure(&procedure));
    EXPECT_EQ(kex_virtual_symbol_rec::type(&procedure), symbol_procvar);
    Kex_symbol_rec arg, result;
    kex_return_integer(&arg, 41);
    EXPECT_EQ(area.call(&procedure, &result, &arg, nullptr), 0);
    EXPECT_EQ(result.get_integer_value(), 42);
    // A value that is no procedure is refused.
    EXPECT_NE(area.call(&arg, &result, nullptr), 0);
}

TEST(KexAreas, EvaluationOfTextsAndStatements)
{
    Kex_program_area area;
    Kex_symbol_rec value;
    struct Case {
        const char* text;
        // With 1, a comma directly between digits belongs to the number, and a comma followed by a
        // blank separates arguments. So max(2,5, 1,0) compares 2.5 with 1.0 and gives 2.5.
        int decimal_comma;
        const char* expected;
    } cases[] = {
        {"1 + 2 * 3", 0, "7"},
        {"2,5 + 1", 1, "3.5"},
        {"max(2,5, 1,0)", 1, "2.5"},
        {"\"a@@b@065\"", 0, "a@bA"},
        {"{1, \"x\"}", 0, "{ 1, x }"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(area.kex_evaluate_expression(c.text, &value, c.decimal_comma), 0) << c.text;
        Zor_dynstring text;
        // Results are compared as text, so that integers, reals, strings and groups fit in one
        // table.
        ASSERT_TRUE(value.convert_to_string(text));
        EXPECT_EQ(std::string(text.content()), c.expected) << c.text;
    }
    // A statement list: assignments stay in the area.
    EXPECT_EQ(area.kex_evaluate_expression("kept = 5; kept = kept * 2", &value), 0);
    // A separate evaluation reads the variable back: 5 * 2 = 10 has outlived the call that
    // assigned it.
    ASSERT_EQ(area.kex_evaluate_expression("kept", &value), 0);
    EXPECT_EQ(value.get_integer_value(), 10);
    // The free function uses a fresh area.
    EXPECT_EQ(kex_evaluate_expression("3 * 3", &value), 0);
    EXPECT_EQ(value.get_integer_value(), 9);
}

int unknown_count = 0;
std::vector<std::string> unknown_names;
// Receives the names that collecting finds, in the order they are reported, and returns a number
// one higher at each call.
int collect(const char* name)
{
    unknown_names.emplace_back(name);
    return ++unknown_count;
}

// Read at every lookup of a, so a test can change it between two evaluations of an expression that
// is already compiled.
double arg_a = 0;
// Answers for a alone; for another name the result is left as it came.
void rule_names(const char* name, Kex_symbol_rec* result)
{
    if (std::string(name) == "a")
        kex_return_real(result, arg_a);
}

TEST(KexAreas, PrecompiledExpressionsAndIdentifierCollection)
{
    Kex_program_area area;
    unknown_names.clear();
    // Collecting reports a, b and c but not sqrt, which is used as a function. Names without a
    // value are no error in this mode, so the error flag stays clear.
    Kex_expression* collected = area.kex_precompile_expression("a * 2 > b and sqrt(c) < 1", kex_precompile_collect, collect);
    ASSERT_NE(collected, nullptr);
    EXPECT_EQ(unknown_names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(area.error_flag());

    Kex_symbol_source source("rule test", rule_names);
    Kex_expression* rule = area.kex_precompile_expression("a * 2.0 = 1.0");
    ASSERT_NE(rule, nullptr);
    Kex_symbol_rec value;
    // 0.5 * 2.0 is exactly 1.0, so the rule holds. The next value gives 1.0000002, which is
    // unequal while no precision is set.
    arg_a = 0.5;
    EXPECT_EQ(area.kex_evaluate_expression(rule, &value), 0);
    EXPECT_TRUE(value.get_boolean_value());
    arg_a = 0.5000001;
    area.kex_evaluate_expression(rule, &value);
    EXPECT_FALSE(value.get_boolean_value());
    // A relative precision makes nearby reals equal.
    EXPECT_EQ(area.set_precision(1e-5), 0.0);
    area.kex_evaluate_expression(rule, &value);
    EXPECT_TRUE(value.get_boolean_value());

    Mes_print_capture captured;
    // Text that does not parse gives no expression and sets the area's error flag. The capture
    // above keeps the report out of the test's own output.
    EXPECT_EQ(area.kex_precompile_expression("a * (2 +", kex_precompile_evaluate, nullptr, 1), nullptr);
    EXPECT_TRUE(area.error_flag());
}

// These four hold the last report only, as each new one overwrites them. A test that expects no
// report has to clear reported_message first.
std::string reported_file;
int reported_line = -1;
std::string reported_message;
std::string reported_at;
struct Reporting_host : Kex_host_interface {
    int error_output(const char* file, int line, const char* message, const char* detail, zor_boolean,
                     int) override
    {
        reported_file = file;
        reported_line = line;
        reported_message = std::string(message) + "|" + detail;
        // The position is asked for inside the callback, while the error is being reported.
        const char* at = kex_get_error_position();
        reported_at = at ? at : "<none>";
        return 0;
    }
};

TEST(KexAreas, TheHostsErrorOutputSeesThePositionInTheText)
{
    Reporting_host host;
    // The host is a local object, so the previous one must be installed again before this test
    // returns.
    Kex_host_interface* previous = kex_install_host(&host, "test");
    Kex_program_area area;
    Kex_symbol_rec value;
    EXPECT_NE(area.kex_evaluate_expression("1 + (2 * ", &value), 0);
    // Text that comes from no file is reported under the name _memory_, with lines counted from 1.
    EXPECT_EQ(reported_file, "_memory_");
    EXPECT_EQ(reported_line, 1);
    EXPECT_EQ(reported_at, "");
    EXPECT_TRUE(area.error_flag());
    EXPECT_NE(area.kex_evaluate_expression("1 + \"a\"", &value), 0);
    EXPECT_EQ(reported_message, "operands to '+' are not compatible:  integer and string |");
    // Errors of an evaluation can be silenced.
    reported_message.clear();
    // The last argument, 0, turns the report off; the status still tells the caller that the
    // evaluation failed.
    EXPECT_NE(area.kex_evaluate_expression("2 + \"b\"", &value, 0, 0), 0);
    EXPECT_EQ(reported_message, "");
    kex_install_host(previous, "test");
}

TEST(KexAreas, AnInstalledHostIsListedAndRemovingItBringsBackTheErrorLine)
{
    Reporting_host host;
    // A null result means that no host was installed, so this test depends on the others having
    // put back what they found.
    EXPECT_EQ(kex_install_host(&host, "test"), nullptr);
    const auto installed = zor_installed_interfaces();
    EXPECT_NE(std::find_if(installed.begin(), installed.end(),
                           [](const Zor_installed_interface& e) { return e.name == "kex host" && e.owner == "test"; }),
              installed.end());
    reported_message.clear();
    // While a host is installed the error goes to it alone and the printed output stays empty.
    Captured r = capture([] { return kex_run_program_text("x = 1 + \"a\""); });
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(reported_message, "operands to '+' are not compatible:  integer and string |");

    // Installing null removes the host and returns it. The same program then prints the error line
    // itself, and the host hears nothing.
    EXPECT_EQ(kex_install_host(nullptr, nullptr), &host);
    reported_message.clear();
    r = capture([] { return kex_run_program_text("x = 1 + \"a\""); });
    EXPECT_EQ(r.out, "*** _memory_ --- line 1 : operands to '+' are not compatible:  integer and string  \n");
    EXPECT_EQ(reported_message, "");
}

TEST(KexAreas, RunStatuses)
{
    // One program for each kind of ending: 0 for a plain run, 1 for a built-in given an unsuitable
    // argument, -1 for operands that do not fit, -2 for text that does not parse, and the
    // program's own number when it returns one.
    struct Case {
        const char* name;
        const char* text;
        int status;
    } cases[] = {
        {"ok.kex", "x = 1\n", 0},
        {"script.kex", "x = len(1)\n", 1},
        {"runtime.kex", "x = 1 + \"a\"\n", -1},
        {"syntax.kex", "x = (1 +\n", -2},
        {"result.kex", "return (42)\n", 42},
        {"stopped.kex", "error_response(\"stop\")\nx = 1 + \"a\"\n`not reached`\n", -1},
    };
    for (const Case& c : cases) {
        write_file(c.name, c.text);
        Captured r = capture([&] { return kex_kex(c.name, 0, nullptr); });
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.out;
        // This matters for stopped.kex, whose last line would print the words if
        // error_response("stop") did not end the program at the error.
        EXPECT_EQ(r.out.find("not reached"), std::string::npos);
    }
    // A file that is not there has a status of its own, -3, the same through both entry points.
    EXPECT_EQ(kex_kex("no_such_file.kex", 0, nullptr), -3);
    EXPECT_EQ(kex_run_program_file("no_such_file.kex", 0, nullptr), -3);
}

TEST(KexAreas, ArgumentsReachTheProgram)
{
    // The program shows argument 0, the list without argument 0, and whether a third argument
    // exists. With three entries the last index is 2, so kex_arg_3 is not valid.
    write_file("args.kex", "[kex_arg_0] ` ` [kex_argument_list] ` ` [valid(kex_arg_3)]");
    const char* argv[] = {"args.kex", "one", "two"};
    Captured r = capture([&] { return kex_run_program_file("args.kex", 3, argv); });
    EXPECT_EQ(r.out, "args.kex { one, two } false");
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    Kex_symbol_rec cell;
    kex_return_integer(&cell, 5);
    kex_store_group_symbol(&group, &cell);
    // Here the arguments come as a group. The path supplies argument 0 and the group's elements
    // follow from 1.
    r = capture([&] { return kex_kex("args.kex", &group); });
    EXPECT_EQ(r.out, "args.kex { 5 } false");
}

// A list given to a run: its objects reach the program as the objects
// themselves (a text of an object names no object), the other elements as
// their texts.
Kex_object_type argument_type("TestArgument");

TEST(KexAreas, TheObjectsOfAListGivenToARunReachTheProgramAsObjects)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text("function first() return (kex_arg_1) end\n"
                             "function listed() return (kex_argument_list) end\n"
                             "function rest() return ({kex_arg_2, kex_arg_3}) end\n"),
              0);
    // Only the address of this variable matters: the test looks for the same pointer on the other
    // side.
    int thing = 0;
    Kex_symbol_rec list, cell;
    kex_init_group_return(&list);
    kex_store_group_object(&list, &argument_type, &thing);
    kex_return_integer(&cell, 7);
    kex_store_group_symbol(&list, &cell);
    // The cell is used again for the next element. The 7 stored before is not affected, as rest()
    // still returns it below.
    cell.set_string("text");
    kex_store_group_symbol(&list, &cell);
    // The three elements become kex_arg_1 to kex_arg_3: the object, 7 and the text.
    ASSERT_EQ(area.execute(&list), 0);

    Kex_symbol_rec result;
    ASSERT_EQ(area.call("first", &result, nullptr), 0);
    EXPECT_EQ(result.deref()->get_object_type(), &argument_type);
    EXPECT_EQ(result.deref()->get_object_value(), &thing);
    ASSERT_EQ(area.call("listed", &result, nullptr), 0);
    ASSERT_EQ(kex_group_length(result.deref()), 3);
    element_pointer at = nullptr;
    ASSERT_TRUE(kex_group_get_first(result.deref(), &at));
    EXPECT_EQ(at->deref()->get_object_value(), &thing);
    ASSERT_EQ(area.call("rest", &result, nullptr), 0);
    Zor_dynstring text;
    ASSERT_TRUE(result.convert_to_string(text));
    EXPECT_STREQ(text.content(), "{ 7, text }");

    // Arguments given as texts afterwards carry no object of the run before.
    const char* argv[] = {"area", "plain"};
    // The first entry takes the place of the program's name, so plain is argument 1. The program
    // is not executed again: its functions see the new arguments at their next call.
    area.set_arguments(2, argv);
    ASSERT_EQ(area.call("first", &result, nullptr), 0);
    EXPECT_EQ(result.deref()->get_object_value(), nullptr);
    ASSERT_TRUE(result.convert_to_string(text));
    EXPECT_STREQ(text.content(), "plain");
}

int hook_calls = 0;
// Counts the program files that are started and leaves the run itself to the base class, so
// programs behave as they do without it.
struct Counting_host : Kex_host_interface {
    int run_program_file(const char* path, int argc, const char* const* argv) override
    {
        ++hook_calls;
        return Kex_host_interface::run_program_file(path, argc, argv);
    }
};

std::vector<std::string> user_data_kinds;
void user_data(Kex_program_area*, const char* kind) { user_data_kinds.emplace_back(kind); }

TEST(KexAreas, ProgramRunningHookAndUserDataCallback)
{
    write_file("inner.kex", "return (5)\n");
    write_file("outer.kex", "[kex(\"inner.kex\")]");
    Counting_host host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    hook_calls = 0;
    Captured r = capture([] { return kex_kex("outer.kex", 0, nullptr); });
    EXPECT_EQ(r.out, "5");
    // One call for outer.kex, started from C++, and one for inner.kex, started by the program's
    // own kex(). The printed 5 is the inner program's return value.
    EXPECT_EQ(hook_calls, 2);
    kex_install_host(previous, "test");

    user_data_kinds.clear();
    EXPECT_EQ(kex_execute_file("inner.kex", 0, nullptr, user_data), 5);
    // The callback comes once when the run's data is to be made and once when it is to be given
    // up, in that order.
    EXPECT_EQ(user_data_kinds, (std::vector<std::string>{"new", "delete"}));
}

std::vector<std::string> runner_paths;
// Must run the file with kex_execute_file. kex_kex goes through the runner that is set, so calling
// it from here would come straight back to this function.
int recording_runner(const char* path, int argc, const char* const* argv)
{
    runner_paths.emplace_back(path);
    return kex_execute_file(path, argc, argv, user_data);
}

TEST(KexAreas, AProgramStartsAnotherProgramFileThroughTheRunnerThatIsSet)
{
    write_file("inner.kex", "return (5)\n");
    write_file("outer.kex", "[kex(\"inner.kex\")]");
    runner_paths.clear();
    user_data_kinds.clear();
    // Setting a runner returns the one it replaces, which is kex_run_program_file when nothing
    // else was set.
    EXPECT_EQ(kex_set_kex_kex_function(recording_runner), kex_run_program_file);
    Captured r = capture([] { return kex_kex("outer.kex", 0, nullptr); });
    EXPECT_EQ(r.out, "5");
    // The outer program through kex_kex, the inner one through the built-in.
    EXPECT_EQ(runner_paths, (std::vector<std::string>{"outer.kex", "inner.kex"}));
    // Two programs ran, each with one "new" and one "delete".
    EXPECT_EQ(user_data_kinds.size(), 4u);
    // Null puts the interpreter's own runner back.
    EXPECT_EQ(kex_set_kex_kex_function(nullptr), recording_runner);
    runner_paths.clear();
    capture([] { return kex_kex("outer.kex", 0, nullptr); });
    EXPECT_TRUE(runner_paths.empty());
}

TEST(KexAreas, ErrorsOutsideAProgramAreQueued)
{
    // The queue outlives a single test, so it is emptied first for the length below to mean this
    // error alone.
    kex_clear_error_queue();
    Mes_print_capture captured;
    kex_command_error("outside any program", 999);
    ASSERT_EQ(kex_error_queue_length(), 1);
    EXPECT_STREQ(kex_error_queue_text(0), "outside any program ");
    kex_clear_error_queue();
    EXPECT_EQ(kex_error_queue_length(), 0);
    // Nothing at all while messages are disabled.
    captured.take();
    message_visualiser saved = disable_messages();
    kex_command_error("while messages are off", 999);
    // Messages are enabled again before the checks, so a failing check does not leave them off for
    // later tests.
    enable_messages(saved);
    EXPECT_EQ(kex_error_queue_length(), 0);
    EXPECT_EQ(captured.take(), "");
}

// Reports an error and asks for a stop, but returns normally; the interpreter acts on the request
// once the calling statement is over.
void stopper(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    kex_command_error("stop here", 999);
    kex_set_kex_error_stop(true);
}
// The entry with null pointers marks the end of the table.
const kex_func_rec stop_functions[] = {{"stop_now", stopper}, {nullptr, nullptr}};
Kex_function_table stop_table("test stop functions", stop_functions);

TEST(KexAreas, ErrorStopEndsTheProgramAfterTheStatement)
{
    Captured r = capture([] { return kex_run_program_text("`a` stop_now() `b`\n`c`\n"); });
    // Statements count, not lines: `b` stands on the same line as stop_now() and is still not
    // printed.
    EXPECT_EQ(r.out, "a*** _memory_ --- line 1 : stop here \n");
    EXPECT_EQ(r.status, -1);
}

TEST(KexAreas, ModeFlagsAndActiveArea)
{
    EXPECT_FALSE(kex_active());
    EXPECT_EQ(kex_get_active_program_area(), nullptr);
    Kex_program_area area;
    // Makes the area the active one and returns the one that was active before. That value has to
    // be handed back to reset_temporary_memory, which restores it.
    Kex_program_area* previous = area.set_temporary_memory();
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(kex_get_active_program_area(), &area);
    area.reset_temporary_memory(previous);
    EXPECT_EQ(kex_get_active_program_area(), nullptr);
    kex_set_system_kex_active(true);
    EXPECT_TRUE(kex_system_kex_active());
    // The flag belongs to no area, so it is cleared again for the tests that follow.
    kex_set_system_kex_active(false);
}

TEST(KexAreas, RestrictedAreasAllowOnlyArithmeticAndGivenNames)
{
    Kex_program_area area;
    area.set_restricted(true);
    Kex_symbol_rec width;
    kex_return_real(&width, 4.0);
    area.define_name("width", width);
    Kex_symbol_rec value;
    EXPECT_EQ(area.kex_evaluate_expression("sqrt(width) * 2.0 + max(1.0, 3.0)", &value), 0);
    // sqrt(4.0) * 2.0 is 4.0 and max(1.0, 3.0) is 3.0, together 7.0.
    EXPECT_DOUBLE_EQ(value.get_real_value(), 7.0);
    // Calls that reach the system, other programs or files are refused, and so are attribute
    // access and group selection, which lie outside plain arithmetic.
    const char* refused[] = {"system(\"touch restricted_was_here\")", "kex(\"other.kex\")", "file_read(\"/etc/passwd\")",
                             "kex_argument_list.first", "{1} where . > 0"};
    std::vector<int> statuses;
    Mes_print_capture captured;
    for (const char* text : refused)
        statuses.push_back(area.kex_evaluate_expression(text, &value));
    // Names of other sources and globals stay unknown.
    int unknown = area.kex_evaluate_expression("kex_argument_list", &value);
    std::string out = captured.take();
    for (std::size_t i = 0; i < statuses.size(); ++i)
        EXPECT_NE(statuses[i], 0) << refused[i] << "\n" << out;
    // An unknown name is not an error: the evaluation succeeds and its value is invalid.
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(value.type(), symbol_invalid);
    // The status alone would not show that the command was never started; the file it would have
    // created does.
    EXPECT_FALSE(std::ifstream("restricted_was_here").good());
}

TEST(KexAreas, ARestrictedAreaCallsTheFunctionsItAllowsAndNoOthers)
{
    Kex_program_area area;
    area.set_restricted(true);
    area.allow_function("substr");
    Kex_symbol_rec value;
    ASSERT_EQ(area.kex_evaluate_expression("substr(\"abcdef\", 2, 3)", &value), 0);
    // The two numbers are the first and last position, counted from 1: 2 to 3 of abcdef is bc.
    EXPECT_STREQ(value.get_string_value(), "bc");
    Mes_print_capture captured;
    // Allowing substr opens nothing else; system is still refused in the same area.
    EXPECT_NE(area.kex_evaluate_expression("system(\"touch allowed_was_here\")", &value), 0);
    // Allowing is per area: another restricted area refuses the same call.
    Kex_program_area other;
    other.set_restricted(true);
    EXPECT_NE(other.kex_evaluate_expression("substr(\"abcdef\", 2, 3)", &value), 0);
    (void)captured.take();
    EXPECT_FALSE(std::ifstream("allowed_was_here").good());
}

std::vector<std::string> prompts;
std::vector<std::string> answers;
// Plays the user: it notes each prompt and hands out the scripted answers from the front. Once
// they run out, every further answer is empty.
struct Scripted_host : Kex_host_interface {
    void read(char* prompt, char* answer) override
    {
        prompts.emplace_back(prompt);
        // A prompt may come with no answer buffer. It is noted, but must not use up a scripted
        // answer.
        if (!answer)
            return;
        std::string next = answers.empty() ? "" : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        // The buffer must hold kex_read_buffer_size characters; a longer answer is cut to fit and
        // still ends with a null character.
        std::snprintf(answer, kex_read_buffer_size, "%s", next.c_str());
    }
};

TEST(KexAreas, ReadingAnswersThroughTheReadFunction)
{
    Scripted_host host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    prompts.clear();
    // read() evaluates what is typed: 12 is an integer, the quoted 12 a string and 1 + 2 gives 3.
    // An empty answer to get() gives an invalid value. read_string() takes the text as it is,
    // keeping the leading blanks and ending at the tab.
    answers = {"12", "\"12\"", "1 + 2", "", "  ab\tcd"};
    Captured r = capture([] {
        return kex_run_program_text("a = read(\"first?\")  b = read(\"second?\")  c = read(\"third?\")\n"
                                    "d = get()  e = read_string()\n"
                                    "[type(a)] ` ` [type(b)] ` ` [c] ` ` [valid(d)] ` ` [e] `|`");
    });
    EXPECT_EQ(r.out, "integer string 3 false   ab|");
    ASSERT_EQ(prompts.size(), 5u);
    EXPECT_EQ(prompts[0], "first?");
    EXPECT_EQ(prompts[3], "> ");
    EXPECT_EQ(prompts[4], " > ");

    // The debug prompt of break: "[x]" shows a value, "g" goes on.
    prompts.clear();
    // x is 5, so [x * 2] shows 10. The empty answer steps to the next statement, and g lets the
    // program run to its end.
    answers = {"[x * 2]", "", "g"};
    r = capture([] { return kex_run_program_text("x = 5\nbreak()\ny = x + 1\nz = 2\n`done`"); });
    EXPECT_EQ(r.out, "done");
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], "_memory_ line 3 : y = x + 1 --- break > ");
    EXPECT_EQ(prompts[1], "10 > ");
    EXPECT_EQ(prompts[3], "_memory_ line 4 : z = 2 --- break > ");

    // A loop prompts once for itself and for each statement of each turn.
    prompts.clear();
    // With no answers left each prompt gets an empty one, so the program goes on one statement at
    // a time.
    answers.clear();
    r = capture([] { return kex_run_program_text("break()\ni = 0\nwhile i < 2 do\ni = i + 1\nend\n`done`"); });
    EXPECT_EQ(r.out, "done");
    const std::vector<std::string> loop_prompts = {
        "_memory_ line 2 : i = 0 --- break > ", "_memory_ line 3 : while i < 2 do --- break > ",
        "_memory_ line 4 : i = i + 1 --- break > ", "_memory_ line 4 : i = i + 1 --- break > ",
        "_memory_ line 6 : `done` --- break > "};
    EXPECT_EQ(prompts, loop_prompts);
    kex_install_host(previous, "test");
}

// A program file's text is not kept once it is compiled: the debug prompt
// reads the statement from the file again, the included one's too, and
// shows none when the file no longer holds what was compiled. Error lines
// keep their numbers.
TEST(KexAreas, TheDebugPromptReadsAProgramFileAgain)
{
    Scripted_host host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    write_file("prompted.inc", "w = 1\nbreak()\nw = w + 1\n");
    write_file("prompted.kex", "x = 5\ninclude prompted.inc\ny = x + w\nz = sqrt (\"a\")\n`done`");
    prompts.clear();
    answers = {"", "", "g"};
    Captured r = capture([] { return kex_kex("prompted.kex", 0, nullptr); });
    EXPECT_EQ(r.out, "*** prompted.kex --- line 4 : invalid argument to sqrt \ndone");
    const std::vector<std::string> expected = {"prompted.inc line 3 : w = w + 1 --- break > ",
                                               "prompted.kex line 3 : y = x + w --- break > ",
                                               "prompted.kex line 4 : z = sqrt (\"a\") --- break > "};
    EXPECT_EQ(prompts, expected);

    write_file("changed.kex", "function f()\n  break()\n  a = 1\nend\n");
    Kex_program_area loaded("changed.kex");
    ASSERT_TRUE(loaded.is_loaded());
    // The new text has the same length and the same lines as the compiled one and differs only in
    // the statement, yet the prompt must not show b = 2 for code that runs a = 1.
    write_file("changed.kex", "function f()\n  break()\n  b = 2\nend\n");
    prompts.clear();
    answers = {"g"};
    Kex_symbol_rec result;
    // The function can be called as soon as the file is loaded; the area is not executed first.
    r = capture([&] { return loaded.call("f", &result, nullptr); });
    EXPECT_EQ(prompts, std::vector<std::string>{"changed.kex line 3 :  --- break > "});

    // Once the file was found replaced it is not read at every later prompt,
    // even when it holds the compiled text again.
    write_file("changed.kex", "function f()\n  break()\n  a = 1\nend\n");
    prompts.clear();
    answers = {"g"};
    r = capture([&] { return loaded.call("f", &result, nullptr); });
    EXPECT_EQ(prompts, std::vector<std::string>{"changed.kex line 3 :  --- break > "});

    // A file out of reach for a moment is not replaced: back with the
    // compiled text, it shows the statement again.
    write_file("away.kex", "function f()\n  break()\n  a = 1\nend\n");
    Kex_program_area away("away.kex");
    ASSERT_TRUE(away.is_loaded());
    // The file is moved, not rewritten, so what comes back is the very file that was compiled.
    ASSERT_EQ(std::rename("away.kex", "away.kex.moved"), 0);
    prompts.clear();
    // One g for each of the two calls, the first made while the file is away and the second after
    // its return.
    answers = {"g", "g"};
    r = capture([&] { return away.call("f", &result, nullptr); });
    ASSERT_EQ(std::rename("away.kex.moved", "away.kex"), 0);
    r = capture([&] { return away.call("f", &result, nullptr); });
    EXPECT_EQ(prompts, (std::vector<std::string>{"away.kex line 3 :  --- break > ",
                                                 "away.kex line 3 : a = 1 --- break > "}));
    kex_install_host(previous, "test");
}

} // namespace
