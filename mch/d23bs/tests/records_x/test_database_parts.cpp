// The database record's part and the table list's part on the test X
// servers, on an SQLite database of the case: connecting lists the
// server's databases, choosing one connects to it, the kind's toggles
// follow the record, the table list filters its database's tables, and
// confirming posts the working copy while the record stays as it was.

#include "parts_fixture.h"

#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "d23bs_dblink/d23bs_dblink.h"

#include "runtime/mes.h"

#include <sqlite3.h>

#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The visualiser is a plain function without user data, so the numbers go through this one shared
// list. It outlives a case, which is why SetUp empties it.
std::vector<int>& reported()
{
    static std::vector<int> numbers;
    return numbers;
}
// Takes the signature that mes_set_visualiser expects and keeps just the number; the texts are
// dropped, so the cases compare message numbers and not wording.
void collect(Zor_application*, int number, int, const char*, const char*) { reported().push_back(number); }

// Adds to the records' fixture a server folder "srv" holding one database file, parts.db, and
// sends the program's messages to reported() while a case runs.
class D23bs_database_parts : public D23bs_record_parts {
protected:
    void SetUp() override
    {
        D23bs_record_parts::SetUp();
        // A skip or a fatal failure in the base's SetUp ends just that function, so it has to be
        // asked for here. previous_ then stays null, which tells TearDown that no visualiser was
        // replaced.
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/databases";
        std::filesystem::create_directories(folder + "/srv");
        // A file left by an earlier case or run would make CREATE TABLE fail; removing a file that
        // is not there is no error.
        std::filesystem::remove(folder + "/srv/parts.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/srv/parts.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE bolts (d INTEGER, name VARCHAR(10));"
                               "CREATE TABLE nuts (d INTEGER);"
                               "CREATE VIEW big_bolts AS SELECT d FROM bolts;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        ::setenv("Tarsel_DBDir", folder.c_str(), 1);
        // Has to follow the setting of Tarsel_DBDir: the server name "srv" then stands for the
        // folder of that name below it.
        d23bs_db_read_site_settings();
        reported().clear();
        previous_ = mes_set_visualiser(&collect);
    }
    // Googletest runs this after a skipped or failed SetUp as well, hence the check of previous_
    // before anything is put back.
    void TearDown() override
    {
        if (previous_ != nullptr)
            mes_set_visualiser(previous_);
        // Connections and remembered values belong to the process and not to the case. Without
        // these two lines the next case could start connected, and its new record would begin with
        // the server and kind typed here.
        d23bs_db_end_all_servers();
        d23bs_database_remembered_values() = {};
        D23bs_record_parts::TearDown();
    }
    // The value's part, when it is the one of that name.
    Widget part_of(Zor_value& value, const char* name)
    {
        // Builds the part in the fixture's area with ok_ as its confirming button. A missing part
        // and one of another name both give null, so one ASSERT_NE in the case covers both.
        auto* part = static_cast<Widget>(value.COMBINABLE_FORM(area_, ok_, nullptr));
        return part != nullptr && std::strcmp(XtName(part), name) == 0 ? part : nullptr;
    }
    message_visualiser previous_ = nullptr;
};

// A record of the server "srv" (kind 3) and the database.
D23bs_database_rec* of_server(D23bs_database_rec* db, const char* database)
{
    // Fills the record in place and hands back the same pointer, so that the call can stand inside
    // another one. An empty database name means that none is chosen yet.
    D23bs_database_rec::set_field(db->server, "srv");
    db->kind = d23bs_db_kind_ingres;
    D23bs_database_rec::set_field(db->database, database);
    return db;
}

TEST_P(D23bs_database_parts, ConnectingListsTheDatabasesAndChoosingOneConnectsToIt)
{
    D23bs_database_rec db;
    Widget part = part_of(*of_server(&db, ""), "database");
    ASSERT_NE(part, nullptr);
    Widget ingres = XtNameToWidget(part, "db_type.db_ingres");
    Widget oracle = XtNameToWidget(part, "db_type.db_oracle");
    Widget user_row = XtNameToWidget(part, "db_oracle_add_user");
    Widget server = XtNameToWidget(part, "db_server.db_server_name");
    Widget connect = XtNameToWidget(part, "db_server.db_server_text");
    // The "*" skips the widgets that lie between the frame and the list, while a "." in the other
    // paths stands for a direct child.
    Widget names = XtNameToWidget(part, "db_names.*db_names_list");
    ASSERT_TRUE(ingres && oracle && user_row && server && connect && names);
    // No field of the part takes a password.
    EXPECT_EQ(XtNameToWidget(part, "*host_password"), nullptr);
    EXPECT_EQ(XtNameToWidget(part, "*db_password"), nullptr);
    EXPECT_TRUE(XmToggleButtonGetState(ingres));
    EXPECT_FALSE(XmToggleButtonGetState(oracle));
    // The embedded engine of kind 3 takes no user.
    EXPECT_FALSE(XtIsSensitive(user_row));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(names); }));

    // The record names no database, so this fills the list: parts.db in the server's folder
    // appears as "parts", without its ending.
    activate(connect);
    EXPECT_EQ(list_items(names), std::vector<std::string>{"parts"});
    // List positions count from 1, and the last argument True makes the list call its selection
    // callback, which does the connecting.
    XmListSelectPos(names, 1, True);
    // The connection is known by the server's and the database's name joined, "srv" and "parts",
    // with "i" after them.
    EXPECT_TRUE(d23bs_db_is_connected("srvpartsi"));
    EXPECT_TRUE(reported().empty());

    std::unique_ptr<Zor_value> posted = confirmed<D23bs_database_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_database_rec*>(posted.get());
    EXPECT_STREQ(chosen->server, "srv");
    EXPECT_STREQ(chosen->database, "parts");
    EXPECT_EQ(chosen->kind, d23bs_db_kind_ingres);
    // The choice went into the part's working copy, so the record it was built from still names no
    // database.
    EXPECT_STREQ(db.database, "");

    // The other kind empties the list; what is typed is remembered for the
    // next new record.
    XmToggleButtonSetState(oracle, True, True);
    EXPECT_TRUE(list_items(names).empty());
    EXPECT_TRUE(XtIsSensitive(user_row));
    XmTextFieldSetString(server, const_cast<char*>("other"));
    // Has to be constructed after the typing: a new record takes the remembered server and kind at
    // that moment, but not the database name.
    D23bs_database_rec next;
    EXPECT_STREQ(next.server, "other");
    EXPECT_EQ(next.kind, d23bs_db_kind_oracle);
    EXPECT_STREQ(next.database, "");
}

