// The numbered colours and the nearest-colour search.
#include "grs/zor_rgb_list.h"

#include <cstdlib>

namespace {
// The list every process starts with, numbers 0-63.
constexpr int32_t default_colors[64] = {
    0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff,
    0xcc3232, 0xa52a2a, 0xc0c0c0, 0xcbc5ff, 0xb43232, 0xbfa6fc, 0x000080, 0xffffff,
    0x31fafa, 0x32ffc8, 0x64fa9b, 0x9bff96, 0x96e06d, 0x63c863, 0x31a550, 0x19af00,
    0x007d00, 0x006e19, 0x195a05, 0x004b19, 0x50554b, 0x5f4b4b, 0x7d5a2e, 0x9c6e2e,
    0x00348d, 0x640afb, 0x960ffb, 0xaf00fb, 0xc80afb, 0xec00f6, 0xfc73fc, 0xfaafe6,
    0xe6b4e1, 0xf0d2d7, 0xf9dce5, 0xf5d2be, 0xf9c896, 0xf0be6e, 0xdcaf7d, 0xbe9664,
    0x960000, 0xc80000, 0xeb3200, 0xfa4b00, 0xff731e, 0xfa8c00, 0xf6b400, 0xfbdc00,
    0xfbfb00, 0xddfb00, 0xb0fa00, 0x46ff00, 0x01fb5a, 0x00fb7e, 0x00fba1, 0x00fbc4,
};
}  // namespace

Zor_rgb_list::Zor_rgb_list()
{
    for (int32_t c : default_colors) rgb_values[nr_rgb_values++] = c;
}

// Compares by the sum of the three channel differences: (250, 10, 0) is 5 + 10 = 15 away from
// 0xff0000. The strict comparison lets the lowest number win a tie. Channels within 0-255 differ
// by at most 765, so the first entry always beats the starting value.
int32_t Zor_rgb_list::find_nearest(int32_t r, int32_t g, int32_t b) const
{
    int32_t best = 100000;
    int32_t found = 0;
    for (int32_t i = 0; i < nr_rgb_values; ++i) {
        const int32_t w = rgb_values[i];
        const int32_t d = std::abs(((w >> 16) & 0xFF) - r) + std::abs(((w >> 8) & 0xFF) - g) +
                          std::abs((w & 0xFF) - b);
        if (d < best) {
            best = d;
            found = i;
            if (d == 0) break;
        }
    }
    return rgb_values[found] & 0xFFFFFF;
}

bool Zor_rgb_list::get_color_by_number(int32_t number, int32_t* word) const
{
    // On failure the caller's word is left untouched.
    if (number < 0 || number >= nr_rgb_values) return false;
    *word = rgb_values[number];
    return true;
}

bool Zor_rgb_list::set_color_by_number(int32_t number, int32_t word)
{
    // A number equal to the count appends one colour; a higher one is refused because it would
    // leave a gap of unset entries.
    if (number < 0 || number >= c_max_colors || number > nr_rgb_values) return false;
    rgb_values[number] = word & 0xFFFFFF;
    if (number == nr_rgb_values) ++nr_rgb_values;
    return true;
}

Zor_rgb_list& zor_rgb_list()
{
    // Built on first use, so static constructors elsewhere can call this in any order.
    static Zor_rgb_list list;
    return list;
}

bool col_get_color_by_number(int32_t number, int32_t* word)
{
    return zor_rgb_list().get_color_by_number(number, word);
}

int32_t zor_color_snap(int32_t word)
{
    const uint32_t u = static_cast<uint32_t>(word);
    // Words from 0x1000000 to 0x1FFFFFF pass through unchanged. A negative word becomes a large
    // unsigned value, so it is snapped by its low 24 bits.
    if (u >= 0x1000000u && u <= 0x1FFFFFFu) return word;
    return zor_rgb_list().find_nearest((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}
