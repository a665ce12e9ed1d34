// Drafts of world placements, angle cuts and mass-property scales (see
// s_draft_worlds.h).

#include "d2con_core/s_draft_worlds.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_schema/d2con_nodes_actions_world3d.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_nodelist.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>

namespace {

using namespace d2con_draft;

}  // namespace

namespace {

// The table serves two ends: it exempts these position nodes from the grid, and it is the list of
// nodes that d2con_draft_world_view_position accepts. A node added here changes both.
zor_node_rec* const view_positions[] = {&n_d2con_world_first_pos, &n_d2con_world_project_pos,
                                        &n_d2con_world_3d_first_pos, &n_d2con_world_firstrota_pos};

}  // namespace

// Answers by identity of the node's address. A node outside the table, null included, snaps.
bool d2con_draft_snaps_to_grid(const zor_node_rec* node)
{
    for (const zor_node_rec* n : view_positions)
        if (n == node)
            return false;
    return true;
}

// Writes the cursor into the position as it stands in view coordinates, without the step into a
// record's world that the other drafts take. The action must not be null; a node outside the
// table, or a parameter holding no coordinate object, writes nothing.
bool d2con_draft_world_view_position(Zor_action* action, const zor_node_rec* node, const GDGVector& view)
{
    if (d2con_draft_snaps_to_grid(node))
        return false;
    auto* pos = dynamic_cast<D23bs_wcoord*>(action->select_obj_par(const_cast<zor_node_rec*>(node)));
    if (pos == nullptr)
        return false;
    GDGVector at = view;
    // When other actions move the result, the cursor is carried back through them, so that the
    // position written is the one before those moves. The 3D first position is left out and keeps
    // the plain cursor. No reference is passed, as only the cursor needs carrying.
    if (Zor_object* result = manipulated_result(action); result != nullptr && node != &n_d2con_world_3d_first_pos)
        d2con_common_par_of(nullptr, result, nullptr, &at);
    Zor_key key;
    // The position lies in the plane, so a z in the cursor is dropped.
    pos->access_val(key)->set_coord(GDGVector(at.x, at.y, 0.0));
    pos->update_val(key, false);
    return true;
}

// The angle is the direction from the placed position to the cursor, both in view coordinates.
// With the position at (10, 10) and the cursor at (10, 30) the difference is (0, 20), a quarter
// turn.
bool d2con_draft_world_first_angle(Zor_action* action, const GDGVector& view)
{
    Zor_object* placed = evaluated(action, &n_d2con_world_firstrota_pos);
    const D23bs_coord_rec* at = zor_record_of<D23bs_wcoord>(placed);
    if (at == nullptr)
        return false;
    GDGVector q = at->get_coord();
    GDGVector c = view;
    // Position and cursor are carried back together; moving just one of them would falsify the
    // difference taken below.
    if (Zor_object* result = manipulated_result(action))
        d2con_common_par_of(placed, result, &q, &c);
    return store<D23bs_angle>(action->select_obj_par(&n_d2con_world_firstrota_an), GDGVectorAngleXY(c - q));
}

// The position becomes the cursor's offset from the base world's origin, measured along that
// world's own axes.
bool d2con_draft_world_relative(Zor_action* action, const GDGVector& point)
{
    Zor_object* w = evaluated(action, &n_d2con_world_relative_w);
    const D2con_world_rec* base = zor_record_of<D2con_world>(w);
    auto* pos = dynamic_cast<D23bs_wcoord*>(action->select_obj_par(&n_d2con_world_relative_pos));
    if (base == nullptr || pos == nullptr)
        return false;
    // This step leads into the world that the base itself lies in, where its origin is given. The
    // base's own scale and turn come off afterwards, in unscale_rotate_vector. For an unturned
    // base of scale 1 with its origin at (100, 50), a cursor at (120, 80) gives (20, 30).
    const GDGVector c = in_world(*base, point);
    GDGVector d;
    base->unscale_rotate_vector(c.x - base->origin.x, c.y - base->origin.y, &d.x, &d.y);
    Zor_key key;
    pos->access_val(key)->set_coord(GDGVector(d.x, d.y, 0.0));
    pos->update_val(key, false);
    return true;
}

