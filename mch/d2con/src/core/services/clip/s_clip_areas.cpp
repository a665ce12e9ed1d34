// Areas of a clip run (see s_clip_areas.h).

#include "d2con_core/s_clip_areas.h"

#include "d2con_core/s_graphinst_walk.h"

#include "d2con_values/s_plane_parts.h"
#include "d2con_values/s_record_pools.h"

#include <utility>
#include <vector>

// Builds and maintains the tree of closed contours that forms an area, with bounding boxes that
// make point tests cheap. A curve_rec holds a chain of curve_part_rec, and a part owns a heap
// curve plus a chain of inner parts, so after nesting is sorted the levels alternate between
// outlines and holes. from_plane turns a plane's parts into such a tree and computes its boxes.
// Nesting and containment read those boxes, so compute_box has to run after contours are built or
// copied and before they are tested or sorted.
D2CON_DEFINE_RECORD_POOL(curve_part_rec, "curve_part_rec")
D2CON_DEFINE_RECORD_POOL(curve_rec, "curve_rec")

void gdg_box_union(boxing_rec& a, const boxing_rec& b)
{
    if (b.min.x < a.min.x)
        a.min.x = b.min.x;
    if (b.min.y < a.min.y)
        a.min.y = b.min.y;
    if (b.max.x > a.max.x)
        a.max.x = b.max.x;
    if (b.max.y > a.max.y)
        a.max.y = b.max.y;
}

// Points on the border count as inside; z is ignored.
bool gdg_box_contains(const boxing_rec& box, const GDGVector& point)
{
    return box.min.x <= point.x && point.x <= box.max.x && box.min.y <= point.y && point.y <= box.max.y;
}

// Two boxes are apart only if one begins strictly beyond the other's end. Boxes that merely touch
// overlap: with a.max.x = 5 and b.min.x = 5 the test 5 > 5 fails, so the result is true.
bool d2con_clip_boxes_overlap(const boxing_rec& a, const boxing_rec& b)
{
    return !(a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y);
}

// Takes a point 11/73 of the way along the first object, so a length of 73 gives the point at 11.
// That avoids the object's ends and its middle. An empty curve yields a default vector.
GDGVector d2con_clip_probe_point(const GDGCurve& curve)
{
    if (curve.count == 0)
        return {};
    GDGObject first = curve.object(0);
    const GDGVector p = first.point_at(first.length * 11.0 / 73.0);
    // The point is computed before the temporary object is destructed, as point_at still needs it.
    GDGObjectDestruct(&first);
    return p;
}

// ---- curve_part_rec -------------------------------------------------------

curve_part_rec* curve_part_rec::alloc() { return new curve_part_rec; }

void curve_part_rec::release(curve_part_rec* part) { delete part; }

// Takes over the caller's curve: its content goes into a heap record owned by the part, and the
// caller is left with the null curve.
curve_part_rec* curve_part_rec::make(GDGCurve& curve)
{
    curve_part_rec* part = alloc();
    part->init_with(nullptr, new GDGCurve(curve));
    curve = NULLGDGCurve;
    part->compute_box(false);
    return part;
}

// Overwrites every field with its default and frees nothing, so a part that still owns a curve or
// inner parts must be emptied first.
void curve_part_rec::init() { *this = curve_part_rec{}; }

// Sets the backward link only; the caller must set previous->nxt itself, as copy_tree does.
void curve_part_rec::init_with(curve_part_rec* previous, GDGCurve* curve)
{
    init();
    prv = previous;
    outer_contour = curve;
}

// Joins the two neighbours but keeps this part's own links and does not touch a head pointer held
// by a parent or area. Callers that remove the first part must update that head.
void curve_part_rec::unlink()
{
    if (prv != nullptr)
        prv->nxt = nxt;
    if (nxt != nullptr)
        nxt->prv = prv;
}

// Puts other in this part's place among the siblings. This part's links go stale, so nest_pair
// passes it to append_inner next, which clears them.
void curve_part_rec::replace_with(curve_part_rec* other)
{
    other->prv = prv;
    other->nxt = nxt;
    if (prv != nullptr)
        prv->nxt = other;
    if (nxt != nullptr)
        nxt->prv = other;
}

// The child must already be out of its old chain, because its links are cleared here without
// telling its former neighbours.
void curve_part_rec::append_inner(curve_part_rec* child)
{
    child->nxt = nullptr;
    child->prv = nullptr;
    if (inner_contour == nullptr) {
        inner_contour = child;
        return;
    }
    curve_part_rec* last = inner_contour;
    while (last->nxt != nullptr)
        last = last->nxt;
    last->nxt = child;
    child->prv = last;
}

