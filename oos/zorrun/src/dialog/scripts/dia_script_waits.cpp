/*
 * Carries out what a script asks of the user or the screen: mouse picks, selections, editing an
 * object, asking for a parameter and showing a comment. Selections given coordinates are resolved
 * at once, the others run the interactive dialog and wait. Methods that change the input mask or
 * dialog state do so under a guard, so the dialog that was running finds its own settings again.
 * Coordinates from a script go through read_viewport_coord, which settles their viewport before a
 * selection uses them.
 */
#include "scripts/dia_script_waits.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_sel_cursor.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "dialog/dia_windows.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "frame/zor_column_window.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/zor_round.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The pick cursor: the box of the selection cursors.
constexpr int pick_cursor_kind = 5;

// A view object, or the string "NULL" (no viewport); false for anything else.
bool read_view(const Kex_symbol_rec* cell, void** viewport)
{
    // On false the viewport is left as it was, which lets read_viewport_coord try a cell as a view
    // first and then read the same cell as a number.
    cell = cell->deref();
    if (cell->type() == symbol_string) {
        if (std::strcmp(cell->get_string_value(), "NULL") != 0)
            return false;
        *viewport = nullptr;
        return true;
    }
    Zor_object* view = pcl_read_object(cell);
    if (view == nullptr)
        return false;
    *viewport = pcl_frame().viewport_of_view(view);
    return true;
}

// The current viewport, else the lowest-numbered open one.
void* default_viewport()
{
    // A cursor without a view, or a view without a viewport, falls through to the scan by number.
    // Null is returned when the scan finds none either.
    Pcl_frame_interface& frame = pcl_frame();
    Zor_object* view = nullptr;
    double x = 0;
    double y = 0;
    if (frame.current_viewport_cursor(&view, &x, &y) && view != nullptr)
        if (void* viewport = frame.viewport_of_view(view))
            return viewport;
    for (int nr = 0; nr < pcl_viewport_count; ++nr)
        if (Zor_object* open = frame.view_of_viewport(nr))
            if (void* viewport = frame.viewport_of_view(open))
                return viewport;
    return nullptr;
}

} // namespace

// Blocks until the user clicks. Drags and other events that get through are accepted and the wait
// starts over, so false is returned only when select_event is not defined.
zor_boolean Dia_script_waits::pick_mouse(int* x, int* y, Zor_object** view)
{
    zor_node_rec* select = search_event("select_event");
    if (select == nullptr)
        return false;
    // Takes the mask before it is cleared and puts it back on return; in between, select_event is
    // the one event added.
    const Dia_mask_guard saved;
    dia_clear_input_mask();
    dia_add_input_mask(select);
    for (;;) {
        dia_sel_set_cursor(pick_cursor_kind, true, nullptr);
        Zor_event* event = dia_get_next_event();
        dia_sel_set_cursor(pick_cursor_kind, false, nullptr);
        zor_viewport_coord first;
        zor_viewport_coord second;
        // The order of the tests matters: first and second hold coordinates only once
        // select_coordinates has succeeded. Each axis is compared separately, and a distance of
        // exactly dia_click_tolerance is still a click.
        const bool click = event != nullptr && event->get_node() == select &&
                           dia_value_events().select_coordinates(event, &first, &second) &&
                           std::fabs(first.x - second.x) <= dia_click_tolerance &&
                           std::fabs(first.y - second.y) <= dia_click_tolerance;
        // Accepted whether or not it was a click, otherwise the next round would meet the same
        // event again.
        dia_accept_event();
        if (click) {
            *x = zor_round_to_int(first.x);
            *y = zor_round_to_int(first.y);
            *view = pcl_frame().view_of_window(first.viewport);
            return true;
        }
    }
}

// Reads the cursor as it is now, without waiting. On false x and y are not written, though view
// may have been.
zor_boolean Dia_script_waits::peek_cursor(int* x, int* y, Zor_object** view)
{
    double px = 0;
    double py = 0;
    if (!pcl_frame().current_viewport_cursor(view, &px, &py) || *view == nullptr)
        return false;
    *x = zor_round_to_int(px);
    *y = zor_round_to_int(py);
    return true;
}

