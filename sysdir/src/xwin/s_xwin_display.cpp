/*
 * Opens the X connection, sets up everything that drawing needs, and takes it down again.
 * xwin_open_display fills one shared Xwin_state in a fixed order: connection, windows, graphics
 * contexts, fonts, cursors, then mapping and the first drawing. xwin_close_display releases this
 * and puts the state back to empty. Other code reaches the state through xwin(), and
 * xwin_drawing() tells whether there is a window to draw in; a batch run has a connection but no
 * windows. The rest swaps cursors, changes the font path, makes bitmaps and turns the pointer
 * position into a menu item.
 */
#include "v3_xwin/v3_xwin.h"

#include "s_xwin_state.h"

#include "v3_screen/v3_display_choice.h"
#include "v3_screen/v3_windows.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <X11/Xresource.h>
#include <X11/cursorfont.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/xwindow", __DATE__, __TIME__);

// A null display means closed. Opening and closing assign a fresh Xwin_state in place, so
// references handed out by xwin() stay valid across both.
Xwin_state state;
bool font_path_error = false;

// Stands in for Xlib's default handler, which would end the program, while a new font path is
// sent. BadValue, the server's refusal of a path, leaves the flag as it was; another code sets it.
int font_path_error_handler(Display*, XErrorEvent* e)
{
    font_path_error = font_path_error || e->error_code != BadValue;
    return 0;
}

// Same role for the last sync in xwin_set_font_path, with BadMatch as the code that leaves the
// flag alone.
int late_error_handler(Display*, XErrorEvent* e)
{
    font_path_error = font_path_error || e->error_code != BadMatch;
    return 0;
}

// The logo and the icon: a framed picture of stripes, drawn in code.
std::vector<unsigned char> picture_bits(int width, int height)
{
    // Rows are padded to whole bytes, as X bitmaps require: a width of 100 takes 13 bytes.
    const int row = (width + 7) / 8;
    std::vector<unsigned char> bits(static_cast<std::size_t>(row * height), 0);
    // The lowest bit is the leftmost pixel, the order XCreateBitmapFromData expects. For x = 10
    // this sets bit 2 of the row's second byte.
    auto set = [&](int x, int y) { bits[static_cast<std::size_t>(y * row + x / 8)] |= 1u << (x % 8); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            // Stripes fill the middle third only, six pixels on and six off, and slant because x +
            // y is divided. With height 400 they cover rows 134 to 265.
            const bool stripe = y > height / 3 && y < 2 * height / 3 && ((x + y) / 6) % 2 == 0;
            if (frame || stripe)
                set(x, y);
        }
    return bits;
}

std::string resolve_v3x()
{
    return v3_resolve_filename(std::string("#/v3x"));
}

// F_OK asks only whether the file exists, not whether it can be read.
bool marker_file_exists()
{
    return access(v3_resolve_filename(std::string("#/tkv_version")).c_str(), F_OK) == 0;
}
} // namespace

Xwin_state& xwin()
{
    return state;
}

// The guard for drawing calls: it needs a connection, a top window and a run that is not batch.
bool xwin_drawing()
{
    return state.display != nullptr && state.top != 0 && !v3_flags().batch;
}

V3_xwin_options& v3_xwin_options()
{
    static V3_xwin_options options;
    return options;
}

// The answer comes from the batch branch of xwin_open_display, which looks for an owner of the
// KWAL_TAR_WIN selection.
bool xwin_interactive_system_present()
{
    return state.interactive_present;
}

// Needs an open display whenever true_color is set, as the pointer is not checked here.
void xwin_flush_if_true_color()
{
    if (state.true_color)
        XFlush(state.display);
}

// Xlib keeps a local copy of the context's values, so an unchanged pixel costs no request. If the
// values can't be read, the colour is set anyway.
void xwin_set_foreground(GC gc, unsigned long pixel)
{
    XGCValues v;
    if (!XGetGCValues(state.display, gc, GCForeground, &v) || v.foreground != pixel)
        XSetForeground(state.display, gc, pixel);
}

void xwin_set_background(GC gc, unsigned long pixel)
{
    XGCValues v;
    if (!XGetGCValues(state.display, gc, GCBackground, &v) || v.background != pixel)
        XSetBackground(state.display, gc, pixel);
}

