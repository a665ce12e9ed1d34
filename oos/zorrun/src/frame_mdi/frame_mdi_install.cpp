// What the MDI library installs in the frame: MDI children for the
// viewports of MDI shells, and the tooltips in the frame's event loops.

#include "frame_mdi/zor_mdi_shell_window.h"

#include "vp_mdi_child.h"

#include "frame/frame_hooks.h"
#include "forms/forms_events.h"
#include "forms/forms_tooltip.h"

namespace {

class Mdi_child_maker : public Frame_vp_child_interface {
public:
    std::unique_ptr<Vp_child_frame> make_child(Zor_viewport_window* window, Zor_shell_window* parent,
                                               const char* name, int x, int y, int w, int h,
                                               unsigned long frame_pixel) override
    {
        auto* shell = dynamic_cast<Zor_mdi_shell_window*>(parent);
        if (shell == nullptr || shell->base() == nullptr) {
            // Viewports of other shells keep the maker installed before.
            if (previous != nullptr)
                return previous->make_child(window, parent, name, x, y, w, h, frame_pixel);
            return Frame_vp_child_interface::make_child(window, parent, name, x, y, w, h, frame_pixel);
        }
        return std::make_unique<Vp_mdi_child>(window, shell, name, x, y, w, h, frame_pixel);
    }
    Frame_vp_child_interface* previous = nullptr;
};

} // namespace

void frame_mdi_install()
{
    static Mdi_child_maker maker;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    maker.previous = frame_install_vp_child(&maker, "frame mdi");
    for_watch_frame_events("frame mdi");
}
