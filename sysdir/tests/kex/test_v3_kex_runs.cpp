// Program files and their statuses, includes, the enciphered form, the
// read-only start-up, nested runs, limits, restricted evaluations, object
// types, data files and redirection.

#include "v3_kex_run_support.h"

#include "v3_fixture.h"
#include "zor_test_paths.h"

#include "kex/kex_cipher.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Checks how kex programs run as a whole: which status and output a run gives when it succeeds,
// raises an error, fails to parse, cannot be read or passes a limit. The tests write programs into
// a scratch folder or pass them as text, run them with the output captured, and compare output and
// status. The built-ins, object types, attributes and symbol sources are file-scope objects, so
// they are constructed before a test runs kex code. Flags, the installed dialog and the callbacks
// are process-wide state, so a test that changes them resets them before its checks or its end.
void write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The path goes in front of args, so the program's own arguments start at index 1 and the count
// passed on includes the name.
V3_kex_outcome run_file(const std::filesystem::path& path, std::vector<const char*> args = {})
{
    V3_kex_outcome out;
    const std::string name = path.string();
    args.insert(args.begin(), name.c_str());
    // The capture must exist before the run starts, or the program's output would not land in it.
    Mes_print_capture capture;
    out.status = v3_kex_run_file(name.c_str(), static_cast<int>(args.size()), args.data());
    out.output = capture.take();
    return out;
}

// ---- Built-ins of the tests -------------------------------------------------------

void count_arguments(v3_kex_symbol*, v3_kex_symbol*, int count, v3_kex_symbol* result)
{
    v3_kex_set_integer(result, count);
}

void touch_world(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol* result) { v3_kex_set_string(result, "touched"); }

// With the response set to 1, the next runtime error ends the run; otherwise a run goes on after
// such an error.
void stop_on_error(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*) { v3_kex_set_error_response(1); }

// Raises an error from inside a built-in. The run carries on after it: in StatusesOfFiles the text
// behind fail() is still printed and the final status is 1.
void fail(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*) { v3_kex_script_error("test failure"); }

// The prompts begin at the statement after the call, not at the call itself.
void start_break(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*) { v3_kex_set_debug_break(nullptr); }

void am_running(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol* result)
{
    v3_kex_set_boolean(result, v3_kex_is_running() ? v3_kex_true : 0);
}

// Raises the signal once more than the number of arguments: interrupt() sends one SIGINT and
// interrupt(1) sends two within the same statement.
void interrupt(v3_kex_symbol*, v3_kex_symbol*, int count, v3_kex_symbol*)
{
    for (int i = 0; i < count + 1; ++i)
        std::raise(SIGINT);
}

// Only count_arguments and am_running carry v3_kex_pure, which lets a restricted evaluation call
// them; the other built-ins are refused there. The row of null pointers ends the list, so new rows
// go above it.
const v3_kex_func_rec functions[] = {
    {"count_arguments", count_arguments, v3_kex_pure},
    {"touch_world", touch_world},
    {"stop_on_error", stop_on_error},
    {"fail", fail},
    {"start_break", start_break},
    {"interrupt", interrupt},
    {"am_running", am_running, v3_kex_pure},
    {nullptr, nullptr},
};
v3_kex_function_table table("test run functions", functions);

// ---- An object type of the tests ----------------------------------------------------

v3_kex_object_type thing_type("test thing");
// The symbol source hands out no object of this type, so other_name can be read from a thing only
// by way of a shortcut.
v3_kex_object_type other_type("test other");

// For an attribute name ending in a star, rest is the part of the requested name that the star
// matched.
void rest_getter(v3_kex_symbol*, const char* rest, v3_kex_symbol* r) { v3_kex_set_string_copy(r, rest); }
void elements_getter(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_string(r, "elements"); }
void other_getter(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_string(r, "via shortcut"); }

