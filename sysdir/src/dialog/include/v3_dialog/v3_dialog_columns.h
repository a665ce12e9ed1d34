#pragma once

// The rows of a menu column (50 pixels each, hidden nodes take none) and
// the entry under the pointer.

#include "v3_screen/v3_windows.h"

struct v3_rule_node;

struct V3_column_rows {
    int rows = 0;          // the list's non-hidden nodes
    int selected_row = -1; // the row to highlight, -1 for none
};
// The selection's row: the node itself, or for a node without icon bitmap
// the first one of the same number and application.
V3_column_rows column_list_rows(const v3_rule_node* head, const v3_rule_node* selection);

// The entry of the list from `head` at height y of a column whose top is
// `top`: the node of the row under y, the last node when y lies below the
// list; null for a list without shown nodes.
const v3_rule_node* column_entry_at(const v3_rule_node* head, int top, int y);

// The entry of the column at the current event: with a page key the
// column's list head goes to the next or previous page and its first shown
// node is the answer; otherwise the entry at the event's y.
const v3_rule_node* column_pick_entry(V3_window& column);
