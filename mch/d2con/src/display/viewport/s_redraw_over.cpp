#include "d2con_display/s_redraw_over.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_order.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "grs_screen/grs_screen.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// How far beyond its box (view units) the highlighted drawing of the
// object reaches, and what a redraw draws near it: the direction arrow of
// a highlighted line, a thick pen, the dots of points on its ends.
double reach_of(Zor_object* object, double pixels_per_unit)
{
    double thickness = 0;
    if (const auto* line = dynamic_cast<D2con_line*>(object))
        thickness = std::max(0.0, line->record()->get_style()->get_thickness());
    else if (const auto* circle = dynamic_cast<D2con_circle*>(object))
        thickness = std::max(0.0, circle->record()->get_style()->get_thickness());
    return 16.0 / pixels_per_unit + 1.0 + 3.0 * thickness;
}

// The box in view coordinates of what the object shows: a limited line's
// or a point's (d2con_view_box), a circle's with its axes; false for
// anything else, which may reach anywhere.
bool place_of(Zor_object* object, D2con_index_box* box)
{
    if (d2con_view_box(object, box))
        return true;
    auto* circle = dynamic_cast<D2con_circle*>(object);
    if (circle == nullptr || !circle->is_evaluated_stable())
        return false;
    const world_2d_rec* world = d2con_world_record_of(circle->record()->world);
    GDGVector corners[2];
    if (world == nullptr || !circle->handle_node_event(&n_d2con_line_rec_box, corners))
        return false;
    bool first = true;
    for (const auto& [x, y] : {std::pair{corners[0].x, corners[0].y}, {corners[1].x, corners[0].y},
                               {corners[0].x, corners[1].y}, {corners[1].x, corners[1].y}}) {
        double vx = 0, vy = 0;
        world->intern_to_view_xy(x, y, &vx, &vy);
        if (!std::isfinite(vx) || !std::isfinite(vy))
            return false;
        *box = first ? D2con_index_box{vx, vy, vx, vy}
                     : D2con_index_box{std::min(box->lo_x, vx), std::min(box->lo_y, vy), std::max(box->hi_x, vx),
                                       std::max(box->hi_y, vy)};
        first = false;
    }
    // The axes reach beyond the circle by the overshoot.
    const double overshoot = std::max(0.0, d2con_hook_midline_overshoot());
    *box = {box->lo_x - overshoot, box->lo_y - overshoot, box->hi_x + overshoot, box->hi_y + overshoot};
    return true;
}

// The viewport's pens draw only inside a window rectangle while it lasts;
// the lines the driver holds back go out first, so that each is drawn
// under the clip it was drawn with.
class Clipped_pens {
public:
    Clipped_pens(D2con_d2_viewport* vp, const XRectangle& r) : vp_(vp)
    {
        send_lines();
        XRectangle rect = r;
        for (GC gc : pens())
            if (gc != nullptr)
                XSetClipRectangles(vp_->get_x_display(), gc, 0, 0, &rect, 1, Unsorted);
    }
    ~Clipped_pens()
    {
        send_lines();
        for (GC gc : pens())
            if (gc != nullptr)
                XSetClipMask(vp_->get_x_display(), gc, None);
    }
    Clipped_pens(const Clipped_pens&) = delete;
    Clipped_pens& operator=(const Clipped_pens&) = delete;

private:
    std::array<GC, 8> pens() const
    {
        return {vp_->get_cursor_gc(),     vp_->get_erase_gc(),      vp_->get_highlight_gc(),
                vp_->get_priority_gc_1(), vp_->get_priority_gc_2(), vp_->get_priority_gc_3(),
                vp_->get_normal_gc(),     vp_->get_copy_gc()};
    }
    void send_lines()
    {
        if (grs_rec* driver = vp_->output().driver)
            driver->flush_lines();
    }
    D2con_d2_viewport* vp_;
};

// The window rectangle round a box of view coordinates.
XRectangle window_rectangle(D2con_d2_viewport* vp, const D2con_index_box& b)
{
    double lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
    bool first = true;
    for (const auto& [x, y] : {std::pair{b.lo_x, b.lo_y}, {b.hi_x, b.lo_y}, {b.lo_x, b.hi_y}, {b.hi_x, b.hi_y}}) {
        double wx = 0, wy = 0;
        vp->world_to_viewport(x, y, 0.0, &wx, &wy);
        lo_x = first ? wx : std::min(lo_x, wx);
        lo_y = first ? wy : std::min(lo_y, wy);
        hi_x = first ? wx : std::max(hi_x, wx);
        hi_y = first ? wy : std::max(hi_y, wy);
        first = false;
    }
    auto clamp = [](double v) { return std::clamp(v, -30000.0, 30000.0); };
    lo_x = clamp(std::floor(lo_x) - 1);
    lo_y = clamp(std::floor(lo_y) - 1);
    hi_x = clamp(std::ceil(hi_x) + 1);
    hi_y = clamp(std::ceil(hi_y) + 1);
    XRectangle r;
    r.x = static_cast<short>(lo_x);
    r.y = static_cast<short>(lo_y);
    r.width = static_cast<unsigned short>(std::min(hi_x - lo_x + 1, 60000.0));
    r.height = static_cast<unsigned short>(std::min(hi_y - lo_y + 1, 60000.0));
    return r;
}

}  // namespace

void d2con_redraw_over(Zor_object* object, bool marked, Zor_viewport_window* viewport, void** data)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (object == nullptr || vp == nullptr || vp->redrawing() || vp->plotting() || !vp->can_draw())
        return;
    Zor_object* user = vp->get_user();
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    const double pixels_per_unit = d2con_pixel_scale(vp);
    if (basket == nullptr || !(pixels_per_unit > 0))
        return;
    D2con_index_box box;
    const bool boxed = place_of(object, &box);
    if (boxed) {
        const double r = reach_of(object, pixels_per_unit);
        box = {box.lo_x - r, box.lo_y - r, box.hi_x + r, box.hi_y + r};
    }
    // Without a box it may reach anywhere.
    std::vector<D2con_draw_item> items = vp->display_list().marked_base_order(vp, basket, boxed ? &box : nullptr);
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    for (D2con_draw_item& item : items)
        if (item.object == object)
            item.highlighted = marked;
    if (!descending)
        std::stable_partition(items.begin(), items.end(), [](const D2con_draw_item& i) { return !i.highlighted; });
    auto draw = [&] {
        for (const D2con_draw_item& item : items)
            if (d2con_drawable_in(item.object, vp))
                basic_draw_direct(item.object, item.highlighted, false, vp, data);
    };
    // What is drawn again reaches beyond the place as well: only the place
    // is touched.
    if (boxed && vp->get_x_display() != nullptr) {
        const Clipped_pens clipped(vp, window_rectangle(vp, box));
        draw();
    } else {
        draw();
        if (grs_rec* driver = vp->output().driver)
            driver->flush_lines();
    }
}