// This pattern also covers the exact name elements, and it is the one that answers t.elements: the
// test expects ements from rest_getter, not the text of elements_getter.
v3_kex_attribute el_star("el*", &thing_type, rest_getter);
v3_kex_attribute elements("elements", &thing_type, elements_getter);
v3_kex_attribute other_name("other_name", &other_type, other_getter);

int other_data = 0;
// Leaves the result untouched, so this shortcut offers no object; t.other_name has to be found
// through second_shortcut all the same.
void no_conversion(v3_kex_symbol*, v3_kex_symbol*) {}
void to_other(v3_kex_symbol*, v3_kex_symbol* r) { v3_kex_set_object(r, nullptr, &other_type, &other_data); }
v3_kex_shortcut first_shortcut(&thing_type, no_conversion);
v3_kex_shortcut second_shortcut(&thing_type, to_other);

int thing_data = 0;
// Goes up with each call for cached_answer, so a value that stays at 1 shows that the source was
// asked once and the cache answered afterwards.
int answers = 0;
// A name that matches no branch leaves r as it came, so the source gives no value for it.
void thing_source(const char* name, v3_kex_symbol* r)
{
    if (std::strcmp(name, "the_thing") == 0)
        v3_kex_set_object(r, nullptr, &thing_type, &thing_data);
    if (std::strcmp(name, "cached_answer") == 0)
        v3_kex_set_integer(r, ++answers);
    // The copy is made in the memory of the run that asks, so a later run can read the text only
    // if the cache keeps a copy of its own.
    if (std::strcmp(name, "cached_text") == 0)
        v3_kex_set_string_copy(r, "a text made in the first run's memory");
}
v3_kex_symbol_source things("test things", thing_source);
v3_kex_symbol_source cached("_test cached", thing_source);

// ---- Tests ---------------------------------------------------------------------------

TEST(V3_kex_runs, StatusesOfFiles)
{
    V3_scratch dir;
    write(dir.path() / "ok.kex", "`fine`");
    write(dir.path() / "script.kex", "fail() `after`");
    write(dir.path() / "runtime.kex", "x = 1 + \"a\"\nfail()");
    write(dir.path() / "syntax.kex", "`not run`\nx = (1");
    const struct {
        const char* name;
        int status;
        const char* output;
    } rows[] = {
        {"ok.kex", 0, "fine"},
        {"script.kex", 1, "*** @/script.kex --- line 1 : test failure \nafter"},
        {"runtime.kex", -1,
         "*** @/runtime.kex --- line 1 : operands to '+' are not compatible:  integer and string  \n"
         "*** @/runtime.kex --- line 2 : test failure \n"},
        {"missing.kex", -3, ""},
    };
    for (const auto& row : rows) {
        const V3_kex_outcome got = run_file(dir.path() / row.name);
        std::string expected = row.output;
        // The folder's path is known only at run time, so the table writes '@' for it and the loop
        // fills it in, one place at a time.
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;)
            expected.replace(at, 1, dir.path().string());
        EXPECT_EQ(got.output, expected) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
    }
    // This case stands apart from the table because its output holds an '@' of its own, printed
    // where the '=' stood to mark the error; the loop above would turn that into the path.
    const V3_kex_outcome syntax = run_file(dir.path() / "syntax.kex");
    EXPECT_EQ(syntax.status, -2);
    EXPECT_NE(syntax.output.find("--- line 2 : invalid right operand to assignment"), std::string::npos);
    EXPECT_NE(syntax.output.find("\n\n > `not run`\n > x @ (1\n\n"), std::string::npos) << syntax.output;
}

