// Deleting objects that can no longer be evaluated, and undoing it.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_ids.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"

#include <algorithm>
#include <vector>

TEST_F(Dbm_test, InvalidObjectsAreDeletedWithTheirInvalidFamilyAndComeBack)
{
    open_journal();
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* d = xy(5, 0);
    EXPECT_TRUE(dbm_force_relation(b, d, false));  // d depends on b but stays valid
    c->set_name("c");
    edit(b->get_is_created_by(), "d", -1);
    EXPECT_FALSE(b->valid_on());
    EXPECT_FALSE(c->valid_on());
    EXPECT_TRUE(d->valid_on());
    std::string head = journal_text();

    Zor_group_rec undo;
    EXPECT_EQ(dbm_change_undo_delete_group(&undo), nullptr);
    dbm_delete_invalid_objects(basket());
    EXPECT_EQ(dbm_change_undo_delete_group(nullptr), &undo);
    EXPECT_FALSE(a->deleted_on());
    EXPECT_TRUE(b->deleted_on());
    EXPECT_TRUE(c->deleted_on());
    EXPECT_FALSE(d->deleted_on());
    EXPECT_FALSE(c->get_flag(flag_name));
    EXPECT_EQ(undo.count(), 2);
    std::string B = "e_" + std::to_string(b->get_unique_nr()), C = "e_" + std::to_string(c->get_unique_nr());
    EXPECT_EQ(journal_text(), head + "delete (" + B + ")\nname ( " + B + ", \"\" )\ndelete (" + C +
                                  ")\nname ( " + C + ", \"\" )\n");

    // Undo: the objects come back, each journalled.
    head = journal_text();
    for (int i = 0; i < undo.count(); ++i) {
        undo.at(i)->set_undeleted();
        undo.at(i)->protocol_undo_delete();
    }
    EXPECT_FALSE(b->deleted_on());
    EXPECT_FALSE(c->deleted_on());
    EXPECT_EQ(journal_text(), head + "undo_delete (" + B + ")\nundo_delete (" + C + ")\n");
    // Repaired, they evaluate again.
    edit(b->get_is_created_by(), "d", 3);
    EXPECT_EQ(x_of(c), 5);
}

TEST_F(Dbm_test, ProtectedObjectsAreNotDeletedButReported)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    edit(b->get_is_created_by(), "d", -1);
    struct Case {
        void (*protect)(Zor_object*);
        const char* warning;
    } cases[] = {
        {[](Zor_object* o) { o->get_basket()->locked = true; }, "An object in a locked layer cannot be deleted"},
        {[](Zor_object* o) { o->set_flag(flag_inherited, true); },
         "An object belonging to a UDOT definition cannot be deleted"},
    };
    // A locked basket needs an owning layer: the model object is one.
    model_->set_flag(flag_user_type, true);
    for (const Case& c : cases) {
        c.protect(b);
        zor_boolean deleted = true;
        Mes_print_capture out;
        dbm_delete_if_invalid(b, deleted);
        EXPECT_FALSE(deleted);
        EXPECT_FALSE(b->deleted_on());
        EXPECT_NE(out.text().find(c.warning), std::string::npos);
        basket()->locked = false;
        b->set_flag(flag_inherited, false);
    }
}

TEST_F(Dbm_test, DeletingAFamilyAndUndoingItByTheDeletionGroup)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_group_rec deleted;
    deleted.store_object(a);
    deleted.collect_family(a);
    deleted.store_object(a);
    for (int i = 0; i < deleted.count(); ++i)
        deleted.at(i)->set_deleted();
    EXPECT_TRUE(a->deleted_on() && b->deleted_on() && c->deleted_on());
    EXPECT_FALSE(a->has_live_family());
    EXPECT_EQ(tst_point(c)->signals.back(), delete_signal);
    for (int i = 0; i < deleted.count(); ++i)
        deleted.at(i)->set_undeleted();
    EXPECT_TRUE(a->has_live_family());
    EXPECT_EQ(tst_point(c)->signals.back(), undo_delete_signal);
}

