/*
 * Paints icons and node cells into widget windows: the inside is filled first, then comes the
 * picture or text, and last a two-pixel frame that looks raised or, when highlighted, sunken.
 * ima_show_icon and ima_draw_node_icon lead to ima_draw_node_cell, and so does ima_draw_with_icon
 * when there is no shadow or the display is black and white only. Pictures are scaled as colour
 * indices and put out point by point. The colours come from one shared drawing state, refilled
 * when a widget belongs to another display.
 */
#include "frame/ima_draw.h"

#include "frame/ima_cells.h"

#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_color.h"

#include "raster/zor_bitmap.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cstdlib>

// Takes for each target pixel the source pixel at the same relative place, rounded down. From 4 to
// 2 columns this picks 0 and 2; from 2 to 4 it picks 0, 0, 1, 1. Sizes that are not positive, or
// too few pixels, give an empty result.
std::vector<std::uint8_t> ima_scale_indices(const std::vector<std::uint8_t>& pixels, int w, int h, int tw, int th)
{
    std::vector<std::uint8_t> out;
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0 ||
        pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return out;
    out.resize(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th));
    for (int y = 0; y < th; ++y) {
        // The product is formed in long long, as it may not fit an int. Since y < th, the result
        // stays below h.
        const int sy = static_cast<int>(static_cast<long long>(y) * h / th);
        for (int x = 0; x < tw; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * w / tw);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)];
        }
    }
    return out;
}

namespace {

// Turns a palette colour into a pixel value of this display, with black where the display has no
// colour table.
unsigned long pixel_of(Display* display, int r, int g, int b)
{
    Zor_colortable* table = col_find_colortable(display);
    if (table == nullptr)
        return BlackPixel(display, DefaultScreen(display));
    return col_translate_pixel(table->get_x_pixel(r, g, b));
}

// Here w and h are outer sizes with the frame included, so callers pass the inside plus 4. Dark is
// drawn after light and so wins the two corners where they meet. Swapping the two colours makes
// the frame look sunken.
void draw_frame(Display* d, Window win, GC gc, int x, int y, int w, int h, unsigned long light, unsigned long dark)
{
    // Two pixels all round: light above and left, dark below and right (swapped when sunken).
    for (int i = 0; i < 2; ++i) {
        XSetForeground(d, gc, light);
        XDrawLine(d, win, gc, x + i, y + i, x + w - 1 - i, y + i);
        XDrawLine(d, win, gc, x + i, y + i, x + i, y + h - 1 - i);
        XSetForeground(d, gc, dark);
        XDrawLine(d, win, gc, x + i, y + h - 1 - i, x + w - 1 - i, y + h - 1 - i);
        XDrawLine(d, win, gc, x + w - 1 - i, y + i, x + w - 1 - i, y + h - 1 - i);
    }
}

// The painter reads one byte per pixel, so an image whose data size is not w * h is turned away.
// The product is formed in 64 bits so that large sizes do not overflow.
bool paintable(const Zor_bitmap* bitmap)
{
    return bitmap != nullptr && bitmap->w > 0 && bitmap->h > 0 &&
           bitmap->get_data_size() == static_cast<int64_t>(bitmap->w) * bitmap->h;
}

struct Cell_colours {
    Pixel fg = 0, bg = 0, top = 0, bottom = 0, highlight = 0, default_highlight = 0;
};

// The drawing state's colours, which are those of the widget's display.
Cell_colours colours_of(Widget widget)
{
    // The state holds the colours of one display at a time. ima_forget_display clears its display
    // pointer, which also leads to a refill here.
    if (ima_display_state.display != XtDisplay(widget))
        ima_take_cell_colours(widget);
    const ima_display_state_rec& s = ima_display_state;
    return {s.foreground, s.background, s.top_shadow, s.bottom_shadow, s.highlight, s.default_highlight};
}

// A node's text in the icon area, in whole words.
void draw_cell_text(Display* d, Window win, GC gc, const char* text, int x, int y, int w, int h, Pixel fg)
{
    if (text == nullptr || *text == '\0')
        return;
    // ima_draw_cell_text sets the font but no colour, so the colour has to be in the GC before the
    // call.
    XSetForeground(d, gc, fg);
    ima_draw_cell_text(d, win, gc, text, x, y, w, h);
}

// The index an icon's window shows through: its evaluated background (the
// icon background pixel it was given), else index 0.
int background_of(const Zor_bitmap& bitmap)
{
    return bitmap.background != Zor_bitmap::no_background ? static_cast<int>(bitmap.background) : 0;
}

} // namespace