// The sample programs (also the fuzz target's seeds) against their
// expected output, "@" standing for the program's path.
TEST(V3_kex_runs, SampleProgramsPrintTheirExpectedOutput)
{
    const struct {
        const char* name;
        int status;
    } rows[] = {{"fib", 0}, {"groups", 0}, {"statements", -1}};
    // Each program has a .out file of the same stem beside it. A sample may end with a runtime
    // error, as statements does with -1, and still have its whole output compared.
    for (const auto& row : rows) {
        const std::filesystem::path program = std::filesystem::path(ZOR_TEST_DATA) / "programs" / (std::string(row.name) + ".kex");
        const V3_kex_outcome got = run_file(program);
        std::string expected = v3_file_bytes((program.parent_path() / (std::string(row.name) + ".out")).string());
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;)
            expected.replace(at, 1, program.string());
        EXPECT_EQ(got.output, expected) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
    }
}

TEST(V3_kex_runs, IncludesAndNestedRuns)
{
    V3_scratch dir;
    write(dir.path() / "main.kex", "include !part.kex\n[double(4)]` `[kex(\"!bad.kex\", 1)]` `[kex(\"!args.kex\", 7, \"b\")]");
    write(dir.path() / "part.kex", "function double(n) return(n * 2) end");
    write(dir.path() / "bad.kex", "x = ");
    // kex_arg_3 is not passed, so valid gives false without raising an error, and
    // kex_argument_list holds just the two values that were passed.
    write(dir.path() / "args.kex", "[kex_arg_1]`,`[kex_arg_2]`,`[valid(kex_arg_3)]`,`[kex_argument_list]` `");
    write(dir.path() / "self.kex", "include !self.kex");
    write(dir.path() / "noinclude.kex", "include !nothing.kex");
    const V3_kex_outcome got = run_file(dir.path() / "main.kex");
    // A failed nested run does not fail its caller: -2 is merely the value of kex("!bad.kex", 1),
    // and main.kex still ends with 0.
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.output.find("8 "), std::string::npos) << got.output;
    // args.kex prints its own line before main.kex prints the 0 that kex returned. The 8 is
    // searched for separately because the syntax message of bad.kex comes between it and the -2.
    EXPECT_NE(got.output.find("-2 7,b,false,{ 7, b } 0"), std::string::npos) << got.output;

    // A file that includes itself would go on without end; the limit on include files turns this
    // into a parse failure, status -2.
    const V3_kex_outcome self = run_file(dir.path() / "self.kex");
    EXPECT_EQ(self.status, -2);
    EXPECT_NE(self.output.find("kex --- too many include files\n"), std::string::npos);
    EXPECT_NE(self.output.find("cannot open include file"), std::string::npos);

    const V3_kex_outcome none = run_file(dir.path() / "noinclude.kex");
    EXPECT_EQ(none.status, -2);
    EXPECT_NE(none.output.find("line 1 : cannot open include file"), std::string::npos);
}

TEST(V3_kex_runs, EncipheredProgramsAndBadHeaders)
{
    V3_scratch dir;
    write(dir.path() / "secret.kex", kex_encipher("[6 * 7]", "made by the tests", "k3y"));
    // The second line has the form of a header but the body is not hex, so the run ends with -3
    // like a file that is missing, though here with a message.
    write(dir.path() / "damaged.kex", "key line\nKEX V 01\nnot hex");
    const V3_kex_outcome good = run_file(dir.path() / "secret.kex");
    EXPECT_EQ(good.output, "42");
    EXPECT_EQ(good.status, 0);
    const V3_kex_outcome bad = run_file(dir.path() / "damaged.kex");
    EXPECT_EQ(bad.status, -3);
    EXPECT_NE(bad.output.find("cannot decrypt this KEX program; invalid format"), std::string::npos);
}

