// The module's objects reach the viewports through this side: viewport
// numbers and types, the drawing switch, the colours, the view a viewport
// shows and what happens to views and layers.

#include "install/s_display_side.h"
#include "install/s_layer_window.h"

#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"
#include "basic_display/x_strat.h"
#include "basic_display/x_viewports.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_vis_spec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"

#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/vp_positions.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <algorithm>
#include <vector>

int Basic_display_side::viewport_number(const Zor_viewport_window* viewport)
{
    return viewport != nullptr ? viewport->get_vp_number() : -1;
}

zor_node_rec* Basic_display_side::viewport_type(const Zor_viewport_window* viewport)
{
    return viewport != nullptr ? viewport->get_vptype_node() : nullptr;
}

zor_boolean Basic_display_side::drawing_on()
{
    return gra_active_strategy().update_mode;
}

zor_boolean Basic_display_side::monochrome(const Zor_viewport_window* viewport)
{
    return viewport != nullptr && viewport->is_output_window();
}

void Basic_display_side::select_highlight_colour(Zor_viewport_window* viewport, zor_boolean erase)
{
    if (viewport != nullptr)
        viewport->set_foreground(nullptr, !erase, erase);
}

Zor_object* Basic_display_side::shown_view(const Zor_viewport_window* viewport)
{
    // A value may still name a window that a command closed meanwhile (the
    // selection of "viewport_close", journalled after it ran): only a window
    // that is open shows a view.
    for (const Zor_viewport_window* open : glob_viewport_arr)
        if (open != nullptr && open == viewport)
            return viewport->get_corresponding_view();
    return nullptr;
}

void Basic_display_side::remove_graphics(Zor_object* object)
{
    gra_remove_object_if_drawable(object, &gra_common_context);
}

void Basic_display_side::reeval_or_draw_first_time(Zor_object* object)
{
    gra_reeval_object_or_draw_object_first_time_if_drawable(object, &gra_common_context);
}

void Basic_display_side::name_changed(Zor_object* object)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr && static_cast<Zor_object*>(vp->get_user()) == object)
            vp->update_title();
}

namespace {
// The objects right in a layer's content leave or enter the window with it.
void layer_in_window(Zor_object* layer, Zor_object* model, Zor_viewport_window* window, bool enters)
{
    for (Zor_object* o : basic_layer_window_members(layer, model, window, enters)) {
        if (enters)
            gra_assign_viewport(o, window, &gra_common_context);
        else
            gra_remove_viewport(o, window, &gra_common_context);
    }
}

bool shown_in(layer_view_entry* ring, Zor_object* layer)
{
    const layer_view_entry* e = basic_layer_ring_find(ring, layer);
    return e != nullptr && e->visible != 0;
}

// Whether the type is listed alike in both lists: in neither, or with the
// same vis method (none: hidden) in both.
bool listed_alike(obj_view_entry* before, obj_view_entry* now, const zor_node_rec* type)
{
    const obj_view_entry* a = basic_vis_spec_find(before, type);
    const obj_view_entry* b = basic_vis_spec_find(now, type);
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && a->vis_method == b->vis_method);
}

// The types listed otherwise in the two lists.
std::vector<zor_node_rec*> changed_types(obj_view_entry* before, obj_view_entry* now)
{
    std::vector<zor_node_rec*> types;
    for (obj_view_entry* list : {before, now})
        for (const obj_view_entry* e = list; e != nullptr; e = e->next)
            if (!listed_alike(before, now, e->type) &&
                std::find(types.begin(), types.end(), e->type) == types.end())
                types.push_back(e->type);
    return types;
}

// The objects of the types in the model's content, at every depth.
std::vector<Zor_object*> objects_of_types(Zor_object* model, const std::vector<zor_node_rec*>& types)
{
    std::vector<Zor_object*> objects;
    Zor_basket_rec* content = model != nullptr ? model->get_user_rec() : nullptr;
    if (content != nullptr)
        for (zor_node_rec* type : types)
            content->traverse_by_type(
                type, nullptr, true, false, false, false,
                [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); },
                &objects);
    return objects;
}

// The record let its window go: every drawable object of the content it
// showed leaves that window, which is then cleared.
void take_content_out_of_window(Zor_object* model, Zor_viewport_window* window)
{
    std::vector<Zor_object*> objects;
    std::vector<Zor_basket_rec*> contents;
    if (model != nullptr && model->get_user_rec() != nullptr)
        contents.push_back(model->get_user_rec());
    // Layers nest as deep as the model's content does: a work list, not
    // recursion.
    while (!contents.empty()) {
        Zor_basket_rec* content = contents.back();
        contents.pop_back();
        for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            if (o->is_layer() && o->get_user_rec() != nullptr)
                contents.push_back(o->get_user_rec());
            if (dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
                objects.push_back(o);
        }
    }
    for (Zor_object* o : objects)
        gra_remove_viewport(o, window, &gra_common_context);
    window->clear();
}

