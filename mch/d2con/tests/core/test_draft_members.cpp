// Drafts of construction parameters on real actions: the value written
// into the parameter's object, the companions and reference ends set with
// it, the changed list, and the element length on lines, splines and
// contours that give no curve.

#include "pick_fixture.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_draft_elements.h"
#include "d2con_core/s_draft_entries.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_draft_show.h"
#include "d2con_core/s_draft_worlds.h"
#include "d2con_core/s_ellipse_length.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_dispatch/s_draft_controls.h"
#include "d2con_dispatch/s_draft_entries.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_values/v_choice_records.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_records/v_boolean.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/zor_pick_coord.h"

#include "gdglib/gdg_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each test's process registers the modules first.
class D2con_draft_members : public testing::Test {
protected:
    void SetUp() override { obj_register(); }
};

// Makes a value object of the node type given: length, proportion or angle in these tests. It
// registers the modules again before creating, so obj_register runs several times within one test
// and has to allow that.
Zor_object* number(zor_node_rec* type, double value)
{
    obj_register();
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// Reads a parameter as a length or, failing that, as a proportion. -999 stands both for a
// parameter without an object and for an object of another type, so an angle cannot be read here;
// angle_of does that.
double value_of(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(o))
        return l->get_value();
    if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(o))
        return p->get_prop();
    return -999.0;
}

// Compares node addresses, not names. An empty list is a null pointer and gives false. The list
// still belongs to the caller, who frees it with dbm_free_nodelist.
bool listed(zor_node_list_rec* list, const zor_node_rec* node)
{
    for (; list != nullptr; list = list->next)
        if (list->ref == node)
            return true;
    return false;
}

GDGVector at(double x, double y)
{
    return GDGVector(x, y, 0);
}

// The two offsets are not treated alike. Drafting dx writes dy as well and reports it in the
// changed list, while drafting dy touches only itself. From the point (1, 1) the cursor (5, 4)
// gives 4 and 3.
TEST_F(D2con_draft_members, ARelativePointTakesBothOffsetsAndListsItsSecond)
{
    Zor_object* r = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
                                           point_at(1, 1), &n_d2con_point_relative_dx,
                                           number(&n_d23bs_length, 0.5), &n_d2con_point_relative_dy,
                                           number(&n_d23bs_length, 0.5), false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    // The list has to start out null; the draft adds nodes to it and the test frees them. A caller
    // with no interest in the companions passes null, as the next draft does.
    zor_node_list_rec* changed = nullptr;
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_relative_dx, at(5, 4), &changed));
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_point_relative_dx), 4.0);
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_point_relative_dy), 3.0);
    EXPECT_TRUE(listed(changed, &n_d2con_point_relative_dy));
    dbm_free_nodelist(&changed);

    // The second offset alone leaves the first.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_relative_dy, at(2, -1), nullptr));
    // The cursor (2, -1) would also give dx = 1. That dx is still 4 shows that the draft of dy did
    // not write it.
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_point_relative_dy), -2.0);
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_point_relative_dx), 4.0);
}

// The same geometry as the free function for fillet radii, now reached through a real action: the
// lines and the side flags are read from its parameters and the result is written into the length
// object of r.
TEST_F(D2con_draft_members, AFilletOfPerpendicularLinesWithEqualSidesHasTheRadiusDTimesRootTwo)
{
    D2con_doubleboolean which;
    which.flag1 = which.flag2 = true;
    Zor_object* r = d2con_create_with_4par(&n_d2con_circle_fillet, nullptr, 0, &n_d2con_circle_fillet_l1,
                                           line_of(0, 0, 10, 0), &n_d2con_circle_fillet_l2, line_of(0, 0, 0, 10),
                                           &n_d2con_circle_fillet_r, number(&n_d23bs_length, 1.0),
                                           &n_d2con_circle_fillet_which, &which, false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    // The cursor's foot on the bisector lies 3 sqrt 2 from the corner.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_circle_fillet_r, at(5, 1), nullptr));
    EXPECT_NEAR(value_of(a, &n_d2con_circle_fillet_r), 6.0, 1e-9);
    zor_boolean ok = true;
    // A draft changes only the parameter's value. The circle keeps its old radius of 1 until the
    // action is executed again, so the check on the radius has to come after this call.
    a->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(zor_record_of<D2con_circle>(r)->radius, 6.0, 1e-9) << "the construction follows the value";
}

// The reference end is an input of the draft, never a result. With the cursor 3 above p the length
// must be 3, 6 or -3, so that the line built from it reaches the cursor whichever end was fixed:
// middle puts half of 6 on each side, and the negative length runs the line backwards from its
// end.
TEST_F(D2con_draft_members, APerpendicularLengthIsMeasuredFromTheReferenceEndTheUserFixed)
{
    struct Case {
        zor_node_rec* end;
        double length;
    };
    // p = (1, 1) on the line along x; the cursor 3 above p.
    for (const Case& c : {Case{&n_d2con_bme_enu_beginv, 3.0}, Case{&n_d2con_bme_enu_middlev, 6.0},
                          Case{&n_d2con_bme_enu_endv, -3.0}}) {
        // The length starts at 1, which none of the cases expects, so a draft that returned true
        // without writing would be noticed.
        Zor_object* r = d2con_create_with_4par(&n_d2con_line_perpendic, nullptr, 0, &n_d2con_line_perpendic_p,
                                               point_at(1, 1), &n_d2con_line_perpendic_l, line_of(0, 0, 10, 0),
                                               &n_d2con_line_perpendic_le, number(&n_d23bs_length, 1.0),
                                               &n_d2con_line_perpendic_pos, c.end, false, false, true);
        ASSERT_NE(r, nullptr) << c.end->name;
        Zor_action* a = r->get_is_created_by();
        ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_perpendic_le, at(4, 4), nullptr));
        EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_line_perpendic_le), c.length) << c.end->name;
        EXPECT_EQ(a->select_enum_par(&n_d2con_line_perpendic_pos), c.end) << "the user's end stays";
    }
}

// The foot of (6, 3) is at 6 on a line of length 8, which is 0.75 from the start and 0.25 from the
// end. On the upper half circle the cursor (0, 5) stands at 90 of 180 degrees, hence 0.5: an arc's
// proportion refers to its own sweep and not to the full circle.
TEST_F(D2con_draft_members, PositionsOnALineAndOnAnArc)
{
    // The selector names the end the proportion counts from.
    for (const bool from_start : {true, false}) {
        Basic_boolean sel;
        sel.data = from_start;
        Zor_object* on_line = d2con_create_with_3par(
            &n_d2con_point_pointofline, nullptr, 0, &n_d2con_point_pointofline_l, line_of(0, 0, 8, 0),
            &n_d2con_point_pointofline_p, number(&n_d23bs_prop, 0.5), &n_d2con_point_pointofline_sel, &sel, false,
            false, true);
        ASSERT_NE(on_line, nullptr);
        Zor_action* a = on_line->get_is_created_by();
        ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_pointofline_p, at(6, 3), nullptr));
        EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_point_pointofline_p), from_start ? 0.75 : 0.25);
    }

    GDGArc half;
    half.set(at(0, 0), 2.0, 0.0, 0.0, GDG_PI);
    Zor_object* arc = d2con_create_circle_of_arc(half, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(arc, nullptr);
    Zor_object* on_arc = d2con_create_with_3par(
        &n_d2con_point_pointofcircl, nullptr, 0, &n_d2con_point_pointofcircl_c, arc, &n_d2con_point_pointofcircl_p,
        number(&n_d23bs_prop, 0.1), &n_d2con_point_pointofcircl_abs_or_rel, &n_d2con_abs_or_rel_absolute, false,
        false, true);
    ASSERT_NE(on_arc, nullptr);
    Zor_action* b = on_arc->get_is_created_by();
    ASSERT_TRUE(d2con_draft_member(b, &n_d2con_point_pointofcircl_p, at(0, 5), nullptr));
    EXPECT_NEAR(value_of(b, &n_d2con_point_pointofcircl_p), 0.5, 1e-9);
}

