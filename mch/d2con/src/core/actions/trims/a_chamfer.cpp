// Chamfers: a line between two lines, a first leg along l1 from their
// crossing and a second given as a proportion of it, as its own length or
// as the chamfer's angle against l1. `line_chamfer` trims both lines back
// to the chamfer, `line_fase` leaves them, `fase_fase` hides them behind
// trimmed copies; trims and copies are worked out for both lines before
// either changes.

#include "actions/common/a_action.h"
#include "actions/trims/a_corner.h"

#include "d2con_core/s_absolute.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_value_math.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_core/d2con_classes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_line.h"

#include <cmath>

namespace {

// Compared with the absolute value of the first leg; a shorter leg gives no usable chamfer.
constexpr double least_leg = 0.00001;

// The nodes of the second leg's three forms: a proportion of the first, a
// length or an angle.
struct Second_leg {
    // Where more than one of these holds an object, chamfer_line takes the proportion before the
    // length and the length before the angle.
    zor_node_rec* prop;
    zor_node_rec* length;
    zor_node_rec* angle;
};

// How far the chamfer's ends may lie: both kept ends farther from the
// crossing than the first leg, or each end on its bounded line (or the
// line endless).
enum class Range { beyond_leg, on_lines };

bool endless(const D2con_line_rec& line) { return line.constr_type == line_rec::not_limited; }

void too_long(bool report, zor_boolean& ok)
{
    d2con_report_if(report, 13, "Length is too large or too small for distance endpoint-intersection", ok);
}

void same_ends(zor_boolean& ok) { d2con_report(9, "Begin- and endpoint are the same", ok); }

// Converts the first leg with the world of l1; without a world the length stays as it is. The x
// scale alone is enough because two_lines refuses a world whose scales differ.
double scaled(const D2con_line_rec& l1, double length)
{
    const world_2d_rec* world = d2con_world_record_of(l1.world);
    return world != nullptr ? world->scale_x_length(length) : length;
}

// The chamfer's ends a on l1 and b on l2; the result line from a to b.
void chamfer_line(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& l1, const D2con_line_rec& l2,
                  double leg, const Second_leg& second_leg, const D2con_doubleboolean& which, Range range,
                  zor_boolean& ok, bool report, GDGVector& a, GDGVector& b)
{
    // Overwrites a failure the caller may have had, so the callers must leave on their own errors
    // before coming here.
    ok = true;
    GDGVector x;
    if (!GDGLineIntersect(l1, l2, true, x)) {
        d2con_report_if(report, 2, "No intersection of these 2 lines", ok);
        return;
    }
    // The sign of the leg is dropped: the side is chosen by the flags in which, not by a negative
    // length.
    const double first_leg = std::fabs(leg);
    if (first_leg < least_leg) {
        d2con_report_if(report, 30, "Length is too small", ok);
        return;
    }
    // A true flag measures the leg along the line's own direction, a false one against it. With
    // the crossing at (0, 0), l1 pointing along +x, a leg of 5 and flag1 false, a becomes (-5, 0).
    const bool first = which.flag1, second = which.flag2;
    const GDGVector d1 = l1.s_vec.normalized(), d2 = l2.s_vec.normalized();
    a = GDGVectorAdd(x, GDGVectorScale(d1, first ? first_leg : -first_leg));
    // Without an action there are no parameters to ask, so all three stay null and the second leg
    // below equals the first.
    Zor_object* prop = action != nullptr ? action->select_obj_par(second_leg.prop) : nullptr;
    Zor_object* length = action != nullptr ? action->select_obj_par(second_leg.length) : nullptr;
    Zor_object* angle = action != nullptr ? action->select_obj_par(second_leg.angle) : nullptr;
    const auto* f = zor_record_of<D23bs_prop>(prop);
    const auto* an = zor_record_of<D23bs_angle>(angle);
    // A first leg of 10 and a proportion of 0.5 give a second leg of 5. The sign for l2's side is
    // applied afterwards, from flag2.
    if (action == nullptr || f != nullptr || length != nullptr) {
        // The length alternative is taken as it stands, not scaled.
        double s = action == nullptr ? first_leg : f != nullptr ? f->get_prop() * first_leg : d2con_length_value(length);
        if (!second)
            s = -s;
        b = GDGVectorAdd(x, GDGVectorScale(d2, s));
    } else if (an != nullptr) {
        // The sign turns the chamfer towards the chosen side of l2. Take l1 along +x, l2 along +y,
        // crossing at the origin, leg 10, angle 30 degrees, both flags true: the cross product is
        // 1, so s becomes -30 degrees, and the line through (10, 0) in that direction meets l2 at
        // about (0, 5.77). With flag2 false, s is negated twice, and b falls at about (0, -5.77).
        double s = d23bs_normalize_angle(an->get_value());
        if (first != second)
            s = -s;
        if (d1.x * d2.y - d1.y * d2.x > 0.0)
            s = -s;
        const double direction = GDGVectorAngleXY(d1) + s;
        GDGLine chamfer;
        // A chamfer direction that never meets l2 leaves no end b, and is reported as an
        // unsuitable length.
        if (!gdg_line_from_point_dir(chamfer, a, GDGVector{std::cos(direction), std::sin(direction), 0.0}) ||
            !GDGLineIntersect(chamfer, l2, true, b)) {
            too_long(report, ok);
            return;
        }
    } else {
        // None of the three forms holds a usable object: the action fails without a message from
        // here.
        ok = false;
        return;
    }
    // The comparison is strict: with a leg of 10, a kept end exactly 10 from the crossing is
    // refused. For on_lines an endless line passes without a test, while a bounded one must
    // contain its chamfer end.
    const bool within = range == Range::beyond_leg
                            ? gdg_point_distance(d2con_kept_end(l1, first), x) > first_leg &&
                                  gdg_point_distance(d2con_kept_end(l2, second), x) > first_leg
                            : (endless(l1) || l1.contains_point(a)) && (endless(l2) || l2.contains_point(b));
    if (!within) {
        too_long(report, ok);
        return;
    }
    // The failures above return before the result is touched, so it keeps its old line then,
    // although a and b may already have been set. The chamfer lives in the world of l1.
    result.copy_world(l1);
    if (!result.set_two_points(a, b))
        d2con_report_if(report, 30, "Length is too small", ok);
}

// The lines of the two parameters, checked; none when the action failed.
bool two_lines(Zor_action* action, zor_node_rec* n1, zor_node_rec* n2, D2con_line_rec& l1, D2con_line_rec& l2,
               zor_boolean& ok)
{
    // Both parameters are read before either is tested, so a fault in the first does not hide one
    // in the second.
    const D2con_line_rec* r1 = d2con_line_par(action, n1, ok);
    const D2con_line_rec* r2 = d2con_line_par(action, n2, ok);
    if (r1 == nullptr || r2 == nullptr)
        return false;
    // With different scales in x and y, one leg length would not measure the same along both
    // lines. This fails without a message from here.
    const world_2d_rec* world = d2con_world_record_of(r1->world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return false;
    }
    // The callers get copies, so their calculations keep the old geometry even while the line
    // objects are being rewritten.
    l1 = *r1;
    l2 = *r2;
    return true;
}

// To be called only once chamfer_line has succeeded, since the points are taken from the finished
// chamfer.
void end_points(Zor_action* action, const D2con_line_rec& line)
{
    d2con_create_line_point(line, action, 0, false);
    d2con_create_line_point(line, action, 2, false);
}

}  // namespace

