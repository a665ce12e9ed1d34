/*
 * Decides which motion passes of an interactive sketch draw, and holds the objects the pointer can
 * catch. A motion pass goes through begin_motion first, which balances drawing against erasing
 * passes while a hold lasts; hold_mark_due has to come after it, since it moves the counter that
 * fixes the held position. The pickables are filled by collect and grow by single inserts. Each
 * change to the lists drops the box index, and the next near or within query builds it again.
 * Acquired marks are kept apart from the lists, one set per kind of pass.
 */
#include "d2con_display/s_sketch.h"

#include "d2con_display/s_object_boxes.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>

// The output is written in each case: NaN and values below -30001 give -30001, values above 30000
// give 30000, and false reports that the value was clamped. Within the range halves round away
// from zero, so 2.5 gives 3 and -2.5 gives -3.
bool sketch_to_short_coord(double value, int16_t* out)
{
    constexpr double lowest = -30001.0;
    constexpr double highest = 30000.0;
    if (std::isnan(value) || value < lowest) {
        *out = static_cast<int16_t>(lowest);
        return false;
    }
    if (value > highest) {
        *out = static_cast<int16_t>(highest);
        return false;
    }
    const double rounded = value >= 0.0 ? value + 0.5 : value - 0.5;
    *out = static_cast<int16_t>(std::trunc(rounded));
    return true;
}

void ske_key_state::clear_requests()
{
    request_keep = request_edit = request_reset = request_any = false;
}

// Requests are only added: a flag already set in the target stays set, and request_any is not
// passed on.
void ske_key_state::apply_requests(ske_key_state& target) const
{
    if (request_keep)
        target.keep = true;
    if (request_edit)
        target.edit = true;
    if (request_reset)
        target.reset = true;
}

void ske_key_state::hold_at(double x, double y)
{
    // Once hold_mark_due has raised the counter, the held position stays fixed until the counter
    // is back at 0.
    if (hold_counter != 0)
        return;
    held_x = x;
    held_y = y;
}

bool ske_key_state::skip(bool draw_pass)
{
    if (skip_count == 0)
        skipping = false;
    // Only erasing passes use up the count; a drawing pass goes through even while passes are left
    // to skip.
    if (skipping && !draw_pass) {
        --skip_count;
        return true;
    }
    return false;
}

void ske_key_state::end_skip()
{
    if (skip_count == 0)
        skipping = false;
}

void ske_key_state::update(ske_key_state* other)
{
    const bool was_held = held;
    if (!keep)
        held = false;
    // A request in the other state restores the hold just dropped; without one, the other state
    // loses its hold too.
    if (other != nullptr) {
        if (other->request_any)
            held = was_held;
        else
            other->held = false;
    }
    skipping = skip_count != 0;
}

ske_key_state::motion_pass ske_key_state::begin_motion(bool draw_pass, double x, double y)
{
    if (held) {
        if (hold_counter > 1)
            update();
        // The count is the number of drawing passes the hold swallowed, less the erasing ones. If
        // a hold ends after a single drawing pass it stands at 1, and the next erasing pass is
        // skipped because there is nothing for it to erase.
        if (held)
            skip_count += draw_pass ? 1 : -1;
    }
    if (held) {
        hold_at(x, y);
        return motion_pass::held;
    }
    if (skip(draw_pass)) {
        end_skip();
        return motion_pass::skipped;
    }
    return motion_pass::shown;
}

bool ske_key_state::hold_mark_due()
{
    // Held calls 1 and 2 return true, later ones false. After the hold one more true is due only
    // if the counter stopped at 1, for the single mark still showing; the counter then starts
    // again from 0.
    if (held)
        return ++hold_counter <= 2;
    const bool one_mark_shown = hold_counter == 1;
    hold_counter = 0;
    return one_mark_shown;
}

void ske_key_state::clear_after_click()
{
    held = false;
    request_any = false;
    // The click comes after the release's own motion calls: the erasing
    // passes of drawing passes the hold drew nothing for, and the mark a
    // single held call left, are still to come and still to be skipped
    // or taken off.
    skipping = skip_count != 0;
}

namespace {

struct Collect_walk {
    ske_view_pickables* pickables;
};

void collect_one(Zor_object* object, void* data)
{
    auto* walk = static_cast<Collect_walk*>(data);
    walk->pickables->append(object, false);
    // An insert is still accepted when the count equals the limit, so a limit of 1000 can end with
    // 1001 objects. That one extra tells an overfull view from one that is just full.
    if (walk->pickables->count() > walk->pickables->settings().max_objects)
        dbm_stop_traverse();
}

}  // namespace

int ske_view_pickables::type_index(Zor_object* object)
{
    if (object == nullptr)
        return -1;
    // The position in this table is the index into lists_ and has to match the table in collect,
    // where vectors come last so that they can be left out by stopping one type early.
    zor_node_rec* const types[type_count] = {&n_d2con_point, &n_d2con_line, &n_d2con_circle, &n_d2con_vector};
    for (int i = 0; i < type_count; ++i)
        if (object->is_of_type(types[i]))
            return i;
    return -1;
}

