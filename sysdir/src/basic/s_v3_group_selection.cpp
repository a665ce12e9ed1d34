// The interactive selection's state: types, mode, and what items and
// events do to the selection.

#include "v3_basic/v3_group_selection.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

#include <algorithm>

namespace {
// Holds the state of one interactive selection: its mode, the types it works on and the elements
// chosen so far. The caller sets a mode and types, then passes on picks and rectangles, and each
// handler acts only in the modes it serves. Single-element removal goes by the current type, while
// rectangles go by the list of chosen types. Changes to the list go through the group list
// functions, which keep it free of new duplicates and redraw what leaves it. A flag shared by all
// objects lets only one selection run at a time.
const V3_source_version version("s_v3_group_selection", __DATE__, __TIME__);

// A selection cannot be nested.
bool running = false;

} // namespace

// Bits 0x880c01 come out set and bits 0x700000 clear, whatever was saved; the other bits pass
// through. A saved mask of 0 gives 0x880c01, and one with all bits set gives 0xff8fffff.
uint32_t group_selection_event_mask(uint32_t saved) { return (saved & 0xff07f3feu) | 0x880c01u; }

V3_group_selection::V3_group_selection(v3_rule_node* start_type, std::vector<v3_rule_node*> allowed,
                                       V3_selection initial)
    : start_(start_type), current_(start_type), allowed_(std::move(allowed))
{
    // A second selection shows error text 69 and takes over neither the chosen type nor the
    // initial list.
    if (running) {
        v3_show_error_text(69);
        return;
    }
    running = started_ = true;
    chosen_ = {start_type};
    selection_ = std::move(initial);
    group_highlight_list(selection_);
}

V3_group_selection::~V3_group_selection()
{
    // Only the object that set the flag clears it, so destroying a refused selection does not end
    // the running one.
    if (started_)
        running = false;
}

bool V3_group_selection::allowed(const v3_rule_node* type) const
{
    return std::find(allowed_.begin(), allowed_.end(), type) != allowed_.end();
}

bool V3_group_selection::chosen(const v3_rule_node* type) const
{
    return std::find(chosen_.begin(), chosen_.end(), type) != chosen_.end();
}

void V3_group_selection::set_mode(V3_selection_mode mode)
{
    mode_ = mode;
    // These two modes start again from the start type; the rectangle modes keep the types chosen
    // before.
    if (mode == V3_selection_mode::remove_nearest || mode == V3_selection_mode::pick_add) {
        current_ = start_;
        chosen_ = {start_};
    }
}

void V3_group_selection::release()
{
    // The elements must be redrawn before the list is cleared, since the list is what says which
    // ones to redraw.
    group_mark_list(selection_, true);
    selection_.clear();
}

void V3_group_selection::merge_group(v3_element* group)
{
    // Members whose type is not allowed are left out, and the rest are highlighted even if they
    // were already selected.
    V3_selection members;
    for (v3_element* m : group_members(group))
        if (allowed(m->primitive))
            members.push_back(m);
    group_merge_lists(selection_, members, false);
    group_highlight_list(members);
}

void V3_group_selection::choose_type(v3_rule_node* type)
{
    if (!allowed(type)) {
        v3_show_error_text(6);
        return;
    }
    // In the rectangle modes a click switches the type on or off and leaves current_ alone. With
    // {a, b} chosen, choosing b leaves {a}; choosing a as well leaves nothing, and a rectangle
    // then finds no elements.
    if (mode_ == V3_selection_mode::remove_in_rectangle || mode_ == V3_selection_mode::add_in_rectangle) {
        auto it = std::find(chosen_.begin(), chosen_.end(), type);
        if (it != chosen_.end())
            chosen_.erase(it);
        else
            chosen_.push_back(type);
        return;
    }
    current_ = type;
    chosen_ = {type};
}

void V3_group_selection::choose_all_types() { chosen_ = allowed_; }

bool V3_group_selection::inside(v3_element* e, const std::array<int32_t, 4>& rectangle) const
{
    return group_element_inside(e, rectangle.data());
}

void V3_group_selection::rectangle(const std::array<int32_t, 4>& rectangle)
{
    if (mode_ == V3_selection_mode::remove_in_rectangle) {
        // The hits are collected first, because group_remove_element erases from selection_ and
        // would invalidate a loop running over it.
        V3_selection removed;
        for (v3_element* e : selection_)
            if (chosen(e->primitive) && inside(e, rectangle))
                removed.push_back(e);
        for (v3_element* e : removed)
            group_remove_element(selection_, e);
    } else if (mode_ == V3_selection_mode::add_in_rectangle) {
        V3_selection found;
        // One walk from the top layer for each chosen type; the merge afterwards drops elements
        // already selected and gives no warning.
        for (v3_rule_node* type : chosen_)
            v3_traverse(v3_top_layer, nullptr, type, 2, 1, false, [&](v3_element* e) {
                if (inside(e, rectangle))
                    found.push_back(e);
            });
        group_highlight_list(found);
        group_merge_lists(selection_, found, false);
    }
}

void V3_group_selection::remove_nearest(int32_t x, int32_t y)
{
    if (mode_ != V3_selection_mode::remove_nearest)
        return;
    // The start value lies above any real distance, and each call gets the best so far. Because
    // the test is strict, the earlier of two equally near elements wins.
    double best = 1e31;
    v3_element* nearest = nullptr;
    for (v3_element* e : selection_) {
        if (e->primitive != current_)
            continue;
        const V3_application_entry* entry = v3_tables().entry[e->primitive->application];
        if (!entry || !entry->distance)
            continue;
        v3_element* inner = nullptr;
        bool found = false;
        const double d = entry->distance(e, x, y, &inner, best, &found);
        if (found && d < best) {
            best = d;
            nearest = e;
        }
    }
    if (!nearest) {
        v3_show_error_text(22);
        return;
    }
    group_remove_element(selection_, nearest);
}

void V3_group_selection::add_picked(v3_element* element)
{
    if (mode_ != V3_selection_mode::pick_add || !element)
        return;
    // Picking an element that is already selected shows error text 21 and does not add it again.
    group_merge_lists(selection_, {element}, true);
    v3_show_highlighted(element);
}
