// The value actions as KEX programs give them, run by `engine -batch`: each
// family a table of cases (statement, what it prints), results that follow
// an input that changes, refused calls that leave the model as it was, and
// the journal of a run replayed in a fresh process.

#include "d23_programs.h"
#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ends in a line break, so each test can append its own statements directly. count() walks
// root.list_all and returns the number of objects listed there, which lets a program compare the
// model before and after a call.
const std::string prelude = std::string(value_functions) + R"(function ang(v)
  return (angle_absolute(v))
end
function num(v)
  return (number_absolute(v))
end
function len(v)
  return (length_absolute(v))
end
function count()
  n = 0
  for o in root.list_all do
    n = n + 1
  end
  return (n)
end
)";

// Both pointers are borrowed: the characters must outlive the run of the table. Literals do; a
// test that builds its strings has to keep them in place until run_table returns.
struct Case {
    const char* expression; // an action call, printed as "expression = value"
    const char* value;      // its value's script form, "none" when it fails
};

// One program for the whole table: each call's result printed on its own
// line.
std::string program_of(const std::vector<Case>& cases)
{
    std::string program = prelude;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string r = "r" + std::to_string(i);
        // For case 0 of the angle table this writes r0 = angle_horizontalplus() and then a line
        // that prints "[0] = 0". Each result has its own variable, so no case overwrites
        // another's.
        program += r + " = " + cases[i].expression + "\n`[" + std::to_string(i) + "] = ` [val(" + r + ")] nl\n";
    }
    return program;
}

// Runs the whole table in one engine process and then looks for each case's line anywhere in the
// output. Messages printed by failing calls may therefore stand between the lines without
// disturbing the other cases.
void run_table(const char* name, const std::vector<Case>& cases)
{
    clear_scratch();
    write_text(std::string(name) + ".kex", program_of(cases));
    const Engine_result run = run_engine({"-batch", "-start", std::string(name) + ".kex"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index in brackets ties a line to its case, since many cases share a value. The
        // closing line break makes the match exact: "45" is not found in a line that prints
        // "45.5".
        const std::string line = "[" + std::to_string(i) + "] = " + cases[i].value + "\n";
        EXPECT_NE(run.out.find(line), std::string::npos) << cases[i].expression << " should print " << line << run.out;
    }
}

}  // namespace

TEST(ActionPrograms, Angles)
{
    // Angles are in degrees. angle_mod360 brings any input into one turn: -90 + 360 = 270, 1260 -
    // 3 * 360 = 180, and 360 itself becomes 0. The quotients mark where division stops: 30 /
    // 2e-100 still gives 1.5e+101, while a divisor of 1e-100 fails just as 0 does.
    run_table("angles", {
                            {"angle_horizontalplus()", "0"},
                            {"angle_half()", "45"},
                            {"angle_verticalplus()", "90"},
                            {"angle_oneandahalf()", "135"},
                            {"angle_horizontalminus()", "180"},
                            {"angle_verticalminus()", "270"},
                            {"angle_mod360(ang(-90))", "270"},
                            {"angle_mod360(ang(1260))", "180"},
                            {"angle_mod360(ang(360))", "0"},
                            {"angle_abs(ang(-12.5))", "12.5"},
                            {"angle_inverse(ang(30))", "-30"},
                            {"angle_sum(ang(30), ang(15))", "45"},
                            {"angle_difference(ang(30), ang(15))", "15"},
                            {"angle_scalprod(num(-1), ang(30))", "-30"},
                            {"angle_qotient(ang(30), num(2e-100))", "1.5e+101"},
                            {"angle_qotient(ang(30), num(1e-100))", "none"},
                            {"angle_qotient(ang(30), num(0))", "none"},
                        });
}

TEST(ActionPrograms, LengthsNumbersAndProportions)
{
    // A difference may be negative (3 - 5 = -2), and only the zero divisor gives "none". The
    // length_ofstring case is a round trip: 2.5 is written as text with one decimal and read back
    // to 2.5.
    run_table("lengths", {
                             {"length_inverse(len(5))", "-5"},
                             {"length_abs(len(-5))", "5"},
                             {"length_sum(len(5), len(3))", "8"},
                             {"length_diff(len(3), len(5))", "-2"},
                             {"length_prod(num(2), len(5))", "10"},
                             {"length_qotient(len(10), num(4))", "2.5"},
                             {"length_qotient(len(10), num(0))", "none"},
                             {"length_sin(ang(-90))", "-1"},
                             {"length_cos(ang(360))", "1"},
                             {"length_cos(ang(60))", "0.5"},
                             {"length_ofstring(string_oflength(1, \"mm\", len(2.5)))", "2.5"},
                             {"prop_nul()", "0"},
                             {"prop_half()", "0.5"},
                             {"prop_one()", "1"},
                             {"prop_two()", "2"},
                             {"number_ofprop(prop_half())", "0.5"},
                         });
}

