// The ellipses of a detail view: an ellipse or elliptic arc inside the
// border circle, cut at its crossings with the border, carried into the
// detail world piece by piece (see a_detail.h).

#include "actions/detail/a_detail.h"

#include "v2uru_core/s_annotation_inputs.h"

#include "d2con_core/o_ellips.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"

#include "dbm/zor_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// Cuts an ellipse or elliptic arc at the border circle and writes the parts inside as ellipses of
// the detail world. v2uru_detail_clip_ellipse carries the source into the border's world, turns
// the crossings into sorted fractions of the sweep, lets v2uru_detail_ellipse_pieces choose the
// ranges to keep, and gives each range its own effect. Fractions are the common measure:
// fraction_of makes them from points and at_fraction turns them back. They hold in both worlds
// because carried keeps the eccentric angles, so ranges found in the border's world are applied
// directly to the mapped ellipse.
constexpr double two_pi = 6.283185307179586;

// The point of the ellipse at the fraction t of its sweep (beyond 1 on a
// full ellipse it goes round again).
GDGVector at_fraction(const GDGElliptic& e, double t)
{
    const double a = e.start_angle + t * e.arc_angle;
    return e.center + e.frame[0] * (e.maj_radius * std::cos(a)) + e.frame[1] * (e.min_radius * std::sin(a));
}

// The fraction of a point on the ellipse, from its eccentric angle.
double fraction_of(const GDGElliptic& e, const GDGVector& p)
{
    const GDGVector d = GDGVectorSub(p, e.center);
    // Dividing by the radii turns the ellipse into a unit circle, so atan2 gives the eccentric
    // angle and not the angle seen from the centre. Both radii must be above zero.
    const double angle = std::atan2(GDGVectorDot(d, e.frame[1]) / e.min_radius, GDGVectorDot(d, e.frame[0]) / e.maj_radius);
    // The angle is measured in the direction of the sweep and wrapped into one turn. With a start
    // of 90 degrees and a sweep of -180, a point at 0 is 90 along the way, which gives 0.5.
    const double from_start = e.arc_angle < 0 ? e.start_angle - angle : angle - e.start_angle;
    double turned = std::fmod(from_start, two_pi);
    if (turned < 0)
        turned += two_pi;
    return turned / std::fabs(e.arc_angle);
}

// The ellipse with its centre and axis ends carried by `carry` (a
// similarity: the eccentric angles stay).
template <class Carry>
GDGElliptic carried(const GDGElliptic& e, Carry carry)
{
    GDGElliptic out = e;
    out.center = carry(e.center);
    const GDGVector major = GDGVectorSub(carry(e.center + e.frame[0] * e.maj_radius), out.center);
    const GDGVector minor = GDGVectorSub(carry(e.center + e.frame[1] * e.min_radius), out.center);
    out.maj_radius = std::hypot(major.x, major.y);
    out.min_radius = std::hypot(minor.x, minor.y);
    // An axis that collapses to zero length keeps its old direction, as it cannot be normalized.
    if (out.maj_radius > 0)
        out.frame[0] = major * (1.0 / out.maj_radius);
    if (out.min_radius > 0)
        out.frame[1] = minor * (1.0 / out.min_radius);
    out.frame[2] = GDGVectorCross(out.frame[0], out.frame[1]);
    out.update_orientation();
    return out;
}

using Pieces = std::vector<std::pair<double, double>>;

}  // namespace