// The length runs from the foot of the reference point to the foot of the cursor. On the line
// these are at 2 and 7, so the position is 2 and the length 5. The distance of either point from
// the line has no influence.
TEST_F(D2con_draft_members, TheElementLengthFailsOnAContourWithoutCurveAndStoresSplineLengthsAlongTheChain)
{
    Zor_object* reference = point_at(2, 1);
    D23bs_len_rec length;
    // -7 is a value no case produces. It shows later whether a failed call left the length and the
    // position alone.
    length.set_value(-7);
    double position = -7;
    zor_boolean ok = false;
    const GDGVector cursor = at(7, -3);
    d2con_draft_element_length(nullptr, &length, line_of(0, 0, 10, 0), reference, &cursor, &position, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(position, 2.0, 1e-9);
    EXPECT_NEAR(length.get_value(), 5.0, 1e-9);

    // A freshly created contour has no curve to measure. The call must then clear ok and leave
    // both outputs as they were; writing 0 would look like a valid length to the caller.
    auto* empty = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    ASSERT_NE(empty, nullptr);
    length.set_value(-7);
    position = -7;
    ok = true;
    d2con_draft_element_length(nullptr, &length, empty, reference, &cursor, &position, &ok);
    EXPECT_FALSE(ok) << "no curve is no length 0";
    EXPECT_EQ(length.get_value(), -7);
    EXPECT_EQ(position, -7);

    // A spline is measured on its approximation: the drafted length goes
    // into this action and the one it repeats.
    Zor_action* repeating = point_at(0, 5)->get_is_created_by();
    Zor_action* repeated = point_at(0, 6)->get_is_created_by();
    // The two actions repeat each other, so following the links never meets a null. The draft has
    // to stop at an action it has already visited, or this test would not end.
    d2con_action_measure(repeating).repeats = repeated;
    d2con_action_measure(repeated).repeats = repeating;  // a chain that runs round ends
    d2con_draft_element_length(repeating, &length, obj_straight_spline(0, 0, 10, 0), reference, &cursor, &position,
                               &ok);
    ASSERT_TRUE(ok);
    // The spline is straight from (0, 0) to (10, 0), so the exact answer is again 5. The tolerance
    // is 1e-3 because the length is taken on an approximation.
    EXPECT_NEAR(length.get_value(), 5.0, 1e-3);
    // Every action of the chain must hold the drafted length together with the mark that says to
    // use it. A mark missing from one of them would let the repeated action go on with a length of
    // its own.
    for (Zor_action* each : {repeating, repeated}) {
        EXPECT_NEAR(d2con_action_measure(each).stored_length, 5.0, 1e-3);
        EXPECT_EQ(d2con_action_measure(each).use_stored, 1);
    }
    // The measures are kept per action and have to be dropped explicitly. Otherwise the links
    // between the two actions would remain after the test has finished with them.
    d2con_forget_action_measure(repeating);
    d2con_forget_action_measure(repeated);
    EXPECT_FALSE(d2con_has_action_measure(repeating));
}

namespace {

// The perimeter of the ellipse by the Gauss-Kummer series in
// h = ((a - b) / (a + b))^2.
double series_perimeter(double a, double b)
{
    // The perimeter is pi * (a + b) times the sum of the squared binomial coefficients of one half
    // over n, each times h to the power n. For the semi-axes 4 and 2, h is 1 / 9 and the first
    // terms are 1 + 0.02778 + 0.00019, which gives about 19.377. A circle has h = 0, so the first
    // added term is 0 and the loop ends with 2 * pi * r.
    const double h = std::pow((a - b) / (a + b), 2);
    double sum = 1.0, coefficient = 1.0, power = 1.0;
    for (int n = 1; n < 100000; ++n) {
        // The binomial coefficient of one half over n.
        coefficient *= (0.5 - (n - 1)) / n;
        power *= h;
        const double term = coefficient * coefficient * power;
        sum += term;
        if (term < 1e-18)
            break;
    }
    return GDG_PI * (a + b) * sum;
}

// The curve length between two eccentric angles by Simpson's rule.
double simpson_length(double a, double b, double from, double to)
{
    // Simpson's rule needs an even number of steps, as the inner points alternate between the
    // weights 4 and 2, starting and ending with 4. An odd n would give the last inner point the
    // wrong weight.
    const int n = 20000;
    const double h = (to - from) / n;
    // The speed of the point (a cos t, b sin t) as t grows. Its integral over the eccentric angle
    // is the curve length; the polar angle seen from the centre would need another formula.
    const auto speed = [&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
    double sum = speed(from) + speed(to);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 == 1 ? 4 : 2) * speed(from + i * h);
    // When from is larger than to, the step h is negative and so is the sum. The absolute value
    // makes this a length whatever the order, as the tests expect of d2con_elliptic_length.
    return std::fabs(sum * h / 3);
}

// Only the radii are set. That is enough for lengths between eccentric angles, which do not depend
// on where the ellipse lies or how it is turned.
GDGElliptic ellipse_of_radii(double a, double b)
{
    GDGElliptic e;
    e.maj_radius = a;
    e.min_radius = b;
    return e;
}

// The full ellipse about the origin with the semi-axes 4 along x and 2
// along y, starting on the x axis.
Zor_object* ellipse_4_2()
{
    return d2con_create_with_3par(&n_d2con_ellips_pointpoint, nullptr, 0, &n_d2con_ellips_pointpoint_mp,
                                  point_at(0, 0), &n_d2con_ellips_pointpoint_p_1, point_at(4, 0),
                                  &n_d2con_ellips_pointpoint_p_2, point_at(0, 2), false, false, true);
}

// The square contour (0 0) (10 0) (10 10) (0 10), counter-clockwise.
Zor_object* square_contour()
{
    return obj_closed_contour({point_at(0, 0), point_at(10, 0), point_at(10, 10), point_at(0, 10)});
}

// The point at the length from the foot of po on the element, as the
// command places it; "failed" when it makes none.
std::string placed_at_length(zor_node_rec* branch, Zor_object* element, Zor_object* po, double le)
{
    // Runs the command from action to result. The branch node says which kind of element is passed
    // and must fit the element.
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_lengthonelem,
        {{&n_d2con_point_lengthonelem_po, po}, {&n_d2con_point_lengthonelem_le, number(&n_d23bs_length, le)}},
        {{&n_d2con_point_lengthonelem_on_el, {branch, element}}});
    // Each stage may fail: no action, no result, a result that does not evaluate, or one that is
    // not a point. All of them end as the text "failed", so the case table can treat a refusal
    // like any other outcome. The coordinates are compared as rounded text, which takes the place
    // of a tolerance.
    Zor_object* result = a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
    const D2con_point_rec* p = result != nullptr && result->eval() ? zor_record_of<D2con_point>(result) : nullptr;
    return p != nullptr ? rounded(p->get_point().x, p->get_point().y) : "failed";
}

}  // namespace

// The length function is checked against two independent methods: the series for whole and quarter
// ellipses, numerical integration for arcs between arbitrary eccentric angles. By symmetry the
// first quarter is exactly a fourth of the perimeter, even for a flat ellipse such as 7 by 0.25.
TEST_F(D2con_draft_members, AnEllipsesLengthIsTheLengthOfItsCurve)
{
    // Whole ellipses against the series, a circle among them.
    for (const auto& [a, b] : {std::pair{4.0, 2.0}, {10.0, 1.0}, {3.0, 3.0}, {7.0, 0.25}}) {
        const GDGElliptic e = ellipse_of_radii(a, b);
        const double perimeter = series_perimeter(a, b);
        EXPECT_NEAR(d2con_elliptic_length(e, 0.0, GDG_2PI), perimeter, 1e-9) << a << " " << b;
        EXPECT_NEAR(d2con_elliptic_length(e, 0.0, GDG_PI / 2), perimeter / 4, 1e-9) << a << " " << b;
    }
    // Arcs against the integral, in either order and over a whole turn.
    struct Arc {
        double from, to;
    };
    // The arcs include one given backwards, from 5.5 to 0.2, whose length must still be positive,
    // and one of two and a half turns, which must not be reduced to half a turn.
    const GDGElliptic e = ellipse_of_radii(4, 2);
    for (const Arc& c : {Arc{0.3, 2.1}, Arc{5.5, 0.2}, Arc{-1.0, 0.5}, Arc{1.0, 1.0 + 2.5 * GDG_2PI}})
        EXPECT_NEAR(d2con_elliptic_length(e, c.from, c.to), simpson_length(4, 2, c.from, c.to), 1e-9)
            << c.from << " " << c.to;
    EXPECT_EQ(d2con_elliptic_length(e, 0.7, 0.7), 0.0);

    // The sweep that a length takes, both ways round.
    for (const double length : {0.5, 9.0, 30.0})
        for (const double sense : {1.0, -1.0}) {
            // The sweep is the inverse of the length, so feeding it back must return the length
            // asked for. The sense is applied by the caller; the sweep itself counts forward
            // either way. The length 30 exceeds the perimeter of about 19.38 and therefore needs
            // more than one full turn.
            const double sweep = d2con_elliptic_sweep_at_length(e, 0.4, length, sense);
            EXPECT_NEAR(d2con_elliptic_length(e, 0.4, 0.4 + sense * sweep), length, 1e-9) << length << " " << sense;
        }
}

