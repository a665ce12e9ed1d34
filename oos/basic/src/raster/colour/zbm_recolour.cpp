#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace {

struct Rgb {
    int r, g, b;
};

// The inverse of a colour: greys (components within 2 of each other, the
// display's 16-bit test of 500) get the inverted lightness, other colours
// the complementary hue at the same lightness and saturation.
Rgb inverse_colour(Rgb c)
{
    if (std::abs(c.r - c.g) < 2 && std::abs(c.r - c.b) < 2)
        return {255 - c.r, 255 - c.g, 255 - c.b};
    const int sum = std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b});
    return {sum - c.r, sum - c.g, sum - c.b};
}

Rgb grey_colour(Rgb c)
{
    const int v = zbm_col::grey_value(c.r, c.g, c.b);
    return {v, v, v};
}

// Without a display the colour table is the image's own map. New colours
// go to entries that neither the pixels nor an earlier new colour use; a
// full map gives the nearest entry.
class Map_allocator {
public:
    Map_allocator(Zor_bitmap& image, const std::array<int, 256>& counts) : image_(image)
    {
        for (int i = 0; i < 256; ++i)
            taken_[static_cast<std::size_t>(i)] = counts[static_cast<std::size_t>(i)] > 0;
    }

    int pixel_of(Rgb c)
    {
        for (int i = 0; i < 256; ++i)
            if (taken_[static_cast<std::size_t>(i)] && zbm_col::same_color(image_.r[i], image_.g[i], image_.b[i], c.r, c.g, c.b))
                return i;
        for (int i = 0; i < 256; ++i) {
            if (!taken_[static_cast<std::size_t>(i)]) {
                taken_[static_cast<std::size_t>(i)] = true;
                image_.r[i] = static_cast<uint8_t>(c.r);
                image_.g[i] = static_cast<uint8_t>(c.g);
                image_.b[i] = static_cast<uint8_t>(c.b);
                return i;
            }
        }
        int best = 0;
        long best_distance = -1;
        for (int i = 0; i < 256; ++i) {
            const long dr = image_.r[i] - c.r, dg = image_.g[i] - c.g, db = image_.b[i] - c.b;
            const long d = dr * dr + dg * dg + db * db;
            if (best_distance < 0 || d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
        return best;
    }

private:
    Zor_bitmap& image_;
    std::array<bool, 256> taken_{};
};

// The new value of an index: the display's pixel for the recoloured colour
// where the display's colour table keeps the colours (the index taken as a
// pixel), else an entry of the image's own map.
zor_boolean recolour(Zor_bitmap& image, zor_boolean keep_background, const std::function<Rgb(Rgb)>& colour_of,
                     int (Zbm_display_interface::*display_pixel)(int))
{
    if (!image.valid() || image.depth != 8)
        return false;
    const int background = keep_background ? image.get_background_color() : -1;
    std::array<int, 256> counts{};
    image.color_statistics(counts.data());
    // All new values are found before any entry or pixel changes, so each
    // colour is judged by its old entry.
    std::array<Rgb, 256> wanted{};
    for (int i = 0; i < 256; ++i)
        wanted[static_cast<std::size_t>(i)] = colour_of({image.r[i], image.g[i], image.b[i]});
    Map_allocator allocator(image, counts);
    std::array<int, 256> new_value{};
    new_value.fill(-1);
    for (int i = 0; i < 256; ++i) {
        if (counts[static_cast<std::size_t>(i)] == 0 || i == background)
            continue;
        const int pixel = (zbm_display().*display_pixel)(i);
        new_value[static_cast<std::size_t>(i)] = pixel >= 0 ? pixel : allocator.pixel_of(wanted[static_cast<std::size_t>(i)]);
    }
    for (uint8_t& p : image.pic)
        if (new_value[p] >= 0)
            p = static_cast<uint8_t>(new_value[p]);
    for (const int v : new_value)
        if (v >= 0)
            image.add_color(v);
    return true;
}

}  // namespace

zor_boolean Zor_bitmap::invert(zor_boolean keep_background)
{
    return recolour(*this, keep_background, inverse_colour, &Zbm_display_interface::inverse_pixel);
}

zor_boolean Zor_bitmap::set_greyscale(zor_boolean keep_background)
{
    return recolour(*this, keep_background, grey_colour, &Zbm_display_interface::grey_pixel);
}

zor_boolean Zor_bitmap::change_color(int red, int green, int blue, int new_red, int new_green, int new_blue, int* pixel)
{
    if (red == new_red && green == new_green && blue == new_blue)
        return true;
    for (const int c : {red, green, blue, new_red, new_green, new_blue})
        if (c < 0 || c > 255)
            return false;
    if (!valid() || depth != 8)
        return false;
    // Where the display's colour table keeps the colours, its pixel for the
    // old colour is replaced too, and it gives the new colour's pixel.
    std::vector<int> indices;
    const int old_pixel = zbm_display().pixel_of_rgb(red, green, blue);
    if (old_pixel >= 0)
        indices.push_back(old_pixel);
    for (int i = 0; i < 256; ++i)
        if (r[i] == red && g[i] == green && b[i] == blue && i != old_pixel)
            indices.push_back(i);
    std::array<int, 256> counts{};
    color_statistics(counts.data());
    // The entries being replaced are free for the new colour once their
    // pixels have moved, but not before.
    Map_allocator allocator(*this, counts);
    int new_pixel = zbm_display().pixel_of_rgb(new_red, new_green, new_blue);
    if (new_pixel < 0)
        new_pixel = allocator.pixel_of({new_red, new_green, new_blue});
    if (pixel)
        *pixel = new_pixel;
    bool ok = true;
    for (const int index : indices)
        ok = change_color(index, new_pixel) && ok;
    return ok;
}

zor_boolean Zor_bitmap::set_contour_color(int pixel)
{
    if (!valid() || depth != 8 || pixel < -1 || pixel > 255)
        return false;
    if (pixel == -1)
        pixel = zbm_col::black_pixel();
    clean_colormap();
    std::array<int, 256> counts{};
    color_statistics(counts.data());
    for (int i = 0; i < 256; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0 && r[i] == 0 && g[i] == 0 && b[i] == 0) {
            if (i != pixel)
                change_color(i, pixel);
            break;
        }
    return valid();
}

void print_colormap(int n, const char* title, const uint8_t* r, const uint8_t* g, const uint8_t* b)
{
    mes_printf("\nprint_colormap %s\n", title ? title : "");
    if (!r || !g || !b)
        return;
    for (int i = 0; i < std::min(n, 256); ++i)
        mes_printf("[%3d]  (%3d,%3d,%3d)\n", i, r[i], g[i], b[i]);
}
