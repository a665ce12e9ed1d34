// The records themselves: the side record of rare links, the used-by list
// that keeps one entry in place, the pooled records of objects and values
// (freed one by one and reused), and the words that hold two fields.

#include "tst_fixture.h"

#include "records/dbm_pools.h"
#include "dbm/dbm_kind_slots.h"
#include "dbm/dbm_record_lanes.h"
#include "dbm/zor_par.h"
#include "runtime/mem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

Zor_object_par* p_par_of(Zor_action* offset_action)
{
    return static_cast<Zor_object_par*>(offset_action->find_par(tst().par(tst().a_point_offset, "p")));
}

std::vector<Zor_action*> users_of(const Zor_object* object)
{
    std::vector<Zor_action*> owners;
    for (Zor_object_par* p : object->get_used_by_list())
        owners.push_back(p->get_owner());
    return owners;
}

long in_use_of_pool(const char* name)
{
    for (mem_fixed_rec_pool* p = mem_fixed_rec_pool::first_pool(); p != nullptr; p = p->next_pool())
        if (std::strcmp(p->name(), name) == 0)
            return p->records_in_use();
    return 0;
}

// A value three size classes above the framework's own.
class Wide_value : public Zor_value {
public:
    char bytes[40] = {};
};

}  // namespace

TEST_F(Dbm_test, UsedByListKeepsTheOrderOfRegistrationWhileItGrowsAndShrinks)
{
    // Lists of one entry stay in place, longer ones move to the heap; the
    // order must survive both and the way back.
    struct Case {
        int users;
        std::vector<int> unset;  // indexes of the users whose parameter lets go, in order
    };
    const Case cases[] = {
        {1, {0}}, {2, {0}}, {2, {1}}, {2, {1, 0}}, {5, {2, 0, 4}}, {5, {4, 3, 2, 1}}, {9, {0, 8, 3}},
    };
    for (const Case& c : cases) {
        Zor_object* root = xy(0, 0);
        std::vector<Zor_action*> expected;
        for (int i = 0; i < c.users; ++i)
            expected.push_back(offset(root, i + 1)->get_is_created_by());
        const std::vector<Zor_action*> made = expected;
        EXPECT_EQ(users_of(root), expected) << c.users << " users";
        for (int index : c.unset) {
            p_par_of(made[index])->unset();
            std::erase(expected, made[index]);
            EXPECT_EQ(users_of(root), expected) << c.users << " users, after unsetting " << index;
        }
        // A list that shrank takes new entries at its end.
        Zor_action* late = offset(root, 100)->get_is_created_by();
        expected.push_back(late);
        EXPECT_EQ(users_of(root), expected) << c.users << " users, one added at the end";
    }
}

TEST_F(Dbm_test, ManyUsersOfOneObjectLeaveItInAnyOrder)
{
    // The users of one shared object go one by one, in the order they came,
    // the reverse and shuffled, some by unsetting their parameter and some
    // with their action freed; readers in between see the rest in the
    // order of registration and no gap.
    for (const char* how : {"forward", "reverse", "shuffled"}) {
        SCOPED_TRACE(how);
        Zor_object* shared = xy(0, 0);
        std::vector<Zor_action*> made;
        for (int i = 0; i < 300; ++i)
            made.push_back(offset(shared, i + 1)->get_is_created_by());
        std::vector<Zor_action*> order = made;
        if (std::string_view(how) == "reverse")
            std::reverse(order.begin(), order.end());
        else if (std::string_view(how) == "shuffled")
            std::shuffle(order.begin(), order.end(), std::mt19937(61));
        std::vector<Zor_action*> expected = made;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k % 2 == 0)
                p_par_of(order[k])->unset();
            else
                dbm_free_action(order[k], true, true);
            std::erase(expected, order[k]);
            if (k % 37 == 0 || k + 1 == order.size()) {
                ASSERT_EQ(users_of(shared), expected) << "after " << k + 1 << " left";
                for (Zor_object_par* p : shared->get_used_by_list())
                    ASSERT_NE(p, nullptr);
            }
            if (k == 150) {
                Zor_action* late = offset(shared, 1000)->get_is_created_by();
                expected.push_back(late);
            }
        }
        ASSERT_EQ(users_of(shared), expected);
        // What stays knows where it stands: the next to go needs no search.
        const auto users = shared->get_used_by_list();
        for (std::size_t i = 0; i < users.size(); ++i)
            EXPECT_EQ(users[i]->user_place(), i);
    }
}

