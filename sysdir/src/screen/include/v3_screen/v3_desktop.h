#pragma once

// The desktop's menus: the loaded applications' two menu levels merged
// into the lists the menu columns show, paging through a column, and the
// rows a rule tree takes in a column (50 pixels a row). Lists are rule
// nodes chained through next2; a node's children are v3_first_child's.

#include "v3_screen/v3_windows.h"

#include <cstdint>
#include <string>
#include <vector>

struct v3_rule_node;
struct v3_element;
struct v3_value_slot;

struct V3_menu_application {
    v3_rule_node* level[2] = {};
};
struct V3_desktop {
    v3_rule_node* level[2] = {};            // what the columns show
    V3_menu_application base;               // the global description, application 0
    std::vector<V3_menu_application> loaded; // applications 1 to N
};
V3_desktop& v3_desktop();

// Level k of the desktop: the level-k lists of applications 1 to N, then
// the base application's; then every application's external entries are
// resolved against its levels.
void desktop_build_menus();
// An external entry names its application (application_ref, 1 to N); the
// definition is the node of the same name in that application's level.
bool desktop_find_definition(int level, const v3_rule_node* entry, v3_rule_node*& definition);
// Resolves the external entries among `count` nodes from `first`:
// found, the entry's list goes behind the definition's and the entry
// leaves the desktop's level; not found, "couldn''t resolve external".
void desktop_resolve_externals(int level, v3_rule_node* first, int count);

// Up is a page key anywhere, Down in the four menu columns.
bool desktop_is_page_key(const V3_window& record, bool& up);
// The start of the next page: nodes are counted (two for a hidden one)
// while the count is below column 1's height / 100; when the list runs
// out, the first node again with `end` set.
v3_rule_node* desktop_next_page(v3_rule_node* first, bool& end);
v3_rule_node* desktop_previous_page(v3_rule_node* page_start, v3_rule_node* head);
int desktop_column4_row();

// Rule rows: a sequence takes no row, its children follow; an alternative
// one row, and when it is the expanded node its children follow and one
// more row; a repetition one row, its child and one more row; parameters
// (kinds 3, 7, 10) one row; hidden nodes and other kinds none.
struct V3_rule_rows {
    const v3_rule_node* expanded = nullptr;
    int top = 0; // the column's y
};
V3_rule_rows& v3_rule_rows();
// The node of the row the current event lies in, null below the rows.
const v3_rule_node* desktop_find_rule_row(const v3_rule_node* list);
// The 1-based row of the target; a repetition's first row when `opening`,
// else its row after the child; 0xFFFF when the target is not shown.
int desktop_rule_row_of(const v3_rule_node* list, const v3_rule_node* target, bool opening);

// The current event as a pick on the record's highlighted row.
void desktop_pick_highlighted_row(const V3_window& record);
// Resets the event only when it lies in a popup.
void desktop_drop_popup_pick();

// The message a command leaves for its end.
void desktop_set_message(const char* text);
bool desktop_message_pending();
const std::string& desktop_message();
void desktop_clear_message();

// No node of kind 7 with flag 0x20 of its third flag byte in the list or
// below its sequences, alternatives and repetitions.
bool desktop_rule_values_plain(const v3_rule_node* list);
bool desktop_list_contains(const v3_rule_node* list, const v3_rule_node* node);

// Small element services of the dialog.
struct V3_element_counter {
    int count = 0;
    v3_element* last = nullptr;
};
V3_element_counter& v3_element_counter();
// The visit of an element walk that counts.
v3_element* desktop_count_element(v3_element* element);
void desktop_copy_value_block(const v3_element* source, v3_element* target, int length);
// Fewer than two of the elements that refer to it lie in its own model.
bool desktop_used_at_most_once(const v3_element* element);
// The slot after `entry`, or the element's first slot when there is none
// or no entry was given.
v3_value_slot* desktop_next_parameter_entry(v3_value_slot* entry, v3_element* element);
// Gives the n-th node (1-based) of the rule's parameter list the icon; a
// sequence hands it to the second node of its list too. Nothing when the
// list is shorter.
void desktop_set_parameter_icon(v3_rule_node* rule, std::uint8_t* icon, int n);

// The 46 icons of the fixed screen (global buttons and the like) follow
// the icon of the base application's primitive type 2 (its type node).
constexpr int v3_system_icon_count = 46;
void desktop_number_system_icons(const v3_rule_node* type2);
const std::int16_t* desktop_system_icons();