// A round trip: the length drafted for a cursor is given to the two commands that place a point at
// a length, and each must put the point back under that cursor. An error shared by the draft and
// the placing is caught by the comparison with the integral.
TEST_F(D2con_draft_members, ALengthDraftedOnAnEllipsePlacesThePointUnderTheCursor)
{
    Zor_object* e = ellipse_4_2();
    ASSERT_NE(e, nullptr);
    // po's foot is the ellipse's start (4 0); the cursor on the ellipse at
    // the eccentric angle.
    Zor_object* po = point_at(5, 0);
    // The angles pi and 4.0 matter because the length has to go on round the ellipse from its
    // start. At 4.0, beyond half a turn, the shorter way back would give a different length and
    // place the point on the other side.
    for (const double angle : {GDG_PI / 2, GDG_PI, 0.7, 4.0}) {
        SCOPED_TRACE(angle);
        const GDGVector cursor = at(4 * std::cos(angle), 2 * std::sin(angle));
        const double expected = simpson_length(4, 2, 0.0, angle);
        D23bs_len_rec length;
        double position = -1;
        zor_boolean ok = false;
        // Without an action there is nowhere to store a measure; the results come back only
        // through the arguments. The position is 0 because the foot of (5, 0) is the start of the
        // ellipse.
        d2con_draft_element_length(nullptr, &length, e, po, &cursor, &position, &ok);
        ASSERT_TRUE(ok);
        EXPECT_NEAR(position, 0.0, 1e-9);
        // The foot of the cursor is the library's, to its own tolerance.
        EXPECT_NEAR(length.get_value(), expected, 1e-6);
        EXPECT_EQ(placed_at_length(&n_d2con_point_lengthonelem_on_el_el, e, po, length.get_value()),
                  rounded(cursor.x, cursor.y));

        // A point on the element at a length: the same length, the same
        // place.
        Zor_object* le = number(&n_d23bs_length, 1.0);
        Zor_action* on = d2con_create_action_with_branches(
            &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
            {{&n_d2con_point_pointoneleme_on_el, {&n_d2con_point_pointoneleme_on_el_el, e}},
             {&n_d2con_point_pointoneleme_by_el, {&n_d2con_point_pointoneleme_by_el_le, le}}});
        ASSERT_NE(on, nullptr);
        ASSERT_TRUE(d2con_draft_member(on, &n_d2con_point_pointoneleme_by_el_le, cursor, nullptr));
        // The value is read from the object le itself, as the draft writes into the object that
        // the action already holds in its branch.
        EXPECT_NEAR(zor_record_of<D23bs_length>(le)->get_value(), expected, 1e-6);
        Zor_object* placed = d2con_execute_and_get_result(on, false, false);
        ASSERT_NE(placed, nullptr);
        const GDGVector p = zor_record_of<D2con_point>(placed)->get_point();
        EXPECT_EQ(rounded(p.x, p.y), rounded(cursor.x, cursor.y));
    }
}

// One command, five kinds of element, the same rule: take the foot of po, then go the signed
// length along the curve. On the line, foot 2 plus 5 is 7 and foot 6 minus 4 is 2. On the circle
// of radius 2 a quarter of the circumference is pi.
TEST_F(D2con_draft_members, APointAtALengthFromAFootGoesAlongEveryKindOfElement)
{
    struct Case {
        const char* what;
        zor_node_rec* branch;
        Zor_object* element;
        Zor_object* po;
        double le;
        const char* placed;
    };
    auto* empty = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    ASSERT_NE(empty, nullptr);
    // Kept in a variable of its own because the case holds only a character pointer into it.
    // Calling c_str() on a temporary would leave that pointer dangling while the loop runs.
    const std::string at_angle_2 = rounded(4 * std::cos(2.0), 2 * std::sin(2.0));
    for (const Case& c : {
             Case{"line", &n_d2con_point_lengthonelem_on_el_li, line_of(0, 0, 10, 0), point_at(2, 1), 5, "7.000 0.000"},
             Case{"line, backwards", &n_d2con_point_lengthonelem_on_el_li, line_of(0, 0, 10, 0), point_at(6, -1), -4,
                  "2.000 0.000"},
             Case{"circle, a quarter", &n_d2con_point_lengthonelem_on_el_ci, circle_of(0, 0, 2), point_at(3, 0), GDG_PI,
                  "0.000 2.000"},
             Case{"ellipse, a quarter of its curve", &n_d2con_point_lengthonelem_on_el_el, ellipse_4_2(),
                  point_at(5, 0), series_perimeter(4, 2) / 4, "0.000 2.000"},
             Case{"ellipse, from the eccentric angle 1 to 2", &n_d2con_point_lengthonelem_on_el_el, ellipse_4_2(),
                  point_at(4 * std::cos(1.0), 2 * std::sin(1.0)), simpson_length(4, 2, 1.0, 2.0),
                  at_angle_2.c_str()},
             Case{"contour, round its first corner", &n_d2con_point_lengthonelem_on_el_co, square_contour(),
                  point_at(3, -1), 12, "10.000 5.000"},
             Case{"contour without curve", &n_d2con_point_lengthonelem_on_el_co, empty, point_at(3, -1), 12, "failed"},
         }) {
        ASSERT_NE(c.element, nullptr) << c.what;
        // On the square contour the foot of (3, -1) is (3, 0). Of the length 12, 7 is used up as
        // far as the corner (10, 0) and the remaining 5 goes up the next side to (10, 5). The
        // contour without a curve must give no point at all, not one at its reference point.
        EXPECT_EQ(placed_at_length(c.branch, c.element, c.po, c.le), c.placed) << c.what;
    }
}

// Compares the two ways into a draft. The control entry starts from viewport coordinates and has
// to refuse when they belong to no viewport of the module. The member entry starts from a point
// already in the model and does not need one.
TEST_F(D2con_draft_members, OutsideTheModulesViewportNothingIsDrafted)
{
    Zor_object* r = d2con_create_with_2par(&n_d2con_circle_centerradiu, nullptr, 0, &n_d2con_circle_centerradiu_p,
                                           point_at(0, 0), &n_d2con_circle_centerradiu_r,
                                           number(&n_d23bs_length, 1.0), false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    zor_viewport_coord nowhere{};
    nowhere.x = 30;
    nowhere.y = 40;
    // Set to true beforehand so that the test can see the call clear it. Leaving ok untouched on
    // refusal would look like success to a caller.
    zor_boolean ok = true;
    d2con_draft_control(a->find_par(&n_d2con_circle_centerradiu_r), a, &nowhere, &nowhere, nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_circle_centerradiu_r), 1.0);
    // The member itself, on a point 5 from the centre.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_circle_centerradiu_r, at(3, 4), nullptr));
    // The distance from the centre (0, 0) to (3, 4) is 5. The refused call before it left the
    // radius at 1.
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_circle_centerradiu_r), 5.0);
}

// Two radii with different rules. For a circle touching two lines, the cursor (2, 4) is 4 and 2
// away from them and the radius is the mean, 3. For the second axis of an ellipse it is the
// distance from the first axis, without sign: the cursor at y = -2 is 3 below the axis at y = 1.
TEST_F(D2con_draft_members, RadiiOfTouchingCirclesAndTheSecondAxisOfAnEllipse)
{
    D2con_doubleboolean pos;
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_circle_tglineline,
        {{&n_d2con_circle_tglineline_l1, line_of(0, 0, 10, 0)}, {&n_d2con_circle_tglineline_l2, line_of(0, 0, 0, 10)},
         {&n_d2con_circle_tglineline_r, number(&n_d23bs_length, 1.0)}, {&n_d2con_circle_tglineline_pos, &pos}},
        {});
    ASSERT_NE(a, nullptr);
    // 4 from the first line, 2 from the second: their mean.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_circle_tglineline_r, at(2, 4), nullptr));
    EXPECT_DOUBLE_EQ(value_of(a, &n_d2con_circle_tglineline_r), 3.0);

    // The second value puts the axis point almost on the centre. The first axis then has no usable
    // direction, so the draft must refuse and leave the length at 1.
    for (const double axis_x : {5.0, 1.000001}) {
        Zor_action* b = d2con_create_action_with_branches(
            &n_d2con_ellips_pointlength,
            {{&n_d2con_ellips_pointlength_mp, point_at(1, 1)}, {&n_d2con_ellips_pointlength_p_1, point_at(axis_x, 1)},
             {&n_d2con_ellips_pointlength_as_2, number(&n_d23bs_length, 1.0)}},
            {});
        ASSERT_NE(b, nullptr);
        const bool drafted = d2con_draft_member(b, &n_d2con_ellips_pointlength_as_2, at(3, -2), nullptr);
        EXPECT_EQ(drafted, axis_x == 5.0) << "no draft for centre and axis point 0.00001 apart";
        EXPECT_DOUBLE_EQ(value_of(b, &n_d2con_ellips_pointlength_as_2), drafted ? 3.0 : 1.0);
    }
}

