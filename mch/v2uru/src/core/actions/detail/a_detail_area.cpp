// The contours and hatched areas of a detail view: their boundary elements
// clipped at the border, the pieces (kept in the model marked deleted) joined
// into a copy in the detail world; an area is closed along the border where
// the border runs through it (see a_detail.h).

#include "actions/detail/a_detail.h"

#include "v2uru_core/s_annotation_inputs.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/s_contour_order.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>

namespace {

void hide(const std::vector<Zor_object*>& pieces)
{
    for (Zor_object* o : pieces)
        if (!o->deleted_on())
            o->set_deleted();
}

// Clips every element of a chain as a boundary element of `holder`, its
// pieces numbered from the element's number + 1. A contour's element gives
// its number back at once; an area's only when it crossed the border.
void clip_chain(const contourelement_rec* first, Zor_object* holder, detail_info_rec& info,
                std::vector<Zor_object*>& pieces, std::vector<GDGVector>* crossings)
{
    for (const contourelement_rec* e = first; e != nullptr; e = e->next()) {
        if (e->el == nullptr)
            continue;
        const int16_t number = info.numbers.hold(e->el, holder);
        const std::size_t crossed = crossings != nullptr ? crossings->size() : 0;
        detail_piece_owner owner{e->el, holder, static_cast<int16_t>(number + 1), crossings};
        v2uru_detail_clip_element(e->el, info, owner, pieces);
        if (crossings == nullptr || crossings->size() > crossed)
            info.numbers.release(e->el, holder);
    }
}

void clip_areas(const planepart_rec* first, Zor_object* holder, detail_info_rec& info,
                std::vector<Zor_object*>& pieces, std::vector<GDGVector>& crossings)
{
    for (const planepart_rec* a = first; a != nullptr; a = a->nxt) {
        clip_chain(a->first_element, holder, info, pieces, &crossings);
        clip_areas(a->first_inner, holder, info, pieces, crossings);
    }
}

// Inside the hatched area: inside an odd number of its boundaries (an
// island in a hole is inside again).
int boundaries_around(const planepart_rec* first, const GDGVector& p)
{
    int count = 0;
    for (const planepart_rec* a = first; a != nullptr; a = a->nxt)
        count += (a->contains_point(p) ? 1 : 0) + boundaries_around(a->first_inner, p);
    return count;
}

// The border's arcs that run through the area, as fraction ranges of the
// border circle (the last may pass 1): each run of arcs between crossings
// whose middles lie inside is one range.
std::vector<std::pair<double, double>> border_runs(const D2con_cir_rec& border, std::vector<double> cuts,
                                                   const std::function<bool(const GDGVector&)>& inside)
{
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < 1e-9; }), cuts.end());
    if (cuts.size() < 2)
        return inside(border.point_at(0.5)) ? std::vector<std::pair<double, double>>{{0.0, 1.0}}
                                            : std::vector<std::pair<double, double>>{};
    const std::size_t n = cuts.size();
    auto from = [&](std::size_t k) { return cuts[k % n] + static_cast<double>(k / n); };
    std::vector<bool> in(n);
    for (std::size_t k = 0; k < n; ++k)
        in[k] = inside(border.point_at((from(k) + from(k + 1)) / 2));
    const auto out = std::find(in.begin(), in.end(), false);
    if (out == in.end())
        return {{0.0, 1.0}};
    // Start behind an arc outside, so that no run is cut at the border's start.
    const std::size_t start = static_cast<std::size_t>(out - in.begin()) + 1;
    std::vector<std::pair<double, double>> runs;
    bool open = false;
    for (std::size_t k = start; k < start + n; ++k) {
        if (!in[k % n]) {
            open = false;
            continue;
        }
        const double a = from(k);
        const double b = from(k + 1);
        if (open) {
            runs.back().second = b;
        } else {
            runs.emplace_back(a, b);
            open = true;
        }
    }
    // Ranges from the border's start.
    for (auto& [a, b] : runs) {
        const double whole = std::floor(a);
        a -= whole;
        b -= whole;
    }
    return runs;
}

}  // namespace

int16_t detail_numbers::hold(const Zor_object* element, const Zor_object* owner)
{
    const auto [at, made] = held_.try_emplace(Key{element, owner}, next_);
    if (!made)
        return at->second;
    if (!free_.empty()) {
        at->second = *free_.begin();
        free_.erase(free_.begin());
    } else {
        ++next_;
    }
    return at->second;
}

void detail_numbers::release(const Zor_object* element, const Zor_object* owner)
{
    const auto at = held_.find(Key{element, owner});
    if (at == held_.end())
        return;
    free_.insert(at->second);
    held_.erase(at);
}

