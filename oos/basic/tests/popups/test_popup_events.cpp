// What the handlers of the popups' user entries post to the program's own
// queue, on the test X servers of depth 8 and 24: the selection's group
// move to a layer (the popup opened and the entry clicked as a user
// does), the viewports' temporary actions, the browse dialog's entries
// that hand a pick to the definition being made, and the KEX programs of
// user definitions edited from a cell.

#include "../records_x/record_forms_fixture.h"

#include "basic_popups/basic_popups.h"
#include "s_popups.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_help_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "frame/zor_column_window.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

#include <X11/Shell.h>
#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A column whose one cell (under any press) holds the item.
class One_cell_column : public Zor_column_window {
public:
    explicit One_cell_column(void* item)
        : Zor_column_window(nullptr, "cells", false, 0, false, 0, 40, 40, 1, 1, 0, false), item_(item)
    {
    }
    int cell_index_at(int, int) const override { return 0; }
    void* get_cell_object(int, zor_column_type* type) override
    {
        *type = zor_column_type_node;
        return item_;
    }

private:
    void* item_;
};

class Popup_events : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        static bool popups = false;
        if (!popups) {
            popups = true;
            basic_popups_register();
        }
        model_ = dbm_new_model("events", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    void TearDown() override
    {
        dia_state_rec& state = dia_state();
        state.zor_object = nullptr;
        state.par_kind = dia_par_kind_none;
        state.par_node = nullptr;
        state.current_par = nullptr;
        state.action_node = nullptr;
        state.object_node = nullptr;
        state.zor_action = nullptr;
        dia_sel_put_select_mode(0);
        dia_sel_put_current_selection(nullptr);
        basic_current_uda() = {};
        basic_current_udot() = {};
        glob_popup_win = nullptr;
        Record_forms::TearDown();
    }
    Zor_object* scalar(Zor_basket_rec* basket)
    {
        Zor_object* s = dbm_create_object(basket, &n_basic_scalar);
        s->close(false, true);
        return s;
    }
    // Every event the handler posted, in order.
    std::vector<std::unique_ptr<Zor_event>> posted()
    {
        std::vector<std::unique_ptr<Zor_event>> events;
        while (std::unique_ptr<Zor_event> e = next_event())
            events.push_back(std::move(e));
        return events;
    }
    Zor_object* model_ = nullptr;
};

template <class Record>
Record* record_of(const std::unique_ptr<Zor_event>& event)
{
    return event != nullptr ? dynamic_cast<Record*>(event->get_value()) : nullptr;
}

} // namespace

// The selector's popup in its group mode, opened on a drawing area of the
// program's display; a click on "mv_set_layer" starts the layer move and
// answers it with the selected objects.
TEST_P(Popup_events, TheGroupMoveToALayerStartsTheMoveWithTheSelectionAsItsAnswer)
{
    Zor_object* a = scalar(model_->get_user_rec());
    Zor_object* b = scalar(model_->get_user_rec());
    Zor_group_rec selection;
    selection.store_object(a);
    selection.store_object(b);
    dia_sel_put_select_mode(3);
    dia_sel_put_current_selection(&selection);

    Widget shell = XtVaAppCreateShell("events", "Zor", topLevelShellWidgetClass, XtDisplay(glob_app_shell),
                                      XmNwidth, 200, XmNheight, 150, XmNx, 0, XmNy, 0, nullptr);
    Widget area = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, shell, nullptr);
    XtRealizeWidget(shell);
    run_until([] { return false; }, 0.3);
    Widget popup = basic_popup_open(basic_popup_node("select"), area);
    ASSERT_NE(popup, nullptr);
    XButtonPressedEvent press{};
    press.type = ButtonPress;
    press.display = XtDisplay(area);
    press.window = XtWindow(area);
    press.root = DefaultRootWindow(press.display);
    Window child = 0;
    XTranslateCoordinates(press.display, press.window, press.root, 20, 20, &press.x_root, &press.y_root, &child);
    press.x = press.y = 20;
    press.button = Button3;
    XmMenuPosition(popup, &press);
    XtManageChild(popup);
    Widget entry = XtNameToWidget(popup, "mv_set_layer");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(XtNameToWidget(popup, "next"), nullptr) << "single mode entries in group mode";
    expect_like_reference(popup, "popup_select_group");
    click_on(entry, [&] { return arrived_.size() + static_cast<std::size_t>(eve_pending_own_messages()) >= 2; });
    dia_sel_put_current_selection(nullptr);

    std::vector<std::unique_ptr<Zor_event>> events = posted();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->get_node(), &n_basic_temp_act_event);
    ASSERT_NE(record_of<Basic_node_reference>(events[0]), nullptr);
    EXPECT_EQ(record_of<Basic_node_reference>(events[0])->node, &n_basic_layer_move_objects);
    EXPECT_EQ(events[1]->get_node(), &n_basic_value_event);
    auto* answer = record_of<Basic_group_rec>(events[1]);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->count(), 2);
    EXPECT_TRUE(answer->is_object_present(a));
    EXPECT_TRUE(answer->is_object_present(b));
    XtDestroyWidget(shell);
}

