// The show routine of a chamfer's sizes (see s_chamfer_show.h).

#include "d2con_core/s_chamfer_show.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_show.h"
#include "d2con_core/s_show_find.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_show_status.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// Which of the chamfer's sizes a parameter gives.
enum class Size { first_leg, second_leg, proportion, angle };

// One row ties a parameter's node to the nodes of the two lines in the same kind of action, so the
// show routine can get from the parameter alone to the lines it must cross and the size it must
// draw.
struct Chamfer_par {
    zor_node_rec* node;
    zor_node_rec* l1;
    zor_node_rec* l2;
    Size size;
};

// The l1 and l2 of a row must belong to the same action as its parameter, since they are looked up
// in the action that owns it. A node without a row here gets neither helper nor status.
const Chamfer_par chamfer_pars[] = {
    {&n_d2con_line_chamfer_r, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, Size::first_leg},
    {&n_d2con_line_chamfer_p2_l, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, Size::second_leg},
    {&n_d2con_line_chamfer_p2_p, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, Size::proportion},
    {&n_d2con_line_chamfer_p2_a, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, Size::angle},
    {&n_d2con_line_fase_le, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2, Size::first_leg},
    {&n_d2con_line_fase_p2_l, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2, Size::second_leg},
    {&n_d2con_line_fase_p2_p, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2, Size::proportion},
    {&n_d2con_line_fase_p2_a, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2, Size::angle},
    {&n_d2con_fase_fase_r, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, Size::first_leg},
    {&n_d2con_fase_fase_p2_l, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, Size::second_leg},
    {&n_d2con_fase_fase_p2_p, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, Size::proportion},
    {&n_d2con_fase_fase_p2_a, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, Size::angle},
};

const D2con_line_rec* line_par(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    // An unset parameter and one that fails to evaluate both give null, which corner_of takes as
    // having no corner.
    return o != nullptr && o->eval() ? zor_record_of<D2con_line>(o) : nullptr;
}

// The crossing of the two chamfered lines as a point of the first line's
// world; false when they do not cross. The point is only drawn, never
// entered in the model: a show adds no construction.
bool corner_of(Zor_action* action, const Chamfer_par& c, D2con_point_rec* corner)
{
    const D2con_line_rec* l1 = line_par(action, c.l1);
    const D2con_line_rec* l2 = line_par(action, c.l2);
    if (l1 == nullptr || l2 == nullptr)
        return false;
    // The second line is worked on as a copy, because it may have to be rewritten in the first
    // line's coordinates while its record stays as it is.
    GDGLine second = *l2;
    if (l2->world != l1->world) {
        const world_2d_rec* w1 = d2con_world_record_of(l1->world);
        const world_2d_rec* w2 = d2con_world_record_of(l2->world);
        if (w1 == nullptr || w2 == nullptr)
            return false;
        // Both ends go from the second line's world to view coordinates and from there into the
        // first line's world, so that the two lines can be compared.
        GDGVector a = l2->start_point(), b = l2->end_point();
        w2->intern_to_view(&a);
        w2->intern_to_view(&b);
        w1->view_to_intern(&a);
        w1->view_to_intern(&b);
        second.start = a;
        // The line is kept as start and direction, so the direction is taken anew from the
        // converted ends: (2,1) and (5,5) give (3,4).
        second.s_vec = GDGVectorSub(b, a);
    }
    GDGVector x;
    if (!d2con_draft_corner(*l1, second, &x))
        return false;
    // The drawable part comes from the first line, since x is given in that line's world.
    static_cast<g2d_drawable&>(*corner) = *l1;
    corner->set_point(x);
    return true;
}

}  // namespace

void d2con_chamfer_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                        const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    const Chamfer_par* c = nullptr;
    for (const Chamfer_par& p : chamfer_pars)
        if (p.node == par->get_node())
            c = &p;
    Zor_object* value = par->get_object();
    if (c == nullptr || value == nullptr || !value->eval())
        return;
    Zor_object* result = action->select_result();
    Zor_object* start = nullptr;
    Zor_object* end = nullptr;
    // Without a result or its ends the helper is skipped, but the status below is still given.
    if (result != nullptr && result->eval() &&
        d2con_show_find_objects(result, &start, &end, true, true, true, true, nullptr)) {
        show_info_rec helper;
        helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
        // Showing and removing take the same path and differ in this flag, so erasing goes over
        // the geometry that was drawn.
        const uint8_t erase = remove ? 1 : 0;
        D2con_point_rec corner;
        if (c->size == Size::angle) {
            // The angle's helper runs along the chamfer.
            helper.set(erase, viewport, 3, end, start, d2con_show_value_number(value), nullptr, nullptr);
            helper.call_draw();
        } else if (corner_of(action, *c, &corner)) {
            // From the corner to the leg's end on the chamfer.
            Zor_object* leg_end = c->size == Size::first_leg ? start : end;
            helper.set(erase, viewport, 3, leg_end, nullptr, d2con_show_value_number(value), nullptr, &corner);
            helper.call_draw();
        }
    }
    if (!remove && d2con_show_status_allowed(reason))
        (void)d2con_show_value_status(value, true, nullptr);
}
