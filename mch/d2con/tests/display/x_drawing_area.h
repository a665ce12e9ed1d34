#pragma once

// A Motif drawing area of a square side, mapped on a test X server, for a
// 2D viewport to draw into; destroyed with its shell. And its pixels read
// back.

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <string>
#include <vector>

class X_drawing_area {
public:
    X_drawing_area() = default;
    X_drawing_area(const X_drawing_area&) = delete;
    X_drawing_area& operator=(const X_drawing_area&) = delete;
    ~X_drawing_area()
    {
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }

    // False when the display does not open or the area is not mapped.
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
        for (int i = 0; i < 200 && !viewable(area); ++i)
            while (XtAppPending(app) != 0)
                XtAppProcessEvent(app, XtIMAll);
        return viewable(area);
    }
    bool viewable(Widget w) const
    {
        XWindowAttributes a;
        return XtWindow(w) != 0 && XGetWindowAttributes(display, XtWindow(w), &a) != 0 && a.map_state == IsViewable;
    }

    XtAppContext app = nullptr;
    Display* display = nullptr;
    Widget shell = nullptr;
    Widget area = nullptr;
};

using X_picture = std::vector<unsigned long>;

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
