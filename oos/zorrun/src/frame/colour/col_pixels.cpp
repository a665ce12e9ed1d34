/*
 * Maps colour numbers to server pixels and back, and allocates, queries and compares colours on
 * the display. In true colour mode a number is looked up in the pixels that col_true_color_store
 * recorded in the shared colour state; otherwise pixels pass through unchanged. Functions without
 * a display argument work on the default display, and most lookups also need a colour table
 * registered for it. Private cells taken by col_alloc_color are recorded here until they are freed
 * or their display closes.
 */
#include "colour/col_state.h"

#include "frame/frame_display_life.h"

#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The cells of col_alloc_color, by pixel.
struct Col_cell {
    XColor color{};
    // Null marks a free record, which col_free_allocated_cells skips.
    Display* display = nullptr;
    Colormap colormap = 0;
};
Col_cell g_cells[c_max_colors];

// Declared after g_cells, so it is destroyed first and its destructor can still read the cells.
struct Cells_at_exit {
    ~Cells_at_exit() { col_free_allocated_cells(); }
} g_cells_at_exit;

// The server gives a closing connection's cells back itself; the records go,
// so that a display opened later at its address is not asked to free them.
void forget_cells_of(Display* display)
{
    for (Col_cell& c : g_cells)
        if (c.display == display)
            c = Col_cell{};
}

// The server is an Exceed server of vendor release above 6000.
bool is_exceed6(Display* d)
{
    const char* vendor = ServerVendor(d);
    return vendor != nullptr && std::strstr(vendor, "Hummingbird") != nullptr && VendorRelease(d) > 6000;
}

} // namespace

void col_set_true_color_mode(zor_boolean on)
{
    col_state().true_color = on;
    zor_note_color_change();
}
zor_boolean col_get_true_color_mode() { return col_state().true_color; }

unsigned long col_translate_pixel(unsigned long pixel)
{
    const Col_state& s = col_state();
    // Values from c_max_colors up are taken for server pixels already and pass through. A small
    // server pixel cannot be told from a number, so a pixel must not be translated twice: 0x0000ff
    // would be read as number 255.
    if (!s.true_color || pixel >= c_max_colors)
        return pixel;
    return s.true_pixels[pixel];
}

// Tries an exact match first, where the lowest number wins, and asks the server only when there is
// none. The result is 0 when no display is known or no number has a pixel.
unsigned long col_untranslate_pixel(unsigned long x_pixel)
{
    const Col_state& s = col_state();
    if (!s.true_color)
        return x_pixel;
    for (int i = 0; i < c_max_colors; ++i)
        if (s.true_pixel_set[i] && s.true_pixels[i] == x_pixel)
            return static_cast<unsigned long>(i);
    // A colour of the screen that no number was given: the number whose
    // colour is nearest to it (one round trip for all of them).
    Zor_colortable* table = s.default_table != nullptr ? s.default_table : s.tables;
    Display* display = table != nullptr ? table->get_display() : nullptr;
    if (display == nullptr)
        return 0;
    // A table whose colormap is still 0 falls back to the screen's default one.
    const Colormap map =
        *table->get_colormap() != 0 ? *table->get_colormap() : DefaultColormap(display, DefaultScreen(display));
    // Slot 0 is the wanted pixel, so candidate k sits at k + 1 and its colour number in
    // numbers[k].
    std::vector<XColor> colours(1);
    colours[0].pixel = x_pixel;
    std::vector<int> numbers;
    for (int i = 0; i < c_max_colors; ++i)
        if (s.true_pixel_set[i]) {
            XColor c{};
            c.pixel = s.true_pixels[i];
            colours.push_back(c);
            numbers.push_back(i);
        }
    XQueryColors(display, map, colours.data(), static_cast<int>(colours.size()));
    // Only the high bytes are compared, which keeps the squared distance at 195075 or less.
    auto channel = [](unsigned short v) { return static_cast<long>(v >> 8); };
    long best = -1;
    unsigned long number = 0;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const long dr = channel(colours[k + 1].red) - channel(colours[0].red);
        const long dg = channel(colours[k + 1].green) - channel(colours[0].green);
        const long db = channel(colours[k + 1].blue) - channel(colours[0].blue);
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower number on a tie. For a wanted (10, 10, 10), a
        // candidate (12, 10, 10) scores 4 and beats (10, 13, 10) with 9.
        if (best < 0 || d < best) {
            best = d;
            number = static_cast<unsigned long>(numbers[k]);
        }
    }
    return number;
}

