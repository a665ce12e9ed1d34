#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_layer_contents.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Widens the box by a place; false for one that is not finite, which gives
// the object no box at all.
bool take_in(D2con_index_box* box, bool* first, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    if (*first) {
        *box = {x, y, x, y};
        *first = false;
        return true;
    }
    box->lo_x = std::min(box->lo_x, x);
    box->lo_y = std::min(box->lo_y, y);
    box->hi_x = std::max(box->hi_x, x);
    box->hi_y = std::max(box->hi_y, y);
    return true;
}

}  // namespace

bool d2con_view_box(Zor_object* o, D2con_index_box* box)
{
    return o != nullptr && o->is_evaluated_stable() && d2con_record_view_box(o, box);
}

bool d2con_record_view_box(Zor_object* o, D2con_index_box* box)
{
    if (o == nullptr)
        return false;
    bool first = true;
    if (o->is_of_type(&n_d2con_line)) {
        const auto* line = dynamic_cast<D2con_line*>(o);
        if (line == nullptr)
            return false;
        const D2con_line_rec& l = *line->record();
        const world_2d_rec* w = d2con_world_record_of(l.world);
        // Endless lines reach everywhere, midlines beyond their ends by a
        // length of the window.
        if (w == nullptr || l.constr_type != line_rec::is_limited)
            return false;
        for (const GDGVector& p : {l.start_point(), l.end_point(), l.start, l.start + l.s_vec}) {
            double vx = 0, vy = 0;
            w->intern_to_view_xy(p.x, p.y, &vx, &vy);
            if (!take_in(box, &first, vx, vy))
                return false;
        }
        return true;
    }
    if (o->is_of_type(&n_d2con_point)) {
        const auto* point = dynamic_cast<D2con_point*>(o);
        if (point == nullptr)
            return false;
        const D2con_point_rec& p = *point->record();
        const world_2d_rec* w = d2con_world_record_of(p.world);
        if (w == nullptr)
            return false;
        double vx = 0, vy = 0;
        w->intern_to_view_xy(p.x, p.y, &vx, &vy);
        return take_in(box, &first, vx, vy);
    }
    return false;
}

void D2con_model_index::forget()
{
    valid_ = false;
    basket_ = nullptr;
    objects_.clear();
    index_.clear();
}

void D2con_model_index::refresh(Zor_basket_rec* basket)
{
    const uint64_t changes = basket->display_changes();
    // The objects and their boxes do not depend on their graphic state.
    if (valid_ && basket_ == basket && (changes_ == changes || basket->only_graphic_states_changed_since(changes_))) {
        changes_ = changes;
        return;
    }
    objects_.clear();
    // Only lines and points: no other object is of a kind this pick serves.
    // Those of every layer too: whether a layer shows is a graphic state,
    // which the pick asks of each object.
    for (Zor_basket_rec* content : d2con_model_contents(basket))
        for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_of_type(&n_d2con_line) || o->is_of_type(&n_d2con_point))
                objects_.push_back(o);
    std::vector<D2con_index_box> boxes(objects_.size());
    std::vector<bool> known(objects_.size(), false);
    for (std::size_t i = 0; i < objects_.size(); ++i)
        known[i] = d2con_view_box(objects_[i], &boxes[i]);
    index_.build(boxes, known);
    basket_ = basket;
    changes_ = changes;
    ++builds_;
    // Reading the boxes evaluates nothing; should the count move all the
    // same, the next pick makes the index again.
    valid_ = basket->display_changes() == changes;
}
