#include "d2con_display/s_redraw_over.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_order.h"
#include "d2con_core/o_line.h"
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
        if (const D23bs_styletype_rec* style = line->record()->get_style())
            thickness = std::max(0.0, style->get_thickness());
    return 16.0 / pixels_per_unit + 1.0 + 3.0 * thickness;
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
    const bool boxed = d2con_view_box(object, &box);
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
