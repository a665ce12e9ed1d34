// Bad input gives a clear error and never a crash: deep nesting, deep
// recursion, huge numbers and values, unterminated texts, wrong argument
// kinds, missing files; and a loop of mutated programs through the parser
// (and, restricted, through the evaluator).

#include "kex/kex.h"
#include "evaluation/kex_run.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "zor_test_paths.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    std::string out;
    int status = 0;
};

Result run(const std::string& text)
{
    Mes_print_capture captured;
    Result r;
    r.status = kex_run_program_text(text.c_str());
    r.out = captured.take();
    return r;
}

bool has(const Result& r, const std::string& text) { return r.out.find(text) != std::string::npos; }

TEST(KexRobustness, DeepNestingIsASyntaxError)
{
    for (const char* open : {"(", "{", "-", "not "}) {
        std::string text = "x = ";
        for (int i = 0; i < 5000; ++i)
            text += open;
        text += "1\n";
        Result r = run(text);
        EXPECT_EQ(r.status, -2) << open;
        EXPECT_TRUE(has(r, "nesting too deep")) << open << r.out.substr(0, 200);
    }
    std::string ifs;
    for (int i = 0; i < 3000; ++i)
        ifs += "if true then\n";
    Result r = run(ifs);
    EXPECT_EQ(r.status, -2);
    // The same in a text that may be an expression or statements.
    Kex_program_area area;
    Kex_symbol_rec value;
    std::string parens(3000, '(');
    Mes_print_capture captured;
    int status = area.kex_evaluate_expression((parens + "* 100) end").c_str(), &value);
    std::string out = captured.take();
    EXPECT_EQ(status, -2);
    EXPECT_NE(out.find("nesting too deep"), std::string::npos) << out.substr(0, 200);
}

TEST(KexRobustness, DeepRecursionEndsTheRun)
{
    Result r = run("function down(n) return (down(n + 1)) end\n`start` nl\nx = down(0)\n`after` nl\n");
    EXPECT_TRUE(has(r, "recursion too deep") || has(r, "kex stack overflow")) << r.out.substr(0, 300);
    EXPECT_EQ(r.status, -1);
    EXPECT_FALSE(has(r, "after"));
    // Inside a try block the error is caught and the program goes on.
    r = run("function down(n) return (down(n + 1)) end\n"
            "try x = down(0) catch `caught` nl end\n`after` nl\n");
    EXPECT_TRUE(has(r, "caught\nafter")) << r.out.substr(0, 300);
}

// The depth tests' floor comes from the main thread's stack as the
// thread attributes give it; another thread asks the attributes themselves.
// (both follow the stack limit, which the cases set in turn).
TEST(KexRobustness, TheMainThreadsStackIsTheOneItsAttributesGive)
{
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &kept), 0);
    std::vector<rlim_t> limits = {kept.rlim_cur};
    for (const rlim_t limit : {rlim_t(1) << 20, (rlim_t(3) << 20) + 1234, RLIM_INFINITY})
        if (kept.rlim_max == RLIM_INFINITY || limit <= kept.rlim_max)
            limits.push_back(limit);
    const char* low = nullptr;
    std::size_t size = 0;
    for (const rlim_t limit : limits) {
        SCOPED_TRACE(limit);
        rlimit set = kept;
        set.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &set), 0);
        const bool read = kex_main_thread_stack(&low, &size);
        pthread_attr_t attr;
        const int got = pthread_getattr_np(pthread_self(), &attr);
        void* base = nullptr;
        std::size_t attr_size = 0;
        if (got == 0) {
            EXPECT_EQ(pthread_attr_getstack(&attr, &base, &attr_size), 0);
            pthread_attr_destroy(&attr);
        }
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &kept), 0);
        ASSERT_TRUE(read);
        ASSERT_EQ(got, 0);
        EXPECT_EQ(static_cast<const void*>(low), base);
        EXPECT_EQ(size, attr_size);
        const char* here = static_cast<const char*>(__builtin_frame_address(0));
        EXPECT_TRUE(low < here && here < low + size);
    }

    bool other_thread = true;
    std::thread([&] { other_thread = kex_main_thread_stack(&low, &size); }).join();
    EXPECT_FALSE(other_thread);
}

