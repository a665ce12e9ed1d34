// Parametric tables as KEX programs make them, run by `engine -batch`:
// table files written byte by byte and read back (also without their
// closing separator, and with a nested table named relative to the file),
// rows chosen by the five comparisons within the table's precision, values
// taken from cells that follow their row and fail with their messages,
// sub-tables by a rule that runs restricted, the journal of a run
// replayed in a fresh process, and names that reach no table file (a FIFO,
// a device, a damaged file) refused at once with what is wrong.

#include "program_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

// The KEX programs written below start with this text; only j.kex, a journal the engine wrote
// itself, is run as it stands. Being a std::string, it lets a raw string literal be joined on with
// +, and so must come first where print_model is added too.
const std::string prelude = value_functions;

// Each of the eight lines is 22 characters with its line break, and the cells are 10 and 8 wide,
// as the program's column widths ask. The first test cuts this text at 154, which is 7 * 22, to
// drop just the closing separator, so a change of width must change that number too.
const char* const two_line_file = "---------------------\n"
                                  "| int a    | str b  |\n"
                                  "|          |        |\n"
                                  "|          |        |\n"
                                  "---------------------\n"
                                  "|        1 | x      |\n"
                                  "|       22 | yy     |\n"
                                  "---------------------\n";

}  // namespace

TEST(TablePrograms, TableFilesAreWrittenInTheirLayoutAndReadBack)
{
    // The tests use some of the same file names, such as sub.tab, files.kex and j.kex, so each
    // test starts by emptying the folder. A table left by an earlier test could otherwise be read
    // in place of the expected one.
    clear_scratch();
    // Without closing separator; a nested table named relative to the file.
    write_text("open.tab", std::string(two_line_file).substr(0, 154));
    write_text("sub.tab", nested_sub_file);
    write_text("main.tab", nested_main_file);
    // With a list of rows, tab_file writes the file; with "NULL" in its place it takes what the
    // file already holds. So "two" writes two.tab, "again" has only the file to go by, and "open"
    // and "main" read the files written above. The writing call has to come first.
    write_text("files.kex", prelude + R"(t = tab_file("two.tab", "two", {{{"int", "a", 10}, {"str", "b", 8}}, {1, "x"}, {22, "yy"}})
`[two ` [val(t)] `]` nl
u = tab_file("two.tab", "again", "NULL")
`[again ` [val(u)] `]` nl
r = tab_file("real.tab", "real", {{{"flt", "r", 20}}, {0.3333333333333333}, {-2.5e-7}})
o = tab_file("open.tab", "open", "NULL")
`[open ` [val(o)] `]` nl
m = tab_file("main.tab", "main", "NULL")
key = string_absolute("M22")
sel = tab_instance_row(m, "sel", {"n", "equal", key, "string", ""}, key)
`[nested ` [val(number_table(sel, {"s", "k"}))] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "files.kex"});
    EXPECT_EQ(read_text("two.tab"), two_line_file);
    // The table read from it lives in its marked twin, found by its id.
    const std::string twin = read_text("two.udt");
    // The comparison stops at "0x", since the digits of the id after it are not known beforehand.
    const std::string typed = "//Zor_file_type : table           id : 0x";
    EXPECT_EQ(twin.compare(0, typed.size(), typed), 0) << twin;
    // Past its first line the twin must be the plain file character for character, so the marking
    // adds one header line and changes no cell.
    EXPECT_EQ(twin.substr(twin.find('\n') + 1), two_line_file);
    EXPECT_NE(run.out.find("[two { { { int, a, 10 }, { str, b, 8 } }, { 1, x }, { 22, yy } }]"), std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.out.find("[again { { { int, a, 10 }, { str, b, 8 } }, { 1, x }, { 22, yy } }]"), std::string::npos)
        << run.out;
    // A real column of 20 characters: width 19, precision 16.
    char cell[64];
    // Width 19 and the blank before the bar make up the 20 characters of the column. The value
    // 0.3333333333333333 takes 18 characters and gets one blank in front; the shorter -2.5e-07 is
    // padded to the same width. Sixteen digits are enough to show the first value in full.
    std::snprintf(cell, sizeof cell, "|%19.16g |\n", 0.3333333333333333);
    const std::string reals = read_text("real.tab");
    EXPECT_NE(reals.find(cell), std::string::npos) << reals;
    std::snprintf(cell, sizeof cell, "|%19.16g |\n", -2.5e-7);
    EXPECT_NE(reals.find(cell), std::string::npos) << reals;
    EXPECT_NE(run.out.find("[open { { { int, a, 10 }, { str, b, 8 } }, { 1, x }, { 22, yy } }]"), std::string::npos)
        << run.out;
    // The column list is a path: "s" is the column of main.tab that holds the nested table, and
    // "k" is a column inside that table. The row is settled before, by the key "M22" in column
    // "n".
    EXPECT_NE(run.out.find("[nested 2.5]"), std::string::npos) << run.out;
}

