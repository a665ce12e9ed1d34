// Drawing the cursor figures with Xlib in the exclusive-or colour, and the
// values they stand for on the status line.

#include "d2con_display/s_cursor.h"

#include "d23bs_values/s_settings.h"
#include "d23bs_values/v_len_rec.h"
#include "d2con_core/s_format_number.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_tolerance.h"
#include "grs_screen/grs_screen.h"

#include <cmath>
#include <string>

namespace {

// Switches the context to the exclusive-or colour for its lifetime, so that
// the figure flips exactly the pixels it covers; the context's own colour
// comes back afterwards.
class Xor_colour {
public:
    // Only the foreground is changed. The flipping also needs the context's function to be
    // exclusive-or already, which the caller's context must bring along.
    Xor_colour(Display* display, GC gc) : display_(display), gc_(gc)
    {
        // Must precede XSetForeground, or the destructor would put back the exclusive-or colour
        // instead of the context's own.
        XGetGCValues(display_, gc_, GCForeground, &saved_);
        const int screen = DefaultScreen(display_);
        // Black xor white is the mask that turns one into the other. With black 0 and white
        // 0xFFFFFF a pixel 0x0000FF becomes 0xFFFF00, and the same figure drawn again brings
        // 0x0000FF back, which is how a cursor figure is erased.
        XSetForeground(display_, gc_, BlackPixel(display_, screen) ^ WhitePixel(display_, screen));
        grs_screen_forget_gc(gc_);
    }
    ~Xor_colour()
    {
        XSetForeground(display_, gc_, saved_.foreground);
        grs_screen_forget_gc(gc_);
    }
    // A copy would set the saved colour a second time, possibly in the middle of a later figure.
    Xor_colour(const Xor_colour&) = delete;
    Xor_colour& operator=(const Xor_colour&) = delete;

private:
    // Display and context are borrowed and must outlive the object.
    Display* display_;
    GC gc_;
    XGCValues saved_{};
};

// The texts of the first and second value; the combined text is built in
// the first.
std::string first_text;
std::string second_text;

int16_t digits_in_force()
{
    return static_cast<int16_t>(d23bs_settings().current_digits());
}

// The zeros setting goes in negated: with current_zeros() true the formatter's last argument is
// false.
std::string value_text(const std::string& label, double value, int16_t digits)
{
    return d2con_format_number(label.c_str(), "", value, digits, !d23bs_settings().current_zeros());
}

// Hands over the buffer of a file-level string, which outlives the call but is overwritten by the
// next value shown, whichever window that comes from.
void show_first_text()
{
    d23bs_settings().show_status(first_text.c_str(), true);
}

// Draws in whatever colour the context has, so the caller must hold an Xor_colour. A polygon
// without points draws nothing. The const_cast is needed because XDrawLines takes a non-const
// pointer, though it only reads the points.
void draw_shape(Display* display, Window window, GC gc, const d2con_cursor_circle_shape& shape)
{
    if (shape.is_arc)
        XDrawArc(display, window, gc, shape.arc.x, shape.arc.y, shape.arc.width, shape.arc.height, shape.arc.angle1,
                 shape.arc.angle2);
    else if (!shape.points.empty())
        XDrawLines(display, window, gc, const_cast<XPoint*>(shape.points.data()), static_cast<int>(shape.points.size()),
                   CoordModeOrigin);
}

void draw_segment(Display* display, Window window, GC gc, zor_window_coord a, zor_window_coord b)
{
    d2con_cursor_draw_segment(display, window, gc, a, b);
}

// Only marker[0] is a position; the other four entries are relative steps set by the constructor
// of the client data. For a cursor at (100, 50) the path is (104, 50), (100, 54), (96, 50), (100,
// 46) and back to (104, 50). The client data is written to on each draw, so it cannot be const.
void draw_marker(Display* display, Window window, GC gc, cursor_clientdata* data, zor_window_coord at)
{
    data->marker[0].x = static_cast<short>(gdg_round(at.x + 4));
    data->marker[0].y = static_cast<short>(gdg_round(at.y));
    Xor_colour xor_colour(display, gc);
    XDrawLines(display, window, gc, data->marker, 5, CoordModePrevious);
}

// The cast is unchecked: the pointer registered with a cursor routine must be a cursor_clientdata.
// Null passes through, and the routines below return on it before drawing.
cursor_clientdata* client(void* data)
{
    return static_cast<cursor_clientdata*>(data);
}

// The fixed point and the cursor joined, with the diamond at the cursor.
void rubber_band(Display* display, Window window, GC gc, cursor_clientdata* data, zor_window_coord cursor)
{
    draw_segment(display, window, gc, data->first_point, cursor);
    draw_marker(display, window, gc, data, cursor);
}

}  // namespace