// Merges one directory into the server's font path. The name "#/v3x" is resolved with the Cyrillic
// and Chinese options; another name is looked up as given. With no display, in batch, or when the
// lookup yields no directory, the path stays as it is.
void xwin_set_font_path(const std::string& directory)
{
    if (!state.display || v3_flags().batch)
        return;
    const V3_xwin_options& o = v3_xwin_options();
    std::string dir = directory;
    if (dir == "#/v3x")
        dir = v3_font_directory(nullptr, resolve_v3x(), o.cyrillic, o.chinese).directory;
    else
        dir = v3_font_directory(dir.c_str(), {}, false, false).directory;
    if (dir.empty())
        return;
    int count = 0;
    char** old = XGetFontPath(state.display, &count);
    // The names are copied because XFreeFontPath releases Xlib's list before the new path is
    // built.
    std::vector<std::string> old_path;
    for (int i = 0; i < count; ++i)
        old_path.emplace_back(old[i]);
    if (old)
        XFreeFontPath(old);
    const std::vector<std::string> path = v3_font_path_with(dir, old_path);
    // These pointers lead into the strings of path, which must stay unchanged until XSetFontPath
    // has run.
    std::vector<char*> entries;
    for (const std::string& e : path)
        entries.push_back(const_cast<char*>(e.c_str()));
    // X errors arrive late. This sync delivers those of earlier requests to the old handler, and
    // the one after XSetFontPath delivers its errors while the special handler is still in place.
    XSync(state.display, False);
    font_path_error = false;
    auto* previous = XSetErrorHandler(font_path_error_handler);
    XSetFontPath(state.display, entries.data(), static_cast<int>(entries.size()));
    XSync(state.display, False);
    XSetErrorHandler(late_error_handler);
    XSync(state.display, False);
    XSetErrorHandler(previous);
}

void xwin_display_logo()
{
    const bool variant = marker_file_exists();
    if (!xwin_drawing())
        return;
    constexpr int w = 640, h = 400;
    std::vector<unsigned char> bits = picture_bits(w, h);
    // The marker file turns the picture into its negative. At 640 pixels a row is exactly 80
    // bytes, so there are no padding bits to flip.
    if (variant)
        for (unsigned char& b : bits)
            b = static_cast<unsigned char>(~b);
    Pixmap logo = XCreateBitmapFromData(state.display, state.graphic, reinterpret_cast<const char*>(bits.data()), w, h);
    const V3_window& g = v3_windows().graphic;
    // Set bits take the foreground of text_gc and clear bits its background. The picture is
    // centred: a graphic area 1000 wide puts it at x = 180, and one narrower than 640 gives a
    // negative x, so both sides are cut off.
    XCopyPlane(state.display, logo, state.graphic, state.text_gc, 0, 0, w, h, (g.width - w) / 2, (g.height - h) / 2, 1);
    XFreePixmap(state.display, logo);
    XSync(state.display, False);
}

void xwin_restore_colormap()
{
    if (!state.display || v3_flags().batch || !state.colormap)
        return;
    XUninstallColormap(state.display, state.colormap);
    XFlush(state.display);
}

void xwin_normal_cursor()
{
    if (xwin_drawing())
        XDefineCursor(state.display, state.top, state.normal_cursor);
}

// The flush sends the new cursor at once. Otherwise the request could sit in Xlib's buffer while
// the program computes without reading events.
void xwin_busy_cursor()
{
    if (!xwin_drawing())
        return;
    XDefineCursor(state.display, state.top, state.busy_cursor);
    XFlush(state.display);
}

// Builds the contexts on state.top with colours from xwin_pixel, so xwin_create_windows has to
// come first. The fonts are not loaded yet; xwin_open_display adds them to text_gc and popup_gc
// later.
void xwin_create_gcs()
{
    Display* d = state.display;
    const unsigned long all = AllPlanes;
    // Highlights use XOR, so drawing the same one twice restores the picture. Without true colour
    // only the plane in planes[0] is touched.
    unsigned long highlight_planes = state.true_color ? all : state.planes[0];
    int highlight_function = GXxor;
    // On a one-bit screen the operation depends on which value is black: OR when black is 1, AND
    // when it is 0. Either way a highlight can only add black.
    if (state.monochrome) {
        highlight_planes = all;
        highlight_function = BlackPixel(d, state.screen) != 0 ? GXor : GXand;
    }
    auto make = [&](int function, unsigned long mask, unsigned long foreground, int background) {
        XGCValues v{};
        v.function = function;
        v.plane_mask = mask;
        v.foreground = foreground;
        v.background = xwin_pixel(background);
        // Without this, copies made with these contexts would queue GraphicsExpose or NoExpose
        // events.
        v.graphics_exposures = False;
        return XCreateGC(d, state.top, GCFunction | GCPlaneMask | GCForeground | GCBackground | GCGraphicsExposures, &v);
    };
    state.text_gc = make(GXcopy, all, xwin_pixel(4), 0);
    // The XOR of two pixels swaps one for the other. If colour 0 is pixel 3 and colour 5 is pixel
    // 6, the value is 5: drawing over 3 gives 6, and drawing again gives 3 back.
    state.rubber_gc = make(GXxor, all, xwin_pixel(0) ^ xwin_pixel(5), 13);
    state.icon_highlight_gc = make(highlight_function, highlight_planes, xwin_pixel(9), 7);
    state.menu_highlight_gc = make(highlight_function, highlight_planes, xwin_pixel(10), 12);
    state.icon_gc = make(GXcopy, all, xwin_pixel(6), 7);
    state.popup_gc = make(GXcopy, all, xwin_pixel(10), 11);
    state.popup_fill_gc = make(GXcopy, all, xwin_pixel(11), 13);
}

