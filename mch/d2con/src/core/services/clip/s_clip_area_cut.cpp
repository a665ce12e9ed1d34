// Areas cut at the contours of a mask: what lies inside an outer contour
// of the mask is removed, what lies inside a hole of it is kept.

#include "d2con_core/s_clip_manager.h"

#include "gdglib/gdg_region.h"

#include "runtime/mes_print.h"

#include <vector>

namespace {

const GDGVector z_axis(0.0, 0.0, 1.0);

// Owns the curves of an array for the length of a step.
struct curve_array {
    GDGCurveArray a;
    curve_array() = default;
    curve_array(const curve_array&) = delete;
    curve_array& operator=(const curve_array&) = delete;
    ~curve_array() { clear(); }
    void clear() { GDGCurveArrayDestruct(&a); }
    bool empty() const { return a.count == 0; }
};

struct owned_curve {
    GDGCurve c = NULLGDGCurve;
    owned_curve() = default;
    owned_curve(const owned_curve&) = delete;
    owned_curve& operator=(const owned_curve&) = delete;
    ~owned_curve() { GDGCurveDestruct(&c); }
};

bool has_curve(const curve_part_rec* part)
{
    return part != nullptr && part->outer_contour != nullptr && part->outer_contour->count > 0;
}

int32_t intersection_count(const GDGCurve& a, const GDGCurve& b)
{
    GDGIntersectionList list;
    a.intersect_curve(b, list, true);
    return static_cast<int32_t>(list.count);
}

// The reference point of an inside test against a box.
bool encloses_within(const GDGCurve& curve, const boxing_rec& box, const GDGVector& p)
{
    return gdg_box_contains(box, p) && curve.encloses_point(p, GDGVector(box.max.x + 10.0, box.max.y + 10.0, 0.0));
}

boxing_rec box_of(const GDGCurve& curve)
{
    const GDGBox b = curve.box();
    return {GDGVector(b.xmin, b.ymin, 0.0), GDGVector(b.xmax, b.ymax, 0.0)};
}

void make_counterclockwise(GDGCurve& curve)
{
    if (!curve.is_positive())
        curve.reverse();
}

// What both cuts find out about the mask contour A and the part's curve B.
struct cut_start {
    owned_curve a, b;
    GDGVector pa, pb;
    bool coincide = false;
    int32_t n = 0;
    bool a_holds_pb = false;
    bool b_holds_pa = false;
};

// What both cuts ask first; false when the boxes keep the contours apart
// or a curve is empty.
bool begin_cut(const curve_part_rec& mask, const curve_part_rec& part, cut_start& s)
{
    if (!d2con_clip_boxes_overlap(mask.box, part.box) || !has_curve(&mask) || !has_curve(&part))
        return false;
    s.a.c = GDGCurveCopy(mask.outer_contour);
    s.b.c = GDGCurveCopy(part.outer_contour);
    s.pa = d2con_clip_probe_point(s.a.c);
    s.pb = d2con_clip_probe_point(s.b.c);
    GDGIntersectionList list;
    s.a.c.intersect(s.b.c, list);
    s.coincide = list.count == 0 && list.coincident;
    s.n = intersection_count(s.a.c, s.b.c);
    s.a_holds_pb = mask.contains_part(s.pb);
    s.b_holds_pa = part.contains_part(s.pa);
    return true;
}

void finish_cut(cut_start& s)
{
    make_counterclockwise(s.a.c);
    make_counterclockwise(s.b.c);
}

bool related(const cut_start& s) { return s.coincide || s.n > 0 || s.a_holds_pb || s.b_holds_pa; }

// Takes the part out of its chain, keeping the area's first contour and the
// parent's first inner contour right.
void unlink_part(curve_rec* area, curve_part_rec* parent, curve_part_rec* part)
{
    if (area != nullptr && area->cr_contour == part)
        area->cr_contour = part->nxt;
    if (parent != nullptr && parent->inner_contour == part)
        parent->inner_contour = part->nxt;
    part->unlink();
    part->prv = nullptr;
    part->nxt = nullptr;
}

bool is_linked(const curve_rec* area, const curve_part_rec* parent, const curve_part_rec* part)
{
    return part->prv != nullptr || part->nxt != nullptr || (area != nullptr && area->cr_contour == part) ||
           (parent != nullptr && parent->inner_contour == part);
}

curve_part_rec* part_of_copy(const GDGCurve& curve)
{
    GDGCurve copy = GDGCurveCopy(&curve);
    return curve_part_rec::make(copy);
}

// Chains the parts newest first: the new part's nxt is the previous one.
curve_part_rec* chain_front(curve_part_rec* newest, curve_part_rec* chain)
{
    newest->nxt = chain;
    newest->prv = nullptr;
    if (chain != nullptr)
        chain->prv = newest;
    return newest;
}

void output_area(clip_list& output, curve_part_rec* first)
{
    curve_rec* area = curve_rec::alloc();
    area->cr_contour = first;
    area->compute_box(true);
    output.append(area, ISGDGCurve_rec);
}

}  // namespace

