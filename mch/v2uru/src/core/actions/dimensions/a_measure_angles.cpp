// "measure_angle2lines", "measure_arclength", "measure_anglesector",
// "measure_angle3points", "measure_radiusofsect" and "measure_diamofcircle":
// the dimensions of an angle or a circle. Each checks its elements and
// their worlds, turns a free position given as a point into a distance
// once, and hands the geometry to its builder; a refusal leaves the result
// as it was.

#include "v2uru_core/a_angle_dimensions.h"
#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_dimension_support.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <vector>

namespace {

using type = V2uru_measure_element::type;

// One selected parameter seen three ways. The pointers are borrowed from the object; e and
// drawable are filled in only once the object has evaluated, so read them only while ok holds.
struct Element {
    Zor_object* object = nullptr;
    V2uru_measure_element e;
    const g2d_drawable* drawable = nullptr;
};

// The element of the node, evaluated, of the type and checked; ok cleared
// otherwise.
Element element(Zor_action* action, zor_node_rec* node, type kind, zor_boolean& ok)
{
    Element el;
    el.object = action->select_obj_par(node);
    // A failure from an earlier element is kept: ok is assigned below only when it came in true.
    // Callers can therefore fetch several elements in a row and test ok once.
    if (!ok)
        return el;
    ok = el.object != nullptr && el.object->eval();
    if (ok) {
        el.e = v2uru_measure_element_of(el.object);
        el.drawable = d2con_object_query_drawable(el.object);
        // The check comes last, so it runs only for an element of the right kind that has a
        // drawable and a world. It needs a non-const drawable, hence the cast.
        ok = el.e.kind == kind && el.drawable != nullptr && el.e.world != nullptr &&
             const_cast<g2d_drawable*>(el.drawable)->check(true, el.object);
    }
    return el;
}

// Long lines are the default: a command without the node, or one whose choice was not made, counts
// as long. Only a different choice gives false.
bool long_witness(Zor_action* action, zor_node_rec* short_node, zor_node_rec* long_field)
{
    zor_node_rec* field = short_node != nullptr ? action->select_enum_par(short_node) : nullptr;
    return field == nullptr || field == long_field;
}

void scale_refusal(zor_boolean& ok)
{
    v2uru_dimension_refuse(120, "The scale of the coordinate systems is different", ok, true);
}

// The worlds of the elements: one view scale, each with equal axis scales,
// the same x scale within 0.00001.
bool worlds_agree(const std::vector<const world_2d_rec*>& worlds, zor_boolean& ok)
{
    // The three conditions run as separate passes, so a differing view scale in any world is
    // reported before the axis scales of any world are looked at. An empty list passes all three.
    for (const world_2d_rec* w : worlds)
        if (w->scale != worlds.front()->scale) {
            scale_refusal(ok);
            return false;
        }
    // This refusal clears ok without a message of its own, unlike the two scale comparisons around
    // it.
    for (const world_2d_rec* w : worlds)
        if (!w->check_equal_scales()) {
            ok = false;
            return false;
        }
    // Signs are ignored, so a mirrored world with scale_x -1 agrees with one of 1. Scales of 1 and
    // 1.00002 differ by more than the tolerance and are refused.
    for (const world_2d_rec* w : worlds)
        if (std::fabs(std::fabs(w->scale_x) - std::fabs(worlds.front()->scale_x)) > 0.00001) {
            scale_refusal(ok);
            return false;
        }
    return true;
}

// Returns ok itself, so a false that came in is passed on even when the scales are equal.
bool circle_scales(const Element& c, zor_boolean& ok)
{
    if (!c.e.world->check_equal_scales())
        ok = false;
    return ok;
}

// A free position given as a point: a distance (and an angle) from then on.
void convert_free_position(Zor_action* action, V2uru_angle_command command, V2uru_posmeas* position,
                           const world_2d_rec& world)
{
    // A position made by an action keeps its own definition, and one that already holds a value
    // has nothing to convert.
    if (position == nullptr || position->get_is_created_by() != nullptr || position->record() == nullptr ||
        position->record()->is_value)
        return;
    // Works on a copy turned into the world's axes; the record stays as it is until the conversion
    // has succeeded.
    GDGVector at = position->record()->vector;
    world.rotate_vector(at.x, at.y, &at.x, &at.y);
    double distance = 0.0, angle = 0.0;
    if (!v2uru_angle_position_from_point(action, command, at, &distance, &angle))
        return;
    Zor_key key;
    V2uru_posmeas_rec* p = position->access_val(key);
    // The point is cleared as the distance and angle take its place, so that no old vector stays
    // behind in the record.
    p->set_angle(angle);
    p->set_vector(0.0, 0.0, 0.0);
    p->set_distance(distance);
    position->update_val(key, false);
}

// The record's common fields, the build, the commit.
template <class Build>
void build(Zor_action* action, V2uru_angle_command command, measure_kind kind, const Element& reference,
           zor_node_rec* dm_node, zor_node_rec* pos_node, zor_boolean& ok, Build builder)
{
    // Both are needed before anything is written; a missing one leaves the position and the result
    // as they were.
    auto* result = dynamic_cast<V2uru_measure*>(action->select_result());
    auto* position = dynamic_cast<V2uru_posmeas*>(action->select_obj_par(pos_node));
    if (result == nullptr || position == nullptr) {
        ok = false;
        return;
    }
    // Must come before the position is read into pos below, so that the builder sees the converted
    // distance and not the point.
    convert_free_position(action, command, position, *reference.e.world);
    Zor_key key;
    V2uru_measure_rec* m = result->access_geo(key);
    m->control.kind = m->kind = kind;
    // The diameter is left out because its builder picks the mode itself through
    // v2uru_measure_angle_mode.
    if (command != V2uru_angle_command::diamofcircle)
        m->angle_mode = 'v';
    v2uru_measure_text_displacement(action->select_obj_par(dm_node), *m);
    // The dimension takes the world of the reference element. Elements lying in other worlds have
    // to be handed to the builder together with their own world.
    m->copy_world(*reference.drawable);
    const world_2d_rec& world = *reference.e.world;
    const posmeas_rec pos = v2uru_posmeas_from_object(position, &world);
    // The builder decides ok, but update_geo follows either way, because the record was opened
    // with access_geo and the same key has to close it.
    ok = builder(action->first_exec_on() != 0, pos, *m, world);
    result->update_geo(key, false);
}

}  // namespace

