// True lengths along ellipses (see s_ellipse_length.h).

#include "d2con_core/s_ellipse_length.h"

#include "d2con_core/s_curve_length.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Eight-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 4> nodes{0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                      0.9602898564975363};
constexpr std::array<double, 4> weights{0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                        0.1012285362903763};

double speed(const GDGElliptic& e, double angle)
{
    const double s = e.maj_radius * std::sin(angle), c = e.min_radius * std::cos(angle);
    return std::sqrt(s * s + c * c);
}

// The integral of the speed over [a, b] in n equal panels.
double panels(const GDGElliptic& e, double a, double b, int n)
{
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double m = a + (i + 0.5) * h;
        for (std::size_t k = 0; k < nodes.size(); ++k)
            sum += weights[k] * (speed(e, m - nodes[k] * h / 2) + speed(e, m + nodes[k] * h / 2));
    }
    return sum * h / 2;
}

}  // namespace

double d2con_elliptic_length(const GDGElliptic& e, double from, double to)
{
    const double a = std::min(from, to), b = std::max(from, to);
    if (!(b > a) || !(std::fabs(e.maj_radius) + std::fabs(e.min_radius) > 0))
        return 0.0;
    // The speed is smooth, so the panels converge fast; a flat ellipse
    // bends sharply at its vertices and takes more of them.
    int n = std::max(4, static_cast<int>(std::ceil((b - a) / 0.2)));
    double previous = panels(e, a, b, n);
    for (int round = 0; round < 12; ++round) {
        n *= 2;
        const double next = panels(e, a, b, n);
        const bool settled = std::fabs(next - previous) <= 1e-14 * std::max(1.0, std::fabs(next));
        previous = next;
        if (settled)
            break;
    }
    return previous;
}

double d2con_elliptic_arc_length(const GDGElliptic& arc)
{
    return d2con_elliptic_length(arc, arc.start_angle, arc.start_angle + arc.arc_angle);
}

double d2con_true_length_on_object(const GDGObject& object, const GDGVector& point)
{
    const double parameter = d2con_length_on_object(object, point);
    if (parameter < 0.0 || object.type != GDGELLIPTIC || object.elliptic() == nullptr)
        return parameter;
    const GDGElliptic& e = *object.elliptic();
    if (!(std::fabs(e.maj_radius) > 0))
        return parameter;
    // The parameter runs along the major radius: the swept angle is
    // parameter / major radius, in the arc's own sense.
    const double sweep = parameter / std::fabs(e.maj_radius);
    return d2con_elliptic_length(e, e.start_angle, e.start_angle + (e.arc_angle < 0 ? -sweep : sweep));
}

double d2con_elliptic_sweep_at_length(const GDGElliptic& e, double from, double length, double sense)
{
    const double target = std::fabs(length);
    const double mean = (std::fabs(e.maj_radius) + std::fabs(e.min_radius)) / 2;
    if (!(target > 0) || !(mean > 0))
        return 0.0;
    const double dir = sense < 0 ? -1.0 : 1.0;
    // Newton on the length, whose derivative is the speed; the length grows
    // with the sweep, so a step that leaves [low, high] is bisected instead.
    // The speed never falls below the minor radius; a flat ellipse still
    // runs twice its major radius each half turn.
    const double a = std::fabs(e.maj_radius), b = std::fabs(e.min_radius);
    double low = 0.0;
    double high = (std::min(a, b) > 0 ? target / std::min(a, b) : GDG_PI * (target / (2 * std::max(a, b)) + 1)) + 1.0;
    double sweep = target / mean;
    for (int i = 0; i < 100; ++i) {
        const double f = d2con_elliptic_length(e, from, from + dir * sweep) - target;
        if (std::fabs(f) <= 1e-13 * std::max(1.0, target))
            break;
        (f > 0 ? high : low) = sweep;
        const double v = speed(e, from + dir * sweep);
        double next = v > 0 ? sweep - f / v : (low + high) / 2;
        if (!(next > low && next < high))
            next = (low + high) / 2;
        sweep = next;
    }
    return sweep;
}
