// Splitting a viewport in two, placing it at fractions of the work window
// and making one between two picked points.

#include "basic_display/vp_manage.h"

#include "basic_display/s_view_links.h"
#include "manage/s_vp_common.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "frame/vp_child_frame.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
using basic_vp::module;

// The view can be shown: evaluated, valid and of a viewport type.
zor_boolean showable(Zor_object* view)
{
    // The null test has to lead, and eval() runs before valid_on() and before the view's links are
    // read, so both see the evaluated view. A failure here returns false without a message of its
    // own, unlike the missing type below.
    if (view == nullptr || !view->eval() || !view->valid_on())
        return false;
    if (basic_view_link_known(view).vptype == nullptr) {
        mes_report_error(module(), 2, 2, "No window type specified");
        return false;
    }
    return true;
}

// A viewport without a child frame has no border of its own to measure, so the general border
// width stands in for it. title_of() treats the title height the same way.
int border_of(const Zor_viewport_window* vp)
{
    return vp->get_child_frame() != nullptr ? vp->get_child_frame()->border_width() : vp_border_width;
}

int title_of(const Zor_viewport_window* vp)
{
    return vp->get_child_frame() != nullptr ? vp->get_child_frame()->title_height() : vp_title_height;
}

Basic_view* as_view(Zor_object* view)
{
    return static_cast<Basic_view*>(view);
}

struct Definition {
    Basic_geometry_pair x, y, w, h;
};

Definition definition_of(const Zor_viewport_window* vp)
{
    Definition d;
    vp->get_definition(&d.x.relative, &d.x.value, &d.y.relative, &d.y.value, &d.w.relative, &d.w.value,
                       &d.h.relative, &d.h.value);
    return d;
}

// Only the size comes from the caller; the position is the one the viewport has at the moment.
// Without a child frame nothing happens.
void resize_child(Zor_viewport_window* vp, double w, double h)
{
    if (Vp_child_frame* child = vp->get_child_frame())
        child->set_geometry(zor_round_to_int(vp->get_x()), zor_round_to_int(vp->get_y()), zor_round_to_int(w),
                            zor_round_to_int(h));
}

// The new viewport shows the view with the layers its model has now; the
// applications hear of the view it shows.
zor_boolean show_new(Zor_viewport_window* made, Zor_object* view, Zor_viewport_window** out)
{
    // A failed creation ends here, before the view is touched. Both callers have already set *out
    // to null, so it holds a viewport only after success.
    if (made == nullptr)
        return false;
    // The layers are rebuilt and the applications told before the viewport gets the view, and
    // managing it comes last, so it is not managed without contents.
    basic_view_rebuild_layers(view);
    basic_notify_visualisation(view);
    made->set_shown_object(as_view(view));
    made->manage(true);
    if (out != nullptr)
        *out = made;
    return true;
}

// The position is measured from the left edge for a vertical split and from the top edge for a
// horizontal one. The old viewport keeps the left or upper part, and the new one shows the given
// view in the rest, under the same parent and with the same overlapping setting.
zor_boolean split(bool vertical, double position, Zor_object* view, Zor_viewport_window* viewport,
                  Zor_viewport_window** out)
{
    if (out != nullptr)
        *out = nullptr;
    if (viewport == nullptr || !showable(view))
        return false;
    if (viewport->get_parent() == nullptr || viewport->get_parent()->get_width() == 0)
        return false;
    const double extent = vertical ? viewport->get_width() : viewport->get_height();
    // With at least 20 pixels the clamp below has a valid range, since 10 is then not above extent
    // - 10; std::clamp is undefined when its bounds are crossed.
    if (extent < 20) {
        mes_report_error(module(), 98, 2, "This window has become too small to perform this action");
        return false;
    }
    // Both parts get at least 10 pixels of the extent: with an extent of 200, a position of 3
    // becomes 10 and one of 195 becomes 190.
    position = std::clamp(position, 10.0, extent - 10);
    const Definition d = definition_of(viewport);
    // This is asked before the old viewport is redefined, so a refusal leaves it at its full size.
    if (basic_vp::refuse_when_full())
        return false;
    const double b = border_of(viewport), t = title_of(viewport);
    double old_w = 0, old_h = 0;
    Definition made = d;
    if (vertical) {
        // With d.w.value 400, position 150 and the viewport at x 20, the old part becomes 149
        // wide, one pixel short of the split, and the new one starts at 170 with width 250.
        old_w = position - 1;
        // The side that is not split is given with its frame: a height of 300 with border 5 and
        // title 20 becomes 330.
        old_h = d.h.value + 2 * b + t;
        made.x.value = viewport->get_x() + position;
        made.w.value = d.w.value - position;
    } else {
        old_w = d.w.value + 2 * b;
        old_h = position - 1;
        made.y.value = viewport->get_y() + position;
        made.h.value = d.h.value - position;
    }
    viewport->redefine(d.x.relative, d.x.value, d.y.relative, d.y.value, d.w.relative, old_w, d.h.relative, old_h);
    if (viewport->is_overlapping())
        resize_child(viewport, old_w, old_h);
    viewport->update_size_and_position();
    return show_new(basic_make_viewport_of_view(view, viewport->get_parent(), viewport->is_overlapping(), made.x,
                                                made.y, made.w, made.h),
                    view, out);
}
}  // namespace

