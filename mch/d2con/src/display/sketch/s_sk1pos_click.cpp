// What a click of one-position sketching makes: never a bare point but a
// construction whose parameters keep the relation that the feedback
// showed (a point on an element, the same x or y as a point, an offset
// from the nearest point). The same decisions without creating anything
// give the proposal shown at the cursor.

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sketch_result.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dialog/dia_delete.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Turns what the pointer has gathered (elements in range, two reference lines, a reference point)
// into a construction and its result. offer and create test that state in the same order: elements
// in range, both reference lines, one line, then an offset from the reference point. A change to
// one chain therefore needs the same change in the other. create hands over to
// make_point_on_object or make_referenced_point, and the latter falls back to make_offset_point
// when a reference cannot be resolved. Points constructed for references are collected in aux_,
// which discard_result empties when the click fails.
constexpr double end_tolerance = 0.001;

// The constructions take their numeric parameters as objects, so a double is wrapped in a number
// object of the given node type, such as n_d23bs_length for an offset or n_d23bs_angle for a
// direction.
Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// A new action of the node with the alternatives resolved into the named
// branches and the pairs stored; executed. Its result, or none.
Zor_object* construct(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                      std::initializer_list<d2con_branch_pair> branches)
{
    // Serves the helper points of reference lines. The clicked point itself goes through
    // ske_make_result instead, which also receives replaced_owner().
    Zor_action* action = d2con_create_action_with_branches(node, pars, branches);
    return action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
}

// The offset of the view position from a point, in the point's world's
// own axes and lengths.
bool offset_from(const D2con_point_rec& p, double vx, double vy, double* dx, double* dy)
{
    const world_2d_rec* w = d2con_world_record_of(p.world);
    // dx and dy stay untouched here, so the caller has to test the result before using them.
    if (w == nullptr)
        return false;
    double x = 0, y = 0;
    w->view_to_intern_xy(vx, vy, &x, &y);
    // The difference of two positions is a vector, so the world's origin drops out and what
    // remains is to undo rotation and scale. scale_rotate_vector is the way back to model
    // coordinates.
    w->unscale_rotate_vector(x - p.x, y - p.y, dx, dy);
    return true;
}

}  // namespace

bool ske_at_line_end(double fraction)
{
    return fraction < end_tolerance || fraction > 1.0 - end_tolerance;
}

// Finds the existing point at a line's end, so that no second point is laid on top of it. This
// works for lines made by n_d2con_line_pointpoint, whose parameters name both points; for others
// the result is null and the caller has to construct a point. Test ske_at_line_end first: any
// fraction not below the tolerance is read as the far end, so 0.5 would yield the end point.
Zor_object* ske_line_end_point(Zor_object* line, double fraction)
{
    const D2con_line_rec* l = zor_record_of<D2con_line>(line);
    Zor_action* creator = line != nullptr ? line->get_is_created_by() : nullptr;
    if (l == nullptr || creator == nullptr || creator->get_node() != &n_d2con_line_pointpoint)
        return nullptr;
    const bool start = fraction < end_tolerance;
    Zor_object* p = creator->select_obj_par(start ? &n_d2con_line_pointpoint_p1 : &n_d2con_line_pointpoint_p2);
    const D2con_point_rec* r = zor_record_of<D2con_point>(p);
    if (r == nullptr)
        return nullptr;
    const GDGVector end = start ? l->start_point() : l->end_point();
    // The parameter point is handed out only if it coincides with the line's end within 1e-6. A
    // point lying elsewhere would put the result away from the end that was shown.
    return GDGVectorLength(GDGVectorSub(end, r->get_point())) < 1e-6 ? p : nullptr;
}

// Common last step of the creating paths. The result goes to the front of in_range_ without
// clearing the list, and is marked as acquired so that it can serve as a reference from now on. A
// null result leaves the state as it was.
Zor_object* ske_1pos_client_data::made(Zor_object* result, Zor_action* action)
{
    if (result == nullptr)
        return nullptr;
    // Without an action from the caller, the one that created the result is remembered.
    result_action_ = action != nullptr ? action : result->get_is_created_by();
    set_result_object(result, false);
    has_result_ = true;
    if (pickables_ != nullptr)
        pickables_->add_acquired(result, true);
    return result;
}

ske_proposal ske_1pos_client_data::inform()
{
    const ske_proposal proposal = offer();
    allow_proposal(proposal.action);
    return proposal;
}

