#pragma once

// An axis-parallel bounding box in three dimensions.

#include "gdglib/gdg_vector.h"

#include <algorithm>

// An axis-aligned box: three closed intervals. The cleared box has all six bounds 0.
struct GDGBox {
    double xmin = 0.0, xmax = 0.0;
    double ymin = 0.0, ymax = 0.0;
    double zmin = 0.0, zmax = 0.0;

    void clear() { *this = GDGBox{}; }
    // Per axis the smaller and the larger coordinate; the cleared box when a point is missing.
    // Inline, as the widening ones: the offset and region code make and join boxes by the thousand.
    void set_corners(const GDGVector* a, const GDGVector* b)
    {
        clear();
        if (!a || !b)
            return;
        xmin = std::min(a->x, b->x);
        xmax = std::max(a->x, b->x);
        ymin = std::min(a->y, b->y);
        ymax = std::max(a->y, b->y);
        zmin = std::min(a->z, b->z);
        zmax = std::max(a->z, b->z);
    }
    void add_point(const GDGVector& p) { widen(p.x, p.x, p.y, p.y, p.z, p.z); }
    void unite(const GDGBox& other) { widen(other.xmin, other.xmax, other.ymin, other.ymax, other.zmin, other.zmax); }
    bool contains(const GDGVector& p) const;
    GDGVector min_corner() const { return {xmin, ymin, zmin}; }
    GDGVector max_corner() const { return {xmax, ymax, zmax}; }
    GDGVector centre() const { return {mid(xmin, xmax), mid(ymin, ymax), mid(zmin, zmax)}; }
    static double mid(double lower, double upper) { return (lower + upper) / 2.0; }
    double dx() const { return xmax - xmin; }
    double dy() const { return ymax - ymin; }
    double dz() const { return zmax - zmin; }
    // Per axis p's coordinate minus and plus half of other's extent.
    void centred_at(const GDGVector& p, const GDGBox& other);
    double diagonal() const { return GDGVectorLength(GDGVectorSub(max_corner(), min_corner())); }

private:
    // Per axis the lower bound down to lo and the upper up to hi.
    void widen(double xlo, double xhi, double ylo, double yhi, double zlo, double zhi)
    {
        xmin = std::min(xmin, xlo);
        xmax = std::max(xmax, xhi);
        ymin = std::min(ymin, ylo);
        ymax = std::max(ymax, yhi);
        zmin = std::min(zmin, zlo);
        zmax = std::max(zmax, zhi);
    }
};

// Ranges are {minimum, maximum}; they overlap when either minimum lies in the
// other range within the length tolerance.
bool GDGRangeOverlap(const double r1[2], const double r2[2]);
bool GDGBoxOverlap(const GDGBox& b1, const GDGBox& b2);
