/*
 * Registers the module's record classes, one call per class, in a fixed order and only once. What
 * gets registered is left to each class; D2con_world_rec, for one, sets up its pool and its script
 * attributes.
 */
#include "d2con_values/s_register.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_bitmap_opt.h"
#include "d2con_values/v_bitmap_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_endcond_rec.h"
#include "d2con_values/v_gi_el_id_rec.h"
#include "d2con_values/v_globals_rec.h"
#include "d2con_values/v_graphinst_rec.h"
#include "d2con_values/v_id_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_massprops_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_plot_props_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_transform_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/v_vp_options_rec.h"

// Calls after the first return at once, so a user of the records may call this without knowing
// whether another already has.
void d2con_register_records()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so a register_class that led back here would return at once and
    // not start the list again.
    done = true;
    // In the order of the module's value nodes.
    D2con_point_rec::register_class();
    D2con_line_rec::register_class();
    D2con_cir_rec::register_class();
    D2con_ellips_rec::register_class();
    D2con_spline_rec::register_class();
    D2con_copy_rec::register_class();
    D2con_plane_rec::register_class();
    D2con_contour_rec::register_class();
    D2con_world_rec::register_class();
    D2con_node_vec::register_class();
    D2con_doubleboolean::register_class();
    D2con_id_rec::register_class();
    D2con_threeboolean::register_class();
    D2con_transform_rec::register_class();
    D2con_globals_rec::register_class();
    D2con_graphinst_rec::register_class();
    D2con_gi_el_id_rec::register_class();
    D2con_massprops_rec::register_class();
    D2con_vp_options_rec::register_class();
    D2con_plot_props_rec::register_class();
    D2con_sketch_props_rec::register_class();
    D2con_doubleint::register_class();
    D2con_bitmap_rec::register_class();
    D2con_bitmap_opt::register_class();
    D2con_var_rec::register_class();
    // A new record class needs its header above and a call in this list, at the place its value
    // node has in the order.
    D2con_endcond_rec::register_class();
}
