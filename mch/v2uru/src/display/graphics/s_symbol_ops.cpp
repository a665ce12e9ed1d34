// The operations the symbol drawings share: the values of a record, the
// three primitives, dots and roofs, the width of texts with glyphs, the
// frame box of a label and the leader's end (see
// v2uru_display/s_symbol_graphics.h).

#include "v2uru_display/s_symbol_graphics.h"

#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <cmath>
#include <string>

namespace {
// Supplies what the symbol drawings share: values looked up through a record's object references
// with defaults where no record is found, thin wrappers around canvas primitives, and the
// measuring and placing of labels. The frame box is the central step: it picks a side for the
// label, writes the snapped offset and the text angle back into the symbol record and returns the
// corners. The arrow mark calls it as well when the leader has no direction of its own, so drawing
// an arrow can change the record.
const world_2d_rec& plain()
{
    static const world_2d_rec w;
    return w;
}
}  // namespace

// ---- values ------------------------------------------------------------------------------------

const world_2d_rec& v2uru_symbol_world(const V2uru_symbol_rec& r, Zor_object* world)
{
    // The point's own world comes first, then the world of the symbol, then a default record, so
    // callers always get a usable reference.
    if (const world_2d_rec* w = d2con_world_record_of(world))
        return *w;
    if (const world_2d_rec* w = d2con_world_record_of(r.world))
        return *w;
    return plain();
}

double v2uru_symbol_italic_angle(const V2uru_symbol_rec& r)
{
    const auto* a = d23bs_record_of_object<D23bs_an_rec>(r.italic);
    return a != nullptr ? a->get_value() : 0.0;
}

double v2uru_symbol_stored_width_factor(const V2uru_symbol_rec& r)
{
    const auto* p = d23bs_record_of_object<D23bs_prop_rec>(r.mode);
    return p != nullptr ? p->get_prop() : 1.0;
}

// The correction is made on the record behind r.mode, not on a local value, so it outlasts the
// drawing. Zero, negative and tiny factors all become 1; a missing record is left alone.
void v2uru_symbol_fix_width_factor(V2uru_symbol_rec& r)
{
    if (auto* p = d23bs_record_of_object<D23bs_prop_rec>(r.mode); p != nullptr && p->get_prop() <= 1e-10)
        p->set_value(1.0);
}

const char* v2uru_weld_glyph_font(const V2uru_symbol_rec& r)
{
    switch (grs_font_rec_find(r.get_font())->get_weight()) {
    case 0: return "WeldLight";
    case 2: return "WeldBold";
    default: return "Weld";
    }
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain floor(x + 0.5) would
// give -2.
double v2uru_round(double x)
{
    return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5);
}

// Every caller gets the same static record, so its contents last only until the next drawing
// changes them.
D23bs_styletype_rec& v2uru_symbol_style()
{
    static D23bs_styletype_rec style;
    return style;
}

// ---- primitives --------------------------------------------------------------------------------

void v2uru_symbol_line(const V2uru_canvas& c, Point a, Point b)
{
    c.line(a, b);
}

void v2uru_symbol_circle(const V2uru_canvas& c, Point centre, double radius)
{
    c.circle(centre, radius);
}

void v2uru_symbol_arc_3p(const V2uru_canvas& c, Point centre, Point start, Point end)
{
    c.arc(centre, start, end);
}

void v2uru_draw_dot(const V2uru_canvas& c, Point centre)
{
    c.circle(centre, c.paper(0.35));
    c.circle(centre, c.paper(0.175));
}

// Draws a filled triangle with its base centred on t and its apex towards d. The height and half
// the base are both 1.5 times size: with t at (0, 0), d at (10, 0) and size 2 the corners are (3,
// 0), (0, -3) and (0, 3).
bool v2uru_draw_roof(const V2uru_canvas& c, Point d, Point t, double size)
{
    const double s = 1.5 * size;
    const double l = std::hypot(d.x - t.x, d.y - t.y);
    // Without a direction the roof stands upright on the screen.
    const Point u = l > 0.0 ? Point{(d.x - t.x) / l, (d.y - t.y) / l} : Point{0.0, -1.0};
    const Point apex{t.x + s * u.x, t.y + s * u.y};
    const Point b1{t.x + s * u.y, t.y - s * u.x};
    const Point b2{t.x - s * u.y, t.y + s * u.x};
    c.triangle(apex, b1, b2, true);
    return true;
}

// Measuring and drawing both split a text by this test, so a code added here changes both
// together.
bool v2uru_is_glyph_character(char ch)
{
    const auto u = static_cast<unsigned char>(ch);
    return u == 24 || u == 25 || u == 29 || u == 30 || u == 31;
}

