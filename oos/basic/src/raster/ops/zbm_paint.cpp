/*
 * Draws boxes, frames and shapes into 8-bit bitmaps, pads images to a square and scales 1-bit
 * icons. The shape methods reduce their geometry to a kind number, an origin and two extents for
 * draw_shape, which asks the display interface for a coverage mask and then writes the pixels
 * itself. The base display answers mask and text requests with a message and false, so shapes and
 * text need an installed display that overrides them. Because pixels are palette indexes, the
 * drawing code also looks after the colour map.
 */
#include "raster/zbm_display.h"
#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The fallback for a display without shape support; draw_shape passes the false on and leaves the
// pixels unchanged.
zor_boolean Zbm_display_interface::shape_mask(int, int, int, int, int, int, int, std::vector<uint8_t>*)
{
    mes_print("ERROR: Zor_bitmap::draw_shape - failed to create pixmap.\n");
    return false;
}

zor_boolean Zbm_display_interface::render_text(const char*, const char*, Zor_bitmap*)
{
    mes_print("ERROR: Zor_bitmap::clipboard_copy_text - unable to load font.\n");
    return false;
}

Zbm_display_interface& zbm_display() { return zor_interface_slot<Zbm_display_interface>().get(); }

Zbm_display_interface* zbm_install_display(Zbm_display_interface* display, const char* owner)
{
    return zor_interface_slot<Zbm_display_interface>().install(display, owner);
}

// Picks white or black to stand out against a pixel. The bitmap's map gives the starting colour,
// which the display may replace; a grey value of 122 still gives white, 123 gives black.
int Zor_bitmap::contrast_pixel(int pixel) const
{
    const int p = std::clamp(pixel, 0, 255);
    int red = r[p], green = g[p], blue = b[p];
    zbm_display().pixel_color(p, &red, &green, &blue);
    return zbm_col::grey_value(red, green, blue) <= 122 ? zbm_col::white_pixel() : zbm_col::black_pixel();
}

zor_boolean Zor_bitmap::draw_filled_box(int x, int y, int bw, int bh, int colour)
{
    if (!valid() || depth != 8) {
        mes_print("ERROR: Zor_bitmap::draw_filled_box - unable to draw box in invalid bitmap.\n");
        return false;
    }
    x = std::max(0, x);
    y = std::max(0, y);
    // A size of zero or less means the full image dimension, which is then cut at the edge: with w
    // = 100, x = 30 and bw = 0 the box becomes 70 columns wide.
    if (bw <= 0)
        bw = w;
    if (bh <= 0)
        bh = h;
    // Cut at the image's edge: the last column and row belong to the box.
    if (int64_t{x} + bw > w)
        bw = w - x;
    // Added in 64 bits, as for the width, because a large size plus the origin could overflow an
    // int.
    if (int64_t{y} + bh > h)
        bh = h - y;
    // An origin beyond the right or lower edge makes the cut size zero or negative; nothing is
    // drawn and the call still succeeds.
    if (bw <= 0 || bh <= 0)
        return true;
    int value = colour;
    if (colour == -1) {
        value = get_background_color();
    } else {
        // Negative values other than -1 become index 0, not the background.
        value = std::clamp(colour, 0, 255);
        // An index already used by a pixel keeps its map entry. The search must come before the
        // fill, which would otherwise make the index look used.
        if (std::find(pic.begin(), pic.end(), static_cast<uint8_t>(value)) == pic.end())
            add_color(value);
    }
    for (int row = y; row < y + bh; ++row)
        std::memset(pic.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x),
                    value, static_cast<std::size_t>(bw));
    return true;
}

zor_boolean Zor_bitmap::draw_frame(int frame_w, int frame_h, int colour)
{
    // At least one thickness must be positive. The other may be 0 for no bars in that direction,
    // or negative for a tenth of the image, with a minimum of one pixel.
    if (!valid() || depth != 8 || (frame_w <= 0 && frame_h <= 0))
        return false;
    if (frame_w < 0)
        frame_w = std::max(1, w / 10);
    if (frame_h < 0)
        frame_h = std::max(1, h / 10);
    // Without this limit the right-hand bar would start before its row and the writes would leave
    // the buffer.
    frame_w = std::min(frame_w, w);
    frame_h = std::min(frame_h, h);
    const uint8_t value = static_cast<uint8_t>(colour < 0 ? std::clamp(zbm_col::white_pixel(), 0, 255) : std::min(colour, 255));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        // Rows in the top and bottom bars are filled whole; the others get their two ends, which
        // may overlap when the frame is wider than half the image.
        if (y < frame_h || y >= h - frame_h) {
            std::memset(row, value, static_cast<std::size_t>(w));
            continue;
        }
        std::memset(row, value, static_cast<std::size_t>(frame_w));
        std::memset(row + (w - frame_w), value, static_cast<std::size_t>(frame_w));
    }
    create_default_colormap();
    return true;
}

