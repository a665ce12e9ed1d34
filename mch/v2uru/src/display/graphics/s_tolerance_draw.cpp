// The tolerance frame (the characteristic's glyph, the tolerance cell and
// the datum cells) and the datum reference frame, each answering where its
// leader meets it (see v2uru_display/s_symbol_graphics.h).

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The frame's own pen: the characteristic drawn as wide as the font's
// strokes, the cells 0.25 wide.
D23bs_styletype_rec& frame_style()
{
    // One object serves every frame and is changed while drawing, so thickness and style have to
    // be set anew before each set_pen.
    static D23bs_styletype_rec style;
    return style;
}

// A glyph drawn about the centre m in units of t (x right, y down on the
// screen); a vertical frame turns it by 90 degrees counter-clockwise on
// the screen: (x, y) becomes (y, -x).
struct Glyph {
    const V2uru_canvas& c;
    Point m;
    double t;
    bool vertical;

    Point at(double x, double y) const
    {
        // With t = 2 the unit point (1, 0) lands 2 above the centre on the screen, so what points
        // right in the glyph points up in a vertical frame.
        if (vertical)
            return {m.x + y * t, m.y - x * t};
        return {m.x + x * t, m.y + y * t};
    }
    void line(double x1, double y1, double x2, double y2) const { v2uru_symbol_line(c, at(x1, y1), at(x2, y2)); }
    void lines(std::initializer_list<Point> points) const
    {
        // The points are in glyph units and line() places them. n points give n - 1 segments, so a
        // closed outline has to repeat its first point.
        const Point* p = points.begin();
        for (std::size_t i = 1; i < points.size(); ++i)
            line(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
    }
    void circle(double r) const { v2uru_symbol_circle(c, at(0, 0), r * t); }
    // The arc of the spline glyph: about (0, 0.8) from (1.2, 0.8) to
    // (-1.2, 0.8), counter-clockwise on the screen.
    void spline_arc() const { v2uru_symbol_arc_3p(c, at(0, 0.8), at(1.2, 0.8), at(-1.2, 0.8)); }
    // The size 0.3 t makes the head 0.9 t long and 0.3 t wide on each side of the line.
    void arrow(double x1, double y1, double x2, double y2) const { c.arrowhead(at(x1, y1), at(x2, y2), true, 0.3 * t, 1.0); }
};

void draw_characteristic(int32_t form_type, const Glyph& g)
{
    // The caller passes t = 0.4 h, so a coordinate of 1.2 reaches 0.48 h from the centre. A number
    // without a case leaves the cell blank.
    switch (form_type) {
    case 0: g.line(1.2, 0, -1.2, 0); break;
    case 1: g.circle(1.2); break;
    case 2: g.spline_arc(); break;
    case 3: g.lines({{-1.45, 1.2}, {0.8, 1.2}, {1.45, -1.2}, {-0.8, -1.2}, {-1.45, 1.2}}); break;
    case 4:
        g.circle(0.8);
        g.line(-1.45, 1.2, -0.3, -1.2);
        g.line(0.3, 1.2, 1.45, -1.2);
        break;
    case 5:
        g.spline_arc();
        g.line(-1.2, 0.8, 1.2, 0.8);
        break;
    case 6:
        g.line(-1.2, 1.2, 0, -1.2);
        g.line(0, 1.2, 1.2, -1.2);
        break;
    case 7:
        g.line(-1.2, 1.2, 1.2, 1.2);
        g.line(0, -1.2, 0, 1.2);
        break;
    case 8:
        g.line(-1.2, 1.2, 1.2, 1.2);
        g.line(-1.2, 1.2, 1.2, -1.2);
        break;
    case 9:
        g.line(-1.2, 1.2, 1.2, -1.2);
        g.arrow(-1.2, 1.2, 1.2, -1.2);
        break;
    case 10:
        g.line(-1.6, 0, 1.6, 0);
        g.line(0, -1.6, 0, 1.6);
        g.circle(1.2);
        break;
    case 11:
        g.circle(1.2);
        g.circle(0.6);
        break;
    case 12:
        g.line(1.2, 0, -1.2, 0);
        g.line(-0.8, -0.6, 0.8, -0.6);
        g.line(-0.8, 0.6, 0.8, 0.6);
        break;
    case 13:
        g.line(-1.2, 1.2, 0, -1.2);
        g.line(0, 1.2, 1.2, -1.2);
        g.line(-1.2, 1.2, 0, 1.2);
        g.arrow(-1.2, 1.2, 0, -1.2);
        g.arrow(0, 1.2, 1.2, -1.2);
        break;
    default: break;
    }
}

void cell(const V2uru_canvas& c, Point a, Point b, Point d, Point e)
{
    // The corners must follow each other around the cell. Erasing can paint over what is already
    // there, so the callers draw the lines and texts of a cell after this. The mask reads just the
    // first four points.
    const Point quad[5] = {a, b, d, e, a};
    c.erase_polygon(quad, 5);
    c.mask_polygon(quad);
}

// The leader's last direction: the frame offset, or the leader itself.
double leader_direction(const V2uru_symbol_rec& r)
{
    if (std::fabs(r.point3.x) > 1e-10 || std::fabs(r.point3.y) > 1e-10)
        return v2uru_atan2(r.point3.y, r.point3.x);
    return v2uru_atan2(r.point2.y - r.point1.y, r.point2.x - r.point1.x);
}

}  // namespace

