// The dialog state block, its save and restore protocol, the globals and
// the input mask.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dia_state.h"

namespace {

// The cases work on dialog state shared by the whole process, so most of them begin by assigning a
// fresh record or clearing the mask, and undo list entries at the end. The nodes are static, so
// the same index gives the same address on every call, which lets a case compare pointers without
// keeping them. The index must be 0 to 7 and is not checked.
zor_node_rec* fake_node(int n)
{
    static zor_node_rec nodes[8];
    return &nodes[n];
}

TEST(DialogState, ResetClearsTheDialogFieldsAndKeepsTheFormLists)
{
    dia_state_rec& s = dia_state();
    s = dia_state_rec{};
    EXPECT_EQ(dia_get_mode(), dia_inactive_mode);
    s.menu_node = fake_node(0);
    s.anchor_node = fake_node(1);
    s.par_kind = dia_par_kind_property;
    s.par_node = fake_node(2);
    // The cast only yields a non-null pointer to be cleared; this case compares it with null and
    // never reads it as a value.
    s.current_value = reinterpret_cast<Zor_value*>(fake_node(3));
    dia_set_temporary_dialog(true);
    dia_set_browse_dialog(true);
    dia_add_par_form_node(fake_node(4));
    dia_add_value_form_node(fake_node(5));

    dia_reset_state(dia_edit_mode);
    EXPECT_EQ(dia_get_mode(), dia_edit_mode);
    EXPECT_FALSE(dia_is_temporary_dialog());
    EXPECT_FALSE(dia_is_browse_dialog());
    EXPECT_EQ(dia_get_menu_node(), nullptr);
    EXPECT_EQ(dia_get_anchor_node(), nullptr);
    // Starts non-null, so the null check below proves that the getter writes its out parameter
    // even when it returns the none kind.
    zor_node_rec* node = fake_node(7);
    EXPECT_EQ(dia_get_par_prop_or_objval_node(&node), dia_par_kind_none);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(dia_get_current_value(), nullptr);
    EXPECT_TRUE(dia_par_form_open_for(fake_node(4)));
    EXPECT_TRUE(dia_value_form_open_for(fake_node(5)));
    EXPECT_TRUE(dia_value_forms_open());
    EXPECT_FALSE(dia_value_form_open_for(fake_node(4)));

    // A reset leaves the form lists alone, so each entry has to be taken out by its own call.
    dia_remove_par_form_node(fake_node(4));
    dia_remove_value_form_node(fake_node(5));
    EXPECT_FALSE(dia_par_form_open_for(fake_node(4)));
    EXPECT_FALSE(dia_value_forms_open());
}

TEST(DialogState, ANestedDialogGetsAFreshStateAndTheOuterOneComesBackWhole)
{
    dia_state() = dia_state_rec{};
    dia_reset_state(dia_create_mode);
    dia_state().action_node = fake_node(0);
    dia_state().zor_action = reinterpret_cast<Zor_action*>(fake_node(1));
    dia_set_temporary_dialog(true);
    dia_add_value_form_node(fake_node(2));

    dia_state_rec saved;
    // One call does both steps: it copies the outer state into the caller's record, then resets
    // the live one to the given mode.
    dia_save_state(&saved, dia_edit_mode);
    EXPECT_EQ(dia_get_mode(), dia_edit_mode);
    EXPECT_EQ(dia_get_action_node(), nullptr);
    EXPECT_FALSE(dia_is_temporary_dialog());
    EXPECT_TRUE(dia_value_form_open_for(fake_node(2))); // the lists outlive the reset
    // Set only in the inner state; it must read null after the restore, which shows the saved
    // record replaces the live one and is not merged into it.
    dia_state().object_node = fake_node(3);

    dia_restore_state(&saved);
    EXPECT_EQ(dia_get_mode(), dia_create_mode);
    EXPECT_EQ(dia_get_action_node(), fake_node(0));
    EXPECT_EQ(dia_get_object_node(), nullptr);
    EXPECT_TRUE(dia_is_temporary_dialog());
    dia_remove_value_form_node(fake_node(2));
}

TEST(DialogState, StartNodesAreSetOnlyBeforeTheMainLoop)
{
    dia_set_start_menu(fake_node(0));
    dia_set_start_object_group(fake_node(1));
    EXPECT_EQ(dia_get_start_menu(), fake_node(0));
    // From here on the setters are ignored silently, so both start nodes must be set before this
    // call.
    dia_set_main_loop_started();
    dia_set_start_menu(fake_node(2));
    dia_set_start_object_group(fake_node(3));
    EXPECT_EQ(dia_get_start_menu(), fake_node(0));
    EXPECT_EQ(dia_get_start_object_group(), fake_node(1));
    EXPECT_TRUE(dia_get_check_combi_status());
    // The check above expects true, so nothing earlier in the process may have marked the status.
    dia_set_check_combi_status_not_ok();
    EXPECT_FALSE(dia_get_check_combi_status());
}

TEST(DialogState, DeletionTypesAreFoundInTheirList)
{
    dia_state() = dia_state_rec{};
    EXPECT_FALSE(dia_del_obj_types_contains(fake_node(0)));
    // The getter hands out the dialog's own list, so a node added through it is found by the
    // lookup below.
    dbm_add_to_nodelist(dia_get_del_obj_types(), fake_node(0), false);
    EXPECT_TRUE(dia_del_obj_types_contains(fake_node(0)));
    EXPECT_FALSE(dia_del_obj_types_contains(fake_node(1)));
    EXPECT_FALSE(dia_del_obj_types_contains(nullptr));
    dbm_free_nodelist(dia_get_del_obj_types());
}

TEST(DialogMask, EventTypesAreBitsOfTheirEventIds)
{
    // The event nodes are read from the schema, so it has to be built first.
    geo_build_schema();
    const zor_node_rec* ping = geo().e_ping;
    const zor_node_rec* cancel = geo().e_cancel;
    const zor_node_rec* text = geo().e_text;
    ASSERT_NE(ping, nullptr);
    dia_clear_input_mask();
    dia_add_input_mask(ping);
    dia_add_input_mask(text);
    dia_add_input_mask(nullptr);
    dia_add_input_mask(geo().o_point); // no event node: no bit
    EXPECT_TRUE(dia_node_in_input_mask(ping));
    EXPECT_TRUE(dia_node_in_input_mask(text));
    EXPECT_FALSE(dia_node_in_input_mask(cancel));
    EXPECT_FALSE(dia_node_in_input_mask(nullptr));
    EXPECT_FALSE(dia_event_in_input_mask(nullptr));

    zor_event_mask saved;
    dia_get_input_mask(&saved);
    int bits = 0;
    for (uint32_t w : saved.words)
        bits += __builtin_popcount(w);
    // Four adds leave two bits: the null and the object type contribute none.
    EXPECT_EQ(bits, 2);
    const int id = dbm_event_spec(text)->event_id;
    // The id picks a word and a bit in it: id 37 would be bit 5 of word 1.
    EXPECT_NE(saved.words[id / 32] & (1u << (id % 32)), 0u);

    dia_remove_input_mask(ping);
    EXPECT_FALSE(dia_node_in_input_mask(ping));
    dia_clear_input_mask();
    EXPECT_FALSE(dia_node_in_input_mask(text));
    // The copy was taken before ping was removed, so setting it brings ping back.
    dia_set_input_mask(&saved);
    EXPECT_TRUE(dia_node_in_input_mask(ping));
    dia_clear_input_mask();
}

} // namespace

