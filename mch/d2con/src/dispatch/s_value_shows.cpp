// The registration of the show routines of the offsets', the mass
// properties', the shape macros', the chamfers' and the circle cut's values
// on their parameters.

#include "d2con_dispatch/s_value_shows.h"

#include "d2con_dispatch/d2con_dispatch.h"

#include "d2con_core/s_chamfer_show.h"
#include "d2con_core/s_cut_angles_show.h"
#include "d2con_core/s_massprops_show.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "dialog/dia_show.h"

#include <type_traits>

// The asserts compare whole function types, return type included, with the dialog's form for
// showing a parameter. A show routine whose signature drifts from that form therefore stops the
// build here.
static_assert(std::is_same_v<decltype(&d2con_massprops_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_chamfer_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_cut_angles_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_arc_on_circle_angles_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_macro_rectangle_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_macro_slot_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_macro_multicorner_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_macro_flute_show), dia_show_control_par_fn>);

// Gives each value parameter its show routine by running one table through
// d2con_set_show_par_handler, so the other handlers of these nodes stay as they were.
void d2con_install_value_shows()
{
    // One row binds one parameter node to one routine. The node is held by address, because the
    // handlers are set on the schema's own record.
    struct Shown {
        zor_node_rec* node;
        D2con_show_par_handler show;
    };
    // Parameters of one figure share a routine: all twelve chamfer and fase rows lead to
    // d2con_chamfer_show, and the three contour radii to d2con_contour_radius_show. Rows are
    // applied in order, so for a node entered twice the later row would win.
    const Shown shown[] = {
        {&n_d2con_contour_parallel_le, d2con_contour_parallel_le_show},
        {&n_d2con_contour_parallel_r, d2con_contour_radius_show},
        {&n_d2con_contour_parallel_rin, d2con_contour_radius_show},
        {&n_d2con_contour_rounded_l, d2con_contour_radius_show},
        {&n_d2con_variable_massprops_depth, d2con_massprops_show},
        {&n_d2con_variable_massprops_scale, d2con_massprops_show},
        {&n_d2con_variable_massprops_density, d2con_massprops_show},
        {&n_d2con_macro_rectangle_l1, d2con_macro_rectangle_show},
        {&n_d2con_macro_rectangle_l2, d2con_macro_rectangle_show},
        {&n_d2con_macro_rectangle_a, d2con_macro_rectangle_show},
        {&n_d2con_macro_rectangle_r, d2con_macro_rectangle_show},
        {&n_d2con_macro_slot_a, d2con_macro_slot_show},
        {&n_d2con_macro_slot_l1, d2con_macro_slot_show},
        {&n_d2con_macro_slot_l2, d2con_macro_slot_show},
        {&n_d2con_macro_multicorner_nc, d2con_macro_multicorner_show},
        {&n_d2con_macro_multicorner_an, d2con_macro_multicorner_show},
        {&n_d2con_macro_multicorner_r, d2con_macro_multicorner_show},
        {&n_d2con_macro_flute_z, d2con_macro_flute_show},
        {&n_d2con_macro_flute_r, d2con_macro_flute_show},
        {&n_d2con_macro_flute_an, d2con_macro_flute_show},
        {&n_d2con_macro_flute_b, d2con_macro_flute_show},
        {&n_d2con_macro_flute_d, d2con_macro_flute_show},
        {&n_d2con_line_chamfer_r, d2con_chamfer_show},
        {&n_d2con_line_chamfer_p2_p, d2con_chamfer_show},
        {&n_d2con_line_chamfer_p2_l, d2con_chamfer_show},
        {&n_d2con_line_chamfer_p2_a, d2con_chamfer_show},
        {&n_d2con_line_fase_le, d2con_chamfer_show},
        {&n_d2con_line_fase_p2_p, d2con_chamfer_show},
        {&n_d2con_line_fase_p2_l, d2con_chamfer_show},
        {&n_d2con_line_fase_p2_a, d2con_chamfer_show},
        {&n_d2con_fase_fase_r, d2con_chamfer_show},
        {&n_d2con_fase_fase_p2_p, d2con_chamfer_show},
        {&n_d2con_fase_fase_p2_l, d2con_chamfer_show},
        {&n_d2con_fase_fase_p2_a, d2con_chamfer_show},
        {&n_d2con_circle_cutonangles_start, d2con_cut_angles_show},
        {&n_d2con_circle_cutonangles_sector, d2con_cut_angles_show},
        {&n_d2con_circle_arconcirang_start, d2con_arc_on_circle_angles_show},
        {&n_d2con_circle_arconcirang_sector, d2con_arc_on_circle_angles_show},
    };
    for (const Shown& s : shown)
        d2con_set_show_par_handler(s.node, s.show);
    // Comes after the table, so a show routine that this call sets on a node listed above would
    // replace the table's.
    d2con_install_param_shows();
}

// Changes the show routine of a node and keeps its other handlers. The setter exchanges the whole
// record and hands back the previous one, so the old handlers are fetched by putting an empty
// record in their place.
void d2con_set_show_par_handler(zor_node_rec* node, D2con_show_par_handler show)
{
    // From here until the second call the node carries empty handlers, so nothing that dispatches
    // on this node may run in between.
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.show_par = show;
    // The record returned here is just the empty one put in above, so it is dropped.
    d2con_set_par_handlers(node, handlers);
}
