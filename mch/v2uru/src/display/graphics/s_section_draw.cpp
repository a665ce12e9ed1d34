// The section marks and the section line: the chain line through the
// entries' points, the solid strokes at its ends and corners, the view
// arrows at its ends and the letters at its points (see
// v2uru_display/s_symbol_graphics.h).

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <cmath>

namespace {

// Draws a section line one segment at a time: a segment takes a point and its successor, strokes
// the line between them and hands the letter and arrow at a point to the mark routine. Offsets and
// fixed stroke lengths are divided by the world's scale before they are added to model points. All
// strokes share one style record and one canvas pen, and a mark leaves its own pen behind, so each
// group of strokes has to set its pen first.
void pen(V2uru_symbol_rec& r, V2uru_canvas& c, D23bs_styletype_rec& style, double thickness, int kind, int cls)
{
    style.set_thickness(thickness);
    style.set_style(kind);
    c.set_pen(r.color, cls, &style);
}

const world_2d_rec& world_of(const V2uru_symbol_rec& r, const symbol_point_entry& e)
{
    return v2uru_symbol_world(r, e.point.world);
}

// A scale of 0 counts as 1, because the callers divide by the result.
double scale_of(const world_2d_rec& w)
{
    return w.scale != 0.0 ? w.scale : 1.0;
}

}  // namespace

// Each end is mapped through its own world, so a stroke can join points of two worlds. It uses
// whatever pen is current.
bool v2uru_draw_section_chain_line(V2uru_symbol_rec&, const V2uru_canvas& c, const GDGVector& a,
                                   const world_2d_rec& wa, const GDGVector& b, const world_2d_rec& wb)
{
    c.line(c.window(wa, a), c.window(wb, b));
    return true;
}

// e.next must be set, as it is dereferenced untested; the loop in v2uru_draw_symbol stops before
// the last point for this reason.
bool v2uru_draw_section_segment(V2uru_symbol_rec& r, const symbol_point_entry& e, double arrow_size,
                                D23bs_styletype_rec& style, V2uru_canvas& c)
{
    const symbol_point_entry& e1 = *e.next;
    const GDGVector d = e.point.get_point(), n = e1.point.get_point();
    const world_2d_rec& wd = world_of(r, e);
    const world_2d_rec& wn = world_of(r, e1);
    const double dir = v2uru_atan2(n.y - d.y, n.x - d.x);
    const GDGVector u(std::cos(dir), std::sin(dir), 0.0);
    const double length = gdg_point_distance(d, n);
    const double g = scale_of(wd);
    const double five = 5.0 / g;
    const bool filled = r.section_style == symbol_rec::section_filled;
    if (!filled) {
        pen(r, c, style, 0.5, 3, 0);
        v2uru_draw_section_chain_line(r, c, d, wd, n, wn);
    }
    bool result = true;
    // Without a predecessor this is the start of the line. In the filled style a segment of length
    // 100 gets a stroke over its first 30 units and one over the last "five" before the next
    // point, instead of a line all the way. A start with a null text gets neither these strokes
    // nor a mark.
    if (e.prev == nullptr && e.get_text() != nullptr) {
        if (filled) {
            pen(r, c, style, 0.5, 3, 0);
            v2uru_draw_section_chain_line(r, c, d, wd, d + u * (0.3 * length), wd);
            pen(r, c, style, 0.5, 1, 0);
            v2uru_draw_section_chain_line(r, c, n - u * five, wn, n, wn);
        }
        result = v2uru_draw_section_mark(r, d, wd, n, e.label_offset, e.text_offset, e.get_text(), arrow_size, 0,
                                         style, c);
        if (!result)
            return false;
    }
    // n is a corner here, so its letter is aligned with the outgoing segment and position 1 leaves
    // out the arrow. Returning now keeps the end mark for the last segment.
    if (e1.next != nullptr) {
        if (filled) {
            pen(r, c, style, 0.5, 1, 0);
            v2uru_draw_section_chain_line(r, c, d, wd, d + u * five, wd);
            v2uru_draw_section_chain_line(r, c, n - u * five, wn, n, wn);
        }
        return v2uru_draw_section_mark(r, n, wn, e1.next->point.get_point(), e1.label_offset, e1.text_offset,
                                       e1.get_text(), 0.0, 1, style, c);
    }
    if (filled) {
        pen(r, c, style, 0.5, 1, 0);
        v2uru_draw_section_chain_line(r, c, d, wd, d + u * five, wd);
        pen(r, c, style, 0.5, 3, 0);
        v2uru_draw_section_chain_line(r, c, n - u * (0.3 * length), wn, n, wn);
    }
    // The mark gets d and n in line order although it belongs at n, since position 2 moves the
    // anchor there itself. With only two points, the start mark and this one come from the same
    // call.
    return v2uru_draw_section_mark(r, d, wd, n, e1.label_offset, e1.text_offset, e1.get_text(), arrow_size, 2, style,
                                   c);
}