TEST_P(D23bs_database_parts, AnEmptyServerOrAnUnknownOneIsReported)
{
    D23bs_database_rec db;
    Widget part = part_of(*of_server(&db, ""), "database");
    ASSERT_NE(part, nullptr);
    // Replaces the "srv" that the part took from the record, so the connect button works on what
    // the field holds and not on the record.
    XmTextFieldSetString(XtNameToWidget(part, "db_server.db_server_name"), const_cast<char*>(""));
    Widget connect = XtNameToWidget(part, "db_server.db_server_text");
    activate(connect);
    EXPECT_EQ(reported(), std::vector<int>{55});
    // Emptied so that the second attempt is judged by its own messages.
    reported().clear();
    XmTextFieldSetString(XtNameToWidget(part, "db_server.db_server_name"), const_cast<char*>("nosuch"));
    activate(connect);
    // Fatal, because back() on an empty vector is undefined. Other messages may come before 59, so
    // just the last one is compared.
    ASSERT_FALSE(reported().empty());
    EXPECT_EQ(reported().back(), 59);
    EXPECT_TRUE(list_items(XtNameToWidget(part, "db_names.*db_names_list")).empty());
}

TEST_P(D23bs_database_parts, TheTableListFiltersTheTablesOfItsDatabase)
{
    D23bs_database_rec db;
    D23bs_tablelist list;
    // Without a database there is nothing to list, and the record gives no part at all.
    EXPECT_EQ(list.COMBINABLE_FORM(area_, ok_, nullptr), nullptr);
    list.database = of_server(&db, "parts");
    std::snprintf(list.table_name, sizeof list.table_name, "nuts");
    Widget part = part_of(list, "db_tables");
    ASSERT_NE(part, nullptr);
    Widget tables = XtNameToWidget(part, "*db_tables_list");
    Widget wildcard = XtNameToWidget(part, "db_restrict.db_wildcard");
    Widget filter = XtNameToWidget(part, "db_restrict.db_filter");
    ASSERT_TRUE(tables && wildcard && filter);
    // Views are listed with the tables and the names are sorted: big_bolts was created last and
    // comes first.
    EXPECT_EQ(list_items(tables), (std::vector<std::string>{"big_bolts", "bolts", "nuts"}));
    // The record's own table "nuts" is the third item, counted from 1.
    EXPECT_EQ(selected(tables), std::vector<int>{3});
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(tables); }));

    XmTextFieldSetString(wildcard, const_cast<char*>("b*"));
    activate(filter);
    // "b*" keeps big_bolts and bolts and drops nuts, so position 2 below is now "bolts".
    EXPECT_EQ(list_items(tables), (std::vector<std::string>{"big_bolts", "bolts"}));
    XmListSelectPos(tables, 2, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_tablelist>();
    ASSERT_NE(posted, nullptr);
    EXPECT_STREQ(static_cast<D23bs_tablelist*>(posted.get())->table_name, "bolts");
    // The pattern travels with the posted copy along with the chosen table.
    EXPECT_STREQ(static_cast<D23bs_tablelist*>(posted.get())->wildcard, "b*");
    EXPECT_STREQ(list.table_name, "nuts");
    EXPECT_TRUE(reported().empty());
}

// Runs each case of this fixture twice, with the parameter 8 and 24, and ends the test names in
// "depth8" and "depth24".
INSTANTIATE_TEST_SUITE_P(Depths, D23bs_database_parts, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
