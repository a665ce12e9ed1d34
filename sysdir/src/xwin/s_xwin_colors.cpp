/*
 * Chooses the X visual, maps colour indices to pixel values, and creates the top window, the
 * graphic window and the popup pixmaps. Window creation drives the start-up: the visual comes
 * first, then the colours, because the windows need the colour map that this step settles.
 * Depending on the visual and on the free cells, the indices are filled as monochrome, as true
 * colour, from cells of the default map, or from a private map. The query, store and shift
 * functions later work on the same pixel and colour arrays and make no X calls in batch mode.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_screen/v3_colors.h"
#include "v3_screen/v3_display_choice.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/xwindow_colors", __DATE__, __TIME__);

void choose_visual(Xwin_state& s)
{
    Display* d = s.display;
    XVisualInfo wanted{};
    wanted.screen = s.screen;
    long mask = VisualScreenMask;
    // Only the presence of the variable counts; its value is not read.
    s.visual_by_environment = std::getenv("Tarsel_XVisual") != nullptr;
    if (s.visual_by_environment) {
        wanted.depth = s.root_depth;
        mask |= VisualDepthMask;
    }
    int n = 0;
    XVisualInfo* list = XGetVisualInfo(d, mask, &wanted, &n);
    // Filled in the order of the server's list, so the chosen index is valid for both. If the
    // server returns no list, n stays 0 and the choice is made from nothing.
    std::vector<V3_visual_desc> descs;
    for (int i = 0; i < n; ++i)
        descs.push_back({list[i].c_class, list[i].depth});
    const V3_visual_choice c =
        s.visual_by_environment ? v3_choose_visual_by_environment(descs) : v3_choose_visual(descs, s.root_depth);
    if (c.index >= 0) {
        // Copied because the list is freed below. The Visual it points to belongs to the display
        // and stays valid.
        s.visual = list[c.index];
    } else {
        // A negative index means that no visual was chosen, so the screen's default one is taken
        // with the root's depth.
        s.visual.visual = DefaultVisual(d, s.screen);
        s.visual.depth = s.root_depth;
        s.visual.colormap_size = DisplayCells(d, s.screen);
    }
    s.monochrome = c.monochrome;
    s.true_color = c.true_color;
    if (list)
        XFree(list);
}

// A null name or one that the server does not know leaves the old colour values; the flags are set
// in either case.
void set_rgb(XColor& c, const char* name, Xwin_state& s)
{
    XColor exact;
    if (name && XParseColor(s.display, s.colormap, name, &exact)) {
        c.red = exact.red;
        c.green = exact.green;
        c.blue = exact.blue;
    }
    c.flags = DoRed | DoGreen | DoBlue;
}

// The default map's visual when its pixels follow from its masks alone,
// else null: colours then take no round trip to the server.
const Visual* computable_visual(const Xwin_state& s)
{
    const Visual* v = DefaultVisual(s.display, s.screen);
    if (s.colormap != DefaultColormap(s.display, s.screen) || v->c_class != TrueColor || v->bits_per_rgb != 8)
        return nullptr;
    return v;
}

// A true-colour index from its name's RGB: by the visual's masks where
// they allow it, else by the server.
void alloc_true_color(Xwin_state& s, int index, const char* name, const Visual* local)
{
    XColor& c = s.colors[index];
    const std::optional<std::uint32_t> rgb = v3_true_color_rgb(index);
    if (local && rgb) {
        if (const std::optional<unsigned long> pixel =
                v3_mask_pixel(*rgb, local->red_mask, local->green_mask, local->blue_mask)) {
            // The factor 257 spreads 8 bits evenly over 16: 0xFF becomes 0xFFFF and 0x80 becomes
            // 0x8080.
            c.red = static_cast<unsigned short>(((*rgb >> 16) & 0xFFu) * 257u);
            c.green = static_cast<unsigned short>(((*rgb >> 8) & 0xFFu) * 257u);
            c.blue = static_cast<unsigned short>((*rgb & 0xFFu) * 257u);
            c.flags = DoRed | DoGreen | DoBlue;
            s.pixels[index] = *pixel;
            return;
        }
    }
    set_rgb(c, name, s);
    // The server puts the pixel and the colour it really granted into c. On failure the index
    // keeps its former pixel.
    if (XAllocColor(s.display, s.colormap, &c))
        s.pixels[index] = c.pixel;
}
} // namespace

int xwin_color_count()
{
    return xwin().color_count;
}

bool xwin_true_color()
{
    return xwin().true_color;
}

bool xwin_monochrome()
{
    return xwin().monochrome;
}

unsigned long xwin_pixel(int index)
{
    // The 0 for an index out of range is also a possible pixel value, so it does not serve as an
    // error sign.
    return index >= 0 && index < 256 ? xwin().pixels[index] : 0;
}

// Runs after the visual is chosen and before the windows take the colour map. It may switch to
// monochrome or create a private map, and it sets the number of colour indices; in batch mode it
// leaves everything as it is.
void xwin_init_colors()
{
    Xwin_state& s = xwin();
    if (v3_flags().batch)
        return;
    Display* d = s.display;
    s.colormap = DefaultColormap(d, s.screen);
    const V3_xwin_options& o = v3_xwin_options();
    // A map of a fixed visual class has no cells to give (the server answers
    // BadAlloc): skip asking.
    const bool fixed_map = (DefaultVisual(d, s.screen)->c_class & 1) == 0;
    if (!s.monochrome) {
        // The visual classes with writable cells have odd numbers (GrayScale 1, PseudoColor 3,
        // DirectColor 5), which is what fixed_map tests. One pixel with 8 planes asks for 256
        // cells at once, so the request fails when others hold cells of an 8-bit default map.
        if (fixed_map || !XAllocColorCells(d, s.colormap, False, s.planes, 8, &s.base_pixel, 1)) {
            if (o.multicolor) {
                s.monochrome = true;
            } else {
                // With base 0 and the planes 1, 2, 4 up to 128, plane combinations name the cells
                // 0 to 255 directly.
                s.base_pixel = 0;
                for (int k = 0; k < 8; ++k)
                    s.planes[k] = 1ul << k;
                if (s.visual.c_class == PseudoColor) {
                    // AllocAll makes the cells writable by this program from the start; the server
                    // accepts it only for visuals with writable cells.
                    s.colormap = XCreateColormap(d, RootWindow(d, s.screen), s.visual.visual, AllocAll);
                    s.private_colormap = true;
                }
            }
        }
    }
    const unsigned long white = WhitePixel(d, s.screen);
    const unsigned long black = BlackPixel(d, s.screen);
    if (s.monochrome) {
        // Two pixels serve the 14 indices: 0, 7, 8, 11 and 12 are white, the others black. The
        // windows take index 0 as background and index 4 as border, so these two must differ.
        s.pixels[0] = white;
        s.pixels[4] = black;
        for (int i : {1, 2, 3, 5, 6, 9, 10, 13})
            s.pixels[i] = s.pixels[4];
        for (int i : {7, 8, 11, 12})
            s.pixels[i] = s.pixels[0];
        s.color_count = 14;
        // Only a visual with writable cells takes a private map; the fixed
        // visuals keep the default map, whose white and black these are.
        const bool writable = s.visual.c_class == PseudoColor || s.visual.c_class == GrayScale ||
                              s.visual.c_class == DirectColor;
        if (s.root_depth >= 2 && writable) {
            s.colormap = XCreateColormap(d, RootWindow(d, s.screen), s.visual.visual, AllocAll);
            s.private_colormap = true;
            // The entries of a new AllocAll map are undefined, so both cells must be written
            // before the map is shown.
            XStoreNamedColor(d, s.colormap, "white", s.pixels[0], DoRed | DoGreen | DoBlue);
            XStoreNamedColor(d, s.colormap, "black", s.pixels[4], DoRed | DoGreen | DoBlue);
        }
        return;
    }
    if (s.true_color) {
        s.color_count = v3_color_indices;
        const Visual* local = computable_visual(s);
        for (int i = 0; i < v3_system_colors; ++i)
            alloc_true_color(s, i, v3_system_color_name(i, true), local);
        // Indices 14 and 15 are the screen's own white and black and need no allocation; the
        // palette starts at 16.
        s.pixels[14] = white;
        s.pixels[15] = black;
        for (int i = 16; i < v3_color_indices; ++i)
            alloc_true_color(s, i, v3_palette_color_name(i), local);
        // The colour records get the pixels as well, also where the allocation failed or was not
        // needed, so that both arrays agree.
        for (int i = 0; i < v3_color_indices; ++i)
            s.colors[i].pixel = s.pixels[i];
        return;
    }
    for (int i = 0; i < v3_system_colors; ++i)
        s.pixels[i] = v3_plane_pixel(i, s.base_pixel, s.planes);
    unsigned long extra[v3_color_indices - v3_system_colors];
    // Asks for 50 single cells without planes, for the indices 14 to 63. In a private map the
    // cells are already allocated, so the request is made for the shared map only.
    if (!s.private_colormap && XAllocColorCells(d, s.colormap, False, nullptr, 0, extra, 50)) {
        for (int i = 0; i < 50; ++i)
            s.pixels[14 + i] = extra[i];
        s.color_count = v3_color_indices;
    } else if (s.private_colormap) {
        // A private map (AllocAll) is all ours: the user colours take the
        // cells the planes left.
        int next = 0;
        // Marks the cells that the system colours occupy. If those were 0, 1 and 3, the first user
        // colours would get 2, 4 and 5. The modulo keeps a large pixel value within the vector.
        std::vector<bool> used(static_cast<std::size_t>(std::max(s.visual.colormap_size, 256)), false);
        for (int i = 0; i < v3_system_colors; ++i)
            used[s.pixels[i] % used.size()] = true;
        for (int i = 14; i < v3_color_indices; ++i) {
            // The size test comes first, so the search does not read past the end of the vector.
            while (next < static_cast<int>(used.size()) && used[static_cast<std::size_t>(next)])
                ++next;
            s.pixels[i] = static_cast<unsigned long>(next++);
        }
        s.color_count = v3_color_indices;
    } else {
        // Without free cells only 14 colours count as usable, but the higher indices still get
        // valid pixels by repeating the first 16: index 16 looks like 0, index 33 like 1.
        s.color_count = 14;
        s.pixels[14] = white;
        s.pixels[15] = black;
        for (int k = 0; k < 48; ++k)
            s.pixels[16 + k] = s.pixels[k % 16];
    }
    for (int i = 0; i < v3_system_colors; ++i)
        XStoreNamedColor(d, s.colormap, v3_system_color_name(i, false), s.pixels[i], DoRed | DoGreen | DoBlue);
    // Colours of a private map show correctly only while it is installed; the default map needs no
    // such call.
    if (s.colormap != DefaultColormap(d, s.screen))
        XInstallColormap(d, s.colormap);
    for (int i = 0; i < v3_system_colors; ++i)
        s.colors[i].pixel = s.pixels[i];
    // Reads back the values the server holds for the named colours; xwin_shift_color takes its
    // steps from them.
    XQueryColors(d, s.colormap, s.colors, v3_system_colors);
}

// Needs an open display. The result is false only when no top window was obtained. The window
// table is set up between the top window and the graphic window, because the second takes its
// place and size from it.
bool xwin_create_windows()
{
    Xwin_state& s = xwin();
    Display* d = s.display;
    choose_visual(s);
    // A first value, which xwin_init_colors replaces outside batch mode.
    s.color_count = s.visual.colormap_size;
    const V3_xwin_options& o = v3_xwin_options();
    // The option can only switch monochrome on; when it is off, the choice made with the visual
    // stands. It must be read before the colours are set up.
    if (o.monochrome)
        s.monochrome = true;
    int width = DisplayWidth(d, s.screen);
    int height = DisplayHeight(d, s.screen);
    // Both sizes must be given; otherwise the window covers the whole screen.
    if (o.width >= 1 && o.height >= 1) {
        width = o.width;
        height = o.height;
    }
    const Window root = RootWindow(d, s.screen);
    const unsigned long black = BlackPixel(d, s.screen);
    s.backing_store = DoesBackingStore(ScreenOfDisplay(d, s.screen)) != NotUseful;
    if (s.visual_by_environment) {
        // A simple window inherits depth and visual from the root window, so it can be created
        // before the colours and gets its map afterwards.
        s.top = XCreateSimpleWindow(d, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                    WhitePixel(d, s.screen), black);
        xwin_init_colors();
        XSetWindowColormap(d, s.top, s.colormap);
    } else {
        xwin_init_colors();
        XSetWindowAttributes a{};
        a.background_pixmap = None;
        a.background_pixel = black;
        // Border pixel and colour map must be given here: the defaults come from the parent, and X
        // refuses them with BadMatch when the visual or depth differs from the parent's.
        a.border_pixel = black;
        a.colormap = s.colormap;
        a.backing_store = DoesBackingStore(ScreenOfDisplay(d, s.screen));
        s.top = XCreateWindow(d, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                              s.visual.depth, InputOutput, s.visual.visual,
                              CWBackPixmap | CWBackPixel | CWBorderPixel | CWColormap | CWBackingStore, &a);
    }
    if (!s.top)
        return false;
    // Index 0 replaces the black background that the window was created with.
    XSetWindowBackground(d, s.top, xwin_pixel(0));
    V3_window_table& t = v3_windows();
    t.top.drawable = s.top;
    v3_init_window_table(width, height, s.monochrome);
    XSetWindowAttributes a{};
    a.border_pixel = xwin_pixel(4);
    a.background_pixel = xwin_pixel(0);
    a.backing_store = DoesBackingStore(ScreenOfDisplay(d, s.screen));
    a.colormap = s.colormap;
    s.graphic = XCreateWindow(d, s.top, t.graphic.x, t.graphic.y, static_cast<unsigned>(t.graphic.width),
                              static_cast<unsigned>(t.graphic.height), 0, s.visual.depth, InputOutput,
                              s.visual.visual, CWBorderPixel | CWBackPixel | CWBackingStore | CWColormap, &a);
    t.graphic.drawable = s.graphic;
    t.rect_all.drawable = s.top;
    // These areas are not X windows of their own but rectangles drawn on the top window; only the
    // graphic area has a window.
    for (V3_window* w : {&t.field[0], &t.field[1], &t.field[2], &t.abort, &t.command, &t.create, &t.edit, &t.del,
                         &t.redraw, &t.layer, &t.names, &t.stop, &t.text, &t.status, &t.panel, &t.top_box})
        w->drawable = s.top;
    for (V3_window& w : t.global)
        w.drawable = s.top;
    for (V3_window& w : t.column)
        w.drawable = s.top;
    // The popups are drawn off screen. Their pixmaps have the depth of the windows, since X copies
    // areas only between drawables of equal depth.
    for (int i = 0; i < v3_popup_count; ++i)
        t.popup[i].drawable = t.popup_pixmap[i] =
            XCreatePixmap(d, s.top, v3_popup_width, v3_popup_height, static_cast<unsigned>(s.visual.depth));
    // Bitmap rows are padded to whole bytes: 50 bits take 7 bytes, 50 rows 350. The array holds
    // 312 + 50 = 362.
    char empty[50 * 50 / 8 + 50] = {};
    s.scratch = XCreateBitmapFromData(d, s.top, empty, 50, 50);
    return true;
}

// The caller provides room for count + extra records, cut to 256, and gets the number filled. The
// pixel field returns the colour index, not the X pixel.
int xwin_query_colors(int count, int extra, V3_color_record* records)
{
    Xwin_state& s = xwin();
    const int n = std::clamp(count + extra, 0, 256);
    for (int i = 0; i < n; ++i)
        records[i].pixel = static_cast<unsigned long>(i);
    if (s.monochrome || !s.display || v3_flags().batch) {
        // Without colours to ask for, only the extra records are set to black; the first ones keep
        // the caller's values.
        for (int i = std::max(count, 0); i < n; ++i)
            records[i].red = records[i].green = records[i].blue = 0;
        return n;
    }
    std::vector<XColor> colors(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        colors[static_cast<std::size_t>(i)].pixel = s.pixels[i];
    XQueryColors(s.display, s.colormap, colors.data(), n);
    for (int i = 0; i < n; ++i) {
        records[i].red = colors[static_cast<std::size_t>(i)].red;
        records[i].green = colors[static_cast<std::size_t>(i)].green;
        records[i].blue = colors[static_cast<std::size_t>(i)].blue;
    }
    return n;
}

// Writes the caller's colours to the server and keeps a copy for later shifts. The range is cut to
// the existing colour indices, and the records stored carry X pixels afterwards instead of
// indices.
void xwin_store_colors(int count, int extra, V3_color_record* records)
{
    Xwin_state& s = xwin();
    // Done in batch mode and monochrome too, where the function then ends with plain indices in
    // the records.
    for (int i = 0; i < std::min(count, 256); ++i) {
        records[i].pixel = static_cast<unsigned long>(i);
        s.colors[i].pixel = static_cast<unsigned long>(i);
    }
    const V3_color_range range = v3_cut_color_range(count, extra, s.color_count);
    if (s.monochrome || !s.display || v3_flags().batch)
        return;
    const int n = std::min(range.count + range.extra, 256);
    std::vector<XColor> colors;
    for (int i = 0; i < n; ++i) {
        records[i].pixel = s.pixels[i];
        XColor c{};
        c.pixel = s.pixels[i];
        c.red = records[i].red;
        c.green = records[i].green;
        c.blue = records[i].blue;
        c.flags = DoRed | DoGreen | DoBlue;
        // Kept even for true colour, where the server is not written, so that a later shift starts
        // from these values.
        s.colors[i] = c;
        colors.push_back(c);
    }
    // A TrueColor map has no writable cells; its colours stay as allocated.
    if (!s.true_color && !colors.empty())
        XStoreColors(s.display, s.colormap, colors.data(), static_cast<int>(colors.size()));
}

// The steps add up, because the result stays in the shared colour record. With true colour or
// monochrome only that record changes and nothing is sent to the server.
void xwin_shift_color(int index, int red_step, int green_step, int blue_step)
{
    Xwin_state& s = xwin();
    if (!s.display || v3_flags().batch || !v3_color_index_storable(index, s.color_count))
        return;
    XColor& c = s.colors[index];
    // Set again from the pixel table, because xwin_store_colors can leave a plain index in this
    // field.
    c.pixel = s.pixels[index];
    c.red = v3_shift_channel(c.red, red_step);
    c.green = v3_shift_channel(c.green, green_step);
    c.blue = v3_shift_channel(c.blue, blue_step);
    c.flags = DoRed | DoGreen | DoBlue;
    if (!s.true_color && !s.monochrome)
        XStoreColor(s.display, s.colormap, &c);
}
