// The drafts of the point, circle, line and corner parameters (see
// s_draft_members.h); the positions on elements are in s_draft_elements.cpp.

#include "d2con_core/s_draft_members.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "actions/trims/a_corner.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_curve_length.h"
#include "services/drafts/s_draft_circles.h"
#include "d2con_core/s_draft_elements.h"
#include "d2con_core/s_draft_geometry.h"
#include "services/drafts/s_draft_macros.h"
#include "services/drafts/s_draft_values.h"
#include "d2con_core/s_draft_worlds.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_schema/d2con_nodes_actions_world3d.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_boolean.h"
#include "gdglib/gdg_object.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <utility>

namespace {

using namespace d2con_draft;

// One draft request, passed unchanged to the table's functions so that they can share a signature.
// The list in changed may be null. The node may be null too, when only a value is computed, so
// code on the path of chamfer_second_value must not rely on it.
struct Draft {
    Zor_action* action;
    const zor_node_rec* node;
    GDGVector point;
    zor_node_list_rec** changed;
    Zor_viewport_window* viewport;
};

// With this flag on the action, companions, side selectors and second sizes that already hold a
// value are worked out again; without it they are kept.
bool recompute(const Zor_action* action)
{
    return action->get_flag(d2con_draft_recompute_flag);
}

// False both for a parameter the action does not have and for one that has no value yet; callers
// treat the two alike.
bool par_is_set(Zor_action* action, zor_node_rec* node)
{
    const Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_set();
}

// A null list means the caller does not want to know which companions were written, so the write
// itself goes on without it.
void note_changed(zor_node_list_rec** changed, zor_node_rec* node)
{
    if (changed != nullptr)
        dbm_append_to_nodelist(changed, node, true);
}

// The object of the parameter, evaluated; none otherwise.
template <class Object>
const typename Object::record_type* evaluated_record(Zor_action* action, zor_node_rec* node)
{
    return zor_record_of<Object>(evaluated(action, node));
}

// Writes the value into a length, angle or proportion object.
bool store_value(Zor_object* target, double value)
{
    // Each branch opens the record with access_val and closes it with update_val under the same
    // key; the two calls belong together, with the new value set in between.
    Zor_key key;
    if (auto* length = dynamic_cast<D23bs_length*>(target)) {
        length->access_val(key)->set_value(value);
        length->update_val(key, false);
    } else if (auto* angle = dynamic_cast<D23bs_angle*>(target)) {
        angle->access_val(key)->set_value(value);
        angle->update_val(key, false);
    } else if (auto* prop = dynamic_cast<D23bs_prop*>(target)) {
        prop->access_val(key)->set_value(value);
        prop->update_val(key, false);
    } else {
        // A null target ends up here as well, because dynamic_cast of a null pointer gives null.
        // Callers can therefore pass the result of select_obj_par without testing it.
        return false;
    }
    return true;
}

// The drafted parameter's own object receives the value.
bool store_drafted(const Draft& d, double value)
{
    return store_value(d.action->select_obj_par(const_cast<zor_node_rec*>(d.node)), value);
}

// A new value object of the type for the action's parameter.
void give_new_object(Zor_action* action, zor_node_rec* node, zor_node_rec* type, double value)
{
    Zor_par* par = action->find_par(node);
    if (par == nullptr)
        return;
    // The parameter is touched only once the new object exists, so a failed creation leaves it as
    // it was.
    if (Zor_object* made = d23bs_create_number_object(type, action, 0, value, false, true))
        par->set_object(made);
}

// Decides whether a draft may write a parameter next to the one being drafted. An unset one may be
// written; a set one only when the action recomputes; one set as an optional for the active model
// is left alone in both cases.
bool companion_may_change(Zor_action* action, zor_node_rec* node)
{
    return (!par_is_set(action, node) || recompute(action)) &&
           !dbm_optional_is_set_for_model(node, dbm_get_active_basket());
}

// A dy that another construction made keeps its value; its node still
// lands in the changed list.
void store_relative_companion(const Draft& d, zor_node_rec* node, double value)
{
    // Three cases: without an object a new length is made, a free-standing length is overwritten,
    // and one created by a construction is kept. Unlike the other companions this one does not ask
    // companion_may_change, so a free dy follows the cursor even when it was set before.
    Zor_object* dy = d.action->select_obj_par(node);
    if (dy == nullptr)
        give_new_object(d.action, node, &n_d23bs_length, value);
    else if (dy->get_is_created_by() == nullptr)
        store_value(dy, value);
    note_changed(d.changed, node);
}

// Any value other than middle or end reads as begin, including a selector that is not set at all.
D2con_reference_end reference_end(Zor_action* action, zor_node_rec* node)
{
    const zor_node_rec* field = action->select_enum_par(node);
    if (field == &n_d2con_bme_enu_middlev)
        return D2con_reference_end::middle;
    if (field == &n_d2con_bme_enu_endv)
        return D2con_reference_end::end;
    return D2con_reference_end::begin;
}

// The reference end is set to its begin unless the user fixed it, and read.
D2con_reference_end reference_end_of(const Draft& d, zor_node_rec* node)
{
    // The order matters: storing first lets an unset selector take its default, and reading
    // afterwards returns either that or the value that was kept. When the action recomputes, a
    // selector that was set goes back to begin too.
    d2con_store_enum_par(d.action, node, &n_d2con_bme_enu_beginv, d.changed);
    return reference_end(d.action, node);
}

// ---- points ---------------------------------------------------------------------------------

// The relative vector against the point of `node` (which must evaluate).
bool relative_to(const Draft& d, zor_node_rec* node, GDGVector* relative)
{
    Zor_object* reference = evaluated(d.action, node);
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    if (p == nullptr)
        return false;
    // Copies, since unmanipulate shifts them in place. Point and cursor must both go back to the
    // state before the manipulation, or the relative vector would contain the movement.
    GDGVector position = p->get_point();
    GDGVector point = in_world(*p, d.point);
    unmanipulate(d.action, reference, &position, &point);
    *relative = d2con_draft_relative(world_of(*p), position, point);
    return true;
}

// One cursor position gives both offsets: with the cursor at (30, 12) from p, dx becomes 30 and dy
// is offered 12. The companion is written only after dx was stored.
bool point_relative_dx(const Draft& d)
{
    GDGVector r;
    if (!relative_to(d, &n_d2con_point_relative_p, &r) || !store_drafted(d, r.x))
        return false;
    store_relative_companion(d, &n_d2con_point_relative_dy, r.y);
    return true;
}

// Stores just the x offset from the given reference point, without any companion.
bool relative_x(const Draft& d, zor_node_rec* reference)
{
    GDGVector r;
    return relative_to(d, reference, &r) && store_drafted(d, r.x);
}

// The counterpart for y. It also serves dy of the relative point, so drafting dy leaves dx alone
// although drafting dx writes both.
bool relative_y(const Draft& d, zor_node_rec* reference)
{
    GDGVector r;
    return relative_to(d, reference, &r) && store_drafted(d, r.y);
}

bool point_pool_an(const Draft& d)
{
    GDGVector r;
    // The record is needed beside the relative vector: the angle comes from the vector in the
    // world's axes, the distance from the two internal positions.
    const D2con_point_rec* p = evaluated_record<D2con_point>(d.action, &n_d2con_point_pool_p1);
    if (p == nullptr || !relative_to(d, &n_d2con_point_pool_p1, &r) || !store_drafted(d, GDGVectorAngleXY(r)))
        return false;
    // Measured internally first and then brought to the world's units. It is a companion, so a
    // length that is already set survives the drafting of the angle unless the action recomputes.
    const double distance = world_of(*p).unscale_x(gdg_point_distance(p->get_point(), in_world(*p, d.point)));
    d2con_store_length_par(d.action, &n_d2con_point_pool_le, distance, d.changed);
    return true;
}

// The length is the cursor's projection on the fixed direction, not its distance from p. With an
// angle of 0 and the cursor at (30, 40) from p, 30 is stored and the sideways 40 is dropped;
// behind p the value turns negative.
bool point_pool_le(const Draft& d)
{
    Zor_object* reference = evaluated(d.action, &n_d2con_point_pool_p1);
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    const D23bs_an_rec* an = evaluated_record<D23bs_angle>(d.action, &n_d2con_point_pool_an);
    if (p == nullptr || an == nullptr)
        return false;
    const world_2d_rec& w = world_of(*p);
    // The point is taken where it stands after a manipulation, so the direction has to include the
    // manipulation's turn as well as that of the world.
    const double theta = d2con_normalized_angle(an->get_value()) + w.a + manipulation_turn(d.action, reference);
    double along = 0.0, across = 0.0;
    d2con_draft_frame(theta, p->get_point(), in_world(*p, d.point), &along, &across);
    return store_drafted(d, w.unscale_x(along));
}

// ---- circles --------------------------------------------------------------------------------

bool circle_centre_radius(const Draft& d)
{
    // The cursor is a point on the circle, so its distance from the centre is the radius once the
    // scale of the centre's world is taken off.
    const D2con_point_rec* centre = evaluated_record<D2con_point>(d.action, &n_d2con_circle_centerradiu_p);
    if (centre == nullptr)
        return false;
    return store_drafted(d, world_of(*centre).unscale_x(gdg_point_distance(centre->get_point(), in_world(*centre, d.point))));
}

// ---- corners --------------------------------------------------------------------------------

struct Corner {
    zor_node_rec* l1;
    zor_node_rec* l2;
    // The selector holds two flags in one D2con_doubleboolean, one for each line of the corner.
    zor_node_rec* which;
};

// The corner's sides: the selector's flags, recomputed from the picks of
// both lines when it is not set or the action asks for it. `picked` tells
// whether a recomputation that was due found both picks.
struct Sides {
    bool flag1 = true;
    bool flag2 = true;
};

// Three outcomes: a set selector is returned as read with picked true, a missing pick returns the
// read flags with picked false, and otherwise the flags are new and are written back. Only a
// caller that cannot do with old flags has to look at picked.
Sides corner_sides(const Draft& d, const Corner& c, const D2con_line_rec& l1, const D2con_line_rec& l2,
                   bool* picked)
{
    // Read before any test, so that both early returns have flags to hand back.
    D2con_doubleboolean read;
    d2con_read_sides(d.action, c.which, read);
    Sides sides{read.flag1, read.flag2};
    *picked = true;
    if (par_is_set(d.action, c.which) && !recompute(d.action))
        return sides;
    GDGVector pick1, pick2;
    // Each pick is asked for in the world of its own line, because the lines may lie in different
    // worlds and the picks are compared with them next.
    if (!d2con_par_pick(d.action, {c.l1}, l1.world, pick1) || !d2con_par_pick(d.action, {c.l2}, l2.world, pick2)) {
        *picked = false;
        return sides;
    }
    d2con_draft_corner_sides(l1, l2, pick1, pick2, &sides.flag1, &sides.flag2);
    // The recomputed selector is kept, also when a later step fails.
    if (Zor_par* par = d.action->find_par(c.which); par != nullptr && par->get_value() != nullptr) {
        Zor_key key;
        // The flags are changed inside the value the parameter already holds. A value of another
        // type is left as it is, but the access is still closed with update_value under the same
        // key.
        if (auto* stored = dynamic_cast<D2con_doubleboolean*>(par->access_value(key))) {
            stored->flag1 = sides.flag1;
            stored->flag2 = sides.flag2;
        }
        par->update_value(key);
    }
    return sides;
}

bool fillet_radius(const Draft& d, const Corner& c)
{
    const D2con_line_rec* l1 = evaluated_record<D2con_line>(d.action, c.l1);
    const D2con_line_rec* l2 = evaluated_record<D2con_line>(d.action, c.l2);
    if (l1 == nullptr || l2 == nullptr)
        return false;
    // The result is not looked at here: without picks the radius is drafted with the flags the
    // selector already had.
    bool picked = false;
    const Sides sides = corner_sides(d, c, *l1, *l2, &picked);
    double r = 0.0;
    // Line, world and cursor are all taken in the world of the first line. The radius is written
    // only if the geometry found one, so a failure keeps the old radius.
    return d2con_draft_fillet_radius_at(*l1, *l2, sides.flag1, sides.flag2, world_of(*l1), in_world(*l1, d.point), &r) &&
           store_drafted(d, r);
}

// Describes one chamfer action by its nodes, so that the three actions in the table below share
// one set of functions. The second size can be given in three ways, and the object that is present
// tells which one applies.
struct Chamfer {
    Corner corner;
    zor_node_rec* first_leg;
    // The parameter that stands for the choice among the branches. It is the one checked as an
    // optional and reported as changed, not the single branch.
    zor_node_rec* alternative;
    // The order is relied on: the first entry must be the proportion because the default of 1 is
    // written there, and the search for a present size takes the first branch that holds an
    // object.
    zor_node_rec* branches[3];  // proportion, leg, angle
    D2con_chamfer_style style;
};

// The members table refers to these entries by index, so a new entry belongs at the end; inserting
// or reordering would tie drafted nodes to the wrong lines.
const Chamfer chamfers[] = {
    {{&n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, &n_d2con_line_chamfer_which},
     &n_d2con_line_chamfer_r,
     &n_d2con_line_chamfer_p2,
     {&n_d2con_line_chamfer_p2_p, &n_d2con_line_chamfer_p2_l, &n_d2con_line_chamfer_p2_a},
     D2con_chamfer_style::segment},
    {{&n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, &n_d2con_fase_fase_which},
     &n_d2con_fase_fase_r,
     &n_d2con_fase_fase_p2,
     {&n_d2con_fase_fase_p2_p, &n_d2con_fase_fase_p2_l, &n_d2con_fase_fase_p2_a},
     D2con_chamfer_style::segment},
    {{&n_d2con_line_fase_l1, &n_d2con_line_fase_l2, &n_d2con_line_fase_pos},
     &n_d2con_line_fase_le,
     &n_d2con_line_fase_p2,
     {&n_d2con_line_fase_p2_p, &n_d2con_line_fase_p2_l, &n_d2con_line_fase_p2_a},
     D2con_chamfer_style::on_line},
};

// The kind follows from the type of the object and not from its node. A null object gives other,
// since each cast then fails.
D2con_draft_kind kind_of(const Zor_object* value)
{
    if (dynamic_cast<const D23bs_length*>(value) != nullptr)
        return D2con_draft_kind::length;
    if (dynamic_cast<const D23bs_prop*>(value) != nullptr)
        return D2con_draft_kind::proportion;
    if (dynamic_cast<const D23bs_angle*>(value) != nullptr)
        return D2con_draft_kind::angle;
    return D2con_draft_kind::other;
}

// Tests the same three types as kind_of, so that the kind and the number given to the geometry
// belong together. Lengths are read through the globals function, angles are normalized, and
// anything else gives 0.
double value_of(Zor_object* value)
{
    if (zor_record_of<D23bs_length>(value) != nullptr)
        return globals_d2con_length_value(value);
    if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(value))
        return p->get_prop();
    if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        return d2con_normalized_angle(a->get_value());
    return 0.0;
}

