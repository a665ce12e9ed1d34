// The speed of the database link (README, benchmarks): 10^4 lookups of one
// cell, each by its own key, through the link as a row selection makes
// them (d23bs_db_lookup_value), beside the same prepared statement run
// directly: through libsqlite3 on the embedded engine, through libpq on a
// private PostgreSQL cluster (where its server programs are installed).
// Prints one line a row: work, project, anchor, ratio, goal, met
// (tab-separated), medians of the rounds; exits 1 when a row misses its
// goal.
//
//   d23bs_dblink_bench [rounds]

#include "db_servers_fixture.h"

#include "d23bs_dblink/d23bs_dblink.h"
#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/v_table_rec.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Times the same keyed lookups through the link and directly on the engine, and judges the link by
// the ratio. main builds a database from table_sql in a temporary folder, connects the link to it
// and hands report one function for each side. Both sides walk the same keys and add up the values
// they find, so equal sums show that they did the same work. SQLite comes first and must be there;
// PostgreSQL follows only where its programs are found.
constexpr int rows = 10000;
constexpr int lookups = 10000;
// The SQL the link makes of a lookup of v by k, and the parameter's type
// it binds for a whole number key of an integer column (a 64-bit integer).
const char* const sqlite_sql = "SELECT \"v\" FROM \"cells\" WHERE \"k\" = ?1 LIMIT 1";
const char* const postgres_sql = "SELECT \"v\" FROM \"cells\" WHERE \"k\" = $1 LIMIT 1";

std::string table_sql()
{
    // The values are multiples of a half, which doubles hold and add exactly here. One pass over
    // all rows gives 24997500 in any order, so report can compare the sums with !=.
    std::string sql = "CREATE TABLE cells (k INTEGER PRIMARY KEY, v DOUBLE PRECISION, name VARCHAR(16));\n";
    sql += "INSERT INTO cells VALUES ";
    for (int i = 0; i < rows; ++i)
        sql += (i > 0 ? ",\n(" : "(") + std::to_string(i) + ", " + std::to_string(i * 0.5) + ", 'n" + std::to_string(i) +
               "')";
    return sql + ";\n";
}

// The keys in a scattered order, the same every run.
std::vector<int> keys()
{
    std::vector<int> k(lookups);
    // 7919 shares no factor with 10000, so each key comes up once: 0, 7919, 5838 and so on. The
    // product is taken in 64 bits to leave room for larger counts.
    for (int i = 0; i < lookups; ++i)
        k[static_cast<std::size_t>(i)] = static_cast<int>((static_cast<long long>(i) * 7919) % rows);
    return k;
}

