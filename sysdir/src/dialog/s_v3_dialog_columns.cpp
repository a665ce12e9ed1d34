// The rows of the menu columns and the entry a click picks.

#include "v3_dialog/v3_dialog_columns.h"

#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_input.h"
#include "v3_tables/v3_rule_node.h"

namespace {

constexpr int row_height = 50;
constexpr int hidden[2] = {69, 0};

bool shown(const v3_rule_node* n)
{
    return !v3_flag(n, hidden);
}

bool same_entry(const v3_rule_node* n, const v3_rule_node* selection)
{
    return n == selection ||
           (!n->icon && n->number == selection->number && n->application == selection->application);
}

const v3_rule_node* first_shown(const v3_rule_node* n)
{
    while (n && !shown(n))
        n = n->next2;
    return n;
}

} // namespace

V3_column_rows column_list_rows(const v3_rule_node* head, const v3_rule_node* selection)
{
    V3_column_rows out;
    for (const v3_rule_node* n = head; n; n = n->next2) {
        if (!shown(n))
            continue;
        ++out.rows;
        if (selection && out.selected_row < 0 && same_entry(n, selection))
            out.selected_row = out.rows;
    }
    return out;
}

const v3_rule_node* column_entry_at(const v3_rule_node* head, int top, int y)
{
    const v3_rule_node* found = nullptr;
    int position = top;
    for (const v3_rule_node* n = head; n; n = n->next2) {
        if (!shown(n))
            continue;
        if (found && position > y)
            break;
        found = n;
        position += row_height;
    }
    return found;
}

const v3_rule_node* column_pick_entry(V3_window& column)
{
    auto* head = static_cast<v3_rule_node*>(const_cast<void*>(column.list_head));
    bool up = false;
    if (head && desktop_is_page_key(column, up)) {
        bool end = false;
        auto* anchor = static_cast<v3_rule_node*>(const_cast<void*>(column.list_anchor));
        v3_rule_node* page = up ? desktop_previous_page(head, anchor ? anchor : head) : desktop_next_page(head, end);
        column.list_head = page;
        column.force_redraw = true;
        return first_shown(page);
    }
    return column_entry_at(head, column.y, v3_current_event().y);
}