void v2uru_glyph_text_width(const V2uru_canvas& c, const char* font, double width_factor, double height,
                            double italic, const char* text, double* paper_width, double* window_width)
{
    *paper_width = 0.0;
    *window_width = 0.0;
    if (text == nullptr || *text == '\0')
        return;
    const grs_font_rec* f = v2uru_font(font);
    double width = 0.0;
    int glyphs = 0;
    std::string run;
    for (const char* p = text; *p != '\0'; ++p) {
        if (!v2uru_is_glyph_character(*p)) {
            run += *p;
            continue;
        }
        width += f->text_width(run.c_str()) * height * width_factor;
        run.clear();
        const char glyph[2] = {*p, '\0'};
        width += f->text_width(glyph) * height * 1.5;
        ++glyphs;
    }
    width += f->text_width(run.c_str()) * height * width_factor;
    // The slant is added once for each glyph, and once for a text without glyphs.
    width += std::sin(italic) * height * std::max(glyphs, 1);
    *paper_width = width;
    *window_width = c.paper(width);
}

// ---- the frame box -----------------------------------------------------------------------------

namespace {
// Right: -pi/4 <= a <= pi/4; up: pi/4 < a < 3pi/4; left: |a| >= 3pi/4;
// down: -3pi/4 < a < -pi/4.
enum class Side { right, up, left, down };

Side side_of(double a)
{
    if (a >= -M_PI / 4.0 && a <= M_PI / 4.0)
        return Side::right;
    if (a > M_PI / 4.0 && a < 3.0 * M_PI / 4.0)
        return Side::up;
    if (a >= 3.0 * M_PI / 4.0 || a <= -3.0 * M_PI / 4.0)
        return Side::left;
    return Side::down;
}

// The limits are those of Side::right and Side::left in side_of, so an offset snapped here ends up
// on the matching side.
bool snaps_horizontal(double b)
{
    return (b >= -M_PI / 4.0 && b <= M_PI / 4.0) || b >= 3.0 * M_PI / 4.0 || b <= -3.0 * M_PI / 4.0;
}
}  // namespace

