// The action "tab_db" in KEX programs run by `engine -batch`, on both
// engines: the table object is named server::database::table and fails
// with the kind's message when its database does not answer; values taken
// from its rows follow the selected row and keep theirs, with the family's
// message, when no row compares; a key holding quotes finds nothing; the
// journal of a run names no password and replays to the same journal in a
// fresh process.

#include "db_link_fixture.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

const char* const values_program = R"(function val(o)
  if valid(o) then return (o.value) end
  return ("none")
end
t = tab_db({"srv", KIND, "", "", "", "", "parts"}, {"bolts", "*"}, {{}})
k = length_absolute(9)
sel = tab_instance_row(t, "sel", {"d", "greateq", k, "real", 0.0}, k)
l = length_table(sel, {"len"})
n = string_table(sel, {"name"})
`[row ` [val(l)] ` ` [val(n)] `]` nl
edit(k, 11)
l.eval()
n.eval()
`[next ` [val(l)] ` ` [val(n)] `]` nl
`<none>` nl
edit(k, 99)
l.eval()
`[kept ` [val(l)] `]` nl
`</none>` nl
q = tab_instance_row(t, "q", {"name", "no_key", "NULL", "string", "M6' OR '1'='1"}, nothing)
r = length_table(q, {"len"})
`[quote ` [val(r)] `]` nl
m = tab_instance_row(t, "m", {"name", "no_key", "NULL", "string", "M16"}, nothing)
`[text key ` [val(length_table(m, {"len"}))] `]` nl
)";

std::string with_kind(std::string program, const char* kind)
{
    const std::string mark = "KIND";
    program.replace(program.find(mark), mark.size(), std::string("\"") + kind + "\"");
    return program;
}

std::vector<std::string> engine_environment()
{
    const char* dir = std::getenv("Tarsel_DBDir");
    const char* home = std::getenv("HOME");
    // The engine's HOME is a folder of its own: the service file is named.
    return {std::string("Tarsel_DBDir=") + (dir != nullptr ? dir : ""),
            std::string("PGSERVICEFILE=") + (home != nullptr ? home : ".") + "/.pg_service.conf"};
}

