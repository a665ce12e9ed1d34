/*
 * Brings up the parts database on the engine that the test parameter names, connects a key to it,
 * and turns the link's answers into short texts that tests can compare across engines. The setup
 * clears the engine overrides and rereads the site settings before it makes a database, and the
 * teardown ends the link's servers before it drops the cluster. Reported messages go through a
 * plain callback into one list for the whole process, which the Reports objects read.
 */
#include "db_link_fixture.h"

#include "zor_test_paths.h"

#include "runtime/mes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
std::vector<std::pair<int, std::string>>& reported()
{
    static std::vector<std::pair<int, std::string>> all;
    return all;
}
// Held for the whole process like the list above, so one Reports should live at a time: a second
// would empty the first one's list and overwrite the visualiser it has to put back.
message_visualiser previous_visualiser = nullptr;

void collect(Zor_application*, int number, int, const char* text, const char*)
{
    reported().emplace_back(number, text != nullptr ? text : "");
}
}  // namespace

Reports::Reports()
{
    reported().clear();
    previous_visualiser = mes_set_visualiser(&collect);
}

Reports::~Reports()
{
    mes_set_visualiser(previous_visualiser);
}

std::vector<int> Reports::numbers() const
{
    std::vector<int> n;
    for (const auto& r : reported())
        n.push_back(r.first);
    return n;
}

std::vector<std::string> Reports::texts() const
{
    std::vector<std::string> t;
    for (const auto& r : reported())
        t.push_back(r.second);
    return t;
}

void Reports::clear()
{
    reported().clear();
}

std::string fixture_path(const char* name)
{
    return std::string(ZOR_TEST_DATA) + "/data/" + name;
}

std::vector<Db_engine_case> db_engines()
{
    // The storage kind picks the engine under test, and postgres() in the fixture relies on the
    // oracle kind standing for PostgreSQL.
    return {{"sqlite", d23bs_db_kind_ingres}, {"postgresql", d23bs_db_kind_oracle}};
}

std::string engine_name(const ::testing::TestParamInfo<Db_engine_case>& info)
{
    // GoogleTest puts this into the test's name, so the engine names must be unique and hold only
    // letters, digits and underscores.
    return info.param.name;
}

void Db_link_test::SetUp()
{
    ::unsetenv("Tarsel_DBEngine3");
    ::unsetenv("Tarsel_DBEngine4");
    d23bs_db_read_site_settings();
    std::string error;
    if (postgres()) {
        if (pg_server_programs().empty())
            GTEST_SKIP() << "the PostgreSQL server programs are not installed";
        cluster_ = std::make_unique<Pg_cluster>();
        // The fatal assertions leave SetUp at once, and GoogleTest then skips the test's body but
        // still calls TearDown.
        ASSERT_TRUE(cluster_->start(&error)) << error;
        ASSERT_TRUE(cluster_->load("parts", fixture_path("parts.sql"), &error)) << error;
        cluster_->write_service();
    } else {
        const std::string folder = make_sqlite_database("parts", fixture_path("parts.sql"), &error);
        ASSERT_FALSE(folder.empty()) << error;
        sqlite_file_ = folder + "/srv/parts.db";
    }
    ASSERT_TRUE(d23bs_db_server_key("srv", "parts", GetParam().kind, key_));
    ASSERT_EQ(d23bs_db_start_server(key_, "srv", GetParam().kind), 1);
    ASSERT_EQ(d23bs_db_connect(key_, "parts", ""), 1);
}

void Db_link_test::TearDown()
{
    // The link lets go of its connections before the cluster they lead to is stopped and its
    // folder removed. After a skipped setup there is no cluster, and the reset does nothing.
    d23bs_db_end_all_servers();
    cluster_.reset();
    ::unsetenv("Tarsel_DBEngine3");
    ::unsetenv("Tarsel_DBEngine4");
    d23bs_db_read_site_settings();
}

