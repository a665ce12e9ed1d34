// Drawing of shapes and of the three-dimensional frames around icons, with
// the drawing resources that every line, shape and icon frame shares.
#include "core/forms_internal.h"
#include "forms/forms_shapes.h"

#include "raster_x/zbx_ximage.h"
#include "runtime/zor_version.h"

#include <Xm/PushB.h>

#include <algorithm>
#include <cctype>
#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// One set per process, made on first use; the GCs and pixels stay until
// the process ends.
struct Shared_resources {
    bool prepared = false;
    bool monochrome = false;
    Pixel foreground = 0;
    Pixel background = 0;
    Pixel top_shadow = 0;
    Pixel bottom_shadow = 0;
    GC shape_gc = nullptr;
};
Shared_resources shared;

// The dummy button needs a composite parent; a picture box is a primitive.
Widget composite_of(Widget w)
{
    // The search starts with w itself, so a composite widget is its own answer. Null comes back
    // when the chain of parents ends without one.
    while (w != nullptr && !XtIsComposite(w))
        w = XtParent(w);
    return w;
}

// Fills the shared set in two separate steps: the colours need a composite parent, the GC needs a
// window. A call with an unrealized widget can therefore get the colours and leave the GC null,
// and a later call with a realized widget adds it.
void prepare_shared(Widget w)
{
    if (w == nullptr)
        return;
    if (!shared.prepared) {
        Display* display = XtDisplay(w);
        shared.monochrome = DefaultDepth(display, DefaultScreen(display)) == 1;
        Widget parent = composite_of(w);
        if (parent != nullptr) {
            // The button is never managed, so it does not appear. It only lets Motif work out its
            // default colours, which must be read before the button is destroyed.
            Widget button = XtCreateWidget("dummy button for shapes", xmPushButtonWidgetClass, parent, nullptr, 0);
            XtVaGetValues(button, XtNforeground, &shared.foreground, XtNbackground, &shared.background,
                          XmNtopShadowColor, &shared.top_shadow, XmNbottomShadowColor, &shared.bottom_shadow, nullptr);
            XtDestroyWidget(button);
            // Stays false when no composite parent was found, so the next call tries again.
            shared.prepared = true;
        }
    }
    // X accepts a GC only for drawables of the root and depth it was made for, here those of this
    // window.
    if (shared.shape_gc == nullptr && XtIsRealized(w))
        shared.shape_gc = XCreateGC(XtDisplay(w), XtWindow(w), 0, nullptr);
}

// A point of a frame: X + xw * W + dx, Y + yh * H + dy.
struct Frame_point {
    // The factors xw and yh are 0 for the left or top edge and 1 for the right or bottom one. With
    // X = 10 and W = 32, xw = 1 and dx = 3 give 10 + 32 + 3 = 45.
    int xw, dx, yh, dy;
};
struct Frame_line {
    Frame_point from, to;
};

