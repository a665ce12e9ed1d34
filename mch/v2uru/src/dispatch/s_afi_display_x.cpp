// The windows of the drawing module's script functions (the table "d2
// functions"), answered from the frame: viewport windows, painting into a
// 2D construction viewport through its driver and graphics context, the
// text window's prompt, viewport windows at a screen position, and the
// conversions between worlds, views and windows.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_script/s_afi_display.h"

#include "basic_core/o_view.h"
#include "basic_display/vp_manage.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_viewport_hooks.h"
#include "d2con_values/s_world_2d_rec.h"

#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "grs/grs.h"
#include "grs_screen/grs_screen.h"

#include <X11/Xlib.h>

namespace {

// The cast from void* neither checks the type nor adjusts the address. A caller must therefore
// pass a pointer that was a Zor_viewport_window* when it became void*, not one to a derived class.
Zor_viewport_window* window_of(void* window) { return static_cast<Zor_viewport_window*>(window); }

// The 2D construction viewport that may be painted into; none for another.
D2con_d2_viewport* construction_viewport(void* window)
{
    Zor_viewport_window* viewport = window_of(window);
    if (viewport == nullptr || !viewport->is_a("D2con_d2_viewport"))
        return nullptr;
    // The name test alone doesn't give a typed pointer, and this cast can still yield null.
    // Callers have to test the result in either case.
    return dynamic_cast<D2con_d2_viewport*>(viewport);
}

// Null stands for no window, a viewport of another type, or a viewport without a driver. The paint
// methods treat all three alike and draw nothing.
grs_rec* driver_of(void* window)
{
    D2con_d2_viewport* viewport = construction_viewport(window);
    return viewport != nullptr ? viewport->output().driver : nullptr;
}

// Without a colour table for the display the result is 0, which set_attributes uses like any other
// pixel value.
unsigned long pixel_of(Display* display, const Zor_color& colour)
{
    Zor_colortable* table = col_find_colortable(display);
    return table != nullptr ? table->get_x_pixel(colour.get_rgb()) : 0;
}

// Windows cross this interface as void* so that the script side needs no frame types. For a null
// window the queries answer null, false or -1, the conversions answer false, and the painting
// methods return without effect.
class Afi_display final : public V2uru_afi_display_interface {
public:
    void* current_viewport() override { return d2con_frame_current_viewport(); }
    void* viewport_slot(int slot) override
    {
        // The slot number comes from outside, so it is checked against the array's bounds. Both -1
        // and c_max_viewports give null.
        return slot >= 0 && slot < c_max_viewports ? glob_viewport_arr[slot] : nullptr;
    }
    bool is_a(void* window, const char* name) override { return window != nullptr && window_of(window)->is_a(name); }
    Zor_object* view_of(void* window) override
    {
        return window != nullptr ? window_of(window)->get_corresponding_view() : nullptr;
    }
    int viewport_number(void* window) override { return window != nullptr ? window_of(window)->get_vp_number() : -1; }

    void paint_line(void* window, double x1, double y1, double x2, double y2) override
    {
        if (grs_rec* driver = driver_of(window)) {
            const Point a{x1, y1}, b{x2, y2};
            // Each paint method flushes before it returns, so that its output doesn't stay pending
            // until a later set_attributes has changed the pen.
            driver->line(&a, &b);
            driver->flush_lines();
        }
    }
    void paint_circle(void* window, double x, double y, double r, bool fill) override
    {
        if (grs_rec* driver = driver_of(window)) {
            const Point centre{x, y};
            // One driver call serves both cases, and the last argument tells filled (1) from not
            // filled (0). paint_rectangle works the same way.
            driver->fill_arc(&centre, r, fill ? 1 : 0);
            driver->flush_lines();
        }
    }
    void paint_rectangle(void* window, double x, double y, double w, double h, bool fill) override
    {
        if (grs_rec* driver = driver_of(window)) {
            const Point corner{x, y};
            driver->fill_rectangle(&corner, w, h, fill ? 1 : 0);
            driver->flush_lines();
        }
    }
    void set_attributes(void* window, const V2uru_afi_attributes& a) override
    {
        D2con_d2_viewport* viewport = construction_viewport(window);
        grs_rec* driver = viewport != nullptr ? viewport->output().driver : nullptr;
        // The driver is null whenever the viewport is, so testing it first keeps get_x_display()
        // from being called through a null pointer.
        if (driver == nullptr || viewport->get_x_display() == nullptr)
            return;
        Display* display = viewport->get_x_display();
        // The window's own context, else the pen the viewport draws with.
        GC gc = viewport->get_gc() != nullptr ? viewport->get_gc() : viewport->get_normal_gc();
        if (gc == nullptr || viewport->get_x_window() == 0)
            return;
        // An X window is a number, not an address, so the cast only carries it through the
        // driver's void* parameter. The driver needs its drawable and context before colour, style
        // and width are set, and the direct changes to the context follow last so that the
        // driver's colour doesn't replace them.
        driver->set_drawable(display, reinterpret_cast<void*>(viewport->get_x_window()), gc, 3.0);
        driver->color(static_cast<int32_t>(a.color));
        driver->set_line_style(a.style_kind);
        driver->set_line_width(a.thickness);
        // The ground colour: what an erasing pen draws with.
        const Zor_color ground(col_hiding_background);
        XGCValues values{};
        if (a.cursor) {
            // XOR drawing shows the wanted colour on the ground and removes it when repeated. With
            // colour 0x0F and ground 0xF0 the foreground is 0xFF: 0xF0 ^ 0xFF gives 0x0F, and 0x0F
            // ^ 0xFF gives 0xF0 again. This case wins when cursor and erase are both set.
            values.function = GXxor;
            values.foreground = pixel_of(display, Zor_color::from_word(a.color)) ^ pixel_of(display, ground);
            XChangeGC(display, gc, GCFunction | GCForeground, &values);
        } else if (a.erase) {
            values.function = GXcopy;
            values.foreground = pixel_of(display, ground);
            XChangeGC(display, gc, GCFunction | GCForeground, &values);
        } else {
            // The same context may still be in XOR mode from an earlier cursor pen, so the
            // function is set back explicitly. The foreground is left out of the mask and stays as
            // it was.
            values.function = GXcopy;
            XChangeGC(display, gc, GCFunction, &values);
        }
        // The context was changed directly through Xlib, so what grs_screen remembers about it no
        // longer holds and has to be dropped.
        grs_screen_forget_gc(gc);
    }

