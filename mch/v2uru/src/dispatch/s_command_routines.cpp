// The semantic routines shared by the dimension commands (see
// s_command_routines.h).

#include "s_command_routines.h"

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_wcoord.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_values/s_drawable.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <type_traits>

// Turns cursor positions into parameter values of the dimension commands and registers the
// handlers that do so. A draft first gets the 2D viewport from the cursor position, then the
// snapped view point, converts that into the coordinates of the dimension or its element, and
// writes the result into the parameter's object between access_val and update_val. It finishes by
// adding the parameter's node to the changed nodes and raising the changed flag; a draft that
// cannot go through leaves the flag false. The installer hangs show and draft handlers on the
// nodes separately, so one node can carry both. The assertions stop the build when a handler no
// longer has the form the dialog calls.
static_assert(std::is_same_v<decltype(&measure_silent_show_par), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_dm_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_angle3points_pos_draft_par), dia_draft_control_par_fn>);

Zor_viewport_window* v2uru_draft_viewport(zor_viewport_coord* position)
{
    // The cast itself checks nothing; the class test in the next statement decides whether the
    // pointer is handed out, so callers need only test for null.
    auto* viewport = position != nullptr ? static_cast<Zor_viewport_window*>(position->viewport) : nullptr;
    return viewport != nullptr && viewport->is_a("D2con_d2_viewport") ? viewport : nullptr;
}

// The result is still in view coordinates, so a caller that compares it with model points has to
// convert it first, as measure_angle3points_pos_draft_par does. The snap changes a pair of numbers
// in place, and z is always 0.
GDGVector v2uru_draft_view_point(Zor_viewport_window* viewport, const zor_viewport_coord& position)
{
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(position.x, position.y, &x, &y, &z, &dx, &dy, &dz);
    double at[2] = {x, y};
    d2con_snap_to_grid(viewport, at);
    return {at[0], at[1], 0.0};
}

// Two points 8 pixels apart are converted and their distance taken, so the tolerance follows the
// zoom: if those pixels span 0.5 in the model, it is 0.5. Neither point is snapped, since the grid
// would distort so short a distance.
double v2uru_draft_pick_tolerance(Zor_viewport_window* viewport, const zor_viewport_coord& position)
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(position.x, position.y, &x0, &y0, &z, &dx, &dy, &dz);
    viewport->viewport_to_world(position.x + 8.0, position.y, &x1, &y1, &z, &dx, &dy, &dz);
    // In a turned view a horizontal pixel step changes both x and y, so both differences count.
    return std::hypot(x1 - x0, y1 - y0);
}

// A viewport in return means that par, action and changed are all non-null, so the caller can use
// them without further tests. The flag is cleared before the other checks, so a draft that stops
// here reports no change.
Zor_viewport_window* v2uru_draft_begin(Zor_par* par, Zor_action* action, zor_viewport_coord* position,
                                       zor_boolean* changed)
{
    if (changed == nullptr)
        return nullptr;
    *changed = false;
    Zor_viewport_window* viewport = v2uru_draft_viewport(position);
    return par != nullptr && action != nullptr ? viewport : nullptr;
}

// To be called after the value is written, and only once v2uru_draft_begin has returned a
// viewport: par and changed are used unchecked. The node list is optional.
void v2uru_draft_changed(Zor_par* par, zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    if (changed_nodes != nullptr)
        dbm_append_to_nodelist(changed_nodes, par->get_node(), true);
    *changed = true;
}

void measure_silent_show_par(Zor_par* par, Zor_action*, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    // The object is looked up as the dialog would show it; nothing is drawn.
    if (par != nullptr)
        (void)par->get_object();
}

void measure_dm_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                          zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    if (changed == nullptr)
        return;
    *changed = false;
    Zor_viewport_window* viewport = v2uru_draft_viewport(second);
    // During the first execution the draft ends here, with the parameter untouched and the flag
    // false.
    if (par == nullptr || action == nullptr || viewport == nullptr || action->first_exec_on())
        return;
    auto* coordinate = dynamic_cast<D23bs_wcoord*>(par->get_object());
    GDGVector local;
    // The object's class is checked before the cursor is converted, and the record is opened only
    // when both succeed, so a failed conversion leaves the old displacement in place.
    if (coordinate == nullptr ||
        !v2uru_measure_preview_local(action, v2uru_draft_view_point(viewport, *second), &local))
        return;
    Zor_key key;
    coordinate->access_val(key)->set_coord(local);
    coordinate->update_val(key, false);
    if (changed_nodes != nullptr)
        dbm_append_to_nodelist(changed_nodes, par->get_node(), true);
    *changed = true;
}

void measure_angle3points_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed)
{
    if (changed == nullptr)
        return;
    *changed = false;
    Zor_viewport_window* viewport = v2uru_draft_viewport(second);
    if (par == nullptr || action == nullptr || viewport == nullptr)
        return;
    // The vertex has to be evaluated before its point is read below. The flag holds that outcome
    // for now and is taken back if one of the later conditions fails.
    Zor_object* vertex = action->select_obj_par(&n_v2uru_measure_angle3poin_p1);
    *changed = vertex != nullptr && vertex->eval();
    auto* position = dynamic_cast<V2uru_posmeas*>(par->get_object());
    const V2uru_measure_element e = v2uru_measure_element_of(vertex);
    const g2d_drawable* drawable = d2con_object_query_drawable(vertex);
    // Only a point element can serve as the vertex, because e.point is the centre from which the
    // distance is measured; the drawable is needed for its world.
    if (!*changed || position == nullptr || e.kind != V2uru_measure_element::type::point || drawable == nullptr) {
        *changed = false;
        return;
    }
    // The cursor is brought into the vertex's world first and then freed of manipulation, so that
    // it and e.point are in the same coordinates when they are subtracted.
    GDGVector at = d2con_view_to_world(v2uru_draft_view_point(viewport, *second), drawable->world);
    at = v2uru_unmanipulated_cursor(action, vertex, at);
    Zor_key key;
    // Only the distance is stored, not the direction: a vertex at (10, 10) and a cursor at (13,
    // 14) give 5.
    position->access_val(key)->set_distance(std::hypot(at.x - e.point.x, at.y - e.point.y));
    position->update_val(key, false);
    if (changed_nodes != nullptr)
        dbm_append_to_nodelist(changed_nodes, par->get_node(), true);
}

