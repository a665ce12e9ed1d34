// The operations of contour tracing that depend on the kind of an element:
// distances, boundedness, feet, the order of nodes along an element, sides,
// lengths between nodes and the cut points between elements.

#include "d2con_core/s_trace_records.h"
#include "d2con_core/s_trace_box_index.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_angle_tests.h"

#include "dbm/zor_keyed_record.h"
#include "gdglib/gdg_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr double far_away = 1e300;
// Compared with a product of two coordinate differences, so it is an area and not a distance: two
// differences of 0.003 give 9e-6 and still pass as zero.
constexpr double line_tolerance = 1e-5;
constexpr double two_pi = 2.0 * std::numbers::pi;

// Only reports. The caller goes on to return a neutral value, so tracing continues after the
// message.
void not_implemented(const char* method)
{
    mes_printf("method <%s> not implemented for this object type\n", method);
}

// These three give null when the element is of another kind, which the helpers below use to tell
// the kinds apart.
const D2con_line_rec* line_of(const MakeContObject* e) { return zor_record_of<D2con_line>(e->object); }
const D2con_cir_rec* circle_of(const MakeContObject* e) { return zor_record_of<D2con_circle>(e->object); }
const D2con_ellips_rec* ellips_of(const MakeContObject* e) { return zor_record_of<D2con_ellips>(e->object); }

bool line_is_endless(const D2con_line_rec& line) { return line.constr_type == line_rec::not_limited; }

// The position of p along a circle or ellipse, from its start point (0) to
// its end point (1), by the eccentric angle of p's direction from the
// centre. The start point lies at the library's fraction 0 or 1.
struct Sweep {
    GDGVector center;
    // axis0 points to eccentric angle 0 and axis1 to a quarter turn on; r0 and r1 are the radii
    // along them, equal for a circle.
    GDGVector axis0, axis1;
    double r0 = 1.0, r1 = 1.0;
    // arc_angle is signed: a negative one runs the other way round from start_angle.
    double start_angle = 0.0, arc_angle = two_pi;
    // False when the start point lies at the library's fraction 1. Positions and angles are then
    // converted by 1 - t in both methods.
    bool start_at_zero = true;

    double fraction(const GDGVector& p) const
    {
        const GDGVector d = GDGVectorSub(p, center);
        // Dividing by the radii turns the ellipse into a unit circle, so the angle found is the
        // eccentric one that start_angle and arc_angle are measured in.
        const double a = std::atan2(GDGVectorDot(d, axis1) / r1, GDGVectorDot(d, axis0) / r0);
        // fmod keeps the sign of its argument, so the difference is then moved to the side on
        // which the arc runs. With start 0 and arc pi, a point at pi / 2 gives 0.5, and one at 3
        // pi / 2, off the arc, gives 1.5.
        double delta = std::fmod(a - start_angle, two_pi);
        if (arc_angle >= 0.0 && delta < 0.0)
            delta += two_pi;
        if (arc_angle < 0.0 && delta > 0.0)
            delta -= two_pi;
        const double t = arc_angle != 0.0 ? delta / arc_angle : 0.0;
        return start_at_zero ? t : 1.0 - t;
    }
    // The arc length between two positions along the curve (Simpson's rule
    // over the eccentric angle; exact for a circle).
    double length(double from, double to) const
    {
        const double a = (start_at_zero ? from : 1.0 - from) * arc_angle;
        const double b = (start_at_zero ? to : 1.0 - to) * arc_angle;
        // Simpson's rule needs an even number of steps.
        constexpr int steps = 64;
        const double h = (b - a) / steps;
        double sum = 0.0;
        for (int i = 0; i <= steps; ++i) {
            const double t = start_angle + a + i * h;
            // The length of the derivative of (r0 cos t, r1 sin t). For a circle it is the radius
            // throughout; the weights add up to 192, so sum * h / 3 is exactly r * (b - a).
            const double speed = std::hypot(r0 * std::sin(t), r1 * std::cos(t));
            sum += speed * (i == 0 || i == steps ? 1.0 : i % 2 == 1 ? 4.0 : 2.0);
        }
        // h is negative on an arc that runs backwards or is read from its other end, hence the
        // absolute value.
        return std::fabs(sum * h / 3.0);
    }
};

