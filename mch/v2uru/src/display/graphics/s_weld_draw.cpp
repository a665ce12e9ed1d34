// The weld symbol: the arrow lines from the weld points, the all-around
// circle and the site flag at the reference point, the text lines in five
// columns, the reference and identification lines and the fork (see
// v2uru_display/s_symbol_graphics.h).
//
// A weld symbol without weld points draws no arrow lines and takes the
// side of its reference line from nothing: its columns start at the
// reference point as for arrows on the left.

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds a weld symbol outward from its reference point, working in model units of the text height
// f and converting each point to the window just before output. Two choices made at the start, the
// side of the first weld point and whether the text direction had to be reversed, fix where the
// columns, the identification line and the fork texts begin. The column widths stored in point1 to
// point4 place the texts and later the gaps in the identification line. The caller's style object
// is changed on the way, and set_pen has to follow each change.
double line_offset(int32_t position, double f)
{
    // For f = 3 the lines lie at 5.8, 1, -1, -4 and -8.8 from the reference line, positive being
    // along up. An unknown position is treated as upper_line.
    switch (position) {
    case weld_lin_rec::top_line: return 1.9333333333333333 * f;
    case weld_lin_rec::upper_line: return f / 3.0;
    case weld_lin_rec::on_line: return -f / 3.0;
    case weld_lin_rec::lower_line: return -4.0 * f / 3.0;
    case weld_lin_rec::bottom_line: return -2.9333333333333336 * f;
    default: return f / 3.0;
    }
}

}  // namespace