zor_boolean basic_split_viewport_vertical(double position, Zor_object* view, Zor_viewport_window* viewport,
                                          Zor_viewport_window** out)
{
    return split(true, position, view, viewport, out);
}

zor_boolean basic_split_viewport_horizontal(double position, Zor_object* view, Zor_viewport_window* viewport,
                                            Zor_viewport_window** out)
{
    return split(false, position, view, viewport, out);
}

// The four values are fractions of the parent window, so 0.5 is half of it, and they are stored as
// relative. A child frame is also moved at once, in pixels of its clip area.
void basic_redefine_viewport_propor(Zor_viewport_window* viewport, double left, double top, double width,
                                    double height)
{
    if (viewport == nullptr)
        return;
    viewport->redefine(true, left, true, top, true, width, true, height);
    if (Vp_child_frame* child = viewport->get_child_frame()) {
        double cw = 0, ch = 0;
        child->clip_size(&cw, &ch);
        const double b = child->border_width();
        // With a clip area 800 wide, left 0.5, width 0.5 and border 6, the frame goes to x 400 and
        // becomes 397 wide, half a border less than its share.
        child->set_geometry(zor_round_to_int(left * cw), zor_round_to_int(top * ch),
                            zor_round_to_int(width * cw - b / 2), zor_round_to_int(height * ch - b / 2));
    }
    viewport->set_overlapping(true);
    win_process_pending_events();
}

// Each point is given in the coordinates of its own viewport. They become opposite corners of the
// new viewport and may come in either order.
zor_boolean basic_create_viewport_between(double x1, double y1, Zor_viewport_window* first, double x2, double y2,
                                          Zor_viewport_window* second, Zor_object* view, Zor_viewport_window** out)
{
    if (out != nullptr)
        *out = nullptr;
    if (first == nullptr || second == nullptr || !showable(view))
        return false;
    Zor_shell_window* parent = first->get_parent();
    // Adding the viewport positions gives comparable points only when both viewports lie in the
    // same parent.
    if (parent == nullptr || zor_round_to_int(parent->get_height()) == 0 || zor_round_to_int(parent->get_width()) == 0 ||
        second->get_parent() != parent)
        return false;
    double ax = first->get_x() + x1, ay = first->get_y() + y1;
    double bx = second->get_x() + x2, by = second->get_y() + y2;
    // Points in the same pixel column or row span no rectangle. The comparison is on rounded
    // values, so 10.2 and 10.4 count as equal.
    if (zor_round_to_int(ax) == zor_round_to_int(bx) || zor_round_to_int(ay) == zor_round_to_int(by))
        return false;
    if (ax > bx)
        std::swap(ax, bx);
    if (ay > by)
        std::swap(ay, by);
    bx = std::max(bx, ax + 10);
    by = std::max(by, ay + 10);
    const double b = border_of(first), t = title_of(first);
    // The frame is taken off so that it fits between the points: with corners 100,50 and 300,250,
    // border 5 and title 20, the inside is 189 wide and 169 high.
    const double w = bx - ax - 2 * b - 1, h = by - ay - 2 * b - t - 1;
    if (basic_vp::refuse_when_full())
        return false;
    return show_new(basic_make_viewport_of_view(view, parent, true, {false, ax}, {false, ay}, {false, w}, {false, h}),
                    view, out);
}
