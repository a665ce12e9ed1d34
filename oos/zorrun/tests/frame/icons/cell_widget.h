#pragma once

// A drawing area of Motif on its own shell and its own connection: the cell
// colours are its resources. The connection comes from the frame's opener,
// so that it never lands where a display closed before in the process was
// (the toolkit's caches would answer for that one); the frame's state of it
// goes when it closes.

#include "frame/frame_display_life.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <string>

class Cell_widget {
public:
    explicit Cell_widget(const std::string& display)
    {
        XtToolkitInitialize();
        context_ = XtCreateApplicationContext();
        d_ = frame_open_toolkit_display(context_, display.c_str(), "cells", "Zor", nullptr, nullptr);
        if (d_ == nullptr)
            return;
        shell_ = XtVaAppCreateShell("cells", "Zor", applicationShellWidgetClass, d_, XmNwidth, 100, XmNheight, 100,
                                    XmNoverrideRedirect, True, nullptr);
        // White highlight: apart from the grey ground and the black icons.
        area_ = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, shell_, XmNwidth, 100, XmNheight, 100,
                                        XmNhighlightColor, WhitePixel(d_, DefaultScreen(d_)), nullptr);
        XtRealizeWidget(shell_);
        XSync(d_, False);
        while (XtAppPending(context_) != 0)
            XtAppProcessEvent(context_, XtIMAll);
    }
    ~Cell_widget()
    {
        if (shell_ != nullptr)
            XtDestroyWidget(shell_);
        if (d_ != nullptr)
            XtCloseDisplay(d_);
        XtDestroyApplicationContext(context_);
    }
    Cell_widget(const Cell_widget&) = delete;
    Cell_widget& operator=(const Cell_widget&) = delete;

    Widget area() const { return area_; }
    Display* display() const { return d_; }
    unsigned long pixel(int x, int y)
    {
        XSync(d_, False);
        XImage* image = XGetImage(d_, XtWindow(area_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return ~0ul;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return p;
    }

private:
    XtAppContext context_ = nullptr;
    Display* d_ = nullptr;
    Widget shell_ = nullptr;
    Widget area_ = nullptr;
};
