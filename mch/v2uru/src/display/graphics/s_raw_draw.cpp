// The surface texture symbol (ISO 1302): the V with its extension line,
// the bar or circle of its kind and the all-around circle, the leader with
// its arrowhead, the lay mark and the texts a to f (see
// v2uru_display/s_symbol_graphics.h).
//
// Sizes are paper units in the symbol's frame (origin at the symbol point,
// x along the symbol's angle, y towards its top), turned into window points
// about the symbol point.

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/v_symbol_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>

namespace {

// Used for the circle radius, 0.375 h / sin60, about 0.433 times the text height.
constexpr double sin60 = 0.8660254037844387;

// Keeps a reference to the canvas, so a frame must not outlive the canvas it was made for.
struct Frame {
    const V2uru_canvas& c;
    Point origin;
    double t;
    // A local offset (paper units) as a window point.
    Point at(double x, double y) const
    {
        const double X = c.paper(x), Y = c.paper(y);
        // Rotates by t and flips y, since window y grows downwards. At t = 0 the offset (x, y)
        // lands X to the right and Y above the origin; at a quarter turn the local x axis points
        // up.
        return {origin.x + X * std::cos(t) - Y * std::sin(t), origin.y - X * std::sin(t) - Y * std::cos(t)};
    }
};

const rawsymbol_data& data_of(const V2uru_symbol_rec& r)
{
    // A symbol without data is drawn from this default record, so callers need no null test.
    static const rawsymbol_data empty;
    return r.raw_data ? *r.raw_data : empty;
}

double height_of(const V2uru_symbol_rec& r)
{
    return r.height_value();
}

// Width of a text in character widths.
double w_of(const V2uru_symbol_rec& r, const Zor_dynstring& text)
{
    // Multiply by height and width factor to get paper units. An empty text skips the font lookup.
    return text.is_empty() ? 0.0 : v2uru_font(r.get_font())->text_width(text);
}

bool with_circle(int32_t kind)
{
    // Kinds 3, 4 and 5 carry the circle at the top of the long arm. Kind 4 also has the bar of
    // kind 1, and kind 5 the inner circle of kind 2.
    return kind == 3 || kind == 4 || kind == 5;
}

Frame frame_of(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    return {c, c.window(v2uru_symbol_world(r, r.world), r.point1), r.angle};
}

}  // namespace

// Computes the corner points in the symbol's frame without a canvas, so that drawing and extent
// share the same numbers: s is the top of the short arm, l that of the long arm, e the end of the
// extension line.
bool v2uru_raw_metrics(const V2uru_symbol_rec& r, raw_symbol_metrics* m)
{
    const rawsymbol_data& d = data_of(r);
    const double h = height_of(r);
    const double cc = 1.5 * h;
    const double w = h * r.width_factor();
    const double radius = h * 0.375 / sin60;
    m->s = {-cc / 2.0, cc};
    // A second line of a or c raises the long arm by cc at the same slope. For h = 2, cc is 3 and
    // l is (3.3, 6.6), or (4.8, 9.6) with a second line.
    m->l = !d.a2.is_empty() || !d.c2.is_empty() ? Point{1.6 * cc, 3.2 * cc} : Point{1.1 * cc, 2.2 * cc};
    m->e = m->l;
    if (!d.b.is_empty() || !d.f.is_empty() || !d.c1.is_empty()) {
        const double wf = w_of(r, d.f);
        const double ff = wf != 0.0 ? wf + 1.0 : 0.0;
        // The line covers the longer of b above it and the c texts with f below it. With b 4, c1 6
        // and f 3 characters wide, f counts 4 with its gap, which makes 10 character widths.
        m->e.x = m->l.x + w * std::max(w_of(r, d.b), std::max(w_of(r, d.c1), w_of(r, d.c2)) + ff);
        if (ff == 0.0 && with_circle(d.rawsymbol))
            m->e.x += 1.5 * radius;
    }
    return true;
}

double v2uru_raw_circle_radius(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    return c.paper(height_of(r) * 0.375 / sin60);
}

