// The parameter-file lookup on any file: every call returns, a found value
// holds no blank and does not end in a quote.

#include "v3_plot/g2d_plot_run.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::memfd_create("parameters", 0);
    if (fd < 0)
        return 0;
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    for (const char* key : {"DXF_PATH", "IGES_PATH", "IGES_GRAF", "IGES"}) {
        std::string value = "unchanged";
        if (g2d_config_value(path.c_str(), value, key, static_cast<int>(std::string(key).size())) != 1)
            __builtin_trap();
        if (value != "unchanged" &&
            (value.find(' ') != std::string::npos || (!value.empty() && value.back() == '"')))
            __builtin_trap();
    }
    ::close(fd);
    return 0;
}