// Fills everything the callers need to walk along a circle or ellipse. For any other kind it
// returns false and leaves the outputs as they were.
bool sweep_of(const MakeContObject* e, Sweep& s, GDGVector& start, GDGVector& end, bool& inverted)
{
    if (const D2con_cir_rec* c = circle_of(e)) {
        // Set by position, so the values must follow the order of the fields in Sweep.
        s = Sweep{c->center, c->frame[0], c->frame[1], c->radius, c->radius, c->start_angle, c->arc_angle,
                  c->is_reversed() == c->inverted};
        start = c->start_point();
        end = c->end_point();
        inverted = c->inverted;
        return true;
    }
    if (const D2con_ellips_rec* c = ellips_of(e)) {
        s = Sweep{c->center, c->frame[0], c->frame[1], c->maj_radius, c->min_radius, c->start_angle, c->arc_angle,
                  c->start_fraction() == 0.0};
        start = c->start_point();
        end = c->end_point();
        inverted = c->inverted;
        return true;
    }
    return false;
}

// Copies the geometry into the caller's storage and builds the result on the address of that copy,
// so the copy has to live as long as the result is used. Only lines can come out endless.
GDGObject geometry_of(const MakeContObject* e, GDGLine& line, GDGArc& arc, GDGElliptic& ellipse, bool& endless)
{
    endless = false;
    if (const D2con_line_rec* l = line_of(e)) {
        line = *l;
        endless = line_is_endless(*l);
        return gdg_object_of_line(&line);
    }
    if (const D2con_cir_rec* c = circle_of(e)) {
        arc = *c;
        return gdg_object_of_arc(&arc);
    }
    // Reached for whatever is neither line nor circle and dereferenced unchecked, so callers must
    // first rule out the type other, as fillCutPoints does.
    ellipse = *ellips_of(e);
    return gdg_object_of_elliptic(&ellipse);
}

// A cut point of the element on a node equal to the position; none else.
MakeContCutPoint* cut_at(const MakeContObject* e, const GDGVector& p)
{
    for (DoubleListData* link = e->aCutList->first; link != nullptr; link = link->next) {
        auto* cut = static_cast<MakeContCutPoint*>(link->data);
        if (cut->aNode->aNode == p)
            return cut;
    }
    return nullptr;
}

// A cut point listed on e names the crossing element as its descriptor, so one match is enough to
// tell that the two have been crossed.
bool holds_cut_to(const MakeContObject* e, const MakeContObject* q)
{
    for (DoubleListData* link = e->aCutList->first; link != nullptr; link = link->next) {
        if (static_cast<MakeContCutPoint*>(link->data)->descriptor == q)
            return true;
    }
    return false;
}

}  // namespace

// Expects n to lie on the line through a and b; z is not looked at. An end itself counts as
// between, since its products are zero.
bool d2con_tracing_lies_between_on_line(const GDGVector& n, const GDGVector& a, const GDGVector& b)
{
    // Negative when n lies between the two in x: for a.x = 0 and b.x = 10, n.x = 4 gives -24 and
    // n.x = 12 gives 24. On an upright line the product is about zero, and y has to decide.
    const double px = (a.x - n.x) * (b.x - n.x);
    if (px > line_tolerance)
        return false;
    if (px < -line_tolerance)
        return true;
    return !((a.y - n.y) * (b.y - n.y) > line_tolerance);
}

