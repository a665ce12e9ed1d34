// Editing from the menu: the object the dialog manager handled last, the
// object under the pointer (quick edit), and the object columns' send
// routine. The frame only posts events; the dialog manager edits.
#include "frame_menu/dui_menu.h"

#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "kex/kex_error.h"
#include "runtime/mes.h"

#include <memory>

// Turns edit requests from menus and KEX commands into events for the dialog manager. The object
// comes either from the dialog interface, as the one handled last, or from a pick in a viewport;
// both routes end in dui_post_edit_events, which posts the whole sequence of events for it. The
// KEX commands refuse arguments and then run the same code as the menu entries. The column routine
// stands apart: it posts a single object event for the node in a cell.
Zor_object* Frame_menu_dialog_interface::last_object() { return dia_get_last_zor_object(); }

Frame_menu_dialog_interface& frame_menu_dialog() { return zor_interface_slot<Frame_menu_dialog_interface>().get(); }
Frame_menu_dialog_interface* frame_install_menu_dialog(Frame_menu_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<Frame_menu_dialog_interface>().install(dialog, owner);
}

namespace {

// A null event is dropped here, so the result of a make_..._event call can be passed straight in
// without a test at each call.
void post(Zor_event* event)
{
    if (event != nullptr)
        eve_own_message(event);
}

bool no_arguments(int arg_count, const char* usage)
{
    if (arg_count == 0)
        return true;
    kex_command_error(nullptr, 190, 6, "method argument error : valid arguments are : %s", usage);
    return false;
}

// The viewport and its drawing-area position a quick edit works at.
Zor_viewport_window* quick_edit_place(int* x, int* y)
{
    Zor_window* window = nullptr;
    // A recorded popup window takes precedence over the live pointer, and its stored coordinates
    // are used with it. The pointer is queried only when there is no popup window.
    if (glob_popup_win != nullptr) {
        window = glob_popup_win;
        *x = static_cast<int>(glob_popup_coord[0]);
        *y = static_cast<int>(glob_popup_coord[1]);
    } else if (glob_win_gw == nullptr || !glob_win_gw->query_pointer(&window, x, y)) {
        return nullptr;
    }
    // The class name test is what makes the downcast below valid, since either source can yield
    // another kind of window.
    if (window == nullptr || !window->is_a("Zor_viewport_window"))
        return nullptr;
    return static_cast<Zor_viewport_window*>(window);
}

// Frees the node list on every way out of the scope, so it has to outlive the pick that reads the
// list.
struct Node_list_owner {
    zor_node_list_rec* list = nullptr;
    ~Node_list_owner() { dbm_free_nodelist(&list); }
};

} // namespace

void dui_post_edit_events(Zor_object* object)
{
    if (object == nullptr)
        return;
    Frame_menu_dialog_interface& dialog = frame_menu_dialog();
    post(dialog.make_edit_event());
    zor_node_rec* group_node = nullptr;
    zor_node_rec* type_node = nullptr;
    // Without an active object for this one, both node events are left out and only the edit and
    // group events are posted.
    if (dialog.active_obj(object, &group_node, &type_node)) {
        post(dialog.make_objgr_event(group_node));
        post(dialog.make_object_event(type_node));
    }
    auto group = std::make_unique<Zor_group_rec>();
    group->store_object(object);
    // The group changes hands only if an event was made for it. With a null event the unique_ptr
    // still owns the group and deletes it.
    if (Zor_event* event = dialog.make_group_event(group.get())) {
        group.release();
        eve_own_message(event);
    }
}

void dui_edit_last_obj()
{
    Zor_object* object = frame_menu_dialog().last_object();
    if (object == nullptr) {
        mes_report_error(nullptr, 11, 2, "No object was found");
        return;
    }
    // The last object may belong to another model than the active basket, so the top models are
    // compared before anything is posted.
    if (!dbm_same_top_model(dbm_get_active_basket(), object->get_basket())) {
        mes_report_error(nullptr, 88, 2, "This object is not in the active model");
        return;
    }
    dui_post_edit_events(object);
}

void dui_quick_edit_at(Zor_viewport_window* viewport, int x, int y)
{
    if (viewport == nullptr)
        return;
    if (!dwi_active_model_in_viewport(viewport)) {
        mes_report_error(nullptr, 72, 2, "Active model or layer is not visualised in this window");
        return;
    }
    Node_list_owner types;
    for (zor_node_rec* type = cdl_get_objects_of_application(glob_application_description()); type != nullptr;
         type = type->right)
        dbm_add_to_nodelist(&types.list, type, false);
    // The pick gets the position twice: as window coordinates with their viewport, and as a world
    // position with a direction.
    zor_pick_coord at;
    at.pick_vpc.x = x;
    at.pick_vpc.y = y;
    at.pick_vpc.viewport = viewport;
    viewport->viewport_to_world(x, y, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2], &at.pick_dir[0],
                                &at.pick_dir[1], &at.pick_dir[2]);
    Zor_group_rec picked;
    gra_pick(nullptr, types.list, at, &picked, nullptr, nullptr);
    // Only the first picked object is edited; an empty pick posts nothing and reports nothing.
    if (Zor_object* first = picked.first())
        dui_post_edit_events(first);
}

void dui_quick_edit_callback(Widget, XtPointer, XtPointer)
{
    int x = 0, y = 0;
    if (Zor_viewport_window* viewport = quick_edit_place(&x, &y))
        dui_quick_edit_at(viewport, x, y);
}

void dui_send_object_event(Zor_column_window* window, int pos)
{
    if (window == nullptr)
        return;
    zor_column_type type = 0;
    void* cell = window->get_cell_object(pos, &type);
    // The cell arrives as an untyped pointer, so the cast to a node below holds only for cells of
    // the node type.
    if (cell == nullptr || type != zor_column_type_node)
        return;
    post(frame_menu_dialog().make_object_event(static_cast<zor_node_rec*>(cell)));
}

void kex_edit_last_obj(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (no_arguments(arg_count, "edit_last_obj ()"))
        dui_edit_last_obj();
}

void kex_quick_edit(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (no_arguments(arg_count, "quick_edit ()"))
        dui_quick_edit_callback(nullptr, nullptr, nullptr);
}
