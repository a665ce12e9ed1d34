// Redefinition of objects: the checks, and identity kept through the change.

#include "tst_fixture.h"

#include "dbm/zor_id.h"

#include <algorithm>
#include <string>

TEST_F(Dbm_test, RedefinitionChecksStopAtTheFirstFailure)
{
    Zor_object* a = xy(1, 0);
    Zor_object* child = offset(a, 1);
    Zor_object* marker = dbm_create_object(basket(), tst().o_marker);
    Zor_object* absolute = dbm_create_object(basket(), tst().o_point);
    absolute->close(true, true);
    Zor_action* split = run(tst().a_point_split, {{"n", 1}}, {{"p", a}});
    Zor_object* effect = split->get_effects().front();
    Zor_object* other_model = dbm_new_model("other", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(other_model->get_user_rec());
    Zor_object* foreign = xy(2, 0);
    dbm_set_active_basket(basket());
    Zor_object* b = xy(3, 0);

    struct Case {
        Zor_object* target;
        Zor_object* by;
        bool effect_form;
        int number;
        const char* text;
    } cases[] = {
        {a, marker, false, 58, "must be of the same type"},
        {a, foreign, false, 61, "must have the same model"},
        {a, child, false, 60, "may not be family of the object to be redefined"},
        {effect, b, false, 55, "must be absolute or result of its create action"},
        {a, b, true, 87, "must be effect of its create action"},
        {a, absolute, false, 56, "must be the result of its create action"},
    };
    open_journal();
    for (const Case& c : cases) {
        Mes_print_capture out;
        bool done = c.effect_form ? c.target->redefine_effect(c.by) : c.target->redefine(c.by, 0);
        EXPECT_FALSE(done) << c.number;
        std::string text = out.text();
        EXPECT_NE(text.find(c.text), std::string::npos) << c.number << ": " << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one message only";
    }
    EXPECT_TRUE(a->redefine(a, 0));  // by itself: nothing to do
    EXPECT_EQ(journal_text(), "");
    EXPECT_EQ(a->get_is_created_by()->select_result(), a);
    dbm_free_object(marker, 0);
}

TEST_F(Dbm_test, RedefinedObjectKeepsItsIdentityAndTakesTheNewConstruction)
{
    open_journal();
    Zor_object* a = xy(1, 0);
    a->set_name("A");
    Zor_object* user = offset(a, 1);
    Zor_object* base = xy(10, 0);
    Zor_object* b = offset(base, 5);
    Zor_action* fresh = b->get_is_created_by();
    uint32_t a_number = a->get_unique_nr();
    uint32_t b_number = b->get_unique_nr();
    std::string head = journal_text();

    ASSERT_TRUE(a->redefine(b, 0));
    EXPECT_EQ(a->get_is_created_by(), fresh);
    EXPECT_EQ(fresh->select_result(), a);
    EXPECT_EQ(a->get_unique_nr(), a_number);
    EXPECT_EQ(fresh->get_unique_nr(), a_number);
    EXPECT_STREQ(a->get_name(), "A");
    EXPECT_EQ(basket()->find_object_by_id(a_number), a);
    EXPECT_EQ(basket()->find_action_by_id(a_number), fresh);
    EXPECT_EQ(basket()->find_object_by_id(b_number), nullptr);  // b is gone
    EXPECT_TRUE(user->eval());
    EXPECT_EQ(x_of(a), 15);
    EXPECT_EQ(x_of(user), 16);
    EXPECT_TRUE(a->is_in_family_of(base));
    EXPECT_EQ(journal_text(), head + "redefine (e_" + std::to_string(a_number) + ",e_" + std::to_string(b_number) + ")\n");
}

TEST_F(Dbm_test, RedefinitionRenumbersWhenTheNumberIsTakenAndDropsOldEffects)
{
    // An absolute object whose number another action of the model carries.
    Zor_object* taken = xy(0, 0);
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    a->close(true, true);
    a->set_unique_number(taken->get_unique_nr() + 0);
    Zor_object* b = offset(taken, 2);
    ASSERT_TRUE(a->redefine(b, 0));
    EXPECT_NE(a->get_unique_nr(), taken->get_unique_nr());
    EXPECT_EQ(a->get_is_created_by()->get_unique_nr(), a->get_unique_nr());
    EXPECT_EQ(basket()->find_object_by_id(a->get_unique_nr()), a);

    // The effects of the old creator do not survive it.
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    Zor_object* result = split->select_result();
    std::vector<Zor_object*> effects = split->get_effects();
    Zor_object* c = offset(p, 7);
    ASSERT_TRUE(result->redefine(c, 0));
    for (Zor_object* e : effects) {
        EXPECT_TRUE(e->deleted_on());
        EXPECT_TRUE(e->is_without_creator());
        EXPECT_EQ(e->get_id(), nullptr);
    }
    EXPECT_TRUE(result->eval());
    EXPECT_EQ(x_of(result), 8);
}

TEST_F(Dbm_test, RedefiningAnEffectAndAbsoluteObjects)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    Zor_object* effect = split->get_effects()[1];
    Zor_object* user = offset(effect, 1);
    Zor_object* b = xy(20, 0);
    ASSERT_TRUE(effect->redefine_effect(b));
    EXPECT_TRUE(effect->is_result());
    EXPECT_EQ(effect->get_id(), nullptr);
    // The old creator, evaluated again, makes a new object under the key;
    // that one is deleted.
    EXPECT_EQ(std::count(split->get_effects().begin(), split->get_effects().end(), effect), 0);
    for (Zor_object* e : split->get_effects()) {
        if (e->get_id()->semantic_nr == 1) {
            EXPECT_TRUE(e->deleted_on());
        }
    }
    EXPECT_TRUE(user->eval());
    EXPECT_EQ(x_of(effect), 20);
    EXPECT_EQ(x_of(user), 21);

    Zor_object* s = dbm_create_object(basket(), tst().o_point);
    s->close(true, true);
    Zor_object* t = dbm_create_object(basket(), tst().o_point);
    tst_point(t)->pos.x = 4;
    t->close(true, true);
    Zor_object* on_s = offset(s, 1);
    ASSERT_TRUE(s->redefine_absolute(t, 0));
    EXPECT_EQ(x_of(s), 4);
    EXPECT_TRUE(on_s->eval());
    EXPECT_EQ(x_of(on_s), 5);
    {
        Mes_print_capture out;
        EXPECT_FALSE(s->redefine_absolute(offset(p, 3), 0));  // not absolute
        EXPECT_NE(out.text().find("must be absolute or result"), std::string::npos);
    }
}

