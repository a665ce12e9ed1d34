// The position drafts of the two distance commands: while the pointer
// moves, the dimension line goes through it (its direction by the
// projection, horizontal, vertical or aligned for the automatic one), and
// the side codes of picked circles are taken from the picks.

#include "s_command_routines.h"

#include "v2uru_core/a_plc1plc2.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_values/s_measure_data.h"

#include "d2con_core/s_pick_position.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

namespace {

// The action carries flag bit 16 while the dialog tries its solutions.
constexpr uint32_t flag_trying = 0x10000;

// Shared by both distance commands, which differ only in their node table. Everything is checked
// and calculated before the first store, so an early return leaves the position and the side codes
// as they were.
void position_draft(const V2uru_plc1plc2_nodes& nodes, Zor_par* par, Zor_action* action, zor_viewport_coord* second,
                    zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    // A viewport returned here is the only sign that the arguments can be used; par, action and
    // second are not tested again below.
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, second, changed);
    if (viewport == nullptr)
        return;
    auto* position = dynamic_cast<V2uru_posmeas*>(par->get_object());
    Zor_object* e1 = v2uru_plc1plc2_element(action, nodes.plc1);
    Zor_object* e2 = v2uru_plc1plc2_element(action, nodes.plc2);
    Zor_object* projection = action->select_obj_par(nodes.projection);
    // The projection may be absent and is passed on as it is. Both elements must evaluate before
    // their geometry is read.
    if (position == nullptr || e1 == nullptr || e2 == nullptr || !e1->eval() || !e2->eval())
        return;
    const g2d_drawable* drawable = d2con_object_query_drawable(e1);
    const world_2d_rec* w1 = drawable != nullptr ? d2con_world_record_of(drawable->world) : nullptr;
    const world_2d_rec* w = w1;
    // A command with a world parameter of its own measures in that world. If it is not chosen or
    // does not evaluate, w becomes null and the draft stops; it does not fall back on the first
    // element's world.
    if (nodes.world != nullptr) {
        Zor_object* world_object = action->select_obj_par(nodes.world);
        w = world_object != nullptr && world_object->eval() ? d2con_world_record_of(world_object) : nullptr;
    }
    // A non-null w1 also proves that the drawable exists, which the next step relies on.
    if (w1 == nullptr || w == nullptr)
        return;
    // The cursor point is formed in the first element's world, even when w is a different one.
    GDGVector at = d2con_view_to_world(v2uru_draft_view_point(viewport, *second), drawable->world);
    at = v2uru_unmanipulated_cursor(action, e1, at);
    v2uru_set_angle_globals(w->a);
    // The pick tolerance is a length in the view and is brought to the units of w, the world
    // handed to the calculation along with it.
    const double tolerance = w->unview_scale(v2uru_draft_pick_tolerance(viewport, *second));
    double distance = 0.0, angle = 0.0;
    v2uru_plc1plc2_auto_position(v2uru_measure_element_of(e1), v2uru_measure_element_of(e2), projection, *w, at,
                                 tolerance, &distance, &angle);
    // The distance is converted from the scale of w to that of the first element's world: 10 with
    // scales 1 for w and 2 for w1 is stored as 20. With one and the same world the scales cancel.
    distance = distance * w1->scale / w->scale;
    Zor_key key;
    V2uru_posmeas_rec* p = position->access_val(key);
    p->set_distance(distance);
    p->set_angle(angle);
    position->update_val(key, false);

    Zor_par* sel = action->find_par(nodes.sel);
    // Side codes that are already set are kept, except while the dialog tries its solutions, when
    // they are taken from the picks again at each call.
    if (sel != nullptr && (!sel->is_set() || action->get_flag(flag_trying))) {
        Zor_key sel_key;
        v2uru_plc1plc2_select_sides(action, nodes, sel->access_value(sel_key));
        sel->update_value(sel_key);
    }
    v2uru_draft_changed(par, changed_nodes, changed);
}

}  // namespace

void measure_plc1plc2_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                                    zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    position_draft(v2uru_plc1plc2_nodes(), par, action, second, changed_nodes, changed);
}

// Takes the same path as the draft above with the other node table; here too the first of the two
// coordinates is ignored.
void measure_wplc1plc2_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    position_draft(v2uru_wplc1plc2_nodes(), par, action, second, changed_nodes, changed);
}

// A signature that drifts from the dialog's draft type stops the build here.
static_assert(std::is_same_v<decltype(&measure_plc1plc2_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_wplc1plc2_pos_draft_par), dia_draft_control_par_fn>);
