// Which elements count as under the cursor and in which order, which
// reference lines win, and where the cursor snaps on an element.

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sketch_plane.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_records.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

// Decides what the pointer refers to. query_round collects objects near the pointer and in two
// strips through it; add_in_range keeps the elements under the pointer sorted, while
// offer_reference_point and update_reference choose one line for x and one for y. snap_on_object
// and nearest_intersection then find a position on the elements in range, and reference_point
// supplies a point to measure from. The pointer is held in view coordinates but geometry is
// computed in an element's world, so conversions like this one sit in between and fail without a
// world record. While keys_.keep is set, the choices stay and the feet of the lines follow the
// pointer.
bool ske_view_to_world(Zor_object* world, double vx, double vy, double* x, double* y)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return false;
    w->view_to_intern_xy(vx, vy, x, y);
    return true;
}

bool ske_world_to_view(Zor_object* world, double x, double y, double* vx, double* vy)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return false;
    w->intern_to_view_xy(x, y, vx, vy);
    return true;
}

namespace {

// Distances are taken in the view so that points of different worlds can be compared. A point
// without a world record gets the largest double, which fails the strict comparison in
// nearest_reference_point, so it is not chosen.
double view_distance(Zor_object* world, const GDGVector& p, double vx, double vy)
{
    double px = 0, py = 0;
    if (!ske_world_to_view(world, p.x, p.y, &px, &py))
        return std::numeric_limits<double>::max();
    return std::hypot(px - vx, py - vy);
}

// The foot of the pointer on the element in its world frame; false for
// other kinds or an element without world.
bool foot_on(Zor_object* element, double vx, double vy, GDGVector* foot, Zor_object** world)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        double x = 0, y = 0;
        // A line of almost no length is refused, because the squared length of its direction
        // serves as a divisor further down.
        if (!ske_view_to_world(l->world, vx, vy, &x, &y) || l->length() < 0.00001)
            return false;
        *world = l->world;
        // Limited lines are measured along their segment.
        GDGVector f = l->project_point(GDGVector(x, y, 0), true);
        // The projection can fall beyond the segment. For a line from (0, 0) with s_vec (10, 0)
        // and a foot at x = 13, t is 1.3, is clamped to 1, and the foot becomes (10, 0).
        if (l->constr_type == line_rec::is_limited) {
            const double t = GDGVectorDot(GDGVectorSub(f, l->start), l->s_vec) / GDGVectorDot(l->s_vec, l->s_vec);
            f = l->point_at(std::clamp(t, 0.0, 1.0));
        }
        *foot = f;
        return true;
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        double x = 0, y = 0;
        if (!ske_view_to_world(c->world, vx, vy, &x, &y) || c->radius <= 0.0)
            return false;
        *world = c->world;
        const GDGVector p(x, y, 0);
        const GDGVector d = GDGVectorSub(p, c->center);
        // The foot lies on the ray from the centre through the pointer. With centre (0, 0), radius
        // 5 and the pointer at (6, 8), len is 10, the scale 0.5 and the foot (3, 4).
        const double len = GDGVectorLength(d);
        // At the centre no direction is defined and all points of the circle are equally near, so
        // there is no foot to give.
        if (len < 1e-12)
            return false;
        *foot = GDGVectorAdd(c->center, GDGVectorScale(d, c->radius / len));
        // When the ray misses the arc's span, the end nearer to the pointer is taken; at equal
        // distance it is the start.
        if (c->is_arc() && !c->contains_point(*foot)) {
            const GDGVector s = c->point_at(0.0), e = c->point_at(1.0);
            *foot = GDGVectorLength(GDGVectorSub(s, p)) <= GDGVectorLength(GDGVectorSub(e, p)) ? s : e;
        }
        return true;
    }
    return false;
}

}  // namespace

// Resets what one position input gathers. The capture radius is in view units. keys_ and the fixed
// and last reference points are not touched here.
void ske_1pos_client_data::start(double capture_radius)
{
    radius_ = capture_radius;
    no_replacement_ = false;
    allowed_.clear();
    allowed_fixed_ = false;
    in_range_.clear();
    clear_references();
    has_result_ = false;
    result_action_ = nullptr;
}

// A kept state holds on to its elements unless the caller forces the clearing.
void ske_1pos_client_data::clear_in_range(bool force)
{
    if (!force && keys_.keep)
        return;
    in_range_.clear();
}

