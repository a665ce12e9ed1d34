// The X server's vendor, XOR drawing, the image grab and debugging prints
// of widgets, windows and graphics contexts.
#include "forms/forms_classes.h"
#include "forms/forms_xservices.h"

#include "frame/zor_color.h"
#include "raster_x/zbx_error_trap.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/StringDefs.h>

#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// A null display stands for the program's own one, which can be missing too, so the callers test
// the result again before they use it.
Display* or_default(Display* d) { return d != nullptr ? d : for_get_display(); }

// Keeps null pointers out of the %s conversions of the prints below.
const char* or_text(const char* text, const char* fallback) { return text != nullptr ? text : fallback; }

} // namespace

// The returned string belongs to Xlib's display structure: callers must not free or change it, nor
// keep it once the display is closed.
const char* for_get_xserver(Display* display)
{
    Display* d = or_default(display);
    if (d == nullptr) {
        mes_print("ERROR: for_get_xserver - unable to find Display.\n");
        return nullptr;
    }
    return XServerVendor(d);
}

// A case-sensitive search for a part of the vendor string, so other words around the name do not
// matter. A server without a vendor string counts as no match.
bool for_is_exceed(Display* display)
{
    Display* d = or_default(display);
    if (d == nullptr) {
        mes_print("ERROR: for_is_exceed - unable to find Display.\n");
        return false;
    }
    const char* vendor = XServerVendor(d);
    return vendor != nullptr && std::strstr(vendor, "Hummingbird") != nullptr;
}

// The display is settled here first, so that for_is_exceed gets a valid one and a missing display
// is reported once, under this function's name.
bool for_is_exceed6(Display* display)
{
    Display* d = or_default(display);
    if (d == nullptr) {
        mes_print("ERROR: for_is_exceed6 - unable to find Display.\n");
        return false;
    }
    // The vendor test must hold as well: each vendor numbers its releases in its own way, so the
    // number alone says nothing. Release 6001 passes, 6000 does not.
    return for_is_exceed(d) && XVendorRelease(d) > 6000;
}

bool for_is_exceed5(Display* display)
{
    Display* d = or_default(display);
    if (d == nullptr) {
        mes_print("ERROR: for_is_exceed5 - unable to find Display.\n");
        return false;
    }
    return for_is_exceed(d) && XVendorRelease(d) <= 5999;
}

// The servers of the Windows X server that needed their own XOR colours and
// vertex-by-vertex polylines are not supported on Linux: plain Xlib.
void frm_xor_fix(Display*, Drawable, GC, bool) {}

// Points are read as XDrawLines reads them: mode tells whether each is relative to the drawable's
// origin or to the point before. Fewer than two points make no line, so nothing is drawn.
void frm_draw_xor_lines(Display* display, Drawable drawable, GC gc, XPoint* points, int count, int mode)
{
    Display* d = or_default(display);
    if (d == nullptr || points == nullptr || count < 2)
        return;
    // The calls with true and false form a pair around the drawing. They do nothing at present,
    // but a return placed between them would split the pair.
    frm_xor_fix(d, drawable, gc, true);
    XDrawLines(d, drawable, gc, points, count, mode);
    frm_xor_fix(d, drawable, gc, false);
}

// The caller owns the image and frees it with XDestroyImage. Null means that there was no display
// or that the grab failed, for instance on a rectangle that reaches outside the screen. The last
// argument has no effect.
XImage* frm_get_image(Display* display, Drawable drawable, int x, int y, unsigned width, unsigned height,
                      unsigned long plane_mask, int format, bool)
{
    Display* d = or_default(display);
    if (d == nullptr)
        return nullptr;
    // No report of the grab's X errors, with or without the frame.
    zbx::X_error_trap trap(d);
    XImage* image = XGetImage(d, drawable, x, y, width, height, plane_mask, format);
    // An image that arrived together with an X error is freed here, so the caller gets null
    // instead of doubtful pixels.
    if (trap.failed() && image != nullptr) {
        XDestroyImage(image);
        image = nullptr;
    }
    return image;
}

