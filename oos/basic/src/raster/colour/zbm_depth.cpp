/*
 * Converts images between 1, 8 and 24 bits a pixel and dithers 8-bit images to black and white.
 * change_depth picks the conversion, and the member functions replace the pixels, the depth and
 * the map together once the new data exist. The free functions work on plain arrays and signal
 * failure by an empty vector, which the members turn into false. Dithering first maps each colour
 * to a grey through a contrast curve, then spreads the rounding error of each pixel over its
 * neighbours.
 */
#include "raster/zor_bitmap.h"
#include "raster/zbm_support.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The natural cubic spline (second derivatives 0 at both ends) through
// n points, evaluated at `at`.
double eval_natural_spline(const int* x, const int* y, int n, double at)
{
    std::vector<double> d2(static_cast<std::size_t>(n));
    bitmap_spline_second_derivatives(x, y, n, d2.data());
    int lo = 0, hi = n - 1;
    // Halves the range until lo and hi are neighbouring points around the position. This needs x
    // in ascending order; two equal neighbours are caught by the span check below.
    while (hi - lo > 1) {
        const int mid = (hi + lo) / 2;
        if (x[mid] > at)
            hi = mid;
        else
            lo = mid;
    }
    const double span = x[hi] - x[lo];
    if (span == 0) {
        mes_print("ERROR: eval_spline - bad x values\n");
        return 0;
    }
    // The two weights add up to 1. At a given point one is 1 and the other 0, both cubic terms
    // vanish and the result is exactly that point's y.
    const double a = (x[hi] - at) / span, bb = (at - x[lo]) / span;
    return a * y[lo] + bb * y[hi] +
           ((a * a * a - a) * d2[static_cast<std::size_t>(lo)] + (bb * bb * bb - bb) * d2[static_cast<std::size_t>(hi)]) *
               span * span / 6.0;
}

}  // namespace

// The curve darkens the darkest greys to 0 and lifts the lightest to 255, with a smooth rise
// between 16 and 240. It is computed on the first call, and the pointer stays valid because the
// table is static.
const uint8_t* zbm_tone_table()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        const int x[4] = {0, 16, 240, 255};
        const int y[4] = {0, 0, 255, 255};
        for (int i = 0; i < 256; ++i) {
            const double v = eval_natural_spline(x, y, 4, i);
            // The spline swings slightly past its flat ends, below 0 and above 255, so the value
            // is limited before it is narrowed to a byte.
            t[static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
        }
        return t;
    }();
    return table.data();
}

// Expands packed bits to a byte a pixel. Rows start on a byte boundary and the lowest bit comes
// first: at width 10 a row takes 2 bytes, and pixel 9 is bit 1 of the second byte.
std::vector<uint8_t> convert_1bit_to_8bit_data(int w, int h, const uint8_t* bits, zor_boolean standard)
{
    std::size_t bytes = 0;
    if (!bits || !zbm_checked_data_size(w, h, 8, &bytes))
        return {};
    const uint8_t set = static_cast<uint8_t>(standard ? 1 : zbm_col::black_pixel());
    const uint8_t clear = static_cast<uint8_t>(standard ? 0 : zbm_col::white_pixel());
    const std::size_t row = static_cast<std::size_t>((w + 7) / 8);
    std::vector<uint8_t> out(bytes);
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
            out[y * static_cast<std::size_t>(w) + x] = ((bits[y * row + x / 8] >> (x % 8)) & 1) ? set : clear;
    return out;
}