void xwin_create_cursors()
{
    Display* d = state.display;
    unsigned int cw = 16, ch = 16;
    // Falls back to 16 by 16 when the server gives no usable size, so the bitmaps below are never
    // empty.
    if (!XQueryBestCursor(d, state.top, 1, 1, &cw, &ch) || cw == 0 || ch == 0)
        cw = ch = 16;
    // An all-clear mask makes the cursor invisible over the graphic window, unless x_crosshair
    // asks for a font cursor. At 16 by 16 this is 2 bytes times 16 rows, 32 in all.
    std::vector<char> empty((cw + 7) / 8 * ch, 0);
    Pixmap source = XCreateBitmapFromData(d, state.top, empty.data(), cw, ch);
    Pixmap mask = XCreateBitmapFromData(d, state.top, empty.data(), cw, ch);
    XColor fg{}, bg{};
    fg.pixel = xwin_pixel(5);
    bg.pixel = xwin_pixel(0);
    // Cursors are coloured by RGB value and not by pixel, so the pixels are first looked up in the
    // colormap.
    XQueryColor(d, state.colormap, &fg);
    XQueryColor(d, state.colormap, &bg);
    if (v3_xwin_options().x_crosshair)
        state.graphic_cursor = XCreateFontCursor(d, XC_crosshair);
    else
        state.graphic_cursor = XCreatePixmapCursor(d, source, mask, &fg, &bg, cw / 2, ch / 2);
    // The server keeps what the cursor needs, so both pixmaps can go as soon as it is made.
    XFreePixmap(d, source);
    XFreePixmap(d, mask);
    XRecolorCursor(d, state.graphic_cursor, &fg, &bg);
    XDefineCursor(d, state.graphic, state.graphic_cursor);
    // Remembers which cursor the graphic window shows, so that xwin_close_popup can skip a
    // needless change.
    state.graphic_current = state.graphic_cursor;
    state.busy_cursor = XCreateFontCursor(d, XC_circle);
    state.normal_cursor = XCreateFontCursor(d, XC_X_cursor);
    XDefineCursor(d, state.top, state.normal_cursor);
    state.arrow_cursor = XCreateFontCursor(d, XC_left_ptr);
    state.circle_cursor = XCreateFontCursor(d, XC_circle);
    XRecolorCursor(d, state.arrow_cursor, &fg, &bg);
    XRecolorCursor(d, state.circle_cursor, &fg, &bg);
}

namespace {
// Callback for v3_load_text_font, trying one name per call. On success font and text_font share
// one structure, which is why xwin_close_display frees it through text_font alone.
bool load_font(const std::string& name)
{
    if (name.empty())
        return false;
    XFontStruct* f = XLoadQueryFont(state.display, name.c_str());
    if (!f)
        return false;
    state.font = state.text_font = f;
    return true;
}

// Must run before the window is mapped, because window managers read the initial state and the
// size hints at that moment.
void set_window_manager_properties()
{
    Display* d = state.display;
    std::string name = " VORLIN Tarsel 2010 ";
    if (state.visual_by_environment)
        name += "(XVisual) ";
    XStoreName(d, state.top, name.c_str());
    XSetIconName(d, state.top, "VORLIN Tarsel");
    const V3_window& top = v3_windows().top;
    XSizeHints hints{};
    hints.flags = PPosition | PSize | PMinSize;
    hints.x = top.x;
    hints.y = top.y;
    hints.width = top.width;
    hints.height = top.height;
    hints.min_width = hints.min_height = 50;
    XSetWMNormalHints(d, state.top, &hints);
    constexpr int iw = 100, ih = 76;
    const std::vector<unsigned char> bits = picture_bits(iw, ih);
    state.icon_pixmap = XCreatePixmapFromBitmapData(d, state.top, reinterpret_cast<char*>(const_cast<unsigned char*>(bits.data())),
                                                    iw, ih, xwin_pixel(6), xwin_pixel(7), state.root_depth);
    state.icon_window = XCreateSimpleWindow(d, RootWindow(d, state.screen), 5, 5, iw, ih, 0, xwin_pixel(6), xwin_pixel(7));
    // As the window's background, the picture is repainted by the server itself and needs no
    // Expose handling.
    XSetWindowBackgroundPixmap(d, state.icon_window, state.icon_pixmap);
    XWMHints wm{};
    wm.flags = InputHint | StateHint | IconWindowHint;
    wm.input = True;
    wm.initial_state = v3_xwin_options().iconic ? IconicState : NormalState;
    wm.icon_window = state.icon_window;
    XSetWMHints(d, state.top, &wm);
    XClassHint class_hint{};
    class_hint.res_name = const_cast<char*>("tarsel");
    class_hint.res_class = const_cast<char*>("Tarsel");
    XSetClassHint(d, state.top, &class_hint);
}
} // namespace

