// Showing what the dialogs work on: the shown-parameter list, the value
// walks before and after a change, the highlighted edited object, and the
// saved copies of replaced free objects.

#include <gtest/gtest.h>

#include "dia_test_actions.h"
#include "dia_test_kex.h"
#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shared between the strategy, which appends, and the test bodies, which read. It lives outside
// the fixture, so entries would carry over from one test to the next if SetUp did not clear it.
std::vector<uint32_t> states; // what reached the strategy's STATE_CHANGE

class Recording_strategy : public Zor_graphical_strategy {
public:
    // Records the whole state word, not just the bits a test cares about, so the checks mask it
    // with c_drawn and c_highlight. Nothing is drawn; true is returned as if the change had
    // worked.
    zor_boolean STATE_CHANGE(Zor_object*, uint32_t state, void**) override
    {
        states.push_back(state);
        return true;
    }
    zor_boolean RESTORE(Zor_object*, void**) override { return true; }
    zor_boolean REMOVE(Zor_object*, void**) override { return true; }
};

// Each test starts from a reset basket, a new model, installed dialog interfaces and an empty
// state record. Batch mode is on by default, and a test that wants state changes turns it off
// itself.
class Show : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        fut_batch = true;
        geo_new_model();
        dia_install_interfaces();
        states.clear();
        gra_set_strategy(new Recording_strategy);
    }
    // The attributes sit on schema nodes, not on a test's own objects. Clearing them here rather
    // than at the end of a test body also covers a test that a failed ASSERT ended early.
    void TearDown() override
    {
        dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
        dbm_node_set_attribute(geo().v_real, att_value_show, false);
        dbm_node_set_attribute(geo().o_point, att_object_show, false);
        dia_clear_shown_pars();
        gra_set_strategy(nullptr);
        dia_uninstall_interfaces();
        fut_batch = true;
    }

    static Kex_symbol_rec real(double v) { return dia_test_real(v); }
    static Kex_symbol_rec object(Zor_object* o) { return dia_test_object(o); }
    static Zor_object* run(zor_node_rec* node, std::vector<Kex_symbol_rec> args)
    {
        return dia_test_run(node, std::move(args));
    }
    // A point made by no action.
    static Zor_object* free_point(double x, double y) { return dia_test_free_point(x, y); }
    // Walks the linked list from its head; a null head, meaning nothing is shown, gives 0.
    static int shown_count()
    {
        int n = 0;
        for (const dia_show_par_rec* e = dia_shown_pars(); e != nullptr; e = e->next)
            ++n;
        return n;
    }
};

// The sixth argument of dia_show_par picks the direction: false lists the parameter, true takes it
// off the list.
TEST_F(Show, AParameterIsListedOnceAndRemovingAnUnshownOneDoesNothing)
{
    Zor_object* p = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(p, nullptr);
    Zor_action* xy = p->get_is_created_by();
    zor_node_rec* x_node = geo().par(geo().a_point_xy, "x");
    zor_node_rec* y_node = geo().par(geo().a_point_xy, "y");
    Zor_par* x = xy->find_par(x_node);
    Zor_par* y = xy->find_par(y_node);

    dia_show_par(y, y_node, true, xy, nullptr, true, &dbm_no_reason); // not shown: nothing
    EXPECT_EQ(shown_count(), 0);
    dia_show_par(x, x_node, true, xy, nullptr, false, &dbm_no_reason);
    dia_show_par(x, x_node, true, xy, nullptr, false, &dbm_no_reason);
    dia_show_par(y, y_node, true, xy, nullptr, false, &dbm_no_reason);
    // Three calls but two entries: the second call for x found it listed already.
    EXPECT_EQ(shown_count(), 2);
    dia_show_par(x, x_node, true, xy, nullptr, true, &dbm_no_reason);
    ASSERT_EQ(shown_count(), 1);
    EXPECT_EQ(dia_shown_pars()->par, y);
    // A property entry is found by its object, not by its parameter.
    dia_show_par(nullptr, y_node, false, nullptr, p, false, &dbm_no_reason);
    // The entry for y from the action is still there, so the property entry for p comes on top of
    // it, although both carry the same node.
    EXPECT_EQ(shown_count(), 2);
    // The entry was added with a null parameter and is removed here with y. It still matches,
    // because is_par is false and the object is p. The count drops from 2 to 1.
    dia_show_par(y, y_node, false, nullptr, p, true, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 1);
}