TEST(DbmRecords, AnObjectParameterKeepsItsPlaceBesideItsOwnerLinkAndFlags)
{
    // The place shares words with the owner and the chain link: writing any
    // one of them leaves the others as they were.
    alignas(16) static char owner_bytes[64];
    auto* owner = reinterpret_cast<Zor_action*>(owner_bytes);
    for (std::size_t place : {std::size_t(0), std::size_t(1), std::size_t(0xffff), std::size_t(0x10000),
                              std::size_t(0xabcdef), std::size_t(Zor_object_par::no_user_place - 1)}) {
        auto* par = new Zor_object_par;
        auto* next = new Zor_object_par;
        par->set_owner(owner);
        par->set_next(next);
        par->set_user_place(place);
        EXPECT_EQ(par->user_place(), place);
        EXPECT_EQ(par->get_owner(), owner);
        EXPECT_EQ(par->get_next(), next);
        par->set_owner(nullptr);
        par->set_next(nullptr);
        par->set_given(false);
        par->set_value_set(true);
        EXPECT_EQ(par->user_place(), place);
        par->set_owner(owner);
        par->set_next(next);
        EXPECT_EQ(par->get_owner(), owner);
        EXPECT_EQ(par->get_next(), next);
        EXPECT_TRUE(par->is_value_set());
        EXPECT_FALSE(par->is_given());
        EXPECT_EQ(par->kind(), typ_any);
        par->set_next(nullptr);
        delete next;
        delete par;
    }
    // A place beyond what the words hold is told as none (the list then
    // searches).
    auto* par = new Zor_object_par;
    par->set_user_place(std::size_t(1) << 30);
    EXPECT_EQ(par->user_place(), Zor_object_par::no_user_place);
    delete par;
}

TEST_F(Dbm_test, RareLinksAreMadeOnlyWhenAnObjectGetsOne)
{
    Zor_object* plain = xy(0, 0);
    Zor_object* user = offset(plain, 1);
    // Reading the rare lists of an object that has none makes nothing.
    EXPECT_TRUE(plain->get_is_manip_by().empty());
    EXPECT_TRUE(plain->get_relations().empty());
    EXPECT_TRUE(plain->get_is_attrib_of().empty());
    EXPECT_EQ(plain->relation_table().count(), 0u);
    EXPECT_EQ(plain->relation_table().find(user, nullptr), nullptr);
    EXPECT_FALSE(plain->relation_table_remove(user, nullptr));
    EXPECT_FALSE(plain->remove_relation_entry(user));
    EXPECT_FALSE(plain->is_manipulated());
    EXPECT_FALSE(plain->has_links());
    EXPECT_FALSE(user->has_links());

    // Each kind of link lands in the record and is answered from it.
    Zor_object* manipulated = xy(1, 0);
    Zor_action* manipulator = shift(manipulated, 2);
    ASSERT_NE(manipulator, nullptr);
    EXPECT_TRUE(manipulated->has_links());
    EXPECT_TRUE(manipulated->is_manipulated());
    ASSERT_EQ(manipulated->get_is_manip_by().size(), 1u);
    EXPECT_EQ(manipulated->get_is_manip_by().front()->get_owner(), manipulator);
    EXPECT_DOUBLE_EQ(x_of(manipulated), 3);

    Zor_object* related = xy(2, 0);
    related->relation_table_store(user, tst().p_target);
    related->add_relation(plain, true);
    related->add_relation(plain, true);
    related->add_is_attrib_of(user->get_is_created_by());
    EXPECT_NE(related->relation_table().find(user, tst().p_target), nullptr);
    EXPECT_EQ(related->get_relations(), std::vector<Zor_object*>{plain});
    EXPECT_EQ(related->get_is_attrib_of(), std::vector<Zor_action*>{user->get_is_created_by()});
    EXPECT_TRUE(related->relation_table_remove(user, tst().p_target));
    EXPECT_TRUE(related->remove_relation_entry(plain));
    EXPECT_EQ(related->relation_table().count(), 0u);
    EXPECT_TRUE(related->get_relations().empty());
    // The objects with and without a side record go with the model.
}

