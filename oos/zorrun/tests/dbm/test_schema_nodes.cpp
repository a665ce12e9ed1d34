// Schema nodes, the node cache, node lists and the registered applications.

#include "tst_fixture.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/nod_manage.h"
#include "schema_builder.h"

#include <string>
#include <vector>

namespace {

// Makes a node that carries only a name, a kind and a number, and leaves it out of the cache until
// a test inserts it or a registered application brings it in. The node keeps the caller's pointer
// to the name, here a string literal, so the tests set `name` back to null before they hand the
// node to dbm_free_node.
zor_node_rec* loose_node(const char* name, int16_t kind, int32_t number)
{
    zor_node_rec* n = dbm_new_node();
    n->name = name;
    n->typ = kind;
    n->number = number;
    return n;
}

}  // namespace

TEST_F(Dbm_test, NodeCacheFindsNodesByNumberAndName)
{
    EXPECT_EQ(nod_find_node(tst().o_point->number), tst().o_point);
    EXPECT_EQ(nod_find_node(tst().p_label->number), tst().p_label);
    // The kind is part of a lookup by name: "point" is found among the objects, and the same name
    // asked for as an action gives null.
    EXPECT_EQ(nod_find_node_by_name("point", appl_objects_of_application), tst().o_point);
    EXPECT_EQ(nod_find_node_by_name("point", appl_actions_of_application), nullptr);
    EXPECT_EQ(nod_find_node_by_name("ping", appl_events_of_application), tst().e_ping);
    EXPECT_EQ(nod_find_node(0), nullptr);

    // The three misuses below are reported as messages and not as return values, so the output has
    // to be captured before the first of them.
    Mes_print_capture out;
    zor_node_rec* twin = loose_node("twin", appl_objects_of_application, tst().o_point->number);
    nod_insert_node(twin);  // the number is taken: the old node stays
    EXPECT_EQ(nod_find_node(tst().o_point->number), tst().o_point);
    // A number holds its application's part above bit 14 and the node's own part below it: (5 <<
    // 14) + 3000 is 81920 + 3000 = 84920, clear of the fixture's nodes.
    zor_node_rec* stray = loose_node("stray", appl_objects_of_application, (5 << 14) + 3000);
    nod_remove_node(stray);  // never cached
    zor_node_rec* anonymous = loose_node("none", appl_objects_of_application, 0);
    nod_insert_node(anonymous);
    std::string text = out.text();
    EXPECT_NE(text.find("Trying to insert already existing (old:"), std::string::npos);
    EXPECT_NE(text.find("node 'twin'"), std::string::npos);
    // The first and the last match standing at the same position rules out a second copy of the
    // message, so the other calls did not print it as well.
    EXPECT_EQ(text.find("Trying to remove node from the cache, node is not present."),
              text.rfind("Trying to remove node from the cache, node is not present."));
    EXPECT_NE(text.find("Trying to insert node without unique number in the cache."), std::string::npos);
    for (zor_node_rec* n : {twin, stray, anonymous}) {
        n->name = nullptr;
        dbm_free_node(n);
    }
}

TEST_F(Dbm_test, WaitingWorkRunsOnceWhenItsNodeArrives)
{
    int32_t number = (5 << 14) + 3001;
    std::vector<zor_node_rec*> seen;
    // The work is registered before a node with this number exists. The lambda captures nothing,
    // so the vector reaches it through the data pointer and has to live until the node arrives.
    nod_wait_for_node(number, [](zor_node_rec* n, void* d) {
        static_cast<std::vector<zor_node_rec*>*>(d)->push_back(n);
    }, &seen);
    zor_node_rec* late = loose_node("late", appl_objects_of_application, number);
    nod_insert_node(late);
    EXPECT_EQ(seen, std::vector<zor_node_rec*>{late});
    EXPECT_EQ(nod_find_node_by_name("late", appl_objects_of_application), late);
    // Taking the node out and entering it again shows that the waiting work was used up by the
    // first arrival: `seen` stays at one entry.
    nod_remove_node(late);
    nod_insert_node(late);
    EXPECT_EQ(seen.size(), 1u);
    // Removal has to end both ways of finding the node, by number and by name, and it comes before
    // the free so that the cache keeps no pointer to a freed node.
    nod_remove_node(late);
    EXPECT_EQ(nod_find_node(number), nullptr);
    EXPECT_EQ(nod_find_node_by_name("late", appl_objects_of_application), nullptr);
    late->name = nullptr;
    dbm_free_node(late);

    // Names with bytes above 127 hash through their negative values.
    EXPECT_EQ(nod_name_hash("a"), 97u);
    // Each further character multiplies the hash by 7 and then xors the character in: 97 * 7 =
    // 679, and 679 ^ 98 = 709.
    EXPECT_EQ(nod_name_hash("ab"), uint32_t((97 * 7) ^ 98));
    // The byte 0xe9 is 233, which as a signed char is 233 - 256 = -23; widened to 32 bits unsigned
    // that is 4294967273.
    EXPECT_EQ(nod_name_hash("\xe9"), uint32_t(-23));
}

