/*
 * Keeps the areas of a plane as a tree: a planepart_rec holds a doubly linked chain of contour
 * elements and a chain of inner areas, and plane_rec holds the outermost chain. Splitting turns a
 * part with several element chains into neighbours, nesting moves areas into those that contain
 * them, and set_orientation derives left or right from depth and turning sense. Nesting tests
 * points against the stored boxes, so update_box has to run before it. Geometric questions go
 * through a temporary GDGCurve built from the elements.
 */
#include "d2con_values/s_plane_parts.h"

#include "d2con_values/s_record_pools.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <utility>
#include <vector>

D2CON_DEFINE_RECORD_POOL(planepart_rec, "planepart_rec")

void planepart_rec::release(planepart_rec* part)
{
    // Frees the elements, the inner areas and the part itself. Neighbours are not told, so a part
    // in a chain that lives on must be unlinked first.
    if (part == nullptr)
        return;
    for (contourelement_rec* e = part->first_element; e != nullptr;) {
        contourelement_rec* following = e->nxt;
        delete e;
        e = following;
    }
    release_chain(part->first_inner);
    delete part;
}

void planepart_rec::release_chain(planepart_rec* first)
{
    for (planepart_rec* p = first; p != nullptr;) {
        planepart_rec* following = p->nxt;
        release(p);
        p = following;
    }
}

contourelement_rec* planepart_rec::last_element() const
{
    contourelement_rec* e = first_element;
    while (e != nullptr && e->nxt != nullptr)
        e = e->nxt;
    return e;
}

void planepart_rec::append_element(contourelement_rec* e)
{
    contourelement_rec* last = last_element();
    // e is taken as a single element: its old links are overwritten, so a caller that moves a
    // chain must save nxt first.
    e->nxt = nullptr;
    e->prv = last;
    if (last != nullptr)
        last->nxt = e;
    else
        first_element = e;
}

// part must already be out of its old chain, because only its own links are cleared here.
void planepart_rec::append_inner(planepart_rec* part)
{
    part->nxt = nullptr;
    part->prv = nullptr;
    if (first_inner == nullptr) {
        first_inner = part;
        return;
    }
    planepart_rec* last = first_inner;
    while (last->nxt != nullptr)
        last = last->nxt;
    last->nxt = part;
    part->prv = last;
}

// Joins the neighbours but keeps this part's own links and does not know the chain's head, which
// the caller has to move when the first part goes.
void planepart_rec::unlink()
{
    if (prv != nullptr)
        prv->nxt = nxt;
    if (nxt != nullptr)
        nxt->prv = prv;
}

void planepart_rec::replace_with(planepart_rec* part)
{
    part->prv = prv;
    part->nxt = nxt;
    if (prv != nullptr)
        prv->nxt = part;
    if (nxt != nullptr)
        nxt->prv = part;
}

// Makes a deep copy by recursion and adds it to what this part already holds. source must be
// another part, or the walk would chase its own appended copies.
void planepart_rec::copy_from(const planepart_rec& source)
{
    box = source.box;
    orientation = source.orientation;
    for (const contourelement_rec* e = source.first_element; e != nullptr; e = e->nxt) {
        auto* copy = new contourelement_rec;
        copy->copy_data(*e);
        append_element(copy);
    }
    for (const planepart_rec* inner = source.first_inner; inner != nullptr; inner = inner->nxt) {
        auto* copy = new planepart_rec;
        copy->copy_from(*inner);
        append_inner(copy);
    }
}