namespace {

// The shift of an 8-bit contiguous mask; -1 for any other mask.
int byte_shift(unsigned long mask)
{
    // The mask 0xff00 gives 8, while a five-bit mask such as 0x7c00 matches no shift and gives -1.
    for (int shift = 0; shift + 8 <= 32; ++shift)
        if (mask == (0xFFul << shift))
            return shift;
    return -1;
}

// The pixel that the server's XAllocColor gives a colour of 8-bit
// components in the default colormap of a 24-bit TrueColor visual with
// one byte a component: the component bytes in place (the server's
// component maps are i * 257, which the 16-bit request matches exactly).
// False for any other visual or colormap, which the server answers.
bool true_color_pixel(Display* display, Colormap cmap, std::uint32_t word, unsigned long* pixel)
{
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    if (cmap != DefaultColormap(display, screen) || visual == nullptr || visual->c_class != TrueColor ||
        DefaultDepth(display, screen) != 24)
        return false;
    // With the masks 0xff0000, 0xff00 and 0xff the shifts are 16, 8 and 0, so the components (204,
    // 50, 50) become the pixel 0xcc3232.
    const int r = byte_shift(visual->red_mask), g = byte_shift(visual->green_mask), b = byte_shift(visual->blue_mask);
    if (r < 0 || g < 0 || b < 0)
        return false;
    *pixel = (static_cast<unsigned long>(col_red(word)) << r) | (static_cast<unsigned long>(col_green(word)) << g) |
             (static_cast<unsigned long>(col_blue(word)) << b);
    return true;
}

} // namespace

// Here pixel is the colour number to fill, and word the colour it is to show. If the server
// refuses the colour, the number keeps its earlier pixel and set flag.
void col_true_color_store(Display* display, Colormap cmap, unsigned long pixel, std::uint32_t word)
{
    zor_note_color_change();
    Col_state& s = col_state();
    if (display == nullptr || pixel >= c_max_colors)
        return;
    // A round trip a colour is most of the start-up's waiting on the server.
    if (unsigned long computed = 0; true_color_pixel(display, cmap, word, &computed)) {
        s.true_pixels[pixel] = computed;
        s.true_pixel_set[pixel] = true;
        return;
    }
    XColor x{};
    // Times 257 repeats the byte in both halves, so 255 reaches the full 65535 and 128 becomes
    // 0x8080. This is what makes the computed pixel above agree with the server's answer.
    x.red = static_cast<unsigned short>(col_red(word) * 257);
    x.green = static_cast<unsigned short>(col_green(word) * 257);
    x.blue = static_cast<unsigned short>(col_blue(word) * 257);
    x.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, cmap, &x)) {
        s.true_pixels[pixel] = x.pixel;
        s.true_pixel_set[pixel] = true;
    }
}

Display* col_get_default_display() { return col_state().default_display; }
void col_set_default_display(Display* display) { col_state().default_display = display; }

Zor_colortable* col_find_colortable(Display* display)
{
    for (Zor_colortable* t = col_state().tables; t != nullptr; t = t->get_next())
        if (t->get_display() == display)
            return t;
    return nullptr;
}

Zor_colortable* col_get_default_colortable() { return col_state().default_table; }

Colormap* col_find_colormap(Widget widget)
{
    // The result points at the widget's own field, not at a copy, and is valid only as long as the
    // widget. A gadget has no core part and must not be passed.
    if (widget != nullptr)
        return &widget->core.colormap;
    Display* d = col_get_default_display();
    if (d == nullptr) {
        mes_print("ERROR: col_find_colormap - col_get_default_display() not yet opened.\n");
        return nullptr;
    }
    Zor_colortable* t = col_find_colortable(d);
    if (t == nullptr) {
        mes_print("ERROR: col_find_colormap - unable to find Zor_colortable.\n");
        return nullptr;
    }
    return t->get_colormap();
}

