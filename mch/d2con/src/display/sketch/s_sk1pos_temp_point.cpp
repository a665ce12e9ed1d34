// The point a one-position input shows where its click would make one,
// and the constructions it has offered: a line or circle sketch whose
// second position was kept lets such a point follow the pointer, and the
// proposal there stays the kept construction.

#include "d2con_display/s_sk1pos.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <algorithm>

namespace {

// The drawable part of a point, line or circle record, or none.
const g2d_drawable* drawable_of(Zor_object* object)
{
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(object))
        return p;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(object))
        return l;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(object))
        return c;
    return nullptr;
}

}  // namespace

void ske_close_temporary(Zor_object* made, Zor_basket_rec** basket, uint32_t* number)
{
    made->close(true, true);
    made->set_deleted();
    *basket = made->get_basket();
    *number = made->get_unique_nr();
}

void ske_1pos_client_data::allow_proposal(zor_node_rec* action)
{
    if (action == nullptr || allowed_fixed_ || is_allowed(action))
        return;
    allowed_.push_back(action);
}

bool ske_1pos_client_data::is_allowed(const zor_node_rec* action) const
{
    return std::find(allowed_.begin(), allowed_.end(), action) != allowed_.end();
}

void ske_1pos_client_data::allow_only(zor_node_rec* action)
{
    allowed_.clear();
    if (action != nullptr)
        allowed_.push_back(action);
    allowed_fixed_ = true;
}

void ske_1pos_client_data::make_temp_point(Zor_basket_rec* basket, Zor_object* like)
{
    free_temp_point();
    if (basket == nullptr)
        return;
    Zor_object* made = dbm_create_temporary_object(basket, &n_d2con_point);
    if (made == nullptr)
        return;
    ske_close_temporary(made, &temp_basket_, &temp_number_);
    temp_point_ = made;
    set_temp_point_drawable(like);
}

Zor_object* ske_1pos_client_data::temp_point() const
{
    return temp_point_ != nullptr && !dbm_reference_is_dangling(temp_basket_) &&
                   temp_basket_->find_object_by_id(temp_number_) == temp_point_
               ? temp_point_
               : nullptr;
}

void ske_1pos_client_data::set_temp_point_drawable(Zor_object* like)
{
    D2con_point_rec* point = zor_record_of<D2con_point>(temp_point());
    const g2d_drawable* from = drawable_of(like);
    // An element without world leaves the point in the world it has.
    if (point == nullptr || from == nullptr || from->world == nullptr)
        return;
    static_cast<g2d_drawable&>(*point) = *from;
}

void ske_1pos_client_data::point_position(double* x, double* y)
{
    *x = x_;
    *y = y_;
    if (!in_range_.empty()) {
        Zor_object* first = in_range_.front().object;
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(first)) {
            double vx = 0, vy = 0;
            if (ske_world_to_view(p->world, p->x, p->y, &vx, &vy)) {
                *x = vx;
                *y = vy;
            }
            return;
        }
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double sx = 0, sy = 0;
        ske_proposal proposal;
        if (snap_on_object(&e1, &e2, &sx, &sy, &proposal)) {
            *x = sx;
            *y = sy;
        }
        return;
    }
    if (a_.valid && b_.valid) {
        *x = a_.foot_x;
        *y = b_.foot_y;
    } else if (a_.valid) {
        *x = a_.foot_x;
        *y = a_.foot_y;
    } else if (b_.valid) {
        *x = b_.foot_x;
        *y = b_.foot_y;
    }
}

bool ske_1pos_client_data::update_temp_point()
{
    D2con_point_rec* point = zor_record_of<D2con_point>(temp_point());
    D2con_point_rec at;
    if (point == nullptr || !made_point(&at))
        return false;
    // In the world the click makes its point in, whatever world the
    // result shows in: what ends there ends where the made point does.
    point->copy_world(at);
    point->set_point(at.get_point());
    return true;
}

void ske_1pos_client_data::free_temp_point()
{
    if (Zor_object* point = temp_point())
        dbm_free_object(point, 0);
    temp_point_ = nullptr;
    temp_basket_ = nullptr;
    temp_number_ = 0;
}