bool v2uru_draw_raw_lines(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    const rawsymbol_data& d = data_of(r);
    raw_symbol_metrics m;
    v2uru_raw_metrics(r, &m);
    const Frame f = frame_of(r, c);
    const double h = height_of(r);
    const double cc = 1.5 * h;
    const double radius = h * 0.375 / sin60;
    // One stroke runs from the short arm through the symbol point and up the long arm to the end
    // of the extension. Without texts b, f and c1 the last two points coincide.
    const Point v[4] = {f.at(m.s.x, m.s.y), f.at(0, 0), f.at(m.l.x, m.l.y), f.at(m.e.x, m.e.y)};
    c.polyline(v, 4);
    if (with_circle(d.rawsymbol))
        c.circle(f.at(m.l.x, m.l.y), c.paper(radius));
    // Both arms are cc / 2 from the axis at height cc, so the bar closes the V there. The inner
    // circle has its top at the same height.
    if (d.rawsymbol == 1 || d.rawsymbol == 4)
        c.line(f.at(m.s.x, m.s.y), f.at(cc / 2.0, cc));
    else if (d.rawsymbol == 2 || d.rawsymbol == 5)
        c.circle(f.at(0, cc - radius), c.paper(radius));
    return true;
}

// The leader starts at point2, goes to one end of a foot line level with the symbol point and
// continues to the other end. Equal points mean there is no leader, which counts as success.
bool v2uru_draw_raw_leader(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    if (r.point2 == r.point1)
        return true;
    raw_symbol_metrics m;
    v2uru_raw_metrics(r, &m);
    const Frame f = frame_of(r, c);
    const double cc = 1.5 * height_of(r);
    const world_2d_rec& w = v2uru_symbol_world(r, r.world);
    const Point start = c.window(w, r.point2);
    const double a = std::atan2(r.point1.y - r.point2.y, r.point1.x - r.point2.x);
    Point p1 = f.at(-cc, 0), p2 = f.at(m.l.x, 0);
    if (!(a >= -M_PI / 2.0 && a <= 3.0 * M_PI / 4.0))
        std::swap(p1, p2);
    // The nearer end always comes first, so the choice by angle above decides only when both ends
    // are equally far away.
    if (std::hypot(p1.x - start.x, p1.y - start.y) > std::hypot(p2.x - start.x, p2.y - start.y))
        std::swap(p1, p2);
    const Point line[3] = {start, p1, p2};
    c.polyline(line, 3);
    // The tip sits at point2 and the body lies along the leader: 3 x 5/6 = 2.5 paper units long
    // and 5/6 wide at the back.
    c.arrowhead(p1, start, true, c.paper(5.0 / 6.0), 0.5);
    return true;
}

namespace {
// A text of the symbol at its anchor (X, Y), turned over when the symbol's
// angle points downwards (pi/2 < t <= 3 pi/2) so that it stays readable.
void raw_text(const V2uru_symbol_rec& r, const V2uru_canvas& c, const Frame& f, const Zor_dynstring& text, double x,
              double y, double turn_width)
{
    if (text.is_empty())
        return;
    const double h = height_of(r);
    const double w = h * r.width_factor();
    double angle = r.angle;
    if (r.angle > M_PI / 2.0 && r.angle <= 3.0 * M_PI / 2.0) {
        // Moves the anchor to the opposite corner of the text block before the half turn, so the
        // text covers the same area. With h and w of 2 and a turn width of 3 characters it shifts
        // by (6, 2).
        x += turn_width * w;
        y += h;
        angle = r.angle + M_PI;
    }
    Point at = f.at(x, y);
    const char* font = v2uru_font(r.get_font())->get_name();
    const double slant = v2uru_symbol_italic_angle(r);
    // The mask is added first because drawing the text moves the point at.
    c.mask_text(font, text, at, angle, c.paper(h), r.width_factor(), slant);
    c.text(font, text, &at, angle, c.paper(h), r.width_factor(), slant, 0);
}
}  // namespace

