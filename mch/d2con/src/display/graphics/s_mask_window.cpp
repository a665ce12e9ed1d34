// A viewport window for the masks of a clip run (see s_mask_window.h).

#include "d2con_display/s_mask_window.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_values/s_world_2d_rec.h"

#include "frame/zor_viewport_window.h"

void d2con_viewport_mask_window::screen_to_view(double sx, double sy, double* vx, double* vy) const
{
    // The viewport gives a point and a direction; only the point's x and y are kept.
    double z = 0, dx = 0, dy = 0, dz = 0;
    viewport_->viewport_to_world(sx, sy, vx, vy, &z, &dx, &dy, &dz);
}

void d2con_viewport_mask_window::view_to_screen(double vx, double vy, double* sx, double* sy) const
{
    viewport_->world_to_viewport(vx, vy, 0, sx, sy);
}

double d2con_viewport_mask_window::screen_length_to_view(double length) const
{
    return viewport_->viewport_to_world_length_x(length);
}

// Adds the window's rectangle to the active clip run as two opposite corners in the coordinates of
// the run's world, or of a default world record when the run has none. Without an active run or a
// viewport it does nothing.
void d2con_clip_add_viewport_window(const Zor_viewport_window* viewport, grs_rec* driver)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    if (!m.is_active() || viewport == nullptr)
        return;
    double scale = driver != nullptr ? driver->get_device_scale() : 1.0;
    // The negated test also catches NaN, which a plain comparison with zero would let through.
    if (!(scale > 0.0))
        scale = 1.0;
    const d2con_viewport_mask_window window(viewport, driver);
    static const world_2d_rec plain;
    const world_2d_rec* target = d2con_world_record_of(m.get_world());
    GDGVector corner[2];
    // The view size is divided by the device scale: a width of 800 at scale 2 ends at 400.
    const double sx[2] = {0.0, viewport->get_view_width() / scale};
    const double sy[2] = {0.0, viewport->get_view_height() / scale};
    for (int i = 0; i < 2; ++i) {
        window.screen_to_view(sx[i], sy[i], &corner[i].x, &corner[i].y);
        (target != nullptr ? *target : plain).view_to_intern(&corner[i]);
    }
    m.add_window_area(corner[0], corner[1]);
}
