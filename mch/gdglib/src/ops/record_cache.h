#pragma once

// Line, arc and ellipse records taken and handed back through a per-thread
// list of freed blocks of their type. An offset or a rounding makes and
// frees one record an object, tens of thousands at a time; through the
// allocator each freed block went to its quick lists and was merged again
// when the next large block was asked for.
//
// Each block is a block of the allocator (gdg_calloc): one handed back on
// another thread joins that thread's list, and a list ends by freeing its
// blocks. In the sanitizer build every block goes to the allocator.

#include "gdglib/gdg_records.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace gdg_record_cache {

enum Kind { line, arc, elliptic, kinds };

template <typename R>
constexpr Kind kind_of();
template <>
constexpr Kind kind_of<GDGLine>() { return line; }
template <>
constexpr Kind kind_of<GDGArc>() { return arc; }
template <>
constexpr Kind kind_of<GDGElliptic>() { return elliptic; }

// Up to this many blocks a kind stay with a thread (at most about 5 MB for
// the three).
constexpr std::size_t kept_blocks = 16384;

// This thread's lists once it has used them (a plain pointer: no call to
// reach it).
inline thread_local std::vector<void*>* thread_lists = nullptr;
// Makes them at a thread's first use; null once they are gone (the
// thread's end or the program's), after which blocks go to the allocator.
std::vector<void*>* make_lists() noexcept;
inline std::vector<void*>* lists()
{
    std::vector<void*>* l = thread_lists;
    return l ? l : make_lists();
}
void* allocate(std::size_t size);
void release(void* record);

} // namespace gdg_record_cache

// A zero-filled record's block (with `filled` false, a kept block as the
// last record of its type left it, for a caller that sets every field
// itself; a block from the allocator is zero-filled). Never null.
template <typename R, bool filled = true>
inline R* gdg_record_take()
{
#if !defined(ZOR_SANITIZE)
    if (std::vector<void*>* l = gdg_record_cache::lists()) {
        std::vector<void*>& freed = l[gdg_record_cache::kind_of<R>()];
        if (!freed.empty()) {
            void* p = freed.back();
            freed.pop_back();
            return static_cast<R*>(filled ? std::memset(p, 0, sizeof(R)) : p);
        }
    }
#endif
    return static_cast<R*>(gdg_record_cache::allocate(sizeof(R)));
}

// Hands back a record's block from gdg_record_take; null is ignored.
template <typename R>
inline void gdg_record_give_back(void* record)
{
#if !defined(ZOR_SANITIZE)
    if (!record)
        return;
    if (std::vector<void*>* l = gdg_record_cache::lists()) {
        std::vector<void*>& freed = l[gdg_record_cache::kind_of<R>()];
        if (freed.size() < freed.capacity()) {
            freed.push_back(record);
            return;
        }
    }
#endif
    gdg_record_cache::release(record);
}