// The second size for the drafted value object (its kind names the way).
bool chamfer_second_value(const Draft& d, const Chamfer& c, Zor_object* drafted, double* value)
{
    const D2con_line_rec* l1 = evaluated_record<D2con_line>(d.action, c.corner.l1);
    const D2con_line_rec* l2 = evaluated_record<D2con_line>(d.action, c.corner.l2);
    Zor_object* first_leg = evaluated(d.action, c.first_leg);
    // The second size can only be worked out against a known first leg, and the drafted object is
    // needed because its type decides what is computed.
    if (l1 == nullptr || l2 == nullptr || first_leg == nullptr || drafted == nullptr)
        return false;
    bool picked = false;
    // Without picks the stored flags still serve.
    const Sides sides = corner_sides(d, c.corner, *l1, *l2, &picked);
    // The leg is held in the units of the first line's world, while lines and cursor are in
    // internal distances, so it is scaled up before the geometry is asked.
    const double rho = world_of(*l1).scale_x_length(globals_d2con_length_value(first_leg));
    return d2con_draft_chamfer_second_at(c.style, *l1, *l2, sides.flag1, sides.flag2, rho, in_world(*l1, d.point),
                                         kind_of(drafted), value);
}

// The object the parameter holds both selects the kind of result and receives it. If this branch
// holds no object, null is passed on and the calculation refuses it.
bool chamfer_second_size(const Draft& d, const Chamfer& c)
{
    double value = 0.0;
    return chamfer_second_value(d, c, d.action->select_obj_par(const_cast<zor_node_rec*>(d.node)), &value) &&
           store_drafted(d, value);
}

