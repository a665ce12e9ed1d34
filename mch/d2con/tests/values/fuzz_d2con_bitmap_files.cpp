// libFuzzer target of the raster readers with the bitmap record on top:
// every input is read as a raster file (GIF, BMP or TIFF by its first
// bytes, else XBM), reduced to the bitmap's size limit, taken into a
// bitmap record with its options applied, and the record is written, read
// back into a new record and written again: the two writes must agree.

#include "rec_fixture.h"

#include "d2con_values/s_bitmap_draw.h"
#include "d2con_values/v_bitmap_rec.h"

#include "raster/zor_bitmap.h"
#include "runtime/fut.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
    zbm_set_image_memory_limit(uint64_t{64} << 20);
    rec_register();
    return 0;
}

namespace {
bool starts_with(const uint8_t* data, size_t size, const char* magic)
{
    const size_t n = std::strlen(magic);
    return size >= n && std::memcmp(data, magic, n) == 0;
}

bool read_raster(const uint8_t* data, size_t size, Zor_bitmap* image)
{
    if (starts_with(data, size, "GIF"))
        return image->read_gif_memory(data, size, "fuzz");
    if (starts_with(data, size, "BM"))
        return image->read_bmp_memory(data, size, "fuzz");
    if (starts_with(data, size, "II") || starts_with(data, size, "MM"))
        return image->read_tif_memory(data, size, "fuzz");
    return image->read_xbm_memory(reinterpret_cast<const char*>(data), size);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Zor_bitmap image;
    image.max_size = d2con_bitmap_max_size;
    if (!read_raster(data, size, &image) || !image.valid() || !image.resize_if_needed() ||
        (image.depth != 8 && !image.change_depth(8)))
        return 0;
    Rec_world world;
    D2con_bitmap_rec b;
    if (!d2con_image_from_raster(b, image))
        return 0;
    b.options.set_base_image(b.data, b.data_size, b.colormap);
    b.world = &world;
    b.wmm = 100;
    b.apply_options();
    Point frame[5];
    D2con_bitmap_pixels shown;
    const auto same = [](const GDGVector& p, Point* w) {
        *w = {p.x, p.y};
        return true;
    };
    if (d2con_bitmap_frame_to_window(b, same, frame))
        d2con_bitmap_adapt_pixels(b, frame, d2con_image_background_index(b), &shown);
    // The fixture's world reference does not read back.
    b.world = nullptr;
    const Rec_form form{false, false, 0, 2};
    const std::string first = rec_write(&b, form);
    D2con_bitmap_rec back;
    if (!rec_read(&back, first, form) || rec_write(&back, form) != first) {
        std::fprintf(stderr, "fuzz_d2con_bitmap_files: the bitmap record does not read back to its bytes\n");
        std::abort();
    }
    return 0;
}
