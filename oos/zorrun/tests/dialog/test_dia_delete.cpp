// Deleting, undo-deleting and moving objects through the dialog: the
// checks, the deletion of a selection with the free effects of its actions,
// the undo of exactly what it marked, the journal, and the graphics that go
// through the strategy outside batch mode only.

#include <gtest/gtest.h>

#include "dia_test_actions.h"
#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Shared tally keyed by strategy method name, filled by Recording_strategy and emptied in SetUp.
// Reading a count with [] inserts a zero entry, so a test that expects the map to be empty has to
// check that before it asks for a count by name.
std::map<std::string, int> strategy_calls;

// Counts what reaches the strategy instead of drawing.
class Recording_strategy : public Zor_graphical_strategy {
public:
    // The comma expression counts the call and then yields true whatever the object is, so the
    // dialog sees every graphics request succeed although nothing is drawn.
    zor_boolean REMOVE(Zor_object*, void**) override { return ++strategy_calls["remove"], true; }
    zor_boolean RESTORE(Zor_object*, void**) override { return ++strategy_calls["restore"], true; }
    zor_boolean CREATE(Zor_object*, void**) override { return ++strategy_calls["create"], true; }
    void LAYER_CHANGE(Zor_object*, Zor_object*, Zor_object*, void**) override { ++strategy_calls["layer"]; }
};

class Delete : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        fut_batch = true;
        model = geo_new_model();
        dia_install_interfaces();
        strategy_calls.clear();
        gra_set_strategy(new Recording_strategy);
        // The attribute is set on the schema's own node, which outlives the test, so TearDown has
        // to set it back to false.
        dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
    }
    void TearDown() override
    {
        dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
        gra_set_strategy(nullptr);
        // The group of last deleted objects is reached through a global function. Emptying it here
        // keeps an undo in the next test from finding objects of this one.
        dia_last_deleted_group().clear();
        dia_uninstall_interfaces();
        // Closing here as well covers a journal test that an ASSERT ended before its own close.
        // Batch mode is put back because the graphics test switches it off and leaves it off.
        dbm_close_protocol();
        fut_batch = true;
    }

    // Makes a named layer in the active basket. The lock sits on the basket record returned by
    // get_user_rec, the same record that the tests compare with an object's get_basket to see
    // which layer holds it.
    Zor_object* layer(const char* name, bool locked)
    {
        // The module's user object brings its content, the layer's basket.
        Zor_object* l = dbm_create_object(dbm_get_active_basket(), geo().o_user);
        Zor_basket_rec* record = l->get_user_rec();
        record->pick_through = true;
        record->locked = locked;
        l->close(true, true);
        l->set_name(name, true);
        return l;
    }

    Zor_object* model = nullptr;
};

TEST_F(Delete, AGroupTakesTheFreeEffectsAlongAndTheUndoBringsBackWhatItMarked)
{
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_object* split = dia_test_run(geo().a_point_split, {dia_test_object(p), dia_test_real(3)});
    ASSERT_NE(split, nullptr);
    // A copy of the list, so the indices below keep naming the same three objects while some of
    // them are deleted.
    const std::vector<Zor_object*> effects = split->get_is_created_by()->get_effects();
    ASSERT_EQ(effects.size(), 3u);
    // One effect is already gone; another is held by a later action.
    dia_delete_object(effects[0]);
    ASSERT_TRUE(effects[0]->deleted_on());
    Zor_object* held = dia_test_run(geo().a_point_offset, {dia_test_object(effects[2]), dia_test_real(1)});
    ASSERT_NE(held, nullptr);

    // Only split is selected. effects[1] has to follow because it comes from the same action and
    // nothing uses it, while p is that action's input and stays.
    Zor_group_rec selection;
    selection.store_object(split);
    dia_delete_group(&selection);
    EXPECT_TRUE(split->deleted_on());
    EXPECT_TRUE(effects[1]->deleted_on());
    EXPECT_FALSE(effects[2]->deleted_on()); // used by the offset
    EXPECT_FALSE(p->deleted_on());
    EXPECT_EQ(dia_last_deleted_group().count(), 2); // split and the free effect

    dia_undo_delete_group();
    EXPECT_FALSE(split->deleted_on());
    EXPECT_FALSE(effects[1]->deleted_on());
    EXPECT_TRUE(effects[0]->deleted_on()); // was deleted before the group
    EXPECT_TRUE(dia_last_deleted_group().is_empty());
    dia_undo_delete_group(); // nothing left to undo
    EXPECT_TRUE(effects[0]->deleted_on());
}