TEST_F(Dbm_test, FreeingAnObjectLeavesNothingPointingAtIt)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_action* split = run(tst().a_point_split, {{"n", 1}}, {{"p", a}});
    Zor_object* effect = split->get_effects().front();
    Zor_object* m = dbm_create_object(basket(), tst().o_marker);
    static_cast<Tst_marker*>(m)->target = a;
    m->close(true, true);
    zor_boolean refused = false;
    m->set_user_attrib("near", a, refused, "n", dbm_attrib_string, false, false);
    open_journal();

    dbm_free_object(a, 0);
    EXPECT_EQ(static_cast<Tst_marker*>(m)->target, nullptr);
    EXPECT_EQ(m->find_user_attrib_by_name("near"), nullptr);
    EXPECT_FALSE(b->get_is_created_by()->get_pars()->is_set());
    EXPECT_EQ(effect->get_id()->refs()[0].object, nullptr);
    // What depended on it now fails instead of reading freed memory.
    b->get_is_created_by()->uneval(true);
    EXPECT_FALSE(b->eval());
    EXPECT_TRUE(m->eval());
    effect->protocol_reference();
    EXPECT_NE(journal_text().find("point_absolute (id (\"effect\""), std::string::npos);
}

namespace {

// Points that note their end and markers that note every look at a target
// that has ended; the look itself is refused, so that the test stays sound.
std::vector<const Zor_object*>& ended_points()
{
    static std::vector<const Zor_object*> ended;
    return ended;
}

int& late_looks()
{
    static int count = 0;
    return count;
}

class Watched_point : public Tst_point {
public:
    using Tst_point::Tst_point;
    ~Watched_point() override { ended_points().push_back(this); }
};

class Watching_marker : public Tst_marker {
public:
    using Tst_marker::Tst_marker;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override
    {
        const auto& ended = ended_points();
        if (std::find(ended.begin(), ended.end(), target) != ended.end()) {
            ++late_looks();
            content = nullptr;
            return false;
        }
        return Tst_marker::GET_PROPERTY(node, content);
    }
    using Tst_marker::GET_PROPERTY;
};

template <class T>
Zor_object* make_watched(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new T(basket, node, creator, nr, id, node);
}

// Swaps the factory of an object type for the life of the scope.
class Factory_swap {
public:
    Factory_swap(zor_node_rec* node, zor_fref_make_object_instance make)
        : spec_(dbm_object_spec(node)), saved_(spec_->make_inst)
    {
        spec_->make_inst = make;
    }
    ~Factory_swap() { spec_->make_inst = saved_; }
    Factory_swap(const Factory_swap&) = delete;
    Factory_swap& operator=(const Factory_swap&) = delete;

private:
    Zor_object_node_spec* spec_;
    zor_fref_make_object_instance saved_;
};

}  // namespace

// A damaged file can leave a marker pointing at a point that does not know
// it, and the point newer than the marker, so that it goes first: the
// layer's teardown must not look at the marker's target after the point.
TEST_F(Dbm_test, TearingDownABasketNeverLooksAtATargetThatWentFirst)
{
    Factory_swap points(tst().o_point, &make_watched<Watched_point>);
    Factory_swap markers(tst().o_marker, &make_watched<Watching_marker>);
    ended_points().clear();
    late_looks() = 0;
    Zor_object* layer = tst_make_layer(basket(), "layer");
    Zor_basket_rec* inner = layer->get_user_rec();
    Zor_object* m = dbm_create_object(inner, tst().o_marker);
    m->close(true, true);
    Zor_object* p = dbm_create_object(inner, tst().o_point);
    p->close(true, true);
    // The marker tells its target itself, without a parameter list.
    static_cast<Tst_marker*>(m)->target = p;
    m->free_par_sequence();
    ASSERT_EQ(p->relation_table().count(), 0u);

    dbm_free_object(layer, 0);
    EXPECT_EQ(ended_points().size(), 1u);
    EXPECT_EQ(late_looks(), 0);
}

// The numbers a failed call gave out go back only when nothing holds one
// of them: the next element then gets the first of them again.
TEST_F(Dbm_test, NumbersGoBackOnlyWhenNothingHoldsThem)
{
    xy(1, 0);
    const uint32_t mark = dbm_last_unique_number();
    Zor_object* b = xy(2, 0);
    ASSERT_NE(b, nullptr);
    const uint32_t last = dbm_last_unique_number();
    ASSERT_GT(last, mark);
    // The point and its action live: nothing goes back.
    EXPECT_FALSE(dbm_take_back_unique_numbers(mark));
    EXPECT_EQ(dbm_last_unique_number(), last);
    // A mark after the numbers, or none at all, takes nothing back.
    EXPECT_FALSE(dbm_take_back_unique_numbers(last));
    EXPECT_FALSE(dbm_take_back_unique_numbers(0));
    dbm_free_action(b->get_is_created_by(), true, true);
    EXPECT_TRUE(dbm_take_back_unique_numbers(mark));
    EXPECT_EQ(dbm_last_unique_number(), mark);
    Zor_object* c = xy(3, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(dbm_last_unique_number(), last);
    EXPECT_GT(c->get_unique_nr(), mark);
}
