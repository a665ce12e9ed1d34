#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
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
    const std::vector<uint8_t> source = pic;
    const int fill = init_background_color();
    std::fill(pic.begin(), pic.end(), static_cast<uint8_t>(fill));
    const double s = std::sin(angle), c = std::cos(angle);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double tx = cx + c * (x - cx) + s * (y - cy);
            const double ty = cy - s * (x - cx) + c * (y - cy);
            const uint8_t value = source[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            draw_point(zor_round_to_int(tx), zor_round_to_int(ty), value);
            if (!right_angle && std::fabs(tx) < 1e9 && std::fabs(ty) < 1e9)
                draw_point(static_cast<int>(tx), static_cast<int>(ty), value);
        }
    return true;
}

zor_boolean Zor_bitmap::clear(int colour)
{
    if (!valid() || depth != 8)
        return false;
    const int value = colour == -1 ? get_background_color() : colour;
    std::fill(pic.begin(), pic.end(), static_cast<uint8_t>(value));
    return true;
}

zor_boolean Zor_bitmap::draw(const Zor_bitmap& part, int x, int y)
{
    if (!valid() || !part.valid() || depth != 8 || part.depth != 8)
        return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = static_cast<int>(std::min<int64_t>(w, int64_t{x} + part.w));
    const int y1 = static_cast<int>(std::min<int64_t>(h, int64_t{y} + part.h));
    for (int row = y0; row < y1; ++row)
        std::memcpy(pic.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0),
                    part.pic.data() + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(part.w) +
                        static_cast<std::size_t>(x0 - x),
                    static_cast<std::size_t>(std::max(0, x1 - x0)));
    return true;
}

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
    const int tw = std::max(1, zor_round_to_int(scale * sw)), th = std::max(1, zor_round_to_int(scale * sh));
    if ((tw != sw || th != sh) && !part->resize(tw, th)) {
        delete part;
        return nullptr;
    }
    return part;
}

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
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax < w && ay < h) {
        std::unique_ptr<Zor_bitmap> part(get_sub_image(dx < 0 ? static_cast<int>(ax) : 0, dy < 0 ? static_cast<int>(ay) : 0,
                                                       w - static_cast<int>(ax), h - static_cast<int>(ay), 1, true));
        if (!part) {
            mes_print("ERROR: Zor_bitmap::pan - failed to extract sub image.\n");
            return false;
        }
        clear(-1);
        draw(*part, dx > 0 ? dx : 0, dy > 0 ? dy : 0);
        return true;
    }
    clear(-1);
    return true;
}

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
        bigger.draw(*this, 0, 0);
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
    if (new_w < w)
        return extend(new_w, h) && extend(new_w, new_h);
    return extend(w, new_h) && extend(new_w, new_h);
}
