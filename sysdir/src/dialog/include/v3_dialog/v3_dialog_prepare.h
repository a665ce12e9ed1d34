#pragma once

// Synthetic input the applications post to a dialog level, and the status
// window's scroll position.

#include "v3_screen/v3_windows.h"

#include <cstdint>

struct v3_rule_node;

// Posts an unconsumed click on the window at x + 1 and a y by way:
// 0 the window's top + 1; 1 the middle of its highlighted row; 2 (column 3
// only) the row of `next`, the node an element expects next; 3 (column 3
// only) the row of the first repetition shown. Column 3's rows are those
// of the rule in its list_head; row r lies at top + 50 r - 49. Ways 2 and
// 3 on another window or without a row mark the event consumed instead.
// Answers the y for ways 0 to 3, else the way.
int dialog_prepare_input(const V3_window& window, int way, const v3_rule_node* next = nullptr);

// The status window's first shown character (from 1) after a key: Begin 1,
// End the text length - 15 (at least 1), Left 4 back from above 4, Right
// 4 on from at most 252; other keys keep it.
int dialog_status_position(int position, std::uint32_t key, int text_length);