// The view's type changed: its window goes and one of the new type takes
// its place, parent and kind, showing the view at the type's standard
// view. When none can be made the view stays without window.
void replace_window_for_type(Basic_view* view, Zor_viewport_window* old)
{
    Basic_view_link& link = basic_view_link_known(view);
    link.vptype = view->record()->vp_type;
    Basic_geometry_pair x, y, w, h;
    old->get_definition(&x.relative, &x.value, &y.relative, &y.value, &w.relative, &w.value, &h.relative,
                        &h.value);
    Zor_shell_window* parent = old->get_parent();
    const zor_boolean placed = old->is_overlapping();
    // The old window's number is given back first: with ten viewports open
    // there is no room for the new one beside it.
    const bool was_deleted = view->deleted_on();
    delete old;
    Zor_viewport_window* made = basic_make_viewport_of_view(view, parent, placed, x, y, w, h);
    if (made == nullptr) {
        // The window let an unnamed view go as it went; the view stays.
        if (!was_deleted && view->deleted_on())
            view->set_undeleted();
        mes_report_error(dbm_find_application("basic"), 2, MES_WARNING, "No window type specified");
        return;
    }
    made->set_shown_object(view);
    basic_view_ui().reset_view(made);
    basic_view_ui().redraw(made);
    if (made->get_widget() != nullptr)
        made->manage(true);
}
}  // namespace

void Basic_display_side::view_changed(Zor_object* view, Zor_value* old_value)
{
    const Basic_view* v = zor_object_cast<Basic_view>(view, &n_basic_view);
    auto* old = dynamic_cast<Basic_view_rec*>(old_value);
    if (v == nullptr || old == nullptr)
        return;
    Basic_view_rec* now = v->record();
    Zor_viewport_window* window = now->window;
    Basic_view* shown = const_cast<Basic_view*>(v);
    if (window == nullptr && old->window != nullptr) {
        if (now->vp_type != nullptr && now->vp_type != old->window->get_vptype_node())
            replace_window_for_type(shown, old->window);
        else
            take_content_out_of_window(old->model, old->window);
        return;
    }
    if (window == nullptr || old->window != window)
        return;
    // The window's own type, not the record's before: a record set back to
    // the type its window has needs no new window.
    if (now->vp_type != nullptr && now->vp_type != window->get_vptype_node()) {
        replace_window_for_type(shown, window);
        return;
    }
    if (old->model != now->model) {
        // Another model in the same window: what the window showed goes and
        // the view is shown again from its new model.
        basic_view_link_known(shown).user = now->model;
        basic_view_ui().show_view(window, nullptr);
        basic_view_ui().show_view(window, shown);
        return;
    }
    basic_layer_ring_each(old->layer_spec, [&](layer_view_entry* e) {
        if (e->visible != 0 && !shown_in(now->layer_spec, e->layer))
            layer_in_window(e->layer, now->model, window, false);
    });
    basic_layer_ring_each(now->layer_spec, [&](layer_view_entry* e) {
        if (e->visible != 0 && !shown_in(old->layer_spec, e->layer))
            layer_in_window(e->layer, now->model, window, true);
    });
    basic_apply_layer_selection_to_viewport(window);
    // A type drawn otherwise now: its objects leave the window, the type
    // takes its default and then the view's vis method, and they come back
    // as the type is drawn now.
    const std::vector<zor_node_rec*> types = changed_types(old->vis_meth_spec, now->vis_meth_spec);
    if (types.empty())
        return;
    const std::vector<Zor_object*> objects = objects_of_types(now->model, types);
    for (Zor_object* o : objects)
        gra_remove_viewport(o, window, &gra_common_context);
    for (zor_node_rec* type : types) {
        basic_apply_default_vis_method(type, window);
        basic_apply_vis_spec_to_type(type, window);
    }
    for (Zor_object* o : objects)
        gra_assign_viewport(o, window, &gra_common_context);
    // What the objects left on the screen as they went (a window that keeps
    // its picture draws nothing as an object leaves) goes with a redraw.
    window->clear();
    window->redraw();
}

void Basic_display_side::view_renamed(Zor_object* view)
{
    if (const Basic_view_link* link = basic_view_link(view); link != nullptr && link->window != nullptr)
        link->window->update_title();
}

void Basic_display_side::view_destroyed(Zor_object* view)
{
    // The link goes first: the window then lets the view go without asking
    // the object, which is being destroyed.
    const Basic_view_link* link = basic_view_link(view);
    Zor_viewport_window* window = link != nullptr ? link->window : nullptr;
    basic_view_link_forget(view);
    if (window != nullptr)
        window->set_shown_object(nullptr);
    // A read that failed frees the views it read: no window may open on
    // them later, nor a save look for their places.
    loaded_view_positions().remove_view(view);
    saved_view_positions().remove_view(view);
}

void Basic_display_side::object_type_added(zor_node_rec* type)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            basic_assign_vis_method(type, vp->get_vp_number(), vp->get_vptype_node());
}
