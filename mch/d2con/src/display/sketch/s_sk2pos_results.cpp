// The two-position constructions between lines and circles: tangents from
// a point or a line's direction to a circle and between two circles, the
// parallel at the second position's distance, the perpendicular dropped
// onto a line, chamfers and fillets of two lines, lines and circles copied
// by a vector, mirrored circles and the arc that continues a line or an arc
// from its end. Where a construction
// has several solutions, the one nearest the two clicks is kept.

#include "d2con_display/s_sk2pos.h"
#include "d2con_display/s_sketch_result.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_length.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Choice = std::function<void(Zor_action*)>;

// Every length handed in here has already gone through `unscaled`, while proportions come as plain
// 0.0 or 1.0. The type node tells the two apart.
Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// The distance of a view position from a result line or arc.
double distance_of(Zor_object* result, double vx, double vy)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(result))
        return l->distance_to_view_point(vx, vy, false);
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(result))
        return c->distance_to_view_point(vx, vy, false);
    // Infinity can't win in `choose`, which asks for a strictly smaller score, so a result of
    // another kind drops out without a special case.
    return std::numeric_limits<double>::infinity();
}

// The distance of a view position from the nearer end of a result.
double end_distance_of(Zor_object* result, double vx, double vy)
{
    // Works on the two ends in view coordinates, so the score compares directly with a click. With
    // ends at (0, 0) and (10, 0) and a click at (9, 0) the distances are 9 and 1, and the score is
    // 1.
    GDGVector a, b;
    Zor_object* world = nullptr;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(result)) {
        a = l->start_point();
        b = l->end_point();
        world = l->world;
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(result)) {
        a = c->start_point();
        b = c->end_point();
        world = c->world;
    } else {
        return std::numeric_limits<double>::infinity();
    }
    double ax = 0, ay = 0, bx = 0, by = 0;
    // An end that can't be mapped to the view rules the candidate out, just as an unsolvable one
    // is ruled out.
    if (!ske_world_to_view(world, a.x, a.y, &ax, &ay) || !ske_world_to_view(world, b.x, b.y, &bx, &by))
        return std::numeric_limits<double>::infinity();
    return std::min(std::hypot(ax - vx, ay - vy), std::hypot(bx - vx, by - vy));
}

// Runs the action once for every choice and leaves the one whose result
// scores least (an unsolvable choice scores nothing).
void choose(Zor_action* action, const std::vector<Choice>& choices,
            const std::function<double(Zor_object*)>& score)
{
    // Index 0 stands until some trial scores below infinity, so when no choice can be solved the
    // first one is left stored. The list must therefore hold at least one choice.
    std::size_t best = 0;
    double best_score = std::numeric_limits<double>::infinity();
    // A choice without solution is no error of the user's.
    message_visualiser saved = nullptr;
    // The handler kept in `saved` has to go back after the loop. A return added between the two
    // calls would leave messages switched off.
    disable_messages(&saved);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The trials share one action, so each choice must overwrite the parameter that the
        // previous one stored.
        choices[i](action);
        zor_boolean ok = true;
        action->EXECUTE(ok);
        // The result is looked at only after a successful execution. A failed trial may not be
        // scored by what an earlier trial left behind.
        const double s = ok ? score(action->select_result()) : std::numeric_limits<double>::infinity();
        // The strict comparison keeps the earlier of two equal scores, which makes the order of
        // the choice lists matter.
        if (s < best_score) {
            best_score = s;
            best = i;
        }
    }
    enable_messages(saved);
    // The loop ends with the last choice stored, whichever won, so the winner is stored again.
    // This sets the parameter but does not execute: with two choices where the first wins, the
    // last execution was still that of the second.
    choices[best](action);
}

// True is tried first, so it wins a tie and is what stays when neither value has a solution. The
// parameter node is captured as a pointer by value, which lets the choices outlive this call.
std::vector<Choice> boolean_choices(zor_node_rec* par)
{
    std::vector<Choice> choices;
    for (bool value : {true, false})
        choices.push_back([par, value](Zor_action* a) {
            Basic_boolean b;
            b.data = value;
            a->store_value_par(&b, par);
        });
    return choices;
}

