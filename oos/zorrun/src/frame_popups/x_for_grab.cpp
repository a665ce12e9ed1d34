// Grabbing a rectangle of the screen as a bitmap: two corners picked with
// the pointer, the picture read through the library's grab window.

#include "for_state.h"

#include "forms/forms_events.h"
#include "runtime/mem.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <cstring>

namespace {

// Grabs the pointer with the cursor shape, dispatches what comes until a
// button press, which it keeps; answers the press's root position.
bool pick_corner(unsigned int shape, int* x, int* y)
{
    For_library_state& s = for_state();
    Display* display = s.display;
    Cursor cursor = XCreateFontCursor(display, shape);
    const Window root = RootWindow(display, s.screen);
    // Owner events are off, so button events arrive at the parent's window wherever on the screen
    // the pointer is.
    const int grabbed = XGrabPointer(display, XtWindow(s.parent), False, ButtonPressMask | ButtonReleaseMask,
                                     GrabModeAsync, GrabModeAsync, root, cursor, CurrentTime);
    // A failed grab skips the loop and leaves x and y unset.
    bool ok = grabbed == GrabSuccess;
    while (ok) {
        XEvent event;
        XtAppNextEvent(s.context, &event);
        for_store_cursor_position(&event);
        if (event.type == ButtonPress) {
            *x = event.xbutton.x_root;
            *y = event.xbutton.y_root;
            break;
        }
        // Other events still reach their widgets, so windows are redrawn while the user aims.
        XtDispatchEvent(&event);
    }
    XUngrabPointer(display, CurrentTime);
    XFreeCursor(display, cursor);
    XFlush(display);
    return ok;
}

unsigned long image_pixel(void* image, int x, int y) { return XGetPixel(static_cast<XImage*>(image), x, y); }

} // namespace

// The bitmap comes from mem_alloc and passes to the caller. On false the bitmap stays null and
// both sizes stay 0.
bool for_grab_screen_area(unsigned char** bitmap, int* width, int* height, int max_width, int max_height)
{
    *bitmap = nullptr;
    *width = *height = 0;
    For_library_state& s = for_state();
    if (s.parent == nullptr || !XtIsRealized(s.parent))
        return false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The upper left corner is asked for first; if that fails, the second is not asked for.
    if (!pick_corner(XC_ul_angle, &x1, &y1) || !pick_corner(XC_lr_angle, &x2, &y2))
        return false;
    const For_grab_rectangle r = for_grab_rectangle(x1, y1, x2, y2, max_width, max_height);
    if (r.width == 0 || r.height == 0)
        return false;

    // Having no background of its own, the window takes on the picture beneath it when mapped, and
    // the image is read from there.
    XMapRaised(s.display, s.grab_window);
    XSync(s.display, False);
    XImage* image = XGetImage(s.display, s.grab_window, r.x, r.y, static_cast<unsigned>(r.width),
                              static_cast<unsigned>(r.height), AllPlanes, XYPixmap);
    // Comes before the null test, so that a failed read does not leave the window lying over the
    // screen.
    XUnmapWindow(s.display, s.grab_window);
    XFlush(s.display);
    if (image == nullptr)
        return false;
    const std::vector<unsigned char> bits = for_pack_grab_bits(r.width, r.height, image_pixel, image);
    XDestroyImage(image);
    *bitmap = static_cast<unsigned char*>(mem_alloc(bits.size()));
    std::memcpy(*bitmap, bits.data(), bits.size());
    *width = r.width;
    *height = r.height;
    return true;
}