// Unless the user fixed the second size, it becomes the proportion 1.
void second_size_proportion_one(const Draft& d, const Chamfer& c)
{
    // An object in any one of the branches counts as a choice already made. With a length of 5 in
    // the second branch and no recompute flag, nothing is written and the first leg is then worked
    // out against that 5.
    for (zor_node_rec* branch : c.branches)
        if (d.action->select_obj_par(branch) != nullptr && !recompute(d.action))
            return;
    if (dbm_optional_is_set_for_model(c.alternative, dbm_get_active_basket()))
        return;
    // The branch may not be directly among the action's parameters; then the alternative is asked
    // to resolve it. Without either there is nowhere to write, and the second size stays empty.
    Zor_par* par = d.action->find_par(c.branches[0]);
    if (par == nullptr)
        if (Zor_par* alternative = d.action->find_par(c.alternative))
            par = alternative->resolve(c.branches[0], d.action);
    if (par == nullptr)
        return;
    // An object already in place gets the new value and stays in the parameter; only an empty
    // parameter receives a newly made one.
    if (Zor_object* held = par->get_object())
        store_value(held, 1.0);
    else if (Zor_object* made = d23bs_create_number_object(&n_d23bs_prop, d.action, 0, 1.0, false, true))
        par->set_object(made);
    note_changed(d.changed, c.alternative);
}

