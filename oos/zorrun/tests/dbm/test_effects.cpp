// Effects, programmed objects and actions: products found again by their
// id records.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/zor_id.h"

#include <cstdio>
#include <unistd.h>


TEST_F(Dbm_test, EffectsAreFoundAgainByIdAndUnproducedOnesStayHidden)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    std::vector<Zor_object*> effects = split->get_effects();
    ASSERT_EQ(effects.size(), 2u);
    for (Zor_object* e : effects) {
        EXPECT_TRUE(e->is_effect());
        EXPECT_TRUE(e->get_flag(flag_in_basket));
        EXPECT_EQ(basket()->find_object_by_id_record(e->get_id()), e);
    }
    Zor_object* e2 = effects[0];  // newest first: semantic number 2
    EXPECT_EQ(x_of(e2), 3);

    // Moving the input re-executes the split: the same effects come back.
    edit(p->get_is_created_by(), "x", 10);
    EXPECT_EQ(split->get_effects(), effects);
    EXPECT_EQ(x_of(e2), 12);
    EXPECT_FALSE(e2->get_flag(flag_hidden_effect));

    // One effect fewer: the second is no longer produced.
    edit(split, "n", 1);
    EXPECT_EQ(split->get_effects().size(), 2u);
    EXPECT_TRUE(e2->get_flag(flag_hidden_effect));
    EXPECT_FALSE(e2->eval());
    EXPECT_TRUE(effects[1]->eval());
}

// A closed action looks its effects up under keys of any length; a new
// effect keeps an id of its own, untouched by the look-ups that follow.
TEST_F(Dbm_test, AClosedActionsEffectsKeepTheirIdsThroughLookUpsOfOtherKeys)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 1}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    ASSERT_FALSE(split->first_exec_on());
    std::vector<Zor_object*> many;  // more objects than a short key holds
    for (int k = 0; k < 12; ++k)
        many.push_back(xy(k, 1));

    Zor_object* one = split->find_or_create_effect(nullptr, tst().o_point, 50, 1, p);
    ASSERT_NE(one, nullptr);
    Zor_object* long_key = split->create_effect(nullptr, tst().o_point, 51, int(many.size()), many.data());
    ASSERT_NE(long_key, nullptr);
    EXPECT_NE(long_key, one);
    Zor_object* none = split->find_or_create_effect(nullptr, tst().o_point, 52, 0);
    ASSERT_NE(none, nullptr);

    const struct {
        int16_t semantic_nr;
        std::vector<Zor_object*> key;
        Zor_object* effect;
    } cases[] = {{50, {p}, one}, {51, many, long_key}, {52, {}, none}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const Zor_id* id = c.effect->get_id();
            ASSERT_NE(id, nullptr);
            EXPECT_EQ(id->semantic_nr, c.semantic_nr);
            ASSERT_EQ(id->count, c.key.size());
            for (std::size_t i = 0; i < c.key.size(); ++i)
                EXPECT_EQ(id->refs()[i].unique_nr, c.key[i]->get_unique_nr()) << c.semantic_nr << " " << i;
            EXPECT_EQ(split->find_effect_v(false, c.semantic_nr, int(c.key.size()), c.key.data()), c.effect)
                << c.semantic_nr;
            EXPECT_EQ(split->create_effect(nullptr, tst().o_point, c.semantic_nr, int(c.key.size()), c.key.data()),
                      c.effect)
                << c.semantic_nr;
        }
    }
    EXPECT_EQ(split->find_effect(false, 50, 1, many[0]), nullptr);
    EXPECT_EQ(split->find_effect_v(false, 51, 11, many.data()), nullptr);
}

// An action evaluated again does not search its effects' ids once more
// while no id entered a table; an object that enters under the id of an
// effect the action no longer produces (so no look-up meets it) is still
// found, and the evaluation fails.
TEST_F(Dbm_test, AnEffectsIdTakenByAnotherObjectFailsTheNextEvaluation)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    Zor_object* e2 = split->get_effects()[0];
    edit(p->get_is_created_by(), "x", 5);
    ASSERT_TRUE(split->valid_on());
    EXPECT_EQ(x_of(e2), 7);

    Zor_object* twin = xy(7, 0);
    ASSERT_TRUE(twin->remove_from_basket());
    twin->set_id(dbm_copy_id(e2->get_id()));
    basket()->append(twin);
    Mes_print_capture out;
    edit(split, "n", 1);
    EXPECT_FALSE(split->valid_on());
    EXPECT_NE(out.text().find("multiple effect ID"), std::string::npos);
}