// Square frame: left and top, then right and bottom.
constexpr Frame_line square_light[] = {
    {{0, 0, 0, 0}, {0, 0, 1, 3}}, {{0, 1, 0, 1}, {0, 1, 1, 2}},
    {{0, 0, 0, 0}, {1, 3, 0, 0}}, {{0, 1, 0, 1}, {1, 2, 0, 1}},
};
// The outer lines lie at offsets 0 and W + 3, the inner ones at 1 and W + 2, so W by H pixels
// starting at offset 2 stay free inside. For W = 32 the whole frame is 36 pixels wide.
constexpr Frame_line square_dark[] = {
    {{1, 3, 0, 0}, {1, 3, 1, 3}}, {{1, 2, 0, 1}, {1, 2, 1, 2}},
    {{1, 3, 1, 3}, {0, 0, 1, 3}}, {{1, 2, 1, 2}, {0, 1, 1, 2}},
};
// Frame with cut corners.
constexpr Frame_line cut_light[] = {
    {{0, 1, 1, -1}, {0, 1, 0, 4}}, {{0, 1, 0, 4}, {0, 4, 0, 1}}, {{0, 4, 0, 1}, {1, -1, 0, 1}},
    {{0, 0, 1, -1}, {0, 0, 0, 4}}, {{0, 0, 0, 4}, {0, 4, 0, 0}}, {{0, 4, 0, 0}, {1, -1, 0, 0}},
};
constexpr Frame_line cut_dark[] = {
    {{1, -1, 1, 2}, {1, 2, 1, -1}}, {{1, 2, 1, -1}, {1, 2, 0, 4}}, {{0, 4, 1, 2}, {1, -1, 1, 2}},
    {{1, -1, 1, 3}, {1, 3, 1, -1}}, {{1, 3, 1, -1}, {1, 3, 0, 4}}, {{0, 4, 1, 3}, {1, -1, 1, 3}},
};
// The top right and bottom left diagonals, where the light half meets the dark one. They have
// their own table because they are drawn in a colour chosen separately.
constexpr Frame_line cut_corners[] = {
    {{1, -1, 0, 1}, {1, 2, 0, 4}},
    {{0, 1, 1, -1}, {0, 4, 1, 2}},
};
// Monochrome frame (always with cut corners; the outer lines one pixel shorter).
constexpr Frame_line mono_light[] = {
    {{0, 1, 1, -1}, {0, 1, 0, 4}}, {{0, 1, 0, 4}, {0, 4, 0, 1}}, {{0, 4, 0, 1}, {1, -1, 0, 1}},
    {{0, 0, 1, -2}, {0, 0, 0, 4}}, {{0, 0, 0, 4}, {0, 4, 0, 0}}, {{0, 5, 0, 0}, {1, -1, 0, 0}},
};
constexpr Frame_line mono_dark[] = {
    {{1, -1, 1, 2}, {1, 2, 1, -1}}, {{1, 2, 1, -1}, {1, 2, 0, 4}}, {{0, 4, 1, 2}, {1, -1, 1, 2}},
    {{1, -1, 1, 3}, {1, 3, 1, -1}}, {{1, 3, 1, -2}, {1, 3, 0, 4}}, {{0, 5, 1, 3}, {1, -1, 1, 3}},
};

template <std::size_t N>
void draw_lines(Display* d, Window win, GC gc, const Frame_line (&lines)[N], int x, int y, int w, int h)
{
    for (const Frame_line& l : lines)
        XDrawLine(d, win, gc, x + l.from.xw * w + l.from.dx, y + l.from.yh * h + l.from.dy,
                  x + l.to.xw * w + l.to.dx, y + l.to.yh * h + l.to.dy);
}

// Takes back the dashes of set_mono_colour. The GC outlives the call, and a dotted style left in
// it would show in the lines drawn next.
void set_solid(Display* d, GC gc)
{
    XSetLineAttributes(d, gc, 0, LineSolid, CapButt, JoinMiter);
}

// A shadow colour that equals the background is drawn dotted with the
// foreground, or it could not be seen.
void set_mono_colour(Display* d, GC gc, Pixel colour, Pixel foreground, Pixel background)
{
    if (colour == background) {
        static const char dashes[] = {1, 1};
        XSetBackground(d, gc, background);
        XSetForeground(d, gc, foreground);
        XSetLineAttributes(d, gc, 0, LineOnOffDash, CapButt, JoinMiter);
        XSetDashes(d, gc, 0, dashes, 2);
    } else {
        // The line style is not touched here, so the GC must already be solid.
        XSetForeground(d, gc, colour);
    }
}

} // namespace

// Types 10 to 13 are frames, which for_draw_shape passes to for_draw_window_shadow; the others go
// to zbx_draw_figure. Names must be in lower case, or for_shape_type_of_name cannot find them.
const std::vector<Forms_shape_type> forms_shape_types = {
    {0, "rectangle"}, {1, "square"}, {2, "oval"}, {3, "circle"}, {6, "line"}, {7, "point"},
    {10, "shadow"}, {11, "shadow_pressed"}, {12, "rounded_shadow"}, {13, "rounded_shadow_pressed"},
};

