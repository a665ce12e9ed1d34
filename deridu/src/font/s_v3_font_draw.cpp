// Text lengths and texts drawn through the current device: glyph programs
// walked within their font's words.

#include "v3_font/v3_font.h"
#include "font_internal.h"

#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_output.h"

#include <cmath>

namespace {

// Turns text bytes into glyph numbers and glyph programs into calls on the current plot device.
// Measuring and drawing share next_glyph, which splits the text and reports how many bytes to step
// over. Measuring adds up the advances; drawing hands each program to draw_glyph with a placement
// that carries the glyph's origin, scaled direction and mirroring. Nothing is kept here between
// calls: the fonts come from the font table, the operations from g2d_current_device.
constexpr double pi = 3.141592653589793;

// The glyph number at text[at]: *bytes consumed; false when the bytes
// stand for nothing.
bool next_glyph(const char* text, int length, int at, const font_entry& font, bool measuring, std::int32_t* code,
                int* bytes)
{
    const auto b0 = static_cast<unsigned char>(text[at]);
    *bytes = 1;
    *code = b0;
    // Only measuring swaps a byte beyond the font for code 32 here; when drawing,
    // font_entry::program makes that choice for file fonts.
    if (measuring && b0 > font.highest) {
        *code = 32;
        return true;
    }
    if (font_chinese_mode() && b0 > 160 && font.name != "Weld") {
        // Two bytes from 161 up form one glyph, 94 numbers to a lead byte: 161 161 gives 15134 +
        // 161 - 15166 = 129, and 162 161 gives 223. A high byte without such a partner is skipped
        // alone.
        if (at + 1 < length && static_cast<unsigned char>(text[at + 1]) > 160) {
            *bytes = 2;
            *code = b0 * 94 + static_cast<unsigned char>(text[at + 1]) - 15166;
            return !(measuring && *code > font.highest);
        }
        return false;
    }
    return true;
}

double advance_of(const font_entry& font, std::int32_t code)
{
    const auto program = font.program(code);
    return program.empty() ? 0.0 : program[0];
}

// Origin in device units; cs and sn already contain the scale from glyph units, so point applies
// no further factor.
struct placement {
    int x0 = 0;
    int y0 = 0;
    double cs = 0.0;
    double sn = 0.0;
    int mode = 0;
    void point(double gx, double gy, int* x, int* y) const
    {
        // For a horizontal text, mode 1 gives (gx, -gy), mode 2 (-gx, gy) and mode 3 (-gx, -gy),
        // all scaled. The offset is rounded before the whole-number origin is added, so a glyph
        // keeps its shape wherever it stands.
        double dx = 0.0, dy = 0.0;
        switch (mode) {
        case 1:
            dx = gx * cs + gy * sn;
            dy = gx * sn - gy * cs;
            break;
        case 2:
            dx = -gx * cs + gy * sn;
            dy = gx * sn + gy * cs;
            break;
        case 3:
            dx = -gx * cs + gy * sn;
            dy = -gx * sn - gy * cs;
            break;
        default:
            dx = gx * cs - gy * sn;
            dy = gx * sn + gy * cs;
            break;
        }
        *x = plot_round(x0 + plot_round(dx) * 1.0);
        *y = plot_round(y0 + plot_round(dy) * 1.0);
    }
};

// Adds full turns until the angle is not negative: -30 becomes 330, while 400 stays 400.
double raise_to_positive(double degrees)
{
    while (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

// Walks the commands up to the 0 word or the end of the span, which reaches to the end of the
// font's words. A word that is no known command is passed over singly.
void draw_glyph(std::span<const std::int16_t> program, const placement& at, double k, double theta)
{
    g2d_device& d = g2d_current_device;
    int pen_x = at.x0, pen_y = at.y0;
    std::size_t i = 1;  // past the advance
    auto operands = [&](std::size_t n) { return i + n <= program.size(); };
    auto to_radians = [](double degrees) { return degrees * pi / 180.0; };
    while (i < program.size() && program[i] != 0) {
        const int command = program[i++];
        if ((command == 1 || command == 2) && operands(2)) {
            int x = 0, y = 0;
            at.point(program[i], program[i + 1], &x, &y);
            i += 2;
            if (command == 2 && d.line != nullptr)
                d.line(pen_x, pen_y, x, y, 1);
            // The pen moves even when the device has no line operation, since a later line or arc
            // starts from it.
            pen_x = x;
            pen_y = y;
        } else if (command == 4 && operands(3)) {
            int x = 0, y = 0;
            at.point(program[i], program[i + 1], &x, &y);
            if (d.circle != nullptr)
                d.circle(x, y, program[i + 2] * k, 1);
            i += 3;
        } else if ((command == 3 || command == 5) && operands(5)) {
            const double gx = program[i], gy = program[i + 1], r = program[i + 2];
            // Arc angles are stored in 1/64 degree: 5760 is 90 degrees.
            const double a1 = program[i + 3] / 64.0, a2 = program[i + 4] / 64.0;
            i += 5;
            int cx = 0, cy = 0;
            at.point(gx, gy, &cx, &cy);
            const bool normal = at.mode == 0;
            const double radius = r * k;
            // Command 3 runs from a1 to a1 + a2, command 5 the same arc backwards from a1 + a2.
            // Mirroring reverses the turn, hence the other operation and the negated glyph angles.
            if (command == 3 && normal && d.arc_ccw != nullptr)
                d.arc_ccw(cx, cy, radius, to_radians(theta + a1), to_radians(a2), 1, pen_x, pen_y);
            else if (command == 3 && d.arc_cw != nullptr)
                d.arc_cw(cx, cy, radius, to_radians(raise_to_positive(theta - a1)), to_radians(-a2), 1, pen_x, pen_y);
            else if (command == 5 && normal && d.arc_cw != nullptr)
                d.arc_cw(cx, cy, radius, to_radians(theta + a1 + a2), to_radians(-a2), 1, pen_x, pen_y);
            else if (command == 5 && d.arc_ccw != nullptr)
                d.arc_ccw(cx, cy, radius, to_radians(raise_to_positive(theta - a1 - a2)), to_radians(a2), 1, pen_x,
                          pen_y);
            // With a1 = 0, a2 = 90 degrees and r = 100, command 3 leaves the pen at (0, 100) from
            // the centre, command 5 at (100, 0).
            const double end = to_radians(command == 3 ? a1 + a2 : a1);
            at.point(gx + plot_round(r * std::cos(end)), gy + plot_round(r * std::sin(end)), &pen_x, &pen_y);
        } else if (command >= 1 && command <= 5) {
            break;  // operands cut off by the end of the words
        }
    }
}

} // namespace

double font_text_length(const char* text, int length)
{
    const font_entry* font = font_entry_at(font_current());
    if (font == nullptr || text == nullptr)
        return 0.0;
    double sum = 0.0;
    for (int at = 0; at < length;) {
        std::int32_t code = 0;
        int bytes = 1;
        if (next_glyph(text, length, at, *font, true, &code, &bytes))
            sum += advance_of(*font, code);
        at += bytes;
    }
    // Advances are in 1/1000 of the height: 600 and 400 add up to a length of 1.0.
    return sum / 1000.0;
}

void font_draw_text_device(const char* text, int length, int x, int y, double c, double s, double h, double,
                           double, int, int mode, int font_index, int end[2])
{
    const font_entry* font = font_entry_at(font_index);
    const double k = h / 1000.0;
    placement at;
    at.cs = c * k;
    at.sn = s * k;
    at.mode = mode;
    const double theta = std::atan2(s, c) * 180.0 / pi;
    double advance = 0.0;
    for (int i = 0; font != nullptr && text != nullptr && i < length;) {
        std::int32_t code = 0;
        int bytes = 1;
        const bool glyph = next_glyph(text, length, i, *font, false, &code, &bytes);
        i += bytes;
        if (!glyph)
            continue;
        const auto program = font->program(code);
        if (program.empty())
            continue;
        // Each origin is worked out from the whole advance so far, so rounding errors do not add
        // up along the text. Mode plays no part: mirrored glyphs still follow c and s.
        at.x0 = plot_round(x + plot_round(advance * at.cs) * 1.0);
        at.y0 = plot_round(y + plot_round(advance * at.sn) * 1.0);
        draw_glyph(program, at, k, theta);
        advance += program[0];
    }
    const double l = font_text_length(text, length);
    end[0] = plot_round(x + l * h * c);
    end[1] = plot_round(y + l * h * s);
}
