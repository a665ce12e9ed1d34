// The handlers of the user entries that ask first: the name prompts, the
// icon editor, the dialogs of object groups, menus and action groups, and
// the view and visualisation dialogs of a viewport. What the user cancels
// posts nothing.

#include "s_popups.h"

#include "basic_popups/basic_popups.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_rm_ag_rec.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "frame/ima_icon_cache.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"
#include "frame_main/dui_layout.h"
#include "runtime/mes.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace basic_popups;

namespace {

constexpr int name_length = Basic_obj_name_rec::size - 1;

// The name prompt: the answer fits the name of the event's record.
bool ask_name(char* buffer)
{
    const char* prompt = mes_translate_message(nullptr, 13, MES_LABEL, "Name: ");
    zor_boolean ok = false;
    glob_in_set_name = true;
    dia_read_string_value(prompt != nullptr ? prompt : "Name: ", buffer, name_length, &ok);
    glob_in_set_name = false;
    buffer[name_length] = '\0';
    return ok;
}

// The element of a schema list whose right link is the node; none for the
// first.
zor_node_rec* predecessor_in(zor_node_rec* first, const zor_node_rec* node)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (n->right == node)
            return n;
    return nullptr;
}

// A record of the value node, run through its dialog; none when the user
// cancelled.
template <class Record>
std::unique_ptr<Zor_value> edited(zor_node_rec& value_node, const std::function<void(Record*)>& fill)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(&value_node));
    auto* record = dynamic_cast<Record*>(value.get());
    if (record == nullptr)
        return nullptr;
    fill(record);
    zor_boolean ok = false;
    dia_sub_select_simple_value(&value_node, value.get(), &ok, nullptr, false);
    return ok ? std::move(value) : nullptr;
}

// The change event of a record: the event takes over the dialog's answer.
void post_change(zor_node_rec& event_node, std::unique_ptr<Zor_value> value)
{
    Zor_event* event = dbm_new_event(&event_node);
    if (event == nullptr)
        return;
    event->set_value(value.release());
    post(event);
}

const char* const system_objgrp_question =
    "You are editing or deleting a system defined object group\nPossible changes can only be saved in the system "
    "configuration file[Continue] [Cancel]";
const char* const system_menu_question =
    "You are editing or deleting a system defined menu\nPossible changes can only be saved in the system "
    "configuration file[Continue] [Cancel]";
const char* const system_actgr_question =
    "You are editing or deleting a system defined action group\nPossible changes can only be saved in the system "
    "configuration file[Continue] [Cancel]";

// The object group dialog for a new group after g or for g itself.
void objgrp_dialog(bool is_edit)
{
    if (!on_icon_window())
        return;
    zor_node_rec* group = dia_get_object_group_node();
    if (is_edit) {
        if (group == nullptr || !dbm_node_has_attribute(group, att_objectgroup_user)) {
            mes_report_error(basic_application(), 38, MES_WARNING,
                             "Application defined object groups can't be edited or deleted");
            return;
        }
        if (dbm_node_has_attribute(group, att_objectgroup_system) && !confirmed(17, system_objgrp_question))
            return;
    }
    // A new group goes after the one shown.
    std::unique_ptr<Zor_value> value = edited<Basic_objgrp_rec>(n_basic_objgrp_rec, [&](Basic_objgrp_rec* r) {
        r->is_edit = is_edit;
        r->obj_grp = is_edit ? group : nullptr;
        r->previous = is_edit ? predecessor_in(cdl_get_objectgroups_of_application(glob_application_description()),
                                               group)
                              : group;
    });
    if (value == nullptr)
        return;
    zor_node_rec* shown = static_cast<Basic_objgrp_rec*>(value.get())->obj_grp;
    post_change(n_basic_change_objgrp_even, std::move(value));
    post_node(n_basic_objgr_event, shown);
}

