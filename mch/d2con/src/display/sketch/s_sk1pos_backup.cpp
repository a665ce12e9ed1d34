// The save area of the sketch inputs: the state the user saw when the
// cursor routine was left (the viewport's popup opening takes the pointer
// away), which a request from that popup applies to.

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk2pos.h"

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
    backup_.valid = true;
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
    first_record_.save_backup();
    second_record_.save_backup();
    result_point_.save_backup();
}

bool ske_2pos_client_data::restore_backup()
{
    if (!backup_.valid)
        return false;
    backup_.valid = false;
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