// The four pairs come in the order false/false, false/true, true/false, true/true; the first of
// them is the fallback and wins ties.
std::vector<Choice> doubleboolean_choices(zor_node_rec* par)
{
    std::vector<Choice> choices;
    for (bool f1 : {false, true})
        for (bool f2 : {false, true})
            choices.push_back([par, f1, f2](Zor_action* a) {
                D2con_doubleboolean b;
                b.flag1 = f1;
                b.flag2 = f2;
                a->store_value_par(&b, par);
            });
    return choices;
}

// Each choice captures its own field pointer, not the initializer list, whose elements need not
// exist any longer when the choices run. The order given by the caller settles ties.
std::vector<Choice> enum_choices(zor_node_rec* par, std::initializer_list<zor_node_rec*> fields)
{
    std::vector<Choice> choices;
    for (zor_node_rec* field : fields)
        choices.push_back([par, field](Zor_action* a) { a->store_enum_par(field, par); });
    return choices;
}

// A view position in the frame of an element's world.
bool to_world(Zor_object* world, double vx, double vy, GDGVector* p)
{
    // On failure the output vector stays as it was, so callers have to test the return value
    // before using it.
    double x = 0, y = 0;
    if (!ske_view_to_world(world, vx, vy, &x, &y))
        return false;
    *p = GDGVector(x, y, 0);
    return true;
}

// A length of an element's world in its own units.
double unscaled(Zor_object* world, double length)
{
    // An element without a world record keeps its length unchanged.
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? w->unscale_x(length) : length;
}

// The corner of two crossing lines and the distance from it to the foot of
// the second position on the second line: the size of a chamfer or the
// tangent length of a fillet there, and the sides of the corner the two
// positions lie on (set: along the line's direction); false for parallel
// lines.
bool corner_size(const D2con_line_rec& l1, const D2con_line_rec& l2, const ske_2pos_positions& at, GDGVector* corner,
                 double* size, double* angle, D2con_doubleboolean* sides)
{
    // The outputs are filled step by step, and several refusals come after some are written. They
    // count only when the function returns true.
    if (l1.is_parallel(l2))
        return false;
    // Where the carriers cross: start1 + t s1 = start2 + u s2.
    const double det = l1.s_vec.x * l2.s_vec.y - l1.s_vec.y * l2.s_vec.x;
    // The determinant is the divisor below. Besides nearly parallel directions this also stops a
    // line whose direction vector is zero.
    if (std::fabs(det) < 1e-12)
        return false;
    const GDGVector d = GDGVectorSub(l2.start, l1.start);
    // Taking the cross product of both sides with s2 removes u and leaves t = (d x s2) / (s1 x
    // s2). For a line from (0, 0) along (4, 0) and one from (3, -1) along (0, 2), the determinant
    // is 8 and d is (3, -1), so t = 6 / 8 = 0.75 and the corner is (3, 0).
    const double t = (d.x * l2.s_vec.y - d.y * l2.s_vec.x) / det;
    *corner = l1.point_at(t);
    GDGVector p1, p2;
    // Each position goes through the world of the line it belongs to, since the two lines may lie
    // in different worlds.
    if (!to_world(l1.world, at.x1, at.y1, &p1) || !to_world(l2.world, at.x2, at.y2, &p2))
        return false;
    const GDGVector f1 = l1.project_point(p1, false);
    const GDGVector f2 = l2.project_point(p2, false);
    // The arms run from the corner to the two feet. The first one serves for direction only; its
    // length does not enter the size.
    const GDGVector r1 = GDGVectorSub(f1, *corner);
    const GDGVector r2 = GDGVectorSub(f2, *corner);
    *size = GDGVectorLength(r2);
    // A foot on the corner itself gives no side and would make the division for the angle one by
    // zero.
    if (*size < 1e-9 || GDGVectorLength(r1) < 1e-9)
        return false;
    *angle = std::acos(std::clamp(GDGVectorDot(r1, r2) / (GDGVectorLength(r1) * *size), -1.0, 1.0));
    // The sign of the dot product tells whether the arm runs with the line or against it. An arm
    // (0, 5) on a line along (0, 2) gives 10 and sets the flag; an arm (0, -5) gives -10 and
    // leaves it clear.
    sides->flag1 = GDGVectorDot(r1, l1.s_vec) > 0.0;
    sides->flag2 = GDGVectorDot(r2, l2.s_vec) > 0.0;
    // Arms that fall together or lie opposite each other are refused, which keeps tan(angle / 2)
    // in the fillet finite and above zero.
    return *angle > 1e-6 && *angle < M_PI - 1e-6;
}

