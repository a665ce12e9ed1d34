/*
 * Paints the icon editor's raster squares and preview with Xlib and translates bitmap pixels into
 * screen pixels. ied_x_bind has to come first: it records the widgets, makes the GC and installs
 * the display object through which the editor then asks for painting. All of this shares one
 * binding, whose widget slots are emptied when a widget is destroyed, so that later paint calls
 * return early. Colours are looked up in the bitmap being edited, so the same pixel number can
 * show differently after the bitmap changes.
 */
#include "ied_x_display.h"

#include "frame_icons/ied_x.h"

#include "frame/ima_props.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "forms/forms_shapes.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"

#include <Xm/Xm.h>

#include <memory>

// The editor's squares and preview on the screen. The raster is painted
// square by square as the tools change pixels; the preview is the bitmap at
// its preview size inside an icon frame.

namespace {

Ied_x_binding g_binding;

// Compares all three slots, since one widget may be bound to more than one of them.
void forget_widget(Widget widget, XtPointer, XtPointer)
{
    for (Widget* w : {&g_binding.draw_area, &g_binding.icon_area, &g_binding.icon_list_area})
        if (*w == widget)
            *w = nullptr;
}

// Binding the same widget again is skipped, so repeated calls do not add a second destroy
// callback. A replaced widget keeps its callback, which then finds no slot to empty.
void bind_one(Widget* slot, Widget widget)
{
    if (widget == nullptr || *slot == widget)
        return;
    *slot = widget;
    XtAddCallback(widget, XmNdestroyCallback, forget_widget, nullptr);
}

class Ied_x_display : public Ied_display_interface {
public:
    void paint_square(int x, int y, unsigned long pixel) override
    {
        const Ied_x_binding& b = g_binding;
        if (!ied_x_drawable(b.draw_area) || b.gc == nullptr)
            return;
        const int size = icon_editor.raster_size;
        XSetForeground(b.disp, b.gc, ied_x_pixel(pixel));
        // Function and plane mask are set anew for each square because the GC is also lent to the
        // shadow drawing in draw_preview.
        XSetFunction(b.disp, b.gc, GXcopy);
        XSetPlaneMask(b.disp, b.gc, AllPlanes);
        // Each square leaves its first pixel row and column free as the grid line. With size 8,
        // square x = 2 fills pixels 17 to 23 and leaves 16. The lower limit of 1 keeps a raster
        // size of 1 from giving a zero width.
        XFillRectangle(b.disp, XtWindow(b.draw_area), b.gc, x * size + 1, y * size + 1,
                       static_cast<unsigned>(std::max(size - 1, 1)), static_cast<unsigned>(std::max(size - 1, 1)));
    }

    void draw_preview(zor_boolean force) override
    {
        const Ied_x_binding& b = g_binding;
        Zor_bitmap* image = icon_editor.bitmap;
        if (image == nullptr || !image->valid() || !ied_x_drawable(b.icon_area) || b.gc == nullptr)
            return;
        const int w = icon_editor.preview_w, h = icon_editor.preview_h;
        std::unique_ptr<Zor_bitmap> resized;
        const Zor_bitmap* shown = image;
        if (w > 0 && h > 0 && (w != image->w || h != image->h)) {
            // Scaling is done on a copy, so the edited bitmap keeps its size. If it fails, the
            // unscaled bitmap is drawn.
            resized = std::make_unique<Zor_bitmap>(*image);
            if (resized->resize(w, h))
                shown = resized.get();
        }
        if (force)
            XClearWindow(b.disp, XtWindow(b.icon_area));
        zbm_draw(*shown, b.icon_area, 2, 2, w, h, false, false, true, false);
        for_draw_icon_shadow(b.icon_area, 0, 0, w, h, true, false, ima_props.get_round_edges(), false, b.gc,
                             static_cast<long>(ied_x_resource_pixel(b.icon_area, XmNforeground)),
                             static_cast<long>(ied_x_resource_pixel(b.icon_area, XmNbackground)),
                             static_cast<long>(ied_x_resource_pixel(b.icon_area, XmNbottomShadowColor)),
                             static_cast<long>(ied_x_resource_pixel(b.icon_area, XmNtopShadowColor)),
                             DefaultDepth(b.disp, DefaultScreen(b.disp)) == 1);
        XFlush(b.disp);
    }
};

Ied_x_display g_display;

}  // namespace

