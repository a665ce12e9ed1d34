// What the frame's viewports need of their views and models, and where the
// windows of a model's views open.

#include "install/s_frame_view.h"
#include "install/s_layer_window.h"

#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"
#include "basic_display/x_viewports.h"
#include "basic_display/x_strat.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_layer.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <vector>

namespace {
Zor_object* object_of(Basic_view* view)
{
    return view;
}

Zor_object* object_of(Basic_user* user)
{
    return user;
}

Zor_basket_rec* content_of(Basic_user* user)
{
    return user != nullptr ? object_of(user)->get_user_rec() : nullptr;
}

// The owner of the active basket's model.
Zor_object* active_model_owner()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

Basic_user* as_user(Zor_object* object)
{
    return object != nullptr && object->get_user_rec() != nullptr ? static_cast<Basic_user*>(object) : nullptr;
}
}  // namespace

zor_boolean Basic_frame_view::view_evaluates(Basic_view* view)
{
    // A view the display does not know (or no longer: it is being destroyed)
    // is not asked.
    Zor_object* o = object_of(view);
    return o != nullptr && basic_view_link(o) != nullptr && o->eval() && o->valid_on();
}

zor_node_rec* Basic_frame_view::view_type(Basic_view* view)
{
    const Basic_view_link* link = basic_view_link(object_of(view));
    return link != nullptr ? link->vptype : nullptr;
}

Zor_viewport_window* Basic_frame_view::view_window(Basic_view* view)
{
    const Basic_view_link* link = basic_view_link(object_of(view));
    return link != nullptr ? link->window : nullptr;
}

void Basic_frame_view::view_set_window(Basic_view* view, Zor_viewport_window* window)
{
    if (Basic_view_link* link = basic_view_link(object_of(view)))
        link->window = window;
    // The record names the window that shows it, as the model file and the
    // commands read it.
    if (view != nullptr && view->record() != nullptr)
        view->record()->window = window;
    // From now on the record keeps what the window shows, and the window
    // lets pick what the view lets pick.
    if (window != nullptr) {
        basic_store_viewport_view(window);
        basic_apply_layer_selection_to_viewport(window);
    }
}

void Basic_frame_view::view_release(Basic_view* view)
{
    Zor_object* o = object_of(view);
    if (o != nullptr && !o->get_flag(flag_name) && o->is_without_creator())
        o->set_deleted();
}

void Basic_frame_view::view_undelete(Basic_view* view)
{
    if (Zor_object* o = object_of(view); o != nullptr && o->deleted_on())
        o->set_undeleted();
}

Basic_user* Basic_frame_view::view_user(Basic_view* view)
{
    const Basic_view_link* link = basic_view_link(object_of(view));
    return link != nullptr ? as_user(link->user) : nullptr;
}

Basic_user* Basic_frame_view::active_user()
{
    return as_user(active_model_owner());
}

std::string Basic_frame_view::user_name(Basic_user* user)
{
    const char* name = user != nullptr ? object_of(user)->get_name() : nullptr;
    return name != nullptr ? name : "";
}

std::string Basic_frame_view::user_file_name(Basic_user* user)
{
    Zor_basket_rec* content = content_of(user);
    return content != nullptr && content->file_name.content() != nullptr ? content->file_name.content() : "";
}

zor_boolean Basic_frame_view::user_read_only(Basic_user* user)
{
    Zor_basket_rec* content = content_of(user);
    return content != nullptr && content->read_only;
}

zor_boolean Basic_frame_view::user_in_file(Basic_user* user)
{
    return !user_file_name(user).empty();
}

zor_boolean Basic_frame_view::activate_user(Basic_user* user)
{
    Zor_object* o = object_of(user);
    if (o == nullptr)
        return false;
    Zor_basket_rec* basket = o->get_layer_to_activate();
    if (basket == nullptr)
        basket = o->get_user_rec();
    if (basket == nullptr)
        return false;
    if (basket->locked) {
        mes_report_error(dbm_find_application("basic"), 53, 2, "A locked layer cannot be set active");
        return false;
    }
    dia_set_active_layer(basket);
    return true;
}

void Basic_frame_view::viewport_opened(int number)
{
    Zor_viewport_window* vp = number >= 0 && number < c_max_viewports ? glob_viewport_arr[number] : nullptr;
    basic_assign_vis_methods(number, vp != nullptr ? vp->get_vptype_node() : nullptr);
}