// The main stack's answer in a process that starts with much above its
// stack (a large environment, many arguments) and in one started with an
// unlimited stack (where the kernel lays the maps out the other way): the
// case above, run again in such a program.
TEST(KexRobustness, TheMainThreadsStackMatchesInProgramsStartedOtherwise)
{
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &kept), 0);
    const std::string filter = "--gtest_filter=KexRobustness.TheMainThreadsStackIsTheOneItsAttributesGive";
    auto run_again = [&](bool crowded, bool unlimited) {
        std::vector<std::string> texts = {"/proc/self/exe", filter};
        std::vector<std::string> env_texts;
        for (char** e = environ; *e != nullptr; ++e)
            env_texts.emplace_back(*e);
        if (crowded) {
            // Under a quarter of the stack limit, which is what the kernel
            // lets the arguments and the environment take.
            const std::size_t room = kept.rlim_cur == RLIM_INFINITY ? std::size_t(4) << 20
                                                                    : static_cast<std::size_t>(kept.rlim_cur) / 6;
            for (std::size_t used = 0, i = 0; used < room; used += 64 << 10, ++i)
                env_texts.push_back("ZOR_CROWD" + std::to_string(i) + "=" + std::string(64 << 10, 'x'));
            for (int i = 0; i < 5000; ++i)
                texts.push_back("argument" + std::to_string(i));
        }
        std::vector<char*> args, env;
        for (std::string& t : texts)
            args.push_back(t.data());
        args.push_back(nullptr);
        for (std::string& t : env_texts)
            env.push_back(t.data());
        env.push_back(nullptr);
        rlimit set = kept;
        if (unlimited) {
            if (kept.rlim_max != RLIM_INFINITY)
                return -2;
            set.rlim_cur = RLIM_INFINITY;
        }
        EXPECT_EQ(setrlimit(RLIMIT_STACK, &set), 0);
        pid_t child = -1;
        const int spawned = posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), env.data());
        setrlimit(RLIMIT_STACK, &kept);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    };
    EXPECT_EQ(run_again(true, false), 0);
    const int unlimited = run_again(false, true);
    if (unlimited != -2)
        EXPECT_EQ(unlimited, 0);
    const int both = run_again(true, true);
    if (both != -2)
        EXPECT_EQ(both, 0);
}

// A process forked from a thread that is not the main one has that
// thread's stack as its only one, though its thread id is the process id:
// the main stack it left behind is still mapped but not where it runs. The
// child answers through its exit status what it found.
template <class Check>
int in_child_forked_from_a_thread(std::size_t thread_stack, Check check)
{
    int status = -1;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, thread_stack);
    struct Call {
        Check* check;
        int* status;
    } call{&check, &status};
    pthread_t thread;
    const int made = pthread_create(
        &thread, &attr,
        [](void* p) -> void* {
            auto* c = static_cast<Call*>(p);
            const pid_t child = fork();
            if (child == 0)
                _exit((*c->check)());
            int st = 0;
            if (child > 0 && waitpid(child, &st, 0) == child)
                *c->status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return nullptr;
        },
        &call);
    pthread_attr_destroy(&attr);
    if (made == 0)
        pthread_join(thread, nullptr);
    return status;
}

TEST(KexRobustness, AChildForkedFromAThreadIsNotOnTheMainStack)
{
    // 1: the main stack was answered and it is not the thread attributes'.
    const int found = in_child_forked_from_a_thread(std::size_t(1) << 20, [] {
        const char* low = nullptr;
        std::size_t size = 0;
        const bool read = kex_main_thread_stack(&low, &size);
        pthread_attr_t attr;
        void* base = nullptr;
        std::size_t attr_size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) != 0)
            return 2;
        pthread_attr_getstack(&attr, &base, &attr_size);
        pthread_attr_destroy(&attr);
        return !read || (static_cast<const void*>(low) == base && size == attr_size) ? 0 : 1;
    });
    EXPECT_EQ(found, 0);
    // A deep recursion there ends the run with the interpreter's error, not
    // with the end of the thread's small stack.
    const int ran = in_child_forked_from_a_thread(std::size_t(512) << 10, [] {
        const Result r = run("function down(n) return (down(n + 1)) end\nx = down(0)\n");
        return r.status == -1 && (has(r, "recursion too deep") || has(r, "kex stack overflow")) ? 0 : 1;
    });
    EXPECT_EQ(ran, 0);
}

