// The database link against its two engines, made from the same fixture:
// the same requests give the same answers on SQLite and on PostgreSQL; a
// key holding quotes finds nothing and changes nothing; texts that do not
// fit their slot or hold control characters are refused before anything
// is sent; the storage kind alone chooses the engine.

#include "db_link_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Link = Db_link_test;

TEST_P(Link, TheCatalogueListsTablesAndViewsAndTheirColumns)
{
    std::vector<std::string> tables;
    ASSERT_EQ(d23bs_db_select_tables(key(), &tables), 1);
    EXPECT_EQ(tables, (std::vector<std::string>{"big_bolts", "bolts", "huge", "reals", "we\"ird; drop"}));

    std::vector<d23bs_db_column> columns;
    ASSERT_EQ(d23bs_db_select_columns(key(), "bolts", &columns), 1);
    // A text without a declared width is as wide as its longest value.
    EXPECT_EQ(describe(columns), "d int 4|name text 10|len real 8|note text 16|");
    ASSERT_EQ(d23bs_db_select_columns(key(), "big_bolts", &columns), 1);
    EXPECT_EQ(describe(columns), "d int 4|name text 10|");
}

TEST_P(Link, AWholeTableComesAsRowsOfFixedLayout)
{
    d23bs_db_rows rows;
    ASSERT_EQ(d23bs_db_select_all(key(), "bolts", &rows), 1);
    ASSERT_EQ(rows.row_count, 5);
    ASSERT_EQ(rows.row_length, 4 + 10 + 8 + 16);
    ASSERT_EQ(rows.rows.size(), 5u * 38u);
    const std::vector<std::string> expected = {"6|M6|12.5|fine", "8|M8|16|coarse", "10|M10|20.25|",
                                               "12|M12|24|it's", "16|M16|32|the longest note"};
    for (int32_t r = 0; r < rows.row_count; ++r)
        EXPECT_EQ(row_text(rows, r), expected[static_cast<std::size_t>(r)]) << "row " << r;

    // A table whose name holds a quote and a semicolon is read as any other.
    ASSERT_EQ(d23bs_db_select_all(key(), "we\"ird; drop", &rows), 1);
    ASSERT_EQ(rows.row_count, 1);
    EXPECT_EQ(row_text(rows, 0), "7");

    d23bs_db_column_data names;
    ASSERT_EQ(d23bs_db_select_column_data(key(), "bolts", "name", &names), 1);
    EXPECT_EQ(names.count, 5);
    EXPECT_EQ(names.element_length, 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.elements.data()) + 20), "M10");
}

TEST_P(Link, AnIntegerBeyondThirtyTwoBitsIsRefusedNotCut)
{
    Reports reports;
    d23bs_db_rows rows;
    EXPECT_EQ(d23bs_db_select_all(key(), "huge", &rows), 0);
    EXPECT_EQ(reports.numbers(), std::vector<int>{125});
    EXPECT_EQ(rows.row_count, 0);
}

struct Lookup {
    const char* table;
    const char* result;
    const char* key_column;
    int32_t comparison;
    int32_t key_type;
    const char* key; // the key's text (parsed for numbers)
    const char* answer;  // "type:value", "none" when nothing compares
};

