#pragma once

// The state of the interactive selection of elements (one at a time): its
// types, its mode and what the selection dialog's items and events do to
// the selection. The dialog's window and loop drive it.

#include "v3_basic/v3_groups.h"

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include <array>
#include <cstdint>
#include <vector>

// The dialog's event mask while a selection runs: events 0x1, 0x400, 0x800,
// 0x80000 and 0x800000 taken, 0x100000, 0x200000 and 0x400000 not.
uint32_t group_selection_event_mask(uint32_t saved);

enum class V3_selection_mode { remove_nearest = 7, pick_add = 8, remove_in_rectangle = 9, add_in_rectangle = 10 };

class V3_group_selection {
public:
    // Starts a selection from the start type over the allowed types; while
    // another runs, `started()` is false (error text 69 shown): the answer
    // is then 5.
    V3_group_selection(v3_rule_node* start_type, std::vector<v3_rule_node*> allowed, V3_selection initial);
    ~V3_group_selection();
    V3_group_selection(const V3_group_selection&) = delete;
    V3_group_selection& operator=(const V3_group_selection&) = delete;
    bool started() const { return started_; }

    // Item 6's radio buttons (items 7 to 10).
    void set_mode(V3_selection_mode mode);
    // Item 11: releases the selection (flashing) and empties it.
    void release();
    // Item 12: the members of a group whose type is allowed, without warning.
    void merge_group(v3_element* group);
    // A type-menu choice (event 0x80000): error text 6 for a type that is
    // not allowed; toggled among the chosen types in the rectangle modes,
    // else the current and only chosen type.
    void choose_type(v3_rule_node* type);
    // Event 0x1 in the rectangle modes: every allowed type chosen.
    void choose_all_types();
    // A completed rectangle (x, y, width, height) in the rectangle modes.
    void rectangle(const std::array<int32_t, 4>& rectangle);
    // A press at the pointer position in the remove-nearest mode: the
    // selected element of the current type nearest to it leaves the
    // selection; error text 22 when none has a distance.
    void remove_nearest(int32_t x, int32_t y);
    // A picked element in the pick mode (warning when it is selected).
    void add_picked(v3_element* element);

    V3_selection_mode mode() const { return mode_; }
    const std::vector<v3_rule_node*>& chosen() const { return chosen_; }
    v3_rule_node* current() const { return current_; }
    // Hands the selection over (the caller releases it with group_mark_list).
    V3_selection take() { return std::move(selection_); }
    const V3_selection& selection() const { return selection_; }

private:
    bool allowed(const v3_rule_node* type) const;
    bool chosen(const v3_rule_node* type) const;
    bool inside(v3_element* e, const std::array<int32_t, 4>& rectangle) const;

    bool started_ = false;
    V3_selection_mode mode_ = V3_selection_mode::pick_add;
    v3_rule_node* start_;
    v3_rule_node* current_;
    std::vector<v3_rule_node*> allowed_;
    std::vector<v3_rule_node*> chosen_;
    V3_selection selection_;
};
