/*
 * Draws bitmaps in 2D viewports, picks them and turns window positions into points of a world.
 * Each drawing goes through draw_in, which chooses the output driver for highlight, plot or screen
 * and hands it to the pixel drawing with a function that maps bitmap points to the window. The
 * rectangle pick uses the same mapping. The conversion from window to world runs the other way and
 * is installed as a hook for the module's bitmap functions.
 */
#include "d2con_display/s_bitmap_side.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/s_snap_to_grid.h"
#include "d2con_values/s_bitmap_draw.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"
#include "grs_screen/grs_screen.h"

namespace {

// Gives an empty function when the bitmap has no world record. The lambda keeps the world and
// viewport pointers, not copies, so it must not outlive the call it is made for.
D2con_to_window to_window_of(const D2con_bitmap_rec& b, const Zor_viewport_window* vp)
{
    const world_2d_rec* world = d2con_world_record_of(b.world);
    if (world == nullptr)
        return {};
    return [world, vp](const GDGVector& p, Point* out) {
        *out = d2con_intern_to_screen(*world, vp, p.x, p.y);
        return true;
    };
}

// The model of the objects the viewport shows.
Zor_basket_rec* shown_model(const Zor_viewport_window* vp)
{
    Basic_user* user = vp->get_user();
    return user != nullptr ? user->get_user_rec() : nullptr;
}

// Null unless the owner of the bitmap's basket lies itself in a basket that has an owner.
Zor_object* container_owner(Zor_object* o)
{
    Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

// Returns false without drawing pixels when no driver is to be had, which also ends the loop over
// the viewports in d2con_draw_bitmap_object.
bool draw_in(D2con_bitmap* bitmap, bool highlight, bool erase, D2con_d2_viewport* vp, void** data)
{
    const D2con_bitmap_rec& b = *bitmap->record();
    const D2con_draw_request r{container_owner(bitmap), highlight, erase, vp, data};
    // The corners first; a corner outside the drawing area leaves the
    // frame to be drawn all the same.
    if (highlight && b.owner != nullptr)
        if (const world_2d_rec* world = d2con_world_record_of(b.world))
            for (const GDGVector& corner : {b.ref, b.p1, b.p2, b.p3})
                (void)d2con_draw_point_dot(*world, corner.x, corner.y, r);
    grs_rec* driver = nullptr;
    // The order of the cases counts: highlight and erase take the object pen even while the
    // viewport is plotting, and the screen driver is tried only outside a plot.
    if (highlight || erase) {
        driver = d2con_set_object_pen(r, 0, 4, nullptr);
    } else if (vp->plotting()) {
        driver = vp->output().driver;
        driver->set_line_width(0.0);
    } else if (grs_screen_rec* screen = vp->can_draw() ? vp->screen_driver() : nullptr) {
        // The pixels change the pen's colour: they take the viewport's copy
        // pen, which no other drawing relies on.
        driver = screen;
        vp->note_drawing();
        driver->set_drawable(vp->get_x_display(), reinterpret_cast<void*>(static_cast<uintptr_t>(vp->get_x_window())),
                             vp->get_copy_gc(), 1.0);
        driver->set_line_width(0.0);
    }
    if (driver == nullptr)
        return false;
    D2con_bitmap_window window{driver, to_window_of(b, vp), vp->get_view_width(), vp->get_view_height()};
    window.pen_set = true;
    return d2con_bitmap_draw_pixels(b, window, highlight, erase);
}

}  // namespace

// With a viewport given, only that one is drawn, and nothing happens if it is not a 2D viewport.
// With null, the bitmap is drawn in the 2D viewports that show its model.
void d2con_draw_bitmap_object(Zor_object* object, bool highlight, bool erase, Zor_viewport_window* viewport,
                              void** data)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(object);
    if (bitmap == nullptr || !bitmap->is_evaluated_stable())
        return;
    if (viewport != nullptr) {
        if (D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport))
            draw_in(bitmap, highlight, erase, vp, data);
        return;
    }
    // Every 2D viewport of the bitmap's model, until one fails.
    Zor_basket_rec* model = bitmap->get_model();
    for (Zor_viewport_window* w : glob_viewport_arr) {
        D2con_d2_viewport* vp = w != nullptr ? d2con_as_d2_viewport(w) : nullptr;
        // The viewport's basket is compared through its own get_model, so a viewport counts
        // whenever both lead to the same model.
        if (vp == nullptr || model == nullptr || shown_model(vp) == nullptr || shown_model(vp)->get_model() != model)
            continue;
        if (!draw_in(bitmap, highlight, erase, vp, data))
            return;
    }
}

double d2con_bitmap_pick_distance(Zor_object* object, const zor_pick_coord& at)
{
    return d2con_bitmap_distance(dynamic_cast<D2con_bitmap*>(object), at.pick_pos[0], at.pick_pos[1]);
}

bool d2con_bitmap_pick_in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(object);
    auto* vp = static_cast<Zor_viewport_window*>(first.pick_vpc.viewport);
    if (bitmap == nullptr || vp == nullptr)
        return false;
    // Both picks are read as pixels of the first pick's viewport, since the mapping is made for
    // that one alone.
    return d2con_bitmap_in_rectangle(bitmap, to_window_of(*bitmap->record(), vp), {first.pick_vpc.x, first.pick_vpc.y},
                                     {second.pick_vpc.x, second.pick_vpc.y});
}

bool d2con_bitmap_window_to_world(Zor_object* view, Zor_object* world, double x, double y, GDGVector* point)
{
    // The loop runs to the end, so among several windows on the same view the last one decides.
    D2con_d2_viewport* vp = nullptr;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && view != nullptr && static_cast<Zor_object*>(w->get_corresponding_view()) == view)
            vp = d2con_as_d2_viewport(w);
    if (vp == nullptr)
        return false;
    // A null point only asks whether the view has a 2D viewport; the world is not looked at for
    // that.
    if (point == nullptr)
        return true;
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return false;
    double at[2] = {0.0, 0.0}, z = 0.0, dx = 0.0, dy = 0.0, dz = 0.0;
    vp->viewport_to_world(x, y, &at[0], &at[1], &z, &dx, &dy, &dz);
    // Snapping comes before view_to_intern because it works on the view position; the snapped
    // position is then taken into the world's coordinates.
    d2con_snap_to_grid_options(d2con_view_options(vp->get_corresponding_view()), at);
    GDGVector p(at[0], at[1], 0.0);
    w->view_to_intern(&p);
    *point = p;
    return true;
}
