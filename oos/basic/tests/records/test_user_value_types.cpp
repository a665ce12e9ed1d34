// User-defined value types: definitions made from scripts and files, the
// node they make, values with one member per definition member, the
// records of both in their versions, ".udv" files, and one node taking
// over another.

#include "rec_fixture.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_int.h"
#include "basic_records/v_udv_def.h"
#include "file_io/fil_userdefs.h"
#include "basic_records/v_udv_rec.h"
#include "basic_records/v_ud_frm_dta.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl_startup.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {
class User_value_types : public testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        model_ = dbm_new_model("udv", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // A definition of two members "a" (int) then "b" (dreal), as a script
    // group names them.
    static Kex_symbol_rec definition_group(const char* name, int32_t n, bool with_members = true)
    {
        Kex_symbol_rec group, id, text;
        kex_init_group_return(&group);
        text.set_string(name);
        kex_store_group_symbol(&group, &text);
        kex_init_group_return(&id);
        for (int32_t p : {0, 0, 0, n})
            basic_store_integer(&id, p);
        kex_store_group_symbol(&group, &id);
        if (with_members)
            for (auto [member, node] : {std::pair{"a", &n_basic_int}, std::pair{"b", &n_basic_dreal}}) {
                Kex_symbol_rec pair;
                kex_init_group_return(&pair);
                basic_store_string(&pair, member);
                basic_store_node(&pair, node);
                kex_store_group_symbol(&group, &pair);
            }
        return group;
    }
    static std::string names(const Basic_udv_def& d)
    {
        std::string s;
        for (const auto& m : d.members)
            s += std::string(m.name) + ":" + m.node->name + " ";
        return s;
    }
    static std::string names(const Basic_udv_rec& v)
    {
        std::string s;
        for (const auto& m : v.members)
            s += std::string(m.name) + ":" + m.value->get_node()->name + " ";
        return s;
    }
    // A definition of "a" and "b" on a node whose number carries no mark
    // of a user definition, so that its bare record needs no session.
    static void unmarked(Basic_udv_def* d, const char* name, int32_t index)
    {
        d->node = basic_udv_create_node(name, (n_basic.number & ~0x3fff) + 4000 + index);
        d->add_member(&n_basic_dreal, "b");
        d->add_member(&n_basic_int, "a");
    }
    static void start_interpreter()
    {
        static bool started = false;
        if (!started) {
            started = true;
            pcl_start(0, nullptr);
        }
    }
    Zor_object* model_ = nullptr;
};
}  // namespace

TEST_F(User_value_types, AScriptDefinitionWithMembersMakesTheNodeAndListsThemInReverse)
{
    Basic_udv_def d;
    Kex_symbol_rec group = definition_group("pair", 21);
    ASSERT_TRUE(d.READ_FROM_SYMBOL(&group, &dbm_read_write_for_kex));
    ASSERT_NE(d.node, nullptr);
    EXPECT_STREQ(d.node->name, "pair");
    EXPECT_TRUE(cdl_node_is_udv_node(d.node));
    EXPECT_EQ(d.node->special, n_basic_udv_rec.special);
    EXPECT_EQ(nod_find_node(d.node->number), d.node);
    EXPECT_EQ(d.node->number, glob_id_manager.make_id(0, 0, 0, 21, 255));
    EXPECT_EQ(cdl_get_values_of_application(&n_basic)->right, d.node);
    EXPECT_EQ(names(d), "b:dreal a:int ");
    // Its script form reads back in reverse again.
    Kex_symbol_rec written;
    d.WRITE_TO_SYMBOL(&written, &dbm_read_write_for_kex);
    Basic_udv_def again;
    again.node = d.node;
    ASSERT_TRUE(again.READ_FROM_SYMBOL(&written, &dbm_read_write_for_kex));
    EXPECT_EQ(names(again), "a:int b:dreal ");
    // Without a member no node is made.
    Basic_udv_def empty;
    Kex_symbol_rec bare = definition_group("none", 22, false);
    EXPECT_FALSE(empty.READ_FROM_SYMBOL(&bare, &dbm_read_write_for_kex));
    EXPECT_EQ(empty.node, nullptr);
    EXPECT_EQ(nod_find_node(glob_id_manager.make_id(0, 0, 0, 22, 255)), nullptr);
    // A member that is no pair ends the reading; those before it stay.
    Kex_symbol_rec broken = definition_group("pair", 21);
    Kex_symbol_rec five;
    five.set_integer(5);
    kex_store_group_symbol(&broken, &five);
    Basic_udv_def partly;
    partly.node = d.node;
    EXPECT_FALSE(partly.READ_FROM_SYMBOL(&broken, &dbm_read_write_for_kex));
    EXPECT_EQ(partly.members.size(), 2u);
}

