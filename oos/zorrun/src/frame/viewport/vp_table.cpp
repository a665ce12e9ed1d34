// The viewport table and the functions that walk it.

#include "frame/zor_viewport_window.h"

#include "frame/eve_messages.h"
#include "frame/vp_hooks.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

namespace {
// Setting this bare pointer frees nothing, and it stays null until dwi_set_viewport_user is first
// called.
Basic_user* viewport_user = nullptr;
}

void dwi_set_viewport_user(Basic_user* user) { viewport_user = user; }
Basic_user* dwi_get_viewport_user() { return viewport_user; }

// True only if the window has a view, the view still evaluates and its user is the active one. The
// view is tested first, so get_user is not asked about a view that no longer evaluates.
zor_boolean dwi_active_model_in_viewport(Zor_viewport_window* window)
{
    if (window == nullptr || window->get_corresponding_view() == nullptr)
        return false;
    Frame_view_interface& v = frame_view();
    if (!v.view_evaluates(window->get_corresponding_view()))
        return false;
    Basic_user* user = window->get_user();
    return user != nullptr && user == v.active_user();
}

// Counts the table entries that show the same user, the window's own entry included, so a count of
// 1 means this is the last one. A window that is not in the table can give a count of 0, which
// also returns true.
zor_boolean dwi_is_last_viewport_of_model(Zor_viewport_window* window)
{
    if (window == nullptr)
        return false;
    Basic_user* user = window->get_user();
    if (user == nullptr)
        return false;
    int showing = 0;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_user() == user)
            ++showing;
    return showing <= 1;
}

int dwi_count_viewports()
{
    // Slots of the table may be null, so the result is the number of open viewports and not the
    // highest index in use.
    int n = 0;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr)
            ++n;
    return n;
}

// Repaints each viewport, not just the two that change, so the old active border is painted over
// in the same pass. A null model matches no window, and then each one gets the inactive border.
void dwi_draw_active_borders(Basic_user* model)
{
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr)
            w->draw_active_border(model != nullptr && w->get_user() == model);
}

zor_boolean dwi_is_viewport_x_window(Window id)
{
    // XtWindow gives 0 for a widget that is not realized, so an id of 0 would match such a
    // viewport.
    if (id == 0)
        return false;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_drawing_widget() != nullptr && XtWindow(w->get_drawing_widget()) == id)
            return true;
    return false;
}

// Unlike dwi_is_viewport_x_window, this also matches the window of the outer widget, because
// find_by_x_window tests both.
Zor_window* dwi_find_viewport_by_x_window(Window id)
{
    if (id == 0)
        return nullptr;
    for (Zor_viewport_window* w : glob_viewport_arr) {
        Zor_window* found = nullptr;
        if (w != nullptr && w->find_by_x_window(id, &found))
            return found;
    }
    return nullptr;
}

void dwi_dump_viewport(Zor_viewport_window* window, const char* label)
{
    if (window == nullptr)
        return;
    const std::string dashes(63, '-');
    const zor_node_rec* type = window->get_vptype_node();
    mes_printf("\n%s\n", dashes.c_str());
    // The number is printed one higher than it is stored, as in the title, so a stored 0 reads 1.
    mes_printf("Zor_viewport_window %s type:%s  number:%d  model:%s  is_toplevel:%d\n", label != nullptr ? label : "",
               type != nullptr && type->name != nullptr ? type->name : "NULL", window->get_vp_number() + 1,
               window->get_user() != nullptr ? frame_view().user_name(window->get_user()).c_str() : "",
               dwi_top_viewport() == window ? 1 : 0);
    mes_printf("%s\n\n", dashes.c_str());
}

Frame_events_interface& frame_events() { return zor_interface_slot<Frame_events_interface>().get(); }
Frame_events_interface* frame_install_events(Frame_events_interface* events, const char* owner)
{
    return zor_interface_slot<Frame_events_interface>().install(events, owner);
}
Frame_view_interface& frame_view() { return zor_interface_slot<Frame_view_interface>().get(); }
Frame_view_interface* frame_install_view(Frame_view_interface* view, const char* owner)
{
    return zor_interface_slot<Frame_view_interface>().install(view, owner);
}
Frame_window_dialog_interface& frame_window_dialog()
{
    return zor_interface_slot<Frame_window_dialog_interface>().get();
}
Frame_window_dialog_interface* frame_install_window_dialog(Frame_window_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<Frame_window_dialog_interface>().install(dialog, owner);
}

// True means that the event was handed to eve_own_message, not that it has been handled. False
// means that no event was made or that there is no receiver; in the second case the event is
// deleted here.
zor_boolean dwi_post_event(const Frame_event_args& args)
{
    Zor_event* event = frame_events().make_event(args);
    if (event == nullptr)
        return false;
    if (eve_display == nullptr || eve_own_window == 0) {
        // No receiver yet: the event would belong to nobody.
        delete event;
        return false;
    }
    eve_own_message(event);
    return true;
}