MakeContElementType MakeContObject::typeId() const
{
    // An element without an object counts as other, which the switches below answer with a message
    // and a neutral value.
    if (object == nullptr)
        return MakeContElementType::other;
    const zor_node_rec* type = object->get_main_type();
    if (type == &n_d2con_line)
        return MakeContElementType::line;
    if (type == &n_d2con_circle)
        return MakeContElementType::circle;
    if (type == &n_d2con_ellips)
        return MakeContElementType::ellips;
    return MakeContElementType::other;
}

// Only a circle or ellipse that is not an arc is a full curve; lines and other kinds give false.
bool MakeContObject::isFullCurve() const
{
    if (const D2con_cir_rec* c = typeId() == MakeContElementType::circle ? circle_of(this) : nullptr)
        return !c->is_arc();
    if (const D2con_ellips_rec* c = typeId() == MakeContElementType::ellips ? ellips_of(this) : nullptr)
        return !c->is_arc();
    return false;
}

double MakeContObject::distanceFromVector(const GDGVector& point) const
{
    switch (typeId()) {
    case MakeContElementType::line: {
        // An endless line is measured against its whole carrier.
        const D2con_line_rec& l = *line_of(this);
        return l.distance_to_point(point, !line_is_endless(l));
    }
    case MakeContElementType::circle: return circle_of(this)->distance_to_point(point, true);
    case MakeContElementType::ellips: return ellips_of(this)->distance_to_point(point, true);
    default: not_implemented("distanceFromVector"); return 0.0;
    }
}

bool MakeContObject::isObjectBounded() const
{
    switch (typeId()) {
    // A line counts as bounded only with the type is_limited, a circle or ellipse only when it is
    // an arc.
    case MakeContElementType::line: return line_of(this)->constr_type == line_rec::is_limited;
    case MakeContElementType::circle: return circle_of(this)->is_arc();
    case MakeContElementType::ellips: return ellips_of(this)->is_arc();
    default: not_implemented("isObjectBounded"); return false;
    }
}

GDGVector MakeContObject::project_point(const GDGVector& point) const
{
    switch (typeId()) {
    case MakeContElementType::line: {
        const D2con_line_rec& l = *line_of(this);
        const GDGVector foot = l.project_point(point, true);
        if (line_is_endless(l))
            return foot;
        // The foot kept on the segment.
        const double len2 = GDGVectorDot(l.s_vec, l.s_vec);
        // On a segment of length 10 a foot at 13 gives t = 1.3, which is cut to 1, the end point.
        // A segment of no length has no direction to divide by and gives its start.
        double t = len2 > 0.0 ? GDGVectorDot(GDGVectorSub(foot, l.start), l.s_vec) / len2 : 0.0;
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        return l.point_at(t);
    }
    case MakeContElementType::circle: return circle_of(this)->project_point(point, true);
    case MakeContElementType::ellips: return ellips_of(this)->project_point(point, true);
    default: not_implemented("project_point"); return GDGVector{};
    }
}

// Full circles and ellipses answer too, with the points where their parameter begins and ends. On
// false neither argument has been set.
bool MakeContObject::endPoints(GDGVector& start, GDGVector& end) const
{
    if (typeId() == MakeContElementType::line) {
        start = line_of(this)->start_point();
        end = line_of(this)->end_point();
        return true;
    }
    Sweep s;
    bool inverted = false;
    return typeId() != MakeContElementType::other && sweep_of(this, s, start, end, inverted);
}

MakeContObject* MakeContObjectList::nearestElement(const GDGVector& point)
{
    // From the cells around the point: a drawing's far elements are not
    // measured.
    return boxIndex().nearest(point);
}

// Of cut points equally near, the one listed first is returned; an element without cut points
// gives null.
MakeContCutPoint* MakeContObject::nearestCutPoint(const GDGVector& point)
{
    MakeContCutPoint* best = nullptr;
    double nearest = far_away;
    for (DoubleListData* link = aCutList->first; link != nullptr; link = link->next) {
        auto* cut = static_cast<MakeContCutPoint*>(link->data);
        const double d = GDGVectorLength(GDGVectorSub(cut->aNode->aNode, point));
        if (d < nearest) {
            nearest = d;
            best = cut;
        }
    }
    return best;
}