Pieces v2uru_detail_ellipse_pieces(const GDGElliptic& e, bool full, const std::vector<double>& t,
                                   const detail_info_rec& info)
{
    // The fractions in t must be sorted, since the ranges are formed from neighbours. A full
    // ellipse has its start as its end, so one sample serves for both.
    auto inside_at = [&](double f) { return v2uru_detail_inside(info, at_fraction(e, f)); };
    const bool start_in = inside_at(0.0);
    const bool end_in = full ? start_in : inside_at(1.0);
    switch (t.size()) {
    case 0:
        return start_in ? Pieces{{0.0, 1.0}} : Pieces{};
    case 1:
        if (full)
            return v2uru_detail_inside(info, e.center) ? Pieces{{0.0, 1.0}} : Pieces{};
        if (start_in && end_in)
            return {{0.0, 1.0}};
        if (start_in)
            return {{0.0, t[0]}};
        if (end_in)
            return {{t[0], 1.0}};
        return {};
    case 2:
    case 3: {
        // With crossings at 0.3 and 0.7 and the start inside, a full ellipse keeps 0.7 to 1.3 as
        // one piece through its start, while an arc is split into 0 to 0.3 and 0.7 to 1.
        if (start_in && end_in)
            return full ? Pieces{{t[1], t[0] + 1.0}} : Pieces{{0.0, t[0]}, {t[1], 1.0}};
        if (t.size() == 3) {
            if (end_in)
                return {{t[0], t[1]}, {t[2], 1.0}};
            if (start_in)
                return {{0.0, t[0]}, {t[1], t[2]}};
            return inside_at((t[0] + t[1]) / 2) ? Pieces{{t[0], t[1]}} : Pieces{};
        }
        if (start_in)
            return {{0.0, t[0]}};
        if (end_in)
            return {{t[1], 1.0}};
        if (inside_at((t[0] + t[1]) / 2))
            return {{t[0], t[1]}};
        return full ? Pieces{{t[1], t[0] + 1.0}} : Pieces{};
    }
    default:
        // Four crossings make the ranges alternate between inside and outside, so the middle of
        // the first one settles them all. On a full ellipse with 0.1, 0.4, 0.6 and 0.9 and 0.25
        // outside, the pieces are 0.4 to 0.6 and 0.9 to 1.1.
        if (inside_at((t[0] + t[1]) / 2))
            return {{t[0], t[1]}, {t[2], t[3]}};
        // An arc does not go round: its part after the fourth crossing and
        // its part before the first are two pieces of their own.
        if (!full)
            return {{0.0, t[0]}, {t[1], t[2]}, {t[3], 1.0}};
        return {{t[1], t[2]}, {t[3], t[0] + 1.0}};
    }
}

void v2uru_detail_clip_ellipse(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner,
                               std::vector<Zor_object*>& made)
{
    const auto* r = v2uru_record_of<D2con_ellips_rec>(source);
    // The radii are checked here because fraction_of divides by them.
    if (r == nullptr || info.border_circle == nullptr || r->maj_radius <= 0 || r->min_radius <= 0)
        return;
    const GDGElliptic e =
            carried(*r, [&](const GDGVector& p) { return v2uru_detail_into_border(r->world, info, p); });
    const bool full = !e.is_arc();
    std::array<GDGVector, 4> found{};
    int count = 0;
    if (!info.border_circle->intersect_elliptic(e, false, count, std::span<GDGVector>(found)))
        count = 0;
    count = std::clamp(count, 0, 4);
    v2uru_detail_report_crossings(count);
    std::vector<double> crossings;
    for (int k = 0; k < count; ++k) {
        crossings.push_back(fraction_of(e, found[k]));
        if (owner.crossings != nullptr)
            owner.crossings->push_back(found[k]);
    }
    std::sort(crossings.begin(), crossings.end());
    const Pieces pieces = v2uru_detail_ellipse_pieces(e, full, crossings, info);
    const GDGElliptic mapped = carried(e, [&](const GDGVector& p) { return v2uru_detail_map_point(info, p); });
    int16_t number = owner.base;
    for (const auto& [t0, t1] : pieces) {
        auto* piece = dynamic_cast<D2con_ellips*>(v2uru_detail_effect(info, &n_d2con_ellips, number++, owner));
        if (piece == nullptr)
            continue;
        Zor_key key;
        D2con_ellips_rec* copy = piece->access_geo(key);
        copy->assign_geometry(*r);
        // Only the elliptic part of the record is replaced; what assign_geometry brought in beyond
        // it stays.
        static_cast<GDGElliptic&>(*copy) = mapped;
        // A whole ellipse keeps the mapped angles. Otherwise the range is cut from the mapped
        // sweep: a start of 0, a sweep of 360 degrees and the range 0.7 to 1.3 give a start of 252
        // and a sweep of 216.
        if (!(full && t1 - t0 >= 1.0)) {
            copy->start_angle = mapped.start_angle + t0 * mapped.arc_angle;
            copy->arc_angle = (t1 - t0) * mapped.arc_angle;
        }
        copy->update_orientation();
        // The arc flag is derived from the sweep, so it is set after the angles are final.
        copy->arc = copy->is_arc();
        copy->world = info.detail_world;
        piece->update_geo(key, false);
        v2uru_detail_finish_piece(piece, source);
        made.push_back(piece);
    }
}