// No tangent exists from inside the circle, and on the circle the touching point and the cursor
// coincide, so the line would have no direction. Both cases are refused with a message of their
// own and the angle stays at 1.
TEST_F(D2con_draft_members, ATangentFromInsideOrOnTheCircleIsNotDraftedAndSaysWhy)
{
    obj_register();
    GDGArc unit;
    unit.set(at(0, 0), 1.0, 0.0, 0.0, GDG_2PI);
    Zor_object* circle = d2con_create_circle_of_arc(unit, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(circle, nullptr);
    Zor_object* angle = number(&n_d23bs_angle, 1.0);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_line_alfatgcircle,
        {{&n_d2con_line_alfatgcircle_a, angle}, {&n_d2con_line_alfatgcircle_pos, &n_d2con_bme_enu_beginv}},
        {{&n_d2con_line_alfatgcircle_el, {&n_d2con_line_alfatgcircle_el_c, circle}}});
    ASSERT_NE(a, nullptr);
    struct Case {
        GDGVector cursor;
        const char* message;
    };
    for (const Case& c : {Case{at(0.5, 0), "10"}, Case{at(1, 0), "9"}}) {
        // Messages are gathered only between these two calls. The gathering is ended before the
        // checks, and each round starts a new one, so exactly one message is expected every time.
        obj_collect_messages();
        EXPECT_FALSE(d2con_draft_member(a, &n_d2con_line_alfatgcircle_a, c.cursor, nullptr));
        obj_stop_collecting();
        ASSERT_EQ(obj_reported().size(), 1u) << c.message;
        // rfind with position 0 matches only at the beginning, so this tests that the message
        // starts with its number.
        EXPECT_EQ(obj_reported()[0].rfind(c.message, 0), 0u) << obj_reported()[0];
        EXPECT_DOUBLE_EQ(zor_record_of<D23bs_angle>(angle)->get_value(), 1.0);
    }
    // From (2, 0) the tangents touch at 60 degrees either side; the line runs
    // from the touching point to the cursor.
    obj_collect_messages();
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_alfatgcircle_a, at(2, 0), nullptr));
    obj_stop_collecting();
    EXPECT_TRUE(obj_reported().empty());
    // The touching point used is (0.5, 0.866). From there to (2, 0) the direction is (1.5,
    // -0.866), which is 30 degrees below the x axis and is returned as 330 degrees, since the
    // angle is kept from 0 to a full turn.
    EXPECT_NEAR(zor_record_of<D23bs_angle>(angle)->get_value(), 2 * GDG_PI - GDG_PI / 6, 1e-9);
    // The length had none: it gets the distance.
    EXPECT_NEAR(value_of(a, &n_d2con_line_alfatgcircle_l), std::sqrt(3.0), 1e-9);
}

// Both cut angles are directions seen from the centre (1, 1): (1, 9) lies straight above it and
// (-3, 1) straight to the left. The scale is the cursor's height above the reference point.
TEST_F(D2con_draft_members, CutAnglesFromTheCentreAndAScaleOnlyOffTheReferenceHeight)
{
    obj_register();
    GDGArc circle;
    circle.set(at(1, 1), 2.0, 0.0, 0.0, GDG_2PI);
    Zor_object* c = d2con_create_circle_of_arc(circle, d2con_get_first_world(), nullptr, nullptr, nullptr);
    Zor_action* cut = d2con_create_action_with_branches(
        &n_d2con_circle_cutonangles,
        {{&n_d2con_circle_cutonangles_c, c}, {&n_d2con_circle_cutonangles_start, number(&n_d23bs_angle, 0.0)},
         {&n_d2con_circle_cutonangles_sector, number(&n_d23bs_angle, 0.0)}},
        {});
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(d2con_draft_member(cut, &n_d2con_circle_cutonangles_start, at(1, 9), nullptr));
    ASSERT_TRUE(d2con_draft_member(cut, &n_d2con_circle_cutonangles_sector, at(-3, 1), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_angle>(cut->select_obj_par(&n_d2con_circle_cutonangles_start))->get_value(),
                GDG_PI / 2, 1e-12);
    EXPECT_NEAR(zor_record_of<D23bs_angle>(cut->select_obj_par(&n_d2con_circle_cutonangles_sector))->get_value(),
                GDG_PI, 1e-12) << "seen from the centre, not from the start";

    Zor_action* mass = d2con_create_action_with_branches(
        &n_d2con_variable_massprops,
        {{&n_d2con_variable_massprops_p, point_at(1, 1)},
         {&n_d2con_variable_massprops_scale, number(&n_d23bs_length, 2.0)}},
        {});
    ASSERT_NE(mass, nullptr);
    // The cursor is 3 to the side but practically at the height of the reference point. Its height
    // would make a scale of almost 0, so the draft refuses and the old scale of 2 stays. At (4, 4)
    // the height is 3 and is accepted.
    EXPECT_FALSE(d2con_draft_member(mass, &n_d2con_variable_massprops_scale, at(4, 1.000001), nullptr));
    EXPECT_DOUBLE_EQ(value_of(mass, &n_d2con_variable_massprops_scale), 2.0);
    ASSERT_TRUE(d2con_draft_member(mass, &n_d2con_variable_massprops_scale, at(4, 4), nullptr));
    EXPECT_DOUBLE_EQ(value_of(mass, &n_d2con_variable_massprops_scale), 3.0);
}

// The steps build on each other. The second leg is drafted first and must still be 6 after the
// refused cursor, because the first leg is then drafted against it. The last part reads the first
// leg of 4 from the same action.
TEST_F(D2con_draft_members, ChamferLegsOfTwoPerpendicularLines)
{
    D2con_doubleboolean which;
    which.flag1 = which.flag2 = true;
    Zor_object* leg = number(&n_d23bs_length, 4.0);
    Zor_object* second = number(&n_d23bs_length, 1.0);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_line_chamfer,
        {{&n_d2con_line_chamfer_l1, line_of(0, 0, 10, 0)}, {&n_d2con_line_chamfer_l2, line_of(0, 0, 0, 10)},
         {&n_d2con_line_chamfer_r, leg}, {&n_d2con_line_chamfer_which, &which}},
        {{&n_d2con_line_chamfer_p2, {&n_d2con_line_chamfer_p2_l, second}}});
    ASSERT_NE(a, nullptr);
    // From (4, 0) through (2, 3) to (0, 6).
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_chamfer_p2_l, at(2, 3), nullptr));
    EXPECT_NEAR(value_of(a, &n_d2con_line_chamfer_p2_l), 6.0, 1e-9);
    // The line from (4, 0) through (2, -3) meets the second line's extension at (0, -6), on the
    // side the flags did not choose. The refusal must not overwrite the 6.
    EXPECT_FALSE(d2con_draft_member(a, &n_d2con_line_chamfer_p2_l, at(2, -3), nullptr))
        << "beyond the corner";
    // The user's second leg stays; the first leg follows the cursor on the
    // chamfer to (0, 6).
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_chamfer_r, at(1, 4.5), nullptr));
    // The cursor (1, 4.5) fulfils x / 4 + y / 6 = 1, as 0.25 + 0.75, so it lies on the chamfer
    // that already exists and the first leg remains 4.
    EXPECT_NEAR(value_of(a, &n_d2con_line_chamfer_r), 4.0, 1e-9);
    EXPECT_EQ(a->select_obj_par(&n_d2con_line_chamfer_p2_l), second);

    // The sketch input's entry: the way follows the value object's kind.
    double value = 0;
    // The value object passed here is not part of the action. Only its type is used, to choose
    // between proportion 6 / 4, angle atan2(6, 4) and refusal; the number comes back through the
    // last argument.
    ASSERT_TRUE(d2con_draft_chamfer_leg_at(number(&n_d23bs_prop, 1.0), a, 2, 3, &value));
    EXPECT_NEAR(value, 1.5, 1e-9);
    ASSERT_TRUE(d2con_draft_chamfer_leg_at(number(&n_d23bs_angle, 1.0), a, 2, 3, &value));
    EXPECT_NEAR(value, std::atan2(6.0, 4.0), 1e-9);
    EXPECT_FALSE(d2con_draft_chamfer_leg_at(point_at(0, 0), a, 2, 3, &value)) << "a point is no size";
}