// Moves islands found inside holes to the end of the top chain, leaving each outline with just its
// direct holes. For outline A with hole h, island i in h, hole g in i and island k in g, the chain
// grows from A to A, i and then A, i, k.
void curve_part_rec::flatten(curve_part_rec* first)
{
    if (first == nullptr)
        return;
    curve_part_rec* last = first;
    while (last->nxt != nullptr)
        last = last->nxt;
    // The walk runs on over appended islands, so deeper nestings flatten too.
    for (curve_part_rec* top = first; top != nullptr; top = top->nxt) {
        for (curve_part_rec* hole = top->inner_contour; hole != nullptr; hole = hole->nxt) {
            curve_part_rec* island = hole->inner_contour;
            hole->inner_contour = nullptr;
            while (island != nullptr) {
                curve_part_rec* following = island->nxt;
                island->prv = last;
                island->nxt = nullptr;
                last->nxt = island;
                last = island;
                island = following;
            }
        }
    }
}

// Frees the curve alone; inner parts and sibling links stay, so the part can remain in its tree.
void curve_part_rec::consume()
{
    if (outer_contour != nullptr) {
        GDGCurveDestruct(outer_contour);
        delete outer_contour;
        outer_contour = nullptr;
    }
}

// Frees the curve and everything nested below, then leaves the chain. The part itself is not
// released: that is up to the caller, as the loop here does for inner parts.
void curve_part_rec::free_tree()
{
    consume();
    curve_part_rec* inner = inner_contour;
    while (inner != nullptr) {
        // Read before free_tree and release, since the link is gone with the record.
        curve_part_rec* following = inner->nxt;
        inner->free_tree();
        release(inner);
        inner = following;
    }
    inner_contour = nullptr;
    unlink();
}

// Expects a freshly initialised target, as old pointers are overwritten without being freed. Boxes
// are not copied, so compute_box must follow before contains_part is used on the copy.
void curve_part_rec::copy_tree(const curve_part_rec& source)
{
    outer_contour = source.outer_contour != nullptr ? new GDGCurve(GDGCurveCopy(source.outer_contour)) : nullptr;
    curve_part_rec* previous = nullptr;
    for (const curve_part_rec* inner = source.inner_contour; inner != nullptr; inner = inner->nxt) {
        curve_part_rec* copy = alloc();
        copy->init_with(previous, nullptr);
        copy->copy_tree(*inner);
        if (previous != nullptr)
            previous->nxt = copy;
        else
            inner_contour = copy;
        previous = copy;
    }
}

void curve_part_rec::compute_box(bool recursive)
{
    box = {};
    if (outer_contour != nullptr && outer_contour->count > 0) {
        const GDGBox b = outer_contour->box();
        box.min = GDGVector(b.xmin, b.ymin, 0.0);
        box.max = GDGVector(b.xmax, b.ymax, 0.0);
    }
    if (recursive)
        for (curve_part_rec* inner = inner_contour; inner != nullptr; inner = inner->nxt)
            inner->compute_box(true);
}

// The box rejects distant points before the costly contour test. The second point passed on lies
// 10 beyond the box's upper corner, for example (15, 13) for a maximum of (5, 3), and is therefore
// outside the contour.
bool curve_part_rec::contains_part(const GDGVector& point) const
{
    if (outer_contour == nullptr || outer_contour->count == 0 || !gdg_box_contains(box, point))
        return false;
    return outer_contour->encloses_point(point, GDGVector(box.max.x + 10.0, box.max.y + 10.0, 0.0));
}

// Returns 2 if b went into a, 1 if a went into b and b took its place, and 0 if nothing moved. One
// start point decides, which is enough as long as the contours do not cross.
int curve_part_rec::nest_pair(curve_part_rec* a, curve_part_rec* b)
{
    if (a->outer_contour == nullptr || b->outer_contour == nullptr || a->outer_contour->count == 0 ||
        b->outer_contour->count == 0)
        return 0;
    if (a->contains_part(b->outer_contour->object_start_point(0))) {
        b->unlink();
        a->append_inner(b);
        return 2;
    }
    if (b->contains_part(a->outer_contour->object_start_point(0))) {
        // b must leave the chain before it replaces a. If b directly followed a, copying a's links
        // first would make b its own successor.
        b->unlink();
        a->replace_with(b);
        b->append_inner(a);
        return 1;
    }
    return 0;
}

