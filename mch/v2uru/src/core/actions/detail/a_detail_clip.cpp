// The objects of a detail view: the visit of every object of the model,
// and its points, lines and circles inside the border circle clipped at the
// border and carried into the detail world as effects of the detail command
// (ellipses, splines, contours and areas in files of their own; see
// a_detail.h).

#include "actions/detail/a_detail.h"

#include "v2uru_core/s_world_repair.h"
#include "v2uru_core/s_annotation_inputs.h"

#include "basic_records/v_group_rec.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"

#include "basic_core/v_user_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// Carries what lies inside the border circle into the detail world as effects of the detail
// command. v2uru_detail_visit_object filters an object, evaluates it and picks the routine for its
// type. Points, lines and circles are first brought into the border's world, tested or cut there
// against border_circle, and only then mapped by v2uru_detail_map_point into a piece obtained from
// v2uru_detail_effect. All steps share one detail_info_rec, whose set_border must have run first,
// because the border's world and the inside test both come from border_circle. Pieces are stored
// in info.group when there is one.
const world_2d_rec* world_rec(Zor_object* world)
{
    return d2con_world_record_of(world);
}

// A point of the source's world in the border's world (through the view
// frame).
GDGVector into_border(Zor_object* from, const detail_info_rec& info, const GDGVector& p)
{
    // Coordinates already in the border's world pass unchanged, as do those of a source without a
    // world record, so callers need not tell these cases apart.
    const world_2d_rec* w = world_rec(from);
    return w != nullptr && from != info.border_world() ? w->transfer_point(info.border_world(), p) : p;
}

double length_into_border(Zor_object* from, const detail_info_rec& info, double length)
{
    const world_2d_rec* w = world_rec(from);
    return w != nullptr && from != info.border_world() ? w->transfer_length(info.border_world(), length) : length;
}

// The turn from the border's world into the detail world.
double turn(const detail_info_rec& info)
{
    // A world without a record counts as unrotated. With the border's world at 30 degrees and the
    // detail world at 90, arcs are turned by 60.
    const world_2d_rec* b = world_rec(info.border_world());
    const world_2d_rec* d = world_rec(info.detail_world);
    return (d != nullptr ? d->a : 0.0) - (b != nullptr ? b->a : 0.0);
}

double detail_scale(const detail_info_rec& info)
{
    const world_2d_rec* d = world_rec(info.detail_world);
    return d != nullptr ? std::fabs(d->scale_x) : 1.0;
}

// The table of crossing points grows with what an element has; the report
// beyond the size it was made for stays.
void report_crossings(int count)
{
    if (count > v2uru_detail_max_crossings)
        mes_printf("one element has more than %d intersection points in group_detail \n", v2uru_detail_max_crossings);
}

// The result is null when no effect came back or when it is of another class, so callers test it
// before opening the record.
template <class Object>
Object* effect(detail_info_rec& info, zor_node_rec* type, int16_t number, const detail_piece_owner& owner)
{
    return dynamic_cast<Object*>(v2uru_detail_effect(info, type, number, owner));
}

void finish_piece(Zor_object* piece, Zor_object* source) { v2uru_detail_finish_piece(piece, source); }

Zor_object* copy_point(Zor_object* source, detail_info_rec& info)
{
    const auto* r = v2uru_record_of<D2con_point_rec>(source);
    if (r == nullptr)
        return nullptr;
    // The test runs in the border's world, so the point is converted before it and mapped into the
    // detail world only after it. A point on the border itself gives no copy.
    const GDGVector p = into_border(r->world, info, r->get_point());
    if (!v2uru_detail_inside(info, p))
        return nullptr;
    auto* point = effect<D2con_point>(info, &n_d2con_point, 1, detail_piece_owner{source});
    if (point == nullptr)
        return nullptr;
    // The record is opened under the key, changed, and closed by update_geo with the same key; the
    // properties and attributes follow once the geometry is in place.
    Zor_key key;
    D2con_point_rec* copy = point->access_geo(key);
    copy->set_point(v2uru_detail_map_point(info, p));
    copy->world = info.detail_world;
    point->update_geo(key, false);
    finish_piece(point, source);
    return point;
}

