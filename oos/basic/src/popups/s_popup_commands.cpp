// The handlers of the module's user entries: they turn the popup's place
// (its window and press position) and what the dialog works on into an
// event of the module, posted to the program's own queue, where the
// dialog executes it. Refused checks report and post nothing; a wrong
// window or a press outside the cells does nothing.

#include "s_popups.h"

#include "basic_popups/basic_popups.h"

#include "basic_core/a_layer.h"
#include "basic_records/v_attrib_value.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_help_rec.h"
#include "basic_records/v_layer_obj_rec.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "frame/eve_messages.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes.h"
#include "runtime/zor_round.h"

#include <cstring>
#include <memory>
#include <string>

using namespace basic_popups;

namespace {

void post_selection(zor_node_rec& event_node)
{
    Zor_event* event = dbm_new_event(&event_node);
    if (auto* selection = dynamic_cast<Basic_selection_rec*>(event != nullptr ? event->get_value() : nullptr))
        selection->press.viewport = selection->release.viewport = glob_popup_win;
    post(event);
}

// A layer that may take objects: one that is not locked and whose file,
// for an external layer, is loaded and may be written.
bool layer_writable(Zor_object* layer)
{
    Zor_basket_rec* content = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (content == nullptr)
        return false;
    if (content->locked) {
        mes_report_error(nullptr, 69, MES_WARNING, "An object or a set of objects cannot be moved to a locked layer");
        return false;
    }
    return basic_check_layer_writable(layer, true, true) != 0;
}

// The layer dialog for the object, then the move to the chosen layer:
// posted when the user confirms a writable layer (the object's entry: one
// other than the object's own). The selector's entry and the object's
// entry make the same write checks.
void move_to_chosen_layer(Zor_object* object, bool same_layer_moves)
{
    if (!may_change(object))
        return;
    Zor_basket_rec* basket = object->get_basket();
    Zor_object* layer = basket != nullptr ? basket->get_owner() : nullptr;
    if (!layer_writable(layer))
        return;
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_layer_ref));
    auto* choice = dynamic_cast<Basic_layer_ref*>(value.get());
    if (choice == nullptr)
        return;
    choice->layer = layer;
    choice->model_choice = false;
    zor_boolean ok = false;
    glob_in_layer = true;
    dia_sub_select_simple_value(&n_basic_layer_ref, value.get(), &ok, nullptr, false);
    glob_in_layer = false;
    if (!ok || choice->layer == nullptr || (choice->layer == layer && !same_layer_moves) ||
        !layer_writable(choice->layer))
        return;
    Zor_event* event = dbm_new_event(&n_basic_layer_mvob_event);
    if (auto* move = dynamic_cast<Basic_layer_obj_rec*>(event != nullptr ? event->get_value() : nullptr)) {
        move->layer = move->layer2 = choice->layer;
        move->object = object;
    }
    post(event);
}

void store_into(Zor_object* object, void* group) { static_cast<Zor_group_rec*>(group)->store_object(object); }

} // namespace

void basic_popup_layer(Widget, XtPointer, XtPointer) { move_to_chosen_layer(dia_get_zor_object(), false); }

// The same write checks as the object's layer entry: a locked layer never
// receives objects.
void basic_select_move_to_layer(Widget, XtPointer, XtPointer)
{
    move_to_chosen_layer(dia_sel_get_step_object(), true);
}

// ---- object commands -------------------------------------------------------------------------------

void basic_popup_delete(Widget, XtPointer, XtPointer)
{
    if (Zor_object* object = dia_get_zor_object(); may_change(object))
        post_object(n_basic_del_obj_event, object);
}

void basic_popup_undo_delete(Widget, XtPointer, XtPointer)
{
    if (Zor_object* object = dia_get_zor_object(); may_change(object))
        post_object(n_basic_undo_del_obj_event, object);
}

