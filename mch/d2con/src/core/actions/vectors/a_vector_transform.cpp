// Vectors that move from a first to a second point and then mirror or turn
// at the second, and the vector that carries one world onto another.

#include "actions/vectors/a_vector.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_core/d2con_classes_actions_vector.h"

namespace {

// The translation p1 -> p2 followed by a mirror at p2 along the second
// point's world axes: x, y or both (the point mirror).
void translate_and_mirror(Zor_action* action, zor_node_rec* p1_node, zor_node_rec* p2_node, bool mirror_x,
                          bool mirror_y, zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(action, p1_node, ok);
    const D2con_point_rec* p2 = d2con_point_par(action, p2_node, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    // The callback captures the points by reference, which holds because it is run before this
    // call returns.
    d2con_make_vector(
        action, p1->world, true,
        [&](D2con_copy_rec& v) {
            v.set_translate_mirror_axis(p1->get_point(), p2->get_point(), p2->world, mirror_x, mirror_y);
        },
        ok);
}

}  // namespace

void D2con_vector_transmirx::EXECUTE(zor_boolean& ok)
{
    translate_and_mirror(this, &n_d2con_vector_transmirx_p1, &n_d2con_vector_transmirx_p2, true, false, ok);
}

void D2con_vector_transmiry::EXECUTE(zor_boolean& ok)
{
    translate_and_mirror(this, &n_d2con_vector_transmiry_p1, &n_d2con_vector_transmiry_p2, false, true, ok);
}

void D2con_vector_transmirxy::EXECUTE(zor_boolean& ok)
{
    // With both flags set, an offset of (3, 1) from the second point ends up at (-3, -1), the same
    // as a half turn.
    translate_and_mirror(this, &n_d2con_vector_transmirxy_p1, &n_d2con_vector_transmirxy_p2, true, true, ok);
}

void D2con_vector_transrotato::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_vector_transrotato_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_vector_transrotato_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    // Without an angle record the turn is 0, which leaves the plain translation from the first
    // point to the second.
    const double turn = d2con_normalized_angle_par(this, &n_d2con_vector_transrotato_a);
    d2con_make_vector(
        this, p1->world, true,
        [&](D2con_copy_rec& v) { v.set_translate_rotate(p1->get_point(), p2->get_point(), p2->world, turn); }, ok);
}

void D2con_vector_transmirlin::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_vector_transmirlin_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_vector_transmirlin_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    // The record is fetched directly, so an object that is not a line has to be reported here.
    const auto* line = zor_record_of<D2con_line>(select_obj_par(&n_d2con_vector_transmirlin_l));
    if (line == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    // The mirror needs a direction in the plane, so a line whose x and y extents are both zero is
    // refused before the result is opened.
    if (GDGVectorIsNull(GDGVector(line->s_vec.x, line->s_vec.y, 0.0))) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    const double turn = d2con_normalized_angle_par(this, &n_d2con_vector_transmirlin_a);
    d2con_make_vector(
        this, p1->world, true,
        [&](D2con_copy_rec& v) {
            // The line goes in as two points, which the check above has shown to differ in the
            // plane. The turn is handed over in the same call, so that a single setter writes the
            // whole transformation.
            v.set_translate_rotate_mirror_line(p1->get_point(), p2->get_point(), p2->world, line->start_point(),
                                               line->end_point(), turn);
        },
        ok);
}

void D2con_vector_twoworlds::EXECUTE(zor_boolean& ok)
{
    // The objects are kept beside their records because the vector refers to worlds as objects,
    // while the origins are read from the records.
    Zor_object* w1 = select_obj_par(&n_d2con_vector_twoworlds_w1);
    Zor_object* w2 = select_obj_par(&n_d2con_vector_twoworlds_w2);
    const D2con_world_rec* from = d2con_world_par(this, &n_d2con_vector_twoworlds_w1, ok);
    const D2con_world_rec* to = d2con_world_par(this, &n_d2con_vector_twoworlds_w2, ok);
    if (from == nullptr || to == nullptr)
        return;
    // The vector lives in the world that the first world names, or in the first world itself when
    // it names none, as a root world may.
    d2con_make_vector(
        this, from->world != nullptr ? from->world : w1, true,
        [&](D2con_copy_rec& v) { v.set_shift(from->origin, to->origin, w2); }, ok);
}
