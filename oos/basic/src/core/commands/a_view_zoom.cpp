// Zooming into and out of a dragged rectangle, panning by a dragged
// distance and rotating 3D viewports. Zoom and pan keep the view as it was
// on the viewport's undo stack; rotations do not.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_viewing.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_actions_viewing.h"

#include "dbm/zor_action.h"
#include "runtime/mes.h"

#include <cmath>

using namespace basic_cmd;

namespace {
// Turns dragged rectangles, dragged distances and angles into calls on the view interface. Both
// zoom commands run through zoom() and differ only in a flag, and the four rotation commands run
// through rotate(), which takes one angle per axis. Zoom and pan change only 2D viewports and
// merely redraw others, while rotation refuses a viewport that is not 3D. Angles arrive in degrees
// and are converted with the constant below.
constexpr double degrees = 3.141592653589793 / 180;

void zoom(Zor_action* action, zor_node_rec& rect_node, bool in, zor_boolean& ok)
{
    if (basic_action_handled_by_application(action))
        return;
    const auto* rect = value_of<Basic_selection_rec>(action, rect_node);
    if (!ok)
        return;
    // Press and release coordinates are subtracted from each other, which makes sense only within
    // one viewport.
    if (rect == nullptr || rect->press.viewport != rect->release.viewport) {
        ok = false;
        return;
    }
    // A width of zero would make the factor for zooming in divide by zero. The height needs no
    // such test, as it is derived from the width.
    if (rect->release.x == rect->press.x) {
        mes_report_error(application(), 11, MES_WARNING, "This box is too small");
        ok = false;
        return;
    }
    Zor_viewport_window* viewport = basic_press_viewport(rect);
    Basic_view_ui_interface& ui = basic_view_ui();
    double w = 0, h = 0;
    // The width is a divisor below, so a viewport without a usable size is only redrawn and ok is
    // left as it is.
    if (!ui.size(viewport, &w, &h) || w <= 0) {
        ui.redraw(viewport);
        return;
    }
    // Only the width counts: the height follows the viewport's proportions.
    const double px = rect->press.x, py = rect->press.y;
    const double dx = std::fabs(rect->release.x - px);
    // In an 800 by 600 viewport, a drag from (100,100) to (300,180) has dx 200 and so n 150; ry
    // becomes 250, not 180, and the centre (200,175). The sign of the vertical drag decides on
    // which side of the press point the height is laid.
    const double n = std::trunc(dx * h / w);
    const double rx = rect->release.x, ry = rect->release.y >= py ? py + n : py - n;
    // With w 800 and dx 200, zooming in scales by 4 and zooming out by 0.25.
    const double factor = in ? w / dx : dx / w;
    const double centre_x = (px + rx) / 2, centre_y = (py + ry) / 2;
    // Zooming in brings the rectangle's centre to the middle of the viewport; zooming out brings
    // the middle to the rectangle's centre, so that the old picture shrinks into the rectangle.
    const double anchor_x = in ? centre_x : w / 2, anchor_y = in ? centre_y : h / 2;
    const double target_x = in ? w / 2 : centre_x, target_y = in ? h / 2 : centre_y;
    double anchor[3] = {};
    // The world point under the anchor has to be taken before the zoom, because afterwards the
    // same viewport position stands for another world point.
    ui.viewport_to_world(viewport, anchor_x, anchor_y, anchor);
    const bool plane = ui.is_2d(viewport);
    if (plane) {
        basic_view_undo_push(viewport);
        ui.zoom(viewport, factor);
        double at_x = 0, at_y = 0;
        ui.world_to_viewport(viewport, anchor, &at_x, &at_y);
        // Moves the anchor from where the zoom left it to its target. The y difference is
        // reversed, as in view_pan: from (250,180) to (400,300) the pan is (150,-120).
        ui.pan(viewport, target_x - at_x, at_y - target_y);
    }
    ui.redraw(viewport);
}

void rotate(Zor_action* action, zor_node_rec& vp_node, double a, double b, double c, zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_viewport_window* viewport = basic_press_viewport(value_of<Basic_selection_rec>(action, vp_node));
    Basic_view_ui_interface& ui = basic_view_ui();
    if (!ui.is_3d(viewport)) {
        mes_report_error(application(), 8, MES_WARNING, "This window may not be rotated");
        ok = false;
        return;
    }
    // An entered angle of 90 is passed on as about 1.5708.
    ui.rotate(viewport, a * degrees, b * degrees, c * degrees);
    ui.redraw(viewport);
}

double angle_of(const Zor_action* action, zor_node_rec& node)
{
    const auto* value = value_of<Basic_dreal>(action, node);
    // A missing value counts as 0, which means no turn about that axis.
    return value != nullptr ? value->data : 0.0;
}
}  // namespace

void Basic_view_zoom_in::EXECUTE(zor_boolean& ok)
{
    zoom(this, n_basic_view_zoom_in_rect, true, ok);
}

void Basic_view_zoom_out::EXECUTE(zor_boolean& ok)
{
    zoom(this, n_basic_view_zoom_out_rect, false, ok);
}

void Basic_view_pan::EXECUTE(zor_boolean& ok)
{
    const auto* dist = value_of<Basic_selection_rec>(this, n_basic_view_pan_dist);
    if (basic_action_handled_by_application(this) || !ok)
        return;
    if (dist == nullptr || dist->press.viewport != dist->release.viewport) {
        ok = false;
        return;
    }
    Zor_viewport_window* viewport = basic_press_viewport(dist);
    Basic_view_ui_interface& ui = basic_view_ui();
    if (ui.is_2d(viewport)) {
        // Has to come before the pan, or undo would bring back the moved view.
        basic_view_undo_push(viewport);
        // The content follows the pointer.
        ui.pan(viewport, dist->release.x - dist->press.x, dist->press.y - dist->release.y);
    }
    ui.redraw(viewport);
}

void Basic_view_rotate::EXECUTE(zor_boolean& ok)
{
    rotate(this, n_basic_view_rotate_vp, angle_of(this, n_basic_view_rotate_wx), angle_of(this, n_basic_view_rotate_wy),
           angle_of(this, n_basic_view_rotate_wz), ok);
}

void Basic_view_rotx::EXECUTE(zor_boolean& ok)
{
    // The single-axis commands pass 0 for the other two axes; the position of the angle selects
    // the axis.
    rotate(this, n_basic_view_rotx_vp, angle_of(this, n_basic_view_rotx_angle), 0, 0, ok);
}

void Basic_view_roty::EXECUTE(zor_boolean& ok)
{
    rotate(this, n_basic_view_roty_vp, 0, angle_of(this, n_basic_view_roty_angle), 0, ok);
}

void Basic_view_rotz::EXECUTE(zor_boolean& ok)
{
    rotate(this, n_basic_view_rotz_vp, 0, 0, angle_of(this, n_basic_view_rotz_angle), ok);
}