TEST(ActionPrograms, TextsOfLengthsAndAngles)
{
    // 12 degrees 59 minutes 59.9 seconds; the degree mark is character 30.
    const std::string dms = "ang(12.99997222222222)";
    // Parentheses matter here: they ask for one character of code 30, where braces would make a
    // string of two characters.
    const std::string mark(1, char(30));
    // The first argument sets how fine the text is. With 4, the angle just below 13 degrees rounds
    // up and the zero parts are dropped; with 15 the seconds appear. In radians, 10.5 degrees is
    // 0.183, cut to 0.18. string_ofstring takes a start counted from 1 and a length: 2 and 3 of
    // "123456" give "234", a length past the end stops at "56", and a start of 2.5 acts as 3.
    const std::vector<std::string> expressions = {
        "string_ofangle(4, \"minutes\", " + dms + ")",
        "string_ofangle(15, \"minutes\", " + dms + ")",
        "string_ofangle(2, \"minutes\", ang(-10.5))",
        "string_ofangle(12, \"minutes\", ang(10.5))",
        "string_ofangle(2, \"degree\", ang(10.5))",
        "string_ofangle(2, \"radian\", ang(10.5))",
        "string_oflength(2, \"inch\", len(25.4))",
        "string_oflength(12, \"inch\", len(25.4))",
        "string_oflength(1, \"mm\", len(12.5))",
        "string_oflength(2, \"mm\", len(1e10))",
        "string_ofstring(string_oflength(0, \"mm\", len(123456)), num(2), num(3))",
        "string_ofstring(string_oflength(0, \"mm\", len(123456)), num(5), num(10))",
        "string_ofstring(string_oflength(0, \"mm\", len(123456)), num(2.5), num(3))",
        "string_concat({string_oflength(0, \"mm\", len(12)), string_oflength(0, \"mm\", len(34))})",
    };
    // Paired with the expressions by position, so an entry added to or removed from one list needs
    // the same change in the other.
    const std::vector<std::string> values = {
        "13" + mark, "12" + mark + "59'59.9\"", "-10" + mark + "30'", "10" + mark + "30'0\"", "10.5" + mark, "0.18",
        "1", "1.00", "12.5", "1e+10", "234", "56", "345", "1234",
    };
    std::vector<Case> cases;
    // The cases point into the two vectors, which are const and live until the end of the test, so
    // the pointers stay valid while run_table uses them.
    for (std::size_t i = 0; i < expressions.size(); ++i)
        cases.push_back({expressions[i].c_str(), values[i].c_str()});
    run_table("texts", cases);
}