// A type made from its script form is there for its values at once: its
// node carries a copy of the definition, even when a member after the
// first ones is refused.
TEST_F(User_value_types, ATypeMadeFromItsScriptFormGivesItsValuesTheirMembers)
{
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a refused member at the end" : "all members taken");
        Kex_symbol_rec group = definition_group(broken ? "partly" : "whole", broken ? 25 : 24);
        if (broken) {
            Kex_symbol_rec five;
            five.set_integer(5);
            kex_store_group_symbol(&group, &five);
        }
        Basic_udv_def d;
        EXPECT_EQ(d.READ_FROM_SYMBOL(&group, &dbm_read_write_for_kex), !broken);
        ASSERT_NE(d.node, nullptr);
        const Basic_udv_def* attached = basic_udv_definition(d.node);
        ASSERT_NE(attached, nullptr);
        EXPECT_NE(attached, &d) << "the node's own copy";
        // The type's definition lists the members in reverse of the group,
        // as the definition read does; a value of it in reverse again.
        EXPECT_EQ(names(*attached), "b:dreal a:int ");
        EXPECT_EQ(names(*attached), names(d));
        std::unique_ptr<Zor_value> made(dbm_new_value(d.node));
        auto* v = dynamic_cast<Basic_udv_rec*>(made.get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(names(*v), "a:int b:dreal ");
    }
    // A definition that had its node already leaves what the node carries.
    Kex_symbol_rec group = definition_group("whole", 24);
    Basic_udv_def again;
    again.node = nod_find_node(glob_id_manager.make_id(0, 0, 0, 24, 255));
    ASSERT_NE(again.node, nullptr);
    const Basic_udv_def* before = basic_udv_definition(again.node);
    ASSERT_TRUE(again.READ_FROM_SYMBOL(&group, &dbm_read_write_for_kex));
    EXPECT_EQ(basic_udv_definition(again.node), before);
}

