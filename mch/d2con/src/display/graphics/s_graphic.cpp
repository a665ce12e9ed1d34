/*
 * Picks the pen for drawing elements into a viewport, and draws dots, segments and window texts.
 * Positions run from an element's own coordinates through its world record to the view, and from
 * there through the viewport to the window. d2con_set_object_pen splits by output: a full drawing
 * keeps the driver as it is, a plot takes width and line style from the style alone, and a screen
 * window gets a GC chosen by request, priority class and inherited colour. Segments and screen
 * texts use whatever pen the driver holds, so a pen must be set before them.
 */
#include "d2con_display/s_graphic.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_mask_window.h"

#include "d2con_core/s_mask_areas.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_core/basic_glue.h"
#include "basic_core/o_user.h"
#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"

#include <cstring>

// The test is on the address in the first data word, not on what it points to; null data means no.
bool d2con_is_cursor_reason(void** data)
{
    return data != nullptr && *data == static_cast<const void*>(&dbm_cursor_reason);
}

// Gives the pen class 1 to 4, where 4 is the normal pen and the one for thick or monochrome
// output. Priority 0 leaves the choice to the thickness: 0.35 gives 3 and 0.25 gives 2. Priorities
// above 9 count by tens, so 25 becomes 2, and 120 becomes 12, which is held to 4; negative ones
// end at 1.
int d2con_priority_class(int priority, double thickness, bool thin, bool monochrome)
{
    if (!thin || monochrome)
        return 4;
    if (priority == 0)
        return thickness > 0.4 ? 4 : thickness > 0.3 ? 3 : 2;
    if (priority > 9)
        priority /= 10;
    return priority < 1 ? 1 : priority > 4 ? 4 : priority;
}

// Measured along x only. Pen widths and dot sizes are multiplied by this factor, which is 1
// without a viewport.
double d2con_pixel_scale(const Zor_viewport_window* viewport)
{
    return viewport != nullptr ? viewport->world_to_viewport_length_x(1.0) : 1.0;
}

Point d2con_view_to_screen(const Zor_viewport_window* viewport, double vx, double vy)
{
    Point p;
    viewport->world_to_viewport(vx, vy, 0, &p.x, &p.y);
    return p;
}

Point d2con_intern_to_screen(const world_2d_rec& world, const Zor_viewport_window* viewport, double x, double y)
{
    double vx = 0, vy = 0;
    world.intern_to_view_xy(x, y, &vx, &vy);
    return d2con_view_to_screen(viewport, vx, vy);
}

// Returns false and leaves the pen untouched unless the viewport is plotting to a driver outside a
// full drawing. A null style gives width 0 and line style 1.
bool d2con_plot_pen_of(D2con_d2_viewport* vp, const D23bs_styletype_rec* style, D2con_plot_pen* pen)
{
    if (vp == nullptr || !vp->can_draw() || vp->output().driver == nullptr ||
        (vp->output().flags & d2con_out_full_drawing) != 0 || !vp->plotting())
        return false;
    grs_rec* driver = vp->output().driver;
    const D23bs_styletype_rec* used = style;
    if (used != nullptr && used->get_second_style() != nullptr && (vp->output().flags & d2con_out_second_style) != 0)
        used = used->get_second_style();
    const double thickness = used != nullptr ? used->get_thickness() : 0.0;
    // The plot drivers take widths in millimetres over their device scale.
    const double k = driver->get_inverse_scale() > 0.0 ? driver->get_inverse_scale() : 1.0;
    // With an inverse scale of 0.25, a thickness of 0.5 becomes a width of 2.
    pen->width = thickness / k;
    pen->style = used != nullptr ? used->get_style_kind() : 1;
    return true;
}