Colormap* col_find_colormap_of_window(Window window)
{
    Display* d = col_get_default_display();
    // A window that belongs to no widget gives null, and col_find_colormap then uses the default
    // display's table.
    Widget w = window != 0 && d != nullptr ? XtWindowToWidget(d, window) : nullptr;
    return col_find_colormap(w);
}

int col_get_nr_colormap_entries(Display* display, Widget shell)
{
    // Numbers are looked up in the recorded pixels in this mode, so the size of the visual's
    // colormap does not limit them.
    if (col_state().true_color)
        return c_max_colors;
    if (display == nullptr)
        display = col_get_default_display();
    int entries = 0;
    Visual* visual = nullptr;
    if (shell != nullptr)
        XtVaGetValues(shell, XmNvisual, &visual, nullptr);
    // A shell that takes its visual from its parent leaves this null, and the default visual
    // counts instead. With neither a visual nor a display the result is 0.
    if (visual != nullptr)
        entries = visual->map_entries;
    else if (display != nullptr)
        entries = DefaultVisual(display, DefaultScreen(display))->map_entries;
    return entries < c_max_colors ? entries : c_max_colors;
}

// Returns a server pixel, or -1 on failure. True colour mode yields a shared read-only colour;
// otherwise the caller gets a private writable cell, which is recorded so that it can be freed
// later.
long col_alloc_color(int r, int g, int b, Widget widget)
{
    Display* d = widget != nullptr ? XtDisplay(widget) : col_get_default_display();
    Colormap* cmap = d != nullptr ? col_find_colormap(widget) : nullptr;
    if (d == nullptr || cmap == nullptr) {
        mes_print("ERROR: col_alloc_color - unable to find display or colormap.\n");
        return -1;
    }
    XColor x{};
    x.red = static_cast<unsigned short>(r * 256);
    x.green = static_cast<unsigned short>(g * 256);
    x.blue = static_cast<unsigned short>(b * 256);
    x.flags = DoRed | DoGreen | DoBlue;
    if (col_state().true_color) {
        if (!XAllocColor(d, *cmap, &x)) {
            mes_print("ERROR: col_alloc_color - XAllocColorCells failed.\n");
            return -1;
        }
        // A shared colour: nothing to free later.
        return static_cast<long>(x.pixel);
    }
    unsigned long pixel = 0;
    // Asks for one writable cell without planes. Its colour is undefined until XStoreColor sets
    // it.
    if (!XAllocColorCells(d, *cmap, False, nullptr, 0, &pixel, 1)) {
        mes_print("ERROR: col_alloc_color - XAllocColorCells failed.\n");
        return -1;
    }
    x.pixel = pixel;
    XStoreColor(d, *cmap, &x);
    // The record table holds 256 cells; a pixel beyond it cannot be
    // remembered, so it is given back at once rather than leaked.
    if (pixel >= c_max_colors) {
        XFreeColors(d, *cmap, &pixel, 1, 0);
        mes_print("ERROR: col_alloc_color - XAllocColorCells failed.\n");
        return -1;
    }
    // The pixel itself is the index, which is why larger pixels were turned away above.
    g_cells[pixel] = {x, d, *cmap};
    // Once the display closes, forget_cells_of drops its records, so no later free uses a dead
    // connection.
    frame_on_display_close(forget_cells_of);
    frame_watch_display(d);
    return static_cast<long>(pixel);
}

void col_free_allocated_cells()
{
    for (int i = c_max_colors - 1; i >= 0; --i) {
        Col_cell& c = g_cells[i];
        if (c.display == nullptr)
            continue;
        // The display may be gone already; only a still open one is asked.
        if (col_find_colortable(c.display) != nullptr)
            XFreeColors(c.display, c.colormap, &c.color.pixel, 1, 0);
        // Clearing the record makes a second call harmless, such as the one at exit after an
        // explicit one: no cell is freed twice.
        c.display = nullptr;
        c.colormap = 0;
    }
}

