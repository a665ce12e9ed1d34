// Database tables in table records on both engines: the column list and
// the whole table loaded into a record, a failed load that gives the
// database up, and the lookup of one value for a row selection with the
// value-from-table families' conversions and messages.

#include "db_link_fixture.h"

#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// Runs the database functions of table records against a test server, once for each engine the
// parameter names. The fixture ties three records together: the list entry names the table "bolts"
// and points to the database record and to the table record, which carries the full name
// srv::parts::bolts. Load tests go through the list entry and fill the table record. Lookup tests
// pass a row selection built by select(), and the export test needs the table record alone.
class Db_tables : public Db_link_test {
protected:
    void SetUp() override
    {
        Db_link_test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the records are filled.
        if (IsSkipped() || HasFatalFailure())
            return;
        D23bs_database_rec::set_field(db_.server, "srv");
        db_.kind = GetParam().kind;
        D23bs_database_rec::set_field(db_.database, "parts");
        std::snprintf(list_.table_name, sizeof list_.table_name, "bolts");
        list_.database = &db_;
        // The storage type, not the name, marks the record as a database table: further down, a
        // record with the same name but without this setting gets no value and no export.
        table_.set_storage_type(static_cast<uint8_t>(GetParam().kind));
        table_.set_tabname("srv::parts::bolts");
        list_.table = &table_;
    }
    // Builds a selection with an integer key; a test that needs a text key overwrites key_type and
    // key_text afterwards. Comparison 0 takes the row equal to the key, while 1 with key 9 reaches
    // the row of 10.
    d23bs_db_selection select(const char* index, int32_t comparison, int32_t key)
    {
        d23bs_db_selection s;
        s.table = &table_;
        s.index_column = index;
        s.comparison = comparison;
        s.key_type = tint;
        s.key_integer = key;
        return s;
    }
    D23bs_database_rec db_;
    D23bs_tablelist list_;
    D23bs_table_rec table_;
};

// Flattens the columns to "name type length|" pieces, so one string comparison checks their order,
// names, types and widths.
std::string columns_of(const D23bs_table_rec& t)
{
    std::string s;
    for (const table_column& c : t.get_columns())
        s += std::string(c.name) + " " + d23bs_coltyp_word(c.typ) + " " + std::to_string(c.length) + "|";
    return s;
}

TEST_P(Db_tables, TheColumnListBecomesTheRecordsColumnsAtLeastTheirNameAndSixWide)
{
    ASSERT_EQ(d23bs_load_database_columns(&table_, &list_), 1);
    EXPECT_EQ(columns_of(table_), "d int 7|name str 10|len flt 9|note str 16|");
    // Loading the columns alone leaves the record without lines.
    EXPECT_EQ(table_.get_lines(), 0);
}

TEST_P(Db_tables, AWholeTableFillsTheRecordsCells)
{
    ASSERT_EQ(d23bs_load_database_table(&table_, &list_), 1);
    EXPECT_EQ(columns_of(table_), "d int 7|name str 10|len flt 9|note str 16|");
    ASSERT_EQ(table_.get_lines(), 5);
    int32_t d = 0;
    double len = 0.0;
    EXPECT_TRUE(table_.get_int_cell(3, 0, &d));
    EXPECT_EQ(d, 12);
    EXPECT_EQ(table_.get_str_cell(3, 1), "M12");
    EXPECT_TRUE(table_.get_flt_cell(2, 2, &len));
    EXPECT_EQ(len, 20.25);
    EXPECT_EQ(table_.get_str_cell(3, 3), "it's");
    // This text has 16 characters and fills the note column's width exactly.
    EXPECT_EQ(table_.get_str_cell(4, 3), "the longest note");
    EXPECT_EQ(table_.get_str_cell(2, 3), "");
}

TEST_P(Db_tables, AFailedLoadGivesTheDatabaseUpAndEndsItsServer)
{
    Reports reports;
    std::snprintf(list_.table_name, sizeof list_.table_name, "nuts");
    EXPECT_EQ(d23bs_load_database_table(&table_, &list_), 0);
    // The order counts too: 1018 comes first, then 64.
    EXPECT_EQ(reports.numbers(), (std::vector<int>{1018, 64}));
    EXPECT_STREQ(db_.database, "");
    EXPECT_EQ(d23bs_db_kind_of(key()), 0);
}