// Returns a cut point at the position whose descriptor is this element, as a walk along this
// element needs. The cut points in its own list name the crossing elements, so the partner on the
// same node is fetched from the other element's list.
MakeContCutPoint* MakeContObject::cutPointAt(const GDGVector& point)
{
    if (MakeContCutPoint* cut = cut_at(this, point)) {
        MakeContObject* other = cut->descriptor;
        for (DoubleListData* link = other->aCutList->first; link != nullptr; link = link->next) {
            auto* mirror = static_cast<MakeContCutPoint*>(link->data);
            if (mirror->aNode == cut->aNode && mirror->descriptor == this)
                return mirror;
        }
    }
    // No crossing here, as at a free end: the new cut point names this element itself and goes
    // into its own list. A second call at the same position then finds it there, because other is
    // this element.
    MakeContCutPoint* end = MakeContCutPoint::createWithNode(point, this);
    end->aNode->setVisited();
    addCutPoint(end);
    return end;
}

// Keeps its result in the element, and callers ask for it only while boxKnown is false. The box
// may be larger than the element but must not be smaller, or mayMeet would lose crossings.
void MakeContObject::makeBox() const
{
    boxKnown = true;
    boxEverywhere = false;
    GDGVector lo, hi;
    if (const D2con_line_rec* l = typeId() == MakeContElementType::line ? line_of(this) : nullptr) {
        if (line_is_endless(*l)) {
            boxEverywhere = true;
            return;
        }
        const GDGVector a = l->start_point(), b = l->end_point();
        lo = GDGVector(std::min(a.x, b.x), std::min(a.y, b.y), 0);
        hi = GDGVector(std::max(a.x, b.x), std::max(a.y, b.y), 0);
    } else if (const D2con_cir_rec* c = typeId() == MakeContElementType::circle ? circle_of(this) : nullptr) {
        // The box of the whole circle, even for an arc: centre (10, 0) and radius 5 give 5 to 15
        // by -5 to 5 before the margin.
        const double r = std::fabs(c->radius);
        lo = GDGVector(c->center.x - r, c->center.y - r, 0);
        hi = GDGVector(c->center.x + r, c->center.y + r, 0);
    } else if (const D2con_ellips_rec* e = typeId() == MakeContElementType::ellips ? ellips_of(this) : nullptr) {
        // The larger radius in every direction covers the ellipse however it is turned.
        const double r = std::max(std::fabs(e->maj_radius), std::fabs(e->min_radius));
        lo = GDGVector(e->center.x - r, e->center.y - r, 0);
        hi = GDGVector(e->center.x + r, e->center.y + r, 0);
    } else {
        boxEverywhere = true;
        return;
    }
    // Room for the intersection tolerance, also far from the origin.
    const double size = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
    // At coordinates around 1000000 the margin is 1.001, close to the origin about 0.001.
    const double margin = 1e-3 + 1e-6 * size;
    box[0] = lo.x - margin;
    box[1] = lo.y - margin;
    box[2] = hi.x + margin;
    box[3] = hi.y + margin;
    // An infinite or NaN corner would spoil the cell sizes of the box index, so such an element
    // counts as having no box.
    if (!std::isfinite(box[0]) || !std::isfinite(box[1]) || !std::isfinite(box[2]) || !std::isfinite(box[3]))
        boxEverywhere = true;
}

// False rules a crossing out, true only leaves it possible. Boxes that just touch pass.
bool MakeContObject::mayMeet(const MakeContObject* other) const
{
    if (!boxKnown)
        makeBox();
    if (!other->boxKnown)
        other->makeBox();
    if (boxEverywhere || other->boxEverywhere)
        return true;
    return box[0] <= other->box[2] && other->box[0] <= box[2] && box[1] <= other->box[3] && other->box[1] <= box[3];
}

