// The state of a clip run and its walk over the masks (see s_clip_manager.h).

#include "d2con_core/s_clip_manager.h"

#include "d2con_values/s_record_pools.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_marker.h"

D2CON_DEFINE_RECORD_POOL(clip_manager_D2con, "clip_manager_D2con")

clip_manager_D2con& globals_d2con_get_clip_manager()
{
    static clip_manager_D2con manager;
    return manager;
}

const world_2d_rec& d2con_clip_world_of(Zor_object* world)
{
    static const world_2d_rec plain;
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? *w : plain;
}

void clip_manager_D2con::alloc_marker() { marker = dbm_alloc_marker(); }

void clip_manager_D2con::release_marker()
{
    if (marker != -1)
        dbm_release_marker(marker);
    marker = -1;
}

void clip_manager_D2con::add_to(clip_list& target, clip_list& list)
{
    for (clip_list_elem* e = list.first(); e != nullptr; e = list.next()) {
        clip_list_elem* copy = target.append(e->src, e->elem_typ);
        copy->is_output = e->is_output;
        target.act = target.end;
    }
}

void clip_manager_D2con::copy_results(clip_list& list)
{
    for (clip_list_elem* e = list.start; e != nullptr; e = e->nxt)
        result_list.append(e->src, e->elem_typ);
}

void clip_manager_D2con::clear_lists()
{
    mask_index_.reset();
    area_list.clear();
    open_area_list.clear();
    spare_list.clear();
    hidden_list.clear();
    result_list.clear();
    temp_object_list.clear();
    if (window_area != nullptr) {
        window_area->free_tree();
        curve_part_rec::release(window_area);
        window_area = nullptr;
    }
}

void clip_manager_D2con::discard_lists()
{
    mask_index_.reset();
    area_list.discard();
    open_area_list.discard();
    spare_list.discard();
    hidden_list.discard();
    result_list.discard();
    temp_object_list.discard();
}

void clip_manager_D2con::clip_against_area(curve_part_rec* contour, int cut, clip_list& output, clip_list& input)
{
    // Holes of a mask come before its outer contour: what they keep is set
    // aside before the outer contour removes the rest. Siblings one after
    // the other; only the nesting recurses.
    for (; contour != nullptr; contour = contour->nxt) {
        clip_against_area(contour->inner_contour, cut == 1 ? 0 : 1, output, input);
        clip_list_against_contour(contour, cut, output, input);
    }
}

void clip_manager_D2con::clip_list_against_contour(curve_part_rec* contour, int cut, clip_list& output,
                                                   clip_list& input)
{
    if (input.empty())
        return;
    switch (input.start->elem_typ) {
    case ISGDGLine:
        d2con_clip_lines(*this, contour, cut, output, input);
        break;
    case ISGDGArc:
        d2con_clip_arcs(*this, contour, cut, output, input);
        break;
    case ISGDGElliptic:
        d2con_clip_ellipses(*this, contour, cut, output, input);
        break;
    case ISGDGCurve_rec: {
        GDGCurveArray holes{};
        clip_plane_plane(*this, contour, cut, output, input, holes);
        GDGCurveArrayDestruct(&holes);
        break;
    }
    default:
        break;
    }
}

namespace {

// Moves the elements of `from` behind `to`; for areas the boxes anew.
void move_elements(clip_list& to, clip_list& from, bool recompute_areas)
{
    for (clip_list_elem* e = from.start; e != nullptr; e = e->nxt) {
        if (recompute_areas && e->elem_typ == ISGDGCurve_rec && e->src != nullptr)
            static_cast<curve_rec*>(e->src)->compute_box(true);
        clip_list_elem* moved = to.append(e->src, e->elem_typ);
        moved->is_output = e->is_output;
    }
    from.clear();
}

}  // namespace

void clip_manager_D2con::clip_curve(void* curve, int32_t type, clip_list& output)
{
    clip_list local;
    local.append(curve, type);
    // The pieces lie within the curve's box: a mask whose outer contours
    // lie beside it neither cuts nor hides any of them. The masks that meet
    // it are taken in list order, and the pieces end in the order a pass
    // over every mask gives.
    boxing_rec box;
    if (!d2con_clip_curve_box(curve, type, &box)) {
        for (clip_list_elem* mask = area_list.start; mask != nullptr; mask = mask->nxt) {
            if (mask->elem_typ != ISGDGCurve_rec || mask->src == nullptr)
                continue;
            move_elements(local, output, false);
            clip_against_area(static_cast<curve_rec*>(mask->src)->cr_contour, 1, output, local);
        }
        move_elements(output, local, false);
        return;
    }
    mask_index_.update(area_list);
    mask_index_.candidates(box, candidates_);
    for (uint32_t position : candidates_) {
        move_elements(local, output, false);
        clip_against_area(static_cast<curve_rec*>(mask_index_.mask(position)->src)->cr_contour, 1, output, local);
    }
    // A mask after the last one that met the curve took the pieces kept
    // by holes back first.
    const bool mask_after = candidates_.empty() ? mask_index_.size() > 0
                                                : candidates_.back() + 1 < mask_index_.size();
    if (mask_after)
        move_elements(local, output, false);
    move_elements(output, local, false);
}

void clip_manager_D2con::clip_area(curve_rec* area, clip_list& output)
{
    clip_list pieces;
    curve_part_rec::flatten(area->cr_contour);
    pieces.append(area, ISGDGCurve_rec);
    for (clip_list_elem* mask = area_list.start; mask != nullptr; mask = mask->nxt) {
        if (mask->elem_typ != ISGDGCurve_rec || mask->src == nullptr)
            continue;
        move_elements(pieces, output, true);
        clip_against_area(static_cast<curve_rec*>(mask->src)->cr_contour, 1, output, pieces);
    }
    for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt) {
        auto* piece = static_cast<curve_rec*>(e->src);
        if (piece == nullptr)
            continue;
        if (piece->cr_contour != nullptr) {
            piece->sort_nesting();
            piece->compute_box(true);
            output.append(piece, ISGDGCurve_rec);
        } else {
            curve_rec::release(piece);
        }
    }
    pieces.clear();
}
