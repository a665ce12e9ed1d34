// The files of menus, action groups and object groups written and read
// through the file layer on first use, and the records of their
// definitions in configuration files.

#include "rec_fixture.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_menus.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "file_io/fil_ud_table.h"
#include "kex/kex_system_types.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes menus, action groups and object groups to files and configuration records, reads them
// back and compares entries, icons and attributes. A file test builds a group, writes it with its
// output class, stores the path in a global table under the group's number and empties the entry
// list; asking for the entries then makes the file be read. The nodes belong to a schema that
// outlives the single test, so tests that change predefined nodes put their old state back, and
// the fixture clears the table after each test.
std::vector<std::string> names(zor_node_rec* first)
{
    std::vector<std::string> list;
    // The entries are reference nodes chained by right. The node an entry stands for hangs below
    // it in down, and it is that node's name which is wanted.
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        list.push_back(dbm_node_name(n->down));
    return list;
}

// Makes a group and appends the entries in the order given: each append returns the new last
// entry, which the next one needs. The two kinds must belong together, as action groups with
// references to actions. Linking the group in among the others of its kind is left to the caller.
zor_node_rec* group_with(int16_t kind, int16_t entry_kind, const char* name, std::vector<zor_node_rec*> entries)
{
    zor_node_rec* group = basic_new_group(kind, name, 0, 0);
    zor_node_rec* last = basic_new_entry_list(group);
    for (zor_node_rec* e : entries)
        last = basic_append_entry(last, entry_kind, e);
    return group;
}

// Takes a node out of the schema as if it had never been loaded.
void forget(int16_t kind, zor_node_rec* node)
{
    // The predecessor must be led past the node before the node is freed, or the list would still
    // point at it. A node without a predecessor is only freed.
    if (zor_node_rec* before = basic_group_before(kind, node))
        before->right = node->right;
    dbm_free_node(node);
}

std::string scratch(const char* name)
{
    return (std::filesystem::current_path() / name).string();
}

class Basic_group_files : public ::testing::Test {
protected:
    void SetUp() override { rec_register(); }
    // The table is global and keyed by node number, so an entry left behind could lead a later
    // test to the wrong file.
    void TearDown() override { fil_global_ud_table().clear(); }
};

TEST_F(Basic_group_files, AMenuFileGivesTheEntriesBackAndMakesTheUsersActionGroupAgain)
{
    zor_node_rec* users = basic_new_group(appl_actiongroups_of_application, "users_group", att_actiongroup_user, 0);
    dbm_node_link_after(users, basic_last_group(appl_actiongroups_of_application), basic_applic_index);
    // The number is kept apart from the node because the node is freed below, and the group made
    // again from the file has to come back under this same number.
    const int32_t users_number = users->number;
    ASSERT_TRUE(basic_is_user_definition(users));
    // One entry is a group of the module, which stays in the schema, the other the user's group,
    // which is freed and must be made again from what the menu file holds.
    zor_node_rec* menu = group_with(appl_menus_of_application, appl_ref_actiongroups_of_menu, "my_menu",
                                    {&n_basic_window, users});
    const std::string path = scratch("my_menu.mnu");
    {
        // The braces end the life of the output object before the file is read back.
        menu_model_output_class output(menu, &n_basic_basic, path.c_str());
        output.write_contents();
        ASSERT_TRUE(output.finish());
    }
    // Links the menu's number and the kind of its file with the path. This has to happen before
    // the entries are asked for, since the load finds the file this way.
    fil_global_ud_table().store(static_cast<uint32_t>(menu->number), &n_basic_zor_blob_type_enum_menu, path.c_str());
    // Replaces the filled list by an empty one, so the names found later can only come from the
    // file.
    basic_new_entry_list(menu);
    forget(appl_actiongroups_of_application, users);
    // If the old node were still there, finding one under its number after the load would prove
    // nothing.
    ASSERT_EQ(nod_find_node(users_number), nullptr);

    zor_node_rec* entries = dbm_get_or_load_ref_actiongroups_of_menu(menu);
    EXPECT_EQ(names(entries), (std::vector<std::string>{"window", "users_group"}));
    zor_node_rec* again = nod_find_node(users_number);
    ASSERT_NE(again, nullptr);
    // The new node must also stand in the list of action groups under its name, not merely be
    // found by number.
    EXPECT_EQ(basic_find_group(appl_actiongroups_of_application, "users_group"), again);
    EXPECT_TRUE(dbm_node_has_attribute(again, att_actiongroup_user));
}