// Compares each part with those after it and moves enclosed ones inward. Small S, medium M, big B
// becomes M holding S, then B holding M. The order B, M, S first gives B holding both M and S,
// which is why the inner chains are sorted again afterwards. Returns the head, which may have
// changed.
curve_part_rec* curve_part_rec::sort_chain(curve_part_rec* first)
{
    curve_part_rec* result = first;
    curve_part_rec* cur = first;
    while (cur != nullptr) {
        bool went_inside = false;
        curve_part_rec* other = cur->nxt;
        while (other != nullptr) {
            curve_part_rec* predecessor = other->prv;
            const int r = nest_pair(cur, other);
            if (r == 1) {
                // other now stands where cur stood, so the comparison restarts from it with the
                // parts that follow.
                cur = other;
                if (other->prv == nullptr)
                    result = other;
                went_inside = true;
                break;
            }
            // After a move into cur, other's own nxt has been cleared, so the walk resumes from
            // its former predecessor.
            other = r == 2 ? predecessor->nxt : other->nxt;
        }
        if (!went_inside)
            cur = cur->nxt;
    }
    for (curve_part_rec* p = result; p != nullptr; p = p->nxt)
        if (p->inner_contour != nullptr)
            p->inner_contour = sort_chain(p->inner_contour);
    return result;
}

int32_t curve_part_rec::count_inner() const
{
    int32_t n = 0;
    for (const curve_part_rec* p = inner_contour; p != nullptr; p = p->nxt)
        ++n;
    return n;
}

// ---- curve_rec --------------------------------------------------------------

curve_rec* curve_rec::alloc()
{
    curve_rec* area = new curve_rec;
    area->init();
    return area;
}

void curve_rec::release(curve_rec* area)
{
    if (area == nullptr)
        return;
    area->free_contours();
    delete area;
}

void curve_rec::init() { *this = curve_rec{}; }

// Leaves an empty area that can be filled again.
void curve_rec::free_contours()
{
    curve_part_rec* part = cr_contour;
    while (part != nullptr) {
        curve_part_rec* following = part->nxt;
        part->free_tree();
        curve_part_rec::release(part);
        part = following;
    }
    cr_contour = nullptr;
}

// Copies contours alone, not the box or other fields. The target should have no contours yet,
// since its head is overwritten without being freed.
void curve_rec::copy_contours(const curve_rec& source)
{
    curve_part_rec* previous = nullptr;
    for (const curve_part_rec* part = source.cr_contour; part != nullptr; part = part->nxt) {
        curve_part_rec* copy = curve_part_rec::alloc();
        copy->init_with(previous, nullptr);
        copy->copy_tree(*part);
        if (previous != nullptr)
            previous->nxt = copy;
        else
            cr_contour = copy;
        previous = copy;
    }
}

// Without recursive, the parts' stored boxes are used as they are and must be current. Inner parts
// do not widen the area's box, as they lie within their outline.
void curve_rec::compute_box(bool recursive)
{
    box = {};
    for (curve_part_rec* part = cr_contour; part != nullptr; part = part->nxt) {
        if (recursive)
            part->compute_box(true);
        // Starting from the first part's box keeps the default box's coordinates out of the union.
        if (part == cr_contour)
            box = part->box;
        else
            gdg_box_union(box, part->box);
    }
}

void curve_rec::sort_nesting() { cr_contour = curve_part_rec::sort_chain(cr_contour); }

int32_t curve_rec::count_contours() const
{
    int32_t n = 0;
    for (const curve_part_rec* p = cr_contour; p != nullptr; p = p->nxt)
        ++n;
    return n;
}

namespace {

// A plane drawn inside a graphical instance lies where the instance shows it.
curve_part_rec* part_of_planepart(const planepart_rec& node, curve_part_rec* previous)
{
    GDGCurve* curve = new GDGCurve(node.make_GDGCurve());
    const D2con_instance_transform& t = d2con_instance_transform();
    if (t.active != 0 && t.mode != 0 && curve->count > 0)
        curve->transform(t.matrix);
    curve_part_rec* part = curve_part_rec::alloc();
    part->init_with(previous, curve);
    return part;
}

// Siblings before inner planeparts, as the plane's tree is walked: the
// whole chain of siblings, then the inner trees from the last sibling back
// to the first. Only the nesting recurses.
void convert_tree(const planepart_rec& node, curve_part_rec* part)
{
    std::vector<std::pair<const planepart_rec*, curve_part_rec*>> chain{{&node, part}};
    for (const planepart_rec* at = &node; at->nxt != nullptr; at = at->nxt) {
        curve_part_rec* sibling = part_of_planepart(*at->nxt, chain.back().second);
        chain.back().second->nxt = sibling;
        chain.emplace_back(at->nxt, sibling);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it->first->first_inner == nullptr)
            continue;
        curve_part_rec* inner = part_of_planepart(*it->first->first_inner, nullptr);
        it->second->inner_contour = inner;
        convert_tree(*it->first->first_inner, inner);
    }
}

}  // namespace

// A plane without parts leaves the area untouched. Otherwise the old head is overwritten, so the
// area should be empty.
void curve_rec::from_plane(const plane_rec& plane, curve_rec& area)
{
    if (plane.first_planepart == nullptr)
        return;
    area.cr_contour = part_of_planepart(*plane.first_planepart, nullptr);
    convert_tree(*plane.first_planepart, area.cr_contour);
    area.compute_box(true);
}