// An object that enters under the id of an effect the action still
// produces: the look-up meets the twin in the table, not the effect in the
// action's own list, and the evaluation fails as with any twin.
TEST_F(Dbm_test, AnEffectWhoseIdATwinTookIsNotFoundInTheActionsOwnList)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    const std::vector<Zor_object*> effects = split->get_effects();
    ASSERT_EQ(effects.size(), 2u);
    Zor_object* e2 = effects[0];
    edit(p->get_is_created_by(), "x", 5);
    ASSERT_TRUE(split->valid_on());

    Zor_object* twin = xy(40, 0);
    ASSERT_TRUE(twin->remove_from_basket());
    twin->set_id(dbm_copy_id(e2->get_id()));
    basket()->append(twin);
    Mes_print_capture out;
    edit(p->get_is_created_by(), "x", 9);
    EXPECT_FALSE(split->valid_on());
    EXPECT_NE(out.text().find("multiple effect ID"), std::string::npos);
    // The second key found no effect of its own and made a new one; the
    // effect under the twin's id kept its place, the twin its own.
    ASSERT_EQ(split->get_effects().size(), 3u);
    EXPECT_EQ(split->get_effects()[1], e2);
    EXPECT_EQ(x_of(e2), 7);
    EXPECT_EQ(x_of(split->get_effects()[0]), 11);
    EXPECT_EQ(x_of(effects[1]), 10);
    EXPECT_EQ(x_of(twin), 40);
}

TEST_F(Dbm_test, FindOrCreateResultAnswersTheSameObjectForTheSameKey)
{
    Zor_object* p = xy(1, 0);
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_split);
    Zor_object* key = p;
    // In the first execution the second call finds the first through the
    // plain key, once the action has effects.
    Zor_object* first = a->find_or_create_result_v(tst().o_point, 7, 1, &key);
    EXPECT_EQ(a->find_or_create_result_v(tst().o_point, 7, 1, &key), first);
    EXPECT_NE(a->find_or_create_result_v(tst().o_point, 8, 1, &key), first);
    EXPECT_EQ(a->find_effect(false, 7, 1, p), first);
    EXPECT_TRUE(dbm_node_has_attribute(tst().a_point_split, att_action_has_effects));
    dbm_free_action(a, true, true);
}

// A new action keeps its effects out of the basket's id table; with many
// of them the look-up goes by an index that has to follow every change.
TEST_F(Dbm_test, ANewActionFindsItsManyEffectsThroughRemovalsAndChangedIds)
{
    Zor_object* p = xy(1, 0);
    Zor_object* q = xy(2, 0);
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_split);
    Zor_object* key = p;
    std::vector<Zor_object*> made;    // made[k - 1] under semantic number k
    for (int16_t k = 1; k <= 40; ++k)
        made.push_back(a->find_or_create_result_v(tst().o_point, k, 1, &key));
    for (int16_t k = 1; k <= 40; ++k) {
        ASSERT_FALSE(made[k - 1]->get_flag(flag_in_basket));
        EXPECT_EQ(a->find_effect(false, k, 1, p), made[k - 1]) << k;
    }
    EXPECT_EQ(a->find_effect(false, 41, 1, p), nullptr);
    EXPECT_EQ(a->find_effect(false, 1, 1, q), nullptr);
    EXPECT_EQ(a->find_effect(false, 1, 0, nullptr), nullptr);

    // Two effects of equal id (the first execution makes them without
    // looking): the newer answers, the older once the newer is gone.
    Zor_object* twin = a->create_effect(nullptr, tst().o_point, 7, 1, &key);
    ASSERT_NE(twin, made[6]);
    EXPECT_EQ(a->find_effect(false, 7, 1, p), twin);
    dbm_free_object(twin, 0);
    EXPECT_EQ(a->find_effect(false, 7, 1, p), made[6]);
    made[6]->detach_effect(true);
    EXPECT_EQ(a->find_effect(false, 7, 1, p), nullptr);
    dbm_free_object(made[6], 0);

    // A changed id answers under the new id only. Changed to the id of a
    // newer effect, the older stays behind it.
    ASSERT_TRUE(made[9]->change_id(100, 1, &key));
    EXPECT_EQ(a->find_effect(false, 100, 1, p), made[9]);
    EXPECT_EQ(a->find_effect(false, 10, 1, p), nullptr);
    ASSERT_TRUE(made[11]->change_id(13, 1, &key));
    EXPECT_EQ(a->find_effect(false, 13, 1, p), made[12]);
    EXPECT_EQ(a->find_effect(false, 12, 1, p), nullptr);
    dbm_free_object(made[12], 0);
    EXPECT_EQ(a->find_effect(false, 13, 1, p), made[11]);

    // An id replaced, and one given to an effect that had none.
    dbm_free_id(made[20]->get_id());
    made[20]->set_id(dbm_make_effect_id(a, 200, 1, &key));
    EXPECT_EQ(a->find_effect(false, 200, 1, p), made[20]);
    EXPECT_EQ(a->find_effect(false, 21, 1, p), nullptr);
    Zor_object* bare = made[30];
    dbm_free_id(bare->get_id());
    bare->set_id(nullptr);
    EXPECT_EQ(a->find_effect(false, 31, 1, p), nullptr);
    bare->set_id(dbm_make_effect_id(a, 300, 1, &key));
    EXPECT_EQ(a->find_effect(false, 300, 1, p), bare);

    // A new number for the action renames the owner in every id.
    const uint32_t old_nr = a->get_unique_nr();
    a->set_unique_number(old_nr + 1000);
    EXPECT_EQ(a->find_effect(false, 1, 1, p), made[0]);
    EXPECT_EQ(a->find_effect(false, 40, 1, p), made[39]);
    EXPECT_EQ(a->find_effect(false, 300, 1, p), bare);
    a->set_unique_number(old_nr);
    dbm_free_action(a, true, true);
}