// Makes no objects but is not free of effects: with a line or circle in front, snap_on_object may
// renew the snapped flag, fraction and view position of that record. The proposal stays empty when
// a point is in front, since a click takes it as it is.
ske_proposal ske_1pos_client_data::offer()
{
    ske_proposal proposal;
    if (!in_range_.empty()) {
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double x = 0, y = 0;
        if (zor_record_of<D2con_point>(in_range_.front().object) == nullptr)
            snap_on_object(&e1, &e2, &x, &y, &proposal);
        return proposal;
    }
    // Two lines through the same point fix nothing but that point, so offsets in x and y are still
    // needed. Two different points settle x and y between them, which is why no parameter is
    // proposed for that case.
    if (a_.valid && b_.valid) {
        if (references_identical())
            return {&n_d2con_point_relative, &n_d2con_point_relative_dx};
        return {&n_d2con_point_relativex1y2, nullptr};
    }
    if (a_.valid)
        return {&n_d2con_point_samex, &n_d2con_point_samex_deltay};
    if (b_.valid)
        return {&n_d2con_point_samey, &n_d2con_point_samey_deltax};
    // Without pickables there are no settings to ask, and the dx and dy form is the default.
    // make_offset_point tests the same condition, and the two have to stay in step.
    if (pickables_ == nullptr || pickables_->settings().relative)
        return {&n_d2con_point_relative, &n_d2con_point_relative_dx};
    return {&n_d2con_point_pool, &n_d2con_point_pool_le};
}

// ok tells whether there is a point to use. A failure with elements in range returns at once and
// leaves them there, while a failure of make_referenced_point ends in discard_result, because
// helper points may have been constructed by then.
Zor_object* ske_1pos_client_data::create(bool& ok)
{
    ok = false;
    has_result_ = false;
    result_action_ = nullptr;
    Zor_object* result = nullptr;
    if (!in_range_.empty()) {
        Zor_object* first = in_range_.front().object;
        if (zor_record_of<D2con_point>(first) != nullptr) {
            // An existing point is taken as it is; nothing is made.
            ok = true;
            return first;
        }
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double x = 0, y = 0;
        ske_proposal proposal;
        // Has to run before make_point_on_object, which reads the snapped flag and the fraction
        // that this call writes into the front record.
        if (!snap_on_object(&e1, &e2, &x, &y, &proposal))
            return nullptr;
        if (proposal.action == &n_d2con_point_intersection) {
            // The branch node depends on both the kind of element and its position in the action,
            // so a line as first element needs another node than a line as second. What is not a
            // line is taken as a circle, which holds because nearest_intersection pairs nothing
            // else.
            auto branch = [](Zor_object* o, bool first_el) -> std::pair<zor_node_rec*, Zor_object*> {
                const bool line = zor_record_of<D2con_line>(o) != nullptr;
                if (first_el)
                    return {line ? &n_d2con_point_intersection_el1_l1 : &n_d2con_point_intersection_el1_c1, o};
                return {line ? &n_d2con_point_intersection_el2_l2 : &n_d2con_point_intersection_el2_c2, o};
            };
            result = ske_make_result(replaced_owner(), &n_d2con_point_intersection,
                               {{&n_d2con_point_intersection_test, &n_d2con_testelements_test_elements}},
                               {{&n_d2con_point_intersection_el1, branch(e1, true)},
                                {&n_d2con_point_intersection_el2, branch(e2, false)}});
        } else {
            result = make_point_on_object(e1);
        }
        ok = result != nullptr;
        return made(result, nullptr);
    }
    result = make_referenced_point(ok);
    if (!ok)
        discard_result();
    return result;
}

