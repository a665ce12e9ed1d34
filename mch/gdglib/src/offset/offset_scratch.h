#pragma once

// A vector that an offset step borrows from its thread for the step's
// duration: its memory stays with the thread between calls, so that the
// large working arrays of one offset are not handed back to the system and
// faulted in again by the next (that cost more than the offset's own work).
// A second borrower of the same slot while the first holds it (a nested
// step) gets a vector of its own. What a borrower leaves larger than
// `kept_bytes` is freed.

#include <cstddef>
#include <vector>

template <typename T, int Slot>
class ScratchVector {
public:
    ScratchVector() : held_(busy_ ? nullptr : &cache_), v_(held_ ? *held_ : own_)
    {
        if (held_)
            busy_ = true;
        v_.clear();
    }
    // With n elements of the given value.
    explicit ScratchVector(std::size_t n, const T& value = T()) : ScratchVector() { v_.assign(n, value); }
    ~ScratchVector()
    {
        if (!held_)
            return;
        v_.clear();
        if (v_.capacity() * sizeof(T) > kept_bytes)
            std::vector<T>().swap(v_);
        busy_ = false;
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return v_; }
    const std::vector<T>& operator*() const { return v_; }
    std::vector<T>* operator->() { return &v_; }
    const std::vector<T>* operator->() const { return &v_; }

private:
    static constexpr std::size_t kept_bytes = std::size_t{16} << 20;
    inline static thread_local std::vector<T> cache_;
    inline static thread_local bool busy_ = false;
    std::vector<T>* held_;
    std::vector<T> own_;
    std::vector<T>& v_;
};