// Crosses this element with its candidates and records each crossing on both elements at once.
// Because of that an element that is already fully cut can be skipped as a partner: its own turn
// has left the cut points here.
void MakeContObject::fillCutPoints(MakeContObjectList* candidates)
{
    if (isFullyCut() || candidates == nullptr || typeId() == MakeContElementType::other)
        return;
    // Storage for geometry_of, kept outside the loop so that the geometry of this element stays
    // valid for every candidate.
    GDGLine line_e, line_q;
    GDGArc arc_e, arc_q;
    GDGElliptic ell_e, ell_q;
    bool endless_e = false, endless_q = false;
    const GDGObject geo_e = geometry_of(this, line_e, arc_e, ell_e, endless_e);
    // Only the candidates that share a cell of the box index can meet this
    // element; they come in the list's order.
    const std::vector<MakeContObject*> near = candidates->boxIndex().meeting(this);
    for (MakeContObject* q : near) {
        // Sharing a cell does not mean that the boxes overlap, so mayMeet still has to sort out
        // the rest before the costly intersection. The element itself is among the candidates too.
        if (q == this || q->isFullyCut() || q->typeId() == MakeContElementType::other || !mayMeet(q) ||
            (!aCutList->isEmpty() && holds_cut_to(this, q)))
            continue;
        const GDGObject geo_q = geometry_of(q, line_q, arc_q, ell_q, endless_q);
        std::array<GDGVector, 4> points;
        int count = 0;
        // After a failure the count is set to 0, so whatever stands in points is not used.
        if (!GDGObject::intersect_bounded(geo_e, geo_q, endless_e, endless_q, count, std::span<GDGVector>(points),
                                          true))
            count = 0;
        for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i) {
            MakeContCutPoint* x = nullptr;
            // A node already at this position is shared. When several elements pass through one
            // point, marks set on the node are then seen from all of them.
            if (MakeContCutPoint* there = cut_at(this, points[i]))
                x = MakeContCutPoint::createSharing(there->aNode, q);
            else
                x = MakeContCutPoint::createWithNode(points[i], q);
            // The pair belongs together: x stands in this list and names q, y stands in q's list
            // and names this element, both on one node. cutPointAt finds its partner by exactly
            // this pattern.
            MakeContCutPoint* y = MakeContCutPoint::createSharing(x->aNode, this);
            addCutPoint(x);
            q->addCutPoint(y);
        }
    }
    // Set last, once every candidate has been handled; later calls return at the top.
    flags |= isFullyCutFlag;
}

// True when p lies on the start point's side of this node along w. The second element plays no
// part in the answer.
bool MakeContCutPoint::sideOf(const MakeContObject* w, const MakeContObject*, const GDGVector& p) const
{
    const GDGVector& n = aNode->aNode;
    if (w->typeId() == MakeContElementType::line) {
        // The start point's side of the node along the line.
        const D2con_line_rec& l = *line_of(w);
        return GDGVectorDot(GDGVectorSub(p, n), l.s_vec) < 0.0;
    }
    Sweep s;
    GDGVector start, end;
    bool inverted = false;
    if (w->typeId() == MakeContElementType::other || !sweep_of(w, s, start, end, inverted))
        return false;
    // At the ends the answer is fixed and needs no angle, where rounding could turn a position of
    // 0 into one near a full turn. On a full curve whose start and end coincide, the start's
    // answer holds.
    if (n == start)
        return false;
    if (n == end)
        return true;
    return s.fraction(p) < s.fraction(n);
}