bool for_shape_type_available(int type)
{
    return std::any_of(forms_shape_types.begin(), forms_shape_types.end(),
                       [type](const Forms_shape_type& t) { return t.number == type; });
}

// Ignores case, so "Oval" gives 2. Null counts as an empty name, which matches no entry and gives
// -1.
int for_shape_type_of_name(const char* name)
{
    std::string lower = name != nullptr ? name : "";
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Forms_shape_type& t : forms_shape_types)
        if (lower == t.name)
            return t.number;
    return -1;
}

unsigned long for_element_pixel(Widget w, const Zor_color& colour)
{
    // An undefined colour means the widget's own foreground.
    if (!colour.is_defined()) {
        Pixel foreground = 0;
        XtVaGetValues(w, XtNforeground, &foreground, nullptr);
        return foreground;
    }
    Zor_colortable* table = col_get_default_colortable();
    // Pixel values have a meaning only on their own display, so the table is used only if it
    // belongs to the widget's.
    if (table != nullptr && table->get_display() == XtDisplay(w))
        return col_translate_pixel(table->get_x_pixel(colour.get_rgb() & 0xFFFFFFu));
    int red = 0, green = 0, blue = 0;
    colour.get_rgb(&red, &green, &blue);
    XColor c{};
    // X wants 16 bits per channel. Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and
    // 0xff becomes the full 0xffff.
    c.red = static_cast<unsigned short>((red & 0xff) * 257);
    c.green = static_cast<unsigned short>((green & 0xff) * 257);
    c.blue = static_cast<unsigned short>((blue & 0xff) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    Colormap map = 0;
    XtVaGetValues(w, XtNcolormap, &map, nullptr);
    if (map == 0)
        map = DefaultColormapOfScreen(XtScreen(w));
    if (!XAllocColor(XtDisplay(w), map, &c))
        return BlackPixelOfScreen(XtScreen(w));
    return c.pixel;
}

void for_draw_shape(Window window, Display* display, GC gc, int type, int x, int y, int w, int h, int draw_mode,
                    unsigned long pixel, unsigned long background, bool draw)
{
    if (window == 0 || display == nullptr)
        return;
    if (gc == nullptr) {
        if (shared.shape_gc == nullptr)
            shared.shape_gc = XCreateGC(display, window, 0, nullptr);
        gc = shared.shape_gc;
    }
    // The function is set on both paths because the GC keeps it between calls. With the xor pen,
    // drawing over the background shows pixel and drawing again restores the background: for 0xF0
    // and 0x0F the foreground is 0xFF, and 0xF0 ^ 0xFF = 0x0F, then 0x0F ^ 0xFF = 0xF0. The draw
    // flag plays no part there.
    if (draw_mode == for_xor_pen) {
        XSetFunction(display, gc, GXxor);
        XSetForeground(display, gc, background ^ pixel);
    } else {
        XSetFunction(display, gc, GXcopy);
        XSetForeground(display, gc, draw ? pixel : background);
    }
    // The flag draw goes in as enabled. The four -1 values make for_draw_icon_shadow take the
    // shared colours instead of pixel and background.
    if (type >= 10 && type <= 13) {
        for_draw_window_shadow(window, display, x, y, w, h, draw, type == 11 || type == 13, type == 12 || type == 13,
                               false, gc, -1, -1, -1, -1, shared.monochrome);
        return;
    }
    if (for_shape_type_available(type))
        zbx_draw_figure(display, window, gc, type, x, y, w, h);
}

void for_draw_window_shadow(Window window, Display* display, int x, int y, int width, int height, bool enabled,
                            bool pressed, bool cut_corners, bool flat, GC gc, long foreground, long background,
                            long bottom_shadow, long top_shadow, bool monochrome)
{
    if (display == nullptr)
        display = for_get_display();
    // A window that belongs to no widget of the toolkit gets no frame, as the colours and the
    // realized check need a widget.
    Widget w = display != nullptr ? XtWindowToWidget(display, window) : nullptr;
    if (w == nullptr)
        return;
    for_draw_icon_shadow(w, x, y, width, height, enabled, pressed, cut_corners, flat, gc, foreground, background,
                         bottom_shadow, top_shadow, monochrome);
}

void for_draw_icon_shadow(Widget widget, int x, int y, int width, int height, bool enabled, bool pressed,
                          bool cut_corners_wanted, bool flat, GC gc, long foreground, long background,
                          long bottom_shadow, long top_shadow, bool monochrome)
{
    if (widget == nullptr)
        return;
    // One missing value is enough to replace all four colours and the monochrome flag by the
    // shared ones, so the set stays consistent. Only a GC that was passed in is kept.
    if (gc == nullptr || foreground == -1 || background == -1 || bottom_shadow == -1 || top_shadow == -1) {
        prepare_shared(widget);
        if (gc == nullptr)
            gc = shared.shape_gc;
        foreground = static_cast<long>(shared.foreground);
        background = static_cast<long>(shared.background);
        bottom_shadow = static_cast<long>(shared.bottom_shadow);
        top_shadow = static_cast<long>(shared.top_shadow);
        monochrome = shared.monochrome;
    }
    // The GC is still null if the widget was not realized when the resources were prepared, and
    // without a window there is nothing to draw on.
    if (gc == nullptr || !XtIsRealized(widget))
        return;
    // A disabled frame becomes flat and not pressed. In the colour branch that makes c1, c2 and c3
    // the background, which wipes out a frame drawn earlier.
    if (!enabled) {
        pressed = false;
        flat = true;
    }
    Display* d = XtDisplay(widget);
    const Window win = XtWindow(widget);
    const auto fg = static_cast<Pixel>(foreground);
    const auto bg = static_cast<Pixel>(background);
    const auto top = static_cast<Pixel>(top_shadow);
    const auto bottom = static_cast<Pixel>(bottom_shadow);
    if (monochrome) {
        // Pressing swaps the two shadow colours, so the light seems to fall into the frame instead
        // of onto it.
        set_mono_colour(d, gc, pressed ? bottom : top, fg, bg);
        draw_lines(d, win, gc, mono_light, x, y, width, height);
        set_solid(d, gc);
        set_mono_colour(d, gc, pressed ? top : bottom, fg, bg);
        draw_lines(d, win, gc, mono_dark, x, y, width, height);
        set_solid(d, gc);
        // Takes whichever shadow colour differs from the background, as the corners are drawn
        // solid.
        XSetForeground(d, gc, top == bg ? bottom : top);
        draw_lines(d, win, gc, cut_corners, x, y, width, height);
        return;
    }
    // Pressed is tested before flat, so a flat frame still looks sunken while pressed. A raised
    // frame gives top, bottom, bottom for the three colours, a pressed one bottom, top, bottom.
    const Pixel c1 = pressed ? bottom : flat ? bg : top;
    const Pixel c2 = pressed ? top : flat ? bg : bottom;
    const Pixel c3 = flat && !pressed ? bg : bottom;
    XSetForeground(d, gc, c1);
    if (cut_corners_wanted)
        draw_lines(d, win, gc, cut_light, x, y, width, height);
    else
        draw_lines(d, win, gc, square_light, x, y, width, height);
    XSetForeground(d, gc, c2);
    if (cut_corners_wanted) {
        draw_lines(d, win, gc, cut_dark, x, y, width, height);
        XSetForeground(d, gc, c3);
        draw_lines(d, win, gc, cut_corners, x, y, width, height);
    } else {
        draw_lines(d, win, gc, square_dark, x, y, width, height);
    }
}

// Lets other code fetch the colours before the first drawing; the GC comes along only if w is
// realized.
void for_prepare_shape_resources(Widget w)
{
    prepare_shared(w);
}
