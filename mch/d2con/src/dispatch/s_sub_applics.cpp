// The module as a sub-application of the modules below it: the parameters
// of basic, d23bs and lavis that must also work in d2con's viewports get a
// spec of the module's own, a copy of the node's spec whose one control is
// the module's dispatcher. The dispatcher asks the owning modules first and
// adds d2con's routine for its viewport types; in every other viewport the
// parameter behaves as it did before the module was loaded.
//
// The additions: in a 2D viewport a d23bs parameter's value is shown by the
// d23bs module's feedback (the two parameters of "angle_qotient" show
// nothing), in the structure view nothing is shown; the cursor additions
// preset the crosshair and drag-line routines and let the owning module's
// cursor routine replace any of them ("view_center" presets nothing;
// lavis's "overview_vp_rect" keeps the preset).

#include "d2con_dispatch/d2con_dispatch.h"

#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"
#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/s_par_feedback.h"
#include "d23bs_schema/d23bs_nodes_lists.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d2con_core/s_settings.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"

#include <array>
#include <type_traits>

namespace {

enum class Family : uint8_t {
    d23bs_show,    // show_control_par of a d23bs parameter
    d23bs_cursor,  // cursor_control_par of a d23bs parameter
    basic_cursor,  // cursor_control_par of a basic parameter
    lavis_cursor,  // cursor_control_par of the lavis parameter
};

struct Foreign {
    zor_node_rec* node;
    Family family;
    Zor_par_node_spec spec{nullptr};
    // The routine of the spec that was on the node: the owner's own (or that
    // of a module linked before), called as the owning module's routine.
    zor_fref_par_control earlier = nullptr;
    bool installed = false;
};

constexpr int basic_count = 7;
constexpr int d23bs_show_count = static_cast<int>(std::size(d23bs_show_control_nodes));
constexpr int d23bs_cursor_count = static_cast<int>(std::size(d23bs_cursor_control_nodes));
constexpr int foreign_count = basic_count + d23bs_cursor_count + 1 + d23bs_show_count;

std::array<Foreign, foreign_count>& foreign()
{
    static std::array<Foreign, foreign_count> table = [] {
        std::array<Foreign, foreign_count> t{};
        int i = 0;
        for (zor_node_rec* node :
             {&n_basic_viewport_window_pos, &n_basic_viewport_move_position, &n_basic_viewport_resize_pos,
              &n_basic_view_zoom_in_rect, &n_basic_view_zoom_out_rect, &n_basic_view_pan_dist,
              &n_basic_snapshot_rectangle})
            t[i++] = {node, Family::basic_cursor};
        for (zor_node_rec* node : d23bs_cursor_control_nodes)
            t[i++] = {node, Family::d23bs_cursor};
        t[i++] = {&n_lavis_viewport_detailstr_overview_vp_rect, Family::lavis_cursor};
        for (zor_node_rec* node : d23bs_show_control_nodes)
            t[i++] = {node, Family::d23bs_show};
        return t;
    }();
    return table;
}

const Foreign* entry_of(const zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    for (const Foreign& f : foreign())
        if (f.node == node && f.installed)
            return &f;
    return nullptr;
}

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D2con_structure_cursor_interface>(),
};

void preset(zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data)
{
    if (move != nullptr)
        *move = &win_cursor_crosshair;
    if (drag != nullptr)
        *drag = &win_cursor_rubber_line;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

bool shows_nothing_in_2d(const zor_node_rec* node)
{
    return node == &n_d23bs_angle_qotient_a || node == &n_d23bs_angle_qotient_r;
}

// The dialog's forms.
void show_control(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                  const Dbm_reason* reason)
{
    (void)d2con_foreign_show_dispatch(par, action, remove, viewport, reason);
}
void cursor_control(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                    GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                    void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    (void)d2con_foreign_cursor_dispatch(par, is_par, action, object, window, gc, move, drag, move_data, drag_data,
                                        start, reason);
}
static_assert(std::is_same_v<decltype(&show_control), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&cursor_control), dia_par_cursor_fn>);

}  // namespace

std::span<const Zor_interface_declaration> d2con_dispatch_interfaces() { return declarations; }