    void show_title_prompt() override
    {
        if (glob_win_tw == nullptr)
            return;
        glob_win_tw->clear_text();
        glob_win_tw->set_text(win_get_application_title(), "", 1);
    }

    void* create_viewport(Zor_object* view, int x, int y, int width, int height) override
    {
        if (glob_win_ww == nullptr || glob_win_ww->get_x_display() == nullptr)
            return nullptr;
        // The position is given on the screen's root window.
        Display* display = glob_win_ww->get_x_display();
        // The new viewport lies inside the main window and needs coordinates relative to it. If
        // that window's origin is at (100, 50) on the screen, the position (300, 200) becomes
        // (200, 150). The child result is required by the Xlib call and not used.
        int left = x, top = y;
        Window child = 0;
        XTranslateCoordinates(display, DefaultRootWindow(display), glob_win_ww->get_x_window(), x, y, &left, &top,
                              &child);
        Zor_viewport_window* made = nullptr;
        if (!basic_create_viewport(view, glob_win_ww, true, {false, double(left)}, {false, double(top)},
                                   {false, double(width)}, {false, double(height)}, &made, true))
            return nullptr;
        // The pointer leaves as a Zor_viewport_window*, which is the type window_of() expects when
        // the caller hands it back.
        return made;
    }

    bool world_to_window(void* window, const world_2d_rec& world, double x, double y, double* sx, double* sy) override
    {
        if (window == nullptr)
            return false;
        // The outputs are written only for an existing window; on false the caller's variables
        // keep their values.
        const Point p = d2con_intern_to_screen(world, window_of(window), x, y);
        *sx = p.x;
        *sy = p.y;
        return true;
    }
    bool window_to_world(void* window, const world_2d_rec& world, double sx, double sy, double* x, double* y) override
    {
        // The way back takes two steps, from window to view and from view to the given world. The
        // view's z is dropped because a 2D world converts x and y only. If the first step fails, x
        // and y stay untouched.
        double vx = 0, vy = 0, vz = 0;
        if (!window_to_view(window, sx, sy, &vx, &vy, &vz))
            return false;
        world.view_to_intern_xy(vx, vy, x, y);
        return true;
    }
    bool view_to_window(void* window, double x, double y, double z, double* sx, double* sy) override
    {
        if (window == nullptr)
            return false;
        window_of(window)->world_to_viewport(x, y, z, sx, sy);
        return true;
    }
    bool window_to_view(void* window, double sx, double sy, double* x, double* y, double* z) override
    {
        if (window == nullptr)
            return false;
        // viewport_to_world also delivers a second triple of values, which this interface doesn't
        // pass on.
        double dx = 0, dy = 0, dz = 0;
        window_of(window)->viewport_to_world(sx, sy, x, y, z, &dx, &dy, &dz);
        return true;
    }
};

}  // namespace

void v2uru_install_afi_display()
{
    // The static object lasts beyond this call, as the installed pointer requires. The call with
    // two arguments goes to another overload, not back into this function.
    static Afi_display display;
    v2uru_install_afi_display(&display, "v2uru dispatch");
}
