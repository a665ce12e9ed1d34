// Vectors from two points, from a point with an angle and a length, the
// rotation about a point, and vectors copied or mirrored from others.

#include "actions/vectors/a_vector.h"

#include "d2con_core/s_globals.h"
#include "d2con_values/s_mirror_matrix.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_values/v_an_rec.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_core/d2con_classes_actions_vector.h"

// Parameters are read first, and a missing required one ends the action before its result is
// opened. Constructions from points, angles and lengths then share one routine: it gives the
// result its world, lets a callback write the transformation and finishes the record. Copies and
// mirrors instead put the source and the second operand into an event, which the result handles
// according to the action's node. Success or failure travels through the ok flag.
void d2con_make_vector(Zor_action* action, Zor_object* own_world, bool correct_worlds,
                       const std::function<void(D2con_copy_rec&)>& fill, zor_boolean& ok)
{
    if (!ok)
        return;
    D2con_result<D2con_vector> result{action};
    if (!result)
        return;
    // The own world is set before the correction below, which works between it and the world
    // handed to the setter in `fill`.
    result->world = own_world;
    fill(*result.get());
    if (correct_worlds)
        result->adjust_to_target_world();
    // Comes last so that it judges the finished transformation, after any turn the world
    // correction brought in.
    result->clear_angle_unless_rotated();
}

double d2con_normalized_angle_par(const Zor_action* action, zor_node_rec* node)
{
    // A parameter without an angle record counts as 0.0 and leaves ok alone; an angle of -pi/2
    // comes back as 3 pi/2.
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(action->select_obj_par(node));
    return angle != nullptr ? d23bs_normalize_angle(angle->get_value()) : 0.0;
}

void D2con_vector_pointpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_vector_pointpoint_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_vector_pointpoint_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    // The points may lie in different worlds: the first one's becomes the vector's own, the second
    // one's the target, hence the correction.
    d2con_make_vector(
        this, p1->world, true, [&](D2con_copy_rec& v) { v.set_shift(p1->get_point(), p2->get_point(), p2->world); },
        ok);
}

void D2con_vector_lengthangle::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_vector_lengthangle_p, ok);
    if (p == nullptr)
        return;
    const double value = d2con_length_value(select_obj_par(&n_d2con_vector_lengthangle_l));
    const world_2d_rec* world = d2con_world_record_of(p->world);
    // The length is measured in the x unit of the point's world; without a world record it is used
    // unscaled.
    const double length = world != nullptr ? world->scale_x_length(value) : value;
    const double direction = d2con_normalized_angle_par(this, &n_d2con_vector_lengthangle_a);
    // Start and target share the point's world, so there is no turn between worlds to correct.
    d2con_make_vector(
        this, p->world, false,
        [&](D2con_copy_rec& v) { v.set_length_angle(p->get_point(), p->world, direction, length); }, ok);
}

void D2con_vector_rotator::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_vector_rotator_p, ok);
    if (p == nullptr)
        return;
    const double turn = d2con_normalized_angle_par(this, &n_d2con_vector_rotator_a);
    d2con_make_vector(
        this, p->world, false, [&](D2con_copy_rec& v) { v.set_rotate(p->get_point(), p->world, turn); }, ok);
}

namespace {

// The result made from the source by the record's event of the action's
// node (a copy by another vector, or a mirror).
void carry_into_result(Zor_action* action, D2con_copy_event& event, zor_boolean& ok)
{
    D2con_result<D2con_vector> result{action};
    if (!result)
        return;
    result->handle_node_event(action->get_node(), &event);
    // The handler's verdict replaces the caller's flag, so a failed copy or mirror fails the
    // action.
    ok = event.ok;
}

}  // namespace

void D2con_vector_copyvector::EXECUTE(zor_boolean& ok)
{
    const D2con_copy_rec* source = d2con_vector_par(this, &n_d2con_vector_copyvector_vtoc, ok);
    const D2con_copy_rec* by = d2con_vector_par(this, &n_d2con_vector_copyvector_v, ok);
    if (source == nullptr || by == nullptr)
        return;
    D2con_copy_event event;
    event.source = source;
    event.command = by;
    carry_into_result(this, event, ok);
}

void D2con_vector_mirrorvecto::EXECUTE(zor_boolean& ok)
{
    const D2con_copy_rec* source = d2con_vector_par(this, &n_d2con_vector_mirrorvecto_v, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_vector_mirrorvecto_mirror, ok);
    if (source == nullptr || mirror == nullptr)
        return;
    const GDGVector direction(mirror->s_vec.x, mirror->s_vec.y, 0.0);
    // Judged in the plane, since z was set to 0; it must precede the normalization, which needs a
    // direction.
    if (GDGVectorIsNull(direction)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    D2con_copy_event event;
    event.source = source;
    // Only the position and direction of the line count, not its length: (3, 4) becomes (0.6,
    // 0.8).
    event.mirror = d2con_line_reflection(mirror->start, GDGVectorNormalize(direction));
    carry_into_result(this, event, ok);
}
