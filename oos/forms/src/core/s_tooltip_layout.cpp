// Size and place of the tooltip window: below or above the pointer, never
// in the last 100 pixels at the right and bottom of the screen, clipped
// when it fits nowhere.
#include "forms/forms_tooltip.h"
#include "runtime/zor_version.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

constexpr int margin = 2;
constexpr int border = 1;
constexpr int offset = 15;
constexpr int screen_reserve = 100;

} // namespace

Forms_Tooltip::Size Forms_Tooltip::compute_tooltip_size(const char* text, const XFontStruct* font)
{
    Size size;
    size.width = (margin + border) * 2;
    size.height = (margin + border) * 2;
    if (text != nullptr && *text != '\0') {
        const int line_height = font != nullptr ? font->max_bounds.ascent + font->max_bounds.descent : 12;
        const int char_width = font != nullptr ? font->max_bounds.width : 12;
        int lines = 1;
        int longest = 0;
        int current = 0;
        for (const char* c = text; *c != '\0'; ++c) {
            if (*c == '\n') {
                ++lines;
                current = 0;
                continue;
            }
            longest = std::max(longest, ++current);
        }
        size.height += line_height * lines;
        size.width += longest * char_width;
    }
    if (size.width <= 4)
        size.width = 5;
    if (size.height <= 4)
        size.height = 5;
    return size;
}

Forms_Tooltip::Placement Forms_Tooltip::compute_tooltip_position(Size size, int px, int py, Box parent,
                                                                 int screen_width, int screen_height)
{
    const int w = size.width;
    const int h = size.height;
    const int left = std::max(parent.x, 0);
    const int top = std::max(parent.y, 0);
    const int right = std::min(screen_width - screen_reserve, parent.x + parent.width);
    const int bottom = std::min(screen_height - screen_reserve, parent.y + parent.height);
    Placement p;
    p.width = w;
    p.height = h;
    const bool fits_below = py + offset + h < bottom;
    const bool fits_above = py - offset - h > top;
    bool placed = false;
    auto beside = [&](int y) {
        if (px + w < right) {
            p.x = px;
        } else if (px - w > left) {
            p.x = px - w;
        } else {
            return false;
        }
        p.y = y;
        return true;
    };
    if (fits_below)
        placed = beside(py + offset);
    if (!placed && fits_above)
        placed = beside(py - offset - h);
    if (!placed && (fits_below || fits_above)) {
        p.y = fits_below ? py + offset : py - offset - h;
        p.x = right - w;
        if (p.x < left) {
            p.x = left;
            p.width = right - left;
            p.width_clipped = true;
        }
        placed = true;
    }
    if (!placed) {
        // Too tall for either side: the larger room, clipped.
        if (py - top > bottom - py) {
            p.y = top;
            p.height = py - top - offset;
        } else {
            p.y = py + offset;
            p.height = bottom - py - offset;
        }
        p.height_clipped = true;
        if (px - left > right - px) {
            p.x = px - w;
        } else {
            p.x = px;
            if (p.x + w > right)
                p.x = right - w;
        }
        p.x = std::max(p.x, left);
        if (p.x + w > right) {
            p.width = right - left;
            p.width_clipped = true;
        }
    }
    if (p.width_clipped)
        p.width -= offset;
    if (p.height_clipped)
        p.height -= offset;
    return p;
}