TEST(KexRobustness, LongOperatorChainsEvaluateWithoutRecursion)
{
    constexpr int terms = 200000;
    std::string sum = "1", ors = "false", text;
    for (int i = 1; i < terms; ++i) {
        sum += i % 2 ? " + 2" : " - 1";
        ors += " or false";
    }
    ors += " or true";
    Result r = run("x = " + sum + "\n[x] nl\nb = " + ors + "\n[b] nl\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::to_string(1 + (terms / 2) * 2 - (terms - 1) / 2) + "\ntrue\n");
    // The same chain built at run time and evaluated by eval(), and in a
    // restricted area as models' texts are.
    r = run("t = \"1\"  i = 1\nwhile i < 100000 do t = t + \" + 1\"  i = i + 1 end\n[eval(t)] nl\n");
    EXPECT_EQ(r.out, "100000\n");
    Kex_program_area restricted;
    restricted.set_restricted(true);
    Kex_symbol_rec value;
    EXPECT_EQ(restricted.kex_evaluate_expression(sum.c_str(), &value), 0);
    EXPECT_EQ(value.get_integer_value(), 1 + (terms / 2) * 2 - (terms - 1) / 2);
}

TEST(KexRobustness, GroupsGrowInLinearTimeAtEitherEnd)
{
    // Order and sharing first: prepending in place must not change a copy.
    Result r = run("g = {}  i = 0\n"
                   "while i < 3 do g = {i} + g  g = i * 10 + g  i = i + 1 end\n"
                   "h = g  g = {7, 8} + g  g = g + {9}\n"
                   "[g] nl [h] nl\n");
    EXPECT_EQ(r.out, "{ 7, 8, 20, 2, 10, 1, 0, 0, 9 }\n{ 20, 2, 10, 1, 0, 0 }\n");
    // 200,000 elements by each form: quadratic building would run into the
    // test's time-out; the time per element is measured in the benchmark.
    for (const char* step : {"g = g + {i}", "h = {i}  g = g + h", "g = {i} + g", "g = i + g"}) {
        r = run(std::string("g = {}  i = 0\nwhile i < 200000 do ") + step
                + "  i = i + 1 end\n[len(g)] nl\n");
        EXPECT_EQ(r.out, "200000\n") << step;
    }
}

TEST(KexRobustness, StringsGrowInPlaceWithoutChangingTheirCopies)
{
    // A text extended where it is must leave every other holder of it alone:
    // a copy in a variable, in a group, in a procedure's local, the literal
    // it started from and an operand that is the string itself.
    struct Case {
        const char* program;
        const char* out;
    } cases[] = {
        {"s = \"ab\"  t = s  s = s + \"c\"  [s] ` ` [t] nl", "abc ab\n"},
        {"s = \"\"  i = 0  while i < 3 do s = s + \"x\"  g = {s}  s = s + \"-\"  i = i + 1 end  [g] ` ` [s] nl",
         "{ x-x-x } x-x-x-\n"},
        {"function f() s = \"lit\"  s = s + \"!\"  return (s) end  [f()] [f()] nl", "lit!lit!\n"},
        {"s = \"ab\"  s = s + s + \"|\" + s  [s] nl", "abab|ab\n"},
        {"s = \"ab\"  t = s  s = s + s  s = s + t  [s] ` ` [t] nl", "ababab ab\n"},
        {"u = \"y\"  s = u  s = s + u  u = u + \"z\"  [s] ` ` [u] nl", "yy yz\n"},
        {"function g() s = \"new\"  return (\"+\") end  s = \"old\"  s = s + g()  [s] nl", "old+\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.program).out, c.out) << c.program;
}

// The time per caught error, which must not grow with the program, is
// measured in the benchmark (caught_errors).
TEST(KexRobustness, RunTimeErrorsOfALongProgramReportTheirLine)
{
    std::string text;
    constexpr int lines = 20000;
    for (int i = 0; i < lines; ++i)
        text += "try x = 1 + \"a\" catch end\n";
    text += "y = 2 + true\n";
    Result r = run(text);
    EXPECT_TRUE(has(r, "line " + std::to_string(lines + 1) + " ")) << r.out.substr(0, 300);
}

TEST(KexRobustness, AStepBoundEndsEndlessLoops)
{
    Kex_program_area area;
    area.data()->step_limit = 1000;
    ASSERT_EQ(area.load_text("i = 0\nwhile true do end\n"), 0);
    Mes_print_capture captured;
    int status = area.execute();
    std::string out = captured.take();
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("too many steps"), std::string::npos) << out;
    // Within the bound a program runs as usual.
    Kex_program_area bounded;
    bounded.data()->step_limit = 1000;
    ASSERT_EQ(bounded.load_text("i = 0\nwhile i < 10 do i = i + 1 end\n"), 0);
    EXPECT_EQ(bounded.execute(), 0);
    // Each statement counts, and each turn of a loop: 3 + 2n steps for n turns.
    for (int turns : {498, 499}) {
        Kex_program_area exact;
        exact.data()->step_limit = 1000;
        const std::string text = "i = 0\nwhile i < " + std::to_string(turns) + " do i = i + 1 end\n";
        ASSERT_EQ(exact.load_text(text.c_str()), 0);
        EXPECT_EQ(exact.execute() == 0, turns == 498) << turns;
    }
    captured.take();
    // Statements count in calls and in the branches of ifs as well.
    const char* recursion = "function f(n) if n > 0 then x = f(n - 1) end end\n";
    Kex_program_area deep;
    deep.data()->step_limit = 1000;
    ASSERT_EQ(deep.load_text((std::string(recursion) + "x = f(600)\n").c_str()), 0);
    EXPECT_NE(deep.execute(), 0);
    EXPECT_NE(captured.take().find("too many steps"), std::string::npos);
    Kex_program_area shallow;
    shallow.data()->step_limit = 1000;
    ASSERT_EQ(shallow.load_text((std::string(recursion) + "x = f(100)\n").c_str()), 0);
    EXPECT_EQ(shallow.execute(), 0);
    // An if among straight-line statements counts as a statement, and so
    // does its branch's: 3 + 3n steps for n turns.
    for (int turns : {332, 333}) {
        Kex_program_area exact;
        exact.data()->step_limit = 1000;
        const std::string text = "i = 0\nwhile i < " + std::to_string(turns) + " do if i >= 0 then i = i + 1 end end\n";
        ASSERT_EQ(exact.load_text(text.c_str()), 0);
        EXPECT_EQ(exact.execute() == 0, turns == 332) << turns;
    }
    // A call whose body is an if and a return counts both: 3 + 4n steps.
    for (int turns : {249, 250}) {
        Kex_program_area exact;
        exact.data()->step_limit = 1000;
        const std::string text = "function g(n) if n < 0 then return (0) end return (1) end\ni = 0\nwhile i < "
                                 + std::to_string(turns) + " do i = i + g(i) end\n";
        ASSERT_EQ(exact.load_text(text.c_str()), 0);
        EXPECT_EQ(exact.execute() == 0, turns == 249) << turns;
    }
    captured.take();
}

TEST(KexRobustness, BadLiteralsAndTexts)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"x = 99999999999999999999\n", "number out of range"},
        {"x = 1e400\n", "number out of range"},
        {"x = 0x\n", "invalid number"},
        {"x = \"no end\n", "invalid string constant"},
        {"x = \"tab\tinside\"\n", "invalid string constant"},
        {"x = 1 /* never closed\n", "invalid comment"},
        {"/ x\n", "invalid comment"},
        {"x = ?\n", "unrecognised statement"},
        {"x = {1,}\n", "group syntax error : expression expected after ,"},
        {"function f( return (1) end\n", "error in function declaration"},
        {"include\n", "cannot open include file"},
        {"include no_such_file.inc\n", "cannot open include file"},
    };
    for (const Case& c : cases) {
        Result r = run(c.text);
        EXPECT_EQ(r.status, -2) << c.text;
        EXPECT_TRUE(has(r, c.message)) << c.text << " gave " << r.out;
    }
    // An output text may run to the end of the program.
    Result r = run("`open output text");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "open output text");
}

