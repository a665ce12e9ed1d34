// The two-position sketch of a line or a circle: the element caught at
// the first position and the one at the second choose the construction
// (line through two points, parallel through a point, circle by centre
// and point or by centre and radius).

#include "d2con_display/s_sk2pos.h"
#include "d2con_display/s_sketch_result.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_keyed_record.h"
#include "dialog/dia_delete.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"

#include <cmath>
#include <cstdlib>

namespace {

// Whether an object this sketch made is still where it was made: a model
// closed while the sketch waits frees what it held. Asked of the basket by
// number, since the object itself may be gone.
bool still_there(const Zor_object* object, Zor_basket_rec* basket, uint32_t number)
{
    return object != nullptr && !dbm_reference_is_dangling(basket) && basket->find_object_by_id(number) == object;
}

}  // namespace

ske_2pos_client_data::ske_2pos_client_data(zor_node_rec* sketch_node, ske_view_pickables* pickables,
                                           double capture_radius)
    : sketch_node_(sketch_node), radius_(capture_radius), first_record_(pickables), second_record_(pickables),
      result_point_(pickables)
{
    if (sketch_node == &n_d2con_line_sketch)
        result_type_ = &n_d2con_line;
    else if (sketch_node == &n_d2con_circle_sketch)
        result_type_ = &n_d2con_circle;
    else {
        fau_severe_error("sk2pos init: wrong result object");
        return;
    }
    position_ = 1;
    first_record_.start(radius_);
}

void ske_2pos_client_data::set_capture_radius(double capture_radius)
{
    radius_ = capture_radius;
    first_record_.set_capture_radius(capture_radius);
    second_record_.set_capture_radius(capture_radius);
    result_point_.set_capture_radius(capture_radius);
}

void ske_2pos_client_data::move_to(double x, double y, int32_t px, int32_t py)
{
    (void)px;
    (void)py;
    ske_1pos_client_data& r = position_ == 2 ? second_record_ : first_record_;
    r.set_position(x, y);
    r.query_round();
    if (position_ == 2 && result_point_active()) {
        result_point_.set_position(x, y);
        result_point_.query_round();
    }
}

Zor_object* ske_2pos_client_data::second_element()
{
    if (result_point_active()) {
        const auto& range = result_point_.in_range();
        return !range.empty() && range.front().object != first_ &&
                       zor_record_of<D2con_point>(range.front().object) != nullptr
                   ? range.front().object
                   : nullptr;
    }
    for (const ske_1pos_obj_in_range_rec& r : second_record_.in_range())
        if (r.object != first_)
            return r.object;
    return nullptr;
}

void ske_2pos_client_data::keep_second_position()
{
    // Kept again while the point follows the pointer: the point keeps its
    // own references, the construction stays as kept.
    if (result_point_active()) {
        ske_key_state& own = result_point_.keys();
        own.keep = !result_point_.references_identical();
        if (own.keep)
            result_point_.keep_references();
        return;
    }
    stop_result_point();
    if (position_ != 2 || !second_record_.keys().keep)
        return;
    Zor_object* kept = nullptr;
    for (const ske_1pos_obj_in_range_rec& r : second_record_.in_range())
        if (r.object != first_) {
            kept = r.object;
            break;
        }
    Zor_object* none = nullptr;
    const ske_proposal proposed = decide(kept, false, &none);
    // From now on the second position offers only what was kept.
    kept_proposal_ = proposed;
    second_record_.allow_only(proposed.action);
    bool point_based = zor_record_of<D2con_point>(kept) != nullptr;
    if (kept == nullptr)
        point_based = proposed.action == &n_d2con_line_pointpoint || proposed.action == &n_d2con_line_pointtgcircle ||
                      proposed.action == &n_d2con_circle_tangent;
    // Kept in empty space with no point to follow: what gives the second
    // position its references is all that stays pickable.
    if (!point_based) {
        if (kept == nullptr)
            second_record_.keep_references();
        return;
    }
    kept_point_ = kept != nullptr;
    result_point_.keys().init();
    result_point_.set_result_owner(nullptr);
    result_point_.start(radius_);
    result_point_.set_no_replacement(true);
    // Its point shows as the construction's result does.
    result_point_.set_temp_point_drawable(live_result_object());
    result_point_.set_position(second_record_.x(), second_record_.y());
    result_point_.query_round();
    result_point_.update_temp_point();
}