// Prefers the existing end point of a line when snapped there. Otherwise it places a point by its
// fraction of the element: the characteristic fraction when snapped, else the one computed from
// the pointer.
Zor_object* ske_1pos_client_data::make_point_on_object(Zor_object* element)
{
    const ske_1pos_obj_in_range_rec& first = in_range_.front();
    double fraction = first.fraction;
    if (first.snapped && ske_at_line_end(fraction))
        if (Zor_object* end = ske_line_end_point(element, fraction)) {
            // first refers into in_range_, and this call empties that list, so first must not be
            // used from here on.
            set_result_object(end, true);
            in_range_.front().fresh = false;
            has_result_ = true;
            return end;
        }
    if (!first.snapped) {
        // The fraction of the pointer's foot on the element.
        double wx = 0, wy = 0;
        if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
            ske_view_to_world(l->world, x_, y_, &wx, &wy);
            const GDGVector d = GDGVectorSub(GDGVector(wx, wy, 0), l->start);
            // Projects the pointer on the line's direction. With start (2, 0), s_vec (10, 0) and
            // the pointer at (7, 3), d is (5, 3) and the fraction 50 / 100 = 0.5. A pointer at
            // (15, 3) gives 1.3, which is clamped to 1.
            fraction = std::clamp(GDGVectorDot(d, l->s_vec) / GDGVectorDot(l->s_vec, l->s_vec), 0.0, 1.0);
        } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
            ske_view_to_world(c->world, x_, y_, &wx, &wy);
            fraction = c->fraction_of_point(GDGVector(wx, wy, 0));
        }
    }
    const bool line = zor_record_of<D2con_line>(element) != nullptr;
    return ske_make_result(replaced_owner(), &n_d2con_point_pointoneleme,
                     {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
                     {{&n_d2con_point_pointoneleme_on_el,
                       {line ? &n_d2con_point_pointoneleme_on_el_li : &n_d2con_point_pointoneleme_on_el_ci, element}},
                      {&n_d2con_point_pointoneleme_by_el,
                       {&n_d2con_point_pointoneleme_by_el_pr, number(&n_d23bs_prop, fraction)}}});
}

// The point a reference line refers to: the point itself, or the point
// made on the element it belongs to (its end, a point at its fraction, or
// a circle's centre). The made point joins the auxiliary objects.
Zor_object* ske_1pos_client_data::point_of_reference(const ske_reference_line& line)
{
    if (zor_record_of<D2con_point>(line.object) != nullptr)
        return line.object;
    Zor_object* made_point = nullptr;
    if (zor_record_of<D2con_line>(line.object) != nullptr) {
        // An existing end point is preferred. The construction below remains for fractions inside
        // the line and for lines where ske_line_end_point finds nothing.
        if (ske_at_line_end(line.fraction))
            made_point = ske_line_end_point(line.object, line.fraction);
        if (made_point == nullptr)
            made_point = construct(
                &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
                {{&n_d2con_point_pointoneleme_on_el, {&n_d2con_point_pointoneleme_on_el_li, line.object}},
                 {&n_d2con_point_pointoneleme_by_el,
                  {&n_d2con_point_pointoneleme_by_el_pr, number(&n_d23bs_prop, line.fraction)}}});
    } else if (zor_record_of<D2con_circle>(line.object) != nullptr && line.kind == 1) {
        // For a circle, kind 1 means a point on its curve at the given fraction. Other kinds refer
        // to the centre, and the fraction is then ignored.
        made_point = construct(
            &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
            {{&n_d2con_point_pointoneleme_on_el, {&n_d2con_point_pointoneleme_on_el_ci, line.object}},
             {&n_d2con_point_pointoneleme_by_el,
              {&n_d2con_point_pointoneleme_by_el_pr, number(&n_d23bs_prop, line.fraction)}}});
    } else if (zor_record_of<D2con_circle>(line.object) != nullptr) {
        made_point = construct(&n_d2con_point_centrecircle, {},
                               {{&n_d2con_point_centrecircle_el, {&n_d2con_point_centrecircle_el_c, line.object}}});
    }
    if (made_point != nullptr && made_point->get_is_created_by() != nullptr &&
        made_point->get_is_created_by()->get_node() != &n_d2con_line_pointpoint)
        aux_.add(made_point, true);
    return made_point;
}

