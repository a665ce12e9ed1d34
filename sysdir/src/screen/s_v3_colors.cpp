#include "v3_screen/v3_colors.h"

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_colors", __DATE__, __TIME__);

struct System_color {
    const char* pseudo;
    const char* true_color;
    unsigned planes;
};
constexpr System_color system_colors[v3_system_colors] = {
    {"black", "black", 0x0},
    {"cyan", "cyan", 0x1},
    {"forest green", "forest green", 0x3},
    {"yellow", "yellow", 0x6},
    {"white", "white", 0x7},
    {"red", "red", 0x2},
    {"black", "black", 0x4},
    {"light grey", "light grey", 0x8},
    {"black", "black", 0x5},
    {"magenta", "dark olive green", 0x9},
    {"black", "black", 0xA},
    {"light grey", "light grey", 0xC},
    {"black", "black", 0xB},
    {"magenta", "dark olive green", 0xD},
};

constexpr const char* palette[v3_palette_names] = {
    "DarkTurquoise", "CadetBlue2",   "aquamarine2", "LightGreen",   "DarkOliveGreen3", "PaleGreen3",
    "ForestGreen",   "LimeGreen",    "green4",      "SpringGreen4", "DarkGreen",       "DarkOliveGreen",
    "DimGrey",       "LightSalmon4", "sienna4",     "brown",        "blue",            "SlateBlue3",
    "BlueViolet",    "purple1",      "DarkOrchid1", "magenta",      "violet",          "plum",
    "plum1",         "bisque",       "PeachPuff",   "PeachPuff2",   "NavajoWhite",     "LightSalmon",
    "NavajoWhite2",  "NavajoWhite3", "firebrick4",  "OrangeRed3",   "red",             "OrangeRed",
    "sienna1",       "orange",       "orange2",     "gold",         "yellow",          "yellow3",
    "GreenYellow",   "LawnGreen",    "SpringGreen", "SpringGreen2", "SeaGreen1",       "cyan",
};
} // namespace

const char* v3_system_color_name(int index, bool true_color)
{
    if (index < 0 || index >= v3_system_colors)
        return nullptr;
    return true_color ? system_colors[index].true_color : system_colors[index].pseudo;
}

const char* v3_palette_color_name(int index)
{
    if (index < 16 || index >= v3_color_indices)
        return nullptr;
    return palette[index - 16];
}

unsigned v3_system_color_planes(int index)
{
    return index >= 0 && index < v3_system_colors ? system_colors[index].planes : 0;
}

unsigned long v3_plane_pixel(int index, unsigned long base, const unsigned long masks[8])
{
    unsigned long pixel = base;
    const unsigned planes = v3_system_color_planes(index);
    for (int k = 0; k < 8; ++k)
        if (planes & (1u << k))
            pixel |= masks[k];
    return pixel;
}

V3_color_range v3_cut_color_range(int count, int extra, int color_count)
{
    if (count < 0 || extra < 0 || count > color_count)
        return {};
    if (count + extra > color_count)
        extra = color_count - count;
    return {count, extra};
}

bool v3_color_index_storable(int index, int color_count)
{
    return index >= 0 && index < color_count && index < 256;
}

std::uint16_t v3_shift_channel(std::uint16_t value, int step)
{
    return static_cast<std::uint16_t>(value + (static_cast<unsigned>(step) & 0xFFu) * 256u);
}