TEST_P(Link, LookupsCompareTheKeyAsTheKeyColumnsType)
{
    const Lookup cases[] = {
        // Reals 1 2 3 4 and the key 2.5: "=" finds nothing, ">=" and ">"
        // the next larger, "<=" and "<" the next smaller.
        {"reals", "n", "x", d23bs_db_equal, d23bs_db_real, "2.5", "none"},
        {"reals", "n", "x", d23bs_db_greateq, d23bs_db_real, "2.5", "1:30"},
        {"reals", "n", "x", d23bs_db_greater, d23bs_db_real, "2.5", "1:30"},
        {"reals", "n", "x", d23bs_db_smaleq, d23bs_db_real, "2.5", "1:20"},
        {"reals", "n", "x", d23bs_db_smaller, d23bs_db_real, "2.5", "1:20"},
        {"reals", "n", "x", d23bs_db_equal, d23bs_db_integer, "2", "1:20"},
        {"reals", "n", "x", d23bs_db_greater, d23bs_db_integer, "2", "1:30"},
        {"reals", "n", "x", d23bs_db_smaller, d23bs_db_integer, "2", "1:10"},
        {"reals", "x", "n", d23bs_db_greateq, d23bs_db_integer, "25", "2:3"},
        {"reals", "x", "n", d23bs_db_greater, d23bs_db_integer, "40", "none"},
        {"bolts", "len", "d", d23bs_db_equal, d23bs_db_integer, "10", "2:20.25"},
        {"bolts", "name", "d", d23bs_db_smaleq, d23bs_db_real, "11.5", "3:M10"},
        // Texts compare byte-wise: M10 < M12 < M16 < M6 < M8.
        {"bolts", "d", "name", d23bs_db_equal, d23bs_db_text, "M12", "1:12"},
        {"bolts", "d", "name", d23bs_db_greater, d23bs_db_text, "M16", "1:6"},
        {"bolts", "d", "name", d23bs_db_smaller, d23bs_db_text, "M10", "none"},
        {"bolts", "note", "name", d23bs_db_equal, d23bs_db_text, "M12", "3:it's"},
        // An empty value is no value.
        {"bolts", "note", "name", d23bs_db_equal, d23bs_db_text, "M10", "none"},
        // A text key of a numeric column is read as a number; one that is
        // none matches nothing. A number key of a text column is its text.
        {"bolts", "name", "d", d23bs_db_equal, d23bs_db_text, "12", "3:M12"},
        {"bolts", "name", "d", d23bs_db_equal, d23bs_db_text, "twelve", "none"},
        {"bolts", "d", "name", d23bs_db_equal, d23bs_db_integer, "6", "none"},
        {"big_bolts", "name", "d", d23bs_db_smaller, d23bs_db_integer, "12", "3:M10"},
        {"big_bolts", "name", "d", d23bs_db_smaller, d23bs_db_integer, "10", "none"},
    };
    for (const Lookup& c : cases) {
        d23bs_db_item_request request = make_request(c.table, c.result, c.key_column, c.comparison, c.key_type, c.key);
        d23bs_db_item item;
        ASSERT_EQ(d23bs_db_select_item(key(), request, &item), 1) << c.table << " " << c.key;
        EXPECT_EQ(item_text(item), c.answer) << c.table << "." << c.result << " where " << c.key_column << " "
                                             << d23bs_db_comparison_text(c.comparison) << " " << c.key;
    }
}

TEST_P(Link, AKeyHoldingQuotesFindsNothingAndChangesNothing)
{
    const std::string before = database_state();
    ASSERT_FALSE(before.empty());
    for (const char* hostile : {"M6' OR '1'='1", "x'; DROP TABLE bolts; --", "M6\" OR 1=1 --", "'"}) {
        d23bs_db_item_request request = make_request("bolts", "d", "name", d23bs_db_equal, d23bs_db_text, hostile);
        d23bs_db_item item;
        ASSERT_EQ(d23bs_db_select_item(key(), request, &item), 1) << hostile;
        EXPECT_EQ(item_text(item), "none") << hostile;
        request.comparison = d23bs_db_greateq;
        ASSERT_EQ(d23bs_db_select_item(key(), request, &item), 1) << hostile;
    }
    EXPECT_EQ(database_state(), before);
}

TEST_P(Link, TextsThatDoNotFitTheirSlotOrHoldControlCharactersAreRefused)
{
    Reports reports;
    d23bs_db_item_request request;
    const std::string fits(31, 'k'), passes(32, 'k');
    std::memset(request.key_text, 'z', sizeof request.key_text);
    EXPECT_TRUE(d23bs_db_fill_slot(request.key_text, fits.c_str(), "key"));
    EXPECT_EQ(std::string(request.key_text), fits);
    EXPECT_FALSE(d23bs_db_fill_slot(request.key_text, passes.c_str(), "key"));
    EXPECT_FALSE(d23bs_db_fill_slot(request.key_text, "M6\nM8", "key"));
    EXPECT_FALSE(d23bs_db_fill_slot(request.key_text, "M\x7f", "key"));
    EXPECT_EQ(reports.numbers(), (std::vector<int>{120, 121, 121}));
    // A refused text leaves the slot as it was.
    EXPECT_EQ(std::string(request.key_text), fits);

    // A request made without the filling, its slots unterminated, is
    // refused by the link itself.
    reports.clear();
    d23bs_db_item_request raw = make_request("bolts", "d", "name", d23bs_db_equal, d23bs_db_text, "M6");
    std::memset(raw.key_text, 'M', sizeof raw.key_text);
    d23bs_db_item item;
    EXPECT_EQ(d23bs_db_select_item(key(), raw, &item), 0);
    std::memset(raw.table, 'b', sizeof raw.table);
    EXPECT_EQ(d23bs_db_select_item(key(), raw, &item), 0);
    EXPECT_EQ(reports.numbers(), (std::vector<int>{120, 120}));
}

