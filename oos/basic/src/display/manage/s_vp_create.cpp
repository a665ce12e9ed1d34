// Views and their viewports: making them, the standard layouts and the
// rebuild in a new look.

#include "basic_display/vp_manage.h"

#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "manage/s_vp_common.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

namespace {
using basic_vp::module;

// The order matters: a null view stops the test first, and valid_on is asked after eval has
// succeeded.
zor_boolean evaluated(Zor_object* view)
{
    return view != nullptr && view->eval() && view->valid_on();
}

// The settings' type, else the main 2D type of the viewport schemes: the
// top module's own viewport once it is loaded.
zor_node_rec* default_vptype()
{
    if (zor_node_rec* set = glob_system_globals().get_default_vptype())
        return set;
    zor_node_rec* types[4] = {};
    Basic_sys_globals::get_viewport_types(&types[0], &types[1], &types[2], &types[3]);
    // The built-in 2D node is the last resort, so the result is never null, and callers can use it
    // without a check.
    return types[0] != nullptr ? types[0] : &n_basic_x_2d_viewport;
}

// The owner of the active basket's model.
Zor_object* active_user()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    // Each link of the chain may be missing; a null at one step passes through to a null result.
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

// The window layer's user object for the time of a factory call.
class Viewport_user {
public:
    // The previous user is read in the initialiser, before the body replaces it, so the destructor
    // can put it back on every way out of the scope. The cast is unchecked: user must be null or
    // really a Basic_user.
    explicit Viewport_user(Zor_object* user) : saved_(dwi_get_viewport_user())
    {
        dwi_set_viewport_user(static_cast<Basic_user*>(user));
    }
    ~Viewport_user() { dwi_set_viewport_user(saved_); }
    // A copy would restore the saved user a second time, possibly over a newer one.
    Viewport_user(const Viewport_user&) = delete;
    Viewport_user& operator=(const Viewport_user&) = delete;

private:
    Basic_user* saved_;
};

// The type test is what makes the static_cast valid. Objects of other types give null, which
// callers must expect.
Basic_view* as_view(Zor_object* view)
{
    return view != nullptr && view->is_of_type(&n_basic_view) ? static_cast<Basic_view*>(view) : nullptr;
}

// The index counts from 1 to 4 as in the layout tables of basic_create_viewport_scheme; other
// values would read outside the array.
zor_node_rec* scheme_type(int index)
{
    zor_node_rec* types[4] = {};
    Basic_sys_globals::get_viewport_types(&types[0], &types[1], &types[2], &types[3]);
    // The module's own defaults while no configuration gave the types.
    if (types[0] == nullptr && types[1] == nullptr) {
        types[0] = &n_basic_x_2d_viewport;
        types[1] = &n_basic_x_3d_viewport;
    }
    // An empty slot falls back to the default type. With no configured types, index 2 gives the
    // built-in 3D node, while index 3 gives the result of default_vptype.
    return types[index - 1] != nullptr ? types[index - 1] : default_vptype();
}

zor_boolean any_viewport()
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            return true;
    return false;
}

const char* field_name(const zor_node_rec* field)
{
    return field != nullptr && field->name != nullptr ? field->name : "(NULL)";
}
}  // namespace

namespace {
// The user object (none: the active model's owner) and the viewport type
// (none: the default) of a new view, and the basket it goes into.
Zor_basket_rec* view_basket(Zor_object*& user, zor_node_rec*& vptype)
{
    // Both parameters are references, so the defaults chosen here reach the caller, which hands
    // them on to linked. The basket must therefore be fetched in a statement of its own before
    // user and vptype are used.
    if (user == nullptr)
        user = active_user();
    if (vptype == nullptr)
        vptype = default_vptype();
    return user != nullptr ? user->get_user_rec() : nullptr;
}

// The display's record of the new view, which is then closed.
Zor_object* linked(Zor_object* view, Zor_object* user, zor_node_rec* vptype)
{
    if (view == nullptr)
        return nullptr;
    // The link is what basic_make_viewport_of_view later reads for the type and the user. The
    // window stays null because a new view has no viewport yet.
    Basic_view_link& link = basic_view_link_make(view);
    link.user = user;
    link.vptype = vptype;
    link.window = nullptr;
    // The view's own record gets the same user and type, provided the object really is a
    // Basic_view.
    if (Basic_view* v = as_view(view))
        v->record()->init(user, vptype, view);
    view->close(false, true);
    return view;
}
}  // namespace

