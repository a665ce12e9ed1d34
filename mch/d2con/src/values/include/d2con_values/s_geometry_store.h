#pragma once

// The geometry records of built curves in a few large blocks: a curve built
// from a contour's or a plane's elements borrows its objects' records from
// here instead of owning one allocation for each. The records stay where
// they are until the store is cleared or destroyed; a store moves, it is
// never copied.

#include "gdglib/gdg_records.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class D2con_geometry_store {
public:
    D2con_geometry_store() = default;
    D2con_geometry_store(const D2con_geometry_store&) = delete;
    D2con_geometry_store& operator=(const D2con_geometry_store&) = delete;
    // The other store is left empty.
    D2con_geometry_store(D2con_geometry_store&& other) noexcept { *this = std::move(other); }
    D2con_geometry_store& operator=(D2con_geometry_store&& other) noexcept;

    // A copy of the record, field by field as the library copies one.
    GDGLine* add(const GDGLine& line);
    GDGArc* add(const GDGArc& arc);
    GDGElliptic* add(const GDGElliptic& ellipse);
    // Room for at least `bytes` of records more in one block (a hint: a
    // curve of n elements asks for n lines).
    void reserve(std::size_t bytes)
    {
        if (capacity_ - used_ < bytes)
            grow(bytes);
    }
    void clear();
    bool empty() const { return blocks_.empty(); }

private:
    static constexpr std::size_t alignment = alignof(double);
    void* allocate(std::size_t size)
    {
        size = (size + alignment - 1) / alignment * alignment;
        if (capacity_ - used_ < size)
            grow(size);
        void* at = blocks_.back().get() + used_;
        used_ += size;
        return at;
    }
    // A new block to fill, for at least `size` bytes.
    void grow(std::size_t size);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};
