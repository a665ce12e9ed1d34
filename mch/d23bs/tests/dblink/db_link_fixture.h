#pragma once

// The fixture of the link's tests on each engine: the parts database made
// from data/parts.sql (an SQLite file, or a private PostgreSQL cluster) and
// a key "srv" + "parts" of the engine's storage kind, started and
// connected; the reports the link makes; and texts of its answers.

#include "db_servers_fixture.h"

#include "d23bs_dblink/d23bs_dblink.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The SQL fixture's path.
std::string fixture_path(const char* name);

struct Db_engine_case {
    const char* name;
    int32_t kind;
};
inline void PrintTo(const Db_engine_case& c, std::ostream* os) { *os << c.name; }
std::vector<Db_engine_case> db_engines();
std::string engine_name(const ::testing::TestParamInfo<Db_engine_case>& info);

// The message numbers reported while it lives.
class Reports {
public:
    Reports();
    ~Reports();
    std::vector<int> numbers() const;
    std::vector<std::string> texts() const;
    void clear();
};

class Db_link_test : public ::testing::TestWithParam<Db_engine_case> {
protected:
    void SetUp() override;
    void TearDown() override;
    const char* key() const { return key_; }
    // The whole database as a text: every table's rows, read through a key
    // of its own (and, for SQLite, the file's bytes).
    std::string database_state();
    bool postgres() const { return GetParam().kind == d23bs_db_kind_oracle; }

    char key_[64] = {};
    std::unique_ptr<Pg_cluster> cluster_;
    std::string sqlite_file_;
};

// "name type width|" per column.
std::string describe(const std::vector<d23bs_db_column>& columns);
// The row's values joined by "|" (reals as "%g", texts up to their NUL).
std::string row_text(const d23bs_db_rows& rows, int32_t row);
// A lookup request; the key's text becomes the key of the type.
d23bs_db_item_request make_request(const char* table, const char* result, const char* key_column, int32_t comparison,
                                   int32_t key_type, const char* key);
// "type:value", or "none".
std::string item_text(const d23bs_db_item& item);
