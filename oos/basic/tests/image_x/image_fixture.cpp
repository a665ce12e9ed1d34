/*
 * Builds image values for the display tests and reads their pixel bytes back. The bytes are copied
 * on the way in and on the way out, so a test's vectors never share storage with an image.
 */
#include "image_fixture.h"

#include <cstring>

std::unique_ptr<Basic_image> make_image(int w, int h, const std::vector<uint8_t>& pixels,
                                        const std::vector<Entry>& entries)
{
    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    image->width = w;
    image->height = h;
    image->bytes_per_line = w;
    auto* bytes = new char[pixels.size()];
    std::memcpy(bytes, pixels.data(), pixels.size());
    image->set_owned_data(bytes, static_cast<int>(pixels.size()));
    // A pixel is used as an index without a check, so it must lie inside the colour map. Two
    // entries for one pixel leave the later one.
    for (const Entry& e : entries) {
        Basic_colormap_entry& c = image->colormap[e.pixel];
        c.pixel = e.pixel;
        c.red = static_cast<uint16_t>(e.red);
        c.green = static_cast<uint16_t>(e.green);
        c.blue = static_cast<uint16_t>(e.blue);
    }
    image->nr_of_colors = static_cast<int>(entries.size());
    return image;
}

std::vector<uint8_t> pixels_of(const Basic_image& image)
{
    if (image.data == nullptr || image.data_size <= 0)
        return {};
    const auto* p = reinterpret_cast<const uint8_t*>(image.data);
    return std::vector<uint8_t>(p, p + image.data_size);
}
