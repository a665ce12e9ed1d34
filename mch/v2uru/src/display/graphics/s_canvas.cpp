// The drawing context of the annotation graphics (see v2uru_display/s_canvas.h).

#include "v2uru_display/s_canvas.h"

#include "v2uru_core/s_avoid_mult_plotting.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_clip_draw.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_mask_window.h"

#include "d2con_core/s_arrows.h"
#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_mask_areas.h"
#include "d2con_core/s_settings.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/s_table_nested.h"

#include "grs/grs_font.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// One shared default record takes the place of a world that has none. It is static because callers
// receive a reference.
const world_2d_rec& plain_world()
{
    static const world_2d_rec w;
    return w;
}

// The canvas as the overlap-free plotter sees it: its driver and the
// viewport's output flags (points are window points already).
class Plotter_output final : public V2uru_output {
public:
    Plotter_output(grs_rec* d, uint32_t f)
    {
        // driver and flags belong to the base class, so they are assigned in the body and cannot
        // stand in the initializer list.
        driver = d;
        flags = f;
    }
    // World and z are ignored; converting a window point once more would scale and shift it twice.
    Point to_window(const world_2d_rec&, const GDGVector& p) const override { return {p.x, p.y}; }
    double view_length(double length) const override { return length; }
};

}  // namespace

// Looks the name up and falls back to the default font, which has to exist because its name is
// read for the warning. A null and an empty name are treated alike and also lead to the fallback.
const grs_font_rec* v2uru_font(const char* name)
{
    if (name != nullptr && *name != '\0')
        if (const grs_font_rec* f = grs_font_rec_lookup(name))
            return f;
    const grs_font_rec* fallback = grs_font_rec_get_default();
    static std::set<std::string> told;
    const std::string wanted = name != nullptr ? name : "";
    // insert() reports true only for a name not seen before, so an unknown font is reported once
    // and not at each redraw.
    if (told.insert(wanted).second) {
        const std::string text = "WARNING: v2uru fonts - the font " + wanted + " is not known, " +
                                 fallback->get_name() + " is used";
        mes_report_error(nullptr, 0, MES_WARNING, text.c_str());
    }
    return fallback;
}

// The canvas keeps the pointers it is given, so viewport, owner and world have to outlive it. The
// world's record is looked up once here for the mask methods.
V2uru_canvas::V2uru_canvas(D2con_d2_viewport* viewport, Zor_object* owner, bool highlight, bool erase, void** data,
                           Zor_object* world)
    : viewport_(viewport), owner_(owner), highlight_(highlight), erase_(erase), data_(data), world_(world),
      clip_world_(d2con_world_record_of(world))
{
}

// The gate of the drawing methods: they give up on null. A driver other than null also proves that
// viewport_ is set, which is why they use viewport_ without a further test.
grs_rec* V2uru_canvas::driver() const
{
    return viewport_ != nullptr && viewport_->can_draw() ? viewport_->output().driver : nullptr;
}

bool V2uru_canvas::all_visible() const
{
    return viewport_ != nullptr && viewport_->all_visible();
}

bool V2uru_canvas::plotting() const
{
    return viewport_ != nullptr && viewport_->plotting();
}

grs_rec* V2uru_canvas::set_pen(uint32_t color, int colour_class, const D23bs_styletype_rec* style)
{
    const D2con_draw_request r{owner_, highlight_, erase_, viewport_, data_};
    return d2con_set_object_pen(r, color, colour_class, style);
}

// Turns a paper length into window units with the viewport's x scale; to_paper() is the way back.
// Without a viewport both return the length unchanged.
double V2uru_canvas::paper(double millimetres) const
{
    return viewport_ != nullptr ? viewport_->world_to_viewport_length_x(millimetres) : millimetres;
}

double V2uru_canvas::to_paper(double window_length) const
{
    return viewport_ != nullptr ? viewport_->viewport_to_world_length_x(window_length) : window_length;
}

Point V2uru_canvas::window(const world_2d_rec& world, const GDGVector& p) const
{
    return d2con_intern_to_screen(world, viewport_, p.x, p.y);
}

// Goes back in two steps, from the window to view coordinates and from there through the world to
// its own coordinates. Without a viewport the window point is taken as the view point. Depth and
// direction are dropped, and z is 0.
GDGVector V2uru_canvas::model(const world_2d_rec& world, Point p) const
{
    double vx = p.x, vy = p.y, vz = 0.0, dx = 0.0, dy = 0.0, dz = 0.0;
    if (viewport_ != nullptr)
        viewport_->viewport_to_world(p.x, p.y, &vx, &vy, &vz, &dx, &dy, &dz);
    double x = vx, y = vy;
    world.view_to_intern_xy(vx, vy, &x, &y);
    return {x, y, 0.0};
}

