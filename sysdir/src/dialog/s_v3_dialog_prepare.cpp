// Synthetic clicks for the dialog levels and the status window's scrolling.

#include "v3_dialog/v3_dialog_prepare.h"

#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_field.h"
#include "v3_screen/v3_input.h"
#include "v3_tables/v3_rule_node.h"


#include <algorithm>

namespace {

constexpr int row_height = 50;
constexpr int no_row = 0xFFFF;

int row_top(const V3_window& w, int row)
{
    // With w.y at 100, row 1 gives 101 and row 2 gives 151.
    return w.y + row_height * row - 49;
}

// The smallest opening row of a repetition under `list` (nested lists
// included); no_row when none is shown.
int first_repetition_row(const v3_rule_node* shown, const v3_rule_node* list, int depth)
{
    int best = no_row;
    // Bounds the descent through nested lists. A branch cut here yields no_row, which loses
    // against a real row in std::min.
    if (depth > 64)
        return best;
    for (const v3_rule_node* n = list; n; n = n->next2) {
        if (n->kind == v3_kind_repetition)
            best = std::min(best, desktop_rule_row_of(shown, n, true));
        best = std::min(best, first_repetition_row(shown, v3_first_child(n), depth + 1));
    }
    return best;
}

} // namespace

// Rewrites the shared current event into a click in the window and returns its y, so whatever
// event was there before is lost.
int dialog_prepare_input(const V3_window& window, int way, const v3_rule_node* next)
{
    V3_current_event& e = v3_current_event();
    e.window_class = window.window_class;
    e.consumed = false;
    e.key = 0;
    e.x = window.x + 1;
    switch (way) {
    case 0:
        e.y = window.y + 1;
        return e.y;
    case 1:
        // Aims at the middle of the highlighted row: with window.y at 100 and row 2 this is 151 +
        // 25 - 1 = 175.
        e.y = row_top(window, window.highlighted_row) + row_height / 2 - 1;
        return e.y;
    case 2:
    case 3: {
        const auto* shown = static_cast<const v3_rule_node*>(window.list_head);
        int row = no_row;
        if (window.window_class == (v3_wc::column1 << 2) && shown)
            row = way == 2 ? (next ? desktop_rule_row_of(shown, next, true) : no_row)
                           : first_repetition_row(shown, shown, 0);
        if (row == no_row) {
            // Without a row to click the event is marked as used up, and y stays as the previous
            // event left it.
            e.consumed = true;
            return e.y;
        }
        e.y = row_top(window, row);
        return e.y;
    }
    default:
        return way;
    }
}

// Steps of 4 that stop near the limits: left takes 5 to 1 but leaves 4, right takes 252 to 256 but
// leaves 253. The end key gives 25 for a text of 40 characters and 1 for one of 10.
int dialog_status_position(int position, std::uint32_t key, int text_length)
{
    switch (key) {
    case v3_key::begin:
        return 1;
    case v3_key::end:
        return std::max(text_length - 15, 1);
    case v3_key::left:
        return position > 4 ? position - 4 : position;
    case v3_key::right:
        return position <= 252 ? position + 4 : position;
    default:
        return position;
    }
}
