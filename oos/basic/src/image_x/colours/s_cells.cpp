/*
 * Builds tables of greys and of all colours from a cell source and searches them for the closest
 * match. The source is reached only through count, query and alloc, so the same code serves a
 * display or an image's own map. A grey table is made once, filling gaps with newly allocated
 * cells, and then searched by level; a nearest-colour table keeps one entry per cell, so an index
 * found in it is a cell number. Both are snapshots that don't follow later changes of the source.
 * Colour parts run from 0 to 65535.
 */
#include "basic_image_x/bim_cells.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int grey_tolerance = 499;
constexpr std::size_t max_greys = 256;
// The step is 6553 and the reach 1638 after integer division, so the nine levels between black and
// white run from 6553 to 58977.
constexpr int grey_step = 65535 / 10;
constexpr int grey_reach = grey_step / 4;

bool is_pure(const XColor& c, int v) { return c.red == v && c.green == v && c.blue == v; }

// False means the table is full. The stored level is the plain average of the three parts, not the
// weighted value of bim_grey_level, so searches must pass levels on that scale.
bool append(std::vector<Bim_grey>& greys, const XColor& c)
{
    if (greys.size() >= max_greys)
        return false;
    greys.push_back({c, (c.red + c.green + c.blue) / 3});
    return true;
}

// Allocates (v, v, v) and enters it; false when no cell was given.
bool alloc_grey(Bim_cell_source& cells, std::vector<Bim_grey>& greys, int v)
{
    // The source may change c to the colour it really gave, and the entry is made from that
    // instead of from v.
    XColor c = bim_xcolor(bim_no_pixel, v, v, v);
    if (!cells.alloc(&c))
        return false;
    append(greys, c);
    return true;
}

} // namespace

// Green and blue are each compared with red but not with each other. A difference of 499 still
// counts as grey, 500 doesn't.
bool bim_is_grey(int red, int green, int blue)
{
    return std::abs(red - green) <= grey_tolerance && std::abs(red - blue) <= grey_tolerance;
}

// The weights add up to 32, so equal parts give their own value back: white stays 65535.
int bim_grey_level(const XColor& c) { return (11 * c.red + 16 * c.green + 5 * c.blue) / 32; }

XColor bim_xcolor(unsigned long pixel, int red, int green, int blue)
{
    XColor c{};
    c.pixel = pixel;
    c.red = static_cast<unsigned short>(red);
    c.green = static_cast<unsigned short>(green);
    c.blue = static_cast<unsigned short>(blue);
    c.flags = DoRed | DoGreen | DoBlue;
    return c;
}

std::vector<Bim_grey> bim_make_grey_table(Bim_cell_source& cells, const char* who)
{
    std::vector<Bim_grey> greys;
    bool have_black = false, have_white = false;
    const int n = cells.count();
    for (int i = 0; i < n; ++i) {
        XColor c{};
        if (!cells.query(i, &c) || !bim_is_grey(c))
            continue;
        const bool black = is_pure(c, 0), white = is_pure(c, 65535);
        // Pure black and pure white enter once, so repeated cells of them don't use up the limited
        // table. Other greys may appear more than once.
        if ((black && have_black) || (white && have_white))
            continue;
        if (!append(greys, c))
            break;
        have_black = have_black || black;
        have_white = have_white || white;
    }
    if (!have_black && !alloc_grey(cells, greys, 0))
        mes_printf("ERROR: %s - failed to alloc black color.\n", who);
    if (!have_white && !alloc_grey(cells, greys, 65535))
        mes_printf("ERROR: %s - failed to alloc white color.\n", who);
    // A level gets a new cell only if the nearest grey is too far off. For 6553, a grey of 8000 is
    // 1447 away and will do, while 9000 is 2447 away and leads to an allocation. Greys added here
    // count for the levels that follow.
    for (int i = 1; i <= 9; ++i) {
        const int level = grey_step * i;
        const int found = bim_nearest_grey_index(greys, level);
        if (found >= 0) {
            const XColor& c = greys[static_cast<std::size_t>(found)].color;
            // Each part is tested because the level is only an average and could hide a larger
            // difference in one of them.
            if (std::abs(c.red - level) <= grey_reach && std::abs(c.green - level) <= grey_reach &&
                std::abs(c.blue - level) <= grey_reach)
                continue;
        }
        if (!alloc_grey(cells, greys, level))
            mes_printf("ERROR: %s - failed to alloc grey color.\n", who);
    }
    return greys;
}

// On a tie the earlier entry wins. An empty table gives -1, which must be checked before it is
// used as an index.
int bim_nearest_grey_index(const std::vector<Bim_grey>& greys, int level)
{
    int best = -1;
    int distance = 0;
    for (std::size_t i = 0; i < greys.size(); ++i) {
        const int d = std::abs(greys[i].level - level);
        if (best < 0 || d < distance) {
            best = static_cast<int>(i);
            distance = d;
        }
    }
    return best;
}

// With fewer than two greys there is no real choice, so the wanted level comes back with
// bim_no_pixel, which callers can test for.
XColor bim_best_grey(const std::vector<Bim_grey>& greys, int level, const char* who)
{
    if (greys.size() < 2) {
        mes_printf("ERROR: %s - only %d grey colors found.\n", who, static_cast<int>(greys.size()));
        return bim_xcolor(bim_no_pixel, level, level, level);
    }
    return greys[static_cast<std::size_t>(bim_nearest_grey_index(greys, level))].color;
}

std::vector<hls_color> bim_make_nearest_table(Bim_cell_source& cells)
{
    std::vector<hls_color> table;
    const int n = cells.count();
    table.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        XColor c{};
        if (cells.query(i, &c)) {
            c.pixel = static_cast<unsigned long>(i);
            table.emplace_back(&c);
        } else {
            // A cell without a colour still takes a place, or the indices of later entries would
            // no longer be their cell numbers.
            table.emplace_back(nullptr);
        }
    }
    return table;
}

// On success the colour is replaced by that of the cell found, pixel included; with -1 it is left
// alone.
int bim_nearest_cell(const std::vector<hls_color>& table, XColor* color)
{
    const hls_color wanted(color);
    int best = -1;
    long distance = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const XColor& c = table[i].get_xcolor();
        if (c.pixel == bim_no_pixel)
            continue;
        // Lightness weighs 300 per whole unit on top of the differences of the three parts. The
        // cast cuts off fractions, so a lightness gap of 1.9 adds 300.
        const long d = 300L * static_cast<long>(std::fabs(table[i].get_lightness() - wanted.get_lightness())) +
                       std::labs(long{c.red} - color->red) + std::labs(long{c.green} - color->green) +
                       std::labs(long{c.blue} - color->blue);
        if (best < 0 || d < distance) {
            best = static_cast<int>(i);
            distance = d;
            if (d == 0)
                break;
        }
    }
    if (best < 0)
        return -1;
    const XColor& c = table[static_cast<std::size_t>(best)].get_xcolor();
    *color = bim_xcolor(c.pixel, c.red, c.green, c.blue);
    return best;
}
