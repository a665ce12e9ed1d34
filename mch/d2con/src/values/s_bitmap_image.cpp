// The image of a bitmap without a display: reading raster files into it,
// handing it to the raster images, and the colour operations of the
// options on its colour map. Pixels are colour indices here; a display
// maps indices to its own pixels when it draws.

#include "d2con_values/v_bitmap_rec.h"

#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {
// The pixel bytes of an image of whole rows, or none.
bool has_rows(const Basic_image& image)
{
    return image.data != nullptr && image.width > 0 && image.height > 0 &&
           static_cast<int64_t>(image.width) * image.height <= image.data_size;
}

// How often each index occurs among the pixels.
std::array<int64_t, basic_colormap_size> pixel_counts(const Basic_image& image)
{
    std::array<int64_t, basic_colormap_size> counts{};
    if (!has_rows(image))
        return counts;
    // Read as unsigned, since a plain char may be signed and would turn indices from 128 on into
    // negative subscripts.
    const auto* p = reinterpret_cast<const unsigned char*>(image.data);
    for (int64_t i = 0, n = int64_t{image.width} * image.height; i < n; ++i)
        ++counts[p[i]];
    return counts;
}

// The weights add up to 1, so the result lies between 0 and 1. White made from 8-bit colours is
// 0xff00 and gives 65280 / 65535, about 0.996.
double lightness_of(const Basic_colormap_entry& e)
{
    return (0.299 * e.red + 0.587 * e.green + 0.114 * e.blue) / 65535.0;
}

// Limits the value before the conversion; without that, 65600 would wrap round to 64 and turn a
// bright component dark.
uint16_t clamp_component(double v)
{
    return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 65535.0)));
}

// A pixel of -1 marks an unused entry, which the colour operations must leave alone. The operation
// gets the entry by reference and changes it in place.
template <class Op>
void each_used_entry(Basic_image& image, Op op)
{
    for (Basic_colormap_entry& e : image.colormap)
        if (e.pixel != -1)
            op(e);
}
}  // namespace

// The image is emptied before anything is read, so a failed read leaves no old pixels or colours
// behind, only the requested filename.
bool d2con_read_raster_file(Basic_image& image, const char* name, int max_size)
{
    image.set_owned_data(nullptr, 0);
    image.data = nullptr;
    image.data_size = 0;
    image.width = image.height = 0;
    image.empty_colormap();
    image.filename = name != nullptr ? name : "";
    if (name == nullptr || *name == '\0')
        return false;
    Zor_bitmap raster;
    // Set before the file is read, so that the limit is known to the reading.
    raster.max_size = max_size;
    bool done = raster.set(name) && raster.valid();
    // d2con_image_from_raster takes colour indices of 8 bits only; other depths are converted
    // first.
    if (done && raster.depth != 8)
        done = raster.change_depth(8);
    if (!done)
        return false;
    const bool taken = d2con_image_from_raster(image, raster);
    image.filename = name;
    return taken;
}