// A world that shares one coordinate with its base has just the other one free: samex stores the
// offset in y, samey the one in x. A node other than the samex position is handled as samey.
bool d2con_draft_world_same(Zor_action* action, const zor_node_rec* node, const GDGVector& point)
{
    const bool samex = node == &n_d2con_world_samex_pos;
    Zor_object* w = evaluated(action, samex ? &n_d2con_world_samex_w : &n_d2con_world_samey_w);
    const D2con_world_rec* base = zor_record_of<D2con_world>(w);
    if (base == nullptr)
        return false;
    GDGVector origin = base->origin;
    GDGVector c = in_world(*base, point);
    GDGVector d;
    if (Zor_object* result = manipulated_result(action)) {
        d2con_common_par_of(w, result, &origin, &c);
        double offset = 0.0;
        // The turn that other actions give the result is taken off the base's angle before the
        // offset is split into axes: a base turned by 30 degrees and an offset of 10 leave 20.
        d2con_object_offset_dir(w, result, &offset);
        // Each axis keeps its own scale.
        d2con_draft_local_from_rotated(base->scale_x, base->scale_y, base->a - offset, c.x - origin.x,
                                       c.y - origin.y, &d.x, &d.y);
    } else {
        base->unscale_rotate_vector(c.x - origin.x, c.y - origin.y, &d.x, &d.y);
    }
    return store<D23bs_length>(action->select_obj_par(const_cast<zor_node_rec*>(node)), samex ? d.y : d.x);
}

// The rotation is the cursor's direction from the reference point, counted from the axes of the
// point's world and not from the view's. Both ends are first carried back through the actions that
// move the result.
bool d2con_draft_world_rotation(Zor_action* action, const GDGVector& point)
{
    Zor_object* reference = evaluated(action, &n_d2con_world_rota_scale_p);
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    if (p == nullptr)
        return false;
    GDGVector at = p->get_point();
    GDGVector c = in_world(*p, point);
    if (Zor_object* result = manipulated_result(action))
        d2con_common_par_of(reference, result, &at, &c);
    const GDGVector d = d2con_draft_relative(world_of(*p), at, c);
    return store<D23bs_angle>(action->select_obj_par(&n_d2con_world_rota_scale_r), GDGVectorAngleXY(d));
}

// Serves the angle nodes of the cut, which share one circle; the node decides which angle is
// written. The circle is evaluated with eval_until and this action, not with the plain eval behind
// evaluated().
bool d2con_draft_cut_angle(Zor_action* action, const zor_node_rec* node, const GDGVector& point)
{
    Zor_object* circle = action->select_obj_par(&n_d2con_circle_cutonangles_c);
    if (circle == nullptr || !circle->eval_until(action, nullptr, nullptr))
        return false;
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle);
    if (c == nullptr)
        return false;
    const GDGVector v = d2con_draft_relative(world_of(*c), c->center, in_world(*c, point));
    return store<D23bs_angle>(action->select_obj_par(const_cast<zor_node_rec*>(node)), GDGVectorAngleXY(v));
}

bool d2con_draft_massprops_scale(Zor_action* action, const GDGVector& point)
{
    const D2con_point_rec* p = zor_record_of<D2con_point>(evaluated(action, &n_d2con_variable_massprops_p));
    if (p == nullptr)
        return false;
    const world_2d_rec& w = world_of(*p);
    const GDGVector v = d2con_draft_relative(w, p->get_point(), in_world(*p, point));
    // A cursor level with the point would give a height of nearly zero, so the old scale stays and
    // the draft answers false. A cursor below the point passes and stores a negative value.
    if (std::fabs(v.y) <= 0.00001)
        return false;
    return store<D23bs_length>(action->select_obj_par(&n_d2con_variable_massprops_scale), v.y * w.scale);
}

