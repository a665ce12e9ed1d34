// The registries of the dialogs: pick positions with marks, the cursor
// stack, actions open in edit dialogs, edit types, and the hold command.

#include <gtest/gtest.h>

#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_hold.h"
#include "dbm/zor_node.h"
#include "runtime/mes_print.h"

#include <vector>

namespace {

// Made-up addresses that serve as keys and must never be dereferenced. They lie 16 apart, so
// par(2) is 0x1020, and cursors() relies on that spacing to get the number back.
Zor_par* par(int n) { return reinterpret_cast<Zor_par*>(0x1000 + 16 * n); }
Zor_action* action(int n) { return reinterpret_cast<Zor_action*>(0x2000 + 16 * n); }
Zor_object* object(int n) { return reinterpret_cast<Zor_object*>(0x3000 + 16 * n); }

// Sets just the two members that the tests compare: at(2) gives x = 2 and pick_pos[0] = 20.
zor_pick_coord at(double x)
{
    zor_pick_coord c;
    c.pick_vpc.x = x;
    c.pick_pos[0] = x * 10;
    return c;
}

// Lists the stack from the top down. A mark appears as nullptr, because its entry carries no
// parameter.
std::vector<Zor_par*> pick_pars()
{
    std::vector<Zor_par*> out;
    for (const dia_pick_pos_rec* e = dia_pick_positions(); e != nullptr; e = e->next)
        out.push_back(e->par);
    return out;
}

// The two routines differ in identity alone; their signature must fit what dia_set_mode_cursor
// takes.
void routine_a(Zor_window*, GC, void**, void**, void**, void**, zor_boolean, void*) {}
void routine_b(Zor_window*, GC, void**, void**, void**, void**, zor_boolean, void*) {}

// The stack from the top: 'a', 'b' for routine entries, the parameter's
// number for parameter entries.
std::string cursors()
{
    std::string out;
    for (const dia_cursor_rec* e = dia_cursor_stack(); e != nullptr; e = e->next) {
        // For par(2) this is (0x1020 - 0x1000) / 16 = 2, hence '2'. One character is added per
        // entry, so the tests have to keep to numbers below 10.
        if (e->flags & dia_cursor_par_entry)
            out += static_cast<char>('0' + (reinterpret_cast<std::uintptr_t>(e->par) - 0x1000) / 16);
        else
            out += e->routine == routine_a ? 'a' : 'b';
    }
    return out;
}

class Registries : public ::testing::Test {
protected:
    // The registries outlive a test, so entries left on a stack would show up in the next one.
    void TearDown() override { dia_clear_registries(); }
};

TEST_F(Registries, PickPositionsPopToTheirMarkAndSearchesStopAtIt)
{
    dia_push_par_pick_pos(par(1), at(1));
    dia_push_pick_pos_mark();
    dia_push_par_pick_pos(par(2), at(2));
    dia_push_par_pick_pos(par(3), at(3));

    zor_pick_coord found;
    ASSERT_TRUE(dia_search_par_pick_pos(par(2), &found));
    EXPECT_EQ(found.pick_vpc.x, 2);
    EXPECT_EQ(found.pick_pos[0], 20);
    EXPECT_FALSE(dia_search_par_pick_pos(par(9), &found));

    // Removal looks only above the mark.
    dia_remove_par_pick_pos(par(1));
    EXPECT_EQ(pick_pars(), (std::vector<Zor_par*>{par(3), par(2), nullptr, par(1)}));
    dia_remove_par_pick_pos(par(2));
    EXPECT_EQ(pick_pars(), (std::vector<Zor_par*>{par(3), nullptr, par(1)}));

    // The pop takes the mark along with the entries above it: 3, mark, 1 becomes 1.
    dia_pop_par_pick_positions();
    EXPECT_EQ(pick_pars(), (std::vector<Zor_par*>{par(1)}));
    // Without a mark the stack empties.
    dia_pop_par_pick_positions();
    EXPECT_TRUE(pick_pars().empty());
}

TEST_F(Registries, CursorEntriesAreRemovedOnlyWhereTheWalkReachesThem)
{
    // A routine below a parameter entry on top is found.
    dia_set_mode_cursor(routine_a, true, nullptr);
    dia_set_par_cursor(true, action(1), nullptr, par(1), true, nullptr);
    EXPECT_EQ(cursors(), "1a");
    dia_set_mode_cursor(routine_a, false, nullptr);
    EXPECT_EQ(cursors(), "1");
    dia_set_par_cursor(true, action(1), nullptr, par(1), false, nullptr);
    EXPECT_EQ(cursors(), "");

    // A routine below a parameter entry that lies below the top stays.
    dia_set_mode_cursor(routine_a, true, nullptr);
    // A first argument of false stores a property of an object; true, as above, stores a parameter
    // of an action.
    dia_set_par_cursor(false, nullptr, object(1), par(2), true, nullptr);
    dia_set_mode_cursor(routine_b, true, nullptr);
    EXPECT_EQ(cursors(), "b2a");
    // From the top the walk passes b and stops at the parameter entry 2, so the a beneath it is
    // not reached.
    dia_set_mode_cursor(routine_a, false, nullptr);
    EXPECT_EQ(cursors(), "b2a");
    // The walk passes other routines' entries.
    dia_set_mode_cursor(routine_b, true, nullptr);
    dia_set_mode_cursor(routine_a, true, nullptr);
    dia_set_mode_cursor(routine_b, true, nullptr);
    EXPECT_EQ(cursors(), "babb2a");
    // Only the uppermost a goes, turning "babb2a" into "bbb2a"; the one under the parameter entry
    // stays.
    dia_set_mode_cursor(routine_a, false, nullptr);
    EXPECT_EQ(cursors(), "bbb2a");
    // Parameter entries mirror it; an entry that is not there changes nothing.
    dia_set_par_cursor(true, action(1), nullptr, par(3), false, nullptr);
    EXPECT_EQ(cursors(), "bbb2a");

    // Skips the three routine entries on top to reach the parameter entry stored for object(1).
    const dia_cursor_rec* top = dia_cursor_stack();
    while (top != nullptr && !(top->flags & dia_cursor_par_entry))
        top = top->next;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->flags & dia_cursor_action_par, 0); // a property
    EXPECT_EQ(top->object, object(1));
}

