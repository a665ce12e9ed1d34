// Table files: names, the column header, the lookup of a row and damaged
// files.

#include "v3_fixture.h"
#include "v3_table_text.h"

#include "v3_basic/v3_table.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// These tests write table files into a scratch folder and read them back through the functions
// that build names, parse the column header, look up a row and replace a file. A lookup takes a
// v3_row_index that names the file, the key column, the mode and the key value. The caller sets
// the kind of the result record beforehand to say what it wants back, and a negative code reports
// failure. The rest covers damaged or unusual files and writes the seed tables for the fuzz
// target.
void write(const fs::path& path, const std::string& text)
{
    ASSERT_TRUE(fut_write_file(path.c_str(), text.data(), static_cast<int32_t>(text.size())));
}

v3_row_index key(const std::string& file, const char* column, int mode, float number)
{
    v3_row_index r;
    std::snprintf(r.file_name, sizeof r.file_name, "%s", file.c_str());
    std::snprintf(r.key_name, sizeof r.key_name, "%s", column);
    r.mode = mode;
    r.value.number = number;
    return r;
}

TEST(V3_table_file, BaseNamesAndFilePaths)
{
    struct Case {
        const char* path;
        const char* base;
    } cases[] = {
        {"/data/parts.tab", "parts"}, {"parts.tab", "parts"},   {"/data/parts", "parts"},
        {"parts", "parts"},           {"C:\\data\\bolts.tab", "bolts"}, {"/data/x.tab/y", "y"},
    };
    // Only the last part of the path loses its extension, which is why the folder in
    // "/data/x.tab/y" does not matter, and a backslash separates parts as well as a slash.
    for (const Case& c : cases)
        EXPECT_EQ(tab_base_name(c.path), c.base) << c.path;

    EXPECT_EQ(tab_file_path("data\\bolts"), "data/bolts.tab");
    EXPECT_EQ(tab_file_path("/data/bolts.tab"), "/data/bolts.tab");
    // Another extension is not replaced: the table extension goes on behind it.
    EXPECT_EQ(tab_file_path("/data/bolts.txt"), "/data/bolts.txt.tab");
    // A long name is cut before the extension goes on.
    const std::string name = "/" + std::string(300, 'a');
    const std::string path = tab_file_path(name.c_str());
    // The name has 301 characters with its slash. 256 of them are kept, and ".tab" brings the path
    // to 260.
    EXPECT_EQ(path, name.substr(0, 256) + ".tab");
}

TEST(V3_table_file, TheHeaderGivesKindsWidthsOffsetsAndSubTables)
{
    std::string text = v3_table_text({{"int", "nr", 8},
                                      {"alone", "", 6},
                                      {"flt", "length", 12},
                                      {"tab", "bolt", 20, "!/bolts.tab", "int size"},
                                      {"sym", "mark", 10}},
                                     {{"1", "", "2.5", "7", "a"}});
    int32_t length = 0;
    const auto columns = tab_read_columns(text, &length);
    // The line length is one place for the first bar, one for the newline, and for each column its
    // width and closing bar: 2 + 9 + 7 + 13 + 21 + 11 = 63. The column without a name counts here,
    // although it is left out of the list below.
    EXPECT_EQ(length, 2 + 9 + 7 + 13 + 21 + 11);
    ASSERT_EQ(columns.size(), 4u);
    struct Expected {
        const char* name;
        int kind, width, offset;
    } expected[] = {{"nr", v3_tab_int, 8, 1}, {"length", v3_tab_flt, 12, 17}, {"bolt", v3_tab_tab, 20, 30},
                    {"mark", v3_tab_sym, 10, 51}};
    // Offsets start behind the first bar. nr begins at 1, and the unnamed column takes places 10
    // to 16, so length begins at 17, bolt at 17 + 13 = 30 and mark at 30 + 21 = 51.
    for (std::size_t k = 0; k < columns.size(); ++k) {
        EXPECT_EQ(columns[k].name, expected[k].name);
        EXPECT_EQ(columns[k].kind, expected[k].kind) << expected[k].name;
        EXPECT_EQ(columns[k].width, expected[k].width) << expected[k].name;
        EXPECT_EQ(columns[k].offset, expected[k].offset) << expected[k].name;
        EXPECT_EQ(columns[k].sub.has_value(), columns[k].kind == v3_tab_tab);
    }
    EXPECT_STREQ(columns[2].sub->file_name, "!/bolts.tab");
    // The cell text "int size" is split into the kind and the name of the key column in the
    // sub-table.
    EXPECT_STREQ(columns[2].sub->key_name, "size");
    EXPECT_EQ(columns[2].sub->kind, v3_tab_int);
    EXPECT_EQ(columns[2].sub->mode, 0);

    // A header line that ends before its bar keeps the columns before it.
    std::string broken = text;
    // Turns the bar that closes the unnamed column into a line end, so the header stops inside
    // that column and only nr before it is complete.
    broken.replace(broken.find("| flt"), 1, "\n");
    const auto some = tab_read_columns(broken, nullptr);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].name, "nr");
}

