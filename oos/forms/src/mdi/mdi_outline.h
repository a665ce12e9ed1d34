#pragma once

// The rubber-band outline with which children are moved and resized: while
// a button is held only an inverted double frame follows the pointer, in a
// private event loop under a pointer grab; the caller applies the final
// geometry. An outline lives on the caller's stack for one drag.

#include "forms/forms_mdi_geometry.h"

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

class MDI_outline {
public:
    explicit MDI_outline(Widget w);
    MDI_outline(const MDI_outline&) = delete;
    MDI_outline& operator=(const MDI_outline&) = delete;
    virtual ~MDI_outline();
    virtual void _motion(XMotionEvent* event) = 0;
    virtual Cursor _getCursor() { return None; }

    // True when the drag ended with a release; false when the grab failed.
    Boolean track(Boolean drawFirst);
    int x() const { return _x; }
    int y() const { return _y; }
    int width() const { return _w; }
    int height() const { return _h; }

protected:
    Boolean _grabPointer();
    void _ungrabPointer();
    void _update(Boolean eraseOnly);
    void _draw(int x, int y, int w, int h);

    Widget _widget;
    GC _gc = nullptr;
    int _x = 0, _y = 0, _w = 0, _h = 0;
    int _drawnX = 0, _drawnY = 0, _drawnW = 0, _drawnH = 0;
};

class MDI_outline_move : public MDI_outline {
public:
    explicit MDI_outline_move(Widget w);
    void _motion(XMotionEvent* event) override;
    Cursor _getCursor() override;

private:
    int _lastX = 0;
    int _lastY = 0;
};

class MDI_outline_resize : public MDI_outline {
public:
    MDI_outline_resize(Widget w, int direction);
    void setMinSize(int minWidth, int minHeight);
    void _motion(XMotionEvent* event) override;
    Cursor _getCursor() override;

private:
    MDI_resize_state _state;
};
