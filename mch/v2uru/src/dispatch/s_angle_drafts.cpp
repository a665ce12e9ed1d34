// The position drafts of the angle, arc, radius and diameter commands:
// while the pointer moves, the dimension line goes through it (a distance
// from the intersection, the centre or the circle; for the diameter also
// its direction), and for two lines the quadrant about their intersection
// that holds the pointer chooses the rays until they are chosen.

#include "s_command_routines.h"

#include "v2uru_core/a_angle_dimensions.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_core/s_pick_position.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

namespace {

// The action carries flag bit 16 while the dialog tries its solutions.
constexpr uint32_t flag_trying = 0x10000;

// Common part of the five draft routines below; the command decides the reference element, the
// calculation and the extra steps. Every early return comes before the position is opened for
// writing, so a pointer place that can't be used leaves the last position standing.
void position_draft(V2uru_angle_command command, Zor_par* par, Zor_action* action, zor_viewport_coord* second,
                    zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, second, changed);
    if (viewport == nullptr)
        return;
    // The parameter must already hold a position object. The draft changes that object in place
    // and doesn't create one.
    auto* position = dynamic_cast<V2uru_posmeas*>(par->get_object());
    Zor_object* element = v2uru_angle_reference_element(action, command);
    const g2d_drawable* drawable = d2con_object_query_drawable(element);
    if (position == nullptr || element == nullptr || drawable == nullptr)
        return;
    // The order of the two conversions matters. The pointer is first brought from the view into
    // the world of the reference element's drawable, and only that world point can then be freed
    // of the element's manipulation for the calculation that follows.
    GDGVector at = d2con_view_to_world(v2uru_draft_view_point(viewport, *second), drawable->world);
    at = v2uru_unmanipulated_cursor(action, element, at);
    double distance = 0.0, angle = 0.0;
    // False means that no distance or angle results from this point, so neither the position nor
    // the choice of rays is touched.
    if (!v2uru_angle_position_from_point(action, command, at, &distance, &angle))
        return;
    // The key connects access_val with update_val. The record may be written only between the two
    // calls, and each access needs its update.
    Zor_key key;
    V2uru_posmeas_rec* p = position->access_val(key);
    p->set_distance(distance);
    // Only the diameter command takes its direction from the pointer. For the other four the
    // calculated angle is ignored and the record keeps the one it has.
    if (command == V2uru_angle_command::diamofcircle)
        p->set_angle(angle);
    position->update_val(key, false);

    if (command == V2uru_angle_command::angle2lines) {
        Zor_par* sel = action->find_par(&n_v2uru_measure_angle2line_sel);
        // The rays follow the pointer as long as the user hasn't chosen them. Once the parameter
        // is set they stay fixed, except while the dialog tries its solutions: then the flag
        // allows them to change again.
        if (sel != nullptr && (!sel->is_set() || action->get_flag(flag_trying))) {
            // The pointer chooses the quadrant, whatever the picks and the
            // order of the lines.
            Zor_key sel_key;
            // The same corrected point serves the distance and the quadrant, so the chosen rays
            // match the place where the dimension line is drawn.
            v2uru_angle2lines_rays_about(action, dynamic_cast<D2con_doubleboolean*>(sel->access_value(sel_key)), at);
            sel->update_value(sel_key);
        }
    }
    // Reached only after the position has been updated, so the change is not announced for a draft
    // that gave up earlier.
    v2uru_draft_changed(par, changed_nodes, changed);
}

}  // namespace

// The first coordinate is part of the prescribed signature and is not needed, since the draft
// depends on the current pointer place alone. The same holds for the four routines below.
void measure_angle2lines_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                       zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                       zor_boolean* changed)
{
    position_draft(V2uru_angle_command::angle2lines, par, action, second, changed_nodes, changed);
}

void measure_arclength_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    position_draft(V2uru_angle_command::arclength, par, action, second, changed_nodes, changed);
}

void measure_anglesector_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                       zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                       zor_boolean* changed)
{
    position_draft(V2uru_angle_command::anglesector, par, action, second, changed_nodes, changed);
}

void measure_radiusofsect_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed)
{
    position_draft(V2uru_angle_command::radiusofsect, par, action, second, changed_nodes, changed);
}

// The one command here for which position_draft stores the angle as well as the distance.
void measure_diamofcircle_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed)
{
    position_draft(V2uru_angle_command::diamofcircle, par, action, second, changed_nodes, changed);
}

// These checks tie the five routines to the handler type used for drafts. If a parameter is
// changed in one of them, compilation stops here and names the routine concerned.
static_assert(std::is_same_v<decltype(&measure_angle2lines_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_arclength_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_anglesector_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_radiusofsect_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_diamofcircle_pos_draft_par), dia_draft_control_par_fn>);