// ---- between two lines --------------------------------------------------------------------------

void V2uru_measure_angle2line::EXECUTE(zor_boolean& ok)
{
    Element l1 = element(this, &n_v2uru_measure_angle2line_l1, type::line, ok);
    // Skips its checks if the first line already failed.
    Element l2 = element(this, &n_v2uru_measure_angle2line_l2, type::line, ok);
    zor_boolean found = false;
    const auto* rays = dynamic_cast<const D2con_doubleboolean*>(select_value_par(&n_v2uru_measure_angle2line_sel, found));
    if (!ok || !worlds_agree({l1.e.world, l2.e.world}, ok))
        return;
    // Without a stored choice both rays run forward.
    const bool forward1 = rays == nullptr || rays->flag1, forward2 = rays == nullptr || rays->flag2;
    const bool long_lines = long_witness(this, &n_v2uru_measure_angle2line_short, &n_v2uru_anglelen_enu_is_longmeasure);
    // The first line is the reference and gives the dimension its world, so only the second line's
    // world is passed on. The lambda captures by reference, which holds because build calls it
    // before returning.
    build(this, V2uru_angle_command::angle2lines, measure_kind::angle2lines, l1, &n_v2uru_measure_angle2line_dm,
          &n_v2uru_measure_angle2line_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              return v2uru_build_angle2lines_measure(first, l1.e.line, l2.e.line, l2.e.world, forward1, forward2, pos,
                                                     m, world, long_lines);
          });
}