TEST(DbmRecords, SizedRecordsKeepTheirContentsThroughFreeAndReuse)
{
    // Sizes on both sides of every boundary that matters: the size classes,
    // the pooled limit and the runtime allocator above it.
    std::vector<std::size_t> sizes = {1, 8, 15, 16, 17, 31, 32, 33, 200, 208, 209,
                                      dbm_sized_record_limit - 1, dbm_sized_record_limit,
                                      dbm_sized_record_limit + 1, 4000};
    struct Record {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Record> live;
    unsigned char next_fill = 1;
    auto make = [&](std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(dbm_sized_new(size));
        std::memset(bytes, next_fill, size);
        live.push_back({bytes, size, next_fill++});
    };
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes)
            make(size);
    // Every other record goes and as many come back, into the freed slots
    // where the pools reuse them.
    std::vector<Record> kept;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (i % 2 == 0)
            dbm_sized_free(live[i].bytes, live[i].size);
        else
            kept.push_back(live[i]);
    live = kept;
    for (std::size_t size : sizes)
        make(size);
    for (const Record& r : live)
        for (std::size_t i = 0; i < r.size; ++i)
            ASSERT_EQ(r.bytes[i], r.fill) << "record of " << r.size << " bytes, byte " << i;
    for (const Record& r : live)
        dbm_sized_free(r.bytes, r.size);
}

// A record freed while a lane is selected is reused in that lane only: the
// other lane's records would otherwise fill the holes of this one.
TEST(DbmRecords, ALaneReusesOnlyTheRecordsFreedInIt)
{
    ASSERT_EQ(dbm_select_record_lane(1), 0);
    void* apart = dbm_sized_new(40);
    void* action_apart = dbm_pool_new(Dbm_pool::action, 1);
    dbm_sized_free(apart, 40);
    dbm_pool_free(Dbm_pool::action, action_apart, 1);
    EXPECT_EQ(dbm_select_record_lane(0), 1);
    void* plain = dbm_sized_new(40);
    void* action_plain = dbm_pool_new(Dbm_pool::action, 1);
    {
        const Dbm_record_lane_scope lane(1);
        void* again = dbm_sized_new(40);
        void* action_again = dbm_pool_new(Dbm_pool::action, 1);
#if !defined(ZOR_SANITIZE)
        EXPECT_NE(plain, apart);
        EXPECT_NE(action_plain, action_apart);
        EXPECT_EQ(again, apart);
        EXPECT_EQ(action_again, action_apart);
#endif
        dbm_sized_free(again, 40);
        dbm_pool_free(Dbm_pool::action, action_again, 1);
    }
    EXPECT_EQ(dbm_select_record_lane(0), 0);
    dbm_sized_free(plain, 40);
    dbm_pool_free(Dbm_pool::action, action_plain, 1);
}

TEST(DbmRecords, SizedRecordsAreAlignedForAnyTypeOfTheirSize)
{
    // A type's size is a multiple of its alignment: a record of `size`
    // bytes must be aligned to the largest power of two dividing it, up to
    // the strictest alignment there is. Records of a class lie side by
    // side, so each of a few in a row is checked.
    for (std::size_t size = 1; size <= dbm_sized_record_limit + 16; ++size) {
        std::size_t needed = 1;
        while (needed < alignof(std::max_align_t) && size % (needed * 2) == 0)
            needed *= 2;
        void* records[3];
        for (void*& r : records) {
            r = dbm_sized_new(size);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(r) % needed, 0u) << "record of " << size << " bytes";
        }
        for (void* r : records)
            dbm_sized_free(r, size);
    }
}

