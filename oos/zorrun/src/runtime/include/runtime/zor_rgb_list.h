#pragma once
// The numbered colours of the process (at least the 64 defaults). Kept in
// the runtime, below the frame, so that the plot drivers, which need no
// display, read the same list as the display's colour tables.
//
// Invariants: numbers 0 .. nr_rgb_values - 1 hold a colour word each (red,
// green and blue in the low three bytes); a number is added only at the end
// and only while a display's colour tables exist to give it a pixel.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>

inline constexpr int c_max_colors = 256;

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
// Counts the changes of what a colour word shows as: the numbered colours,
// the colour tables (made, freed, their entries and cells) and the
// true-colour pixels. A pixel found for a word holds while it stays.
std::uint64_t zor_color_changes();
void zor_note_color_change();

// Words of channel values.
inline std::uint32_t col_word(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r & 0xff) << 16) | (static_cast<std::uint32_t>(g & 0xff) << 8) |
           static_cast<std::uint32_t>(b & 0xff);
}
inline int col_red(std::uint32_t w) { return static_cast<int>((w >> 16) & 0xff); }
inline int col_green(std::uint32_t w) { return static_cast<int>((w >> 8) & 0xff); }
inline int col_blue(std::uint32_t w) { return static_cast<int>(w & 0xff); }

// The list itself, for the display's colour tables, which set the hiding
// colours' numbers when they are built with hiding priorities on.
struct Zor_rgb_state {
    std::uint32_t rgb_values[c_max_colors] = {};
    int nr_rgb_values = 0;
    zor_boolean hiding_priorities = false;
};
Zor_rgb_state& zor_rgb_state();

// What the display does with the numbered colours: its colour tables give
// every number a pixel. Without a display (the base) there are no tables,
// and no colour can be set.
class Zor_rgb_display_interface {
public:
    static constexpr const char* interface_name = "rgb display";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Zor_rgb_display_interface() = default;
    // Whether a colour table exists.
    virtual zor_boolean has_tables() { return false; }
    // How many colours the first table's colormap holds (at most c_max_colors).
    virtual int colormap_entries() { return 0; }
    // A new number (the next one) or a changed colour in every table.
    virtual void add_color(int /*number*/, std::uint32_t /*word*/) {}
    virtual void change_color(int /*number*/, std::uint32_t /*word*/) {}
};
Zor_rgb_display_interface& zor_rgb_display();
Zor_rgb_display_interface* zor_install_rgb_display(Zor_rgb_display_interface* display, const char* owner);
