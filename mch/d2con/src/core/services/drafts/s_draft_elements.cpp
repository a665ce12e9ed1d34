// Drafts of positions on elements (see s_draft_elements.h).

#include "d2con_core/s_draft_elements.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_ellipse_length.h"
#include "services/geometry/s_point_on_element.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

using namespace d2con_draft;

// The one table of measures in this code, keyed by the address of the action; it comes into being
// at the first call. The drafts put lengths into it through d2con_store_measure_chain, and entries
// leave it only through d2con_forget_action_measure. An address says nothing about the life of its
// action, so the entry has to be forgotten when the action goes, or a later action at the same
// address would find it.
std::unordered_map<const Zor_action*, D2con_action_measure>& measures()
{
    static std::unordered_map<const Zor_action*, D2con_action_measure> table;
    return table;
}

// The element as something to measure along: the library object over a
// copy of a line, circle or ellipse, or the curve of a spline or contour.
struct Measured {
    // The library object is made over one of these three copies, so they have to live as long as
    // it does. The drafts therefore build a Measured in place and do not pass it on by value.
    GDGLine line;
    GDGArc arc;
    GDGElliptic ellipse;
    GDGObject object;
    D2con_owned_curve curve;
    bool is_curve = false;
    // A spline is measured on its approximation, which its command does
    // not use: the measured place is stored for it.
    bool store = false;

    // Splines and contours are tried first because they are measured on a curve; whatever remains
    // goes to the library object. The flags are set before success is known, so after a false
    // result nothing in here may be used.
    bool build(Zor_object* element)
    {
        if (const D2con_spline_rec* s = zor_record_of<D2con_spline>(element)) {
            is_curve = store = true;
            return d2con_spline_curve(*s, curve) && !curve.empty();
        }
        if (const D2con_contour_rec* k = zor_record_of<D2con_contour>(element)) {
            // Every part, one after the other, as the point constructions
            // measure a contour.
            is_curve = true;
            curve.curve = k->make_GDGCurve();
            return !curve.empty();
        }
        return d2con_element_library_object(element, line, arc, ellipse, object);
    }

    // For an ellipse this is the parameter length, so it pairs with position() without
    // true_length. Dividing a true length by it would give a wrong proportion.
    double total() const { return is_curve ? curve.curve.length() : object.length; }

    // The length from the start to the foot of p; below 0 when there is none.
    // An ellipse counts its parameter length, or with `true_length` the
    // length of its curve.
    double position(const GDGVector& p, bool true_length = false) const
    {
        // A curve's parameter serves as its length here, the same measure that at() takes, so
        // true_length makes no difference for it.
        if (is_curve)
            return curve.curve.parameter_of_point(p);
        const GDGVector foot = object.project_point(p, true);
        return true_length ? d2con_true_length_on_object(object, foot) : d2con_length_on_object(object, foot);
    }

    // The point at the true length s from the start.
    GDGVector at(double s) const
    {
        if (is_curve)
            return curve.curve.point_at(s, 1);
        // Equal steps of length are not equal steps of the parameter on an ellipse, so s is first
        // turned into a sweep angle and that into a fraction of the parameter length.
        if (object.type == GDGELLIPTIC) {
            const GDGElliptic& e = *object.elliptic();
            // A positive s walks the way the arc runs, a negative one against it: with arc_angle
            // below 0, s = 4 gives -1 and s = -4 gives 1.
            const double sense = (e.arc_angle < 0) != (s < 0) ? -1 : 1;
            const double sweep = d2con_elliptic_sweep_at_length(e, e.start_angle, s, sense);
            // The sign of s goes back on here, so that a negative s lands before the start. A
            // sweep of 1 with a major radius of 10 and a length of 20 gives the fraction 0.5.
            return object.point_at_fraction((s < 0 ? -sweep : sweep) * std::fabs(e.maj_radius) / object.length);
        }
        // Lines and arcs run evenly, so 5 along a length of 20 is the fraction 0.25. The length
        // must not be 0; d2con_point_at_element_length checks that before it asks.
        return object.point_at_fraction(s / object.length);
    }
};

bool absolute_of(Zor_action* action, zor_node_rec* node)
{
    // Only the explicit relative value turns this off; a parameter that selects anything else, or
    // nothing, counts as absolute.
    return action->select_enum_par(node) != &n_d2con_abs_or_rel_relative;
}

