/*
 * Changes, cuts and draws 8-bit bitmaps, whose pixels lie row by row in pic with one byte each and
 * whose colours are in r, g and b. get_sub_image is the shared cutter: draw, zoom_in, pan and
 * extend take a part of the picture from it and then put it in place with draw or set. Rotation
 * and lines plot through draw_point, and draw_hatch is built on draw_line_pixels. Pixels are
 * indices into the colour map, so code that moves them to another bitmap has to carry the colours
 * along.
 */
#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

zor_boolean Zor_bitmap::mirror_at_y_axis()
{
    if (!valid() || depth != 8)
        return false;
    if (w > 1)
        for (int y = 0; y < h; ++y) {
            uint8_t* row = pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            std::reverse(row, row + w);
        }
    return true;
}

zor_boolean Zor_bitmap::mirror_at_x_axis()
{
    if (!valid() || depth != 8)
        return false;
    const std::size_t width = static_cast<std::size_t>(w);
    // Stopping at h / 2 swaps each pair of rows once; going on to h would swap them back. With h =
    // 5 rows 0 and 4 and rows 1 and 3 change places, and row 2 stays.
    for (int i = 0; i < h / 2; ++i)
        std::swap_ranges(pic.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * width),
                         pic.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i + 1) * width),
                         pic.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - i) * width));
    return true;
}

zor_boolean Zor_bitmap::rotate(double angle, const int* centre)
{
    if (!valid() || depth != 8)
        return false;
    if (std::fabs(angle) <= 0.001)
        return true;
    const double rest = std::fmod(angle, std::numbers::pi / 2);
    const bool right_angle = rest > -0.01 && rest < 0.01;
    const double cx = centre ? centre[0] : zor_round_to_int(w / 2.0);
    const double cy = centre ? centre[1] : zor_round_to_int(h / 2.0);
    // The loop below reads the old pixels while it writes new ones into pic, so it needs this
    // copy, taken before the fill.
    const std::vector<uint8_t> source = pic;
    const int fill = init_background_color();
    std::fill(pic.begin(), pic.end(), static_cast<uint8_t>(fill));
    const double s = std::sin(angle), c = std::cos(angle);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each source pixel is sent to its new place. For a quarter turn (s = 1, c = 0) a
            // pixel 10 columns right of the centre lands in the centre column, 10 rows towards row
            // 0.
            const double tx = cx + c * (x - cx) + s * (y - cy);
            const double ty = cy - s * (x - cx) + c * (y - cy);
            const uint8_t value = source[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            draw_point(zor_round_to_int(tx), zor_round_to_int(ty), value);
            // At oblique angles rounded targets can coincide and leave gaps between them. Drawing
            // the pixel a second time at the truncated position fills many of these. The 1e9 limit
            // keeps the casts within the range of int.
            if (!right_angle && std::fabs(tx) < 1e9 && std::fabs(ty) < 1e9)
                draw_point(static_cast<int>(tx), static_cast<int>(ty), value);
        }
    return true;
}

zor_boolean Zor_bitmap::clear(int colour)
{
    if (!valid() || depth != 8)
        return false;
    // A colour of -1 means the current background; other values are forced into 0 to 255 so that
    // they fit a pixel byte.
    const int value = colour == -1 ? get_background_color() : std::clamp(colour, 0, 255);
    std::fill(pic.begin(), pic.end(), static_cast<uint8_t>(value));
    if (colour != -1)
        add_color(value);
    init_background_color();
    return valid();
}