// Takes a group of two numbers with an optional view before or after them. (10 20) gets the
// default viewport, ("NULL" 10 20) explicitly gets none, and if views stand on both sides the
// later one counts.
zor_boolean Dia_script_waits::read_viewport_coord(Kex_symbol_rec* cell, zor_viewport_coord* coord)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    if (group == nullptr || group->type() != symbol_group)
        return false;
    std::vector<const Kex_symbol_rec*> parts;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at))
        parts.push_back(at);
    std::size_t next = 0;
    void* viewport = nullptr;
    bool viewport_given = false;
    if (next < parts.size() && read_view(parts[next], &viewport)) {
        viewport_given = true;
        ++next;
    }
    double x = 0;
    double y = 0;
    // The length test protects both index accesses: for a view followed by a single number, next
    // is 1 and 1 + 2 exceeds the size 2, so the group is refused.
    if (next + 2 > parts.size() || !kex_read_real(parts[next], &x) || !kex_read_real(parts[next + 1], &y))
        return false;
    next += 2;
    if (next < parts.size()) {
        if (!read_view(parts[next], &viewport))
            return false;
        viewport_given = true;
        ++next;
    }
    // Elements left over make the whole group invalid.
    if (next != parts.size())
        return false;
    // Written only after everything has been read, so a refused group leaves the caller's coord
    // unchanged.
    coord->x = x;
    coord->y = y;
    // viewport_given keeps an explicit "NULL" apart from a view that was left out; both have a
    // null viewport at this point, but only the second gets the default.
    coord->viewport = viewport_given ? viewport : default_viewport();
    return true;
}

Zor_action* Dia_script_waits::current_action() { return dia_get_zor_action(); }

void Dia_script_waits::highlight_object(Zor_object* object)
{
    dia_show_object_before_change(object, &dbm_no_reason);
}

void Dia_script_waits::show_object_after_change(Zor_object* object)
{
    dia_show_object_after_change(object, &dbm_no_reason);
}

namespace {

// The rectangle selection without interaction: the objects of the types at
// the two corners (within 5 pixels they are one position) in the corners'
// viewport, restricted to the layer when one is given.
void pick_in_rectangle(zor_node_list_rec* types, const zor_viewport_coord* corners, Zor_object* layer,
                       Zor_group_rec* group, zor_pick_coord* coord)
{
    dia_sel_selection_rec rectangle;
    rectangle.press_x = corners[0].x;
    rectangle.press_y = corners[0].y;
    // The coordinate carries its viewport as void*, so this cast is unchecked: the pointer must
    // really be a Zor_viewport_window.
    rectangle.press_window = static_cast<Zor_viewport_window*>(corners[0].viewport);
    rectangle.release_x = corners[1].x;
    rectangle.release_y = corners[1].y;
    rectangle.release_viewport = static_cast<Zor_viewport_window*>(corners[1].viewport);
    dia_sel_pick_at_cursor(rectangle, nullptr, types, coord, group, layer);
}

// The selection events that a selection by name must not take from its
// own form.
constexpr const char* selection_events[] = {
    "select_event",       "toggle_event",        "sel_name_event",        "sel_group_cont_event", "sel_indirect_event",
    "zor_group_rec_event", "sel_attr_event",     "sel_by_group_event",    "sel_in_user_event",    "sel_deselect_event",
    "sel_acc_event",      "tab_event",           "sel_sin_mod_event",     "sel_delete_all_event", "sel_undo_del_all_event",
    "sel_sons_event",     "sel_ancest_event",
};

} // namespace

zor_boolean Dia_script_waits::select_single(zor_node_list_rec* types, const zor_viewport_coord* at,
                                            Zor_object** picked, zor_pick_coord* coord)
{
    *picked = nullptr;
    if (at != nullptr) {
        // A point is treated as a rectangle whose corners coincide. If several objects are found
        // there, the first of the group is returned and the others are dropped.
        const zor_viewport_coord corners[2] = {*at, *at};
        Zor_group_rec group;
        pick_in_rectangle(types, corners, nullptr, &group, coord);
        *picked = group.first();
    } else {
        *picked = dia_sel_select_one(nullptr, types, coord, nullptr, nullptr, false);
    }
    return *picked != nullptr;
}

zor_boolean Dia_script_waits::select_group(zor_node_list_rec* types, const zor_viewport_coord* corners,
                                           Zor_object* layer, Zor_group_rec* group, zor_pick_coord* coord)
{
    // With corners, which must point to two coordinates, the pick needs no user. Without them the
    // interactive selection runs, and the layer restricts both.
    if (corners != nullptr) {
        pick_in_rectangle(types, corners, layer, group, coord);
        return !group->is_empty();
    }
    return dia_sel_select_objects(nullptr, types, false, coord, group, layer, nullptr, false);
}