Zor_object* clip_line(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner)
{
    const auto* r = v2uru_record_of<D2con_line_rec>(source);
    if (r == nullptr || info.border_circle == nullptr)
        return nullptr;
    const GDGVector a = into_border(r->world, info, r->start_point());
    const GDGVector b = into_border(r->world, info, r->end_point());
    GDGLine line;
    // Without a direction there is nothing to intersect and no order along the line, so a source
    // whose ends do not define a line gives no piece.
    if (!line.set_two_points(a, b))
        return nullptr;
    std::array<GDGVector, 2> found{};
    int count = 0;
    if (!info.border_circle->intersect_line(line, false, count, std::span<GDGVector>(found)))
        count = 0;
    // The count is clamped because found holds two points. The crossings are handed to the owner
    // here, before the line's own ends join the list, so the owner receives border points only.
    std::vector<GDGVector> points(found.begin(), found.begin() + std::clamp(count, 0, 2));
    if (owner.crossings != nullptr)
        owner.crossings->insert(owner.crossings->end(), points.begin(), points.end());
    // An end inside the border bounds the piece just as a crossing does. An end lying on the
    // border is not inside, so it does not enter the list a second time beside its own crossing.
    if (v2uru_detail_inside(info, a))
        points.push_back(a);
    if (v2uru_detail_inside(info, b))
        points.push_back(b);
    // A line that only touches the border yields a single point and no piece.
    if (points.size() < 2)
        return nullptr;
    // The piece runs as the source line does.
    auto along = [&](const GDGVector& p) { return GDGVectorDot(GDGVectorSub(p, a), line.s_vec); };
    // Crossings come first in the list, so the order may be against the line. With a border of
    // radius 10 about the origin and a line from (0,0) to (20,0), the list is (10,0), (0,0); the
    // swap makes the piece run from (0,0) to (10,0).
    GDGVector p = points[0];
    GDGVector q = points[1];
    if (along(q) < along(p))
        std::swap(p, q);
    auto* piece = effect<D2con_line>(info, &n_d2con_line, owner.base, owner);
    if (piece == nullptr)
        return nullptr;
    Zor_key key;
    D2con_line_rec* copy = piece->access_geo(key);
    // The source's record is assigned before the ends and the world are set, so that the mapped
    // values are the ones that stay.
    copy->assign_geometry(*r);
    copy->set_two_points(v2uru_detail_map_point(info, p), v2uru_detail_map_point(info, q));
    copy->world = info.detail_world;
    piece->update_geo(key, false);
    finish_piece(piece, source);
    return piece;
}

void clip_circle(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner,
                 std::vector<Zor_object*>& made)
{
    const auto* r = v2uru_record_of<D2con_cir_rec>(source);
    if (r == nullptr || info.border_circle == nullptr)
        return;
    // The arc in the border's world: centre, radius and the frame kept.
    GDGArc arc = *r;
    // Only the local arc is changed; the source's record stays as it is and is passed on later as
    // the style of the pieces.
    arc.center = into_border(r->world, info, r->center);
    arc.radius = length_into_border(r->world, info, r->radius);
    const bool full = !arc.is_arc();
    std::array<GDGVector, 2> found{};
    int count = 0;
    if (!info.border_circle->intersect_arc(arc, false, count, std::span<GDGVector>(found)))
        count = 0;
    count = std::clamp(count, 0, 2);
    report_crossings(count);
    std::vector<double> crossings;
    for (int k = 0; k < count; ++k) {
        // Crossings are kept as fractions of the sweep, 0 at the start of the arc and 1 at its
        // end, the measure in which v2uru_detail_circle_pieces cuts.
        crossings.push_back(arc.fraction_of_point(found[k]));
        if (owner.crossings != nullptr)
            owner.crossings->push_back(found[k]);
    }
    // The piece rules take the first and last entries as the lowest and highest fraction, so the
    // list must be sorted before the call.
    std::sort(crossings.begin(), crossings.end());
    int16_t number = owner.base;
    // The number goes up even when a piece could not be made, so the later pieces keep the numbers
    // given by their place in the list.
    for (const auto& [t0, t1] : v2uru_detail_circle_pieces(arc, full, crossings, info))
        if (Zor_object* piece = v2uru_detail_arc_piece(info, owner, number++, arc, full, t0, t1, *r))
            made.push_back(piece);
}

}  // namespace

bool v2uru_in_other_basket(const Zor_object* object)
{
    const Zor_basket_rec* active = dbm_get_active_basket();
    const Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    // Climbs from basket to owner to the owner's basket until the active basket is met or the
    // chain ends. The contents of an instance placed in the active basket thus count as its own,
    // while a chain that ends elsewhere, or a null object, counts as another basket.
    while (basket != nullptr && basket != active) {
        const Zor_object* owner = basket->get_owner();
        if (owner == nullptr)
            return true;
        if (owner->get_flag(flag_user_type) && owner->get_basket() == active)
            return false;
        basket = owner->get_basket();
    }
    return basket == nullptr;
}