#include "dialog/dialog.h"
#include "frame/bro_hooks.h"

namespace {

TEST(DialogState, TheBrowserReadsWhereTheDialogStands)
{
    dia_state() = dia_state_rec{};
    dia_install_interfaces();
    dia_reset_state(dia_edit_mode);
    dia_state().object_node = fake_node(1);
    dia_state().par_kind = dia_par_kind_action;
    dia_state().par_node = fake_node(2);
    dbm_add_to_nodelist(dia_get_del_obj_types(), fake_node(3), false);
    // This goes the other way: the browser writes, and the dialog's getter reads the node back
    // below.
    frame_browser().set_anchor_node(fake_node(4));
    EXPECT_EQ(frame_browser().current_object_node(), fake_node(1));
    EXPECT_EQ(frame_browser().current_par_node(), fake_node(2));
    EXPECT_EQ(frame_browser().del_obj_types(), (std::vector<zor_node_rec*>{fake_node(3)}));
    EXPECT_EQ(dia_get_anchor_node(), fake_node(4));
    auto* action = reinterpret_cast<Zor_action*>(fake_node(5));
    dia_lock_action(action);
    EXPECT_TRUE(frame_browser().is_lock_action(action));
    dia_unlock_action(action);
    dbm_free_nodelist(dia_get_del_obj_types());
    dia_uninstall_interfaces();
    // The dialog state still holds node 1, so the null comes from the interface being gone, not
    // from a cleared field.
    EXPECT_EQ(frame_browser().current_object_node(), nullptr);
}

} // namespace