double V2uru_canvas::model_length(const world_2d_rec& world, double length) const
{
    // The world's scale gives the paper length first: 10 at scale 0.5 is 5 on paper, which then
    // becomes window units.
    return paper(length * world.scale);
}

bool V2uru_canvas::box_visible(Point a, Point b) const
{
    // The corners are tested only if the viewport does not already report everything as visible.
    return all_visible() || (viewport_ != nullptr && viewport_->box_inside_world(a.x, a.y, b.x, b.y));
}

// ---- the clip rule ---------------------------------------------------------------------------------

bool V2uru_canvas::clip_run() const
{
    return globals_d2con_get_clip_manager().is_active();
}

// During a run: whether the run draws annotations now; the annotation's
// world is then the run's source world for one primitive.
bool V2uru_canvas::clip_draws() const
{
    return globals_d2con_get_clip_manager().get_annotations_enabled();
}

namespace {
// The annotation's world as the clip manager's source world while it lives.
class Source_world {
public:
    Source_world(Zor_object* world) : manager_(globals_d2con_get_clip_manager())
    {
        // Set for a single primitive; the destructor resets the manager on every way out of the
        // block.
        manager_.set_source_world(d23bs_record_of_object<D2con_world_rec>(world));
    }
    ~Source_world() { manager_.reset(); }
    // A copy would reset the manager a second time, so copying is ruled out.
    Source_world(const Source_world&) = delete;
    Source_world& operator=(const Source_world&) = delete;

private:
    clip_manager_D2con& manager_;
};
}  // namespace

// The pattern of the stroke methods: without a driver nothing happens, during a clip run the
// stroke goes to the clip manager, or is dropped if annotations are off, and otherwise it is put
// out directly.
void V2uru_canvas::line(Point a, Point b) const
{
    grs_rec* d = driver();
    if (d == nullptr)
        return;
    if (clip_run()) {
        if (!clip_draws())
            return;
        // This must be a named object. A temporary would be destroyed at the end of the statement,
        // before the line is drawn.
        const Source_world in(world_);
        d2con_clip_draw_line(globals_d2con_get_clip_manager(), viewport_, a, b);
        return;
    }
    // On a plot a stroke that another annotation drew already is not
    // drawn again.
    avoidMultPlotting().drawLine(Plotter_output(d, viewport_->output().flags), a, b, true);
}

// Fewer than two points make no stroke. Outside a clip run each segment is handed over by itself,
// so a segment plotted earlier can be left out while its neighbours are still drawn.
void V2uru_canvas::polyline(const Point* points, int n) const
{
    grs_rec* d = driver();
    if (d == nullptr || n < 2)
        return;
    if (clip_run()) {
        if (!clip_draws())
            return;
        const Source_world in(world_);
        d2con_clip_draw_polyline(globals_d2con_get_clip_manager(), viewport_, points, n);
        return;
    }
    const Plotter_output out(d, viewport_->output().flags);
    for (int i = 1; i < n; ++i)
        avoidMultPlotting().drawLine(out, points[i - 1], points[i], true);
}

void V2uru_canvas::circle(Point centre, double radius) const
{
    grs_rec* d = driver();
    if (d == nullptr)
        return;
    if (clip_run()) {
        if (!clip_draws())
            return;
        const Source_world in(world_);
        d2con_clip_draw_circle(globals_d2con_get_clip_manager(), viewport_, centre, radius);
        return;
    }
    avoidMultPlotting().drawCircle(Plotter_output(d, viewport_->output().flags), centre, radius);
}

void V2uru_canvas::arc(Point centre, Point start, Point end) const
{
    grs_rec* d = driver();
    if (d == nullptr)
        return;
    if (clip_run()) {
        if (!clip_draws())
            return;
        const Source_world in(world_);
        d2con_clip_draw_arc(globals_d2con_get_clip_manager(), viewport_, centre, start, end);
        return;
    }
    // Unlike lines and circles, arcs go straight to the driver without the check for strokes
    // already plotted.
    d->arc_3p_deferred(&centre, &start, &end);
}

// The hatch spacing is a global that is set before either path, so it also applies when the
// triangle is drawn through the clip manager.
void V2uru_canvas::triangle(Point a, Point b, Point c, bool filled) const
{
    grs_rec* d = driver();
    if (d == nullptr)
        return;
    // Plotters hatch a filled triangle at strokes 0.25 mm apart.
    gra_fill_stroke_spacing = paper(0.25);
    if (clip_run()) {
        if (!clip_draws())
            return;
        const Source_world in(world_);
        d2con_clip_draw_filled_triangle(globals_d2con_get_clip_manager(), viewport_, a, b, c, filled);
        return;
    }
    d->triangle_deferred(&a, &b, &c, filled ? 1 : 0);
}