bool v2uru_draw_tolerance_frame(V2uru_symbol_rec& r, V2uru_canvas& c, GDGVector* attach)
{
    Point box[4];
    // On failure attach is left as it was, so the caller must not use it.
    if (!v2uru_symbol_frame_box(r, c, box))
        return false;
    const Point c0 = box[0], c1 = box[1], c2 = box[2], c3 = box[3];
    cell(c, c0, c1, c2, c3);
    const double big_h = r.height_value();
    const double h = c.paper(big_h);
    const double wf = v2uru_symbol_stored_width_factor(r);
    const double slant = v2uru_symbol_italic_angle(r);
    const double a = r.angle;
    const Point m{(c0.x + c2.x) / 2.0, (c0.y + c2.y) / 2.0};
    // In a horizontal frame c2 lies to the right of c0; otherwise the frame is vertical and grows
    // up the screen, towards smaller y.
    const bool vertical = !(c2.x > c0.x);
    double paper_w = 0.0, window_w = 0.0;
    v2uru_glyph_text_width(c, r.get_font(), wf, big_h, slant, r.text, &paper_w, &window_w);
    // The text gets a margin of half the character height, scaled by the width factor: width 40, h
    // = 10 and wf = 1 give a cell 45 long.
    const double wt = window_w + wf * h / 2.0;

    D23bs_styletype_rec& style = frame_style();
    style.set_thickness(v2uru_font(r.get_font())->get_stroke_width(big_h, 1.0));
    style.set_style(1);
    c.set_pen(r.color, 2, &style);
    draw_characteristic(r.form_type, Glyph{c, m, 0.4 * h, vertical});
    style.set_thickness(0.25);
    c.set_pen(r.color, 2, &style);

    // n1 and n2 are the moving end edge of the frame. Both take their place along the frame from
    // c1, which keeps that edge square to it.
    Point n1 = vertical ? Point{c1.x, c1.y - wt} : Point{c1.x + wt, c1.y};
    Point n2 = vertical ? Point{c2.x, c1.y - wt} : Point{c1.x + wt, c2.y};
    cell(c, c1, n1, n2, c2);
    c.line(c0, c3);
    c.line(c1, c2);
    const Point text_corners[5] = {c0, c1, c2, c3, c0};
    v2uru_draw_symbol_text(r, c, text_corners);

    if (!r.text2.is_empty()) {
        // A text turned past a quarter turn either way gets half a turn more so that it does not
        // stand on its head: 3.14 becomes about 6.28.
        const double a2 = a > M_PI / 2.0 || a < -M_PI / 2.0 ? a + M_PI : a;
        const char* font = v2uru_font(r.get_font())->get_name();
        for (const std::string& piece : v2uru_split_at_marks(r.text2)) {
            double pw = 0.0, ww = 0.0;
            v2uru_glyph_text_width(c, r.get_font(), wf, big_h, slant, piece.c_str(), &pw, &ww);
            const double ws = ww + wf * h / 2.0;
            const Point old1 = n1, old2 = n2;
            Point at;
            if (vertical) {
                // The start is taken before n1 moves on, as it belongs to the cell that begins at
                // the old edge. With h = 12 and wf = 1 it lies about 4 in from that edge and 4
                // from the long side.
                at = {n1.x - v2uru_round(0.33 * h), n1.y - v2uru_round(wf * h / 3.0)};
                n1.y -= ws;
                n2.y -= ws;
            } else {
                at = {n1.x + v2uru_round(wf * h / 3.0), n1.y - v2uru_round(0.33 * h)};
                n1.x += ws;
                n2.x += ws;
            }
            cell(c, old1, n1, n2, old2);
            v2uru_draw_glyph_text(r, c, font, piece.c_str(), &at, a2, h, wf, slant);
            c.line(old1, old2);
        }
    }
    // The end edge and both long sides wait until the last cell is laid, because each cell erases
    // its own area and would cut into lines drawn earlier.
    c.line(n1, n2);
    c.line(c0, n1);
    c.line(c3, n2);

    const double phi = leader_direction(r);
    const world_2d_rec& w2 = v2uru_symbol_world(r, r.world2);
    if (phi >= -M_PI / 4.0 && phi <= 3.0 * M_PI / 4.0) {
        // The frame offset is divided by the view scale to become a model length, with a scale of
        // 0 taken as 1: point2.x = 10, point3.x = 8 and scale 2 give 14.
        const double s = w2.scale != 0.0 ? w2.scale : 1.0;
        *attach = {r.point2.x + r.point3.x / s, r.point2.y + r.point3.y / s, 0.0};
    } else if (phi >= 3.0 * M_PI / 4.0 || phi < -3.0 * M_PI / 4.0) {
        *attach = c.model(w2, {n1.x, m.y});
    } else {
        *attach = c.model(w2, {m.x, n1.y});
    }
    return true;
}

