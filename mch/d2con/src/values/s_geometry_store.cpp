#include "d2con_values/s_geometry_store.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

// Blocks grow from a small one (a plane of a few sides keeps little) to a
// size whose allocation is rare beside the records it holds.
constexpr std::size_t first_block = 256;
constexpr std::size_t largest_block = std::size_t{1} << 20;

static_assert(std::is_trivially_destructible_v<GDGLine> && std::is_trivially_destructible_v<GDGArc> &&
                  std::is_trivially_destructible_v<GDGElliptic>,
              "records in the store are released with their block");
static_assert(alignof(GDGLine) <= alignof(double) && alignof(GDGArc) <= alignof(double) &&
                  alignof(GDGElliptic) <= alignof(double),
              "the store aligns its records to a double");

}  // namespace

D2con_geometry_store& D2con_geometry_store::operator=(D2con_geometry_store&& other) noexcept
{
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        used_ = std::exchange(other.used_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        other.blocks_.clear();
    }
    return *this;
}

void D2con_geometry_store::grow(std::size_t size)
{
    const std::size_t grown = blocks_.empty() ? first_block : std::min(2 * capacity_, largest_block);
    capacity_ = std::max(grown, size);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity_));
    used_ = 0;
}

GDGLine* D2con_geometry_store::add(const GDGLine& line) { return new (allocate(sizeof(GDGLine))) GDGLine(line); }

GDGArc* D2con_geometry_store::add(const GDGArc& arc) { return new (allocate(sizeof(GDGArc))) GDGArc(arc); }

GDGElliptic* D2con_geometry_store::add(const GDGElliptic& ellipse)
{
    // As the library copies an ellipse: every field as stored.
    auto* copy = new (allocate(sizeof(GDGElliptic))) GDGElliptic();
    copy->copy(ellipse);
    return copy;
}

void D2con_geometry_store::clear()
{
    blocks_.clear();
    used_ = capacity_ = 0;
}
