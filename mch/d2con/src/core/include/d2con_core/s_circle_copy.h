#pragma once

// The copies of circles that the copy and mirror actions make, for those
// actions and for previews that have no action.

#include "runtime/zor_types.h"

class D2con_cir_rec;
class D2con_copy_rec;
class D2con_line_rec;
class Zor_action;
struct zor_node_rec;

// The circle moved by the vector into the world it carries to. `end` is the
// chosen field of "iscircle": with "is_circle" an arc becomes the full
// circle in its own sense. When the copy is made and the action (none for a
// preview) may take properties, the result takes its source's style and
// axes that the user left out.
void d2con_compute_circle_copycircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                     const D2con_copy_rec& vector, const zor_node_rec* end, zor_boolean& ok,
                                     bool report);
// The same for the mirror image at the endless line through the mirror
// line's ends, in the source's world; a mirror line without length fails
// (message 9 with `report`).
void d2con_compute_circle_mirrorcircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                       const D2con_line_rec& mirror, const zor_node_rec* end, zor_boolean& ok,
                                       bool report);