TEST_F(Registries, LockedActionsAndEditTypes)
{
    dia_lock_action(action(1));
    dia_lock_action(action(2));
    // Locks are counted per action: action(1) now needs two unlocks, whatever happens to action(2)
    // in between.
    dia_lock_action(action(1));
    EXPECT_TRUE(dia_is_lock_action(action(1)));
    dia_unlock_action(action(1));
    EXPECT_TRUE(dia_is_lock_action(action(1))); // locked twice
    dia_unlock_action(action(1));
    EXPECT_FALSE(dia_is_lock_action(action(1)));
    EXPECT_TRUE(dia_is_lock_action(action(2)));
    // Unlocking an action that was never locked must change nothing.
    dia_unlock_action(action(7));

    zor_node_rec type_a, type_b;
    EXPECT_EQ(dia_get_edit_type(object(1)), nullptr);
    dia_set_edit_type(&type_a, object(1));
    EXPECT_EQ(dia_get_edit_type(object(1)), &type_a);
    // The toggle goes by whether the object has an entry, not by the type: type_b removes the
    // entry of type_a and does not replace it.
    dia_toggle_edit_type(&type_b, object(1)); // removes
    EXPECT_EQ(dia_get_edit_type(object(1)), nullptr);
    dia_toggle_edit_type(&type_b, object(1)); // stores
    EXPECT_EQ(dia_get_edit_type(object(1)), &type_b);
    // The result tells whether there was an entry to remove, so the second call returns false.
    EXPECT_TRUE(dia_remove_edit_type(object(1)));
    EXPECT_FALSE(dia_remove_edit_type(object(1)));
}

TEST_F(Registries, HoldIsSetInEditModeAndRefusedElsewhereWithTheModesName)
{
    struct Case {
        int32_t mode;
        const char* name;
    };
    // The last case is a number that matches none of the named modes and is reported under the
    // fallback name.
    for (const Case& c : {Case{dia_create_mode, "create mode"}, Case{dia_delete_mode, "delete mode"},
                          Case{dia_inactive_mode, "inactive mode"}, Case{7, "UNKNOWN MODE"}}) {
        dia_reset_state(c.mode);
        // Created anew in each round, so the text searched holds the refusal of this mode alone.
        Mes_print_capture out;
        dia_toggle_hold();
        EXPECT_FALSE(dbm_hold_is_on());
        EXPECT_NE(out.text().find(std::string("'hold' cannot be set in  ") + c.name), std::string::npos)
            << out.text();
    }
    dia_reset_state(dia_edit_mode);
    dia_toggle_hold();
    EXPECT_TRUE(dbm_hold_is_on());
    // The hold set in edit mode is carried into create mode on purpose: the mode restricts setting
    // it, not releasing it.
    dia_reset_state(dia_create_mode);
    dia_toggle_hold(); // releases in any mode
    EXPECT_FALSE(dbm_hold_is_on());
    // TearDown clears the registries but not the mode, so the case leaves the dialog inactive
    // itself.
    dia_reset_state(dia_inactive_mode);
}

} // namespace