// Draws this bitmap into target at x, y. A negative dw or dh stands for the source's own size, and
// a start outside the target falls back to 0. With transparent set, pixels of the source's
// background colour are skipped; contrast implies this and uses the remaining pixels as a mask
// that turns the target pixels below them black or white.
zor_boolean Zor_bitmap::draw(Zor_bitmap& target, int x, int y, int dw, int dh, zor_boolean transparent, zor_boolean contrast)
{
    if (!valid() || !target.valid() || depth != 8 || target.depth != 8) {
        mes_printf("ERROR: Zor_bitmap::draw - target or source bitmap invalid (src:%d target:%d).\n", valid() ? 1 : 0,
                   target.valid() ? 1 : 0);
        return false;
    }
    if (contrast)
        transparent = true;
    if (x < 0 || x > target.w)
        x = 0;
    if (y < 0 || y > target.h)
        y = 0;
    if (dw < 0)
        dw = w;
    if (dh < 0)
        dh = h;
    bool clipped = false;
    // The sums are made in 64 bits because a large dw or dh could overflow int. A source 100 wide
    // drawn at x = 250 into a target 300 wide gets dw = 50.
    if (int64_t{x} + dw > target.w) {
        dw = target.w - x;
        clipped = true;
    }
    if (int64_t{y} + dh > target.h) {
        dh = target.h - y;
        clipped = true;
    }
    // A start exactly on the right or bottom edge passes the checks above and leaves nothing to
    // draw, which counts as success.
    if (dw <= 0 || dh <= 0)
        return true;
    if (dw != w || dh != h) {
        std::unique_ptr<Zor_bitmap> source;
        // When the target's edge cut the size down, the source is cropped to its upper left part,
        // so the visible pixels keep their scale. Otherwise a copy is resized, which leaves this
        // bitmap unchanged. The prepared source then draws itself through a second call.
        if (clipped && dw <= w && dh <= h) {
            source.reset(get_sub_image(0, 0, dw, dh, 1, true));
        } else {
            source = std::make_unique<Zor_bitmap>(*this);
            if (!source->resize(dw, dh))
                source.reset();
        }
        return source && source->draw(target, x, y, dw, dh, transparent, contrast);
    }
    Zor_bitmap& self = *this;
    // In opaque mode bg is -1, which no pixel byte can equal, so the colour copy at the end leaves
    // out no value that occurs.
    const int bg = transparent ? self.get_background_color() : -1;
    for (int row = 0; row < dh; ++row) {
        uint8_t* to = target.pic.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(target.w) + static_cast<std::size_t>(x);
        const uint8_t* from = pic.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        if (!transparent) {
            std::memcpy(to, from, static_cast<std::size_t>(dw));
            continue;
        }
        for (int k = 0; k < dw; ++k) {
            if (from[k] == bg)
                continue;
            if (contrast) {
                // White over dark pixels, black over light ones.
                to[k] = static_cast<uint8_t>(target.contrast_pixel(to[k]));
            } else {
                to[k] = from[k];
            }
        }
    }
    if (contrast) {
        const int white = std::clamp(zbm_col::white_pixel(), 0, 255), black = std::clamp(zbm_col::black_pixel(), 0, 255);
        target.r[white] = target.g[white] = target.b[white] = 255;
        target.r[black] = target.g[black] = target.b[black] = 0;
        target.create_default_colormap();
    } else {
        // Without a display the target takes the source's colours.
        std::array<int, 256> counts{};
        color_statistics(counts.data());
        // Pixels were copied as map indices, so the target needs the source's colour at each index
        // used. Older target pixels with the same index change colour too.
        for (int i = 0; i < 256; ++i)
            if (counts[static_cast<std::size_t>(i)] > 0 && i != bg) {
                target.r[i] = r[i];
                target.g[i] = g[i];
                target.b[i] = b[i];
            }
    }
    return true;
}

