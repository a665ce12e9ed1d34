// The drawing of a symbol record by its kind: the leaders of comments,
// names, tolerance frames and datum references, their leader ends and
// texts, and the hand-over to the drawings of the other kinds (see
// v2uru_display/s_symbol_graphics.h).

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <cmath>
#include <string>

namespace {

// Dispatches a symbol record to the drawing for its kind and draws leaders, leader ends and texts
// itself. Model points are mapped to window points through the world that belongs to each of them,
// and later offsets are added in window units, where y grows downwards. The drawings share one
// style record and may write back into the symbol record, so the order of frame, leader, leader
// end and text matters.
struct Windows {
    const world_2d_rec& w0;
    const world_2d_rec& w1;
    const world_2d_rec& w2;
};

// The order follows the points: w0 is used for point1, w1 for point2 and w2 for point3 or the
// attach point of a frame.
Windows worlds_of(const V2uru_symbol_rec& r)
{
    return {v2uru_symbol_world(r, r.world), v2uru_symbol_world(r, r.world1), v2uru_symbol_world(r, r.world2)};
}

// The comment's leader: from point1 (or from 9 mm outside the circle it
// starts on) over point2 to point3, then the leader end.
bool comment_leader(V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    const Windows w = worlds_of(r);
    const Point p1 = c.window(w.w0, r.point1);
    const Point p2 = c.window(w.w1, r.point2);
    const Point t = c.window(w.w2, r.point3);
    // point5.z serves as a flag here: only when it holds the mark are x and y of point5 the centre
    // of a circle.
    if (r.point5.z != symbol_rec::circle_start_mark) {
        c.line(p1, p2);
        c.line(t, p2);
        return v2uru_draw_leader_end(r, c);
    }
    const Point m = c.window(w.w0, r.point5);
    const double u = std::hypot(p1.x - m.x, p1.y - m.y);
    const double radius = u + c.paper(9.0);
    // If point1 lies on the centre there is no direction; a zero vector then avoids the division
    // and puts b on the centre too.
    const Point dir = u > 0.0 ? Point{(p1.x - m.x) / u, (p1.y - m.y) / u} : Point{0.0, 0.0};
    const Point b{m.x + radius * dir.x, m.y + radius * dir.y};
    c.line(p1, b);
    c.line(b, p2);
    c.line(p2, t);
    // The arrow takes its direction from b and not from point2, so it stands radially on the
    // circle even when the leader bends at b.
    return v2uru_draw_arrow_mark(r, c, p1, b);
}

}  // namespace

