/*
 * Converts between red, green and blue values and the pixels that widgets hold, using the colour
 * table of the display or else the default one. In true-colour mode the table works with
 * positions, so a pixel is translated on the way out and looked up again on the way in. The widget
 * functions read or set a colour resource through these conversions and return false without a
 * table, which lets the caller choose another way. A background being set also passes through the
 * icon colour substitution, which depends on a shared flag that is used up by one call.
 */
#include "core/x_engine_colours.h"

#include "frame/col_engine.h"
#include "frame/ima_icon_cache.h"
#include "frame/zor_color.h"
#include "runtime/zor_version.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// May still give null when there is no default table either, so each caller tests the result.
Zor_colortable* table_of(Display* display)
{
    Zor_colortable* table = display != nullptr ? col_find_colortable(display) : nullptr;
    return table != nullptr ? table : col_get_default_colortable();
}

} // namespace

bool for_pixel_from_rgb(Display* display, int red, int green, int blue, unsigned long* pixel)
{
    Zor_colortable* table = table_of(display);
    if (table == nullptr)
        return false;
    const unsigned long position = table->get_x_pixel(red & 0xff, green & 0xff, blue & 0xff);
    *pixel = col_get_true_color_mode() ? col_translate_pixel(position) : position;
    return true;
}

bool for_rgb_from_pixel(Display* display, unsigned long pixel, int& red, int& green, int& blue)
{
    Zor_colortable* table = table_of(display);
    if (table == nullptr)
        return false;
    unsigned long position = pixel;
    // In true-colour mode the pixel must be turned back into its table position before the table
    // can be asked; outside it the pixel is the position.
    if (col_get_true_color_mode() && !col_position_of_pixel(pixel, &position)) {
        // A colour the toolkit chose itself: ask the server.
        XColor x{};
        x.pixel = pixel;
        XQueryColor(table->get_display(), *table->get_colormap(), &x);
        red = x.red >> 8;
        green = x.green >> 8;
        blue = x.blue >> 8;
        return true;
    }
    table->get_color(position).get_rgb(&red, &green, &blue);
    return true;
}

unsigned long for_background_after_icon_colors(unsigned long pixel)
{
    if (!col_get_true_color_mode() || kex_icon_colors_pending == 0)
        return pixel;
    // Cleared before the pixel is looked at, so a background that matches neither case below uses
    // up the substitution too.
    kex_icon_colors_pending = 0;
    if (pixel == 0)
        return col_translate_pixel(Zor_icon_cache::get_background());
    if (pixel == col_translate_pixel(15))
        return col_yellow_pixel();
    return pixel;
}

bool for_engine_get_color(Widget widget, const char* resource, int& red, int& green, int& blue)
{
    Pixel pixel = 0;
    XtVaGetValues(widget, resource, &pixel, nullptr);
    return for_rgb_from_pixel(XtDisplay(widget), pixel, red, green, blue);
}

bool for_engine_set_color(Widget widget, const char* resource, int red, int green, int blue)
{
    unsigned long pixel = 0;
    // On failure the resource is untouched, and for_core_set_color goes on to allocate the colour
    // from the server.
    if (!for_pixel_from_rgb(XtDisplay(widget), red, green, blue, &pixel))
        return false;
    // Only backgrounds take part, so setting a foreground in between leaves the flag armed.
    if (std::strcmp(resource, XtNbackground) == 0)
        pixel = for_background_after_icon_colors(pixel);
    XtVaSetValues(widget, resource, pixel, nullptr);
    return true;
}

void for_make_kex_colortable(Widget shell, Colormap colormap)
{
    static Zor_colortable* kex_table = nullptr;
    Display* display = XtDisplay(shell);
    // Writable cells need an indexed visual; elsewhere only the true-colour
    // mode of the X start-up gives a table that works.
    Visual* visual = nullptr;
    XtVaGetValues(shell, XtNvisual, &visual, nullptr);
    if (visual == nullptr)
        visual = DefaultVisualOfScreen(XtScreen(shell));
    // This test comes before the static pointer is set, so a call that makes no table does not
    // stop a later one from making it.
    if (!col_get_true_color_mode() && visual->c_class != PseudoColor)
        return;
    // At most one table is made here in the life of the program, and none for a display that
    // already has one.
    if (kex_table != nullptr || col_find_colortable(display) != nullptr)
        return;
    // The image code asks the default display for the colours of pixels.
    if (col_get_default_display() == nullptr)
        col_set_default_display(display);
    kex_table = new Zor_colortable(shell, colormap);
}