// The end point object of a line or arc nearer to the view position, made
// on the element when it has none.
Zor_object* end_of(Zor_object* element, double vx, double vy, bool* at_start)
{
    // The caller gets both the point and, through `at_start`, which end it is. The flag is written
    // only once the position has been mapped to the element's world, so it means nothing after an
    // earlier null return.
    GDGVector s, e, p;
    Zor_object* world = nullptr;
    const D2con_cir_rec* circle = nullptr;
    bool line = false;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        s = l->start_point();
        e = l->end_point();
        world = l->world;
        line = true;
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        circle = c;
        world = c->world;
    } else {
        return nullptr;
    }
    if (!to_world(world, vx, vy, &p))
        return nullptr;
    // A point as far from both ends continues at the start.
    *at_start = circle != nullptr ? ske_2pos_continues_at_start(*circle, p)
                                  : GDGVectorLength(GDGVectorSub(p, s)) <= GDGVectorLength(GDGVectorSub(p, e));
    // A line built from two points already has objects at its ends, and these are reused instead
    // of laying a second point on top. A start takes p1, an end takes p2.
    if (line)
        if (Zor_action* creator = element->get_is_created_by(); creator != nullptr &&
                                                                creator->get_node() == &n_d2con_line_pointpoint)
            return creator->select_obj_par(*at_start ? &n_d2con_line_pointpoint_p1 : &n_d2con_line_pointpoint_p2);
    // For other lines, and for arcs and circles, a point is made on the element by proportion: 0.0
    // for the start, 1.0 for the end.
    Zor_action* on = d2con_create_action_with_branches(
        &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
        {{&n_d2con_point_pointoneleme_on_el,
          {line ? &n_d2con_point_pointoneleme_on_el_li : &n_d2con_point_pointoneleme_on_el_ci, element}},
         {&n_d2con_point_pointoneleme_by_el,
          {&n_d2con_point_pointoneleme_by_el_pr, number(&n_d23bs_prop, *at_start ? 0.0 : 1.0)}}});
    return on != nullptr ? d2con_execute_and_get_result(on, false, false) : nullptr;
}

// The direction of a line, or the tangent of a circle at a point, as an
// angle object.
Zor_object* tangent_angle(Zor_object* element, Zor_object* point)
{
    // A line has one direction throughout, so the point is not used for it. For a circle the angle
    // is taken at the point with the normal direction; `continuing_arc` does the turning round at
    // a start.
    if (zor_record_of<D2con_line>(element) != nullptr)
        return d2con_create_with_1par(&n_d2con_angle_ofline, nullptr, 0, &n_d2con_angle_ofline_l, element, false,
                                      false, true);
    Zor_action* a = d2con_create_action_with_branches(
        &n_d2con_angle_tangent, {{&n_d2con_angle_tangent_p, point}, {&n_d2con_angle_tangent_dir, &n_d2con_tgdir_normal}},
        {{&n_d2con_angle_tangent_el, {&n_d2con_angle_tangent_el_c, element}}});
    return a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
}

// The constructions of two positions beyond the basic ones: what the first
// element and the element at the second position are, and the corner of
// two crossing lines, shared by the steps of each kind of result.
class More_results {
public:
    // The kinds of both elements are worked out once here, and the steps then test only these
    // members. The positions and the cursor callback are held by reference, so the object must not
    // outlive the arguments it was built from.
    More_results(Zor_object* first, Zor_object* second, const ske_2pos_positions& at, Zor_action* sketch,
                 bool create, Zor_object** result, const std::function<Zor_object*()>& point_at_cursor)
        : first_(first), second_(second), at_(at), sketch_(sketch), create_(create), result_(result),
          point_at_cursor_(point_at_cursor), first_point_(zor_record_of<D2con_point>(first) != nullptr),
          first_line_(zor_record_of<D2con_line>(first)), first_circle_(zor_record_of<D2con_circle>(first)),
          at_point_(zor_record_of<D2con_point>(second) != nullptr), at_line_(zor_record_of<D2con_line>(second)),
          at_circle_(zor_record_of<D2con_circle>(second)),
          at_vector_(zor_record_of<D2con_vector>(second) != nullptr), at_nothing_(second == nullptr)
    {
        // Two crossing lines: the corner a chamfer or a fillet cuts.
        crossing_ = first_line_ != nullptr && at_line_ != nullptr && first != second &&
                    !first_line_->is_parallel(*at_line_) &&
                    corner_size(*first_line_, *at_line_, at, &corner_, &size_, &angle_, &which_);
    }