// The holes that lie inside the part's curve and do not cross it become its
// inner contours.
void d2con_clip_attach_holes(curve_part_rec* part, const GDGCurve& curve, const GDGCurveArray& holes)
{
    for (int32_t i = 0; i < holes.count; ++i) {
        const GDGCurve& h = holes.items[i];
        if (h.count == 0 || intersection_count(curve, h) > 0)
            continue;
        if (encloses_within(curve, part->box, d2con_clip_probe_point(h)))
            part->append_inner(part_of_copy(h));
    }
}

// Pieces less holes.
void d2con_clip_subtract_holes(GDGCurveArray& pieces, const GDGCurveArray& holes)
{
    if (holes.count == 0)
        return;
    curve_array result;
    bool dropped = false;
    for (int32_t i = 0; i < pieces.count; ++i) {
        if (pieces.items[i].count == 0)
            continue;
        curve_array r;
        r.a.add_copy(pieces.items[i]);
        for (int32_t j = 0; j < holes.count; ++j) {
            const GDGCurve& h = holes.items[j];
            if (h.count == 0)
                continue;
            int32_t cnt = r.a.count;
            curve_array kept;
            for (int32_t k = 0; k < r.a.count; ++k) {
                const GDGCurve& c = r.a.items[k];
                if (c.count == 0)
                    continue;
                curve_array outer, new_holes;
                if (!gdg_region_difference(c, h, z_axis, outer.a, new_holes.a)) {
                    // Nothing of c remains, or the two only touch: c is dropped when it lies in the hole.
                    if (encloses_within(h, box_of(h), d2con_clip_probe_point(c))) {
                        --cnt;
                        dropped = true;
                    } else {
                        kept.a.add_copy(c);
                    }
                } else if (new_holes.empty() && !outer.empty()) {
                    for (int32_t m = 0; m < outer.a.count; ++m)
                        kept.a.add_copy(outer.a.items[m]);
                } else {
                    kept.a.add_copy(c);
                }
            }
            if (!(kept.empty() && cnt != 0)) {
                r.clear();
                r.a = kept.a;
                kept.a = GDGCurveArray{};
            }
        }
        for (int32_t k = 0; k < r.a.count; ++k)
            result.a.add_copy(r.a.items[k]);
    }
    if (!result.empty() || dropped) {
        GDGCurveArrayDestruct(&pieces);
        pieces = result.a;
        result.a = GDGCurveArray{};
    }
}

// H united with each collected hole it meets in one piece; the holes of
// such unions are islands, the holes it does not join go to `separate`.
void d2con_clip_merge_holes(GDGCurve& h_curve, const GDGCurveArray& holes, GDGCurveArray& separate,
                            GDGCurveArray& islands)
{
    for (int32_t i = 0; i < holes.count; ++i) {
        const GDGCurve& h = holes.items[i];
        if (h.count == 0)
            continue;
        curve_array outer, union_holes;
        bool failed = false;
        if (!gdg_region_union(h_curve, h, z_axis, outer.a, union_holes.a, &failed) || failed || outer.a.count != 1) {
            separate.add_copy(h);
            continue;
        }
        GDGCurveDestruct(&h_curve);
        h_curve = GDGCurveCopy(&outer.a.items[0]);
        if (islands.count == 0) {
            for (int32_t k = 0; k < union_holes.a.count; ++k)
                islands.add_copy(union_holes.a.items[k]);
            continue;
        }
        for (int32_t k = 0; k < islands.count; ++k)
            for (int32_t m = 0; m < union_holes.a.count; ++m) {
                curve_array common;
                if (gdg_region_intersection(islands.items[k], union_holes.a.items[m], z_axis, common.a) &&
                    !common.empty()) {
                    GDGCurveDestruct(&islands.items[k]);
                    islands.items[k] = GDGCurveCopy(&common.a.items[0]);
                }
            }
    }
}