// Pixels with background_index are left out, so what was painted before shows through them.
// black_as, when given, replaces palette entries that are exactly 0,0,0; other colours stay as
// they are.
void ima_paint_icon(Display* d, Window win, GC gc, const Zor_bitmap& bitmap, int x, int y, int w, int h,
                    const unsigned long* black_as, int background_index)
{
    if (!paintable(&bitmap))
        return;
    const std::vector<std::uint8_t> cells = ima_scale_indices(bitmap.pic, bitmap.w, bitmap.h, w, h);
    unsigned long colour[256];
    // Each index is translated once, at its first use; colour[i] holds no value until known[i] is
    // set.
    bool known[256] = {};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const std::uint8_t i =
                cells[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
            if (i == background_index)
                continue;
            if (!known[i]) {
                const bool black = bitmap.r[i] == 0 && bitmap.g[i] == 0 && bitmap.b[i] == 0;
                colour[i] = black && black_as != nullptr ? *black_as
                                                         : pixel_of(d, bitmap.r[i], bitmap.g[i], bitmap.b[i]);
                known[i] = true;
            }
            XSetForeground(d, gc, colour[i]);
            XDrawPoint(d, win, gc, x + px, y + py);
        }
}

// Draws an icon, or a text when bitmap_index is 0, over the shadow of a second icon. Once the
// window is known to exist it returns true, even if icons are missing; ground and frame are drawn
// in that case too.
zor_boolean ima_draw_with_icon(Widget widget, int x, int y, int applic_index, int bitmap_index, const char* text,
                               int shadow_applic_index, int shadow_bitmap_index, const char* shadow_text,
                               zor_boolean highlighted)
{
    if (shadow_bitmap_index == 0 || ima_props.get_bw_only())
        return ima_draw_node_icon(widget, x, y, applic_index, bitmap_index, text, highlighted);
    if (widget == nullptr || XtWindow(widget) == 0)
        return false;
    Display* d = XtDisplay(widget);
    const Window win = XtWindow(widget);
    const int w = ima_props.get_icon_width(), h = ima_props.get_icon_height();
    const Cell_colours c = colours_of(widget);
    // The shadow is a silhouette in the highlight colour on the background;
    // highlighted, the other way round. A drawing without highlight still
    // needs a silhouette: it takes the default highlight colour then.
    const Pixel arm = ima_props.get_no_highlight() ? c.default_highlight : c.highlight;
    const unsigned long ground = highlighted ? arm : c.bg;
    const unsigned long silhouette = highlighted ? c.bg : arm;
    // There is no early return from here on, so the saved setting is put back and the GC is freed
    // on each call.
    const zor_boolean report = fau_get_x_error_report();
    fau_set_x_error_report(false);
    GC gc = XCreateGC(d, win, 0, nullptr);
    XSetForeground(d, gc, ground);
    XFillRectangle(d, win, gc, x + 2, y + 2, static_cast<unsigned>(w), static_cast<unsigned>(h));
    Zor_icon* shadow = Zor_icon_cache::get_icon(shadow_applic_index, std::abs(shadow_bitmap_index), shadow_text);
    Zor_icon* icon =
        bitmap_index != 0 ? Zor_icon_cache::get_icon(applic_index, std::abs(bitmap_index), text) : nullptr;
    const bool shadow_ok = shadow != nullptr && shadow->valid() && paintable(shadow->bitmap.get());
    const bool icon_ok = icon != nullptr && icon->valid() && paintable(icon->bitmap.get());
    const char* name = highlighted ? "highlight_with_icon" : "draw_with_icon";
    // With an icon asked for, both pictures must be there, else neither is painted. With text, the
    // shadow alone decides, and its absence is reported just for the highlighted drawing.
    if (bitmap_index != 0 && !(shadow_ok && icon_ok)) {
        mes_printf("ERROR: Zor_icon_cache::%s - failed to get icons.\n", name);
    } else if (bitmap_index == 0 && !shadow_ok) {
        if (highlighted)
            mes_print("ERROR: Zor_icon_cache::highlight_with_icon - failed to get mask_icon.\n");
    } else {
        // The shadow goes first. The icon then covers it, except at the icon's background pixels,
        // where the shadow stays visible.
        ima_paint_icon(d, win, gc, *shadow->bitmap, x + 2, y + 2, w, h, &silhouette, background_of(*shadow->bitmap));
        if (bitmap_index != 0) {
            ima_paint_icon(d, win, gc, *icon->bitmap, x + 2, y + 2, w, h, nullptr, background_of(*icon->bitmap));
        } else {
            draw_cell_text(d, win, gc, text, x, y, w, h, c.fg);
        }
    }
    if (highlighted)
        draw_frame(d, win, gc, x, y, w + 4, h + 4, c.bottom, c.top);
    else
        draw_frame(d, win, gc, x, y, w + 4, h + 4, c.top, c.bottom);
    XFreeGC(d, gc);
    XFlush(d);
    fau_set_x_error_report(report);
    return true;
}

