// The point of one click (see s_sketch_click.h): a one-position input of
// its own, fresh for the click, with the sketch properties in force.

#include "d2con_display/s_sketch_click.h"

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sketch_drawn.h"
#include "d2con_display/s_sketch_viewports.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_settings.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

#include <cmath>

namespace {

// The capture radius of a click, in pixels.
constexpr double capture_pixels = 10.0;

}  // namespace

Zor_object* ske_point_at_click(Zor_viewport_window* viewport, double px, double py)
{
    if (!sketch_is_sketch_viewport(viewport) || !viewport->is_a("D2con_d2_viewport") ||
        !dwi_active_model_in_viewport(viewport))
        return nullptr;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(px, py, &x, &y, &z, &dx, &dy, &dz);
    ske_view_pickables pickables;
    pickables.set_viewport(viewport);
    pickables.collect(dbm_get_active_basket(), ske_settings_of(d2con_sketch_props()), false);
    ske_1pos_client_data input(&pickables);
    input.start(std::fabs(viewport->viewport_to_world_length_x(capture_pixels)));
    input.set_result_owner(nullptr);
    input.set_draw_pass(true);
    input.set_position(x, y);
    input.query_round();
    bool made = false;
    Zor_object* point = input.create(made);
    if (!made || zor_record_of<D2con_point>(point) == nullptr)
        return nullptr;
    // What the click made is the parameter's now.
    input.confirm_result();
    point->eval();
    // A point the click landed on is drawn already.
    if (input.result_action() != nullptr)
        ske_draw_made(point);
    return point;
}