// encrypt writes the enciphered program through a link to its target; a
// write that cannot be made leaves the old file as it was.
TEST(V3_kex_runs, EncryptReplacesTheTargetWhole)
{
    V3_scratch dir;
    write(dir.path() / "plain.kex", "[6 * 7]");
    write(dir.path() / "real.kex", "old content");
    // The link's target is relative, so it resolves inside the scratch folder.
    std::filesystem::create_symlink("real.kex", dir.path() / "link.kex");
    const std::string plain = (dir.path() / "plain.kex").string();
    const std::string link = (dir.path() / "link.kex").string();
    const V3_kex_outcome made =
        v3_kex_run_captured("[encrypt(\"" + plain + "\", \"" + link + "\", \"made by the tests\", \"k3y\")]");
    EXPECT_EQ(made.output, "true");
    // The link must still be a link: replacing the path itself would turn it into a plain file and
    // leave real.kex with the old content.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.kex"));
    EXPECT_EQ(run_file(dir.path() / "real.kex").output, "42");
    const std::string missing = (dir.path() / "no folder" / "x.kex").string();
    const V3_kex_outcome failed =
        v3_kex_run_captured("[encrypt(\"" + plain + "\", \"" + missing + "\", \"c\", \"k\")]");
    EXPECT_EQ(failed.output, "false");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no folder"));
    // The three entries are plain.kex, real.kex and link.kex, so neither call left a temporary
    // file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 3);
}

// A FIFO is no program, data file or source to encipher: it answers at
// once as a missing file does, never waiting for a writer.
TEST(V3_kex_runs, AFifoIsReadAsNoFile)
{
    V3_scratch dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const V3_kex_outcome missing = run_file(dir.path() / "missing");
    const V3_kex_outcome fifo = run_file(dir.path() / "fifo");
    // Equal statuses alone would also hold if both runs succeeded, so the FIFO's status is first
    // checked to be a failure.
    EXPECT_NE(fifo.status, 0);
    EXPECT_EQ(fifo.status, missing.status);
    const std::string name = (dir.path() / "fifo").string();
    const V3_kex_outcome data = v3_kex_run_captured("file \"" + name + "\" input");
    EXPECT_NE(data.output.find("cannot open specified data file"), std::string::npos);
    const V3_kex_outcome made = v3_kex_run_captured("[encrypt(\"" + name + "\", \"" + name + ".kex\", \"c\", \"k\")]");
    EXPECT_EQ(made.output, "false");
    EXPECT_FALSE(std::filesystem::exists(name + ".kex"));
}

TEST(V3_kex_runs, ReadOnlyStartUpRunsNothingAndSaysSo)
{
    V3_scratch dir;
    write(dir.path() / "ok.kex", "`ran`");
    v3_flags().read_only = true;
    const V3_kex_outcome got = run_file(dir.path() / "ok.kex");
    // The flag is process-wide, so it is cleared right after the run; left set, it would stop the
    // programs of later tests.
    v3_flags().read_only = false;
    EXPECT_EQ(got.output, "");
    EXPECT_EQ(got.status, -3);
}

TEST(V3_kex_runs, LimitsEndTheRunWithARuntimeError)
{
    // A frame of 300 cells: the stack of 100000 bytes holds fewer than 21.
    std::string big = "function deep(n)";
    for (int i = 0; i < 300; ++i)
        big += " var v" + std::to_string(i);
    // deep(100) asks for 101 frames, so the stack is full before n reaches 0. The run ends there:
    // the error is the whole output and the word after is not printed.
    big += " if n > 0 then deep(n - 1) end end deep(100) `after`";
    const V3_kex_outcome stack = v3_kex_run_captured(big);
    EXPECT_EQ(stack.status, -1);
    EXPECT_EQ(stack.output, "*** memory --- line 1 : kex stack overflow \n");

    // These frames are small, so the depth limit is met before the stack is full, and the message
    // differs from the one above.
    const V3_kex_outcome recursion = v3_kex_run_captured("function f(n) return(f(n + 1)) end x = f(0) `after`");
    EXPECT_EQ(recursion.status, -1);
    EXPECT_EQ(recursion.output, "*** memory --- line 1 : recursion too deep \n");

    // Each turn puts the old group inside a new one, so the loop would nest 2000 deep if the limit
    // did not stop it earlier.
    const V3_kex_outcome nesting = v3_kex_run_captured("g = {} i = 0 while i < 2000 do g = {g} i = i + 1 end");
    EXPECT_EQ(nesting.status, -1);
    EXPECT_NE(nesting.output.find("group too large or nested too deep"), std::string::npos);

    // Two characters doubled 40 times would come to 2 to the power of 41 bytes, so the length
    // limit has to end the loop long before that.
    const V3_kex_outcome text = v3_kex_run_captured("s = \"ab\" i = 0 while i < 40 do s = s + s i = i + 1 end");
    EXPECT_EQ(text.status, -1);
    EXPECT_NE(text.output.find("string too long"), std::string::npos);

    // Here the depth lies in the program text, not in a running program, so the failure is the
    // parse status -2.
    std::string parens(5000, '(');
    const V3_kex_outcome deep_text = v3_kex_run_captured("x = " + parens + "1");
    EXPECT_EQ(deep_text.status, -2);

    // The loop can end only through this limit. The setting outlasts the run, so it goes back to 0
    // at once; otherwise later programs would be held to 1000 statements.
    v3_kex_set_statement_limit(1000);
    const V3_kex_outcome endless = v3_kex_run_captured("while true do x = 1 end");
    v3_kex_set_statement_limit(0);
    EXPECT_EQ(endless.status, -1);
}