// Answers 1 when the display is ready and 0 on failure, with the state empty again if a window or
// font step failed. A batch run stops early with just the connection. The later steps build on
// each other, so their order matters.
int xwin_open_display()
{
    const V3_xwin_options& o = v3_xwin_options();
    std::string text_font = "deridu.font";
    v3_key_bindings().clear();
    const char* name = std::getenv("DISPLAY");
    if (!name) {
        mes_printf("\nvariable DISPLAY not available !\n");
        return 0;
    }
    Display* d = XOpenDisplay(name);
    if (!d) {
        mes_printf("\nCan't open Display %s\n", name);
        return 0;
    }
    state = Xwin_state{};
    state.display = d;
    xwin_record_to_log();
    if (v3_flags().batch) {
        // Looking up the atom without creating it means a missing atom already shows that no
        // interactive run has claimed the selection on this server.
        const Atom atom = XInternAtom(d, "KWAL_TAR_WIN", True);
        state.interactive_present = atom != 0 && XGetSelectionOwner(d, atom) != 0;
        return 1;
    }
    XSynchronize(d, o.synchronous);
    state.screen = DefaultScreen(d);
    state.root_depth = DefaultDepth(d, state.screen);
    if (!xwin_create_windows()) {
        // Only the connection exists at this point, so it is closed directly instead of through
        // xwin_close_display.
        XCloseDisplay(d);
        state = Xwin_state{};
        return 0;
    }
    const Atom atom = XInternAtom(d, "KWAL_TAR_WIN", False);
    // Claims the selection that batch runs look for. The server drops the claim when this
    // connection ends.
    XSetSelectionOwner(d, atom, state.top, CurrentTime);
    set_window_manager_properties();
    xwin_create_gcs();

    const char* font_dir = std::getenv("Tarsel_XFontDir");
    const V3_font_directory dir = v3_font_directory(font_dir, resolve_v3x(), o.cyrillic, o.chinese);
    text_font = dir.text_font;
    // The environment variable wins over the standard "#/v3x" directory. The path has to be set
    // before a font is loaded, or names from that directory would not be found.
    if (!dir.directory.empty())
        xwin_set_font_path(font_dir ? font_dir : "#/v3x");
    const char* resource = XGetDefault(d, "tarsel", "font");
    // An empty result means that no name could be loaded. By now windows and contexts exist, so
    // the full close is needed.
    if (v3_load_text_font(text_font, resource, load_font).empty()) {
        xwin_close_display();
        return 0;
    }
    XSetFont(d, state.text_gc, state.font->fid);
    XSetFont(d, state.popup_gc, state.font->fid);
    xwin_create_cursors();

    XSelectInput(d, state.top,
                 KeyPressMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | PointerMotionMask |
                     PointerMotionHintMask | VisibilityChangeMask | StructureNotifyMask | FocusChangeMask);
    XMapWindow(d, state.top);
    // Drawing into an unmapped window is lost, so this blocks until the server reports the
    // mapping. Events of other kinds stay in the queue.
    for (XEvent e;;) {
        XWindowEvent(d, state.top, StructureNotifyMask, &e);
        if (e.type == MapNotify)
            break;
    }
    Window root;
    int gx, gy;
    unsigned int gw, gh, border, depth;
    V3_window_table& t = v3_windows();
    // The window manager may have granted another size than the one asked for, so the layout is
    // worked out again from the real one.
    if (XGetGeometry(d, state.top, &root, &gx, &gy, &gw, &gh, &border, &depth)) {
        t.top.width = static_cast<int>(gw);
        t.top.height = static_cast<int>(gh);
        v3_layout_windows();
        // In synchronous mode the server has handled each resize before the next call, so the loop
        // below can throw away the events already caused. Afterwards the mode chosen in the
        // options returns.
        XSynchronize(d, True);
        XResizeWindow(d, state.top, gw, gh);
        XMoveResizeWindow(d, state.graphic, t.graphic.x, t.graphic.y, t.graphic.width, t.graphic.height);
        for (XEvent e; XPending(d) > 0;)
            XNextEvent(d, &e);
        XSynchronize(d, o.synchronous);
    }
    XMapWindow(d, state.graphic);
    XSync(d, False);
    // Leftover visibility and structure events would make the first xwin_wait_event report a
    // changed screen.
    for (XEvent e; XCheckMaskEvent(d, VisibilityChangeMask | StructureNotifyMask, &e);) {
    }
    XWarpPointer(d, None, state.top, 0, 0, 0, 0, 20, 20);
    xwin_clear_window(t.top);
    xwin_clear_window(t.graphic);
    xwin_draw_all_frames();
    state.feedback_x = -1;
    xwin_busy_cursor();
    return 1;
}