// Needs both the line and the point. The cursor is taken into the line's world, while the scale
// comes from the point's world.
bool d2con_draft_old_length_on_line(Zor_action* action, const GDGVector& point)
{
    const D2con_line_rec* l = zor_record_of<D2con_line>(evaluated(action, &n_d2con_point_oldlengthonl_l));
    const D2con_point_rec* p = zor_record_of<D2con_point>(evaluated(action, &n_d2con_point_oldlengthonl_p));
    if (l == nullptr || p == nullptr)
        return false;
    Zor_par* sel = action->find_par(&n_d2con_point_oldlengthonl_sel);
    bool negate = false;
    // The selection is made anew when it is still unset or when the action carries the recompute
    // flag. A decision of false then turns the sign of the length.
    if (sel != nullptr && (!sel->is_set() || action->get_flag(d2con_draft_recompute_flag))) {
        sel->SELECT(action);
        const auto* decided = dynamic_cast<const Basic_boolean*>(sel->get_value());
        negate = decided != nullptr && !decided->data;
    }
    const double d = d2con_draft_length_on_line(*l, world_of(*p), p->get_point(), in_world(*l, point), negate);
    return store<D23bs_length>(action->select_obj_par(&n_d2con_point_oldlengthonl_le), d);
}

// Turns the cursor's offset from the bitmap's reference point into pixels. The dy node writes y
// alone; another node writes x and then tends y as its companion.
bool d2con_draft_bitmap_pixel(Zor_action* action, const zor_node_rec* node, const GDGVector& view,
                              zor_node_list_rec** changed)
{
    const D2con_bitmap_rec* b = zor_record_of<D2con_bitmap>(evaluated(action, &n_d2con_point_bitmap_bitmap));
    // Both sizes are divisors below, so a bitmap without extent is refused before anything is
    // written.
    if (b == nullptr || std::fabs(b->wmm) <= 0.00001 || std::fabs(b->hmm) <= 0.00001)
        return false;
    const GDGVector r = d2con_draft_relative(world_of(*b), b->ref, in_world(*b, view));
    // With a width of 800 pixels over a wmm of 200, an offset of 50 gives 800 * 50 / 200 = 200.
    const double x = b->width * r.x / b->wmm;
    const double y = b->height * r.y / b->hmm;
    if (node == &n_d2con_point_bitmap_dy)
        return store<D23bs_length>(action->select_obj_par(&n_d2con_point_bitmap_dy), y);
    if (!store<D23bs_length>(action->select_obj_par(&n_d2con_point_bitmap_dx), x))
        return false;
    // The relative point's rule: a y that another construction made stays.
    Zor_object* dy = action->select_obj_par(&n_d2con_point_bitmap_dy);
    // A missing y gets a new number object that already holds the value, and a free one is
    // overwritten.
    if (dy == nullptr) {
        if (Zor_par* par = action->find_par(&n_d2con_point_bitmap_dy))
            if (Zor_object* made = d23bs_create_number_object(&n_d23bs_length, action, 0, y, false, true))
                par->set_object(made);
    } else if (dy->get_is_created_by() == nullptr) {
        store<D23bs_length>(dy, y);
    }
    // The caller learns that dy is concerned besides the node it asked for, even where a
    // constructed y was kept. A null list means that it does not want to know.
    if (changed != nullptr)
        dbm_append_to_nodelist(changed, &n_d2con_point_bitmap_dy, true);
    return true;
}

// The width is the cursor's x offset from the insertion point, sign included. The y offset gives
// no size, just the side on which the height runs.
bool d2con_draft_bitmap_width(Zor_action* action, const GDGVector& view)
{
    const D2con_point_rec* p = zor_record_of<D2con_point>(evaluated(action, &n_d2con_bitmap_load_point));
    if (p == nullptr)
        return false;
    const GDGVector r = d2con_draft_relative(world_of(*p), p->get_point(), in_world(*p, view));
    if (!store<D23bs_length>(action->select_obj_par(&n_d2con_bitmap_load_width), r.x))
        return false;
    // Without a bitmap as result the width alone is stored, and the draft still answers true. A
    // cursor exactly level with the point counts as not positive.
    if (auto* image = dynamic_cast<D2con_bitmap*>(action->select_result())) {
        Zor_key key;
        image->access_geo(key)->options.height_positive = r.y > 0.0;
        image->update_geo(key, false);
    }
    return true;
}
