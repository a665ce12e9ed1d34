// Worlds derived from another world: shifted by a position in its own
// axes (or onto the drawing position of a point), sharing one of its axes
// at another place on the drawing, or carried by a vector.

#include "actions/common/a_action.h"
#include "actions/worlds/a_world.h"

#include "d23bs_core/o_length.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_values/v_len_rec.h"

#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_core/d2con_classes_actions_world.h"

namespace {

const D2con_world_rec* world_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    const auto* world = zor_par_record<D2con_world>(action, node);
    if (ok && world == nullptr)
        d2con_report_wrong_type(ok);
    return ok ? world : nullptr;
}

double stored_length(const Zor_action* action, zor_node_rec* node)
{
    const D23bs_len_rec* length = zor_par_record<D23bs_length>(action, node);
    return length != nullptr ? length->get_value() : 0.0;
}

// The world moved by (dx, dy) along the axes of w on the model and by
// (vx, vy) on the drawing.
void place_offset(Zor_action* action, zor_node_rec* w_node, double dx, double dy, double vx, double vy,
                  zor_boolean& ok)
{
    const D2con_world_rec* w = world_par(action, w_node, ok);
    if (w == nullptr)
        return;
    D2con_result<D2con_world> result{action};
    if (!result)
        return;
    result->relative_with_view_offset(*w, dx, dy, vx, vy);
    result->base_world = action->select_obj_par(w_node);
    result->world = action->select_result();
}

}  // namespace

void D2con_world_relative::EXECUTE(zor_boolean& ok)
{
    const D2con_world_rec* w = world_par(this, &n_d2con_world_relative_w, ok);
    Zor_object* pos_object = select_obj_par(&n_d2con_world_relative_pos);
    const D23bs_coord_rec* pos = zor_record_of<D23bs_wcoord>(pos_object);
    if (ok && pos == nullptr)
        d2con_report_wrong_type(ok);
    if (w == nullptr || !ok)
        return;
    double dx = pos->x, dy = pos->y;
    // A position made from a point is a drawing position: the new origin
    // lies on the point, which the world uses up. A point that cannot be
    // computed leaves the world as it was.
    Zor_object* point = d2con_point_of_position(pos_object);
    if (point != nullptr) {
        ok = point->eval();
        d2con_check_drawables(ok, {{const_cast<D2con_world_rec*>(w), select_obj_par(&n_d2con_world_relative_w)}});
        if (!ok)
            return;
        double ix = 0.0, iy = 0.0;
        w->view_to_intern_xy(pos->x, pos->y, &ix, &iy);
        w->unscale_rotate_vector(ix - w->origin.x, iy - w->origin.y, &dx, &dy);
    }
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    result->relative(*w, dx, dy);
    result->base_world = select_obj_par(&n_d2con_world_relative_w);
    result->world = select_result();
    d2con_use_up_point(this, point);
}

void D2con_world_samex::EXECUTE(zor_boolean& ok)
{
    place_offset(this, &n_d2con_world_samex_w, 0.0, stored_length(this, &n_d2con_world_samex_deltay), 0.0,
                 stored_length(this, &n_d2con_world_samex_pos), ok);
}

void D2con_world_samey::EXECUTE(zor_boolean& ok)
{
    place_offset(this, &n_d2con_world_samey_w, stored_length(this, &n_d2con_world_samey_deltax), 0.0,
                 stored_length(this, &n_d2con_world_samey_pos), 0.0, ok);
}

void D2con_world_copyworld::EXECUTE(zor_boolean& ok)
{
    const D2con_world_rec* w = world_par(this, &n_d2con_world_copyworld_w, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_world_copyworld_v, ok);
    if (w == nullptr || v == nullptr)
        return;
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    result->assign_transformed(*w, v->matrix);
    result->world = select_result();
}
