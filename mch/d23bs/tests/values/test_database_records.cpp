// The database record and the table list: what a new record takes from the
// last dialog, their model-file and script forms, and that no password is
// ever kept, written or shown.

#include "val_fixture.h"

#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "dbm/dbm_defs.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include "basic_records/v_dynstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> texts_of(Zor_value& record)
{
    Kex_symbol_rec cell;
    record.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    std::vector<std::string> texts;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(&cell, &at); more; more = kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at->deref());
        texts.emplace_back(text != nullptr ? text : "<none>");
    }
    return texts;
}

bool read(Zor_value& record, const char* expression)
{
    Kex_symbol_rec cell;
    EXPECT_EQ(kex_evaluate_expression(expression, &cell), 0) << expression;
    return record.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex);
}

struct Remembered_reset {
    ~Remembered_reset() { d23bs_database_remembered_values() = {}; }
};

TEST(D23bs_database_records, ANewRecordTakesTheLastTypedValuesAndNoDatabase)
{
    Remembered_reset reset;
    d23bs_database_remembered& r = d23bs_database_remembered_values();
    D23bs_database_rec::set_field(r.server, "ora7");
    r.kind = 4;
    D23bs_database_rec::set_field(r.db_user, "scott");
    D23bs_database_rec made;
    EXPECT_STREQ(made.server, "ora7");
    EXPECT_EQ(made.kind, 4);
    EXPECT_STREQ(made.db_user, "scott");
    EXPECT_STREQ(made.database, "");
}

TEST(D23bs_database_records, TheScriptFormHasSevenStringsWithEmptyPasswords)
{
    val_register();
    Remembered_reset reset;
    D23bs_database_rec db;
    // A script may give passwords: they are dropped.
    ASSERT_TRUE(read(db, R"({"ing1", "ORACLE", "me", "secret1", "scott", "secret2", "parts"})"));
    EXPECT_EQ(texts_of(db), (std::vector<std::string>{"ing1", "ORACLE", "me", "", "scott", "", "parts"}));
    EXPECT_EQ(db.kind, 4);
    // Nothing of the record holds a password.
    const auto* bytes = reinterpret_cast<const char*>(&db);
    const std::string all(bytes, sizeof db);
    EXPECT_EQ(all.find("secret"), std::string::npos);

    const char* refused[] = {
        R"({"ing1", "SYBASE", "", "", "", "", "parts"})",
        R"({"ing1", "INGRES", "", "", "", "parts"})",
        R"({"ing1", "INGRES", "", "", "", "", 7})",
        R"({"abcdefghijklmnopqrstuvwxyz0123456", "INGRES", "", "", "", "", "parts"})",
    };
    for (const char* given : refused) {
        EXPECT_FALSE(read(db, given)) << given;
        EXPECT_STREQ(db.database, "parts") << given;
    }
}

TEST(D23bs_database_records, AnOlderFileWithPasswordsIsReadAndThePasswordsDropped)
{
    val_register();
    // server "s", kind 4, host user "h", host password "pw", database user
    // "u", database password "pw2", database "d".
    const std::string older = val_bytes("73 00 00 00 00 04 68 00 70 77 00 75 00 70 77 32 00 64 00");
    D23bs_database_rec db;
    ASSERT_TRUE(val_read(&db, older, false));
    EXPECT_STREQ(db.server, "s");
    EXPECT_EQ(db.kind, 4);
    EXPECT_STREQ(db.host_user, "h");
    EXPECT_STREQ(db.db_user, "u");
    EXPECT_STREQ(db.database, "d");
    // Written again, the places of the passwords are empty.
    EXPECT_EQ(val_hex(val_record(&db, false)), "73 00 00 00 00 04 68 00 00 75 00 00 64 00");
    // A string longer than its field is no record of this kind.
    D23bs_database_rec other;
    const std::string too_long = val_bytes("61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 "
                                           "61 61 61 61 61 61 61 61 00 00 00 00 03 00 00 00 00 00");
    EXPECT_FALSE(val_read(&other, too_long, false));
    EXPECT_STREQ(other.database, "");
}

TEST(D23bs_database_records, TheTableListKeepsOnlyItsNameInTheFileAndNeedsADatabaseForItsDialog)
{
    val_register();
    D23bs_tablelist list;
    EXPECT_EQ(texts_of(list), (std::vector<std::string>{"", "*"}));
    ASSERT_TRUE(read(list, R"({"bolts", "b*"})"));
    EXPECT_EQ(texts_of(list), (std::vector<std::string>{"bolts", "b*"}));
    EXPECT_FALSE(read(list, R"({"bolts"})"));

    D23bs_tablelist back;
    ASSERT_TRUE(val_read(&back, val_record(&list, true), true));
    EXPECT_STREQ(back.table_name, "bolts");
    EXPECT_STREQ(back.wildcard, "*");
    EXPECT_TRUE(static_cast<const Zor_value&>(back) == list);

    // Without a database record there is nothing to list.
    EXPECT_EQ(list.COMBINABLE_FORM(nullptr, nullptr, nullptr), nullptr);
}

// "norm" and "s" read and write a text value's text.
TEST(D23bs_database_records, ATextValueAnswersItsTextAlsoAsNormAndS)
{
    val_register();
    Kex_object_type* type = Kex_object_type::find("Basic_dynstring");
    ASSERT_NE(type, nullptr);
    Basic_dynstring text;
    text.data = "M12";
    Kex_symbol_rec object;
    object.set_object(&kex_zor_value_type, &text);
    for (const char* name : {"norm", "s"}) {
        Kex_attrib_decl* found = nullptr;
        for (Kex_attrib_decl* a = type->attribs; a != nullptr; a = a->nxt)
            if (std::strcmp(a->name, name) == 0)
                found = a;
        ASSERT_NE(found, nullptr) << name;
        Kex_symbol_rec result;
        found->attribreturn(&object, name, &result);
        EXPECT_STREQ(kex_get_string_readonly(&result), "M12") << name;
        Kex_symbol_rec given;
        ASSERT_EQ(kex_evaluate_expression("\"M16\"", &given), 0);
        found->attribset(&object, name, &given);
        EXPECT_STREQ(text.data.content(), "M16") << name;
        text.data = "M12";
    }
}

}  // namespace