void d2con_cursor_draw_segment(Display* display, Window window, GC gc, zor_window_coord a, zor_window_coord b)
{
    Xor_colour xor_colour(display, gc);
    XDrawLine(display, window, gc, gdg_round(a.x), gdg_round(a.y), gdg_round(b.x), gdg_round(b.y));
}

void d2con_cursor_point_to_vector(GDGVector& out, zor_window_coord point)
{
    out = GDGVector(point.x, point.y, 0);
}

void d2con_cursor_copy_point(const zor_window_coord& record, zor_window_coord& out)
{
    out.x = record.x;
    out.y = record.y;
}

// The two points only give the direction; the drawn ends lie on the borders of a 2000 pixel
// square. Through (0, 10) and (10, 20) the line runs from (0, 10) to (2000, 2010).
void d2con_cursor_draw_line_through(Display* display, Window window, GC gc, zor_window_coord a, zor_window_coord b)
{
    XPoint ends[2];
    d2con_cursor_line_through_ends(a, b, ends);
    Xor_colour xor_colour(display, gc);
    XDrawLines(display, window, gc, ends, 2, CoordModeOrigin);
}

// The marker form is a closed polyline mirrored into all octants, which keeps a small circle
// symmetric. The other form is an X arc below a rounded radius of 1000 and a polygon from there
// on.
void d2con_cursor_draw_circle(Display* display, Window window, GC gc, zor_window_coord centre, double r,
                              bool symmetric_marker)
{
    Xor_colour xor_colour(display, gc);
    if (symmetric_marker) {
        std::vector<XPoint> points = d2con_cursor_marker_circle(centre, r);
        XDrawLines(display, window, gc, points.data(), static_cast<int>(points.size()), CoordModeOrigin);
        return;
    }
    draw_shape(display, window, gc, d2con_cursor_circle_figure(centre, r));
}

// Draws one ring per radius of the band: width 3 gives r-1, r and r+1, width 1 just r. Angles are
// in radians and grow in the window's sense, with y downwards.
void d2con_cursor_draw_arc(Display* display, Window window, GC gc, zor_window_coord centre, double r,
                           double start_angle, double arc_angle, int band_width)
{
    // Decided once from the nominal radius, so that all rings of a band are of the same kind: for
    // radius 1000 and width 3 the ring of 999 is a polygon too.
    const bool polygon = gdg_round(std::fabs(r)) >= 1000;
    Xor_colour xor_colour(display, gc);
    for (double radius : d2con_cursor_band_radii(r, band_width))
        draw_shape(display, window, gc, d2con_cursor_arc_figure(centre, radius, start_angle, arc_angle, polygon));
}

// The offset leads from the cursor to the nearest point of the line, so subtracting it from both
// line ends moves the line onto the cursor. For the line (0, 0) to (100, 0) and the cursor (30,
// 40) it is (0, -40), which gives (0, 40) to (100, 40) and a length of 40. The client data must
// not be null here.
void d2con_cursor_draw_parallel(Display* display, Window window, GC gc, zor_window_coord cursor, bool whole_line,
                                cursor_clientdata* data)
{
    draw_marker(display, window, gc, data, cursor);
    const GDGVector o = d2con_cursor_offset_to_line(cursor, *data);
    const zor_window_coord a{data->line_start.x - o.x, data->line_start.y - o.y};
    const zor_window_coord b{data->line_end.x - o.x, data->line_end.y - o.y};
    if (whole_line)
        d2con_cursor_draw_line_through(display, window, gc, a, b);
    else
        draw_segment(display, window, gc, a, b);
    d2con_cursor_show_offset_length(o, data);
}

// Takes a length in window pixels; scale_1 is applied before the conversion to the display unit.
// Without client data, or when the digits setting asks for no number, the status line is left
// alone.
void d2con_cursor_show_length(double length, const cursor_clientdata* data)
{
    const int16_t digits = digits_in_force();
    if (data == nullptr || digits == d2con_no_number_digits)
        return;
    first_text = value_text(data->label_1, D23bs_len_rec::to_unit(length * data->scale_1), digits);
    show_first_text();
}