TEST_F(User_value_types, AValueHasOneMemberPerDefinitionMemberAndTakesABareValueWhenItHasOne)
{
    auto* d = new Basic_udv_def;
    Kex_symbol_rec group = definition_group("values", 23);
    ASSERT_TRUE(d->READ_FROM_SYMBOL(&group, &dbm_read_write_for_kex));
    zor_node_rec* node = d->node;
    basic_udv_attach(node, d);
    std::unique_ptr<Zor_value> made(dbm_new_value(node));
    auto* v = dynamic_cast<Basic_udv_rec*>(made.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->get_node(), node);
    EXPECT_EQ(names(*v), "a:int b:dreal ");
    {
        Rec_capture out;
        EXPECT_FALSE(v->add_member("a", &n_basic_dreal));
        EXPECT_NE(out.text.find("value already defined for Basic_udv_rec"), std::string::npos);
    }
    Basic_dreal half;
    half.data = 0.5;
    EXPECT_FALSE(v->set_member("a", &half));
    EXPECT_TRUE(v->set_member("b", &half));
    EXPECT_EQ(static_cast<Basic_dreal*>(v->find_member("b"))->data, 0.5);
    // A group that names one member leaves the other alone; a member of
    // another type is refused with its diagnostic.
    Kex_symbol_rec cell, triple, seven;
    kex_init_group_return(&cell);
    kex_init_group_return(&triple);
    basic_store_string(&triple, "a");
    basic_store_node(&triple, &n_basic_int);
    seven.set_integer(7);
    kex_store_group_symbol(&triple, &seven);
    kex_store_group_symbol(&cell, &triple);
    ASSERT_TRUE(v->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(static_cast<Basic_int*>(v->find_member("a"))->data, 7);
    EXPECT_EQ(static_cast<Basic_dreal*>(v->find_member("b"))->data, 0.5);
    Kex_symbol_rec wrong, triple2;
    kex_init_group_return(&wrong);
    kex_init_group_return(&triple2);
    basic_store_string(&triple2, "b");
    basic_store_node(&triple2, &n_basic_int);
    kex_store_group_symbol(&triple2, &seven);
    kex_store_group_symbol(&wrong, &triple2);
    {
        Rec_capture out;
        EXPECT_FALSE(v->READ_FROM_SYMBOL(&wrong, &dbm_read_write_for_kex));
        EXPECT_NE(out.text.find("Basic_udv_rec::read_from_symbol: wrong type name \n"), std::string::npos) << out.text;
    }
    // A value of one member takes a bare value.
    Basic_udv_rec single(node);
    single.members.pop_back();
    ASSERT_EQ(single.members.size(), 1u);
    EXPECT_TRUE(single.READ_FROM_SYMBOL(&seven, &dbm_read_write_for_kex));
    EXPECT_EQ(static_cast<Basic_int*>(single.find_member("a"))->data, 7);
    {
        Rec_capture out;
        EXPECT_FALSE(v->READ_FROM_SYMBOL(&seven, &dbm_read_write_for_kex));
        EXPECT_NE(out.text.find("Basic_udv_rec::read_from_symbol: not a group \n"), std::string::npos);
    }
}

TEST_F(User_value_types, ADefinitionRecordReadsBackInEveryVersionAndItsNodeOwnsWhatIsHungOnIt)
{
    Basic_udv_def d;
    unmarked(&d, "record", 1);
    d.form_text = "abc";
    for (bool lsb : {false, true}) {
        const std::string v2 = rec_record(&d, lsb);
        // The internal mark, the text's version, its length and bytes.
        ASSERT_GE(v2.size(), 10u);
        EXPECT_EQ(rec_hex(v2.substr(0, 9)), lsb ? "01 00 03 00 00 00 61 62 63" : "01 00 00 00 00 03 61 62 63");
        const std::string rest = v2.substr(9);
        const std::string v1 = std::string("\x01\x00", 2) + std::string("abc") + '\0' + rest;
        for (auto [version, bytes] : {std::pair{2, v2}, std::pair{1, v1}, std::pair{0, rest}}) {
            SCOPED_TRACE(version);
            auto back = std::make_unique<Basic_udv_def>();
            ASSERT_TRUE(rec_read(back.get(), bytes, version, lsb));
            EXPECT_EQ(back->node, d.node);
            EXPECT_EQ(names(*back), "b:dreal a:int ");
            Basic_udv_def* hung = basic_udv_definition(d.node);
            if (version == 0)
                continue;
            ASSERT_NE(hung, nullptr);
            EXPECT_NE(hung, back.get());
            back.reset();
            // What the node holds outlives the value that was read.
            EXPECT_STREQ(hung->form_text, "abc");
            EXPECT_EQ(hung->members.size(), 2u);
        }
    }
    Basic_udv_def unknown;
    EXPECT_FALSE(rec_read(&unknown, rec_record(&d, false), 3, false));
}

TEST_F(User_value_types, AValueRecordReadsBackAndAStoredMemberItLacksEndsTheRead)
{
    auto* d = new Basic_udv_def;
    unmarked(d, "stored", 2);
    zor_node_rec* node = d->node;
    basic_udv_attach(node, d);
    Basic_udv_rec v(node);
    static_cast<Basic_int*>(v.find_member("a"))->data = 9;
    static_cast<Basic_dreal*>(v.find_member("b"))->data = 1.5;
    for (bool lsb : {false, true}) {
        const std::string bytes = rec_record(&v, lsb);
        Basic_udv_rec back(node);
        ASSERT_TRUE(rec_read(&back, bytes, 0, lsb));
        EXPECT_EQ(static_cast<Basic_int*>(back.find_member("a"))->data, 9);
        EXPECT_EQ(static_cast<Basic_dreal*>(back.find_member("b"))->data, 1.5);
        EXPECT_EQ(rec_hex(rec_record(&back, lsb)), rec_hex(bytes));
        Basic_udv_rec fewer(node);
        fewer.members.erase(fewer.members.begin());
        EXPECT_FALSE(rec_read(&fewer, bytes, 0, lsb));
        EXPECT_FALSE(rec_read(&back, bytes, 1, lsb));
    }
}

TEST_F(User_value_types, AUdvFileHoldsTheDefinitionAndReadingItHangsItOnItsNode)
{
    auto* d = new Basic_udv_def;
    Kex_symbol_rec group = definition_group("filed", 26);
    ASSERT_TRUE(d->READ_FROM_SYMBOL(&group, &dbm_read_write_for_kex));
    zor_node_rec* node = d->node;
    basic_udv_attach(node, d);
    {
        udv_model_output_class out(d, "filed.udv");
        out.write_contents();
        ASSERT_TRUE(out.finish());
    }
    EXPECT_NE(std::string(d->file_name).find("filed.udv"), std::string::npos);
    basic_udv_attach(node, nullptr);
    EXPECT_EQ(basic_udv_definition(node), nullptr);
    // The file layer's reader hands the body to the module's file side.
    udv_model_input_class in("filed.udv", false);
    ASSERT_TRUE(in.ok());
    in.read(true, false);
    EXPECT_EQ(in.node(), node);
    const Basic_udv_def* read = basic_udv_definition(node);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(std::string(read->file_name).find("filed.udv"), std::string::npos);
    EXPECT_EQ(names(*read), "a:int b:dreal ");
    // The object system's load reads it through the module's file side.
    basic_udv_attach(node, nullptr);
    EXPECT_EQ(dbm_load_udv_file("filed.udv", false), node);
    const Basic_udv_def* loaded = basic_udv_definition(node);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(std::string(loaded->file_name).find("filed.udv"), std::string::npos);
    EXPECT_EQ(names(*loaded), "a:int b:dreal ");
}

TEST_F(User_value_types, ANodeTakenOverKeepsItsRecordAndItsPlaceWithTheNewData)
{
    zor_node_rec* old_node = basic_udv_create_node("old", glob_id_manager.make_id(0, 0, 0, 27, 255));
    ASSERT_NE(old_node, nullptr);
    zor_node_rec* after_old = old_node->right;
    Basic_udv_def d;
    d.node = basic_udv_create_node("new", glob_id_manager.make_id(0, 0, 0, 28, 255));
    const int32_t new_number = d.node->number, old_number = old_node->number;
    d.take_over_node(old_node);
    EXPECT_EQ(d.node, old_node);
    EXPECT_STREQ(old_node->name, "new");
    EXPECT_EQ(old_node->number, new_number);
    EXPECT_EQ(nod_find_node(new_number), old_node);
    EXPECT_EQ(nod_find_node(old_number), nullptr);
    // The new record left the list: the old one follows the first value
    // node as before and keeps its successor.
    EXPECT_EQ(cdl_get_values_of_application(&n_basic)->right, old_node);
    EXPECT_EQ(old_node->right, after_old);
}

TEST_F(User_value_types, AModelsInternalDefinitionOfAnExternalTypeIsReportedAndTheTypeKept)
{
    auto* external = new Basic_udv_def;
    unmarked(external, "shared", 3);
    zor_node_rec* node = external->node;
    external->file_name = "/defs/shared.udv";
    basic_udv_attach(node, external);
    Basic_udv_def internal;
    internal.node = node;
    internal.add_member(&n_basic_int, "c");
    const std::string bytes = rec_record(&internal, false);
    Basic_udv_def back;
    Rec_capture out;
    ASSERT_TRUE(rec_read(&back, bytes, 2, false));
    EXPECT_NE(out.text.find("External UDV definition  'shared'  overrides the internal definition"),
              std::string::npos)
        << out.text;
    EXPECT_EQ(back.node, node);
    EXPECT_EQ(basic_udv_definition(node), external);
    EXPECT_EQ(basic_udv_definition(node)->members.size(), 2u);
}

TEST_F(User_value_types, TheFormProgramReplacesItsWholeFileOnlyWhenAllowedAndAFileWithoutTextStays)
{
    auto read = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string longer = "// an older, longer form program\nf = FormDialog(100, 100)\n";
    Basic_udv_def d;
    d.file_name = "form.udv";
    EXPECT_EQ(basic_udv_form_file(d), "form.kex");
    std::ofstream("form.kex") << longer;
    // Without a text of its own the program in the file stays.
    EXPECT_TRUE(d.write_form_file(true));
    EXPECT_EQ(read("form.kex"), longer);
    d.form_text = "f = 1\n";
    EXPECT_FALSE(d.write_form_file(false));
    EXPECT_EQ(read("form.kex"), longer);
    EXPECT_EQ(std::string(d.form_text.content()), "f = 1\n");
    // The shorter text leaves nothing of the longer program behind, and
    // lives in the file from then on.
    EXPECT_TRUE(d.write_form_file(true));
    EXPECT_EQ(read("form.kex"), "f = 1\n");
    EXPECT_TRUE(d.form_text.is_empty());
    // An internal definition has no file for its program.
    Basic_udv_def internal;
    internal.form_text = "f = 2\n";
    EXPECT_FALSE(internal.write_form_file(true));
}

// The edit event edits a value type's form program with the installation's
// edit script: a type of a model through a private file whose edited text
// it takes back, a filed type in the program's file beside it (its pending
// text written there first); without the script nothing changes and the
// event tells so.
TEST_F(User_value_types, TheEditEventEditsTheFormProgramInItsFileOrInTheTypesText)
{
    start_interpreter();
    const std::string before = fut_get_install_dir() != nullptr ? fut_get_install_dir() : "";
    const std::filesystem::path install = std::filesystem::current_path() / "edit_install";
    std::filesystem::remove_all(install);
    std::filesystem::create_directories(install / "basic/kex");
    std::filesystem::create_directories("edit_tmp");
    ::setenv("TMPDIR", "edit_tmp", 1);
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto edit = [](Basic_udv_def* d) {
        std::unique_ptr<Zor_event> event(dbm_new_event(&n_basic_edit_KEX_file_even));
        auto* data = dynamic_cast<Basic_ud_frm_dta*>(event->get_value());
        data->definition = d;
        event->EXECUTE();
        const bool ok = data->event_ok;
        if (event->get_value() != data)
            delete data;
        return ok;
    };
    Basic_udv_def d;
    unmarked(&d, "edited", 50);
    fut_set_install_dir(install.c_str());
    d.form_text = "f = 1\n";
    EXPECT_FALSE(edit(&d)) << "no edit script installed";
    EXPECT_EQ(std::string(d.form_text.content()), "f = 1\n");

    std::ofstream((install / "basic/kex/edit.kex").string()) << "file kex_arg_1 append\n`// edited` nl\nfile <screen>\n";
    EXPECT_TRUE(edit(&d));
    EXPECT_EQ(std::string(d.form_text.content()), "f = 1\n// edited\n");
    EXPECT_TRUE(std::filesystem::is_empty("edit_tmp")) << "the private file stays";

    d.file_name = "edited.udv";
    std::ofstream("edited.kex") << "f = 0\n";
    d.form_text = "f = 2\n";
    EXPECT_TRUE(edit(&d));
    EXPECT_EQ(read("edited.kex"), "f = 2\n// edited\n");
    EXPECT_TRUE(d.form_text.is_empty());
    ::unsetenv("TMPDIR");
    fut_set_install_dir(before.c_str());
}

// The program that builds a value's form: an internal type's is generated
// into its form text the first time and taken from there afterwards; an
// external type's is generated into the file beside its ".udv" file once
// and read from there. A temporary file goes with the program record.
TEST_F(User_value_types, TheFormProgramOfAValueIsGeneratedOnceAndThenKept)
{
    start_interpreter();
    const std::string before = fut_get_install_dir() != nullptr ? fut_get_install_dir() : "";
    const std::filesystem::path install = std::filesystem::current_path() / "form_install";
    std::filesystem::remove_all(install);
    std::filesystem::remove_all("form_tmp");
    std::filesystem::remove("runs.txt");
    std::filesystem::remove("gauge.kex");
    std::filesystem::create_directories(install / "basic/kex");
    std::filesystem::create_directories("form_tmp");
    ::setenv("TMPDIR", "form_tmp", 1);
    fut_set_install_dir(install.c_str());
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Basic_udv_def d;
    unmarked(&d, "gauge", 51);
    {
        Basic_udv_form_program none;
        EXPECT_FALSE(basic_udv_form_program(d, &none)) << "no generator installed";
    }
    EXPECT_TRUE(std::filesystem::is_empty("form_tmp"));
    EXPECT_TRUE(d.form_text.is_empty());

    // A generator that tells each run in "runs.txt".
    std::ofstream((install / "basic/kex/udv_def.kex").string())
        << "file kex_arg_1 overwrite\n`// form of ` [this_value_node.name] nl\nfile <screen>\n"
           "file \"runs.txt\" append\n`run` nl\nfile <screen>\n";
    const std::string generated = "// form of gauge\n";
    for (int ask = 1; ask <= 2; ++ask) {
        Basic_udv_form_program program;
        ASSERT_TRUE(basic_udv_form_program(d, &program)) << ask;
        EXPECT_TRUE(program.temporary);
        EXPECT_EQ(read(program.path), generated) << ask;
        EXPECT_EQ(std::string(d.form_text.content()), generated) << ask;
        EXPECT_EQ(read("runs.txt"), "run\n") << "the generator ran again at ask " << ask;
    }
    EXPECT_TRUE(std::filesystem::is_empty("form_tmp")) << "the temporary files stay";

    d.form_text = "";
    d.file_name = "gauge.udv";
    for (int ask = 1; ask <= 2; ++ask) {
        Basic_udv_form_program program;
        ASSERT_TRUE(basic_udv_form_program(d, &program)) << ask;
        EXPECT_FALSE(program.temporary);
        EXPECT_EQ(program.path, "gauge.kex");
        EXPECT_EQ(read("gauge.kex"), generated) << ask;
        EXPECT_EQ(read("runs.txt"), "run\nrun\n") << "runs at ask " << ask;
    }
    EXPECT_TRUE(std::filesystem::exists("gauge.kex")) << "the type's own file stays";
    ::unsetenv("TMPDIR");
    fut_set_install_dir(before.c_str());
}
