// Drafts of shape macro sizes and of the angle up to a line (see
// s_draft_macros.h).

#include "services/drafts/s_draft_macros.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_members.h"
#include "actions/trims/s_flute_crossing.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_values/s_hooks.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"

#include <cmath>

namespace {

using namespace d2con_draft;

// Names the two parameters that span a macro's own frame, its reference point and the angle of its
// axis. Slot and rectangle both go through frame_of with such a pair, so the geometry is written
// once; the objects behind the nodes are evaluated anew for each draft.
struct Macro {
    zor_node_rec* reference;
    zor_node_rec* angle;
};

// The reference point's record; none when it does not evaluate.
const D2con_point_rec* reference_of(Zor_action* action, zor_node_rec* node)
{
    return zor_record_of<D2con_point>(evaluated(action, node));
}

// Tries the parameter's object as a length and then as an angle, so one call serves sizes and
// directions alike. False means that neither type took the value.
bool store_drafted(Zor_action* action, const zor_node_rec* node, double value)
{
    Zor_object* target = action->select_obj_par(const_cast<zor_node_rec*>(node));
    return store<D23bs_length>(target, value) || store<D23bs_angle>(target, value);
}

// The offset of the cursor along and across the macro's angle (plus its
// world's turn), unscaled.
bool frame_of(Zor_action* action, const Macro& m, const GDGVector& point, double* along, double* across,
              const world_2d_rec** world)
{
    Zor_object* reference = evaluated(action, m.reference);
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(evaluated(action, m.angle));
    // The outputs stay untouched on this path, so a caller may read along, across and world only
    // after a true result.
    if (p == nullptr || a == nullptr)
        return false;
    *world = &world_of(*p);
    // The point is used where it stands now, so the axis must carry both the turn of its world and
    // the turn of the manipulation. With no manipulation, an angle of 30 degrees in a world turned
    // by 10 gives an axis at 40 degrees.
    const double theta = d2con_normalized_angle(a->get_value()) + (*world)->a + manipulation_turn(action, reference);
    d2con_draft_frame(theta, p->get_point(), in_world(*p, point), along, across);
    return true;
}

// The polar angle of the cursor seen from the reference point, both taken
// back to where the result stood before other actions moved it.
bool direction(Zor_action* action, zor_node_rec* reference, const zor_node_rec* node, const GDGVector& point)
{
    Zor_object* object = evaluated(action, reference);
    const D2con_point_rec* p = zor_record_of<D2con_point>(object);
    if (p == nullptr)
        return false;
    // Both positions are local copies because unmanipulate changes them in place, and the
    // evaluated record has to keep its point. They must be moved back together, or their
    // difference would mix two states.
    GDGVector position = p->get_point();
    GDGVector cursor = in_world(*p, point);
    unmanipulate(action, object, &position, &cursor);
    return store_drafted(action, node, GDGVectorAngleXY(d2con_draft_relative(world_of(*p), position, cursor)));
}

bool slot_length(Zor_action* action, const GDGVector& point)
{
    double along = 0.0, across = 0.0;
    const world_2d_rec* w = nullptr;
    if (!frame_of(action, Macro{&n_d2con_macro_slot_p, &n_d2con_macro_slot_a}, point, &along, &across, &w))
        return false;
    // The frame is measured in internal distances, while the parameter holds a size in the units
    // of the reference point's world.
    const double l = w->unscale_x(along);
    Zor_object* width = action->select_obj_par(&n_d2con_macro_slot_l2);
    const D23bs_len_rec* g_rec = zor_record_of<D23bs_length>(width);
    // A slot without an evaluated width counts as width 0, which makes the half-width correction
    // below vanish.
    double g = g_rec != nullptr ? g_rec->get_value() : 0.0;
    // The width takes the sign of the length, so that the correction lengthens the slot on
    // whichever side the cursor is. With l = -40 and a width of 10, g becomes -10 and the centre
    // case gives -45, not -35.
    if ((l < 0.0) != (g < 0.0))
        g = -g;
    const zor_node_rec* pos = action->select_enum_par(&n_d2con_macro_slot_point_pos);
    // The position selector decides what the cursor distance means. For l = 40 and g = 10 the
    // centre position stores 45, the middle position 80, and any other or unset position 40.
    double value = l;
    if (pos == &n_d2con_point_pos_c_center)
        value = l + g / 2.0;
    else if (pos == &n_d2con_point_pos_middle)
        value = 2.0 * l;
    return store_drafted(action, &n_d2con_macro_slot_l1, value);
}

// The flute's depth and width: the cursor in the frame of the flute's axis
// at the point where the axis from p meets the element. The width is
// counted from the axis on one side, twice that with p in the middle.
bool flute_size(Zor_action* action, const zor_node_rec* node, const GDGVector& point, zor_node_list_rec** changed)
{
    const D2con_point_rec* p = reference_of(action, &n_d2con_macro_flute_p);
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(evaluated(action, &n_d2con_macro_flute_an));
    if (p == nullptr || a == nullptr)
        return false;
    const world_2d_rec& w = world_of(*p);
    const double theta = d2con_normalized_angle(a->get_value()) + w.a;
    const GDGVector dir(std::cos(theta), std::sin(theta), 0.0);
    GDGVector s;
    // Depth and width count from this crossing and not from p, so without a crossing there is no
    // origin and nothing is stored.
    if (!d2con_flute_crossing(action, p->get_point(), dir, &s))
        return false;
    double along = 0.0, across = 0.0;
    d2con_draft_frame(theta, s, in_world(*p, point), &along, &across);
    // Computed before the node is looked at, since it is the result when the depth is drafted and
    // the companion when the width is.
    const double depth = w.unscale_x(along);
    if (node == &n_d2con_macro_flute_d)
        return store_drafted(action, node, depth);
    // The side of the axis does not matter for the width: a cursor 6 units to either side gives 6,
    // or 12 with p in the middle.
    double width = std::fabs(w.unscale_x(across));
    if (action->select_enum_par(&n_d2con_macro_flute_flute_point_pos) == &n_d2con_flute_point_pos_middle)
        width *= 2.0;
    if (!store_drafted(action, node, width))
        return false;
    // The depth follows only after the width was stored. It goes through the companion rule, so a
    // depth that is already set stays unless the action recomputes.
    d2con_store_length_par(action, &n_d2con_macro_flute_d, depth, changed);
    return true;
}

}  // namespace