// Gives null when no user can be found, when the user has no basket or when the object cannot be
// made.
Zor_object* basic_create_view(Zor_object* user, zor_node_rec* vptype)
{
    Zor_basket_rec* basket = view_basket(user, vptype);
    return basket != nullptr ? linked(dbm_create_object(basket, &n_basic_view), user, vptype) : nullptr;
}

Zor_object* basic_create_named_view(Zor_object* user, zor_node_rec* vptype, const char* name, Zor_action* owner,
                                    int16_t number)
{
    Zor_basket_rec* basket = view_basket(user, vptype);
    if (basket == nullptr)
        return nullptr;
    // With an owning action the object is made under it with the given number; without one it is
    // prepared in the basket and the number is not used.
    Zor_object* view = linked(owner != nullptr ? dbm_new_object(owner, basket, &n_basic_view, number, 0, nullptr)
                                               : dbm_prepare_object(basket, &n_basic_view, 0, nullptr, false, false),
                              user, vptype);
    if (view != nullptr && name != nullptr)
        view->set_name(name);
    return view;
}

Zor_viewport_window* basic_make_viewport_of_view(Zor_object* view, Zor_shell_window* parent, zor_boolean placed,
                                                 Basic_geometry_pair x, Basic_geometry_pair y, Basic_geometry_pair w,
                                                 Basic_geometry_pair h)
{
    const Basic_view_link* link = basic_view_link(view);
    // A view without a link, or a type without a factory routine, ends in null before the viewport
    // user is touched.
    const Zor_viewporttype_node_spec* spec = link != nullptr ? dbm_viewporttype_spec(link->vptype) : nullptr;
    if (spec == nullptr || spec->make_inst == nullptr)
        return nullptr;
    // The guard lives until the factory call in the return statement has finished, so the new
    // viewport is built under the view's user and the earlier user is back afterwards.
    const Viewport_user during(link->user);
    return spec->make_inst(parent, placed, x.relative, x.value, y.relative, y.value, w.relative, w.value, h.relative,
                           h.value);
}

// Returns true with the viewport in out, or false with out set to null. The checks run from the
// view to its type to the free entries, so no window is made until all have passed.
zor_boolean basic_create_viewport(Zor_object* view, Zor_shell_window* parent, zor_boolean placed,
                                  Basic_geometry_pair x, Basic_geometry_pair y, Basic_geometry_pair w,
                                  Basic_geometry_pair h, Zor_viewport_window** out, zor_boolean raise)
{
    if (out != nullptr)
        *out = nullptr;
    if (!evaluated(view))
        return false;
    // A view the display has not seen yet (read with a model, or made by a
    // command) is known from its record.
    const Basic_view_link* link = &basic_view_link_known(view);
    if (link->vptype == nullptr) {
        mes_report_error(module(), 2, 2, "No window type specified");
        return false;
    }
    if (basic_vp::refuse_when_full())
        return false;
    Zor_viewport_window* viewport = basic_make_viewport_of_view(view, parent, placed, x, y, w, h);
    if (viewport == nullptr)
        return false;
    // The layers are rebuilt before the view is attached, so the viewport is given a view whose
    // layers are up to date.
    basic_view_rebuild_layers(view);
    viewport->set_shown_object(as_view(view));
    // Despite its name, the flag makes the viewport take its default view and redraw its
    // dependents.
    if (raise) {
        viewport->set_default_view();
        viewport->redraw_dependents();
    }
    basic_store_viewport_view(viewport);
    if (Display* d = viewport->get_x_display())
        XFlush(d);
    // Without a display (a batch run) the viewport has no window to show.
    if (viewport->get_widget() != nullptr)
        viewport->manage(true);
    if (out != nullptr)
        *out = viewport;
    return true;
}

// Turns the corners into an origin and a size, all relative to the main window. A left of 0.4 and
// a right of 1 give a width of 0.6.
Zor_viewport_window* basic_create_viewport_in_rect(Zor_object* user, zor_node_rec* vptype, double left, double top,
                                                   double right, double bottom)
{
    Zor_object* view = basic_create_view(user, vptype);
    Zor_viewport_window* viewport = nullptr;
    if (view != nullptr)
        basic_create_viewport(view, glob_win_ww, false, {true, left}, {true, top}, {true, right - left},
                              {true, bottom - top}, &viewport, true);
    return viewport;
}

