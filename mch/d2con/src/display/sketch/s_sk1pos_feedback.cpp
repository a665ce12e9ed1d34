// The feedback of one sketched position: a cross on the element under the
// cursor (with a plus where it snaps on a characteristic point), else the
// dashed reference lines to the points whose x or y the cursor takes, with
// short ticks at the cursor, or the dashed line from the reference point.
// Drawn with exclusive-or: the second call at the same state removes it.

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk1pos_draw.h"

#include "d2con_core/o_point.h"

#include "dbm/zor_keyed_record.h"

#include <X11/Xlib.h>

#include "grs_screen/grs_screen.h"

namespace {

// Works in two stages: ske_1pos_feedback_figure turns the state of the position into solid and
// dashed segments and marks in pixels, and ske_draw_feedback_figure paints such a figure with X11.
// Positions go from view coordinates through the to_pixel callback into 16-bit pixels. Because the
// figure is plain data, the same one can be passed again to erase it, even after the pointer has
// moved on.
constexpr int cross = 10;
constexpr int tick = 5;
constexpr int mark = 4;

struct Pixel {
    int16_t x = 0, y = 0;
};

// X11 drawing requests carry 16-bit coordinates, so the callback's doubles are narrowed here once
// for all later arithmetic.
Pixel pixel_of(ske_view_to_pixel_fn to_pixel, const void* context, double x, double y)
{
    double px = 0, py = 0;
    to_pixel(context, x, y, &px, &py);
    Pixel p;
    sketch_to_short_coord(px, &p.x);
    sketch_to_short_coord(py, &p.y);
    return p;
}

// Narrows again, because adding an arm can leave the 16-bit range: 32765 + 10 is 32775, above the
// limit of 32767.
ske_feedback_segment segment(int x1, int y1, int x2, int y2)
{
    int16_t a = 0, b = 0, c = 0, d = 0;
    sketch_to_short_coord(x1, &a);
    sketch_to_short_coord(y1, &b);
    sketch_to_short_coord(x2, &c);
    sketch_to_short_coord(y2, &d);
    return {a, b, c, d};
}

}  // namespace

ske_feedback_figure ske_1pos_feedback_figure(ske_1pos_client_data& data, ske_view_to_pixel_fn to_pixel,
                                             const void* context)
{
    ske_feedback_figure f;
    if (!data.in_range().empty()) {
        // Where a click would put the point.
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double x = 0, y = 0;
        ske_proposal proposal;
        const ske_1pos_obj_in_range_rec& first = data.in_range().front();
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(first.object)) {
            ske_world_to_view(p->world, p->x, p->y, &x, &y);
        } else if (!data.snap_on_object(&e1, &e2, &x, &y, &proposal)) {
            // Without a usable position on the element the cross stays at the pointer.
            x = data.x();
            y = data.y();
        }
        const Pixel c = pixel_of(to_pixel, context, x, y);
        f.solid.push_back(segment(c.x - cross, c.y + cross, c.x + cross, c.y - cross));
        f.solid.push_back(segment(c.x + cross, c.y + cross, c.x - cross, c.y - cross));
        // Read after snap_on_object, which may just have changed the flag.
        if (data.in_range().front().snapped) {
            f.solid.push_back(segment(c.x, c.y - cross, c.x, c.y + cross));
            f.solid.push_back(segment(c.x - cross, c.y, c.x + cross, c.y));
            f.marks.emplace_back(c.x, c.y);
        }
        return f;
    }
    const Pixel at = pixel_of(to_pixel, context, data.x(), data.y());
    const ske_reference_line& a = data.reference_a();
    const ske_reference_line& b = data.reference_b();
    if (b.valid) {
        const Pixel p = pixel_of(to_pixel, context, b.x, b.y), foot = pixel_of(to_pixel, context, b.foot_x, b.foot_y);
        f.dashed.push_back(segment(p.x, p.y, foot.x, foot.y));
        // The tick runs along its reference line: horizontal for b, which shares the y, and
        // vertical for a, which shares the x.
        f.solid.push_back(segment(at.x - tick, at.y, at.x + tick, at.y));
        // With both lines valid the mark is left to the branch of a. Under exclusive-or, two marks
        // at one place would erase each other.
        if (!a.valid)
            f.marks.emplace_back(foot.x, foot.y);
    }
    if (a.valid) {
        const Pixel p = pixel_of(to_pixel, context, a.x, a.y), foot = pixel_of(to_pixel, context, a.foot_x, a.foot_y);
        f.dashed.push_back(segment(p.x, p.y, foot.x, foot.y));
        f.solid.push_back(segment(at.x, at.y - tick, at.x, at.y + tick));
        if (b.valid) {
            // Where both reference lines meet.
            const Pixel meet = pixel_of(to_pixel, context, a.foot_x, b.foot_y);
            f.marks.emplace_back(meet.x, meet.y);
        } else {
            f.marks.emplace_back(foot.x, foot.y);
        }
    }
    if (!a.valid && !b.valid)
        if (Zor_object* ref = data.reference_point())
            if (const D2con_point_rec* p = zor_record_of<D2con_point>(ref)) {
                double x = 0, y = 0;
                if (ske_world_to_view(p->world, p->x, p->y, &x, &y)) {
                    const Pixel r = pixel_of(to_pixel, context, x, y);
                    f.dashed.push_back(segment(r.x, r.y, at.x, at.y));
                    f.marks.emplace_back(at.x, at.y);
                }
            }
    return f;
}