int32_t planepart_rec::count_elements() const
{
    int32_t n = 0;
    for (const contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        ++n;
    return n;
}

int32_t planepart_rec::count_inner() const
{
    int32_t n = 0;
    for (const planepart_rec* p = first_inner; p != nullptr; p = p->nxt)
        ++n;
    return n;
}

GDGCurve planepart_rec::make_GDGCurve() const
{
    contourpart_rec chain;
    chain.first_element = first_element;
    return chain.make_GDGCurve();
}

void planepart_rec::add_boundary_curves(std::vector<GDGCurve>& curves) const
{
    curves.push_back(make_GDGCurve());
    for (const planepart_rec* inner = first_inner; inner != nullptr; inner = inner->nxt)
        inner->add_boundary_curves(curves);
}

bool planepart_rec::is_selfintersecting() const
{
    std::vector<GDGCurve> curves;
    add_boundary_curves(curves);
    return d2con_curves_selfintersect(curves);
}

// Tests the outer boundary alone, so a point within a hole still counts as inside. A stale box
// would reject points wrongly.
bool planepart_rec::contains_point(const GDGVector& p) const
{
    if (p.x < box.min.x || p.x > box.max.x || p.y < box.min.y || p.y > box.max.y)
        return false;
    GDGCurve curve = make_GDGCurve();
    // The second point lies outside the box, 10 beyond its upper corner: for a box up to (4, 3) it
    // is (14, 13).
    const bool inside = curve.count > 0 && curve.encloses_point(p, GDGVector(box.max.x + 10.0, box.max.y + 10.0, 0.0));
    GDGCurveDestruct(&curve);
    return inside;
}

// A part without a curve gets the zero box. Inner boxes stay as they are when with_inner is false.
void planepart_rec::update_box(bool with_inner)
{
    GDGCurve curve = make_GDGCurve();
    if (curve.count > 0) {
        const GDGBox b = curve.box();
        box.min = GDGVector(b.xmin, b.ymin, 0.0);
        box.max = GDGVector(b.xmax, b.ymax, 0.0);
    } else {
        box = {};
    }
    GDGCurveDestruct(&curve);
    if (with_inner)
        for (planepart_rec* inner = first_inner; inner != nullptr; inner = inner->nxt)
            inner->update_box(true);
}

void planepart_rec::transform(const GDGMatrix& m)
{
    for (contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        e->transform(m);
    for (planepart_rec* inner = first_inner; inner != nullptr; inner = inner->nxt)
        inner->transform(m);
    update_box(false);
    // A mirroring matrix reverses the turning sense, so the old value is given up until
    // set_orientation runs again.
    orientation = orient_no;
}

// A counterclockwise contour is left at even depth and right at odd depth, a clockwise one the
// reverse. So a counterclockwise outline at depth 0 and its clockwise hole at depth 1 are both
// left. A part without a curve counts as clockwise.
void planepart_rec::set_orientation(int32_t depth)
{
    GDGCurve curve = make_GDGCurve();
    const bool ccw = curve.count > 0 && gdg_curve_signed_area(curve, GDGVector(0.0, 0.0, 1.0)) > 0.0;
    GDGCurveDestruct(&curve);
    const bool even = depth % 2 == 0;
    orientation = ccw == even ? left : right;
    for (planepart_rec* inner = first_inner; inner != nullptr; inner = inner->nxt)
        inner->set_orientation(depth + 1);
}

// Walks chain by chain, a chain ending before the next element that starts_chain(), and deletes
// each one whose last endpoint does not meet its first beginpoint.
void planepart_rec::remove_open_chains()
{
    contourelement_rec* start = first_element;
    while (start != nullptr) {
        contourelement_rec* end = start;
        while (end->nxt != nullptr && !end->nxt->starts_chain())
            end = end->nxt;
        contourelement_rec* following = end->nxt;
        if (!gdg_points_equal(end->endpoint(), start->beginpoint())) {
            // The neighbours are joined around the chain before it is deleted, and the delete loop
            // stops at following, which stays in the list.
            contourelement_rec* before = start->prv;
            if (before != nullptr)
                before->nxt = following;
            else
                first_element = following;
            if (following != nullptr)
                following->prv = before;
            for (contourelement_rec* e = start; e != following;) {
                contourelement_rec* next = e->nxt;
                delete e;
                e = next;
            }
        }
        start = following;
    }
}

void planepart_rec::split_at_first_elements()
{
    // Each new area goes on with the cutting.
    for (planepart_rec* p = this;;) {
        // The search starts at the second element, since the first opens the chain that p keeps.
        // With chains A, B and C, this part keeps A, a new part takes B and C, and the next round
        // moves C to a third. Inner areas stay with this part.
        contourelement_rec* cut = p->first_element != nullptr ? p->first_element->nxt : nullptr;
        while (cut != nullptr && !cut->starts_chain())
            cut = cut->nxt;
        if (cut == nullptr)
            return;
        cut->prv->nxt = nullptr;
        cut->prv = nullptr;
        auto* piece = new planepart_rec;
        piece->first_element = cut;
        piece->prv = p;
        piece->nxt = p->nxt;
        if (p->nxt != nullptr)
            p->nxt->prv = piece;
        p->nxt = piece;
        p = piece;
    }
}

// The caller owns the new part. Only el and original are taken over; the box still has to be
// computed.
planepart_rec* d2con_make_planepart(const contourpart_rec& part)
{
    auto* area = new planepart_rec;
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt) {
        auto* copy = new contourelement_rec;
        copy->el = e->el;
        copy->original = e->original;
        area->append_element(copy);
    }
    return area;
}

// Answers 2 when b went into a, 1 when a went into b and b took its place, 0 when neither holds
// the other. A single begin point decides, which is enough only while the contours do not cross.
int planepart_rec::nest_pair(planepart_rec* a, planepart_rec* b)
{
    if (b->first_element != nullptr && a->contains_point(b->first_element->beginpoint())) {
        b->unlink();
        a->append_inner(b);
        return 2;
    }
    if (a->first_element != nullptr && b->contains_point(a->first_element->beginpoint())) {
        // b leaves the chain before it takes over a's links; as a's direct successor it would
        // otherwise point at itself. append_inner comes last because it clears a's links.
        b->unlink();
        a->replace_with(b);
        b->append_inner(a);
        return 1;
    }
    return 0;
}

namespace {
// Nests the areas of one chain into each other (not their inner chains);
// answers the new first area.
planepart_rec* nest_level(planepart_rec* first)
{
    planepart_rec* head = first;
    for (planepart_rec* a = head; a != nullptr;) {
        planepart_rec* restart = nullptr;
        for (planepart_rec* b = a->nxt; b != nullptr;) {
            // Saved first, because nest_pair clears b's nxt when b moves into a.
            planepart_rec* following = b->nxt;
            const int nested = planepart_rec::nest_pair(a, b);
            if (nested == 1) {
                if (b->prv == nullptr)
                    head = b;
                // b may contain parts that a did not, so the scan starts again with b. For small,
                // medium, large in this order, medium takes small, then large takes medium and
                // becomes the head.
                restart = b;
                break;
            }
            b = following;
        }
        a = restart != nullptr ? restart : a->nxt;
    }
    return head;
}
} // namespace

planepart_rec* planepart_rec::sort_nesting(planepart_rec* first)
{
    // Level by level with a list of its own: concentric areas nest as deep
    // as there are of them, deeper than the stack would take.
    planepart_rec* head = nest_level(first);
    std::vector<planepart_rec*> pending;
    for (planepart_rec* p = head; p != nullptr; p = p->nxt)
        pending.push_back(p);
    while (!pending.empty()) {
        planepart_rec* p = pending.back();
        pending.pop_back();
        // One pass can leave nested areas side by side: from large, medium, small it puts both
        // medium and small directly into large, and this pass moves small into medium. The head
        // may change, so it is stored back.
        p->first_inner = nest_level(p->first_inner);
        for (planepart_rec* inner = p->first_inner; inner != nullptr; inner = inner->nxt)
            pending.push_back(inner);
    }
    return head;
}

// An empty chain has depth 0, areas without inner ones have depth 1.
int32_t planepart_rec::nesting_depth(const planepart_rec* first)
{
    int32_t deepest = 0;
    std::vector<std::pair<const planepart_rec*, int32_t>> pending;
    for (const planepart_rec* p = first; p != nullptr; p = p->nxt)
        pending.emplace_back(p, 1);
    while (!pending.empty()) {
        const auto [p, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const planepart_rec* inner = p->first_inner; inner != nullptr; inner = inner->nxt)
            pending.emplace_back(inner, depth + 1);
    }
    return deepest;
}

// Moves whatever lies inside an inner area to the end of the outer chain, so at most two levels
// remain. The outer loop reaches the appended areas too: of four concentric areas, 3 moves out
// with 4 inside, leaving 1 with 2 and 3 with 4.
void planepart_rec::flatten_nested_islands(planepart_rec* first)
{
    if (first == nullptr)
        return;
    planepart_rec* last = first;
    while (last->nxt != nullptr)
        last = last->nxt;
    for (planepart_rec* a = first; a != nullptr; a = a->nxt)
        for (planepart_rec* b = a->first_inner; b != nullptr; b = b->nxt) {
            if (b->first_inner == nullptr)
                continue;
            last->nxt = b->first_inner;
            b->first_inner->prv = last;
            while (last->nxt != nullptr)
                last = last->nxt;
            b->first_inner = nullptr;
        }
}

namespace {
const char* orientation_name(int32_t orientation)
{
    return orientation == planepart_rec::left ? "left" : orientation == planepart_rec::right ? "right" : "orient_no";
}

void print_box(const char* indent, const boxing_rec& b)
{
    mes_printf("%shas box ( %lf, %lf, %lf ) ( %lf, %lf, %lf )", indent, b.min.x, b.min.y, b.min.z, b.max.x, b.max.y,
               b.max.z);
}
}  // namespace

void planepart_rec::print(const char* label) const
{
    mes_printf("planepart_rec  %s=\n", label);
    print_box("               ", box);
    mes_printf("\n               has orientation: %s\n\n", orientation_name(orientation));
    mes_printf("               has %d contourelements\n", count_elements());
    for (const contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        e->print(label);
    mes_printf("planepart_rec  %s=\n", label);
    mes_printf("               has %d inner planeparts\n", count_inner());
    for (const planepart_rec* inner = first_inner; inner != nullptr; inner = inner->nxt)
        inner->print(label);
}

// ---- planes ------------------------------------------------------------------------------------

int32_t plane_rec::count_planeparts() const
{
    int32_t n = 0;
    for (const planepart_rec* p = first_planepart; p != nullptr; p = p->nxt)
        ++n;
    return n;
}

void plane_rec::append_planepart(planepart_rec* part)
{
    // area_curves is dropped before the parts change, as in the other methods here that alter the
    // chain.
    area_curves.drop();
    part->nxt = part->prv = nullptr;
    if (first_planepart == nullptr) {
        first_planepart = part;
        return;
    }
    planepart_rec* last = first_planepart;
    while (last->nxt != nullptr)
        last = last->nxt;
    last->nxt = part;
    part->prv = last;
}

void plane_rec::release_planeparts()
{
    area_curves.drop();
    planepart_rec::release_chain(first_planepart);
    first_planepart = nullptr;
}

// Adds to the parts already present; fill_color and fill_style are not taken over.
void plane_rec::copy_from(const plane_rec& source)
{
    area_curves.drop();
    box = source.box;
    dist = source.dist;
    alfa = source.alfa;
    for (const planepart_rec* p = source.first_planepart; p != nullptr; p = p->nxt) {
        auto* copy = new planepart_rec;
        copy->copy_from(*p);
        append_planepart(copy);
    }
}

void plane_rec::sort_nesting()
{
    area_curves.drop();
    first_planepart = planepart_rec::sort_nesting(first_planepart);
}

bool plane_rec::is_selfintersecting() const
{
    // The contours of all areas go into one vector, so they are examined together and not area by
    // area.
    std::vector<GDGCurve> curves;
    for (const planepart_rec* p = first_planepart; p != nullptr; p = p->nxt)
        p->add_boundary_curves(curves);
    return d2con_curves_selfintersect(curves);
}

void plane_rec::update_box(bool recompute)
{
    if (recompute)
        for (planepart_rec* p = first_planepart; p != nullptr; p = p->nxt)
            p->update_box(true);
    if (first_planepart == nullptr) {
        box = {};
        return;
    }
    // Starting from the first box and not from a zero one keeps the origin out of the result.
    GDGBox united = first_planepart->box.as_box();
    for (const planepart_rec* p = first_planepart->nxt; p != nullptr; p = p->nxt)
        united.unite(p->box.as_box());
    box.set(united);
}

void plane_rec::print(const char* label) const
{
    mes_printf("plane_rec  %s=\n", label);
    mes_printf("=========  has %d planeparts\n", count_planeparts());
    print_box("           ", box);
    // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xff8000 prints 255, 128, 0.
    mes_printf("\n           has fill_color r: %d g: %d b: %d", static_cast<int>((fill_color >> 16) & 0xff),
               static_cast<int>((fill_color >> 8) & 0xff), static_cast<int>(fill_color & 0xff));
    mes_printf("\n           has hidden: %s", fill_style.get_hidden() ? "true" : "false");
    mes_printf("\n           has hatch_type: %s", fill_style.hatch_name());
    mes_printf("\n           has hatch line distance %lf\n", dist);
    mes_printf("           has hatch line angle (radians) %lf\n", alfa);
    for (const planepart_rec* p = first_planepart; p != nullptr; p = p->nxt)
        p->print(label);
}
