#include "v3_screen/v3_colors.h"

#include "v3_base/v3_versions.h"

#include <bit>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_colors", __DATE__, __TIME__);

struct System_color {
    const char* pseudo;
    const char* true_color;
    unsigned planes;
    std::uint32_t true_rgb; // of the true-colour name
};
constexpr System_color system_colors[v3_system_colors] = {
    {"black", "black", 0x0, 0x000000},
    {"cyan", "cyan", 0x1, 0x00FFFF},
    {"forest green", "forest green", 0x3, 0x228B22},
    {"yellow", "yellow", 0x6, 0xFFFF00},
    {"white", "white", 0x7, 0xFFFFFF},
    {"red", "red", 0x2, 0xFF0000},
    {"black", "black", 0x4, 0x000000},
    {"light grey", "light grey", 0x8, 0xD3D3D3},
    {"black", "black", 0x5, 0x000000},
    {"magenta", "dark olive green", 0x9, 0x556B2F},
    {"black", "black", 0xA, 0x000000},
    {"light grey", "light grey", 0xC, 0xD3D3D3},
    {"black", "black", 0xB, 0x000000},
    {"magenta", "dark olive green", 0xD, 0x556B2F},
};

// The RGB beside each name is the X colour database's, so that a
// true-colour visual needs no look-up on the server.
struct Named_rgb {
    const char* name;
    std::uint32_t rgb;
};
constexpr Named_rgb palette[v3_palette_names] = {
    {"DarkTurquoise", 0x00CED1}, {"CadetBlue2", 0x8EE5EE}, {"aquamarine2", 0x76EEC6}, {"LightGreen", 0x90EE90},
    {"DarkOliveGreen3", 0xA2CD5A}, {"PaleGreen3", 0x7CCD7C}, {"ForestGreen", 0x228B22}, {"LimeGreen", 0x32CD32},
    {"green4", 0x008B00}, {"SpringGreen4", 0x008B45}, {"DarkGreen", 0x006400}, {"DarkOliveGreen", 0x556B2F},
    {"DimGrey", 0x696969}, {"LightSalmon4", 0x8B5742}, {"sienna4", 0x8B4726}, {"brown", 0xA52A2A},
    {"blue", 0x0000FF}, {"SlateBlue3", 0x6959CD}, {"BlueViolet", 0x8A2BE2}, {"purple1", 0x9B30FF},
    {"DarkOrchid1", 0xBF3EFF}, {"magenta", 0xFF00FF}, {"violet", 0xEE82EE}, {"plum", 0xDDA0DD},
    {"plum1", 0xFFBBFF}, {"bisque", 0xFFE4C4}, {"PeachPuff", 0xFFDAB9}, {"PeachPuff2", 0xEECBAD},
    {"NavajoWhite", 0xFFDEAD}, {"LightSalmon", 0xFFA07A}, {"NavajoWhite2", 0xEECFA1}, {"NavajoWhite3", 0xCDB38B},
    {"firebrick4", 0x8B1A1A}, {"OrangeRed3", 0xCD3700}, {"red", 0xFF0000}, {"OrangeRed", 0xFF4500},
    {"sienna1", 0xFF8247}, {"orange", 0xFFA500}, {"orange2", 0xEE9A00}, {"gold", 0xFFD700},
    {"yellow", 0xFFFF00}, {"yellow3", 0xCDCD00}, {"GreenYellow", 0xADFF2F}, {"LawnGreen", 0x7CFC00},
    {"SpringGreen", 0x00FF7F}, {"SpringGreen2", 0x00EE76}, {"SeaGreen1", 0x54FF9F}, {"cyan", 0x00FFFF},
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
    return palette[index - 16].name;
}

std::optional<std::uint32_t> v3_true_color_rgb(int index)
{
    if (index >= 0 && index < v3_system_colors)
        return system_colors[index].true_rgb;
    if (index >= 16 && index < v3_color_indices)
        return palette[index - 16].rgb;
    return std::nullopt;
}

std::optional<unsigned long> v3_mask_pixel(std::uint32_t rgb, unsigned long red_mask, unsigned long green_mask,
                                           unsigned long blue_mask)
{
    unsigned long pixel = 0;
    int shift = 16;
    for (const unsigned long mask : {red_mask, green_mask, blue_mask}) {
        if (mask == 0 || std::popcount(mask) != 8)
            return std::nullopt;
        const int low = std::countr_zero(mask);
        if ((mask >> low) != 0xFFu)
            return std::nullopt;
        pixel |= static_cast<unsigned long>((rgb >> shift) & 0xFFu) << low;
        shift -= 8;
    }
    return pixel;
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
