#include "v3_screen/v3_icon_grid.h"

#include "v3_screen/v3_input.h"

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_icon_grid", __DATE__, __TIME__);
} // namespace

bool v3_icon_grid_contains(int x, int y)
{
    return x >= 0 && x < v3_icon_size && y >= 0 && y < v3_icon_size;
}

void V3_icon_grid::set_row(int y, std::uint32_t word1, std::uint32_t word2)
{
    if (y < 0 || y >= v3_icon_size)
        return;
    for (int x = 0; x < 32; ++x)
        cells[v3_icon_size * x + y] = (word1 >> (31 - x)) & 1u ? 255 : 0;
    for (int x = 32; x < v3_icon_size; ++x)
        cells[v3_icon_size * x + y] = (word2 >> (29 - (x - 32))) & 1u ? 255 : 0;
}

std::uint8_t V3_icon_grid::pack_byte(int y, int k) const
{
    if (y < 0 || y >= v3_icon_size || k < 0 || k >= v3_icon_size / 8)
        return 0;
    std::uint8_t byte = 0;
    for (int b = 0; b < 8; ++b)
        if (at(8 * k + b, y) != 0)
            byte = static_cast<std::uint8_t>(byte | 1u << b);
    return byte;
}

bool V3_icon_grid::in_zoom(int x, int y) const
{
    return zoom_x < x && x < zoom_x + 384 && zoom_y < y && y < zoom_y + 384;
}

bool V3_icon_grid::in_preview(int x, int y) const
{
    return preview_x < x && x < preview_x + v3_icon_size && preview_y < y && y < preview_y + v3_icon_size;
}

bool v3_icon_grid_pointer_in_zoom(const V3_icon_grid& grid)
{
    return grid.in_zoom(v3_current_event().x, v3_current_event().y);
}

bool v3_icon_grid_pointer_in_preview(const V3_icon_grid& grid)
{
    return grid.in_preview(v3_current_event().x, v3_current_event().y);
}

int v3_icon_grid_count_icons()
{
    if (!v3_top_layer || !v3_top_layer->value)
        return 0;
    int count = 0;
    for (const v3_value_slot* s = static_cast<const v3_layer_record*>(v3_top_layer->value)->user_parameters; s;
         s = s->next)
        ++count;
    return count;
}