// Gives the lookup tests one table whose rows are out of order, with two rows of the same key 3
// and one with empty key cells. Results thus depend on comparing keys, not on the order of the
// rows.
class V3_table_lookup : public testing::Test {
protected:
    void SetUp() override
    {
        file_ = (scratch_.path() / "sizes.tab").string();
        write(file_, v3_table_text({{"flt", "d", 10}, {"str", "name", 12}, {"int", "count", 10}, {"str", "code", 10}},
                                   {{"2.0000000001", "two", "20", "b"},
                                    {"5", "five", "50", "d"},
                                    {"3", "three", "30", "c"},
                                    {"3", "three-b", "31", "c"},
                                    {"", "empty", "0", ""},
                                    {"1", "one", "10", "a"}}));
    }
    // The name column of the chosen row; the code and the result's kind.
    std::string name_of(v3_row_index record, int16_t* code, int16_t* kind = nullptr)
    {
        v3_row_index result;
        // Kind 2 asks for the cell as text.
        result.kind = 2;
        *code = tab_lookup(record, "name", result, nullptr);
        if (kind)
            *kind = result.kind;
        // The text counts only after success. A failed lookup gives the empty string, so callers
        // check the code as well.
        return *code == 0 ? result.value.text : "";
    }
    V3_scratch scratch_;
    std::string file_;
};

TEST_F(V3_table_lookup, EachModeChoosesItsRowAndTiesKeepTheEarlier)
{
    struct Case {
        int mode;
        float key;
        const char* name; // empty: no row
    } cases[] = {
        {0, 2, "two"},  {0, 3, "three"}, {0, 4, ""},      {1, 3, "two"},     {1, 1, ""},     {1, 10, "five"},
        {2, 3, "five"}, {2, 0, "one"},   {2, 5, ""},      {3, 3, "three"},   {3, 2.5, "two"}, {3, 0.5, ""},
        {4, 3, "three"}, {4, 2.5, "three"}, {4, 6, ""},   {4, 0, "one"},
    };
    // With key 3, mode 0 takes the equal row, mode 1 the nearest below (2) and mode 2 the nearest
    // above (5). Modes 3 and 4 are the same two searches with equality allowed. Of the two rows
    // with 3 the earlier, "three", wins. The row with the empty cell does not count as 0: mode 3
    // with key 0.5 finds nothing, and mode 4 with key 0 gives "one".
    for (const Case& c : cases) {
        int16_t code = 0;
        const std::string name = name_of(key(file_, "d", c.mode, c.key), &code);
        EXPECT_EQ(name, c.name) << "mode " << c.mode << " key " << c.key;
        EXPECT_EQ(code, *c.name ? 0 : -1) << "mode " << c.mode << " key " << c.key;
    }
}