// The parameter holds a sequence, so the walk has to go down to the members: one parameter gives
// two list entries.
TEST_F(Show, TheValueWalksShowOnlyValuesThatCanBeShownAndTakeThemAwayAfterwards)
{
    zor_node_rec* seq_action = dbm_find_node(appl_actions_of_application, "point_seq");
    Kex_symbol_rec seq;
    kex_init_group_return(&seq);
    Kex_symbol_rec one = real(1), two = real(2);
    kex_store_group_symbol(&seq, &one);
    kex_store_group_symbol(&seq, &two);
    Zor_object* p = run(seq_action, {seq});
    ASSERT_NE(p, nullptr);
    Zor_action* action = p->get_is_created_by();
    zor_node_rec* s_node = geo().par(seq_action, "s");
    Zor_par* s = action->find_par(s_node);
    ASSERT_NE(s, nullptr);

    dia_par_values_before_change(s, s_node, true, action, nullptr, false, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 0); // "real" values are not shown
    // The same call as before now lists the values; the attribute on the value's type is the one
    // thing that changed.
    dbm_node_set_attribute(geo().v_real, att_value_show, true);
    dia_par_values_before_change(s, s_node, true, action, nullptr, false, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 2); // both members of the sequence
    dia_par_values_after_change(s, s_node, true, action, nullptr, true, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 0);
}

// The before and after calls work as a pair: the first puts the object in the highlighted group
// and sends one state change, the second undoes both.
TEST_F(Show, TheObjectOfAParameterIsHighlightedBeforeAndDrawnNormallyAfterTheChange)
{
    // SetUp turned batch mode on and points are not drawable by default here; this test reverses
    // both because it expects state changes to reach the strategy.
    fut_batch = false;
    dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
    Zor_object* p = free_point(1, 1);
    Zor_object* q = run(geo().a_point_offset, {object(p), real(1)});
    ASSERT_NE(q, nullptr);
    Zor_action* offset = q->get_is_created_by();
    zor_node_rec* p_node = geo().par(geo().a_point_offset, "p");
    Zor_par* par = offset->find_par(p_node);
    // Drops whatever creating the two points sent, so that the sizes 1 and 2 below count the two
    // walks alone.
    states.clear();

    dia_par_values_before_change(par, p_node, true, offset, nullptr, false, &dbm_no_reason);
    EXPECT_TRUE(dia_highlighted_objects().is_object_present(p));
    ASSERT_EQ(states.size(), 1u);
    // Both bits must be set in the masked value; other bits in the state are ignored.
    EXPECT_EQ(states[0] & (c_drawn | c_highlight), c_drawn | c_highlight);
    EXPECT_FALSE(dia_showing_object());

    dia_par_values_after_change(par, p_node, true, offset, nullptr, true, &dbm_no_reason);
    EXPECT_FALSE(dia_highlighted_objects().is_object_present(p));
    ASSERT_EQ(states.size(), 2u);
    // The highlight bit is gone while the drawn bit stays, so the object is redrawn, not removed.
    EXPECT_EQ(states[1] & (c_drawn | c_highlight), c_drawn);

    // A deleted object keeps its deletion mark through the highlighted display.
    p->set_deleted();
    dia_show_object_before_change(p, &dbm_no_reason);
    EXPECT_TRUE(p->deleted_on());
    EXPECT_TRUE(dia_highlighted_objects().is_object_present(p));
    dia_show_object_after_change(p, &dbm_no_reason);
    EXPECT_FALSE(dia_highlighted_objects().is_object_present(p));
    // The mark was set by hand above and the show calls leave it alone, so it is taken off by hand
    // too.
    p->set_undeleted();
}

// Both offsets are built on p, so editing p concerns one parameter in each of their actions.
TEST_F(Show, AnObjectThatShowsItselfShowsTheParametersThatUseItWhileItIsEdited)
{
    Zor_object* p = free_point(1, 1);
    Zor_object* q = run(geo().a_point_offset, {object(p), real(1)});
    Zor_object* r = run(geo().a_point_offset, {object(p), real(2)});
    ASSERT_NE(q, nullptr);
    ASSERT_NE(r, nullptr);
    zor_node_rec* p_node = geo().par(geo().a_point_offset, "p");
    // Without att_object_show nothing is listed.
    dia_show_object_before_change(p, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 0);
    dia_show_object_after_change(p, &dbm_no_reason);

    dbm_node_set_attribute(geo().o_point, att_object_show, true);
    dia_show_object_before_change(p, &dbm_no_reason);
    ASSERT_EQ(shown_count(), 2); // the parameter of each offset
    for (const dia_show_par_rec* e = dia_shown_pars(); e != nullptr; e = e->next) {
        EXPECT_EQ(e->node, p_node);
        EXPECT_TRUE(e->is_par);
        // Either action is accepted for each entry, which leaves the order of the list open.
        EXPECT_TRUE(e->action == q->get_is_created_by() || e->action == r->get_is_created_by());
    }
    dia_show_object_after_change(p, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 0);
    dbm_node_set_attribute(geo().o_point, att_object_show, false);
}