Zor_object* v2uru_detail_effect(detail_info_rec& info, zor_node_rec* type, int16_t number,
                                const detail_piece_owner& owner)
{
    // The holder is a second parent only when there is one; the count keeps a null holder out of
    // the key.
    Zor_object* const parents[] = {owner.source, owner.holder};
    const int count = owner.holder != nullptr ? 2 : 1;
    // A source of another basket is known by its number there only: the
    // key takes the owners that hold it, so that two baskets' objects of
    // one number never share a piece. The piece lives in the command's
    // basket either way.
    if (v2uru_in_other_basket(owner.source) || (owner.holder != nullptr && v2uru_in_other_basket(owner.holder)))
        return info.action->find_or_create_result_v(type, number, count, parents);
    return info.action->create_effect(info.action->get_basket(), type, number, count, parents);
}

Zor_object* v2uru_detail_arc_piece(detail_info_rec& info, const detail_piece_owner& owner, int16_t number,
                                   const GDGArc& arc, bool full, double t0, double t1, const D2con_cir_rec& style)
{
    auto* piece = effect<D2con_circle>(info, &n_d2con_circle, number, owner);
    if (piece == nullptr)
        return nullptr;
    const GDGVector centre = v2uru_detail_map_point(info, arc.center);
    const double radius = arc.radius * detail_scale(info);
    // The start angle is measured from the actual start point about the centre, in the border's
    // world, and turned into the detail world. The new arc can therefore begin at its own angle 0
    // whatever start angle the source had.
    const GDGVector start = GDGVectorSub(arc.point_at(t0), arc.center);
    double from = std::atan2(start.y, start.x) + turn(info);
    double sweep = (t1 - t0) * arc.arc_angle;
    const bool whole = full && t1 - t0 >= 1.0;
    // A clockwise sweep is rewritten as a counterclockwise one over the same points: from 90
    // degrees with a sweep of -60 becomes from 30 with a sweep of 60.
    if (sweep < 0) {
        from += sweep;
        sweep = -sweep;
    }
    Zor_key key;
    D2con_cir_rec* copy = piece->access_geo(key);
    copy->assign_geometry(style);
    // A whole circle takes the detail world's own angle and an exact full turn instead of values
    // computed from fractions.
    if (whole) {
        const world_2d_rec* d = world_rec(info.detail_world);
        copy->set(centre, radius, d != nullptr ? d->a : 0.0, 0.0, 6.283185307179586);
    } else {
        copy->set(centre, radius, from, 0.0, sweep);
    }
    // The flag depends on the sweep, so it is renewed after set and before the record is closed.
    copy->update_arc_flag();
    copy->world = info.detail_world;
    piece->update_geo(key, false);
    finish_piece(piece, owner.source);
    return piece;
}

void v2uru_detail_clip_element(Zor_object* element, detail_info_rec& info, const detail_piece_owner& owner,
                               std::vector<Zor_object*>& made)
{
    // Pieces are appended to made, which is not cleared, so a caller can gather those of several
    // elements. An element of another type adds nothing.
    const zor_node_rec* type = element->get_main_type();
    if (type == &n_d2con_line) {
        if (Zor_object* piece = clip_line(element, info, owner))
            made.push_back(piece);
    } else if (type == &n_d2con_circle) {
        clip_circle(element, info, owner, made);
    } else if (type == &n_d2con_ellips) {
        v2uru_detail_clip_ellipse(element, info, owner, made);
    } else if (type == &n_d2con_spline) {
        v2uru_detail_clip_spline(element, info, owner, made);
    }
}

namespace {

struct Attribute_copy {
    Zor_object* from;
    Zor_object* to;
};

// One user attribute of the source on the copy, referring to the source's
// object of that name (or to the source itself).
void copy_user_attribute(const Dbm_attrib_entry& entry, void* data)
{
    const auto* copy = static_cast<const Attribute_copy*>(data);
    Zor_object* referenced = copy->from->find_user_attrib_by_name(entry.name);
    zor_boolean refused = false;
    copy->to->set_user_attrib(entry.name, referenced != nullptr ? referenced : copy->from, refused, entry.text,
                              entry.type, false, false);
}

}  // namespace

void v2uru_copy_user_attributes(Zor_object* from, Zor_object* to)
{
    // The pair lives on the stack and is handed over by address, which holds because it is used
    // only while the traversal runs.
    Attribute_copy copy{from, to};
    from->traverse_user_attribs(copy_user_attribute, &copy);
}