// The boolean selector of the parameter (none when it holds none).
Basic_boolean* selector_of(Zor_action* action, zor_node_rec* node)
{
    Zor_par* par = action->find_par(node);
    // Null also stands for a value that is not a boolean. The callers negate or count from the end
    // only on a stored false, so null leaves the plain direction.
    return par != nullptr ? dynamic_cast<Basic_boolean*>(par->get_value()) : nullptr;
}

// The element branches, the measuring mode and the angle and proportion
// parameters of the methods that place on an element.
struct On_element {
    // element_of tries these in order, so the first branch that yields an element wins.
    zor_node_rec* branches[5];
    zor_node_rec* abs_or_rel;
    zor_node_rec* angle;
    zor_node_rec* proportion;
    zor_node_rec* length;
};

// The last two rows share their branches and mode because p1 and p2 lie on the same curve; only
// the value nodes differ. A row is found by its value nodes, so none of them may appear in two
// rows.
const On_element on_elements[] = {
    {{&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     &n_d2con_point_pointoneleme_abs_or_rel,
     &n_d2con_point_pointoneleme_by_el_an,
     &n_d2con_point_pointoneleme_by_el_pr,
     &n_d2con_point_pointoneleme_by_el_le},
    {{&n_d2con_vector_on_curve_2D_on_el_li, &n_d2con_vector_on_curve_2D_on_el_ci, &n_d2con_vector_on_curve_2D_on_el_el,
      &n_d2con_vector_on_curve_2D_on_el_co, &n_d2con_vector_on_curve_2D_on_el_s},
     &n_d2con_vector_on_curve_2D_abs_or_rel,
     &n_d2con_vector_on_curve_2D_p1_an,
     &n_d2con_vector_on_curve_2D_p1_pr,
     &n_d2con_vector_on_curve_2D_p1_le},
    {{&n_d2con_vector_on_curve_2D_on_el_li, &n_d2con_vector_on_curve_2D_on_el_ci, &n_d2con_vector_on_curve_2D_on_el_el,
      &n_d2con_vector_on_curve_2D_on_el_co, &n_d2con_vector_on_curve_2D_on_el_s},
     &n_d2con_vector_on_curve_2D_abs_or_rel,
     &n_d2con_vector_on_curve_2D_p2_an,
     &n_d2con_vector_on_curve_2D_p2_pr,
     &n_d2con_vector_on_curve_2D_p2_le},
};

// Only the angle, proportion and length nodes are matched. Any other node gives null, which makes
// d2con_draft_on_element_par report that it stored nothing.
const On_element* on_element_of(const zor_node_rec* node)
{
    for (const On_element& m : on_elements)
        if (node == m.angle || node == m.proportion || node == m.length)
            return &m;
    return nullptr;
}

Zor_object* element_of(Zor_action* action, const On_element& m)
{
    for (zor_node_rec* branch : m.branches)
        if (Zor_object* element = evaluated(action, branch))
            return element;
    return nullptr;
}

}  // namespace

// Creates the entry when the action has none, so d2con_has_action_measure is the way to ask
// without leaving one behind. The reference stays good while other entries are added, until this
// one is forgotten.
D2con_action_measure& d2con_action_measure(Zor_action* action)
{
    return measures()[action];
}

// Looks the action up with count, which adds no entry as operator[] would.
bool d2con_has_action_measure(Zor_action* action)
{
    return measures().count(action) != 0;
}

// Forgetting an action without an entry does nothing. A reference got earlier from
// d2con_action_measure is dead after this.
void d2con_forget_action_measure(Zor_action* action)
{
    measures().erase(action);
}

// Writes the length to the action and then to each action reached through the repeats links, so
// that all of them use the same stored value.
void d2con_store_measure_chain(Zor_action* action, double length)
{
    std::unordered_set<const Zor_action*> seen;
    // The set ends the walk when the links form a ring: if A repeats B and B repeats A, both are
    // written once and the second visit to A stops the loop.
    for (Zor_action* at = action; at != nullptr && seen.insert(at).second;) {
        D2con_action_measure& m = measures()[at];
        m.stored_length = length;
        m.use_stored = 1;
        at = m.repeats;
    }
}

