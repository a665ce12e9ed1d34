// A model's own elements numbered anew in a session of a given identity:
// the numbers follow the order the run gave them, actions and their results
// keep sharing one, ids and the tables follow, and what an instance holds
// for its definition keeps the definition's numbers.

#include "tst_fixture.h"

#include "dbm/dbm_renumber.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "runtime/id_manager.h"
#include "traversal/dbm_relink.h"

#include <vector>

namespace {

std::vector<Zor_object*> in_order(Zor_basket_rec* basket)
{
    const std::span<Zor_object* const> all = basket->objects_in_order();
    return {all.begin(), all.end()};
}

// The words of the number's session and its counter.
std::vector<int32_t> expanded(const Zor_object* object)
{
    int32_t a = 0, b = 0, c = 0, n = 0;
    glob_id_manager.expand_object_number(int32_t(object->get_unique_nr()), &a, &b, &c, &n);
    return {a, b, c, n};
}

}  // namespace

TEST_F(Dbm_test, AModelsOwnElementsTakeTheSessionsNumbersInTheOrderTheRunGaveThem)
{
    Zor_object* p = xy(1, 0);
    std::vector<Zor_object*> chain = chain_of_offsets(p, 2);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", chain.back()}});
    ASSERT_NE(split, nullptr);
    const std::vector<Zor_object*> effects = split->get_effects();
    ASSERT_EQ(effects.size(), 2u);
    Zor_object* layer = tst_make_layer(basket(), "layer");
    dbm_set_active_basket(layer->get_user_rec());
    Zor_object* inside = xy(5, 5);
    dbm_set_active_basket(basket());
    const std::vector<Zor_object*> before = in_order(basket());
    std::vector<uint32_t> old_numbers;
    for (Zor_object* o : before)
        old_numbers.push_back(o->get_unique_nr());

    ASSERT_TRUE(dbm_renumber_own_elements(basket(), 11, 22, 33));

    EXPECT_EQ(in_order(basket()), before);
    for (std::size_t i = 0; i < before.size(); ++i) {
        Zor_object* o = before[i];
        const std::vector<int32_t> words = expanded(o);
        EXPECT_EQ(std::vector<int32_t>(words.begin(), words.begin() + 3), (std::vector<int32_t>{11, 22, 33})) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_EQ(before[j]->get_unique_nr() < o->get_unique_nr(), old_numbers[j] < old_numbers[i]) << j << " " << i;
        EXPECT_EQ(basket()->find_object_by_id(o->get_unique_nr()), o) << i;
        EXPECT_EQ(basket()->find_object_by_id(old_numbers[i]), nullptr) << i;
        if (o->get_is_created_by() != nullptr && o->get_id() == nullptr) {
            EXPECT_EQ(o->get_is_created_by()->get_unique_nr(), o->get_unique_nr()) << i;
            EXPECT_EQ(basket()->find_action_by_id(o->get_unique_nr()), o->get_is_created_by()) << i;
        }
    }
    EXPECT_EQ(expanded(inside)[0], 11);
    EXPECT_EQ(layer->get_user_rec()->find_object_by_id(inside->get_unique_nr()), inside);
    for (Zor_object* e : effects) {
        ASSERT_NE(e->get_id(), nullptr);
        EXPECT_EQ(e->get_id()->owner_nr, split->get_unique_nr());
        EXPECT_EQ(e->get_id()->refs()[0].unique_nr, chain.back()->get_unique_nr());
        EXPECT_EQ(basket()->find_object_by_id_record(e->get_id()), e);
    }
    // The action finds its effects again by their new ids when it runs again.
    edit(p->get_is_created_by(), "x", 10);
    EXPECT_EQ(split->get_effects(), effects);
    EXPECT_EQ(x_of(chain.back()), 12);

    // The session is the model's now: asked again, nothing changes.
    const uint32_t numbered = p->get_unique_nr();
    EXPECT_FALSE(dbm_renumber_own_elements(basket(), 11, 22, 33));
    EXPECT_EQ(p->get_unique_nr(), numbered);
}

// What an instance of a definition holds under the numbers of the
// definition's model stands for those elements; the rest of it is the
// instance's own.
TEST_F(Dbm_test, WhatAnInstanceHoldsForItsDefinitionKeepsTheDefinitionsNumbers)
{
    Zor_object* a = xy(1, 2);
    Zor_object* definition = dbm_new_model("definition", "", false, false, nullptr, nullptr);
    Dbm_prepare_context into_definition{definition->get_user_rec(), true, false, false, dbm_invalid_marker};
    Zor_object::prepare_in_basket(a, &into_definition);
    Zor_object* instance = tst_make_layer(basket(), "instance");
    Dbm_prepare_context into_instance{instance->get_user_rec(), true, false, false, dbm_invalid_marker};
    Zor_object::prepare_in_basket(a, &into_instance);
    Zor_object* copy = instance->get_user_rec()->find_object_by_id(a->get_unique_nr());
    ASSERT_NE(copy, nullptr);
    dbm_set_active_basket(instance->get_user_rec());
    Zor_object* own = xy(3, 4);
    dbm_set_active_basket(basket());
    const uint32_t a_before = a->get_unique_nr(), own_before = own->get_unique_nr();

    Zor_user_definition_rec record;
    record.basket = definition->get_user_rec();
    dbm_add_info_to_node(instance->get_main_type(), glob_udot_or_uda_info_id, &record);
    const bool done = dbm_renumber_own_elements(basket(), 11, 22, 34);
    dbm_remove_info_from_node(instance->get_main_type(), glob_udot_or_uda_info_id);

    ASSERT_TRUE(done);
    EXPECT_EQ(copy->get_unique_nr(), a_before);
    EXPECT_NE(a->get_unique_nr(), a_before);
    EXPECT_NE(own->get_unique_nr(), own_before);
    EXPECT_EQ(expanded(own)[2], 34);
}
