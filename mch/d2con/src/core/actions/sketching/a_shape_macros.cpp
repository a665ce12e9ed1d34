// Closed standard shapes from a reference point, an angle and a few sizes:
// a rectangle with optionally rounded corners, a slot with its centre
// lines and a regular polygon. The single pieces are effects of the
// action (see a_shape_pieces.h), the outline is its result contour.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"
#include "actions/sketching/a_shape_pieces.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/s_value_math.h"
#include "gdglib/gdg_tolerance.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sizes are compared with this limit by absolute value, since a negative length or radius is
// allowed and only picks the direction.
constexpr double least = 0.00001;
// Effect numbers of a polygon with the most corners allowed.
constexpr int most_corners = 1000;
constexpr double default_corners = 6.0;

// Filled by read_input and then passed to the checks. The pointers are borrowed, not owned. A null
// world is a valid state: lengths are then taken unscaled and no rotation is added.
struct Shape_input {
    const D2con_point_rec* p = nullptr;
    const world_2d_rec* world = nullptr;
    double angle = 0.0;
    Zor_value* spec = nullptr;

    // A length of the shape in the point's world.
    double scaled(double length) const { return world != nullptr ? world->scale_x_length(length) : length; }
};

// The reference point, the normalised angle with the world's rotation
// and the style; none when the point is missing.
bool read_input(Zor_action* action, zor_node_rec* spec, zor_node_rec* p, zor_node_rec* angle, Shape_input& in,
                zor_boolean& ok)
{
    zor_boolean given = false;
    in.spec = action->select_value_par(spec, given);
    in.p = d2con_point_par(action, p, ok);
    // Both the pointer and ok have to be good, because the callers dereference p without a further
    // test.
    if (in.p == nullptr || !ok)
        return false;
    in.world = d2con_world_record_of(in.p->world);
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(action->select_obj_par(angle));
    // A missing angle counts as zero. Only the user's angle is normalised; the world's rotation is
    // added afterwards, so the sum can lie outside the normalised range.
    in.angle = (a != nullptr ? d23bs_normalize_angle(a->get_value()) : 0.0) + (in.world != nullptr ? in.world->a : 0.0);
    return true;
}

// Assigns ok instead of only clearing it. It must therefore run after the other checks have
// returned on failure, or it would turn an earlier refusal back into success.
bool scales_equal(const Shape_input& in, zor_boolean& ok)
{
    ok = in.world == nullptr || in.world->check_equal_scales();
    return ok;
}

// Both sizes long enough (message 30) and the world scaled alike.
bool sides_allowed(const Shape_input& in, double l1, double l2, zor_boolean& ok)
{
    // The sizes are tested as given, before the world's scale is applied.
    if (std::fabs(l1) < least || std::fabs(l2) < least) {
        d2con_report(30, "Length is too small", ok);
        return false;
    }
    return scales_equal(in, ok);
}

double length_of(Zor_action* action, zor_node_rec* node)
{
    return d2con_length_value(action->select_obj_par(node));
}

// The arc about c from a to b the short way round, counter-clockwise.
GDGArc corner_arc(const GDGVector& c, const GDGVector& a, const GDGVector& b, double rotation)
{
    const GDGVector u = GDGVectorSub(a, c), v = GDGVectorSub(b, c);
    GDGArc arc;
    // The sign of the cross product tells whether a to b runs counter-clockwise about c. For the
    // first corner of a rectangle it is R * R * sx * sy, so a rectangle with just one negative
    // side is mirrored and needs its arc ends swapped.
    if (u.x * v.y - u.y * v.x > 0.0)
        arc.set_circle(c, a, b, rotation);
    else
        arc.set_circle(c, b, a, rotation);
    return arc;
}

}  // namespace