void ske_view_pickables::reset()
{
    for (auto& l : lists_)
        l.clear();
    count_ = 0;
    marks_a_.clear();
    marks_b_.clear();
    index_valid_ = false;
}

ske_sketch_settings ske_settings_of(const D2con_sketch_props_rec& props)
{
    ske_sketch_settings settings;
    settings.take_deleted = props.option1 != 0;
    settings.references_from_all = props.option3 != 0;
    settings.relative = props.option4 != 0;
    settings.max_objects = props.number;
    return settings;
}

void ske_view_pickables::collect(Zor_basket_rec* basket, const ske_sketch_settings& settings, bool with_vectors)
{
    for (auto& l : lists_)
        l.clear();
    settings_ = settings;
    count_ = 0;
    index_valid_ = false;
    if (basket != nullptr) {
        Collect_walk walk{this};
        zor_node_rec* const types[type_count] = {&n_d2con_point, &n_d2con_line, &n_d2con_circle, &n_d2con_vector};
        for (int i = 0; i < (with_vectors ? 4 : 3); ++i) {
            if (count_ > settings_.max_objects)
                break;
            basket->traverse_by_type(types[i], nullptr, false, false, settings_.take_deleted, false, collect_one,
                                     &walk);
        }
    }
    collected_ = true;
}

// Unlike collect, this drops the acquired marks as well; settings_ and collected_ keep their
// values.
void ske_view_pickables::narrow()
{
    reset();
}

bool ske_view_pickables::insert(Zor_object* object, bool check, bool front)
{
    // A sketch's temporary result is no element to catch.
    if (object == nullptr || count_ > settings_.max_objects || !object->valid_on() ||
        object->get_flag(flag_hidden_effect) || object->get_flag(flag_temporary))
        return false;
    if (!settings_.take_deleted && object->deleted_on())
        return false;
    const int type = type_index(object);
    if (type < 0)
        return false;
    std::vector<Zor_object*>& l = lists_[type];
    // A duplicate counts as success: it keeps its place in the list and count_ does not change.
    if (check && std::find(l.begin(), l.end(), object) != l.end())
        return true;
    if (front)
        l.insert(l.begin(), object);
    else
        l.push_back(object);
    ++count_;
    index_valid_ = false;
    return true;
}

bool ske_view_pickables::append(Zor_object* object, bool check) { return insert(object, check, false); }

bool ske_view_pickables::add(Zor_object* object, bool check) { return insert(object, check, true); }

bool ske_view_pickables::add_acquired(Zor_object* object, bool check)
{
    if (!add(object, check))
        return false;
    acquire_a(object);
    acquire_b(object);
    return true;
}

void ske_view_pickables::acquire_a(Zor_object* object)
{
    if (object != nullptr)
        marks_a_.insert(object);
}

void ske_view_pickables::acquire_b(Zor_object* object)
{
    if (object != nullptr)
        marks_b_.insert(object);
}

bool ske_view_pickables::is_acquired(Zor_object* object, bool draw_pass) const
{
    if (settings_.references_from_all)
        return object != nullptr;
    return draw_pass ? is_acquired_a(object) : is_acquired_b(object);
}

// An object is acquired in two steps: a drawing pass sets mark a, and a later erasing pass sets
// mark b. An erasing pass that finds no mark a changes nothing, so on this path b follows a.
void ske_view_pickables::touch(Zor_object* object, bool draw_pass)
{
    if (settings_.references_from_all || is_acquired_b(object))
        return;
    if (is_acquired_a(object)) {
        if (!draw_pass)
            acquire_b(object);
    } else if (draw_pass) {
        acquire_a(object);
    }
}

void ske_view_pickables::index()
{
    if (index_valid_)
        return;
    indexed_.clear();
    for (const auto& l : lists_)
        indexed_.insert(indexed_.end(), l.begin(), l.end());
    std::vector<D2con_index_box> boxes(indexed_.size());
    std::vector<bool> known(indexed_.size());
    // The index answers with positions, so boxes, known and indexed_ must stay aligned. An object
    // without a box keeps its slot and is only flagged as unknown.
    for (std::size_t i = 0; i < indexed_.size(); ++i)
        known[i] = d2con_view_box(indexed_[i], &boxes[i]);
    index_.build(boxes, known);
    index_valid_ = true;
}

std::vector<Zor_object*> ske_view_pickables::near(double x, double y, double r) const
{
    const_cast<ske_view_pickables*>(this)->index();
    std::vector<Zor_object*> out;
    for (uint32_t i : index_.near(x, y, r))
        out.push_back(indexed_[i]);
    return out;
}

std::vector<Zor_object*> ske_view_pickables::within(const D2con_index_box& window) const
{
    const_cast<ske_view_pickables*>(this)->index();
    std::vector<Zor_object*> out;
    for (uint32_t i : index_.within(window))
        out.push_back(indexed_[i]);
    return out;
}

void ske_aux_list::add(Zor_object* object, bool check)
{
    if (object == nullptr)
        return;
    if (check && std::find(objects_.begin(), objects_.end(), object) != objects_.end())
        return;
    // The newest object goes to the front; a duplicate found by the check above keeps its old
    // place.
    objects_.insert(objects_.begin(), object);
}