// Measures the reference from the element's start into position and, when a cursor is given, the
// signed length from the reference to the cursor. The cursor must already be in the element's
// world. Position may be written although ok stays false, when the reference has a foot but the
// cursor has none, so callers have to test ok first.
void d2con_draft_element_length(Zor_action* action, D23bs_len_rec* length, Zor_object* element,
                                Zor_object* reference, const GDGVector* cursor, double* position, zor_boolean* ok)
{
    *ok = false;
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    if (element == nullptr || p == nullptr || !element->eval() || !reference->eval())
        return;
    Measured m;
    // An element that gives no curve fails: a point put at a length of 0
    // would be a wrong result reported as a right one.
    if (!m.build(element))
        return;
    // Both ends are measured by true length, so that on an ellipse their difference is a length of
    // its curve.
    const double from = m.position(p->get_point(), true);
    if (from < 0.0)
        return;
    *position = from;
    if (cursor != nullptr) {
        const double to = m.position(*cursor, true);
        if (to < 0.0)
            return;
        // The sign tells the side: a reference at 30 and a cursor at 12 give -18, back towards the
        // start.
        const double drafted = to - from;
        if (length != nullptr)
            length->set_value(drafted);
        // Only a spline sets store. The length is kept for the whole chain of repeating actions,
        // not for this action alone.
        if (m.store && action != nullptr)
            d2con_store_measure_chain(action, drafted);
    }
    *ok = true;
}

// Stores the cursor's place along the line as a proportion, counted from the end that the selector
// names.
bool d2con_draft_point_of_line(Zor_action* action, const GDGVector& view)
{
    const D2con_line_rec* l = zor_record_of<D2con_line>(evaluated(action, &n_d2con_point_pointofline_l));
    if (l == nullptr)
        return false;
    const GDGVector point = in_world(*l, view);
    Zor_par* sel = action->find_par(&n_d2con_point_pointofline_sel);
    // The selector is asked for only while it is unset, and before it is read below, so an
    // existing choice is kept.
    if (sel != nullptr && !sel->is_set())
        sel->SELECT(action);
    const Basic_boolean* from_start = selector_of(action, &n_d2con_point_pointofline_sel);
    // Counting from the end needs a selector that is set and holds false; in every other case the
    // proportion counts from the start.
    const bool from_end = sel != nullptr && sel->is_set() && from_start != nullptr && !from_start->data;
    double proportion = 0.0;
    return d2con_draft_line_proportion(*l, point, from_end, &proportion) &&
           store<D23bs_prop>(action->select_obj_par(&n_d2con_point_pointofline_p), proportion);
}

// Stores the length along the line from p to the cursor, negated when the selector holds false.
bool d2con_draft_length_on_line_par(Zor_action* action, const GDGVector& view)
{
    const D2con_line_rec* l = zor_record_of<D2con_line>(evaluated(action, &n_d2con_point_lengthonline_l));
    const D2con_point_rec* p = zor_record_of<D2con_point>(evaluated(action, &n_d2con_point_lengthonline_p));
    if (l == nullptr || p == nullptr)
        return false;
    const GDGVector point = in_world(*l, view);
    Zor_par* sel = action->find_par(&n_d2con_point_lengthonline_sel);
    // Unlike in d2con_draft_point_of_line, the flag makes the selector be asked for again even
    // when it is already set.
    const bool decide = sel != nullptr && (!sel->is_set() || action->get_flag(0x10000));
    if (decide)
        sel->SELECT(action);
    const Basic_boolean* forward = selector_of(action, &n_d2con_point_lengthonline_sel);
    // Once SELECT has been called the selector's value counts, even if the parameter does not
    // report itself as set.
    const bool negate = sel != nullptr && (sel->is_set() || decide) && forward != nullptr && !forward->data;
    const double length = d2con_draft_length_on_line(*l, world_of(*l), p->get_point(), point, negate);
    return store<D23bs_length>(action->select_obj_par(&n_d2con_point_lengthonline_le), length);
}

bool d2con_draft_point_between(Zor_action* action, const GDGVector& point)
{
    const D2con_point_rec* p1 = zor_record_of<D2con_point>(evaluated(action, &n_d2con_point_pointbetween_p1));
    const D2con_point_rec* p2 = zor_record_of<D2con_point>(evaluated(action, &n_d2con_point_pointbetween_p2));
    double proportion = 0.0;
    // The order of these tests matters: the points are dereferenced only after both null checks,
    // and nothing is stored when they coincide. The cursor is taken into the world of p1, and p2
    // is read in the same coordinates.
    return p1 != nullptr && p2 != nullptr &&
           d2con_draft_between(p1->get_point(), p2->get_point(), in_world(*p1, point), &proportion) &&
           store<D23bs_prop>(action->select_obj_par(&n_d2con_point_pointbetween_p), proportion);
}