// The checks come before the first change, so a refused raster leaves the image as it was. The
// size must fit the int fields of the image.
bool d2con_image_from_raster(Basic_image& image, const Zor_bitmap& raster)
{
    const int64_t size = int64_t{raster.w} * raster.h;
    if (raster.depth != 8 || raster.w <= 0 || raster.h <= 0 || static_cast<int64_t>(raster.pic.size()) < size ||
        size > INT32_MAX)
        return false;
    // Rows bottom up: the first row of the file is the top of the frame.
    auto* pixels = new char[static_cast<std::size_t>(size)];
    // With three rows, file row 0 goes to image row 2 and row 2 to row 0. d2con_image_to_raster
    // turns them back.
    for (int y = 0; y < raster.h; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(raster.h - 1 - y) * static_cast<std::size_t>(raster.w),
                    raster.pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.w),
                    static_cast<std::size_t>(raster.w));
    image.width = raster.w;
    image.height = raster.h;
    image.format = 2;
    image.depth = 8;
    image.bits_per_pixel = 8;
    image.bitmap_pad = 8;
    // Rows follow each other without padding; the code here finds row y at y times the width and
    // would read shifted rows otherwise.
    image.bytes_per_line = raster.w;
    image.set_owned_data(pixels, static_cast<int>(size));
    image.data_size = static_cast<int>(size);
    image.empty_colormap();
    // Sizes and data must be set by now: pixel_counts looks at them and would answer zeros,
    // leaving the colour map empty.
    const auto counts = pixel_counts(image);
    for (int i = 0; i < basic_colormap_size; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0) {
            // Only indices that occur among the pixels get an entry. The 8-bit value becomes the
            // high byte, so 255 is stored as 0xff00, not 0xffff.
            Basic_colormap_entry& e = image.colormap[i];
            e.pixel = i;
            e.red = static_cast<uint16_t>(raster.r[i] << 8);
            e.green = static_cast<uint16_t>(raster.g[i] << 8);
            e.blue = static_cast<uint16_t>(raster.b[i] << 8);
        }
    image.count_colors();
    image.type = raster.type;
    image.description = raster.description;
    image.xsize = raster.xsize;
    image.ysize = raster.ysize;
    return true;
}

// Fills the raster with an 8-bit copy, rows top down. Only the high bytes of the components are
// kept, and unused entries become black.
bool d2con_image_to_raster(const Basic_image& image, Zor_bitmap* raster)
{
    if (raster == nullptr || !has_rows(image) || !raster->set(image.width, image.height, 8, 0, nullptr))
        return false;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(raster->pic.data() + static_cast<std::size_t>(image.height - 1 - y) *
                                             static_cast<std::size_t>(image.width),
                    image.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    static_cast<std::size_t>(image.width));
    for (int i = 0; i < basic_colormap_size; ++i) {
        const Basic_colormap_entry& e = image.colormap[i];
        raster->r[i] = e.pixel != -1 ? static_cast<uint8_t>(e.red >> 8) : 0;
        raster->g[i] = e.pixel != -1 ? static_cast<uint8_t>(e.green >> 8) : 0;
        raster->b[i] = e.pixel != -1 ? static_cast<uint8_t>(e.blue >> 8) : 0;
    }
    raster->set_type(image.type.content());
    raster->set_description(image.description.content());
    raster->xsize = image.xsize;
    raster->ysize = image.ysize;
    return true;
}

// The mean over pixels, not over colour map entries: 300 black pixels and 100 of 0xff00 white give
// about 0.249. Pixels whose entry is unused are left out; when none remain the answer is 0.5.
double d2con_image_lightness(const Basic_image& image)
{
    const auto counts = pixel_counts(image);
    double sum = 0.0;
    int64_t n = 0;
    for (int i = 0; i < basic_colormap_size; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0 && image.colormap[i].pixel != -1) {
            sum += lightness_of(image.colormap[i]) * static_cast<double>(counts[static_cast<std::size_t>(i)]);
            n += counts[static_cast<std::size_t>(i)];
        }
    return n > 0 ? sum / static_cast<double>(n) : 0.5;
}

// `changes` must point to basic_colormap_size elements; unused ones are skipped, not taken as the
// end. The first match wins and ends the work on that entry, so with A to B and B to C in the
// list, A becomes B and is not carried on to C.
void d2con_image_change_colors(Basic_image& image, const Basic_color_change* changes)
{
    if (changes == nullptr)
        return;
    each_used_entry(image, [&](Basic_colormap_entry& e) {
        for (int i = 0; i < basic_colormap_size; ++i) {
            const Basic_color_change& c = changes[i];
            if (c.old_color.pixel != -1 && image_colors_close(e, c.old_color)) {
                e.red = c.new_color.red;
                e.green = c.new_color.green;
                e.blue = c.new_color.blue;
                return;
            }
        }
    });
}