void v2uru_detail_finish_piece(Zor_object* piece, Zor_object* source)
{
    // Properties are taken over only while first_eval_on holds for the piece, so later evaluations
    // leave those of the piece alone. User attributes are copied on each call.
    if (piece->first_eval_on())
        piece->copy_props(source);
    v2uru_copy_user_attributes(source, piece);
}

GDGVector v2uru_detail_into_border(Zor_object* from, const detail_info_rec& info, const GDGVector& p)
{
    return into_border(from, info, p);
}

void v2uru_detail_report_crossings(int count) { report_crossings(count); }

GDGVector v2uru_detail_from_border(Zor_object* to, const detail_info_rec& info, const GDGVector& p)
{
    // The way back from v2uru_detail_into_border. A null target, the border's own world or a
    // border world without a record leaves the point unchanged.
    const world_2d_rec* b = world_rec(info.border_world());
    return b != nullptr && to != nullptr && to != info.border_world() ? b->transfer_point(to, p) : p;
}

void detail_info_rec::set_border(Zor_object* border_object, Zor_object* copy, const GDGVector& reference)
{
    border = border_object;
    border_copy = copy;
    reference_point = reference;
    // This pointer is what the clipping works with. If the border has no circle record it is null,
    // border_world returns null and v2uru_detail_inside rejects every point.
    border_circle = v2uru_record_of<D2con_cir_rec>(border_object);
}

Zor_object* detail_info_rec::border_world() const
{
    return border_circle != nullptr ? border_circle->world : nullptr;
}

GDGVector v2uru_detail_map_point(const detail_info_rec& info, const GDGVector& p)
{
    // The border's centre lands on the detail world's origin. With centre (100,50), point
    // (103,54), no rotation, a detail scale of 2 and origin (10,20), the offset (3,4) becomes
    // (6,8) and the result is (16,28). The rotation of the border's world is taken out first, so
    // that the detail world applies its own. The z value is shifted but not scaled.
    const GDGVector c = info.border_circle != nullptr ? info.border_circle->center : GDGVector{};
    double dx = p.x - c.x;
    double dy = p.y - c.y;
    if (const world_2d_rec* b = world_rec(info.border_world()); b != nullptr && b->rotated)
        b->unrotate_vector(dx, dy, &dx, &dy);
    const world_2d_rec* d = world_rec(info.detail_world);
    if (d == nullptr)
        return {dx, dy, p.z};
    double x = 0;
    double y = 0;
    d->scale_rotate_vector(dx, dy, &x, &y);
    return {d->origin.x + x, d->origin.y + y, d->origin.z + p.z};
}

bool v2uru_detail_inside(const detail_info_rec& info, const GDGVector& p)
{
    if (info.border_circle == nullptr)
        return false;
    const double r = info.border_circle->radius;
    const double dx = p.x - info.border_circle->center.x;
    const double dy = p.y - info.border_circle->center.y;
    // On the border is outside.
    return std::sqrt(dx * dx + dy * dy) < r - 1e-7 * std::max(1.0, r);
}

std::vector<std::pair<double, double>> v2uru_detail_circle_pieces(const GDGArc& arc, bool full,
                                                                  const std::vector<double>& crossings,
                                                                  const detail_info_rec& info)
{
    // The returned pairs are fractions of the sweep. On a full circle the second may exceed 1,
    // which means that the piece runs on through the start point.
    auto inside_at = [&](double t) { return v2uru_detail_inside(info, arc.point_at(t)); };
    const bool start_in = inside_at(0.0);
    const bool end_in = full ? start_in : inside_at(1.0);
    const std::size_t n = crossings.size();
    // Without a crossing the arc lies wholly on one side, so one sample decides. The middle is
    // used, as an end may lie on the border and would then count as outside.
    if (n == 0)
        return inside_at(0.5) ? std::vector<std::pair<double, double>>{{0.0, 1.0}}
                              : std::vector<std::pair<double, double>>{};
    const double t1 = crossings.front();
    const double tn = crossings.back();
    if (n == 1) {
        if (full)
            return v2uru_detail_inside(info, arc.center) ? std::vector<std::pair<double, double>>{{0.0, 1.0}}
                                                         : std::vector<std::pair<double, double>>{};
        if (start_in && end_in)
            return {{0.0, 1.0}};
        if (start_in)
            return {{0.0, t1}};
        if (end_in)
            return {{t1, 1.0}};
        return {};
    }
    if (n == 2) {
        const double t2 = crossings[1];
        if (start_in && end_in) {
            // The start of a full circle is no real end, so a kept part around it must stay in one
            // piece. With crossings at 0.2 and 0.6 and the middle 0.4 outside, the piece is 0.6 to
            // 1.2. An arc in the same position gives two pieces, 0 to 0.2 and 0.6 to 1.
            if (full)
                return inside_at((t1 + t2) / 2) ? std::vector<std::pair<double, double>>{{t1, t2}}
                                                : std::vector<std::pair<double, double>>{{t2, t1 + 1.0}};
            return {{0.0, t1}, {t2, 1.0}};
        }
        if (start_in)
            return {{0.0, t1}};
        if (end_in)
            return {{t2, 1.0}};
        return {{t1, t2}};
    }
    return {{t1, tn}};
}

