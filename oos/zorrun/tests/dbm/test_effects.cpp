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

    Captured_stdout out;
    Zor_action* a1 = dbm_new_action(owner, basket(), tst().a_note, 4, 1, &key);
    ASSERT_NE(a1, nullptr);
    EXPECT_TRUE(a1->get_flag(flag_programmed));
    // Not a drop action, but past its first execution: no warning.
    EXPECT_EQ(out.text().find("programmed actions should only be used in a drop action"), std::string::npos);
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
        Captured_stdout out;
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
