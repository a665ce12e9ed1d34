#pragma once

// What the text commands share: the corner points kept at the text's
// block, the height offered to the next text and the properties that a
// copy or mirror image takes from its source.

#include "dbm/dbm_defs.h"

#include <cstdint>

class Zor_action;
class Zor_object;
class V2uru_text_rec;
struct D2con_copy_request;
class D2con_line_rec;

// Refreshes the action's corner point `number` (0 at the block's bottom end,
// 1 at its top end, 2 at its bottom beginning, 3 at its top beginning):
// made on first use with the result as its parent, hidden when `hide` is
// set or the text has no height. Nothing for an action that keeps no
// corner points (action flag 0x10000).
void v2uru_text_update_corner_point(V2uru_text_rec& text, Zor_action* action, int32_t number, bool hide);
// The block point kind of a corner point.
int32_t v2uru_text_corner_kind(int32_t number);

// The height the next text command offers (display unit); 3.5 at start.
double& v2uru_default_text_height();

// Which of the text properties font, italic, mode, mir and pos a copy or
// mirror image takes from its source: set when the user gave the source,
// each exactly when the new text's own property was left open.
struct V2uru_text_takeover {
    bool font = true;
    bool italic = true;
    bool mode = true;
    bool mir = true;
    bool pos = true;
};
V2uru_text_takeover& v2uru_text_copy_take_property();

// Whether the result's own property parameter of the node was left open
// (false when the result keeps no property list).
bool v2uru_result_prop_not_given(Zor_action* action, zor_node_rec* property);

// The request of a mirror image at the endless line through the line's
// ends; not ok (without a message) for a line whose ends meet. Texts and
// symbols share it.
D2con_copy_request v2uru_mirror_request(const D2con_line_rec& line);
