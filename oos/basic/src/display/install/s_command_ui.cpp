// What the model commands need of the viewports and the dialog: the windows
// of a model, the dialog's fit-form flag, its parameter column and the
// events posted to the program's own window.

#include "install/s_model_windows.h"

#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_image/v_image.h"
#include "basic_records/v_node_reference.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "frame/eve_messages.h"
#include "frame/vp_positions.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "kex/kex_program.h"

#include <X11/Intrinsic.h>

namespace {
Zor_object* user_of(const Zor_viewport_window* window)
{
    return window != nullptr ? static_cast<Zor_object*>(window->get_user()) : nullptr;
}

Zor_object* view_of(const Zor_viewport_window* window)
{
    return window != nullptr ? static_cast<Zor_object*>(window->get_corresponding_view()) : nullptr;
}

}  // namespace

// The model's first view that is not deleted, else none.
Zor_object* basic_first_view_of(Zor_object* model)
{
    Zor_basket_rec* basket = model->get_user_rec();
    if (basket == nullptr)
        return nullptr;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && o->is_of_type(&n_basic_view))
            return o;
    return nullptr;
}

namespace {

void open_full_size(Zor_object* view)
{
    basic_view_link_known(view);
    basic_create_viewport(view, glob_win_ww, false, {true, 0}, {true, 0}, {true, 1}, {true, 1}, nullptr, true);
}

Zor_event* post(zor_node_rec* node) { return basic_post_own_event(dbm_new_event(node)); }
}  // namespace

Basic_journal_paused::Basic_journal_paused() : was_on_(dbm_protocol_on())
{
    if (was_on_)
        dbm_toggle_protocol(false);
}

Basic_journal_paused::~Basic_journal_paused()
{
    if (was_on_)
        dbm_toggle_protocol(true);
}

Zor_event* basic_post_own_event(Zor_event* event)
{
    if (event == nullptr)
        return nullptr;
    const int before = eve_pending_own_messages();
    // Without a receiver it is freed there and not posted.
    eve_own_message(event);
    return eve_pending_own_messages() > before ? event : nullptr;
}

void Basic_display_command_ui::open_model_windows(Zor_object* model, zor_boolean one_window)
{
    if (model == nullptr)
        return;
    // The windows are the command's: its replay opens them again, so the
    // view and window made here are no statements of their own.
    const Basic_journal_paused journal;
    Zor_view_position_list& stored = loaded_view_positions();
    if (one_window || stored.count() <= 1) {
        Zor_view_position_entry first;
        Zor_object* view = stored.pop_first(&first) ? first.view : basic_first_view_of(model);
        stored.clear();
        if (view == nullptr)
            view = basic_create_view(model, nullptr);
        if (view != nullptr)
            open_full_size(view);
        return;
    }
    stored.open_windows(glob_win_ww);
}

Zor_viewport_window* basic_open_model_window_at(Zor_object* model, double left, double top, double width,
                                                double height)
{
    if (model == nullptr)
        return nullptr;
    // As with the windows of a load: the command's replay opens it again.
    const Basic_journal_paused journal;
    Zor_object* view = basic_first_view_of(model);
    if (view == nullptr)
        view = basic_create_view(model, nullptr);
    if (view == nullptr)
        return nullptr;
    basic_view_link_known(view);
    Zor_viewport_window* window = nullptr;
    basic_create_viewport(view, glob_win_ww, false, {true, left}, {true, top}, {true, width}, {true, height}, &window,
                          true);
    return window;
}

Zor_viewport_window* Basic_display_command_ui::open_model_window_at(Zor_object* model, double left, double top,
                                                                   double width, double height)
{
    return basic_open_model_window_at(model, left, top, width, height);
}

void Basic_display_command_ui::close_model_viewports(Zor_object* model)
{
    for (Zor_viewport_window*& window : glob_viewport_arr)
        if (window != nullptr && user_of(window) == model) {
            Zor_object* view = view_of(window);
            delete window;
            if (view != nullptr)
                loaded_view_positions().remove_view(view);
        }
}

zor_boolean Basic_display_command_ui::model_in_viewport(Zor_object* model)
{
    for (const Zor_viewport_window* window : glob_viewport_arr)
        if (model != nullptr && user_of(window) == model)
            return true;
    return false;
}

zor_boolean Basic_display_command_ui::view_in_viewport(Zor_object* view)
{
    for (const Zor_viewport_window* window : glob_viewport_arr)
        if (view != nullptr && view_of(window) == view)
            return true;
    return false;
}

zor_boolean Basic_display_command_ui::create_viewport_scheme(Zor_object* model, zor_node_rec* scheme)
{
    // As with the windows of a load: the command that asks for the scheme
    // makes its views again when it is replayed.
    const Basic_journal_paused journal;
    return basic_create_viewport_scheme(model, scheme);
}

zor_boolean Basic_display_command_ui::ask_file_name(Zor_value* file_name)
{
    if (file_name == nullptr)
        return false;
    zor_node_rec* node = file_name->get_node() != nullptr ? file_name->get_node() : &n_basic_filename;
    zor_boolean ok = false;
    dia_sub_select_simple_value(node, file_name, &ok, nullptr, false);
    return ok;
}

void Basic_display_command_ui::take_model_preview(Zor_object* model)
{
    if (model != nullptr && model->get_user_rec() != nullptr)
        basic_model_image()->take_model_preview(static_cast<Basic_user*>(model));
}

void Basic_display_command_ui::redraw_parameter_window()
{
    dia_redraw_par_column();
}

zor_boolean Basic_display_command_ui::set_fit_form_to_content(zor_boolean on)
{
    const zor_boolean before = dia_get_content_sized_forms() != 0;
    dia_set_content_sized_forms(on ? 1 : 0);
    return before;
}

void Basic_display_command_ui::post_cancel_event()
{
    post(&n_basic_cancel_event);
}

void Basic_display_command_ui::post_cancel_action_event()
{
    post(&n_basic_cancel_act_event);
}

zor_boolean Basic_display_command_ui::post_star_position(Zor_object* object)
{
    return object != nullptr && dia_post_node_event("star_pos_event", object);
}

void Basic_display_command_ui::post_temporary_action(zor_node_rec* action)
{
    if (action == nullptr)
        return;
    Zor_event* event = dbm_new_event(&n_basic_pseudo_temp_act_ev);
    if (event == nullptr)
        return;
    auto* named = new Basic_node_reference;
    named->node = action;
    event->set_value(named);
    basic_post_own_event(event);
}

void Basic_display_command_ui::wait_for_select_event()
{
    // Every window event queued before the posted one is handled (or dropped
    // by the mask) before it arrives. An event still pending belongs to an
    // enclosing dialog: it is not taken, and the posted event could not
    // enter the slot before it goes, so there is nothing to wait for.
    if (dia_has_event())
        return;
    Zor_event* posted = post(&n_basic_select_event);
    if (posted == nullptr)
        return;
    zor_event_mask saved;
    dia_get_input_mask(&saved);
    dia_clear_input_mask();
    dia_add_input_mask(&n_basic_select_event);
    for (bool arrived = false; !arrived;) {
        arrived = dia_get_next_event() == posted;
        dia_accept_event();
    }
    dia_set_input_mask(&saved);
}

void Basic_display_command_ui::flush_events_for_kex()
{
    if (!kex_active() || glob_app_context == nullptr)
        return;
    while (XtAppPending(glob_app_context) & XtIMXEvent)
        XtAppProcessEvent(glob_app_context, XtIMXEvent);
}
