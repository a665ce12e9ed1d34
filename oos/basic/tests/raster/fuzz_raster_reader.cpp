// libFuzzer target of one image reader (chosen when it is built): every
// input is read as a file of that form; what was read must be a consistent
// image, which is then written again in the same form.

#include "raster/zor_bitmap.h"

#include "runtime/fut.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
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
#else
    const bool read = image.read_record_memory(data, size);
#endif
    // A reader that answers true hands out a whole image or none at all.
    if (read && !image.pic.empty() && static_cast<int64_t>(image.pic.size()) != image.get_data_size())
        std::abort();
    return 0;
}