TEST(Schema_subclasses, SingleChainsAndSeveralBasesAnswerAlike)
{
    // top <- mid <- low; top <- left; twin <- {low, left}; below <- twin.
    Schema_builder b;
    auto type = [&b](const char* name) { return b.make(nullptr, name, appl_objects_of_application); };
    auto base = [&b](zor_node_rec* sub, zor_node_rec* super) {
        // A base is attached through an unnamed node of its own that refers to the super type, not
        // through a single pointer in the sub type. That is what lets twin have two bases.
        b.append(sub, 4, b.make(nullptr, nullptr, appl_is_subclass_of_of_object, 0, super));
    };
    zor_node_rec* top = type("top");
    zor_node_rec* mid = type("mid");
    zor_node_rec* low = type("low");
    zor_node_rec* left = type("left");
    zor_node_rec* twin = type("twin");
    zor_node_rec* below = type("below");
    zor_node_rec* lone = type("lone");
    base(mid, top);
    base(low, mid);
    base(left, top);
    base(twin, low);
    base(twin, left);
    base(below, twin);
    // The table covers a type against itself, chains of several steps, the reverse direction, and
    // null on either side. twin reaches mid only through low, and left only through its second
    // base, so a search that followed just one base would fail one of these cases.
    const struct {
        zor_node_rec* x;
        zor_node_rec* y;
        bool expected;
    } cases[] = {
        {low, low, true},    {low, mid, true},    {low, top, true},    {mid, low, false},
        {lone, top, false},  {top, lone, false},  {twin, top, true},   {twin, left, true},
        {twin, mid, true},   {left, mid, false},  {below, top, true},  {below, left, true},
        {below, lone, false}, {twin, below, false}, {nullptr, top, false}, {top, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dbm_is_node_x_subclass_of_y(c.x, c.y), c.expected)
            << (c.x ? c.x->name : "null") << " of " << (c.y ? c.y->name : "null");
    b.clear();
}

TEST_F(Dbm_test, SchemaListsSubclassesAndParameterTrees)
{
    EXPECT_EQ(cdl_get_ref_result_of_action(tst().a_point_xy)->down, tst().o_point);
    EXPECT_EQ(cdl_get_result_object_node(tst().a_note), nullptr);
    EXPECT_EQ(cdl_get_enum_fields_of_enum(tst().en_mode), tst().ef_fast);
    EXPECT_EQ(cdl_get_objvals_of_object(tst().o_point), tst().ov_pos);
    EXPECT_EQ(cdl_get_properties_of_object(tst().o_point), tst().p_label);
    EXPECT_EQ(cdl_get_objects_of_application(tst().o_point), nullptr);  // wrong kind
    EXPECT_TRUE(dbm_is_node_x_subclass_of_y(tst().o_point, tst().o_tagged));
    EXPECT_TRUE(dbm_is_node_x_subclass_of_y(tst().o_point, tst().o_point));
    EXPECT_FALSE(dbm_is_node_x_subclass_of_y(tst().o_entity, tst().o_point));
    zor_node_rec* alt = tst().par(tst().a_point_alt, "src");
    // The relation has a direction: a parameter inside the alternative is below it, but the
    // alternative is not below its own parameter.
    EXPECT_TRUE(dbm_x_subparnode_of_y(cdl_get_pars_of_alt(alt), alt));
    EXPECT_FALSE(dbm_x_subparnode_of_y(alt, cdl_get_pars_of_alt(alt)));
    EXPECT_TRUE(dbm_par_node_in_action(tst().a_point_alt, cdl_get_pars_of_alt(alt)));

    EXPECT_EQ(dbm_find_node_of_kind(appl_objects_of_application, "marker"), tst().o_marker);
    EXPECT_EQ(dbm_find_node_of_kind(appl_enums_of_application, "mode"), tst().en_mode);
    // The dummy name answers the first value of the first application.
    EXPECT_EQ(dbm_find_node_of_kind(appl_values_of_application, "zor_dummy_node"),
              cdl_get_values_of_application(tst().basic));
    Mes_print_capture out;
    EXPECT_EQ(dbm_find_node_of_kind(appl_ref_object_of_par, "p"), nullptr);
    // The callback is empty because the walk has no starting node; only the message it leaves
    // matters.
    dbm_traverse_nodes(nullptr, true, true, false, false, [](zor_node_rec*, void*) {}, nullptr);
    std::string text = out.text();
    EXPECT_NE(text.find("try to find a node with an illagal type"), std::string::npos);
    EXPECT_NE(text.find("I cannot start a traversal if there is no starting node!"), std::string::npos);

    // The walk visits numbered nodes, not the targets of references, and
    // stops on request.
    int count = 0;
    dbm_traverse_nodes(tst().a_point_offset, false, true, false, false, [](zor_node_rec*, void* d) {
        ++*static_cast<int*>(d);
    }, &count);
    EXPECT_EQ(count, 4);  // the action, its result node and two parameters
    count = 0;
    dbm_traverse_nodes(tst().a_point_offset, false, true, false, false, [](zor_node_rec*, void* d) {
        ++*static_cast<int*>(d);
        // The request takes effect after the current visit, so only the first of the four nodes is
        // counted.
        dbm_stop_traverse();
    }, &count);
    EXPECT_EQ(count, 1);
    // Withdraws the request made in the callback, so that the test leaves none pending.
    dbm_cancel_stop_traverse();
}

TEST_F(Dbm_test, NodeListsAndInformationRecords)
{
    zor_node_list_rec* list = nullptr;
    // With the last argument true, base types count too: once o_entity is in the list, its
    // subclass o_point is refused, and the list also answers for it. With false, only the node
    // itself counts.
    EXPECT_TRUE(dbm_add_to_nodelist(&list, tst().o_entity, true));
    EXPECT_FALSE(dbm_add_to_nodelist(&list, tst().o_point, true));  // a base type is there
    EXPECT_TRUE(dbm_append_to_nodelist(&list, tst().o_marker, true));
    EXPECT_TRUE(dbm_node_in_nodelist(tst().o_point, list, true));
    EXPECT_FALSE(dbm_node_in_nodelist(tst().o_point, list, false));
    zor_node_list_rec* copy = dbm_copy_nodelist(list);
    // The copy has its own entries, so taking one out of the original leaves 1 there and 2 in the
    // copy.
    EXPECT_TRUE(dbm_remove_from_nodelist(&list, tst().o_entity));
    EXPECT_EQ(dbm_nodelist_count(list), 1);
    EXPECT_EQ(dbm_nodelist_count(copy), 2);
    dbm_free_nodelist(&list);
    dbm_free_nodelist(&copy);
    EXPECT_EQ(list, nullptr);

    int16_t key = dbm_new_info_key();
    int data = 5;
    zor_node_rec* n = tst().o_marker;
    // The node keeps the address and not the value, so the information is removed again while
    // `data` still exists.
    dbm_add_info_to_node(n, key, &data);
    EXPECT_EQ(dbm_get_info_from_node(n, key), &data);
    dbm_remove_info_from_node(n, key);
    EXPECT_EQ(dbm_get_info_from_node(n, key), nullptr);
    Mes_print_capture out;
    // This key was not handed out by dbm_new_info_key; the call reports it and attaches nothing.
    dbm_add_info_to_node(n, int16_t(key + 100), &data);
    EXPECT_NE(out.text().find("Trying to attach invalid information to a node!"), std::string::npos);
    EXPECT_EQ(dbm_get_info_from_node(n, int16_t(key + 100)), nullptr);
}

TEST_F(Dbm_test, ApplicationsAreOrderedByNumberAndNumberTheirEvents)
{
    Zor_applic_array& apps = glob_applic_array();
    ASSERT_EQ(apps.count(), 2);
    EXPECT_STREQ(apps[0]->get_name(), "basic");
    EXPECT_STREQ(apps[1]->get_name(), "tst");
    EXPECT_EQ(apps[2], nullptr);
    // The module's events are numbered first, from 0, then tst's.
    int module_events = 0;
    for (zor_node_rec* e = cdl_get_events_of_application(tst().basic); e != nullptr; e = e->right)
        EXPECT_EQ(dbm_event_spec(e)->event_id, module_events++) << e->name;
    // With no module events, numbering that went on from them and numbering that restarted at 0
    // would look the same in the next check.
    ASSERT_GT(module_events, 0);
    EXPECT_EQ(dbm_event_spec(tst().e_ping)->event_id, module_events);

    // Constructed later but numbered lower: it comes between them, and its
    // event is numbered before the later application's.
    zor_node_rec* root = dbm_new_node();
    root->typ = appl_application;
    root->number = 3 << 14;
    zor_node_rec* heads[9];
    zor_node_rec** link = &root->down;
    // The nine list heads hang in a chain through `down`, starting at the root; `link` is the
    // place where the next head's address goes. The ninth head, heads[8], carries the events,
    // linked through `right`.
    for (zor_node_rec*& h : heads) {
        h = dbm_new_node();
        *link = h;
        link = &h->down;
    }
    // Declared outside the block below, since the event still points to it after the application
    // is gone.
    Zor_event_node_spec spec(nullptr);
    zor_node_rec* event = loose_node("early", appl_events_of_application, (3 << 14) + 1);
    event->special = &spec;
    heads[8]->right = event;
    {
        Zor_application middle(root, nullptr, "middle", "V0");
        EXPECT_STREQ(apps[1]->get_name(), "middle");
        // Event numbers are given here and not by the constructor. If the module had 4 events, 0
        // to 3, "early" would get 4 and e_ping would move from 4 to 5.
        dbm_complete_node_records();
        EXPECT_EQ(spec.event_id, module_events);
        EXPECT_EQ(dbm_event_spec(tst().e_ping)->event_id, module_events + 1);
        EXPECT_EQ(nod_find_node(event->number), event);
    }
    // With the middle application gone, numbering again gives e_ping its old number back and
    // leaves the fixture as it was found.
    dbm_complete_node_records();
    EXPECT_EQ(apps.count(), 2);
    EXPECT_EQ(dbm_event_spec(tst().e_ping)->event_id, module_events);
    EXPECT_EQ(nod_find_node(event->number), nullptr);
    event->name = nullptr;
    dbm_free_node(event);
    for (zor_node_rec* h : heads)
        dbm_free_node(h);
    dbm_free_node(root);
}

TEST_F(Dbm_test, AnApplicationComesAfterTheApplicationsItRequires)
{
    Zor_applic_array& apps = glob_applic_array();
    // Looks the position up anew at each call, because every application made or destroyed may
    // shift the others; a name that is not registered gives -1.
    auto index_of = [&apps](const char* name) {
        for (int i = 0; i < apps.count(); ++i)
            if (std::string(apps[i]->get_name()) == name)
                return i;
        return -1;
    };
    zor_node_rec low_root{};
    low_root.typ = appl_application;
    low_root.number = 3 << 14;
    zor_node_rec high_root{};
    high_root.typ = appl_application;
    high_root.number = 60 << 14;
    // A requirement names the other application's root node, so it can be stated before that
    // application is registered.
    zor_node_rec* required[] = {&high_root};
    {
        // What it requires is not there: it stands by its number.
        Zor_application low(&low_root, nullptr, "low", "V0", required, 1);
        EXPECT_LT(index_of("low"), index_of("tst"));
        {
            // By number alone high (60 << 14) would stand after low (3 << 14). Its arrival fulfils
            // low's requirement, so low moves to the place directly behind it.
            Zor_application high(&high_root, nullptr, "high", "V0");
            EXPECT_EQ(index_of("low"), index_of("high") + 1);
            EXPECT_EQ(index_of("basic"), 0);
        }
        // Once high is destroyed the requirement has no target again, and low goes back to the
        // place its number gives.
        EXPECT_LT(index_of("low"), index_of("tst"));
    }
    EXPECT_EQ(apps.count(), 2);
}
