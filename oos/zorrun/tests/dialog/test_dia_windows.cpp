// The title and column windows around nested dialogs, on the test X
// server: a nested dialog shows its own contents and gives the outer
// dialog's back exactly; the create dialog shows its menu in the first
// title window and the edit dialog its result icon and up arrow.

#include "dia_windows_fixture.h"
#include "dia_test_actions.h"

#include "dialog/dia_create_menu.h"
#include "dialog/dia_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/bro_group_popups.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/eve_messages.h"
#include "runtime/mes_print.h"

namespace {

zor_node_rec* event_node(const char* name) { return dia_event_node(name); }

// A marker in a title window: the module's icon of that name.
Title_view marker_title(const char* marker, const char* event)
{
    const zor_node_rec* icon = bro_marker_node(marker);
    EXPECT_NE(icon, nullptr) << marker;
    if (icon == nullptr)
        return {};
    return {icon->applic_index, icon->bitmap_index, marker, event_node(event), &windows_test_click, nullptr, false};
}

class Nested_windows : public Dialog_windows {
protected:
    // What an outer create dialog shows: its menu with the up arrow beside
    // it highlighted, the groups, the entries and the parameters of an
    // action, each column with a highlighted cell; the events of the
    // windows in the mask.
    void show_outer()
    {
        const Geo_schema& s = geo();
        dia_show_title_icon(1, s.m_geo, event_node("menu_event"), dui_create_cre_menu_popup);
        dia_show_title_marker(2, "arrow_up", event_node("up_event"));
        dia_title_window(2)->set_highlight(true);
        dia_column_window(1)->set_contents(cdl_get_ref_actiongroups_of_menu(s.m_geo),
                                           dui_lin_down_node_expl_col_meth.draw_funct,
                                           dui_lin_down_node_expl_col_meth.high_funct,
                                           dui_lin_down_node_expl_col_meth.decode_funct, event_node("actgr_event"),
                                           dui_send_actgr_event, nullptr, dui_create_cre_actgr_popup, s.g_notes);
        dia_column_window(2)->set_contents(cdl_get_ref_actions_of_actiongroup(s.g_points),
                                           dui_lin_down_node_expl_col_meth.draw_funct,
                                           dui_lin_down_node_expl_col_meth.high_funct,
                                           dui_lin_down_node_expl_col_meth.decode_funct,
                                           event_node("act_or_obj_event"), dui_send_act_or_obj_event, nullptr,
                                           dui_create_cre_act_or_obj_popup, s.a_origin);
        dia_fill_par_column(s.a_point_xy);
        dia_highlight_in_column(3, s.par(s.a_point_xy, "y"));
        for (const char* e : {"menu_event", "up_event", "actgr_event", "act_or_obj_event", "prop_or_par_event"})
            dia_add_mask(e);
    }
};

TEST_F(Nested_windows, TheTemporaryDialogShowsItsOwnWindowsAndGivesTheOuterOnesBackExactly)
{
    show_outer();
    const Windows_view outer = view();
    ASSERT_EQ(outer.titles[0].applic, geo().m_geo->applic_index);
    ASSERT_EQ(outer.titles[1].text, "arrow_up");
    ASSERT_TRUE(outer.titles[1].highlighted);
    ASSERT_FALSE(outer.columns[0].highlighted.empty()) << "the outer columns have highlighted cells";
    ASSERT_FALSE(outer.columns[2].highlighted.empty());

    Windows_view inside;
    bool up_admitted = true, parameters_admitted = true, menus_admitted = false;
    dia_add_input_mask(geo().e_ping);
    eve_own_message(new Probe_event([&] {
        inside = view();
        up_admitted = dia_node_in_input_mask(event_node("up_event"));
        parameters_admitted = dia_node_in_input_mask(event_node("prop_or_par_event"));
        menus_admitted = dia_node_in_input_mask(event_node("menu_event"));
    }));
    post("stop_temp_event");
    zor_node_rec **menu = nullptr, **group = nullptr, **entry = nullptr;
    dia_temporary_position(&menu, &group, &entry);
    *group = *entry = nullptr;
    *menu = geo().m_aux; // after the module's temporary menu
    const Dialog_snapshot before;
    dia_temporary_dialog();

    // Inside: the temporary menu with its groups; the outer dialog's other
    // windows empty and their events out of the mask.
    EXPECT_EQ(inside.titles[0].text, dbm_node_name(geo().m_aux));
    EXPECT_EQ(inside.titles[0].event_node, event_node("menu_event"));
    // A click on the menu's icon takes the next menu.
    EXPECT_EQ(inside.titles[0].click, &dui_send_menu_event);
    EXPECT_EQ(inside.titles[0].popup, &dui_create_temp_menu_popup);
    EXPECT_EQ(inside.columns[0].nodes, cdl_get_ref_actiongroups_of_menu(geo().m_aux));
    EXPECT_EQ(inside.columns[1].nodes, cdl_get_ref_actions_of_actiongroup(geo().g_points));
    for (std::size_t i : {1u, 2u, 3u})
        EXPECT_EQ(inside.titles[i], Title_view{}) << "title window " << i + 1;
    for (std::size_t i : {2u, 3u})
        EXPECT_EQ(inside.columns[i].nodes, nullptr) << "column window " << i + 1;
    EXPECT_FALSE(up_admitted);
    EXPECT_FALSE(parameters_admitted);
    EXPECT_TRUE(menus_admitted);

    // Afterwards everything as it was, the highlights too.
    const Windows_view after = view();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after.titles[i], outer.titles[i]) << "title window " << i + 1;
        EXPECT_EQ(after.columns[i], outer.columns[i]) << "column window " << i + 1;
    }
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

