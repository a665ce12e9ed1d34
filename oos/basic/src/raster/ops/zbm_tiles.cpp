/*
 * Cuts a bitmap into a grid of equal tiles, trims a packed 1-bit icon to its centre, and scales
 * two-colour pixel data. The three routines do not call each other: split gets its pixels from
 * get_sub_image, while the other two work on plain byte vectors and return a vector. Those two
 * check sizes with zbm_checked_data_size before they index the pixels, and hand the input back
 * unchanged when the arguments do not fit.
 */
#include "raster/zor_bitmap.h"

#include "ops/zbm_blocks.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdint>

zor_boolean Zor_bitmap::split(int dx, int dy, std::vector<std::unique_ptr<Zor_bitmap>>* images, double scale) const
{
    if (!images)
        return false;
    // The list is emptied before the checks, so a failed call leaves no tiles of an earlier one
    // behind.
    images->clear();
    if (!valid()) {
        mes_print("ERROR: Zor_bitmap::split - an invalid bitmap cannot be split.\n");
        return false;
    }
    if (dx <= 0 || dy <= 0 || dx > w || dy > h) {
        mes_printf("ERROR: Zor_bitmap::split - choosen increments too large: size of bitmap:%d x %d, increments: x:%d "
                   "y:%d\n",
                   w, h, dx, dy);
        return false;
    }
    // Integer division drops what does not fill a whole tile: w = 100 and dx = 30 give three
    // columns, and the last 10 pixels of each row end up in no tile. The check above keeps both
    // counts at 1 or more.
    const int nx = w / dx, ny = h / dy;
    images->resize(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    // Tiles are stored row by row: with nx = 3, column 2 of row 1 is entry 5. The list owns the
    // tiles, and an entry is null where get_sub_image returned null.
    for (int i = 0; i < ny; ++i)
        for (int j = 0; j < nx; ++j)
            (*images)[static_cast<std::size_t>(j) + static_cast<std::size_t>(nx) * static_cast<std::size_t>(i)].reset(
                get_sub_image(dx * j, dy * i, dx, dy, scale, true));
    return true;
}

std::vector<uint8_t> Zor_bitmap::clip_user_icon(const std::vector<uint8_t>& bits, int w, int h, int new_w, int new_h)
{
    std::size_t packed = 0;
    // Both new sides must be strictly smaller than the old ones, and bits must hold the full
    // packed image, because the conversion below gets only a bare pointer and cannot check the
    // length.
    if (bits.empty() || new_w <= 0 || new_h <= 0 || new_w >= w || new_h >= h || !zbm_checked_data_size(w, h, 1, &packed) ||
        bits.size() < packed)
        return bits;
    const std::vector<uint8_t> pixels = convert_1bit_to_8bit_data(w, h, bits.data(), true);
    if (pixels.empty())
        return bits;
    // The margins round down, so an odd remainder goes to the bottom and right: h = 17 and new_h =
    // 12 give top = 2 and leave 3 rows below.
    const int top = (h - new_h) / 2, left = (w - new_w) / 2;
    std::vector<uint8_t> centre(static_cast<std::size_t>(new_w) * static_cast<std::size_t>(new_h));
    for (int y = 0; y < new_h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(top + y)) * static_cast<std::size_t>(w) +
                                                                 static_cast<std::size_t>(left)),
                    new_w, centre.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(new_w)));
    return convert_8bit_to_1bit_data(new_w, new_h, centre.data(), true);
}

std::vector<uint8_t> resize_8bit_bw(const std::vector<uint8_t>& pixels, int w, int h, int new_w, int new_h,
                                    zor_boolean standard, const uint8_t* r, const uint8_t* g, const uint8_t* b)
{
    std::size_t old_bytes = 0, new_bytes = 0;
    if (pixels.empty() || w <= 0 || h <= 0 || new_w <= 0 || new_h <= 0 || !zbm_checked_data_size(w, h, 8, &old_bytes) ||
        pixels.size() < old_bytes || !zbm_checked_data_size(new_w, new_h, 8, &new_bytes)) {
        mes_printf("ERROR: wrong call of function resize_8bit_bw: pix:%lx wo:%d ho:%d wn:%d hn:%d .\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pixels.data())), w, h, new_w, new_h);
        return pixels;
    }
    if (new_w == w && new_h == h)
        return pixels;
    int white = 0, black = 1;
    if (!standard) {
        // Without a display the colours of the values come from the map.
        white = black = -1;
        // The maps are indexed by pixel value, so they need an entry for each value that occurs.
        // The scan ends once both colours are found; with a null map it does not run at all, and
        // the branch below takes over.
        for (std::size_t i = 0; i < old_bytes && (white < 0 || black < 0) && r && g && b; ++i) {
            const uint8_t p = pixels[i];
            if (black < 0 && r[p] == 0 && g[p] == 0 && b[p] == 0)
                black = p;
            if (white < 0 && r[p] == 255 && g[p] == 255 && b[p] == 255)
                white = p;
        }
        if (white < 0 || black < 0) {
            mes_print("ERROR: resize_8bit_bw - unable to find black or white pixel.\n");
            // The caller takes this as the resized pixels: a filled buffer
            // of the new size, every pixel the first source value.
            return std::vector<uint8_t>(new_bytes, pixels[0]);
        }
    }
    std::vector<uint8_t> out(new_bytes, static_cast<uint8_t>(white));
    if (new_w < w) {
        const Zbm_shrink_axis ax(w, new_w), ay(h, new_h);
        for (int row = 0; row < new_h; ++row)
            for (int col = 0; col < new_w; ++col) {
                const int x0 = ax.start(col), y0 = ay.start(row);
                const int x1 = std::min(w, x0 + ax.size), y1 = std::min(h, y0 + ay.size);
                uint8_t v = pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0)];
                // One black pixel anywhere in the source block makes the result black, so thin
                // lines survive shrinking. The break leaves just the inner loop; the test on v
                // then ends the outer one.
                for (int y = y0; y < y1 && v != black; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] == black) {
                            v = static_cast<uint8_t>(black);
                            break;
                        }
                out[static_cast<std::size_t>(row) * static_cast<std::size_t>(new_w) + static_cast<std::size_t>(col)] = v;
            }
    } else if (new_h > h) {
        zbm_replicate(pixels.data(), w, h, out.data(), new_w, new_h);
    } else {
        mes_printf("ERROR: resize_8bit_bw - not yet implemented: old size: %d x %d  new size: %d x %d\n", w, h, new_w, new_h);
    }
    return out;
}