bool chamfer_first_leg(const Draft& d, const Chamfer& c)
{
    const D2con_line_rec* l1 = evaluated_record<D2con_line>(d.action, c.corner.l1);
    const D2con_line_rec* l2 = evaluated_record<D2con_line>(d.action, c.corner.l2);
    if (l1 == nullptr || l2 == nullptr)
        return false;
    bool picked = false;
    const Sides sides = corner_sides(d, c.corner, *l1, *l2, &picked);
    // This must come before the search for a size below, which would otherwise find nothing on a
    // fresh action. It also comes before the test of the picks, so the proportion stays even when
    // the draft then fails.
    second_size_proportion_one(d, c);
    // Unlike the fillet and the second size, the first leg is not drafted with old flags when a
    // recomputation was due and a pick is missing.
    if (!picked)
        return false;
    Zor_object* size = nullptr;
    // Takes the first branch that holds an object, in the order proportion, leg, angle.
    for (zor_node_rec* branch : c.branches)
        if ((size = d.action->select_obj_par(branch)) != nullptr)
            break;
    double leg = 0.0;
    // The chain guards itself: the size is read only if there is one, and the leg is stored only
    // if the geometry gave a result. With a size of proportion 1, kind and value are passed as
    // proportion and 1.0.
    return size != nullptr &&
           d2con_draft_chamfer_first_at(*l1, *l2, sides.flag1, sides.flag2, kind_of(size), value_of(size),
                                        world_of(*l1).a, world_of(*l1), in_world(*l1, d.point), &leg) &&
           store_drafted(d, leg);
}

// ---- lines ----------------------------------------------------------------------------------

bool parallel_length(const Draft& d)
{
    const D2con_line_rec* l = evaluated_record<D2con_line>(d.action, &n_d2con_line_parallellengt_l);
    if (l == nullptr)
        return false;
    bool right = false;
    double value = d2con_draft_parallel_distance(*l, world_of(*l), in_world(*l, d.point), &right);
    // The side has to be settled before the sign: if it may change it becomes right, and the next
    // test reads what then stands there. A distance of 8 is stored as 8 for the right side and as
    // -8 for the left.
    d2con_store_enum_par(d.action, &n_d2con_line_parallellengt_b, &n_d2con_lineleftright_lineright, d.changed);
    if (d.action->select_enum_par(&n_d2con_line_parallellengt_b) == &n_d2con_lineleftright_lineleft)
        value = -value;
    return store_drafted(d, value);
}

// The counterpart of parallel_length: there the side is given and the length follows the cursor,
// here the length is kept and the side follows. It writes the enum directly, as this is the
// drafted parameter and not a companion.
bool parallel_side(const Draft& d)
{
    const D2con_line_rec* l = evaluated_record<D2con_line>(d.action, &n_d2con_line_parallellengt_l);
    Zor_par* par = d.action->find_par(d.node);
    if (l == nullptr || par == nullptr)
        return false;
    // Only the side is wanted here, so the distance is dropped.
    bool right = false;
    (void)d2con_draft_parallel_distance(*l, world_of(*l), in_world(*l, d.point), &right);
    // A negative length puts the parallel on the side opposite to the named one, so the name is
    // swapped to keep it with the cursor. With the cursor on the right and a length of -8 the side
    // becomes left, and -8 from left lies on the right. Without a length object nothing is
    // swapped.
    if (Zor_object* le = d.action->select_obj_par(&n_d2con_line_parallellengt_le);
        le != nullptr && world_of(*l).scale_x_length(globals_d2con_length_value(le)) < 0.0)
        right = !right;
    par->set_enum(right ? &n_d2con_lineleftright_lineright : &n_d2con_lineleftright_lineleft);
    return true;
}

