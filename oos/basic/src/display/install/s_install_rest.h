#pragma once

// The basic module's viewport services installed into the frame at start-up.

#include "basic_image_x/bim_ximage.h"
#include "frame_mdi/zor_mdi_shell_window.h"

class Basic_mdi_rebuild : public Frame_mdi_rebuild_interface {
public:
    void rebuild_viewport(Zor_viewport_window* window) override;
};

// A viewport's visibility as its drawing area's last VisibilityNotify gave
// it.
class Basic_image_viewports : public Bim_viewport_interface {
public:
    int visibility(const Zor_viewport_window* viewport) override;
};

// The module's viewports report their visibility from their creation on.
void basic_follow_visibility(Zor_viewport_window* viewport);
