// Area fills of the base: an object's outline as one polygon, a region
// (outer boundary and holes) as hatch lines or as one solid path.
#include <cmath>
#include <vector>

#include "gdglib/gdg_region.h"
#include "grs/grs.h"

namespace {
// One object never yields more chords than this: a huge radius would
// otherwise ask for billions of points.
constexpr int32_t max_object_points = 1 << 16;
// Curves sampled as plain parameter steps (the spline objects).
constexpr int32_t spline_points = 64;

// Points for the solid fill's x, y and flag arrays, kept between calls so
// that small regions need no allocation.
double fill_x[grs_point_buffer_size];
double fill_y[grs_point_buffer_size];
int32_t fill_flags[grs_point_buffer_size];

int32_t object_point_count(const GDGObject& o)
{
    int32_t n = 1;
    if (o.type == GDGARC && o.arc()) {
        n = grs_arc_segments(o.arc()->radius, std::fabs(o.arc()->arc_angle));
    } else if (o.type == GDGELLIPTIC && o.elliptic()) {
        const GDGElliptic& e = *o.elliptic();
        const double g = e.maj_radius > e.min_radius ? e.maj_radius : e.min_radius;
        n = grs_arc_segments(g, std::fabs(e.arc_angle));
    } else if (o.type == GDGNURBS) {
        n = spline_points;
    }
    if (n < 1) n = 1;
    return n > max_object_points ? max_object_points : n;
}
}  // namespace

std::vector<GDGVector> grs_curve_points(const GDGCurve& curve)
{
    std::vector<GDGVector> out;
    if (!curve.body || curve.count == 0) return out;
    std::size_t total = 1;
    for (uint32_t i = 0; i < curve.count; ++i)
        total += static_cast<std::size_t>(object_point_count(curve.body->objects[i]));
    out.reserve(total);
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& o = curve.body->objects[i];
        const int32_t n = object_point_count(o);
        for (int32_t j = 0; j < n; ++j) out.push_back(o.point_at(j * o.length / n));
    }
    const GDGObject& last = curve.body->objects[curve.count - 1];
    out.push_back(last.point_at(last.length));
    return out;
}

void grs_rec::fill_object(const GDGObject* object)
{
    if (!object || !object->valid) return;
    GDGCurve curve = NULLGDGCurve;
    GDGCurveFromObjectCopy(&curve, object);
    const std::vector<GDGVector> v = grs_curve_points(curve);
    GDGCurveDestruct(&curve);
    const int32_t n = static_cast<int32_t>(v.size());
    if (n <= 2) return;
    point_array pts(this, n);
    for (int32_t i = 0; i < n; ++i) pts.data()[i] = vector_to_point(v[static_cast<std::size_t>(i)]);
    fill_polygon(pts.data(), n, 0);
}

std::vector<GDGVector> grs_rec::region_hatch_ends(GDGCurveArray curves) const
{
    std::vector<GDGVector> ends;
    if (!curves.items || curves.count <= 0) return ends;
    // The curves are hatched in drawing coordinates, so the lines pass
    // through the origin as given: a device transform would move them
    // differently on every device.
    const GDGVector reference = GDGVectorSet(hatch_origin.x, hatch_origin.y, 0.0);
    const GDGVector d1 = GDGVectorSet(std::cos(hatch_angle), std::sin(hatch_angle), 0.0);
    const GDGVector d2 = d1.orthogonal();
    double spacing = hatch_spacing;
    if (!(spacing >= 0.000001)) spacing = 10.0;  // also NaN
    for (int family = 0; family < (fill_kind == 2 ? 2 : 1); ++family) {
        GDGLine frame;
        frame.start = family == 0 ? d1 : d2;
        frame.s_vec = family == 0 ? d2 : d1;
        GDGVectorList list = GDGRegionHatch(curves, frame, reference, spacing);
        ends.insert(ends.end(), list.items, list.items + list.count);
        GDGVectorListClear(list);
    }
    return ends;
}

void grs_rec::draw_hatch_ends(const std::vector<GDGVector>& ends)
{
    const int32_t n = static_cast<int32_t>(ends.size());
    if (n < 2) return;
    point_array pts(this, n);
    for (int32_t i = 0; i < n; ++i) pts.data()[i] = vector_to_point(ends[static_cast<std::size_t>(i)]);
    fill_multiline(pts.data(), n);
}

void grs_rec::fill_region(GDGCurveArray curves)
{
    if (fill_kind == 0 || !curves.items || curves.count <= 0) return;
    if (!is_solid_fill()) {
        draw_hatch_ends(region_hatch_ends(curves));
        return;
    }
    std::vector<std::vector<GDGVector>> loops;
    std::size_t total = 0;
    for (int32_t c = 0; c < curves.count; ++c) {
        loops.push_back(grs_curve_points(curves.items[c]));
        if (!loops.back().empty()) total += loops.back().size() + 1;
    }
    if (total == 0 || total > 0x7FFFFFFF) return;
    std::vector<double> big_x, big_y;
    std::vector<int32_t> big_flags;
    double* x = fill_x;
    double* y = fill_y;
    int32_t* flags = fill_flags;
    if (total > grs_point_buffer_size - 1) {
        big_x.resize(total);
        big_y.resize(total);
        big_flags.resize(total);
        x = big_x.data();
        y = big_y.data();
        flags = big_flags.data();
    }
    std::size_t k = 0;
    for (const std::vector<GDGVector>& loop : loops) {
        if (loop.empty()) continue;
        for (std::size_t i = 0; i <= loop.size(); ++i) {
            const GDGVector& v = loop[i < loop.size() ? i : 0];
            const Point in{v.x, v.y};
            Point p;
            transform_point(&in, &p);
            x[k] = p.x;
            y[k] = p.y;
            flags[k] = i < loop.size() ? 0 : 2;  // 2 closes the sub-path
            ++k;
        }
    }
    fill_path(x, y, flags, static_cast<int32_t>(total));
}
