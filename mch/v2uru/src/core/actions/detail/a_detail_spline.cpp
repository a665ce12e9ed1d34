// The splines of a detail view: a spline cut at its crossings with the
// border circle (found on its approximation), the parameter ranges whose
// middle lies inside kept and carried into the detail world as a whole
// (see a_detail.h).

#include "actions/detail/a_detail.h"

#include "v2uru_core/s_annotation_inputs.h"

#include "d2con_core/o_spline.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_spline_rec.h"

#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// The tolerance of the polyline the crossings are searched on, and the
// least parameter length a piece keeps.
constexpr double approximation = 0.01;
constexpr double least_range = 0.00001;

// The affine map of the plane that `map` is, as a matrix (z is carried
// through as `map` carries it at the first point).
template <class Map>
GDGMatrix matrix_of(const GDGVector& at, Map map)
{
    const GDGVector o = map(at);
    const GDGVector ex = GDGVectorSub(map(GDGVector{at.x + 1.0, at.y, at.z}), o);
    const GDGVector ey = GDGVectorSub(map(GDGVector{at.x, at.y + 1.0, at.z}), o);
    GDGMatrix m = GDGMatrix::identity();
    m.m[0][0] = ex.x;
    m.m[0][1] = ey.x;
    m.m[1][0] = ex.y;
    m.m[1][1] = ey.y;
    m.m[0][3] = o.x - ex.x * at.x - ey.x * at.y;
    m.m[1][3] = o.y - ex.y * at.x - ey.y * at.y;
    m.m[2][3] = o.z - at.z;
    return m;
}

// The crossing points of the spline's polyline with the border, in the
// order along the spline; a point where two segments meet counts once.
std::vector<GDGVector> crossings_of(const GDGNurbs& curve, const D2con_cir_rec& border)
{
    GDGVectorList samples;
    curve.sample_points(samples, approximation);
    std::vector<GDGVector> points;
    for (int32_t k = 0; k + 1 < samples.count; ++k) {
        GDGLine segment;
        if (!segment.set_two_points(samples.items[k], samples.items[k + 1]))
            continue;
        std::array<GDGVector, 2> found{};
        int count = 0;
        if (!border.intersect_line(segment, false, count, std::span<GDGVector>(found)))
            continue;
        count = std::clamp(count, 0, 2);
        const GDGVector a = samples.items[k];
        if (count == 2 && GDGVectorLength(GDGVectorSub(found[1], a)) < GDGVectorLength(GDGVectorSub(found[0], a)))
            std::swap(found[0], found[1]);
        for (int i = 0; i < count; ++i)
            if (points.empty() || GDGVectorLength(GDGVectorSub(points.back(), found[i])) > 1e-9)
                points.push_back(found[i]);
    }
    GDGVectorListClear(samples);
    return points;
}

}  // namespace

std::vector<std::pair<double, double>> v2uru_detail_spline_ranges(const std::vector<double>& cuts, double end,
                                                                  const std::function<bool(double)>& inside_at)
{
    std::vector<std::pair<double, double>> ranges;
    if (cuts.empty()) {
        if (inside_at(0.0))
            ranges.emplace_back(0.0, end);
    } else if (cuts.size() == 1) {
        if (inside_at(0.0))
            ranges.emplace_back(0.0, cuts[0]);
        else if (inside_at(end))
            ranges.emplace_back(cuts[0], end);
    } else {
        // Every interval between the cuts whose middle lies inside; the
        // neighbours kept join into one piece.
        std::vector<double> at{0.0};
        at.insert(at.end(), cuts.begin(), cuts.end());
        at.push_back(end);
        bool open = false;
        for (std::size_t k = 0; k + 1 < at.size(); ++k) {
            if (at[k + 1] - at[k] <= 0.0 || !inside_at((at[k] + at[k + 1]) / 2)) {
                open = false;
                continue;
            }
            if (open)
                ranges.back().second = at[k + 1];
            else
                ranges.emplace_back(at[k], at[k + 1]);
            open = true;
        }
    }
    std::erase_if(ranges, [&](const std::pair<double, double>& r) {
        return r.second - r.first < least_range || r.first < 0.0 || r.second > end;
    });
    return ranges;
}

void v2uru_detail_clip_spline(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner,
                              std::vector<Zor_object*>& made)
{
    const auto* r = v2uru_record_of<D2con_spline_rec>(source);
    if (r == nullptr || info.border_circle == nullptr || r->get_point_count() < 2)
        return;
    const GDGNurbs& own = *r;
    const GDGVector first = gdg_nurbs_point_at(own, 0.0);
    GDGNurbs curve = own;
    curve.transform(
            matrix_of(first, [&](const GDGVector& p) { return v2uru_detail_into_border(r->world, info, p); }));
    const std::vector<GDGVector> points = crossings_of(curve, *info.border_circle);
    v2uru_detail_report_crossings(static_cast<int>(points.size()));
    if (owner.crossings != nullptr)
        owner.crossings->insert(owner.crossings->end(), points.begin(), points.end());
    const double end = curve.get_end_parameter();
    std::vector<double> cuts;
    for (const GDGVector& p : points)
        cuts.push_back(std::clamp(curve.parameter_of_nearest_point(p), 0.0, end));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < least_range; }),
               cuts.end());
    const auto ranges = v2uru_detail_spline_ranges(
            cuts, end, [&](double t) { return v2uru_detail_inside(info, gdg_nurbs_point_at(curve, t)); });
    const GDGMatrix to_detail = matrix_of(info.border_circle->center, [&](const GDGVector& p) {
        return v2uru_detail_map_point(info, p);
    });
    int16_t number = owner.base;
    for (const auto& [t0, t1] : ranges) {
        auto* piece = dynamic_cast<D2con_spline*>(v2uru_detail_effect(info, &n_d2con_spline, number++, owner));
        if (piece == nullptr)
            continue;
        GDGNurbs part = t0 <= 0.0 && t1 >= end ? curve : GDGNurbs::GDGNurbs_segment(curve, t0, t1);
        part.transform(to_detail);
        Zor_key key;
        D2con_spline_rec* copy = piece->access_geo(key);
        copy->assign_geometry(*r);
        static_cast<GDGNurbs&>(*copy) = part;
        copy->world = info.detail_world;
        piece->update_geo(key, false);
        v2uru_detail_finish_piece(piece, source);
        made.push_back(piece);
    }
}