// With force the object replaces the whole list; without it, it goes in front of the others
// regardless of their priority. Null with force just empties the list.
void ske_1pos_client_data::set_result_object(Zor_object* object, bool force)
{
    if (force)
        in_range_.clear();
    if (object == nullptr)
        return;
    ske_1pos_obj_in_range_rec r;
    r.object = object;
    in_range_.insert(in_range_.begin(), r);
}

// Keeps in_range_ ordered by rising priority value and then by distance, which makes the front
// record the one that snapping and clicking work on. A kept state refuses new elements unless
// force is set, and force leaves the new record as the only one.
void ske_1pos_client_data::add_in_range(Zor_object* element, double distance, int32_t priority, int32_t kind,
                                        double fraction, bool force)
{
    if (element == nullptr || (keys_.keep && !force))
        return;
    if (pickables_ != nullptr && !keys_.keep)
        pickables_->touch(element, draw_pass_);
    if (force)
        in_range_.clear();
    ske_1pos_obj_in_range_rec r;
    r.object = element;
    r.distance = std::fabs(distance);
    r.priority = priority;
    r.kind = kind;
    r.fraction = fraction;
    // Behind every record of smaller priority, and behind those of equal
    // priority that are not farther by more than the tie.
    auto at = in_range_.begin();
    while (at != in_range_.end() &&
           (at->priority < r.priority || (at->priority == r.priority && at->distance < r.distance + tie)))
        ++at;
    const bool first = at == in_range_.begin();
    in_range_.insert(at, r);
    // Without another record ahead of the new one there is no point that the element could carry.
    if (first || in_range_.size() < 2)
        return;
    // A line through the point that comes first carries it.
    ske_1pos_obj_in_range_rec& head = in_range_.front();
    const D2con_line_rec* l = zor_record_of<D2con_line>(element);
    const D2con_point_rec* p = zor_record_of<D2con_point>(head.object);
    // The first line found to pass through the point stays its carrier; later ones do not replace
    // it.
    if (l != nullptr && p != nullptr && head.carrier == nullptr && l->contains_point(p->get_point()))
        head.carrier = element;
}

bool ske_1pos_client_data::equals_in_range(Zor_object* element) const
{
    for (const auto& r : in_range_)
        if (r.object == element)
            return true;
    return false;
}

// The object alone is not enough, since one element can offer several points: fraction 0.0 and
// fraction 1.0 of the same line are two different references.
bool ske_1pos_client_data::references_identical() const
{
    return a_.valid && b_.valid && a_.object == b_.object && a_.kind == b_.kind &&
           std::fabs(a_.fraction - b_.fraction) < reference_tie;
}

// Reads the reference lines and in_range_, so it has to run before start() or query_round() clears
// them.
void ske_1pos_client_data::keep_references()
{
    if (pickables_ == nullptr || !pickables_->settings().references_from_all)
        return;
    // Newest in front: the reference lines' objects, then those in range.
    pickables_->narrow();
    for (const ske_reference_line* line : {&a_, &b_})
        if (line->valid)
            pickables_->add(line->object, true);
    for (const ske_1pos_obj_in_range_rec& r : in_range_)
        pickables_->add(r.object, true);
}

// Lets a point compete for one reference line. Outside a kept state just acquired elements are
// admitted, and the line holds the best candidate offered so far. This relies on query_round
// having cleared the lines before the first offer.
void ske_1pos_client_data::update_reference(ske_reference_line& line, bool is_a, Zor_object* element,
                                            Zor_object* world, double px, double py, double fx, double fy,
                                            int32_t kind, double fraction, zor_node_rec* node)
{
    if (element == nullptr)
        return;
    if (!keys_.keep && (pickables_ == nullptr || !pickables_->is_acquired(element, draw_pass_)))
        return;
    // No reference line to what is itself under the cursor.
    if (equals_in_range(element))
        return;
    const double dx = std::fabs(x_ - px), dy = std::fabs(y_ - py);
    // In a kept state no candidate can win the line. Its own point is recognised by object and
    // position, because the object may offer several points, and then only the foot and the
    // distances are renewed.
    if (keys_.keep) {
        if (line.valid && line.object == element && std::fabs(line.x - px) < 0.00001 &&
            std::fabs(line.y - py) < 0.00001) {
            line.foot_x = fx;
            line.foot_y = fy;
            line.distance_x = dx;
            line.distance_y = dy;
        }
        return;
    }
    if (line.valid) {
        // The distance across the line decides first: dx for a, dy for b. On a tie the point
        // nearer along the line wins. Of two points with dx = 1, one with dy = 40 and one with dy
        // = 15, line a takes the second.
        const double mine = is_a ? dx : dy, theirs = is_a ? line.distance_x : line.distance_y;
        const double other = is_a ? dy : dx, other_theirs = is_a ? line.distance_y : line.distance_x;
        if (!(mine < theirs || (std::fabs(mine - theirs) < reference_tie && other < other_theirs)))
            return;
    }
    line.valid = true;
    line.node = node;
    line.object = element;
    line.world = world;
    line.angle = is_a ? 0.0 : 1.5707963267948966;
    line.x = px;
    line.y = py;
    line.foot_x = fx;
    line.foot_y = fy;
    line.distance_x = dx;
    line.distance_y = dy;
    line.kind = kind;
    line.fraction = fraction;
}