TEST(KexRobustness, ValuesBeyondTheLimits)
{
    Result r = run("g = {}\ni = 0\nwhile i < 1000 do g = {g}  i = i + 1 end\n`done` nl\n");
    EXPECT_TRUE(has(r, "nested too deep")) << r.out;
    EXPECT_TRUE(has(r, "done"));
    r = run("s = \"0123456789abcdef\"\ni = 0\nwhile i < 30 do s = s + s  i = i + 1 end\n[valid(s)] nl\n");
    EXPECT_TRUE(has(r, "string too long")) << r.out.substr(0, 300);
    r = run("sp 2000000000\n`after` nl\n");
    EXPECT_TRUE(has(r, "too many blanks"));
    EXPECT_TRUE(has(r, "after"));
    r = run("x = 2 ** 40\n[valid(x)] ` ` [round(1e300)] nl\n");
    EXPECT_TRUE(has(r, "convert float to int : number too big"));
}

TEST(KexRobustness, WrongArgumentKindsAreRefused)
{
    // Every built-in of the tables, called with arguments of the wrong
    // kinds, refuses without harm.
    const char* names[] = {
        "empty", "search", "type", "get", "relget", "sqrt", "exp", "sin", "cos", "tan", "asin", "acos", "atan",
        "atan2", "log", "ln", "abs", "min", "max", "len", "real", "int", "chr", "kex", "system", "date", "break",
        "cd", "wd", "string", "close", "line", "mod", "round", "index", "substr", "eval", "uppercase",
        "lowercase", "parse_keyword", "parse_name", "parse_number", "parse_line", "existf", "return_code",
        "file_access", "error_response", "translation_table", "translate", "getenv", "encrypt", "existd", "pos",
        "rpos", "file_extend", "file_read", "file_translate_slash", "file_basename", "file_dirname",
        "file_get_extension", "file_remove_extension", "sleep", "rmdir", "mkdir", "fcopy", "file_move",
        "file_unix_to_win", "file_win_to_unix", "file_is_unix_file", "file_normalize", "fremove", "bin_open",
        "bin_close", "bin_write", "bin_write_short", "bin_write_byte", "parse_string", "parse_comment",
        "bin_read_int", "bin_read_short", "bin_read_byte", "dir", "exec", "enum_printers", "enum_forms",
        "switch_show_activity", "open_url"};
    const char* argument_lists[] = {"({1}, {2}, {3}, {4}, {5})", "(true)", "(-1.5, \"\", {})"};
    for (const char* name : names) {
        std::string text;
        for (const char* args : argument_lists)
            text += std::string("x = ") + name + args + "\n";
        text += "`survived` nl\n";
        Result r = run(text);
        EXPECT_TRUE(has(r, "survived")) << name << ": " << r.out;
        EXPECT_GE(r.status, -1) << name;
    }
}

