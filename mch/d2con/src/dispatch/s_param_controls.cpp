// The registration of the parameters' value shows (d2con_core/s_param_shows.h)
// and of the z level's draft: every show and draft control that the
// schema's control table gives a parameter or property has its routine
// (the dispatch tests check the table against what is registered).

#include "d2con_dispatch/s_value_shows.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_dispatch/s_draft_controls.h"

#include "d2con_core/s_param_shows.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

// Binds parameter and property nodes to the routines that show their values, and supplies the
// draft routine that takes over a z level from under the cursor. The installer walks two fixed
// tables: the first gives parameters their show routine, the second gives the z properties a show
// routine and, where marked, the draft. The second pass reads a node's present handlers, changes
// them and writes them back, so it has to run after any registration that replaces a node's whole
// set. The assertions tie the routines to the dialog's function types.
static_assert(std::is_same_v<decltype(&d2con_fetch_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_fetch_show_prop), dia_show_control_prop_fn>);
static_assert(std::is_same_v<decltype(&d2con_z_label_show_prop), dia_show_control_prop_fn>);

// Draft handler of the z properties. The object and the first coordinate are ignored: the level is
// looked for at the second coordinate, and d2con_take_z_at_cursor decides whether the input
// succeeded. In all other cases ok ends up false.
void d2con_draft_z_prop(Zor_par* par, Zor_object*, zor_viewport_coord*, zor_viewport_coord* second,
                        zor_node_list_rec** changed, zor_boolean* ok)
{
    // Without a place for the answer nothing is taken over at all, so a caller that passes null
    // cannot cause a change it does not hear of.
    if (ok == nullptr)
        return;
    *ok = false;
    // The window is taken from the second coordinate, although d2con_draft_prop_dispatch has
    // tested that of the first. The two need not be the same window, so the test has to be made
    // again here.
    auto* viewport = second != nullptr ? static_cast<Zor_viewport_window*>(second->viewport) : nullptr;
    // The null tests must stay in front, as is_a is called through viewport and second is
    // dereferenced in the call below; a non-null viewport implies that second is not null. The
    // type test is narrower than the dispatcher's, which accepts two viewport types: here only
    // D2con_d2_viewport passes.
    if (par != nullptr && viewport != nullptr && viewport->is_a("D2con_d2_viewport"))
        *ok = d2con_take_z_at_cursor(par, *second, changed);
}

// Checked here because the handler is stored below as draft_prop and is later called with the
// dialog's draft arguments.
static_assert(std::is_same_v<decltype(&d2con_draft_z_prop), dia_draft_control_prop_fn>);

