// The text of a dimension: its carrier line (or arc), the frames of
// theoretical and inspection dimensions, and the pieces written one after
// the other: brackets, pre text, symbol, value with its rule, fit,
// deviations and comment.

#include "v2uru_core/s_draw_measure.h"

#include "v2uru_core/s_measure_geometry.h"

#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

Point plus(Point p, double k, Point u) { return {p.x + k * u.x, p.y + k * u.y}; }
double between(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Whether p lies on the segment a-b (the library's test).
bool on_segment(Point p, Point a, Point b)
{
    // Negating y mirrors all three points alike, so the answer is not affected. A segment without
    // length is handled apart, because it gives no line to test against.
    const GDGVector pa(a.x, -a.y, 0), pb(b.x, -b.y, 0), pp(p.x, -p.y, 0);
    if (pa == pb)
        return pp == pa;
    return GDGLine(pa, pb).contains_point(pp);
}

// Holds the pen position W, which the pieces share: each starts where the one before it ended, so
// the order of calls is the order on the drawing. U and N must be unit vectors. The drawing is
// held by reference and has to outlive the writer.
struct Writer {
    const V2uru_measure_drawing& d;
    const char* font;
    double a, hs, f, slant, gap;
    Point U, N;  // along the text and up from it, in the window
    Point W;

    // A negative argument means the writer's own setting, while 0 is a real value, used for
    // instance to keep symbols upright. W is passed by address, and callers read it afterwards as
    // the end of the text. A null or empty string leaves it in place.
    void text(const char* s, const char* in_font = nullptr, double height = -1, double width_factor = -1,
              double italic = -1)
    {
        if (s == nullptr || *s == 0)
            return;
        v2uru_draw_text(d.out, in_font != nullptr ? in_font : font, s, &W, a, height < 0 ? hs : height,
                        width_factor < 0 ? f : width_factor, italic < 0 ? slant : italic);
    }
    // How far the top of a slanted text leans beyond its foot: 15 degrees at a height of 20 give
    // about 5.4. Near 90 degrees the tangent explodes, so values from 100 upwards count as no
    // overhang.
    double italic_overhang() const
    {
        const double s = std::tan(slant);
        return std::isfinite(s) && std::fabs(s) < 100 ? s * hs : 0.0;
    }
    // Adds the overhang to the gap, so that what follows clears the leaning top of the last
    // character.
    void advance(double length) { W = plus(W, length + italic_overhang(), U); }
    // The window width of a text at the text height.
    double width_of(const char* s, double width_factor) const
    {
        // The font yields the width for height 1, hence the factor hs.
        return grs_font_text_width(font, s) * hs * width_factor;
    }
    void line(Point p, Point q) { avoidMultPlotting().drawLine(d.out, p, q, true); }
};

const char* symbol_of(uint32_t meassymbol)
{
    switch (meassymbol) {
    case 1: return "\x1d";  // diameter
    case 3: return "\x18";  // square
    case 2: return "\x19";  // almost
    // Other numbers have no character of their own; 4 is interpreted in write_value() as a count
    // with a total.
    default: return nullptr;
    }
}

// Draws a rule as long as the value, half a gap below it for box 1 or half a gap above it for box
// 2. It leaves W alone, so it can be called after the value with the start saved beforehand.
void value_rule(Writer& w, double length, Point start)
{
    const uint32_t box = w.d.m.control.box;
    if (box == 1)
        w.line(plus(start, -w.gap / 2.0, w.N), plus(plus(start, -w.gap / 2.0, w.N), length, w.U));
    else if (box == 2)
        w.line(plus(start, w.gap / 2.0 + w.hs, w.N), plus(plus(start, w.gap / 2.0 + w.hs, w.N), length, w.U));
}

// Draws a half circle of diameter hs, from right to left so that it bulges upwards. W moves on by
// 1.25 * hs in all, the amount theoretical_value() reserves for it.
void arc_mark(Writer& w)
{
    const Point X = w.W, Y = plus(X, w.hs, w.U);
    const Point centre{(X.x + Y.x) / 2.0, (X.y + Y.y) / 2.0};
    v2uru_draw_arc_3p_collectable(w.d.out, centre, Y, X);
    w.W = plus(Y, 0.25 * w.hs, w.U);
}

void symbol_and_value(Writer& w, const char* value, const char* value_font)
{
    const V2uru_measure_rec& m = w.d.m;
    if (const char* s = symbol_of(m.control.meassymbol))
        w.text(s, value_font, -1, 1.0, 0.0);
    // A diameter symbol already states what is measured, so the R is left out beside it.
    if (m.kind == measure_kind::radiusofsect && m.control.meassymbol != 1)
        w.text("R", value_font);
    if (m.kind == measure_kind::arclength)
        arc_mark(w);
    w.text(value, value_font);
}

// One value in its rectangular frame.
void theoretical_value(Writer& w, const char* value)
{
    const V2uru_measure_rec& m = w.d.m;
    // The frame's width has to be known before anything is written, so it is summed up in advance.
    // The terms must match the pieces symbol_and_value() writes, including the symbol's width
    // factor of 1; a piece added there and not here would stick out of the frame.
    double t = w.width_of(value, w.f);
    if (const char* s = symbol_of(m.control.meassymbol))
        t += w.width_of(s, 1.0);
    if (m.kind == measure_kind::radiusofsect && m.control.meassymbol != 1)
        t += w.width_of("R", w.f);
    t += w.italic_overhang() + 2.0 * w.gap;
    if (m.kind == measure_kind::arclength)
        t += 1.25 * w.hs;
    // The frame begins one gap below the foot of the text and is hs plus two gaps high. For an
    // upright value 40 wide, with gap = 3 and hs = 14, it measures 46 by 20.
    const Point L0 = plus(w.W, -w.gap, w.N), L1 = plus(L0, t, w.U);
    const Point L2 = plus(L1, 2.0 * w.gap + w.hs, w.N), L3 = plus(L0, 2.0 * w.gap + w.hs, w.N);
    w.line(L0, L3);
    w.W = plus(w.W, w.gap, w.U);
    const Point S = w.W;
    // Uses the writer's own font rather than the separate value font, since width_of() measured in
    // that one.
    symbol_and_value(w, value, w.font);
    const Point G = w.W;
    // This brings W to the right edge of the frame; the further gap below keeps the next piece
    // clear of it.
    w.advance(w.gap);
    w.line(L1, L2);
    w.line(L0, L1);
    w.line(L3, L2);
    w.W = plus(w.W, w.gap, w.U);
    value_rule(w, between(S, G), S);
}

// The carrier of an angle or arc length whose text stands outside the
// dimension's sweep: a chord on the dimension circle as long as the text.
void draw_angular_carrier(const V2uru_measure_drawing& d, Point b, Point e, const GDGVector& V, double hs, double Wv)
{
    const V2uru_measure_rec& m = d.m;
    const double rA = std::hypot(m.p4.x - m.p3.x, m.p4.y - m.p3.y);
    const double rT = std::hypot(V.x - m.p3.x, V.y - m.p3.y);
    // One text height, taken back from window to model units, decides whether the text counts as
    // standing on the circle. A height of 3.5 drawing units at scale 0.5 allows 7 model units.
    const double tol = (std::fabs(hs / std::max(d.L(1.0), 1e-300)) + 0.00001) / d.world.scale;
    const GDGVector v0 = V - m.p3, v4 = m.p4 - m.p3, v5 = m.p5 - m.p3;
    // A null vector has no angle, so it is treated as within before the sweeps are compared.
    const bool within = GDGVectorIsNull(v4) || GDGVectorIsNull(v5) ||
                        v2uru_sweep_angle(m.p3, m.p4, V) <= v2uru_sweep_angle(m.p3, m.p4, m.p5);
    if (within) {
        // A text close to the circle already has the dimension arc beside it; a straight carrier
        // is drawn when it stands further off.
        if (std::fabs(rA - rT) > tol)
            avoidMultPlotting().drawLine(d.out, b, e, false);
    } else if (std::fabs(rA - rT) <= tol && rT > 0.0) {
        const GDGVector v = v0 * (rA / rT);
        const double lv = std::hypot(v.x, v.y);
        const double ell = Wv / std::max(d.model_length(1.0), 1e-300);
        const double ratio = ell / (4.0 * lv);
        if (ratio > 1.0) {
            // A text longer than four radii has no chord on the
            // dimension circle: it stands straight beside the arc.
            avoidMultPlotting().drawLine(d.out, b, e, false);
        } else {
            // This equals twice the arcsine of ratio: 0.5 gives 60 degrees and 1 gives 180. The
            // branch above keeps the argument within the domain of acos.
            const double gamma = pi - 2.0 * std::acos(ratio);
            const double bx = d.w(m.p4).x - b.x, by = d.w(m.p4).y - b.y;
            // A carrier starting at p4 turns clockwise, away from the sweep, any other
            // counter-clockwise. The end points are swapped in the driver call below for the same
            // reason, as the arc is given counter-clockwise.
            const bool at_p4 = std::hypot(bx, by) < d.model_length(0.00001) + 1e-9;
            const double turn = at_p4 ? -gamma : gamma;
            const GDGVector r(v.x * std::cos(turn) - v.y * std::sin(turn),
                              v.x * std::sin(turn) + v.y * std::cos(turn), 0.0);
            const Point end = d.w(GDGVector(m.p3.x + rA * r.x / lv, m.p3.y + rA * r.y / lv, 0.0));
            const Point M = d.w(m.p3);
            if (d.out.driver != nullptr) {
                if (at_p4)
                    d.out.driver->arc_3p(&M, &end, &b);
                else
                    d.out.driver->arc_3p(&M, &b, &end);
            }
        }
    }
}

// The line (or arc) the text stands on, from B to E; a symmetric dimension
// shifted sideways gets one of its own at the text.
void draw_carrier(const V2uru_measure_drawing& d, Point T, Point B, Point E, const GDGVector& V, Point U, Point N,
                  double hs, double cell, double Wv)
{
    const V2uru_measure_rec& m = d.m;
    const control_rec& c = m.control;
    const double u1 = d.L(1.0);
    Point b = B, e = E;
    if (c.symetrie == 2 && m.trans.y == 0.0 && m.trans.x != 0.0) {
        // The text is shifted along the dimension line alone, so its line is built from T: above
        // the text for mtpos 1, through its middle for 2, otherwise just below it.
        b = c.mtpos == 1 ? plus(T, cell + u1, N) : c.mtpos == 2 ? plus(T, cell / 2.0, N) : plus(T, -u1, N);
        e = plus(b, Wv, U);
        const Point Q = d.w(c.first_show ? m.p4 : m.p5);
        // Stretches the line until it reaches the visible end Q. If it runs from 0 to 20, Q at -30
        // replaces the start and Q at 50 replaces the end; a Q already on it changes nothing.
        if (!on_segment(Q, b, e)) {
            if (on_segment(b, Q, e))
                b = Q;
            else
                e = Q;
        }
    }
    if (between(b, e) > 0.0) {
        const bool angular = m.kind == measure_kind::angle3points || m.kind == measure_kind::angle2lines ||
                             m.kind == measure_kind::anglesector || m.kind == measure_kind::arclength;
        if (angular) {
            draw_angular_carrier(d, b, e, V, hs, Wv);
        } else {
            avoidMultPlotting().drawLine(d.out, b, e, false);
        }
    }
}

// The frame of an inspection dimension; the text's start inside its frame.
void start_text(Writer& w, Point T, double cell, double dshift, double Wv)
{
    const V2uru_measure_drawing& d = w.d;
    const control_rec& c = d.m.control;
    const Point U = w.U, N = w.N;
    const double gap = w.gap;
    // Two straight lines of the text's width are closed by half circles that bulge outwards.
    // dshift makes the frame tall enough for stacked deviations, and the text starts one gap in
    // and one gap up.
    if (c.measkind == 4 || c.measkind == 5) {
        const double h = cell + dshift;
        const Point T1 = plus(T, Wv, U);
        w.line(T, T1);
        w.line(plus(T, h, N), plus(T1, h, N));
        v2uru_draw_arc_3p_collectable(d.out, plus(T, h / 2.0, N), plus(T, h, N), T);
        v2uru_draw_arc_3p_collectable(d.out, plus(T1, h / 2.0, N), T1, plus(T1, h, N));
        w.W = plus(plus(T, gap, U), gap, N);
    } else if (c.box == 1 || c.measkind == 3) {
        // Raises the text by half a gap, so that the rule of box 1, drawn half a gap below it,
        // falls on the level of T.
        w.W = plus(T, gap / 2.0, N);
    }
}

// The value: theoretical ones framed (a count "n x (total)" framed twice),
// others with their symbol and rule.
void write_value(Writer& w, const V2uru_text_line& text, const char* value_font)
{
    const control_rec& c = w.d.m.control;
    const double gap = w.gap;
    if (c.measkind == 3 && c.meassymbol == 4) {
        const std::string& v = text.value;
        const std::size_t x = v.find('x');
        const std::size_t open = v.find('(');
        // Both marks must be there in this order, or the length open - x - 1 would wrap around.
        // 4x50(=200) is written as 4x, a framed 50, an equals sign and a framed 200. The character
        // after the parenthesis is skipped, so at least one must follow it.
        if (x != std::string::npos && open != std::string::npos && open > x) {
            w.text(v.substr(0, x + 1).c_str(), value_font);
            w.advance(gap);
            theoretical_value(w, v.substr(x + 1, open - x - 1).c_str());
            w.text("=", value_font);
            w.advance(gap);
            std::string total = v.substr(open + 2);
            total.erase(std::remove(total.begin(), total.end(), ')'), total.end());
            theoretical_value(w, total.c_str());
        } else {
            theoretical_value(w, v.c_str());
        }
    } else if (c.measkind == 3) {
        theoretical_value(w, text.value.c_str());
    } else {
        // Saved before the symbol is written, so the rule spans symbol and value together.
        const Point R = w.W;
        symbol_and_value(w, text.value.c_str(), value_font);
        value_rule(w, between(R, w.W), R);
    }
}

// Upper and lower deviations one above the other; the text goes on after
// the longer.
void write_deviations(Writer& w, const V2uru_text_line& text, double hd)
{
    const double hs = w.hs;
    const Point N = w.N;
    const Point start = w.W;
    Point Gu = start, Gl = start;
    if (text.has_upper) {
        w.W = plus(start, 0.25 * hs + hd, N);
        w.text(text.upper.c_str(), nullptr, hd);
        Gu = plus(w.W, -(0.25 * hs + hd), N);
    }
    if (text.has_lower) {
        w.W = start;
        w.text(text.lower.c_str(), nullptr, hd);
        Gl = w.W;
    }
    // The longer one is found by the number of characters, not by drawn width; at equal length the
    // end of the lower counts.
    if (text.has_upper && !text.has_lower)
        w.W = Gu;
    else if (!text.has_upper)
        w.W = Gl;
    else
        w.W = text.lower.size() < text.upper.size() ? Gu : Gl;
}

}  // namespace

// Draws the carrier first and then writes the pieces from T onwards with one Writer. The divisor
// reduces the height of the deviations and must not be zero; V is in model coordinates, while T, B
// and E are window points.
bool v2uru_draw_measure_text(const V2uru_measure_drawing& d, const V2uru_text_line& text, Point T, Point B, Point E,
                             const GDGVector& V, double a, double hs, double cell, double Wv, double gap,
                             double dshift, double divisor)
{
    const V2uru_measure_rec& m = d.m;
    const control_rec& c = m.control;
    const Point U = d.dir(a), N = d.dir(a + pi / 2.0);

    // ---- the carrier ----
    draw_carrier(d, T, B, E, V, U, N, hs, cell, Wv);

    // ---- text start and frames ----
    Writer w{d, m.font, a, hs, text.f, text.slant, gap, U, N, T};
    start_text(w, T, cell, dshift, Wv);

    const bool chinese = std::strncmp(m.font, "chinese", 7) == 0;
    const char* value_font = chinese ? "Helvetica" : m.font;
    // Opening and closing brackets test the same condition, so they come in pairs. They enclose
    // the deviations but not the comment, and a dimension without pre text and value gets none.
    const bool bracketed = text.has_pre || !text.value.empty();
    if (bracketed && c.measkind == 1)
        w.text("[");
    if (bracketed && c.measkind == 2)
        w.text("(");
    if (text.has_pre)
        w.text(text.pre.c_str());
    if (!text.value.empty())
        write_value(w, text, value_font);
    if (text.has_fit)
        w.text(text.fit.c_str());
    const double hd = hs / divisor;
    if (text.has_dev)
        w.text(text.dev.c_str(), nullptr, hd);
    if (text.has_upper || text.has_lower)
        write_deviations(w, text, hd);
    if (bracketed && c.measkind == 1)
        w.text("]");
    if (bracketed && c.measkind == 2)
        w.text(")");
    // The comment of this inspection kind has its own compartment. The dividing line starts one
    // gap below the text's foot, which is the bottom of the frame from start_text(), and has the
    // frame's height.
    if (c.measkind == 5 && text.has_comment) {
        const double h = cell + dshift;
        w.advance(gap);
        w.W = plus(w.W, gap / 2.0, U);
        const Point X = plus(w.W, -gap, N);
        w.line(X, plus(X, h, N));
        w.W = plus(w.W, gap / 2.0, U);
    }
    if (text.has_comment)
        w.text(text.comment.c_str());
    return true;
}