bool perpendicular_length(const Draft& d)
{
    const D2con_point_rec* p = evaluated_record<D2con_point>(d.action, &n_d2con_line_perpendic_p);
    const D2con_line_rec* l = evaluated_record<D2con_line>(d.action, &n_d2con_line_perpendic_l);
    if (p == nullptr || l == nullptr)
        return false;
    // Settled before the length, because the same cursor gives a different length depending on
    // whether p is the begin, middle or end of the line.
    const D2con_reference_end end = reference_end_of(d, &n_d2con_line_perpendic_pos);
    return store_drafted(d, d2con_draft_perpendicular_length(p->get_point(), *l, world_of(*p), in_world(*p, d.point), end));
}

bool point_angle_length_l(const Draft& d)
{
    GDGVector r;
    // The direction is fixed by this angle, so without it the draft ends before the reference
    // selector is touched.
    const D23bs_an_rec* w = evaluated_record<D23bs_angle>(d.action, &n_d2con_line_pointalfaleng_w);
    if (w == nullptr || !relative_to(d, &n_d2con_line_pointalfaleng_p, &r))
        return false;
    const D2con_reference_end end = reference_end_of(d, &n_d2con_line_pointalfaleng_ref);
    // The relative vector is in the axes of the point's world, so the angle goes in without the
    // world's turn.
    return store_drafted(d, d2con_draft_length_along(r, d2con_normalized_angle(w->get_value()), end));
}

bool point_angle_length_w(const Draft& d)
{
    GDGVector r;
    if (!relative_to(d, &n_d2con_line_pointalfaleng_p, &r))
        return false;
    // Needed for the companion length below; the angle itself is that of the cursor seen from p
    // whichever end p is.
    const D2con_reference_end end = reference_end_of(d, &n_d2con_line_pointalfaleng_ref);
    if (!store_drafted(d, GDGVectorAngleXY(r)))
        return false;
    // With p in the middle the cursor shows only half of the line. A relative vector of (3, 4)
    // gives a length of 5, or 10 for the middle position.
    const double length = std::hypot(r.x, r.y) * (end == D2con_reference_end::middle ? 2.0 : 1.0);
    d2con_store_length_par(d.action, &n_d2con_line_pointalfaleng_l, length, d.changed);
    return true;
}

// Lists the nodes by which the two tangent actions differ, so that both can use the same
// functions. The circle node also serves to find the pick that chooses between the two tangents.
struct Tangent_line {
    zor_node_rec* circle;
    zor_node_rec* selector;
    zor_node_rec* end;     // none for the line without length
    zor_node_rec* length;  // likewise
};

// Which of the two tangents the selector takes: when it is not set or the
// action asks, the second when the circle's pick lies on or right of the
// directed line from the centre towards `towards`, else the first (also
// without a pick), and the selector keeps that; otherwise its value.
bool first_tangent(const Draft& d, const Tangent_line& t, const D2con_cir_rec& c, const GDGVector& centre,
                   const GDGVector& towards)
{
    Zor_par* selector = d.action->find_par(t.selector);
    // A set selector is followed without looking at the pick. If its value is not a boolean, the
    // first tangent is taken.
    if (selector != nullptr && selector->is_set() && !recompute(d.action)) {
        const auto* stored = dynamic_cast<const Basic_boolean*>(selector->get_value());
        return stored == nullptr || stored->data;
    }
    bool first = true;
    GDGVector pick;
    // The pick is asked for in the circle's world so that it can be compared with the centre and
    // the target point.
    if (d2con_par_pick(d.action, {t.circle}, c.world, pick))
        first = !gdg_point_left_of_line(pick, centre, towards);
    // The choice is written back so that later drafts without the recompute flag stay on the same
    // tangent, provided the selector already holds a value that can be changed.
    if (selector != nullptr && selector->get_value() != nullptr) {
        Zor_key key;
        if (auto* stored = dynamic_cast<Basic_boolean*>(selector->access_value(key)))
            stored->data = first;
        selector->update_value(key);
    }
    return first;
}

// line_alfatgcircle l: the signed length along the line's direction from
// the circle's point whose tangent runs that way to the cursor.
bool tangent_length(const Draft& d, const Tangent_line& t)
{
    Zor_object* circle = evaluated(d.action, t.circle);
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle);
    const D23bs_an_rec* a = evaluated_record<D23bs_angle>(d.action, &n_d2con_line_alfatgcircle_a);
    if (c == nullptr || a == nullptr)
        return false;
    const world_2d_rec& w = world_of(*c);
    // Two angles are kept apart: this one is in the axes of the circle's world and measures the
    // relative vector at the end, while the direction adds the world's turn because the arc is in
    // internal coordinates. An angle of 30 degrees in a world turned by 10 gives 30 here and 40
    // for the direction.
    const double in_axes = d2con_normalized_angle(a->get_value()) + manipulation_turn(d.action, circle);
    const GDGVector direction(std::cos(in_axes + w.a), std::sin(in_axes + w.a), 0.0);
    // A copy, as the geometry object is made from its address. Keep it in the same scope as that
    // object, which is used until the points have been taken.
    GDGArc arc = *c;
    const GDGObject object = gdg_object_of_arc(&arc);
    GDGRealList list{};
    GDGObject::tangent_parameters(object, direction, list, true);
    // The list is cleared on both ways out, here and after the points are taken; a new return in
    // between would have to clear it too.
    if (list.count == 0) {
        gdg_real_array_clear(list);
        return false;
    }
    // The points are worked out while the list is still filled. If there is only one parameter
    // both entries hold the same point, so either choice below is valid.
    const GDGVector points[2] = {object.point_at(list.items[0]),
                                 object.point_at(list.items[list.count >= 2 ? 1 : 0])};
    gdg_real_array_clear(list);
    // The dividing line runs from the centre in the tangent's direction, so the two touching
    // points lie on opposite sides of it and the side of the pick tells them apart.
    const GDGVector chosen = points[first_tangent(d, t, *c, c->center, c->center + direction) ? 0 : 1];
    const D2con_reference_end end = reference_end_of(d, t.end);
    const GDGVector relative = d2con_draft_relative(w, chosen, in_world(*c, d.point));
    return store_drafted(d, d2con_draft_length_along(relative, in_axes, end));
}

