#pragma once

// One pick or drag in a viewport: where the pointer button went down and
// where it came up, each a point in viewport coordinates with the viewport
// window it happened in. Its record (version 1) is the four coordinates as
// 4-byte singles; the windows are not stored.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "pcl/pcl_hooks.h"

class Basic_selection_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_selection_rec);
    zor_boolean READ_WW(const void* press, const void* release) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    // One position of a script group from the cursor on: [view, x, y],
    // ["NULL", x, y], [x, y] (the current viewport) or [x, y, view]; false
    // when none can be read.
    static zor_boolean read_position(element_pointer* at, zor_viewport_coord* position);

    zor_viewport_coord press;
    zor_viewport_coord release;
};
