#pragma once

// A 2D viewport without a window, as a batch program or a test has one:
// showing the view's model in a drawing area of width x height pixels,
// `pixels` pixels a unit, the model's origin at the lower left corner.

#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "d2con_schema/d2con_nodes_viewports.h"

class D2_offscreen_viewport : public D2con_d2_viewport {
public:
    D2_offscreen_viewport(Basic_view* view, int width, int height, double pixels)
        : D2con_d2_viewport(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, width, false,
                            height)
    {
        corresponding_view = view;
        set_view_size(width, height);
        set_view({0, 0, 1}, {0, 0, 0}, {0, height / pixels, 0}, {width / pixels, 0, 0});
    }
};
