// The arithmetic of the cursor figures: where lines, circles, arcs and
// markers fall in the window, kept apart from the drawing so that it can be
// checked without a display.

#include "d2con_display/s_cursor.h"

#include "gdglib/gdg_tolerance.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double small = 0.00001;
// A whole circle in the 1/64 degree of X arcs.
constexpr int full_circle_units = 23040;
// The window size that guide lines reach across.
constexpr double across = 2000.0;
// From this radius on, X arcs are replaced by polygons.
constexpr int polygon_radius = 1000;

XPoint xpoint(int x, int y)
{
    return XPoint{static_cast<short>(x), static_cast<short>(y)};
}

XPoint rounded(double x, double y)
{
    return xpoint(gdg_round(x), gdg_round(y));
}

// The angle step whose chord stays within one pixel of a circle of radius r
// (r >= 1000 here, so the cosine is well inside [-1, 1]).
double one_pixel_step(double r)
{
    return std::acos((r - 1.0) / r);
}

}  // namespace

cursor_clientdata::cursor_clientdata()
{
    marker[0] = xpoint(0, 0);
    marker[1] = xpoint(-4, 4);
    marker[2] = xpoint(-4, -4);
    marker[3] = xpoint(4, -4);
    marker[4] = xpoint(4, 4);
}

void d2con_cursor_line_through_ends(zor_window_coord a, zor_window_coord b, XPoint ends[2])
{
    if (std::fabs(a.x - b.x) < small) {
        ends[0] = rounded(a.x, 0);
        ends[1] = rounded(a.x, across);
        return;
    }
    if (std::fabs(a.y - b.y) < small) {
        ends[0] = rounded(0, a.y);
        ends[1] = rounded(across, a.y);
        return;
    }
    const double la = a.y - b.y, lb = b.x - a.x, k = a.x * b.y - b.x * a.y;
    if (std::fabs(la) <= std::fabs(lb)) {
        ends[0] = rounded(0, -k / lb);
        ends[1] = rounded(across, -(la * across + k) / lb);
    } else {
        ends[0] = rounded(-k / la, 0);
        ends[1] = rounded(-(lb * across + k) / la, across);
    }
}

d2con_cursor_circle_shape d2con_cursor_circle_figure(zor_window_coord centre, double r)
{
    d2con_cursor_circle_shape shape;
    const double radius = std::fabs(r);
    const int big_r = gdg_round(radius);
    if (big_r < polygon_radius) {
        shape.arc = XArc{static_cast<short>(std::trunc(centre.x - big_r)), static_cast<short>(std::trunc(centre.y - big_r)),
                         static_cast<unsigned short>(2 * big_r), static_cast<unsigned short>(2 * big_r), 0,
                         full_circle_units};
        return shape;
    }
    shape.is_arc = false;
    const int n = static_cast<int>(std::trunc(2 * std::numbers::pi / one_pixel_step(radius)));
    for (int i = 0; n > 0 && i <= n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        shape.points.push_back(rounded(centre.x + radius * std::cos(t), centre.y - radius * std::sin(t)));
    }
    return shape;
}

std::vector<XPoint> d2con_cursor_marker_circle(zor_window_coord centre, double r)
{
    // Offsets of one eighth of the circle, mirrored into all octants so that
    // the figure is exactly symmetric.
    int c[7], s[7];
    for (int i = 1; i <= 5; ++i) {
        c[i] = gdg_round(r * std::cos(i * std::numbers::pi / 24));
        s[i] = gdg_round(r * std::sin(i * std::numbers::pi / 24));
    }
    c[6] = gdg_round(r * std::cos(std::numbers::pi / 4));
    s[6] = gdg_round(r * std::sin(std::numbers::pi / 4));
    const int x = gdg_round(centre.x), y = gdg_round(centre.y), ir = gdg_round(r);
    std::vector<XPoint> p(49);
    for (int i = 1; i <= 6; ++i) {
        p[i] = xpoint(x + c[i], y + s[i]);
        p[12 - i] = xpoint(x + s[i], y + c[i]);
        p[12 + i] = xpoint(x - s[i], y + c[i]);
        p[24 - i] = xpoint(x - c[i], y + s[i]);
        p[24 + i] = xpoint(x - c[i], y - s[i]);
        p[36 - i] = xpoint(x - s[i], y - c[i]);
        p[36 + i] = xpoint(x + s[i], y - c[i]);
        p[48 - i] = xpoint(x + c[i], y - s[i]);
    }
    p[0] = p[48] = xpoint(x + ir, y);
    p[12] = xpoint(x, y + ir);
    p[24] = xpoint(x - ir, y);
    p[36] = xpoint(x, y - ir);
    return p;
}

