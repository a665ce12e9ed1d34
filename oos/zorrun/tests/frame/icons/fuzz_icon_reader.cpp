// libFuzzer target of the icon readers: every input is read as a cache
// file and as an icon record of a model. What was read must be a
// consistent cache: slots within the capacity, a readable first icon.

#include "frame/ima_icon_cache.h"

#include "runtime/fut.h"
#include "runtime/mif_buffer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    fut_batch = true;
    Zor_icon_cache::init_session_headless(24, 24, true);
    ima_create_user_icon_bitmap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = ::memfd_create("icons", 0);
    if (fd < 0)
        return 0;
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    {
        Zor_icon_cache cache;
        if (cache.read_from_file(path.c_str(), false, true, false)) {
            if (cache.last_index > cache.capacity())
                __builtin_trap();
            if (cache.last_index > 0)
                cache.get_icon(1);
        }
    }
    ::close(fd);

    std::vector<char> bytes(data, data + size);
    Zor_mif_buffer_class buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    int16_t applic = 0, index = 0;
    Zor_icon_cache::read_icon_from_file(&buffer, &applic, &index, false);
    return 0;
}