// The object's tooltip in the comment dialog; a changed text is stored.
void basic_popup_tooltip(Widget, XtPointer, XtPointer)
{
    Zor_object* object = dia_get_zor_object();
    if (!may_change(object))
        return;
    std::unique_ptr<char[]> old(object->get_tooltip(true));
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_comment));
    auto* comment = dynamic_cast<Basic_comment*>(value.get());
    if (comment == nullptr)
        return;
    comment->general = false;
    const char* title = mes_translate_message(basic_application(), 387, MES_LABEL, "Tooltips");
    comment->title = title != nullptr ? title : "Tooltips";
    if (old != nullptr)
        comment->data = old.get();
    zor_boolean ok = true;
    glob_in_set_tooltip = true;
    dia_sub_select_simple_value(&n_basic_comment, value.get(), &ok, nullptr, false);
    glob_in_set_tooltip = false;
    if (ok && (old == nullptr || std::strcmp(comment->data.content(), old.get()) != 0))
        object->set_tooltip(comment->data.content());
}

// The object's user attributes in their dialog, whose form does the work.
// The form starts from the attributes the object has; those of the system
// ("$...") are not the user's to edit.
void basic_popup_user_attribs(Widget, XtPointer, XtPointer)
{
    Zor_object* object = dia_get_zor_object();
    if (!may_change(object))
        return;
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_attrib_value));
    auto* attributes = dynamic_cast<Basic_attrib_value*>(value.get());
    if (attributes == nullptr)
        return;
    attributes->obj = object;
    object->traverse_user_attribs(
        [](const Dbm_attrib_entry& e, void* data) {
            if (e.name.content() != nullptr && e.name.content()[0] != '$')
                static_cast<Basic_attrib_value*>(data)->append(e.name.content(), e.text.content(),
                                                                static_cast<Basic_attrib_value*>(data)->obj, e.type);
        },
        attributes);
    zor_boolean ok = false;
    dia_sub_select_simple_value(&n_basic_attrib_value, value.get(), &ok, nullptr, false);
}

// ---- cell commands ------------------------------------------------------------------------------------

void basic_popup_sub_objects(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (cell_content(&content))
        post_node(n_basic_sub_obj_event, static_cast<zor_node_rec*>(content));
}

void basic_popup_top_object(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (cell_content(&content))
        post_node(n_basic_top_obj_event, static_cast<zor_node_rec*>(content));
}

void basic_popup_base_object(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (cell_content(&content))
        post_node(n_basic_base_obj_event, static_cast<zor_node_rec*>(content));
}

// The client data is the entry's node: "optional_on" switches on.
void basic_popup_switch_optional(Widget, XtPointer data, XtPointer)
{
    void* content = nullptr;
    if (!cell_content(&content) || content == nullptr)
        return;
    const auto* entry = static_cast<const zor_node_rec*>(data);
    const bool on = entry == &n_basic_cre_par_popup_optional_on || entry == &n_basic_edi_par_popup_optional_on;
    post_node(on ? n_basic_switch_opt_on_even : n_basic_switch_opt_off_eve, static_cast<zor_node_rec*>(content));
}

void basic_popup_help_action(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (cell_content(&content) && content != nullptr)
        post_help(static_cast<Zor_action*>(content)->get_node(), nullptr);
}

// A parameter's help is that of its action or object type, with the
// parameter beside it.
void basic_popup_help_cell(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (!cell_content(&content) || content == nullptr)
        return;
    auto* node = static_cast<zor_node_rec*>(content);
    const bool parameter = (node->typ >= appl_ref_object_of_par && node->typ <= 19) || node->typ == appl_any_of_par;
    if (!parameter) {
        post_help(node, nullptr);
        return;
    }
    zor_node_rec* owner = dia_get_object_node();
    if (owner == nullptr) {
        owner = dia_get_action_node();
        // A parameter outside the action's own tree is one of its result's
        // properties, explained by the result's type.
        if (owner != nullptr && !dbm_par_node_in_action(owner, node))
            if (Zor_action* action = dia_get_zor_action(); action != nullptr && action->select_result() != nullptr)
                owner = action->select_result()->get_main_type();
    }
    post_help(owner, node);
}

void basic_popup_help_menu(Widget, XtPointer, XtPointer)
{
    if (on_icon_window())
        post_help(dia_get_menu_node(), nullptr);
}

void basic_popup_help_objgrp(Widget, XtPointer, XtPointer)
{
    if (on_icon_window())
        post_help(dia_get_object_group_node(), nullptr);
}

// ---- object groups and menus ------------------------------------------------------------------------

