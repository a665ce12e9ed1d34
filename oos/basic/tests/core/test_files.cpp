// The module's side of model files and of the type locator: enumeration
// values stored by their node numbers, and the user-definition files the
// module ships found by the ids of their definitions.

#include "bas_fixture.h"
#include "model_files.h"

#include "basic_core/o_group.h"
#include "basic_core/s_application.h"
#include "basic_core/s_config_lists.h"
#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/zor_dynstring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Gives each test a registered module, a temporary directory of its own and a new model whose
// basket is active. The tests put values into that model, write it with save or with a writer of
// their own, read the file into a second model and compare values or raw bytes. The nodes,
// configuration lists and system settings they touch are global, not part of the model, so a
// change to them outlasts the test unless it is undone there.
class Basic_files : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X's in place, so dir_ is built with them first and holds the
        // real name only after the call.
        dir_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/basXXXXXX";
        ASSERT_NE(::mkdtemp(dir_.data()), nullptr);
        // This has to follow mkdtemp, since before it dir_ still names the unfilled pattern.
        fut_config_dir_user = dir_.c_str();
        fut_batch = true;
        fil_connect_object_system();
        fil_set_build_date("100824");
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    void TearDown() override
    {
        // The quotes keep a TMPDIR with blanks in it one argument. The whole directory goes, so a
        // test need not delete the files it wrote.
        const std::string command = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }

    // Uses the same blob type node as load, so a file written here is read back as the same kind.
    bool save(Zor_basket_rec* basket, const std::string& file)
    {
        return zor_test_save_model(&n_basic_zor_blob_type_enum_model, basket, file);
    }
    // The outcome arrives in ok, apart from the returned object; the tests assert it before they
    // touch what was loaded.
    Zor_object* load(const std::string& file, bool* ok)
    {
        return zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, false, ok);
    }
    static std::string bytes(const std::string& file) { return zor_test_file_bytes(file); }

    std::string dir_;
    Zor_object* model_ = nullptr;
};

}  // namespace

