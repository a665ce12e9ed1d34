// The table commands as KEX programs run by `engine -batch`: external
// tables read again after their file changed, file tables converted into
// internal ones (named after their file, empty tables deleted), table
// files imported and exported with their messages, two row selections
// joined by a column, and the journals of conversions and imports
// replayed in a fresh process without the files.

#include "program_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {



// Serves as input and as the exact text expected from an export, so every blank counts. The space
// between the bars gives the column widths, 10 for a and 8 for b.
const char* const sizes_file = "---------------------\n"
                               "| int a    | str b  |\n"
                               "|          |        |\n"
                               "|          |        |\n"
                               "---------------------\n"
                               "|        5 | z      |\n"
                               "|        7 | w      |\n"
                               "---------------------\n";

// The same table as a program prints it: the column definitions with type, name and width first,
// then the rows, with strings unquoted.
const char* const sizes_value = "{ { { int, a, 10 }, { str, b, 8 } }, { 5, z }, { 7, w } }";

}  // namespace

// The external table has to show its new rows after the sync, while the internal one keeps its
// single row of 10.
TEST(TableCommandPrograms, SyncReadsExternalTablesAgainAndLeavesInternalOnes)
{
    clear_scratch();
    write_text("v2.tab", sizes_file);
    // The shell command keeps the first line of ff.udt, puts the new table text after it and moves
    // the result over the old file. The far date makes the file's time differ from the one at
    // which it was read.
    write_text("sync.kex", R"(f = tab_file("ff.tab", "ff", {{{"int", "a", 10}, {"str", "b", 8}}, {1, "x"}})
a = tab_absolute("abs", {{{"int", "h", 10}}, {10}})
system("(head -1 ff.udt; cat v2.tab) > n.udt && mv n.udt ff.udt && touch -d 2030-01-01 ff.udt ff.tab")
`[before ` [f.value] `]` nl
s = tab_sync()
`[after ` [valid(s)] ` ` [f.value] ` ` [a.value] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "sync.kex"});
    EXPECT_TRUE(has(run.out, "[before { { { int, a, 10 }, { str, b, 8 } }, { 1, x } }]")) << run.out << run.err;
    EXPECT_TRUE(has(run.out, std::string("[after true ") + sizes_value + " { { { int, h, 10 } }, { 10 } }]"))
        << run.out;
}

// Besides the conversion itself, this checks that a value selected from the table survives the
// removal of its file, and that the journal can be replayed without it.
TEST(TableCommandPrograms, ConvertMakesFileTablesInternalAndDeletesEmptyOnes)
{
    clear_scratch();
    std::filesystem::create_directory("sub");
    write_text("sub/sizes.tab", sizes_file);
    // The selection takes the row whose a is 7, so n is 7 before and after the files are removed.
    // Table e has columns but no rows, and it is deleted although tab_convert is given f alone.
    write_text("conv.kex", R"(f = tab_file("sub/sizes.tab", "", "NULL")
sel = tab_instance_row(f, "sel", {"a", "no_key", "NULL", "integer", 7}, nothing)
n = number_table(sel, {"a"})
e = tab_absolute("empty", {{{"int", "h", 10}}})
c = tab_convert({f})
n.eval()
`[converted ` [valid(c)] ` ` [f.value] ` ` [n.value] ` ` [e.deleted] `]` nl
system("rm sub/sizes.*")
f.eval()
n.eval()
`[without file ` [f.value] ` ` [n.value] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "conv.kex"});
    EXPECT_TRUE(has(run.out, "Redefined table  sizes  as internal table")) << run.out << run.err;
    // The deleted empty table is not counted, so the message speaks of one table.
    EXPECT_TRUE(has(run.out, "1  tables redefined")) << run.out;
    EXPECT_TRUE(has(run.out, std::string("[converted true ") + sizes_value + " 7 true]")) << run.out;
    EXPECT_TRUE(has(run.out, std::string("[without file ") + sizes_value + " 7]")) << run.out;
    // The new table is named after the file without folder and extension
    // and replaces the old one in the journal.
    const std::string journal = read_text("j.kex");
    EXPECT_TRUE(has(journal, "tab_absolute (\"sizes\", { { { \"int\", \"a\", 10 }")) << journal;
    // The journal holds the finished table and its redefinition instead of the tab_convert call,
    // which is why a replay does not need the file.
    EXPECT_TRUE(has(journal, "redefine (")) << journal;
    EXPECT_FALSE(has(journal, "tab_convert")) << journal;

    // Replayed where the file never was.
    const Engine_result checked = replay_journal(journal, R"(for o in root.list_all do
  if o.actual_type.name = "tab" then
    if not o.deleted then `[table ` [o.value] `]` nl end
  end
end
)");
    EXPECT_TRUE(has(checked.out, std::string("[table ") + sizes_value + "]")) << checked.out << checked.err;
}