bool v2uru_draw_raw_lay(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    const rawsymbol_data& d = data_of(r);
    const Frame f = frame_of(r, c);
    const double h = height_of(r);
    const double cc = 1.5 * h;
    const Point base{0.75 * cc, 0.25 * cc};
    switch (d.direction) {
    case 0:
        c.line(f.at(0.75 * cc, 0.5 * h), f.at(0.75 * cc + 0.6 * h, 0.5 * h));
        c.line(f.at(0.75 * cc, 0.9 * h), f.at(0.75 * cc + 0.6 * h, 0.9 * h));
        break;
    case 1:
        c.line(f.at(base.x, base.y), f.at(base.x + 0.8 * h, base.y));
        c.line(f.at(base.x + 0.4 * h, base.y), f.at(base.x + 0.4 * h, base.y + h));
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // The letters follow the order of cases 2 to 5; a further case needs its own entry, or the
        // index runs past the array.
        static const char letters[] = {'X', 'M', 'C', 'R'};
        const char letter[2] = {letters[d.direction - 2], '\0'};
        Zor_dynstring text(letter);
        raw_text(r, c, f, text, base.x, base.y, w_of(r, text));
        break;
    }
    default: break;
    }
    return true;
}

bool v2uru_draw_raw_texts(const V2uru_symbol_rec& r, const V2uru_canvas& c)
{
    const rawsymbol_data& d = data_of(r);
    raw_symbol_metrics m;
    v2uru_raw_metrics(r, &m);
    const Frame f = frame_of(r, c);
    const double h = height_of(r);
    const double cc = 1.5 * h;
    const double w = h * r.width_factor();
    const double g = 0.16 * w;
    const double radius = h * 0.375 / sin60;
    const double circle_shift = with_circle(d.rawsymbol) ? 1.5 * radius : 0.0;
    const double wa = std::max(w_of(r, d.a1), w_of(r, d.a2));
    // Text a is centred over the symbol point if it fits between the arms with a gap g on each
    // side, otherwise it ends g before the long arm. With cc = 3, w = 2 and g = 0.32, one
    // character starts at -1 and three start at -4.82.
    const double ax = cc > wa * w + 2.0 * g ? -wa * w / 2.0 : cc / 2.0 - wa * w - g;
    if (!d.a1.is_empty()) {
        raw_text(r, c, f, d.a1, ax, 1.2 * cc, wa);
        // Both lines pass the common width wa, so they stay aligned with each other when turned
        // over. a2 appears only together with a1.
        if (!d.a2.is_empty())
            raw_text(r, c, f, d.a2, ax, 2.2 * cc, wa);
    }
    raw_text(r, c, f, d.b, m.l.x + circle_shift, m.l.y + 0.2 * cc, w_of(r, d.b));
    const double wc = std::max(w_of(r, d.c1), w_of(r, d.c2));
    if (!d.c1.is_empty()) {
        if (d.c2.is_empty()) {
            raw_text(r, c, f, d.c1, m.l.x + circle_shift, m.l.y - cc, wc);
        } else {
            // With two c texts c2 takes the line directly under the extension and c1 moves one
            // line further down.
            raw_text(r, c, f, d.c2, m.l.x + circle_shift, m.l.y - cc, wc);
            raw_text(r, c, f, d.c1, m.l.x + circle_shift, m.l.y - 2.0 * cc, wc);
        }
    }
    raw_text(r, c, f, d.e, -cc / 2.0 - w_of(r, d.e) * w - g, 0.25 * cc, w_of(r, d.e));
    raw_text(r, c, f, d.f, m.l.x + wc * w + (wc != 0.0 ? 1.0 : 0.0) * w, m.l.y - cc, w_of(r, d.f));
    return true;
}

// The size is in paper units along the symbol's own axes, without its angle. The added cc covers
// the left end of the leader's foot line; for h = 2 without texts the result is 6.3 by 8.6.
void v2uru_raw_extent(const V2uru_symbol_rec& r, double* width, double* height)
{
    raw_symbol_metrics m;
    v2uru_raw_metrics(r, &m);
    const double cc = 1.5 * height_of(r);
    *width = m.e.x + cc;
    *height = m.l.y + height_of(r);
}