// Selects the draft by the identity of the node and returns false for a node that belongs to none
// of these macros. The list in changed receives companion sizes only, not the drafted node itself.
bool d2con_draft_macro(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                       zor_node_list_rec** changed)
{
    // Shared by the slot and rectangle cases below. The world pointer is set only by a successful
    // frame_of, so each use of it has to stand behind that test.
    double along = 0.0, across = 0.0;
    const world_2d_rec* w = nullptr;
    if (node == &n_d2con_macro_multicorner_r || node == &n_d2con_macro_multicorner_an) {
        const D2con_point_rec* centre = reference_of(action, &n_d2con_macro_multicorner_p);
        if (centre == nullptr)
            return false;
        // The multi-corner macro keeps internal distances.
        const double r = gdg_point_distance(centre->get_point(), in_world(*centre, point));
        if (node == &n_d2con_macro_multicorner_r)
            return store_drafted(action, node, r);
        // The angle has to be stored first; if that fails, the radius is left alone as well.
        if (!direction(action, &n_d2con_macro_multicorner_p, node, point))
            return false;
        d2con_store_length_par(action, &n_d2con_macro_multicorner_r, r, changed);
        return true;
    }
    // The angle is seen from p itself, unlike the flute's sizes, which start at the crossing with
    // the element.
    if (node == &n_d2con_macro_flute_an)
        return direction(action, &n_d2con_macro_flute_p, node, point);
    if (node == &n_d2con_macro_flute_b || node == &n_d2con_macro_flute_d)
        return flute_size(action, node, point, changed);
    if (node == &n_d2con_macro_slot_a)
        return direction(action, &n_d2con_macro_slot_p, node, point);
    if (node == &n_d2con_macro_rectangle_a)
        return direction(action, &n_d2con_macro_rectangle_p, node, point);
    if (node == &n_d2con_macro_slot_l1)
        return slot_length(action, point);
    // The slot's axis runs through the middle of its width, so the cursor marks half of it: 5
    // across gives 10. A cursor on the other side gives -10, a sign that slot_length later adapts
    // to the length.
    if (node == &n_d2con_macro_slot_l2)
        return frame_of(action, Macro{&n_d2con_macro_slot_p, &n_d2con_macro_slot_a}, point, &along, &across, &w) &&
               store_drafted(action, node, w->unscale_y(2.0 * across));
    const Macro rectangle{&n_d2con_macro_rectangle_p, &n_d2con_macro_rectangle_a};
    if (node == &n_d2con_macro_rectangle_l1) {
        if (!frame_of(action, rectangle, point, &along, &across, &w) ||
            !store_drafted(action, node, w->unscale_x(along)))
            return false;
        // One cursor position fixes both sides of the rectangle: 30 along and 20 across give l1 =
        // 30 and, if it may change, l2 = 20 in a world of scale 1. Drafting l2 leaves l1 as it is.
        d2con_store_length_par(action, &n_d2con_macro_rectangle_l2, w->unscale_x(across), changed);
        return true;
    }
    if (node == &n_d2con_macro_rectangle_l2)
        return frame_of(action, rectangle, point, &along, &across, &w) &&
               store_drafted(action, node, w->unscale_x(across));
    return false;
}