TEST_P(Link, MissingTablesAndColumnsAreReportedAndAnswerNothing)
{
    Reports reports;
    std::vector<d23bs_db_column> columns;
    EXPECT_EQ(d23bs_db_select_columns(key(), "nuts", &columns), 0);
    d23bs_db_item item;
    EXPECT_EQ(d23bs_db_select_item(key(), make_request("bolts", "pitch", "d", 0, d23bs_db_integer, "6"), &item), 0);
    EXPECT_EQ(d23bs_db_select_item(key(), make_request("bolts", "d", "Name", 0, d23bs_db_text, "M6"), &item), 0);
    d23bs_db_column_data data;
    EXPECT_EQ(d23bs_db_select_column_data(key(), "bolts", "bolts", &data), 0);
    EXPECT_EQ(reports.numbers(), (std::vector<int>{1018, 124, 124, 124}));
    EXPECT_EQ(item.type, 0);
}

TEST_P(Link, AKeyMovesFromRegisteredToConnectedAndBack)
{
    char other[64];
    ASSERT_TRUE(d23bs_db_server_key("srv", "parts", GetParam().kind, other));
    EXPECT_EQ(std::string(other), std::string(key()));
    // Starting and connecting again change nothing.
    EXPECT_EQ(d23bs_db_start_server(key(), "srv", GetParam().kind), 1);
    EXPECT_EQ(d23bs_db_connect(key(), "parts", ""), 1);
    EXPECT_TRUE(d23bs_db_is_connected(key()));

    Reports reports;
    ASSERT_EQ(d23bs_db_disconnect(key()), 1);
    EXPECT_FALSE(d23bs_db_is_connected(key()));
    std::vector<std::string> tables;
    EXPECT_EQ(d23bs_db_select_tables(key(), &tables), 0);
    EXPECT_TRUE(reports.numbers().empty());
    ASSERT_EQ(d23bs_db_connect(key(), "parts", ""), 1);
    EXPECT_EQ(d23bs_db_select_tables(key(), &tables), 1);

    ASSERT_EQ(d23bs_db_end_server(key()), 1);
    EXPECT_EQ(d23bs_db_select_tables(key(), &tables), -9);
    EXPECT_EQ(d23bs_db_connect(key(), "parts", ""), -9);
    EXPECT_EQ(d23bs_db_disconnect(key()), -9);
    EXPECT_EQ(d23bs_db_end_server(key()), -9);
    EXPECT_TRUE(reports.numbers().empty());
}

TEST_P(Link, TheServersCatalogueListsItsDatabases)
{
    char listing[64];
    ASSERT_TRUE(d23bs_db_server_key("srv", "", GetParam().kind, listing));
    ASSERT_EQ(d23bs_db_start_server(listing, "srv", GetParam().kind), 1);
    ASSERT_EQ(d23bs_db_connect(listing, "", ""), 1);
    std::vector<std::string> names;
    ASSERT_EQ(d23bs_db_select_databases(listing, &names), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "parts"), names.end());
    // The catalogue is no database.
    Reports reports;
    std::vector<std::string> tables;
    EXPECT_EQ(d23bs_db_select_tables(listing, &tables), 0);
    EXPECT_EQ(reports.numbers(), std::vector<int>{127});
    d23bs_db_end_server(listing);
}