bool tangent_angle(const Draft& d, const Tangent_line& t)
{
    Zor_object* circle = evaluated(d.action, t.circle);
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle);
    if (c == nullptr)
        return false;
    // Copies, because centre and cursor are moved back in place to where they were before the
    // manipulation. The radius is read from the record unchanged.
    GDGVector centre = c->center;
    GDGVector q = in_world(*c, d.point);
    unmanipulate(d.action, circle, &centre, &q);
    GDGVector points[2];
    // The number of points tells where the cursor is. For a circle of radius 3 around the origin,
    // a cursor at (5, 0) has two tangents, at (3, 0) it lies on the circle with one, and at (2, 0)
    // it is inside with none.
    const int count = d2con_draft_tangent_points(centre, c->radius, q, points);
    if (count == 0) {
        mes_report_error(d2con_application(), 10, MES_WARNING, "Not possible : point in the circle");
        return false;
    }
    // With a single point the cursor coincides with the touching point, so there is no direction
    // to take an angle from.
    if (count == 1) {
        mes_report_error(d2con_application(), 9, MES_WARNING, "Begin- and endpoint are the same");
        return false;
    }
    // Here the dividing line runs from the centre to the cursor, and the two touching points lie
    // mirrored on either side of it.
    const GDGVector chosen = points[first_tangent(d, t, *c, centre, q) ? 0 : 1];
    const GDGVector direction = d2con_draft_relative(world_of(*c), chosen, q);
    if (!store_drafted(d, GDGVectorAngleXY(direction)))
        return false;
    // The tangent without length has no end selector, and then its length node is null as well, so
    // neither may be used.
    if (t.end != nullptr) {
        const D2con_reference_end end = reference_end_of(d, t.end);
        // For radius 3 and a cursor 5 from the centre the tangent is 4 long. If the touching point
        // is the middle of the line, the companion length becomes 8.
        const double length = world_of(*c).unscale_x(gdg_point_distance(chosen, q)) *
                              (end == D2con_reference_end::middle ? 2.0 : 1.0);
        d2con_store_length_par(d.action, t.length, length, d.changed);
    }
    return true;
}

// ---- the table --------------------------------------------------------------------------------

using Member = bool (*)(const Draft&);

const Corner fillet_corner{&n_d2con_circle_fillet_l1, &n_d2con_circle_fillet_l2, &n_d2con_circle_fillet_which};
const Corner round_corner{&n_d2con_fase_round_l1, &n_d2con_fase_round_l2, &n_d2con_fase_round_which};
// The only entry usable with tangent_length, which reads the end selector without testing it for
// null.
const Tangent_line tangent_with_length{&n_d2con_line_alfatgcircle_el_c, &n_d2con_line_alfatgcircle_posi,
                                       &n_d2con_line_alfatgcircle_pos, &n_d2con_line_alfatgcircle_l};
// The null end and length switch off the companion length in tangent_angle.
const Tangent_line tangent_to_line{&n_d2con_line_alfatgcirclel_el_c, &n_d2con_line_alfatgcirclel_posi, nullptr,
                                   nullptr};

// This and the following small functions unpack the draft for services with other parameter lists,
// so that they fit the table's function type. They can be named for several nodes because the
// service gets the node and tells them apart itself.
bool touching(const Draft& d)
{
    return d2con_draft_touching_radius(d.action, d.node, d.point);
}
bool ellipse(const Draft& d)
{
    return d2con_draft_ellipse(d.action, d.node, d.point);
}
bool world_same(const Draft& d)
{
    return d2con_draft_world_same(d.action, d.node, d.point);
}
bool macro(const Draft& d)
{
    return d2con_draft_macro(d.action, d.node, d.point, d.changed);
}
bool world_view_position(const Draft& d)
{
    return d2con_draft_world_view_position(d.action, d.node, d.point);
}
bool on_element(const Draft& d)
{
    return d2con_draft_on_element_par(d.action, d.node, d.point);
}
bool bitmap_pixel(const Draft& d)
{
    return d2con_draft_bitmap_pixel(d.action, d.node, d.point, d.changed);
}
bool cut_angle(const Draft& d)
{
    return d2con_draft_cut_angle(d.action, d.node, d.point);
}