void basic_popup_hide_objgrp(Widget, XtPointer, XtPointer)
{
    if (!on_icon_window())
        return;
    zor_node_rec* group = dia_get_object_group_node();
    zor_node_rec* next = dia_get_next_explicit_objgr(group);
    if (next == nullptr || next == group) {
        mes_report_error(basic_application(), 50, MES_WARNING, "Last object group can't be hidden");
        return;
    }
    post_node(n_basic_hide_objgrp_event, group);
    post_node(n_basic_objgr_event, next);
}

void basic_popup_remove_objgrp(Widget, XtPointer, XtPointer)
{
    if (!on_icon_window())
        return;
    zor_node_rec* group = dia_get_object_group_node();
    if (group == nullptr || !dbm_node_has_attribute(group, att_objectgroup_user)) {
        mes_report_error(basic_application(), 38, MES_WARNING, "Application defined object groups can't be edited or deleted");
        return;
    }
    if (dbm_node_has_attribute(group, att_objectgroup_system) &&
        !confirmed(17, "You are editing or deleting a system defined object group\nPossible changes can only be saved in "
                       "the system configuration file[Continue] [Cancel]"))
        return;
    zor_node_rec* next = dia_get_next_explicit_objgr(group);
    post_node(n_basic_rm_objgrp_event, group);
    post_node(n_basic_objgr_event, next);
}

void basic_popup_hide_menu(Widget, XtPointer, XtPointer)
{
    if (!on_icon_window())
        return;
    zor_node_rec* menu = dia_get_menu_node();
    zor_node_rec* next = dia_get_next_explicit_menu(menu);
    if (next == nullptr || next == menu) {
        mes_report_error(basic_application(), 49, MES_WARNING, "Last menu can't be hidden");
        return;
    }
    post_node(n_basic_hide_menu_event, menu);
    post_node(n_basic_menu_event, next);
}

void basic_popup_remove_menu(Widget, XtPointer, XtPointer)
{
    if (!on_icon_window())
        return;
    zor_node_rec* menu = dia_get_menu_node();
    if (menu == nullptr || !dbm_node_has_attribute(menu, att_menu_user)) {
        mes_report_error(basic_application(), 36, MES_WARNING, "Application defined menus can't be edited or deleted");
        return;
    }
    if (dbm_node_has_attribute(menu, att_menu_system) &&
        !confirmed(15, "You are editing or deleting a system defined menu\nPossible changes can only be saved in the "
                       "system configuration file[Continue] [Cancel]"))
        return;
    zor_node_rec* next = dia_get_next_explicit_menu(menu);
    post_node(n_basic_rm_menu_event, menu);
    post_node(n_basic_menu_event, next);
}

// ---- the selection popup ----------------------------------------------------------------------------

// The selection's group moves to a layer: the move action starts, and the
// group is its first answer.
void basic_select_mv_set_layer(Widget, XtPointer, XtPointer)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_group_rec));
    auto* group = dynamic_cast<Basic_group_rec*>(value.get());
    if (group == nullptr)
        return;
    post_node(n_basic_temp_act_event, &n_basic_layer_move_objects);
    if (const Zor_group_rec* selection = dia_sel_get_current_selection())
        selection->traverse_by_type(nullptr, store_into, static_cast<Zor_group_rec*>(group));
    Zor_event* event = dbm_new_event(&n_basic_value_event);
    if (event == nullptr)
        return;
    event->set_value(value.release());
    post(event);
}

void basic_select_delete(Widget, XtPointer, XtPointer)
{
    if (Zor_object* object = dia_sel_get_step_object())
        post_object(n_basic_del_obj_event, object);
}

void basic_select_undo_delete(Widget, XtPointer, XtPointer)
{
    if (Zor_object* object = dia_sel_get_step_object())
        post_object(n_basic_undo_del_obj_event, object);
}

void basic_select_by_name(Widget, XtPointer, XtPointer)
{
    if (on_viewport())
        post_selection(n_basic_sel_name_event);
}

void basic_select_group_cont(Widget, XtPointer, XtPointer)
{
    if (on_viewport())
        post_selection(n_basic_sel_group_cont_eve);
}

// ---- the viewing popups ---------------------------------------------------------------------------------

// The client data is the action node to start as a temporary action; on a
// viewport the action gets the viewport as its selection.
void basic_viewing_temp_action(Widget, XtPointer data, XtPointer)
{
    if (data == nullptr)
        return;
    post_node(n_basic_temp_act_event, static_cast<zor_node_rec*>(data));
    if (on_viewport())
        post_selection(n_basic_select_event);
}
