// Which entries the module's popups show: the selection rules of "select"
// by selector mode, dialog mode, current object and selection group, and
// the viewing rules of the viewport types' popups.

#include <gtest/gtest.h>

#include "basic_core/basic_register.h"
#include "basic_popups/basic_popups.h"
#include "s_popups.h"

#include "basic_core/o_user.h"
#include "basic_records/s_view_dialogs.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "frame/zor_viewport_window.h"
#include "frame_menu/dui_menu.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for rules that are read from program-wide state: a test sets selector mode, step object,
// selection or flags, then asks for the list of entry names a popup would show, so no popup has to
// be opened. TearDown puts most of that state back, but not glob_popup_win or
// dia_state().zor_object; a test that sets one of these clears it itself at its end.
class Basic_popup_rules : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the module and its popups are registered a
    // single time and shared by the tests.
    static void SetUpTestSuite()
    {
        fut_batch = true;
        basic_module_register();
        dbm_init_applications();
        basic_popups_register();
    }
    // Each test gets a new model, and scalar() creates its objects in that model's user record.
    void SetUp() override
    {
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Runs after a failed test too, so its modes and flags do not reach the next one. The
    // selection groups are locals of the test bodies and are gone by now, so the pointer to them
    // has to be dropped here.
    void TearDown() override
    {
        dia_sel_put_select_mode(0);
        dia_sel_put_step_object(nullptr);
        dia_sel_put_current_selection(nullptr);
        dia_state().mode = dia_create_mode;
        glob_in_layer = false;
        glob_layer_status_form_is_shown = false;
    }
    Zor_object* scalar()
    {
        Zor_object* s = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
        s->close(false, true);
        return s;
    }
    // The list is a snapshot: after a change of state it must be fetched again, as the tests do.
    static std::vector<std::string> select_entries() { return basic_popup_shown_entries(basic_popup_node("select")); }
    static bool has(const std::vector<std::string>& entries, const char* entry)
    {
        // Compares whole names, so a list holding only "delete_all" does not count as having
        // "delete".
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    Zor_object* model_ = nullptr;
};

TEST_F(Basic_popup_rules, TheSelectionGroupDecidesBetweenDeleteAllAndUndeleteAll)
{
    Zor_object* a = scalar();
    Zor_object* b = scalar();
    Zor_group_rec empty, partly, none_deleted;
    partly.store_object(a);
    partly.store_object(b);
    none_deleted.store_object(b);
    // Done after the groups are filled: partly now holds one deleted object and one live one,
    // none_deleted just the live b.
    a->set_deleted();
    struct Case {
        // delete_all needs a live member, so the empty group lacks it. The empty group still shows
        // undelete_all, which goes away only for the group whose sole member is live; the mixed
        // group shows both.
        Zor_group_rec* group;
        bool delete_all, undelete_all;
    } cases[] = {{&empty, false, true}, {&partly, true, true}, {&none_deleted, true, false}};
    dia_sel_put_select_mode(3);
    for (const Case& c : cases) {
        dia_sel_put_current_selection(c.group);
        const std::vector<std::string> shown = select_entries();
        EXPECT_EQ(has(shown, "delete_all"), c.delete_all);
        EXPECT_EQ(has(shown, "undelete_all"), c.undelete_all);
        EXPECT_TRUE(has(shown, "mv_set_layer"));
        EXPECT_TRUE(has(shown, "accept"));
        EXPECT_FALSE(has(shown, "next"));
    }
}

TEST_F(Basic_popup_rules, SingleModeShowsTheCurrentObjectsDeleteOrUndoAndTheLayerMove)
{
    // With no step object set there is nothing to delete or restore, so both entries are hidden,
    // while the layer move is offered all the same.
    dia_sel_put_select_mode(4);
    std::vector<std::string> shown = select_entries();
    EXPECT_FALSE(has(shown, "delete"));
    EXPECT_FALSE(has(shown, "undo_delete"));
    EXPECT_TRUE(has(shown, "move_to_layer"));
    EXPECT_FALSE(has(shown, "select_by_name"));
    EXPECT_TRUE(has(shown, "next"));
    // While this flag is set the layer move is not offered a second time; it is cleared again
    // before the step object's cases.
    glob_in_layer = true;
    EXPECT_FALSE(has(select_entries(), "move_to_layer"));
    glob_in_layer = false;

    Zor_object* s = scalar();
    // The deleted state of the step object picks exactly one of the two entries: "delete" while s
    // is live, "undo_delete" once it is deleted.
    dia_sel_put_step_object(s);
    shown = select_entries();
    EXPECT_TRUE(has(shown, "delete"));
    EXPECT_FALSE(has(shown, "undo_delete"));
    s->set_deleted();
    shown = select_entries();
    EXPECT_FALSE(has(shown, "delete"));
    EXPECT_TRUE(has(shown, "undo_delete"));
}

TEST_F(Basic_popup_rules, TheSelectorModesKeepTheirOwnEntries)
{
    // Both lists are partial: an entry named in neither is not checked. Selector mode 3 appears
    // twice to show the effect of the dialog mode: select_group_cont and select_sons are there
    // with 1 and missing with 0. Selector mode 6 has select_group_cont even with dialog mode 0.
    struct Case {
        int select_mode;
        int dialog_mode;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {0, 0, {"select_indirect", "select_in_user", "select_by_name"}, {"accept", "single_mode", "name", "delete"}},
        {2, 0, {"select_in_user"}, {"select_indirect", "accept"}},
        {3, 1, {"select_group_cont", "select_sons", "select_ancest", "single_mode"}, {"group_mode"}},
        {3, 0, {"single_mode"}, {"select_group_cont", "select_sons"}},
        {6, 0, {"select_by_attribute", "select_by_name", "select_group_cont"}, {"select_by_group", "accept", "name"}},
    };
    for (const Case& c : cases) {
        // Both modes are set for every case, so none inherits a value from the case before.
        dia_sel_put_select_mode(c.select_mode);
        dia_state().mode = c.dialog_mode;
        const std::vector<std::string> shown = select_entries();
        for (const char* e : c.shown)
            EXPECT_TRUE(has(shown, e)) << c.select_mode << " " << e;
        for (const char* e : c.hidden)
            EXPECT_FALSE(has(shown, e)) << c.select_mode << " " << e;
    }
}

TEST_F(Basic_popup_rules, ViewportPopupsHideMoveIn2dAndViewWhileTheLayerStatusFormIsShown)
{
    const std::vector<std::string> two_d = basic_popup_shown_entries(basic_popup_node("viewing_2d"));
    const std::vector<std::string> three_d = basic_popup_shown_entries(basic_popup_node("viewing_3d"));
    EXPECT_FALSE(has(two_d, "move"));
    EXPECT_FALSE(has(two_d, "resize"));
    EXPECT_TRUE(has(three_d, "move"));
    EXPECT_TRUE(has(three_d, "resize"));
    EXPECT_TRUE(has(three_d, "rot_x"));
    EXPECT_TRUE(has(two_d, "view"));
    // The two lists above were taken with the flag off; they do not follow this change, so the
    // loop fetches new ones. "pan" must remain, which tells hidden entries from an empty list.
    glob_layer_status_form_is_shown = true;
    for (const char* popup : {"viewing_2d", "viewing_3d"}) {
        const std::vector<std::string> shown = basic_popup_shown_entries(basic_popup_node(popup));
        EXPECT_FALSE(has(shown, "view")) << popup;
        EXPECT_FALSE(has(shown, "visualisation")) << popup;
        EXPECT_TRUE(has(shown, "pan")) << popup;
    }
}

// A view dialog on the viewport's own view hides "view"; any view or
// visualisation dialog on its viewport type hides both.
TEST_F(Basic_popup_rules, OpenViewDialogsHideTheViewingEntriesOfTheirViewportAndType)
{
    Zor_viewport_window viewport(nullptr, "test", false, &n_basic_x_2d_viewport, false, 0, false, 0, false, 100,
                                 false, 100);
    // Points at a local viewport, so it is reset before the test returns.
    glob_popup_win = &viewport;
    const int number = viewport.get_vp_number();
    struct Case {
        // The first dialog case concerns this viewport's own view, tracked by viewport number, and
        // hides just "view". The other two are counted per viewport type, and a single dialog of
        // either sort hides both entries.
        const char* what;
        bool own_view_edited;
        int views, vis_methods;
        bool view, visualisation;
    } cases[] = {
        {"no dialog", false, 0, 0, true, true},
        {"the viewport's view edited", true, 0, 0, false, true},
        {"a view dialog on the type", false, 1, 0, false, false},
        {"a visualisation dialog on the type", false, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function takes "closed", hence the negation: own_view_edited true is passed as
        // false.
        basic_set_view_dialog_closed(number, !c.own_view_edited);
        // The counts are added to the type's counters, so the same amounts are subtracted after
        // the checks: a case with 1 view dialog adds 1, then -1. Without that, later cases would
        // still see the dialog and the final check for freed counters would fail.
        basic_view_dialog_count(&n_basic_x_2d_viewport, c.views, c.vis_methods);
        const std::vector<std::string> shown = basic_popup_shown_entries(basic_popup_node("viewing_2d"));
        EXPECT_EQ(has(shown, "view"), c.view);
        EXPECT_EQ(has(shown, "visualisation"), c.visualisation);
        EXPECT_TRUE(has(shown, "pan"));
        basic_view_dialog_count(&n_basic_x_2d_viewport, -c.views, -c.vis_methods);
        basic_set_view_dialog_closed(number, true);
    }
    EXPECT_EQ(basic_view_dialog_counters(&n_basic_x_2d_viewport), nullptr) << "freed once no dialog counts on it";
    glob_popup_win = nullptr;
}

TEST_F(Basic_popup_rules, AGenericPopupShowsEveryEntryAgainAtItsNextOpening)
{
    zor_node_rec* menu = basic_popup_node("del_objgr_popup");
    // Hides one entry by hand and confirms it, so that its return in the list below can only come
    // from the popup's own routine.
    basic_popup_show(menu, "hide_objgrp", false);
    EXPECT_FALSE(basic_popup_shown(menu, "hide_objgrp"));
    const std::vector<std::string> shown = basic_popup_shown_entries(menu);
    // Comparing the whole vector fixes the order of the entries as well and rules out extra ones.
    EXPECT_EQ(shown, (std::vector<std::string>{"insert_objgrp", "remove_objgrp", "hide_objgrp", "edit_objgrp", "help"}));
    // The creator of "edi_act_rec_popup" sets its entries: its routine
    // changes nothing.
    zor_node_rec* act = basic_popup_node("edi_act_rec_popup");
    // The opposite of the popup above: what is set by hand here has to survive the building of the
    // list, for the hidden entry and the shown one alike.
    basic_popup_show(act, "layer", false);
    basic_popup_show(act, "name", true);
    const std::vector<std::string> act_shown = basic_popup_shown_entries(act);
    EXPECT_FALSE(has(act_shown, "layer"));
    EXPECT_TRUE(has(act_shown, "name"));
}

// Both layer entries refuse an object whose layer may not change, before
// any dialog: the selector's entry makes the object entry's write checks.
// An entry that changes a layer itself refuses it the same way.
TEST_F(Basic_popup_rules, TheLayerEntriesRefuseALayerThatMayNotChange)
{
    struct Case {
        const char* what;
        bool locked, external;
        const char* message;
    } cases[] = {
        {"locked", true, false, "cannot be moved to a locked layer"},
        {"external, not loaded", false, true, "Please load external layer 'outer' first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* layer = static_cast<Basic_user*>(dbm_create_object(model_->get_user_rec(), &n_basic_user));
        layer->content()->pick_through = true;
        layer->close(false, true);
        layer->set_name("outer");
        // The scalar is created in the layer's own user record, so the flags set on that record
        // next apply to it.
        Zor_object* s = dbm_create_object(layer->get_user_rec(), &n_basic_scalar);
        s->close(false, true);
        layer->get_user_rec()->locked = c.locked;
        layer->get_user_rec()->external = c.external;
        dia_sel_put_step_object(s);
        // The object inside the layer and the layer itself take turns as current object. After the
        // two skips below each gets two entries: both layer entries for s, the layer entry and
        // delete for the layer, which makes four refusals per case. The cast gives the list one
        // element type.
        for (Zor_object* current : {s, static_cast<Zor_object*>(layer)}) {
            dia_state().zor_object = current;
            for (XtCallbackProc entry : {basic_select_move_to_layer, basic_popup_layer, basic_popup_delete}) {
                if (entry == basic_select_move_to_layer && current != s)
                    continue;
                if (entry == basic_popup_delete && current == s)
                    continue;  // an object inside a layer may go
                // A new capture for every entry, so a message from the previous one cannot satisfy
                // the search.
                Mes_print_capture out;
                entry(nullptr, nullptr, nullptr);
                EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
                // The refusal has to come before the layer move begins, so the flag must still be
                // off.
                EXPECT_FALSE(glob_in_layer);
            }
        }
        // Both flags are lifted before the next case builds another layer, also named "outer".
        layer->get_user_rec()->locked = false;
        layer->get_user_rec()->external = false;
    }
    dia_state().zor_object = nullptr;
}

// Every user entry of every popup has a handler for its button (the
// element callback attaches nothing otherwise, and the entry does nothing).
TEST_F(Basic_popup_rules, EveryUserEntryHasAHandler)
{
    // Gathers every entry lacking a handler as "popup/entry" instead of stopping at the first, so
    // one failed run prints the complete list. Entries of other types are passed over.
    std::vector<std::string> without;
    for (zor_node_rec* popup : cdl_configuration_list(10))
        for (zor_node_rec* e = cdl_get_entries_of_popup_menu(popup); e != nullptr; e = e->right)
            if (e->typ == appl_user_action_of_popup_element &&
                basic_popup_handler_of(popup->name, e->name, e).handler == nullptr)
                without.push_back(std::string(popup->name) + "/" + e->name);
    EXPECT_EQ(without, std::vector<std::string>{});
}

} // namespace