bool ske_2pos_client_data::result_point_at(double* x, double* y)
{
    if (!result_point_active())
        return false;
    result_point_.point_position(x, y);
    return true;
}

void ske_2pos_client_data::stop_result_point()
{
    result_point_.keys().init();
    result_point_.set_no_replacement(false);
    result_point_.clear_in_range(true);
    result_point_.clear_references();
    kept_point_ = false;
}

ske_proposal ske_2pos_client_data::decide(Zor_object* second, bool create, Zor_object** result)
{
    *result = nullptr;
    const bool first_point = zor_record_of<D2con_point>(first_) != nullptr;
    const bool first_line = zor_record_of<D2con_line>(first_) != nullptr;
    const bool at_point = zor_record_of<D2con_point>(second) != nullptr;
    const bool at_line = zor_record_of<D2con_line>(second) != nullptr;
    const bool at_nothing = second == nullptr;
    const ske_2pos_positions at{first_record_.x(), first_record_.y(), second_record_.x(), second_record_.y(), radius_};
    // A point at the cursor when nothing lies there: by the reference
    // lines or as an offset, as a one-position click makes it.
    auto point_at_cursor = [&]() -> Zor_object* {
        bool ok = false;
        Zor_object* p = (result_point_active() ? result_point_ : second_record_).create(ok);
        return ok ? p : nullptr;
    };
    const ske_proposal more = ske_2pos_more_results(result_type_, first_, second, at, sketch_, create, result,
                                                     point_at_cursor);
    if (more.action != nullptr)
        return more;
    if (result_type_ == &n_d2con_line) {
        if (first_point && (at_point || at_nothing)) {
            if (create) {
                Zor_object* p2 = at_point ? second : point_at_cursor();
                if (p2 != nullptr && p2 != first_)
                    *result = ske_make_result(sketch_, &n_d2con_line_pointpoint,
                                                     {{&n_d2con_line_pointpoint_p1, first_},
                                                      {&n_d2con_line_pointpoint_p2, p2}});
            }
            return {&n_d2con_line_pointpoint, &n_d2con_line_pointpoint_p2};
        }
        if ((first_point && at_line) || (first_line && at_point)) {
            Zor_object* p = first_point ? first_ : second;
            Zor_object* l = first_point ? second : first_;
            if (create)
                *result = ske_make_result(sketch_, &n_d2con_line_parallel,
                                                 {{&n_d2con_line_parallel_p, p}, {&n_d2con_line_parallel_l, l}});
            return {&n_d2con_line_parallel, first_point ? &n_d2con_line_parallel_l : &n_d2con_line_parallel_p};
        }
        if (first_line && at_line && second != first_) {
            // A parallel line mirrors the first one.
            const D2con_line_rec* a = zor_record_of<D2con_line>(first_);
            const D2con_line_rec* b = zor_record_of<D2con_line>(second);
            if (!a->is_parallel(*b))
                return {};
            if (create)
                *result = ske_make_result(sketch_, &n_d2con_line_mirrorline,
                                                 {{&n_d2con_line_mirrorline_l, first_},
                                                  {&n_d2con_line_mirrorline_mirror, second}});
            return {&n_d2con_line_mirrorline, &n_d2con_line_mirrorline_mirror};
        }
        return {};
    }
    if (first_point && at_point) {
        if (create && second != first_)
            *result = ske_make_result(sketch_, &n_d2con_circle_centrepoint,
                                             {{&n_d2con_circle_centrepoint_mp, first_},
                                              {&n_d2con_circle_centrepoint_p, second}});
        return {&n_d2con_circle_centrepoint, &n_d2con_circle_centrepoint_p};
    }
    if (first_point && at_nothing) {
        if (create) {
            // The radius is the cursor's distance from the centre in the
            // centre's world.
            const D2con_point_rec* c = zor_record_of<D2con_point>(first_);
            const world_2d_rec* w = c != nullptr ? d2con_world_record_of(c->world) : nullptr;
            double x = 0, y = 0;
            if (w != nullptr) {
                w->view_to_intern_xy(second_record_.x(), second_record_.y(), &x, &y);
                const double r = w->unscale_x(std::hypot(x - c->x, y - c->y));
                if (r > 0.0)
                    *result = ske_make_result(sketch_, &n_d2con_circle_centerradiu,
                        {{&n_d2con_circle_centerradiu_p, first_},
                         {&n_d2con_circle_centerradiu_r,
                          d23bs_create_number_object(&n_d23bs_length, nullptr, 0, r, false, true)}});
            }
        }
        return {&n_d2con_circle_centerradiu, &n_d2con_circle_centerradiu_r};
    }
    return {};
}