void d2con_cursor_show_offset_length(const GDGVector& offset, const cursor_clientdata* data)
{
    d2con_cursor_show_length(std::hypot(offset.x, offset.y), data);
}

void d2con_cursor_show_two_lengths(double length_1, double length_2, const cursor_clientdata* data)
{
    const int16_t digits = digits_in_force();
    if (data == nullptr || digits == d2con_no_number_digits)
        return;
    first_text = value_text(data->label_1, D23bs_len_rec::to_unit(length_1 * data->scale_1), digits);
    second_text = value_text(data->label_2, D23bs_len_rec::to_unit(length_2 * data->scale_2), digits);
    // Both values go out as one text, separated by a semicolon, because each show_status call
    // passes a single string.
    first_text += " ; " + second_text;
    show_first_text();
}

void d2con_cursor_show_angle(zor_window_coord point, bool with_length, const cursor_clientdata* data)
{
    const int16_t digits = digits_in_force();
    if (data == nullptr || digits == d2con_no_number_digits)
        return;
    // The shown angle comes in radians within one turn from the reference ray; the factor is
    // 180/pi, so pi/2 is shown as 90.
    first_text = value_text(data->label_1, d2con_cursor_shown_angle(point, *data) * 57.29577951308232, digits);
    if (with_length) {
        const double length = std::hypot(data->first_point.x - point.x, data->first_point.y - point.y);
        second_text = value_text(data->label_2, D23bs_len_rec::to_unit(length * data->scale_1), digits);
        first_text += " ; " + second_text;
    }
    show_first_text();
}

// A diamond of half-width 5, left open on its left side, with a dot at the picked position. The
// client data is ignored and may be null.
void d2con_cursor_element_pick(Display* display, Window window, GC gc, double x, double y, void*)
{
    const int ix = gdg_round(x), iy = gdg_round(y);
    XSegment lines[4] = {
        {short(ix - 2), short(iy - 3), short(ix), short(iy - 5)},
        {short(ix), short(iy - 5), short(ix + 5), short(iy)},
        {short(ix + 5), short(iy), short(ix), short(iy + 5)},
        {short(ix), short(iy + 5), short(ix - 2), short(iy + 3)},
    };
    Xor_colour xor_colour(display, gc);
    XDrawSegments(display, window, gc, lines, 4);
    XDrawPoint(display, window, gc, ix, iy);
}

// A box reaching 10 pixels to the left of the cursor, its right side drawn only from the cursor
// down, plus a separate upright stroke 5 pixels to the right. The client data is not used.
void d2con_cursor_instance_pick(Display* display, Window window, GC gc, double x, double y, void*)
{
    const int ix = gdg_round(x), iy = gdg_round(y);
    XSegment lines[6] = {
        {short(ix), short(iy), short(ix - 5), short(iy)},
        {short(ix), short(iy), short(ix), short(iy + 5)},
        {short(ix), short(iy + 5), short(ix - 10), short(iy + 5)},
        {short(ix - 10), short(iy + 5), short(ix - 10), short(iy - 5)},
        {short(ix - 10), short(iy - 5), short(ix), short(iy - 5)},
        {short(ix + 5), short(iy - 5), short(ix + 5), short(iy + 5)},
    };
    Xor_colour xor_colour(display, gc);
    XDrawSegments(display, window, gc, lines, 6);
    // 23040 is 360 times 64, a full turn in the units of X arcs.
    XFillArc(display, window, gc, ix - 2, iy - 2, 4, 4, 0, 23040);
}