TEST(DbmRecords, AValueGoesBackToThePoolOfItsOwnSize)
{
    // Deleted through its base: the size that comes back must be the
    // derived class's, or the record would land in a pool of smaller ones.
    const std::string pool = "records_" + std::to_string((sizeof(Wide_value) + 15) / 16 * 16);
    const long before = in_use_of_pool(pool.c_str());
    Zor_value* value = new Wide_value;
    EXPECT_EQ(in_use_of_pool(pool.c_str()), before + 1);
    delete value;
    EXPECT_EQ(in_use_of_pool(pool.c_str()), before);
}

TEST_F(Dbm_test, ObjectsFindTheirBasketWhileBasketsComeAndGoInTurn)
{
    // Objects and actions name their basket by a slot that a freed basket
    // gives back to the next one made: each finds its own basket, and the
    // elements a basket frees as it goes still find it (freeing a layer
    // with elements in it takes each of them out of that basket).
    Zor_object* kept = xy(0, 0);
    Zor_object* other_layer = tst_make_layer(basket(), "kept layer");
    Zor_basket_rec* other = other_layer->get_user_rec();
    Zor_object* in_other = dbm_create_object(other, tst().o_point);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Zor_object* layer = tst_make_layer(basket(), "layer");
        Zor_basket_rec* inner = layer->get_user_rec();
        ASSERT_NE(inner, nullptr);
        Zor_object* first = dbm_create_object(inner, tst().o_point);
        Zor_object* nested = tst_make_layer(inner, "nested");
        Zor_object* deep = dbm_create_object(nested->get_user_rec(), tst().o_point);
        // An action and its result made in the layer name it too.
        Zor_basket_rec* was = dbm_set_active_basket(inner);
        Zor_object* made = xy(1, 2);
        dbm_set_active_basket(was);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_basket(), inner);
        EXPECT_EQ(made->get_is_created_by()->get_basket(), inner);
        EXPECT_EQ(first->get_basket(), inner);
        EXPECT_EQ(nested->get_basket(), inner);
        EXPECT_EQ(deep->get_basket(), nested->get_user_rec());
        EXPECT_EQ(layer->get_basket(), basket());
        dbm_free_object(layer, 0);
        EXPECT_EQ(in_other->get_basket(), other);
    }
    EXPECT_EQ(kept->get_basket(), basket());
    EXPECT_EQ(other_layer->get_basket(), basket());
    dbm_free_object(other_layer, 0);
}

// Two value kinds with slots given before any test can fill the table (the
// slots are the program's, never given back).
const int* test_kinds()
{
    static const int kinds[2] = {};
    [[maybe_unused]] static const bool entered = dbm_kind_slot(&kinds[0]) != 0 && dbm_kind_slot(&kinds[1]) != 0;
    return kinds;
}