std::string Db_link_test::database_state()
{
    std::string state;
    // The table that holds an integer too large is read as a failure.
    const message_visualiser saved = disable_messages();
    // A key of its own leaves the connection under test as it is. An empty result means that this
    // key could not be connected, so callers check for it before comparing two states.
    const char* check = "srvpartscheck";
    if (d23bs_db_start_server(check, "srv", GetParam().kind) != 1 || d23bs_db_connect(check, "parts", "") != 1) {
        enable_messages(saved);
        return {};
    }
    std::vector<std::string> tables;
    d23bs_db_select_tables(check, &tables);
    for (const std::string& t : tables) {
        state += "[" + t + "]\n";
        d23bs_db_rows rows;
        // A table that cannot be read adds only its bracketed name, which is still the same before
        // and after.
        if (d23bs_db_select_all(check, t.c_str(), &rows) == 1)
            for (int32_t r = 0; r < rows.row_count; ++r)
                state += row_text(rows, r) + "\n";
    }
    d23bs_db_end_server(check);
    enable_messages(saved);
    // The raw bytes also show changes to the file that the rows would not.
    if (!sqlite_file_.empty()) {
        std::ifstream in(sqlite_file_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        state += bytes.str();
    }
    return state;
}

std::string describe(const std::vector<d23bs_db_column>& columns)
{
    std::string s;
    for (const d23bs_db_column& c : columns)
        s += std::string(c.name) + " " +
             (c.type == d23bs_db_integer ? "int" : c.type == d23bs_db_real ? "real" : c.type == d23bs_db_text ? "text" : "?") +
             " " + std::to_string(c.width) + "|";
    return s;
}

std::string row_text(const d23bs_db_rows& rows, int32_t row)
{
    std::string s;
    // Rows lie end to end: with a row length of 38, row 2 starts at byte 76. The factors are
    // widened first so that the product is not computed in 32 bits.
    const uint8_t* at = rows.rows.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rows.row_length);
    for (const d23bs_db_column& c : rows.columns) {
        if (!s.empty())
            s += "|";
        // Values are packed without padding, so they are copied out and not read through a cast
        // pointer. After a 4-byte integer and a 10-byte text, a real starts at byte 14, which is
        // not aligned for a double.
        if (c.type == d23bs_db_integer) {
            int32_t n = 0;
            std::memcpy(&n, at, 4);
            s += std::to_string(n);
        } else if (c.type == d23bs_db_real) {
            double d = 0;
            std::memcpy(&d, at, 8);
            char text[40];
            std::snprintf(text, sizeof text, "%g", d);
            s += text;
        } else {
            // A text that fills its column has no NUL after it, as "the longest note" does in a
            // width of 16, so the width bounds the search.
            s += std::string(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), static_cast<std::size_t>(c.width)));
        }
        at += c.width;
    }
    return s;
}

d23bs_db_item_request make_request(const char* table, const char* result, const char* key_column, int32_t comparison,
                                   int32_t key_type, const char* key)
{
    d23bs_db_item_request r;
    std::snprintf(r.table, sizeof r.table, "%s", table);
    std::snprintf(r.result_column, sizeof r.result_column, "%s", result);
    std::snprintf(r.key_column, sizeof r.key_column, "%s", key_column);
    r.comparison = comparison;
    r.key_type = key_type;
    // Only the key field of the given type is filled. A text that is no number becomes 0 for the
    // numeric types, without an error.
    if (key_type == d23bs_db_integer)
        r.key_integer = std::atoi(key);
    else if (key_type == d23bs_db_real)
        r.key_real = std::atof(key);
    else
        std::snprintf(r.key_text, sizeof r.key_text, "%s", key);
    return r;
}

std::string item_text(const d23bs_db_item& item)
{
    char text[64];
    switch (item.type) {
    case d23bs_db_integer: return "1:" + std::to_string(item.integer);
    case d23bs_db_real: std::snprintf(text, sizeof text, "2:%g", item.real); return text;
    case d23bs_db_text: return "3:" + item.text;
    default: return "none";
    }
}