TEST(ActionPrograms, ValuesFromAttributesAndFileNames)
{
    clear_scratch();
    // The number h serves only as a carrier of attributes. The attribute "e" is an expression, and
    // reading it as a length yields its value, 2 * 3 = 6. For string_of_url, "name" answers the
    // path as given, while "content" answers the text inside the file.
    write_text("attributes.kex", prelude + R"kex(h = num(1)
create_attrib(h, "w", 30)
create_attrib(h, "x", 30.5)
create_attrib(h, "t", "text")
create_attrib_expr(h, "e", "2 * 3")
`[a ` [val(angle_fromattrib(h, "w"))] `]` nl
`[n ` [val(number_fromattrib(h, "x"))] `]` nl
`[l ` [val(length_fromattrib(h, "e"))] `]` nl
`[s ` [val(string_fromattrib(h, "t"))] `]` nl
`[m ` [val(number_fromattrib(h, "missing"))] `]` nl
`[f ` [val(string_filename("/tmp/a.txt"))] `]` nl
`[u ` [val(string_of_url("name", "/tmp/b"))] `]` nl
`[c ` [val(string_of_url("content", "content.txt"))] `]` nl
`[g ` [val(string_of_url("content", "gone.txt"))] `]` nl
)kex");
    // Must exist before the engine starts. gone.txt is deliberately not written, so that reading
    // it fails.
    write_text("content.txt", "inside");
    const Engine_result run = run_engine({"-batch", "-start", "attributes.kex"});
    // The failures print their message while the line is being written.
    for (const char* line : {"[a 30]", "[n 30.5]", "[l 6]", "[s text]", "[f /tmp/a.txt]", "[u /tmp/b]",
                             "[c inside]", "[m The object hasn't got the attribute missing\nnone]",
                             "[g File  ./gone.txt  cannot be opened for read access\nnone]"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(ActionPrograms, AResultFollowsItsInputsAndADivisionByZeroKeepsItsValue)
{
    clear_scratch();
    // First s = 5 + 3 = 8 and q = 8 / 4 = 2. After l1 becomes 7 only q is evaluated, yet s shows
    // 10 as well: evaluating q brings its input up to date first, and q becomes 10 / 4 = 2.5. With
    // r at 0 the division fails and q keeps 2.5.
    write_text("follow.kex", prelude + R"(l1 = len(5)
r = num(4)
s = length_sum(l1, len(3))
q = length_qotient(s, r)
`[` [val(s)] ` ` [val(q)] `]` nl
edit(l1, 7)
q.eval()
`[` [val(s)] ` ` [val(q)] `]` nl
edit(r, 0)
q.eval()
`[` [val(s)] ` ` [val(q)] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "follow.kex"});
    EXPECT_NE(run.out.find("[8 2]\n[10 2.5]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Division by zero recognized"), std::string::npos) << run.out;
    // The same line was already printed before the division failed, so the search has to start at
    // the message. Without the message the start is npos and nothing is found.
    EXPECT_NE(run.out.find("[10 2.5]\n", run.out.find("Division by zero recognized")), std::string::npos) << run.out;
}

TEST(ActionPrograms, AWrongCallIsRefusedWithItsMessageAndTheModelStaysAsItWas)
{
    struct Refusal {
        const char* call;
        const char* message;
    };
    const Refusal refusals[] = {
        {"length_sum(l, a)", "Invalid parameter type : length_sum Parameter with name  l2 of type  length  expected"},
        {"length_sum(l)", "Invalid parameter type : length_sum Parameter with name  l2 of type  length  expected"},
        {"angle_mod360(l)", "Invalid parameter type : angle_mod360 Parameter with name  a of type  angle  expected"},
        {"string_oflength(2, \"furlong\", l)", "Invalid parameter type : string_oflength Parameter with name  l"},
    };
    // Both inputs are made before the first count, so they never show up in a difference.
    std::string program = prelude + "l = len(5)\na = ang(5)\n";
    // For i = 0 the program prints "<0>", then whatever message the call gives, then "[0 0]" if
    // the call added no object.
    for (std::size_t i = 0; i < std::size(refusals); ++i)
        program += "`<" + std::to_string(i) + ">` nl\nbefore = count()\nx = " + std::string(refusals[i].call) +
                   "\n`[" + std::to_string(i) + " ` [count() - before] `]` nl\n";
    // The count sees what a call that is not refused makes.
    program += "before = count()\nx = length_sum(l, l)\n`[made ` [count() - before] `]` nl\n";
    clear_scratch();
    write_text("wrong.kex", program);
    const Engine_result run = run_engine({"-batch", "-start", "wrong.kex"});
    for (std::size_t i = 0; i < std::size(refusals); ++i) {
        // The message of the call, between its marker and its count.
        const auto from = run.out.find("<" + std::to_string(i) + ">\n");
        const auto to = run.out.find("[" + std::to_string(i) + " ", from);
        // These two checks must come before substr, which throws when its start lies past the end
        // of the text.
        ASSERT_NE(from, std::string::npos) << run.out;
        ASSERT_NE(to, std::string::npos) << run.out;
        EXPECT_NE(run.out.substr(from, to - from).find(refusals[i].message), std::string::npos)
            << refusals[i].call << "\n" << run.out;
        // Five characters fit "[0 0]" only while the index has one digit; a table of more than ten
        // calls needs a longer piece here.
        EXPECT_EQ(run.out.substr(to, 5), "[" + std::to_string(i) + " 0]") << refusals[i].call << "\n" << run.out;
    }
    // Together with the next check: the line was printed and its number is not 0. Otherwise the
    // zeros above could come from a count that notices nothing.
    EXPECT_EQ(run.out.find("[made 0]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[made "), std::string::npos) << run.out;
}

TEST(ActionPrograms, AJournalReplaysInAFreshProcessToTheSameValues)
{
    clear_scratch();
    // s starts as 8 and is 10 once l1 is 7 and s is evaluated. The names matter, because the
    // checking program runs in another process and can reach these objects only through find.
    write_text("make.kex", prelude + R"(l1 = len(5)
name(l1, "l1")
s = length_sum(l1, len(3))
name(s, "s")
edit(l1, 7)
s.eval()
a = angle_mod360(ang(-90))
name(a, "a")
t = string_ofangle(4, "minutes", ang(12.99997222222222))
name(t, "t")
d = tab_dummy(l1)
`made ` [val(s)] ` ` [val(a)] ` ` [val(t)] nl
)");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    // The blank before the parenthesis is the journal's own way of writing a call; the program
    // above has none.
    EXPECT_NE(journal.find("length_sum ("), std::string::npos) << journal;
    EXPECT_NE(journal.find("edit ("), std::string::npos) << journal;
    // The reference action writes no line.
    EXPECT_EQ(journal.find("tab_dummy"), std::string::npos) << journal;

    // The replay keeps a journal of its own under another name, so j.kex stays intact for the
    // comparison and for the check below. Equal texts mean that replaying a journal records the
    // same commands again.
    const Engine_result again = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(read_text("again.kex"), journal);

    write_text("check.kex", prelude + R"(kex("j.kex")
s = find("s")
s.eval()
a = find("a")
t = find("t")
`replayed ` [val(s)] ` ` [val(a)] ` ` [val(t)] nl
)");
    const Engine_result checked = run_engine({"-batch", "-start", "check.kex"});
    const std::string mark(1, char(30));
    // Both programs print the same three values, 10, 270 and 13 degrees, one from the original run
    // and one from the replayed journal.
    EXPECT_NE(made.out.find("made 10 270 13" + mark + "\n"), std::string::npos) << made.out;
    EXPECT_NE(checked.out.find("replayed 10 270 13" + mark + "\n"), std::string::npos) << checked.out << checked.err;
}