namespace {
std::string var(const Zor_object* o) { return "e_" + std::to_string(o->get_unique_nr()); }
}  // namespace

TEST_F(Dbm_test, RenumberingRedefinitionBindsTheNewVariableForLaterStatements)
{
    open_journal();
    Zor_object* taken = xy(0, 0);
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    a->close(true, true);
    // Another action of the model carries a's number.
    taken->get_is_created_by()->set_unique_number(a->get_unique_nr());
    Zor_object* b = offset(taken, 2);
    std::string old_var = var(a), b_var = var(b);
    std::string head = journal_text();
    ASSERT_TRUE(a->redefine(b, 0));
    ASSERT_NE(var(a), old_var);
    // Later statements name a by its new number; the replay knows it only
    // through the alias.
    a->protocol_delete();
    EXPECT_EQ(journal_text(), head + "redefine (" + old_var + "," + b_var + ")\n" + var(a) + " = " + old_var + "\n" +
                                  "delete (" + var(a) + ")\n");
}

TEST_F(Dbm_test, MakingAnEffectAbsoluteDetachesItAndIsJournalledAfterwards)
{
    open_journal();
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    Zor_object* e1 = split->get_effects()[1];
    ASSERT_EQ(e1->get_id()->semantic_nr, 1);
    e1->protocol_reference();
    std::string head = journal_text();
    e1->make_effect_absolute();
    EXPECT_TRUE(e1->is_without_creator());
    EXPECT_FALSE(e1->is_effect());
    EXPECT_EQ(e1->get_id(), nullptr);
    EXPECT_EQ(std::count(split->get_effects().begin(), split->get_effects().end(), e1), 0);
    EXPECT_EQ(basket()->find_object_by_id(e1->get_unique_nr()), e1);
    EXPECT_EQ(x_of(e1), 2);
    // The creator goes on without it.
    edit(p->get_is_created_by(), "x", 10);
    EXPECT_EQ(x_of(e1), 2);
    EXPECT_EQ(journal_text(), head + "redefine_effect (" + var(e1) + ",\"ABSOLUTE\")\n");
}