namespace {

// Carries the search through the untyped data pointer of the traversal. The viewport and point go
// in, best and line come out; the huge start distance lets the first accepted line win, and line
// stays null if none is accepted.
struct Nearest_line {
    Zor_viewport_window* viewport;
    GDGVector point;
    double best = 1e300;
    Zor_object* line = nullptr;
};

void visit_line(Zor_object* object, void* data)
{
    auto* search = static_cast<Nearest_line*>(data);
    const D2con_line_rec* l = zor_record_of<D2con_line>(object);
    if (l == nullptr || !object->valid_on() || object->deleted_on() || object->get_flag(0x10000u))
        return;
    if (search->viewport != nullptr && !d2con_hook_visible_in_viewport(object, search->viewport))
        return;
    // The cursor is taken into the world of each visited line before measuring, since the lines
    // need not share one. The last argument is true just for lines constructed as limited.
    const double d =
        l->distance_to_point(in_world(*l, search->point), l->constr_type == D2con_line_rec::is_limited);
    // The strict comparison keeps the line visited first when two are equally near.
    if (d < search->best) {
        search->best = d;
        search->line = object;
    }
}

}  // namespace

bool d2con_draft_angle_up_to_line(Zor_action* action, const GDGVector& point, Zor_viewport_window* viewport,
                                  zor_node_list_rec** changed)
{
    (void)changed;
    if (!direction(action, &n_d2con_line_angleuptoline_p, &n_d2con_line_angleuptoline_a, point))
        return false;
    Zor_par* target = action->find_par(&n_d2con_line_angleuptoline_l);
    Zor_basket_rec* model = dbm_get_active_basket();
    // The angle is already stored here, so leaving the target line alone still counts as success.
    // The recompute flag overrides a line that is already set, but not one that is set as an
    // optional for the active model.
    if (target == nullptr || model == nullptr || (target->is_set() && !action->get_flag(d2con_draft_recompute_flag)) ||
        dbm_optional_is_set_for_model(&n_d2con_line_angleuptoline_l, model))
        return true;
    Nearest_line search{viewport, point};
    model->traverse_by_type(&n_d2con_line, visit_line, &search);
    if (search.line == nullptr)
        return false;
    target->set_object(search.line);
    return true;
}