void menu_dialog(bool is_edit)
{
    if (!on_icon_window())
        return;
    zor_node_rec* menu = dia_get_menu_node();
    if (is_edit) {
        if (menu == nullptr || !dbm_node_has_attribute(menu, att_menu_user)) {
            mes_report_error(basic_application(), 36, MES_WARNING, "Application defined menus can't be edited or deleted");
            return;
        }
        if (dbm_node_has_attribute(menu, att_menu_system) && !confirmed(15, system_menu_question))
            return;
    }
    std::unique_ptr<Zor_value> value = edited<Basic_menu_rec>(n_basic_menu_rec, [&](Basic_menu_rec* r) {
        r->is_edit = is_edit;
        r->menu = menu;
        // A new menu goes before the one shown.
        r->previous = predecessor_in(cdl_get_menus_of_application(glob_application_description()), menu);
    });
    if (value == nullptr)
        return;
    auto* record = static_cast<Basic_menu_rec*>(value.get());
    if (menu != nullptr && record->menu != nullptr && dbm_node_has_attribute(menu, att_menu_temporary))
        dbm_node_set_attribute(record->menu, att_menu_temporary, true);
    zor_node_rec* shown = record->menu;
    post_change(n_basic_change_menu_event, std::move(value));
    post_node(n_basic_menu_event, shown);
}

// The action group in the cell under the popup, after the checks of a
// change; none when it may not change.
zor_node_rec* changeable_action_group()
{
    void* content = nullptr;
    if (!cell_content(&content) || content == nullptr)
        return nullptr;
    auto* group = static_cast<zor_node_rec*>(content);
    if (!dbm_node_has_attribute(group, att_actiongroup_user)) {
        mes_report_error(basic_application(), 37, MES_WARNING,
                         "Application defined action groups can't be edited or deleted");
        return nullptr;
    }
    if (dbm_node_has_attribute(group, att_actiongroup_system) && !confirmed(16, system_actgr_question))
        return nullptr;
    return group;
}

Basic_view* popup_view()
{
    if (!on_viewport())
        return nullptr;
    return dynamic_cast<Basic_view*>(static_cast<Zor_viewport_window*>(glob_popup_win)->get_corresponding_view());
}

} // namespace

// ---- names ------------------------------------------------------------------------------------------

void basic_popup_name(Widget, XtPointer, XtPointer)
{
    Zor_object* object = dia_get_zor_object();
    if (!may_change(object))
        return;
    char name[Basic_obj_name_rec::size] = {};
    if (const char* old = object->get_name())
        std::strncpy(name, old, name_length);
    if (!ask_name(name))
        return;
    Zor_event* event = dbm_new_event(&n_basic_set_name_event);
    if (auto* record = dynamic_cast<Basic_obj_name_rec*>(event != nullptr ? event->get_value() : nullptr)) {
        record->object = object;
        std::memcpy(record->name, name, sizeof record->name);
    }
    post(event);
}

// The name of the object a parameter holds; the event goes only when the
// user confirms.
void basic_popup_par_name(Widget, XtPointer, XtPointer)
{
    Zor_par* par = dia_get_current_par();
    if (par == nullptr || !par->is_objectpar())
        return;
    char name[Basic_obj_name_rec::size] = {};
    if (par->is_set())
        if (Zor_object* held = par->get_object(); held != nullptr && held->get_name() != nullptr)
            std::strncpy(name, held->get_name(), name_length);
    if (!ask_name(name))
        return;
    Zor_event* event = dbm_new_event(&n_basic_set_par_name_event);
    if (auto* record = dynamic_cast<Basic_obj_name_rec*>(event != nullptr ? event->get_value() : nullptr))
        std::memcpy(record->name, name, sizeof record->name);
    post(event);
}

// ---- icons -------------------------------------------------------------------------------------------

void basic_popup_edit_icon(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    int index = 0;
    if (!cell_content(&content, &index))
        return;
    zor_node_rec* node = static_cast<Zor_column_window*>(glob_popup_win)->get_icon_node(index);
    if (node == nullptr)
        return;
    const char* name = dbm_node_name(node);
    if ((static_cast<uint32_t>(node->number) & 0x8000000u) != 0) {
        mes_report_error(basic_application(), 122, MES_WARNING,
                         "Node '%s' is user defined - \nplease use appropriate action to change the icon of this node.",
                         name);
        return;
    }
    if (node->bitmap_index == 0) {
        mes_report_error(basic_application(), 123, MES_WARNING, "Node '%s' has no icon.", name);
        return;
    }
    int16_t applic = node->applic_index;
    int16_t slot = static_cast<int16_t>(std::abs(node->bitmap_index));
    if (!ima_edit_icon_intern(node->applic_index, std::abs(node->bitmap_index), &applic, &slot, false))
        return;
    for (Zor_column_window* column : {glob_win_c1, glob_win_c2, glob_win_c3, glob_win_c4})
        if (column != nullptr) {
            column->clear();
            column->redraw();
        }
}

