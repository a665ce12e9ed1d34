/*
 * Resizes 8-bit bitmaps while keeping their palette. When both sides shrink, a block of source
 * pixels votes for each target pixel; when both grow, source pixels are replicated; these two
 * paths work on indexes alone. In the remaining cases resize_24 produces 24-bit colour and
 * dither_color maps it back onto the bitmap's own 256 entries. resize_24 interpolates directly
 * when neither side shrinks, and otherwise resamples rows and columns in separate passes.
 */
#include "raster/zor_bitmap.h"

#include "ops/zbm_blocks.h"

#include "colour/zbm_diffuse.h"

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using Rgb_rows = std::vector<int>;  // red, green, blue a pixel

// Box grouping of n source indices onto new_n targets.
int group_of(int64_t i, int64_t n, int64_t new_n)
{
    // For n = 4 and new_n = 2 the offset is 3, and indexes 0 to 3 give groups 0, 1, 1, 2. The
    // result can thus equal new_n, so callers must check its range.
    return static_cast<int>((new_n * i + n * 15 / 16) / n);
}

// Averages groups of columns of one row (n values each 3 ints) into new_n.
void box_columns(const int* in, int n, int* out, int new_n)
{
    // Expects new_n < n: the group number then rises by at most one per column and reaches at
    // least new_n - 1, so every target is written.
    int64_t sum[3] = {0, 0, 0};
    int count = 0, target = group_of(0, n, new_n);
    // Runs one step past the end, where the group -1 differs from the current one and flushes the
    // last sum.
    for (int i = 0; i <= n; ++i) {
        const int t = i < n ? group_of(i, n, new_n) : -1;
        if (t != target && count > 0) {
            // Columns whose group lies beyond the last target are dropped here.
            if (target >= 0 && target < new_n)
                for (int c = 0; c < 3; ++c)
                    out[target * 3 + c] = static_cast<int>(sum[c] / count);
            sum[0] = sum[1] = sum[2] = 0;
            count = 0;
        }
        if (i == n)
            break;
        target = t;
        for (int c = 0; c < 3; ++c)
            sum[c] += in[i * 3 + c];
        ++count;
    }
}

// Linear stretch of one row in 1/64 pixel steps.
void stretch_columns(const int* in, int n, int* out, int new_n)
{
    for (int j = 0; j < new_n; ++j) {
        // Positions are shifted back by half a source pixel and held at the left edge. Stretching
        // the values 100, 200 to four gives positions 0, 0, 32, 64 and so 100, 100, 150, 200.
        const int64_t p = std::max<int64_t>(0, int64_t{n} * j * 64 / new_n - 32);
        const int col = static_cast<int>(p / 64), f = static_cast<int>(p % 64);
        // The last column has no right neighbour and is blended with itself.
        const int next = std::min(col + 1, n - 1);
        for (int c = 0; c < 3; ++c)
            out[j * 3 + c] = ((in[col * 3 + c] * (64 - f) + in[next * 3 + c] * f) / 64);
    }
}

// Source rows of a filter as ints.
Rgb_rows load_rows(const uint8_t* pixels, bool is_24_bit, int w, int h, const uint8_t* r, const uint8_t* g, const uint8_t* b)
{
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    Rgb_rows out(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        // The maps r, g and b are read only for 8-bit input, so a 24-bit caller need not supply
        // them.
        if (is_24_bit) {
            out[i * 3] = pixels[i * 3];
            out[i * 3 + 1] = pixels[i * 3 + 1];
            out[i * 3 + 2] = pixels[i * 3 + 2];
        } else {
            out[i * 3] = r[pixels[i]];
            out[i * 3 + 1] = g[pixels[i]];
            out[i * 3 + 2] = b[pixels[i]];
        }
    }
    return out;
}

// Transposes w x h rows of 3 ints.
Rgb_rows transpose(const Rgb_rows& in, int w, int h)
{
    // The result has w rows of h pixels. This lets the row code resample columns as well, and a
    // second transposition restores the orientation.
    Rgb_rows out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[(static_cast<std::size_t>(x) * static_cast<std::size_t>(h) + static_cast<std::size_t>(y)) * 3 + static_cast<std::size_t>(c)] =
                    in[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(c)];
    return out;
}