ske_proposal ske_2pos_client_data::proposal()
{
    preview_.kind = ske_2pos_preview_records::nothing;
    result_valid_ = false;
    if (position_ != 2)
        return first_record_.inform();
    // What an erasing pass put back goes before the result is proposed anew.
    if (props_restored_)
        props_restore_original();
    props_restored_ = false;
    Zor_object* result = nullptr;
    Zor_object* second = second_element();
    // The result point's own point stands where the click makes one.
    if (result_point_active() && result_point_.update_temp_point() && second == nullptr)
        second = result_point_.temp_point();
    ske_proposal made = decide(second, false, &result);
    // A kept second position offers nothing but what was kept.
    second_record_.allow_proposal(made.action);
    if (made.action != nullptr && !second_record_.is_allowed(made.action))
        return kept_proposal_;
    // The second position: with the result point, where it makes its
    // point; a construction that makes its point at an empty second
    // position, where the click makes it.
    double vx = second_record_.x(), vy = second_record_.y();
    const bool point_at_cursor = second == nullptr &&
                                 (made.action == &n_d2con_line_pointpoint || made.action == &n_d2con_line_pointtgcircle ||
                                  made.action == &n_d2con_circle_tangent);
    if (!result_point_at(&vx, &vy) && point_at_cursor)
        second_record_.point_position(&vx, &vy);
    // That point itself: the world it is made in need not be the first
    // element's.
    D2con_point_rec made_point;
    const D2con_point_rec* at_nothing =
        point_at_cursor && (result_point_active() ? result_point_ : second_record_).made_point(&made_point)
            ? &made_point
            : nullptr;
    if (made.action == &n_d2con_line_pointtgcircle)
        ske_2pos_preview_point_tangent(first_, first_record_.x(), first_record_.y(), second, vx, vy, at_nothing,
                                       preview_);
    else if (made.action == &n_d2con_circle_tangent)
        ske_2pos_preview_tangent_arc(first_, first_record_.x(), first_record_.y(), second, at_nothing, preview_);
    else if (made.action == &n_d2con_fase_fase || made.action == &n_d2con_fase_round)
        ske_2pos_preview_corner(made.action, first_, first_record_.x(), first_record_.y(), second, vx, vy, preview_);
    else if (made.action == &n_d2con_line_tgcirclecircl)
        ske_2pos_preview_two_circle_tangent(first_, first_record_.x(), first_record_.y(), second, vx, vy, preview_);
    else
        ske_2pos_preview(made, first_, second, vx, vy, at_nothing, preview_);
    take_preview_into_result();
    return made;
}

bool ske_2pos_client_data::click_first(double x, double y, int32_t px, int32_t py)
{
    if (position_ != 1)
        return false;
    forget_backup();
    first_record_.set_position(x, y);
    first_record_.query_round();
    bool ok = false;
    Zor_object* caught = nullptr;
    const auto& range = first_record_.in_range();
    if (!range.empty() && !range.front().snapped &&
        (zor_record_of<D2con_line>(range.front().object) != nullptr ||
         zor_record_of<D2con_circle>(range.front().object) != nullptr)) {
        // A line or circle caught away from its characteristic points is
        // the first element itself.
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double sx = 0, sy = 0;
        ske_proposal p;
        first_record_.snap_on_object(&e1, &e2, &sx, &sy, &p);
        if (!first_record_.in_range().front().snapped && e2 == nullptr) {
            caught = range.front().object;
            ok = true;
        }
    }
    if (caught == nullptr) {
        caught = first_record_.create(ok);
        if (ok && first_record_.result_action() != nullptr && caught != nullptr) {
            first_made_ = caught;
            first_made_basket_ = caught->get_basket();
            first_made_number_ = caught->get_unique_nr();
        }
    }
    if (!ok || caught == nullptr)
        return false;
    first_ = caught;
    first_px_ = px;
    first_py_ = py;
    position_ = 2;
    second_record_.start(radius_);
    kept_proposal_ = {};
    make_result_object();
    return true;
}

