// Nested strokes that fill a triangle on devices without area fills.
#include <cmath>
#include <vector>

#include "grs/grs.h"
#include "grs/grs_deferred.h"

// Each pass emits one open stroke of two or three points: from side b-c near b, over a point on
// the median from p, back to the side near c. Later passes lie further inside. The outline itself
// is not emitted, as the first pass already starts one step in.
void grs_triangle_fill_passes(Point p, Point b, Point c, double g,
                              const std::function<void(const Point*, int32_t)>& emit)
{
    auto sub = [](Point x, Point y) { return Point{x.x - y.x, x.y - y.y}; };
    auto len = [](Point v) { return std::hypot(v.x, v.y); };
    auto unit = [&](Point v) {
        const double l = len(v);
        return l > 1e-12 ? Point{v.x / l, v.y / l} : Point{0, 0};
    };
    auto sine = [&](Point x, Point y) {
        const double lx = len(x), ly = len(y);
        if (!(lx > 0 && ly > 0)) return 0.0;
        // The sine needs only the size of the cosine, so acute and obtuse angles are treated
        // alike. The test that follows catches a value rounded above 1, whose root would be NaN.
        const double cs = std::fabs((x.x * y.x + x.y * y.y) / (lx * ly));
        return cs >= 1 ? 0.0 : std::sqrt(1 - cs * cs);
    };
    // No spacing would never advance the strokes.
    if (!(g > 0.0) || !std::isfinite(g)) return;
    const Point u = sub(b, p), v = sub(c, p), w = sub(c, b);
    const Point m{u.x + w.x / 2, u.y + w.y / 2};
    const double s1 = sine(m, v), s2 = sine(w, Point{-u.x, -u.y}), s3 = sine(v, Point{-w.x, -w.y});
    // Degenerate triangles have no inside to hatch.
    if (!(s1 > 1e-9 && s2 > 1e-9 && s3 > 1e-9)) return;
    // Dividing by the sine turns a distance g measured square to a side into a step along the
    // slanted line: at b with an angle of 30 degrees, g = 1 needs steps of 2.
    const double f1 = g / s1, f2 = g / s2, f3 = g / s3;
    const Point um = unit(m), uw = unit(w);
    // The strokes from b and c each stop at the middle of their side, where they meet.
    const double lm = len(m), half = len(w) / 2;
    // Far more passes than any plotter resolution needs are never drawn.
    constexpr int32_t max_passes = 100000;
    std::vector<Point> pts;
    for (int32_t j = 1; j <= max_passes; ++j) {
        const double l1 = j * f1, l2 = j * f2, l3 = j * f3;
        const Point a1{um.x * l1, um.y * l1}, a2{uw.x * l2, uw.y * l2}, a3{-uw.x * l3, -uw.y * l3};
        pts.clear();
        if (l1 <= lm && l2 <= half) {
            pts.push_back({b.x + a2.x, b.y + a2.y});
            pts.push_back({p.x + a1.x, p.y + a1.y});
        }
        if (l1 <= lm && l3 <= half) {
            // The median point is shared, so it is added here only if the half from b has already
            // run out.
            if (pts.empty()) pts.push_back({p.x + a1.x, p.y + a1.y});
            pts.push_back({c.x + a3.x, c.y + a3.y});
        }
        // The points are valid only during the call, since the next pass reuses the vector.
        if (!pts.empty()) emit(pts.data(), static_cast<int32_t>(pts.size()));
        // Each pass moves every vector by a positive step, so this ends.
        if (!(l1 <= lm || l2 <= half || l3 <= half)) break;
    }
}

// Needs four corners and repeats the first to close the shape. While recording, the shape is
// stored and nothing is painted; otherwise it is filled in the background colour and the pen
// colour is put back.
void grs_rec::paint_blank_quad(const Point* corners)
{
    const Point pts[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    if (recording) {
        grs_blank_quad_record r;
        for (int i = 0; i < 5; ++i) r.corners[i] = pts[i];
        grs_add_blank_quad_record(r);
        return;
    }
    const int32_t saved = current_color;
    color(background_color);
    fill_polygon(pts, 5, 0);
    color(saved);
}

void grs_rec::paint_blank_circle(const Point* centre, double radius)
{
    if (recording) {
        grs_add_blank_circle_record({*centre, radius});
        return;
    }
    const int32_t saved = current_color;
    color(background_color);
    fill_arc(centre, radius, 255);
    color(saved);
}

// Writes five points, the last equal to the first, so out must have room for them. Without
// mirroring y grows downwards: w = 40, h = 10, a = 2, b = 1 and no slant give (-1, 3), (41, 3),
// (41, -11) and (-1, -11) before rotation.
void grs_text_box_corners(const Point* pos, double angle, double h, double w, double slant,
                          double a, double b, int32_t mirror, Point* out)
{
    double t = std::tan(slant);
    if (t > 11.430052) t = 11.430052;  // 85 degrees
    if (t < -11.430052) t = -11.430052;
    // Slant moves only the two corners on the far edge, in proportion to the text height.
    const double sl = t * h;
    double corner[4][2];
    switch (mirror) {
    case 1:
        corner[0][0] = -b; corner[0][1] = -(a + b); corner[1][0] = w + b; corner[1][1] = -(a + b);
        corner[2][0] = w + sl + b; corner[2][1] = h + b; corner[3][0] = sl - b; corner[3][1] = h + b;
        break;
    case 2:
        corner[0][0] = b; corner[0][1] = b - a; corner[1][0] = -(w + b); corner[1][1] = b - a;
        corner[2][0] = -(w + sl + b); corner[2][1] = -(h + b); corner[3][0] = b - sl; corner[3][1] = -(h + b);
        break;
    case 3:
        corner[0][0] = b; corner[0][1] = -(a + b); corner[1][0] = -(w + b); corner[1][1] = -(a + b);
        corner[2][0] = -(w + sl + b); corner[2][1] = h + b; corner[3][0] = b - sl; corner[3][1] = h + b;
        break;
    default:
        corner[0][0] = -b; corner[0][1] = a + b; corner[1][0] = w + b; corner[1][1] = a + b;
        corner[2][0] = w + sl + b; corner[2][1] = -(h + b); corner[3][0] = sl - b; corner[3][1] = -(h + b);
        break;
    }
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i)
        out[i] = {pos->x + corner[i][0] * c + corner[i][1] * s,
                  pos->y - corner[i][0] * s + corner[i][1] * c};
    out[4] = out[0];
}