    // Pairs the kinds of the two elements with a construction and names its action node and one of
    // its parameters. With `create_` false nothing is made and `*result_` is not touched, so the
    // same code can answer what a click would give. An empty proposal means that no construction
    // here fits.
    ske_proposal lines()
    {
        // This is the one line construction that also weighs the click's place before proposing
        // anything, so a point and a line may still give an empty proposal.
        if (first_point_ && at_line_ != nullptr)
            return perpendicular();
        if (first_line_ != nullptr && at_vector_) {
            if (create_)
                *result_ = ske_make_result(sketch_, &n_d2con_line_copyline,
                                           {{&n_d2con_line_copyline_v, second_}, {&n_d2con_line_copyline_l, first_}});
            return {&n_d2con_line_copyline, &n_d2con_line_copyline_v};
        }
        if (first_point_ && at_circle_ != nullptr) {
            if (create_)
                *result_ = ske_make_result(
                    sketch_, &n_d2con_line_pointtgcircle, {{&n_d2con_line_pointtgcircle_p, first_}},
                    {{&n_d2con_line_pointtgcircle_el, {&n_d2con_line_pointtgcircle_el_c, second_}}},
                    [&](Zor_action* a) {
                        // The second click was made on the circle, so the distance from it tells
                        // which of the two tangents was meant.
                        choose(a, boolean_choices(&n_d2con_line_pointtgcircle_pos),
                               [&](Zor_object* r) { return near_second(r); });
                    });
            return {&n_d2con_line_pointtgcircle, &n_d2con_line_pointtgcircle_el};
        }
        // The same tangent with the clicks in the other order. An empty second position is
        // accepted too, since the point can be made there.
        if (first_circle_ != nullptr && (at_point_ || at_nothing_))
            return tangent_from_second_position();
        // The same circle clicked twice is left out, as a circle has no common tangent with itself
        // to choose.
        if (first_circle_ != nullptr && at_circle_ != nullptr && first_ != second_) {
            if (create_)
                *result_ = ske_make_result(
                    sketch_, &n_d2con_line_tgcirclecircl, {},
                    {{&n_d2con_line_tgcirclecircl_el1, {&n_d2con_line_tgcirclecircl_el1_c, first_}},
                     {&n_d2con_line_tgcirclecircl_el2, {&n_d2con_line_tgcirclecircl_el2_c, second_}}},
                    [&](Zor_action* a) {
                        // Up to four tangents are tried, and one click alone may not separate
                        // them, so both distances are added. Scores of 2 + 9 and 4 + 3 give 11 and
                        // 7, and the second is kept although the first lies nearer the first
                        // click.
                        choose(a, doubleboolean_choices(&n_d2con_line_tgcirclecircl_pos), [&](Zor_object* r) {
                            return distance_of(r, at_.x1, at_.y1) + near_second(r);
                        });
                    });
            return {&n_d2con_line_tgcirclecircl, &n_d2con_line_tgcirclecircl_el2};
        }
        if (first_line_ != nullptr && at_circle_ != nullptr)
            return direction_tangent_to_circle();
        if (first_line_ != nullptr && at_nothing_)
            return parallel_through_second_position();
        if (crossing_)
            return chamfer();
        // Reached for example by two parallel lines, by the same line twice or by a line followed
        // by a point.
        return {};
    }

    // Follows the same rules as `lines()` for results that are circles or arcs: the first fitting
    // pair decides, and nothing is made unless `create_` is set.
    ske_proposal circles()
    {
        if (crossing_)
            return fillet();
        // The copy is asked for as an arc or as a full circle according to the source, so an arc
        // does not turn into a whole circle. The mirrored circle below does the same.
        if (first_circle_ != nullptr && at_vector_) {
            if (create_)
                *result_ = ske_make_result(sketch_, &n_d2con_circle_copycircle,
                                           {{&n_d2con_circle_copycircle_end, first_circle_->is_arc()
                                                                                 ? &n_d2con_iscircle_is_arc
                                                                                 : &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_copycircle_v, second_},
                                            {&n_d2con_circle_copycircle_c, first_}});
            return {&n_d2con_circle_copycircle, &n_d2con_circle_copycircle_v};
        }
        if (first_circle_ != nullptr && at_line_ != nullptr) {
            if (create_)
                *result_ = ske_make_result(sketch_, &n_d2con_circle_mirrorcircl,
                                           {{&n_d2con_circle_mirrorcircl_end, first_circle_->is_arc()
                                                                                  ? &n_d2con_iscircle_is_arc
                                                                                  : &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_mirrorcircl_mirror, second_},
                                            {&n_d2con_circle_mirrorcircl_c, first_}});
            return {&n_d2con_circle_mirrorcircl, &n_d2con_circle_mirrorcircl_mirror};
        }
        // A full circle is accepted as well as an arc; which of its coinciding ends is continued
        // is settled by `ske_2pos_continues_at_start`.
        if ((first_line_ != nullptr || first_circle_ != nullptr) && (at_point_ || at_nothing_))
            return continuing_arc();
        return {};
    }

private:
    double near_second(Zor_object* r) const { return distance_of(r, at_.x2, at_.y2); }