TEST_F(Dbm_test, ProgrammedObjectsAndActionsKeepTheirKey)
{
    Zor_object* p = xy(1, 0);
    Zor_action* owner = p->get_is_created_by();
    Zor_object* key = p;
    Zor_object* o1 = dbm_new_programmed_object(owner, basket(), tst().o_marker, 3, 1, &key);
    ASSERT_NE(o1, nullptr);
    EXPECT_TRUE(o1->programmed_on());
    static_cast<Tst_marker*>(o1)->target = p;
    o1->close(false, true);
    EXPECT_EQ(dbm_new_programmed_object(owner, basket(), tst().o_marker, 3, 1, &key), o1);
    EXPECT_EQ(o1->get_id()->owner_nr, owner->get_unique_nr());

    Mes_print_capture out;
    Zor_action* a1 = dbm_new_action(owner, basket(), tst().a_note, 4, 1, &key);
    ASSERT_NE(a1, nullptr);
    EXPECT_TRUE(a1->get_flag(flag_programmed));
    // Not a drop action, but past its first execution: no warning.
    EXPECT_EQ(out.text().find("programmed actions should only be used in a drop action"), std::string::npos);
    dbm_free_action(a1, true, true);
}

// Most actions keep no id; a programmed one keeps its key in the record of
// its rare data, and is found again under it while effects come and go.
TEST_F(Dbm_test, ProgrammedActionsAreFoundAgainByTheirKey)
{
    Zor_object* p = xy(1, 0);
    Zor_object* q = xy(2, 0);
    Zor_action* owner = p->get_is_created_by();
    EXPECT_EQ(owner->get_id(), nullptr);
    Mes_print_capture out;
    Zor_object* key = p;
    Zor_action* a1 = dbm_new_action(owner, basket(), tst().a_note, 4, 1, &key);
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a1->get_id(), nullptr);
    EXPECT_EQ(a1->get_id()->owner_nr, owner->get_unique_nr());
    EXPECT_EQ(a1->get_id()->semantic_nr, 4);
    a1->append_to_basket(basket());
    EXPECT_EQ(basket()->find_action_by_id_record(a1->get_id()), a1);
    EXPECT_EQ(dbm_new_action(owner, basket(), tst().a_note, 4, 1, &key), a1);
    a1->add_effect(q);
    EXPECT_TRUE(a1->remove_effect(q));
    EXPECT_FALSE(a1->has_effects());
    EXPECT_EQ(dbm_new_action(owner, basket(), tst().a_note, 4, 1, &key), a1);
    Zor_action* a2 = dbm_new_action(owner, basket(), tst().a_note, 5, 1, &key);
    ASSERT_NE(a2, nullptr);
    EXPECT_NE(a2, a1);
    EXPECT_EQ(a2->get_id()->semantic_nr, 5);
    dbm_free_action(a2, true, true);
    dbm_free_action(a1, true, true);
}