// Offers the function all four ray choices, the current one first. From (true, false) the order is
// (true, false), (false, false), (true, true), (false, true). The value object itself is changed
// for each call, so the function must read the flags during the call and not keep the pointer for
// later.
void V2uru_measure_angle2line_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    auto* rays = dynamic_cast<D2con_doubleboolean*>(value);
    if (rays == nullptr || function == nullptr)
        return;
    const bool f = rays->flag1, s = rays->flag2;
    // Trying the choices may raise messages the user did not cause; they are held back, and the
    // earlier state is put back from quiet.
    message_visualiser quiet = disable_messages();
    for (const auto& [one, two] : {std::pair{f, s}, std::pair{!f, s}, std::pair{f, !s}, std::pair{!f, !s}}) {
        rays->flag1 = one;
        rays->flag2 = two;
        function(value, data);
    }
    enable_messages(quiet);
    // Puts the user's choice back, so that traversing leaves the value unchanged.
    rays->flag1 = f;
    rays->flag2 = s;
}

zor_boolean V2uru_measure_angle2line_sel::SELECT(Zor_action* action)
{
    Zor_key key;
    const bool chosen =
        v2uru_angle2lines_select_rays(action, dynamic_cast<D2con_doubleboolean*>(access_value(key)), true);
    // Closes the access opened with the same key, also when nothing was chosen.
    update_value(key);
    return chosen;
}

// ---- of a circle ---------------------------------------------------------------------------------

void V2uru_measure_arclength::EXECUTE(zor_boolean& ok)
{
    Element c = element(this, &n_v2uru_measure_arclength_c, type::circle, ok);
    if (!ok || !circle_scales(c, ok))
        return;
    const bool long_lines = long_witness(this, &n_v2uru_measure_arclength_short, &n_v2uru_anglelen_enu_is_longmeasure);
    build(this, V2uru_angle_command::arclength, measure_kind::arclength, c, &n_v2uru_measure_arclength_dm,
          &n_v2uru_measure_arclength_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              return v2uru_build_arc_measure(first, c.e.circle, pos, m, world, long_lines);
          });
}

// Uses the same arc builder as the arc length. What sets the two apart is the kind, which build
// writes into the record before the builder runs.
void V2uru_measure_anglesecto::EXECUTE(zor_boolean& ok)
{
    Element c = element(this, &n_v2uru_measure_anglesecto_c, type::circle, ok);
    if (!ok || !circle_scales(c, ok))
        return;
    const bool long_lines = long_witness(this, &n_v2uru_measure_anglesecto_short, &n_v2uru_anglelen_enu_is_longmeasure);
    build(this, V2uru_angle_command::anglesector, measure_kind::anglesector, c, &n_v2uru_measure_anglesecto_dm,
          &n_v2uru_measure_anglesecto_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              return v2uru_build_arc_measure(first, c.e.circle, pos, m, world, long_lines);
          });
}

void V2uru_measure_radiusofse::EXECUTE(zor_boolean& ok)
{
    Element c = element(this, &n_v2uru_measure_radiusofse_c, type::circle, ok);
    if (!ok || !circle_scales(c, ok))
        return;
    // The radius has its own choice for long lines. Comparing with the node of the angle
    // dimensions would never match and would make every explicit choice short.
    const bool long_lines =
        long_witness(this, &n_v2uru_measure_radiusofse_short, &n_v2uru_radlen_enu_is_longradiusmeasu);
    build(this, V2uru_angle_command::radiusofsect, measure_kind::radiusofsect, c, &n_v2uru_measure_radiusofse_dm,
          &n_v2uru_measure_radiusofse_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              return v2uru_build_radius_measure(first, c.e.circle, pos, m, world, long_lines);
          });
}

