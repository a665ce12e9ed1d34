#include "core/zbm_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void zbm_reserve_pages(std::vector<uint8_t>& v, std::size_t n)
{
    if (v.capacity() >= n)
        return;
    v.reserve(n);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (n < (std::size_t{1} << 16))
        return;
    // Only the whole pages inside the storage: the advice works on pages.
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const auto size = static_cast<std::uintptr_t>(page);
    const auto data = reinterpret_cast<std::uintptr_t>(v.data());
    const std::uintptr_t begin = (data + size - 1) / size * size;
    const std::uintptr_t end = (data + n) / size * size;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); // a hint: failure is harmless
#endif
}