// Resamples each row of `in` (w wide) to new_w: box when shrinking, linear
// when stretching.
Rgb_rows resample_rows(const Rgb_rows& in, int w, int h, int new_w)
{
    Rgb_rows out(static_cast<std::size_t>(new_w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        const int* row = in.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        int* target = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(new_w) * 3;
        if (new_w < w)
            box_columns(row, w, target, new_w);
        else
            stretch_columns(row, w, target, new_w);
    }
    return out;
}

std::vector<uint8_t> bilinear_stretch(const uint8_t* pixels, bool is_24_bit, int w, int h, int new_w, int new_h,
                                      const uint8_t* r, const uint8_t* g, const uint8_t* b)
{
    std::vector<uint8_t> out(static_cast<std::size_t>(new_w) * static_cast<std::size_t>(new_h) * 3);
    auto value = [&](int x, int y, int c) -> int {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        if (is_24_bit)
            return pixels[at * 3 + static_cast<std::size_t>(c)];
        const uint8_t i = pixels[at];
        return c == 0 ? r[i] : c == 1 ? g[i] : b[i];
    };
    for (int i = 0; i < new_h; ++i) {
        const int ys = static_cast<int>(int64_t{h} * i / new_h);
        // The offset from the middle of the source pixel in hundredths, from -50 to 49. Stretching
        // two rows to four gives -50, 0, -50, 0; the sign selects the row above or below, and at
        // the border the pixel serves as its own neighbour.
        const int oy = static_cast<int>(int64_t{h} * i * 100 / new_h - int64_t{ys} * 100 - 50);
        const int ny = oy < 0 ? std::max(0, ys - 1) : std::min(h - 1, ys + 1);
        for (int j = 0; j < new_w; ++j) {
            const int xs = static_cast<int>(int64_t{w} * j / new_w);
            const int ox = static_cast<int>(int64_t{w} * j * 100 / new_w - int64_t{xs} * 100 - 50);
            const int nx = ox < 0 ? std::max(0, xs - 1) : std::min(w - 1, xs + 1);
            const int ax = std::abs(ox), ay = std::abs(oy);
            // Weights in percent for the diagonal, vertical and horizontal neighbours. Offsets of
            // 20 across and 50 down give 10, 40 and 10, leaving 40 for the pixel itself; taking
            // the remainder makes the sum exactly 100 despite the truncation.
            const int wd = ax * ay / 100, wrow = (100 - ax) * ay / 100, wcol = (100 - ay) * ax / 100;
            const int self = 100 - wd - wrow - wcol;
            uint8_t* px = out.data() + (static_cast<std::size_t>(i) * static_cast<std::size_t>(new_w) + static_cast<std::size_t>(j)) * 3;
            const std::size_t a = static_cast<std::size_t>(ys) * static_cast<std::size_t>(w);
            const std::size_t bidx = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w);
            // Four equal indexes take their colour straight from the map. Besides saving work this
            // avoids rounding loss: with four weights of 25, a flat 255 would come out as 4 * 63 =
            // 252.
            if (!is_24_bit && pixels[a + static_cast<std::size_t>(xs)] == pixels[a + static_cast<std::size_t>(nx)] &&
                pixels[a + static_cast<std::size_t>(xs)] == pixels[bidx + static_cast<std::size_t>(xs)] &&
                pixels[a + static_cast<std::size_t>(xs)] == pixels[bidx + static_cast<std::size_t>(nx)]) {
                const uint8_t k = pixels[a + static_cast<std::size_t>(xs)];
                px[0] = r[k];
                px[1] = g[k];
                px[2] = b[k];
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const int v = wd * value(nx, ny, c) / 100 + wrow * value(xs, ny, c) / 100 + wcol * value(nx, ys, c) / 100 +
                              self * value(xs, ys, c) / 100;
                px[c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
        }
    }
    return out;
}

}  // namespace

// A 24-bit buffer of new_w x new_h; empty on failure.
std::vector<uint8_t> resize_24(const uint8_t* pixels, bool is_24_bit, int w, int h, int new_w, int new_h, const uint8_t* r,
                               const uint8_t* g, const uint8_t* b)
{
    std::size_t bytes = 0;
    if (!pixels || !zbm_checked_data_size(w, h, 24, &bytes) || !zbm_checked_data_size(new_w, new_h, 24, &bytes)) {
        mes_print("ERROR: function resize_24 failed.\n");
        return {};
    }
    // From here on at least one direction shrinks.
    if (new_w >= w && new_h >= h)
        return bilinear_stretch(pixels, is_24_bit, w, h, new_w, new_h, r, g, b);
    // The shrinking directions group boxes, the stretching ones interpolate;
    // rows first, then columns.
    Rgb_rows rows = resample_rows(load_rows(pixels, is_24_bit, w, h, r, g, b), w, h, new_w);
    // For 100 x 50 to 40 x 80, rows is 40 x 50, the transposed image 50 x 40, its resampled form
    // 80 x 40, and the last transposition gives 40 x 80.
    Rgb_rows columns = transpose(rows, new_w, h);
    Rgb_rows done = transpose(resample_rows(columns, h, new_w, new_h), new_h, new_w);
    std::vector<uint8_t> out(done.size());
    for (std::size_t i = 0; i < done.size(); ++i)
        out[i] = static_cast<uint8_t>(std::clamp(done[i], 0, 255));
    return out;
}

// Error diffusion of 24-bit pixels onto a palette, with error limiting and
// a cache of the nearest colour of each 5-5-4 colour cell.
std::vector<uint8_t> dither_color(const uint8_t* rgb, int w, int h, const uint8_t* pr, const uint8_t* pg, const uint8_t* pb,
                                  int palette_size)
{
    std::size_t count = 0;
    if (!rgb || palette_size <= 0 || palette_size > 256 || !zbm_checked_data_size(w, h, 8, &count)) {
        mes_print("ERROR: dither_color - malloc failed.\n");
        return {};
    }
    // Damps the error that is passed on: up to 64 it is kept whole, up to 127 it grows at half the
    // rate, and beyond that it stays at 97. An error of 100 becomes 65 + 18 = 83, and -200 becomes
    // -97. The offset of 255 turns the signed error into an index.
    std::array<int, 511> limit{};
    for (int e = -255; e <= 255; ++e) {
        const int a = std::abs(e);
        const int f = a <= 64 ? a : a <= 127 ? 65 + (a - 64) / 2 : 97;
        limit[static_cast<std::size_t>(e + 255)] = e < 0 ? -f : f;
    }
    // Entries hold the palette index plus one, so that 0 can mean not yet looked up; index 255 is
    // stored as 256, which needs more than a byte.
    std::vector<uint16_t> cache(32768, 0);
    return zbm_diffuse_rgb(rgb, w, h, [&](const int* px, int* err) {
        int v[3] = {px[0], px[1], px[2]};
        if (v[0] < 0 || v[1] < 0 || v[2] < 0) {
            // Finds the most negative channel, sets it to 0 and lowers the others by about half
            // its size, which offsets the brightness gained: (-20, 100, 60) becomes (0, 90, 50).
            const int m = (v[0] < v[1] && v[0] < v[2]) ? 0 : (v[1] < v[2] ? 1 : 2);
            const int t = std::abs(v[m]) * 3 / 2;
            for (int c = 0; c < 3; ++c)
                if (c != m)
                    v[c] = std::max(0, v[c] - v[m] - t);
            v[m] = 0;
        }
        if (v[0] > 255 || v[1] > 255 || v[2] > 255) {
            // Scales by the largest channel, which keeps the proportions of the colour: (300, 150,
            // 60) becomes (255, 127, 51).
            const int m = (v[0] > v[1] && v[0] > v[2]) ? 0 : (v[1] > v[2] ? 1 : 2);
            const int big = v[m];
            for (int c = 0; c < 3; ++c)
                if (c != m)
                    v[c] = v[c] * 255 / big;
            v[m] = 255;
        }
        // Needs channels within 0 to 255, as the two corrections above ensure. Five bits of red,
        // five of green and four of blue form a number below 16384; (255, 127, 51) gives 15872 +
        // 240 + 3 = 16115.
        const int cell = ((v[0] & 0xf8) << 6) | ((v[1] & 0xf8) << 1) | (v[2] >> 4);
        int index = 0;
        if (cache[static_cast<std::size_t>(cell)] != 0) {
            index = cache[static_cast<std::size_t>(cell)] - 1;
        } else {
            int best = 10000;
            // Sums the channel differences and stops at the first entry within 7; on a tie the
            // lower index stays. The result is cached for the whole cell, so the first colour seen
            // there decides for later ones.
            for (int i = 0; i < palette_size && best > 7; ++i) {
                const int d = std::abs(v[0] - pr[i]) + std::abs(v[1] - pg[i]) + std::abs(v[2] - pb[i]);
                if (d < best) {
                    best = d;
                    index = i;
                }
            }
            cache[static_cast<std::size_t>(cell)] = static_cast<uint16_t>(index + 1);
        }
        const int chosen[3] = {pr[index], pg[index], pb[index]};
        // Measured from the corrected colour, so the part cut off above is not carried to other
        // pixels.
        for (int c = 0; c < 3; ++c)
            err[c] = limit[static_cast<std::size_t>(std::clamp(v[c] - chosen[c], -255, 255) + 255)];
        return static_cast<uint8_t>(index);
    });
}

zor_boolean Zor_bitmap::resize(int new_w, int new_h)
{
    std::size_t bytes = 0;
    if (!valid() || depth != 8 || new_w <= 0 || new_h <= 0 || !zbm_checked_data_size(new_w, new_h, 8, &bytes)) {
        mes_printf("ERROR: Zor_bitmap::resize - bitmap not valid or wrong size specified (valid: %d, size: %d x %d).\n",
                   valid() ? 1 : 0, new_w, new_h);
        return false;
    }
    if (new_w == w && new_h == h) {
        uneval_background_color();
        return true;
    }
    const std::size_t width = static_cast<std::size_t>(w);
    std::vector<uint8_t> out;
    if (new_w < w && new_h < h) {
        // Block majority: the most frequent colour that is not the
        // background, unless the background fills three quarters.
        const Zbm_shrink_axis ax(w, new_w), ay(h, new_h);
        // Blocks may overlap when the step does not divide: 10 columns to 4 give blocks of 3
        // starting at 0, 2, 5 and 7.
        const int bw = ax.size, bh = ay.size;
        // In a 3 x 3 block the threshold is 6. Six background pixels still let the other three
        // decide, which helps thin lines survive; seven make the target background.
        const int64_t threshold = int64_t{bw} * bh * 3 / 4;
        const int bg = get_background_color();
        // Knowing the highest index in use limits the clearing and scanning done for each block.
        int top = 0;
        for (uint8_t p : pic)
            top = std::max<int>(top, p);
        out.resize(bytes);
        std::array<int64_t, 256> counts{};
        for (int row = 0; row < new_h; ++row)
            for (int col = 0; col < new_w; ++col) {
                const int x0 = ax.start(col), y0 = ay.start(row);
                std::fill(counts.begin(), counts.begin() + top + 1, 0);
                for (int y = y0; y < y0 + bh; ++y)
                    for (int x = x0; x < x0 + bw; ++x)
                        ++counts[pic[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)]];
                int best = -1;
                // A tie goes to the lower index, because a later one must have a strictly higher
                // count.
                for (int i = 0; i <= top; ++i)
                    if (i != bg && counts[static_cast<std::size_t>(i)] > 0 && (best < 0 || counts[static_cast<std::size_t>(i)] > counts[static_cast<std::size_t>(best)]))
                        best = i;
                if (best < 0 || counts[static_cast<std::size_t>(bg)] > threshold)
                    best = bg;
                out[static_cast<std::size_t>(row) * static_cast<std::size_t>(new_w) + static_cast<std::size_t>(col)] = static_cast<uint8_t>(best);
            }
    } else if (new_w > w && new_h > h) {
        out.resize(bytes);
        zbm_replicate(pic.data(), w, h, out.data(), new_w, new_h);
    } else {
        // Reached when one side shrinks while the other does not, or when one side keeps its
        // length. An empty result from either step ends in the error below.
        std::vector<uint8_t> rgb = resize_24(pic.data(), false, w, h, new_w, new_h, r, g, b);
        if (!rgb.empty())
            out = dither_color(rgb.data(), new_w, new_h, r, g, b, 256);
        if (out.empty()) {
            mes_print("ERROR: Zor_bitmap::resize - failure in sub function Zor_bitmap_resize.\n");
            return false;
        }
    }
    // The members change only once the new pixels are complete, so a failed resize leaves the
    // bitmap intact. The stored background was found for the old pixels and is discarded.
    pic = std::move(out);
    w = new_w;
    h = new_h;
    uneval_background_color();
    return true;
}

zor_boolean Zor_bitmap::resize_if_needed()
{
    // A max_size of zero or less switches the limit off and also keeps it from becoming a divisor.
    if (!valid() || max_size <= 0)
        return valid();
    // Compares the geometric mean of the sides with the limit, using a whole factor. With max_size
    // 500, 2000 x 1000 gives 1414 / 500 = 2 and is halved to 1000 x 500; a mean below twice the
    // limit leaves the size alone.
    const int f = static_cast<int>(std::sqrt(static_cast<double>(w) * h)) / max_size;
    if (f > 1)
        return resize(w / f, h / f);
    return valid();
}
