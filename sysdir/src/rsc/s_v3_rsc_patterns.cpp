/*
 * Builds seven fixed 16 by 16 one-bit fill patterns and hands out a pointer to one of them by
 * number.
 */
#include "v3_rsc/v3_rsc_file.h"

#include "v3_base/v3_versions.h"

#include <array>
#include <initializer_list>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

using Pattern = std::array<uint8_t, 32>;

// A row takes two bytes and the low bit has the lowest x, so row 4, x 12 sets bit 4 of byte 9.
void set(Pattern& p, std::initializer_list<int> rows, std::initializer_list<int> xs)
{
    for (int row : rows)
        for (int x : xs)
            p[static_cast<std::size_t>(2 * row + x / 8)] |= static_cast<uint8_t>(1u << (x % 8));
}

std::array<Pattern, 7> make_patterns()
{
    std::array<Pattern, 7> p{};
    const auto even = {0, 2, 4, 6, 8, 10, 12, 14};
    const auto odd = {1, 3, 5, 7, 9, 11, 13, 15};
    set(p[0], {0, 4, 8, 12}, {0, 4, 8, 12});
    set(p[1], {0, 4, 8, 12}, {0, 3, 6, 9, 12, 15});
    set(p[2], {0, 4, 8, 12}, {0});
    set(p[2], {1, 5, 9, 13}, {4, 8, 12});
    set(p[3], even, even);
    set(p[4], even, {0});
    set(p[4], odd, {2, 4, 6, 8, 10, 12, 14});
    // Shadows: a half-tone that is dense enough to read as a shadow.
    set(p[6], even, even);
    set(p[6], odd, odd);
    return p;
}

} // namespace

// The table is built on the first call and lives until exit, so the caller must not free it. A
// decoded frame can hold 7, which gives null.
const uint8_t* rsc_pattern_bits(int pattern)
{
    static const std::array<Pattern, 7> patterns = make_patterns();
    if (pattern < 0 || pattern > 6)
        return nullptr;
    return patterns[static_cast<std::size_t>(pattern)].data();
}