void ske_draw_feedback_figure(Display* display, Drawable window, GC gc, const ske_feedback_figure& figure)
{
    if (display == nullptr || gc == nullptr)
        return;
    // The caller's settings are saved because function, foreground and line attributes are all
    // changed below.
    XGCValues saved{};
    XGetGCValues(display, gc, GCLineWidth | GCCapStyle | GCJoinStyle | GCLineStyle | GCForeground | GCFunction,
                 &saved);
    const int screen = DefaultScreen(display);
    XSetFunction(display, gc, GXxor);
    // With this value exclusive-or turns white into black and black into white, and a second pass
    // restores any colour: p ^ v ^ v is p again.
    XSetForeground(display, gc, BlackPixel(display, screen) ^ WhitePixel(display, screen));
    for (const ske_feedback_segment& s : figure.solid)
        XDrawLine(display, window, gc, s.x1, s.y1, s.x2, s.y2);
    if (!figure.dashed.empty()) {
        static const char dashes[] = {4, 4};
        XSetLineAttributes(display, gc, saved.line_width, LineOnOffDash, saved.cap_style, saved.join_style);
        // A fixed pattern starting at offset 0 makes the erasing pass hit the same pixels as the
        // drawing pass; another phase would leave dashes behind.
        XSetDashes(display, gc, 0, dashes, 2);
        for (const ske_feedback_segment& s : figure.dashed)
            XDrawLine(display, window, gc, s.x1, s.y1, s.x2, s.y2);
        XSetLineAttributes(display, gc, saved.line_width, LineSolid, saved.cap_style, saved.join_style);
    }
    for (const auto& [x, y] : figure.marks) {
        // The first entry is absolute and the others are steps from the point before. A mark at
        // (100, 50) runs through (104, 50), (100, 54), (96, 50), (100, 46) and back to (104, 50).
        XPoint diamond[5] = {{static_cast<short>(x + mark), y}, {-mark, mark}, {-mark, -mark}, {mark, -mark},
                             {mark, mark}};
        XDrawLines(display, window, gc, diamond, 5, CoordModePrevious);
    }
    XSetForeground(display, gc, saved.foreground);
    XSetFunction(display, gc, saved.function);
    // The line style comes back solid whatever it was.
    grs_screen_forget_gc(gc);
}