TEST_F(Basic_group_files, AnActionGroupFileKeepsItsEntriesAndDropsAUserActionWithoutFile)
{
    // A user-defined action whose definition file is gone.
    zor_node_rec* lost = dbm_link_node(dbm_new_node(), "lost_action", 0, 0, nullptr, nullptr,
                                       appl_actions_of_application, 0, basic_applic_index, 0, nullptr);
    // The action to be lost stands between two nodes of the module, so the result also shows that
    // reading goes on behind a dropped entry.
    zor_node_rec* group = group_with(appl_actiongroups_of_application, appl_ref_actions_of_actiongroup, "tools",
                                     {&n_basic_view_pan, lost, &n_basic_scalar});
    const std::string path = scratch("tools.agr");
    {
        act_grp_model_output_class output(group, path.c_str());
        output.write_contents();
        ASSERT_TRUE(output.finish());
    }
    fil_global_ud_table().store(static_cast<uint32_t>(group->number), &n_basic_zor_blob_type_enum_actgrp, path.c_str());
    basic_new_entry_list(group);
    // Freed only after the file has been written with it, so the file names an action that no
    // longer exists when it is read. The entry list was replaced just before, so the group itself
    // does not refer to the freed node.
    dbm_free_node(lost);
    // Takes up what the load may report about the missing action; the text is not checked.
    Rec_capture quiet;
    EXPECT_EQ(names(dbm_get_or_load_ref_actions_of_actiongroup(group)), (std::vector<std::string>{"view_pan", "scalar"}));
}

TEST_F(Basic_group_files, AnObjectGroupFileGivesItsMembersBack)
{
    zor_node_rec* group = group_with(appl_objectgroups_of_application, appl_ref_objects_of_objectgroup, "shapes",
                                     {&n_basic_scalar, &n_basic_view});
    const std::string path = scratch("shapes.ogr");
    {
        obj_grp_model_output_class output(group, &n_basic_bas_obj, path.c_str());
        output.write_contents();
        ASSERT_TRUE(output.finish());
    }
    fil_global_ud_table().store(static_cast<uint32_t>(group->number), &n_basic_zor_blob_type_enum_objgrp, path.c_str());
    basic_new_entry_list(group);
    EXPECT_EQ(names(dbm_get_or_load_ref_objects_of_objectgroup(group)), (std::vector<std::string>{"scalar", "view"}));
}