namespace {

// The object lies in a user object (a layer, an instance) whose option
// keeps its objects out of detail views.
bool in_hidden_user_object(const Zor_object* object)
{
    // The cast gives null for a basket that is not the content of a user object, and such objects
    // are not hidden.
    const auto* content = dynamic_cast<const Basic_user_rec*>(object->get_basket());
    const Zor_object* owner = content != nullptr ? content->get_owner() : nullptr;
    return owner != nullptr && owner->get_flag(flag_user_type) && content->hidden_default;
}

void note_input_under_evaluation(Zor_par* par, void* data)
{
    Zor_object* input = par != nullptr ? par->get_object() : nullptr;
    Zor_action* maker = input != nullptr ? input->get_is_created_by() : nullptr;
    // One such input is enough, so the flag is set and the traversal is stopped.
    if (maker != nullptr && maker->get_flag(flag_under_evaluation)) {
        *static_cast<bool*>(data) = true;
        dbm_stop_traverse();
    }
}

// An instance of a user definition that takes an object whose action is
// being evaluated: evaluating it now would run that action again from
// inside itself.
bool instance_waits_for_evaluation(Zor_object* object)
{
    if (!object->get_flag(flag_user_type) || !cdl_node_is_udot_node(object->get_main_type()))
        return false;
    bool found = false;
    // The object's own parameters are searched first, and those of the action that created it only
    // if nothing was found there.
    object->traverse_par_sequence(note_input_under_evaluation, &found);
    if (!found)
        if (Zor_action* maker = object->get_is_created_by())
            maker->traverse_pars(note_input_under_evaluation, &found);
    return found;
}

}  // namespace

void v2uru_detail_visit_object(Zor_object* object, detail_info_rec& info)
{
    // What the command made itself is never looked at again.
    if (object == nullptr || object == info.border || object == info.border_copy ||
        object->get_is_created_by() == info.action)
        return;
    // These tests must come before eval, which for a waiting instance would start the running
    // action again.
    if (in_hidden_user_object(object) || instance_waits_for_evaluation(object))
        return;
    if (!object->eval() || !object->get_flag(flag_evaluated))
        return;
    // A user object gives no piece of its own, though it has been evaluated by now.
    if (object->get_flag(flag_user_type))
        return;
    // The box is made for the first object that gets this far and then reused, so the border must
    // not change while this info is in use.
    if (!info.border_box_made) {
        info.border_box = get_box_in_world(info.border);
        info.border_box_made = true;
    }
    const V2uru_box& border = info.border_box;
    // A cheap rejection before any intersection is computed. It follows eval so that it sees the
    // object's current extent.
    if (!v2uru_detail_box_overlaps(border.first.x, border.first.y, border.first.z, border.second.x, border.second.y,
                                   border.second.z, object))
        return;
    std::vector<Zor_object*> made;
    Zor_object* single = nullptr;
    const zor_node_rec* type = object->get_main_type();
    if (type == &n_d2con_point)
        single = copy_point(object, info);
    else if (type == &n_d2con_contour)
        single = v2uru_detail_clip_contour(object, info);
    else if (type == &n_d2con_plane)
        single = v2uru_detail_clip_area(object, info);
    else
        v2uru_detail_clip_element(object, info, detail_piece_owner{object}, made);
    // Without a group the pieces exist all the same; they are just not collected.
    if (info.group == nullptr)
        return;
    // A single result is stored only if an action created it, whereas the pieces in made are
    // stored as they are.
    if (made.empty() && single != nullptr && single->get_is_created_by() != nullptr)
        made.push_back(single);
    for (Zor_object* o : made)
        info.group->store_object(o);
}
