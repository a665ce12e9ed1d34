/*
 * Connects the dialog manager to the module's own value classes and column windows. The selection
 * methods cast an event's value to the class they expect and hand out the pointer or group in it,
 * or answer null or false when the value is of another class. The same checked cast guards the
 * form string and name selection values, which are made here, handed out as plain values and read
 * back later. The window methods fill a column with a root item, drawing methods, an event node, a
 * send function and a popup; they take the group and action nodes from the shared dialog state,
 * which must be set before they are called.
 */
#include "install/s_dialog_windows.h"

#include "basic_core/o_group.h"
#include "basic_core/o_view.h"
#include "basic_records/v_action_reference.h"
#include "basic_records/v_formstring.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_sel_name.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_state.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "frame_menu/dui_menu.h"

namespace {
// A null event, an event without a value and a value of another class all give null, so callers
// need a single test before they use the result.
template <class Value>
Value* value_of(Zor_event* event)
{
    return event != nullptr ? dynamic_cast<Value*>(event->get_value()) : nullptr;
}

// Whether the column shows the node in one of its cells.
bool shows(Zor_column_window* column, const zor_node_rec* node)
{
    // Cells count from 1 and the first unfilled one ends the search, so a node behind a gap is not
    // found.
    for (int pos = 1; column->is_filled_cell(pos); ++pos) {
        zor_column_type type = zor_column_type_invalid;
        // Compares addresses only; the cell type that comes back is not looked at.
        if (column->get_cell_object(pos, &type) == node)
            return true;
    }
    return false;
}
}  // namespace

zor_boolean Basic_dialog_selection::cursor_icons_option()
{
    return glob_system_globals().get_cursor_icon_on();
}

// On false the target group is untouched. True says that a group was carried, not that it has
// members.
zor_boolean Basic_dialog_selection::carried_group(Zor_event* event, Zor_group_rec* into)
{
    auto* carried = value_of<Basic_zor_group_rec_ref>(event);
    if (carried == nullptr || carried->group == nullptr || into == nullptr)
        return false;
    into->store_group(carried->group);
    return true;
}

// Null can mean that the event carries no node reference or that the reference itself is empty;
// the caller cannot tell the two apart.
zor_node_rec* Basic_dialog_selection::carried_type(Zor_event* event)
{
    auto* carried = value_of<Basic_node_reference>(event);
    return carried != nullptr ? carried->node : nullptr;
}

Zor_action* Basic_dialog_selection::carried_action(Zor_event* event)
{
    auto* carried = value_of<Basic_action_reference>(event);
    return carried != nullptr ? carried->action : nullptr;
}

Zor_object* Basic_dialog_selection::carried_object(Zor_event* event)
{
    auto* carried = value_of<Basic_object_reference>(event);
    return carried != nullptr ? carried->object : nullptr;
}

Zor_viewport_window* Basic_dialog_selection::event_viewport(Zor_event* event)
{
    auto* selection = value_of<Basic_selection_rec>(event);
    // The viewport of the press counts, so a rectangle begun in one viewport and released in
    // another belongs to the first.
    return selection != nullptr ? static_cast<Zor_viewport_window*>(selection->press.viewport) : nullptr;
}

// Makes a new event of the given node with the positions of an existing one. The source is checked
// before anything is allocated, so that early return has nothing to free. The copy is not posted
// here; it goes to the caller.
Zor_event* Basic_dialog_selection::copy_selection_event(zor_node_rec* node, Zor_event* from)
{
    auto* source = value_of<Basic_selection_rec>(from);
    if (source == nullptr)
        return nullptr;
    Zor_event* copy = dbm_new_event(node);
    auto* target = value_of<Basic_selection_rec>(copy);
    // The node decides which value the new event gets, so the node must be one whose events carry
    // a selection record. Otherwise the event is deleted again; this also covers a null event, for
    // which delete does nothing.
    if (target == nullptr) {
        delete copy;
        return nullptr;
    }
    target->press = source->press;
    target->release = source->release;
    return copy;
}

Zor_object* Basic_dialog_selection::view_object(Zor_viewport_window* viewport)
{
    return viewport != nullptr ? viewport->get_corresponding_view() : nullptr;
}

Zor_value* Basic_dialog_selection::new_formstring(const char* text)
{
    auto* value = dynamic_cast<Basic_formstring*>(dbm_new_value(&n_basic_formstring));
    if (value != nullptr)
        value->text = Zor_dynstring(text != nullptr ? text : "");
    return value;
}

std::string Basic_dialog_selection::formstring_text(Zor_value* value)
{
    auto* text = dynamic_cast<Basic_formstring*>(value);
    // The value, its text and the text's characters can each be missing; all three are tested
    // because a std::string must not be built from a null pointer.
    return text != nullptr && text->text && text->text->content() != nullptr ? text->text->content() : "";
}

// Makes the value that fill_sel_name prepares and sel_name_chosen reads back.
Zor_value* Basic_dialog_selection::new_sel_name() { return dbm_new_value(&n_basic_sel_name); }