std::vector<double> d2con_cursor_band_radii(double r, int n)
{
    std::vector<double> radii;
    for (int i = (1 - n) / 2; i <= n / 2; ++i)
        radii.push_back(std::fabs(r) + i);
    return radii;
}

d2con_cursor_circle_shape d2con_cursor_arc_figure(zor_window_coord centre, double r, double a, double s, bool polygon)
{
    d2con_cursor_circle_shape shape;
    const int ri = gdg_round(r);
    if (!polygon) {
        // Kept within one turn: X takes the angles as 16-bit numbers.
        const int start = gdg_round((a / (-2 * std::numbers::pi) + 1) * full_circle_units) % full_circle_units;
        const int extent = gdg_round((s / (-2 * std::numbers::pi)) * full_circle_units);
        shape.arc = XArc{static_cast<short>(gdg_round(centre.x) - ri), static_cast<short>(gdg_round(centre.y) - ri),
                         static_cast<unsigned short>(2 * ri), static_cast<unsigned short>(2 * ri),
                         static_cast<short>(start), static_cast<short>(extent)};
        return shape;
    }
    shape.is_arc = false;
    const double step = r > 1.0 ? one_pixel_step(r) : 0.0;
    const double count = step > 0.0 ? std::trunc(std::fabs(s) / step) : 1.0;
    const int segments = count < 1.0 ? 1 : count > 100000.0 ? 100000 : static_cast<int>(count);
    for (int k = 0; k <= segments; ++k) {
        const double t = a + s * k / segments;
        shape.points.push_back(rounded(centre.x + r * std::cos(t), centre.y + r * std::sin(t)));
    }
    return shape;
}

void d2con_cursor_arc_through(zor_window_coord a, zor_window_coord b, zor_window_coord c, zor_window_coord centre,
                              double& start, double& sweep)
{
    const double two_pi = 2 * std::numbers::pi;
    const auto angle_of = [&](zor_window_coord p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    // Increasing angles from a; the arc turns the other way when b is not
    // passed on the way to c.
    const auto ahead = [&](double angle) {
        const double d = std::fmod(angle - start, two_pi);
        return d < 0 ? d + two_pi : d;
    };
    start = angle_of(a);
    if (start < 0)
        start += two_pi;
    const double to_b = ahead(angle_of(b)), to_c = ahead(angle_of(c));
    sweep = to_b <= to_c ? to_c : to_c - two_pi;
}

double d2con_cursor_sweep_angle(int dx, int dy, double ref_angle)
{
    const double adx = std::abs(dx), ady = std::abs(dy);
    double phi;
    if (adx < small)
        phi = ady >= small ? std::numbers::pi / 2 : 0.0;
    else if (ady <= adx)
        phi = ady < small ? 0.0 : std::atan(ady / adx);
    else
        phi = std::numbers::pi / 2 - std::atan(adx / ady);
    if (dx < 0)
        phi = std::numbers::pi - phi;
    if (dy > 0)
        phi = -phi;
    if (phi < ref_angle)
        phi += 2 * std::numbers::pi;
    return phi;
}

double d2con_cursor_shown_angle(zor_window_coord p, const cursor_clientdata& data)
{
    const GDGVector offset(p.x - data.first_point.x, p.y - data.first_point.y, 0);
    double angle = 2 * std::numbers::pi - GDGVectorAngleXY(offset) - data.ref_angle;
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    // A cursor on the reference ray itself shows 0, not a full turn.
    if (angle >= 2 * std::numbers::pi)
        angle -= 2 * std::numbers::pi;
    return angle;
}

GDGVector d2con_cursor_offset_to_line(zor_window_coord p, const cursor_clientdata& data)
{
    const double lx = data.line_end.x - data.line_start.x, ly = data.line_end.y - data.line_start.y;
    const double len2 = lx * lx + ly * ly;
    if (len2 <= 0.0)
        return GDGVector(data.line_start.x - p.x, data.line_start.y - p.y, 0);
    const double t = ((p.x - data.line_start.x) * lx + (p.y - data.line_start.y) * ly) / len2;
    return GDGVector(data.line_start.x + t * lx - p.x, data.line_start.y + t * ly - p.y, 0);
}