// ---- object groups, menus, action groups ----------------------------------------------------------------

void basic_popup_edit_objgrp(Widget, XtPointer, XtPointer) { objgrp_dialog(true); }
void basic_popup_insert_objgrp(Widget, XtPointer, XtPointer) { objgrp_dialog(false); }
void basic_popup_edit_menu(Widget, XtPointer, XtPointer) { menu_dialog(true); }
void basic_popup_insert_menu(Widget, XtPointer, XtPointer) { menu_dialog(false); }

void basic_popup_remove_action_group(Widget, XtPointer, XtPointer)
{
    zor_node_rec* group = changeable_action_group();
    if (group == nullptr)
        return;
    Zor_event* event = dbm_new_event(&n_basic_rm_act_grp_event);
    if (auto* record = dynamic_cast<Basic_rm_ag_rec*>(event != nullptr ? event->get_value() : nullptr)) {
        record->act_grp = group;
        record->menu = dia_get_menu_node();
    }
    post(event);
    post_node(n_basic_menu_event, dia_get_menu_node());
}

void basic_popup_edit_action_group(Widget, XtPointer, XtPointer)
{
    zor_node_rec* group = changeable_action_group();
    if (group == nullptr)
        return;
    const std::function<void(Basic_act_grp_rec*)> fill = [&](Basic_act_grp_rec* r) {
        r->act_grp = group;
        r->is_edit = true;
        r->prev_node = predecessor_in(cdl_get_actiongroups_of_application(glob_application_description()), group);
        r->menu = dia_get_menu_node();
    };
    std::unique_ptr<Zor_value> value = edited<Basic_act_grp_rec>(n_basic_act_grp_rec, fill);
    if (value == nullptr)
        return;
    // The dialog may have changed them; the change is of this group.
    fill(static_cast<Basic_act_grp_rec*>(value.get()));
    post_change(n_basic_change_act_grp_eve, std::move(value));
    post_node(n_basic_actgr_event, group);
}

// ---- the viewport's view ----------------------------------------------------------------------------------

// The view's vis methods edited directly: the dialog borrows the view
// record's list and gives it back.
void basic_viewing_visualisation(Widget, XtPointer, XtPointer)
{
    Basic_view* view = popup_view();
    Basic_view_rec* shown = view != nullptr ? view->record() : nullptr;
    if (shown == nullptr)
        return;
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_vis_meth_rec));
    auto* methods = dynamic_cast<Basic_vis_meth_rec*>(value.get());
    if (methods == nullptr)
        return;
    methods->list = basic_vis_spec_copy(shown->vis_meth_spec);
    methods->vptype = shown->vp_type;
    methods->value_input = 0;
    methods->view = view;
    zor_boolean ok = false;
    dia_sub_select_simple_value(&n_basic_vis_meth_rec, value.get(), &ok, nullptr, false);
}

// The view dialog on a copy of the viewport's view; a confirmed record of
// the same model replaces the view's, one of another model is shown
// through a view of that model.
void basic_viewing_view(Widget, XtPointer, XtPointer)
{
    Basic_view* view = popup_view();
    if (view == nullptr || view->record() == nullptr)
        return;
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_view_rec));
    auto* chosen = dynamic_cast<Basic_view_rec*>(value.get());
    if (chosen == nullptr)
        return;
    chosen->COPY(view->record(), 0);
    zor_boolean ok = false;
    dia_sub_select_simple_value(&n_basic_view_rec, value.get(), &ok, nullptr, false);
    if (ok)
        basic_view_dialog_confirmed(view, *chosen);
}

void basic_view_dialog_confirmed(Basic_view* view, const Basic_view_rec& chosen)
{
    if (chosen.model == view->record()->model) {
        objval_access_rec access;
        Basic_view_rec* live = view->get_info(access);
        Zor_viewport_window* window = live->window;
        live->COPY(&chosen, 0);
        live->window = window;
        view->update_info(access, true);
        basic_notify_visualisation(view);
        return;
    }
    // Another model gets a view of its own, named like this one, which the
    // viewport shows instead.
    if (Zor_object* shown = basic_show_model_in_viewport(view->record()->window, chosen.model, chosen,
                                                         view->get_name()))
        basic_notify_visualisation(shown);
}