// The cursors lie on the axes of the ellipse. There the direction from the centre and the
// eccentric angle agree, so the test does not tell which of the two the draft uses. The cursor
// (-9, 0) has its foot at (-4, 0), halfway round by angle and by length alike.
TEST_F(D2con_draft_members, AnglesAndProportionsOnAFullEllipse)
{
    Zor_object* e = d2con_create_with_3par(&n_d2con_ellips_pointpoint, nullptr, 0, &n_d2con_ellips_pointpoint_mp,
                                           point_at(0, 0), &n_d2con_ellips_pointpoint_p_1, point_at(4, 0),
                                           &n_d2con_ellips_pointpoint_p_2, point_at(0, 2), false, false, true);
    ASSERT_NE(e, nullptr);
    Zor_object* angle = number(&n_d23bs_angle, 0.0);
    Zor_action* on = d2con_create_action_with_branches(
        &n_d2con_point_pointonellip,
        {{&n_d2con_point_pointonellip_e, e}, {&n_d2con_point_pointonellip_a, angle},
         {&n_d2con_point_pointonellip_abs_or_rel, &n_d2con_abs_or_rel_absolute}},
        {});
    ASSERT_NE(on, nullptr);
    ASSERT_TRUE(d2con_draft_member(on, &n_d2con_point_pointonellip_a, at(0, 5), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_angle>(angle)->get_value(), GDG_PI / 2, 1e-6);

    Zor_action* of = d2con_create_action_with_branches(
        &n_d2con_point_pointofellip,
        {{&n_d2con_point_pointofellip_e, e}, {&n_d2con_point_pointofellip_p, number(&n_d23bs_prop, 0.0)},
         {&n_d2con_point_pointofellip_abs_or_rel, &n_d2con_abs_or_rel_absolute}},
        {});
    ASSERT_NE(of, nullptr);
    ASSERT_TRUE(d2con_draft_member(of, &n_d2con_point_pointofellip_p, at(-9, 0), nullptr));
    EXPECT_NEAR(value_of(of, &n_d2con_point_pointofellip_p), 0.5, 1e-6);
}

// A rectangle and a slot measure in a frame that starts at p and is turned by their angle. Left of
// the angle is positive, hence the width of -3 for a cursor on the right.
TEST_F(D2con_draft_members, MacroSizesAlongAndAcrossTheirAngle)
{
    // Turned by 90 degrees at (1, 1): the cursor (4, 3) lies 2 along the
    // angle and 3 to its right.
    Zor_action* rectangle = d2con_create_action_with_branches(
        &n_d2con_macro_rectangle,
        {{&n_d2con_macro_rectangle_p, point_at(1, 1)}, {&n_d2con_macro_rectangle_a, number(&n_d23bs_angle, GDG_PI / 2)},
         {&n_d2con_macro_rectangle_l1, number(&n_d23bs_length, 1.0)}},
        {});
    // The rectangle is made without l2. Drafting l1 then fills in the width as a companion and
    // must report it, since the caller could not otherwise know that a second parameter has
    // changed.
    ASSERT_NE(rectangle, nullptr);
    zor_node_list_rec* changed = nullptr;
    ASSERT_TRUE(d2con_draft_member(rectangle, &n_d2con_macro_rectangle_l1, at(4, 3), &changed));
    EXPECT_NEAR(value_of(rectangle, &n_d2con_macro_rectangle_l1), 2.0, 1e-12);
    EXPECT_NEAR(value_of(rectangle, &n_d2con_macro_rectangle_l2), -3.0, 1e-12) << "the width had none";
    EXPECT_TRUE(listed(changed, &n_d2con_macro_rectangle_l2));
    dbm_free_nodelist(&changed);

    struct Case {
        zor_node_rec* pos;
        double l1;
    };
    // Along 2; the width -2 differs in sign and counts as 2.
    for (const Case& c : {Case{&n_d2con_point_pos_c_center, 3.0}, Case{&n_d2con_point_pos_middle, 4.0},
                          Case{&n_d2con_point_pos_border, 2.0}}) {
        Zor_action* slot = d2con_create_action_with_branches(
            &n_d2con_macro_slot,
            {{&n_d2con_macro_slot_p, point_at(1, 1)}, {&n_d2con_macro_slot_a, number(&n_d23bs_angle, GDG_PI / 2)},
             {&n_d2con_macro_slot_l1, number(&n_d23bs_length, 1.0)},
             {&n_d2con_macro_slot_l2, number(&n_d23bs_length, -2.0)}, {&n_d2con_macro_slot_point_pos, c.pos}},
            {});
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(d2con_draft_member(slot, &n_d2con_macro_slot_l1, at(4, 3), nullptr));
        // What the length means depends on where p sits. Measured to the centre of the end, half
        // the width is added: 2 + 1 = 3. With p in the middle the 2 counts twice, and from the
        // border it counts once. The width enters by its size, so -2 acts like 2.
        EXPECT_NEAR(value_of(slot, &n_d2con_macro_slot_l1), c.l1, 1e-12) << c.pos->name;
        ASSERT_TRUE(d2con_draft_member(slot, &n_d2con_macro_slot_l2, at(4, 3), nullptr));
        // The slot's width lies on both sides of its axis, so the distance of -3 across is
        // doubled. The sign of the cursor's side is kept.
        EXPECT_NEAR(value_of(slot, &n_d2con_macro_slot_l2), -6.0, 1e-12);
    }
}

// Depth and width are taken in the frame of the flute's axis, whose zero is the crossing with the
// element and not p. Measured from p, the cursor (3, -5) would be 9 deep instead of 5.
TEST_F(D2con_draft_members, AFlutesDepthAndWidthCountFromWhereItsAxisMeetsTheElement)
{
    // p lies 4 above the line, the flute points down: its axis meets the
    // line at (5, 0), so the cursor (3, -5) is 5 deep and 2 beside the axis
    // and (7, -3) is 3 deep.
    struct Case {
        zor_node_rec* pos;
        double width;
    };
    for (const Case& c : {Case{&n_d2con_flute_point_pos_middle, 4.0}, Case{&n_d2con_flute_point_pos_left, 2.0}}) {
        Zor_action* flute = d2con_create_action_with_branches(
            &n_d2con_macro_flute,
            {{&n_d2con_macro_flute_flute_point_pos, c.pos}, {&n_d2con_macro_flute_p, point_at(5, 4)},
             {&n_d2con_macro_flute_an, number(&n_d23bs_angle, 1.5 * GDG_PI)},
             {&n_d2con_macro_flute_b, number(&n_d23bs_length, 1.0)}},
            {{&n_d2con_macro_flute_el, {&n_d2con_macro_flute_el_l, line_of(0, 0, 20, 0)}}});
        // The flute starts without a depth. The first draft of the width therefore supplies one
        // and lists it. The depth is drafted on its own afterwards, so the 3 checked at the end
        // comes from that second draft.
        ASSERT_NE(flute, nullptr);
        // The width brings a depth along while the depth has none.
        zor_node_list_rec* changed = nullptr;
        ASSERT_TRUE(d2con_draft_member(flute, &n_d2con_macro_flute_b, at(3, -5), &changed));
        // The cursor is 2 beside the axis. With p in the middle the width spreads to both sides
        // and is 4; with p at one side it is 2.
        EXPECT_NEAR(value_of(flute, &n_d2con_macro_flute_b), c.width, 1e-12) << c.pos->name;
        EXPECT_NEAR(value_of(flute, &n_d2con_macro_flute_d), 5.0, 1e-12);
        EXPECT_TRUE(listed(changed, &n_d2con_macro_flute_d));
        dbm_free_nodelist(&changed);
        ASSERT_TRUE(d2con_draft_member(flute, &n_d2con_macro_flute_d, at(7, -3), nullptr));
        EXPECT_NEAR(value_of(flute, &n_d2con_macro_flute_d), 3.0, 1e-12);

        // The direction from p; then the axis misses the line and the sizes
        // are not drafted.
        ASSERT_TRUE(d2con_draft_member(flute, &n_d2con_macro_flute_an, at(5, 10), nullptr));
        EXPECT_NEAR(zor_record_of<D23bs_angle>(flute->select_obj_par(&n_d2con_macro_flute_an))->get_value(),
                    GDG_PI / 2, 1e-12);
        // From (5, 4) to (30, 4) the angle becomes 0, parallel to the element at y = 0. With no
        // crossing there is no zero to count the depth from, so the next draft has to refuse and
        // keep the 3.
        ASSERT_TRUE(d2con_draft_member(flute, &n_d2con_macro_flute_an, at(30, 4), nullptr));
        EXPECT_FALSE(d2con_draft_member(flute, &n_d2con_macro_flute_d, at(9, -5), nullptr));
        EXPECT_NEAR(value_of(flute, &n_d2con_macro_flute_d), 3.0, 1e-12);
    }
}

// The draft has two results, the angle and, if the action has none yet, the line to run up to. The
// cursor (1012, 12) is 2 from one line and 8 from the other, so the first is chosen. From (1000,
// 0) the angle is 45 degrees.
TEST_F(D2con_draft_members, AnAngleUpToALineTakesTheNearestLineUnlessOneIsGiven)
{
    Zor_object* near = line_of(1010, 0, 1010, 10);
    Zor_object* far = line_of(1020, 0, 1020, 10);
    Zor_object* angle = number(&n_d23bs_angle, 0.0);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_line_angleuptoline, {{&n_d2con_line_angleuptoline_p, point_at(1000, 0)}, {&n_d2con_line_angleuptoline_a, angle}},
        {});
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_angleuptoline_a, at(1012, 12), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_angle>(angle)->get_value(), GDG_PI / 4, 1e-12);
    EXPECT_EQ(a->select_obj_par(&n_d2con_line_angleuptoline_l), near);
    // Given, the line stays.
    a->find_par(&n_d2con_line_angleuptoline_l)->set_object(far);
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_angleuptoline_a, at(1012, 12), nullptr));
    EXPECT_EQ(a->select_obj_par(&n_d2con_line_angleuptoline_l), far);
}

