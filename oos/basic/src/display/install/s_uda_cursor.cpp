/*
 * Draws cursor lines and rectangles through Xlib and answers for presses, window sizes and pick
 * positions, converting between the interface's untyped handles and the X and frame types. A
 * window travels as a void pointer that holds the X window's number and no address: press packs it
 * that way, the drawing calls and window_size unpack it, so it must not be dereferenced. The class
 * keeps no state of its own.
 */
#include "install/s_uda_cursor.h"

#include "dialog/dia_registries.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace {
// The cursor routines hand the window on as the X window's number.
Window x_window(void* window) { return static_cast<Window>(reinterpret_cast<std::uintptr_t>(window)); }
}  // namespace

void Basic_display_uda_cursor::draw_line(void* display, void* window, void* gc, int x1, int y1, int x2, int y2)
{
    if (display != nullptr && window != nullptr && gc != nullptr)
        XDrawLine(static_cast<Display*>(display), x_window(window), static_cast<GC>(gc), x1, y1, x2, y2);
}

void Basic_display_uda_cursor::draw_rectangle(void* display, void* window, void* gc, int x, int y, int width,
                                              int height)
{
    // The sizes are tested before the casts, since -1 would turn into a huge unsigned width.
    if (display != nullptr && window != nullptr && gc != nullptr && width >= 0 && height >= 0)
        XDrawRectangle(static_cast<Display*>(display), x_window(window), static_cast<GC>(gc), x, y,
                       static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

bool Basic_display_uda_cursor::press(void* display, double* x, double* y, void** window)
{
    Zor_window* pressed = nullptr;
    int button = 0;
    int shift = 0;
    zor_boolean double_click = false;
    // Button, shift and double click are taken only because the controller delivers them. On
    // false, window stays unwritten.
    if (!glob_cursor_controller.get_press_data_for_display(static_cast<Display*>(display), &pressed, x, y, &button,
                                                           &shift, &double_click))
        return false;
    *window = pressed != nullptr ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(pressed->get_x_window()))
                                 : nullptr;
    return true;
}

// The size the window has for the frame, as the frame's own rubber figures
// take it.
bool Basic_display_uda_cursor::window_size(void* window, int* width, int* height)
{
    // A window that is not found leaves width and height unwritten.
    const Zor_window* found = dwi_find_viewport_by_x_window(x_window(window));
    if (found == nullptr)
        return false;
    *width = static_cast<int>(found->get_width());
    *height = static_cast<int>(found->get_height());
    return true;
}

Zor_viewport_window* Basic_display_uda_cursor::viewport_of(Zor_window* window)
{
    // Gives null both for null and for a window of another kind.
    return dynamic_cast<Zor_viewport_window*>(window);
}

bool Basic_display_uda_cursor::par_pick_position(Zor_par* par, zor_pick_coord* coord)
{
    return dia_search_par_pick_pos(par, coord);
}

void Basic_display_uda_cursor::push_par_pick_position(Zor_par* par, const zor_pick_coord& coord)
{
    dia_push_par_pick_pos(par, coord);
}
