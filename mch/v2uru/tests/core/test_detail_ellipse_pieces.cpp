// The parts of an ellipse inside a detail view's border, by the crossings
// in their order along it: a full ellipse keeps the parts whose middle lies
// inside, going round past its start where it must; an arc never goes
// round past its own end.

#include "actions/detail/a_detail.h"

#include "d2con_values/v_circle_rec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180;

// Where an ellipse of semi-axes 15 and 4 about the border's centre meets
// the border of radius 10: 50.66 degrees and its mirror images.
const double crossing = std::asin(std::sqrt(125.0 / 209.0)) / degree;

GDGElliptic wide_ellipse(double start_degrees, double sweep_degrees)
{
    GDGElliptic e;
    e.center = {0, 0, 0};
    e.frame[0] = {1, 0, 0};
    e.frame[1] = {0, 1, 0};
    e.frame[2] = {0, 0, 1};
    e.maj_radius = 15;
    e.min_radius = 4;
    e.start_angle = start_degrees * degree;
    e.arc_angle = sweep_degrees * degree;
    e.update_orientation();
    return e;
}

TEST(V2uru_detail_ellipse_pieces, FourCrossingsKeepThePartsInsideTheBorder)
{
    D2con_cir_rec border;
    border.set({0, 0, 0}, 10, 0, 0, 2 * pi);
    detail_info_rec info(nullptr, nullptr);
    info.border_circle = &border;
    const double a[] = {crossing, 180 - crossing, 180 + crossing, 360 - crossing};
    struct Case {
        const char* what;
        double start, sweep;
        bool full;
        std::vector<std::pair<double, double>> pieces;  // in degrees of the eccentric angle
    } cases[] = {
        {"full, from outside", 0, 360, true, {{a[0], a[1]}, {a[2], a[3]}}},
        {"full, from inside", 100, 360, true, {{a[2], a[3]}, {a[0] + 360, a[1] + 360}}},
        // Both ends inside: its start, its middle part and its end.
        {"arc, both ends inside", 100, 350, false, {{100, a[1]}, {a[2], a[3]}, {a[0] + 360, 450}}},
    };
    for (const Case& c : cases) {
        const GDGElliptic e = wide_ellipse(c.start, c.sweep);
        std::vector<double> t;
        for (double at : a) {
            const double turned = std::fmod(at - c.start + 720, 360);
            t.push_back(turned / c.sweep);
        }
        std::sort(t.begin(), t.end());
        const auto pieces = v2uru_detail_ellipse_pieces(e, c.full, t, info);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(c.start + pieces[i].first * c.sweep, c.pieces[i].first, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(c.start + pieces[i].second * c.sweep, c.pieces[i].second, 1e-6) << c.what << " " << i;
        }
    }
}

}  // namespace
