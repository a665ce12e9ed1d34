#pragma once
// The numbered colours of the process (at least the 64 defaults). Kept
// apart from the colour tables so that the plot drivers, which need no
// display, can read the list.

#include "runtime/zor_types.h"

#include <cstdint>

class Zor_rgb_list {
public:
    Zor_rgb_list();
    static int get_nr_rgb_values();
    static std::uint32_t find_nearest(int r, int g, int b);
    static zor_boolean set_color_by_number(int number, std::uint32_t word);
    static zor_boolean get_hiding_priorities();
    static void set_hiding_priorities(zor_boolean on);
    // Back to the 64 defaults, hiding priorities off.
    static void reset_to_defaults();
};
zor_boolean col_get_color_by_number(int number, std::uint32_t* word);
// A colour word as a driver shows it: undefined words (0x1000000 to
// 0x1FFFFFF) stay, the others become the nearest numbered colour.
std::int32_t zor_color_snap(std::int32_t word);