namespace {

// Replaces show_par alone: the set that the first call returns is changed in this one member and
// written back. Between the two calls the node holds an empty set.
void show_for(zor_node_rec* node, D2con_show_par_handler show)
{
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.show_par = show;
    d2con_set_par_handlers(node, handlers);
}

// The counterpart of show_for for draft_par; because each of them leaves the other's member as it
// was, they can be applied to one node in either order.
void draft_for(zor_node_rec* node, D2con_draft_par_handler draft)
{
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.draft_par = draft;
    d2con_set_par_handlers(node, handlers);
}

}  // namespace

void v2uru_install_command_routines()
{
    // Later calls return at once, so they cannot put these handlers back over ones set in the
    // meantime.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Several of these nodes, such as n_v2uru_measure_plc1plc2_pos, also get a draft handler
    // below. A node listed here only gets the silent show handler from this function.
    for (zor_node_rec* node :
         {&n_v2uru_measure_plc1plc2_pos, &n_v2uru_measure_wplc1plc2_pos, &n_v2uru_measure_chain_pos,
          &n_v2uru_measure_wchain_pos, &n_v2uru_measure_relative_pos, &n_v2uru_measure_wrelative_pos,
          &n_v2uru_measure_angle2line_pos, &n_v2uru_measure_arclength_pos, &n_v2uru_measure_anglesecto_pos,
          &n_v2uru_measure_angle3poin_pos, &n_v2uru_measure_radiusofse_pos, &n_v2uru_measure_diamofcirc_pos,
          &n_v2uru_measure_plc1plc2_projection, &n_v2uru_measure_wplc1plc2_projection, &n_v2uru_measure_chain_a,
          &n_v2uru_measure_wchain_a, &n_v2uru_measure_relative_a, &n_v2uru_measure_wrelative_a,
          &n_v2uru_measure_diamofcirc_a, &n_v2uru_measure_relative_len, &n_v2uru_measure_wrelative_len,
          &n_v2uru_measure_cotab_el_els_post, &n_v2uru_measure_witnessben_len1, &n_v2uru_measure_witnessben_angle,
          &n_v2uru_measure_witnessben_len2, &n_v2uru_measure_witnesscli_len1, &n_v2uru_measure_witnesscli_len2,
          &n_v2uru_inrect_textheight_height, &n_v2uru_inrect_changez_z, &n_v2uru_inrect_givename_scale,
          &n_v2uru_optional_textheigh_height, &n_v2uru_optional_balloon_baly, &n_v2uru_optional_balloon_balx})
        show_for(node, &measure_silent_show_par);
    // One routine serves all these commands, since it finds the parameter's object and the text
    // frame through par and action.
    for (zor_node_rec* node :
         {&n_v2uru_measure_plc1plc2_dm, &n_v2uru_measure_wplc1plc2_dm, &n_v2uru_measure_angle2line_dm,
          &n_v2uru_measure_arclength_dm, &n_v2uru_measure_anglesecto_dm, &n_v2uru_measure_angle3poin_dm,
          &n_v2uru_measure_radiusofse_dm, &n_v2uru_measure_diamofcirc_dm})
        draft_for(node, &measure_dm_draft_par);
    draft_for(&n_v2uru_measure_angle3poin_pos, &measure_angle3points_pos_draft_par);
    draft_for(&n_v2uru_measure_plc1plc2_pos, &measure_plc1plc2_pos_draft_par);
    draft_for(&n_v2uru_measure_wplc1plc2_pos, &measure_wplc1plc2_pos_draft_par);
    draft_for(&n_v2uru_measure_angle2line_pos, &measure_angle2lines_pos_draft_par);
    draft_for(&n_v2uru_measure_arclength_pos, &measure_arclength_pos_draft_par);
    draft_for(&n_v2uru_measure_anglesecto_pos, &measure_anglesector_pos_draft_par);
    draft_for(&n_v2uru_measure_radiusofse_pos, &measure_radiusofsect_pos_draft_par);
    draft_for(&n_v2uru_measure_diamofcirc_pos, &measure_diamofcircle_pos_draft_par);
    for (zor_node_rec* node : {&n_v2uru_measure_chain_pos, &n_v2uru_measure_wchain_pos, &n_v2uru_measure_relative_pos,
                               &n_v2uru_measure_wrelative_pos})
        draft_for(node, &measure_row_pos_draft_par);
    // The text displacements inside a row have a routine of their own, because the parameter there
    // belongs to one dimension among several.
    for (zor_node_rec* node : {&n_v2uru_measure_chain_pks_p_dm_dm, &n_v2uru_measure_wchain_pks_p_dm_dm,
                               &n_v2uru_measure_relative_pks_p_dm_dm, &n_v2uru_measure_wrelative_pks_p_dm_dm})
        draft_for(node, &measure_row_dm_draft_par);
    draft_for(&n_v2uru_measure_cotab_el_els_pos, &measure_cotab_pos_draft_par);
    draft_for(&n_v2uru_measure_cotab_origpos, &measure_cotab_origpos_draft_par);
}