TEST(KexRobustness, MissingFilesAndStaleValues)
{
    EXPECT_EQ(kex_kex("does/not/exist.kex", 0, nullptr), -3);
    std::ofstream("self.kex") << "include self.kex\n";
    Mes_print_capture captured;
    int status = kex_kex("self.kex", 0, nullptr);
    std::string out = captured.take();
    EXPECT_EQ(status, -2);
    EXPECT_NE(out.find("too many include files"), std::string::npos);
    // A procedure of a nested function outlives its enclosing call.
    Result r = run("function outer() function inner() return (1) end return (inner) end\n"
                   "p = outer()\nx = p()\n`after` nl\n");
    EXPECT_TRUE(has(r, "procedure value called outside its scope")) << r.out;
    EXPECT_TRUE(has(r, "after"));
    // The same for a function of an evaluated text, kept in a global.
    Kex_program_area area;
    Kex_symbol_rec value;
    ASSERT_EQ(area.kex_evaluate_expression("function inner() return (1) end\nkeep = inner", &value), 0);
    int stale = area.kex_evaluate_expression("keep()", &value);
    std::string stale_out = captured.take();
    EXPECT_EQ(stale, -1);
    EXPECT_NE(stale_out.find("procedure value called outside its scope"), std::string::npos) << stale_out;
    // Assignments to attributes of values that are no objects.
    r = run("x = 1\nx.y = 2\ng = {1}\ng.first = 3\n");
    EXPECT_TRUE(has(r, "line 2 : left side of assignment is invalid or cannot be modified.  y"));
    EXPECT_TRUE(has(r, "line 4 : left side of assignment is invalid or cannot be modified.  first"));
}