TEST_P(Db_tables, ALookupAnswersTheValueOfTheSelectedRow)
{
    double number = 0.0;
    std::string text;
    // The fourth argument picks the result: 1 asks for a number, 2 for a text. Key 9 with
    // comparison 1 selects the row of 10, whose len is 20.25.
    ASSERT_EQ(d23bs_db_lookup_value(select("d", 1, 9), "len", 1, &number, &text), 1);
    EXPECT_EQ(number, 20.25);
    ASSERT_EQ(d23bs_db_lookup_value(select("d", 0, 12), "name", 2, &number, &text), 1);
    EXPECT_EQ(text, "M12");
    // An integer is a number; a text is none, nor a number a text.
    ASSERT_EQ(d23bs_db_lookup_value(select("name", 0, 0), "d", 1, &number, &text), 0);
    d23bs_db_selection by_name = select("name", 0, 0);
    by_name.key_type = tstr;
    by_name.key_text = "M8";
    ASSERT_EQ(d23bs_db_lookup_value(by_name, "d", 1, &number, &text), 1);
    EXPECT_EQ(number, 8.0);
    EXPECT_EQ(d23bs_db_lookup_value(by_name, "d", 2, &number, &text), 0);
    EXPECT_EQ(d23bs_db_lookup_value(select("d", 0, 6), "name", 1, &number, &text), 0);

    Reports reports;
    // A key text too long for its field is refused before anything is sent.
    by_name.key_text = std::string(32, 'M');
    EXPECT_EQ(d23bs_db_lookup_value(by_name, "d", 1, &number, &text), 0);
    EXPECT_EQ(reports.numbers(), std::vector<int>{120});
    // Drops the 120 just checked, so that the final check covers only the two silent cases.
    reports.clear();
    // A table that is no database table, and one whose server is not
    // connected, answer nothing and report nothing.
    D23bs_table_rec file_table;
    file_table.set_tabname("srv::parts::bolts");
    d23bs_db_selection of_file = select("d", 0, 6);
    of_file.table = &file_table;
    EXPECT_EQ(d23bs_db_lookup_value(of_file, "len", 1, &number, &text), 0);
    ASSERT_EQ(d23bs_db_disconnect(key()), 1);
    EXPECT_EQ(d23bs_db_lookup_value(select("d", 0, 6), "len", 1, &number, &text), 0);
    EXPECT_TRUE(reports.numbers().empty());
}

TEST_P(Db_tables, TheValueFamiliesConvertOrReportTheirMessageAndLeaveTheirValue)
{
    double number = -1.0;
    std::string text = "before";
    // The table holds the angle in degrees and the family answers in radians: 12.5 becomes about
    // 0.218.
    ASSERT_TRUE(d23bs_db_table_value(d23bs_table_family::angle, select("d", 0, 6), "len", &number, &text));
    EXPECT_DOUBLE_EQ(number, 12.5 * M_PI / 180.0);
    ASSERT_TRUE(d23bs_db_table_value(d23bs_table_family::length, select("d", 0, 10), "len", &number, &text));
    EXPECT_EQ(number, 20.25);
    ASSERT_TRUE(d23bs_db_table_value(d23bs_table_family::string, select("d", 4, 100), "name", &number, &text));
    EXPECT_EQ(text, "M16");

    struct Missing {
        d23bs_table_family family;
        const char* column;
        int message;
    };
    // No row has d equal to 7, so each family gives its own message; the unknown column "pitch"
    // ends in the same message 10 as a missing row.
    const Missing cases[] = {{d23bs_table_family::length, "len", 10},  {d23bs_table_family::string, "name", 11},
                             {d23bs_table_family::number, "len", 12},  {d23bs_table_family::angle, "len", 13},
                             {d23bs_table_family::prop, "len", 14},    {d23bs_table_family::length, "pitch", 10}};
    for (const Missing& m : cases) {
        Reports reports;
        number = -1.0;
        text = "before";
        EXPECT_FALSE(d23bs_db_table_value(m.family, select("d", 0, 7), m.column, &number, &text)) << m.column;
        // Only the last report is compared, since others may precede the family's message.
        EXPECT_EQ(reports.numbers().back(), m.message) << m.column;
        EXPECT_EQ(number, -1.0);
        EXPECT_EQ(text, "before");
    }
    Reports reports;
    // An empty index column gives message 15 alone, not the length family's 10, although a row
    // with d 6 exists.
    EXPECT_FALSE(d23bs_db_table_value(d23bs_table_family::length, select("", 0, 6), "len", &number, &text));
    EXPECT_EQ(reports.numbers(), std::vector<int>{15});
    EXPECT_EQ(number, -1.0);
}

TEST_P(Db_tables, AnExportedTableIsATableFileOfItsRows)
{
    std::string image;
    // The record was not loaded before, so the export fetches columns and rows itself.
    ASSERT_EQ(d23bs_export_database_table(table_, &image), 1);
    const std::string path = std::string(std::getenv("TMPDIR")) + "/bolts.tab";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read back.
    std::ofstream(path) << image;
    D23bs_table_rec back;
    back.set_tabname(path.c_str());
    // Success is 0 here, whereas the load and export functions answer 1.
    ASSERT_EQ(back.read_table_file(nullptr), 0) << image;
    EXPECT_EQ(columns_of(back), "d int 7|name str 10|len flt 9|note str 16|");
    ASSERT_EQ(back.get_lines(), 5);
    EXPECT_EQ(back.get_str_cell(3, 3), "it's");
    double len = 0.0;
    EXPECT_TRUE(back.get_flt_cell(2, 2, &len));
    EXPECT_EQ(len, 20.25);
    // The record names no database table: nothing.
    D23bs_table_rec file_table;
    file_table.set_tabname("srv::parts::bolts");
    EXPECT_EQ(d23bs_export_database_table(file_table, &image), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Db_tables, ::testing::ValuesIn(db_engines()), engine_name);

}  // namespace