    // Dropped onto the line near the point's foot: the perpendicular from
    // the point to the line.
    ske_proposal perpendicular()
    {
        // Not null here, because `lines()` comes to this step only when the first element is a
        // point.
        const D2con_point_rec* p = zor_record_of<D2con_point>(first_);
        GDGVector q;
        if (!to_world(at_line_->world, at_.x2, at_.y2, &q))
            return {};
        const GDGVector foot = at_line_->project_point(p->get_point(), false);
        double fx = 0, fy = 0;
        // The catch distance is compared in view coordinates. With a radius of 5 and the foot
        // shown at (100, 50), a click at (103, 54) is exactly 5 away and accepted, while (104, 54)
        // is about 5.7 away and refused.
        if (!ske_world_to_view(at_line_->world, foot.x, foot.y, &fx, &fy) ||
            std::hypot(fx - at_.x2, fy - at_.y2) > at_.radius)
            return {};
        const double d = unscaled(at_line_->world, GDGVectorLength(GDGVectorSub(foot, p->get_point())));
        // A point lying on the line has no perpendicular of any length to draw.
        if (d <= 0.0)
            return {};
        if (create_) {
            // The sign of the length selects the side, so a distance of 3 is tried as 3 and then
            // as -3. The callback below refers to this local list and has to run before the block
            // ends.
            std::vector<Choice> sides;
            for (double sign : {1.0, -1.0})
                sides.push_back([sign, d](Zor_action* a) {
                    // The number object is made when the choice runs, not when the list is built.
                    // Two trials and the final storing in `choose` therefore make three of them.
                    a->store_object_par(number(&n_d23bs_length, sign * d), &n_d2con_line_perpendic_le);
                });
            *result_ = ske_make_result(sketch_, &n_d2con_line_perpendic,
                                       {{&n_d2con_line_perpendic_p, first_},
                                        {&n_d2con_line_perpendic_l, second_},
                                        {&n_d2con_line_perpendic_pos, &n_d2con_bme_enu_beginv}},
                                       {}, [&](Zor_action* a) {
                                           // Scored by the nearer end instead of by the line: the
                                           // wanted perpendicular is the one that ends at the
                                           // foot, where the second click lies.
                                           choose(a, sides, [&](Zor_object* r) {
                                               return end_distance_of(r, at_.x2, at_.y2);
                                           });
                                       });
        }
        return {&n_d2con_line_perpendic, &n_d2con_line_perpendic_le};
    }

    // From the point at the second position (made there when none is) to
    // the circle, touching it nearer the first position.
    ske_proposal tangent_from_second_position()
    {
        if (create_) {
            // The callback may make a point object, so it is called only when a result is really
            // to be created and no point was caught.
            Zor_object* from = at_point_ ? second_ : point_at_cursor_();
            if (from == nullptr)
                return {};
            *result_ = ske_make_result(
                sketch_, &n_d2con_line_pointtgcircle, {{&n_d2con_line_pointtgcircle_p, from}},
                {{&n_d2con_line_pointtgcircle_el, {&n_d2con_line_pointtgcircle_el_c, first_}}}, [&](Zor_action* a) {
                    // Here the circle was caught by the first click, so that position decides
                    // between the tangents.
                    choose(a, boolean_choices(&n_d2con_line_pointtgcircle_pos),
                           [&](Zor_object* r) { return distance_of(r, at_.x1, at_.y1); });
                });
        }
        return {&n_d2con_line_pointtgcircle, &n_d2con_line_pointtgcircle_el};
    }

