// The grid command of a 2D viewport with a display side of the test's own:
// the dialog's proposals in the display unit, the distance taken back in
// millimetres, the smallest distance, and a window of another type.

#include <gtest/gtest.h>

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_struct_info.h"
#include "d2con_schema/d2con_nodes_actions_lavis.h"
#include "d2con_schema/d2con_nodes_actions_window.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_dreal.h"
#include "d23bs_values/s_settings.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>
#include <vector>

namespace {

// A display side whose one window is a 2D viewport with the given grid
// (or none at all), recording what the command sets.
class Grid_side : public D2con_drawing_interface {
public:
    // Both overrides return this flag, so false makes the side answer as a window of another type.
    bool is_viewport = true;
    // Left default-constructed, it stands for a viewport that has no grid yet.
    D2con_grid_state grid;
    // Filled on each set_grid call, whatever is_viewport says, so an empty list proves that the
    // command stopped before it tried to set a grid.
    std::vector<D2con_grid_state> set;

    bool grid_state(Zor_viewport_window*, D2con_grid_state* state) override
    {
        *state = grid;
        return is_viewport;
    }
    bool set_grid(Zor_viewport_window*, const D2con_grid_state& state) override
    {
        set.push_back(state);
        return is_viewport;
    }
};

// Puts side_ in place of the installed display side and creates the grid command's action. The
// tests then drive single parameters through PRE_ACTION and POST_ACTION, or the whole command
// through EXECUTE.
class ViewportGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        previous_ = d2con_install_drawing(&side_, "test");
        obj_collect_messages();
        action_ = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_viewport_grid);
        ASSERT_NE(action_, nullptr);
    }
    void TearDown() override
    {
        // The unit factor is a global setting that a test may leave at inches. Resetting it here
        // also covers a test that ended early on a failed assertion.
        d23bs_settings().unit_factor = d23bs_mm_factor;
        obj_stop_collecting();
        // side_ dies with the fixture, so the previous display side has to be back in place before
        // that.
        d2con_install_drawing(previous_, "test");
    }
    Zor_par* par(zor_node_rec* node) { return action_->find_par(node); }
    double distance()
    {
        zor_boolean found = false;
        return dynamic_cast<Basic_dreal*>(action_->select_value_par(&n_d2con_viewport_grid_d, found))->data;
    }
    // T is the record type behind the parameter, V the plain value. The record is changed in place
    // and then handed back under the key that access_value filled in.
    template <class T, class V>
    void set(zor_node_rec* node, V v)
    {
        Zor_key key;
        dynamic_cast<T*>(par(node)->access_value(key))->data = v;
        par(node)->update_value(key);
    }

    Grid_side side_;
    D2con_drawing_interface* previous_ = nullptr;
    Zor_action* action_ = nullptr;
};

TEST_F(ViewportGrid, TheDialogProposesTheViewportsGridInTheDisplayUnitAndStoresMillimetres)
{
    ASSERT_NE(par(&n_d2con_viewport_grid_d), nullptr);
    // A viewport without a grid proposes 5.
    par(&n_d2con_viewport_grid_d)->INIT_VAL_PAR(action_);
    par(&n_d2con_viewport_grid_d)->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_DOUBLE_EQ(distance(), 5.0);
    // The last value is the distance in millimetres: 25.4 with the inch factor must be proposed as
    // 1.0.
    side_.grid = {true, true, true, nullptr, 25.4};
    d23bs_settings().unit_factor = d23bs_inch_factor;
    par(&n_d2con_viewport_grid_d)->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    // One inch proposed; accepted, it is 25.4 mm again, not 25.4 inches.
    EXPECT_NEAR(distance(), 1.0, 1e-12);
    par(&n_d2con_viewport_grid_d)->POST_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_NEAR(distance(), 25.4, 1e-12);
    // A program gives millimetres.
    par(&n_d2con_viewport_grid_d)->POST_ACTION(action_, &dbm_pre_or_post_for_kex);
    // The inch factor is still set, so an unchanged 25.4 shows that the program path does not
    // convert; a second conversion would give 645.16.
    EXPECT_NEAR(distance(), 25.4, 1e-12);
    // Programs get no proposals.
    set<Basic_dreal>(&n_d2con_viewport_grid_d, 7.0);
    // The side still reports a grid of 25.4 mm, so a proposal would have replaced the 7.0 by 1.0.
    par(&n_d2con_viewport_grid_d)->PRE_ACTION(action_, &dbm_pre_or_post_for_kex);
    EXPECT_DOUBLE_EQ(distance(), 7.0);
}