void detail_numbers::release_all(const Zor_object* owner)
{
    for (auto at = held_.begin(); at != held_.end();) {
        if (at->first.second == owner) {
            free_.insert(at->second);
            at = held_.erase(at);
        } else {
            ++at;
        }
    }
}

Zor_object* v2uru_detail_clip_contour(Zor_object* contour, detail_info_rec& info)
{
    const auto* r = v2uru_record_of<D2con_contour_rec>(contour);
    if (r == nullptr)
        return nullptr;
    std::vector<Zor_object*> pieces;
    for (const contourpart_rec* p = r->first_part_of(); p != nullptr; p = p->next())
        clip_chain(p->first_element, contour, info, pieces, nullptr);
    if (pieces.empty())
        return nullptr;
    hide(pieces);
    auto* copy = dynamic_cast<D2con_contour*>(v2uru_detail_effect(info, &n_d2con_contour, 1, {contour}));
    if (copy == nullptr)
        return nullptr;
    Zor_key key;
    D2con_contour_rec* record = copy->access_geo(key);
    record->release_parts();
    const bool made = d2con_contour_finish(*record, d2con_part_of(pieces), false);
    record->world = info.detail_world;
    copy->update_geo(key, false);
    if (!made)
        return nullptr;
    v2uru_detail_finish_piece(copy, contour);
    return copy;
}

Zor_object* v2uru_detail_clip_area(Zor_object* area, detail_info_rec& info)
{
    const auto* r = v2uru_record_of<D2con_plane_rec>(area);
    if (r == nullptr || info.border_circle == nullptr)
        return nullptr;
    std::vector<Zor_object*> pieces;
    std::vector<GDGVector> crossings;
    clip_areas(r->first_planepart, area, info, pieces, crossings);

    // The border closes the area where it runs through it.
    const D2con_cir_rec& border = *info.border_circle;
    std::vector<double> cuts;
    for (const GDGVector& p : crossings)
        cuts.push_back(border.fraction_of_point(p));
    const auto runs = border_runs(border, cuts, [&](const GDGVector& p) {
        return boundaries_around(r->first_planepart, v2uru_detail_from_border(r->world, info, p)) % 2 == 1;
    });
    const std::size_t own = pieces.size();
    // The border's pieces stand at the area's height, as its own pieces do.
    Zor_object* z = nullptr;
    if (!area->GET_PROPERTY(&n_d2con_plane_z, z))
        z = nullptr;
    // The border's pieces as the area's further element, numbered on from
    // the number it is given.
    int16_t border_number = static_cast<int16_t>(info.numbers.hold(info.border, area) + 1);
    for (const auto& [t0, t1] : runs) {
        const bool whole = t1 - t0 >= 1.0;
        if (Zor_object* piece = v2uru_detail_arc_piece(info, {info.border, area}, border_number++, border, whole, t0,
                                                       t1, border)) {
            piece->SET_PROPERTY(&n_d2con_circle_axes, &n_d2con_withaxes_no_axes);
            if (z != nullptr)
                piece->SET_PROPERTY(&n_d2con_circle_z, z);
            pieces.push_back(piece);
        }
    }
    info.numbers.release_all(area);
    if (own == 0 && pieces.empty())
        return nullptr;
    hide(pieces);

    auto* copy = dynamic_cast<D2con_plane*>(v2uru_detail_effect(info, &n_d2con_plane, 1, {area}));
    if (copy == nullptr)
        return nullptr;
    std::vector<contourpart_rec*> chains = d2con_chains_of(pieces);
    const bool first = copy->first_eval_on();
    Zor_key key;
    D2con_plane_rec* record = copy->access_geo(key);
    record->release_planeparts();
    for (contourpart_rec* chain : chains) {
        auto* part = new planepart_rec;
        part->first_element = chain->first_element;
        chain->first_element = nullptr;
        contourpart_rec::release(chain);
        record->append_planepart(part);
    }
    const bool made = record->install_areas(first);
    if (made) {
        const world_2d_rec* from = d2con_world_record_of(r->world);
        const world_2d_rec* to = d2con_world_record_of(info.detail_world);
        const double ratio = from != nullptr && to != nullptr && to->scale != 0.0 ? from->scale / to->scale : 1.0;
        record->dist = r->dist * ratio;
        record->alfa = r->alfa + (to != nullptr ? to->a : 0.0);
        record->fill_color = r->fill_color;
        record->fill_style.COPY(&r->fill_style, 0);
        record->world = info.detail_world;
    }
    copy->update_geo(key, false);
    if (!made)
        return nullptr;
    v2uru_detail_finish_piece(copy, area);
    return copy;
}