bool v2uru_draw_symbol(Zor_object*, V2uru_symbol_rec& r, V2uru_canvas& c)
{
    // The style is one static record that keeps the values of the previous drawing, so thickness
    // and style are set anew before the pen.
    D23bs_styletype_rec& style = v2uru_symbol_style();
    style.set_thickness(0.25);
    style.set_style(1);
    c.set_pen(r.color, 2, &style);
    // An unsigned test: a negative kind is none of the ten.
    if (static_cast<uint32_t>(r.kind) >= static_cast<uint32_t>(symbol_rec::kind_count))
        return true;
    // Comment and name texts are placed from the record's own points and ignore the corners, so
    // zeros will do.
    static const Point zero[5] = {};
    const Windows w = worlds_of(r);
    switch (r.kind) {
    case symbol_rec::kind_comment:
        return comment_leader(r, c) && v2uru_draw_symbol_text(r, c, zero);
    case symbol_rec::kind_name:
        c.line(c.window(w.w0, r.point1), c.window(w.w1, r.point2));
        return v2uru_draw_leader_end(r, c) && v2uru_draw_symbol_text(r, c, zero);
    case symbol_rec::kind_formplace: {
        v2uru_symbol_fix_width_factor(r);
        GDGVector attach;
        // Without an offset in point3 the leader runs straight from point1 to the frame. Otherwise
        // it bends at point2 and a second line joins the frame. Either way the frame has to be
        // drawn before the line that ends at attach, because it supplies that point.
        if (std::fabs(r.point3.x) < 1e-10 && std::fabs(r.point3.y) < 1e-10) {
            if (!v2uru_draw_tolerance_frame(r, c, &attach))
                return false;
            // The pen is set again so that the leader does not depend on the pen the frame drawing
            // leaves.
            c.set_pen(r.color, 2, &v2uru_symbol_style());
            c.line(c.window(w.w0, r.point1), c.window(w.w2, attach));
        } else {
            const Point p2 = c.window(w.w1, r.point2);
            c.line(c.window(w.w0, r.point1), p2);
            if (!v2uru_draw_tolerance_frame(r, c, &attach))
                return false;
            c.set_pen(r.color, 2, &v2uru_symbol_style());
            c.line(c.window(w.w2, attach), p2);
        }
        return v2uru_draw_leader_end(r, c);
    }
    case symbol_rec::kind_reference: {
        GDGVector attach;
        if (!v2uru_draw_datum_reference(r, c, &attach))
            return false;
        const Point p2 = c.window(w.w1, r.point2);
        c.line(c.window(w.w0, r.point1), p2);
        // point3 is tested after the datum drawing, which gets the record for writing. Without an
        // offset the leader ends at point2 and needs no joining line.
        if (std::fabs(r.point3.x) > 1e-10 || std::fabs(r.point3.y) > 1e-10)
            c.line(c.window(w.w2, attach), p2);
        return v2uru_draw_leader_end(r, c);
    }
    case symbol_rec::kind_raw:
        v2uru_symbol_fix_width_factor(r);
        return v2uru_draw_raw_lines(r, c) && v2uru_draw_raw_leader(r, c) && v2uru_draw_raw_lay(r, c) &&
               v2uru_draw_raw_texts(r, c);
    case symbol_rec::kind_section:
    case symbol_rec::kind_sectionline: {
        const double s = c.paper(1.5);
        // Each pass draws the segment from e to its successor, so four points give three segments
        // and a single point draws nothing.
        for (const symbol_point_entry* e = r.section_points; e != nullptr && e->next != nullptr; e = e->next)
            if (!v2uru_draw_section_segment(r, *e, s, style, c))
                return false;
        return true;
    }
    case symbol_rec::kind_cone: return v2uru_draw_cone_symbol(r, style, c);
    case symbol_rec::kind_balloon:
        if (r.display.form == V2uru_balloondisp_rec::invis)
            c.set_pen(r.color, 1, &style);
        return v2uru_draw_balloon(r, c);
    case symbol_rec::kind_weld: return v2uru_draw_weld_symbol(r, style, c);
    default: return true;
    }
}

// The arrow needs a second point to take its direction from. If point1 and point2 coincide, the
// offset in point3 gives it: point1 at (10, 5) and point3 at (3, 0) yield (13, 5). If that is zero
// too, the direction stays undefined and is left to v2uru_draw_arrow_mark.
bool v2uru_draw_leader_end(V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    const Windows w = worlds_of(r);
    const Point p1 = c.window(w.w0, r.point1);
    Point q;
    if (!(r.point1 == r.point2))
        q = c.window(w.w1, r.point2);
    else if (r.point3.x != 0.0 || r.point3.y != 0.0)
        q = c.window(w.w1, GDGVector(r.point1.x + r.point3.x, r.point1.y + r.point3.y, 0.0));
    else
        q = c.window(w.w1, r.point2);
    return v2uru_draw_arrow_mark(r, c, p1, q);
}