TEST(TablePrograms, RowsAreChosenByFiveComparisonsWithinTheTablesPrecision)
{
    // One row choice and its expected result. The expected line is kept as text, because it is
    // compared with printed output, where "none" stands for a choice that found no row.
    struct Case {
        const char* table;      // a table of the program
        const char* column;     // the index column
        const char* comparison;
        const char* key;        // an object that gives the key
        const char* type;
        const char* line;       // the value of column "i" of the chosen line
    };
    const std::vector<Case> cases = {
        {"reals", "v", "equal", "length_absolute(2.5)", "real", "none"},
        {"reals", "v", "greateq", "length_absolute(2.5)", "real", "3"},
        {"reals", "v", "larger", "length_absolute(2.5)", "real", "3"},
        {"reals", "v", "smaleq", "length_absolute(2.5)", "real", "2"},
        {"reals", "v", "smaller", "length_absolute(2.5)", "real", "2"},
        {"reals", "v", "equal", "length_absolute(2)", "real", "2"},
        {"reals", "v", "equal", "length_absolute(2.01)", "real", "none"},
        {"coarse", "v", "equal", "length_absolute(2.01)", "real", "2"},
        {"negatives", "v", "smaleq", "length_absolute(-1.5)", "real", "2"},
        {"negatives", "v", "smaller", "length_absolute(-1.5)", "real", "2"},
        {"negatives", "v", "greateq", "length_absolute(-1.5)", "real", "3"},
        {"ints", "n", "greateq", "length_absolute(6)", "integer", "2"},
        {"ints", "n", "larger", "length_absolute(7)", "integer", "4"},
        {"ints", "n", "smaleq", "length_absolute(7.9)", "integer", "2"},
        {"texts", "t", "larger", "string_absolute(\"c\")", "string", "2"},
        {"texts", "t", "smaller", "string_absolute(\"c\")", "string", "1"},
        {"texts", "t", "equal", "string_absolute(\"b\")", "string", "1"},
        {"angles", "v", "equal", "angle_absolute(90)", "real", "2"},
    };
    // The tables "reals" and "coarse" hold the same rows and differ only in the precision
    // attribute. The key 2.01 therefore finds no equal row in the first but finds 2.0 in the
    // second, which shows that the attribute decides. In "angles" the cell 90.0 has to match an
    // angle made from 90, so such cells are compared in degrees.
    std::string program = prelude + R"(reals = tab_absolute("reals", {{{"flt", "v", 20}, {"int", "i", 10}}, {1.0, 1}, {2.0, 2}, {3.0, 3}, {4.0, 4}})
coarse = tab_absolute("coarse", {{{"flt", "v", 20}, {"int", "i", 10}}, {1.0, 1}, {2.0, 2}, {3.0, 3}, {4.0, 4}})
create_attrib(coarse, "VEK_table_PRECISION", "0.01")
negatives = tab_absolute("negatives", {{{"flt", "v", 20}, {"int", "i", 10}}, {-3.0, 1}, {-2.0, 2}, {-1.0, 3}})
ints = tab_absolute("ints", {{{"int", "n", 10}, {"int", "i", 10}}, {5, 1}, {7, 2}, {7, 3}, {9, 4}})
texts = tab_absolute("texts", {{{"str", "t", 8}, {"int", "i", 10}}, {"b", 1}, {"d", 2}})
angles = tab_absolute("angles", {{{"flt", "v", 20}, {"int", "i", 10}}, {45.0, 1}, {90.0, 2}})
)";
    // All cases go into one program and one engine run, so the objects get numbered names. Case 1,
    // for instance, makes k1 and s1 and prints "[1 3]".
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string k = "k" + std::to_string(i), s = "s" + std::to_string(i);
        // The fifth element of a criterion is a key written in place, which counts with "no_key",
        // as other tests here use it. These cases give their key as an object, so this is only a
        // filler, but it still has the form of the key's type: an empty string or 0.
        const std::string own_key = std::string(c.type) == "string" ? "\"\"" : "0";
        program += k + " = " + c.key + "\n" + s + " = tab_instance_row(" + c.table + ", \"" + s + "\", {\"" +
                   c.column + "\", \"" + c.comparison + "\", " + k + ", \"" + c.type + "\", " + own_key + "}, " + k +
                   ")\nr = number_table(" + s + ", {\"i\"})\n`[" + std::to_string(i) + " ` [val(r)] `]` nl\n";
    }
    clear_scratch();
    write_text("rows.kex", program);
    const Engine_result run = run_engine({"-batch", "-start", "rows.kex"});
    // The opening bracket and the blank after the number keep case 1 from matching the output of
    // case 11. EXPECT rather than ASSERT lets the remaining cases report after one has failed.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NE(run.out.find("[" + std::to_string(i) + " " + cases[i].line + "]"), std::string::npos)
            << cases[i].table << " " << cases[i].comparison << " " << cases[i].key << "\n" << run.out << run.err;
}

