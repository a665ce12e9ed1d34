// Painting an icon's steps into its grid without a display: every pixel
// is decided here, so the same source always gives the same cells.
#include "icon_paint.h"

#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr double pi = 3.14159265358979323846;

// Wraps a grid it does not own. Drawing ends in pixel; lines, outlines and circles get there
// through stamp and so obey the pen width, while box, disc and the inside of fill ignore it.
class Canvas {
public:
    explicit Canvas(std::vector<uint8_t>* grid) : grid_(grid)
    {
        grid_->assign(static_cast<std::size_t>(icon_grid) * icon_grid, 0);
    }

    void pixel(int x, int y, int colour)
    {
        // The reader lets coordinates reach 48, one past the last cell 47, and a wide pen or a
        // large radius reaches further; clipping here keeps the writes inside the vector.
        if (x >= 0 && y >= 0 && x < icon_grid && y < icon_grid)
            (*grid_)[static_cast<std::size_t>(y) * icon_grid + static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(colour);
    }

    // A square pen of the current width, centred on the point.
    void stamp(int x, int y, int colour)
    {
        // Width 3 covers -1 to 1 around the point. An even pen cannot be centred and leans right
        // and down: width 2 covers 0 to 1, width 4 covers -1 to 2.
        const int from = -(width - 1) / 2;
        for (int dy = from; dy < from + width; ++dy)
            for (int dx = from; dx < from + width; ++dx)
                pixel(x + dx, y + dy, colour);
    }

    void line(int x1, int y1, int x2, int y2, int colour)
    {
        // Bresenham's line in any direction, with dy held negative. From (0, 0) to (3, 1) e starts
        // at 2 and the stamps fall on (0, 0), (1, 0), (2, 1) and (3, 1).
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int e = dx + dy;
        for (;;) {
            stamp(x1, y1, colour);
            if (x1 == x2 && y1 == y2)
                return;
            const int e2 = 2 * e;
            if (e2 >= dy) {
                e += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                e += dx;
                y1 += sy;
            }
        }
    }

    void box(int x, int y, int w, int h, int colour)
    {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                pixel(col, row, colour);
    }

    void rect(int x, int y, int w, int h, int colour)
    {
        const int x2 = x + w - 1, y2 = y + h - 1;
        line(x, y, x2, y, colour);
        line(x2, y, x2, y2, colour);
        line(x2, y2, x, y2, colour);
        line(x, y2, x, y, colour);
    }

    void circle(int cx, int cy, int r, int colour)
    {
        // Midpoint circle: the eight octants at once.
        int x = r, y = 0, e = 1 - r;
        while (x >= y) {
            const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
            for (const auto& p : pts)
                stamp(cx + p[0], cy + p[1], colour);
            ++y;
            // y has already advanced here. A negative e keeps x, otherwise x moves inwards: radius
            // 3 stamps the offsets (3, 0), (3, 1) and (2, 2) and their mirrors.
            if (e < 0) {
                e += 2 * y + 1;
            } else {
                --x;
                e += 2 * (y - x) + 1;
            }
        }
    }

    void disc(int cx, int cy, int r, int colour)
    {
        // For whole numbers the limit r * r + r admits the same points as the square of r + 0.5.
        // With r 3 it is 12: (3, 1) gives 10 and is in, (3, 2) gives 13 and is out.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r + r)
                    pixel(cx + dx, cy + dy, colour);
    }

    // Even-odd filling at the pixel centres, then the outline, so that thin
    // shapes keep their edges.
    void fill(const std::vector<int>& xy, int colour)
    {
        const std::size_t n = xy.size() / 2;
        for (int row = 0; row < icon_grid; ++row) {
            // Corners are whole numbers, so a line at half a row never meets one, and level edges
            // fail the crossing test before the division by y2 - y1.
            const double y = row + 0.5;
            std::vector<double> cuts;
            for (std::size_t i = 0; i < n; ++i) {
                const double x1 = xy[2 * i], y1 = xy[2 * i + 1];
                const double x2 = xy[(2 * i + 2) % (2 * n)], y2 = xy[(2 * i + 3) % (2 * n)];
                if ((y1 <= y) != (y2 <= y))
                    cuts.push_back(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
            }
            // Sorted cuts pair up as entry and exit. Cuts at 10 and 20 fill columns 10 to 19,
            // whose centres lie between them.
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t k = 0; k + 1 < cuts.size(); k += 2)
                for (int col = static_cast<int>(std::ceil(cuts[k] - 0.5)); col + 0.5 <= cuts[k + 1]; ++col)
                    pixel(col, row, colour);
        }
        // The outline is one cell wide whatever pen is set, and the pen is put back for the steps
        // that follow.
        const int keep = width;
        width = 1;
        for (std::size_t i = 0; i < n; ++i)
            line(xy[2 * i], xy[2 * i + 1], xy[(2 * i + 2) % (2 * n)], xy[(2 * i + 3) % (2 * n)], colour);
        width = keep;
    }

    int width = 1;

private:
    std::vector<uint8_t>* grid_;
};

int round_to_int(double v) { return static_cast<int>(std::lround(v)); }

// The fixed-pitch stroke font, its glyph programs walked here: 1 move,
// 2 line, 3 and 5 arcs (centre, radius, start and sweep in 1/64 degree),
// 4 circle, in font units with y up.
bool text(Canvas& canvas, const Icon_step& step, std::string* error)
{
    const grs_font_rec* font = grs_font_rec_lookup("Courier");
    if (font == nullptr) {
        *error = "the stroke font is missing";
        return false;
    }
    const double scale = step.numbers[2] / 1000.0;
    double advance = 0;
    // The first pass only measures: centring needs the total advance, and a missing character is
    // found before any glyph is drawn.
    std::vector<std::span<const int16_t>> glyphs;
    for (char c : step.text) {
        const std::span<const int16_t> program = font->glyph_program(static_cast<unsigned char>(c));
        if (program.empty() || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
            *error = std::string("the stroke font has no '") + c + "'";
            return false;
        }
        glyphs.push_back(program);
        advance += program[0];
    }
    double origin = step.numbers[0] - advance * scale / 2;
    const double base = step.numbers[1];
    const auto at = [&](double fx, double fy) {
        return std::pair<int, int>{round_to_int(origin + fx * scale), round_to_int(base - fy * scale)};
    };
    for (const std::span<const int16_t> program : glyphs) {
        std::pair<int, int> pen{0, 0};
        const auto draw_to = [&](std::pair<int, int> to) {
            canvas.line(pen.first, pen.second, to.first, to.second, step.colour);
            pen = to;
        };
        std::size_t i = 1;
        while (i < program.size() && program[i] != 0) {
            const int16_t op = program[i++];
            // An unknown operation counts no operands, so the walk goes on at the next word; one
            // cut off by the end of the program ends the glyph.
            const std::size_t need = op == 1 || op == 2 ? 2 : op == 4 ? 3 : op == 3 || op == 5 ? 5 : 0;
            if (need == 0)
                continue;
            if (i + need > program.size())
                break;
            const int16_t* w = program.data() + i;
            i += need;
            if (op == 1) {
                pen = at(w[0], w[1]);
            } else if (op == 2) {
                draw_to(at(w[0], w[1]));
            } else {
                const double a = op == 4 ? 0 : w[3] * pi / (180.0 * 64.0);
                const double sweep = op == 4 ? 2 * pi : w[4] * pi / (180.0 * 64.0);
                // About one chord for each pixel of arc length, but at least four. A full circle
                // of radius 250 at height 12 is 18.8 pixels long and gets 18 chords.
                const int chords = std::max(4, static_cast<int>(std::fabs(sweep) * w[2] * scale));
                pen = at(w[0] + w[2] * std::cos(a), w[1] + w[2] * std::sin(a));
                const std::pair<int, int> start = pen;
                for (int k = 1; k <= chords; ++k) {
                    const double t = a + sweep * k / chords;
                    draw_to(at(w[0] + w[2] * std::cos(t), w[1] + w[2] * std::sin(t)));
                }
                // Operation 3 leaves the pen at the end of the arc, operation 5 takes it back to
                // where the arc began.
                if (op == 5)
                    pen = start;
            }
        }
        origin += program[0] * scale;
    }
    return true;
}

} // namespace

