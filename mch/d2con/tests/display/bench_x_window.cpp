/*
 * Brings up a drawing area through the X toolkit, waits for the server to map it, and copies a
 * window's pixels into a vector.
 */
#include "bench_x_window.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

Bench_x_window bench_open_x_window(const char* name, const char* class_name, int side)
{
    Bench_x_window w;
    XtToolkitInitialize();
    w.app = XtCreateApplicationContext();
    int no_args = 0;
    w.display = XtOpenDisplay(w.app, nullptr, name, class_name, nullptr, 0, &no_args, nullptr);
    if (w.display == nullptr)
        return w;
    Widget shell = XtVaAppCreateShell(name, class_name, applicationShellWidgetClass, w.display, XmNwidth, side,
                                      XmNheight, side, nullptr);
    w.area = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, shell, XmNwidth, side, XmNheight, side, nullptr);
    XtRealizeWidget(shell);
    // Realising only requests the mapping, so the state is asked for up to 200 times, with pending
    // events dispatched in between; after that the window is returned, viewable or not.
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes a;
        XGetWindowAttributes(w.display, XtWindow(w.area), &a);
        if (a.map_state == IsViewable)
            break;
        while (XtAppPending(w.app) != 0)
            XtAppProcessEvent(w.app, XtIMAll);
    }
    return w;
}

std::vector<unsigned long> bench_window_pixels(Display* display, Window window, int side)
{
    XImage* image = XGetImage(display, window, 0, 0, side, side, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(static_cast<std::size_t>(side) * side);
    // Rows run outermost, so pixel (x, y) lands at y * side + x: with side 1000, (3, 2) is element
    // 2003.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}