// A group's icon of the icon cache (application index 40 and above) is
// written into its script form, a module's icon is not; an icon element of
// a script form becomes the new group's icon.
TEST_F(Basic_group_files, OnlyAUsersIconIsPartOfTheScriptFormAndAnIconElementIsTheNewGroupsIcon)
{
    Rec_display display;
    // The three record classes keep their group in members of different names, so each case brings
    // a function that sets it, and the loop can work on Zor_value alone.
    struct Case {
        zor_node_rec* value_node;
        int16_t kind;
        void (*set)(Zor_value*, zor_node_rec*);
        int elements;  // without the icon
    } cases[] = {
        {&n_basic_act_grp_rec, appl_actiongroups_of_application,
         [](Zor_value* v, zor_node_rec* g) { static_cast<Basic_act_grp_rec*>(v)->act_grp = g; }, 3},
        {&n_basic_objgrp_rec, appl_objectgroups_of_application,
         [](Zor_value* v, zor_node_rec* g) { static_cast<Basic_objgrp_rec*>(v)->obj_grp = g; }, 3},
        {&n_basic_menu_rec, appl_menus_of_application,
         [](Zor_value* v, zor_node_rec* g) { static_cast<Basic_menu_rec*>(v)->menu = g; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value_node->name);
        zor_node_rec* group = basic_new_group(c.kind, "iconic", 0, 0);
        basic_new_entry_list(group);
        std::unique_ptr<Zor_value> value(dbm_new_value(c.value_node));
        c.set(value.get(), group);
        // Index 2 belongs to a module and 45 lies in the range of the icon cache. For an action
        // group the script form therefore has 3 elements with index 2 and 3 + 1 = 4 with 45; for a
        // menu it has 4 and 5.
        for (const int16_t applic : {int16_t(2), int16_t(45)}) {
            group->applic_index = applic;
            group->bitmap_index = 7;
            Kex_symbol_rec cell;
            value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
            EXPECT_EQ(kex_group_length(&cell), applic >= 40 ? c.elements + 1 : c.elements) << applic;
        }
        // Read back as a new definition, the icon element gives the icon.
        Kex_symbol_rec cell;
        value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
        element_pointer first = nullptr;
        ASSERT_TRUE(kex_group_get_first(&cell, &first));
        Kex_symbol_rec previous = *first->deref();
        // The first element tells behind which group the definition belongs. When it holds no
        // object, the head of the list of that kind stands in, so the new group has a place to go.
        if (kex_get_object(&previous) == nullptr)
            kex_return_object(&previous, &kex_node_type, basic_group_list_head(c.kind));
        // The definition is put together as predecessor, name, empty group of entries and icon. A
        // menu's own script form is one element longer, yet this short form with the icon in
        // fourth place must be taken for all three classes.
        Kex_symbol_rec definition;
        kex_init_group_return(&definition);
        kex_store_group_symbol(&definition, &previous);
        basic_store_string(&definition, "iconic_again");
        Kex_symbol_rec none;
        kex_init_group_return(&none);
        kex_store_group_symbol(&definition, &none);
        // The text carries the application index 41 and the bitmap index 9. As 41 is not below 40,
        // the group counts as having a user's icon, and its script form must give the same text
        // back.
        basic_store_string(&definition, "icon 41 9");
        std::unique_ptr<Zor_value> read(dbm_new_value(c.value_node));
        ASSERT_TRUE(read->READ_FROM_SYMBOL(&definition, &dbm_read_write_for_kex));
        Kex_symbol_rec back;
        read->WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
        element_pointer at = nullptr;
        ASSERT_TRUE(kex_group_get_first(&back, &at));
        std::string icon;
        // The icon is found by how its text begins and not by its position, because the forms
        // differ in length. Elements that are no text give null and are passed over.
        for (bool more = true; more; more = kex_group_next(&at))
            if (const char* text = kex_get_string_readonly(at); text != nullptr && std::string(text).rfind("icon", 0) == 0)
                icon = text;
        EXPECT_EQ(icon, "icon 41 9");
    }
}

// A group with a module icon lends it from the first other node of the
// module with that icon: the definition record names that node, and the
// group read back takes its icon.
TEST_F(Basic_group_files, AGroupsModuleIconIsStoredAsTheNodeThatHasTheSameIcon)
{
    // Both nodes are predefined and used elsewhere, so their icons are kept here and put back
    // after the last check.
    struct Saved {
        zor_node_rec* node;
        int16_t applic, bitmap;
    } saved[] = {{&n_basic_viewing, n_basic_viewing.applic_index, n_basic_viewing.bitmap_index},
                 {&n_basic_view_pan, n_basic_view_pan.applic_index, n_basic_view_pan.bitmap_index}};
    // Both nodes get the same application index and opposite bitmap indexes. The search has to
    // take the -5 of the viewing group to the node whose own index is 5.
    n_basic_viewing.applic_index = 0;
    n_basic_viewing.bitmap_index = -5;  // the picture of another node
    n_basic_view_pan.applic_index = 0;
    n_basic_view_pan.bitmap_index = 5;
    Basic_act_grp_rec group;
    group.act_grp = &n_basic_viewing;
    group.write_down_list = false;
    group.find_icon_node();
    EXPECT_EQ(group.icon_node, &n_basic_view_pan);
    // The name stands in the record as text with a closing zero: 76 69 65 77 69 6e 67 00 is
    // "viewing".
    EXPECT_EQ(rec_hex(rec_record(&group, false)),
              "00 00 00 00 00 76 69 65 77 69 6e 67 00 80 00 40 11 00 01 00 00 00 00 01 00 00 00 05 00 01 80 00 41 ea");
    // Written with the least significant byte first, unlike the record compared above, and read
    // with the same flag, so the other byte order is covered too. It must be written before the
    // icon is wiped on the next line.
    const std::string bytes = rec_record(&group, true);
    // With the index at 0, only the read can bring the icon back. It returns as 5, the index of
    // the node named in the record, and not as the -5 the group had before.
    n_basic_viewing.bitmap_index = 0;
    Basic_act_grp_rec back;
    EXPECT_TRUE(rec_read(&back, bytes, 3, true));
    EXPECT_EQ(back.icon_node, &n_basic_view_pan);
    EXPECT_EQ(n_basic_viewing.bitmap_index, 5);
    // A user's definition or a node of a kind without icons lends none.
    EXPECT_TRUE(Basic_act_grp_rec::is_icon_node(&n_basic_view_pan));
    EXPECT_FALSE(Basic_act_grp_rec::is_icon_node(&n_basic_viewing_view_pan)) << "a reference";
    for (const Saved& s : saved) {
        s.node->applic_index = s.applic;
        s.node->bitmap_index = s.bitmap;
    }
}

// The definition records of configuration files: a user group that does
// not exist is made, a predefined one takes the stored state, a user one
// that exists keeps its own; unknown versions are refused.
TEST_F(Basic_group_files, DefinitionRecordsMakeUserGroupsAndSetThePredefinedOnes)
{
    // A number no node has (below the first application's).
    constexpr const char* unknown = "80 00 12 34";
    // A node number as the record holds it takes four bytes with the top bit set: the constant
    // above is number 0x1234, this one is number 0.
    constexpr const char* head = "80 00 00 00";
    const std::string name = "6e 65 77 00";  // "new"
    struct Case {
        const char* what;
        zor_node_rec* node;
        int version;
        std::string bytes;
        bool read;
    };
    // Each class has one version that is read and one that is refused: 0 and 2 for object groups,
    // 1 and 3 for menus, 0 and 4 for action groups. The refused records carry four more bytes in
    // front of the name.
    const Case cases[] = {
        {"object group, version 0, unknown", &n_basic_objgrp_rec, 0, "00 " + name + " " + unknown + " " + head, true},
        {"object group, version 2", &n_basic_objgrp_rec, 2, "00 00 00 00 02 " + name + " " + unknown + " " + head, false},
        {"menu, version 1, unknown", &n_basic_menu_rec, 1, "00 " + name + " " + unknown + " " + head, true},
        {"menu, version 3", &n_basic_menu_rec, 3, "00 00 00 00 04 " + name + " " + unknown + " " + head, false},
        {"action group, version 0, unknown", &n_basic_act_grp_rec, 0, "00 " + name + " " + unknown + " 00", true},
        {"action group, version 4", &n_basic_act_grp_rec, 4, "00 00 00 00 01 " + name + " " + unknown + " 00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Zor_value> value(dbm_new_value(c.node));
        EXPECT_EQ(rec_read(value.get(), rec_bytes(c.bytes), c.version, false), c.read);
        // A refused record must leave no trace, so in that case no node may exist under the
        // number.
        zor_node_rec* made = nod_find_node(0x1234);
        if (!c.read) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->name, "new");
        // Kind and user attribute follow from the record class; the action group is what remains
        // when it is neither an object group nor a menu.
        const int16_t kind = c.node == &n_basic_objgrp_rec ? appl_objectgroups_of_application
                             : c.node == &n_basic_menu_rec ? appl_menus_of_application
                                                           : appl_actiongroups_of_application;
        const uint32_t user = kind == appl_objectgroups_of_application ? att_objectgroup_user
                              : kind == appl_menus_of_application      ? att_menu_user
                                                                       : att_actiongroup_user;
        EXPECT_EQ(made->typ, kind);
        // The whole field is compared, so the new group has the user attribute and no other.
        EXPECT_EQ(made->codeset, user);
        EXPECT_EQ(basic_find_group(kind, "new"), made);
        // All cases use the same number and name. If the group stayed, the next record would meet
        // an existing group instead of making one, and a refused case would find a node under the
        // number.
        forget(kind, made);
    }

    // The predefined object group takes the attributes of a version 1
    // record; a user group keeps its own.
    const uint32_t saved = n_basic_bas_obj.codeset;
    // The record names the predefined group as 62 61 73 5f 6f 62 6a 00, which is "bas_obj", and
    // gives its number behind it. Reading it acts on the node itself, so the attributes saved
    // above must be put back at the end.
    Basic_objgrp_rec state;
    ASSERT_TRUE(rec_read(&state, rec_bytes("00 00 00 00 04 62 61 73 5f 6f 62 6a 00 80 00 42 35 " + std::string(head)), 1,
                         false));
    EXPECT_EQ(n_basic_bas_obj.codeset, att_objectgroup_system);
    n_basic_bas_obj.codeset = saved;
}

}  // namespace