void Basic_dialog_selection::fill_sel_name(Zor_value* value, const Zor_group_rec* chosen, Zor_object* root,
                                           Zor_viewport_window* viewport, zor_node_rec* type,
                                           zor_node_list_rec* types, zor_boolean all_types)
{
    auto* by_name = dynamic_cast<Basic_sel_name*>(value);
    if (by_name == nullptr)
        return;
    // Emptied first, so that without a previous choice the value does not keep the members of an
    // earlier use.
    by_name->group->clear();
    if (chosen != nullptr)
        *by_name->group = *chosen;
    // Set without a test, null included, so a value used again keeps nothing of its last root,
    // viewport or types.
    by_name->model = root;
    by_name->viewport = viewport;
    by_name->node_type = type;
    by_name->node_list = types;
    by_name->null_null_is_all = all_types;
}

void Basic_dialog_selection::sel_name_chosen(Zor_value* value, Zor_group_rec* into)
{
    auto* by_name = dynamic_cast<Basic_sel_name*>(value);
    if (by_name != nullptr && into != nullptr)
        into->store_group(by_name->group.get());
}

void Basic_dialog_selection::group_members(Zor_object* group_object, Zor_group_rec* into)
{
    // The type test must come before the static_cast below, which checks nothing itself.
    if (group_object == nullptr || into == nullptr || !group_object->is_of_type(&n_basic_group))
        return;
    if (Zor_group_rec* members = static_cast<Basic_group*>(group_object)->list())
        into->store_group(members);
}

// A user without a content record answers false, the same as one whose flag is off.
zor_boolean Basic_dialog_selection::user_actions_to_load(Zor_object* user)
{
    Zor_basket_rec* content = user != nullptr ? user->get_user_rec() : nullptr;
    return content != nullptr && content->load_user_actions;
}

// The types only decide whether the column is filled at all; its rows start from the first object
// of the dialog state's object group. With three types but no group node, the column is cleared.
void Basic_mode_windows::show_types(const std::vector<zor_node_rec*>& types, zor_node_rec* highlighted, zor_boolean,
                                    zor_boolean delete_mode)
{
    Zor_column_window* column = dia_column_window(dia_column_groups);
    if (column == nullptr)
        return;
    zor_node_rec* group = dia_state().object_group_node;
    zor_node_rec* first = group != nullptr ? dbm_get_or_load_ref_objects_of_objectgroup(group) : nullptr;
    if (types.empty() || first == nullptr) {
        column->clear();
        return;
    }
    // Both modes draw, highlight and decode alike; they differ in the event node, the send
    // function and the popup, which must be changed together.
    const zor_column_method_rec& method = dui_lin_down_node_expl_col_meth;
    if (delete_mode)
        column->set_contents(first, method.draw_funct, method.high_funct, method.decode_funct,
                             dia_event_node("add_object_event"), dui_send_add_or_remove_object_event, nullptr,
                             dui_create_del_obj_popup, highlighted);
    else
        column->set_contents(first, method.draw_funct, method.high_funct, method.decode_funct,
                             dia_event_node("object_event"), dui_send_object_event, nullptr,
                             dui_create_edi_obj_popup, highlighted);
}

void Basic_mode_windows::highlight_type(zor_node_rec* type)
{
    dia_highlight_in_column(dia_column_groups, type);
}

void Basic_mode_windows::clear_lower_windows()
{
    // Counts through the column constants, both ends included, so the columns to be emptied must
    // stay consecutive in their numbering.
    for (int column = dia_column_entries; column <= dia_column_values; ++column)
        dia_clear_column(column);
}

void Basic_browse_windows::show_actions(Zor_object* object, Zor_action* current)
{
    Zor_column_window* column = dia_column_window(dia_column_entries);
    if (column == nullptr)
        return;
    const zor_column_method_rec& method = dui_obj_act_col_meth;
    column->set_contents(object, method.draw_funct, method.high_funct, method.decode_funct,
                         dia_event_node("act_rec_event"), dui_send_act_rec_event, nullptr,
                         dui_create_bro_act_rec_popup, current);
}

void Basic_browse_windows::show_pars(const std::vector<zor_node_rec*>& nodes, zor_node_rec* highlighted)
{
    Zor_column_window* column = dia_column_window(dia_column_pars);
    if (column == nullptr)
        return;
    zor_node_rec* action = dia_state().action_node;
    // As in show_types, the list is only a condition: the rows come from the dialog state's action
    // node, and without one the column is cleared even if nodes were given.
    if (nodes.empty() || action == nullptr) {
        column->clear();
        return;
    }
    // One node the column already shows: only its highlight moves.
    if (nodes.size() == 1 && shows(column, nodes.front())) {
        column->clear_highlight(highlighted);
        return;
    }
    const zor_column_method_rec& method = dui_parameter_col_meth;
    // Reached for a single node not yet shown and for two or more nodes, which refill the column
    // even if it shows them already.
    column->set_contents(action, method.draw_funct, method.high_funct, method.decode_funct,
                         dia_event_node("prop_or_par_event"), dui_send_prop_or_par_event, nullptr,
                         dui_create_bro_par_popup, highlighted);
}
