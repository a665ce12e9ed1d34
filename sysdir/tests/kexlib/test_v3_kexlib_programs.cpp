// The built-in functions as V3 programs use them: program text, what it
// prints (error lines included) and its status, one table a group of
// functions; binary files compared with their bytes; the restricted
// evaluation's refusals.

#include "v3_kexlib/v3_kexlib.h"
#include "v3_kexlib/v3_kexlib_date.h"

#include "v3_kex/v3_kex.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include "v3_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run left behind: the text it printed, error lines included, and the status it returned.
struct Outcome {
    std::string output;
    int status;
};

// Runs the program text and gathers what it prints.
Outcome run(const std::string& program)
{
    // This runs before each program, so registering the built-ins again has to be harmless. The
    // capture is made before the run starts and its text is taken after the run ends, so nothing
    // printed in between is missed.
    v3_kexlib_register();
    Mes_print_capture capture;
    const int status = v3_kex_run_text(program.c_str());
    return {capture.take(), status};
}

// One row of a table. An @ in the program or in the expected output stands for the test's scratch
// folder, whose name is known only at run time.
struct Case {
    const char* program;
    const char* output;
    int status;
};

// Runs tables of programs in a scratch folder of its own for each test. The rows of a table run in
// order and share that folder, so a row may use files that an earlier one made, and moving rows
// about can break them.
class V3_kexlib_programs : public testing::Test {
protected:

