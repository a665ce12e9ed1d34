#include "d2con_display/s_redraw_over.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_shown_place.h"
#include "d2con_display/s_order.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "dbm/zor_basket.h"
#include "dialog/dia_show.h"
#include "dbm/zor_object.h"
#include "grs_screen/grs_screen.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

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
    std::array<GC, 9> pens() const
    {
        return {vp_->get_cursor_gc(),     vp_->get_erase_gc(),      vp_->get_highlight_gc(),
                vp_->get_priority_gc_1(), vp_->get_priority_gc_2(), vp_->get_priority_gc_3(),
                vp_->get_normal_gc(),     vp_->get_copy_gc(),       vp_->get_gc()};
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

// The places erased in a viewport while a group of changes is open there,
// drawn again together at its end: each erased one at its erase would
// draw again the neighbours the group erases next, and would find the
// order made anew for the first place only.
struct Held_place {
    D2con_index_box box;
    bool clear = false; // an object that no longer evaluates: cleared first
};
struct Held_repairs {
    Zor_viewport_window* viewport = nullptr;
    void* reason = nullptr;
    std::vector<Held_place> places;
};
std::vector<Held_repairs> held;

Held_repairs* held_for(Zor_viewport_window* viewport)
{
    for (Held_repairs& h : held)
        if (h.viewport == viewport)
            return &h;
    return nullptr;
}

// The objects the order gives for the box drawn again in the redraw's
// order (a highlighted one after the plain ones), `object` as `marked`
// says or, when gone, not at all (its state may still say it is shown);
// what a redraw draws over them after them.
void draw_again(D2con_d2_viewport* vp, Zor_basket_rec* basket, const D2con_index_box* box, bool clear,
                Zor_object* object, bool marked, bool gone, void** data)
{
    std::vector<D2con_draw_item> items = vp->display_list().marked_base_order(vp, basket, box);
    if (gone && object != nullptr)
        std::erase_if(items, [object](const D2con_draw_item& i) { return i.object == object; });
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
    // is touched. A redraw draws the dialog's shown parameters over the
    // objects, and the grid over both.
    if (box != nullptr && vp->get_x_display() != nullptr) {
        const XRectangle r = window_rectangle(vp, *box);
        const Clipped_pens clipped(vp, r);
        if (clear)
            XClearArea(vp->get_x_display(), vp->get_x_window(), r.x, r.y, r.width, r.height, False);
        draw();
        dia_redraw_plain_show_pars(vp);
        d2con_draw_grid_within(vp, r.x, r.y, r.width, r.height);
    } else {
        draw();
        if (grs_rec* driver = vp->output().driver)
            driver->flush_lines();
        dia_redraw_plain_show_pars(vp);
        d2con_draw_grid(vp, false);
    }
}

// The objects around the place drawn again in the redraw's order, the
// one the place is of as `marked` says or, when gone, not at all; then
// the grid, which a redraw draws over the objects.
void redraw_place(Zor_object* object, bool marked, bool gone, Zor_viewport_window* viewport, void** data)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (object == nullptr || vp == nullptr || vp->redrawing() || vp->plotting() || !vp->can_draw())
        return;
    Zor_object* user = vp->get_user();
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    if (basket == nullptr)
        return;
    D2con_index_box box;
    D2con_place place = d2con_shown_place(object, vp, &box);
    // An object that no longer evaluates erases nothing: its drawing stays
    // where its last values put it, and that place is cleared.
    bool clear = false;
    if (gone && place == D2con_place::anywhere && !object->is_evaluated_stable()) {
        place = d2con_shown_place(object, vp, &box, false);
        clear = place == D2con_place::boxed;
    }
    // An erased object of no known place is left as the erase left it:
    // a whole redraw for each of many objects going costs too much.
    if (place == D2con_place::nothing)
        return;
    if (Held_repairs* h = gone && place == D2con_place::boxed ? held_for(viewport) : nullptr) {
        if (h->places.empty())
            h->reason = data != nullptr ? *data : nullptr;
        h->places.push_back({box, clear});
        return;
    }
    // Nor is one whose going finds the viewport's order out of date once
    // more since the last draw: the order made anew for each of many
    // objects deleted costs too much. A model object's erase has put the
    // picture behind already; a command's live result puts it behind here,
    // so that the display's update repairs what its erase took off.
    if (gone && (place == D2con_place::anywhere || !vp->display_list().order_for_erase(vp, basket))) {
        if (object->get_flag(flag_temporary))
            vp->note_picture_behind();
        return;
    }
    // Without a box it may reach anywhere.
    draw_again(vp, basket, place == D2con_place::boxed ? &box : nullptr, clear, object, marked, gone, data);
}

// The cursor's helpers drawn once more, their lines sent before and after
// so that none waits in the driver across the erase.
void toggle_cursor_shows(Zor_viewport_window* viewport)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp == nullptr || vp->redrawing() || vp->plotting() || !vp->can_draw())
        return;
    grs_rec* driver = vp->output().driver;
    if (driver != nullptr)
        driver->flush_lines();
    dia_toggle_cursor_show_pars(vp);
    if (driver != nullptr)
        driver->flush_lines();
}

}  // namespace

void d2con_redraw_over(Zor_object* object, bool marked, Zor_viewport_window* viewport, void** data)
{
    redraw_place(object, marked, false, viewport, data);
}

void d2con_redraw_after_erase(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    redraw_place(object, false, true, viewport, data);
}

void d2con_hold_repairs(Zor_viewport_window* viewport)
{
    if (viewport != nullptr && held_for(viewport) == nullptr)
        held.push_back({viewport, nullptr, {}});
}

void d2con_repair_held(Zor_viewport_window* viewport)
{
    Held_repairs* found = held_for(viewport);
    if (found == nullptr)
        return;
    const Held_repairs h = std::move(*found);
    held.erase(held.begin() + (found - held.data()));
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (h.places.empty() || vp == nullptr || vp->redrawing() || vp->plotting() || !vp->can_draw())
        return;
    Zor_object* user = vp->get_user();
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    if (basket == nullptr)
        return;
    // Once a group the order may be made anew: the group changed the
    // model since the last draw, and its places are drawn again together.
    if (!vp->display_list().order_for_repairs()) {
        vp->note_picture_behind();
        return;
    }
    void* reason = h.reason;
    const D2con_cursor_shows_off cursor_shows(viewport);
    // Places that cover most of what lies round them go as one; places
    // far apart one by one, so that what lies between is left alone.
    D2con_index_box all = h.places.front().box;
    double covered = 0;
    bool clear = false;
    for (const Held_place& p : h.places) {
        all = {std::min(all.lo_x, p.box.lo_x), std::min(all.lo_y, p.box.lo_y), std::max(all.hi_x, p.box.hi_x),
               std::max(all.hi_y, p.box.hi_y)};
        covered += (p.box.hi_x - p.box.lo_x) * (p.box.hi_y - p.box.lo_y);
        clear = clear || p.clear;
    }
    if (!clear && (all.hi_x - all.lo_x) * (all.hi_y - all.lo_y) <= 4 * covered) {
        draw_again(vp, basket, &all, false, nullptr, false, true, &reason);
        return;
    }
    for (const Held_place& p : h.places)
        draw_again(vp, basket, &p.box, p.clear, nullptr, false, true, &reason);
}

D2con_cursor_shows_off::D2con_cursor_shows_off(Zor_viewport_window* viewport) : viewport_(viewport)
{
    toggle_cursor_shows(viewport_);
}

D2con_cursor_shows_off::~D2con_cursor_shows_off() { toggle_cursor_shows(viewport_); }