TEST_F(V3_table_lookup, TextKeysResultKindsAndMissingParts)
{
    v3_row_index text = key(file_, "code", 3, 0);
    std::snprintf(text.value.text, sizeof text.value.text, "c");
    int16_t code = 0;
    EXPECT_EQ(name_of(text, &code), "three");
    text.mode = 1;
    // Text keys are ordered too: the nearest below "c" is "b", the code of row "two".
    EXPECT_EQ(name_of(text, &code), "two");

    // A number column's value as a number; a text column asked for a
    // number fails with kind 5; no row leaves the kind as it was.
    v3_row_index r = key(file_, "d", 0, 5);
    v3_row_index result;
    result.kind = 0;
    EXPECT_EQ(tab_lookup(r, "count", result, nullptr), 0);
    EXPECT_FLOAT_EQ(result.value.number, 50);
    result.kind = 0;
    EXPECT_EQ(tab_lookup(r, "name", result, nullptr), -1);
    EXPECT_EQ(result.kind, 5);
    // No d is below 0, so mode 1 finds no row. The code is -1 as for the wrong kind above, and
    // only the untouched kind tells the two failures apart.
    r.mode = 1;
    r.value.number = 0;
    result.kind = 0;
    EXPECT_EQ(tab_lookup(r, "count", result, nullptr), -1);
    EXPECT_EQ(result.kind, 0);

    int16_t kind = 0;
    EXPECT_EQ(name_of(key(file_, "nothing", 0, 5), &code, &kind), "");
    EXPECT_EQ(code, -1);
    r = key(file_, "d", 0, 5);
    result.kind = 2;
    EXPECT_EQ(tab_lookup(r, "nothing", result, nullptr), -1);

    Mes_print_capture capture;
    EXPECT_EQ(name_of(key((scratch_.path() / "missing").string(), "d", 0, 5), &code), "");
    EXPECT_EQ(code, -2);
    EXPECT_NE(capture.text().find("The file couldn't be opened : "), std::string::npos) << capture.text();
    // The lookup adds the extension itself, so the name "folder" leads to this directory.
    fs::create_directories(scratch_.path() / "folder.tab");
    EXPECT_EQ(name_of(key((scratch_.path() / "folder").string(), "d", 0, 5), &code), "");
    EXPECT_EQ(code, -3) << "a folder named like the table has no file size";
}

TEST_F(V3_table_lookup, ATabColumnLeadsIntoItsSubTable)
{
    fs::create_directories(scratch_.path() / "sub");
    write(scratch_.path() / "sub" / "bolts.tab",
          v3_table_text({{"int", "size", 8}, {"flt", "head", 10}}, {{"6", "10"}, {"7", "11.5"}, {"8", "13"}}));
    const std::string main = (scratch_.path() / "main.tab").string();
    write(main, v3_table_text({{"str", "part", 10}, {"tab", "bolt", 22, "!/sub/bolts.tab", "int size"}},
                              {{"plate", "7"}, {"rod", "8"}}));
    v3_row_index r = key(main, "part", 0, 0);
    std::snprintf(r.value.text, sizeof r.value.text, "plate");
    // As a table: the sub-table's record keyed by the cell.
    v3_row_index result;
    // Kind 3 asks for the record that leads into the sub-table, not for a cell's value.
    result.kind = 3;
    ASSERT_EQ(tab_lookup(r, "bolt", result, nullptr), 0);
    EXPECT_EQ(result.kind, 3);
    // The "!" at the start of the column's file name stands for the folder of the table that holds
    // the column.
    EXPECT_EQ(result.file_name, (scratch_.path() / "sub/bolts.tab").string());
    EXPECT_STREQ(result.key_name, "size");
    EXPECT_FLOAT_EQ(result.value.number, 7);
    // Through it: without a model there is no table element for the
    // sub-table, which the lookup reports.
    Mes_print_capture capture;
    result.kind = 0;
    // The newline separates the tab column from the column wanted inside its sub-table.
    EXPECT_EQ(tab_lookup(r, "bolt\nhead", result, nullptr), -5);
    EXPECT_NE(capture.text().find("table " + (scratch_.path() / "sub/bolts.tab").string() + " not found in this model"),
              std::string::npos)
        << capture.text();
    result.kind = 0;
    EXPECT_EQ(tab_lookup(r, "bolt", result, nullptr), -1) << "a tab column without a further name";

    // A name from '/' is used as written.
    const std::string absolute = (scratch_.path() / "sub" / "bolts.tab").string();
    // The column is 200 wide so that the absolute path fits in its header. The same record `r` is
    // used again, and the changed result shows that the lookup reads the rewritten file.
    write(main, v3_table_text({{"str", "part", 10}, {"tab", "bolt", 200, absolute.c_str(), "int size"}}, {{"plate", "7"}}));
    result.kind = 3;
    ASSERT_EQ(tab_lookup(r, "bolt", result, nullptr), 0);
    EXPECT_EQ(result.file_name, absolute);
}