namespace {

// The pieces as new parts chained newest first, each with the holes inside
// it; a new area of them behind the output.
void output_pieces(clip_list& output, GDGCurveArray& pieces, GDGCurveArray& holes)
{
    if (holes.count > 0)
        d2con_clip_subtract_holes(pieces, holes);
    curve_part_rec* chain = nullptr;
    for (int32_t i = 0; i < pieces.count; ++i) {
        if (pieces.items[i].count == 0)
            continue;
        curve_part_rec* part = part_of_copy(pieces.items[i]);
        d2con_clip_attach_holes(part, *part->outer_contour, holes);
        chain = chain_front(part, chain);
    }
    GDGCurveArrayDestruct(&pieces);
    GDGCurveArrayDestruct(&holes);
    if (chain != nullptr)
        output_area(output, chain);
}

}  // namespace

// Mask hole: keeps what lies inside it.
void d2con_clip_area_keep_inside(clip_manager_D2con&, curve_part_rec* mask, curve_part_rec* part, bool outer,
                                 clip_list& output, GDGCurveArray& holes, curve_rec* area, curve_part_rec* parent)
{
    cut_start s;
    if (!begin_cut(*mask, *part, s) || !related(s))
        return;
    finish_cut(s);
    const GDGCurve& a = s.a.c;
    const GDGCurve& b = s.b.c;
    if (s.n == 0 && s.a_holds_pb) {
        unlink_part(area, parent, part);
        if (outer) {
            curve_part_rec* copy = part_of_copy(b);
            d2con_clip_attach_holes(copy, *copy->outer_contour, holes);
            output_area(output, copy);
            GDGCurveArrayDestruct(&holes);
        } else {
            holes.add_copy(b);
        }
        part->consume();
        return;
    }
    if (s.n == 0 && s.b_holds_pa) {
        if (outer) {
            GDGCurveArray pieces{};
            pieces.add_copy(a);
            output_pieces(output, pieces, holes);
        } else {
            holes.add_copy(b);
        }
        return;
    }
    // The failure flag is our own and cleared here, so only a failure of
    // this intersection skips the cut, never one left by an earlier call.
    bool failed = false;
    GDGCurveArray pieces{};
    const bool found = gdg_region_intersection(b, a, z_axis, pieces, &failed);
    if (failed || !found || pieces.count == 0) {
        GDGCurveArrayDestruct(&pieces);
        return;
    }
    if (outer) {
        output_pieces(output, pieces, holes);
    } else {
        GDGCurveArrayDestruct(&pieces);
        holes.add_copy(b);
    }
}

