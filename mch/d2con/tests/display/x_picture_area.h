#pragma once

// A square Motif drawing area on the test X server of a depth, mapped and
// viewable, for a 2D viewport to draw into; and its pixels read back.

#include "gui_harness.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <string>
#include <vector>

using X_picture = std::vector<unsigned long>;

struct X_picture_area {
    XtAppContext app = nullptr;
    Display* display = nullptr;
    Widget shell = nullptr;
    Widget area = nullptr;

    X_picture_area() = default;
    X_picture_area(const X_picture_area&) = delete;
    X_picture_area& operator=(const X_picture_area&) = delete;
    ~X_picture_area()
    {
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }

    // Opens the display of the server and waits until the area can be seen;
    // false when either fails.
    bool open(const std::string& display_name, const char* name, const char* class_name, int side)
    {
        XtToolkitInitialize();
        app = XtCreateApplicationContext();
        int no_args = 0;
        display = XtOpenDisplay(app, display_name.c_str(), name, class_name, nullptr, 0, &no_args, nullptr);
        if (display == nullptr)
            return false;
        shell = XtVaAppCreateShell(name, class_name, applicationShellWidgetClass, display, XmNwidth, side, XmNheight,
                                   side, XmNoverrideRedirect, True, nullptr);
        area = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, shell, XmNwidth, side, XmNheight, side,
                                       nullptr);
        XtRealizeWidget(shell);
        for (int i = 0; i < 200 && !viewable(); ++i)
            while (XtAppPending(app) != 0)
                XtAppProcessEvent(app, XtIMAll);
        return viewable();
    }
    bool viewable() const
    {
        XWindowAttributes a;
        return XtWindow(area) != 0 && XGetWindowAttributes(display, XtWindow(area), &a) != 0 &&
               a.map_state == IsViewable;
    }
};

// The pixels of a square window, row after row; empty when it cannot be read.
inline X_picture x_read_back(Display* display, Window window, int side)
{
    XImage* image = XGetImage(display, window, 0, 0, side, side, AllPlanes, ZPixmap);
    X_picture p;
    if (image == nullptr)
        return p;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            p.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return p;
}

// How many pixels differ; -1 for pictures of different sizes.
inline long x_differing(const X_picture& a, const X_picture& b)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}
