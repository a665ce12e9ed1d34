#pragma once

// Storage for what a compiled unit's tree points at (nodes, constants'
// cells, names): items stay where they are made, and the last ones made may
// be given back. A std::deque frees a chunk when its last item goes and
// takes a new one for the next item: a parser that makes and gives back a
// few items every statement did that at every statement whose items met a
// chunk's edge. Here a chunk given back keeps its room until the pile goes.

#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T>
class Kex_pile {
public:
    Kex_pile() = default;
    Kex_pile(const Kex_pile&) = delete;
    Kex_pile& operator=(const Kex_pile&) = delete;
    ~Kex_pile()
    {
        while (size_ > 0)
            pop_back();
        for (T* chunk : chunks_)
            ::operator delete(static_cast<void*>(chunk));
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        const std::size_t chunk = size_ / per_chunk;
        if (chunk == chunks_.size())
            chunks_.push_back(static_cast<T*>(::operator new(per_chunk * sizeof(T))));
        T* item = ::new (static_cast<void*>(chunks_[chunk] + size_ % per_chunk)) T(std::forward<Args>(args)...);
        ++size_;
        return *item;
    }
    T& back() noexcept { return chunks_[(size_ - 1) / per_chunk][(size_ - 1) % per_chunk]; }
    const T& back() const noexcept { return chunks_[(size_ - 1) / per_chunk][(size_ - 1) % per_chunk]; }
    void pop_back() noexcept
    {
        std::destroy_at(&back());
        --size_;
    }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t size() const noexcept { return size_; }

private:
    // About a kilobyte a chunk, a power of two items.
    static constexpr std::size_t per_chunk = sizeof(T) >= 512 ? 1 : std::bit_floor(1024 / sizeof(T));

    std::vector<T*> chunks_;
    std::size_t size_ = 0;
};
