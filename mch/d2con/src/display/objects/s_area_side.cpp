/*
 * Draws contours and planes in a 2D viewport and answers picks on them. Drawing and both picks
 * start with d2con_area_of_kind, since the helpers cast the object to its class unchecked. A
 * drawing then passes the stability, hidden and world tests and goes on to the contour or plane
 * drawing as a request with owner, mode and viewport. A point pick measures in the world's own
 * coordinates and scales the result back, while a rectangle pick compares boxes in window pixels.
 */
#include "d2con_display/s_area_side.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_areas.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t hidden_bit = 0x10;
// Stands for "no hit" and is the start value of each minimum here, so an empty chain or area
// yields it unchanged.
constexpr double no_pick = 1e300;

bool is_contour(D2con_drawing_kind kind) { return kind == D2con_drawing_kind::contour; }

// The casts are unchecked: the object must have passed d2con_area_of_kind for the same kind.
const g2d_drawable& drawable_of(D2con_drawing_kind kind, Zor_object* o)
{
    if (is_contour(kind))
        return *static_cast<D2con_contour*>(o)->record();
    return *static_cast<D2con_plane*>(o)->record();
}

const boxing_rec& box_of(D2con_drawing_kind kind, Zor_object* o)
{
    if (is_contour(kind))
        return static_cast<D2con_contour*>(o)->record()->box;
    return static_cast<D2con_plane*>(o)->record()->box;
}

// The plane's other two methods show it in hidden worlds too.
bool world_counts(D2con_drawing_kind kind)
{
    return kind == D2con_drawing_kind::contour || kind == D2con_drawing_kind::plane;
}

// Picked: evaluated and stable, a contour not hidden, not in a hidden world
// where the method hides it.
bool pickable(D2con_drawing_kind kind, Zor_object* o)
{
    if (!o->is_evaluated_stable())
        return false;
    if (is_contour(kind) && (drawable_of(kind, o).flags & hidden_bit) != 0)
        return false;
    return !world_counts(kind) || !d2con_world_hidden(o);
}

// The object that owns o's basket, but only if that owner itself lies in a basket with an owner.
// For o directly in an outermost basket the result is therefore null.
Zor_object* owner_of(Zor_object* o)
{
    Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

// Builds a temporary geometry object, which is destructed whether valid or not. An invalid element
// gives no_pick and so never wins a minimum.
double element_distance(const contourelement_rec& e, const GDGVector& p)
{
    GDGObject o = e.make_GDGObject();
    double d = no_pick;
    if (o.valid)
        d = GDGVectorLength(o.point_at(o.parameter_of_nearest(p)) - p);
    GDGObjectDestruct(&o);
    return d;
}

double chain_distance(const contourelement_rec* first, const GDGVector& p)
{
    double d = no_pick;
    for (const contourelement_rec* e = first; e != nullptr; e = e->next())
        d = std::min(d, element_distance(*e, p));
    return d;
}

// Siblings are walked by the loop and inner areas by recursion, so the depth of the calls follows
// the nesting of holes and islands.
double area_distance(const planepart_rec* area, const GDGVector& p)
{
    double d = no_pick;
    for (; area != nullptr; area = area->nxt)
        d = std::min({d, chain_distance(area->first_element, p), area_distance(area->first_inner, p)});
    return d;
}

}  // namespace

bool d2con_is_area_kind(D2con_drawing_kind kind)
{
    return kind == D2con_drawing_kind::contour || kind == D2con_drawing_kind::plane ||
           kind == D2con_drawing_kind::plane_no_fill || kind == D2con_drawing_kind::plane_no_hatch;
}

// The node type and the C++ class must both match; a null object or a kind that is no area fails
// before either is looked at.
bool d2con_area_of_kind(D2con_drawing_kind kind, Zor_object* o)
{
    if (o == nullptr || !d2con_is_area_kind(kind))
        return false;
    if (is_contour(kind))
        return o->is_of_type(&n_d2con_contour) && d2con_class_cast<D2con_contour>(o) != nullptr;
    return o->is_of_type(&n_d2con_plane) && d2con_class_cast<D2con_plane>(o) != nullptr;
}

void d2con_draw_area_object(D2con_drawing_kind kind, Zor_object* o, bool highlight, bool erase,
                            Zor_viewport_window* viewport, void** data)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp == nullptr || !d2con_area_of_kind(kind, o) || !o->is_evaluated_stable())
        return;
    // A hidden contour is marked as not drawn, whereas the returns for an unstable object or a
    // hidden world leave no mark.
    if (is_contour(kind) && (drawable_of(kind, o).flags & hidden_bit) != 0) {
        vp->mark_not_drawn(o);
        return;
    }
    if (world_counts(kind) && d2con_world_hidden(o))
        return;
    const D2con_draw_request r{owner_of(o), highlight, erase, vp, data};
    bool drawn = false;
    if (is_contour(kind))
        drawn = d2con_draw_contour_rec(*static_cast<D2con_contour*>(o)->record(), r);
    else
        drawn = d2con_draw_plane_rec(*static_cast<D2con_plane*>(o)->record(), r,
                                     kind != D2con_drawing_kind::plane_no_fill,
                                     kind != D2con_drawing_kind::plane_no_hatch, o);
    // A viewport that may not draw now left nothing out: the area keeps its
    // mark for the window's next drawing.
    if (!drawn && vp->can_draw())
        vp->mark_not_drawn(o);
}

double d2con_area_pick_distance(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& at)
{
    if (!d2con_area_of_kind(kind, o) || !pickable(kind, o))
        return no_pick;
    const world_2d_rec* w = d2con_world_record_of(drawable_of(kind, o).world);
    if (w == nullptr)
        return no_pick;
    // The pick comes in view coordinates and the boundary is stored in the world's, so the point
    // is converted once instead of each element.
    GDGVector p(at.pick_pos[0], at.pick_pos[1], 0.0);
    w->view_to_intern(&p);
    // A plane is picked at its boundary, holes included.
    const double d = is_contour(kind)
                         ? [&] {
                               double best = no_pick;
                               for (const contourpart_rec* part = static_cast<D2con_contour*>(o)->record()->first_part_of();
                                    part != nullptr; part = part->next())
                                   best = std::min(best, chain_distance(part->first_element, p));
                               return best;
                           }()
                         : area_distance(static_cast<D2con_plane*>(o)->record()->first_planepart, p);
    // The scale turns the distance back into view units: 3 at scale 2 gives 6. No hit is tested
    // first, as a scale of 0.1 would turn 1e300 into 1e299, which no longer equals no_pick.
    return d >= no_pick ? no_pick : d * w->scale;
}

bool d2con_area_pick_in_rectangle(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& first,
                                  const zor_pick_coord& second)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(static_cast<Zor_viewport_window*>(first.pick_vpc.viewport));
    if (vp == nullptr || !d2con_area_of_kind(kind, o) || !pickable(kind, o))
        return false;
    Point lo, hi;
    if (!d2con_area_window_box(box_of(kind, o), drawable_of(kind, o).world, vp, &lo, &hi))
        return false;
    // Viewport and box come from the first pick; the second only gives the other corner. Sorting
    // the coordinates makes the drag direction irrelevant: (50,10) and (20,40) become (20,10) to
    // (50,40).
    const Point a{first.pick_vpc.x, first.pick_vpc.y}, b{second.pick_vpc.x, second.pick_vpc.y};
    return globals_d2con_box_in_rectangle(lo, hi, {std::min(a.x, b.x), std::min(a.y, b.y)},
                                          {std::max(a.x, b.x), std::max(a.y, b.y)});
}
