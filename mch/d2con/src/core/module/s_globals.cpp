// The module's process-wide state: the type lists that other code asks
// for and the length hook.

#include "d2con_core/s_globals.h"
#include "d2con_core/o_object.h"

#include "d23bs_schema/d23bs_nodes_tree.h"
#include "d23bs_values/v_len_rec.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_core/o_length.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <algorithm>

namespace {

// Appends a node unless it is null or already in the list, so registering a type twice leaves one
// entry and the order of first registration is kept. The search is linear.
void append_once(d2con_node_list& list, zor_node_rec* node)
{
    if (node != nullptr && std::find(list.begin(), list.end(), node) == list.end())
        list.push_back(node);
}

}  // namespace

// Constant initialisation makes this object ready before any dynamic initialiser runs, whatever
// the order of the translation units.
constinit globals_d2con d2con_globals_instance;

void globals_d2con::set_link_flags(bool mokra_slave, bool mkm, bool mkm_slave)
{
    mokra_slave_flag = mokra_slave;
    mkm_flag = mkm;
    mkm_slave_flag = mkm_slave;
}

// A null hook is stored as an empty function, so after this call link_leave can be called without
// a test.
void globals_d2con::set_link_leave_hook(void (*hook)())
{
    link_leave = hook != nullptr ? hook : [] {};
}

// The caller gets a reference to the one static flag, so it both reads and switches the setting
// through this call. The flag starts as false.
bool& d2con_3d_link_on()
{
    static bool on = false;
    return on;
}

// Registrations for this list have to come after globals_d2con_init_type_lists, which clears it;
// the same holds for the geometry, world and drawable lists. The extra, color, redraw and copy
// lists are not touched there.
void globals_d2con_register_redefinable_type(zor_node_rec* node)
{
    append_once(glob_globals_d2con().redefinable_types, node);
}
void globals_d2con_register_geometry_type(zor_node_rec* node)
{
    append_once(glob_globals_d2con().geometry_types, node);
}
void globals_d2con_register_world_type(zor_node_rec* node)
{
    append_once(glob_globals_d2con().world_types, node);
}
void globals_d2con_register_extra_type(zor_node_rec* node)
{
    append_once(glob_globals_d2con().extra_types, node);
}
void globals_d2con_register_drawable_type(zor_node_rec* node)
{
    append_once(glob_globals_d2con().drawable_types, node);
}

void globals_d2con_add_color_type(zor_node_rec* node) { append_once(glob_globals_d2con().color_types, node); }
void globals_d2con_add_redraw_type(zor_node_rec* node) { append_once(glob_globals_d2con().redraw_types, node); }
void globals_d2con_add_copy_type(zor_node_rec* node) { append_once(glob_globals_d2con().copy_types, node); }

// Fills the lists from fixed sets of nodes. Clearing each list first lets a second run give the
// same result instead of keeping old entries.
void globals_d2con_init_type_lists()
{
    globals_d2con& g = glob_globals_d2con();
    g.length_value = &globals_d2con_length_value;
    g.draw_words[0] = g.draw_words[1] = 0;
    g.drawable_types.clear();
    for (zor_node_rec* node : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                               &n_d2con_spline, &n_d2con_graphinst, &n_d2con_bitmap})
        append_once(g.drawable_types, node);
    g.sketch_actions.clear();
    for (zor_node_rec* node : {&n_d2con_contour_sketch, &n_d2con_contour_tracing, &n_d2con_plane_sketch,
                               &n_d2con_plane_tracing, &n_d2con_macro_flute, &n_d2con_line_sketch,
                               &n_d2con_circle_sketch, &n_d2con_bitmap_load})
        append_once(g.sketch_actions, node);
    g.world_types.clear();
    for (zor_node_rec* node : {&n_d2con_world, &n_d2con_variable})
        append_once(g.world_types, node);
    g.geometry_types.clear();
    // Wider than the drawable list by vector, world, variable and the basic user type, but without
    // the bitmap.
    for (zor_node_rec* node : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                               &n_d2con_spline, &n_d2con_vector, &n_d2con_world, &n_d2con_variable,
                               &n_d2con_graphinst, &n_basic_user})
        append_once(g.geometry_types, node);
    g.redefinable_types.clear();
    for (zor_node_rec* node : {&n_d2con_point, &n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_spline,
                               &n_d2con_vector, &n_d2con_plane, &n_d2con_contour, &n_d2con_world,
                               &n_d2con_variable, &n_d2con_graphinst, &n_basic_user, &n_basic_group})
        append_once(g.redefinable_types, node);
    // Has to follow the filling of drawable_types, because this list holds the drawable types of
    // the application that are missing there. The line node, for example, is already in
    // drawable_types and is skipped here.
    g.other_drawable_types.clear();
    for (zor_node_rec* node = cdl_get_objects_of_application(&n_d2con); node != nullptr; node = node->right)
        if ((node->codeset & att_object_drawable) != 0 &&
            std::find(g.drawable_types.begin(), g.drawable_types.end(), node) == g.drawable_types.end())
            append_once(g.other_drawable_types, node);
}

// Installed as the length_value hook. An object that the cast does not accept as a length yields
// 0.0, so a caller cannot tell it from a length of zero.
double globals_d2con_length_value(Zor_object* length)
{
    auto* typed = d2con_object_cast<D23bs_length>(length);
    return typed != nullptr ? typed->record()->get_value() : 0.0;
}
