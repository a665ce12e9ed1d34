// Lines through two points and the endless lines through points.

#include "actions/common/a_action.h"
#include "d2con_core/s_curve_compute.h"

#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/d2con_classes_actions_multi.h"

#include <tuple>

namespace {

// An endless line reaches this far along a world's axis each way.
constexpr double endless_reach = 32767.0;

// d2con_compute_line_pointpoint, inline where an execution makes its line:
// the call's frame cost about what the copy of the world does.
[[gnu::always_inline]] inline void line_of_points(D2con_line_rec& result, const D2con_point_rec& p1,
                                                  const D2con_point_rec& p2, zor_boolean& ok, bool report)
{
    result.copy_world(p1);
    if (result.set_two_points(p1.get_point(), p2.get_point()))
        return;
    if (report)
        d2con_report(9, "Begin- and endpoint are the same", ok);
    ok = false;
}

template <class First, class Second>
[[gnu::always_inline]] inline void line_through(Zor_action* action, First p1_node, Second p2_node, zor_boolean& ok)
{
    const auto [first, second] = zor_select_obj_pars(action, p1_node, p2_node);
    const D2con_point_rec* p1 = d2con_checked_record<D2con_point>(first, ok);
    const D2con_point_rec* p2 = d2con_checked_record<D2con_point>(second, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    D2con_result<D2con_line> result{action};
    if (result)
        line_of_points(*result.get(), *p1, *p2, ok, true);
}

// Every case of the line through two points, the inputs looked up.
[[gnu::noinline]] void line_looked_up(Zor_action* action, zor_boolean& ok)
{
    line_through(action, D2CON_PAR(line_pointpoint_p1), D2CON_PAR(line_pointpoint_p2), ok);
}

// The endless horizontal (along the world's x axis) or vertical through p1.
void endless_through(Zor_action* action, zor_node_rec* p1_node, bool horizontal, zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(action, p1_node, ok);
    if (p == nullptr)
        return;
    D2con_result<D2con_line> result{action};
    if (!result)
        return;
    result->copy_world(*p);
    const world_2d_rec* world = d2con_world_record_of(p->world);
    const GDGVector at = p->get_point();
    GDGVector start = at;
    GDGVector end = at;
    const double hx = horizontal ? endless_reach : 0.0;
    const double hy = horizontal ? 0.0 : endless_reach;
    if (world == nullptr) {
        start = at - GDGVector(hx, hy, 0.0);
        end = at + GDGVector(hx, hy, 0.0);
    } else if (world->rotated && p->world->get_user_attrib("VEK_world") == nullptr) {
        // Centred on the point.
        double vx = 0.0, vy = 0.0;
        world->scale_rotate_vector(hx, hy, &vx, &vy);
        start = at - GDGVector(vx, vy, 0.0);
        end = at + GDGVector(vx, vy, 0.0);
    } else {
        // Across the world's axis range.
        double x = 0.0, y = 0.0;
        world->unscale_rotate_vector(at.x, at.y, &x, &y);
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        if (horizontal) {
            world->scale_rotate_vector(-endless_reach, y, &sx, &sy);
            world->scale_rotate_vector(endless_reach, y, &ex, &ey);
        } else {
            world->scale_rotate_vector(x, -endless_reach, &sx, &sy);
            world->scale_rotate_vector(x, endless_reach, &ex, &ey);
        }
        start = GDGVector(sx, sy, 0.0);
        end = GDGVector(ex, ey, 0.0);
    }
    ok = result->set_two_points(start, end) ? ok : false;
    result->constr_type = d2con_line_not_limited;
}

// The endless methods never ask for "end": their line is endless.
zor_boolean suppress_end(zor_node_rec* property)
{
    return property == &n_d2con_line_end;
}


// The common road's reads: both points in place (see
// zor_par_records_in_order), the result a line. The refusal of two
// coincident points is the same on both roads.
struct Line_reads {
    D2con_point_rec* p1 = nullptr;
    D2con_point_rec* p2 = nullptr;
    D2con_line* out = nullptr;

    bool operator==(const Line_reads&) const = default;
    bool holds() const { return true; }
    [[gnu::always_inline]] bool read(Zor_action* action)
    {
        std::tuple<D2con_point_rec*, D2con_point_rec*> in;
        if (!zor_par_records_in_order<D2con_point, D2con_point>(action, in, D2CON_PAR(line_pointpoint_p1),
                                                                D2CON_PAR(line_pointpoint_p2)))
            return false;
        std::tie(p1, p2) = in;
        out = d2con_exact_result<D2con_line>(action);
        return out != nullptr;
    }
    [[gnu::always_inline]] bool write(zor_boolean& ok) const
    {
        D2con_result<D2con_line> result{*out};
        line_of_points(*result.get(), *p1, *p2, ok, true);
        return true;
    }
};

}  // namespace

void d2con_compute_line_pointpoint(Zor_action*, D2con_line_rec& result, const D2con_point_rec& p1,
                                   const D2con_point_rec& p2, zor_boolean& ok, bool report)
{
    line_of_points(result, p1, p2, ok, report);
}

void D2con_line_pointpoint::EXECUTE(zor_boolean& ok)
{
    // The common road: both points in place and the result a line.
    const Dbm_lean_taken offered = dbm_take_lean_slot(this);
    D2con_road<Line_reads, line_looked_up>::execute(this, ok, offered, true);
}

void D2con_line_pointpointend::EXECUTE(zor_boolean& ok)
{
    line_through(this, &n_d2con_line_pointpointend_p1, &n_d2con_line_pointpointend_p2, ok);
    if (auto* line = zor_record_of<D2con_line>(select_result()))
        line->constr_type = d2con_line_not_limited;
}
zor_boolean D2con_line_pointpointend::SUPPRESS_PROP(zor_node_rec* property, Zor_object*)
{
    return suppress_end(property);
}

void D2con_line_horizontalend::EXECUTE(zor_boolean& ok)
{
    endless_through(this, &n_d2con_line_horizontalend_p1, true, ok);
}
zor_boolean D2con_line_horizontalend::SUPPRESS_PROP(zor_node_rec* property, Zor_object*)
{
    return suppress_end(property);
}

void D2con_line_verticalendle::EXECUTE(zor_boolean& ok)
{
    endless_through(this, &n_d2con_line_verticalendle_p1, false, ok);
}
zor_boolean D2con_line_verticalendle::SUPPRESS_PROP(zor_node_rec* property, Zor_object*)
{
    return suppress_end(property);
}
