// libFuzzer target of one image reader (chosen when it is built): every
// input is read as a file of that form; what was read must be a consistent
// image, which is then written again in the same form.

#include "raster/zor_bitmap.h"

#include "runtime/fut.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
    // Small images keep the runs fast; the limit's own check stays under test.
    zbm_set_image_memory_limit(uint64_t{64} << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Zor_bitmap image;
    std::vector<uint8_t> again;
#if defined(RST_FUZZ_READER_bmp)
    const bool read = image.read_bmp_memory(data, size, "fuzz");
    if (read && image.valid())
        image.encode_bmp(&again);
#elif defined(RST_FUZZ_READER_gif)
    const bool read = image.read_gif_memory(data, size, "fuzz");
    if (read && image.valid())
        image.encode_gif(&again);
#elif defined(RST_FUZZ_READER_tif)
    const bool read = image.read_tif_memory(data, size);
    if (read && image.valid())
        image.encode_tif(5, &again);
#elif defined(RST_FUZZ_READER_xbm)
    const bool read = image.read_xbm_memory(reinterpret_cast<const char*>(data), size);
#elif defined(RST_FUZZ_READER_rows)
    // Row strings, one a line; the first byte gives the width (0: none).
    std::vector<std::string> rows;
    const int width = size > 0 ? data[0] : 0;
    std::string row;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row.push_back(static_cast<char>(data[i]));
        }
    }
    rows.push_back(row);
    std::vector<uint8_t> bits;
    int w = 0;
    const bool read = zbm_read_row_strings(rows, width == 0 ? -1 : width, &w, &bits) &&
                      image.set(w, static_cast<int>(rows.size()), 1, 0, bits.data());
    if (read) {
        // What was read is written in the notation the width selects and
        // must read back the same.
        for (bool chars : {true, false}) {
            std::vector<uint8_t> again_bits;
            int again_w = 0;
            if (!zbm_read_row_strings(zbm_write_row_strings(w, image.h, bits.data(), chars), w, &again_w, &again_bits) ||
                again_bits != bits)
                std::abort();
        }
    }
#else
    const bool read = image.read_record_memory(data, size);
#endif
    // A reader that answers true hands out a whole image or none at all.
    if (read && !image.pic.empty() && static_cast<int64_t>(image.pic.size()) != image.get_data_size())
        std::abort();
    return 0;
}
