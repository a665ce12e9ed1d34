// The program attribute "icon_colors": the six colours of the icon drawing
// state, each as {red, green, blue}.
#include "frame/fsc_bridge.h"

#include "frame/col_engine.h"
#include "frame/ima_props.h"
#include "frame/zor_color.h"

#include "kex/kex_symbol.h"

#include <X11/Xlib.h>

namespace {

// The state holds the pixels the toolkit gave the icon cells: in
// true-colour mode real pixels, which are looked up through their colour
// position when they have one and asked of the server otherwise.
bool rgb_of(unsigned long pixel, Display* display, int rgb[3])
{
    if (col_get_true_color_mode()) {
        unsigned long position = 0;
        if (!col_position_of_pixel(pixel, &position)) {
            XColor x{};
            x.pixel = pixel;
            XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &x);
            rgb[0] = x.red >> 8;
            rgb[1] = x.green >> 8;
            rgb[2] = x.blue >> 8;
            return true;
        }
        pixel = position;
    }
    return col_get_rgb_from_pixel(pixel, display, &rgb[0], &rgb[1], &rgb[2]);
}

} // namespace

bool fsc::icon_colors(Kex_symbol_rec* result)
{
    Display* display = col_get_default_display();
    if (display == nullptr || result == nullptr)
        return false;
    const ima_display_state_rec& s = ima_display_state;
    const unsigned long colours[6] = {s.foreground, s.background, s.top_shadow,
                                      s.bottom_shadow, s.highlight, s.default_highlight};
    kex_init_group_return(result);
    for (unsigned long pixel : colours) {
        int rgb[3] = {0, 0, 0};
        if (!rgb_of(pixel, display, rgb))
            return false;
        Kex_symbol_rec colour;
        kex_init_group_return(&colour);
        for (int v : rgb) {
            Kex_symbol_rec part;
            part.set_integer(v);
            kex_store_group_symbol(&colour, &part);
        }
        kex_store_group_symbol(result, &colour);
    }
    return true;
}