// Only the main table is handed to the conversion, and the table it refers to must come along, or
// the nested lookup would break once the files are gone.
TEST(TableCommandPrograms, ATableAndItsNestedTableAreConvertedTogetherAndStayLinked)
{
    clear_scratch();
    write_text("sub.tab", nested_sub_file);
    write_text("main.tab", nested_main_file);
    // The number is read through two columns, s in the main table and k in the nested one. Key M22
    // leads to 2.5 and M12 to 1.5. The key is edited after the files were removed, so the second
    // value can come only from the converted tables.
    write_text("nested.kex", R"(m = tab_file("main.tab", "main", "NULL")
key = string_absolute("M22")
sel = tab_instance_row(m, "sel", {"n", "equal", key, "string", ""}, key)
v = number_table(sel, {"s", "k"})
`[before ` [v.value] `]` nl
c = tab_convert({m})
system("rm main.* sub.*")
edit(key, "M12")
v.eval()
`[after ` [v.value] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "nested.kex"});
    EXPECT_TRUE(has(run.out, "[before 2.5]")) << run.out << run.err;
    // The nested table is reported before the one that refers to it, and both are counted.
    EXPECT_TRUE(has(run.out, "Redefined table  sub  as internal table\nRedefined table  main  as internal table\n"
                             "2  tables redefined\n"))
        << run.out;
    // The value follows its row through the nested table without the files.
    EXPECT_TRUE(has(run.out, "[after 1.5]")) << run.out;
}

TEST(TableCommandPrograms, ImportMakesAnInternalTableAndWarnsOfSubTables)
{
    clear_scratch();
    write_text("sizes.tab", sizes_file);
    // The second column is of type tab: its header names sizes.tab as the sub-table and the
    // integer column a as the key, so the cell 5 refers to a row there.
    write_text("nested.tab", "-----------------------\n"
                             "| str n    | tab s    |\n"
                             "|          | !sizes.tab |\n"
                             "|          | int a    |\n"
                             "-----------------------\n"
                             "| M12      |        5 |\n"
                             "-----------------------\n");
    // Each import prints between its own pair of markers, so its messages can be told apart
    // afterwards. The object count is taken right before the import of the missing file, to show
    // what that attempt leaves behind.
    write_text("imp.kex", std::string(value_functions) + R"(function count()
  n = 0
  for o in root.list_all do n = n + 1 end
  return (n)
end
i = tab_import("sizes.tab")
`[plain ` [valid(i)] ` ` [val(find("sizes"))] `]` nl
`<nested>` nl
j = tab_import("nested.tab")
`[nested ` [valid(j)] `]` nl
`</nested>` nl
`<missing>` nl
before = count()
k = tab_import("nosuch.tab")
`[missing ` [valid(k)] ` ` [count() - before] `]` nl
`</missing>` nl
)");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "imp.kex"});
    EXPECT_TRUE(has(run.out, std::string("[plain true ") + sizes_value + "]")) << run.out << run.err;
    const std::string nested = between(run.out, "nested");
    EXPECT_TRUE(has(nested, "!!!  P A N I C  !!!\nThe table you tried to import contains references to other tables"))
        << nested;
    EXPECT_TRUE(has(nested, "Subtable './sizes.tab' was not imported!!")) << nested;
    // The sub-table is left out with a warning, but the import of the outer table still counts as
    // valid.
    EXPECT_TRUE(has(nested, "[nested true]")) << nested;
    // A failed import is invalid and adds no object, hence the difference of 0.
    EXPECT_TRUE(has(between(run.out, "missing"), "[missing false 0]")) << run.out;

    const std::string journal = read_text("j.kex");
    // As with a conversion, the import call itself stays out of the journal, and the replay finds
    // the table sizes under its name without any file.
    EXPECT_FALSE(has(journal, "tab_import")) << journal;
    const Engine_result checked = replay_journal(journal, "`[replayed ` [val(find(\"sizes\"))] `]` nl\n");
    EXPECT_TRUE(has(checked.out, std::string("[replayed ") + sizes_value + "]")) << checked.out << checked.err;
}