// These entries work on objects and coordinates alone, for input where no construction exists yet.
// Besides the value they hand back the enum node that goes with it: the reference end for a
// perpendicular, the side for a parallel.
TEST_F(D2con_draft_members, TheSketchEntriesDraftWithoutAnAction)
{
    Zor_object* x_axis = line_of(0, 0, 10, 0);
    Zor_object* y_axis = line_of(0, 0, 0, 10);
    double value = 0;
    zor_node_rec* field = nullptr;
    ASSERT_TRUE(d2con_draft_perpendicular_length_at(nullptr, point_at(1, 1), x_axis, 4, 4, nullptr, &value, &field));
    EXPECT_DOUBLE_EQ(value, 3.0);
    EXPECT_EQ(field, &n_d2con_bme_enu_beginv);
    ASSERT_TRUE(d2con_draft_parallel_length_at(nullptr, x_axis, 3, -2, nullptr, &value, &field));
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_EQ(field, &n_d2con_lineleftright_lineright);
    ASSERT_TRUE(d2con_draft_round_radius_at(x_axis, y_axis, true, true, 5, 1, &value));
    // The same corner and cursor as in the tests on actions and on the bare geometry. All three
    // have to agree on 6, as they are different ways to the same fillet.
    EXPECT_NEAR(value, 6.0, 1e-9);
    ASSERT_TRUE(d2con_draft_fase_leg_at(x_axis, y_axis, true, true, 1, 3, &value));
    EXPECT_NEAR(value, 4.0, 1e-9) << "the chamfer of equal legs from (4, 0) to (0, 4)";
    ASSERT_TRUE(d2con_draft_centre_radius_at(point_at(1, 1), 4, 5, &value));
    EXPECT_DOUBLE_EQ(value, 5.0);

    // Outside the module's viewport the result stays and nothing is done.
    zor_viewport_coord nowhere{};
    zor_boolean done = true;
    value = 42;
    // The entry that takes viewport coordinates reports through done. Starting with done true and
    // value 42 shows both halves of the rule: the flag is cleared and the value is not written.
    d2con_draft_round_radius(x_axis, y_axis, true, true, &nowhere, &value, &done);
    EXPECT_FALSE(done);
    EXPECT_EQ(value, 42);
    done = true;
    GDGArc full;
    full.set(at(0, 0), 2.0, 0.0, 0.0, GDG_2PI);
    Zor_object* circle = d2con_create_circle_of_arc(full, d2con_get_first_world(), nullptr, nullptr, nullptr);
    // This entry returns its proportion directly, so a refusal also yields 0, which would be a
    // valid position on the circle. A caller has to look at done before using the result.
    EXPECT_EQ(d2con_draft_point_of_circle(circle, true, &nowhere, &done), 0.0);
    EXPECT_FALSE(done);
    ASSERT_TRUE(d2con_draft_point_of_circle_at(circle, true, 0, 5, &value));
    EXPECT_NEAR(value, 0.25, 1e-9);
}

// The status line as the show routines write it.
struct Status_line : D23bs_settings_interface {
    // Installs itself as the settings and remembers what was there. line is declared before
    // previous and so is already constructed when the installation makes this object reachable.
    Status_line() : previous(d23bs_install_settings(this, "test")) {}
    // Puts the former settings back, so an object of this type has to be destroyed before one that
    // was created earlier. The tests get this from the order of their scopes.
    ~Status_line() override { d23bs_install_settings(previous, "test"); }
    void show_status(const char* text, bool replace) override { line = replace ? text : line + text; }
    std::string line;
    D23bs_settings_interface* previous;
};

// What is shown depends on why the draft runs. While the cursor moves, dx is shown together with
// dy, because both change; otherwise it stands alone. With erase set, nothing is written and the
// line keeps its former text.
TEST_F(D2con_draft_members, TheStatusLineShowsTheValueAndWhileTheCursorMovesItsCompanion)
{
    Zor_object* r = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
                                           point_at(1, 1), &n_d2con_point_relative_dx, number(&n_d23bs_length, 4.25),
                                           &n_d2con_point_relative_dy, number(&n_d23bs_length, 3.5), false, false,
                                           true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    Zor_par* dx = a->find_par(&n_d2con_point_relative_dx);
    struct Case {
        const Dbm_reason* reason;
        zor_boolean erase;
        const char* line;
    };
    for (const Case& c : {Case{&dbm_cursor_reason, false, "x = 4.25 ; y = 3.5"},
                          Case{&dbm_no_reason, false, "x = 4.25"}, Case{&dbm_cursor_reason, true, "before"}}) {
        // A new recorder for each case, removed at the end of the round, so that no text carries
        // over. The one created after the loop stays installed for the rest of the test.
        Status_line status;
        status.line = "before";
        d2con_draft_show(dx, a, c.erase, nullptr, c.reason);
        EXPECT_EQ(status.line, c.line);
    }
    Status_line status;
    d2con_draft_show(a->find_par(&n_d2con_point_relative_dy), a, false, nullptr, &dbm_cursor_reason);
    // dy has no companion even while the cursor moves, in keeping with the draft of dy, which
    // changes only dy.
    EXPECT_EQ(status.line, "y = 3.5");

    // A world's offset with the length's own label.
    Zor_action* world = d2con_create_action_with_branches(
        &n_d2con_world_samex, {{&n_d2con_world_samex_deltay, number(&n_d23bs_length, 2.5)}}, {});
    ASSERT_NE(world, nullptr);
    d2con_draft_show(world->find_par(&n_d2con_world_samex_deltay), world, false, nullptr, &dbm_no_reason);
    EXPECT_EQ(status.line, "l = 2.5");

    // On an element: nothing without a reason, and no angle on a line.
    Zor_object* share = number(&n_d23bs_prop, 0.25);
    Zor_action* on = d2con_create_action_with_branches(
        &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_absolute}},
        {{&n_d2con_point_pointoneleme_on_el, {&n_d2con_point_pointoneleme_on_el_li, line_of(0, 0, 8, 0)}},
         {&n_d2con_point_pointoneleme_by_el, {&n_d2con_point_pointoneleme_by_el_pr, share}}});
    ASSERT_NE(on, nullptr);
    Zor_par* pr = on->find_par(&n_d2con_point_pointoneleme_by_el_pr);
    ASSERT_NE(pr, nullptr);
    status.line = "kept";
    // Unlike the relative point, a point on an element shows nothing at all without the cursor as
    // the reason. The text "kept" proves that the line was not even cleared.
    d2con_draft_show(pr, on, false, nullptr, &dbm_no_reason);
    EXPECT_EQ(status.line, "kept");
    d2con_draft_show(pr, on, false, nullptr, &dbm_cursor_reason);
    EXPECT_EQ(status.line, "p = 0.25");

    Zor_action* turned = d2con_create_action_with_branches(
        &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_absolute}},
        {{&n_d2con_point_pointoneleme_on_el, {&n_d2con_point_pointoneleme_on_el_li, line_of(0, 0, 8, 0)}},
         {&n_d2con_point_pointoneleme_by_el, {&n_d2con_point_pointoneleme_by_el_an, number(&n_d23bs_angle, 1.0)}}});
    ASSERT_NE(turned, nullptr);
    status.line = "kept";
    d2con_draft_show(turned->find_par(&n_d2con_point_pointoneleme_by_el_an), turned, false, nullptr,
                     &dbm_cursor_reason);
    // Here the reason is the cursor, so the silence comes from the element: a line has no angle to
    // show.
    EXPECT_EQ(status.line, "kept");
}

// The cursor arrives in view coordinates, while the offsets count in the world of the reference
// point. Converted, (30, 20) becomes 10 + 20 / 2 = 20 and 20 / 2 = 10, which is 5 and 5 from (15,
// 5). Without the conversion both offsets would come out as 15.
TEST_F(D2con_draft_members, TheCursorIsTakenIntoTheReferencesOwnWorld)
{
    obj_register();
    // A world shown twice as large about its origin (10, 0), which the view
    // puts at (10, 0).
    auto* world = dynamic_cast<D2con_world*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_world));
    ASSERT_NE(world, nullptr);
    D2con_world_rec& w = *world->record();
    w.world = d2con_get_first_world();
    w.set_origin_and_scale(GDGVector(10, 0, 0), 2.0);
    auto* p = dynamic_cast<D2con_point*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_point));
    ASSERT_NE(p, nullptr);
    p->record()->set_point(GDGVector(15, 5, 0));
    // The world is attached to the point's record and not passed to the draft. The draft has to
    // find it through the reference point.
    p->record()->world = world;
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_relative,
        {{&n_d2con_point_relative_p, p}, {&n_d2con_point_relative_dx, number(&n_d23bs_length, 0.0)},
         {&n_d2con_point_relative_dy, number(&n_d23bs_length, 0.0)}},
        {});
    ASSERT_NE(a, nullptr);
    // The view position (30, 20) is the world's (20, 10).
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_relative_dx, at(30, 20), nullptr));
    EXPECT_NEAR(value_of(a, &n_d2con_point_relative_dx), 5.0, 1e-9);
    EXPECT_NEAR(value_of(a, &n_d2con_point_relative_dy), 5.0, 1e-9);
}