TEST(TablePrograms, AValueFollowsItsRowAndAFailureKeepsItWithItsMessage)
{
    clear_scratch();
    // The key 12 with "greateq" picks the 12.0 row, giving 8, 50 and M12. After the edit to 13 the
    // next row that is large enough is 16.0, giving 10 and M16. No row reaches 99, so that
    // evaluation fails and the value stays at 10. Each edit of k is followed by eval() on the
    // values printed next. The order matters, since the later results build on the earlier edits.
    write_text("cells.kex", prelude + R"(t = tab_absolute("bolts", {{{"flt", "d", 20}, {"flt", "k", 20}, {"str", "n", 8}, {"int", "z", 10}}, {10.0, 7.0, "M10", 40}, {12.0, 8.0, "M12", 50}, {16.0, 10.0, "M16", 60}})
k = length_absolute(12)
sel = tab_instance_row(t, "sel", {"d", "greateq", k, "real", 0.0}, k)
l = length_table(sel, {"k"})
a = angle_table(sel, {"z"})
n = string_table(sel, {"n"})
`[row ` [val(l)] ` ` [val(a)] ` ` [val(n)] `]` nl
edit(k, 13)
l.eval()
n.eval()
`[next ` [val(l)] ` ` [val(n)] `]` nl
`<missing>` nl
x = number_table(sel, {"nosuch"})
`</missing>` nl
`<text>` nl
y = number_table(sel, {"n"})
`</text>` nl
`<real>` nl
w = string_table(sel, {"d"})
`</real>` nl
`<none>` nl
edit(k, 99)
l.eval()
`[kept ` [val(l)] `]` nl
`</none>` nl
c = tab_instance_row(t, "const", {"n", "no_key", "NULL", "string", "M16"}, nothing)
`[const ` [val(length_table(c, {"d"}))] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "cells.kex"});
    EXPECT_NE(run.out.find("[row 8 50 M12]"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.out.find("[next 10 M16]"), std::string::npos) << run.out;
    // The tags printed around a statement tie a message to that statement. A search of the whole
    // output would also accept the message if another statement had caused it.
    EXPECT_NE(between(run.out, "missing").find("Columns are not set correctly - please select columns again"),
              std::string::npos)
        << run.out;
    EXPECT_NE(between(run.out, "text").find("'string' is not allowed as column type. Use column type 'int' or 'float'"),
              std::string::npos)
        << run.out;
    EXPECT_NE(between(run.out, "real").find("'int' and 'float' are not allowed as column type. Please use column of "
                                           "type 'string'"),
              std::string::npos)
        << run.out;
    // Both the message and the old value are looked for in the same stretch: 10 is what l held
    // after the edit to 13, so a failed choice neither clears the value nor falls back to another
    // row.
    const std::string none = between(run.out, "none");
    EXPECT_NE(none.find("No value with the requested index could be found in the table"), std::string::npos) << none;
    EXPECT_NE(none.find("[kept 10]"), std::string::npos) << none;
    // This row is chosen by the "M16" inside the criterion, with no key object at all; its "d"
    // cell is 16.
    EXPECT_NE(run.out.find("[const 16]"), std::string::npos) << run.out;
}