void for_print_widget(Widget w, const char* label)
{
    const char* l = or_text(label, "for_print_widget");
    if (w == nullptr) {
        mes_printf("%s  widget is null.\n", l);
        return;
    }
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    // Xt writes each value through its pointer in the size of the resource, so the variables must
    // keep the types Position and Dimension; an int would be filled only in part.
    XtVaGetValues(w, XtNx, &x, XtNy, &y, XtNwidth, &width, XtNheight, &height, nullptr);
    Widget parent = XtParent(w);
    // Only real widgets own a window, so gadgets print 0. The topmost shell has no parent, hence
    // the null test before XtName.
    mes_printf("%s %lx  win:%lx managed:%d name:'%s' type:%s  x:%d y:%d  w:%d h:%d  parent:%lx  name:'%s' type:%s\n",
               l, reinterpret_cast<unsigned long>(w), XtIsWidget(w) ? XtWindow(w) : 0UL, XtIsManaged(w) ? 1 : 0,
               or_text(XtName(w), "NONAME"), or_text(frm_get_class_name(w), "UNKNOWN"), x, y, width, height,
               reinterpret_cast<unsigned long>(parent), or_text(parent != nullptr ? XtName(parent) : nullptr, "NONAME"),
               or_text(frm_get_class_name(parent), "UNKNOWN"));
}

// Only windows that belong to a widget of this program on its own display can be described. The
// label is handed on, so the line printed by for_print_widget carries this caller's label.
void for_print_window(Window window, const char* label)
{
    const char* l = or_text(label, "for_print_window");
    if (window == 0) {
        mes_printf("%s  window is 0.\n", l);
        return;
    }
    Display* d = for_get_display();
    Widget w = d != nullptr ? XtWindowToWidget(d, window) : nullptr;
    if (w == nullptr) {
        mes_printf("%s  window %lx has no widget.\n", l, window);
        return;
    }
    for_print_widget(w, l);
}

void for_print_gc(GC gc, Window window, const char* label)
{
    const char* l = or_text(label, "for_print_gc");
    Display* d = for_get_display();
    if (gc == nullptr || d == nullptr) {
        mes_printf("%s - for_print_gc: GC is null.\n", l);
        return;
    }
    XGCValues values;
    // Just the three members named in the mask are filled in; the rest of values stays undefined
    // and must not be printed.
    XGetGCValues(d, gc, GCFunction | GCForeground | GCBackground, &values);
    Colormap* map = col_find_colormap_of_window(window);
    // Pixels can be turned into colours only through a colour map, so without one the bare pixel
    // numbers are printed.
    if (map == nullptr || *map == 0) {
        mes_printf("%s : GC:%lx  function:%s     foreground: pixel:%d   background: pixel:%d  win:%lx (COLORMAP IS NULL?).\n",
                   l, reinterpret_cast<unsigned long>(gc), frm_gc_function_name(values.function),
                   static_cast<int>(values.foreground), static_cast<int>(values.background), window);
        return;
    }
    // Both pixels go to the server in one request, which fills in their red, green and blue.
    XColor colours[2];
    colours[0].pixel = values.foreground;
    colours[1].pixel = values.background;
    XQueryColors(d, *map, colours, 2);
    // X gives each colour part 16 bits; the shift by 8 brings it to 0 to 255, so 65535 prints as
    // 255.
    mes_printf("%s : GC :%lx function:%s     foreground: pixel:%d rgb:(%d %d %d)   background: pixel:%d rgb:(%d %d %d)  "
               "win:%lx\n",
               l, reinterpret_cast<unsigned long>(gc), frm_gc_function_name(values.function),
               static_cast<int>(values.foreground), colours[0].red >> 8, colours[0].green >> 8, colours[0].blue >> 8,
               static_cast<int>(values.background), colours[1].red >> 8, colours[1].green >> 8, colours[1].blue >> 8,
               window);
}

// The index is the function code of the X protocol, so the names must stay in that order: GXcopy
// is 3 and GXxor is 6. Codes outside 0 to 15 give UNKNOWN.
const char* frm_gc_function_name(int function)
{
    static const char* const names[] = {"GXclear", "GXand",   "GXandReverse", "GXcopy",
                                        "GXandInverted", "GXnoop", "GXxor", "GXor",
                                        "GXnor", "GXequiv", "GXinvert", "GXorReverse",
                                        "GXcopyInverted", "GXorInverted", "GXnand", "GXset"};
    return function >= 0 && function < 16 ? names[function] : "UNKNOWN";
}