bool v2uru_draw_datum_reference(V2uru_symbol_rec& r, V2uru_canvas& c, GDGVector* attach)
{
    Point box[4];
    if (!v2uru_symbol_frame_box(r, c, box))
        return false;
    cell(c, box[0], box[1], box[2], box[3]);
    // Follows the cell for the same reason as in the tolerance frame; the remainder joins the last
    // corner to the first.
    for (int i = 0; i < 4; ++i)
        c.line(box[i], box[(i + 1) % 4]);
    const Point corners[5] = {box[0], box[1], box[2], box[3], box[0]};
    v2uru_draw_symbol_text(r, c, corners);
    const Point m{(box[0].x + box[2].x) / 2.0, (box[0].y + box[2].y) / 2.0};
    const double phi = leader_direction(r);
    Point at;
    // The leader meets the middle of the side it runs into: heading right it ends on the side of
    // box[0], heading left on that of box[1]. Exactly 45 degrees counts as right, and exactly 135
    // degrees falls through to the last case.
    if (phi >= -M_PI / 4.0 && phi <= M_PI / 4.0)
        at = {box[0].x, m.y};
    else if (phi > M_PI / 4.0 && phi < 3.0 * M_PI / 4.0)
        at = {m.x, box[0].y};
    else if (phi > -3.0 * M_PI / 4.0 && phi < -M_PI / 4.0)
        at = {m.x, box[2].y};
    else
        at = {box[1].x, m.y};
    *attach = c.model(v2uru_symbol_world(r, r.world2), at);
    return true;
}