// Mask outer contour: removes what lies inside it.
void d2con_clip_area_cut_inside(clip_manager_D2con& manager, curve_part_rec* mask, curve_part_rec* part, bool outer,
                                clip_list& output, GDGCurveArray& holes, curve_rec* area, curve_part_rec* parent)
{
    cut_start s;
    if (!begin_cut(*mask, *part, s))
        return;
    const bool model_clip = manager.in_model_clip();
    curve_array d_outer, d_holes;
    if (s.n > 0 && !model_clip) {
        bool failed = false;
        gdg_region_difference(s.b.c, s.a.c, z_axis, d_outer.a, d_holes.a, &failed);
        if (failed || d_outer.empty())
            return;
    }
    if (!related(s))
        return;
    finish_cut(s);
    const GDGCurve& a = s.a.c;
    const GDGCurve& b = s.b.c;

    if (s.n == 0 && s.a_holds_pb) {
        unlink_part(area, parent, part);
        part->free_tree();
        return;
    }
    if (s.n == 0 && s.b_holds_pa) {
        if (!outer)
            return;
        for (const curve_part_rec* inner = part->inner_contour; inner != nullptr; inner = inner->nxt)
            if (inner->contains_part(s.pa) && intersection_count(*inner->outer_contour, a) == 0)
                return;  // The mask lies in a hole already.
        GDGCurve h = GDGCurveCopy(&a);
        curve_array separate, islands;
        d2con_clip_merge_holes(h, holes, separate.a, islands.a);
        if (model_clip || !islands.empty()) {
            curve_part_rec* chain = nullptr;
            for (int32_t i = 0; i < islands.a.count; ++i)
                chain = chain_front(part_of_copy(islands.a.items[i]), chain);
            if (chain != nullptr)
                output_area(output, chain);
            if (h.count > 0)
                part->append_inner(part_of_copy(h));
            for (int32_t i = 0; i < separate.a.count; ++i)
                part->append_inner(part_of_copy(separate.a.items[i]));
        } else {
            // A plot leaves the area whole under the mask: the holes that met
            // the mask and were taken out of the area go back into it.
            for (int32_t i = 0; i < holes.count; ++i)
                if (holes.items[i].count > 0)
                    part->append_inner(part_of_copy(holes.items[i]));
        }
        GDGCurveArrayDestruct(&holes);
        GDGCurveDestruct(&h);
        return;
    }

    // The contours cross.
    if (model_clip)
        gdg_region_difference(b, a, z_axis, d_outer.a, d_holes.a);
    unlink_part(area, parent, part);
    if (d_outer.empty()) {
        part->consume();
        return;
    }
    if (!outer) {
        holes.add_copy(b);
        part->consume();
        return;
    }
    curve_part_rec* inner = part->inner_contour;
    while (inner != nullptr) {
        curve_part_rec* following = inner->nxt;
        if (has_curve(inner))
            holes.add_copy(*inner->outer_contour);
        inner->prv = inner->nxt = nullptr;
        inner->free_tree();
        curve_part_rec::release(inner);
        inner = following;
    }
    part->inner_contour = nullptr;
    if (holes.count > 0)
        d2con_clip_subtract_holes(d_outer.a, holes);
    curve_part_rec* chain = nullptr;
    curve_part_rec* last = nullptr;
    for (int32_t i = 0; i < d_outer.a.count; ++i) {
        if (d_outer.a.items[i].count == 0)
            continue;
        curve_part_rec* piece = part_of_copy(d_outer.a.items[i]);
        d2con_clip_attach_holes(piece, *piece->outer_contour, holes);
        if (last == nullptr)
            last = piece;
        chain = chain_front(piece, chain);
    }
    GDGCurveArrayDestruct(&holes);
    if (chain != nullptr) {
        last->nxt = area->cr_contour;
        if (area->cr_contour != nullptr)
            area->cr_contour->prv = last;
        area->cr_contour = chain;
    }
    part->consume();
}

namespace {

void cut_tree(clip_manager_D2con& manager, curve_part_rec* mask, curve_part_rec* part, int cut, bool outer,
              clip_list& output, GDGCurveArray& holes, curve_rec* area, curve_part_rec* parent)
{
    if (mask == nullptr)
        return;
    // Every sibling is cut first, the emptied ones are freed afterwards from
    // the last back to the first. Only the nesting recurses, so a long
    // chain of siblings takes no stack.
    std::vector<curve_part_rec*> cut_parts;
    for (curve_part_rec* following = nullptr; part != nullptr; part = following) {
        if (part->inner_contour != nullptr)
            cut_tree(manager, mask, part->inner_contour, cut, !outer, output, holes, area, part);
        following = part->nxt;
        if (has_curve(part)) {
            if (cut == 1)
                d2con_clip_area_cut_inside(manager, mask, part, outer, output, holes, area, parent);
            else
                d2con_clip_area_keep_inside(manager, mask, part, outer, output, holes, area, parent);
        }
        cut_parts.push_back(part);
    }
    for (auto it = cut_parts.rbegin(); it != cut_parts.rend(); ++it) {
        curve_part_rec* emptied = *it;
        if (emptied->outer_contour != nullptr)
            continue;
        if (is_linked(area, parent, emptied))
            unlink_part(area, parent, emptied);
        emptied->free_tree();
        curve_part_rec::release(emptied);
    }
}

}  // namespace

void clip_plane_plane(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                      clip_list& input, GDGCurveArray& holes)
{
    for (clip_list_elem* e = input.first(); e != nullptr; e = input.next()) {
        if (e->elem_typ != ISGDGCurve_rec) {
            mes_printf("Problem in clip_plane_plane: list element not of type ISGDGCurve_rec !!\n");
            return;
        }
        auto* area = static_cast<curve_rec*>(e->src);
        if (area == nullptr)
            continue;
        cut_tree(manager, contour, area->cr_contour, cut, true, output, holes, area, nullptr);
        area->compute_box(true);
    }
}