bool d2con_draft_point_of_circle_par(Zor_action* action, const GDGVector& point)
{
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(evaluated(action, &n_d2con_point_pointofcircl_c));
    if (c == nullptr)
        return false;
    double proportion = 0.0;
    // The proportion comes back negative when the cursor has no place on the arc; the call then
    // returns false and the parameter keeps its value.
    return d2con_draft_circle_proportion(*c, c->inverted, absolute_of(action, &n_d2con_point_pointofcircl_abs_or_rel),
                                         d2con_world_rotation(*c), in_world(*c, point), &proportion) &&
           store<D23bs_prop>(action->select_obj_par(&n_d2con_point_pointofcircl_p), proportion);
}

bool d2con_draft_length_on_element_par(Zor_action* action, const GDGVector& point)
{
    Zor_object* le = action->select_obj_par(&n_d2con_point_lengthonelem_le);
    auto* length = dynamic_cast<D23bs_length*>(le);
    Zor_object* element = nullptr;
    // The branches are only selected here, not evaluated; d2con_draft_element_length evaluates
    // both the element and the reference point.
    for (zor_node_rec* branch :
         {&n_d2con_point_lengthonelem_on_el_li, &n_d2con_point_lengthonelem_on_el_ci,
          &n_d2con_point_lengthonelem_on_el_el, &n_d2con_point_lengthonelem_on_el_co,
          &n_d2con_point_lengthonelem_on_el_s})
        if ((element = action->select_obj_par(branch)) != nullptr)
            break;
    if (length == nullptr || element == nullptr)
        return false;
    Zor_key key;
    // The result goes into a local record first, so the parameter is touched only after the
    // measuring has succeeded.
    D23bs_len_rec drafted;
    double position = 0.0;
    zor_boolean ok = false;
    const GDGVector at = in_world(element, point);
    d2con_draft_element_length(action, &drafted, element, action->select_obj_par(&n_d2con_point_lengthonelem_po),
                               &at, &position, &ok);
    if (!ok)
        return false;
    // The value is changed between access_val and update_val with the same key; both calls belong
    // together.
    length->access_val(key)->set_value(drafted.get_value());
    length->update_val(key, false);
    return true;
}

// The node decides what is stored: an angle, a proportion or a length. Circles and ellipses need
// their own steps because absolute measuring can change where they start or which way they run.
bool d2con_draft_on_element_par(Zor_action* action, const zor_node_rec* node, const GDGVector& view)
{
    const On_element* method = on_element_of(node);
    if (method == nullptr)
        return false;
    Zor_object* element = element_of(action, *method);
    Zor_object* target = action->select_obj_par(const_cast<zor_node_rec*>(node));
    Measured m;
    if (element == nullptr || target == nullptr || !m.build(element))
        return false;
    const GDGVector point = in_world(element, view);
    const bool absolute = absolute_of(action, method->abs_or_rel);
    if (node == method->angle) {
        // An angle has a meaning only on a circle or an ellipse; lines, splines and contours are
        // refused.
        if (m.is_curve || m.object.type == GDGLINE)
            return false;
        double angle = 0.0;
        d2con_angle_of_point_on_arc(absolute, element, point, angle);
        return store<D23bs_angle>(target, angle);
    }
    // Circles use the shared proportion, which lets a full circle start at the world's rotation
    // when measured absolutely. The length follows from it: 0.25 of a length of 40 is 10.
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        double proportion = 0.0;
        if (!d2con_draft_circle_proportion(*c, c->inverted, absolute, d2con_world_rotation(*c), point, &proportion))
            return false;
        return node == method->proportion ? store<D23bs_prop>(target, proportion)
                                          : store<D23bs_length>(target, proportion * c->length());
    }
    // An ellipse that counts as reversed is turned before anything is measured, so that the
    // position below runs from the other end.
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element);
        e != nullptr && absolute && d2con_counts_reversed(e->arc_angle, e->inverted))
        m.object.reverse();
    const double total = m.total();
    const double position = m.position(point);
    if (position < 0.0 || total <= 0.00001)
        return false;
    // Position and total are the same kind of length here, for an ellipse the parameter length: 30
    // of 120 gives 0.25.
    if (node == method->proportion)
        return store<D23bs_prop>(target, position / total);
    // An ellipse's length is the length of its curve up to the cursor; the
    // place measured is kept for the command, as for a spline.
    const bool ellipse = !m.is_curve && m.object.type == GDGELLIPTIC;
    if (m.store || ellipse)
        d2con_store_measure_chain(action, position);
    return store<D23bs_length>(target, ellipse ? m.position(point, true) : position);
}