// A first world has no world above it to convert into, so its position is the view position
// exactly as it comes, and its angle is the direction from that position to the cursor: from (1,
// 1) to (1, 5) is straight up.
TEST_F(D2con_draft_members, ANewWorldTakesTheViewPositionAndItsAngleFromThere)
{
    obj_register();
    // Makes a coordinate object holding the given position, or null if none could be created. The
    // record is opened with access_val and closed with update_val, and the same key has to go
    // through both.
    const auto coordinate = [](double x, double y) {
        auto* c = dynamic_cast<D23bs_wcoord*>(dbm_create_object(dbm_get_active_basket(), &n_d23bs_wcoord));
        if (c != nullptr) {
            Zor_key key;
            c->access_val(key)->set_coord(GDGVector(x, y, 0));
            c->update_val(key, false);
        }
        return c;
    };
    D23bs_wcoord* pos = coordinate(0, 0);
    ASSERT_NE(pos, nullptr);
    Zor_action* first = d2con_create_action_with_branches(&n_d2con_world_first, {{&n_d2con_world_first_pos, pos}}, {});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(d2con_draft_member(first, &n_d2con_world_first_pos, at(12.3, 7.1), nullptr));
    EXPECT_TRUE(pos->record()->get_coord() == GDGVector(12.3, 7.1, 0));
    // The position must not be moved to a grid point, or 12.3 and 7.1 would not survive. The angle
    // of a world is treated differently and does snap.
    EXPECT_FALSE(d2con_draft_snaps_to_grid(&n_d2con_world_first_pos)) << "a view position is taken as it is";
    EXPECT_TRUE(d2con_draft_snaps_to_grid(&n_d2con_world_firstrota_an));

    Zor_object* angle = number(&n_d23bs_angle, 0.0);
    Zor_action* turned = d2con_create_action_with_branches(
        &n_d2con_world_firstrota, {{&n_d2con_world_firstrota_pos, coordinate(1, 1)}, {&n_d2con_world_firstrota_an, angle}},
        {});
    ASSERT_NE(turned, nullptr);
    ASSERT_TRUE(d2con_draft_member(turned, &n_d2con_world_firstrota_an, at(1, 5), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_angle>(angle)->get_value(), GDG_PI / 2, 1e-12);
}

// Each end of the vector has its own branch and its own way of measuring, here a proportion for
// the first and a length for the second. Both use the cursor's foot on the line: 6 of 8 is 0.75,
// and the foot of (2, -1) is 2 from the start.
TEST_F(D2con_draft_members, AVectorOnACurveTakesItsEndsOnTheElementAsAPointDoes)
{
    obj_register();
    Zor_object* first = number(&n_d23bs_prop, 0.0);
    Zor_object* second = number(&n_d23bs_length, 0.0);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_vector_on_curve_2D, {{&n_d2con_vector_on_curve_2D_abs_or_rel, &n_d2con_abs_or_rel_relative}},
        {{&n_d2con_vector_on_curve_2D_on_el, {&n_d2con_vector_on_curve_2D_on_el_li, line_of(0, 0, 8, 0)}},
         {&n_d2con_vector_on_curve_2D_p1, {&n_d2con_vector_on_curve_2D_p1_pr, first}},
         {&n_d2con_vector_on_curve_2D_p2, {&n_d2con_vector_on_curve_2D_p2_le, second}}});
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_vector_on_curve_2D_p1_pr, at(6, 3), nullptr));
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_vector_on_curve_2D_p2_le, at(2, -1), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_prop>(first)->get_prop(), 0.75, 1e-9);
    EXPECT_NEAR(zor_record_of<D23bs_length>(second)->get_value(), 2.0, 1e-9);
    // The first end is already given as a proportion. Asking for its angle has to fail all the
    // same, because a line offers none.
    EXPECT_FALSE(d2con_draft_member(a, &n_d2con_vector_on_curve_2D_p1_an, at(6, 3), nullptr)) << "no angle on a line";
}

// Offsets on an image count in pixels from its reference corner. The image has 200 pixels on a
// width of 20 and 100 on a height of 10, so one unit is 10 pixels both ways, and 2 right and 1 up
// become 20 and 10.
TEST_F(D2con_draft_members, APointOnAnImageCountsPixels)
{
    obj_register();
    auto* image = dynamic_cast<D2con_bitmap*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_bitmap));
    ASSERT_NE(image, nullptr);
    D2con_bitmap_rec& b = *image->record();
    b.world = d2con_get_first_world();
    b.width = 200;
    b.height = 100;
    b.wmm = 20;
    b.hmm = 10;
    b.ref = GDGVector(5, 5, 0);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_point_bitmap,
        {{&n_d2con_point_bitmap_bitmap, image}, {&n_d2con_point_bitmap_dx, number(&n_d23bs_length, 0.0)}}, {});
    ASSERT_NE(a, nullptr);
    zor_node_list_rec* changed = nullptr;
    // 2 right and 1 up from the corner of an image of 10 pixels a unit.
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_bitmap_dx, at(7, 6), &changed));
    EXPECT_NEAR(value_of(a, &n_d2con_point_bitmap_dx), 20.0, 1e-9);
    // The action was made with dx only, so dy is filled in with it and listed as changed. When dy
    // is drafted alone afterwards, (8.5 - 5) * 10 gives 35.
    EXPECT_NEAR(value_of(a, &n_d2con_point_bitmap_dy), 10.0, 1e-9) << "a new y with the x";
    EXPECT_TRUE(listed(changed, &n_d2con_point_bitmap_dy));
    dbm_free_nodelist(&changed);
    ASSERT_TRUE(d2con_draft_member(a, &n_d2con_point_bitmap_dy, at(7, 8.5), nullptr));
    EXPECT_NEAR(value_of(a, &n_d2con_point_bitmap_dy), 35.0, 1e-9);
}

// At angle 0 both possible touching points have x = 0, so the cursor's x is the length whichever
// is taken, and its height does not matter. Begin keeps the length with its sign, middle doubles
// it and end negates it.
TEST_F(D2con_draft_members, TheLengthOfATangentLineRunsFromItsTouchingPoint)
{
    obj_register();
    GDGArc unit;
    unit.set(at(0, 0), 1.0, 0.0, 0.0, GDG_2PI);
    Zor_object* circle = d2con_create_circle_of_arc(unit, d2con_get_first_world(), nullptr, nullptr, nullptr);
    struct Case {
        zor_node_rec* end;
        GDGVector cursor;
        double length;
    };
    // Along x from (0, 1) or (0, -1): both touch with the direction x.
    for (const Case& c : {Case{&n_d2con_bme_enu_beginv, at(3, 1), 3.0}, Case{&n_d2con_bme_enu_middlev, at(3, 1), 6.0},
                          Case{&n_d2con_bme_enu_beginv, at(-2, 0), -2.0}, Case{&n_d2con_bme_enu_endv, at(3, 1), -3.0}}) {
        Zor_action* a = d2con_create_action_with_branches(
            &n_d2con_line_alfatgcircle,
            {{&n_d2con_line_alfatgcircle_a, number(&n_d23bs_angle, 0.0)},
             {&n_d2con_line_alfatgcircle_l, number(&n_d23bs_length, 1.0)}, {&n_d2con_line_alfatgcircle_pos, c.end}},
            {{&n_d2con_line_alfatgcircle_el, {&n_d2con_line_alfatgcircle_el_c, circle}}});
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_alfatgcircle_l, c.cursor, nullptr)) << c.end->name;
        EXPECT_NEAR(value_of(a, &n_d2con_line_alfatgcircle_l), c.length, 1e-9) << c.end->name;
    }
}

// The angle stored for a cut belongs to the circle's world, not to the view. With the world turned
// by 30 degrees, a cursor straight above the centre stands at 60 degrees; storing 90 would cut 30
// degrees too far round once the world's turn is added.
TEST_F(D2con_draft_members, ACutAngleInATurnedWorldCountsFromThatWorldsAxis)
{
    auto* world = dynamic_cast<D2con_world*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_world));
    ASSERT_NE(world, nullptr);
    // The record is filled by hand. Angle and flag are set before update(), the same order as for
    // the worlds in the geometry tests.
    D2con_world_rec& w = *world->record();
    w.world = d2con_get_first_world();
    w.set_origin_and_scale(GDGVector(0, 0, 0), 1.0);
    w.set_angle(GDG_PI / 6);
    w.rotated = true;
    w.update();
    auto* circle = dynamic_cast<D2con_circle*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_circle));
    ASSERT_NE(circle, nullptr);
    circle->record()->set(GDGVector(0, 0, 0), 2.0, 0.0, 0.0, GDG_2PI);
    circle->record()->world = world;
    Zor_object* start = number(&n_d23bs_angle, 0.0);
    Zor_action* cut = d2con_create_action_with_branches(
        &n_d2con_circle_cutonangles, {{&n_d2con_circle_cutonangles_c, circle}, {&n_d2con_circle_cutonangles_start, start}},
        {});
    ASSERT_NE(cut, nullptr);
    // Straight above the centre: a quarter turn less the world's 30 degrees.
    ASSERT_TRUE(d2con_draft_member(cut, &n_d2con_circle_cutonangles_start, at(0, 5), nullptr));
    EXPECT_NEAR(zor_record_of<D23bs_angle>(start)->get_value(), GDG_PI / 2 - GDG_PI / 6, 1e-9);
}

}  // namespace