TEST_F(Dbm_test, AnObjectsCreatorTypeIdAndValueKindStayApartWhateverChangesFirst)
{
    // An effect has all of them: its creator shares a word with the main
    // type's slot, its pending action one with the value kind's.
    Zor_action* split = run(tst().a_point_split, {{"n", 1}}, {{"p", xy(1, 0)}});
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->get_effects().size(), 1u);
    Zor_object* e = split->get_effects()[0];
    Zor_id* id = e->get_id();
    ASSERT_NE(id, nullptr);
    zor_node_rec* type = e->get_main_type();
    ASSERT_NE(type, nullptr);
    const int& kind_a = test_kinds()[0];
    const int& kind_b = test_kinds()[1];

    struct Expected {
        Zor_action* creator;
        zor_node_rec* type;
        const void* kind;
    };
    auto check = [&](const char* step, Expected want) {
        SCOPED_TRACE(step);
        EXPECT_EQ(e->get_is_created_by(), want.creator);
        EXPECT_EQ(e->get_main_type(), want.type);
        EXPECT_EQ(e->value_kind(), want.kind);
        EXPECT_EQ(e->get_id(), id);
    };
    auto check_pending = [&](const char* step, Zor_action* pending) {
        SCOPED_TRACE(step);
        EXPECT_EQ(e->get_next_pending(), pending);
    };
    check("as made", {split, type, nullptr});
    e->keep_value_kind(&kind_a);
    check("kind kept", {split, type, &kind_a});
    e->set_main_type(tst().o_marker);  // forgets the kind
    check("retyped", {split, tst().o_marker, nullptr});
    e->keep_value_kind(&kind_b);
    e->clear_is_created_by();
    check("creator cleared", {nullptr, tst().o_marker, &kind_b});
    e->set_is_created_by(split);
    e->set_main_type(type);
    check("creator and type back", {split, type, nullptr});
    e->keep_value_kind(&kind_a);
    e->set_next_pending(split);
    check("pending set with a kind kept", {split, type, &kind_a});
    check_pending("pending set with a kind kept", split);
    e->set_next_pending(nullptr);
    check("pending cleared with a kind kept", {split, type, &kind_a});
    check_pending("pending cleared with a kind kept", nullptr);
    e->set_next_pending(split);
    e->keep_value_kind(&kind_b);
    check_pending("kind changed with a pending action", split);
    e->forget_value_kind();
    check("kind forgotten", {split, type, nullptr});
    check_pending("kind forgotten", split);

    // An action's result shares its word with the node's slot.
    Zor_action* maker = e->get_is_created_by();
    Zor_object* result = maker->select_result();
    zor_node_rec* node = maker->get_node();
    maker->set_result(nullptr);
    EXPECT_EQ(maker->select_result(), nullptr);
    EXPECT_EQ(maker->get_node(), node);
    maker->set_result(result);
    EXPECT_EQ(maker->select_result(), result);
    EXPECT_EQ(maker->get_node(), node);
}

TEST_F(Dbm_test, ActionsWithSideRecordsKeepTheirOwnWhileOthersComeAndGo)
{
    // Effects live in a side record named by a slot that a freed action
    // gives back: the next one that takes it starts empty, and a living
    // action's record is never another's.
    Zor_object* p = xy(1, 0);
    Zor_action* two = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    Zor_action* three = run(tst().a_point_split, {{"n", 3}}, {{"p", p}});
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    const std::vector<Zor_object*> kept = three->get_effects();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(two->get_effects().size(), 2u);
    dbm_free_action(two, true, true);

    Zor_action* one = run(tst().a_point_split, {{"n", 1}}, {{"p", p}});
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->get_effects().size(), 1u);
    EXPECT_EQ(one->get_effects()[0]->get_is_created_by(), one);
    EXPECT_EQ(three->get_effects(), kept);
    for (Zor_object* e : kept)
        EXPECT_EQ(e->get_is_created_by(), three);
    // An action without effects or id has no side record to read.
    Zor_action* plain = offset(p, 1)->get_is_created_by();
    EXPECT_TRUE(plain->get_effects().empty());
    EXPECT_EQ(plain->get_id(), nullptr);
}

TEST(DbmRecords, AValueKindKeepsItsSlotAndATableFullGivesNone)
{
    // Slots are 16 bits: past the last one a record gets none rather than
    // one that another record holds.
    test_kinds();
    static char records[dbm_kind_slots + 8];
    std::vector<uint16_t> given;
    std::size_t i = 0;
    for (; i < std::size(records); ++i) {
        const uint16_t slot = dbm_kind_slot(&records[i]);
        if (slot == 0)
            break;
        given.push_back(slot);
    }
    ASSERT_LT(i, std::size(records));
    EXPECT_EQ(dbm_kind_slot(nullptr), 0);
    EXPECT_EQ(dbm_kind_slot(&records[i + 1]), 0);
    for (std::size_t k = 0; k < given.size(); ++k) {
        EXPECT_EQ(dbm_kind_of_slot(given[k]), &records[k]) << k;
        EXPECT_EQ(dbm_kind_slot(&records[k]), given[k]) << k;
    }
    std::vector<uint16_t> sorted = given;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}
