// What the T32 writer asks of the viewports, answered from the current
// viewport window: its visible area in a world's coordinates and its view.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_t32_output.h"

#include "d2con_display/s_viewport_hooks.h"

#include "basic_core/o_view.h"
#include "frame/zor_viewport_window.h"

namespace {

class T32_view final : public V2uru_t32_view_interface {
public:
    bool visible_area(const world_2d_rec& world, std::array<double, 4>* area) override
    {
        const Zor_viewport_window* viewport = d2con_frame_current_viewport();
        if (viewport == nullptr || viewport->get_view_width() <= 0.0 || viewport->get_view_height() <= 0.0)
            return false;
        // The window's lower left and upper right corners.
        const double corners[2][2] = {{0.0, viewport->get_view_height()}, {viewport->get_view_width(), 0.0}};
        for (int i = 0; i < 2; ++i) {
            double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 0;
            viewport->viewport_to_world(corners[i][0], corners[i][1], &vx, &vy, &vz, &dx, &dy, &dz);
            world.view_to_intern_xy(vx, vy, &(*area)[2 * i], &(*area)[2 * i + 1]);
        }
        return true;
    }

    Zor_object* current_view() override
    {
        const Zor_viewport_window* viewport = d2con_frame_current_viewport();
        return viewport != nullptr ? viewport->get_corresponding_view() : nullptr;
    }
};

}  // namespace

void v2uru_install_t32_view()
{
    static T32_view view;
    v2uru_install_t32_view(&view, "v2uru dispatch");
}