Ied_x_binding& ied_x_binding() { return g_binding; }

Ied_x_widgets ied_x_widgets() { return {g_binding.draw_area, g_binding.icon_area, g_binding.icon_list_area}; }

bool ied_x_drawable(Widget widget)
{
    // A widget has no window until it is realized, and drawing needs one.
    return widget != nullptr && XtIsManaged(widget) && XtWindow(widget) != 0;
}

// Needs a raster or a list widget to find the display; a preview alone changes nothing. It may be
// called again, each time with a new GC.
void ied_x_bind(Widget raster, Widget list, Widget preview)
{
    Widget any = raster != nullptr ? raster : list;
    if (any == nullptr)
        return;
    bind_one(&g_binding.draw_area, raster);
    bind_one(&g_binding.icon_list_area, list);
    bind_one(&g_binding.icon_area, preview);
    Display* disp = XtDisplay(any);
    // The old GC must be freed on the display it was made on, hence before disp is overwritten.
    if (g_binding.gc != nullptr && g_binding.disp != nullptr)
        XFreeGC(g_binding.disp, g_binding.gc);
    g_binding.disp = disp;
    // On the application shell's window; a dialog run without the main
    // window (the icon tool, the tests) has the root window instead.
    Window on = glob_app_shell != nullptr && XtDisplay(glob_app_shell) == disp && XtWindow(glob_app_shell) != 0
                    ? XtWindow(glob_app_shell)
                    : RootWindow(disp, DefaultScreen(disp));
    g_binding.gc = XCreateGC(disp, on, 0, nullptr);
    // Without the main window (the icon tool) the bitmap's shapes and texts
    // are drawn on the dialog's display.
    if (col_get_default_display() == nullptr)
        col_set_default_display(disp);
    ied_install_display(&g_display, "icon editor window");
}

unsigned long ied_x_pixel(unsigned long bitmap_pixel)
{
    Display* d = g_binding.disp;
    // On a display of depth 8 or less the bitmap's pixels are the display's.
    if (d == nullptr || DefaultDepth(d, DefaultScreen(d)) <= 8)
        return bitmap_pixel;
    int r = 0, g = 0, b = 0;
    const Zor_bitmap* image = icon_editor.bitmap;
    // Without a bitmap, or with a pixel beyond the 256 colour entries, the colour stays 0, 0, 0.
    if (image != nullptr && bitmap_pixel < 256) {
        r = image->r[bitmap_pixel];
        g = image->g[bitmap_pixel];
        b = image->b[bitmap_pixel];
    }
    if (Zor_colortable* table = col_find_colortable(d))
        return col_translate_pixel(table->get_x_pixel(r, g, b));
    XColor colour{};
    // Multiplying by 257 stretches 8 bits to X's 16: 255 becomes 65535 and 0 stays 0.
    colour.red = static_cast<unsigned short>(r * 257);
    colour.green = static_cast<unsigned short>(g * 257);
    colour.blue = static_cast<unsigned short>(b * 257);
    if (XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &colour) != 0)
        return colour.pixel;
    // Reached when the colormap has no cell left to give.
    return BlackPixel(d, DefaultScreen(d));
}

unsigned long ied_x_resource_pixel(Widget widget, const char* resource)
{
    // Xt leaves the variable untouched for a resource the widget lacks, so this 0 is then the
    // result.
    Pixel pixel = 0;
    if (widget != nullptr)
        XtVaGetValues(widget, resource, &pixel, nullptr);
    return pixel;
}
