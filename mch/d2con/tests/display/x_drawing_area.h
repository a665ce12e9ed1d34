#pragma once

// A Motif drawing area of a square side, mapped on a test X server, for a
// 2D viewport to draw into; destroyed with its shell.

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>

#include <string>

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