void Basic_frame_view::viewport_closing(Zor_viewport_window* window)
{
    basic_view_link_window_gone(window);
    // A later viewport of this number starts without views to go back to.
    if (window != nullptr)
        basic_view_undo_forget_viewport(window->get_vp_number());
}

void Basic_frame_view::mark_model_visible(Zor_viewport_window* window, Basic_user* user)
{
    // The model's own object is present in the window; each of its objects
    // already drawn is given the window (drawn there when it is shown and
    // its type is visible there).
    Zor_object* model = object_of(user);
    if (model == nullptr || window == nullptr)
        return;
    gra_set_present(model, window);
    Zor_basket_rec* content = model->get_user_rec();
    if (content == nullptr)
        return;
    std::vector<Zor_object*> objects;
    objects.reserve(content->object_count());
    for (Zor_object* o : content->objects_in_order())
        if (!o->deleted_on())
            objects.push_back(o);
    // So are the layers the window's view shows, with their objects: a view
    // read from a file names them in its record, and nothing else brings
    // them into a window that was opened for it. Their objects read from
    // the file have never been drawn: they are drawn a first time.
    std::vector<Zor_object*> undrawn;
    const Basic_view* view = window->get_corresponding_view();
    if (view != nullptr && view->record() != nullptr && view->record()->model == model)
        basic_layer_ring_each(view->record()->layer_spec, [&](layer_view_entry* e) {
            if (e->layer == nullptr || e->layer == model || e->visible == 0 || e->layer->deleted_on())
                return;
            for (Zor_object* o : basic_layer_window_members(e->layer, model, window, true))
                (o->first_draw_on() ? undrawn : objects).push_back(o);
        });
    gra_assign_viewport_to_all(objects, window, &gra_common_context);
    for (Zor_object* o : undrawn)
        gra_reeval_object_or_draw_object_first_time_if_drawable(o, &gra_common_context);
}

void Basic_frame_view::pick(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at,
                            Zor_group_rec* group)
{
    gra_pick(type, types, at, group, nullptr, &gra_common_context);
}

// ---- view positions ----------------------------------------------------------

void Basic_view_positions::release_if_unreferenced(Zor_object* view)
{
    if (view != nullptr && !view->get_flag(flag_name) && view->is_without_creator())
        view->set_deleted();
}

namespace {
// A view of the basket; a view read from a file, which the display does not
// know yet, gets its entry from its record, so that a model keeps its one
// view from save to load.
Zor_object* first_view_in(Zor_basket_rec* basket)
{
    for (Zor_object* o : basket->objects_in_order()) {
        if (o->deleted_on() || !o->is_of_type(&n_basic_view))
            continue;
        basic_view_link_known(o);
        return o;
    }
    return nullptr;
}
}  // namespace

Zor_object* Basic_view_positions::first_view_of_current_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    if (model == nullptr)
        return nullptr;
    // The model's own views first, then those in its user objects.
    if (Zor_object* view = first_view_in(model))
        return view;
    // Without objects holding a basket the second walk finds nothing.
    if (model->nested_basket_count() == 0)
        return nullptr;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (Zor_basket_rec* inner = o->get_user_rec())
            if (Zor_object* view = first_view_in(inner))
                return view;
    return nullptr;
}

Zor_object* Basic_view_positions::create_default_view()
{
    return basic_create_view(nullptr, nullptr);
}

Zor_object* Basic_view_positions::create_view(zor_node_rec* vptype, Zor_object* owner)
{
    return basic_create_view(owner, vptype != nullptr ? vptype : &n_basic_x_3d_viewport);
}

Zor_object* Basic_view_positions::view_owner(Zor_object* view)
{
    const Basic_view_link* link = basic_view_link(view);
    return link != nullptr ? link->user : nullptr;
}

zor_node_rec* Basic_view_positions::view_type(Zor_object* view)
{
    const Basic_view_link* link = basic_view_link(view);
    return link != nullptr ? link->vptype : nullptr;
}

std::string Basic_view_positions::view_type_name(Zor_object* view)
{
    const zor_node_rec* type = view_type(view);
    return type != nullptr && type->name != nullptr ? type->name : "";
}

void Basic_view_positions::create_viewport(Zor_shell_window* parent, Zor_object* view, zor_boolean relative,
                                           zor_boolean, zor_boolean, zor_boolean, zor_boolean, double x, double y,
                                           double w, double h)
{
    // Views read with a model come here before the display knew them.
    if (view != nullptr)
        basic_view_link_known(view);
    basic_create_viewport(view, parent, false, {relative, x}, {relative, y}, {relative, w}, {relative, h}, nullptr,
                          true);
}