zor_boolean Zor_bitmap::draw_shape(int kind, int x, int y, int sw, int sh, int colour, zor_boolean draw,
                                   zor_boolean contrast)
{
    if (!valid() || depth != 8)
        return false;
    // Accepts kinds 0 to 3, 6 and 7. The wrappers below use 0 for rectangles, 1 for squares, 2 for
    // ellipses, 3 for circles and 6 for lines.
    if (kind < 0 || kind > 7 || kind == 4 || kind == 5) {
        mes_printf("ERROR: Zor_bitmap::draw_shape - type '%d' not yet implemented.\n", kind);
        return false;
    }
    std::vector<uint8_t> mask;
    if (!zbm_display().shape_mask(kind, x, y, sw, sh, w, h, &mask))
        return false;
    // The mask needs one byte per pixel in the same row order as pic, since both are read with the
    // same index below.
    if (mask.size() != pic.size()) {
        mes_print("ERROR: Zor_bitmap::draw_shape - failed to extract bitmap from image.\n");
        return false;
    }
    int value = colour;
    // Erasing takes precedence over the given colour and uses the background index.
    if (!draw)
        value = init_background_color();
    else if (colour == -1)
        value = std::clamp(zbm_col::black_pixel(), 0, 255);
    value = std::clamp(value, 0, 255);
    // The mask says which pixels the shape covers; pasting it directly
    // cannot mistake a shape along the border for the background.
    bool any = false;
    for (std::size_t i = 0; i < pic.size(); ++i) {
        if (!mask[i])
            continue;
        // Contrast is decided pixel by pixel from the old value, so one shape can be white over
        // dark areas and black over light ones. It overrides both the colour and erasing.
        pic[i] = static_cast<uint8_t>(contrast ? contrast_pixel(pic[i]) : value);
        any = true;
    }
    // A shape that covers no pixel of the image leaves the colour map alone and still succeeds.
    if (any) {
        if (contrast)
            create_default_colormap();
        else
            add_color(value);
    }
    return true;
}

zor_boolean Zor_bitmap::draw_rectangle(int x, int y, int rw, int rh, int colour, zor_boolean draw, zor_boolean contrast)
{
    return draw_shape(0, x, y, rw, rh, colour, draw, contrast);
}

zor_boolean Zor_bitmap::draw_square(int x, int y, int sw, int sh, int colour, zor_boolean draw, zor_boolean contrast)
{
    return draw_shape(1, x, y, sw, sh, colour, draw, contrast);
}

namespace {

// A box whose numbers leave the int range lies far outside any image: it is
// given as one that draws nothing rather than computed with an overflow.
bool fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

} // namespace

zor_boolean Zor_bitmap::draw_ellips(int cx, int cy, int rx, int ry, int colour, zor_boolean draw, zor_boolean contrast)
{
    // Converts centre and radii into a bounding box: centre (50, 40) with radii 10 and 5 gives
    // origin (40, 35) and size 20 x 10.
    const int64_t x = int64_t{cx} - rx, y = int64_t{cy} - ry, bw = 2 * int64_t{rx}, bh = 2 * int64_t{ry};
    if (!fits(x) || !fits(y) || !fits(bw) || !fits(bh))
        return valid() && depth == 8;
    return draw_shape(2, static_cast<int>(x), static_cast<int>(y), static_cast<int>(bw), static_cast<int>(bh), colour,
                      draw, contrast);
}

