// The save area of the sketch inputs: the state the user saw when the
// cursor routine was left (the viewport's popup opening takes the pointer
// away), which a request from that popup applies to.

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk2pos.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>

ske_held_object ske_held_object::of(Zor_object* object)
{
    ske_held_object held;
    held.object = object;
    if (object != nullptr) {
        held.basket = object->get_basket();
        held.number = object->get_unique_nr();
        held.was_deleted = object->deleted_on();
    }
    return held;
}

bool ske_held_object::alive() const
{
    if (object == nullptr || basket == nullptr || dbm_reference_is_dangling(basket) ||
        basket->find_object_by_id(number) != object)
        return false;
    return was_deleted || !object->deleted_on();
}

ske_1pos_backup_slot::ske_1pos_backup_slot() = default;
ske_1pos_backup_slot::~ske_1pos_backup_slot() = default;
// A copied record gets a save area of its own, empty.
ske_1pos_backup_slot::ske_1pos_backup_slot(const ske_1pos_backup_slot&) {}

ske_1pos_client_data& ske_1pos_backup_slot::make(ske_view_pickables* pickables)
{
    if (!record_)
        record_ = std::make_unique<ske_1pos_client_data>(pickables);
    return *record_;
}

void ske_1pos_client_data::save_backup()
{
    ske_1pos_client_data& saved = backup_.make(pickables_);
    // The slot's assignment leaves the saved record's own save area alone.
    saved = *this;
    saved.keys_.init();
    saved.aux_.reset();
    saved.pickables_ = nullptr;
    // The temporary point stays this record's own.
    saved.temp_point_ = nullptr;
    saved.temp_basket_ = nullptr;
    saved.temp_number_ = 0;
    backup_.objects.clear();
    for (Zor_object* object : referred_objects())
        backup_.objects.push_back(ske_held_object::of(object));
    backup_.valid = true;
}

std::vector<Zor_object*> ske_1pos_client_data::referred_objects() const
{
    std::vector<Zor_object*> objects;
    for (const ske_1pos_obj_in_range_rec& r : in_range_) {
        objects.push_back(r.object);
        objects.push_back(r.carrier);
    }
    for (const ske_reference_line* line : {&a_, &b_}) {
        objects.push_back(line->object);
        objects.push_back(line->world);
    }
    objects.push_back(last_reference_);
    objects.push_back(fixed_reference_);
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    return objects;
}

// What went while the state was saved (deleted, or freed with its model)
// is left out of it: an element no longer in range, a reference line
// without its point.
void ske_1pos_client_data::drop_gone(const std::vector<ske_held_object>& held)
{
    std::vector<Zor_object*> gone;
    for (const ske_held_object& h : held)
        if (!h.alive())
            gone.push_back(h.object);
    if (gone.empty())
        return;
    auto is_gone = [&gone](const Zor_object* o) {
        return o != nullptr && std::find(gone.begin(), gone.end(), o) != gone.end();
    };
    in_range_.erase(std::remove_if(in_range_.begin(), in_range_.end(),
                                   [&](const ske_1pos_obj_in_range_rec& r) { return is_gone(r.object); }),
                    in_range_.end());
    for (ske_1pos_obj_in_range_rec& r : in_range_)
        if (is_gone(r.carrier))
            r.carrier = nullptr;
    for (ske_reference_line* line : {&a_, &b_})
        if (is_gone(line->object) || is_gone(line->world))
            *line = ske_reference_line{};
    if (is_gone(last_reference_))
        last_reference_ = nullptr;
    if (is_gone(fixed_reference_))
        fixed_reference_ = nullptr;
}

bool ske_1pos_client_data::restore_backup()
{
    const ske_1pos_client_data* saved = backup_.get();
    if (!backup_.valid || saved == nullptr)
        return false;
    // Once back, the user sees the state go on; the next leave saves anew.
    backup_.valid = false;
    const ske_key_state keys = keys_;
    ske_aux_list aux = aux_;
    ske_view_pickables* const pickables = pickables_;
    Zor_object* const temp_point = temp_point_;
    Zor_basket_rec* const temp_basket = temp_basket_;
    const uint32_t temp_number = temp_number_;
    *this = *saved;
    keys_ = keys;
    aux_ = std::move(aux);
    pickables_ = pickables;
    temp_point_ = temp_point;
    temp_basket_ = temp_basket;
    temp_number_ = temp_number;
    drop_gone(backup_.objects);
    return true;
}

void ske_2pos_client_data::save_backup()
{
    backup_.valid = true;
    backup_.position = position_;
    backup_.first = first_;
    backup_.first_px = first_px_;
    backup_.first_py = first_py_;
    backup_.result_parameter = result_parameter_;
    backup_.kept_point = kept_point_;
    backup_.kept_proposal = kept_proposal_;
    backup_.first_held = ske_held_object::of(first_);
    first_record_.save_backup();
    second_record_.save_backup();
    result_point_.save_backup();
}

bool ske_2pos_client_data::restore_backup()
{
    if (!backup_.valid)
        return false;
    backup_.valid = false;
    // The element the second position was sought from went meanwhile:
    // nothing can be built on it, and the sketch begins again.
    if (backup_.position == 2 && !backup_.first_held.alive()) {
        finish();
        return true;
    }
    position_ = backup_.position;
    first_ = backup_.first;
    first_px_ = backup_.first_px;
    first_py_ = backup_.first_py;
    result_parameter_ = backup_.result_parameter;
    kept_point_ = backup_.kept_point;
    kept_proposal_ = backup_.kept_proposal;
    first_record_.restore_backup();
    second_record_.restore_backup();
    result_point_.restore_backup();
    return true;
}

void ske_2pos_client_data::forget_backup()
{
    backup_.valid = false;
    first_record_.forget_backup();
    second_record_.forget_backup();
    result_point_.forget_backup();
}
