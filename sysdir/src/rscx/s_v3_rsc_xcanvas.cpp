/*
 * Draws resource forms through Xlib and runs them as modal dialogs. X_canvas turns the form
 * library's drawing calls into requests on one drawable, taking its pixels from the screen's
 * colour table. Each entry point makes its own canvas, lets the form library draw on it and
 * flushes; in batch or without a display it does nothing. rsc_x_run_form also opens a popup,
 * passes the window layer's events to the form until one ends it, and closes the popup again.
 */
#include "v3_rscx/v3_rsc_x.h"

#include "v3_rsc/v3_rsc_form.h"

#include "v3_xwin/v3_xwin.h"

#include "v3_screen/v3_field.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>

namespace {
const V3_source_version version("sysdir/src/rscx", __DATE__, __TIME__);

// The canvas keeps its own graphics context, font and stipples for the
// life of the display.
class X_canvas final : public Rsc_canvas {
public:
    X_canvas(Display* display, Drawable drawable) : display_(display), drawable_(drawable)
    {
        gc_ = XCreateGC(display_, drawable_, 0, nullptr);
        font_ = XLoadQueryFont(display_, "9x15");
        if (!font_)
            font_ = XLoadQueryFont(display_, "fixed");
        // The form library measures text with these shared settings, so they must match the font
        // drawn with. If neither font loads, the settings and the context's default font stay.
        if (font_) {
            XSetFont(display_, gc_, font_->fid);
            Rsc_draw_settings& s = rsc_draw_settings();
            s.char_width = font_->max_bounds.width;
            s.ascent = font_->ascent;
            s.descent = font_->descent;
        }
        // Slot 0 stays empty so that the pattern numbers 1 to 6 index the array directly; the
        // destructor skips it.
        for (int p = 1; p <= 6; ++p)
            stipples_[static_cast<std::size_t>(p)] = XCreateBitmapFromData(
                display_, drawable_, reinterpret_cast<const char*>(rsc_pattern_bits(p)), 16, 16);
    }
    // Releases all the constructor made, so these X resources last as long as the canvas object,
    // that is, for one call of an entry point.
    ~X_canvas() override
    {
        for (Pixmap p : stipples_)
            if (p)
                XFreePixmap(display_, p);
        if (font_)
            XFreeFont(display_, font_);
        XFreeGC(display_, gc_);
    }
    X_canvas(const X_canvas&) = delete;
    X_canvas& operator=(const X_canvas&) = delete;

