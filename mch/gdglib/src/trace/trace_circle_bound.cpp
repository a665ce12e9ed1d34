// The quick refusal of the circle step; see trace_circle_bound.h.
#include "trace/trace_circle_bound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// The unit roundoff of double: every operation is exact up to a factor 1 + e, |e| <= kU.
constexpr double kU = 1.1102230246251565e-16;

double abs_sum(const GDGVector& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }
} // namespace

void TraceCircleBound::build(const GDGVector* points, int n)
{
    const auto size = static_cast<std::size_t>(n > 0 ? n : 0) + 1;
    for (auto* v : {&sx_, &sy_, &sz_, &sq_, &sa_})
        v->assign(size, 0.0);
    origin_ = n > 0 ? points[0] : GDGVector{};
    coordinate_max_ = 0;
    for (int i = 0; i < n; ++i) {
        const GDGVector d = points[i] - origin_;
        const auto k = static_cast<std::size_t>(i);
        sx_[k + 1] = sx_[k] + d.x;
        sy_[k + 1] = sy_[k] + d.y;
        sz_[k + 1] = sz_[k] + d.z;
        sq_[k + 1] = sq_[k] + (d.x * d.x + d.y * d.y + d.z * d.z);
        sa_[k + 1] = sa_[k] + abs_sum(d);
        coordinate_max_ = std::max(coordinate_max_, abs_sum(points[i]));
    }
    stale_ = -1;
    built_ = true;
}

bool TraceCircleBound::refuses(const GDGVector* points, int s, int c, int end, double f, double t) const
{
    if (!built_ || s < 0 || c <= s || static_cast<std::size_t>(c) >= sx_.size() || !(t > 0))
        return false;
    const double n = c - s;
    // Points that moved are summed as they are now; the rest from the prefixes.
    const int m = std::min(c, std::max(s, stale_ + 1));
    GDGVector direct;
    double direct_q = 0, direct_a = 0, amax = coordinate_max_;
    for (int k = s; k < m; ++k) {
        const GDGVector d = points[k] - origin_;
        direct = direct + d;
        direct_q += d.x * d.x + d.y * d.y + d.z * d.z;
        direct_a += abs_sum(d);
        amax = std::max(amax, abs_sum(points[k]));
    }
    const auto cm = static_cast<std::size_t>(m), cc = static_cast<std::size_t>(c);
    const GDGVector sum(direct.x + (sx_[cc] - sx_[cm]), direct.y + (sy_[cc] - sy_[cm]), direct.z + (sz_[cc] - sz_[cm]));
    const double q = direct_q + (sq_[cc] - sq_[cm]);
    const double a = direct_a + sa_[cc];
    if (!std::isfinite(a) || !std::isfinite(sq_[cc] + direct_q) || !std::isfinite(amax) || !std::isfinite(t))
        return false;
    const GDGVector mean = sum * (1.0 / n); // relative to the origin
    const double mean_a = abs_sum(mean);
    // e1: how far (|dx| + |dy| + |dz|) this mean may lie from the true mean of
    // the points; e2: how far the step's centre, a sum of the raw points from
    // s, may lie from it.
    const double e1 = 1.1 * kU * ((2.0 * c + n + 8) * a / n + 2 * (abs_sum(origin_) + mean_a));
    const double e2 = 1.1 * kU * (n + 3) * amax;
    const double delta = e1 + e2;
    // The mean squared distance from the true mean, from above, and from the
    // step's centre: the latter is larger by the square of their distance.
    const double v = q / n - (mean.x * mean.x + mean.y * mean.y + mean.z * mean.z);
    const double ev = 1.1 * kU * ((2.0 * c + n + 10) * (sq_[cc] + direct_q) / n + q / n + 6 * mean_a * mean_a + std::fabs(v))
        + e1 * (2 * mean_a + e1) + e2 * e2;
    const double r2 = v + ev;
    // The step's radius, a rounded mean of rounded distances, is at most this.
    const double r_up = std::sqrt(std::max(r2, 0.0)) * (1 + 1.1 * kU * (n + 8));
    if (!std::isfinite(r_up))
        return false;
    if (!(r_up > 3 * t))
        return true;
    // A point the step takes as on the circle lies closer than this to our centre.
    const double reach = (r_up + 1.5 * t * (1 + 2 * kU)) * (1 + 8 * kU) + delta;
    const double reach2 = reach * reach * (1 + 16 * kU) + 1e-300;
    const GDGVector centre = origin_ + mean;
    // The step's walk, with at least every point it takes as on the circle.
    int misses = 1, last = -1;
    const int limit = static_cast<int>(c * 0.05);
    for (int j = s; j < end; ++j) {
        const GDGVector d = points[j] - centre;
        if (d.x * d.x + d.y * d.y + d.z * d.z < reach2) {
            last = j;
        } else {
            if (misses > limit)
                break;
            ++misses;
        }
    }
    return !(last - s > static_cast<int>(c * f));
}