// Where a reference cannot be resolved, make_offset_point takes over and sets ok itself, so its
// result is returned directly without passing through made() a second time.
Zor_object* ske_1pos_client_data::make_referenced_point(bool& ok)
{
    ok = false;
    Zor_object* result = nullptr;
    if (a_.valid && b_.valid && references_identical()) {
        // Both references are the same here, so resolving a_ alone avoids constructing the same
        // helper point twice.
        Zor_object* p = point_of_reference(a_);
        const D2con_point_rec* r = zor_record_of<D2con_point>(p);
        double dx = 0, dy = 0;
        if (r == nullptr || !offset_from(*r, x_, y_, &dx, &dy))
            return make_offset_point(ok);
        result = ske_make_result(replaced_owner(), &n_d2con_point_relative,
                                        {{&n_d2con_point_relative_p, p},
                                         {&n_d2con_point_relative_dx, number(&n_d23bs_length, dx)},
                                         {&n_d2con_point_relative_dy, number(&n_d23bs_length, dy)}});
    } else if (a_.valid && b_.valid) {
        // a_ supplies the x and b_ the y. With p1 at (2, 9) and p2 at (7, 4) the result lies at
        // (2, 4); exchanging them would give (7, 9), the opposite corner.
        Zor_object* p1 = point_of_reference(a_);
        Zor_object* p2 = point_of_reference(b_);
        if (p1 == nullptr || p2 == nullptr)
            return make_offset_point(ok);
        result = ske_make_result(replaced_owner(), &n_d2con_point_relativex1y2,
                                        {{&n_d2con_point_relativex1y2_an, number(&n_d23bs_angle, 0.0)},
                                         {&n_d2con_point_relativex1y2_p1, p1},
                                         {&n_d2con_point_relativex1y2_p2, p2}});
    } else if (a_.valid || b_.valid) {
        // One offset is stored and the other dropped, which puts the point exactly on the
        // reference line even if the pointer is beside it. With dx = 0.3, dy = 12 and the same x,
        // only 12 is kept.
        const bool same_x = a_.valid;
        Zor_object* p = point_of_reference(same_x ? a_ : b_);
        const D2con_point_rec* r = zor_record_of<D2con_point>(p);
        double dx = 0, dy = 0;
        if (r == nullptr || !offset_from(*r, x_, y_, &dx, &dy))
            return make_offset_point(ok);
        if (same_x)
            result = ske_make_result(replaced_owner(), &n_d2con_point_samex,
                                            {{&n_d2con_point_samex_p1, p},
                                             {&n_d2con_point_samex_deltay, number(&n_d23bs_length, dy)}});
        else
            result = ske_make_result(replaced_owner(), &n_d2con_point_samey,
                                            {{&n_d2con_point_samey_p1, p},
                                             {&n_d2con_point_samey_deltax, number(&n_d23bs_length, dx)}});
    } else {
        return make_offset_point(ok);
    }
    ok = result != nullptr;
    // The result joins the helper points, so that a later discard_result deletes it along with
    // them.
    if (ok)
        aux_.add(result, true);
    return made(result, nullptr);
}

// Handles clicks without reference lines and the fallbacks of make_referenced_point. It uses
// reference_point() rather than the const search, because that also calls eval on the point before
// its position is read.
Zor_object* ske_1pos_client_data::make_offset_point(bool& ok)
{
    ok = false;
    Zor_object* ref = reference_point();
    const D2con_point_rec* r = zor_record_of<D2con_point>(ref);
    if (r == nullptr) {
        mes_printf(" no point to reference found \n ");
        return nullptr;
    }
    double dx = 0, dy = 0;
    if (!offset_from(*r, x_, y_, &dx, &dy))
        return nullptr;
    // Both forms describe the same offset. dx = 3 and dy = 4 are stored as these two lengths, or
    // as length 5 with the angle atan2(4, 3), about 0.927 radians.
    Zor_object* result = nullptr;
    if (pickables_ == nullptr || pickables_->settings().relative)
        result = ske_make_result(replaced_owner(), &n_d2con_point_relative,
                                        {{&n_d2con_point_relative_p, ref},
                                         {&n_d2con_point_relative_dx, number(&n_d23bs_length, dx)},
                                         {&n_d2con_point_relative_dy, number(&n_d23bs_length, dy)}});
    else
        result = ske_make_result(replaced_owner(), &n_d2con_point_pool,
                                        {{&n_d2con_point_pool_p1, ref},
                                         {&n_d2con_point_pool_an, number(&n_d23bs_angle, std::atan2(dy, dx))},
                                         {&n_d2con_point_pool_le, number(&n_d23bs_length, std::hypot(dx, dy))}});
    ok = result != nullptr;
    return made(result, nullptr);
}

// The objects in aux_ have to be deleted before its reset forgets them. in_range_ is cleared as
// well, since made() may have put a record of a deleted object there.
void ske_1pos_client_data::discard_result()
{
    has_result_ = false;
    keys_.init();
    for (Zor_object* o : aux_.objects())
        // Erased and deleted, in the journal too; once (the sketch may have
        // deleted its first point already).
        if (!o->deleted_on())
            dia_delete_object(o);
    aux_.reset();
    in_range_.clear();
    result_action_ = nullptr;
}