zor_boolean basic_create_viewport_scheme(Zor_object* user, zor_node_rec* scheme)
{
    struct Part {
        int type;
        double left, top, right, bottom;
    };
    // A part that fails does not stop the rest, so false can mean that some of the layout's
    // viewports exist.
    auto make = [&](std::initializer_list<Part> parts) {
        zor_boolean all = true;
        for (const Part& p : parts)
            if (basic_create_viewport_in_rect(user, scheme_type(p.type), p.left, p.top, p.right, p.bottom) ==
                nullptr)
                all = false;
        return all;
    };
    // The first viewport fills the main window. Later ones run from 0.1 to 0.9, which makes them
    // 0.8 wide and high and leaves a border of what lies beneath in sight.
    auto one = [&](zor_node_rec* type) {
        const bool first = !any_viewport();
        return basic_create_viewport_in_rect(user, type, first ? 0 : 0.1, first ? 0 : 0.1, first ? 1 : 0.9,
                                             first ? 1 : 0.9) != nullptr;
    };
    if (scheme == &n_basic_vp_scheme_d2)
        return one(scheme_type(1));
    if (scheme == &n_basic_vp_scheme_d3)
        return make({{3, 0.4, 0, 1, 1}, {4, 0, 0, 0.4, 1}});
    // Types 3 and 4 share the range from 0 to 0.5 in height, with widths of 0.6 and 0.4, and type
    // 1 takes the full width from 0.5 to 1.
    if (scheme == &n_basic_vp_scheme_d2_and_d3)
        return make({{3, 0.4, 0, 1, 0.5}, {4, 0, 0, 0.4, 0.5}, {1, 0, 0.5, 1, 1}});
    if (scheme == &n_basic_vp_scheme_d2_and_struct)
        return make({{1, 0.4, 0, 1, 1}, {2, 0, 0, 0.4, 1}});
    // A null or default scheme goes on to the single viewport without a message; an unknown one is
    // printed first and then treated alike.
    if (scheme != nullptr && scheme != &n_basic_vp_scheme_default)
        mes_printf("ERROR: basic_create_viewport_scheme - scheme '%s' not yet implemented, creating one default "
                   "viewport.\n",
                   field_name(scheme));
    return one(default_vptype());
}

// The plain 2D scheme passes in every case. The two with 3D parts need fut_3d_is_active, and the
// one with the structure part needs it to be off. Null, default and unknown schemes give false.
zor_boolean voi_vp_scheme_is_allowed(zor_node_rec* scheme, zor_boolean with_message)
{
    zor_boolean allowed = false;
    if (scheme == &n_basic_vp_scheme_d2)
        allowed = true;
    else if (scheme == &n_basic_vp_scheme_d3 || scheme == &n_basic_vp_scheme_d2_and_d3)
        allowed = fut_3d_is_active;
    else if (scheme == &n_basic_vp_scheme_d2_and_struct)
        allowed = !fut_3d_is_active;
    else if (scheme != nullptr && scheme != &n_basic_vp_scheme_default)
        mes_printf("ERROR: basic/a_void,c/voi_vp_scheme_is_allowed - scheme '%s' not yet implemented.\n",
                   field_name(scheme));
    if (!allowed && with_message)
        mes_report_error(module(), 56, 1, "Window scheme '%s' cannot be used in this context.", field_name(scheme));
    return allowed;
}

void basic_rebuild_viewport(Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return;
    // View, parent, placing and geometry must be read now, because the viewport is deleted before
    // its successor is made.
    Zor_object* view = viewport->get_corresponding_view();
    const zor_boolean placed = viewport->is_overlapping();
    Zor_shell_window* parent = viewport->get_parent();
    Basic_geometry_pair x, y, w, h;
    viewport->get_definition(&x.relative, &x.value, &y.relative, &y.value, &w.relative, &w.value, &h.relative,
                             &h.value);
    delete viewport;
    // Events still queued for the old window are worked off before the new one appears.
    win_process_pending_events();
    // The type comes from the view's link, not from the old viewport, so a type changed there
    // takes effect here. Without a view nothing is made and the error is printed.
    Zor_viewport_window* rebuilt =
        view != nullptr ? basic_make_viewport_of_view(view, parent, placed, x, y, w, h) : nullptr;
    if (rebuilt != nullptr) {
        rebuilt->set_shown_object(as_view(view));
        rebuilt->manage(true);
    } else {
        mes_print("ERROR: basic_rebuild_viewport - failed to create viewport.");
    }
    win_process_pending_events();
}