TEST(TablePrograms, ASubTableKeepsTheLinesOfItsRuleAndItsRuleRunsRestricted)
{
    clear_scratch();
    // The last argument binds the names in the rule, either to a column, as {"h", "h"}, or to an
    // object, as "lim". PI * 5 is about 15.7, so "pi" drops the row 10 by its first half and the
    // row 30, whose text is "c", by its second. The rule "x > 1" is true for x = 2 but uses no
    // column, and "h + 1" gives a number where a yes or no is needed.
    write_text("sub.kex", prelude + R"(h = tab_absolute("h", {{{"int", "h", 10}, {"str", "w", 8}}, {10, "a"}, {20, "b"}, {30, "c"}})
`[big ` [val(tab_sub(h, "big", "h > 15", {{"h", "h"}}))] `]` nl
`[pi ` [val(tab_sub(h, "pi", "h > PI * 5 and w != \"c\"", {{"h", "h"}, {"w", "w"}}))] `]` nl
`[all ` [val(tab_sub(h, "all", "h >= lim", {{"h", "h"}, {"lim", length_absolute(10)}}))] `]` nl
`<empty>` nl
e = tab_sub(h, "empty", "h > 100", {{"h", "h"}})
`[empty ` [val(e)] `]` nl
`</empty>` nl
`<number>` nl
u = tab_sub(h, "number", "h + 1", {{"h", "h"}})
`[number ` [val(u)] `]` nl
`</number>` nl
`<trivial>` nl
v = tab_sub(h, "trivial", "x > 1", {{"x", length_absolute(2)}})
`[trivial ` [val(v)] `]` nl
`</trivial>` nl
`<restricted>` nl
x = tab_sub(h, "restricted", "system(\"touch planted\") = 0 or h > 0", {{"h", "h"}})
`[restricted ` [val(x)] `]` nl
`</restricted>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "sub.kex"});
    EXPECT_NE(run.out.find("[big { { { int, h, 10 }, { str, w, 8 } }, { 20, b }, { 30, c } }]"), std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.out.find("[pi { { { int, h, 10 }, { str, w, 8 } }, { 20, b } }]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[all { { { int, h, 10 }, { str, w, 8 } }, { 10, a }, { 20, b }, { 30, c } }]"),
              std::string::npos)
        << run.out;
    // A rule that fits no row gives no table at all, not one with a header and no lines, and it
    // says so with its own message.
    const std::string empty = between(run.out, "empty");
    EXPECT_NE(empty.find("The subtable built by this rule is empty"), std::string::npos) << empty;
    EXPECT_NE(empty.find("[empty none]"), std::string::npos) << empty;
    // Both rules end without a table, but for different reasons, so the two messages are checked
    // separately below.
    for (const char* failed : {"number", "trivial"})
        EXPECT_NE(between(run.out, failed).find(std::string("[") + failed + " none]"), std::string::npos) << run.out;
    EXPECT_NE(between(run.out, "number").find("Formula can't be parsed correctly at least once."), std::string::npos)
        << run.out;
    EXPECT_NE(between(run.out, "trivial").find("Formula does not contain any column name."), std::string::npos)
        << run.out;
    // The rule as a whole is refused: "h > 0" alone would keep all three rows, yet the result is
    // none.
    const std::string restricted = between(run.out, "restricted");
    EXPECT_NE(restricted.find("KEX: not allowed in a restricted expression"), std::string::npos) << restricted;
    EXPECT_NE(restricted.find("[restricted none]"), std::string::npos) << restricted;
    EXPECT_EQ(read_text("planted"), "");
}

TEST(TablePrograms, AJournalOfTablesReplaysInAFreshProcessToTheSameValues)
{
    clear_scratch();
    // The edit to 13 moves l from 8 to 10 before the end of the run, so a replay that lost the
    // edit would show the wrong number. The sub-table is found later as "big", the name given to
    // tab_sub, while l and n need their name() calls to be found by find().
    write_text("make.kex", prelude + R"(f = tab_file("bolts.tab", "bolts", {{{"flt", "d", 20}, {"flt", "k", 20}}, {10.0, 7.0}, {12.0, 8.0}, {16.0, 10.0}})
k = length_absolute(12)
name(k, "k")
sel = tab_instance_row(f, "sel", {"d", "greateq", k, "real", 0.0}, k)
l = length_table(sel, {"k"})
name(l, "l")
edit(k, 13)
l.eval()
a = tab_absolute("a", {{{"int", "h", 10}}, {10}, {20}, {30}})
// Objects made by the program: a literal made into an object takes its
// number after the action's, which a replay gives the other way round.
rule = string_absolute("h > 15")
arg = string_absolute("h")
col = column_name_absolute("h")
s = tab_sub(a, "big", rule, {{arg, col}})
c = tab_instance_row(a, "c", {"h", "no_key", "NULL", "integer", 20}, nothing)
n = number_table(c, {"h"})
name(n, "n")
`made ` [val(l)] ` ` [val(s)] ` ` [val(n)] nl
)");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    // The run must have succeeded before its journal is worth reading, so the test stops here
    // otherwise.
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_NE(journal.find("tab_file ("), std::string::npos) << journal;
    EXPECT_NE(journal.find("tab_sub ("), std::string::npos) << journal;
    EXPECT_NE(journal.find("edit ("), std::string::npos) << journal;

    // Only the journal in a fresh folder: the table file comes from it.
    clear_scratch();
    // The folder now lacks bolts.tab, so the journal has to carry the rows of the table and not
    // just the file's name.
    write_text("j.kex", journal);
    const Engine_result again = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    // Replaying is itself recorded, and the second journal must equal the first to the character.
    // A replay that added, dropped or reordered an action would show up here even if the values
    // came out right.
    EXPECT_EQ(read_text("again.kex"), journal);

    clear_scratch();
    write_text("j.kex", journal);
    // The replay runs inside another program this time, so that its objects can be looked up by
    // name and printed with the same functions as in the first run.
    write_text("check.kex", prelude + R"(kex("j.kex")
l = find("l")
l.eval()
`replayed ` [val(l)] ` ` [val(find("big"))] ` ` [val(find("n"))] nl
)");
    const Engine_result checked = run_engine({"-batch", "-start", "check.kex"});
    // One text serves both runs: 10 from the 16.0 row, the rows 20 and 30 that pass "h > 15", and
    // 20 from the criterion's own key.
    const std::string values = "10 { { { int, h, 10 } }, { 20 }, { 30 } } 20\n";
    EXPECT_NE(made.out.find("made " + values), std::string::npos) << made.out << made.err;
    EXPECT_NE(checked.out.find("replayed " + values), std::string::npos) << checked.out << checked.err;
}

// The model's objects by number, name and type, with the values that do
// not show object addresses.
const char* const print_model = R"(function show_model()
  for o in root.list_all do
    n = "-"
    if valid(o.name) then n = o.name end
    t = o.actual_type.name
    `[obj ` [o.session_offset] ` ` [n] ` ` [t]
    if t != "tab" and t != "tab_instance" and t != "nilprim" and t != "globals" and t != "endcond" and t != "world" and t != "point" then ` ` [o.value] end
    `]` nl
  end
end
)";

TEST(TablePrograms, AJournalOfAFileTableWithANestedTableReplaysInAFreshProcessToTheSameModel)
{
    clear_scratch();
    write_text("sub.tab", nested_sub_file);
    write_text("main.tab", nested_main_file);
    // Unlike the journal test above, the table is made with "NULL", so its rows stay in the files.
    // The listing at the end gives number, name, type and, for most types, value of each object,
    // so two runs can be compared as plain text.
    write_text("make.kex", prelude + print_model + R"(m = tab_file("main.tab", "main", "NULL")
key = string_absolute("M22")
name(key, "key")
sel = tab_instance_row(m, "sel", {"n", "equal", key, "string", ""}, key)
v = number_table(sel, {"s", "k"})
name(v, "v")
show_model()
)");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // This makes sure the listing really shows the nested value before it serves as the measure
    // for the replay; two empty listings would be equal as well.
    ASSERT_NE(made.out.find("[obj 13 v number 2.5]"), std::string::npos) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    // The nested table is made by the file table's action, never before it.
    EXPECT_EQ(journal.find("id ("), std::string::npos) << journal;

    // A fresh folder with the same table files and the journal alone.
    clear_scratch();
    // The journal only refers to these files, so they have to be put back before the replay.
    write_text("sub.tab", nested_sub_file);
    write_text("main.tab", nested_main_file);
    write_text("j.kex", journal);
    write_text("check.kex", prelude + print_model + R"(kex("j.kex")
show_model()
)");
    const Engine_result again = run_engine({"-batch", "-protocol", "again.kex", "-start", "check.kex"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.find("***"), std::string::npos) << again.out;
    // Equality of the whole output also compares the object numbers, so the replay must make the
    // same objects in the same order, including the nested table.
    EXPECT_EQ(again.out, made.out);
    EXPECT_EQ(read_text("again.kex"), journal);
    // Reading the tables and replaying the journal must leave the user's own files as they were.
    EXPECT_EQ(read_text("main.tab"), nested_main_file);
    EXPECT_EQ(read_text("sub.tab"), nested_sub_file);
}

TEST(TablePrograms, AModelOfTablesReadsBackInAnotherProcessWithItsFileFoundByItsId)
{
    clear_scratch();
    // The second tab_absolute has the name "abs" but no rows and must give the table that already
    // has that name. The model is saved while k is 12, so l is stored as 8 and n as 20.
    write_text("save.kex", prelude + R"(f = tab_file("bolts.tab", "bolts", {{{"flt", "d", 20}, {"flt", "k", 20}}, {10.0, 7.0}, {12.0, 8.0}, {16.0, 10.0}})
a = tab_absolute("abs", {{{"int", "h", 10}}, {10}, {20}, {30}})
same = tab_absolute("abs", "NULL")
`[same ` [val(same)] `]` nl
k = length_absolute(12)
name(k, "k")
sel = tab_instance_row(f, "sel", {"d", "greateq", k, "real", 0.0}, k)
l = length_table(sel, {"k"})
name(l, "l")
c = tab_instance_row(a, "c", {"h", "no_key", "NULL", "integer", 20}, nothing)
n = number_table(c, {"h"})
name(n, "n")
model_save(model(), false, true, "m.mod", "made")
)");
    const Engine_result saved = run_engine({"-batch", "-start", "save.kex"});
    ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
    EXPECT_NE(saved.out.find("[same { { { int, h, 10 } }, { 10 }, { 20 }, { 30 } }]"), std::string::npos) << saved.out;
    // The folder is not cleared here, because the second process needs both the model and the
    // table file. Editing k after loading shows that l still depends on the key and the table: 13
    // leads to the 16.0 row and so to 10, while a merely stored number would stay 8.
    write_text("read.kex", prelude + R"(model_load("m.mod", false)
`[read ` [val(find("l"))] ` ` [val(find("n"))] ` ` [val(find("bolts"))] `]` nl
edit(find("k"), 13)
l = find("l")
l.eval()
`[now ` [val(l)] `]` nl
)");
    const Engine_result read = run_engine({"-batch", "-start", "read.kex"});
    EXPECT_NE(read.out.find("[read 8 20 { { { flt, d, 20 }, { flt, k, 20 } }, { 10, 7 }, { 12, 8 }, { 16, 10 } }]"),
              std::string::npos)
        << read.out << read.err;
    EXPECT_NE(read.out.find("[now 10]"), std::string::npos) << read.out;
}

TEST(TablePrograms, NamesThatReachAFifoADeviceOrADamagedFileAreRefusedAtOnceSayingWhatIsWrong)
{
    clear_scratch();
    // Opening a FIFO to read normally waits until someone writes to it, and nobody does here, so a
    // reader that opened it like a plain file would hang the run.
    ASSERT_EQ(mkfifo("fifo.tab", 0600), 0);
    ASSERT_EQ(mkdir("folder.tab", 0700), 0);
    write_text("empty.tab", "");
    // The second line stops after "str", so its second column lacks the closing bar; the message
    // is expected to name exactly that column and line.
    write_text("cut.tab", "-----------------------\n| int a    | str");
    // A main table whose nested table is named on its reference line, and
    // a marked one whose nested table is named with an id on its header.
    const auto main_naming = [](const std::string& reference) {
        // The reference is filled up to 9 characters, which with the blank before it makes the
        // cell 10 wide: "fifo.tab" gets one blank, "/dev/zero" none. The min keeps the unsigned
        // subtraction from wrapping to a huge count if a longer reference is passed. The row M12
        // holds 12 as the column's own value, which is what remains when the nested table can't be
        // read.
        return "-----------------------\n| str n    | tab s    |\n|          | " + reference +
               std::string(9 - std::min<std::size_t>(9, reference.size()), ' ') +
               "|\n|          | int a    |\n-----------------------\n| M12      |       12 |\n"
               "-----------------------\n";
    };
    write_text("to_fifo.tab", main_naming("fifo.tab"));
    write_text("to_zero.tab", main_naming("/dev/zero"));
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The last digit of the id is left off and added by each file, 4 or 9, so that the two marked
    // tables have different ids.
    const std::string header = "//Zor_file_type : table           id : 0x00000001 0x00000002 0x00000003 0x0000000";
    // The cell holds only "+", and the nested table's path and id stand on the header line that
    // starts with "+s", s being the column. The FIFO is named by its full path here.
    write_text("id_fifo.udt", header + "4\n+s " + here + "/fifo.tab 0x00000005 0x00000006 0x00000007 0x00000008\n" +
                                  main_naming("+"));
    write_text("id_zero.udt", header + "9\n+s /dev/zero 0x00000005 0x00000006 0x00000007 0x0000000a\n" + main_naming("+"));
    // Files written a while before the run, as a user's are: a table read
    // once is not read again while its file stays as it was, also when its
    // nested table was not found (its lookup is not repeated in the middle
    // of a later line).
    for (const char* file : {"to_fifo.tab", "to_zero.tab", "id_fifo.udt", "id_zero.udt"}) {
        // utimes takes the access time first and the modification time second; both are set to one
        // minute ago.
        const timeval earlier[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
        ASSERT_EQ(utimes(file, earlier), 0) << file;
    }
    // The first loop opens the bad names directly, the second reaches them through a main table.
    // Writes to /dev/full fail as on a full disk, so the export tests the write side. The "[end]"
    // line shows that the program got through all of it.
    write_text("files.kex", prelude + R"(for f in {"fifo.tab", "/dev/zero", "folder.tab", "empty.tab", "cut.tab"} do
  t = tab_file(f, f, "NULL")
  `[` [f] ` ` [valid(t)] `]` nl
end
for f in {"to_fifo.tab", "to_zero.tab", "id_fifo.udt", "id_zero.udt"} do
  t = tab_file(f, f, "NULL")
  `[` [f] ` ` [valid(t)] ` ` [val(number_table(tab_instance_row(t, "s" + f, {"n", "equal", string_absolute("M12"), "string", ""}, nothing), {"s"}))] `]` nl
end
t = tab_absolute("x", {{{"int", "a", 10}}, {1}})
tab_export("/dev/full", t)
`[end]` nl
)");
    // The limit is 3 * 2^30 bytes of address space, that is 3 GiB, for both the soft and the hard
    // value. It is left out under AddressSanitizer, which reserves far more address space than
    // that for its own use.
    const Engine_result run = run_engine({"-batch", "-start", "files.kex"}, {}, [] {
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that took /dev/zero for a file would run out of this.
        const rlimit memory{rlim_t{3} << 30, rlim_t{3} << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
    });
    // Both streams are joined, so the checks do not depend on which of them a message went to.
    const std::string all = run.out + run.err;
    EXPECT_NE(all.find("[end]"), std::string::npos) << all;
    for (const char* refused : {"fifo.tab", "/dev/zero", "folder.tab", "empty.tab", "cut.tab"})
        EXPECT_NE(all.find("[" + std::string(refused) + " false]"), std::string::npos) << refused << "\n" << all;
    const struct {
        const char* file;
        const char* fault;
    } faults[] = {
        {"fifo.tab", "it is no regular file (a FIFO, a device or a socket)"},
        {"/dev/zero", "it is no regular file (a FIFO, a device or a socket)"},
        {"folder.tab", "it is a folder"},
        {"empty.tab", "the file is empty"},
        {"cut.tab", "column 2 of the column names (line 2) has no closing '|'"},
    };
    // The message shows a relative name with "./" in front and an absolute one unchanged, so
    // cut.tab appears as "./cut.tab" but /dev/zero as it is.
    for (const auto& f : faults)
        EXPECT_NE(all.find(std::string("Table file can't be read:\n") + (f.file[0] == '/' ? "" : "./") + f.file + "\n" +
                           f.fault),
                  std::string::npos)
            << f.file << "\n" << all;
    // The main tables are read; their nested tables are not, and the
    // column keeps its own values.
    for (const char* main : {"to_fifo.tab", "to_zero.tab", "id_fifo.udt", "id_zero.udt"})
        EXPECT_NE(all.find("[" + std::string(main) + " true 12]"), std::string::npos) << main << "\n" << all;
    EXPECT_NE(all.find("The disk is full: table file  /dev/full  could not be written."), std::string::npos) << all;
}

// On a disk without room: a table file whose marked twin cannot be written
// makes no table, and a model save that runs out of room on the way (its
// first window reaches the disk, a later one does not) says that the disk
// is full; each with its message.
TEST(TablePrograms, OnAFullDiskATableFileAndAModelSaveFailSayingSo)
{
    clear_scratch();
    // The 4000 lines, each with two points of its own, are there only to make the model too large
    // for its disk. Both failures come in one run, so the program has to go on after the table has
    // failed.
    write_text("full.kex", prelude + R"(t = tab_file("full/two.tab", "two", {{{"int", "a", 10}, {"str", "b", 8}}, {1, "x"}, {22, "yy"}})
`[table ` [valid(t)] `]` nl
o = search_obj("origin", model())
z = search_obj("zero_length", model())
i = 0
while i < 4000 do
  l = line_pointpoint(z, {"solid", 0.5}, "is_limited", point_relative(o, length_absolute(i), length_absolute(0)), point_relative(o, length_absolute(i), length_absolute(10)))
  i = i + 1
end
r = model_save(model(), false, true, "room/m.mod", "big")
`[model ` [valid(r)] `]` nl
)");
    // The table's first write takes the last page; its twin finds none.
    const Engine_result run = run_engine({"-batch", "-start", "full.kex"}, {},
                                         on_small_disks({{"full", 16384, 12288}, {"room", 1536 * 1024, 0}}));
    // Mounting needs rights that not every machine grants. That says nothing about the engine, so
    // the case is skipped and not failed.
    if (run.status == small_disks_refused)
        GTEST_SKIP() << "no file system of the case's own could be mounted";
    const std::string all = run.out + run.err;
    EXPECT_TRUE(has(all, "[table false]")) << all;
    // The message names the twin, two.udt, and not two.tab: the plain file fitted into the 16384 -
    // 12288 = 4096 bytes that were left.
    EXPECT_TRUE(has(all, "The disk is full: table file  full/two.udt  could not be written.")) << all;
    EXPECT_TRUE(has(all, "[model false]")) << all;
    EXPECT_TRUE(has(all, "The disk is full: model file  room/m.mod  could not be written - save not successful."))
        << all;
    // The failed save must be reported once, by its cause; a second message about closing the file
    // would hide that the disk is full.
    EXPECT_FALSE(has(all, "Closing file failed")) << all;
}
