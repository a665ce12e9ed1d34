// The action "tab_db" in KEX programs run by `engine -batch`, on both
// engines: the table object is named server::database::table, takes the
// database's kind, and fails with the kind's message when its database
// does not answer; the journal of a run names no password and replays to
// the same journal in a fresh process.

#include "db_link_fixture.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tab_db_programs = Db_link_test;

std::string program(const char* kind)
{
    const std::string k = std::string("\"") + kind + "\"";
    return "t = tab_db({\"srv\", " + k + ", \"me\", \"pw1\", \"\", \"pw2\", \"parts\"}, {\"bolts\", \"*\"}, {{}})\n"
           "`[made] ` [valid(t)] ` ` [t.name] nl\n"
           "u = tab_db({\"srv\", " + k + ", \"\", \"\", \"\", \"\", \"nosuch\"}, {\"nuts\", \"*\"}, {{}})\n"
           "`[missing] ` [valid(u)] nl\n"
           "v = tab_db({\"srv\", " + k + ", \"\", \"\", \"\", \"\", \"\"}, {\"bolts\", \"*\"}, {{}})\n"
           "`[no database] ` [valid(v)] nl\n";
}

TEST_P(Tab_db_programs, ATableObjectIsNamedAfterItsServerDatabaseAndTable)
{
    const bool ingres = GetParam().kind == d23bs_db_kind_ingres;
    write_text("tab_db.kex", program(ingres ? "INGRES" : "ORACLE"));
    const char* dir = std::getenv("Tarsel_DBDir");
    const char* home = std::getenv("HOME");
    // The engine's HOME is a folder of its own: the service file is named.
    const std::vector<std::string> env = {std::string("Tarsel_DBDir=") + (dir != nullptr ? dir : ""),
                                          std::string("PGSERVICEFILE=") + (home != nullptr ? home : ".") +
                                              "/.pg_service.conf"};
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "tab_db.kex"}, env);
    EXPECT_NE(run.out.find("[made] true srv::parts::bolts\n"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.out.find("[missing] false\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(ingres ? "Can't connect to INGRES system database 'iidbdb'"
                                  : "Can't connect to specified database."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("[no database] false\n"), std::string::npos) << run.out;

    const std::string journal = read_text("j.kex");
    ASSERT_NE(journal.find("tab_db"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("pw1"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("pw2"), std::string::npos) << journal;
    const Engine_result again = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"}, env);
    EXPECT_EQ(read_text("again.kex"), journal) << again.out << again.err;
}

INSTANTIATE_TEST_SUITE_P(Engines, Tab_db_programs, ::testing::ValuesIn(db_engines()), engine_name);

}  // namespace
