#pragma once

// Drawings as a scanner delivers them, for timing the tracer beside other
// tracers on the same pixels: a sheet of parts (frames, holes, slots,
// diagonals, hatching, a title block with lettering) drawn with strokes of a
// few pixels, turned a little as a sheet lies on the glass, blurred and
// thresholded with grain, so that the edges are ragged. The noisy scan adds
// specks of dust and dropouts in the strokes. Fixed seeds: the same pixels
// on every run.

#include "gdglib/gdg_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace scan_images {

class Sheet {
public:
    Sheet(int w, int h, double skew) : w_(w), h_(h), ink_(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f)
    {
        c_ = std::cos(skew);
        s_ = std::sin(skew);
    }

    // A stroke of the given width from a to b (sheet coordinates, pixels).
    void line(double ax, double ay, double bx, double by, double width)
    {
        turn(ax, ay);
        turn(bx, by);
        const double r = width / 2 + 1;
        const int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - r)), x1 = std::min(w_ - 1, static_cast<int>(std::max(ax, bx) + r));
        const int y0 = std::max(0, static_cast<int>(std::min(ay, by) - r)), y1 = std::min(h_ - 1, static_cast<int>(std::max(ay, by) + r));
        const double vx = bx - ax, vy = by - ay, l2 = std::max(vx * vx + vy * vy, 1e-12);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double t = std::clamp(((x + 0.5 - ax) * vx + (y + 0.5 - ay) * vy) / l2, 0.0, 1.0);
                const double d = std::hypot(x + 0.5 - ax - t * vx, y + 0.5 - ay - t * vy);
                cover(x, y, width / 2 - d);
            }
    }
    void circle(double cx, double cy, double radius, double width)
    {
        turn(cx, cy);
        const double r = radius + width / 2 + 1;
        for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(h_ - 1, static_cast<int>(cy + r)); ++y)
            for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(w_ - 1, static_cast<int>(cx + r)); ++x)
                cover(x, y, width / 2 - std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius));
    }
    void rect(double x0, double y0, double x1, double y1, double width)
    {
        line(x0, y0, x1, y0, width);
        line(x1, y0, x1, y1, width);
        line(x1, y1, x0, y1, width);
        line(x0, y1, x0, y0, width);
    }

    // Blur, grain and threshold into a grid; specks and dropouts per million pixels.
    GDGPixelGrid scan(uint32_t seed, double grain, int specks_per_million) const
    {
        std::mt19937 rng(seed);
        std::normal_distribution<double> noise(0.0, grain);
        GDGPixelGrid g{w_, h_, std::vector<uint8_t>(ink_.size(), 0)};
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // A 3 x 3 blur of the coverage: the scanner's optics.
                double sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += at(x + dx, y + dy) * (dx == 0 && dy == 0 ? 4 : (dx == 0 || dy == 0 ? 2 : 1));
                const double v = sum / 16 + noise(rng);
                g.pixels[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = v > 0.5;
            }
        const double count = static_cast<double>(g.pixels.size()) * specks_per_million / 1e6;
        std::uniform_int_distribution<int> px(0, w_ - 1), py(0, h_ - 1), size(0, 3);
        for (int k = 0; k < static_cast<int>(count); ++k) {
            const int x = px(rng), y = py(rng), n = size(rng);
            const uint8_t value = k % 4 == 0 ? 0 : 1; // a quarter are dropouts
            for (int dy = 0; dy <= n / 2; ++dy)
                for (int dx = 0; dx <= (n + 1) / 2; ++dx)
                    if (x + dx < w_ && y + dy < h_)
                        g.pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(w_) + static_cast<size_t>(x + dx)] = value;
        }
        return g;
    }

private:
    void turn(double& x, double& y) const
    {
        const double dx = x - w_ / 2.0, dy = y - h_ / 2.0;
        x = w_ / 2.0 + dx * c_ - dy * s_;
        y = h_ / 2.0 + dx * s_ + dy * c_;
    }
    void cover(int x, int y, double depth)
    {
        float& v = ink_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
        v = std::max(v, static_cast<float>(std::clamp(depth + 0.5, 0.0, 1.0)));
    }
    double at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return 0;
        return ink_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }

    int w_, h_;
    std::vector<float> ink_;
    double c_ = 1, s_ = 0;
};

// A mechanical drawing sheet of w x h pixels (about 300 dpi for A3 at 4900 x 3500).
inline Sheet drawing(int w, int h, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Sheet s(w, h, 0.004);
    const double m = 0.02 * w, stroke = std::max(2.0, w / 1200.0);
    s.rect(m, m, w - m, h - m, 1.5 * stroke);
    // Title block with lettering: short strokes in rows.
    const double tx = 0.62 * w, ty = 0.82 * h;
    s.rect(tx, ty, w - m, h - m, stroke);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 40; ++k) {
            const double x = tx + 20 + k * (0.34 * w / 44), y = ty + 25 + row * (0.14 * h / 5);
            s.line(x, y, x + 6 + 8 * u(rng), y + 14 * u(rng), stroke * 0.8);
            s.line(x + 4, y, x + 4, y + 16, stroke * 0.8);
        }
    // Machine pieces: frames with holes, slots, diagonals and hatched sections.
    const int cols = 4, rows = 3;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            const double cw = (w - 2 * m) / cols, ch = (0.78 * h - m) / rows;
            const double x0 = m + i * cw + 0.1 * cw, y0 = m + j * ch + 0.1 * ch, x1 = x0 + 0.75 * cw, y1 = y0 + 0.7 * ch;
            s.rect(x0, y0, x1, y1, stroke);
            s.circle((x0 + x1) / 2, (y0 + y1) / 2, 0.18 * ch, stroke);
            s.circle(x0 + 0.12 * cw, y0 + 0.12 * ch, 0.05 * ch, stroke);
            s.circle(x1 - 0.12 * cw, y0 + 0.12 * ch, 0.05 * ch, stroke);
            s.line(x0 + 0.6 * cw, y1, x1, y1 - 0.25 * ch, stroke);
            for (int k = 1; k < 8; ++k)
                s.line(x0 + k * 0.03 * cw, y1 - 0.02 * ch, x0 + k * 0.03 * cw + 0.15 * ch, y1 - 0.2 * ch, stroke * 0.7);
            // A centre line, dashed.
            for (double x = x0 - 0.05 * cw; x < x1 + 0.05 * cw; x += 0.06 * cw)
                s.line(x, (y0 + y1) / 2, x + 0.04 * cw, (y0 + y1) / 2, stroke * 0.6);
        }
    return s;
}

inline void write_pbm(const GDGPixelGrid& g, const char* path)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return;
    std::fprintf(f, "P4\n%d %d\n", g.width, g.height);
    std::vector<uint8_t> row(static_cast<size_t>((g.width + 7) / 8));
    for (int r = 0; r < g.height; ++r) {
        std::fill(row.begin(), row.end(), 0);
        for (int c = 0; c < g.width; ++c)
            if (g.pixels[static_cast<size_t>(r) * static_cast<size_t>(g.width) + static_cast<size_t>(c)])
                row[static_cast<size_t>(c / 8)] |= static_cast<uint8_t>(0x80 >> (c % 8));
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

} // namespace scan_images