// Length from this node to that of q along the descriptor. On a line it is the straight distance
// and sense does not matter; on a curve sense chooses which way round is measured.
double MakeContCutPoint::distanceAlong(const MakeContCutPoint* q, bool sense) const
{
    const GDGVector& a = aNode->aNode;
    const GDGVector& b = q->aNode->aNode;
    Sweep s;
    GDGVector start, end;
    bool inverted = false;
    if (descriptor->typeId() == MakeContElementType::line || !sweep_of(descriptor, s, start, end, inverted))
        return GDGVectorLength(GDGVectorSub(b, a));
    // The positions run from start to end, so walking against them is measured as the same stretch
    // with its ends exchanged.
    const bool forward = inverted != sense;
    double from = s.fraction(forward ? a : b);
    double to = s.fraction(forward ? b : a);
    // A node on an end point gets its exact position, as rounding could otherwise place the start
    // near 1 or the end near 0.
    if (forward ? a == start : b == start)
        from = 0.0;
    if (forward ? b == end : a == end)
        to = 1.0;
    if (to < from)
        to += 1.0;  // round a full curve past its start
    return s.length(from, to);
}

// Tests this node against the stretch from a to b on the element that a names. The side counts
// only on a circle or ellipse, where two ways join the nodes; on a line there is just one.
bool MakeContCutPoint::liesInBetween(const MakeContCutPoint* a, const MakeContCutPoint* b, bool side) const
{
    const MakeContObject* walked = a->descriptor;
    switch (walked->typeId()) {
    case MakeContElementType::line: return d2con_tracing_lies_between_on_line(aNode->aNode, a->aNode->aNode, b->aNode->aNode);
    case MakeContElementType::circle:
    case MakeContElementType::ellips: {
        const GDGVector& m = walked->typeId() == MakeContElementType::circle ? circle_of(walked)->center
                                                                             : ellips_of(walked)->center;
        // Exchanging the ends picks the other sector as seen from the centre. Only directions are
        // compared, so the radius has no influence.
        const GDGVector& from = side ? b->aNode->aNode : a->aNode->aNode;
        const GDGVector& to = side ? a->aNode->aNode : b->aNode->aNode;
        return d2con_direction_in_sector(aNode->aNode, m, from, to);
    }
    default: not_implemented("liesInBetween"); return false;
    }
}

// Looks for a node strictly between this one and b that is used or of interest. Both cut points
// have to lie on this descriptor, whose list is searched.
bool MakeContCutPoint::isBlocked(const MakeContCutPoint* b, bool side) const
{
    for (DoubleListData* link = descriptor->aCutList->first; link != nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        // Compared by node and not by cut point, since several elements crossing in one place have
        // separate cut points on the same node.
        if (k->aNode == aNode || k->aNode == b->aNode)
            continue;
        if ((k->aNode->isUsed() || k->aNode->isOfInterest()) && k->liesInBetween(this, b, side))
            return true;
    }
    return false;
}

// Sets or clears the visited mark on the stretch, leaving out this node but including that of b.
// With nodes A, 1, 2, B in a row, a call from A to B marks 1, 2 and B, so joined stretches mark
// each node between them once.
void MakeContCutPoint::markBetween(const MakeContCutPoint* b, bool set, bool side) const
{
    for (DoubleListData* link = descriptor->aCutList->first; link != nullptr; link = link->next) {
        auto* k = static_cast<MakeContCutPoint*>(link->data);
        if (k->aNode == aNode)
            continue;
        if (k->aNode == b->aNode || k->liesInBetween(this, b, side)) {
            if (set)
                k->aNode->setVisited();
            else
                k->aNode->clearVisited();
        }
    }
}

bool MakeContResult::getDirectionToNextResult(const MakeContObject* f, const MakeContResult* next) const
{
    const MakeContObject* onto = aCutPoint->descriptor;
    switch (onto->typeId()) {
    // On a line the next node's position decides: true when it lies towards the start point.
    case MakeContElementType::line: return aCutPoint->sideOf(onto, f, next->aCutPoint->aNode->aNode);
    case MakeContElementType::circle:
    // On a curve position alone does not tell which way round to go, so the answer is the opposite
    // of the direction held by the next result.
    case MakeContElementType::ellips: return !next->directionForCircle();
    default: not_implemented("getDirectionToNextResult"); return false;
    }
}