TEST(TableCommandPrograms, ExportWritesTheTableFileAndKeepsTheTablesOwnNameAndKind)
{
    clear_scratch();
    // The internal table is exported twice to the same file, to show that an existing file can be
    // overwritten and that the table's value stays. For the file table, own.udt is copied first
    // and later given a new date, so the sync would reveal a table that had moved to the exported
    // file or changed its own.
    write_text("exp.kex", std::string(value_functions) + R"(t = tab_absolute("sizes", {{{"int", "a", 10}, {"str", "b", 8}}, {5, "z"}, {7, "w"}})
e = tab_export("out.tab", t)
`[export ` [valid(e)] `]` nl
u = tab_export("out.tab", t)
`[again ` [valid(u)] ` ` [t.value] `]` nl
f = tab_file("own.tab", "own", {{{"int", "a", 10}, {"str", "b", 8}}, {5, "z"}, {7, "w"}})
system("cp own.udt before.udt")
m = tab_export("marked.udt", f)
system("touch -d 2030-01-01 own.udt")
s = tab_sync()
`[file table ` [valid(m)] ` ` [f.value] `]` nl
`<refused>` nl
x = tab_export("nodir/out.tab", t)
`[refused ` [valid(x)] `]` nl
`</refused>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "exp.kex"});
    EXPECT_EQ(read_text("out.tab"), sizes_file);
    EXPECT_TRUE(has(run.out, "table written on file ./out.tab\n[export true]")) << run.out << run.err;
    EXPECT_TRUE(has(run.out, std::string("[again true ") + sizes_value + "]")) << run.out;
    // A file table exported as a marked file: the new file gets its header,
    // the table stays on its own file, which is left as it was.
    const std::string marked = read_text("marked.udt");
    const std::string typed = "//Zor_file_type : table           id : 0x";
    // The id after this prefix is not fixed by the test, so only the start of the header line is
    // compared.
    EXPECT_EQ(marked.compare(0, typed.size(), typed), 0) << marked;
    // Everything after the first line must equal the plain table file. Without a line break, find
    // gives npos, adding one wraps to 0, and the whole text is compared and fails.
    EXPECT_EQ(marked.substr(marked.find('\n') + 1), sizes_file);
    // The later touch changes the time of own.udt but not its content, so the two copies must
    // still be equal.
    EXPECT_EQ(read_text("own.udt"), read_text("before.udt"));
    EXPECT_TRUE(has(run.out, std::string("[file table true ") + sizes_value + "]")) << run.out;
    const std::string refused = between(run.out, "refused");
    EXPECT_TRUE(has(refused, "File to which table will be written has no write access.\nNo update possible.\nNo edit "
                             "of table data possible"))
        << refused;
    EXPECT_TRUE(has(refused, "[refused false]")) << refused;
    // The folder does not exist, so besides the refusal no message may claim that the table was
    // written.
    EXPECT_FALSE(has(refused, "table written on file")) << refused;
}

// The join takes the cell k of the row chosen in the first table as the key for column a of the
// second, replacing the fixed key that selection had.
TEST(TableCommandPrograms, AJoinSelectsTheRowThatTheOtherSelectionsCellNames)
{
    clear_scratch();
    write_text("sub.tab", nested_sub_file);
    write_text("main.tab", nested_main_file);
    // Before the join the fixed key 5 gives w as 1.5. Key M12 has k 7, which selects 2.5, and
    // editing the key to M10 leads through k 5 back to 1.5. The two joins that follow are meant to
    // fail, one on a sub-table column and one on an unknown column name.
    write_text("join.kex", R"(m = tab_absolute("m", {{{"str", "n", 8}, {"int", "k", 10}}, {"M10", 5}, {"M12", 7}})
v = tab_absolute("v", {{{"int", "a", 10}, {"flt", "w", 20}}, {5, 1.5}, {7, 2.5}})
key = string_absolute("M12")
tim = tab_instance_row(m, "tim", {"n", "equal", key, "string", ""}, key)
tiv = tab_instance_row(v, "tiv", {"a", "no_key", "NULL", "integer", 5}, nothing)
w = number_table(tiv, {"w"})
name(w, "w")
`[before ` [w.value] `]` nl
jn = tab_instancejoin(tim, tiv, {"k"}, {"a"})
w.eval()
`[joined ` [valid(jn)] ` ` [w.value] `]` nl
edit(key, "M10")
w.eval()
`[follows ` [w.value] `]` nl
nested = tab_file("main.tab", "main", "NULL")
nk = string_absolute("M22")
tn = tab_instance_row(nested, "tn", {"n", "equal", nk, "string", ""}, nk)
`<subtable>` nl
sub = tab_instancejoin(tn, tiv, {"s"}, {"a"})
`[sub ` [valid(sub)] `]` nl
`</subtable>` nl
`<badcolumn>` nl
bad = tab_instancejoin(tim, tiv, {"k"}, {"nosuch"})
`[bad ` [valid(bad)] `]` nl
`</badcolumn>` nl
)");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "join.kex"});
    EXPECT_TRUE(has(run.out, "[before 1.5]")) << run.out << run.err;
    EXPECT_TRUE(has(run.out, "[joined true 2.5]")) << run.out;
    EXPECT_TRUE(has(run.out, "[follows 1.5]")) << run.out;
    const std::string subtable = between(run.out, "subtable");
    EXPECT_TRUE(has(subtable, "'index' is not allowed on column type 'subtable'\n[sub false]")) << subtable;
    EXPECT_TRUE(has(between(run.out, "badcolumn"), "[bad false]")) << run.out;

    const std::string journal = read_text("j.kex");
    EXPECT_TRUE(has(journal, "tab_instancejoin (")) << journal;
    // The value is found by the name the program gave it. The journal ends with the key at M10, so
    // the replay has to arrive at 1.5.
    const Engine_result checked = replay_journal(journal, "w = find(\"w\")\nw.eval()\n`[replayed ` [val(w)] `]` nl\n");
    EXPECT_TRUE(has(checked.out, "[replayed 1.5]")) << checked.out << checked.err;
}