// The inverse of the length drafts: the point that lies the signed length away from the reference
// along the element. The result is in the element's own coordinates.
bool d2con_point_at_element_length(Zor_object* element, Zor_object* reference, double length, GDGVector* out)
{
    double position = 0.0;
    zor_boolean ok = false;
    // Without an action, a length record or a cursor the call only finds the reference's position
    // and stores nothing in the table.
    d2con_draft_element_length(nullptr, nullptr, element, reference, nullptr, &position, &ok);
    Measured m;
    // at() divides by the length, so an element without size has to be refused here.
    if (!ok || !m.build(element) || !(std::fabs(m.total()) > 0.00001))
        return false;
    *out = m.at(position + length);
    return true;
}

namespace {

// A copy of the ellipse's arc as a library object, turned when it is
// measured absolutely and counts as reversed.
struct Ellipse_copy {
    // The object is made from the address of arc, so arc has to be declared before it, and the
    // struct must not be copied while object is in use.
    GDGElliptic arc;
    GDGObject object;
    // Stays true for relative measuring as well, where the object is not turned;
    // d2con_draft_point_on_ellipse needs it to pick the direction of counting.
    bool reversed = false;

    explicit Ellipse_copy(const D2con_ellips_rec& e, bool absolute)
        : arc(e), object(gdg_object_of_elliptic(&arc)), reversed(d2con_counts_reversed(e.arc_angle, e.inverted))
    {
        if (absolute && reversed)
            object.reverse();
    }
};

}  // namespace

// Stores the angle from the ellipse's first axis to the cursor, in the direction in which the arc
// counts, brought up to 0 or more.
bool d2con_draft_point_on_ellipse(Zor_action* action, const GDGVector& view)
{
    const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(evaluated(action, &n_d2con_point_pointonellip_e));
    if (e == nullptr)
        return false;
    const bool absolute = absolute_of(action, &n_d2con_point_pointonellip_abs_or_rel);
    const GDGVector point = in_world(*e, view);
    Ellipse_copy copy(*e, absolute);
    double a0 = GDGVectorAngleXY(e->frame[0]);
    // A reversed ellipse counts from the opposite end of its axis. An axis at 3/2 pi becomes 5/2
    // pi, which wraps to pi/2.
    if (copy.reversed) {
        a0 += GDG_PI;
        if (a0 > GDG_2PI)
            a0 -= GDG_2PI;
    }
    // The copy's arc is made to end at the cursor, so its end point, read next, gives the cursor's
    // direction from the centre. The order of the two steps is essential.
    copy.object.adjust_end_to(point);
    const double a1 = GDGVectorAngleXY(copy.object.elliptic()->point_at(1.0) - e->center);
    // Relative counting on a reversed arc runs the other way. With a0 = pi/2 and a1 = pi/4 that
    // gives pi/4; otherwise the difference is -pi/4 and becomes 7/4 pi below.
    double angle = !absolute && copy.reversed ? a0 - a1 : a1 - a0;
    if (angle < 0.0)
        angle += GDG_2PI;
    return store<D23bs_angle>(action->select_obj_par(&n_d2con_point_pointonellip_a), angle);
}

bool d2con_draft_point_of_ellipse(Zor_action* action, const GDGVector& view)
{
    const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(evaluated(action, &n_d2con_point_pointofellip_e));
    if (e == nullptr)
        return false;
    const GDGVector point = in_world(*e, view);
    Ellipse_copy copy(*e, absolute_of(action, &n_d2con_point_pointofellip_abs_or_rel));
    const double whole = copy.object.length;
    if (whole <= 0.00001)
        return false;
    // Place and whole are both parameter lengths of the same, possibly turned, object, so their
    // quotient is a proportion: 15 of 60 gives 0.25. A negative place means there is none, and
    // nothing is stored.
    const double at = d2con_length_on_object(copy.object, copy.arc.project_point(point, true));
    return at >= 0.0 && store<D23bs_prop>(action->select_obj_par(&n_d2con_point_pointofellip_p), at / whole);
}