void V2uru_canvas::arrowhead(Point base, Point tip, bool towards_base, double size, double half_width) const
{
    // The tail lies 3 x size from the tip on the line base-tip.
    const double dx = base.x - tip.x, dy = base.y - tip.y;
    const double l = std::hypot(dx, dy);
    // Base and tip that nearly coincide give no direction, and l = 0 would divide by zero below.
    if (l <= size / 1000.0)
        return;
    const double s = towards_base ? 1.0 : -1.0;
    const Point ux{s * dx / l, s * dy / l};
    const Point back{tip.x + 3.0 * size * ux.x, tip.y + 3.0 * size * ux.y};
    // The side vector is perpendicular to the axis, and half_width is a factor of size. With tip
    // (0, 0), base (10, 0), size 2 and half_width 0.5 the back lies at (6, 0) and its corners at
    // (6, 1) and (6, -1).
    const Point side{-ux.y * half_width * size, ux.x * half_width * size};
    triangle(tip, {back.x + side.x, back.y + side.y}, {back.x - side.x, back.y - side.y}, true);
}

// On return the point at has moved to the end of the text as the driver reports it, so a caller
// that still needs the start has to keep a copy. A null or empty text leaves it as it was.
void V2uru_canvas::text(const char* font, const char* text, Point* at, double angle, double height,
                        double width_factor, double slant, int32_t mirror) const
{
    grs_rec* d = driver();
    if (d == nullptr || text == nullptr || *text == '\0')
        return;
    if (clip_run()) {
        if (!clip_draws())
            return;
        // The texts of a clip run are drawn whole: their masks keep later
        // lines off them.
        const D2con_clip_plotting clipped(globals_d2con_get_clip_manager(), viewport_);
        // The driver gets separate start and end points, so writing the end cannot disturb the
        // start while it is being read.
        Point end = *at;
        d->font(font, text, at, angle, height, width_factor, slant, mirror, &end);
        *at = end;
        return;
    }
    Point end = *at;
    d->font(font, text, at, angle, height, width_factor, slant, mirror, &end);
    *at = end;
}

// ---- backgrounds and masks --------------------------------------------------------------------------

void V2uru_canvas::erase_polygon(const Point* corners, int n) const
{
    grs_rec* d = driver();
    // Highlighting and erasing passes must not blank what lies beneath. At least four corners are
    // required because blank_quad() receives no count.
    if (d == nullptr || highlight_ || erase_ || n < 4 || !d2con_get_control_flag())
        return;
    // With annotations off in this run the outline is not drawn, so its background must stay too.
    if (clip_run() && !clip_draws())
        return;
    d->blank_quad(corners);
}

void V2uru_canvas::erase_circle(Point centre, double radius) const
{
    grs_rec* d = driver();
    if (d == nullptr || highlight_ || erase_ || !d2con_get_control_flag())
        return;
    if (clip_run() && !clip_draws())
        return;
    d->blank_circle(&centre, radius);
}

// Takes the start point by value and has to be given the same values as text(). Call it before
// text(), which moves its point.
void V2uru_canvas::mask_text(const char* font, const char* text, Point at, double angle, double height,
                             double width_factor, double slant) const
{
    if (text == nullptr || *text == '\0' || !d2con_clip_masks_wanted() || driver() == nullptr)
        return;
    d2con_text_description t;
    t.font = font != nullptr ? font : "";
    t.text = text;
    t.x = at.x;
    t.y = at.y;
    t.angle = angle;
    t.height = height;
    t.width_factor = width_factor;
    t.slant = slant;
    const d2con_viewport_mask_window w(viewport_, viewport_->output().driver);
    // The area is recorded in the annotation's world, or in the default record if that world has
    // none.
    d2con_clip_add_text_area(clip_world_ != nullptr ? *clip_world_ : plain_world(), w, t);
}

// Four corners are expected; an array with a closing fifth point may be passed as well.
void V2uru_canvas::mask_polygon(const Point corners[4]) const
{
    if (!d2con_clip_masks_wanted() || driver() == nullptr)
        return;
    const d2con_viewport_mask_window w(viewport_, viewport_->output().driver);
    d2con_clip_add_quad_screen(clip_world_ != nullptr ? *clip_world_ : plain_world(), w, corners);
}

// The centre is a window point but the radius is not in window units: the balloon passes a paper
// radius divided by the scale of the clip's world.
void V2uru_canvas::mask_circle(Point centre, double radius) const
{
    if (!d2con_clip_masks_wanted() || driver() == nullptr)
        return;
    const d2con_viewport_mask_window w(viewport_, viewport_->output().driver);
    d2con_clip_add_point_area(clip_world_ != nullptr ? *clip_world_ : plain_world(), w, centre.x, centre.y, radius);
}