namespace {

// The tangent selector that takes the first of the two tangents.
Basic_boolean& first_tangent()
{
    // Static because callers take its address for an action's parameter, which has to point to
    // something that still exists after this function returns. The value is set again on every
    // call.
    static Basic_boolean first;
    first.data = true;
    return first;
}

// A line at an angle touching the unit circle about the origin, taking
// the first tangent.
Zor_action* tangent_to_unit_circle()
{
    GDGArc unit;
    unit.set(GDGVector(0, 0, 0), 1.0, 0.0, 0.0, GDG_2PI);
    Zor_object* c = d2con_create_circle_of_arc(unit, d2con_get_first_world(), nullptr, nullptr, nullptr);
    return d2con_create_action_with_branches(&n_d2con_line_alfatgcircle,
                                             {{&n_d2con_line_alfatgcircle_a, number(&n_d23bs_angle, 0.0)},
                                              {&n_d2con_line_alfatgcircle_l, number(&n_d23bs_length, 1.0)},
                                              {&n_d2con_line_alfatgcircle_pos, &n_d2con_bme_enu_beginv},
                                              {&n_d2con_line_alfatgcircle_posi, &first_tangent()}},
                                             {{&n_d2con_line_alfatgcircle_el, {&n_d2con_line_alfatgcircle_el_c, c}}});
}

// The counterpart of value_of for angles. -999 means no angle object; it is far outside a full
// turn and so cannot be mistaken for a result.
double angle_of(Zor_action* action, zor_node_rec* node)
{
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(action->select_obj_par(node));
    return a != nullptr ? a->get_value() : -999.0;
}

}  // namespace

// The action's angle is applied before the later turn, so the draft has to find the angle that
// leads to the cursor after that turn. It does so by turning the cursor back. For a quarter turn,
// (10, 10) goes back to (10, -10), which is 315 degrees instead of 45.
TEST_F(D2con_draft_members, ALinesAngleIsDraftedWhereItsResultStoodBeforeAnotherActionTurnedIt)
{
    struct Case {
        const char* what;
        // A function and not a finished action, because every turn needs a new one: drafted angles
        // and turns from an earlier round would otherwise add up. Lambdas without captures convert
        // to this pointer type.
        Zor_action* (*make)();
        zor_node_rec* drafted;
        GDGVector cursor;
        // Unturned, turned half and turned a quarter (anticlockwise) about
        // the origin: the cursor goes back against the turn.
        double plain, turned, quarter;
    };
    const Case cases[] = {
        {"up to a line",
         [] {
             return d2con_create_action_with_branches(&n_d2con_line_angleuptoline,
                                                      {{&n_d2con_line_angleuptoline_p, point_at(0, 0)},
                                                       {&n_d2con_line_angleuptoline_a, number(&n_d23bs_angle, 0.0)},
                                                       {&n_d2con_line_angleuptoline_l, line_of(20, -50, 20, 50)}},
                                                      {});
         },
         &n_d2con_line_angleuptoline_a, at(10, 10), GDG_PI / 4, 5 * GDG_PI / 4, 7 * GDG_PI / 4},
        {"from a point",
         [] {
             return d2con_create_action_with_branches(&n_d2con_line_pointalfaleng,
                                                      {{&n_d2con_line_pointalfaleng_p, point_at(0, 0)},
                                                       {&n_d2con_line_pointalfaleng_w, number(&n_d23bs_angle, 0.0)},
                                                       {&n_d2con_line_pointalfaleng_l, number(&n_d23bs_length, 3.0)},
                                                       {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_beginv}},
                                                      {});
         },
         &n_d2con_line_pointalfaleng_w, at(0, 10), GDG_PI / 2, 3 * GDG_PI / 2, 0.0},
        // From (2, 0) the first tangent touches at 60 degrees, turned from
        // (-2, 0) at 240 degrees, turned a quarter from (0, -2).
        {"tangent to a circle", tangent_to_unit_circle,
         &n_d2con_line_alfatgcircle_a, at(2, 0), 2 * GDG_PI - GDG_PI / 6, 5 * GDG_PI / 6, 4 * GDG_PI / 3},
    };
    for (const Case& c : cases) {
        for (const double turn : {0.0, GDG_PI, GDG_PI / 2}) {
            SCOPED_TRACE(std::string(c.what) + ", turned " + std::to_string(turn));
            Zor_action* a = c.make();
            ASSERT_NE(a, nullptr);
            // The turn acts on a result, so the construction has to be executed before it can be
            // turned. The draft afterwards works on the action but must take the state of this
            // result into account.
            Zor_object* result = d2con_execute_and_get_result(a, false, false);
            ASSERT_NE(result, nullptr);
            if (turn != 0.0) {
                ASSERT_TRUE(obj_turn_in_place(result, 0, 0, turn));
            }
            ASSERT_TRUE(d2con_draft_member(a, c.drafted, c.cursor, nullptr));
            const double expected = turn == 0.0 ? c.plain : turn == GDG_PI ? c.turned : c.quarter;
            // Both sides are compared within one turn. A draft may return -30 or 330 degrees for
            // the same direction.
            EXPECT_NEAR(d2con_normalized_angle(angle_of(a, c.drafted)), expected, 1e-9);
        }
    }
}

// The length follows the same rule as the angle. Turning the cursor (3, 1) back by half a turn
// gives (-3, -1), and along the unturned direction x this is -3. Ignoring the turn would give 3
// and send the line away from the cursor.
TEST_F(D2con_draft_members, ATangentLinesLengthRunsAlongTheDirectionAnotherActionTurnedItTo)
{
    // Along x from (0, 1) or (0, -1); turned half about the origin the line
    // runs against x, and the cursor at x = 3 lies behind its start.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "plain");
        Zor_action* a = tangent_to_unit_circle();
        ASSERT_NE(a, nullptr);
        Zor_object* result = d2con_execute_and_get_result(a, false, false);
        ASSERT_NE(result, nullptr);
        if (turned) {
            ASSERT_TRUE(obj_turn_in_place(result, 0, 0, GDG_PI));
        }
        ASSERT_TRUE(d2con_draft_member(a, &n_d2con_line_alfatgcircle_l, at(3, 1), nullptr));
        EXPECT_NEAR(value_of(a, &n_d2con_line_alfatgcircle_l), turned ? -3.0 : 3.0, 1e-9);
    }
}

// The macro shapes must also follow a later turn, for their sizes as well as for their angle.
// Turned back by half, the cursor (4, 3) is (-4, -3), so the width is -3; the cursor (4, 4) is
// (-4, -4), at 225 degrees.
TEST_F(D2con_draft_members, AShapesSizesRunAlongItsAngleTurnedAsAnotherActionTurnedTheShape)
{
    // At the origin along x: the cursor (4, 3) lies 4 along and 3 across;
    // turned half about the origin the frame runs against x.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "plain");
        D23bs_styletype_rec style;
        // Unlike the earlier rectangle, this one is really built, so it gets its full set of
        // parameters, style and corner radius included. Without a result there would be nothing to
        // turn.
        Zor_object* result = d2con_create_with_pars(
            &n_d2con_macro_rectangle, nullptr, 0,
            {{&n_d2con_macro_rectangle_spec, &style}, {&n_d2con_macro_rectangle_r, number(&n_d23bs_length, 0.0)},
             {&n_d2con_macro_rectangle_p, point_at(0, 0)}, {&n_d2con_macro_rectangle_a, number(&n_d23bs_angle, 0.0)},
             {&n_d2con_macro_rectangle_l1, number(&n_d23bs_length, 2.0)},
             {&n_d2con_macro_rectangle_l2, number(&n_d23bs_length, 1.0)}},
            false, false, true);
        ASSERT_TRUE(result != nullptr && result->eval());
        Zor_action* rectangle = result->get_is_created_by();
        ASSERT_NE(rectangle, nullptr);
        if (turned) {
            ASSERT_TRUE(obj_turn_in_place(result, 0, 0, GDG_PI));
        }
        // The width is drafted before the angle. The angle defines the frame in which the width is
        // measured, so with the order reversed the expected width would be a different one.
        ASSERT_TRUE(d2con_draft_member(rectangle, &n_d2con_macro_rectangle_l2, at(4, 3), nullptr));
        EXPECT_NEAR(value_of(rectangle, &n_d2con_macro_rectangle_l2), turned ? -3.0 : 3.0, 1e-9);
        ASSERT_TRUE(d2con_draft_member(rectangle, &n_d2con_macro_rectangle_a, at(4, 4), nullptr));
        EXPECT_NEAR(d2con_normalized_angle(angle_of(rectangle, &n_d2con_macro_rectangle_a)),
                    turned ? 5 * GDG_PI / 4 : GDG_PI / 4, 1e-9);
    }
}
