#pragma once

// The exact sums of a region's area and first moment, inline: the
// compensated sum, a line's integrals and a region's loops gathered, for
// the library's own walks and for a caller that walks its lines itself,
// in the order and direction a curve of the region would hold them (the
// same bits as GDGLineLoopsAreaCentroid). A caller compiled for a
// processor with fused multiply-add takes the products' errors from the
// instruction; the unit that holds these sums must not contract other
// products and sums into fused ones (-ffp-contract=off).

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"
#include "gdglib/gdg_vector.h"

#include <cmath>
#include <cstdint>

// Inline wherever it is called: a walk compiled for another processor than
// the library's takes it as its own code.
#define GDG_SUMS_INLINE [[gnu::always_inline]] inline

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Whether the walks compiled for fused multiply-add may run here: asked of
// the processor once.
inline bool gdg_sums_have_fma()
{
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}
#endif

// A sum that keeps the rounding error of every addition beside its value
// (compensated summation, Neumaier's form), and products added with their
// own rounding error (fused multiply-add): the area of a region is a sum
// of pieces' integrals that cancel one another far more than the result
// is large, a small island in a large plane or a thin sliver far out.
class GDGExactSum {
public:
    GDG_SUMS_INLINE void add(double x)
    {
        const double t = sum_ + x;
        error_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
        sum_ = t;
    }
    // a * b, exactly as the two parts of the product.
    GDG_SUMS_INLINE void add_product(double a, double b)
    {
        const double p = a * b;
        add(p);
        add(std::fma(a, b, -p));
    }
    void add(const GDGExactSum& other)
    {
        add(other.sum_);
        add(other.error_);
    }
    double value() const { return sum_ + error_; }

private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

// Whether the normal is +z or -z: a line's area about q is then taken
// exactly (gdg_line_area_in_plane); the test is the same for every line of
// a region, so a walk asks it once.
GDG_SUMS_INLINE bool gdg_normal_in_plane(const GDGVector& n)
{
    return n.x == 0.0 && n.y == 0.0 && std::fabs(n.z) == 1.0;
}

// The triangle (q, start, start + s_vec) about a normal of z = 2 h (h is
// +-1/2), added to the sum exactly: the differences to q with their
// rounding errors and every product as two parts.
GDG_SUMS_INLINE void gdg_line_area_in_plane(const GDGVector& start, const GDGVector& s_vec, const GDGVector& q,
                                            double h, GDGExactSum& sum)
{
    const auto difference = [](double a, double b, double& error) {
        const double d = a - b;
        const double bb = a - d;
        error = (a - (d + bb)) + (bb - b);
        return d;
    };
    double ex = 0.0, ey = 0.0;
    const double dx = difference(start.x, q.x, ex), dy = difference(start.y, q.y, ey);
    const double hy = h * s_vec.y, hx = h * s_vec.x;
    sum.add_product(dx, hy);
    sum.add_product(ex, hy);
    sum.add_product(-dy, hx);
    sum.add_product(-ey, hx);
}

// Moment of the triangle (q, p, p + s) about q: the line's swept area moment.
GDG_SUMS_INLINE GDGVector gdg_segment_moment(const GDGVector& p, const GDGVector& s, const GDGVector& q,
                                             const GDGVector& n)
{
    const GDGVector w = GDGVectorSub(p, q);
    const double twice_area = GDGVectorDot(GDGVectorCross(w, s), n);
    return GDGVectorScale(GDGVectorAdd(GDGVectorScale(w, 2.0), s), twice_area / 6.0);
}

// One loop's sums as its lines come, in the plane of z: the loop's area
// against the normal with its rounding kept, and its first moment about
// the start q of its first line.
struct GDGLineLoopSums {
    GDGVector q = GDGNullVector;
    GDGExactSum area;
    GDGVector m = GDGNullVector;

    // The start as the line's point function gives it.
    GDG_SUMS_INLINE static GDGVector start_of(const GDGVector& start, const GDGVector& s_vec)
    {
        return GDGVectorAdd(start, GDGVectorScale(s_vec, 0.0));
    }
    GDG_SUMS_INLINE void add(const GDGVector& start, const GDGVector& s_vec, const GDGVector& normal, double h)
    {
        gdg_line_area_in_plane(start, s_vec, q, h, area);
        m = GDGVectorAdd(m, gdg_segment_moment(start, s_vec, q, normal));
    }
};

// The loops of a region gathered in their order about the region's plane
// normal, then the region's area about +z, its size and centroid.
class GDGRegionSums {
public:
    // A loop's area a (its sum's value), the sum itself and its first
    // moment about the origin.
    GDG_SUMS_INLINE void add_loop(double a, const GDGExactSum& area, const GDGVector& first)
    {
        all_loops_.add(area);
        if (gdg_is_equal_prec(a, 0.0, digits()))
            return;
        sum_ = GDGVectorAdd(sum_, first);
        total_ += a;
    }
    GDG_SUMS_INLINE void add_loop(const GDGLineLoopSums& l)
    {
        const double a = l.area.value();
        add_loop(a, l.area, GDGVectorAdd(GDGVectorScale(l.q, a), l.m));
    }
    // `about_z` is the area about +z, asked only where the plane is not z.
    template <class AboutZ>
    GDGRegionAreaCentroid result(const GDGVector& plane, AboutZ&& about_z) const
    {
        GDGRegionAreaCentroid r;
        const double all = all_loops_.value();
        if (plane.x == 0.0 && plane.y == 0.0 && plane.z == 1.0)
            r.area = all;
        else if (plane.x == 0.0 && plane.y == 0.0 && plane.z == -1.0)
            r.area = -all;
        else
            r.area = about_z();
        r.centroid = gdg_is_equal_prec(total_, 0.0, digits()) ? GDGNullVector : GDGVectorScale(sum_, 1.0 / total_);
        r.size = std::fabs(all);
        return r;
    }

private:
    static uint16_t digits() { return static_cast<uint16_t>(2 * gdg_length_precision); }
    GDGExactSum all_loops_;
    double total_ = 0.0;
    GDGVector sum_ = GDGNullVector;
};