TEST_F(Basic_files, EnumerationValuesAreStoredByNodeNumberAndReadBackTheSameBytes)
{
    // The model's defaults of enumeration parameters. d2_and_struct is the
    // second field of vp_scheme, but its number, 17670, comes after that of
    // the third (d3, 17666).
    const struct {
        zor_node_rec* par;
        zor_node_rec* field;
    } chosen[] = {
        {&n_basic_model_create_vp_scheme, &n_basic_vp_scheme_d2_and_struct},
        {&n_basic_layer_delete_mode, &n_basic_delete_enum_move_with_substruc},
        {&n_basic_config_save_udx, &n_basic_config_udx_internal_udx_too},
    };
    // Each parameter is first marked as one that may have a default in the model. The default then
    // goes into the user record of the model that is saved next.
    for (const auto& c : chosen) {
        dbm_node_set_attribute(c.par, att_par_model_optional, true);
        dbm_add_optional_enum(c.par, c.field, dbm_optional_level_model, model_->get_user_rec());
    }
    // The round trip is save, load, save. Equal bytes in the second file show that the load lost
    // nothing and that the writer's order does not depend on how the model came about.
    ASSERT_TRUE(save(model_->get_user_rec(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    // The search runs in the loaded model's user record, so a match can only come from the file
    // and not from the defaults set above.
    for (const auto& c : chosen)
        EXPECT_EQ(dbm_find_optional_enum(dbm_optional_level_model, c.par, loaded->get_user_rec()), c.field)
            << dbm_node_name(c.par);
    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(bytes(path("b.mod")), bytes(path("a.mod")));
    // The file holds the field's number, not its place in the enumeration.
    const std::string stored = bytes(path("a.mod"));
    // Tells whether the file has a 32-bit word whose low 28 bits are low28. Each byte offset is
    // tried in both byte orders, so neither alignment nor the file's order needs to be known. The
    // top four bits are masked off: 17670 is 0x4506, and the bytes D0 00 45 06 give 0xD0004506,
    // which matches once the D is dropped.
    const auto has_word = [&](uint32_t low28) {
        // Adding 4 to i, rather than taking 4 from the unsigned size, keeps the bound right for a
        // file shorter than four bytes.
        for (std::size_t i = 0; i + 4 <= stored.size(); ++i) {
            // The casts to uint8_t come first because char may be signed; a byte such as 0xD0
            // would otherwise widen to a negative number and set the bits above it.
            const uint32_t big = uint32_t(uint8_t(stored[i])) << 24 | uint32_t(uint8_t(stored[i + 1])) << 16 |
                                 uint32_t(uint8_t(stored[i + 2])) << 8 | uint8_t(stored[i + 3]);
            const uint32_t little = uint32_t(uint8_t(stored[i + 3])) << 24 | uint32_t(uint8_t(stored[i + 2])) << 16 |
                                    uint32_t(uint8_t(stored[i + 1])) << 8 | uint8_t(stored[i]);
            if ((big & 0x0fffffffu) == low28 || (little & 0x0fffffffu) == low28)
                return true;
        }
        return false;
    };
    // The second field must appear as 17670. The third field's 17666 must be absent, which rules
    // out a writer that mixes up position and number order.
    EXPECT_TRUE(has_word(17670));
    EXPECT_FALSE(has_word(17666));
}

// A group read with an object twice holds it once after a load into an
// empty model, in the parameter as in the group object the action made: the
// load still asks such values to be made consistent. (A save writes each
// object of a group once; the file is an older one's, made by naming the
// third object of the groups as the first.)
TEST_F(Basic_files, AGroupReadWithAnObjectTwiceHoldsItOnceAfterALoad)
{
    Zor_basket_rec* basket = model_->get_user_rec();
    std::vector<Zor_object*> scalars;
    // Three members are needed: two that stay, and a third whose references are rewritten into a
    // second mention of the first.
    for (int i = 0; i < 3; ++i) {
        scalars.push_back(dbm_create_object(basket, &n_basic_scalar));
        scalars.back()->close(false, true);
    }
    Basic_group_rec list;
    for (Zor_object* o : scalars)
        list.store_object(o, false);
    Basic_shortstring name;
    name.set("pair");
    // The action gets both parameters before it is closed, and its result is the group object.
    // From then on the list exists twice, in the action's parameter and in the group, and the
    // saved file has both.
    Zor_action* create = dbm_create_pseudo_interactive_action(basket, &n_basic_group_create);
    ASSERT_TRUE(create->store_value_par(&list, &n_basic_group_create_list));
    ASSERT_TRUE(create->store_value_par(&name, &n_basic_group_create_name));
    ASSERT_TRUE(create->close(false, true));
    ASSERT_NE(create->select_result(), nullptr);
    ASSERT_TRUE(save(basket, path("g.mod")));

    // Every reference to the third names the first instead.
    // A number word holds the code 0xD, the number's file session and its
    // low 16 bits; the scalars share their session. The file's words are
    // in its byte order, either.
    std::string stored = bytes(path("g.mod"));
    // The two lambdas below capture this by reference, so setting it later changes how they read
    // the file.
    bool swapped = false;
    // memcpy allows a read at an odd offset, which a cast pointer would not. The result is in host
    // order once swapped is set correctly.
    const auto word_at = [&](std::size_t i) {
        uint32_t word = 0;
        std::memcpy(&word, stored.data() + i, 4);
        return swapped ? __builtin_bswap32(word) : word;
    };
    // Returns the first word with code 0xD and the object's low 16 bits. The session bits between
    // them are not compared, as they are still unknown here. A result of 0 means none was found
    // and cannot be a match, whose top four bits would be 0xD.
    const auto number_word = [&](const Zor_object* o) -> uint32_t {
        for (std::size_t i = 0; i + 4 <= stored.size(); ++i)
            if (const uint32_t w = word_at(i); w >> 28 == 0xD && (w & 0xffff) == (o->get_unique_nr() & 0xffff))
                return w;
        return 0;
    };
    uint32_t first = number_word(scalars[0]);
    // No hit in host order means the file has the other byte order, so the search is repeated with
    // swapped words.
    if (first == 0) {
        swapped = true;
        first = number_word(scalars[0]);
    }
    ASSERT_NE(first, 0u);
    // Code and session are taken from the first scalar and only the low half changes: 0xD0120005
    // with number 7 gives 0xD0120007, whose reference word is 0x90120007. The assertion after it
    // confirms that the file really has this word, and so that the session is shared.
    const uint32_t third = (first & 0xffff0000u) | (scalars[2]->get_unique_nr() & 0xffff);
    ASSERT_EQ(number_word(scalars[2]), third);
    // A reference word holds the code 0x9 and the same number.
    const auto reference = [](uint32_t number_word) { return 0x90000000u | (number_word & 0x0fffffffu); };
    int renamed = 0;
    // Words are overwritten in place, so the file keeps its length. Only 0x9 words change; the
    // third scalar's own 0xD word stays, so the object itself is still in the file.
    for (std::size_t i = 0; i + 4 <= stored.size(); ++i) {
        if (word_at(i) != reference(third))
            continue;
        // The word was compared in host order and must go back in the file's order.
        const uint32_t replaced = swapped ? __builtin_bswap32(reference(first)) : reference(first);
        std::memcpy(stored.data() + i, &replaced, 4);
        ++renamed;
    }
    // An exact count catches both a reference that was missed and a chance match elsewhere in the
    // bytes.
    ASSERT_EQ(renamed, 2) << "the group object's list and the action's";
    {
        // The inner block closes the stream, so the contents are flushed before the load opens the
        // file.
        std::ofstream out(path("older.mod"), std::ios::binary | std::ios::trunc);
        out << stored;
    }

    bool ok = false;
    Zor_object* loaded = load(path("older.mod"), &ok);
    ASSERT_TRUE(ok);
    // The action is looked up by the number it had in the first model, which a load into an empty
    // model keeps.
    Zor_action* read = loaded->get_user_rec()->find_action_by_id(create->get_unique_nr());
    ASSERT_NE(read, nullptr);
    zor_boolean found = false;
    // A failed cast and a missing value both give null, so the assertions below cover wrong types
    // as well.
    auto* par = dynamic_cast<Basic_group_rec*>(read->select_value_par(&n_basic_group_create_list, found));
    auto* group = dynamic_cast<Basic_group*>(read->select_result());
    ASSERT_NE(par, nullptr);
    ASSERT_NE(group, nullptr);
    // The file lists first, second, first. Both copies must come out as first, second, with the
    // earlier mention kept and the order unchanged.
    for (const Basic_group_rec* g : {par, group->list()}) {
        ASSERT_EQ(g->count(), 2);
        EXPECT_EQ(g->at(0)->get_unique_nr(), scalars[0]->get_unique_nr());
        EXPECT_EQ(g->at(1)->get_unique_nr(), scalars[1]->get_unique_nr());
        // The original scalars are still alive under the same numbers, so the basket check is what
        // proves that these members are the loaded ones.
        EXPECT_EQ(g->at(0)->get_basket(), loaded->get_user_rec());
    }
}

TEST_F(Basic_files, TheShippedDefinitionsAreFoundByTheIdsOfTheirDefinitions)
{
    // The table has to be registered before the lookups below can succeed.
    basic_register_locator_table();
    // The first three values are unsigned because some, such as 3921823396, do not fit into an
    // int32_t. The first two rows share them and differ only in n, so n must count in the lookup.
    const struct {
        uint32_t a, b, c;
        int32_t n;
        const char* path;
    } files[] = {
        {1070482762u, 797185486u, 1278022762u, 40, "#/basic/udx/key_f3.uda"},
        {1070482762u, 797185486u, 1278022762u, 66, "#/basic/udx/key_f9s.uda"},
        {1070473830u, 869133976u, 1804684778u, 75, "#/zorrun/udx/browser_config.uda"},
        {1070677964u, 893313851u, 3921823396u, 109, "#/zorrun/udx/v_browser_config.udv"},
        {1070468556u, 797236808u, 289084666u, 178, "#/basic/udx/view_define.uda"},
        {1070475108u, 797244166u, 1268716834u, 148, "#/basic/udx/view_zoom_5.uda"},
    };
    for (const auto& f : files) {
        Zor_dynstring found;
        // The casts keep the bits and change only the sign: 3921823396 is passed as -373143900.
        const int32_t number = glob_id_manager.make_id(int32_t(f.a), int32_t(f.b), int32_t(f.c), f.n);
        ASSERT_TRUE(loc_get_system_filename(number, &found)) << f.path;
        EXPECT_STREQ(found.content(), f.path);
    }
    // Number 41 sits beside the registered 40 under the same three ids. The lookup must fail
    // rather than settle for a neighbour.
    Zor_dynstring none;
    EXPECT_FALSE(loc_get_system_filename(glob_id_manager.make_id(1070482762, 797185486, 1278022762, 41), &none));
}

TEST_F(Basic_files, TheApplicationAnswersTheTableRequest)
{
    Zor_application* basic = dbm_find_application("basic");
    // This node is local to the test, so the application cannot know it by its address. Its number
    // is 4227 * 16384 + 876 = 69256044, with 876 in the low 14 bits.
    zor_node_rec table{"table", 0, -1, 0, nullptr, nullptr, appl_enum_fields_of_enum, 0, (4227 << 14) + 876};
    EXPECT_TRUE(basic->handle_node_event(&table, nullptr));
    Zor_dynstring found;
    // A lookup after the request succeeds for another number, 32, under ids used in the test
    // above.
    EXPECT_TRUE(loc_get_system_filename(glob_id_manager.make_id(1070482762, 797185486, 1278022762, 32), &found));
    // An event other than the table request is declined with false, and so is the file conversion.
    EXPECT_FALSE(basic->handle_node_event(&n_basic_redraw_event, nullptr));
    EXPECT_FALSE(basic->CONVERT_FILE("a.top", nullptr, false));
}

namespace {

// A configuration file carries the system settings, read back into the
// process's; a model file does not.
TEST_F(Basic_files, AConfigurationFileCarriesTheSystemSettingsAndAModelFileDoesNot)
{
    // A reference to the process-wide settings, so what a reader changes shows up here without
    // another call.
    Basic_sys_globals& settings = glob_system_globals();
    struct Case {
        const char* kind;
        bool carries;
    } cases[] = {{"user_config", true}, {"system_config", true}, {"model", false}};
    for (const Case& c : cases) {
        const std::string file = path((std::string(c.kind) + ".cfg").c_str());
        // The setting is off while the file is written and on before it is read. If it is off
        // afterwards, the file carried it; for the model kind it must still be on.
        settings.set_execcursor_on(false);
        {
            const bool model = std::string(c.kind) == "model";
            // One base pointer serves both writers: the plain class for a model, the derived one
            // for the two configurations. The block destroys the writer before the file is read.
            std::unique_ptr<Zor_fil_model_output_class> writer;
            if (model)
                writer = std::make_unique<Zor_fil_model_output_class>(
                    dbm_blob_kind(c.kind), model_->get_user_rec(), model_->get_unique_nr(), file.c_str(), 1, 0,
                    Zor_fil_model_output_class::mode_file, 1);
            else
                writer = std::make_unique<Zor_config_model_output_class>(
                    dbm_blob_kind(c.kind), model_->get_user_rec(), model_->get_unique_nr(), file.c_str(), 1, 0,
                    Zor_fil_model_output_class::mode_file, 1);
            writer->write_contents();
            ASSERT_TRUE(writer->finish()) << c.kind;
        }
        settings.set_execcursor_on(true);
        Zor_object* read = dbm_new_model("read", "", false, false, nullptr, nullptr);
        Zor_fil_model_input_class reader(dbm_blob_kind(c.kind), read->get_user_rec(), file.c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        // The reader is asked twice, once after it is set up and once after reading, because
        // either step can fail.
        ASSERT_TRUE(reader.ok()) << c.kind;
        reader.read(true, false);
        ASSERT_TRUE(reader.ok()) << c.kind;
        EXPECT_EQ(!settings.get_execcursor_on(), c.carries) << c.kind;
        // The test's own model is made active again before the next kind is written.
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Puts the setting on whatever kind ran last, so it is not left off by a configuration read.
    settings.set_execcursor_on(true);
    // A node a user definition made is one by its number's mark.
    zor_node_rec made{};
    // The mark is bit 27: 0x8000000 | 12 is 134217740. The other fields are zero, so only the
    // number can decide the answer.
    made.number = 0x8000000 | 12;
    EXPECT_TRUE(basic_is_user_defined_node(&made));
    EXPECT_FALSE(basic_is_user_defined_node(&n_basic_scalar));
    EXPECT_FALSE(basic_is_user_defined_node(nullptr));
}

namespace {

// The head is an anchor and not an entry. In an empty list it is returned itself, so a new node
// can be linked after it in either case.
zor_node_rec* last_of(Basic_config_list list)
{
    zor_node_rec* p = basic_config_list_head(list);
    while (p->right != nullptr)
        p = p->right;
    return p;
}

// Links a new node behind the current last one, so successive calls keep their order in the list.
zor_node_rec* group_node(Basic_config_list list, const char* name, int16_t typ, uint32_t codeset)
{
    return dbm_link_node(dbm_new_node(), name, 0, codeset, last_of(list), nullptr, typ, 0, 0, 0, nullptr);
}

// The ruler the dialog showed last.
class Ruler_dialog : public Basic_event_dialog_interface {
public:
    // Null until a test sets the ruler.
    zor_node_rec* last_user_ruler() override { return ruler; }
    zor_node_rec* ruler = nullptr;
};

// Skips the head and keeps list order. An unnamed node still yields an entry, so comparing two
// results also compares length and position.
std::vector<std::string> names_of(Basic_config_list list)
{
    std::vector<std::string> found;
    for (zor_node_rec* p = basic_config_list_head(list)->right; p != nullptr; p = p->right)
        found.push_back(p->name != nullptr ? p->name : "?");
    return found;
}

} // namespace

TEST_F(Basic_files, TheConfigurationsCarryTheUserGroupsTheirAttributesAskForAndAReadPutsThemBack)
{
    const Basic_config_list menus = Basic_config_list::menus, groups = Basic_config_list::object_groups;
    const int16_t menu = appl_menus_of_application, objgrp = appl_objectgroups_of_application;
    // The order matters: made[0] and made[3] are removed and looked for again below, and each is
    // followed by other nodes in its list.
    zor_node_rec* made[] = {
        group_node(menus, "mn_user", menu, att_menu_user),
        group_node(menus, "mn_site", menu, att_menu_user | att_menu_system),
        group_node(menus, "mn_site_implicit", menu, att_menu_user | att_menu_system | att_menu_implicit),
        group_node(groups, "og_user", objgrp, att_objectgroup_user),
        group_node(groups, "og_site", objgrp, att_objectgroup_user | att_objectgroup_system),
    };
    Ruler_dialog dialog;
    dialog.ruler = group_node(Basic_config_list::action_groups, "ag_ruler", appl_actiongroups_of_application,
                              att_actiongroup_user);
    // The previous dialog is kept because this one is a local object and must be uninstalled
    // before the test ends.
    Basic_event_dialog_interface* const previous = basic_install_event_dialog(&dialog, "test");
    // The system configuration is expected to carry every group. The user configuration leaves out
    // those that are also marked system, unless they are implicit as well: mn_site is left out,
    // mn_site_implicit is carried.
    struct Case {
        const char* kind;
        std::vector<std::string> carried, left_out;
    } cases[] = {
        {"system_config", {"mn_user", "mn_site", "mn_site_implicit", "og_user", "og_site", "ag_ruler"}, {}},
        {"user_config", {"mn_user", "mn_site_implicit", "og_user", "ag_ruler"}, {"mn_site", "og_site"}},
    };
    for (const Case& c : cases) {
        const std::string file = path((std::string(c.kind) + ".cfg").c_str());
        {
            Zor_config_model_output_class writer(dbm_blob_kind(c.kind), model_->get_user_rec(),
                                                 model_->get_unique_nr(), file.c_str(), 1, 0,
                                                 Zor_fil_model_output_class::mode_file, 1);
            writer.write_contents();
            ASSERT_TRUE(writer.finish()) << c.kind;
        }
        const std::string text = bytes(file);
        // Each name ends with its terminating zero in the record.
        for (const std::string& name : c.carried)
            EXPECT_NE(text.find(name + '\0'), std::string::npos) << c.kind << " " << name;
        // The terminating zero is needed here: without it the search for mn_site would hit the
        // start of mn_site_implicit, which the user configuration does carry.
        for (const std::string& name : c.left_out)
            EXPECT_EQ(text.find(name + '\0'), std::string::npos) << c.kind << " " << name;
    }
    basic_install_event_dialog(previous, "test");
    basic_remove_config_node(Basic_config_list::action_groups, dialog.ruler);

    // The user's menu and group removed, the system configuration read: both
    // are back in their places under their numbers.
    const std::vector<std::string> menus_before = names_of(menus), groups_before = names_of(groups);
    // The number is copied before the node is removed, as the node is not looked at afterwards.
    const int32_t menu_number = made[0]->number;
    // Both removed nodes stood before others, so a read that only appended them would change the
    // order of names. One that added every group in the file again would list the remaining ones
    // twice.
    ASSERT_TRUE(basic_remove_config_node(menus, made[0]));
    ASSERT_TRUE(basic_remove_config_node(groups, made[3]));
    // Removal takes the node out of the lookup by number too, so the later find can succeed only
    // through the read.
    EXPECT_EQ(nod_find_node(menu_number), nullptr);
    Zor_object* read = dbm_new_model("read", "", false, false, nullptr, nullptr);
    {
        const std::string file = path("system_config.cfg");
        Zor_fil_model_input_class reader(dbm_blob_kind("system_config"), read->get_user_rec(), file.c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        ASSERT_TRUE(reader.ok());
        reader.read(true, false);
        ASSERT_TRUE(reader.ok());
    }
    dbm_set_active_basket(model_->get_user_rec());
    EXPECT_EQ(names_of(menus), menus_before);
    EXPECT_EQ(names_of(groups), groups_before);
    zor_node_rec* back = nod_find_node(menu_number);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name, "mn_user");
    // The read put new entries in the place of the removed ones, so the test's nodes are found by
    // name prefix and not through made. The right neighbour is fetched before a removal, since the
    // node may not be used after it.
    for (Basic_config_list list : {menus, groups})
        for (zor_node_rec* p = basic_config_list_head(list)->right; p != nullptr;) {
            zor_node_rec* next = p->right;
            if (p->name != nullptr && (std::strncmp(p->name, "mn_", 3) == 0 || std::strncmp(p->name, "og_", 3) == 0))
                basic_remove_config_node(list, p);
            p = next;
        }
}

} // namespace