// Adds one shift to all three components, which moves the lightness by the same amount because the
// weights add up to 1. From 0.5 to a target of 0.6 the shift is 6553.5; a component of 62000 stops
// at 65535, so the target is missed where components are clamped.
void d2con_image_adjust_lightness(Basic_image& image, double target)
{
    const double shift = (target - d2con_image_lightness(image)) * 65535.0;
    // Less than one component step would change nothing worth storing.
    if (std::fabs(shift) < 1.0)
        return;
    each_used_entry(image, [&](Basic_colormap_entry& e) {
        e.red = clamp_component(e.red + shift);
        e.green = clamp_component(e.green + shift);
        e.blue = clamp_component(e.blue + shift);
    });
}

void d2con_image_set_monochrome(Basic_image& image)
{
    int used = 0;
    bool only_black_and_white = true;
    each_used_entry(image, [&](Basic_colormap_entry& e) {
        ++used;
        const bool black = e.red == 0 && e.green == 0 && e.blue == 0;
        const bool white = e.red == 0xff00 && e.green == 0xff00 && e.blue == 0xff00;
        only_black_and_white = only_black_and_white && (black || white);
    });
    // An image of at most two entries, all exact black or 0xff00 white, is finished. The threshold
    // below would give the same values. White as 0xffff is not recognised here and goes on to the
    // threshold, which makes it 0xff00.
    if (used < 3 && only_black_and_white)
        return;
    each_used_entry(image, [](Basic_colormap_entry& e) {
        // Full red (0xff00, 0, 0) has lightness 0.298 and turns black; full green has 0.585 and
        // turns white.
        const uint16_t v = lightness_of(e) >= 0.5 ? 0xff00 : 0;
        e.red = e.green = e.blue = v;
    });
}

// Lightness is scaled back to the component range, so greys keep their value: 0xff00 white stays
// 0xff00, while full red becomes 19519.
void d2con_image_set_grey(Basic_image& image)
{
    each_used_entry(image, [](Basic_colormap_entry& e) {
        e.red = e.green = e.blue = clamp_component(lightness_of(e) * 65535.0);
    });
}

// Applying it twice restores the colours. White 0xff00 becomes 0x00ff, whose high byte is 0 and
// therefore shows as black; black becomes 0xffff.
void d2con_image_set_inverse(Basic_image& image)
{
    each_used_entry(image, [](Basic_colormap_entry& e) {
        e.red = static_cast<uint16_t>(65535 - e.red);
        e.green = static_cast<uint16_t>(65535 - e.green);
        e.blue = static_cast<uint16_t>(65535 - e.blue);
    });
}

// Swaps rows in place from the outside inwards: with five rows 0 and 4, then 1 and 3, while row 2
// stays. The colour map is not involved.
void d2con_image_mirror_rows(Basic_image& image)
{
    if (!has_rows(image))
        return;
    const auto w = static_cast<std::size_t>(image.width);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.data + static_cast<std::size_t>(top) * w, image.data + static_cast<std::size_t>(top + 1) * w,
                         image.data + static_cast<std::size_t>(bottom) * w);
}

// Reverses the bytes within each row; this works because a pixel is exactly one byte.
void d2con_image_mirror_columns(Basic_image& image)
{
    if (!has_rows(image))
        return;
    const auto w = static_cast<std::size_t>(image.width);
    for (int r = 0; r < image.height; ++r)
        std::reverse(image.data + static_cast<std::size_t>(r) * w, image.data + static_cast<std::size_t>(r + 1) * w);
}

// The colour count comes from the used colour map entries, not from the pixels, so entries that
// have become equal still count separately.
Zor_dynstring d2con_bitmap_description(const Basic_image& image)
{
    int used = 0;
    for (const Basic_colormap_entry& e : image.colormap)
        used += e.pixel != -1 ? 1 : 0;
    std::string text = std::string("Bitmap type   : ") + image.type.content() + "\n" +
                       "Description   : " + image.description.content() + "\n" +
                       "Filename      : " + image.filename.content() + "\n" + "Size (pixels) : " +
                       std::to_string(image.width) + " x " + std::to_string(image.height) + "\n" +
                       "Used colors   : " + std::to_string(used) + "\n";
    return Zor_dynstring(text.c_str());
}