TEST_F(Dbm_test, ProgrammedObjectOfANonObjectNodeIsFatal)
{
    Zor_object* p = xy(1, 0);
    EXPECT_DEATH(
        {
            // Without a display the fatal text goes to standard output.
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            dbm_new_programmed_object(p->get_is_created_by(), basket(), tst().a_note, 1, 0, nullptr);
        },
        "Cannot allocate an object with this descriptor!");
}

TEST_F(Dbm_test, ChangeIdOfEffects)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    Zor_object* e1 = split->get_effects()[1];
    Zor_object* e2 = split->get_effects()[0];
    Zor_object* key = p;
    const Zor_id* before = e1->get_id();
    EXPECT_TRUE(e1->change_id(1, 1, &key));  // its own id: nothing changes
    EXPECT_EQ(e1->get_id(), before);
    {
        Mes_print_capture out;
        EXPECT_FALSE(e1->change_id(2, 1, &key));  // e2's id
        EXPECT_FALSE(p->change_id(9, 1, &key));   // no effect
        std::string text = out.text();
        EXPECT_NE(text.find("effect with id already exists"), std::string::npos);
        EXPECT_NE(text.find("can't change id, if it's no effect"), std::string::npos);
    }
    EXPECT_TRUE(e1->change_id(5, 1, &key));
    EXPECT_EQ(e1->get_id()->semantic_nr, 5);
    EXPECT_EQ(basket()->find_object_by_id_record(e1->get_id()), e1);
    EXPECT_EQ(basket()->find_object_by_id_record(e2->get_id()), e2);
}

// ---- effect actions -----------------------------------------------------------------------

namespace {
int actions_in(Zor_basket_rec* basket)
{
    int n = 0;
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        ++n;
    return n;
}
}  // namespace