// Slots count from 0 but bitmap indices from 1, because index 0 means no icon: slot 4 is drawn as
// index 5.
zor_boolean ima_show_icon(Widget widget, int x, int y, int slot)
{
    Zor_icon_cache* references = Zor_icon_cache::get_icon_cache(0);
    if (references == nullptr || slot < 0 || slot >= references->last_index)
        return false;
    return ima_draw_node_icon(widget, x, y, 0, slot + 1, nullptr, false);
}

zor_boolean ima_draw_node_icon(Widget widget, int x, int y, int applic_index, int bitmap_index, const char* text,
                               zor_boolean highlighted)
{
    return ima_draw_node_cell(widget, x, y, ima_props.get_icon_width(), ima_props.get_icon_height(), applic_index,
                              bitmap_index, text, highlighted);
}

// w and h are the inside of the cell; with the frame it takes w + 4 by h + 4. When no icon can be
// painted, the text is drawn in its place.
zor_boolean ima_draw_node_cell(Widget widget, int x, int y, int w, int h, int applic_index, int bitmap_index,
                               const char* text, zor_boolean highlighted, int text_width)
{
    if (widget == nullptr || XtWindow(widget) == 0)
        return false;
    Display* d = XtDisplay(widget);
    const Window win = XtWindow(widget);
    const int iw = ima_props.get_icon_width(), ih = ima_props.get_icon_height();
    // The icon in the middle of a wider inside.
    const int ix = x + std::max(0, (w - iw) / 2), iy = y + std::max(0, (h - ih) / 2);
    const Cell_colours c = colours_of(widget);
    const Pixel top = c.top, bottom = c.bottom;
    const unsigned long back = highlighted ? c.highlight : c.bg;
    const zor_boolean report = fau_get_x_error_report();
    fau_set_x_error_report(false);
    GC gc = XCreateGC(d, win, 0, nullptr);
    XSetForeground(d, gc, back);
    // Wipes the former contents. It must come before icon or text, as neither paints its own
    // background.
    XFillRectangle(d, win, gc, x + 2, y + 2, static_cast<unsigned>(w), static_cast<unsigned>(h));

    // The icon tool shows the slot numbers above the cells.
    if (!highlighted && bitmap_index != 0 && ima_display_state.tool_mode)
        ima_draw_index(d, win, bitmap_index, x, y);
    Zor_icon* icon = bitmap_index != 0 ? Zor_icon_cache::get_icon(applic_index, std::abs(bitmap_index), text) : nullptr;
    const Zor_bitmap* bitmap = icon != nullptr && icon->valid() ? icon->bitmap.get() : nullptr;
    if (paintable(bitmap) && (ima_props.get_bw_only() || ima_display_state.bw_screen)) {
        // Black and white only: through the icon's 1-bit pixmap.
        icon->draw(d, win, ix, iy, std::min(iw, w), std::min(ih, h), highlighted, false, true, false);
    } else if (paintable(bitmap)) {
        // Without a replacement for black, the icon appears in its own palette colours.
        ima_paint_icon(d, win, gc, *bitmap, ix + 2, iy + 2, std::min(iw, w), std::min(ih, h), nullptr,
                       background_of(*bitmap));
    } else {
        // text_width narrows the text's area when it lies from 0 to w - 1; a negative or larger
        // value leaves the full width.
        draw_cell_text(d, win, gc, text, x, y, text_width >= 0 && text_width < w ? text_width : w, h, c.fg);
    }
    // Trading the two shadow colours turns the raised frame into a sunken one.
    if (highlighted)
        draw_frame(d, win, gc, x, y, w + 4, h + 4, bottom, top);
    else
        draw_frame(d, win, gc, x, y, w + 4, h + 4, top, bottom);
    XFreeGC(d, gc);
    XFlush(d);
    fau_set_x_error_report(report);
    return true;
}