// The reverse packing with the same row layout. Any value other than white sets its bit, so the
// pixels should be reduced to two values beforehand, as convert_8_to_1_bit does.
std::vector<uint8_t> convert_8bit_to_1bit_data(int w, int h, const uint8_t* pixels, zor_boolean standard)
{
    std::size_t bytes = 0;
    if (!pixels || !zbm_checked_data_size(w, h, 1, &bytes))
        return {};
    const uint8_t white = static_cast<uint8_t>(standard ? 0 : zbm_col::white_pixel());
    const std::size_t row = static_cast<std::size_t>((w + 7) / 8);
    // The bytes start at 0, so only the set bits have to be written, and the padding bits at a
    // row's end stay 0.
    std::vector<uint8_t> out(bytes, 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
            if (pixels[y * static_cast<std::size_t>(w) + x] != white)
                out[y * row + x / 8] = static_cast<uint8_t>(out[y * row + x / 8] | (1u << (x % 8)));
    return out;
}

// An invalid image or an equal depth counts as done. There is no direct way from 24 bits to 1;
// that pair is reported and refused.
zor_boolean Zor_bitmap::change_depth(int new_depth)
{
    if (!valid() || depth == new_depth)
        return true;
    bool done = false;
    if (depth == 1 && new_depth == 8) {
        done = convert_1_to_8_bit();
    } else if (depth == 8 && new_depth == 1) {
        done = convert_8_to_1_bit();
    } else if (depth == 24 && new_depth == 8) {
        // The computed palette is the colour map: it is kept as it is.
        return convert_24_to_8_bit();
    } else {
        mes_printf("ERROR: Zor_bitmap::change_depth - not yet implemented: old depth:%d new depth:%d\n", depth, new_depth);
        return false;
    }
    create_default_colormap();
    return done;
}

zor_boolean Zor_bitmap::convert_1_to_8_bit()
{
    if (!valid() || depth != 1)
        return true;
    std::vector<uint8_t> out = convert_1bit_to_8bit_data(w, h, pic.data(), false);
    // Returning here leaves the pixels, the depth and the map as they were.
    if (out.empty())
        return false;
    pic = std::move(out);
    depth = 8;
    init_colormap();
    const int white_index = zbm_col::white_pixel(), black_index = zbm_col::black_pixel();
    r[white_index] = g[white_index] = b[white_index] = 255;
    r[black_index] = g[black_index] = b[black_index] = 0;
    return true;
}

zor_boolean Zor_bitmap::convert_8_to_1_bit()
{
    if (!valid() || depth != 8)
        return true;
    // The standard form leaves only 0 for white and 1 for black. The packing below must be called
    // with the same flag, or its idea of white would not fit these pixels.
    if (!set_black_and_white(true, false))
        return false;
    std::vector<uint8_t> out = convert_8bit_to_1bit_data(w, h, pic.data(), true);
    if (out.empty())
        return false;
    pic = std::move(out);
    depth = 1;
    init_colormap();
    return true;
}

std::vector<uint8_t> Zor_bitmap_dither(const uint8_t* pixels, int w, int h, const uint8_t* r, const uint8_t* g,
                                       const uint8_t* b, int black, int white)
{
    std::size_t bytes = 0;
    if (!pixels || !zbm_checked_data_size(w, h, 8, &bytes)) {
        mes_printf("ERROR: Zor_bitmap_dither - failed to malloc %d x %d bytes.\n", w, h);
        return {};
    }
    const uint8_t* tone = zbm_tone_table();
    // The grey weights add up to 32 and are divided by 32, so the grey stays in 0..255 and can
    // index the tone table.
    std::array<int, 256> grey{};
    for (int i = 0; i < 256; ++i)
        grey[static_cast<std::size_t>(i)] = tone[zbm_col::grey_value(r[i], g[i], b[i])];
    const std::size_t width = static_cast<std::size_t>(w);
    // Two rows of working values are enough, since error goes no further than the next row. They
    // are int because the added error can leave the range of a byte.
    std::vector<int> cur(width), next(width);
    std::vector<uint8_t> out(bytes);
    for (std::size_t x = 0; x < width; ++x)
        cur[x] = grey[pixels[x]];
    for (int y = 0; y < h; ++y) {
        const bool last_row = y == h - 1;
        // The next row is loaded before the present one is worked through, as the errors are added
        // on top of its greys.
        if (!last_row)
            for (std::size_t x = 0; x < width; ++x)
                next[x] = grey[pixels[static_cast<std::size_t>(y + 1) * width + x]];
        // Each row runs from right to left; the test before the decrement lets the unsigned index
        // reach 0 and stop.
        for (std::size_t k = width; k-- > 0;) {
            const int v = cur[k];
            int err;
            // A value of 150 becomes white with an error of -105: the left neighbour gets -45, and
            // below go -32 straight down, -6 to the left and -19 to the right. Each division drops
            // its fraction, so a little error is lost.
            if (v >= 128) {
                out[static_cast<std::size_t>(y) * width + k] = static_cast<uint8_t>(white);
                err = v - 255;
            } else {
                out[static_cast<std::size_t>(y) * width + k] = static_cast<uint8_t>(black);
                err = v;
            }
            if (k > 0)
                cur[k - 1] += err * 7 / 16;
            if (!last_row) {
                next[k] += err * 5 / 16;
                if (k > 0)
                    next[k - 1] += err / 16;
                if (k + 1 < width)
                    next[k + 1] += err * 3 / 16;
            }
        }
        // The row that has collected the errors becomes the present one; the old one is
        // overwritten when the next row is loaded.
        std::swap(cur, next);
    }
    return out;
}

zor_boolean Zor_bitmap::dither()
{
    if (!valid() || depth != 8) {
        mes_print("ERROR: Zor_bitmap::dither() - bitmap not initialized.\n");
        return false;
    }
    const int black_index = zbm_col::black_pixel(), white_index = zbm_col::white_pixel();
    std::vector<uint8_t> out = Zor_bitmap_dither(pic.data(), w, h, r, g, b, black_index, white_index);
    if (out.empty()) {
        // A dithering that did not happen is a failure, not a success.
        mes_print("ERROR: Zor_bitmap::dither() - subfunction Zor_bitmap_dither failed.\n");
        return false;
    }
    pic = std::move(out);
    // The pixels now hold only the black and white indices, so the former colours are dropped and
    // just these two entries are set.
    init_colormap();
    r[white_index] = g[white_index] = b[white_index] = 255;
    r[black_index] = g[black_index] = b[black_index] = 0;
    return true;
}
