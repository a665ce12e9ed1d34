// The drafts that the sketch input asks directly (see s_draft_entries.h).

#include "d2con_core/s_draft_entries.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include "dbm/zor_action.h"

namespace {

using namespace d2con_draft;

// The gate each entry below goes through: null when there is no object, when it does not evaluate,
// or when it holds no such record. The object is evaluated before its record is read. The entries
// return false on null and leave their results unwritten.
template <class Object>
const typename Object::record_type* evaluated_record_of(Zor_object* object)
{
    return object != nullptr && object->eval() ? zor_record_of<Object>(object) : nullptr;
}

// Any field other than the middle or end value, the begin value included, counts as the beginning.
D2con_reference_end end_of(const zor_node_rec* field)
{
    if (field == &n_d2con_bme_enu_middlev)
        return D2con_reference_end::middle;
    if (field == &n_d2con_bme_enu_endv)
        return D2con_reference_end::end;
    return D2con_reference_end::begin;
}

}  // namespace

// The cursor is taken into the centre's world, and the distance found there goes through unscale_x
// before it is handed out.
bool d2con_draft_centre_radius_at(Zor_object* centre, double x, double y, double* radius)
{
    const D2con_point_rec* p = evaluated_record_of<D2con_point>(centre);
    if (p == nullptr)
        return false;
    *radius = world_of(*p).unscale_x(gdg_point_distance(p->get_point(), in_world(*p, GDGVector(x, y, 0.0))));
    return true;
}

// Without an action the line begins at the point. With one, the position parameter decides which
// of its ends the point is, and field reports the value that was used.
bool d2con_draft_perpendicular_length_at(Zor_action* action, Zor_object* point, Zor_object* line, double x,
                                         double y, zor_node_list_rec** changed, double* length, zor_node_rec** field)
{
    const D2con_point_rec* p = evaluated_record_of<D2con_point>(point);
    const D2con_line_rec* l = evaluated_record_of<D2con_line>(line);
    if (p == nullptr || l == nullptr)
        return false;
    zor_node_rec* end = &n_d2con_bme_enu_beginv;
    if (action != nullptr) {
        // The begin value is stored first and the parameter then read back, so a parameter that
        // still selects another value decides the end.
        d2con_store_enum_par(action, &n_d2con_line_perpendic_pos, &n_d2con_bme_enu_beginv, changed);
        if (zor_node_rec* fixed = action->select_enum_par(&n_d2con_line_perpendic_pos))
            end = fixed;
    }
    *length = d2con_draft_perpendicular_length(p->get_point(), *l, world_of(*p), in_world(*p, GDGVector(x, y, 0.0)),
                                                end_of(end));
    if (field != nullptr)
        *field = end;
    return true;
}

// The distance is drafted as positive on the right and then turned to fit the side that the action
// selects.
bool d2con_draft_parallel_length_at(Zor_action* action, Zor_object* line, double x, double y,
                                    zor_node_list_rec** changed, double* length, zor_node_rec** field)
{
    const D2con_line_rec* l = evaluated_record_of<D2con_line>(line);
    if (l == nullptr)
        return false;
    bool right = false;
    // Already signed, so the side reported in right needs no further use.
    double d = d2con_draft_parallel_distance(*l, world_of(*l), in_world(*l, GDGVector(x, y, 0.0)), &right);
    zor_node_rec* side = &n_d2con_lineleftright_lineright;
    if (action != nullptr) {
        d2con_store_enum_par(action, &n_d2con_line_parallellengt_b, &n_d2con_lineleftright_lineright, changed);
        if (zor_node_rec* fixed = action->select_enum_par(&n_d2con_line_parallellengt_b))
            side = fixed;
    }
    // A cursor 4 to the left drafts -4: with the left side selected this becomes 4, with the right
    // side it stays -4.
    if (side == &n_d2con_lineleftright_lineleft)
        d = -d;
    *length = d;
    if (field != nullptr)
        *field = side;
    return true;
}

// The same measure as d2con_draft_point_of_circle_par, but the mode comes from the caller and the
// proportion goes back to it instead of into a parameter.
bool d2con_draft_point_of_circle_at(Zor_object* circle, bool absolute, double x, double y, double* proportion)
{
    const D2con_cir_rec* c = evaluated_record_of<D2con_circle>(circle);
    return c != nullptr && d2con_draft_circle_proportion(*c, c->inverted, absolute, d2con_world_rotation(*c),
                                                         in_world(*c, GDGVector(x, y, 0.0)), proportion);
}

// The world of the first line serves for both; first and second say on which side of the corner,
// along each line's direction, the rounding lies.
bool d2con_draft_round_radius_at(Zor_object* l1, Zor_object* l2, bool first, bool second, double x, double y,
                                 double* radius)
{
    const D2con_line_rec* a = evaluated_record_of<D2con_line>(l1);
    const D2con_line_rec* b = evaluated_record_of<D2con_line>(l2);
    return a != nullptr && b != nullptr &&
           d2con_draft_fillet_radius_at(*a, *b, first, second, world_of(*a), in_world(*a, GDGVector(x, y, 0.0)), radius);
}

bool d2con_draft_fase_leg_at(Zor_object* l1, Zor_object* l2, bool first, bool second, double x, double y,
                             double* leg)
{
    const D2con_line_rec* a = evaluated_record_of<D2con_line>(l1);
    const D2con_line_rec* b = evaluated_record_of<D2con_line>(l2);
    // A proportion of 1 stands for equal legs, so only the first leg has to be found. The rotation
    // passed along is read only for the angle kind and has no effect here.
    return a != nullptr && b != nullptr &&
           d2con_draft_chamfer_first_at(*a, *b, first, second, D2con_draft_kind::proportion, 1.0,
                                        world_of(*a).a, world_of(*a), in_world(*a, GDGVector(x, y, 0.0)), leg);
}