TEST_F(V3_table_lookup, DamagedFilesFailWithoutReadingPastThem)
{
    const std::string text = v3_file_bytes(file_);
    Mes_print_capture capture;
    // The cut moves on by 7 bytes from an empty file, so the ends fall at varied places in the
    // header and the rows. A cut file may still give a row or may fail, so 0 and negative codes
    // both pass.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) {
        write(file_, text.substr(0, cut));
        int16_t code = 0;
        for (int mode = 0; mode < 5; ++mode)
            name_of(key(file_, "d", mode, 3), &code);
        EXPECT_LE(code, 0);
        int32_t length = 0;
        EXPECT_LE(tab_read_columns(text.substr(0, cut), &length).size(), 4u);
    }
    // Lines of other lengths than the first.
    std::string ragged = text;
    // Takes three characters out of the "five" row. Every later row then starts three places
    // earlier than a fixed line length would put it.
    ragged.erase(ragged.find("five") + 4, 3);
    write(file_, ragged);
    int16_t code = 1;
    name_of(key(file_, "d", 4, 0), &code);
    EXPECT_LE(code, 0);
}

// A FIFO named like the table is refused as a file of another kind, not
// waited for (no writer ever comes).
TEST_F(V3_table_lookup, AFifoNamedLikeTheTableIsNotWaitedFor)
{
    const fs::path fifo = scratch_.path() / "pipe.tab";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Mes_print_capture capture;
    // Starts with text in it, so that the check below shows that a refused read empties the
    // caller's string.
    std::string contents = "left";
    int16_t code = 0;
    EXPECT_FALSE(tab_read_file((scratch_.path() / "pipe").c_str(), contents, &code));
    EXPECT_EQ(code, -3);
    EXPECT_TRUE(contents.empty());
    EXPECT_NE(capture.text().find("The file couldn't be opened : "), std::string::npos) << capture.text();
}

// A table written again replaces the file whole: a link stays a link and
// its target takes the new text, and nothing is left beside it.
TEST_F(V3_table_lookup, WritingATableReplacesTheFileThroughALink)
{
    const fs::path link = scratch_.path() / "alias.tab";
    fs::create_symlink(file_, link);
    const std::string text = v3_table_text({{"str", "name", 12}}, {{"new"}});
    ASSERT_TRUE(tab_write_file((scratch_.path() / "alias").c_str(), text));
    // Putting a new file in place of the link itself would have left a plain file here and the old
    // text in sizes.tab.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(v3_file_bytes(file_), text);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(scratch_.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "the table and the link, no temporary file";
}

} // namespace

namespace {

// The seeds of the table-file fuzz target, into $V3_TABLE_SEED_DIR: a
// table of every column kind with a sub-table, and a table with one
// column and no rows.
TEST(V3_table_seeds, TableFilesForTheFuzzTarget)
{
    V3_scratch scratch;
    const char* dir = std::getenv("V3_TABLE_SEED_DIR");
    // Without the variable the seeds go to the scratch folder, so the test still runs as an
    // ordinary check that both files parse.
    const fs::path folder = dir ? fs::path(dir) : scratch.path();
    const std::string full = v3_table_text(
        {{"int", "nr", 8}, {"flt", "d", 10}, {"str", "name", 12}, {"tab", "bolt", 20, "!/bolts.tab", "int size"},
         {"sym", "mark", 8}},
        {{"1", "2.5", "a", "7", "x"}, {"2", "", "b", "8", ""}, {"3", "4", "", "", "y"}});
    const std::string empty = v3_table_text({{"str", "only", 10}}, {});
    write(folder / "full.tab", full);
    write(folder / "empty.tab", empty);
    // Reads both files back, so a seed without a readable column header fails here before the fuzz
    // target gets it.
    for (const char* name : {"full.tab", "empty.tab"})
        EXPECT_FALSE(tab_read_columns(v3_file_bytes((folder / name).string()), nullptr).empty()) << name;
}

} // namespace