zor_boolean Zor_bitmap::draw_line_pixels(int x1, int y1, int x2, int y2, int colour)
{
    if (!valid() || depth != 8)
        return false;
    // Bresenham: every pixel of the line, clipped by draw_point.
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    // dx is positive or zero and dy negative or zero, so one error term serves all directions; the
    // signs of the steps are kept here.
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    // dx - dy is the sum of both distances, an upper bound for the steps, so the loop ends even if
    // the end point were missed.
    for (int64_t guard = 0; guard <= int64_t{dx} - dy; ++guard) {
        draw_point(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            break;
        // Both tests must use the same e2, taken before err changes, so that one pass can step
        // diagonally. From (0,0) to (3,1) the points are (0,0), (1,0), (2,1) and (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    return true;
}

zor_boolean Zor_bitmap::draw_hatch(int step, int colour)
{
    if (!valid() || depth != 8)
        return false;
    if (colour == -1)
        colour = 1;
    // Each s gives one line starting on the top edge and one starting on the left edge; at s = 0
    // both are the main diagonal. A step of 0 or less draws nothing, and testing it here also
    // prevents an endless loop.
    for (int s = 0; step > 0 && s < h; s += step) {
        draw_line_pixels(s, 0, w, h - s, colour);
        draw_line_pixels(0, s, w - s, h, colour);
    }
    return true;
}

// Returns a new bitmap that the caller must delete, or null on failure. The rectangle is clipped
// to the picture first, and scale then applies to the clipped size.
Zor_bitmap* Zor_bitmap::get_sub_image(int x, int y, int sw, int sh, double scale, zor_boolean clean) const
{
    if (!valid() || depth != 8) {
        mes_print("ERROR: Zor_bitmap::get_sub_image - original bitmap is not valid.\n");
        return nullptr;
    }
    // A rectangle may start at the last column or row: it is one pixel wide
    // there, not refused.
    if (x >= w || y >= h || sw <= 0 || sh <= 0 || !(scale > 0) || !std::isfinite(scale)) {
        mes_printf("ERROR: Zor_bitmap::get_sub_image - wrong clip rectangle: x:%d y:%d w:%d h:%d  scale:%lf  size of "
                   "source bitmap: %d %d .\n",
                   x, y, sw, sh, scale, w, h);
        return nullptr;
    }
    // A negative start moves to 0 without shortening the size: x = -5 with sw = 20 yields columns
    // 0 to 19. At the far edge the size shrinks instead: w = 100, x = 90 and sw = 30 leave 10
    // columns.
    x = std::max(0, x);
    y = std::max(0, y);
    sw = std::min(sw, w - x);
    sh = std::min(sh, h - y);
    Zor_bitmap* part = nullptr;
    if (x == 0 && y == 0 && sw == w && sh == h) {
        part = new Zor_bitmap(*this);
    } else {
        part = new Zor_bitmap();
        part->w = sw;
        part->h = sh;
        part->depth = 8;
        part->pic.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
        for (int row = 0; row < sh; ++row)
            std::memcpy(part->pic.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(sw),
                        pic.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x),
                        static_cast<std::size_t>(sw));
        part->copy_colormap(r, g, b);
        if (clean)
            part->clean_colormap();
    }
    // Tiny scales still give at least one pixel per side: 10 pixels at 0.01 would round to 0 and
    // become 1.
    const int tw = std::max(1, zor_round_to_int(scale * sw)), th = std::max(1, zor_round_to_int(scale * sh));
    if ((tw != sw || th != sh) && !part->resize(tw, th)) {
        delete part;
        return nullptr;
    }
    return part;
}

// Fills the whole bitmap with the rectangle between two corners, where corner2 must lie right of
// and below corner1. Both corners are changed in place: first clamped to the picture, then set to
// the rectangle really used.
zor_boolean Zor_bitmap::zoom_in(int* corner1, int* corner2)
{
    if (!valid() || depth != 8 || !corner1 || !corner2)
        return false;
    for (int* corner : {corner1, corner2}) {
        corner[0] = std::clamp(corner[0], 0, w - 1);
        corner[1] = std::clamp(corner[1], 0, h - 1);
    }
    int x = corner1[0], y = corner1[1];
    int dx = corner2[0] - x, dy = corner2[1] - y;
    if (dx <= 0 || dy <= 0)
        return false;
    // t is the height that dx needs to match the bitmap's proportions, and the shorter side grows
    // to fit. In a 400 x 200 bitmap a 100 x 20 selection becomes 100 x 50, and 100 x 80 becomes
    // 160 x 80, unless the edge stops it.
    const int t = zor_round_to_int(static_cast<double>(h) * dx / w);
    if (t >= dy) {
        dy = std::min(y + t, h - 1) - y;
    } else {
        dx = std::min(x + zor_round_to_int(static_cast<double>(w) * dy / h), w - 1) - x;
    }
    if (dx <= 0 || dy <= 0)
        return false;
    std::unique_ptr<Zor_bitmap> part(get_sub_image(x, y, dx, dy, 1, true));
    bool done = false;
    // The part is resized before it replaces this bitmap, so a failed resize leaves the picture as
    // it was.
    if (part && part->resize(w, h)) {
        set(*part, true);
        done = true;
    }
    corner1[0] = x;
    corner1[1] = y;
    corner2[0] = x + dx;
    corner2[1] = y + dy;
    return done;
}

zor_boolean Zor_bitmap::pan(int dx, int dy)
{
    if (!valid() || depth != 8)
        return false;
    if (dx == 0 && dy == 0)
        return true;
    // Widening before taking the absolute value keeps the smallest int from overflowing.
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax < w && ay < h) {
        // The part that stays visible is copied out before the bitmap is cleared. With w = 100, dx
        // = 30 moves columns 0 to 69 to 30 to 99, and dx = -30 moves columns 30 to 99 to 0 to 69.
        std::unique_ptr<Zor_bitmap> part(get_sub_image(dx < 0 ? static_cast<int>(ax) : 0, dy < 0 ? static_cast<int>(ay) : 0,
                                                       w - static_cast<int>(ax), h - static_cast<int>(ay), 1, true));
        if (!part) {
            mes_print("ERROR: Zor_bitmap::pan - failed to extract sub image.\n");
            return false;
        }
        clear(-1);
        part->draw(*this, dx > 0 ? dx : 0, dy > 0 ? dy : 0, -1, -1, false, false);
        return true;
    }
    // The shift is at least as large as the picture in one direction, so just background remains.
    clear(-1);
    return true;
}

// Changes the canvas size without scaling. The picture stays in the upper left corner; new space
// gets the background colour, and what lies beyond a smaller size is cut off.
zor_boolean Zor_bitmap::extend(int new_w, int new_h)
{
    if (!valid() || depth != 8 || new_w <= 0 || new_h <= 0) {
        mes_print("ERROR: Zor_bitmap::extend - bitmap or specified size is invalid.\n");
        return false;
    }
    if (new_w == w && new_h == h)
        return true;
    if (new_w >= w && new_h >= h) {
        Zor_bitmap bigger(new_w, new_h, 8, get_background_color(), nullptr);
        if (!bigger.valid())
            return false;
        bigger.copy_colormap(r, g, b);
        draw(bigger, 0, 0, -1, -1, false, false);
        set(bigger, true);
        uneval_background_color();
        return true;
    }
    if (new_w <= w && new_h <= h) {
        std::unique_ptr<Zor_bitmap> part(get_sub_image(0, 0, new_w, new_h, 1, true));
        if (!part)
            return false;
        set(*part, true);
        uneval_background_color();
        return true;
    }
    // One side grows while the other shrinks, so the shrinking side goes first and each call then
    // handles one simple case. From 100 x 50 to 60 x 80 the steps are 60 x 50 and 60 x 80. If the
    // second step fails, the first has already taken effect.
    if (new_w < w)
        return extend(new_w, h) && extend(new_w, new_h);
    return extend(w, new_h) && extend(new_w, new_h);
}