void D2con_macro_rectangle::EXECUTE(zor_boolean& ok)
{
    Shape_input in;
    if (!read_input(this, &n_d2con_macro_rectangle_spec, &n_d2con_macro_rectangle_p, &n_d2con_macro_rectangle_a, in,
                    ok))
        return;
    const double r = length_of(this, &n_d2con_macro_rectangle_r);
    const double l1 = length_of(this, &n_d2con_macro_rectangle_l1);
    const double l2 = length_of(this, &n_d2con_macro_rectangle_l2);
    // A radius of half the shorter side or more leaves no straight side.
    const double shorter = std::min(std::fabs(l1), std::fabs(l2));
    // With sides 10 and 20 a radius of 4.9 passes and 5 is refused. A radius below the limit means
    // sharp corners and skips this test. Since it runs before the side check, a zero side together
    // with a real radius gives message 18, not 30.
    if (std::fabs(r) >= least && std::fabs(r) > shorter / 2.0 - least) {
        d2con_report(18, "It is not possible to create a circle with this radius", ok);
        return;
    }
    if (!sides_allowed(in, l1, l2, ok))
        return;
    const double L1 = in.scaled(l1), L2 = in.scaled(l2), R = std::fabs(in.scaled(r));
    // R is kept positive and the signs carry the direction from the reference point. With L1 = -40
    // and R = 5 the tangent points on the first side lie at x = -5 and x = -35.
    const double sx = L1 < 0.0 ? -1.0 : 1.0, sy = L2 < 0.0 ? -1.0 : 1.0;
    D2con_shape_pieces pieces(this, *in.p, in.angle, in.spec);
    // Entries 0 to 2 are the sharp corners; the fourth corner is the reference point itself and
    // gets no effect. Entries 3 to 10 are the ends of the roundings, in running order round the
    // outline.
    const GDGVector pt[11] = {
        pieces.at(L1, 0.0),           pieces.at(L1, L2),          pieces.at(0.0, L2),
        pieces.at(R * sx, 0.0),       pieces.at(L1 - R * sx, 0.0), pieces.at(L1, R * sy),
        pieces.at(L1, L2 - R * sy),   pieces.at(L1 - R * sx, L2),  pieces.at(R * sx, L2),
        pieces.at(0.0, L2 - R * sy),  pieces.at(0.0, R * sy),
    };
    // Both sets of points are written on every execution and the set not in use is hidden, so the
    // effect numbers stay the same when a radius is added or taken away.
    const bool round = R > least;
    for (int16_t k = 0; k < 11; ++k)
        pieces.point(k, pt[k], k < 3 ? round : !round);
    const GDGVector p = pieces.at(0.0, 0.0);
    // Arcs get the world's rotation alone; the shape's own angle is already in the points.
    const double rotation = in.world != nullptr ? in.world->a : 0.0;
    if (!round) {
        // The sides have numbers 11 to 14 with and without roundings, so each keeps its level and
        // style when the radius changes.
        pieces.line(11, p, pt[0]);
        pieces.line(12, pt[0], pt[1]);
        pieces.line(13, pt[1], pt[2]);
        pieces.line(14, pt[2], p);
        for (int16_t k = 15; k < 19; ++k)
            pieces.drop(k);
    } else {
        const GDGVector c1 = pieces.at(L1 - R * sx, R * sy), c2 = pieces.at(L1 - R * sx, L2 - R * sy);
        const GDGVector c3 = pieces.at(R * sx, L2 - R * sy), c0 = pieces.at(R * sx, R * sy);
        pieces.line(11, pt[3], pt[4]);
        pieces.arc(15, corner_arc(c1, pt[4], pt[5], rotation));
        pieces.line(12, pt[5], pt[6]);
        pieces.arc(16, corner_arc(c2, pt[6], pt[7], rotation));
        pieces.line(13, pt[7], pt[8]);
        pieces.arc(17, corner_arc(c3, pt[8], pt[9], rotation));
        pieces.line(14, pt[9], pt[10]);
        pieces.arc(18, corner_arc(c0, pt[10], pt[3], rotation));
    }
    pieces.make_contour(ok);
}

void D2con_macro_slot::EXECUTE(zor_boolean& ok)
{
    Shape_input in;
    if (!read_input(this, &n_d2con_macro_slot_spec, &n_d2con_macro_slot_p, &n_d2con_macro_slot_a, in, ok))
        return;
    const double l1 = length_of(this, &n_d2con_macro_slot_l1);
    const double l2 = length_of(this, &n_d2con_macro_slot_l2);
    // As wide as long leaves straight sides of no length.
    if (!(std::fabs(l2) < std::fabs(l1))) {
        d2con_report(36, "Length has to be greater then width", ok);
        return;
    }
    if (!sides_allowed(in, l1, l2, ok))
        return;
    const double L = in.scaled(l1);
    double W = in.scaled(l2);
    // The width takes the sign of the length so that the offsets by W / 2 point into the slot.
    // With L = -40 and W = 10, W becomes -10 and the slot is the positive one turned by half a
    // turn, which keeps both end arcs counter-clockwise.
    if ((W < 0.0) != (L < 0.0))
        W = -W;
    zor_node_rec* where = select_enum_par(&n_d2con_macro_slot_point_pos);
    // Positions along the axis: x0 and x4 are the ends, x1 and x3 the arc centres, x2 the middle.
    // With L = 40 and W = 10 the default gives -20, -15, 0, 15, 20; the border case gives 0, 5,
    // 20, 35, 40 and the arc centre case -5, 0, 15, 30, 35.
    double x0 = -L / 2.0, x1 = -L / 2.0 + W / 2.0, x2 = 0.0;
    int reference = 2;
    if (where == &n_d2con_point_pos_border) {
        x0 = 0.0, x1 = W / 2.0, x2 = L / 2.0;
        reference = 0;
    } else if (where == &n_d2con_point_pos_c_center) {
        x0 = -W / 2.0, x1 = 0.0, x2 = -W / 2.0 + L / 2.0;
        reference = 1;
    }
    const double x3 = x1 + L - W, x4 = x3 + W / 2.0, h = W / 2.0;
    D2con_shape_pieces pieces(this, *in.p, in.angle, in.spec);
    const GDGVector axis[5] = {pieces.at(x0, 0.0), pieces.at(x1, 0.0), pieces.at(x2, 0.0), pieces.at(x3, 0.0),
                               pieces.at(x4, 0.0)};
    const GDGVector p5 = pieces.at(x1, h), p6 = pieces.at(x1, -h), p7 = pieces.at(x2, h), p8 = pieces.at(x2, -h);
    const GDGVector p9 = pieces.at(x3, h), p10 = pieces.at(x3, -h);
    // The axis point that falls on the reference point is left out and the other four are numbered
    // 0 to 3 without a gap. A number can thus stand for another axis point after the position
    // setting changes.
    int16_t nr = 0;
    for (int k = 0; k < 5; ++k)
        if (k != reference)
            pieces.point(nr++, axis[k], false);
    const double rotation = in.world != nullptr ? in.world->a : 0.0;
    GDGArc first, second;
    bool made = true;
    GDGArcThrough3Points(first, p10, axis[4], p9, false, true, rotation, made);
    if (made)
        GDGArcThrough3Points(second, p5, axis[0], p6, false, true, rotation, made);
    pieces.line(4, p5, p9);
    if (made)
        pieces.arc(10, first);
    pieces.line(5, p6, p10);
    if (made)
        pieces.arc(11, second);
    const std::unique_ptr<D23bs_styletype_rec> thin(d2con_macro_thin_style(3));
    // Centre lines do not enter the outline, so they have no part in the contour.
    pieces.centre_line(6, axis[0], axis[4], *thin);
    pieces.centre_line(7, p5, p6, *thin);
    pieces.centre_line(8, p7, p8, *thin);
    pieces.centre_line(9, p9, p10, *thin);
    pieces.make_contour(ok);
}