    // Patterns 1 to 6 draw their set bits in the line colour. The clear bits get the fill colour,
    // or leave the window as it is when transparent or when the fill is negative. Any other
    // pattern number gives a solid area in the fill colour.
    void fill(int32_t x, int32_t y, int32_t width, int32_t height, int line, int fill, int pattern,
              bool transparent) override
    {
        if (pattern >= 1 && pattern <= 6) {
            XSetForeground(display_, gc_, pixel(line));
            if (fill >= 0)
                XSetBackground(display_, gc_, pixel(fill));
            XSetStipple(display_, gc_, stipples_[static_cast<std::size_t>(pattern)]);
            XSetFillStyle(display_, gc_, transparent || fill < 0 ? FillStippled : FillOpaqueStippled);
        } else {
            XSetForeground(display_, gc_, pixel(fill));
        }
        // Clamped at 0 because a negative size would turn into a huge unsigned one.
        XFillRectangle(display_, drawable_, gc_, x, y, static_cast<unsigned>(std::max(width, 0)),
                       static_cast<unsigned>(std::max(height, 0)));
        // The context is shared by all drawing calls; without this, later lines and text would be
        // stippled too.
        XSetFillStyle(display_, gc_, FillSolid);
    }
    // XDrawRectangle touches one pixel more than the size each way: a width of 10 covers 11
    // columns. Negative sizes draw nothing.
    void outline(int32_t x, int32_t y, int32_t width, int32_t height, int colour) override
    {
        if (width < 0 || height < 0)
            return;
        XSetForeground(display_, gc_, pixel(colour));
        XDrawRectangle(display_, drawable_, gc_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    void text(int32_t x, int32_t baseline, const char* text, int length, int colour, int background) override
    {
        XSetForeground(display_, gc_, pixel(colour));
        // With a background the whole character cells are painted, which wipes older text; a
        // negative one draws only the glyphs.
        if (background >= 0) {
            XSetBackground(display_, gc_, pixel(background));
            XDrawImageString(display_, drawable_, gc_, x, baseline, text, length);
        } else {
            XDrawString(display_, drawable_, gc_, x, baseline, text, length);
        }
    }
    void image(const void* strip, int32_t strip_x, int32_t strip_y, int32_t width, int32_t height, int32_t x,
               int32_t y, bool plane, bool invert) override
    {
        if (!strip)
            return;
        // The strip is not memory but an X pixmap number carried in a pointer, so it must never be
        // dereferenced.
        const Pixmap bitmap = reinterpret_cast<uintptr_t>(strip);
        if (plane) {
            XSetForeground(display_, gc_, pixel(10));
            XSetBackground(display_, gc_, pixel(11));
            XCopyPlane(display_, bitmap, drawable_, gc_, strip_x, strip_y, static_cast<unsigned>(width),
                       static_cast<unsigned>(height), x, y, 1);
        }
        // Exclusive-or with the difference of the two colours swaps them under the set bits: with
        // pixels 5 and 3 the difference is 6, and 5 becomes 3 while 3 becomes 5. Background 0
        // leaves the pixels under clear bits unchanged.
        if (invert) {
            XSetFunction(display_, gc_, GXxor);
            XSetForeground(display_, gc_, pixel(10) ^ pixel(11));
            XSetBackground(display_, gc_, 0);
            XCopyPlane(display_, bitmap, drawable_, gc_, strip_x, strip_y, static_cast<unsigned>(width),
                       static_cast<unsigned>(height), x, y, 1);
            // Back to plain copying, or all later drawing with this context would be combined with
            // what is on the window.
            XSetFunction(display_, gc_, GXcopy);
        }
    }
    void text_cursor(int32_t x, int32_t baseline) override
    {
        XSetForeground(display_, gc_, pixel(10));
        XDrawLine(display_, drawable_, gc_, x, baseline + 2, x, baseline - rsc_draw_settings().ascent);
    }

private:
    // An index outside 0 to 63, such as a negative "no colour", falls back to colour 0.
    static unsigned long pixel(int colour) { return xwin_pixel(colour >= 0 && colour < 64 ? colour : 0); }

    Display* display_;
    Drawable drawable_;
    GC gc_;
    XFontStruct* font_ = nullptr;
    std::array<Pixmap, 7> stipples_{};
};

// Keys in a form's field: the window layer's field editing on the text,
// which the canvas then draws.
void field_key(uint32_t key, int capacity, char* text, int32_t* length, int32_t* cursor, char)
{
    // Keys from 0xFF00 to 0xFFFF are function and control keys and have no character: 0xFF0D
    // (Return) gives 0, while 0x41 is translated. The character handed in as last parameter is not
    // used.
    const char ch = key < 0xFF00 || key > 0xFFFF ? xwin_translate_key(key) : 0;
    // The field editing works on int copies, which are written back below after the key has been
    // applied.
    int l = *length, c = *cursor;
    const V3_field_key_result r = v3_field_apply_key(key, ch, false, capacity, text, l, c, v3_xwin_options().chinese);
    if (r.bell)
        XBell(static_cast<Display*>(xwin_display()), 100);
    *length = l;
    *cursor = c;
}

// Null tells the callers not to draw; batch is checked before the display is asked for.
Display* display_if_drawing()
{
    if (v3_flags().batch)
        return nullptr;
    return static_cast<Display*>(xwin_display());
}

} // namespace

void rsc_x_show_form(Rsc_form* form, unsigned long window)
{
    Display* display = display_if_drawing();
    if (!display || !form || !form->root)
        return;
    form->foreground = 10;
    form->background = 11;
    form->highlight = 13;
    // Window 0 means the main window here, but the graphic area in rsc_x_run_form.
    X_canvas canvas(display, window ? window : xwin_main_window());
    rsc_draw_object(canvas, form, form->root, true);
    form->shown = true;
    // Xlib buffers requests; as no event is read here, the drawing could otherwise stay unsent.
    XFlush(display);
}

void rsc_x_redraw(Rsc_form* form, unsigned long window)
{
    Display* display = display_if_drawing();
    if (!display || !form)
        return;
    X_canvas canvas(display, window ? window : xwin_main_window());
    rsc_draw_marked(canvas, form);
    XFlush(display);
}

uint16_t rsc_x_run_form(Rsc_form* form, unsigned long window)
{
    Display* display = display_if_drawing();
    if (!display || !form || !form->root)
        return rsc_none;
    const unsigned long target = window ? window : v3_windows().graphic.drawable;
    form->foreground = 10;
    form->background = 11;
    form->highlight = 13;
    // Drops a pick left from before, so that it cannot answer the form.
    v3_reset_pick_state();
    rsc_set_field_editor(field_key);
    Rsc_object* root = form->root;
    // Room for the frame around the root: a shadow takes 8 pixels and wins over an outline with 4.
    const int margin = (root->state & rsc_state::shadowed) ? 8 : (root->state & rsc_state::outlined) ? 4 : 0;
    V3_popup_grid grid;
    // A shadowed root at x 100 with width 200 gives a popup from 92 with width 217: 8 pixels on
    // each side, plus one for the last column of a drawn rectangle.
    xwin_open_popup(root->x - margin, root->y - margin, root->width + 2 * margin + 1, root->height + 2 * margin + 1, 1, 1,
                    target, grid);
    // Done before the first drawing so that the form appears with its radio groups already
    // settled.
    rsc_settle_radio_groups(root);
    X_canvas canvas(display, target);
    rsc_draw_object(canvas, form, root, true);
    form->shown = true;
    XFlush(display);
    uint16_t result = rsc_none;
    for (bool done = false; !done;) {
        xwin_wait_event();
        V3_current_event& current = v3_current_event();
        // A changed screen is no answer: the whole form is drawn again and the event is not passed
        // on.
        if (current.window_class == v3_wc::changed) {
            v3_reset_pick_state();
            rsc_draw_object(canvas, form, root, true);
            XFlush(display);
            continue;
        }
        Rsc_event event;
        event.x = current.x;
        event.y = current.y;
        event.key = current.key;
        event.character = current.character;
        // Tells events over the popup from those elsewhere by the window class; without a popup
        // record nothing counts as over the form.
        event.over_form = grid.record && current.window_class == grid.record->window_class;
        bool bell = false;
        done = rsc_form_event(form, event, &result, &bell);
        // The event is used up; the reset comes after the form has read it and before the next
        // wait.
        v3_reset_pick_state();
        if (bell)
            XBell(display, 0);
        // Key and button handling only marks objects, so the changes become visible here, after
        // the last event too.
        rsc_draw_marked(canvas, form);
        XFlush(display);
    }
    form->shown = false;
    xwin_close_popup(grid);
    XFlush(display);
    return result;
}
