// The commands on a 2D viewport: its grid (distance, world, display and
// snapping) and its complete redraw; and the switch of a structure view
// between labels with and without the objects' further types. The viewport is the window of the
// selection given as "vp"; the work is the display side's.
//
// The dialog pre-fills the grid command with what the viewport has: the
// distance in the display unit (the stored millimetres times the unit's
// factor), so that accepting the proposal keeps the grid as it is; the
// entered distance is taken in the display unit and stored in millimetres.

#include "d2con_core/d2con_classes_actions_lavis.h"
#include "d2con_core/d2con_classes_actions_viewing.h"
#include "d2con_core/d2con_classes_actions_window.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_struct_info.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_lavis.h"
#include "d2con_schema/d2con_nodes_actions_viewing.h"
#include "d2con_schema/d2con_nodes_actions_window.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_values/s_settings.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

namespace {

// The smallest grid distance, in millimetres.
constexpr double smallest_grid = 0.001;

template <class T>
T* value_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<T*>(action->select_value_par(node, found));
}

Zor_viewport_window* window_of(const Zor_action* action, zor_node_rec* node)
{
    const auto* selection = value_par<Basic_selection_rec>(action, node);
    return selection != nullptr ? static_cast<Zor_viewport_window*>(selection->press.viewport) : nullptr;
}

bool dialog_grid(Zor_action* action, const Dbm_reason* reason, D2con_grid_state* state)
{
    return reason == &dbm_pre_or_post_for_dialog &&
           d2con_drawing().grid_state(window_of(action, &n_d2con_viewport_grid_vp), state);
}

// Changes the value of a value parameter through its key.
template <class T, class F>
void change_own_value(Zor_par* par, F change)
{
    if (par == nullptr)
        return;
    Zor_key key;
    if (auto* value = dynamic_cast<T*>(par->access_value(key)))
        change(*value);
    par->update_value(key);
}

template <class T, class F>
void change_value(Zor_action* action, zor_node_rec* node, F change)
{
    change_own_value<T>(action->find_par(node), change);
}

// The dialog proposes one of the viewport's grid settings.
void propose_flag(Zor_par* par, Zor_action* action, const Dbm_reason* reason, bool D2con_grid_state::*flag)
{
    D2con_grid_state grid;
    if (dialog_grid(action, reason, &grid))
        change_own_value<Basic_boolean>(par, [&](Basic_boolean& v) { v.data = grid.*flag; });
}

}  // namespace

void D2con_viewport_grid_d::INIT_VAL_PAR(Zor_action*)
{
    change_own_value<Basic_dreal>(this, [](Basic_dreal& v) { v.data = 5.0; });
}

void D2con_viewport_grid_d::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    D2con_grid_state grid;
    if (dialog_grid(action, reason, &grid) && grid.defined)
        change_own_value<Basic_dreal>(this, [&](Basic_dreal& v) { v.data = grid.distance * d23bs_current_unit_factor(); });
}

void D2con_viewport_grid_d::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    const double factor = d23bs_current_unit_factor();
    if (reason == &dbm_pre_or_post_for_kex || !is_set() || factor == 0)
        return;
    change_own_value<Basic_dreal>(this, [&](Basic_dreal& v) { v.data /= factor; });
}

void D2con_viewport_grid_grid_on::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    propose_flag(this, action, reason, &D2con_grid_state::shown);
}

void D2con_viewport_grid_snap_on::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    propose_flag(this, action, reason, &D2con_grid_state::gravity);
}

// Switching a defined grid off keeps its distance and world: the command
// needs nothing more.
void D2con_viewport_grid_grid_on::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    D2con_grid_state grid;
    const auto* on = dynamic_cast<const Basic_boolean*>(get_value());
    if (!is_set() || on == nullptr || on->data || !dialog_grid(action, reason, &grid) || !grid.defined)
        return;
    change_value<Basic_boolean>(action, &n_d2con_viewport_grid_snap_on, [](Basic_boolean& v) { v.data = false; });
    change_value<Basic_dreal>(action, &n_d2con_viewport_grid_d,
                              [&](Basic_dreal& v) { v.data = grid.distance * d23bs_current_unit_factor(); });
    if (grid.world != nullptr)
        action->store_object_par(grid.world, &n_d2con_viewport_grid_w);
}

void D2con_viewport_grid::EXECUTE(zor_boolean& ok)
{
    Zor_viewport_window* window = window_of(this, &n_d2con_viewport_grid_vp);
    const auto* grid_on = value_par<Basic_boolean>(this, &n_d2con_viewport_grid_grid_on);
    const auto* snap_on = value_par<Basic_boolean>(this, &n_d2con_viewport_grid_snap_on);
    const auto* distance = value_par<Basic_dreal>(this, &n_d2con_viewport_grid_d);
    Zor_object* world = select_obj_par(&n_d2con_viewport_grid_w);
    if (world != nullptr && !world->is_of_type(&n_d2con_world))
        world = nullptr;
    D2con_grid_state old;
    if (!ok || grid_on == nullptr || snap_on == nullptr || distance == nullptr ||
        !d2con_drawing().grid_state(window, &old)) {
        ok = false;
        mes_printf(" grid only in d2con viewport");
        return;
    }
    if (!(distance->data >= smallest_grid)) {
        ok = false;
        mes_report_error(d2con_application(), 27, 2, "Rasterdistance too small\nmust be at least 0,001 mm");
        return;
    }
    D2con_grid_state grid;
    grid.defined = true;
    grid.shown = grid_on->data;
    grid.gravity = snap_on->data;
    grid.world = world;
    grid.distance = distance->data;
    d2con_drawing().set_grid(window, grid);
}

zor_boolean D2con_view_redraw_vp::SKIP(Zor_action*)
{
    // Given with its first value: the dialog does not ask for it.
    Zor_key key;
    access_value(key);
    update_value(key);
    return true;
}

void D2con_view_redraw::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    if (Zor_viewport_window* window = window_of(this, &n_d2con_view_redraw_vp))
        d2con_drawing().redraw_completely(window);
}

void D2con_view_showtypes::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_viewport_window* window = window_of(this, &n_d2con_view_showtypes_vp);
    D2con_struct_info* info = window != nullptr ? d2con_drawing().structure_info(window) : nullptr;
    if (info == nullptr)
        return;
    // Mode 1 (name and type, set elsewhere) goes back to the name alone too.
    info->set_naming_mode(info->get_naming_mode() == 0 ? 2 : 0);
    d2con_drawing().rebuild_structure(window);
}