// Pairs each drafted parameter with its function and is searched by node identity, the first match
// winning. A parameter added here is also reported by d2con_draft_member_nodes without further
// work. The lambdas capture nothing, which lets them convert to plain function pointers; any fixed
// argument has to be written inside them.
const std::pair<zor_node_rec*, Member> members[] = {
    {&n_d2con_point_relative_dx, point_relative_dx},
    {&n_d2con_point_relative_dy, [](const Draft& d) { return relative_y(d, &n_d2con_point_relative_p); }},
    {&n_d2con_point_samex_deltay, [](const Draft& d) { return relative_y(d, &n_d2con_point_samex_p1); }},
    {&n_d2con_point_samey_deltax, [](const Draft& d) { return relative_x(d, &n_d2con_point_samey_p1); }},
    {&n_d2con_point_pool_an, point_pool_an},
    {&n_d2con_point_pool_le, point_pool_le},
    {&n_d2con_circle_centerradiu_r, circle_centre_radius},
    {&n_d2con_circle_fillet_r, [](const Draft& d) { return fillet_radius(d, fillet_corner); }},
    {&n_d2con_fase_round_r, [](const Draft& d) { return fillet_radius(d, round_corner); }},
    {&n_d2con_line_chamfer_r, [](const Draft& d) { return chamfer_first_leg(d, chamfers[0]); }},
    {&n_d2con_fase_fase_r, [](const Draft& d) { return chamfer_first_leg(d, chamfers[1]); }},
    {&n_d2con_line_fase_le, [](const Draft& d) { return chamfer_first_leg(d, chamfers[2]); }},
    {&n_d2con_line_chamfer_p2_p, [](const Draft& d) { return chamfer_second_size(d, chamfers[0]); }},
    {&n_d2con_line_chamfer_p2_l, [](const Draft& d) { return chamfer_second_size(d, chamfers[0]); }},
    {&n_d2con_line_chamfer_p2_a, [](const Draft& d) { return chamfer_second_size(d, chamfers[0]); }},
    {&n_d2con_fase_fase_p2_p, [](const Draft& d) { return chamfer_second_size(d, chamfers[1]); }},
    {&n_d2con_fase_fase_p2_l, [](const Draft& d) { return chamfer_second_size(d, chamfers[1]); }},
    {&n_d2con_fase_fase_p2_a, [](const Draft& d) { return chamfer_second_size(d, chamfers[1]); }},
    {&n_d2con_line_fase_p2_p, [](const Draft& d) { return chamfer_second_size(d, chamfers[2]); }},
    {&n_d2con_line_fase_p2_l, [](const Draft& d) { return chamfer_second_size(d, chamfers[2]); }},
    {&n_d2con_line_fase_p2_a, [](const Draft& d) { return chamfer_second_size(d, chamfers[2]); }},
    {&n_d2con_line_parallellengt_le, parallel_length},
    {&n_d2con_line_parallellengt_b, parallel_side},
    {&n_d2con_line_perpendic_le, perpendicular_length},
    {&n_d2con_line_pointalfaleng_l, point_angle_length_l},
    {&n_d2con_line_pointalfaleng_w, point_angle_length_w},
    {&n_d2con_line_alfatgcircle_a, [](const Draft& d) { return tangent_angle(d, tangent_with_length); }},
    {&n_d2con_line_alfatgcircle_l, [](const Draft& d) { return tangent_length(d, tangent_with_length); }},
    {&n_d2con_line_alfatgcirclel_a, [](const Draft& d) { return tangent_angle(d, tangent_to_line); }},
    {&n_d2con_point_oldlengthonl_le, [](const Draft& d) { return d2con_draft_old_length_on_line(d.action, d.point); }},
    {&n_d2con_circle_circlecircl_r, touching},
    {&n_d2con_circle_linecircle_r, touching},
    {&n_d2con_circle_linepoint_r, touching},
    {&n_d2con_circle_tglineline_r, touching},
    {&n_d2con_circle_circlepoint_r, touching},
    {&n_d2con_circle_tangent_p1tg, [](const Draft& d) { return d2con_draft_tangent_direction(d.action, d.point); }},
    {&n_d2con_ellips_vertprojcir_r, ellipse},
    {&n_d2con_ellips_horprojcirc_r, ellipse},
    {&n_d2con_ellips_angle2lengt_as_1, ellipse},
    {&n_d2con_ellips_angle2lengt_as_2, ellipse},
    {&n_d2con_ellips_angle2lengt_phi, ellipse},
    {&n_d2con_ellips_pointlength_as_2, ellipse},
    {&n_d2con_world_first_pos, world_view_position},
    {&n_d2con_world_project_pos, world_view_position},
    {&n_d2con_world_3d_first_pos, world_view_position},
    {&n_d2con_world_firstrota_pos, world_view_position},
    {&n_d2con_world_firstrota_an, [](const Draft& d) { return d2con_draft_world_first_angle(d.action, d.point); }},
    {&n_d2con_point_bitmap_dx, bitmap_pixel},
    {&n_d2con_point_bitmap_dy, bitmap_pixel},
    {&n_d2con_bitmap_load_width, [](const Draft& d) { return d2con_draft_bitmap_width(d.action, d.point); }},
    {&n_d2con_world_relative_pos, [](const Draft& d) { return d2con_draft_world_relative(d.action, d.point); }},
    {&n_d2con_world_samex_pos, world_same},
    {&n_d2con_world_samey_pos, world_same},
    {&n_d2con_world_rota_scale_r, [](const Draft& d) { return d2con_draft_world_rotation(d.action, d.point); }},
    {&n_d2con_circle_cutonangles_start, cut_angle},
    {&n_d2con_circle_cutonangles_sector, cut_angle},
    {&n_d2con_variable_massprops_scale,
     [](const Draft& d) { return d2con_draft_massprops_scale(d.action, d.point); }},
    {&n_d2con_point_pointonellip_a, [](const Draft& d) { return d2con_draft_point_on_ellipse(d.action, d.point); }},
    {&n_d2con_point_pointofellip_p, [](const Draft& d) { return d2con_draft_point_of_ellipse(d.action, d.point); }},
    {&n_d2con_macro_multicorner_r, macro},
    {&n_d2con_macro_multicorner_an, macro},
    {&n_d2con_macro_slot_a, macro},
    {&n_d2con_macro_slot_l1, macro},
    {&n_d2con_macro_slot_l2, macro},
    {&n_d2con_macro_rectangle_a, macro},
    {&n_d2con_macro_rectangle_l1, macro},
    {&n_d2con_macro_rectangle_l2, macro},
    {&n_d2con_macro_flute_an, macro},
    {&n_d2con_macro_flute_b, macro},
    {&n_d2con_macro_flute_d, macro},
    {&n_d2con_line_angleuptoline_a,
     [](const Draft& d) { return d2con_draft_angle_up_to_line(d.action, d.point, d.viewport, d.changed); }},
    {&n_d2con_point_pointofline_p,
     [](const Draft& d) { return d2con_draft_point_of_line(d.action, d.point); }},
    {&n_d2con_point_lengthonline_le,
     [](const Draft& d) { return d2con_draft_length_on_line_par(d.action, d.point); }},
    {&n_d2con_point_pointbetween_p,
     [](const Draft& d) { return d2con_draft_point_between(d.action, d.point); }},
    {&n_d2con_point_pointofcircl_p,
     [](const Draft& d) { return d2con_draft_point_of_circle_par(d.action, d.point); }},
    {&n_d2con_point_lengthonelem_le,
     [](const Draft& d) { return d2con_draft_length_on_element_par(d.action, d.point); }},
    {&n_d2con_vector_on_curve_2D_p1_le, on_element},
    {&n_d2con_vector_on_curve_2D_p1_pr, on_element},
    {&n_d2con_vector_on_curve_2D_p1_an, on_element},
    {&n_d2con_vector_on_curve_2D_p2_le, on_element},
    {&n_d2con_vector_on_curve_2D_p2_pr, on_element},
    {&n_d2con_vector_on_curve_2D_p2_an, on_element},
    {&n_d2con_point_pointoneleme_by_el_pr,
     [](const Draft& d) { return d2con_draft_on_element_par(d.action, d.node, d.point); }},
    {&n_d2con_point_pointoneleme_by_el_le,
     [](const Draft& d) { return d2con_draft_on_element_par(d.action, d.node, d.point); }},
    {&n_d2con_point_pointoneleme_by_el_an,
     [](const Draft& d) { return d2con_draft_on_element_par(d.action, d.node, d.point); }},
};

}  // namespace