// Frees fonts, contexts and popup pixmaps while the connection is still open, then closes it. A
// second call returns at once, since the display is null by then.
void xwin_close_display()
{
    if (!state.display)
        return;
    Display* d = state.display;
    for (const Xwin_font_entry& e : state.font_cache)
        XFreeFont(d, e.font);
    if (state.text_font)
        XFreeFont(d, state.text_font);
    for (GC gc : {state.text_gc, state.rubber_gc, state.icon_highlight_gc, state.menu_highlight_gc, state.icon_gc,
                  state.popup_gc, state.popup_fill_gc})
        if (gc)
            XFreeGC(d, gc);
    V3_window_table& t = v3_windows();
    for (unsigned long& p : t.popup_pixmap)
        if (p)
            XFreePixmap(d, p);
    XCloseDisplay(d);
    state = Xwin_state{};
    // The window table outlives the connection, so its dead window and pixmap ids are set to 0.
    t.top.drawable = t.graphic.drawable = 0;
    for (int i = 0; i < v3_popup_count; ++i)
        t.popup[i].drawable = t.popup_pixmap[i] = 0;
}

void* xwin_display()
{
    return state.display;
}

unsigned long xwin_main_window()
{
    return state.top;
}

// The bits are rows of (width + 7) / 8 bytes with the lowest bit leftmost, so 48 by 48 needs 288
// bytes. The caller owns the pixmap; 0 means none was made.
unsigned long xwin_create_bitmap(const unsigned char* bits, int width, int height)
{
    if (!xwin_drawing() || !bits || width <= 0 || height <= 0)
        return 0;
    return XCreateBitmapFromData(state.display, state.graphic, reinterpret_cast<const char*>(bits),
                                 static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Drops the size and hot spot found in the file. Answers 0 when the file can't be read as a
// bitmap, and otherwise a pixmap the caller has to free.
unsigned long xwin_read_bitmap_file(const char* path)
{
    if (!xwin_drawing() || !path)
        return 0;
    unsigned int w = 0, h = 0;
    int hx = 0, hy = 0;
    Pixmap p = 0;
    if (XReadBitmapFile(state.display, state.graphic, path, &w, &h, &p, &hx, &hy) != BitmapSuccess)
        return 0;
    return p;
}

// Handed out by reference so that callers can clear it; xwin_menu_item_at_pointer only sets it.
bool& xwin_item_chosen()
{
    static bool chosen = false;
    return chosen;
}

// Accepts only a button event, not a key, whose letter is neither C nor c, while a popup is open.
// Items count from 1: item 3 with keys "abcd" gives 'c'. With keys "ab" the key is 0, but the
// answer is still true and index is 3.
bool xwin_menu_item_at_pointer(char& key, int& index, const char* keys, const V3_popup_grid& grid)
{
    key = 0;
    index = 0;
    const V3_current_event& e = v3_current_event();
    if (!xwin_drawing() || e.key != 0 || e.character == 'C' || e.character == 'c' || !grid.record)
        return false;
    const int item = v3_grid_item_at(grid, e.x, e.y);
    if (item == 0)
        return false;
    index = item;
    key = keys && static_cast<int>(std::strlen(keys)) >= item ? keys[item - 1] : 0;
    xwin_item_chosen() = true;
    return true;
}
