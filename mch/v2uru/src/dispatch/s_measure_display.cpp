// The viewport half of the dimensions' display methods: the annotation
// output of the construction module's 2D viewport (its driver, output
// flags, window coordinates and pens), the marks of dimensions not drawn,
// and the pick of dimensions near a point or inside a rectangle.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_measure_display.h"
#include "v2uru_schema/v2uru_nodes_tree.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_graphic.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_drawable.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <memory>

namespace {

// Connects the dimensions' display methods to a 2D viewport, for drawing as well as for picking.
// output_of wraps the viewport in a Viewport_output, which turns world points and lengths into
// window units and sets the pens for one object. not_drawn and drawn pass the outcome for an
// object back to the viewport, and pick searches a basket for dimensions without using an output.
// The install function registers one shared Measure_display and marks the module's types that have
// display methods as drawable, since the redraw strategy passes over others.
class Viewport_output final : public V2uru_output {
public:
    Viewport_output(D2con_d2_viewport* vp, Zor_object* object, bool highlight, bool erase, void** data)
        : vp_(vp)
    {
        request_ = D2con_draw_request{nullptr, highlight, erase, vp, data};
        // An object without drawable data keeps the undefined colour, and pen() hands that value
        // on unchanged.
        if (const g2d_drawable* d = d2con_object_query_drawable(object))
            color_ = d->color;
        // These three members come from the base class. The driver is copied without a test, so
        // output_of has to rule out a missing one before it constructs this object.
        driver = vp->output().driver;
        flags = vp->output().flags;
        pixels_per_unit = d2con_pixel_scale(vp);
    }
    Point to_window(const world_2d_rec& world, const GDGVector& p) const override
    {
        return d2con_intern_to_screen(world, vp_, p.x, p.y);
    }
    double view_length(double length) const override { return length * d2con_pixel_scale(vp_); }
    void pen(double thickness, int32_t style) const override
    {
        // Thickness and style travel in this record, while the colour of the object is a separate
        // argument of the pen call.
        D23bs_styletype_rec s;
        s.set_thickness(thickness);
        s.set_style(style);
        // Setting a pen can yield another driver, and later drawing has to go to that one, so the
        // const method writes it through a cast. This is defined behaviour because output_of
        // creates the object non-const. A null result keeps the driver in use.
        if (grs_rec* d = d2con_set_object_pen(request_, color_, 0, &s))
            const_cast<Viewport_output*>(this)->driver = d;
    }

private:
    D2con_d2_viewport* vp_;
    D2con_draw_request request_;
    uint32_t color_ = d2con_undefined_color;
};

class Measure_display final : public V2uru_measure_display {
public:
    std::unique_ptr<V2uru_output> output_of(Zor_viewport_window* window, Zor_object* object, bool highlight,
                                            bool erase, void** data) override
    {
        D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
        // The caller gets null for a window that is not a 2D viewport, cannot draw or has no
        // driver, and must test for it.
        if (vp == nullptr || !vp->can_draw() || vp->output().driver == nullptr)
            return nullptr;
        return std::make_unique<Viewport_output>(vp, object, highlight, erase, data);
    }
    void not_drawn(Zor_viewport_window* window, Zor_object* object) override
    {
        if (D2con_d2_viewport* vp = d2con_as_d2_viewport(window); vp != nullptr && vp->can_draw())
            vp->mark_not_drawn(object);
    }
    void drawn(Zor_viewport_window* window, Zor_object* object) override
    {
        D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
        if (vp == nullptr)
            return;
        // A dimension drawn outside a redraw (a new one, the live result
        // while the pointer moves) goes to the server now, and its place
        // can be drawn again when it goes.
        (void)object;
        // During a redraw or a plot neither the flush nor the display list entry is made.
        if (!vp->redrawing() && !vp->plotting()) {
            if (grs_rec* driver = vp->output().driver)
                driver->flush_lines();
            vp->display_list().object_drawn_alone();
        }
    }
    // With a second point, each dimension in the rectangle is added to what the result already
    // holds. Without one, the result is cleared at the first hit and ends with the single nearest
    // dimension; if nothing is hit it stays as it was.
    void pick(const zor_pick_coord& first, const zor_pick_coord* second, Zor_group_rec* result,
              Zor_object* container) override
    {
        auto* vp = static_cast<Zor_viewport_window*>(first.pick_vpc.viewport);
        if (vp == nullptr || result == nullptr)
            return;
        // A given container takes precedence over the viewport's own user as the place to search.
        Zor_object* user = container != nullptr ? container : vp->get_user();
        Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
        if (basket == nullptr)
            return;
        double best = 1e299;
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            // Deleted objects are still met in the basket's list and have to be passed over here.
            if (o->deleted_on() || o->get_main_type() != &n_v2uru_measure)
                continue;
            const uint32_t state = o->graphic_state();
            // Objects of an explicit container are candidates whether or not they are visible.
            // Otherwise a dimension must be present in this viewport and shown.
            if (container == nullptr && !(gra_is_present(state, vp) && gra_is_shown(state)))
                continue;
            if (second != nullptr) {
                if (basic_is_in_rectangle(o, first, *second, nullptr))
                    result->store_object(o);
                continue;
            }
            const double d = basic_distance(o, first, best, nullptr);
            // The comparison is strict, so the earlier of two equally near dimensions stays:
            // distances 5, 3, 3 leave the second one in the result.
            if (d < best) {
                best = d;
                result->clear();
                result->store_object(o);
            }
        }
    }
};

}  // namespace

void v2uru_install_measure_display_x()
{
    // Static, so that the address handed over stays valid after this function returns.
    static Measure_display display;
    v2uru_install_measure_display(&display, "v2uru 2D viewport");
    // The redraw strategy draws objects of drawable types only: every type
    // of the module with drawing methods is one.
    for (zor_node_rec* t = cdl_get_objects_of_application(&n_v2uru); t != nullptr; t = t->right)
        if (cdl_get_vis_methods_of_object(t) != nullptr)
            dbm_node_set_attribute(t, att_object_drawable, true);
}