// On a viewport the temporary action gets the viewport as its selection
// (press and release); elsewhere only the action starts.
TEST_P(Popup_events, AViewportsTemporaryActionGetsTheViewportAsItsSelection)
{
    Zor_viewport_window viewport(nullptr, "test", false, &n_basic_x_3d_viewport, false, 0, false, 0, false, 100,
                                 false, 100);
    for (Zor_window* window : {static_cast<Zor_window*>(&viewport), static_cast<Zor_window*>(nullptr)}) {
        SCOPED_TRACE(window != nullptr ? "on the viewport" : "without a window");
        glob_popup_win = window;
        basic_viewing_temp_action(nullptr, &n_basic_view_rotx, nullptr);
        std::vector<std::unique_ptr<Zor_event>> events = posted();
        ASSERT_EQ(events.size(), window != nullptr ? 2u : 1u);
        ASSERT_NE(record_of<Basic_node_reference>(events[0]), nullptr);
        EXPECT_EQ(record_of<Basic_node_reference>(events[0])->node, &n_basic_view_rotx);
        if (window == nullptr)
            continue;
        EXPECT_EQ(events[1]->get_node(), &n_basic_select_event);
        auto* selection = record_of<Basic_selection_rec>(events[1]);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->press.viewport, &viewport);
        EXPECT_EQ(selection->release.viewport, &viewport);
    }
}

// The browse dialog's entries hand the pick to the definition being made
// when its checks accept it; a pick outside its master, or without a
// definition being made, posts nothing.
TEST_P(Popup_events, TheBrowseEntriesOfferThePickToTheDefinitionBeingMade)
{
    Zor_object* master = dbm_new_model("master", "", false, false, nullptr, nullptr);
    Zor_object* inside = scalar(master->get_user_rec());
    Zor_object* outside = scalar(model_->get_user_rec());
    Basic_uda_rec uda;
    uda.basket = master->get_user_rec();
    Zor_par* par = nullptr;
    struct Case {
        const char* what;
        XtCallbackProc entry;
        bool uda_made;
        Zor_object* current;
        int32_t asked_kind;
        int32_t posted_kind;  // prop_or_par_no: nothing posted
        const char* message;
    } cases[] = {
        {"the current object as a parameter", basic_browse_action_set_par, true, inside, 0, prop_or_par_obj, ""},
        {"an object outside the master", basic_browse_action_set_par, true, outside, 0, prop_or_par_no,
         "Parameter not in Master Layer"},
        {"no definition being made", basic_browse_action_set_par, false, inside, 0, prop_or_par_no, ""},
        {"a property without a type being made", basic_browse_action_set_prop, true, inside, 0, prop_or_par_no, ""},
        {"the asked property as a parameter", basic_browse_par_set_par, true, inside, dia_par_kind_property,
         prop_or_par_obj_prop, ""},
        {"the asked action parameter", basic_browse_par_set_par, true, inside, dia_par_kind_action,
         prop_or_par_act_par, ""},
        {"an object value asked", basic_browse_par_set_par, true, inside, dia_par_kind_objval, prop_or_par_no, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basic_current_uda() = c.uda_made ? Basic_ud_current{&uda, uda.basket} : Basic_ud_current{};
        dia_state().zor_object = c.current;
        dia_state().par_kind = c.asked_kind;
        dia_state().par_node = &n_basic_scalar;
        dia_state().current_par = par;
        out_->take();
        c.entry(nullptr, nullptr, nullptr);
        std::vector<std::unique_ptr<Zor_event>> events = posted();
        EXPECT_NE(out_->take().find(c.message), std::string::npos);
        if (c.posted_kind == prop_or_par_no) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->get_node(), &n_basic_app_prop_or_par_ev);
        auto* pick = record_of<Basic_prop_or_par_rec>(events[0]);
        ASSERT_NE(pick, nullptr);
        ASSERT_NE(pick->item, nullptr);
        EXPECT_EQ(pick->item->kind, c.posted_kind);
        EXPECT_EQ(pick->item->object, c.posted_kind == prop_or_par_act_par ? nullptr : c.current);
        EXPECT_EQ(pick->item->node, c.posted_kind == prop_or_par_obj ? nullptr : &n_basic_scalar);
    }
    basic_current_uda() = {};
}