template <class F>
double milliseconds(F&& f)
{
    // The steady clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; an even
// count gives the upper middle value, 3 for 1, 2, 3, 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Through the link: a row selection of the table "srv::parts::cells".
double through_link(int32_t kind, double* sum)
{
    D23bs_table_rec table;
    table.set_storage_type(static_cast<uint8_t>(kind));
    table.set_tabname("srv::parts::cells");
    d23bs_db_selection s;
    s.table = &table;
    s.index_column = "k";
    s.key_type = tint;
    // The keys and the selection are made before the clock starts; inside it only the key changes
    // from one lookup to the next.
    const std::vector<int> k = keys();
    return milliseconds([&] {
        for (int key : k) {
            s.key_integer = key;
            double v = 0.0;
            std::string text;
            // Only a result of 1 counts, so a failed lookup shows up as a smaller sum.
            if (d23bs_db_lookup_value(s, "v", 1, &v, &text) == 1)
                *sum += v;
        }
    });
}

double direct_sqlite(const std::string& path, double* sum)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // The flag tells SQLite that the statement will be kept and used many times. Opening and
    // preparing stay outside the measured time.
    sqlite3_prepare_v3(db, sqlite_sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    const std::vector<int> k = keys();
    const double ms = milliseconds([&] {
        for (int key : k) {
            sqlite3_bind_int64(statement, 1, key);
            if (sqlite3_step(statement) == SQLITE_ROW)
                *sum += sqlite3_column_double(statement, 0);
            // A statement that has been stepped must be reset before a new key can be bound to it.
            sqlite3_reset(statement);
        }
    });
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ms;
}

double direct_postgres(const std::string& socket_folder, double* sum)
{
    // libpq reads the names and values as parallel lists, ended by a null name. A host that is a
    // folder path means a Unix socket.
    const char* keys_[] = {"host", "dbname", "user", nullptr};
    const char* values_[] = {socket_folder.c_str(), "parts", Pg_cluster::user, nullptr};
    PGconn* conn = PQconnectdbParams(keys_, values_, 0);
    const Oid int8 = 20;
    PQclear(PQprepare(conn, "direct", postgres_sql, 1, &int8));
    const std::vector<int> k = keys();
    const double ms = milliseconds([&] {
        for (int key : k) {
            const std::string text = std::to_string(key);
            // Points into text, which must live until the call returns. The null lengths and
            // formats pass the key as text and the final 0 asks for a text result, hence the
            // strtod.
            const char* value = text.c_str();
            PGresult* r = PQexecPrepared(conn, "direct", 1, &value, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                *sum += std::strtod(PQgetvalue(r, 0, 0), nullptr);
            // Each result is the caller's to free, whether the query succeeded or not.
            PQclear(r);
        }
    });
    PQfinish(conn);
    return ms;
}

bool report(const char* work, int rounds, const std::function<double(double*)>& project,
            const std::function<double(double*)>& anchor)
{
    std::vector<double> p, a, ratios;
    double project_sum = 0.0, anchor_sum = 0.0;
    for (int r = 0; r < rounds; ++r) {
        // The order swapped every round.
        double x = 0.0, y = 0.0;
        // Neither side always profits from what the other has just warmed up.
        if (r % 2 == 0) {
            x = project(&project_sum);
            y = anchor(&anchor_sum);
        } else {
            y = anchor(&anchor_sum);
            x = project(&project_sum);
        }
        p.push_back(x);
        a.push_back(y);
        // The goal is judged on the median of the ratios within each round, so it can differ from
        // the quotient of the two medians printed beside it.
        ratios.push_back(x / y);
    }
    // The sums run over all rounds. Two zeros would be equal too, but mean that nothing was found.
    if (project_sum != anchor_sum || project_sum == 0.0) {
        std::fprintf(stderr, "%s: the sides found other values (%g, %g)\n", work, project_sum, anchor_sum);
        return false;
    }
    const double ratio = median(ratios);
    const bool met = ratio <= 1.5;
    std::printf("%s\t%.2f ms\t%.2f ms\t%.2fx\t<= 1.5x\t%s\n", work, median(p), median(a), ratio, met ? "yes" : "no");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and max raises that to one round, so the medians
    // always have a value.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "dblink_bench.XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr)
        return 2;
    const std::string folder = pattern;
    // The programs it starts leave their output in the working folder.
    std::error_code moved;
    const fs::path before = fs::current_path();
    fs::current_path(folder, moved);
    ::setenv("TMPDIR", folder.c_str(), 1);
    ::setenv("HOME", folder.c_str(), 1);
    const std::string sql_file = folder + "/cells.sql";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(sql_file) << table_sql();
    bool met = true;

    std::string error;
    const std::string sqlite_folder = make_sqlite_database("parts", sql_file, &error);
    if (sqlite_folder.empty()) {
        std::fprintf(stderr, "no SQLite database: %s\n", error.c_str());
        // 2 stands for a failed setup, 1 for a missed goal.
        return 2;
    }
    char key[64];
    d23bs_db_server_key("srv", "parts", d23bs_db_kind_ingres, key);
    d23bs_db_start_server(key, "srv", d23bs_db_kind_ingres);
    d23bs_db_connect(key, "parts", "");
    // report stands before the &&, so the row is measured and printed whatever met already holds.
    met = report("10^4 cell lookups through the link, SQLite (the same prepared statement through libsqlite3)", rounds,
                 [](double* sum) { return through_link(d23bs_db_kind_ingres, sum); },
                 [&](double* sum) { return direct_sqlite(sqlite_folder + "/srv/parts.db", sum); }) &&
          met;

    if (pg_server_programs().empty()) {
        // A skipped row leaves met as it is, while a cluster that is found but fails to start
        // counts as a miss.
        std::printf("10^4 cell lookups through the link, PostgreSQL (the same prepared statement through libpq)\t-\t-\t-"
                    "\t<= 1.5x\tskipped: the PostgreSQL server programs are not installed\n");
    } else {
        Pg_cluster cluster;
        if (!cluster.start(&error) || !cluster.load("parts", sql_file, &error)) {
            std::fprintf(stderr, "no PostgreSQL cluster: %s\n", error.c_str());
            met = false;
        } else {
            cluster.write_service();
            d23bs_db_server_key("srv", "parts", d23bs_db_kind_oracle, key);
            d23bs_db_start_server(key, "srv", d23bs_db_kind_oracle);
            d23bs_db_connect(key, "parts", "");
            met = report("10^4 cell lookups through the link, PostgreSQL (the same prepared statement through libpq)",
                         rounds, [](double* sum) { return through_link(d23bs_db_kind_oracle, sum); },
                         [&](double* sum) { return direct_postgres(cluster.socket_folder(), sum); }) &&
                  met;
        }
        // Ends the link's servers while the cluster is still in scope.
        d23bs_db_end_all_servers();
    }
    d23bs_db_end_all_servers();
    std::error_code ignored;
    // Leaves the folder before deleting it. With the error codes these calls report failure
    // without throwing, so tidying up does not change the exit code.
    fs::current_path(before, ignored);
    fs::remove_all(folder, ignored);
    return met ? 0 : 1;
}