// Two markers refer to p, one made by an action and one free. Both must be listed as properties,
// though the free one has no list to take the entry from.
TEST_F(Show, AnObjectThatShowsItselfShowsThePropertiesThatReferToIt)
{
    Zor_object* p = dia_test_run("point_xy(50.0, 50.0)");
    ASSERT_NE(p, nullptr);
    // The script below finds the point through this name.
    p->set_name("a");
    Zor_object* made = dia_test_run("mark_at(search_obj(\"a\"), \"slow\", 4.0)");
    ASSERT_NE(made, nullptr);
    zor_node_rec* target = cdl_get_properties_of_object(geo().o_marker);
    // A free marker has no property list of its own: one is made for the
    // look-up, kept while its parameter is shown and freed afterwards.
    Zor_object* free_marker = dbm_create_object(dbm_get_active_basket(), geo().o_marker);
    free_marker->close(true, true);
    free_marker->set_object_property(p, target);
    free_marker->free_par_sequence();
    ASSERT_EQ(free_marker->get_master_action(), nullptr);
    int referring = 0;
    // Counts the relations held by p. Two shows that the free marker still refers to p after its
    // parameter sequence was freed.
    p->traverse_relation_table([](Zor_object*, void* n) { ++*static_cast<int*>(n); }, &referring);
    ASSERT_EQ(referring, 2);

    dbm_node_set_attribute(geo().o_point, att_object_show, true);
    dia_show_object_before_change(p, &dbm_no_reason);
    std::vector<Zor_object*> owners;
    for (const dia_show_par_rec* e = dia_shown_pars(); e != nullptr; e = e->next) {
        EXPECT_EQ(e->node, target);
        EXPECT_FALSE(e->is_par) << "shown as a property";
        EXPECT_EQ(e->action, nullptr);
        EXPECT_EQ(e->par->get_object(), p);
        owners.push_back(e->object);
    }
    // Both vectors are sorted by address, so the comparison does not depend on the order of the
    // list.
    std::sort(owners.begin(), owners.end());
    std::vector<Zor_object*> expected{made, free_marker};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(owners, expected);
    dia_show_object_after_change(p, &dbm_no_reason);
    EXPECT_EQ(shown_count(), 0);
    EXPECT_EQ(free_marker->get_master_action(), nullptr) << "the list made for the look-up is gone";
    EXPECT_NE(made->get_master_action(), nullptr) << "the marker's own list stays";
}

// The walk is given an alternative itself instead of a value chosen from it. It must report this
// and list nothing; the capture is set up first so that it catches the message.
TEST_F(Show, AnUnresolvedAlternativeInAValueWalkIsASevereError)
{
    Zor_alt alt;
    Mes_print_capture out;
    dia_par_values_before_change(&alt, nullptr, true, nullptr, nullptr, false, &dbm_no_reason);
    EXPECT_NE(out.text().find("Alternative parameter may not exist anymore after creation!"), std::string::npos)
        << out.text();
    EXPECT_EQ(shown_count(), 0);
}

// The segment has two point parameters: a is free, b comes from an action. The callback visits
// both but saves a copy of a alone.
TEST_F(Show, SavedCopiesAreMadeOfFreeObjectsOnlyAndFreedWithTheirRecord)
{
    zor_node_rec* segment_of = dbm_find_node(appl_actions_of_application, "segment_of");
    Zor_object* a = free_point(3, 4);
    Zor_object* b = run(geo().a_point_xy, {real(5), real(6)}); // made by an action
    Zor_object* s = run(segment_of, {object(a), object(b)});
    ASSERT_NE(s, nullptr);
    // Counted after the three objects exist, so a copy that landed in the basket would show up as
    // a difference.
    const int objects_before = dbm_get_active_basket()->object_count();
    {
        // The records form a chain with the newest in front. The inner scope makes woo end before
        // outer, so the head goes from woo to outer and then to null.
        which_objects_or_objvals outer;
        {
            which_objects_or_objvals woo;
            EXPECT_EQ(dia_woo_chain(), &woo);
            EXPECT_EQ(woo.nextwoo, &outer);
            s->get_is_created_by()->traverse_pars(dia_save_free_object_cb, &woo);
            ASSERT_FALSE(woo.is_empty());
            ASSERT_EQ(woo.list->next, nullptr); // only the free point
            Zor_object* copy = woo.list->saved_old_obj;
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, a);
            EXPECT_EQ(woo.list->par->get_object(), a);
            EXPECT_DOUBLE_EQ(geo_point(copy)->pos.x, 3);
            EXPECT_DOUBLE_EQ(geo_point(copy)->pos.y, 4);
            EXPECT_EQ(dbm_get_active_basket()->object_count(), objects_before); // not in the model
            // Freeing the list empties the record but leaves it usable: the same walk fills it
            // again below, and that second copy is left for the destructor.
            woo.free_woo_list();
            EXPECT_TRUE(woo.is_empty());
            s->get_is_created_by()->traverse_pars(dia_save_free_object_cb, &woo);
            EXPECT_FALSE(woo.is_empty()); // the destructor frees this one
        }
        EXPECT_EQ(dia_woo_chain(), &outer);
    }
    EXPECT_EQ(dia_woo_chain(), nullptr);
    EXPECT_DOUBLE_EQ(geo_point(a)->pos.x, 3); // the original is untouched
}

} // namespace