// The result object and the object picks post the current object (the
// object of the asked parameter for the parameter popup).
TEST_P(Popup_events, TheBrowsePicksPostTheirObject)
{
    Zor_object* s = scalar(model_->get_user_rec());
    dia_state().zor_object = s;
    struct Case {
        XtCallbackProc entry;
        zor_node_rec* event;
        Zor_object* object;
    } cases[] = {
        {basic_browse_set_obj_result, &n_basic_set_obj_event, s},
        {basic_browse_action_select, &n_basic_obj_rec_event, s},
        {basic_browse_par_select, &n_basic_obj_rec_event, nullptr},  // no parameter asked
    };
    for (const Case& c : cases) {
        c.entry(nullptr, nullptr, nullptr);
        std::vector<std::unique_ptr<Zor_event>> events = posted();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->get_node(), c.event);
        ASSERT_NE(record_of<Basic_object_reference>(events[0]), nullptr);
        EXPECT_EQ(record_of<Basic_object_reference>(events[0])->object, c.object);
    }
}

// The KEX program of the user-defined action in the cell is edited at
// once (its edit event is not posted); the action's creation is cancelled
// when the dialog is making that action. A cell without a user-defined
// action does nothing.
TEST_P(Popup_events, EditingTheKexProgramOfTheCellsActionCancelsItsCreation)
{
    zor_node_rec* node = dbm_new_node();
    node->typ = appl_actions_of_application;
    dbm_node_set_attribute(node, att_action_user, true);
    auto* uda = new Basic_uda_rec;
    uda->node = node;
    dbm_add_info_to_node(node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(uda));
    struct Case {
        zor_node_rec* cell;
        zor_node_rec* being_made;
        bool cancelled;
    } cases[] = {{node, node, true}, {node, nullptr, false}, {&n_basic_view_set, &n_basic_view_set, false}};
    for (const Case& c : cases) {
        One_cell_column column(c.cell);
        glob_popup_win = &column;
        dia_state().action_node = c.being_made;
        basic_popup_edit_uda_kex_file(nullptr, nullptr, nullptr);
        std::vector<std::unique_ptr<Zor_event>> events = posted();
        ASSERT_EQ(events.size(), c.cancelled ? 1u : 0u);
        if (c.cancelled) {
            EXPECT_EQ(events[0]->get_node(), &n_basic_cancel_act_event);
        }
        glob_popup_win = nullptr;
    }
    dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    delete uda;
    dbm_free_node(node);
}

// A parameter's help names what the dialog works on: the object type, else
// the action; a parameter outside the action's own tree is one of its
// result's properties, explained by the result's type.
TEST_P(Popup_events, AParametersHelpNamesTheTypeOrActionItBelongsTo)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_view_set);
    ASSERT_NE(action, nullptr);
    Zor_object* result = scalar(model_->get_user_rec());
    action->set_result(result);
    struct Case {
        const char* what;
        zor_node_rec* cell;
        zor_node_rec* object_node;
        zor_node_rec* help;
    } cases[] = {
        {"an object type's parameter", &n_basic_layer_move_objects_layer, &n_basic_user, &n_basic_user},
        {"the action's own parameter", &n_basic_view_set_view, nullptr, &n_basic_view_set},
        {"a parameter of the result", &n_basic_layer_move_objects_layer, nullptr, &n_basic_scalar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        One_cell_column column(c.cell);
        glob_popup_win = &column;
        dia_state().object_node = c.object_node;
        dia_state().action_node = &n_basic_view_set;
        dia_state().zor_action = action;
        basic_popup_help_cell(nullptr, nullptr, nullptr);
        std::vector<std::unique_ptr<Zor_event>> events = posted();
        ASSERT_EQ(events.size(), 1u);
        auto* help = record_of<Basic_help_rec>(events[0]);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->node, c.help);
        EXPECT_EQ(help->node2, c.cell);
        glob_popup_win = nullptr;
    }
    dia_state().object_node = nullptr;
    dia_state().zor_action = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Depths, Popup_events, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