TEST_F(Nested_windows, TheNestedCreateDialogOfOneActionShowsOnlyItAndGivesTheWindowsBack)
{
    show_outer();
    const Windows_view outer = view();
    zor_boolean ok = false;
    Windows_view inside;
    dia_add_input_mask(geo().e_ping);
    eve_own_message(new Probe_event([&] { inside = view(); })); // runs in the wait for x
    type("2");
    type("3");
    dia_sub_create_action(geo().a_point_xy, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(inside.columns[1].nodes, geo().a_point_xy) << "the one action in the entry column";
    EXPECT_EQ(inside.columns[1].highlighted, "1");
    EXPECT_EQ(inside.columns[2].nodes, geo().a_point_xy) << "its parameters in the parameter column";
    EXPECT_EQ(inside.titles[0], Title_view{});
    EXPECT_EQ(view(), outer);
}

TEST_F(Nested_windows, ClearingTheLowerWindowsKeepsTheFirstOfEachAndTheirEventsLeaveTheMask)
{
    show_outer();
    dia_show_title_icon(3, geo().a_point_split, event_node("result_event"), nullptr);
    dia_add_mask("result_event");
    dia_add_input_mask(geo().e_cancel);
    const Windows_view outer = view();

    dia_remove_window_events_from_mask();
    for (const char* e : {"menu_event", "up_event", "actgr_event", "act_or_obj_event", "prop_or_par_event",
                          "result_event"})
        EXPECT_FALSE(dia_node_in_input_mask(event_node(e))) << e;
    EXPECT_TRUE(dia_node_in_input_mask(geo().e_cancel)) << "an event of no window stays";

    dia_clear_lower_window_contents();
    Windows_view lower = view();
    EXPECT_EQ(lower.titles[0], outer.titles[0]);
    EXPECT_EQ(lower.columns[0], outer.columns[0]);
    for (std::size_t i : {1u, 2u, 3u}) {
        EXPECT_EQ(lower.titles[i], Title_view{}) << "title window " << i + 1;
        EXPECT_EQ(lower.columns[i].nodes, nullptr) << "column window " << i + 1;
        EXPECT_EQ(lower.columns[i].event_node, nullptr) << "column window " << i + 1;
    }
    dia_clear_window_contents();
    EXPECT_EQ(view().titles[0], Title_view{});
    EXPECT_EQ(view().columns[0].nodes, nullptr);
    dia_refresh_parameter_column(); // an empty column redraws to nothing
    EXPECT_EQ(view().columns[2].nodes, nullptr);
}

// An effect of a multi-result action shows the action's icon in title
// window 3; choosing it edits the main result one level down, with the up
// arrow in title window 2, and the windows come back afterwards.
TEST_F(Dialog_windows, TheEditDialogOfAnEffectShowsTheResultIconAndTheUpArrowOfTheNestedEdit)
{
    dia_reset_state(dia_edit_mode);
    dia_add_input_mask(geo().e_cancel);
    dia_add_input_mask(geo().e_ping);
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    ASSERT_NE(p, nullptr);
    Zor_action* split = dia_test_run_action(geo().a_point_split, {dia_test_object(p), dia_test_real(1)});
    ASSERT_NE(split, nullptr);
    ASSERT_FALSE(split->get_effects().empty());
    Zor_object* effect = split->get_effects().front();

    std::vector<Windows_view> seen;
    std::vector<bool> result_admitted;
    auto probe = [&] {
        eve_own_message(new Probe_event([&] {
            seen.push_back(view());
            result_admitted.push_back(dia_node_in_input_mask(event_node("result_event")));
        }));
    };
    probe();                // the effect's pass
    post("result_event");
    probe();                // the main result's edit
    post("up_event");
    probe();                // the effect's next pass
    post("up_event");
    const Dialog_snapshot before;
    dia_edit_object(geo().o_point, effect);
    ASSERT_EQ(seen.size(), 3u);

    const Title_view icon{geo().a_point_split->applic_index, geo().a_point_split->bitmap_index, "point_split",
                          event_node("result_event"), &windows_test_click, nullptr, false};
    EXPECT_EQ(seen[0].titles[2], icon);
    EXPECT_TRUE(result_admitted[0]);

    const Title_view up = marker_title("arrow_up", "up_event");
    EXPECT_EQ(seen[1].titles[1], up);
    EXPECT_EQ(seen[1].titles[2], Title_view{}) << "the main result has no result icon";
    EXPECT_EQ(seen[1].titles[3], Title_view{});
    EXPECT_FALSE(result_admitted[1]);

    EXPECT_EQ(seen[2].titles[1], Title_view{}) << "the arrow went with the nested edit";
    EXPECT_EQ(seen[2].titles[2], icon);
    EXPECT_TRUE(result_admitted[2]);

    EXPECT_EQ(title(3), Title_view{}) << "the icon goes with the last pass";
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

// The edit and delete mode dialogs show their object group in title window
// 1 (with the mode's popup) and give the windows back when they end.
TEST_F(Dialog_windows, TheModeDialogsShowTheirGroupInTheFirstTitleWindow)
{
    for (bool edit : {true, false}) {
        dia_reset_state(edit ? dia_edit_mode : dia_delete_mode);
        dia_show_title_icon(1, geo().m_geo, event_node("menu_event"), nullptr); // what stood there before
        const Windows_view outer = view();
        Title_view inside;
        dia_add_input_mask(geo().e_ping);
        eve_own_message(new Probe_event([&] { inside = title(1); }));
        dia_add_mask("text_event");
        type("the end");
        zor_node_rec* group = geo().og_empty; // no types: one wait
        zor_node_rec* object_type = nullptr;
        Mes_print_capture quiet;
        if (edit)
            dia_edit_mode_dialog(&group, &object_type);
        else
            dia_delete_mode_dialog(&group, &object_type);
        const Title_view shown{geo().og_empty->applic_index, geo().og_empty->bitmap_index, "nothing",
                               event_node("objgr_event"), &dui_send_objgr_event,
                               edit ? &dui_create_edi_objgr_popup : &dui_create_del_objgr_popup, false};
        EXPECT_EQ(inside, shown) << (edit ? "edit" : "delete");
        EXPECT_EQ(view(), outer) << (edit ? "edit" : "delete");
        dia_accept_event();
    }
}

// The redefinition offers the type's creating actions one level down: the
// up arrow in title window 2, the lower windows' events out of the mask.
TEST_F(Nested_windows, TheRedefinitionShowsTheUpArrowAndGivesTheWindowsBack)
{
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    ASSERT_NE(p, nullptr);
    show_outer();
    dia_show_title_icon(3, geo().a_point_split, event_node("result_event"), nullptr);
    dia_add_mask("result_event");
    const Windows_view outer = view();
    Windows_view inside;
    bool result_admitted = true, menus_admitted = false;
    dia_add_input_mask(geo().e_ping);
    eve_own_message(new Probe_event([&] {
        inside = view();
        result_admitted = dia_node_in_input_mask(event_node("result_event"));
        menus_admitted = dia_node_in_input_mask(event_node("menu_event"));
    }));
    post("up_event");
    const Dialog_snapshot before;
    zor_boolean redefined = true;
    dia_redefine_object(geo().o_point, p, &redefined);
    EXPECT_FALSE(redefined);
    EXPECT_EQ(inside.titles[0], outer.titles[0]) << "the first title window stays";
    EXPECT_EQ(inside.titles[1].text, "arrow_up");
    EXPECT_EQ(inside.titles[1].event_node, event_node("up_event"));
    EXPECT_EQ(inside.titles[2], Title_view{});
    EXPECT_EQ(inside.columns[1].nodes, geo().o_point) << "the type's creating actions";
    EXPECT_FALSE(result_admitted) << "title window 3's event is out";
    EXPECT_TRUE(menus_admitted) << "title window 1's event stays";
    EXPECT_EQ(view(), outer);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

// The editor of an object parameter shows the down arrow in title window 3
// and how the held object was made in title window 4; descending shows the
// up arrow instead, and the editor leaves both windows empty.
TEST_F(Dialog_windows, TheObjectParameterEditorShowsTheHeldObjectsConstructionAndTheArrows)
{
    dia_reset_state(dia_edit_mode);
    dia_add_input_mask(geo().e_cancel);
    dia_add_input_mask(geo().e_ping);
    Zor_object* base = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    ASSERT_NE(base, nullptr);
    Zor_action* offset = dia_test_run_action(geo().a_point_offset, {dia_test_object(base), dia_test_real(3)});
    ASSERT_NE(offset, nullptr);
    zor_node_rec* p = geo().par(geo().a_point_offset, "p");

    std::vector<Windows_view> seen;
    auto probe = [&] { eve_own_message(new Probe_event([&] { seen.push_back(view()); })); };
    probe();              // the editor's pass
    post("down_event");
    probe();              // the nested edit of the held point
    post("up_event");
    probe();              // the next pass
    post("cancel_event"); // not the editor's: it ends
    zor_boolean ok = false;
    Zor_sequence root;
    root.set_list(offset->get_pars());
    dia_edit_object_par(true, offset->select_result(), offset, &root, offset->find_par(p), p, nullptr, &ok);
    root.set_list(nullptr);
    ASSERT_EQ(seen.size(), 3u);

    const Title_view down = marker_title("arrow_down", "down_event");
    const Title_view made_by{geo().a_point_xy->applic_index, geo().a_point_xy->bitmap_index, "point_xy",
                             event_node("down_event"), &windows_test_click, nullptr, false};
    const Title_view up = marker_title("arrow_up", "up_event");
    EXPECT_EQ(seen[0].titles[2], down);
    EXPECT_EQ(seen[0].titles[3], made_by);
    EXPECT_EQ(seen[1].titles[1], up);
    EXPECT_EQ(seen[1].titles[2], Title_view{});
    EXPECT_EQ(seen[1].titles[3], Title_view{});
    EXPECT_EQ(seen[2].titles[1], Title_view{});
    EXPECT_EQ(seen[2].titles[2], down);
    EXPECT_EQ(seen[2].titles[3], made_by);
    EXPECT_EQ(title(3), Title_view{});
    EXPECT_EQ(title(4), Title_view{});
    EXPECT_NE(dia_pending_event_named("cancel_event"), nullptr);
    dia_accept_event();
}

// A model closed inside the nested edit of the main result: the action
// column showed the effect's actions, so it comes back empty instead of
// showing a freed object.
TEST_F(Dialog_windows, AColumnOfAnObjectFreedByTheNestedDialogComesBackEmpty)
{
    dia_reset_state(dia_edit_mode);
    dia_add_input_mask(geo().e_cancel);
    dia_add_input_mask(geo().e_ping);
    Zor_object* m = geo_new_model();
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_action* split = dia_test_run_action(geo().a_point_split, {dia_test_object(p), dia_test_real(1)});
    ASSERT_NE(split, nullptr);
    ASSERT_FALSE(split->get_effects().empty());
    Zor_object* effect = split->get_effects().front();
    Zor_basket_rec* gone = m->get_user_rec();
    Column_view before_close;
    post("result_event");
    eve_own_message(new Probe_event([&] {
        before_close = column(2);
        dbm_free_object(m, 1);
    }));
    post("up_event");
    dia_edit_object(geo().o_point, effect);
    EXPECT_TRUE(dbm_reference_is_dangling(gone));
    EXPECT_NE(before_close.nodes, nullptr) << "the nested edit showed the result's actions";
    EXPECT_EQ(column(2).nodes, nullptr);
    EXPECT_EQ(column(2).event_node, nullptr);
    dia_accept_event();
}

// Browsing an effect shows its action's result icon; the main result is
// browsed one level down under the up arrow, and the browse gives every
// window back when it ends.
TEST_F(Nested_windows, BrowsingShowsTheResultIconAndTheUpArrowAndGivesTheWindowsBack)
{
    Zor_object* p = dia_test_run(geo().a_point_xy, {dia_test_real(1), dia_test_real(2)});
    Zor_action* split = dia_test_run_action(geo().a_point_split, {dia_test_object(p), dia_test_real(1)});
    ASSERT_NE(split, nullptr);
    ASSERT_FALSE(split->get_effects().empty());
    show_outer();
    const Windows_view outer = view();
    dia_add_input_mask(geo().e_ping);
    std::vector<Windows_view> seen;
    auto probe = [&] { eve_own_message(new Probe_event([&] { seen.push_back(view()); })); };
    probe();
    post("result_event");
    probe();
    post("up_event");
    post("quit_browse");
    const Dialog_snapshot before;
    Mes_print_capture quiet;
    dia_browse_object(split->get_effects().front(), false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].titles[2].text, "point_split");
    EXPECT_EQ(seen[0].titles[2].event_node, event_node("result_event"));
    EXPECT_EQ(seen[0].titles[1], Title_view{}) << "the outer arrow is not the browse's";
    EXPECT_EQ(seen[1].titles[1].text, "arrow_up");
    EXPECT_EQ(seen[1].titles[1].event_node, event_node("up_event"));
    EXPECT_EQ(seen[1].titles[2], Title_view{});
    EXPECT_EQ(view(), outer);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(left_over(), 0);
}

} // namespace

// The columns built again from the current menu and group (loaded or
// unloaded definitions change what they list): the menu's groups with the
// current one marked, that group's actions and no parameters or values;
// the group's actions alone with an entry marked only when listed there.
TEST_F(Nested_windows, TheCommandColumnsAreBuiltAgainFromTheCurrentMenuAndGroup)
{
    const Geo_schema& s = geo();
    show_outer();
    dia_state_rec& st = dia_state();
    const dia_state_rec saved = st;
    st.menu_node = s.m_geo;
    st.action_group_node = s.g_notes;
    dia_show_command_columns();
    Windows_view now = view();
    EXPECT_EQ(now.columns[0].nodes, cdl_get_ref_actiongroups_of_menu(s.m_geo));
    EXPECT_FALSE(now.columns[0].highlighted.empty());
    EXPECT_EQ(now.columns[1].nodes, cdl_get_ref_actions_of_actiongroup(s.g_notes));
    EXPECT_EQ(now.columns[1].event_node, event_node("act_or_obj_event"));
    EXPECT_TRUE(now.columns[1].highlighted.empty());
    for (std::size_t i : {2u, 3u})
        EXPECT_EQ(now.columns[i].nodes, nullptr) << "column window " << i + 1;

    st.action_group_node = s.g_points;
    for (const auto& [marked, shown] : {std::pair{s.a_origin, true}, {s.a_point_xy, true}, {s.m_geo, false}}) {
        dia_show_group_entries(marked);
        now = view();
        EXPECT_EQ(now.columns[1].nodes, cdl_get_ref_actions_of_actiongroup(s.g_points));
        EXPECT_EQ(!now.columns[1].highlighted.empty(), shown) << dbm_node_name(marked);
    }
    st = saved;
}
