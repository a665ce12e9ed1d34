// The drafts of the vectors', variables', outline constructions' and
// spline cuts' values (see s_draft_values.h).

#include "services/drafts/s_draft_values.h"
#include "s_draft_support.h"

#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "gdglib/gdg_object.h"

#include <cmath>
#include <utility>

namespace {

using namespace d2con_draft;

struct Cursor {
    Zor_action* action;
    const zor_node_rec* node;
    GDGVector point;
    zor_node_list_rec** changed;
};

bool store_angle(const Cursor& c, double value)
{
    return store<D23bs_angle>(c.action->select_obj_par(const_cast<zor_node_rec*>(c.node)), value);
}

bool store_length(const Cursor& c, double value)
{
    return store<D23bs_length>(c.action->select_obj_par(const_cast<zor_node_rec*>(c.node)), value);
}

// The reference point of `node` (evaluated) with the cursor in its world.
struct Reference {
    Zor_object* object = nullptr;
    const D2con_point_rec* point = nullptr;
    GDGVector at;  // the cursor
};

bool reference_of(const Cursor& c, zor_node_rec* node, Reference* r)
{
    r->object = evaluated(c.action, node);
    r->point = zor_record_of<D2con_point>(r->object);
    if (r->point == nullptr)
        return false;
    r->at = in_world(*r->point, c.point);
    return true;
}

// The cursor's direction from the point, in the point's world's axes.
double direction_from(const D2con_point_rec& p, const GDGVector& from, const GDGVector& to)
{
    double u = 0.0, v = 0.0;
    world_of(p).unscale_rotate_vector(to.x - from.x, to.y - from.y, &u, &v);
    return GDGVectorAngleXY(GDGVector(u, v, 0.0));
}

// ---- vectors ----------------------------------------------------------------------------

// The turn of a rotating vector: the cursor's direction from its centre.
bool turn_about(const Cursor& c, zor_node_rec* centre)
{
    Reference r;
    return reference_of(c, centre, &r) && store_angle(c, direction_from(*r.point, r.point->get_point(), r.at));
}

// The direction the length runs in: the angle in force, the world's turn
// and the turn other actions give the vector.
double length_direction(const Cursor& c, const Reference& r)
{
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(c.action->select_obj_par(&n_d2con_vector_lengthangle_a));
    return d2con_normalized_angle(a != nullptr ? a->get_value() : 0.0) + world_of(*r.point).a +
           manipulation_turn(c.action, r.object);
}

// The angle follows the cursor (carried back through the actions that move
// the vector); the length is offered as the cursor's distance along it.
bool vector_angle(const Cursor& c)
{
    Reference r;
    if (!reference_of(c, &n_d2con_vector_lengthangle_p, &r) ||
        evaluated(c.action, &n_d2con_vector_lengthangle_a) == nullptr)
        return false;
    GDGVector position = r.point->get_point();
    GDGVector at = r.at;
    unmanipulate(c.action, r.object, &position, &at);
    if (!store_angle(c, direction_from(*r.point, position, at)))
        return false;
    double along = 0.0, across = 0.0;
    d2con_draft_frame(length_direction(c, r), r.point->get_point(), at, &along, &across);
    d2con_store_length_par(c.action, &n_d2con_vector_lengthangle_l, world_of(*r.point).unscale_x(along), c.changed);
    return true;
}

bool vector_length(const Cursor& c)
{
    Reference r;
    if (!reference_of(c, &n_d2con_vector_lengthangle_p, &r) ||
        evaluated(c.action, &n_d2con_vector_lengthangle_a) == nullptr)
        return false;
    double along = 0.0, across = 0.0;
    d2con_draft_frame(length_direction(c, r), r.point->get_point(), r.at, &along, &across);
    return store_length(c, world_of(*r.point).unscale_x(along));
}

// ---- variables ----------------------------------------------------------------------------

// The text height is the cursor's height over the point: the scale becomes
// that height times the world's scale (the variable divides by it again).
bool text_height(const Cursor& c, zor_node_rec* point)
{
    Reference r;
    if (!reference_of(c, point, &r))
        return false;
    const double dy = r.at.y - r.point->get_point().y;
    return std::fabs(dy) > 0.00001 && store_length(c, dy * world_of(*r.point).scale);
}

// ---- outline constructions -------------------------------------------------------------------

// The cursor against the corner point, unturned and unscaled.
bool corner_offset(const Cursor& c, zor_node_rec* corner, GDGVector* offset)
{
    Reference r;
    if (!reference_of(c, corner, &r))
        return false;
    *offset = d2con_draft_relative(world_of(*r.point), r.point->get_point(), r.at);
    return true;
}

bool side_length(const Cursor& c, zor_node_rec* corner)
{
    Reference r;
    return reference_of(c, corner, &r) &&
           store_length(c, world_of(*r.point).unscale_x(gdg_point_distance(r.point->get_point(), r.at)));
}

bool side_angle(const Cursor& c, zor_node_rec* corner)
{
    Reference r;
    return reference_of(c, corner, &r) && store_angle(c, direction_from(*r.point, r.point->get_point(), r.at));
}

// The pocket's corner radius does not follow the cursor: its value is only
// opened and closed again.
bool pocket_radius(const Cursor& c)
{
    if (evaluated(c.action, &n_d2con_multi_pocket_p1) == nullptr)
        return false;
    if (auto* radius = dynamic_cast<D23bs_length*>(c.action->select_obj_par(&n_d2con_multi_pocket_r))) {
        Zor_key key;
        (void)radius->access_val(key);
        radius->update_val(key, false);
    }
    return false;
}

// ---- spline cuts ----------------------------------------------------------------------------

// The cut length is the curve parameter of the spline point nearest the
// cursor (carried back through the actions that move the result).
bool spline_cut(const Cursor& c)
{
    Zor_object* spline = evaluated(c.action, &n_d2con_spline_cutonpoints_sp);
    const D2con_spline_rec* s = zor_record_of<D2con_spline>(spline);
    if (s == nullptr)
        return false;
    GDGVector at = in_world(*s, c.point);
    if (Zor_object* result = manipulated_result(c.action))
        d2con_common_par_of(nullptr, result, nullptr, &at);
    return store_length(c, s->nearest_parameter(at));
}

using Value = bool (*)(const Cursor&);

const std::pair<zor_node_rec*, Value> values[] = {
    {&n_d2con_vector_lengthangle_a, vector_angle},
    {&n_d2con_vector_lengthangle_l, vector_length},
    {&n_d2con_vector_rotator_a, [](const Cursor& c) { return turn_about(c, &n_d2con_vector_rotator_p); }},
    {&n_d2con_vector_transrotato_a, [](const Cursor& c) { return turn_about(c, &n_d2con_vector_transrotato_p2); }},
    {&n_d2con_vector_transmirlin_a, [](const Cursor& c) { return turn_about(c, &n_d2con_vector_transmirlin_p2); }},
    {&n_d2con_variable_oflength_scale,
     [](const Cursor& c) { return text_height(c, &n_d2con_variable_oflength_point); }},
    {&n_d2con_variable_ofangle_scale, [](const Cursor& c) { return text_height(c, &n_d2con_variable_ofangle_point); }},
    {&n_d2con_variable_real_scale, [](const Cursor& c) { return text_height(c, &n_d2con_variable_real_point); }},
    {&n_d2con_variable_rule_scale, [](const Cursor& c) { return text_height(c, &n_d2con_variable_rule_point); }},
    {&n_d2con_multi_rectanglehor_l1,
     [](const Cursor& c) {
         GDGVector o;
         return corner_offset(c, &n_d2con_multi_rectanglehor_p, &o) && store_length(c, o.x);
     }},
    {&n_d2con_multi_rectanglehor_l2,
     [](const Cursor& c) {
         GDGVector o;
         return corner_offset(c, &n_d2con_multi_rectanglehor_p, &o) && store_length(c, o.y);
     }},
    {&n_d2con_multi_rectangleang_a, [](const Cursor& c) { return side_angle(c, &n_d2con_multi_rectangleang_p1); }},
    {&n_d2con_multi_rectangleang_l1, [](const Cursor& c) { return side_length(c, &n_d2con_multi_rectangleang_p1); }},
    {&n_d2con_multi_rectangleang_l2, [](const Cursor& c) { return side_length(c, &n_d2con_multi_rectangleang_p1); }},
    {&n_d2con_multi_pocket_a, [](const Cursor& c) { return side_angle(c, &n_d2con_multi_pocket_p1); }},
    {&n_d2con_multi_pocket_l1, [](const Cursor& c) { return side_length(c, &n_d2con_multi_pocket_p1); }},
    {&n_d2con_multi_pocket_l2, [](const Cursor& c) { return side_length(c, &n_d2con_multi_pocket_p1); }},
    {&n_d2con_multi_pocket_r, pocket_radius},
    {&n_d2con_multi_slot_a, [](const Cursor& c) { return side_angle(c, &n_d2con_multi_slot_p1); }},
    {&n_d2con_multi_slot_l1, [](const Cursor& c) { return side_length(c, &n_d2con_multi_slot_p1); }},
    {&n_d2con_multi_slot_l2, [](const Cursor& c) { return side_length(c, &n_d2con_multi_slot_p1); }},
    {&n_d2con_spline_cutonpoints_el1_le, spline_cut},
    {&n_d2con_spline_cutonpoints_el2_le, spline_cut},
};

}  // namespace

bool d2con_draft_value(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                       zor_node_list_rec** changed)
{
    if (action == nullptr)
        return false;
    for (const auto& [value_node, value] : values)
        if (value_node == node)
            return value(Cursor{action, node, point, changed});
    return false;
}

const std::vector<zor_node_rec*>& d2con_draft_value_nodes()
{
    static const std::vector<zor_node_rec*> nodes = [] {
        std::vector<zor_node_rec*> all;
        for (const auto& entry : values)
            all.push_back(entry.first);
        return all;
    }();
    return nodes;
}