TEST_P(Link, TheStorageKindChoosesTheEngineNeverTheKeysText)
{
    // A key that reads like the other kind's is served by its own kind's
    // engine.
    const char* misleading = GetParam().kind == d23bs_db_kind_ingres ? "oracle_srvparts" : "ingres_srvparts";
    ASSERT_EQ(d23bs_db_start_server(misleading, "srv", GetParam().kind), 1);
    ASSERT_EQ(d23bs_db_connect(misleading, "parts", ""), 1);
    std::vector<std::string> tables;
    EXPECT_EQ(d23bs_db_select_tables(misleading, &tables), 1);
    EXPECT_EQ(tables.size(), 5u);
    d23bs_db_end_server(misleading);

    // A kind that no engine serves starts nothing.
    Reports reports;
    ::setenv(GetParam().kind == d23bs_db_kind_ingres ? "Tarsel_DBEngine3" : "Tarsel_DBEngine4", "none", 1);
    d23bs_db_read_site_settings();
    EXPECT_EQ(d23bs_db_start_server("srvpartsx", "srv", GetParam().kind), 0);
    EXPECT_EQ(reports.numbers(), std::vector<int>{123});
    EXPECT_EQ(d23bs_db_start_server("srvpartsy", "srv", 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Link, ::testing::ValuesIn(db_engines()), engine_name);

// ---- texts of the link, no engine ---------------------------------------------------------------

TEST(DbLinkNames, ServerKeysFitSixtyThreeCharacters)
{
    char key[64];
    EXPECT_TRUE(d23bs_db_server_key("ing1", "parts", d23bs_db_kind_ingres, key));
    EXPECT_STREQ(key, "ing1partsi");
    EXPECT_TRUE(d23bs_db_server_key("ora", "scott", d23bs_db_kind_oracle, key));
    EXPECT_STREQ(key, "orascotto");
    EXPECT_TRUE(d23bs_db_server_key("x", "y", 5, key));
    EXPECT_STREQ(key, "xy");
    const std::string s31(31, 's'), d31(31, 'd'), s32(32, 's');
    EXPECT_TRUE(d23bs_db_server_key(s31.c_str(), d31.c_str(), d23bs_db_kind_ingres, key));
    EXPECT_EQ(std::strlen(key), 63u);
    EXPECT_FALSE(d23bs_db_server_key(s32.c_str(), d31.c_str(), d23bs_db_kind_ingres, key));
    EXPECT_STREQ(key, "");
}

TEST(DbLinkNames, TableNamesSplitIntoServerDatabaseAndTable)
{
    struct Case {
        const char* name;
        const char* parts; // "server|database|table", or null: no name of the form
    };
    const Case cases[] = {
        {"ing1::parts::bolts", "ing1|parts|bolts"},
        {"a::b::c:d", "a|b|c:d"},
        {"ing1::bolts", nullptr},
        {"::parts::bolts", nullptr},
        {"ing1::::bolts", nullptr},
        {"a::b::", nullptr},
        {"a::b::c", "a|b|c"},
        {"abcdefghijklmnopqrstuvwxyz123456::d::t", nullptr},
    };
    for (const Case& c : cases) {
        char server[32], database[32], table[32];
        const bool split = d23bs_db_split_table_name(c.name, server, database, table);
        EXPECT_EQ(split, c.parts != nullptr) << c.name;
        if (split && c.parts != nullptr) {
            EXPECT_EQ(std::string(server) + "|" + database + "|" + table, c.parts) << c.name;
        }
    }
}

}  // namespace

// A model names its server: a host is reached only when the site's settings
// allow it (the local socket folder by default); a service of the user's
// service file is the user's own setting. A refused host is named in the
// message with the setting, and nothing is sent to it (no name is looked
// up: these hosts do not exist).
TEST(DbLinkHosts, OnlyHostsTheSiteAllowsAreReached)
{
    const struct {
        const char* hosts;  // Tarsel_DBHosts; null: not set
        const char* server;
        bool allowed;
    } cases[] = {
        {nullptr, "evil.example.org", false},
        {nullptr, "localhost", false},
        {nullptr, "/var/run/postgresql", true},
        {nullptr, "/run/postgresql", true},
        {"db1.example.org, 10.0.0.7", "db1.example.org", true},
        {"db1.example.org, 10.0.0.7", "10.0.0.7", true},
        {"db1.example.org, 10.0.0.7", "db2.example.org", false},
        {"db1.example.org, 10.0.0.7", "/var/run/postgresql", false},
        {"db1.example.org, 10.0.0.7", "db1.example.org,evil.org", false},
        {"", "localhost", false},
    };
    ::setenv("PGSERVICEFILE", "/nonexistent/pg_service.conf", 1);
    ::setenv("PGSYSCONFDIR", "/nonexistent", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hosts != nullptr ? c.hosts : "(unset)") + " / " + c.server);
        if (c.hosts != nullptr)
            ::setenv("Tarsel_DBHosts", c.hosts, 1);
        else
            ::unsetenv("Tarsel_DBHosts");
        d23bs_db_read_site_settings();
        char key[64];
        ASSERT_TRUE(d23bs_db_server_key(c.server, "parts", d23bs_db_kind_oracle, key));
        Reports reports;
        EXPECT_EQ(d23bs_db_start_server(key, c.server, d23bs_db_kind_oracle), c.allowed ? 1 : 0);
        if (c.allowed) {
            EXPECT_EQ(reports.numbers(), std::vector<int>{});
        } else {
            ASSERT_EQ(reports.numbers(), std::vector<int>{129});
            EXPECT_NE(reports.texts()[0].find(std::string("'") + c.server + "' is not allowed"), std::string::npos)
                << reports.texts()[0];
            EXPECT_NE(reports.texts()[0].find("(Tarsel_DBHosts)"), std::string::npos) << reports.texts()[0];
        }
        d23bs_db_end_all_servers();
    }
    ::unsetenv("Tarsel_DBHosts");
    ::unsetenv("PGSERVICEFILE");
    ::unsetenv("PGSYSCONFDIR");
    d23bs_db_read_site_settings();
}
