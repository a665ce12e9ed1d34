#pragma once

// A 2D viewport on a Motif drawing area made by the caller rather than by
// the frame's window building: the view, the size and the graphics set as
// the frame sets them when it opens one.

#include "d2con_display/o_d2_viewport.h"

#include "basic_core/o_view.h"
#include "d2con_schema/d2con_nodes_viewports.h"

#include <X11/Intrinsic.h>

class D2_window_viewport : public D2con_d2_viewport {
public:
    explicit D2_window_viewport(int side)
        : D2con_d2_viewport(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, side, false, side),
          side_(side)
    {
    }
    ~D2_window_viewport() override
    {
        // The frame frees the viewport's GC with the window widget it made;
        // this viewport has none.
        if (widget == nullptr && gc != nullptr && x_display != nullptr)
            XFreeGC(x_display, gc);
        gc = nullptr;
    }
    bool attach(Widget area, Basic_view* view)
    {
        drawing_widget = area;
        view_width = view_height = side_;
        corresponding_view = view;
        if (update_x_window() == nullptr)
            return false;
        state |= state_init_graphic_ok;
        return true;
    }
    void redraw_now() { redraw_contents(); }
    // Managed as a frame's window is once shown, so that the strategy
    // draws state changes (highlights) into it; off, only redraws draw.
    void act_as_managed(bool on) { managed_ = on; }
    zor_boolean is_managed() const override
    {
        return managed_ && drawing_widget != nullptr && XtIsManaged(drawing_widget);
    }

private:
    int side_;
    bool managed_ = false;
};
