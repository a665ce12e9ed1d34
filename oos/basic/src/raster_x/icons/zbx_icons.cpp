#include "raster_x/zbx_icons.h"

#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"

#include "runtime/mes_print.h"

std::vector<uint8_t> zbm_icon_from_bitmap(const char* filename)
{
    Zor_bitmap image;
    if (filename == nullptr || *filename == 0 || !image.read_bitmap_file(filename) || !image.valid()) {
        mes_print("ERROR: zor_icon_from_bitmap - failure in Zor_bitmap::read_bitmap_file.\n");
        return {};
    }
    const int w = ima_props.get_icon_width(), h = ima_props.get_icon_height();
    if ((image.depth != 8 && !image.change_depth(8)) || !image.make_quadratic() || !image.dither() ||
        w <= 0 || h <= 0 || !image.resize(w, h))
        return {};
    // Foreground is whatever the map does not show as white, so that the
    // mask does not depend on which index the display uses for white.
    std::vector<uint8_t> mask(image.pic.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const uint8_t p = image.pic[i];
        mask[i] = image.r[p] == 255 && image.g[p] == 255 && image.b[p] == 255 ? 0 : 1;
    }
    return mask;
}

zor_boolean zbm_read_icon_bitmap(Zor_bitmap& image, int applic_index, int bitmap_index)
{
    Zor_icon* icon = Zor_icon_cache::get_icon(applic_index, bitmap_index, nullptr);
    if (icon == nullptr || !icon->bitmap || !icon->bitmap->valid())
        return false;
    image.set(*icon->bitmap, true);
    return image.valid();
}