TEST_F(ViewportGrid, SwitchingTheGridOffKeepsItsDistanceAndTurnsSnappingOff)
{
    side_.grid = {true, true, true, nullptr, 2.5};
    // Snapping starts switched on, so the false read at the end can only come from the grid
    // switch's POST_ACTION.
    set<Basic_boolean>(&n_d2con_viewport_grid_snap_on, true);
    set<Basic_boolean>(&n_d2con_viewport_grid_grid_on, false);
    par(&n_d2con_viewport_grid_grid_on)->POST_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_DOUBLE_EQ(distance(), 2.5);
    zor_boolean found = false;
    EXPECT_FALSE(dynamic_cast<Basic_boolean*>(action_->select_value_par(&n_d2con_viewport_grid_snap_on, found))->data);
}

TEST_F(ViewportGrid, TheSmallestDistanceIsAThousandthOfAMillimetre)
{
    set<Basic_boolean>(&n_d2con_viewport_grid_grid_on, true);
    // Just below the limit. The limit itself is allowed, as the second run with 0.001 shows.
    set<Basic_dreal>(&n_d2con_viewport_grid_d, 0.0009);
    zor_boolean ok = true;
    action_->EXECUTE(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(obj_reported(), (std::vector<std::string>{"27 Rasterdistance too small\nmust be at least 0,001 mm"}));
    EXPECT_TRUE(side_.set.empty());

    set<Basic_dreal>(&n_d2con_viewport_grid_d, 0.001);
    // The refused run left ok false, so it is set again before the next one.
    ok = true;
    action_->EXECUTE(ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(side_.set.size(), 1u);
    EXPECT_TRUE(side_.set[0].defined);
    EXPECT_TRUE(side_.set[0].shown);
    EXPECT_DOUBLE_EQ(side_.set[0].distance, 0.001);
}

TEST_F(ViewportGrid, AWindowOfAnotherTypeKeepsItsGridAndIsToldSo)
{
    side_.is_viewport = false;
    zor_boolean ok = true;
    const std::string printed = obj_printed([&] { action_->EXECUTE(ok); });
    EXPECT_FALSE(ok);
    // The comparison is exact: the leading space belongs to the text, and no line break follows
    // it.
    EXPECT_EQ(printed, " grid only in d2con viewport");
    EXPECT_TRUE(side_.set.empty());
}

// A display side whose one window is a structure view, or is not.
class Structure_side : public D2con_drawing_interface {
public:
    bool is_structure = true;
    D2con_struct_info info;
    int rebuilt = 0;

    // The null pointer is what marks another window. Otherwise the command gets the side's own
    // info and changes it in place, where the test reads it back.
    D2con_struct_info* structure_info(Zor_viewport_window*) override { return is_structure ? &info : nullptr; }
    void rebuild_structure(Zor_viewport_window*) override { ++rebuilt; }
};

TEST(ViewShowtypes, TheStructureViewSwitchesBetweenNamesAndTypesAndIsBuiltAgain)
{
    obj_register();
    Structure_side side;
    D2con_drawing_interface* previous = d2con_install_drawing(&side, "test");
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_view_showtypes);
    ASSERT_NE(action, nullptr);
    // Any window will do: the display side says what it is.
    int window = 0;
    Zor_key key;
    zor_boolean found = false;
    auto* selection = dynamic_cast<Basic_selection_rec*>(action->access_value_par(&n_d2con_view_showtypes_vp, key, found));
    ASSERT_NE(selection, nullptr);
    // The address only fills the selection: both overrides of Structure_side ignore the window
    // they are given.
    selection->press.viewport = &window;
    action->update_value_par(key);

    struct Case {
        int before, after;
    };
    // Mode 0 goes to 2, while 2 and 1 both go to 0. The last case therefore leaves mode 0 for the
    // checks after the loop.
    for (const Case c : {Case{0, 2}, Case{2, 0}, Case{1, 0}}) {
        side.info.set_naming_mode(c.before);
        zor_boolean ok = true;
        action->EXECUTE(ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(side.info.get_naming_mode(), c.after) << c.before;
    }
    EXPECT_EQ(side.rebuilt, 3);

    // Another window, or a failed command before: nothing changes.
    side.is_structure = false;
    // Here ok is true, so only the window's type can stop the command; in the run after it the
    // window fits and only the false ok can.
    zor_boolean ok = true;
    action->EXECUTE(ok);
    side.is_structure = true;
    ok = false;
    action->EXECUTE(ok);
    EXPECT_EQ(side.info.get_naming_mode(), 0);
    // Still the three rebuilds of the loop, so neither of the last two runs built the view again.
    EXPECT_EQ(side.rebuilt, 3);
    // side is local to this test, so it must be uninstalled before it goes out of scope.
    d2con_install_drawing(previous, "test");
}

}  // namespace