TEST_F(Dbm_test, EffectActionsComputeTheirEffectsAndGoAtTheOwnersClose)
{
    Zor_object* p = xy(1, 0);
    Zor_action* fan = run(tst().a_point_fan, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(fan, nullptr);
    std::vector<Zor_object*> effects = fan->get_effects();
    ASSERT_EQ(effects.size(), 2u);
    Zor_object* e1 = effects[1];
    Zor_object* e2 = effects[0];
    // Each effect was computed once by its own point_offset, which is gone:
    // the effects stay the fan's, and only the two constructions remain.
    EXPECT_EQ(tst_executed("point_offset"), 2);
    EXPECT_EQ(x_of(e1), 2);
    EXPECT_EQ(x_of(e2), 3);
    for (Zor_object* e : effects) {
        EXPECT_EQ(e->get_is_created_by(), fan);
        EXPECT_EQ(dbm_pending_action_of(e), nullptr);
        EXPECT_TRUE(e->valid_on());
        EXPECT_TRUE(e->get_flag(flag_in_basket));
        EXPECT_EQ(basket()->find_object_by_id_record(e->get_id()), e);
    }
    EXPECT_EQ(actions_in(basket()), 2);

    // A change of the input makes the fan compute the same effects again.
    edit(p->get_is_created_by(), "x", 10);
    EXPECT_EQ(fan->get_effects(), effects);
    EXPECT_EQ(x_of(e1), 11);
    EXPECT_EQ(x_of(e2), 12);
    EXPECT_EQ(tst_executed("point_offset"), 4);
    EXPECT_EQ(actions_in(basket()), 2);

    edit(fan, "n", 1);
    EXPECT_TRUE(e2->get_flag(flag_hidden_effect));
    EXPECT_FALSE(e1->get_flag(flag_hidden_effect));
    EXPECT_EQ(dbm_pending_action_of(e2), nullptr);
}

TEST_F(Dbm_test, FailedOwnerStillClosesTheEffectActionsOfNewEffects)
{
    Zor_object* p = xy(1, 0);
    Zor_action* fan = run(tst().a_point_fan, {{"n", 1}}, {{"p", p}});
    ASSERT_NE(fan, nullptr);
    Zor_object* e1 = fan->get_effects()[0];
    {
        // Two effects from now on, without evaluating yet.
        Zor_key key;
        zor_boolean found = false;
        static_cast<Tst_real*>(fan->access_value_par(tst().par(tst().a_point_fan, "n"), key, found))->v = 2;
        fan->update_value_par(key);
    }
    edit(p->get_is_created_by(), "x", -5);  // the fan refuses this point
    ASSERT_EQ(fan->get_effects().size(), 2u);
    Zor_object* e2 = fan->get_effects()[0];
    EXPECT_FALSE(fan->valid_on());
    EXPECT_FALSE(e1->valid_on());
    EXPECT_FALSE(e2->valid_on());
    // The new effect was produced, closed and hidden; its action is gone.
    EXPECT_TRUE(e2->get_flag(flag_hidden_effect));
    EXPECT_FALSE(e2->first_eval_on());
    EXPECT_EQ(dbm_pending_action_of(e2), nullptr);
    EXPECT_EQ(x_of(e2), -3);
    EXPECT_EQ(actions_in(basket()), 2);

    edit(p->get_is_created_by(), "x", 1);
    EXPECT_TRUE(e2->valid_on());
    EXPECT_FALSE(e2->get_flag(flag_hidden_effect));
    EXPECT_EQ(x_of(e2), 3);
}

TEST_F(Dbm_test, EffectActionsOfARejectedOwnerGoWithIt)
{
    Zor_object* p = xy(-1, 0);
    Zor_object* before = basket()->first_object();
    EXPECT_EQ(run(tst().a_point_fan, {{"n", 3}}, {{"p", p}}), nullptr);
    // Nothing of the rejected construction is left (the sanitizer build
    // also sees that nothing leaked).
    EXPECT_EQ(actions_in(basket()), 1);
    EXPECT_EQ(basket()->first_object(), before);
    EXPECT_EQ(Zor_basket_rec::next_object(before), nullptr);
}

TEST_F(Dbm_test, FindEffectActionFindsHangsAndRefuses)
{
    Zor_object* p = xy(1, 0);
    Zor_action* fan = run(tst().a_point_fan, {{"n", 1}}, {{"p", p}});
    Zor_action* split = run(tst().a_point_split, {{"n", 1}}, {{"p", p}});
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(split, nullptr);
    Zor_object* e1 = fan->get_effects()[0];
    Zor_object* key = p;
    Zor_id* id = dbm_make_effect_id(fan, 1, 1, &key);

    Zor_action* pending = dbm_find_effect_action(fan, nullptr, tst().a_point_offset, id);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->select_result(), e1);
    EXPECT_EQ(e1->get_is_created_by(), fan);
    EXPECT_EQ(dbm_pending_action_of(e1), pending);
    EXPECT_EQ(dbm_find_effect_action(fan, nullptr, tst().a_point_offset, id), pending);
    // Without owner the effect is found by its id.
    EXPECT_EQ(dbm_find_effect_action(nullptr, basket(), tst().a_point_offset, id), pending);
    // A new id makes a new effect of the action's result type.
    Zor_id* fresh = dbm_make_effect_id(fan, 9, 1, &key);
    Zor_action* made = dbm_find_effect_action(fan, nullptr, tst().a_point_offset, fresh);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->select_result()->is_of_type(tst().o_point));
    EXPECT_EQ(made->select_result()->get_is_created_by(), fan);
    made->store_object_par(p, tst().par(tst().a_point_offset, "p"));
    set_real(made, "d", 9);

    struct Refusal {
        Zor_action* owner;
        zor_node_rec* node;
        const Zor_id* id;
        const char* message;
    };
    Zor_object* split_key = p;
    Zor_id* of_split = dbm_make_effect_id(split, 1, 1, &split_key);
    Zor_id* unknown = dbm_make_effect_id(fan, 77, 1, &key);
    const Refusal refusals[] = {
        {fan, tst().a_note, id, "Effect action without result not yet implemented !"},
        {fan, tst().a_point_xy, id, "There is a horrible mixup of id-s of effects."},
        {fan, tst().a_point_offset, of_split, "There is a horrible mixup of id-s of effects."},
        {nullptr, tst().a_point_offset, unknown, "Unable to find effect of drop action"},
    };
    for (const Refusal& r : refusals) {
        Mes_print_capture out;
        EXPECT_EQ(dbm_find_effect_action(r.owner, basket(), r.node, const_cast<Zor_id*>(r.id)), nullptr) << r.message;
        EXPECT_NE(out.text().find(r.message), std::string::npos) << r.message;
    }
    for (Zor_id* i : {id, fresh, of_split, unknown})
        dbm_free_id(i);

    // The fan's next evaluation closes both (the one it no longer asks for
    // computes its effect all the same) and frees them.
    Zor_object* e9 = made->select_result();
    edit(fan, "n", 1);
    EXPECT_EQ(dbm_pending_action_of(e1), nullptr);
    EXPECT_EQ(dbm_pending_action_of(e9), nullptr);
    EXPECT_EQ(x_of(e9), 10);
    EXPECT_TRUE(e9->get_flag(flag_hidden_effect));
    EXPECT_EQ(actions_in(basket()), 3);
}