void ske_1pos_client_data::offer_reference_point(Zor_object* element, Zor_object* world, double x, double y,
                                                 int32_t kind, double fraction, zor_node_rec* node)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr || element == nullptr)
        return;
    double wx = 0, wy = 0;
    w->view_to_intern_xy(x_, y_, &wx, &wy);
    double dx = 0, dy = 0;
    // Turning the difference back into the world's own axes makes the reference lines of a rotated
    // world run along those axes instead of the screen's.
    w->unrotate_vector(wx - x, wy - y, &dx, &dy);
    // Converts the capture radius from view to world units: radius 8 at scale 2 is 4 units. A
    // scale of zero is treated as 1 to avoid the division.
    const double r = radius_ / (w->scale != 0.0 ? w->scale : 1.0);
    double px = 0, py = 0;
    w->intern_to_view_xy(x, y, &px, &py);
    const bool keep = keys_.keep;
    // A small dx means that the pointer is nearly in line with the point in x. In an unrotated
    // world, a point at (10, 20) and the pointer at (10.4, 50) give dy = 30 and the foot (10, 50),
    // exactly above the point.
    if ((std::fabs(dx) < r && !keep) || (keep && a_.valid && a_.object == element)) {
        double ox = 0, oy = 0, fx = 0, fy = 0;
        w->rotate_vector(0.0, dy, &ox, &oy);
        w->intern_to_view_xy(x + ox, y + oy, &fx, &fy);
        update_reference(a_, true, element, world, px, py, fx, fy, kind, fraction, node);
    }
    // Not an alternative to the test above: close to a point both can hold, and both lines then
    // refer to it, which references_identical detects.
    if ((std::fabs(dy) < r && !keep) || (keep && b_.valid && b_.object == element)) {
        double ox = 0, oy = 0, fx = 0, fy = 0;
        w->rotate_vector(dx, 0.0, &ox, &oy);
        w->intern_to_view_xy(x + ox, y + oy, &fx, &fy);
        update_reference(b_, false, element, world, px, py, fx, fy, kind, fraction, node);
    }
}

void ske_1pos_client_data::query_round()
{
    if (pickables_ == nullptr)
        return;
    clear_in_range(false);
    // Lines have to start out invalid so that the first offer is accepted. In a kept state they
    // survive, and the round just moves their feet.
    if (!keys_.keep)
        clear_references();
    // The candidates under the cursor, then those whose characteristic
    // points may lie on a reference line through the pointer: the two
    // strips of the capture radius across the index's extent.
    std::vector<Zor_object*> asked = pickables_->near(x_, y_, radius_);
    // Far enough to make the strips practically endless, so that a point can give a reference line
    // however distant it is along that line.
    const double far = 1e12;
    for (const D2con_index_box& strip : {D2con_index_box{x_ - radius_, -far, x_ + radius_, far},
                                         D2con_index_box{-far, y_ - radius_, far, y_ + radius_}})
        for (Zor_object* o : pickables_->within(strip))
            if (std::find(asked.begin(), asked.end(), o) == asked.end())
                asked.push_back(o);
    // Kept state: the objects of the kept reference lines follow the pointer.
    for (const ske_reference_line* line : {&a_, &b_})
        if (keys_.keep && line->valid && std::find(asked.begin(), asked.end(), line->object) == asked.end())
            asked.push_back(line->object);
    // Candidates first, in the order of the lists, so that reference
    // lines skip what lies under the cursor.
    std::vector<std::pair<Zor_object*, bool>> offers;
    // Objects deleted since the collection (a discarded proposal) are
    // passed over.
    const bool deleted_too = pickables_->settings().take_deleted;
    // Walking the lists instead of asked gives the offers a fixed order, which matters because
    // elements with equal priority and nearly equal distance stay in order of arrival.
    for (int type = 0; type < ske_view_pickables::type_count; ++type)
        for (Zor_object* o : pickables_->list(type))
            if ((deleted_too || !o->deleted_on()) && std::find(asked.begin(), asked.end(), o) != asked.end())
                offers.emplace_back(o, ske_point_query(this, o));
    for (const auto& [o, candidate] : offers)
        if (!candidate || zor_record_of<D2con_point>(o) == nullptr)
            ske_offer_points(this, o);
}