// A program file that a crash cut or padded with zero bytes, or one with a
// zero byte anywhere: a syntax error at the zero's line, and nothing runs
// (its first part once ran and the run reported success).
TEST(KexRobustness, AZeroByteInAProgramFileIsASyntaxErrorAtItsLine)
{
    using namespace std::string_literals;
    const struct {
        const char* why;
        std::string text;
        int line;
    } cases[] = {
        {"cut off by zero bytes", "`one` nl\n\0`two` nl\n"s, 2},
        {"padded with zero bytes", "`one` nl\n`two` nl\n"s + std::string(4096, '\0'), 3},
        {"inside a string", "`one` nl\nx = \"ab\0cd\"\n`two` nl\n"s, 2},
        {"inside a comment", "`one` nl\n/* a \0 b */\n`two` nl\n"s, 2},
        {"inside an included file", "`one` nl\ninclude !part.kex\n`two` nl\n"s, 1},
    };
    std::ofstream("part.kex", std::ios::binary) << "`three`\0 nl\n"s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream("zero.kex", std::ios::binary | std::ios::trunc) << c.text;
        Mes_print_capture captured;
        const int status = kex_kex("zero.kex", 0, nullptr);
        const std::string out = captured.take();
        EXPECT_EQ(status, -2);
        EXPECT_NE(out.find("line " + std::to_string(c.line) + " : zero byte in the program file"), std::string::npos)
            << out;
        // Nothing ran: "one" is only in the context lines, never printed.
        EXPECT_EQ(("\n" + out).find("\none\n"), std::string::npos) << out;
        // The context lines end at the zero byte, which never reaches the output.
        EXPECT_EQ(out.find('\0'), std::string::npos);
    }
}

// ---- Mutated programs through the parser ----------------------------------------------

std::vector<std::string> seeds()
{
    std::vector<std::string> texts;
    for (const char* folder : {"programs", "corpus"})
        for (const auto& entry : fs::directory_iterator(fs::path(ZOR_TEST_DATA) / folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    return texts;
}

std::string mutate(const std::string& seed, std::mt19937& random)
{
    static const char* const pieces[] = {"(", ")", "{", "}", "[", "]", "\"", "`", "/*", "//", "\\", "@", "@255",
                                         "end", "if", "then", "function", "for", "in", "do", "try", "catch",
                                         ",", ";", ".", "=", "**", "-", "0x", "1e9", "99999999999", "\n", "sort by",
                                         "where", "return (", "var", "escape", "include", "file"};
    std::string text = seed;
    int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 5) {
        case 0:
            if (!text.empty() && at < text.size())
                text[at] = static_cast<char>(random() % 256);
            break;
        case 1:
            text.insert(at, pieces[random() % (sizeof pieces / sizeof pieces[0])]);
            break;
        case 2:
            if (at < text.size())
                text.erase(at, random() % 16);
            break;
        case 3:
            text.resize(at);
            break;
        default:
            if (!text.empty()) {
                std::size_t from = random() % text.size();
                text.insert(at, text.substr(from, random() % 32));
            }
            break;
        }
    }
    return text;
}

struct Silent_host : Kex_host_interface {
    int error_output(const char*, int, const char*, const char*, zor_boolean, int) override { return 0; }
};

TEST(KexRobustness, MutatedProgramsParseWithoutHarm)
{
    Silent_host host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    std::vector<std::string> texts = seeds();
    ASSERT_FALSE(texts.empty());
    std::mt19937 random(20240601);
    int parsed = 0;
    Mes_print_capture captured;
    for (int round = 0; round < 3000; ++round) {
        std::string text = mutate(texts[static_cast<std::size_t>(round) % texts.size()], random);
        Kex_program_area area;
        area.load_text(text.c_str());
        parsed += area.is_loaded() ? 1 : 0;
        // Only a restricted area may run what the mutations made.
        Kex_program_area restricted;
        restricted.set_restricted(true);
        Kex_symbol_rec value;
        restricted.kex_evaluate_expression(text.substr(0, 200).c_str(), &value);
    }
    kex_install_host(previous, "test");
    // Most mutations break the program, some do not.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, 3000);
}

} // namespace