// Registers handlers only and does not touch the parameter specs; the calls reach these handlers
// once the dispatch controls are installed in the specs. A second run leaves the z properties with
// the same handlers as the first.
void d2con_install_param_shows()
{
    // One row of the parameter table: the node and the routine that shows its value.
    struct Shown {
        zor_node_rec* node;
        D2con_show_par_handler show;
    };
    // A new parameter needs one row here. No node occurs twice, so the order of the rows carries
    // no meaning and the groups serve the reader only. Properties do not belong here, as their
    // show routine has another signature; they go into the table of levels below.
    const Shown shown[] = {
        // Radii and the tangent's angle of the circles.
        {&n_d2con_circle_centerradiu_r, d2con_circle_radius_show},
        {&n_d2con_circle_tglineline_r, d2con_circle_radius_show},
        {&n_d2con_fase_round_r, d2con_circle_radius_show},
        {&n_d2con_circle_fillet_r, d2con_circle_radius_show},
        {&n_d2con_circle_linepoint_r, d2con_circle_radius_show},
        {&n_d2con_circle_circlepoint_r, d2con_circle_radius_show},
        {&n_d2con_circle_linecircle_r, d2con_circle_radius_show},
        {&n_d2con_circle_circlecircl_r, d2con_circle_radius_show},
        {&n_d2con_circle_tangent_p1tg, d2con_circle_tangent_angle_show},
        // Ellipses.
        {&n_d2con_ellips_pointlength_as_2, d2con_ellipse_value_show},
        {&n_d2con_ellips_angle2lengt_phi, d2con_ellipse_value_show},
        {&n_d2con_ellips_angle2lengt_as_1, d2con_ellipse_value_show},
        {&n_d2con_ellips_angle2lengt_as_2, d2con_ellipse_value_show},
        {&n_d2con_ellips_horprojcirc_r, d2con_fetch_show},
        {&n_d2con_ellips_vertprojcir_r, d2con_fetch_show},
        // Vectors.
        {&n_d2con_vector_lengthangle_a, d2con_vector_value_show},
        {&n_d2con_vector_lengthangle_l, d2con_vector_value_show},
        {&n_d2con_vector_rotator_a, d2con_vector_value_show},
        {&n_d2con_vector_transrotato_a, d2con_vector_value_show},
        {&n_d2con_vector_transmirlin_a, d2con_vector_value_show},
        // Variables.
        {&n_d2con_variable_oflength_scale, d2con_variable_value_show},
        {&n_d2con_variable_oflength_l, d2con_variable_value_show},
        {&n_d2con_variable_ofangle_scale, d2con_variable_value_show},
        {&n_d2con_variable_ofangle_r, d2con_variable_value_show},
        {&n_d2con_variable_real_scale, d2con_variable_value_show},
        {&n_d2con_variable_real_r, d2con_variable_value_show},
        {&n_d2con_variable_rule_scale, d2con_variable_value_show},
        {&n_d2con_variable_rule_args_argument_argwert_l, d2con_variable_value_show},
        {&n_d2con_variable_rule_args_argument_argwert_w, d2con_variable_value_show},
        // Splines and bitmaps.
        {&n_d2con_spline_cutonpoints_el1_le, d2con_spline_cut_length_show},
        {&n_d2con_spline_cutonpoints_el2_le, d2con_spline_cut_length_show},
        {&n_d2con_bitmap_load_width, d2con_bitmap_width_show},
        // The parameters that only read their object.
        {&n_d2con_point_relativex1y2_an, d2con_fetch_show},
        {&n_d2con_point_relative3d_dx, d2con_fetch_show},
        {&n_d2con_point_relative3d_dy, d2con_fetch_show},
        {&n_d2con_point_relative3d_dz, d2con_fetch_show},
        {&n_d2con_contour_sketch_z, d2con_fetch_show},
        {&n_d2con_contour_sketch_snapangle, d2con_fetch_show},
        {&n_d2con_contour_tracing_z, d2con_fetch_show},
        {&n_d2con_plane_ofelements_d, d2con_fetch_show},
        {&n_d2con_plane_ofelements_a, d2con_fetch_show},
        {&n_d2con_plane_onconstructi_d, d2con_fetch_show},
        {&n_d2con_plane_onconstructi_a, d2con_fetch_show},
        {&n_d2con_plane_ofcontour_d, d2con_fetch_show},
        {&n_d2con_plane_ofcontour_a, d2con_fetch_show},
        {&n_d2con_plane_circle_d, d2con_fetch_show},
        {&n_d2con_plane_circle_a, d2con_fetch_show},
        {&n_d2con_plane_sketch_z, d2con_fetch_show},
        {&n_d2con_plane_sketch_d, d2con_fetch_show},
        {&n_d2con_plane_sketch_a, d2con_fetch_show},
        {&n_d2con_plane_sketch_snapangle, d2con_fetch_show},
        {&n_d2con_plane_tracing_z, d2con_fetch_show},
        {&n_d2con_plane_tracing_d, d2con_fetch_show},
        {&n_d2con_plane_tracing_a, d2con_fetch_show},
        {&n_d2con_spline_interpol_degree, d2con_fetch_show},
        {&n_d2con_spline_interpol_list_breaks_tg, d2con_fetch_show},
        {&n_d2con_spline_interpol_list_breaks_rad, d2con_fetch_show},
        {&n_d2con_spline_controlpol_degree, d2con_fetch_show},
        {&n_d2con_spline_controlpol_list_control_weight, d2con_fetch_show},
        {&n_d2con_spline_approx_degree, d2con_fetch_show},
        {&n_d2con_spline_approx_tol, d2con_fetch_show},
        {&n_d2con_world_project_an, d2con_fetch_show},
        {&n_d2con_world_project_s, d2con_fetch_show},
        {&n_d2con_angle_reltoline_a, d2con_fetch_show},
        {&n_d2con_group_copy_n, d2con_fetch_show},
        {&n_d2con_multi_duplicate_n, d2con_fetch_show},
        {&n_d2con_graphinst_1vec_nx, d2con_fetch_show},
        {&n_d2con_graphinst_2vec_nx, d2con_fetch_show},
        {&n_d2con_graphinst_2vec_ny, d2con_fetch_show},
        {&n_d2con_graphinst_multivec_nx, d2con_fetch_show},
        {&n_d2con_graphinst_multivec_ny, d2con_fetch_show},
        {&n_d2con_graphinst_multivec_xy_star_xy_seq_xy_n, d2con_fetch_show},
        {&n_d2con_sel_in_gi_el_id, d2con_fetch_show},
        {&n_d2con_multi_rectanglehor_l1, d2con_fetch_show},
        {&n_d2con_multi_rectanglehor_l2, d2con_fetch_show},
        {&n_d2con_multi_rectangleang_a, d2con_fetch_show},
        {&n_d2con_multi_rectangleang_l1, d2con_fetch_show},
        {&n_d2con_multi_rectangleang_l2, d2con_fetch_show},
        {&n_d2con_multi_pocket_a, d2con_fetch_show},
        {&n_d2con_multi_pocket_l1, d2con_fetch_show},
        {&n_d2con_multi_pocket_l2, d2con_fetch_show},
        {&n_d2con_multi_pocket_r, d2con_fetch_show},
        {&n_d2con_multi_slot_a, d2con_fetch_show},
        {&n_d2con_multi_slot_l1, d2con_fetch_show},
        {&n_d2con_multi_slot_l2, d2con_fetch_show},
        {&n_d2con_optional_z_z, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p1_le, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p1_pr, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p1_an, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p2_le, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p2_pr, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_p2_an, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_wz, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_dx, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_dy, d2con_fetch_show},
        {&n_d2con_vector_on_curve_2D_scale, d2con_fetch_show},
    };
    // Hands over the show routine alone, whereas the loop over the levels below works on complete
    // handler sets.
    for (const Shown& s : shown)
        d2con_set_show_par_handler(s.node, s.show);

    // The z level of the elements: a label where the element shows it, and
    // the level of the element under the cursor taken over (not for
    // bitmaps, which take no z from others).
    struct Level {
        // The node of a property and not of a parameter, which is why the loop fills show_prop and
        // draft_prop rather than show_par and draft_par.
        zor_node_rec* node;
        D2con_show_prop_handler show;
        // Whether the draft routine is registered along with the show.
        bool drafted;
    };
    // Two choices are made per row, independently of each other. Planes, contours and bitmaps use
    // the fetching show instead of the label, yet planes and contours are still drafted:
    // n_d2con_plane_z gets d2con_fetch_show_prop together with d2con_draft_z_prop,
    // n_d2con_bitmap_z the show alone.
    const Level levels[] = {
        {&n_d2con_line_z, d2con_z_label_show_prop, true},      {&n_d2con_circle_z, d2con_z_label_show_prop, true},
        {&n_d2con_ellips_z, d2con_z_label_show_prop, true},    {&n_d2con_spline_z, d2con_z_label_show_prop, true},
        {&n_d2con_graphinst_z, d2con_z_label_show_prop, true}, {&n_d2con_plane_z, d2con_fetch_show_prop, true},
        {&n_d2con_contour_z, d2con_fetch_show_prop, true},     {&n_d2con_bitmap_z, d2con_fetch_show_prop, false},
    };
    for (const Level& l : levels) {
        // Storing an empty set is the way to get the present one back. It must be kept and
        // extended, since the setter replaces everything: if n_d2con_line_z already has a cursor
        // handler, this line returns it and leaves the table entry empty, the next lines add
        // show_prop and draft_prop, and the last call stores all three. Until then the node has no
        // handlers, so nothing may be dispatched for it in between.
        D2con_par_handlers handlers = d2con_set_par_handlers(l.node, D2con_par_handlers{});
        handlers.show_prop = l.show;
        // Without the mark draft_prop is left as it was and not cleared, so a draft handler
        // registered earlier for the bitmaps' level would stay in force.
        if (l.drafted)
            handlers.draft_prop = d2con_draft_z_prop;
        // Ends the exchange begun above; leaving it out would strip the node of all its handlers.
        // The returned set is the empty one stored a moment ago and can be dropped.
        d2con_set_par_handlers(l.node, handlers);
    }
}