// The three outputs are set to -1 first, so they hold that value whenever the result is false.
bool col_get_rgb_from_pixel(unsigned long pixel, Display* display, int* r, int* g, int* b)
{
    *r = *g = *b = -1;
    if (display == nullptr)
        display = col_get_default_display();
    if (display == nullptr) {
        mes_print("ERROR: col_get_rgb_from_pixel - failed to find Display.\n");
        return false;
    }
    Zor_colortable* t = col_find_colortable(display);
    if (t == nullptr) {
        mes_print("ERROR: col_get_rgb_from_pixel - failed to find Zor_colortable.\n");
        return false;
    }
    XColor x{};
    // In true colour mode the caller may pass a colour number or a server pixel; the query itself
    // needs the server's.
    x.pixel = col_translate_pixel(pixel);
    XQueryColor(display, *t->get_colormap(), &x);
    *r = x.red >> 8;
    *g = x.green >> 8;
    *b = x.blue >> 8;
    return true;
}

// Gives the pixel of the nearest listed colour, not necessarily of the exact one, and -1 when the
// default display has no table.
long col_get_pixel_from_rgb(int r, int g, int b)
{
    Display* d = col_get_default_display();
    Zor_colortable* t = d != nullptr ? col_find_colortable(d) : nullptr;
    if (t == nullptr)
        return -1;
    return static_cast<long>(t->get_x_pixel(Zor_rgb_list::find_nearest(r, g, b)));
}

bool col_same_color(int r1, int g1, int b1, int r2, int g2, int b2)
{
    if (r1 == r2 && g1 == g2 && b1 == b2)
        return true;
    const long p1 = col_get_pixel_from_rgb(r1, g1, b1), p2 = col_get_pixel_from_rgb(r2, g2, b2);
    if (p1 == p2)
        return true;
    // Two different pixels may still show the same colour, so the last test compares what the
    // server reports for each.
    int a[3], c[3];
    if (p1 < 0 || p2 < 0 || !col_get_rgb_from_pixel(static_cast<unsigned long>(p1), nullptr, &a[0], &a[1], &a[2]) ||
        !col_get_rgb_from_pixel(static_cast<unsigned long>(p2), nullptr, &c[0], &c[1], &c[2]))
        return false;
    return a[0] == c[0] && a[1] == c[1] && a[2] == c[2];
}

namespace {

long screen_pixel(bool white)
{
    Display* d = col_get_default_display();
    if (d == nullptr)
        return -1;
    const unsigned long p = white ? WhitePixel(d, DefaultScreen(d)) : BlackPixel(d, DefaultScreen(d));
    if (col_state().true_color)
        return static_cast<long>(p);
    // Without true colour the server's own pixel is used only up to 255 and not on the servers
    // is_exceed6 picks out; otherwise the nearest listed colour stands in.
    if (!is_exceed6(d) && p <= 255)
        return static_cast<long>(p);
    return white ? col_get_pixel_from_rgb(255, 255, 255) : col_get_pixel_from_rgb(0, 0, 0);
}

} // namespace

long col_get_white_pixel() { return screen_pixel(true); }
long col_get_black_pixel() { return screen_pixel(false); }

long col_get_grey_pixel(unsigned long pixel)
{
    int r = 0, g = 0, b = 0;
    if (!col_get_rgb_from_pixel(pixel, nullptr, &r, &g, &b))
        return -1;
    // Equal components make a grey, but the pixel returned is that of the nearest listed colour.
    const int grey = MAKE_GREY(r, g, b);
    return col_get_pixel_from_rgb(grey, grey, grey);
}

long col_get_black_or_white_pixel(unsigned long pixel)
{
    int r = 0, g = 0, b = 0;
    if (!col_get_rgb_from_pixel(pixel, nullptr, &r, &g, &b))
        return -1;
    // The limit of 122 is the same as in col_rgb_to_black_or_white; the two have to change
    // together to agree.
    return MAKE_GREY(r, g, b) <= 122 ? col_get_white_pixel() : col_get_black_pixel();
}

long col_get_inverted_pixel(unsigned long pixel)
{
    int r = 0, g = 0, b = 0;
    if (!col_get_rgb_from_pixel(pixel, nullptr, &r, &g, &b))
        return -1;
    // For black the lightness goes from 0 to 1, which gives (255, 255, 255), and the nearest
    // listed colour to that is returned.
    col_get_contrast_rgb(&r, &g, &b);
    return col_get_pixel_from_rgb(r, g, b);
}