namespace {

// The pen of a plot: what the style says, without the window's pens.
grs_rec* set_plot_pen(D2con_d2_viewport* vp, const D23bs_styletype_rec* style)
{
    grs_rec* driver = vp->output().driver;
    // The result can be dropped because d2con_set_object_pen has already ruled out each case in
    // which the call fails; the call is what fills the pen before it is read.
    D2con_plot_pen pen;
    (void)d2con_plot_pen_of(vp, style, &pen);
    driver->color(0);
    driver->set_line_width(pen.width);
    driver->set_line_style(pen.style);
    return driver;
}

// The owner of a basket's model as drawing requests name it: none for the
// top model.
Zor_object* model_owner(const Zor_basket_rec* basket)
{
    // An owner without a basket, or whose basket has no owner itself, counts as none, so a climb
    // with this function ends at the top model.
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

// Null, an object of another type and a user object without content all give the word of a default
// colour; explicit_colour tests the result with is_defined before using it.
uint32_t user_object_colour(Zor_object* object)
{
    Basic_user* user = object != nullptr && object->is_of_type(&n_basic_user) ? cast_to_ref_basic_user(object) : nullptr;
    return user != nullptr && user->content() != nullptr ? user->content()->colour : Zor_color().get_rgb();
}

bool is_defined(uint32_t word) { return Zor_color::from_word(word).is_defined(); }

// The colour an element of a model other than the one worked in shows:
// its own, else that of the user object it lies in, else that of its
// layer; none (the class colours) for the model or layer worked in.
bool explicit_colour(Zor_object* owner, uint32_t colour, uint32_t* shown)
{
    // Climbs to the layer, or to null in the top model, keeping the outermost object passed on the
    // way. For an element in object B inside object A on layer L, last ends as A and o as L.
    Zor_object* o = owner;
    Zor_object* last = nullptr;
    while (o != nullptr && !o->is_layer()) {
        last = o;
        o = model_owner(o->get_basket());
    }
    // Models are compared by their owners, null standing for the top model on both sides. When
    // they are equal the class pens stay and shown is not written.
    if (o == model_owner(dbm_get_active_basket()))
        return false;
    // For a nested element the outermost object's colour replaces the one passed in, which counts
    // only for an element directly in the layer or the top model.
    if (last != nullptr)
        colour = user_object_colour(last);
    if (is_defined(colour)) {
        *shown = colour;
        return true;
    }
    const uint32_t layer = user_object_colour(o);
    if (!is_defined(layer))
        return false;
    *shown = layer;
    return true;
}

}  // namespace

grs_rec* d2con_set_object_pen(const D2con_draw_request& r, uint32_t colour, int priority,
                              const D23bs_styletype_rec* style)
{
    D2con_d2_viewport* vp = r.viewport;
    if (vp == nullptr || !vp->can_draw() || vp->output().driver == nullptr)
        return nullptr;
    vp->note_drawing();
    if ((vp->output().flags & d2con_out_full_drawing) != 0)
        return vp->output().driver;
    if (vp->plotting())
        return set_plot_pen(vp, style);
    grs_screen_rec* driver = vp->screen_driver();
    if (driver == nullptr)
        return nullptr;
    const bool monochrome = vp->output_mode();
    const D23bs_styletype_rec* used = style;
    if (used != nullptr && used->get_second_style() != nullptr && (vp->output().flags & d2con_out_second_style) != 0)
        used = used->get_second_style();
    const D2con_vp_options_rec* options = d2con_viewport_options(vp);
    const bool thin = options == nullptr || !options->drawthick;
    const double thickness = used != nullptr ? used->get_thickness() : 0.0;
    GC pen = nullptr;
    uint32_t shown = 0;
    bool coloured = false;
    // The order settles requests that carry several marks: cursor feedback wins over erasing,
    // erasing over highlighting, and the priority counts only when none of them applies.
    if (d2con_is_cursor_reason(r.data))
        pen = vp->get_cursor_gc();
    else if (r.erase)
        pen = vp->get_erase_gc();
    else if (r.highlight)
        pen = vp->get_highlight_gc();
    else
        switch (d2con_priority_class(priority, thickness, thin, monochrome)) {
        case 1: pen = vp->get_priority_gc_1(); break;
        case 2: pen = vp->get_priority_gc_2(); break;
        case 3: pen = vp->get_priority_gc_3(); break;
        default: pen = vp->get_normal_gc(); break;
        }
    // The window's own pen draws what shows its own colour.
    if (pen != nullptr && !d2con_is_cursor_reason(r.data) && !r.erase && !r.highlight && !monochrome &&
        vp->get_gc() != nullptr && explicit_colour(r.owner, colour, &shown)) {
        // The colour goes onto the window's own GC, not onto a class pen that other elements draw
        // with as well.
        pen = vp->get_gc();
        coloured = true;
    }
    const double scale = d2con_pixel_scale(vp);
    // A thickness of 0.5 at 4 pixels a unit gives width 2. Highlighted on a monochrome output,
    // that 2 becomes 3, while a width of 4 becomes 6.
    double width = thin ? 0.0 : thickness * scale;
    // A highlighted line on a monochrome output stands out by its width.
    if (r.highlight && monochrome)
        width = thin || thickness * scale <= 2.75 ? 3.0 : 1.5 * thickness * scale;
    driver->set_drawable(vp->get_x_display(), reinterpret_cast<void*>(static_cast<uintptr_t>(vp->get_x_window())),
                         pen, 1.0);
    // Follows set_drawable because the colour has to reach the GC handed over there. Only the low
    // 24 bits of the word are passed on.
    if (coloured)
        driver->color(static_cast<int32_t>(shown & 0x00FFFFFFu));
    driver->set_line_width(width);
    driver->set_line_style(used != nullptr ? used->get_style_kind() : 1);
    return driver;
}

bool d2con_draw_point_dot(const world_2d_rec& world, double x, double y, const D2con_draw_request& r)
{
    D2con_d2_viewport* vp = r.viewport;
    if (vp == nullptr)
        return false;
    const Point at = d2con_intern_to_screen(world, vp, x, y);
    if (!vp->all_visible() && !vp->point_inside_world(at.x, at.y))
        return false;
    static const D23bs_styletype_rec thin_style;
    // Priority 3 gives pen class 3 on a thin colour output whatever the thickness; thick or
    // monochrome output takes the normal pen.
    grs_rec* driver = d2con_set_object_pen(r, 0x01000000u, 3, &thin_style);
    if (driver == nullptr)
        return false;
    // A highlighted dot is the larger square, so that its removal covers it.
    const bool square = r.highlight;
    const double scale = d2con_pixel_scale(vp);
    driver->point(&at, square ? 1 : 0, (square ? 0.55 : 0.5) * scale);
    return true;
}

// Draws with the pen the driver already holds. The visibility test takes the box spanned by the
// two ends, so it is coarser than a test of the line itself.
bool d2con_draw_window_segment(D2con_d2_viewport* vp, Point a, Point b)
{
    if (vp == nullptr || vp->output().driver == nullptr)
        return false;
    if (!vp->all_visible() && !vp->box_inside_world(a.x, a.y, b.x, b.y))
        return false;
    vp->output().driver->line(&a, &b);
    return true;
}

namespace {

// The font of window texts on a plot.
constexpr const char* plot_text_font = "Helvetica";
// The box a driver paints behind a window text: no descent below the base
// line, and a margin of 0.15 of the text's height around it.
constexpr double window_text_descent = 0.0;
constexpr double window_text_margin = 0.15;

}  // namespace

double d2con_window_text_height(D2con_d2_viewport* vp)
{
    if (vp == nullptr || !vp->plotting())
        return 13.0;
    // The screen's fixed font, about 13 pixels high, as high on the paper
    // as on a screen of the driver's pixels a millimetre, whatever the
    // window's size.
    grs_rec* plot = vp->output().driver;
    double paper_per_pixel = 0.0;
    plot->transform_length(1.0, &paper_per_pixel);
    // With an inverse scale of 4 and 0.5 paper units a pixel, the height is 13 / 4 / 0.5 = 6.5. A
    // paper length that is not positive gives the plain 13.
    const double k = plot->get_inverse_scale() > 0.0 ? plot->get_inverse_scale() : 3.0;
    return paper_per_pixel > 0.0 ? 13.0 / k / paper_per_pixel : 13.0;
}

void d2con_add_window_text_mask(D2con_d2_viewport* vp, const world_2d_rec& world, Point at, const char* text)
{
    if (vp == nullptr || text == nullptr || !d2con_clip_masks_wanted())
        return;
    // Font and height must stay those of the plot branch in d2con_draw_window_text, or the mask
    // would no longer fit the text as drawn.
    d2con_text_description d;
    d.font = plot_text_font;
    d.text = text;
    d.x = at.x;
    d.y = at.y;
    d.height = d2con_window_text_height(vp);
    const d2con_viewport_mask_window window(vp, vp->output().driver);
    d2con_clip_add_text_area(world, window, d);
}

void d2con_draw_window_text(D2con_d2_viewport* vp, Point at, const char* text)
{
    if (vp == nullptr || vp->output().driver == nullptr || text == nullptr || !vp->can_draw())
        return;
    if (vp->plotting()) {
        Point end;
        vp->output().driver->text_boxed(plot_text_font, text, &at, 0.0, d2con_window_text_height(vp), 1.0, 0.0, 0,
                                        &end, window_text_descent, window_text_margin);
        return;
    }
    grs_screen_rec* driver = vp->screen_driver();
    if (driver == nullptr)
        return;
    vp->note_drawing();
    // XDrawString bypasses the driver, so lines the driver still holds must go out first;
    // otherwise they would be drawn later, over the text.
    driver->flush_lines();
    if (driver->get_gc() == nullptr)
        return;
    // The casts cut toward zero, so 10.9 becomes 10. X takes the point as the start of the base
    // line.
    XDrawString(vp->get_x_display(), vp->get_x_window(), driver->get_gc(), static_cast<int>(at.x),
                static_cast<int>(at.y), text, static_cast<int>(std::strlen(text)));
}
