// Database files are outside data: one that is no database, a link or a
// FIFO in a database's place, names that would leave the server's folder,
// a view that never ends, and cut or changed database files are refused or
// read, never a crash or a hang. The cut and changed files are the seeds
// of the fuzz target fuzz_d23bs_dblink.

#include "db_link_fixture.h"
#include "db_hostile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Db_hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        folder_ = make_sqlite_database("parts", fixture_path("parts.sql"), &error);
        ASSERT_FALSE(folder_.empty()) << error;
    }
    void TearDown() override { d23bs_db_end_all_servers(); }
    // Connects the key of the database; the answer of the connect.
    int connect(const char* database)
    {
        char key[64];
        if (!d23bs_db_server_key("srv", database, d23bs_db_kind_ingres, key) ||
            d23bs_db_start_server(key, "srv", d23bs_db_kind_ingres) != 1)
            return -1;
        return d23bs_db_connect(key, database, "");
    }
    std::string folder_;
};

TEST_F(Db_hostile, WhatIsNoDatabaseFileIsRefused)
{
    Reports reports;
    std::ofstream(folder_ + "/srv/text.db") << "a table of bolts, typed by hand\n";
    fs::create_symlink(folder_ + "/srv/parts.db", folder_ + "/srv/linked.db");
    ASSERT_EQ(::mkfifo((folder_ + "/srv/pipe.db").c_str(), 0600), 0);
    fs::create_directory(folder_ + "/srv/folder.db");
    for (const char* database : {"text", "linked", "pipe", "folder", "absent"})
        EXPECT_EQ(connect(database), 0) << database;
    EXPECT_EQ(reports.numbers(), std::vector<int>(5, 127));

    // The server's catalogue lists only the database files themselves.
    ASSERT_EQ(connect(""), 1);
    std::vector<std::string> names;
    ASSERT_EQ(d23bs_db_select_databases("srvi", &names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"parts", "text"}));
}

TEST_F(Db_hostile, NamesThatWouldLeaveTheServersFolderAreRefused)
{
    Reports reports;
    for (const char* server : {"..", "../srv", "srv/..", ".hidden", "a b"})
        EXPECT_EQ(d23bs_db_start_server("k", server, d23bs_db_kind_ingres), 0) << server;
    EXPECT_EQ(reports.numbers(), std::vector<int>(5, 122));
    reports.clear();
    for (const char* database : {"../srv/parts", "srv/parts", ".parts"})
        EXPECT_EQ(connect(database), 0) << database;
    EXPECT_EQ(reports.numbers(), std::vector<int>(3, 122));
}

TEST_F(Db_hostile, AViewThatNeverEndsIsStoppedAtTheSitesTimeLimit)
{
    ::setenv("Tarsel_DBSeconds", "1", 1);
    d23bs_db_read_site_settings();
    ASSERT_TRUE(write_sqlite_file(folder_ + "/srv/slow.db",
                                  "CREATE TABLE n (x INTEGER, t VARCHAR(4));"
                                  "INSERT INTO n VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e'), (6, 'f');"
                                  "CREATE VIEW slow AS SELECT a.x, a.t FROM n a, n b, n c, n d, n e, n f, n g, n h, "
                                  "n i, n j, n k, n l, n m WHERE a.x + b.x + c.x + d.x + e.x + f.x + g.x + h.x + i.x + "
                                  "j.x + k.x + l.x + m.x < 0;"));
    ASSERT_EQ(connect("slow"), 1);
    Reports reports;
    const auto start = std::chrono::steady_clock::now();
    d23bs_db_rows rows;
    EXPECT_EQ(d23bs_db_select_all("srvslowi", "slow", &rows), 0);
    d23bs_db_item item;
    EXPECT_EQ(d23bs_db_select_item("srvslowi", make_request("slow", "t", "x", d23bs_db_equal, d23bs_db_integer, "1"),
                                   &item),
              0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(reports.numbers(), (std::vector<int>{67, 67}));
    ::unsetenv("Tarsel_DBSeconds");
    d23bs_db_read_site_settings();
}

// Every cut of the database file, and the file with bytes changed through
// its header and first pages, reads or is refused; what reads answers
// whole requests.
TEST_F(Db_hostile, CutAndChangedDatabaseFilesAreReadOrRefused)
{
    // Without the table whose integer is too large the whole file reads.
    ASSERT_TRUE(write_sqlite_file(folder_ + "/srv/parts.db", "DROP TABLE huge;"));
    std::ifstream in(folder_ + "/srv/parts.db", std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string file = whole.str();
    ASSERT_GT(file.size(), 4096u);
    std::vector<std::string> cases;
    for (std::size_t cut : {std::size_t{0}, std::size_t{16}, std::size_t{100}, std::size_t{4096}, file.size() / 2,
                            file.size() - 1})
        cases.push_back(file.substr(0, cut));
    for (std::size_t at = 16; at < std::min<std::size_t>(file.size(), 12288); at += 397) {
        std::string changed = file;
        changed[at] = static_cast<char>(changed[at] ^ 0x5a);
        cases.push_back(changed);
    }
    cases.push_back(file);
    const char* seeds = std::getenv("D23BS_DB_SEED_DIR");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (seeds != nullptr)
            std::ofstream(std::string(seeds) + "/seed_" + std::to_string(i), std::ios::binary) << cases[i];
        const bool read = db_hostile_run(cases[i]);
        // An empty file is an empty database; one too short to hold a
        // database header is refused. The unchanged file reads whole.
        if (i == 1 || i == 2) {
            EXPECT_FALSE(read) << "cut at " << cases[i].size();
        }
        if (i + 1 == cases.size()) {
            EXPECT_TRUE(read);
        }
    }
}

}  // namespace