bool v2uru_draw_weld_symbol(V2uru_symbol_rec& r, D23bs_styletype_rec& style, V2uru_canvas& c)
{
    const world_2d_rec& w = v2uru_symbol_world(r, r.world);
    const double scale = w.scale != 0.0 ? w.scale : 1.0;
    // Dividing by the view scale keeps the symbol's size on the sheet: height 5 in a view of scale
    // 0.5 becomes 10 model units.
    const double f = r.height_value() / scale;
    const double h = c.model_length(w, f);
    const double wfac = v2uru_symbol_stored_width_factor(r);
    const double slant = v2uru_symbol_italic_angle(r);
    double t = r.angle;
    GDGVector a(std::cos(t), std::sin(t), 0.0);
    GDGVector y = r.point6 - r.point5;
    const GDGVector b_point = r.point5;

    int aq = 1;
    // Just the first weld point is asked. When it lies to the right, the reference line is turned
    // round so that it leads away from the arrow.
    if (r.weld_points != nullptr && r.weld_points->point.x > b_point.x) {
        aq = 0;
        y = y.negated();
    }
    const GDGVector y_unit = y.normalized();
    int e = 0;
    // Text that would run leftwards is turned by half a turn to stay readable, and e remembers
    // this for the column offsets.
    if (a.x < -0.00001) {
        e = 1;
        t += M_PI;
        a = a.negated();
    }
    const GDGVector up(-a.y, a.x, 0.0);
    // 1 when reading along a starts at the reference point, 0 when it starts at the far end of the
    // line. A weld point on the right with angle 0 gives 0.
    const int b = (aq == 1) != (e == 1) ? 1 : 0;

    style.set_style(1);
    c.set_pen(r.color, 2, &style);
    const Point g = c.window(w, b_point);
    bool result = true;
    for (weld_pts_rec* p = r.weld_points; p != nullptr; p = p->next) {
        const Point u = c.window(w, p->point);
        c.line(u, g);
        result = v2uru_draw_arrow_mark(r, c, u, g);
    }
    if (r.weld_type == 1 || r.weld_type == 3)
        c.circle(g, h / 2.0);
    if (r.weld_type == 2 || r.weld_type == 3) {
        // For f = 10 the pole is 20 high and the flag fills it from 11 to 20, with its tip 9
        // outward at 15.5.
        const GDGVector p1 = b_point + up * (1.1 * f);
        const GDGVector p2 = b_point + up * (2.0 * f);
        const GDGVector p3 = b_point + up * (1.55 * f) + y_unit * (0.9 * f);
        c.line(g, c.window(w, p2));
        c.triangle(c.window(w, p3), c.window(w, p1), c.window(w, p2), true);
    }

    const GDGVector z = b == 1 ? b_point : b_point + y;
    const double s = e == 1 ? -1.0 : 1.0;
    const double a0 = b == 1 ? 1.0 : 0.5;
    const grs_font_rec* text_font = v2uru_font(r.get_font());
    const char* weld_font = v2uru_font(v2uru_weld_glyph_font(r))->get_name();
    bool interrupt = false;
    for (const weld_lin_rec* line = r.weld_lines; line != nullptr; line = line->next) {
        const double wo = line_offset(line->position, f);
        const int m = line->position == weld_lin_rec::lower_line || line->position == weld_lin_rec::bottom_line ? 1 : 0;
        // Notes a text on the side where the identification line will run, so that the line is
        // broken for it below.
        if ((line->position == weld_lin_rec::upper_line && r.weld_side == 2) ||
            (line->position == weld_lin_rec::on_line && r.weld_side != 0) ||
            (line->position == weld_lin_rec::lower_line && r.weld_side == 1))
            interrupt = true;
        GDGVector col[5];
        col[0] = z + up * wo + a * (a0 * f);
        col[1] = col[0] + r.point1 * s;
        col[2] = col[1] + r.point2 * s;
        col[3] = col[2] + r.point3 * s;
        col[4] = col[3] + r.point4 * s;
        for (int i = 0; i < 5; ++i) {
            GDGVector at = col[i];
            const bool glyph = i == 1 || i == 3;
            // Glyphs under the line are passed mirrored, so their start is raised by one text
            // height.
            if (glyph && m == 1)
                at = at + up * f;
            Point k = c.window(w, at);
            const char* font = glyph ? weld_font : text_font->get_name();
            const double wf = glyph ? 1.0 : wfac;
            const double sl = glyph ? 0.0 : slant;
            c.mask_text(font, line->texts[i], k, t, h, wf, sl);
            c.text(font, line->texts[i], &k, t, h, wf, sl, glyph ? m : 0);
        }
    }
    c.line(g, c.window(w, b_point + y));

    if (r.weld_side != 0) {
        const GDGVector d = up * (r.weld_side == 2 ? 0.2 * f : -0.2 * f);
        style.set_style(2);
        c.set_pen(r.color, 2, &style);
        GDGVector start = b == 1 ? b_point + a * f + d : b_point + y + d;
        const GDGVector end = b == 1 ? b_point + y + d : b_point - a * f + d;
        if (interrupt) {
            // The gaps are the widths point2 and point4, which are the glyph columns 1 and 3; the
            // line is drawn along the other columns.
            GDGVector q1 = start + r.point1 * s;
            // From the far end the start has no margin yet, whereas the columns began a0 * f
            // further on.
            if (b == 0)
                q1 = q1 + a * (a0 * f);
            c.line(c.window(w, start), c.window(w, q1));
            const GDGVector q2 = q1 + r.point2 * s;
            const GDGVector q3 = q2 + r.point3 * s;
            c.line(c.window(w, q2), c.window(w, q3));
            start = q3 + r.point4 * s;
        }
        c.line(c.window(w, start), c.window(w, end));
    }

    if (r.weld_fork != 0) {
        int n = 0;
        double mw = 0.0;
        for (const weld_forkstr_rec* ft = r.weld_fork_texts; ft != nullptr; ft = ft->next) {
            ++n;
            mw = std::max(mw, text_font->text_width(ft->text));
        }
        const double l = r.italic_slant() + r.width_factor() * mw;
        const bool box = r.weld_fork == 2;
        // The open fork widens by 0.75 f each way for each further text, matching the row step of
        // 1.5 f: one text gives 1.1, five give 4.1. Its advance stops growing at three texts, at
        // 2.6.
        const double spread = box ? 0.75 : 0.75 * (n - 1) + 1.1;
        const double advance = box ? 0.75 : 0.75 * (std::min(n, 3) - 1) + 1.1;
        const double text_offset = box ? 0.3 : -0.2;
        const GDGVector e0 = b_point + y;
        const GDGVector u1 = e0 + (y_unit * advance + up * spread) * f;
        const GDGVector u2 = e0 + (y_unit * advance - up * spread) * f;
        style.set_style(1);
        c.set_pen(r.color, 2, &style);
        c.line(c.window(w, e0), c.window(w, u1));
        c.line(c.window(w, e0), c.window(w, u2));
        if (box) {
            const GDGVector v1 = u1 + y_unit * (f * (l + 1.1));
            const GDGVector v2 = u2 + y_unit * (f * (l + 1.1));
            c.line(c.window(w, u1), c.window(w, v1));
            c.line(c.window(w, v1), c.window(w, v2));
            c.line(c.window(w, v2), c.window(w, u2));
            c.line(c.window(w, u2), c.window(w, u1));
        }
        // With b = 0 the fork points against the reading direction, so the text starts a full
        // width l further out and reads back: l = 3 gives 3.5 instead of 0.5.
        const double k = 0.5 + (b == 0 ? l : 0.0);
        GDGVector at = u1 + (y_unit * k + up * text_offset) * f;
        for (const weld_forkstr_rec* ft = r.weld_fork_texts; ft != nullptr; ft = ft->next) {
            at = at - up * (1.5 * f);
            Point p = c.window(w, at);
            c.mask_text(text_font->get_name(), ft->text, p, t, h, wfac, slant);
            c.text(text_font->get_name(), ft->text, &p, t, h, wfac, slant, 0);
        }
    }
    return result;
}