// Fills four corners around the attachment point and, as a side effect, sets r.angle and snaps
// r.point3 to one axis. Code that reads the angle or the offset for the same drawing has to run
// afterwards. The box is a square of 1.6 text heights, except that a reference is as wide as its
// text plus one height times the width factor.
bool v2uru_symbol_frame_box(V2uru_symbol_rec& r, const V2uru_canvas& c, Point corners[4])
{
    const double h = r.height_value();
    double side = c.paper(1.6 * h);
    const double half = side / 2.0;
    const double ox = r.point3.x, oy = r.point3.y;
    const bool reference = r.kind == symbol_rec::kind_reference;
    const double hs = c.paper(h);
    if (reference) {
        const double wf = v2uru_symbol_stored_width_factor(r);
        double paper_w = 0.0, window_w = 0.0;
        v2uru_glyph_text_width(c, r.get_font(), wf, h, v2uru_symbol_italic_angle(r), r.text, &paper_w, &window_w);
        side = window_w + wf * hs;
    }
    const world_2d_rec& w0 = v2uru_symbol_world(r, r.world);
    const world_2d_rec& w1 = v2uru_symbol_world(r, r.world1);
    const bool offset = std::fabs(ox) >= 1e-10 || std::fabs(oy) >= 1e-10;
    Point q;
    double a = 0.0;
    double fx = 0.0, fy = 0.0;
    if (reference) {
        q = c.window(w1, r.point2);
        a = v2uru_atan2(r.point2.y - r.point1.y, r.point2.x - r.point1.x);
        (void)w0;
        // fx and fy say which fraction of the box's width and height it is shifted from q. The
        // comparisons are exact, so without an offset only leaders along an axis get a shift;
        // slanting ones keep 0 and 0 and take the plain box to the right.
        if (a == M_PI / 2.0) {
            fx = -0.5;
        } else if (a == -M_PI / 2.0) {
            fx = -0.5;
            fy = 1.0;
        } else if (a == M_PI || a == -M_PI) {
            fx = -1.0;
            fy = 0.5;
        } else if (a == 0.0) {
            fy = 0.5;
        }
        if (offset) {
            fy = 0.5;
            if (std::fabs(a) == M_PI || std::fabs(a) == M_PI / 2.0 || a == 0.0)
                fx = -0.5;
            else if (std::fabs(a) > M_PI / 2.0)
                fx = -1.0;
            // The larger component of the offset wins: (10, 2) has an angle of about 11 degrees,
            // so y is dropped and the label stays level with point2.
            const double b = v2uru_atan2(oy, ox);
            if (snaps_horizontal(b))
                r.point3.y = 0.0;
            else if (r.point3.x != 1.5)
                r.point3.x = 0.0;
            if (r.point3.x == 0.0)
                fx = -0.5;
            q = {q.x + c.paper(r.point3.x), q.y - c.paper(r.point3.y)};
        } else {
            // Remainders below 1e-10 become exact zeros, so later comparisons with 0.0 see no
            // offset.
            r.point3.x = 0.0;
            r.point3.y = 0.0;
        }
        // The direction has done its work in fx and fy; 0 now sends every reference to the
        // right-hand case and keeps its text horizontal.
        a = 0.0;
    } else if (offset) {
        // With an offset the label's side follows from the offset, not from the leader.
        a = v2uru_atan2(oy, ox);
        if (snaps_horizontal(a))
            r.point3.y = 0.0;
        else
            r.point3.x = 0.0;
        const Point base = c.window(w1, r.point2);
        q = {base.x + c.paper(r.point3.x), base.y - c.paper(r.point3.y)};
    } else {
        q = c.window(w1, r.point2);
        a = v2uru_atan2(r.point2.y - r.point1.y, r.point2.x - r.point1.x);
        r.point3.x = 0.0;
        r.point3.y = 0.0;
    }
    const bool formplace = r.kind == symbol_rec::kind_formplace;
    auto right_box = [&] {
        corners[0] = {q.x, q.y + half};
        corners[1] = {q.x + side, q.y + half};
        corners[2] = {q.x + side, q.y - half};
        corners[3] = {q.x, q.y - half};
    };
    // Corner 0 to corner 1 runs in reading direction, here upwards. Left and down reuse the right
    // and up layouts for tolerance frames, so a frame always grows to the right or upwards from q.
    auto upward_formplace = [&] {
        corners[0] = {q.x + half, q.y};
        corners[1] = {q.x + half, q.y - side};
        corners[2] = {q.x - half, q.y - side};
        corners[3] = {q.x - half, q.y};
    };
    switch (side_of(a)) {
    case Side::right:
        r.angle = 0.0;
        if (reference && (fx != 0.0 || fy != 0.0)) {
            // For a leader pointing straight down fx is -0.5 and fy 1: with q at (100, 100), side
            // 40 and hs 20 the box spans x 80 to 120 and y 100 to 134, so its top edge touches q.
            corners[0] = {q.x + fx * side, q.y + 1.7 * hs * fy};
            corners[1] = {corners[0].x + side, corners[0].y};
            corners[2] = {corners[1].x, corners[0].y - 1.7 * hs};
            corners[3] = {corners[0].x, corners[2].y};
        } else {
            right_box();
        }
        break;
    case Side::up:
        r.angle = M_PI / 2.0;
        if (formplace) {
            upward_formplace();
        } else {
            corners[0] = {q.x - half, q.y};
            corners[1] = {q.x + half, q.y};
            corners[2] = {q.x + half, q.y - side};
            corners[3] = {q.x - half, q.y - side};
        }
        break;
    case Side::left:
        r.angle = 0.0;
        if (formplace) {
            right_box();
        } else {
            corners[0] = {q.x - side, q.y + half};
            corners[1] = {q.x, q.y + half};
            corners[2] = {q.x, q.y - half};
            corners[3] = {q.x - side, q.y - half};
        }
        break;
    case Side::down:
        r.angle = M_PI / 2.0;
        if (formplace) {
            upward_formplace();
        } else {
            // The box hangs below q, but the angle stays pi/2 as for up, so the text is never
            // upside down.
            corners[0] = {q.x - half, q.y + side};
            corners[1] = {q.x + half, q.y + side};
            corners[2] = {q.x + half, q.y};
            corners[3] = {q.x - half, q.y};
        }
        break;
    }
    return true;
}

// ---- the leader's end --------------------------------------------------------------------------

bool v2uru_draw_arrow_mark(V2uru_symbol_rec& r, const V2uru_canvas& c, Point t, Point d)
{
    switch (r.arrow) {
    case symbol_rec::arrow_point: c.circle(t, c.paper(0.99)); break;
    case symbol_rec::arrow_triangle: c.arrowhead(d, t, true, c.paper(5.0 / 6.0), 0.5); break;
    case symbol_rec::arrow_arrow: c.arrowhead(d, t, true, c.paper(1.5), 0.5); break;
    case symbol_rec::arrow_roof: {
        // Coinciding points give the roof no direction, so it is aimed by the frame box instead.
        // This call also rewrites the angle and offset of the record.
        if (r.point1 == r.point2) {
            Point box[4];
            v2uru_symbol_frame_box(r, c, box);
            d = {box[0].x + (box[1].x - box[0].x) / 2.0, box[0].y + (box[3].y - box[0].y) / 2.0};
        }
        v2uru_draw_roof(c, d, t, c.paper(0.99));
        break;
    }
    default: break;
    }
    return true;
}