// For callers that have no nodes for a second leg; with a null action both legs get the same
// length. The leg is used as passed, without the world scaling that the EXECUTE methods apply, and
// neither end points nor trims are made.
void d2con_chamfer_line(Zor_action* action, D2con_line_rec& result, const D2con_line_rec& l1,
                        const D2con_line_rec& l2, double leg, const D2con_doubleboolean& which, zor_boolean& ok,
                        bool report)
{
    GDGVector a, b;
    chamfer_line(action, result, l1, l2, leg, Second_leg{nullptr, nullptr, nullptr}, which, Range::beyond_leg, ok,
                 report, a, b);
}

void D2con_line_chamfer::EXECUTE(zor_boolean& ok)
{
    D2con_line_rec l1, l2;
    if (!two_lines(this, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2, l1, l2, ok))
        return;
    // l1 and l2 are only copies; the objects themselves are needed for writing the trimmed lines
    // back at the end.
    auto* o1 = dynamic_cast<D2con_line*>(select_obj_par(&n_d2con_line_chamfer_l1));
    auto* o2 = dynamic_cast<D2con_line*>(select_obj_par(&n_d2con_line_chamfer_l2));
    D2con_doubleboolean sides;
    d2con_read_sides(this, &n_d2con_line_chamfer_which, sides);
    D2con_result<D2con_line> result{this};
    if (!result || o1 == nullptr || o2 == nullptr)
        return;
    // Trimming keeps the part up to one end of each line, and an endless line has no such end.
    if (endless(l1) || endless(l2)) {
        d2con_report(22, "Not valid for an endless line", ok);
        return;
    }
    if (l1.is_parallel(l2)) {
        d2con_report(2, "No intersection of these 2 lines", ok);
        return;
    }
    GDGVector a, b;
    chamfer_line(this, *result.get(), l1, l2, scaled(l1, d2con_length_value(select_obj_par(&n_d2con_line_chamfer_r))),
                 Second_leg{&n_d2con_line_chamfer_p2_p, &n_d2con_line_chamfer_p2_l, &n_d2con_line_chamfer_p2_a},
                 sides, Range::beyond_leg, ok, true, a, b);
    if (!ok)
        return;
    end_points(this, *result.get());
    GDGLine n1, n2;
    // The range check measured l2 against the first leg, but b lies at the distance of the second.
    // With a leg of 10, a proportion of 2 and l2's kept end 20 from the crossing on that side, the
    // check passes and b lands on the kept end, leaving nothing of l2.
    if (!gdg_points_differ(b, d2con_kept_end(l2, sides.flag2)) || !d2con_trimmed_line(l1, sides.flag1, a, n1) ||
        !d2con_trimmed_line(l2, sides.flag2, b, n2)) {
        same_ends(ok);
        return;
    }
    d2con_write_lines(o1, n1, o2, n2);
}

