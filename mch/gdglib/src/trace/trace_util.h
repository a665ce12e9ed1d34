#pragma once

// Point tests and small measures of the tracer. Every test takes the
// tolerance t of the running trace explicitly; the special-line tests and
// point utilities themselves are in gdglib/gdg_special_lines.h.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_special_lines.h"
#include "gdglib/gdg_trace.h"
#include "gdglib/gdg_vector.h"

#include <cmath>
#include <string>

// Null leaves no text; an empty string leaves none as well and answers false.
inline bool gdg_set_optional_text(std::string& target, const char* s)
{
    target.clear();
    if (!s)
        return true;
    if (!*s)
        return false;
    target = s;
    return true;
}

inline bool gdg_points_within(const GDGVector& a, const GDGVector& b, double d)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return dx * dx + dy * dy + dz * dz < d * d;
}
// The least square s whose root is at least d (above d when `beyond`):
// sqrt is exactly rounded and never decreasing, so a distance compares
// with d exactly as its square compares with this, and a search by
// squares takes no root a point. d must be positive and finite.
// A trace asks for the same few distances at every point of its chains:
// the last answer for each kind is kept (per thread: tracers may run side
// by side).
inline double gdg_least_square_reaching(double d, bool beyond)
{
    thread_local double asked[2] = {-1.0, -1.0};
    thread_local double answer[2] = {0.0, 0.0};
    const int kind = beyond ? 1 : 0;
    if (asked[kind] == d)
        return answer[kind];
    auto reaches = [d, beyond](double s) { return beyond ? std::sqrt(s) > d : std::sqrt(s) >= d; };
    double least = d * d;
    while (least > 0 && reaches(std::nextafter(least, 0.0)))
        least = std::nextafter(least, 0.0);
    while (!reaches(least))
        least = std::nextafter(least, HUGE_VAL);
    asked[kind] = d;
    answer[kind] = least;
    return least;
}
// How std::sqrt(a) compares with std::sqrt(b): -1 below, 0 equal, 1 above,
// 2 unordered (a NaN). Squares farther apart than the roots' rounding can
// close (half an ulp each) are told apart without a root; within that band,
// and below the normal range where products lose their relative precision,
// the roots themselves decide.
inline int gdg_compare_roots(double a, double b)
{
    constexpr double apart = 1e-14;
    if (b >= 0x1p-1022 && b <= 0x1p1000) {
        if (a < b * (1 - apart))
            return -1;
        if (a > b * (1 + apart))
            return 1;
    }
    const double ra = std::sqrt(a), rb = std::sqrt(b);
    return ra < rb ? -1 : ra > rb ? 1 : ra == rb ? 0 : 2;
}
inline double gdg_square_distance(const GDGVector& p, const GDGVector& q)
{
    const GDGVector v = GDGVectorSub(p, q);
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
bool stat_is_special_line(const GDGVector& a, const GDGVector& b, int kind, bool check, double t);
int gdg_special_type(const GDGVector& a, const GDGVector& b, bool check, double t);

// Chain measures.
int point_between(int a, int b);
int gdg_path_index(const GDGVector* pts, int n, double L);
bool gdg_is_line(const GDGVector* pts, int n, double L, int& m, double t);
bool gdg_line_starts_at(const GDGVector* pts, int n, double L, double t);
bool gdg_find_line_start(const GDGVector* pts, int n, int& out, double L, double t);
double gdg_line_distance(const GDGVector& a, const GDGVector& b, const GDGVector& p);

// Angles.
double gdg_angle_of(double dx, double dy);
double gdg_angle_difference(double a, double b);
double gdg_direction_angle(const GDGVector& a, const GDGVector& b, double t);

// Round fits.
bool gdg_circle_centre(const GDGVector& a, const GDGVector& b, const GDGVector& c, GDGVector& centre,
                       const GDGLine* tangent, double t);
bool gdg_radius_fit(const GDGVector* pts, int n, const GDGVector& centre, double& mean, int& k, double& maxdev,
                    double t);
double gdg_max_radial_deviation(const GDGVector* pts, int n, const GDGVector& centre, double r);
double gdg_sagitta(double chord, double r);
GDGVector gdg_fit_arc(const GDGVector* pts, int n, int& k, double& r, const GDGLine* tangent, double t);

// Robust centres and spreads of point sets.
GDGVector gdg_std_deviation(const GDGVector* pts, int n, GDGVector* mean);
GDGBox gdg_deviation_box(const GDGVector* pts, int n, GDGVector* mean);
// Sum of the present points over all n slots; `far` the largest distance of a present point from it.
GDGVector gdg_centroid_of(const GDGVector* const* slots, int n, double* far);
bool gdg_centre_by_fans(const GDGVector* pts, int n, GDGVector& out, double t);
bool gdg_bisector_points(const GDGLine& l1, const GDGLine& l2, GDGVector& out1, GDGVector& out2);
bool gdg_foot_beyond(const GDGLine& line, const GDGVector& p, const GDGVector& q);
// Both feet at once: out1 for p1 on l1, out2 for p2 on l2, against one q.
bool gdg_feet_beyond(const GDGLine& l1, const GDGVector& p1, const GDGLine& l2, const GDGVector& p2,
                     const GDGVector& q, bool& out1, bool& out2);
double gdg_winding_sum(const GDGVector* pts, int n, double cx, double cy);