void V2uru_measure_diamofcirc::EXECUTE(zor_boolean& ok)
{
    // The angle is fetched without being evaluated, and a missing one does not clear ok; it counts
    // as not given.
    Zor_object* a = select_obj_par(&n_v2uru_measure_diamofcirc_a);
    Element c = element(this, &n_v2uru_measure_diamofcirc_c, type::circle, ok);
    auto* position = dynamic_cast<V2uru_posmeas*>(select_obj_par(&n_v2uru_measure_diamofcirc_pos));
    if (!ok || !circle_scales(c, ok))
        return;
    bool angle_given = a != nullptr, position_given = position != nullptr;
    // On the first execution both count as given. With an automatic angle and a free position
    // v2uru_measure_angle_mode then gives 'c', with a parallel angle 'p'.
    if (first_exec_on())
        angle_given = position_given = true;
    const bool position_free = position != nullptr && position->get_is_created_by() == nullptr;
    // Set from the circle's world before build, since the position conversion and the builder both
    // run inside it.
    v2uru_set_angle_globals(c.e.world->a);
    build(this, V2uru_angle_command::diamofcircle, measure_kind::diamofcircle, c, &n_v2uru_measure_diamofcirc_dm,
          &n_v2uru_measure_diamofcirc_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              // The mode has to be settled before the geometry is built. The call also resets m.a,
              // so nothing may set that angle earlier.
              v2uru_measure_angle_mode(this, a, position, m, position_given, position_free, angle_given);
              return v2uru_build_diameter_measure(first, c.e.circle, pos, m, world);
          });
}

// Keeps what kind of position the action has now; v2uru_measure_angle_mode reads it during
// EXECUTE, and POST_ACTION drops it again.
void V2uru_measure_diamofcirc::PRE_ACTION(const Dbm_reason*)
{
    v2uru_keep_position_byte(this, &n_v2uru_measure_diamofcirc_pos);
}

void V2uru_measure_diamofcirc::POST_ACTION(const Dbm_reason*) { v2uru_drop_position_byte(this); }

void V2uru_measure_diamofcirc_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    // Saves the angle and distance of the present position into the result before another position
    // is chosen.
    v2uru_measure_take_position_angle(action->select_obj_par(&n_v2uru_measure_diamofcirc_pos), action);
}

// ---- through three points ------------------------------------------------------------------------

void V2uru_measure_angle3poin::EXECUTE(zor_boolean& ok)
{
    Element p1 = element(this, &n_v2uru_measure_angle3poin_p1, type::point, ok);
    Element p2 = element(this, &n_v2uru_measure_angle3poin_p2, type::point, ok);
    Element p3 = element(this, &n_v2uru_measure_angle3poin_p3, type::point, ok);
    if (!ok || !worlds_agree({p1.e.world, p2.e.world, p3.e.world}, ok))
        return;
    // Two equal points leave no angle to measure. The test stands before build, so the refusal
    // does not touch the result.
    if (p1.e.point == p2.e.point || p1.e.point == p3.e.point || p2.e.point == p3.e.point) {
        v2uru_dimension_refuse(21, "2 Points are the same", ok, true);
        return;
    }
    const bool long_lines = long_witness(this, &n_v2uru_measure_angle3poin_short, &n_v2uru_anglelen_enu_is_longmeasure);
    // The first point gives the world; the second and third go in with their own worlds so that
    // the builder can convert them.
    build(this, V2uru_angle_command::angle3points, measure_kind::angle3points, p1, &n_v2uru_measure_angle3poin_dm,
          &n_v2uru_measure_angle3poin_pos, ok,
          [&](bool first, const posmeas_rec& pos, measure_rec& m, const world_2d_rec& world) {
              return v2uru_build_angle3points_measure(first, p1.e.point, p2.e.point, p3.e.point, p2.e.world,
                                                      p3.e.world, pos, m, world, long_lines);
          });
}