// Gives the position in view coordinates. A crossing of elements in range goes before a position
// on the front element. Callers test for a point in front beforehand, since foot_on handles lines
// and circles and fails for a point.
bool ske_1pos_client_data::snap_on_object(Zor_object** element, Zor_object** second, double* x, double* y,
                                          ske_proposal* proposal)
{
    *element = *second = nullptr;
    *x = *y = 0.0;
    *proposal = ske_proposal{};
    if (in_range_.empty())
        return false;
    ske_1pos_obj_in_range_rec& first = in_range_.front();
    *element = first.object;
    if (in_range_.size() > 1) {
        Zor_object *e1 = nullptr, *e2 = nullptr;
        if (nearest_intersection(&e1, &e2, x, y)) {
            *element = e1;
            *second = e2;
            proposal->action = &n_d2con_point_intersection;
            return true;
        }
    }
    // Cleared on each pass, or a snap from an earlier pointer position would persist after the
    // pointer has moved away.
    first.snapped = false;
    GDGVector foot;
    Zor_object* world = nullptr;
    if (!foot_on(first.object, x_, y_, &foot, &world))
        return false;
    const world_2d_rec* w = d2con_world_record_of(world);
    // w needs no test, because foot_on has already converted through the same world.
    const double r = radius_ / (w->scale != 0.0 ? w->scale : 1.0);
    std::vector<double> fractions;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(first.object)) {
        (void)l;
        fractions = {0.0, 0.25, 0.5, 0.75, 1.0};
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(first.object)) {
        // A full circle closes, so fraction 1.0 would repeat 0.0, and the eight steps end at
        // 0.875. An arc has two distinct ends, which are offered together with its middle.
        if (c->is_arc())
            fractions = {0.0, 0.5, 1.0};
        else
            for (int i = 0; i < 8; ++i)
                fractions.push_back(i * 0.125);
    }
    GDGVector at = foot;
    for (double t : fractions) {
        GDGVector p;
        if (const D2con_line_rec* l = zor_record_of<D2con_line>(first.object))
            p = l->point_at(t);
        else
            p = zor_record_of<D2con_circle>(first.object)->point_at(t);
        // On a line of length 100 with the foot at 52 and r = 4, the middle is 2 away, so the
        // position jumps to 50 and the fraction becomes 0.5. Without a hit the foot stays, the
        // fraction is not written, and make_point_on_object computes its own.
        if (GDGVectorLength(GDGVectorSub(p, foot)) < r) {
            at = p;
            first.snapped = true;
            first.fraction = t;
        }
    }
    w->intern_to_view_xy(at.x, at.y, x, y);
    first.x = *x;
    first.y = *y;
    proposal->action = &n_d2con_point_pointoneleme;
    proposal->parameter = &n_d2con_point_pointoneleme_by_el_pr;
    return true;
}

