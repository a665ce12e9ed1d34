// Feet, mirrors, turned points and the circumcentre.

#include "v3_geo/g2d_construct.h"

#include "v3_base/v3_versions.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>

namespace {

// Builds points from other points in the plane: offsets from a line, feet, mirror images, turned
// points, crossings and circle centres. The foot and the mirror image both rest on
// g2d_perpendicular_offset, the vector from the line to the point, and take it off once or twice.
// The two functions with an ok byte set it first and clear it for degenerate input, leaving out's
// x and y unwritten.
const V3_source_version version("deridu/src/g_2d.in_font", __DATE__, __TIME__);

void clear_tail(g2d_point* out)
{
    out->z = 0.0;
    out->world = nullptr;
    out->spare = 0;
}

} // namespace

vector3* g2d_cross3(vector3 p0, vector3 p1, vector3 p2, vector3 p3, vector3* out)
{
    const vector3 u{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const vector3 v{p3.x - p2.x, p3.y - p2.y, p3.z - p2.z};
    out->x = u.y * v.z - u.z * v.y;
    out->y = u.z * v.x - u.x * v.z;
    out->z = u.x * v.y - u.y * v.x;
    return out;
}

// d has to be the non-zero distance from c to q, since dividing by it scales the vector to length
// r. With c (0, 0), q (3, 4), d 5 and r 10 the result is (6, 8).
void g2d_point_towards(const g2d_point* c, const g2d_point* q, double r, double d, g2d_point* out)
{
    const double cx = c->x;
    const double cy = c->y;
    g2d_set_point(out, cx + (q->x - cx) * r / d, cy + (q->y - cy) * r / d);
}

void g2d_perpendicular_offset(g2d_point p, g2d_point a, g2d_point b, g2d_point* out)
{
    // Comes before the slope, which divides by b.x - a.x. Coinciding a and b also end here and
    // count as a vertical line.
    if (std::fabs(b.x - a.x) < G2D_EPS) {
        g2d_set_point(out, p.x - a.x, 0.0);
        return;
    }
    if (std::fabs(b.y - a.y) < G2D_EPS) {
        g2d_set_point(out, 0.0, p.y - b.y);
        return;
    }
    const double m = (b.y - a.y) / (b.x - a.x);
    // The vertical part of the offset; -m * y is the horizontal part, at right angles to the
    // slope. With a (0, 0), b (1, 1) and p (0, 2) the offset is (-1, 1), the foot (1, 1) and the
    // mirror image (2, 0).
    const double y = ((p.y - a.y) + (a.x - p.x) * m) / (m * m + 1.0);
    g2d_set_point(out, -m * y, y);
}

void g2d_foot_of_perpendicular(g2d_point p, g2d_point a, g2d_point b, g2d_point* out)
{
    g2d_point o;
    g2d_perpendicular_offset(p, a, b, &o);
    g2d_set_point(out, p.x - o.x, p.y - o.y);
}

void g2d_mirror_point(g2d_point p, g2d_point a, g2d_point b, g2d_point* out)
{
    g2d_point o;
    g2d_perpendicular_offset(p, a, b, &o);
    g2d_set_point(out, p.x + o.x * -2.0, p.y + o.y * -2.0);
}

void g2d_intersect_lines_4p(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                            std::uint8_t* ok, g2d_point* out)
{
    *ok = G2D_OK;
    clear_tail(out);
    const double d = -(x1 - x0) * (y3 - y2) + (x3 - x2) * (y1 - y0);
    // Also refuses a NaN determinant.
    if (!(std::fabs(d) >= 1e-6)) {
        *ok = 0;
        return;
    }
    const double n = -(y3 - y2) * (x2 - x0) + (x3 - x2) * (y2 - y0);
    // The position along the first line, not limited to 0..1, so the crossing may lie outside both
    // point pairs.
    const double t = n / d;
    g2d_set_point(out, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
}

void g2d_rotate_offset(g2d_point p, double dx, double dy, double s, double c, g2d_point* out)
{
    g2d_set_point(out, (p.x + dx * c) - dy * s, (p.y + dx * s) + dy * c);
}

void g2d_circumcentre(g2d_point p1, g2d_point p2, g2d_point p3, g2d_point* out, std::uint8_t* ok)
{
    *ok = G2D_OK;
    clear_tail(out);
    // Equal p1 and p3 have no test of their own: they make the determinant zero and are refused by
    // it.
    if ((g2d_equal(p1.x, p2.x) && g2d_equal(p2.x, p3.x)) || (g2d_equal(p1.y, p2.y) && g2d_equal(p2.y, p3.y)) ||
        g2d_points_equal(p1, p2) || g2d_points_equal(p2, p3) ||
        !(std::fabs((p1.x - p2.x) * (p3.y - p2.y) - (p1.y - p2.y) * (p3.x - p2.x)) >= G2D_EPS)) {
        *ok = 0;
        return;
    }
    const double dx12 = p1.x - p2.x;
    const double dy12 = p1.y - p2.y;
    const double dx32 = p3.x - p2.x;
    const double dy32 = p3.y - p2.y;
    double x = 0.0;
    double y = 0.0;
    // The general case divides by both y differences, so a level pair is taken out first. For (0,
    // 0), (4, 0), (4, 2) x is 2 and y is 1.
    if (p1.y == p2.y) {
        x = (p1.x + p2.x) / 2.0 + (p1.y * p1.y - p2.y * p2.y) / 2.0 / dx12;
        y = (p3.x * p3.x - p2.x * p2.x) / 2.0 / dy32 - x * dx32 / dy32 + (p3.y + p2.y) / 2.0;
    } else if (p3.y == p2.y) {
        x = (p3.x + p2.x) / 2.0 + (p3.y * p3.y - p2.y * p2.y) / 2.0 / dx32;
        y = (p1.x * p1.x - p2.x * p2.x) / 2.0 / dy12 - x * dx12 / dy12 + (p1.y + p2.y) / 2.0;
    } else {
        const double det = dx12 * dy32 - dx32 * dy12;
        const double s12 = p1.x + p2.x;
        const double s32 = p3.x + p2.x;
        if (std::fabs(det) > 1.0) {
            // Dividing first keeps the products of far points in range.
            x = (((p1.y - p3.y) / 2.0) / det) * (dy12 * dy32) + ((s12 / 2.0) / det) * (dy32 * dx12) -
                ((s32 / 2.0) / det) * (dx32 * dy12);
        } else {
            x = ((p1.y - p3.y) * dy12 * dy32 + dy32 * s12 * dx12 - s32 * dx32 * dy12) / 2.0 / det;
        }
        // y follows from the perpendicular bisector of p1 and p2 at the x just found, so x has to
        // come first.
        if (std::fabs(dy12) > 1.0) {
            y = (s12 / 2.0 / dy12) * dx12 - (x / dy12) * dx12 + (p1.y + p2.y) / 2.0;
        } else {
            y = s12 * dx12 / 2.0 / dy12 - x * dx12 / dy12 + (p1.y + p2.y) / 2.0;
        }
    }
    g2d_set_point(out, x, y);
}