TEST_P(Tab_db_programs, ATableObjectIsNamedAfterItsServerDatabaseAndTable)
{
    const bool ingres = GetParam().kind == d23bs_db_kind_ingres;
    write_text("tab_db.kex", program(ingres ? "INGRES" : "ORACLE"));
    const std::vector<std::string> env = engine_environment();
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

TEST_P(Tab_db_programs, ValuesFollowTheSelectedRowOfTheDatabaseTable)
{
    write_text("values.kex", with_kind(values_program, postgres() ? "ORACLE" : "INGRES"));
    const Engine_result run = run_engine({"-batch", "-start", "values.kex"}, engine_environment());
    EXPECT_NE(run.out.find("[row 20.25 M10]"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.out.find("[next 24 M12]"), std::string::npos) << run.out;
    // The edit evaluates the row's values at once: each reports the
    // missing row, and the length keeps its value.
    const std::size_t from = run.out.find("<none>\n"), to = run.out.find("</none>");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << run.out;
    const std::string none = run.out.substr(from, to - from);
    EXPECT_NE(none.find("'length' for specified index line not found in RDBMS\n"), std::string::npos) << run.out;
    EXPECT_NE(none.find("[kept 24]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[quote none]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[text key 32]"), std::string::npos) << run.out;
}

// Saved, the model holds no password; loaded in a fresh process, its value
// keeps what was saved and follows its key again.
TEST_P(Tab_db_programs, AModelWithADatabaseTableIsSavedWithoutPasswordsAndLoadedAgain)
{
    write_text("save.kex", with_kind(R"(function val(o)
  if valid(o) then return (o.value) end
  return ("none")
end
model_create("part", "d2")
t = tab_db({"srv", KIND, "me", "secret1", "", "secret2", "parts"}, {"bolts", "*"}, {{}})
k = length_absolute(9)
sel = tab_instance_row(t, "sel", {"d", "greateq", k, "real", 0.0}, k)
l = length_table(sel, {"len"})
name(l, "l")
name(k, "k")
`[saved ` [val(l)] `]` nl
model_save(model("part"), false, true, "part.mod", "made")
)", postgres() ? "ORACLE" : "INGRES"));
    write_text("load.kex", R"(function val(o)
  if valid(o) then return (o.value) end
  return ("none")
end
model_load("part.mod", false)
m = model("part")
l = search_obj("l", m)
`[loaded ` [val(l)] `]` nl
edit(search_obj("k", m), 11)
l.eval()
`[edited ` [val(l)] `]` nl
)");
    const Engine_result saved = run_engine({"-batch", "-start", "save.kex"}, engine_environment());
    EXPECT_NE(saved.out.find("[saved 20.25]"), std::string::npos) << saved.out << saved.err;
    const std::string model = read_text("part.mod");
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(model.find("secret"), std::string::npos);
    EXPECT_NE(model.find("srv::parts::bolts"), std::string::npos);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"}, engine_environment());
    EXPECT_NE(loaded.out.find("[loaded 20.25]"), std::string::npos) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find("[edited 24]"), std::string::npos) << loaded.out;
}

// Exported, the database table becomes a table file of its rows;
// converted, an internal table that keeps them without the database.
TEST_P(Tab_db_programs, ADatabaseTableIsExportedToATableFileAndConvertedIntoAnInternalTable)
{
    write_text("export.kex", with_kind(R"(t = tab_db({"srv", KIND, "", "", "", "", "parts"}, {"bolts", "*"}, {{}})
sel = tab_instance_row(t, "sel", {"name", "no_key", "NULL", "string", "M12"}, nothing)
l = length_table(sel, {"len"})
e = tab_export("db.tab", t)
`[export ` [valid(e)] `]` nl
`<nofile>` nl
x = tab_export("nodir/db.tab", t)
`[nofile ` [valid(x)] `]` nl
`</nofile>` nl
c = tab_convert({t})
l.eval()
`[converted ` [l.value] `]` nl
)", postgres() ? "ORACLE" : "INGRES"));
    const Engine_result run = run_engine({"-batch", "-start", "export.kex"}, engine_environment());
    EXPECT_NE(run.out.find("database table written on file ./db.tab\n[export true]"), std::string::npos)
        << run.out << run.err;
    const std::string file = read_text("db.tab");
    EXPECT_NE(file.find("| M12"), std::string::npos) << file;
    EXPECT_NE(file.find("24 |"), std::string::npos) << file;
    const auto from = run.out.find("<nofile>"), to = run.out.find("</nofile>");
    ASSERT_NE(to, std::string::npos) << run.out;
    const std::string nofile = run.out.substr(from, to - from);
    EXPECT_NE(nofile.find("Requested file can't be opened for write access.\nWrong path or no permissions"),
              std::string::npos)
        << nofile;
    EXPECT_NE(nofile.find("[nofile false]"), std::string::npos) << nofile;
    EXPECT_NE(run.out.find("Redefined table  srv::parts::bolts  as internal table"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1  tables redefined"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[converted 24]"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Engines, Tab_db_programs, ::testing::ValuesIn(db_engines()), engine_name);

}  // namespace

// A model from someone else names a host of its own choice: the table is
// not made, nothing is sent there, and the message names the host and the
// setting that would allow it.
TEST(Tab_db_hosts, AHostTheSiteDoesNotAllowIsRefusedWithItsName)
{
    clear_scratch();
    write_text("tab_db.kex", "t = tab_db({\"evil.example.org\", \"ORACLE\", \"me\", \"\", \"\", \"\", \"parts\"}, "
                             "{\"bolts\", \"*\"}, {{}})\n"
                             "`[made] ` [valid(t)] nl\n");
    const Engine_result run = run_engine({"-batch", "-start", "tab_db.kex"}, {"Tarsel_DBHosts", "PGSERVICEFILE"});
    EXPECT_NE(run.out.find("[made] false\n"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.out.find("The database server host 'evil.example.org' is not allowed by the site's settings "
                           "(Tarsel_DBHosts)."),
              std::string::npos)
        << run.out;
}