D2con_structure_cursor_interface* d2con_install_structure_cursor(D2con_structure_cursor_interface* cursor,
                                                                 const char* owner)
{
    return zor_interface_slot<D2con_structure_cursor_interface>().install(cursor, owner);
}

zor_boolean d2con_foreign_show_dispatch(Zor_par* par, Zor_action* action, zor_boolean remove,
                                        Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    const Foreign* f = entry_of(par != nullptr ? par->get_node() : nullptr);
    if (f == nullptr || f->family != Family::d23bs_show)
        return false;
    if (d23bs_show_link(par, action, remove, viewport, reason))
        return true;
    switch (d2con_vp_kind(viewport)) {
    case D2con_vp_kind::d2_viewport:
        if (!shows_nothing_in_2d(f->node))
            d23bs_par_feedback()(par, action, remove, viewport, reason);
        return true;
    case D2con_vp_kind::structure:
        return true;
    case D2con_vp_kind::none:
        break;
    }
    return false;
}

zor_boolean d2con_foreign_cursor_dispatch(Zor_par* par, zor_boolean is_par, Zor_action* action,
                                          Zor_object* object, Zor_window* window, GC gc,
                                          zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                                          void** move_data, void** drag_data, zor_boolean start,
                                          const Dbm_reason* reason)
{
    const Foreign* f = entry_of(par != nullptr ? par->get_node() : nullptr);
    if (f == nullptr || f->family == Family::d23bs_show)
        return false;
    const D2con_vp_kind kind = d2con_vp_kind_of_window(window);
    const auto owner = reinterpret_cast<dia_par_cursor_fn>(f->earlier);
    auto run_owner = [&] {
        if (owner != nullptr)
            owner(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason);
    };
    switch (f->family) {
    case Family::d23bs_cursor: {
        if (d23bs_cursor_link(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start,
                              reason))
            return true;
        if (kind == D2con_vp_kind::none)
            return false;
        if (f->node != &n_d23bs_view_center_c)
            preset(move, drag, move_data, drag_data);
        d23bs_get_cursor_handler()(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start,
                                   reason);
        return true;
    }
    case Family::basic_cursor:
    case Family::lavis_cursor: {
        if (zor_interface_slot<D2con_structure_cursor_interface>().get().cursor(
                par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason))
            return true;
        if (kind == D2con_vp_kind::d2_viewport) {
            preset(move, drag, move_data, drag_data);
            if (f->family == Family::basic_cursor)
                run_owner();
            return true;
        }
        // Outside the 2D viewport the owner's routine serves as before (the
        // structure view's own routine, once it has one, answered above).
        run_owner();
        return owner != nullptr && d23bs_is_basic_viewport(dynamic_cast<Zor_viewport_window*>(window));
    }
    case Family::d23bs_show:
        break;
    }
    return false;
}

void d2con_link_sub_applics()
{
    for (Foreign& f : foreign()) {
        if (f.installed)
            continue;
        const Zor_par_node_spec* own = dbm_par_spec(f.node);
        if (own == nullptr)
            continue;
        f.spec = *own;
        f.spec.show_control_par = f.spec.show_control_prop = nullptr;
        f.spec.cursor_control_par = f.spec.cursor_control_prop = nullptr;
        f.spec.draft_control_par = f.spec.draft_control_prop = nullptr;
        if (f.family == Family::d23bs_show) {
            f.earlier = own->show_control_par;
            f.spec.show_control_par = reinterpret_cast<zor_fref_par_control>(&show_control);
        } else {
            f.earlier = own->cursor_control_par;
            f.spec.cursor_control_par = reinterpret_cast<zor_fref_par_control>(&cursor_control);
        }
        f.node->special = &f.spec;
        f.installed = true;
    }
}

int d2con_sub_applic_count() { return foreign_count; }

bool d2con_serves_foreign_node(const zor_node_rec* node) { return entry_of(node) != nullptr; }

void d2con_dispatch_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    d2con_install_own_par_controls();
    d2con_install_graphinst_controls();
    d2con_link_sub_applics();
    d2con_install_command_controls();
}
