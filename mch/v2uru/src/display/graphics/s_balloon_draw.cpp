// The item balloon in its four forms: a line under the texts, a circle
// (elongated between point2 and point3 for wide texts), a box, or an
// invisible balloon with a hook (see v2uru_display/s_symbol_graphics.h).

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/v_symbol_rec.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/s_table_nested.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>

namespace {

// The text drawn at a world point as the balloon's corner c0.
bool draw_text_at(V2uru_symbol_rec& r, const V2uru_canvas& c, const world_2d_rec& w, const GDGVector& at)
{
    const Point p = c.window(w, at);
    // Every corner is the same point, so the text box collapses to a single anchor.
    const Point corners[5] = {p, p, p, p, p};
    return v2uru_draw_symbol_text(r, c, corners);
}

// The radius of a circle mask in the clip's world.
double mask_radius(double paper_radius)
{
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    if (!m.is_active())
        return paper_radius;
    const world_2d_rec* w = d2con_world_record_of(m.get_world());
    // Circle masks take their radius in units of the clip's world, so the paper radius is divided
    // by that world's scale: 6 at scale 0.5 becomes 12. A null record or a zero scale leaves it
    // unchanged.
    return w != nullptr && w->scale != 0.0 ? paper_radius / w->scale : paper_radius;
}

// Lengths come in three units here: u is the text height on paper, hw the same in window units and
// hm in model units. Backgrounds are erased before the outline and the texts are drawn, otherwise
// the blanking would wipe them out.
bool circle_form(V2uru_symbol_rec& r, V2uru_canvas& c, const world_2d_rec& w)
{
    const bool both = r.display.pos() && r.display.id();
    const double u = r.height_value();
    const double scale = w.scale != 0.0 ? w.scale : 1.0;
    const double hw = c.paper(u);
    const double hm = u / scale;
    const double radius = (both ? 2.0 : 1.5) * u;
    const double rw = c.paper(radius);
    const Point p1 = c.window(w, r.point1), p2 = c.window(w, r.point2), p3 = c.window(w, r.point3);
    const double d = gdg_point_distance(r.point1, r.point2);
    // The leader is drawn only if point1 lies outside the circle. It stops on the rim: with d =
    // 20, scale 0.5 and radius 5 the paper distance is 10, the factor 0.5, and e lies halfway
    // between the points.
    if (d * scale > radius) {
        v2uru_draw_dot(c, p1);
        const GDGVector e = r.point2 - (r.point2 - r.point1) * (radius / (d * scale));
        c.line(p1, c.window(w, e));
    }
    const double wt = r.balloon_text_width();
    const grs_font_rec* f = v2uru_font(r.get_font());
    // Texts wider than "888" at this height get the elongated outline: a quad between point2 and
    // point3, closed by a half circle at each end.
    if (wt > f->text_width("888") * u) {
        const Point q0{p2.x, p2.y + rw}, q1{p3.x, p3.y + rw}, q2{p3.x, p3.y - rw}, q3{p2.x, p2.y - rw};
        const Point quad[5] = {q0, q1, q2, q3, q0};
        c.erase_polygon(quad, 5);
        c.mask_polygon(quad);
        c.erase_circle(p2, rw);
        c.erase_circle(p3, rw);
        c.mask_circle(p2, mask_radius(radius));
        c.mask_circle(p3, mask_radius(radius));
        // Start and end of both arcs are exchanged when point3 lies left of point2, so that each
        // half circle still bulges outwards.
        if (p3.x > p2.x) {
            c.arc(p2, q3, q0);
            c.arc(p3, q1, q2);
        } else {
            c.arc(p2, q0, q3);
            c.arc(p3, q2, q1);
        }
        c.line(q0, q1);
        c.line(q3, q2);
    } else {
        c.erase_circle(p2, rw);
        c.mask_circle(p2, mask_radius(radius));
        c.circle(p2, rw);
    }
    const double lean = hm * r.italic_slant();
    const double wtext = (wt - std::fabs(lean) + lean) / scale;
    // Centres the text between point2 and point3: x values 10 and 30 with a width of 8 start it at
    // 16. With two texts the lower baseline lies 1.3 hm below point2 and the upper one, 1.6 hm
    // higher, 0.3 hm above it, which leaves equal room on both sides.
    GDGVector at(std::min(r.point2.x, r.point3.x) + (std::fabs(r.point2.x - r.point3.x) - wtext) / 2.0,
                 r.point2.y - 0.5 * hm - (both ? 0.8 * hm : 0.0), 0.0);
    // r.text is the working field that the text drawing reads, so it is overwritten here and holds
    // the last text drawn afterwards.
    r.text = r.display.id() ? r.identification_text : r.position_text;
    bool ok = draw_text_at(r, c, w, at);
    if (both) {
        Point p = c.window(w, at);
        // Window y grows downwards, so subtracting moves the position text above the
        // identification.
        p.y -= v2uru_round(1.6 * hw);
        r.text = r.position_text;
        const Point corners[5] = {p, p, p, p, p};
        ok = v2uru_draw_symbol_text(r, c, corners);
    }
    return ok;
}

bool line_form(V2uru_symbol_rec& r, V2uru_canvas& c, const world_2d_rec& w)
{
    const bool both = r.display.pos() && r.display.id();
    const double u = r.height_value();
    const double scale = w.scale != 0.0 ? w.scale : 1.0;
    const double hm = u / scale;
    const Point p1 = c.window(w, r.point1), p2 = c.window(w, r.point2);
    v2uru_draw_dot(c, p1);
    c.line(p1, p2);
    const grs_font_rec* f = v2uru_font(r.get_font());
    const double lean = hm * r.italic_slant();
    // Each text is centred by its own width, so two texts of different length start at different x
    // values.
    auto centred = [&](const Zor_dynstring& text) {
        const double wl = f->text_width(text) * r.width_factor() * hm + lean;
        return std::min(r.point2.x, r.point3.x) + (std::fabs(r.point2.x - r.point3.x) - wl) / 2.0;
    };
    r.text = r.display.id() ? r.identification_text : r.position_text;
    const GDGVector at(centred(r.text), std::min(r.point2.y, r.point3.y) + 0.5 * hm, 0.0);
    bool ok = true;
    if (!r.text.is_empty())
        ok = draw_text_at(r, c, w, at);
    if (both) {
        r.text = r.position_text;
        ok = draw_text_at(r, c, w, GDGVector(centred(r.text), at.y + 1.6 * hm, 0.0));
    }
    return ok;
}

}  // namespace

