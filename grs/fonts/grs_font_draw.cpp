// Stroking characters through a driver and turning them into geometry.
#include <cmath>
#include <vector>

#include "grs/grs.h"
#include "grs/grs_font.h"

namespace {
constexpr double pi = 3.14159265358979323846;
// A word of 5760 means 90 degrees, and a 16-bit word reaches just under 512 degrees.
constexpr double angle_unit = pi / (180.0 * 64.0);  // 1/64 degree in radians
constexpr int32_t font_buffer_size = 128;
// Polygons of slanted or stretched arcs; draw_glyph is not re-entered.
Point font_points[font_buffer_size];

// Operand counts of the glyph operations; 0 for words skipped by themselves.
int operand_count(int16_t op)
{
    switch (op) {
    case 1:
    case 2: return 2;
    case 4: return 3;
    case 3:
    case 5: return 5;
    default: return 0;
    }
}

// Calls f(op, operands) for every operation of a glyph program, after the
// advance word, up to its word 0 or the end of the table.
template <class F>
void walk_program(std::span<const int16_t> prog, F&& f)
{
    std::size_t i = 1;
    while (i < prog.size()) {
        const int16_t op = prog[i++];
        if (op == 0) return;
        const auto need = static_cast<std::size_t>(operand_count(op));
        if (need == 0) continue;
        // Cut-off operands end the walk before f is called, so f may read its operands without
        // checking.
        if (i + need > prog.size()) return;
        f(op, prog.data() + i);
        i += need;
    }
}

int32_t round_half_away(double v) { return static_cast<int32_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Chords of a stretched arc of radius r (font units) and sweep in radians.
int32_t chord_count(double r, double sweep)
{
    // At a radius of 0.5 the quotient below is -1, and for smaller ones it leaves the range of
    // acos, so those keep three chords whatever the sweep.
    double n = 3;
    if (r > 0.5) {
        // This is the half angle at which a chord lies one unit off the arc; used as the whole
        // angle it gives finer chords. For r = 200 the step is about 0.1, so a full circle gets
        // 6.283 / 0.10004 = 62.8, rounded to 63 chords.
        const double step = std::acos((r - 1) / r);
        n = step > 0 ? std::fabs(sweep) / step : 1;
    }
    // Radii are 16-bit words, so this stays small; the bound only guards
    // tables handed in by callers.
    if (!(n < 100000)) n = 100000;
    // A tiny sweep would round to 0, but chords() divides by the count, so at least one chord
    // remains.
    return std::max(1, round_half_away(n));
}

// Everything that maps glyph points of one character to the driver.
struct glyph_frame {
    grs_rec* d;
    Point origin;
    // dx and dy are cosine and sine of the text angle times the scale, wf stretches x, and k is
    // the tangent of the slant.
    double dx, dy, wf, k;
    int32_t mirror;
    // Set when slant and width factor leave circles round, so that true arcs can go to the driver
    // instead of chords.
    bool undistorted;

    // Stretches first and slants afterwards, so the slant shift does not grow with the width: x =
    // 100, y = 200, wf = 0.8 and k = 0.25 give 80 + 50 = 130 across.
    Point map(double x, double y) const
    {
        Point out;
        d->offset_point(&origin, x * wf + k * y, y, dx, dy, mirror, &out);
        return out;
    }
    // q is a centre already mapped, so only the radius vector is offset from it. With factor = wf
    // it gets the same stretch and slant as in map(), which keeps arc ends in line with the
    // strokes that meet them.
    Point on_circle(const Point& q, double r, double t, double factor) const
    {
        Point out;
        const double c = std::cos(t), s = std::sin(t);
        d->offset_point(&q, r * c * factor + k * r * s, r * s, dx, dy, mirror, &out);
        return out;
    }
    // The chords of an arc from angle a over sweep (radians), n + 1 points.
    void chords(const Point& q, double r, double a, double sweep, int32_t n, Point* out) const
    {
        for (int32_t j = 0; j <= n; ++j) out[j] = on_circle(q, r, a + j * sweep / n, wf);
    }
};

// Point storage for n + 1 chord points: the shared buffer when it suffices.
class chord_points {
public:
    explicit chord_points(int32_t n)
    {
        if (n + 1 > font_buffer_size) own.resize(static_cast<std::size_t>(n) + 1);
    }
    // Points in the shared buffer last only until the next arc is filled in, so they must be used
    // up at once.
    Point* data() { return own.empty() ? font_points : own.data(); }
private:
    std::vector<Point> own;
};

double dist(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void grs_geometry_free(grs_geometry_node* list)
{
    while (list) {
        grs_geometry_node* n = list->next;
        delete list;
        list = n;
    }
}

// The advance is summed in font units and each character is placed from pos, not from where the
// last one ended, so draw_glyph may move its origin freely. A null text draws nothing but still
// sets end.
void grs_font_rec::draw_text(grs_rec* d, const char* text, const Point* pos, double angle,
                             double height, double width_factor, double slant, int32_t mirror,
                             Point* end) const
{
    if (!d || !pos) return;
    const double s = height / units;
    const double dx = std::cos(angle) * s, dy = std::sin(angle) * s;
    double advance = 0.0;
    int32_t n = 0;
    for (const char* p = text; p && *p; p += n) {
        const int32_t code = decode(p, &n);
        Point origin;
        d->offset_point(pos, advance, 0, dx, dy, mirror, &origin);
        draw_glyph(d, code, &origin, &advance, s, dx, dy, width_factor, slant, mirror);
    }
    if (end) d->offset_point(pos, advance + 0.16 * units, 0, dx, dy, mirror, end);
}

// origin is read as the character's base point and overwritten with the last pen position. advance
// may be null; otherwise the glyph's width is added in font units, stretched but not scaled to the
// height.
void grs_font_rec::draw_glyph(grs_rec* d, int32_t code, Point* origin, double* advance,
                              double scale, double dx, double dy, double width_factor,
                              double slant, int32_t mirror) const
{
    if (!d || !origin) return;
    if (width_factor < 0.001) width_factor = 1.0;
    const std::span<const int16_t> prog = glyph_program(code);
    if (prog.empty()) return;
    const double k = std::tan(slant);
    const glyph_frame g{d, *origin, dx, dy, width_factor, k, mirror,
                        std::fabs(k) < 0.0001 && std::fabs(width_factor - 1) < 0.0001};
    if (advance) *advance += prog[0] * width_factor;
    Point pen = *origin;
    // Mirroring turns the sense of rotation round, so for these values arc_3p gets its ends
    // exchanged to cover the same arc.
    const bool swap = mirror == 1 || mirror == 2;
    walk_program(prog, [&](int16_t op, const int16_t* w) {
        if (op == 1) {
            pen = g.map(w[0], w[1]);
        } else if (op == 2) {
            const Point to = g.map(w[0], w[1]);
            d->line(&pen, &to);
            pen = to;
        } else {
            const Point q = g.map(w[0], w[1]);
            const double r = w[2];
            if (op == 4) {
                if (g.undistorted) {
                    d->fill_arc(&q, r * scale, 0);
                } else {
                    const int32_t n = chord_count(r, 2 * pi);
                    chord_points pts(n);
                    g.chords(q, r, 0, 2 * pi, n, pts.data());
                    d->polyline(pts.data(), n + 1);
                }
                return;
            }
            const double a = w[3] * angle_unit, sweep = w[4] * angle_unit;
            if (g.undistorted) {
                const Point start = g.on_circle(q, r, a, 1), stop = g.on_circle(q, r, a + sweep, 1);
                if (swap)
                    d->arc_3p(&q, &stop, &start);
                else
                    d->arc_3p(&q, &start, &stop);
                // The pen follows the operation, not the exchanged order: 3 leaves it at the end
                // of the sweep, 5 at its start.
                pen = op == 3 ? stop : start;
            } else {
                const int32_t n = chord_count(r, sweep);
                chord_points pts(n);
                g.chords(q, r, a, sweep, n, pts.data());
                d->polyline(pts.data(), n + 1);
                pen = op == 3 ? pts.data()[n] : pts.data()[0];
            }
        }
    });
    *origin = pen;
}

// Turns only the first character of text into nodes, placed about the point (0, 0) and appended to
// the caller's list, which keeps what it held. The nodes are allocated with new and belong to the
// caller, who releases them with grs_geometry_free().
void grs_font_rec::glyph_geometry(grs_rec* d, const char* text, double angle, double height,
                                  double width_factor, double slant, int32_t mirror,
                                  grs_geometry_node** list) const
{
    if (!d || !text || !*text || !list) return;
    if (width_factor < 0.001) width_factor = 1.0;
    const std::span<const int16_t> prog = glyph_program(decode(text, nullptr, false));
    if (prog.empty()) return;
    const double s = height / units;
    const double k = std::tan(slant);
    const glyph_frame g{d, Point{}, std::cos(angle) * s, std::sin(angle) * s, width_factor, k,
                        mirror, std::fabs(k) < 0.0001 && std::fabs(width_factor - 1) < 0.0001};
    grs_geometry_node** tail = list;
    while (*tail) tail = &(*tail)->next;
    // Kind 0 is a line, 1 a circle, 2 an arc as centre and two ends, 3 a chord line. For kind 3
    // count is the number of chords, one less than the points.
    auto append = [&tail](int32_t kind, int32_t count, double radius, std::vector<Point> pts) {
        auto* node = new grs_geometry_node;
        node->kind = kind;
        node->count = count;
        node->radius = radius;
        node->points = std::move(pts);
        *tail = node;
        tail = &node->next;
    };
    const bool swap = mirror == 1 || mirror == 2;
    Point pen{}, last_move{};
    walk_program(prog, [&](int16_t op, const int16_t* w) {
        if (op == 1) {
            pen = last_move = g.map(w[0], w[1]);
            return;
        }
        if (op == 2) {
            const Point to = g.map(w[0], w[1]);
            append(0, 2, 0.0, {pen, to});
            pen = to;
            return;
        }
        const Point q = g.map(w[0], w[1]);
        const double r = w[2];
        if (op == 4) {
            if (g.undistorted) {
                append(1, 1, r * s, {q});
            } else {
                const int32_t n = chord_count(r, 2 * pi);
                std::vector<Point> pts(static_cast<std::size_t>(n) + 1);
                g.chords(q, r, 0, 2 * pi, n, pts.data());
                append(3, n, 0.0, std::move(pts));
            }
            return;
        }
        const double a = w[3] * angle_unit, sweep = w[4] * angle_unit;
        if (!g.undistorted) {
            const int32_t n = chord_count(r, sweep);
            std::vector<Point> pts(static_cast<std::size_t>(n) + 1);
            g.chords(q, r, a, sweep, n, pts.data());
            pen = op == 3 ? pts.back() : pts.front();
            append(3, n, 0.0, std::move(pts));
            return;
        }
        Point start = g.on_circle(q, r, a, 1), stop = g.on_circle(q, r, a + sweep, 1);
        // Join the arc to the strokes around it: the end nearer the pen
        // starts at the pen, the other may close onto the last move point.
        const double to_start = dist(start, pen), to_stop = dist(stop, pen);
        const bool stop_at_pen = to_stop < to_start || (to_stop == to_start && op == 3);
        Point& near_end = stop_at_pen ? stop : start;
        Point& far_end = stop_at_pen ? start : stop;
        near_end = pen;
        // The closing tolerance is five font units: for a height of 10 and 1000 units, 5 * 0.01 =
        // 0.05.
        if (dist(far_end, last_move) < 5 * s) far_end = last_move;
        pen = far_end;
        if (swap)
            append(2, 3, 0.0, {q, stop, start});
        else
            append(2, 3, 0.0, {q, start, stop});
    });
}