zor_boolean Dia_script_waits::select_multiple(zor_node_rec* node, zor_node_list_rec* types, Zor_group_rec* group)
{
    // The caller has no use for the pick position, but the selection needs a place to write it.
    zor_pick_coord where;
    return dia_sel_select_objects(node, types, false, &where, group, nullptr, nullptr, false);
}

// Fills a name form, lets the user edit it and turns the confirmed form into objects. True means
// the form was confirmed, not that an object was found.
zor_boolean Dia_script_waits::select_by_name(zor_node_rec* type, Zor_group_rec* group)
{
    Dia_select_interface& selection = dia_select_interface();
    // The form belongs to this method and is freed on every return.
    std::unique_ptr<Zor_value> value(selection.new_sel_name());
    if (!value)
        return false;
    Pcl_frame_interface& frame = pcl_frame();
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_viewport_window* viewport = nullptr;
    // Looks for the lowest-numbered viewport that shows the active basket's model; with no active
    // basket or no such view the form gets a null viewport.
    for (int nr = 0; nr < pcl_viewport_count && viewport == nullptr; ++nr) {
        Zor_object* view = frame.view_of_viewport(nr);
        if (view != nullptr && active != nullptr && view->get_model() == active->get_model())
            viewport = static_cast<Zor_viewport_window*>(frame.viewport_of_view(view));
    }
    const Zor_group_rec none;
    selection.fill_sel_name(value.get(), &none, active != nullptr ? dbm_get_top_model_object(active) : nullptr,
                            viewport, type, nullptr, false);
    zor_boolean confirmed = false;
    {
        // The selection events are shut out only while the form runs; the block ends before
        // sel_name_chosen, which therefore works with the caller's mask again.
        const Dia_mask_guard saved;
        for (const char* name : selection_events)
            if (zor_node_rec* node = search_event(name))
                dia_remove_input_mask(node);
        dia_sub_select_simple_value(value->get_node(), value.get(), &confirmed, nullptr, false);
    }
    if (confirmed)
        selection.sel_name_chosen(value.get(), group);
    return confirmed;
}

void Dia_script_waits::edit_object_dialog(Zor_object* object)
{
    if (object == nullptr)
        return;
    // The guards are released in reverse order, so the windows are put back before the state.
    Dia_state_guard guard;
    const Dia_windows_saver windows(true);
    // These events would lead to another mode or dialog, so they are barred during the nested
    // edit; up_event is admitted as the way out.
    for (const char* name : {"create_event", "delete_event", "edit_event", "manip_event", "temp_event"})
        dia_remove_mask(name);
    dia_add_mask("up_event");
    // Must be set up before the edit, because it is what tells afterwards whether the object may
    // still be touched.
    const Dia_held_object held(object);
    dia_show_object_before_change(object, &dbm_no_reason);
    dia_edit_object(object->get_main_type(), object);
    // The edit may have run KEX that closed the model.
    if (held.still_there())
        dia_show_object_after_change(object, &dbm_no_reason);
    // Up and cancel have done their work by ending this edit, so they are accepted here and do not
    // also end the dialog around it. Other pending events are left alone.
    if (dia_pending_event_named("up_event") != nullptr || dia_pending_event_named("cancel_event") != nullptr)
        dia_accept_event();
}

zor_boolean Dia_script_waits::ask_parameter(Zor_par* par, zor_node_rec*, Zor_action* action, Zor_object* object)
{
    if (par == nullptr)
        return false;
    Dia_state_guard guard;
    // dia_ask_par takes the address of the pointer, so it gets a local one and the caller's par
    // can't be redirected.
    Zor_par* holder = par;
    zor_boolean ok = false;
    zor_node_list_rec* drafted = nullptr;
    dia_ask_par(action != nullptr, nullptr, &holder, action, object, nullptr, &ok, nullptr, false, &drafted);
    // The list filled in by dia_ask_par is freed here whether or not the user gave a value.
    dbm_free_nodelist(&drafted);
    return ok;
}

void Dia_script_waits::comment_line(const char* text)
{
    // The status line is the dialog's comment line; without one the text
    // is printed, so that it is not lost.
    char* status = dia_get_status_label_text();
    if (status == nullptr) {
        Pcl_dialog_interface::comment_line(text);
        return;
    }
    // The text is fetched only to learn whether a status line exists; the returned string is owned
    // here and has to be freed.
    std::free(status);
    dia_show_prompt(text, false);
}

void Dia_script_waits::refresh_param_column() { dia_redraw_par_column(); }
