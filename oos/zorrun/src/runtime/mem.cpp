#include "runtime/mem.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/zor_out_of_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Every block starts with this header; the caller's bytes follow it. The
// magic word tells a live block from a free one and from a damaged header.
namespace {

struct alignas(16) Head {
    std::uint64_t size;       // bytes asked for
    std::uint32_t magic;
    std::uint32_t size_class; // 0: a block of the system heap
};
static_assert(sizeof(Head) == 16);

constexpr std::uint32_t live_magic = 0x5a4d454du; // "ZMEM"
constexpr std::uint32_t free_magic = 0x5a465245u; // "ZFRE"
constexpr std::size_t granule = 16;
constexpr std::size_t small_limit = 8000;
constexpr std::size_t class_count = (small_limit + granule - 1) / granule + 1;
constexpr std::size_t arena_size = 256 * 1024;

// Free blocks of each size class, linked through their first word.
void* free_lists[class_count] = {};
// The arena the small blocks are cut from; arenas are linked through their
// first word and live as long as the process.
char* arena = nullptr;
std::size_t arena_used = arena_size;
void* arenas = nullptr;
int debug_mode = 0;

#if defined(ZOR_SANITIZE)
constexpr bool pooled = false; // every block of its own, so misuse is seen
#else
constexpr bool pooled = true;
#endif

void* user_of(Head* head) { return head + 1; }
Head* head_of(void* block) { return static_cast<Head*>(block) - 1; }

Head* carve(std::size_t size_class)
{
    const std::size_t bytes = sizeof(Head) + size_class * granule;
    if (arena_used + bytes > arena_size) {
        char* fresh = static_cast<char*>(std::malloc(arena_size));
        if (!fresh)
            return nullptr;
        *reinterpret_cast<void**>(fresh) = arenas;
        arenas = fresh;
        arena = fresh;
        arena_used = granule; // the link word
    }
    Head* head = reinterpret_cast<Head*>(arena + arena_used);
    arena_used += bytes;
    return head;
}

// A block, or null when the system has no memory.
void* try_alloc(std::size_t size)
{
    Head* head = nullptr;
    std::size_t size_class = 0;
    if (pooled && size <= small_limit) {
        size_class = size == 0 ? 1 : (size + granule - 1) / granule;
        if (void* block = free_lists[size_class]) {
            Head* candidate = head_of(block);
            if (candidate->magic == free_magic && candidate->size_class == size_class) {
                free_lists[size_class] = *static_cast<void**>(block);
                head = candidate;
            } else {
                fau_severe_error("memory size flag overwritten in mem_alloc");
                free_lists[size_class] = nullptr; // the list cannot be trusted any more
            }
        }
        if (!head)
            head = carve(size_class);
    } else {
        if (size > SIZE_MAX - sizeof(Head))
            return nullptr;
        head = static_cast<Head*>(std::malloc(sizeof(Head) + size));
    }
    if (!head)
        return nullptr;
    head->size = size;
    head->magic = live_magic;
    head->size_class = static_cast<std::uint32_t>(size_class);
    if (debug_mode)
        std::memset(user_of(head), 0xcd, size);
    return user_of(head);
}

// True when the block's header is sound; reports it otherwise.
bool check(void* block)
{
    if (head_of(block)->magic == live_magic)
        return true;
    fau_severe_error("memory size flag overwritten in mem_free");
    return false;
}

void release(void* block)
{
    Head* head = head_of(block);
    if (debug_mode)
        std::memset(block, 0xdd, head->size);
    if (head->size_class == 0) {
        head->magic = 0;
        std::free(head);
        return;
    }
    head->magic = free_magic;
    *static_cast<void**>(block) = free_lists[head->size_class];
    free_lists[head->size_class] = block;
}

} // namespace

void* mem_alloc(std::size_t size)
{
    zor_install_new_handler(); // the runtime's first allocation is a good moment
    void* block = try_alloc(size);
    if (!block)
        zor_out_of_memory("mem_alloc");
    return block;
}

void mem_free(void* block)
{
    if (!block || fut_exit)
        return;
    if (check(block))
        release(block);
}

void* mem_calloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    void* block = try_alloc(count * size);
    if (block)
        std::memset(block, 0, count * size);
    return block;
}

void* mem_realloc(void* block, std::size_t size)
{
    if (!block)
        return try_alloc(size);
    if (!check(block))
        return nullptr;
    Head* head = head_of(block);
    if (head->size_class == 0 && (!pooled || size > small_limit)) {
        if (size > SIZE_MAX - sizeof(Head))
            return nullptr;
        Head* grown = static_cast<Head*>(std::realloc(head, sizeof(Head) + size));
        if (!grown)
            return nullptr;
        grown->size = size;
        return user_of(grown);
    }
    void* fresh = try_alloc(size);
    if (!fresh)
        return nullptr;
    std::memcpy(fresh, block, head->size < size ? head->size : size);
    release(block);
    return fresh;
}

int mem_debug(int on)
{
    int previous = debug_mode;
    debug_mode = on;
    return previous;
}

zor_boolean mem_is_debugging() { return false; }