    // The line's direction and length, tangent to the circle.
    ske_proposal direction_tangent_to_circle()
    {
        if (create_) {
            Zor_object* angle = d2con_create_with_1par(&n_d2con_angle_ofline, nullptr, 0, &n_d2con_angle_ofline_l,
                                                       first_, false, false, true);
            Zor_object* length = nullptr;
            // The measured length is read from the action only after it closed successfully.
            if (Zor_action* measure = d2con_create_action_with_branches(
                    &n_d2con_length_ofline, {}, {{&n_d2con_length_ofline_el, {&n_d2con_length_ofline_el_l, first_}}}))
                length = measure->close(true, true) ? measure->select_result() : nullptr;
            if (length == nullptr)
                mes_printf("length ofline not created\n");
            *result_ = ske_make_result(
                sketch_, &n_d2con_line_alfatgcircle,
                {{&n_d2con_line_alfatgcircle_a, angle},
                 {&n_d2con_line_alfatgcircle_l, length},
                 {&n_d2con_line_alfatgcircle_pos, &n_d2con_bme_enu_middlev}},
                {{&n_d2con_line_alfatgcircle_el, {&n_d2con_line_alfatgcircle_el_c, second_}}}, [&](Zor_action* a) {
                    // Direction and length are fixed by the first line, which leaves the side of
                    // the circle as the open choice.
                    choose(a, boolean_choices(&n_d2con_line_alfatgcircle_posi),
                           [&](Zor_object* r) { return near_second(r); });
                });
        }
        return {&n_d2con_line_alfatgcircle, &n_d2con_line_alfatgcircle_l};
    }

    // The parallel at the second position's distance, on its side.
    ske_proposal parallel_through_second_position()
    {
        // The distance is tested only when creating. A query alone proposes the parallel from the
        // kinds of the elements, and the creation may still come back empty for a click on the
        // line.
        if (create_) {
            GDGVector p;
            if (!to_world(first_line_->world, at_.x2, at_.y2, &p))
                return {};
            const double d = unscaled(first_line_->world, first_line_->distance_to_point(p, false));
            if (d <= 0.0)
                return {};
            *result_ = ske_make_result(
                sketch_, &n_d2con_line_parallellengt,
                {{&n_d2con_line_parallellengt_l, first_},
                 {&n_d2con_line_parallellengt_le, number(&n_d23bs_length, d)}},
                {}, [&](Zor_action* a) {
                    // The distance carries no side, so left and right are both built and the one
                    // nearer the click stays; left is tried first.
                    choose(a,
                           enum_choices(&n_d2con_line_parallellengt_b,
                                        {&n_d2con_lineleftright_lineleft, &n_d2con_lineleftright_lineright}),
                           [&](Zor_object* r) { return near_second(r); });
                });
        }
        return {&n_d2con_line_parallellengt, &n_d2con_line_parallellengt_le};
    }

    // A chamfer of equal legs, as long as the second position's foot lies
    // from the corner.
    ske_proposal chamfer()
    {
        // The size was measured along the second line, so it is unscaled in that line's world. If
        // the second foot is 10 from the corner both legs get 10, however far out the first line
        // was clicked.
        if (create_) {
            *result_ = ske_make_result(sketch_, &n_d2con_fase_fase,
                                       {{&n_d2con_fase_fase_l1, first_},
                                        {&n_d2con_fase_fase_l2, second_},
                                        {&n_d2con_fase_fase_r, number(&n_d23bs_length, unscaled(at_line_->world, size_))},
                                        {&n_d2con_fase_fase_which, &which_}},
                                       {{&n_d2con_fase_fase_p2, {&n_d2con_fase_fase_p2_p, number(&n_d23bs_prop, 1.0)}}});
        }
        return {&n_d2con_fase_fase, &n_d2con_fase_fase_r};
    }

    // The fillet touching the second line at the second position's foot.
    ske_proposal fillet()
    {
        if (create_) {
            // The centre lies on the bisector, square to the line at the touching point, so the
            // radius is the tangent length times tan(angle / 2). A foot 10 from a right-angled
            // corner gives 10 * tan 45 = 10; at 60 degrees it gives 10 * tan 30, about 5.77.
            const double r = unscaled(at_line_->world, size_ * std::tan(angle_ / 2.0));
            *result_ = ske_make_result(sketch_, &n_d2con_fase_round,
                                       {{&n_d2con_fase_round_l1, first_},
                                        {&n_d2con_fase_round_l2, second_},
                                        {&n_d2con_fase_round_r, number(&n_d23bs_length, r)},
                                        {&n_d2con_fase_round_which, &which_}});
        }
        return {&n_d2con_fase_round, &n_d2con_fase_round_r};
    }