TEST_F(Delete, GraphicsGoThroughTheStrategyOnlyOutsideBatchMode)
{
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_object* q = dia_test_run(geo().a_point_xy, {dia_test_real(3), dia_test_real(4)});
    Zor_object* l1 = layer("L1", false);
    dia_delete_object(p);
    dia_undo_delete_object(p);
    dia_move_object_to_layer(q, l1, true);
    EXPECT_TRUE(strategy_calls.empty());
    // The move itself took place in batch mode; just the drawing was left out.
    EXPECT_EQ(q->get_basket(), l1->get_user_rec());

    fut_batch = false;
    dia_delete_object(p);
    // One, not two: the deletion made in batch mode above was not counted.
    EXPECT_EQ(strategy_calls["remove"], 1);
    dia_undo_delete_object(p);
    // Drawn before? Then restored, else drawn for the first time.
    EXPECT_EQ(strategy_calls["restore"] + strategy_calls["create"], 1);
    dia_move_object_to_layer(q, model, true);
    EXPECT_EQ(strategy_calls["layer"], 1);
    // A highlighted object is left to the dialog that shows it.
    gra_set_marked(p);
    // p is deleted in the model all the same, but the remove count stays at the 1 reached before.
    dia_delete_object(p);
    EXPECT_EQ(strategy_calls["remove"], 1);
    EXPECT_TRUE(p->deleted_on());
}

TEST_F(Delete, LockedLayersAndInteractiveLayerDeletionsAreRefused)
{
    Zor_object* locked = layer("closed", true);
    Zor_object* open = layer("open", false);
    // New objects go into the active basket, so the locked layer is made active just long enough
    // to receive a point, and the model's basket is put back before anything is deleted.
    dbm_set_active_basket(locked->get_user_rec());
    Zor_object* inside = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    dbm_set_active_basket(model->get_user_rec());
    ASSERT_EQ(inside->get_basket(), locked->get_user_rec());

    struct Case {
        Zor_object* object;
        const char* message;
    };
    // Three refusals with different messages: an object inside a locked layer, an unlocked layer
    // as such, and a layer that is itself locked. Each round has its own capture, so a message
    // cannot come from the round before.
    for (const Case& c : {Case{inside, "An object in a locked layer cannot be deleted"},
                          Case{open, "Objecttype  Layer  not allowed"},
                          Case{locked, "layer_delete : a locked (sub-)layer cannot be deleted"}}) {
        Mes_print_capture out;
        dia_delete_object(c.object);
        EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
        EXPECT_FALSE(c.object->deleted_on());
    }
    Mes_print_capture out;
    dia_move_object_to_layer(inside, open, true);
    EXPECT_NE(out.text().find("An object in a locked layer cannot be moved to another layer"), std::string::npos);
    EXPECT_EQ(inside->get_basket(), locked->get_user_rec());
    // A refusal must not leave an object registered as being deleted.
    EXPECT_EQ(dia_get_deleting_object(), nullptr);
}

TEST_F(Delete, DeletionsAndUndoAreJournalled)
{
    const std::string path = "delete.journal";
    ASSERT_TRUE(dbm_open_protocol(path.c_str()));
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_group_rec selection;
    selection.store_object(p);
    dia_delete_group(&selection);
    dia_undo_delete_group();
    dbm_close_protocol();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string journal = text.str();
    // The second search starts at this position, which proves the order. It also rules out a lone
    // undo record: "delete (" would be found inside "undo_delete (", and the search from there
    // would miss that record's beginning.
    const std::size_t deleted = journal.find("delete (");
    ASSERT_NE(deleted, std::string::npos) << journal;
    EXPECT_NE(journal.find("undo_delete (", deleted), std::string::npos) << journal;
}

} // namespace