bool icon_paint(const Icon_picture& picture, std::vector<uint8_t>* grid, std::string* error)
{
    // Each picture gets a new canvas with pen width 1, so a width step does not carry over to the
    // next icon. The numbers below are indexed without a check, relying on the counts
    // icon_source_read enforces.
    Canvas canvas(grid);
    for (const Icon_step& step : picture.steps) {
        const std::vector<int>& n = step.numbers;
        const int c = step.colour;
        if (step.op == "width") {
            canvas.width = n[0];
        } else if (step.op == "line") {
            canvas.line(n[0], n[1], n[2], n[3], c);
        } else if (step.op == "poly") {
            // Three points are six numbers: i takes 0 and 2, which gives two segments and no
            // closing one.
            for (std::size_t i = 0; i + 3 < n.size(); i += 2)
                canvas.line(n[i], n[i + 1], n[i + 2], n[i + 3], c);
        } else if (step.op == "rect") {
            canvas.rect(n[0], n[1], n[2], n[3], c);
        } else if (step.op == "box") {
            canvas.box(n[0], n[1], n[2], n[3], c);
        } else if (step.op == "circle") {
            canvas.circle(n[0], n[1], n[2], c);
        } else if (step.op == "disc") {
            canvas.disc(n[0], n[1], n[2], c);
        } else if (step.op == "fill") {
            canvas.fill(n, c);
        } else if (step.op == "text" && !text(canvas, step, error)) {
            *error = "icon " + picture.name + ", line " + std::to_string(step.line) + ": " + *error;
            return false;
        }
    }
    return true;
}