TEST(V3_kex_runs, AnInterruptEndsTheRunAfterItsStatementAndASecondReachesTheSystem)
{
    // One signal lets the current statement finish and then ends the run as a runtime error, so
    // the text behind the call is not printed. The case with two signals runs under EXPECT_EXIT in
    // a child process, so this process survives it.
    const V3_kex_outcome got = v3_kex_run_captured("x = 1 interrupt() `not reached`");
    EXPECT_EQ(got.output, "*** memory --- line 1 : kex program interrupted - please finish current command \n");
    EXPECT_EQ(got.status, -1);
    // The V3 handler ends the program (status 3, the crash-file road).
    EXPECT_EXIT(v3_kex_run_text("interrupt(1)"), testing::ExitedWithCode(3), "");
}

TEST(V3_kex_runs, CallsTakeAtMost998Arguments)
{
    // Builds a call with n arguments, all 1. The bracket put in front is dropped again by
    // substr(1), so n = 2 gives x = count_arguments(1,1), followed by printing x and valid(x).
    auto call = [](int n) {
        std::string text = "[count_arguments(";
        for (int i = 0; i < n; ++i)
            text += i ? ",1" : "1";
        return v3_kex_run_captured("x = " + text.substr(1) + ") [x]` `[valid(x)]");
    };
    EXPECT_EQ(call(998).output, "998 true");
    // With one argument too many x gets no value. Printing it then raises a second error and shows
    // asterisks, while valid(x) gives false without an error.
    const V3_kex_outcome over = call(999);
    EXPECT_EQ(over.status, -1);
    EXPECT_EQ(over.output, "*** memory --- line 1 : too many arguments to external function \n"
                           "*** memory --- line 1 : uninitialised symbol used \n****************** false");
}

TEST(V3_kex_runs, ErrorResponseStopEndsTheRunAfterTheStatement)
{
    // Without stop_on_error the run would go on after the type error, as runtime.kex does in
    // StatusesOfFiles. Here neither the text nor fail() is reached, so there is just one message.
    const V3_kex_outcome got = v3_kex_run_captured("stop_on_error() x = 1 + \"a\" `same statement? no` fail()");
    EXPECT_EQ(got.status, -1);
    EXPECT_EQ(got.output, "*** memory --- line 1 : operands to '+' are not compatible:  integer and string  \n");
}