// Draws the leg to the cursor, an equally long leg along the reference angle and an arc between
// them at two thirds of their length. With the vertex (100, 100), reference angle 0 and the cursor
// at (100, 70), the second leg ends at (130, 100) and the arc has diameter 40 and spans 90
// degrees.
void d2con_cursor_angle(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    const zor_window_coord m = d->first_point;
    const double alpha0 = d->ref_angle;
    draw_segment(display, window, gc, m, {x, y});
    const int dx = gdg_round(x - m.x), dy = gdg_round(y - m.y);
    // A result below the reference angle gets a full turn added, so the arc runs counterclockwise
    // from the reference leg. With a reference of 90 degrees and the cursor straight to the right,
    // it spans 270 degrees.
    const double phi = d2con_cursor_sweep_angle(dx, dy, alpha0);
    const double rho = std::sqrt(double(dx) * dx + double(dy) * dy);
    // The sine is subtracted because window y grows downwards while the reference angle counts
    // counterclockwise.
    draw_segment(display, window, gc, m, {m.x + rho * std::cos(alpha0), m.y - rho * std::sin(alpha0)});
    {
        constexpr double degrees = 180.0 / 3.14159265358979323846;
        const int side = gdg_round(4 * rho / 3);
        // The block ends this object before the status text is shown, so the context has its own
        // colour back by then.
        Xor_colour xor_colour(display, gc);
        XDrawArc(display, window, gc, gdg_round(m.x - 2 * rho / 3), gdg_round(m.y - 2 * rho / 3), side, side,
                 gdg_round(alpha0 * degrees * 64), gdg_round((phi * degrees - alpha0 * degrees) * 64));
    }
    d2con_cursor_show_angle({x, y}, false, d);
}

void d2con_cursor_angle_line(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    draw_marker(display, window, gc, d, {x, y});
    d2con_cursor_draw_line_through(display, window, gc, d->first_point, {x, y});
    d2con_cursor_show_angle({x, y}, false, d);
}

void d2con_cursor_angle_length(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    draw_segment(display, window, gc, d->first_point, {x, y});
    // This marker's start is truncated, not rounded.
    d->marker[0].x = static_cast<short>(std::trunc(x + 4));
    d->marker[0].y = static_cast<short>(std::trunc(y));
    {
        Xor_colour xor_colour(display, gc);
        XDrawLines(display, window, gc, d->marker, 5, CoordModePrevious);
    }
    d2con_cursor_show_angle({x, y}, true, d);
}

// Draws the arc from the first point over the second to the cursor. Where the three points give no
// circle, as when they lie on one line, both fixed points are joined to the cursor instead.
void d2con_cursor_three_point_arc(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    GDGVector centre;
    bool ok = false;
    gdg_circle_center_of_three_points(GDGVector(d->first_point.x, d->first_point.y, 0),
                                      GDGVector(d->second_point.x, d->second_point.y, 0), GDGVector(x, y, 0), centre, ok);
    if (!ok) {
        draw_segment(display, window, gc, d->first_point, {x, y});
        draw_segment(display, window, gc, d->second_point, {x, y});
    } else {
        double start = 0, sweep = 0;
        // The sign of the sweep makes the arc pass the second point. Seen from the centre with the
        // first point at 0 and the cursor at 180 degrees, a second point at 90 gives +180 and one
        // at 270 gives -180.
        d2con_cursor_arc_through(d->first_point, d->second_point, {x, y}, {centre.x, centre.y}, start, sweep);
        d2con_cursor_draw_arc(display, window, gc, {centre.x, centre.y}, std::hypot(x - centre.x, y - centre.y), start,
                              sweep, 1);
    }
    // Drawn in both cases, so the cursor position stays marked even when there is no arc.
    d2con_cursor_draw_circle(display, window, gc, {x, y}, 7, true);
}

void d2con_cursor_parallel_plain(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    d2con_cursor_draw_parallel(display, window, gc, {x, y}, true, d);
}

// The cursor icons belong to the client data's own drawing; without them
// the figure is the plain parallel's.
void d2con_cursor_parallel_distance(Display* display, Window window, GC gc, double x, double y, void* data)
{
    d2con_cursor_parallel_plain(display, window, gc, x, y, data);
}

void d2con_cursor_rubber_length(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    rubber_band(display, window, gc, d, {x, y});
    d2con_cursor_show_length(std::hypot(x - d->first_point.x, y - d->first_point.y), d);
}

// The band starts at first_point, but the number shown is the distance from the cursor to the line
// through line_start and line_end, so the client data needs all three points. For the line (0, 0)
// to (100, 0) and the cursor (30, 40) that is 40 pixels, wherever the band begins.
void d2con_cursor_rubber_line_distance(Display* display, Window window, GC gc, double x, double y, void* data)
{
    cursor_clientdata* d = client(data);
    if (d == nullptr)
        return;
    rubber_band(display, window, gc, d, {x, y});
    d2con_cursor_show_offset_length(d2con_cursor_offset_to_line({x, y}, *d), d);
}