// Tries each pair once with i before j, so the first element returned is the one further ahead in
// in_range_. x and y are written only when a crossing is found.
bool ske_1pos_client_data::nearest_intersection(Zor_object** first, Zor_object** second, double* x,
                                                double* y) const
{
    double best = 1e300;
    bool found = false;
    for (std::size_t i = 0; i < in_range_.size(); ++i)
        for (std::size_t j = i + 1; j < in_range_.size(); ++j) {
            const D2con_line_rec* l1 = zor_record_of<D2con_line>(in_range_[i].object);
            const D2con_line_rec* l2 = zor_record_of<D2con_line>(in_range_[j].object);
            const D2con_cir_rec* c1 = zor_record_of<D2con_circle>(in_range_[i].object);
            const D2con_cir_rec* c2 = zor_record_of<D2con_circle>(in_range_[j].object);
            // A point has neither a line nor a circle record, so a pair with a point in it is
            // passed over below.
            Zor_object* world = l1 != nullptr ? l1->world : c1 != nullptr ? c1->world : nullptr;
            GDGVector points[4];
            int count = 0;
            bool ok = false;
            const bool unbounded = false;
            if (l1 != nullptr && l2 != nullptr) {
                const GDGVector n = GDGVectorCross(l1->s_vec, l2->s_vec);
                // The cross product vanishes for parallel lines, which have no single crossing;
                // the division below would fail for them.
                if (std::fabs(n.z) > 1e-12) {
                    const GDGVector d = GDGVectorSub(l2->start, l1->start);
                    // t and u are the fractions on both lines. For l1 from (0, 0) along (10, 0)
                    // and l2 from (4, -2) along (0, 8), n.z is 80, t = 32 / 80 = 0.4 and u = 20 /
                    // 80 = 0.25, which gives the point (4, 0).
                    const double t = GDGVectorCross(d, l2->s_vec).z / n.z;
                    const double u = GDGVectorCross(d, l1->s_vec).z / n.z;
                    // Crossings beyond the ends are rejected, and the small margin lets lines that
                    // just touch at an end count despite rounding.
                    if (t >= -1e-9 && t <= 1 + 1e-9 && u >= -1e-9 && u <= 1 + 1e-9) {
                        points[0] = l1->point_at(t);
                        count = 1;
                    }
                }
                ok = true;
            } else if (l1 != nullptr && c2 != nullptr) {
                ok = l1->intersect_arc(*c2, unbounded, count, points);
            } else if (c1 != nullptr && l2 != nullptr) {
                ok = l2->intersect_arc(*c1, unbounded, count, points);
            } else if (c1 != nullptr && c2 != nullptr) {
                ok = c1->intersect_arc(*c2, unbounded, count, points);
            }
            if (!ok || world == nullptr)
                continue;
            double wx = 0, wy = 0;
            ske_view_to_world(world, x_, y_, &wx, &wy);
            for (int k = 0; k < count && k < 4; ++k) {
                const double d = std::hypot(points[k].x - wx, points[k].y - wy);
                // A later crossing has to be nearer by more than the tie, so among nearly equal
                // ones the pair further ahead in in_range_ wins.
                if (best > d + tie) {
                    best = d;
                    found = true;
                    *first = in_range_[i].object;
                    *second = in_range_[j].object;
                    ske_world_to_view(world, points[k].x, points[k].y, x, y);
                }
            }
        }
    return found;
}

// Unlike the const search it has effects: it calls eval on the point, tells the pickables about it
// and remembers it in last_reference_, which a kept state falls back on.
Zor_object* ske_1pos_client_data::reference_point()
{
    if (fixed_reference_ != nullptr) {
        fixed_reference_->eval();
        return fixed_reference_;
    }
    Zor_object* best = nearest_reference_point();
    if (best == nullptr)
        return nullptr;
    best->eval();
    if (!keys_.keep)
        last_reference_ = best;
    if (pickables_ != nullptr)
        pickables_->touch(best, draw_pass_);
    return best;
}

// A fixed reference goes before anything else, then the remembered one of a kept state, then the
// nearest acquired point that is shown in the viewport.
Zor_object* ske_1pos_client_data::nearest_reference_point() const
{
    if (fixed_reference_ != nullptr)
        return fixed_reference_;
    // A kept state keeps what the user saw: no reference point when none
    // had been found before it.
    if (keys_.keep)
        return last_reference_;
    Zor_object* best = nullptr;
    Zor_viewport_window* viewport = pickables_ != nullptr ? pickables_->viewport() : nullptr;
    // No radius limit: the nearest acquired point anywhere.
    double nearest = std::numeric_limits<double>::max();
    if (pickables_ != nullptr)
        for (Zor_object* o : pickables_->list(0)) {
            const D2con_point_rec* p = zor_record_of<D2con_point>(o);
            if (p == nullptr || !pickables_->is_acquired(o, draw_pass_) ||
                (o->deleted_on() && !pickables_->settings().take_deleted) ||
                !d2con_world_shown_in_viewport(o, viewport))
                continue;
            const double d = view_distance(p->world, p->get_point(), x_, y_);
            if (d < nearest) {
                nearest = d;
                best = o;
            }
        }
    // With no such point, the origin of the sketch plane and then that of the viewport stand in.
    // The result can still be null, and callers have to allow for that.
    if (best == nullptr)
        best = sketch_plane_origin_point(viewport);
    if (best == nullptr)
        best = d2con_viewport_origin_point(viewport);
    return best;
}