// The side choices of all three chamfer actions go through the same helper, so a change to it
// reaches each of them.
void D2con_line_chamfer_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                   void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void D2con_line_fase::EXECUTE(zor_boolean& ok)
{
    D2con_line_rec l1, l2;
    if (!two_lines(this, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2, l1, l2, ok))
        return;
    D2con_doubleboolean sides;
    d2con_read_sides(this, &n_d2con_line_fase_pos, sides);
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    GDGVector a, b;
    // With on_lines the legs must fit on the lines as drawn: if l1 runs only 8 past the crossing
    // on the chosen side, a leg of 10 is refused. Endless lines are accepted here, unlike in
    // D2con_line_chamfer, because nothing is trimmed.
    chamfer_line(this, *result.get(), l1, l2, scaled(l1, d2con_length_value(select_obj_par(&n_d2con_line_fase_le))),
                 Second_leg{&n_d2con_line_fase_p2_p, &n_d2con_line_fase_p2_l, &n_d2con_line_fase_p2_a}, sides,
                 Range::on_lines, ok, true, a, b);
    if (ok)
        end_points(this, *result.get());
}

void D2con_line_fase_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                              void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void D2con_fase_fase::EXECUTE(zor_boolean& ok)
{
    D2con_line_rec l1, l2;
    if (!two_lines(this, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2, l1, l2, ok))
        return;
    // These are the lines to be hidden; they are fetched as plain objects because the geometry
    // comes from the copies l1 and l2.
    Zor_object* o1 = select_obj_par(&n_d2con_fase_fase_l1);
    Zor_object* o2 = select_obj_par(&n_d2con_fase_fase_l2);
    D2con_doubleboolean sides;
    d2con_read_sides(this, &n_d2con_fase_fase_which, sides);
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    GDGVector a, b;
    chamfer_line(this, *result.get(), l1, l2, scaled(l1, d2con_length_value(select_obj_par(&n_d2con_fase_fase_r))),
                 Second_leg{&n_d2con_fase_fase_p2_p, &n_d2con_fase_fase_p2_l, &n_d2con_fase_fase_p2_a}, sides,
                 Range::beyond_leg, ok, true, a, b);
    if (!ok)
        return;
    end_points(this, *result.get());
    // The order in the condition below matters, as it stops at the first failure: the test for one
    // line given twice and both trims come before the first replacement. Whichever part fails, the
    // user sees message 9.
    GDGLine n1, n2;
    // Both copies must have two distinct ends before either line is hidden.
    if (o1 == o2 || !d2con_trimmed_line(l1, sides.flag1, a, n1) || !d2con_trimmed_line(l2, sides.flag2, b, n2) ||
        !d2con_replace_line_points(this, o1, 3, sides.flag1, n1.start_point(), n1.end_point()) ||
        !d2con_replace_line_points(this, o2, 4, sides.flag2, n2.start_point(), n2.end_point()))
        same_ends(ok);
}

void D2con_fase_fase_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                                void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}