void D2con_macro_multicorner::EXECUTE(zor_boolean& ok)
{
    Shape_input in;
    if (!read_input(this, &n_d2con_macro_multicorner_spec, &n_d2con_macro_multicorner_p,
                    &n_d2con_macro_multicorner_an, in, ok))
        return;
    const double r = length_of(this, &n_d2con_macro_multicorner_r);
    const auto* nc = zor_record_of<D23bs_number>(select_obj_par(&n_d2con_macro_multicorner_nc));
    // A missing count becomes zero and is refused below with message 38.
    const double count = nc != nullptr ? nc->data : 0.0;
    if (std::fabs(r) < least) {
        d2con_report(18, "It is not possible to create a circle with this radius", ok);
        return;
    }
    // The corners are the whole part of the count: the check is on that.
    const double n = std::trunc(count);
    if (!(n > 2.0)) {
        d2con_report(38, "Number of segments too small\nmust be at least 3", ok);
        return;
    }
    // The limit also keeps the effect numbers, at most 2001 in the loop below, within int16_t.
    if (count > most_corners) {
        d2con_report(37, "Maximum value allowed for parameter n is 1000", ok);
        return;
    }
    if (!scales_equal(in, ok))
        return;
    const int corners = int(n);
    const double step = 6.283185307179586 / corners;
    const double rr = in.scaled(r);
    // For the inside case the given radius reaches the middle of the sides, so the corners lie
    // further out: a hexagon with radius 10 gets 10 / cos(30°), about 11.55. With three or more
    // corners the cosine is at least 0.5, so the division is sound.
    const double radius = select_enum_par(&n_d2con_macro_multicorner_i_circle) == &n_d2con_inner_circle_inside
                              ? rr / std::cos(step / 2.0)
                              : rr;
    // The frame is not turned here because corner adds the angle itself; giving it in both places
    // would turn the polygon twice.
    D2con_shape_pieces pieces(this, *in.p, 0.0, in.spec);
    const auto corner = [&](int k) {
        const double t = in.angle + k * step;
        return pieces.at(radius * std::cos(t), radius * std::sin(t));
    };
    pieces.point(1, corner(0), false);
    for (int k = 1; k < corners; ++k) {
        pieces.line(int16_t(2 * k), corner(k - 1), corner(k));
        pieces.point(int16_t(2 * k + 1), corner(k), false);
    }
    // The last side ends at corner(0) and not at corner(corners), whose rounding could leave a
    // tiny gap.
    pieces.line(int16_t(2 * corners), corner(corners - 1), corner(0));
    // Fewer corners than before: the pieces beyond are given up.
    if (!first_exec_on())
        for (int nr = 2 * corners + 1; nr <= 2 * most_corners + 1; ++nr)
            pieces.drop(int16_t(nr));
    pieces.make_contour(ok);
}

void D2con_macro_multicorner_nc::INIT_OBJ_PAR(Zor_action*)
{
    auto* number = dynamic_cast<D23bs_number*>(get_object());
    if (number == nullptr)
        return;
    Zor_key key;
    // The value is changed in place and then reported with the same key; without access nothing is
    // written.
    if (Basic_dreal* value = number->access_val(key)) {
        value->data = default_corners;
        number->update_val(key, false);
    }
}