// Resolves the symbol's world once and hands it to the drawing of the chosen form. An unknown form
// draws nothing and still counts as success.
bool v2uru_draw_balloon(V2uru_symbol_rec& r, V2uru_canvas& c)
{
    const world_2d_rec& w = v2uru_symbol_world(r, r.world);
    switch (r.display.form) {
    case V2uru_balloondisp_rec::bal_circle: return circle_form(r, c, w);
    case V2uru_balloondisp_rec::box: {
        const Point p2 = c.window(w, r.point2);
        const Point b = c.window(w, GDGVector(r.point3.x, r.point3.y, 0.0));
        // point2 and point3 are opposite corners of a box parallel to the window axes. The fifth
        // corner repeats the first, so the loop below can close the outline.
        const Point corners[5] = {p2, {b.x, p2.y}, b, {p2.x, b.y}, p2};
        c.erase_polygon(corners, 5);
        c.mask_polygon(corners);
        for (int i = 0; i < 4; ++i)
            c.line(corners[i], corners[i + 1]);
        // Leader and texts come last, on top of the blanked box.
        return line_form(r, c, w);
    }
    case V2uru_balloondisp_rec::bal_line: return line_form(r, c, w);
    case V2uru_balloondisp_rec::invis: {
        const double n = v2uru_round(c.paper(20.0));
        const Point p1 = c.window(w, r.point1);
        v2uru_draw_dot(c, p1);
        // The hook rises at 45 degrees and then drops a quarter of n: for n = 40 it goes 40 right
        // and 40 up, then 10 down.
        const Point k{p1.x + n, p1.y - n};
        c.line(p1, k);
        c.line(k, {k.x, k.y + v2uru_round(n / 4.0)});
        return true;
    }
    default: return true;
    }
}