    // The arc that continues the element from its end nearer the first
    // position to the second position (a full circle's ends meet at its
    // start).
    ske_proposal continuing_arc()
    {
        if (create_) {
            bool at_start = true;
            // Has to come before the direction, which is taken at this point, and before
            // `at_start` is read.
            Zor_object* p1 = end_of(first_, at_.x1, at_.y1, &at_start);
            Zor_object* p2 = at_point_ ? second_ : point_at_cursor_();
            Zor_object* direction = p1 != nullptr ? tangent_angle(first_, p1) : nullptr;
            // An arc needs two different points, so clicking the very end point it would continue
            // from gives nothing.
            if (p1 == nullptr || p2 == nullptr || p1 == p2 || direction == nullptr)
                return {};
            *result_ = ske_make_result(
                sketch_, &n_d2con_circle_tangent,
                {{&n_d2con_circle_tangent_end, &n_d2con_iscircle_is_arc},
                 {&n_d2con_circle_tangent_tgdir, at_start ? &n_d2con_tgdir_inverse : &n_d2con_tgdir_normal},
                 {&n_d2con_circle_tangent_p1, p1},
                 {&n_d2con_circle_tangent_p2, p2},
                 {&n_d2con_circle_tangent_p1tg, direction}});
        }
        return {&n_d2con_circle_tangent, &n_d2con_circle_tangent_p1tg};
    }

    Zor_object* const first_;
    Zor_object* const second_;
    // Refers to the caller's positions; x1, y1 belong to the first click and x2, y2 to the second.
    const ske_2pos_positions& at_;
    Zor_action* const sketch_;
    // False when only the proposal is wanted.
    const bool create_;
    // The caller's slot for the created object, written only by the branches that create.
    Zor_object** const result_;
    const std::function<Zor_object*()>& point_at_cursor_;
    const bool first_point_;
    const D2con_line_rec* const first_line_;
    const D2con_cir_rec* const first_circle_;
    const bool at_point_;
    const D2con_line_rec* const at_line_;
    const D2con_cir_rec* const at_circle_;
    const bool at_vector_;
    // Nothing was caught at the second position, which is different from catching an element of an
    // unsuitable kind.
    const bool at_nothing_;
    // The corner, size, angle and sides have meaning only while `crossing_` is true; a refused
    // corner may leave some of them partly filled.
    GDGVector corner_;
    double size_ = 0, angle_ = 0;
    D2con_doubleboolean which_;
    bool crossing_ = false;
};

}  // namespace

bool ske_2pos_continues_at_start(const D2con_cir_rec& circle, const GDGVector& p)
{
    if (circle.is_arc())
        return GDGVectorLength(GDGVectorSub(p, circle.start_point())) <=
               GDGVectorLength(GDGVectorSub(p, circle.end_point()));
    double proportion = 0.0;
    return !d2con_draft_circle_proportion(circle, circle.inverted, false, d2con_world_rotation(circle), p,
                                          &proportion) ||
           proportion <= 0.5;
}

// Gives the preview of chamfers and fillets the same corner computation as the created result, so
// the two agree on size and sides. The outputs may be used only after a true return.
bool ske_2pos_corner_size(const D2con_line_rec& l1, const D2con_line_rec& l2, const ske_2pos_positions& at,
                          GDGVector* corner, double* size, double* angle, D2con_doubleboolean* sides)
{
    return corner_size(l1, l2, at, corner, size, angle, sides);
}

// Entry for both asking and creating. The result is cleared first, so it stays null when nothing
// fits, when the creation is refused, or when `create` is false and only the proposal is returned.
ske_proposal ske_2pos_more_results(zor_node_rec* result_type, Zor_object* first, Zor_object* second,
                                   const ske_2pos_positions& at, Zor_action* sketch, bool create,
                                   Zor_object** result, const std::function<Zor_object*()>& point_at_cursor)
{
    *result = nullptr;
    // Lives just for this call, which is what allows it to keep references to the positions and
    // the callback.
    More_results more(first, second, at, sketch, create, result, point_at_cursor);
    // Any result type other than a line is treated as a circle, so callers should pass one of
    // these two.
    return result_type == &n_d2con_line ? more.lines() : more.circles();
}