Zor_object* ske_2pos_client_data::click_second(double x, double y, int32_t px, int32_t py, bool& ok)
{
    ok = false;
    result_parameter_ = nullptr;
    props_restored_ = false;
    forget_backup();
    if (position_ != 2) {
        finish();
        return nullptr;
    }
    // A second click on the first position is no second position.
    if (std::abs(px - first_px_) <= 1 && std::abs(py - first_py_) <= 1) {
        finish();
        return nullptr;
    }
    second_record_.set_position(x, y);
    second_record_.query_round();
    if (result_point_active()) {
        result_point_.set_position(x, y);
        result_point_.query_round();
    }
    Zor_object* second = second_element();
    // A kept point is replaced by the one the result point makes, so that
    // the kept construction stays.
    if (second == nullptr && kept_point_) {
        bool made_point = false;
        second = result_point_.create(made_point);
        if (!made_point)
            second = nullptr;
    }
    Zor_object* result = nullptr;
    const ske_proposal made = decide(second, true, &result);
    if (result == nullptr) {
        second_record_.discard_result();
        result_point_.discard_result();
        finish();
        return nullptr;
    }
    stop_result_point();
    ok = true;
    result_parameter_ = made.parameter;
    position_ = 0;
    first_made_ = nullptr;
    drop_result_object();
    return result;
}

void ske_2pos_client_data::finish()
{
    forget_backup();
    // The user may have deleted it meanwhile (the popup was open): once is
    // all the journal takes.
    if (still_there(first_made_, first_made_basket_, first_made_number_) && !first_made_->deleted_on())
        dia_delete_object(first_made_);
    first_made_ = nullptr;
    first_record_.discard_result();
    second_record_.discard_result();
    if (result_point_active())
        result_point_.discard_result();
    stop_result_point();
    first_ = nullptr;
    position_ = usable() ? 1 : 0;
    first_record_.start(radius_);
    drop_result_object();
}

void ske_2pos_client_data::make_result_object()
{
    drop_result_object();
    // The point a kept second position lets follow the pointer, in the
    // sketch's model (the first element's without a sketch action).
    result_point_.make_temp_point(sketch_ != nullptr ? sketch_->get_basket() : first_->get_basket(), first_);
    if (sketch_ == nullptr || result_type_ == nullptr)
        return;
    Zor_object* made = dbm_create_temporary_object(sketch_->get_basket(), result_type_);
    if (made == nullptr)
        return;
    // The display properties the sketch was given for its result.
    // Written straight in: a temporary object, not yet closed and input of nothing, is in no kept order.
    Zor_object* own = sketch_->select_result();
    if (D2con_line_rec* line = zor_record_of<D2con_line>(made)) {
        if (const D2con_line_rec* from = zor_record_of<D2con_line>(own)) {
            line->z_object = from->z_object;
            line->style = from->style;
            line->constr_type = from->constr_type;
        }
    } else if (D2con_cir_rec* circle = zor_record_of<D2con_circle>(made)) {
        if (const D2con_cir_rec* from = zor_record_of<D2con_circle>(own)) {
            circle->z_object = from->z_object;
            circle->style = from->style;
            circle->axes = from->axes;
        }
    } else {
        fau_severe_error("sk2pos make_result: wrong result object");
        dbm_free_object(made, 0);
        return;
    }
    ske_close_temporary(made, &result_basket_, &result_number_);
    result_object_ = made;
    result_valid_ = false;
    current_props_ = 1;
    props_restored_ = false;
    props_save_original();
}

void ske_2pos_client_data::take_preview_into_result()
{
    result_valid_ = false;
    if (D2con_line_rec* line = zor_record_of<D2con_line>(result_object_)) {
        if (preview_.kind == ske_2pos_preview_records::a_line) {
            line->assign_geometry(*preview_.line);
            result_valid_ = true;
        }
    } else if (D2con_cir_rec* circle = zor_record_of<D2con_circle>(result_object_)) {
        if (preview_.kind == ske_2pos_preview_records::a_circle) {
            circle->assign_geometry(*preview_.circle);
            result_valid_ = true;
        }
    }
}

Zor_object* ske_2pos_client_data::live_result_object() const
{
    return still_there(result_object_, result_basket_, result_number_) ? result_object_ : nullptr;
}

void ske_2pos_client_data::drop_result_object()
{
    result_point_.free_temp_point();
    // Asked of the basket by number: the object itself may be gone.
    if (still_there(result_object_, result_basket_, result_number_))
        dbm_free_object(result_object_, 0);
    result_object_ = nullptr;
    result_basket_ = nullptr;
    result_valid_ = false;
}