    void check(const Case* begin, const Case* end)
    {
        for (const Case* c = begin; c != end; ++c) {
            std::string program = c->program;
            // Each turn replaces the first @ and then searches from the front again until none is
            // left. The folder's path must therefore hold no @ itself.
            for (std::size_t at; (at = program.find("@")) != std::string::npos;)
                program.replace(at, 1, root_.string());
            const Outcome outcome = run(program);
            std::string expected = c->output;
            for (std::size_t at; (at = expected.find("@")) != std::string::npos;)
                expected.replace(at, 1, root_.string());
            // Output is compared byte for byte. A failure shows the program as written in the
            // table, with its @ signs, so that the row is easy to find.
            EXPECT_EQ(outcome.output, expected) << c->program;
            EXPECT_EQ(outcome.status, c->status) << c->program;
        }
    }
    // Takes the number of rows from the array, so a table can grow without a count to keep. A test
    // that needs only some of its rows calls the other form with pointers.
    template <std::size_t N>
    void check(const Case (&cases)[N])
    {
        check(cases, cases + N);
    }
    std::string read(const char* name) const
    {
        std::ifstream in(root_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Declared before root_, which is initialised from it.
    V3_scratch scratch_;
    const fs::path root_ = scratch_.path();
};

TEST_F(V3_kexlib_programs, string_functions)
{
    // Values in brackets are printed with nothing between them, so "250" is the three answers 2, 5
    // and 0. A refused call prints its line, gives an invalid value and lets the program go on,
    // and the status is 1. Bytes are signed for index: octal 310 is 200, which reads as -56. A
    // text ends at a zero byte, so chr(0) has length 0.
    const Case cases[] = {
        {"[substr(\"abcdef\", 2)] nl [substr(\"abcdef\", 2, 4)] nl [substr(\"abc\", 4)] nl", "bcdef\nbcd\n\n", 0},
        {"[substr(\"abc\", 99999)] nl", "\n", 0},
        {"x = substr(\"abcdef\", 2, 1) [valid(x)]",
         "*** memory --- line 1 : wrong third argument to substr \nfalse", 1},
        {"x = substr(\"abc\", 0)", "*** memory --- line 1 : wrong arguments to substr \n", 1},
        {"[pos(\"abcabc\", \"bc\")] [rpos(\"abcabc\", \"bc\")] [pos(\"abc\", \"\")]", "250", 0},
        {"x = pos({1}, \"a\")", "*** memory --- line 1 : at the time no groups are valid \n", 1},
        {"[index(\"a\\310\", 2)] [index({5, 6}, 2)] [valid(index({5}, 2))]", "-566false", 0},
        {"[len(\"abc\")] [len({1, 2, 3})] [len(chr(0))]", "330", 0},
        {"x = chr(256)", "*** memory --- line 1 : invalid argument to chr \n", 1},
        {"[uppercase(\"abcdef\", 2, 3)] [uppercase(\"abc\", 5)] [lowercase(\"ABC\")]", "abCDefabcabc", 0},
        {"x = uppercase(\"abc\", -1) [valid(x)]", "*** memory --- line 1 : invalid second argument \nfalse", 1},
        {"x = uppercase(\"abcdef\", 3, 1)", "*** memory --- line 1 : invalid convertion range \n", 1},
        {"[type(1)] [type(1.5)] [type(\"a\")] [type({})] [type(true)] [type(date())] [type(x)]",
         "integerrealstringgroupbooleandateinvalid", 0},
        {"[empty({})] [empty({1})]", "truefalse", 0},
        {"translation_table({{97, \"<A>\"}, {98, \"\"}}) [translate(\"abc\")] translation_table() [translate(\"abc\")]",
         "<A>cabc", 0},
        {"translation_table({{300, \"x\"}})", "*** memory --- line 1 : invalid entry in translation table \n", 1},
        // Every run starts with an empty table.
        {"translation_table({{97, \"<A>\"}})", "", 0},
        {"[translate(\"abc\")]", "abc", 0},
        {"[string(255, 6, 0, \"x\")]`|`[string(255, -6, 0, \"x\")]`|`[string(1.5, 0, 3, \"f\")]`|`[string({1, \"ab\"})]",
         "    ff|ff    |1.500|{ 1, \"ab\" }", 0},
        {"[string(\"s\")] [valid(string(x))] [len(string(1, 3969))] [valid(string(1, 3970))]"
         " [valid(string(1, -2147483646 - 2))]",
         "sfalse3969falsefalse", 0},
        {"x = string(1, \"w\")", "*** memory --- line 1 : invalid length \n", 1},
        {"[type(search(\"errmes\"))]`|`[valid(search(\"no_such_name\"))]`|`[valid(search(\"a b\"))]",
         "errmes record|false|false", 0},
        {"x = search(1)", "*** memory --- line 1 : invalid argument to search \n", 1},
    };
    // The rows for string pad to the right edge with a positive width and to the left edge with a
    // negative one. A width of 3969 is the largest taken, and 3970 gives an invalid value without
    // a message. The sum -2147483646 - 2 makes the smallest 32-bit integer, whose size without its
    // sign does not fit an integer.
    check(cases);
}

// A string variable extended by its own assignments ("s = s + ..."), past
// the length where its text is kept apart: copies taken of it, operands
// that read or assign it, and parameters keep their own values.
TEST_F(V3_kexlib_programs, appending_to_a_string_leaves_its_copies_alone)
{
// Puts one start before each program: a loop that adds "abc" a hundred times and leaves s with 300
// bytes. The literals are joined by the compiler, and the space at the end keeps the next word
// apart.
#define GROWN "s = \"\" i = 0 while i < 100 do s = s + \"abc\" + \"\" i = i + 1 end "
    // In the first row t keeps its 300 bytes while s grows to 302. In the third, f assigns s while
    // the sum is being worked out, but the left operand was already read: 300 + 1 + 1 = 302. A
    // plain parameter grows apart from s, while a var parameter changes s itself. In the long loop
    // the numbers 1 to 2000 have 6893 digits and 2000 commas, and with the first 300 bytes that
    // makes 9193.
    const Case cases[] = {
        {GROWN "t = s s = s + \"x\" + \"y\" [len(t)]` `[len(s)]` `[substr(t, 299, 300)]` `[substr(s, 300, 302)]",
         "300 302 bc cxy", 0},
        {GROWN "s = s + s + \"!\" [len(s)]` `[substr(s, 299, 302)]", "601 bcab", 0},
        {GROWN "function f() s = \"short\" return (\"F\") end s = s + f() + \"Z\" [len(s)]` `[substr(s, 300, 302)]",
         "302 cFZ", 0},
        {GROWN "g = {s} s = s + \"Q\" + \"\" for v in g do [len(v)] end` `[len(s)]", "300 301", 0},
        {GROWN "function h(p) p = p + \"12\" + \"3\" return (p) end k = h(s) [len(k)]` `[len(s)]", "303 300", 0},
        {GROWN "function m(var p) p = p + \"mm\" + \"m\" end m(s) t = s s = s + \"!\" + \"\" [len(t)]` `[len(s)]",
         "303 304", 0},
        {GROWN "i = 1 while i <= 2000 do s = s + string(i) + \",\" i = i + 1 end "
         "[len(s)]` `[substr(s, 299, 304)]` `[substr(s, len(s) - 4, len(s))]",
         "9193 bc1,2, 2000,", 0},
        {GROWN "s = s + \"a\" + 1 [valid(s)]",
         "*** memory --- line 1 : operands to '+' are not compatible:  string and integer  \nfalse", -1},
        {GROWN "i = 0 while i < 15 do s = s + s i = i + 1 end t = s s = s + \"x\" + \"\" s = s + t + t [valid(s)]",
         "*** memory --- line 1 : string too long \nfalse", -1},
    };
#undef GROWN
    // The last two rows end with -1, the status of a run-time error in the language itself, where
    // a refusal by a built-in gives 1. Fifteen doublings make 300 bytes into 9830400, and adding
    // that length twice more passes the limit. In both rows the program goes on with s invalid.
    check(cases);
}

TEST_F(V3_kexlib_programs, math_functions)
{
    // Types matter here: sqrt and max refuse integers and int wants a real, while mod takes a mix
    // and then gives a real. A result that cannot be had, such as tan(90.0), exp(1000.0) or mod(7,
    // 0), is an invalid value with no message and status 0. A text is read as a number from its
    // front, so "2.5x" gives 2.5 and "x" gives nothing valid.
    const Case cases[] = {
        {"[sqrt(4.0)] [sin(30.0)] [atan2(1.0, 0.0)] [atan2(0.0, -1.0)] [acos(-1.0)]", "20.590180180", 0},
        {"x = sqrt(4)", "*** memory --- line 1 : invalid argument to sqrt \n", 1},
        {"x = sqrt(-1.0)", "*** memory --- line 1 : invalid argument to sqrt \n", 1},
        {"x = ln(0.0)", "*** memory --- line 1 : invalid argument to ln \n", 1},
        {"[valid(tan(90.0))] [valid(exp(1000.0))]", "falsefalse", 0},
        {"[round(2.5)] [round(-2.5)] [round(2.4999)] [round(\"7.5\")] [valid(round(\"x\"))]", "3-328false", 0},
        {"[int(2.7)] [int(-2.7)] [int(2.99999999999999)]", "2-23", 0},
        {"x = round(3e9)", "*** memory --- line 1 : convert float to int : number too big \n", -1},
        {"x = int(3)", "*** memory --- line 1 : invalid argument to int \n", 1},
        {"[mod(7, 3)] [mod(-7, 3)] [valid(mod(7, 0))] [mod(7.5, 2)] [mod(6.0, 3)]", "1-1false1.50", 0},
        {"[type(mod(7, 3))] [type(mod(6.0, 3))]", "integerreal", 0},
        {"[max(1.0, 3.0, 2.0)] [min(1.0, 3.0, -2.0)] [valid(max())]", "3-2false", 0},
        {"x = max(1.0, 2)", "*** memory --- line 1 : invalid argument to max \n", 1},
        {"[abs(-3)] [abs(-3.5)] [type(abs(-3))]", "33.5integer", 0},
        {"[real(2)] [real(\"2.5x\")] [valid(real(\"x\"))]", "22.5false", 0},
        {"x = real(2.5)", "*** memory --- line 1 : invalid argument to real \n", 1},
    };
    // A number too big for round ends with -1, as a run-time error of the conversion, while a
    // wrong argument to int ends with 1.
    check(cases);
}

TEST_F(V3_kexlib_programs, file_functions)
{
    {
        // The three files serve the whole table: a.top has five bytes to read and copy, b.top
        // makes a second match for *.top, and keep must come through a failed copy unchanged.
        std::ofstream(root_ / "a.top") << "text\n";
        std::ofstream(root_ / "b.top") << "";
        std::ofstream(root_ / "keep") << "keep me";
    }
    // The order of the rows counts: the file that fcopy makes as copy is the one that file_move
    // later renames to moved. A missing file makes file_read print a line of another form and
    // leaves the status at 0. The fcopy codes are printed as they come, so "23" is 2 for a bad
    // target and then 3 for a bad source and target.
    const Case cases[] = {
        {"[existf(\"@/a.top\")] [existf(\"@/none\")] [existd(\"@\")] [existd(\"@/a.top\")]", "truefalsetruefalse", 0},
        {"[file_read(\"@/a.top\")]", "text\n", 0},
        {"x = file_read(\"@/none\")", "ERROR: kex_file_read_func - file @/none could not be read\n", 0},
        {"[file_get_extension(\".profile\")]`|`[file_get_extension(\"a.b.c\")]`|`[file_remove_extension(\"a.b.c\")]`|`"
         "[file_remove_extension(\".profile\")]",
         "|c|a.b|", 0},
        {"[file_dirname(\"/x/y/z\")]`|`[file_basename(\"/x/y/z/\")]`|`[file_dirname(\"z\")]`|`[file_translate_slash(\"a\\\\b\")]",
         "/x/y|z|.|a/b", 0},
        {"[file_access(\"@/a.top\", \"rw\")] [file_access(\"@/new\", \"rwx\")] [existf(\"@/new\")]",
         "truefalsefalse", 0},
        {"x = file_access(\"@/a.top\", \"rq\")", "*** memory --- line 1 : amode : invalid acces right string \n", 1},
        {"[fcopy(\"@/a.top\", \"@/copy\")] [file_read(\"@/copy\")]", "0text\n", 0},
        {"[fcopy(\"@/none\", \"@/keep\")] [file_read(\"@/keep\")] [existf(\"@/fresh\")]"
         "[fcopy(\"@/none\", \"@/fresh\")] [existf(\"@/fresh\")]",
         "1keep mefalse1false", 0},
        {"[fcopy(\"@/a.top\", \"@/no/dir\")] [fcopy(\"@/none\", \"@/no/dir\")]", "23", 0},
        {"[len(dir(\"@\", \"*.top\"))] [index(dir(\"@\", \"ke*\"), 1)]", "2keep", 0},
        {"[len(dir(\"@\", \"a.top\"))] [valid(dir(\"@/none\"))]", "1false", 0},
        {"[mkdir(\"@/d\")] [existd(\"@/d\")] [rmdir(\"@/d\")] [existd(\"@/d\")]", "truetruetruefalse", 0},
        {"[file_move(\"@/copy\", \"@/moved\")] [existf(\"@/copy\")] [fremove(\"@/moved\")] [existf(\"@/moved\")]",
         "truefalsetruefalse", 0},
        {"x = fcopy(\"@/a.top\")", "*** memory --- line 1 : fcopy (fromfile: string, tofile: string) \n", 1},
        {"[file_normalize(\"@/a.top\")]", "@/a.top", 0},
        {"[file_unix_to_win(\"@/a.top\", \"@/w\")] [file_is_unix_file(\"@/w\")] [len(file_read(\"@/w\"))]"
         " [file_win_to_unix(\"@/w\")] [file_is_unix_file(\"@/w\")] [len(file_read(\"@/w\"))]",
         "truefalse6truetrue5", 0},
    };
    // The last row turns the one line end of a.top into two bytes, so the length goes from 5 to 6,
    // and then back to 5 when the file is converted in place.
    check(cases);
}

TEST_F(V3_kexlib_programs, data_file_parsing)
{
    // The first line has one item for each kind of parse call. The word endless follows end to
    // show that a keyword matches whole words only, and the last string is left open so that
    // reading it fails.
    std::ofstream(root_ / "data") << "  name_1 42 -2.5e1 0x1F end endless \"a\\tb\\n\" bare rest\n"
                                     "/* skipped */ line two\n// gone\nthird \"open\n";
    std::ofstream(root_ / "data2") << "x1 x2";
    // A keyword that does not match uses nothing up: after the false for end, parse_name still
    // gets endless. In a quoted string \n becomes a line end, but \t becomes a plain t. Each input
    // file keeps its own place while others are read, and close forgets it. So data2 goes on with
    // x2 after the switch, while data starts again at name_1.
    const Case cases[] = {
        {"file \"@/data\" input [parse_name()]`|`[parse_number()]`|`[parse_number()]`|`[parse_number()]`|`"
         "[parse_keyword(\"end\")]`|`[parse_keyword(\"end\")]`|`[parse_name()]`|`[parse_string()]`|`[parse_string()]`|`"
         "[parse_line()]`|`",
         "name_1|42|-25|31|true|false|endless|atb\n|bare|rest|", 0},
        {"file \"@/data\" input x = parse_line() parse_comment() [parse_line()]`|` parse_comment() [parse_name()]`|`"
         "[valid(parse_string())]`|`[valid(parse_line())]",
         " line two|third|false|false", 0},
        {"[valid(line())] file \"@/data\" input [line()] x = parse_line() [line()]", "false12", 0},
        {"x = line(1)", "*** memory --- line 1 : too many arguments to line \n", 1},
        {"file \"@/data\" input x = parse_name() file \"@/data\" input [parse_number()] close()"
         " file \"@/data\" input [parse_name()]",
         "42name_1", 0},
        {"file \"@/data\" input x = parse_name() file \"@/data2\" input y = parse_name() file \"@/data\" input close()"
         " file \"@/data2\" input [parse_name()] file \"@/data\" input [parse_name()]",
         "x2name_1", 0},
        {"x = parse_name()", "*** memory --- line 1 : error in parse name \n", 1},
        {"file \"@/data\" input x = parse_keyword(1)", "*** memory --- line 1 : wrong arguments to parse_keyword \n", 1},
        {"file \"@/data\" input close() x = parse_line()", "*** memory --- line 1 : error in parse line \n", 1},
        {"file \"@/data\" input x = close(1)", "*** memory --- line 1 : too many arguments to close \n", 1},
    };
    // Line numbers start at 1 and move on when a line has been read. With no input file chosen
    // line() is just invalid, whereas the parse calls print an error and set the status to 1.
    check(cases);
}

TEST_F(V3_kexlib_programs, binary_files_have_the_native_widths)
{
    const Case cases[] = {
        {"f = bin_open(\"@/out.bin\", \"output\") bin_write(f, 1, 1.5, \"abc\") bin_write_short(f, 65535, 2.0)"
         " bin_write_byte(f, 300, 1.5) bin_close(f) [type(f)]",
         "file_descriptor", 0},
        {"f = bin_open(\"@/out.bin\", \"input\") [bin_read_int(f)] sp 1 [bin_read_byte(f)] bin_close(f)", "1 0", 0},
        {"f = bin_open(\"@/out.bin\", \"read\")", "*** memory --- line 1 : file could not be opened \n", 1},
        {"f = bin_open(\"@/out.bin\", \"output\") bin_write(f, true) bin_close(f)",
         "*** memory --- line 1 : wrong argument type to bin_write \n", 1},
        {"bin_write(1, 2)", "*** memory --- line 1 : wrong argument to bin_write \n", 1},
        // A closed descriptor is refused: its number may belong to another file by now.
        {"f = bin_open(\"@/out.bin\", \"output\") bin_close(f) g = bin_open(\"@/other\", \"output\")"
         " bin_write(f, \"lost\") bin_close(f) bin_write(g, \"kept\") bin_close(g)",
         "*** memory --- line 1 : wrong argument to bin_write \n*** memory --- line 1 : wrong argument to bin_close \n", 1},
    };
    // Only the first row runs here, because later rows open out.bin for output again and would
    // wipe the bytes that are compared next.
    check(cases, cases + 1);
    // 1 as four bytes, 1.5 as eight, abc; 65535 and 2.0 as short widths (two
    // bytes, a single); 300 and 1.5 as byte widths (one byte, a single).
    std::ifstream fixture(std::string(ZOR_TEST_DATA) + "/data/bin_write.bin", std::ios::binary);
    // Without the stored file the comparison below would be made against an empty text and blame
    // the wrong side, so the test stops here.
    ASSERT_TRUE(fixture);
    EXPECT_EQ(read("out.bin"), std::string(std::istreambuf_iterator<char>(fixture), {}));
    // The five other rows, up to the end of the table: the 6 has to follow when a row is added.
    // The first of them reads back the integer 1 and then one byte, the lowest of the stored 1.5,
    // which is 0.
    check(cases + 1, cases + 6);
    // The file is empty because it was opened for output again and each write to it was refused,
    // the text "lost" included. Had the closed descriptor been taken by its number, "lost" could
    // have landed in the other file.
    EXPECT_EQ(read("out.bin"), "");
    EXPECT_EQ(read("other"), "kept");

    std::ofstream(root_ / "in.bin", std::ios::binary) << std::string("\xff\xff\x7f\x05", 4);
    // The bytes are read as ff, then ff 7f, then 05, which gives -1, 32767 and 5 with the sign
    // kept. Nothing is left for the last short, so it reports an error and the status is 1.
    const Case reads[] = {
        {"f = bin_open(\"@/in.bin\", \"input\") [bin_read_byte(f)] sp 1 [bin_read_short(f)] sp 1 [bin_read_byte(f)]"
         " x = bin_read_short(f) bin_close(f)",
         "-1 32767 5*** memory --- line 1 : cannot read from input stream \n", 1},
    };
    check(reads);
}

TEST_F(V3_kexlib_programs, system_and_run_control)
{
    // The arguments of system are joined into one command for the shell, so "exit" and 4 give 4.
    // Those of exec arrive one by one, so 'a b;c' stays a single argument. The answer "2732" to
    // date(1) is two groups, seven texts for the day, three for the time, and an hour of two
    // digits. The last row goes back to the folder it came from, so that later tests do not start
    // in the scratch folder.
    const Case cases[] = {
        {"[system(\"exit 3\")] [system(\"exit\", 4)] [system(\"test\", 5, \"=\", 5)]", "340", 0},
        {"x = system(1)", "*** memory --- line 1 : error in system arguments \n", 1},
        {"[exec(\"/bin/sh\", \"-c\", \"exit 4\")] [exec(\"/bin/sh\", \"-c\", \"test \\\"$0\\\" = 'a b;c'\", \"a b;c\")]",
         "40", 0},
        {"x = exec(\"/no/such/program\")", "*** memory --- line 1 : exec error \n", 1},
        {"x = exec(\"sh\", \"-c\", \"exit 0\")", "*** memory --- line 1 : exec error \n", 1},
        {"[getenv(\"V3_KEXLIB_TEST\")] [valid(getenv(\"V3_KEXLIB_UNSET\"))]", "set herefalse", 0},
        {"d = date(1) [len(d)] [len(d.first)] [len(index(d, 2))] [len(index(index(d, 2), 1))] [type(date(0))]", "2732date", 0},
        {"x = date(1, 2)", "*** memory --- line 1 : to many arguments to date \n", 1},
        {"error_response(\"Stop\")", "*** memory --- line 1 : wrong argument to error_response \n", 1},
        // The stop ends the run through its recovery, a run-time error whose
        // line is not written again.
        {"error_response(\"stop\") x = sqrt(1) `after`", "*** memory --- line 1 : invalid argument to sqrt \n", -1},
        {"return_code(7)", "", 7},
        {"x = read_string(1)", "*** memory --- line 1 : wrong argument to read_string \n", 1},
        {"x = show_status_percent(50, 1)",
         "*** memory --- line 1 : show_status_percent(integer percentage) can be called only with one integer argument. \n",
         1},
        {"x = switch_show_activity(1)",
         "*** memory --- line 1 : wrong argumenttype to switch_show_activity(boolean onoff) \n", 1},
        {"x = break(1)", "*** memory --- line 1 : bad argument(s) to  break \n", 1},
        {"x = sleep(1.0)", "*** memory --- line 1 : sleep (seconds: integer) \n", 1},
        {"x = verbose(1)", "*** memory --- line 1 : wrong argument to verbose \n", 1},
        {"here = wd() [cd(\"@\")] [wd() = \"@\"] [cd(here)] [cd(\"@/none\")] [wd() = here]", "truetruetruefalsetrue", 0},
    };
    ::setenv("V3_KEXLIB_TEST", "set here", 1);
    // The variable is set just for this table, while V3_KEXLIB_UNSET must not be in the
    // environment of the tests. The rows after error_response("stop") again end with 1 for a
    // refused argument, so that setting lasts for its own run only.
    check(cases);
    ::unsetenv("V3_KEXLIB_TEST");
}

// The prompt function answers the questions of read_string and the debug
// prompt of break, and shows what prompt shows.
std::string asked;
// The text that the next questions get. The test sets it before a run and clears asked between
// tables, since both are shared by the whole file.
const char* answer = "";
// Stands in for the user: it notes each text it is shown, with a bar after it, so that one
// comparison covers the texts and their order.
void answering_prompt(const char* text, char* buffer)
{
    asked += text;
    asked += '|';
    // There is no buffer when the text is only shown and no answer is wanted. The function is not
    // told the size of a buffer, so the answers have to stay short.
    if (buffer)
        std::strcpy(buffer, answer);
}

TEST_F(V3_kexlib_programs, prompts_read_string_and_break)
{
    // The prompt function is shared by the whole process, so the old one is kept and put back at
    // the end. The checks in between are EXPECTs, which do not leave the test early.
    const v3_kex_prompt_function before = v3_kex_set_prompt_function(answering_prompt);
    // Of this answer read_string gives back "  ab": the control byte in front is dropped, the two
    // spaces are kept and the text ends at the tab.
    answer = "\x01  ab\tcd";
    const Case cases[] = {
        {"[read_string(\"name? \")]`|`[read_string()]`|` prompt(\"shown\")", "  ab|  ab|", 0},
    };
    check(cases);
    // With no argument read_string asks with " > ". The text of prompt goes the same way, so it is
    // noted too.
    EXPECT_EQ(asked, "name? | > |shown|");
    asked.clear();
    // With this answer break lets the program go on, as the 2 printed after it in the first row
    // shows.
    answer = "g";
    const Case breaks[] = {
        {"break() x = 1 y = 2 [y]", "2", 0},
        {"break(\"at %n: %l> \") x = 1\ny = 2", "", 0},
    };
    check(breaks);
    // Without an argument break shows the place and what is left of the program line after the
    // call. In a text of its own, %n becomes the line number and %l the rest of that line, which
    // stops before y = 2 on the second line.
    EXPECT_EQ(asked, "memory line 1 : x = 1 y = 2 [y] --- break > |at 1: x = 1> |");
    v3_kex_set_prompt_function(before);
}

// The progress display is the dialog's; in batch nothing reaches it.
class Progress_dialog : public V3_dialog {
public:
    // The calls in the order they came, switches as words and percentages as digits, so one
    // comparison checks both the order and the values.
    std::vector<std::string> calls;
    void switch_progress(bool on) override { calls.push_back(on ? "on" : "off"); }
    void show_progress(int percent) override { calls.push_back(std::to_string(percent)); }
};

TEST_F(V3_kexlib_programs, progress_display_goes_to_the_dialog)
{
    Progress_dialog dialog;
    // The dialog lives on this test's stack, so the old one has to be installed again before the
    // test returns.
    V3_dialog* old = v3_install_dialog(&dialog, "kexlib tests");
    const bool batch = v3_flags().batch;
    const char* program = "switch_show_activity(true) show_status_percent(40) show_status_percent(140) "
                          "switch_show_activity(false)";
    // The flag is set openly for both halves, whatever the tests were started with, and gets its
    // first value back at the end.
    v3_flags().batch = false;
    const Case cases[] = {{program, "", 0}};
    check(cases);
    // A percentage of 140 reaches the dialog as it is: the built-in does not cut it to 100, so
    // limits are left to the dialog.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"on", "40", "140", "off"}));
    // Emptied so that the check after the batch run sees the calls of that run alone.
    dialog.calls.clear();
    v3_flags().batch = true;
    check(cases);
    EXPECT_TRUE(dialog.calls.empty());
    v3_flags().batch = batch;
    v3_install_dialog(old, "kexlib tests");
}

// Texts from a model may compute but never reach files, processes or the
// session: the tables mark what a restricted evaluation may call.
TEST_F(V3_kexlib_programs, restricted_evaluation_calls_only_pure_functions)
{
    // This test evaluates texts directly and does not go through run(), so it has to register the
    // built-ins itself.
    v3_kexlib_register();
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 5000, "restricted test");
    v3_kex_symbol value;
    // The last argument turns the restriction on. The root 4.0 and the length of "bcd", 3, add up
    // to 7.0, and the sum of a real and an integer is a real.
    v3_kex_evaluate_text("sqrt(16.0) + len(substr(\"abcd\", 2))", &value, &pool, true);
    // The test stops here on another kind, since the real member has a meaning only when the kind
    // is real.
    ASSERT_EQ(value.kind, v3_kex_real);
    EXPECT_EQ(value.real, 7.0);
    // Most of these would leave a file or folder called made if they ran. The calls of getenv and
    // dir only read, and they are refused as well, because they would show a text from a model
    // something of the system around it.
    for (const char* text : {"system(\"touch @/made\")", "exec(\"/usr/bin/touch\", \"@/made\")",
                             "fcopy(\"@/x\", \"@/made\")", "mkdir(\"@/made\")", "getenv(\"HOME\")", "dir(\"@\")"}) {
        std::string program = text;
        for (std::size_t at; (at = program.find("@")) != std::string::npos;)
            program.replace(at, 1, root_.string());
        v3_kex_symbol refused;
        Mes_print_capture capture;
        v3_kex_evaluate_text(program.c_str(), &refused, &pool, true);
        // A refusal has to show in two ways, an invalid value for the caller and a line for the
        // user. Checking the message keeps a call that failed for some other reason from passing
        // as a refusal.
        EXPECT_EQ(refused.kind, v3_kex_invalid) << text;
        EXPECT_NE(capture.take().find("function not allowed in a restricted evaluation"), std::string::npos) << text;
    }
    // The refusal must come before the function runs: a call that did its work and was then
    // reported would leave this file.
    EXPECT_FALSE(fs::exists(root_ / "made"));
    v3_chunk_pool_release(&pool);
}

TEST(V3_kexlib_date, texts_of_a_day_and_a_time)
{
    // The fields follow the C library: years count from 1900, so 127 is 2027, months count from 0,
    // so 2 is March, and weekday 5 is Friday.
    std::tm day {};
    day.tm_year = 127;
    day.tm_mon = 2;
    day.tm_mday = 5;
    day.tm_wday = 5;
    day.tm_hour = 7;
    day.tm_min = 3;
    day.tm_sec = 9;
    const V3_date_texts texts = v3_kexlib_date_texts(day);
    // The day of the month is padded with a blank and the month with a zero, so code that compares
    // or joins these texts has to expect " 5" next to "03". These are the seven day texts and
    // three time texts whose numbers the date row above counts.
    EXPECT_EQ(texts.day, (std::vector<std::string>{" 5", "03", "2027", "Fri", "Friday", "Mar", "March"}));
    EXPECT_EQ(texts.time, (std::vector<std::string>{"07", "03", "09"}));
}

} // namespace