zor_boolean Zor_bitmap::draw_circle(int cx, int cy, int radius, int colour, zor_boolean draw, zor_boolean contrast)
{
    const int64_t x = int64_t{cx} - radius, y = int64_t{cy} - radius, side = 2 * int64_t{radius};
    // A radius of 1073741824 gives a side of 2147483648, one more than an int holds. The call then
    // reports what an undrawn shape would: success if the bitmap is a valid 8-bit one.
    if (!fits(x) || !fits(y) || !fits(side))
        return valid() && depth == 8;
    return draw_shape(3, static_cast<int>(x), static_cast<int>(y), static_cast<int>(side), static_cast<int>(side),
                      colour, draw, contrast);
}

zor_boolean Zor_bitmap::draw_line(int x1, int y1, int x2, int y2, int colour, zor_boolean draw, zor_boolean contrast)
{
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    if (!fits(dx) || !fits(dy))
        return valid() && depth == 8;
    // A line passes its direction in place of a size, so the extents may be negative: (10, 10) to
    // (4, 12) gives -6 and 2.
    return draw_shape(6, x1, y1, static_cast<int>(dx), static_cast<int>(dy), colour, draw, contrast);
}

zor_boolean Zor_bitmap::make_quadratic()
{
    if (!valid() || depth != 8) {
        mes_print("ERROR: Zor_bitmap::make_quadratic - bitmap has size 0.\n");
        return false;
    }
    if (w == h)
        return true;
    const int side = std::max(w, h);
    std::size_t bytes = 0;
    // Checked before allocating, because the square around a long, thin image can be far larger
    // than the image.
    if (!zbm_checked_data_size(side, side, 8, &bytes)) {
        mes_print("ERROR: Zor_bitmap::make_quadratic - bitmap has size 0.\n");
        return false;
    }
    // The padding is white: the image's own white when it has one, else the
    // display's white pixel, or a free index, so that no colour the image
    // uses is turned white.
    std::array<int, 256> counts{};
    color_statistics(counts.data());
    int white_index = std::clamp(zbm_col::white_pixel(), 0, 255);
    int own = -1;
    for (int i = 0; i < 256 && own < 0; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0 && r[i] == 255 && g[i] == 255 && b[i] == 255)
            own = i;
    // Reusing the image's own white leaves its map unchanged, since the entry set to 255 below
    // already has that colour.
    if (own >= 0)
        white_index = own;
    else if (counts[static_cast<std::size_t>(white_index)] > 0)
        for (int i = 0; i < 256; ++i)
            if (counts[static_cast<std::size_t>(i)] == 0) {
                white_index = i;
                break;
            }
    std::vector<uint8_t> square(bytes, static_cast<uint8_t>(white_index));
    // An odd difference puts the extra line on the right or at the bottom: 4 x 7 gives side 7 and
    // ox 1, so one column is added left and two right.
    const int ox = (side - w) / 2, oy = (side - h) / 2;
    for (int y = 0; y < h; ++y)
        std::memcpy(square.data() + static_cast<std::size_t>(y + oy) * static_cast<std::size_t>(side) + static_cast<std::size_t>(ox),
                    pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), static_cast<std::size_t>(w));
    // The old buffer and the old w are needed until the last row is copied, so the members change
    // together here.
    pic = std::move(square);
    w = h = side;
    r[white_index] = g[white_index] = b[white_index] = 255;
    uneval_background_color();
    return true;
}

// Scales through 8 bits: the packed icon is expanded, resized and packed again. Bad arguments or a
// failed expansion give an empty vector.
std::vector<uint8_t> Zor_bitmap::resize_user_icon(const uint8_t* bits, int iw, int ih, int new_w, int new_h)
{
    std::size_t bytes = 0;
    if (bits == nullptr || iw <= 0 || ih <= 0 || new_w <= 0 || new_h <= 0 ||
        !zbm_checked_data_size(iw, ih, 8, &bytes) || !zbm_checked_data_size(new_w, new_h, 8, &bytes)) {
        mes_print("ERROR: wrong call of function Zor_bitmap::resize_user_icon\n");
        return {};
    }
    const std::vector<uint8_t> pixels = convert_1bit_to_8bit_data(iw, ih, bits, true);
    if (pixels.empty())
        return {};
    const std::vector<uint8_t> scaled = resize_8bit_bw(pixels, iw, ih, new_w, new_h, true);
    return convert_8bit_to_1bit_data(new_w, new_h, scaled.data(), true);
}