TEST(V3_kex_runs, RestrictedEvaluationRefusesWhatReachesTheWorld)
{
    // The results may lie in this pool, which the test owns, so it is released only after the last
    // check that reads them.
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 4000, "test pool");
    v3_kex_symbol result;
    Mes_print_capture capture;
    // Two arguments counted plus 1 gives 3, so a pure built-in works under the restriction.
    v3_kex_evaluate_text("count_arguments(1, 2) + 1", &result, &pool, true);
    EXPECT_EQ(result.kind, v3_kex_integer);
    EXPECT_EQ(result.integer, 3);
    v3_kex_evaluate_text("touch_world()", &result, &pool, true);
    EXPECT_EQ(result.kind, v3_kex_invalid);
    EXPECT_NE(capture.text().find("function not allowed in a restricted evaluation"), std::string::npos);
    v3_kex_evaluate_text("kex(\"x.kex\")", &result, &pool, true);
    EXPECT_EQ(result.kind, v3_kex_invalid);
    // The same call succeeds once the last argument is false, which shows that the refusal above
    // came from the restriction and not from the function.
    v3_kex_evaluate_text("touch_world()", &result, &pool, false);
    EXPECT_STREQ(result.text, "touched");
    // An evaluation on its own is no program run; inside one it is.
    v3_kex_evaluate_text("am_running()", &result, &pool, true);
    EXPECT_EQ(result.kind, v3_kex_boolean);
    EXPECT_EQ(result.boolean, 0);
    EXPECT_EQ(v3_kex_run_captured("[am_running()]` `[eval(\"am_running()\")]").output, "true true");

    V3_scratch dir;
    const std::string out = (dir.path() / "out.txt").string();
    V3_kex_outcome restricted;
    {
        Mes_print_capture text;
        // A refusal is an error that does not end the run. With the file statement refused, the
        // letter a goes to the capture instead of the file, and the refused call prints as
        // asterisks.
        restricted.status = v3_kex_run_text(("file \"" + out + "\" `a` [touch_world()]").c_str(), true);
        restricted.output = text.take();
    }
    EXPECT_EQ(restricted.output, "*** memory --- line 1 : file statement not allowed in a restricted evaluation \na"
                                 "*** memory --- line 1 : function not allowed in a restricted evaluation \n"
                                 "******************");
    EXPECT_FALSE(std::filesystem::exists(out));
    v3_chunk_pool_release(&pool);
}

TEST(V3_kex_runs, AttributesShortcutsAndSymbolSources)
{
    // el_3 is answered by the star pattern with _3, and the name elx built at run time takes the
    // same road and gives x. No attribute matches nothing, so that value is invalid. The last item
    // is false because test thing names the object type, while the source is called test things.
    const V3_kex_outcome got = v3_kex_run_captured(
        "t = the_thing [t.el_3]`,`[t.elements]`,`[t.other_name]`,`[valid(t.nothing)]`,`"
        "[t.[\"el\" + \"x\"]]`,`[cached_answer]`,`[cached_answer]`,`[(\"test thing\" in kex_symbol_source_list)]");
    EXPECT_EQ(got.output, "_3,ements,via shortcut,false,x,1,1,false");
    EXPECT_EQ(got.status, 0);
    const V3_kex_outcome again = v3_kex_run_captured("[cached_answer]`,`[\"test things\" in kex_symbol_source_list]");
    EXPECT_EQ(again.output, "1,true");
    // A cached text outlives the run that asked for it first.
    v3_kex_run_captured("x = cached_text y = {1, 2, 3, 4, 5, \"overwrite\"}");
    EXPECT_EQ(v3_kex_run_captured("y = \"01234567890123456789012345678901234567890\" [cached_text]").output,
              "a text made in the first run's memory");
    const V3_kex_outcome scalar = v3_kex_run_captured("x = 1 y = x.name");
    EXPECT_EQ(scalar.output, "*** memory --- line 1 : cannot take attribute - not an object :  name\n");
}

