#include "ops/record_cache.h"

#include "gdglib/gdg_memory.h"

#include <array>
#include <new>

namespace {

// Set when this thread's lists are gone.
thread_local bool lists_gone = false;

struct FreedBlocks {
    std::array<std::vector<void*>, gdg_record_cache::kinds> lists;
    // Room for every block a list keeps, so that handing one back never
    // allocates (the pages are touched only as the list fills).
    FreedBlocks()
    {
        for (auto& l : lists)
            l.reserve(gdg_record_cache::kept_blocks);
    }
    ~FreedBlocks()
    {
        lists_gone = true;
        gdg_record_cache::thread_lists = nullptr;
        for (auto& l : lists)
            for (void* p : l)
                gdg_free(p);
    }
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;
};

} // namespace

namespace gdg_record_cache {

std::vector<void*>* make_lists() noexcept
{
    if (lists_gone)
        return nullptr;
    try {
        thread_local FreedBlocks blocks;
        thread_lists = blocks.lists.data();
        return thread_lists;
    } catch (const std::bad_alloc&) {
        // No lists: every record goes to the allocator.
        return nullptr;
    }
}

void* allocate(std::size_t size) { return gdg_calloc(1, size); }
void release(void* record) { gdg_free(record); }

} // namespace gdg_record_cache