// Offers a length as a by-product of another draft. A refusal is silent, so a caller cannot tell
// from the call whether the value was taken; only the list in changed shows it.
void d2con_store_length_par(Zor_action* action, zor_node_rec* node, double value, zor_node_list_rec** changed)
{
    if (action == nullptr || !companion_may_change(action, node))
        return;
    // An existing length keeps its object and gets the new value. A parameter that is empty or
    // holds another type of object gets a new length object in its place.
    if (Zor_object* held = action->select_obj_par(node); held != nullptr && dynamic_cast<D23bs_length*>(held))
        store_value(held, value);
    else
        give_new_object(action, node, &n_d23bs_length, value);
    note_changed(changed, node);
}

// The same rule for a choice: field is written only where a companion may change, so callers have
// to read the parameter afterwards if they depend on the result.
void d2con_store_enum_par(Zor_action* action, zor_node_rec* node, zor_node_rec* field, zor_node_list_rec** changed)
{
    if (action == nullptr || !companion_may_change(action, node))
        return;
    if (Zor_par* par = action->find_par(node))
        par->set_enum(field);
    note_changed(changed, node);
}

bool d2con_draft_member(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                        zor_node_list_rec** changed, Zor_viewport_window* viewport)
{
    if (action == nullptr)
        return false;
    // A listed node is settled by its own function: if that returns false, the draft has failed
    // and the value drafts below are not tried.
    for (const auto& [member_node, member] : members)
        if (member_node == node)
            return member(Draft{action, node, point, changed, viewport});
    // Nodes that are not in the table belong to the value drafts, which also decide about unknown
    // ones.
    return d2con_draft_value(action, node, point, changed);
}

// For callers with plain coordinates; the cursor lies in the plane z = 0.
bool d2con_draft_member_at(Zor_action* action, const zor_node_rec* node, double x, double y,
                           zor_node_list_rec** changed, Zor_viewport_window* viewport)
{
    return d2con_draft_member(action, node, GDGVector(x, y, 0.0), changed, viewport);
}

const std::vector<zor_node_rec*>& d2con_draft_member_nodes()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::vector<zor_node_rec*> nodes = [] {
        std::vector<zor_node_rec*> all;
        // The nodes of the table come first, in table order, followed by those of the value
        // drafts. This is the same order in which d2con_draft_member looks for a node.
        for (const auto& entry : members)
            all.push_back(entry.first);
        for (zor_node_rec* node : d2con_draft_value_nodes())
            all.push_back(node);
        return all;
    }();
    return nodes;
}

// Computes the second chamfer size for the given object without storing it there; the result goes
// to value. The action is not left entirely alone, as a side selector that is recomputed on the
// way is still written back.
bool d2con_draft_chamfer_leg_at(Zor_object* drafted, Zor_action* action, double x, double y, double* value)
{
    if (action == nullptr)
        return false;
    // The kind of chamfer is recognised by its parameters: the first entry whose first line and
    // first leg both exist on the action is used, and its result is final. The draft is made
    // without node, list and viewport, which this calculation does not use. An action that matches
    // no entry gives false.
    for (const Chamfer& c : chamfers)
        if (action->get_node() != nullptr && action->find_par(c.corner.l1) != nullptr &&
            action->find_par(c.first_leg) != nullptr)
            return chamfer_second_value(Draft{action, nullptr, GDGVector(x, y, 0.0), nullptr, nullptr}, c, drafted,
                                        value);
    return false;
}