TEST(V3_kex_runs, DataFilesGetAndRelget)
{
    V3_scratch dir;
    write(dir.path() / "data.txt", "1 2.5\n\"a b\" word\ntrue\n");
    const std::string data = (dir.path() / "data.txt").string();
    const V3_kex_outcome got = v3_kex_run_captured(
        "file \"" + data + "\" input [get()]`,`[get()]`,`[get()]`,`[get()]`,`[get(1)]`,`[relget(2)]`,`"
        "[relget(-1)]`,`[valid(relget(5))]`,`[get(3)]`,`[valid(get(9))]");
    EXPECT_EQ(got.output, "1,2.5,a b,word,1,true,a b,false,true,"
                          "*** memory --- line 1 : invalid line number in get \nfalse");
    // A data file that cannot be opened is a runtime error, -1, unlike a missing program file,
    // which gives -3.
    const V3_kex_outcome missing = v3_kex_run_captured("file \"" + data + ".none\" input");
    EXPECT_EQ(missing.status, -1);
    EXPECT_NE(missing.output.find("cannot open specified data file  " + data + ".none"), std::string::npos);
}

TEST(V3_kex_runs, OutputRedirectionAppendsToAPathNamedBefore)
{
    V3_scratch dir;
    const std::string out = (dir.path() / "out.txt").string();
    // Naming the file again adds to what this run wrote before, so two follows one instead of
    // replacing it. Text printed while the screen is selected reaches only the capture.
    const V3_kex_outcome got =
        v3_kex_run_captured("file \"" + out + "\" `one` file <screen> `screen` file \"" + out + "\" `two`");
    EXPECT_EQ(got.output, "screen");
    EXPECT_EQ(v3_file_bytes(out), "onetwo");
}

std::vector<std::string> answers_given;
// Also records prompts that want no reply, so it can grow longer than the list of answers.
std::vector<std::string> prompts_seen;
void scripted_prompt(const char* prompt, char* answer)
{
    prompts_seen.emplace_back(prompt);
    // A null answer means that the prompt only shows a message, so no reply may be used up for it.
    if (!answer)
        return;
    std::string next = answers_given.empty() ? "" : answers_given.front();
    if (!answers_given.empty())
        answers_given.erase(answers_given.begin());
    std::strcpy(answer, next.c_str());
}

TEST(V3_kex_runs, ReadAndTheDebugPrompt)
{
    v3_kex_prompt_function old = v3_kex_set_prompt_function(scripted_prompt);
    // An unquoted 12 is read as an integer, so adding 1 gives 13. In quotes it is a string and
    // joins with x to 12x. An empty reply leaves c without a valid value.
    answers_given = {"12", "\"12\"", ""};
    const V3_kex_outcome read = v3_kex_run_captured("a = read(\"? \") b = read(\"? \") c = read(\"? \") "
                                                    "[a + 1]`,`[b + \"x\"]`,`[valid(c)]");
    EXPECT_EQ(read.output, "13,12x,false");
    const V3_kex_outcome wrong = v3_kex_run_captured("a = read(1)");
    EXPECT_EQ(wrong.output, "*** memory --- line 1 : read prompt argument must be a string \n");

    EXPECT_EQ(prompts_seen.front(), "? ");

    prompts_seen.clear();
    answers_given = {"[x + 1]", "", "what", "g"};
    const V3_kex_outcome debug = v3_kex_run_captured("x = 1 start_break()\nx = 5 `a`\n`b`");
    EXPECT_EQ(debug.output, "ab");
    const std::vector<std::string> expected = {
        "memory line 2 : x = 5 `a` --- break > ", "2 > ", "memory line 2 : x = 5 `a` --- break > ",
        "memory line 2 : `a` --- break > ", "unrecognised debug option > ", "memory line 2 : `a` --- break > "};
    EXPECT_EQ(prompts_seen, expected);
    v3_kex_set_prompt_function(old);
}

} // namespace