bool v2uru_draw_symbol_text(V2uru_symbol_rec& r, const V2uru_canvas& c, const Point corners[5])
{
    const double big_h = r.height_value();
    const double h = c.paper(big_h);
    const double wf = r.width_factor();
    const double slant = v2uru_symbol_italic_angle(r);
    const double a = r.angle;
    const char* font = v2uru_font(r.get_font())->get_name();
    switch (r.kind) {
    case symbol_rec::kind_name: {
        // The text point follows the leader at every drawing.
        r.point3 = r.point2;
        const world_2d_rec& w0 = v2uru_symbol_world(r, r.world);
        const double hm = big_h / (w0.scale != 0.0 ? w0.scale : 1.0);
        const double width = v2uru_font(r.get_font())->text_width(r.text) * hm * wf;
        const GDGVector d = (r.point2 - r.point1).normalized();
        // The text is moved clear of the leader's end. A steep leader centres it sideways, a flat
        // one centres it in height, and an exact diagonal counts as flat. With point2 at (20, 10),
        // height 3, width 12 and a leader running left, point3 becomes (8, 8.5).
        if (std::fabs(d.y) > std::fabs(d.x)) {
            r.point3.x -= width / 2.0;
            if (d.y < 0.0)
                r.point3.y -= hm;
        } else {
            r.point3.y -= hm / 2.0;
            if (d.x < 0.0)
                r.point3.x -= width;
        }
        [[fallthrough]];
    }
    case symbol_rec::kind_comment: {
        if (r.text.is_empty())
            return true;
        Point t = c.window(v2uru_symbol_world(r, r.world2), r.point3);
        // point4 is a further shift on paper, applied after the mapping; its y is subtracted
        // because window y grows downwards.
        t.x += c.paper(r.point4.x);
        t.y -= c.paper(r.point4.y);
        c.mask_text(font, r.text, t, a, h, wf, slant);
        c.text(font, r.text, &t, a, h, wf, slant, 0);
        return true;
    }
    case symbol_rec::kind_formplace: {
        if (r.text.is_empty())
            return true;
        const Point c0 = corners[0], c1 = corners[1];
        // The edge from corner 0 to corner 1 shows how the frame lies. With h 30, width factor 1
        // and corner 1 at (100, 50), the text starts at (110, 40) beside a lying frame and at (90,
        // 40) above an upright one.
        Point at = c1.x > c0.x ? Point{c1.x + v2uru_round(wf * h / 3.0), c1.y - v2uru_round(0.33 * h)}
                               : Point{c1.x - v2uru_round(0.33 * h), c1.y - v2uru_round(wf * h / 3.0)};
        v2uru_draw_glyph_text(r, c, font, r.text, &at, a, h, wf, slant);
        return true;
    }
    case symbol_rec::kind_reference: {
        if (r.text.is_empty())
            return true;
        // The exact comparison holds because v2uru_symbol_frame_box stores M_PI / 2.0 itself in
        // the angle. With h 30 and width factor 1 the indent is 15, or 39 for upright text.
        const double g = a != M_PI / 2.0 ? wf * h / 2.0 : h + 0.3 * wf * h;
        const Point base = corners[1].x > corners[0].x ? corners[0] : corners[3];
        Point at{base.x + v2uru_round(g), base.y - v2uru_round(0.33 * h)};
        v2uru_draw_glyph_text(r, c, font, r.text, &at, a, h, wf, slant);
        return true;
    }
    case symbol_rec::kind_balloon: {
        Point at = corners[0];
        c.text(font, r.text, &at, a, h, wf, slant, 0);
        return true;
    }
    default: return true;
    }
}

// Splits the text into runs of ordinary characters and single glyph characters, since glyphs are
// drawn unslanted and at width factor 1. Every text call moves the position on, so the pieces join
// up and the caller gets back the end of the text.
void v2uru_draw_glyph_text(const V2uru_symbol_rec&, const V2uru_canvas& c, const char* font, const char* text,
                           Point* position, double angle, double height, double width_factor, double slant)
{
    if (text == nullptr)
        return;
    const double lean = (slant == M_PI / 2.0 || slant == -M_PI / 2.0) ? 0.0 : height * std::sin(slant);
    auto draw_run = [&](const std::string& run) {
        // Adjacent glyphs leave an empty run, which must not add the lean below.
        if (run.empty())
            return;
        c.mask_text(font, run.c_str(), *position, angle, height, width_factor, slant);
        c.text(font, run.c_str(), position, angle, height, width_factor, slant, 0);
        // A slanted run reaches beyond its advance, so the next piece starts later by height times
        // the sine of the slant, measured along the text direction.
        position->x += lean * std::cos(angle);
        position->y -= lean * std::sin(angle);
    };
    std::string run;
    for (const char* p = text; *p != '\0'; ++p) {
        if (!v2uru_is_glyph_character(*p)) {
            run += *p;
            continue;
        }
        draw_run(run);
        run.clear();
        const char glyph[2] = {*p, '\0'};
        c.mask_text(font, glyph, *position, angle, height, 1.0, 0.0);
        c.text(font, glyph, position, angle, height, 1.0, 0.0, 0);
    }
    // The loop draws a run only when a glyph follows it, so the last one is still pending here.
    draw_run(run);
}