bool v2uru_draw_section_mark(V2uru_symbol_rec& r, const GDGVector& p, const world_2d_rec& pw, const GDGVector& n,
                             const GDGVector& arrow_offset, const GDGVector& text_offset, const char* text,
                             double arrow_size, int position, D23bs_styletype_rec& style, V2uru_canvas& c)
{
    // A null text drops the whole mark including its arrow, while an empty one drops only the
    // letter.
    if (text == nullptr)
        return true;
    pen(r, c, style, 0.25, 1, 2);
    const double h = r.height_value();
    const double hs = c.paper(h);
    const double f = r.width_factor();
    const double alpha = v2uru_symbol_italic_angle(r);
    double paper_w = 0.0, w = 0.0;
    v2uru_glyph_text_width(c, r.get_font(), f, h, alpha, text, &paper_w, &w);
    const double big_a = scale_of(pw);
    double a = v2uru_atan2(n.y - p.y, n.x - p.x);
    GDGVector q = p;
    double b = a + M_PI / 2.0;
    // At the far end the line direction is reversed, but the side is kept: for a line running at
    // angle 0, a becomes pi and b is pi/2 at both ends, so both arrows stand on the same side.
    if (position == 2) {
        q = n;
        a += M_PI;
        b = a - M_PI / 2.0;
    }
    const GDGVector tip = q + GDGVector(std::cos(a), std::sin(a), 0.0) * (arrow_offset.x / big_a);
    const GDGVector tail = tip + GDGVector(std::cos(b), std::sin(b), 0.0) * (arrow_offset.y / big_a);
    // When tip and tail coincide they give no direction, so the side direction b stands in.
    const double cdir = gdg_point_distance(tip, tail) < 0.00001 ? b : v2uru_atan2(tip.y - tail.y, tip.x - tail.x);
    const GDGVector p2 = tail + GDGVector(std::cos(cdir), std::sin(cdir), 0.0) * (text_offset.x / big_a);
    const GDGVector m = p2 + GDGVector(std::cos(a), std::sin(a), 0.0) * (text_offset.y / big_a);
    Point t = c.window(pw, tail);
    Point mm = c.window(pw, m);
    if (r.kind == symbol_rec::kind_section && position != 1) {
        double e = v2uru_atan2(tip.y - tail.y, tip.x - tail.x);
        if (e < 0.0)
            e += 2.0 * M_PI;
        // Window y grows downwards, so the text of an arrow pointing up is centred on the tail and
        // lowered by one text height to hang below it.
        if (e >= M_PI / 4.0 && e <= 3.0 * M_PI / 4.0) {
            t.x -= w / 2.0;
            t.y += hs;
        } else if (e > 3.0 * M_PI / 4.0 && e < 5.0 * M_PI / 4.0) {
            t.x -= w;
        } else if (e >= 5.0 * M_PI / 4.0 && e <= 7.0 * M_PI / 4.0) {
            t.x -= w / 2.0;
        }
    }
    mm.x -= w / 2.0;
    mm.y += hs / 2.0;
    if (*text != '\0') {
        Point at = r.kind == symbol_rec::kind_section ? t : mm;
        const char* font = v2uru_font(r.get_font())->get_name();
        c.mask_text(font, text, at, 0.0, hs, f, alpha);
        c.text(font, text, &at, 0.0, hs, f, alpha, 0);
    }
    if (position == 0 || position == 2) {
        const Point tw = c.window(pw, tail), rw = c.window(pw, tip);
        c.line(tw, rw);
        c.arrowhead(tw, rw, true, arrow_size, 0.5);
        // The arrow sits outside the line, so the line is extended past its tip: with an offset of
        // -4 and scale 2 the tip is 2 units out and the stroke 2.5 long. The test against q keeps
        // a zero vector from being normalized.
        if (arrow_offset.x <= 0.0 && !(tip == q)) {
            pen(r, c, style, 0.5, 3, 0);
            const double reach = gdg_point_distance(q, tip) + 1.0 / big_a;
            const GDGVector beyond = q + (tip - q).normalized() * reach;
            c.line(c.window(pw, q), c.window(pw, beyond));
        }
    }
    return true;
}