namespace {

class Recording_dialog : public V3_dialog {
public:
    std::vector<std::string> boxes;
    std::vector<std::string> status_texts;
    void show_status_text(const std::string& text) override { status_texts.push_back(text); }
    // Starts as true, so a false at the end proves that confirm was called and that no program
    // counted as running while the box was up.
    bool running_during_box = true;
    int confirm(const std::string& text) override
    {
        boxes.push_back(text);
        running_during_box = v3_kex_is_running();
        return 1;
    }
};

TEST(V3_kex_runs, DialogErrorDisplayShowsTheErrorInABox)
{
    Recording_dialog dialog;
    V3_dialog* old = v3_install_dialog(&dialog, "kex tests");
    const bool batch = v3_flags().batch;
    v3_flags().batch = false;
    v3_kex_install_dialog_callbacks();
    const V3_kex_outcome got = v3_kex_run_captured("x = 1 + \"a\"");
    // Callbacks and dialog are taken down before the checks. The dialog lives on this function's
    // stack and the ASSERT below can return early, after which nothing may still point to it.
    v3_kex_set_error_display_function(nullptr);
    v3_kex_set_prompt_function(nullptr);
    v3_flags().batch = batch;
    v3_install_dialog(old, "kex tests");
    EXPECT_EQ(got.output, "+++ memory --- line 1 : operands to '+' are not compatible:  integer and string \n"
                          "                        \n");
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0],
              "%+++ memory --- line 1 +++%%%     operands to '+' are not compatible:  integer and string      %%");
    EXPECT_FALSE(dialog.running_during_box);
}

// A dialog with a text input of its own answers a program's questions:
// it is handed the prompt, cut and marked, and gives the answer.
class Answering_dialog : public V3_dialog {
public:
    std::vector<std::string> questions;
    bool has_text_input() const override { return true; }
    // text comes in as the question and goes out as the answer, so it is recorded before it is
    // overwritten. The reply 41 has no quotes and is read as an integer.
    bool input_status_text(std::string& text) override
    {
        questions.push_back(text);
        text = "41";
        return true;
    }
};

TEST(V3_kex_runs, QuestionsGoToTheDialogsTextInput)
{
    Answering_dialog dialog;
    V3_dialog* old = v3_install_dialog(&dialog, "kex tests");
    const bool batch = v3_flags().batch;
    v3_flags().batch = false;
    v3_kex_install_dialog_callbacks();
    // 90 characters exceed the cut at 80, so the dialog gets the first 80, three dots, a space and
    // the bar, while size? only gains the bar. The output 4241 is 41 + 1 followed by the second
    // answer, 41.
    const std::string long_prompt(90, 'q');
    const V3_kex_outcome got =
        v3_kex_run_captured(("x = read(\"size?\") [x + 1] y = read(\"" + long_prompt + "\") [y]").c_str());
    v3_kex_set_error_display_function(nullptr);
    v3_kex_set_prompt_function(nullptr);
    v3_flags().batch = batch;
    v3_install_dialog(old, "kex tests");
    EXPECT_EQ(got.output, "4241");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(dialog.questions, (std::vector<std::string>{"size?|", long_prompt.substr(0, 80) + "... |"}));
}

TEST(V3_kex_runs, AFileRunShowsItsNameInTheStatusLine)
{
    V3_scratch dir;
    write(dir.path() / "ok.kex", "`fine`");
    write(dir.path() / "bad.kex", "x = ");
    Recording_dialog dialog;
    V3_dialog* old = v3_install_dialog(&dialog, "kex tests");
    const std::string ok = (dir.path() / "ok.kex").string();
    const std::string bad = (dir.path() / "bad.kex").string();
    run_file(ok);
    run_file(bad);
    v3_install_dialog(old, "kex tests");
    // A program that parses shows text 138 and then text 139, both with its path. bad.kex does not
    // parse and shows only the first, so there are three entries and not four.
    const std::vector<std::string> expected = {std::string(v3_prompt_text(138)) + ok,
                                               std::string(v3_prompt_text(139)) + ok,
                                               std::string(v3_prompt_text(138)) + bad};
    EXPECT_EQ(dialog.status_texts, expected);
}

} // namespace
