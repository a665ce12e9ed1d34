// The viewports' MDI child windows and the maker that gives them to
// viewports whose parent is an MDI shell window.

#include "vp_mdi_child.h"

#include "frame_mdi/zor_mdi_shell_window.h"

#include "frame/zor_viewport_window.h"

// Ties a viewport to its child window in an MDI frame and passes activation, geometry and closing
// between them. A close request only arms a zero-delay Xt timer; the close itself runs in
// close_timeout, called from the event loop. A nonzero pending_close_ means that a close is
// waiting: further requests are then ignored, and the destructor cancels the timer so that it
// can't fire with a dangling pointer.
Vp_mdi_child::Vp_mdi_child(Zor_viewport_window* window, Forms_MDIFrame* frame, const char* name, int x, int y, int w,
                           int h, unsigned long frame_pixel)
    : Forms_MDIChild(name, x, y, w, h, frame), window_(window)
{
    setIconColor(static_cast<Pixel>(frame_pixel));
}

Vp_mdi_child::~Vp_mdi_child()
{
    if (pending_close_ != 0)
        XtRemoveTimeOut(pending_close_);
}

void Vp_mdi_child::request_close()
{
    if (pending_close_ != 0 || base() == nullptr)
        return;
    pending_close_ = XtAppAddTimeOut(XtWidgetToApplicationContext(base()), 0, close_timeout, this);
}

void Vp_mdi_child::close_timeout(XtPointer data, XtIntervalId*)
{
    auto* self = static_cast<Vp_mdi_child*>(data);
    // Cleared before the close, because that may run the destructor, which must not remove a timer
    // that has already expired.
    self->pending_close_ = 0;
    // May destroy the viewport and with it this child.
    dwi_close_viewport_request(self->window_);
}

void Vp_mdi_child::activate(Boolean raise)
{
    if (window_ != nullptr)
        window_->activate(raise);
}

void Vp_mdi_child::clip_size(double* w, double* h) const
{
    int cw = 0, ch = 0;
    if (frame() != nullptr)
        frame()->get_clip_size(&cw, &ch);
    *w = cw;
    *h = ch;
}

void Vp_mdi_child::set_geometry(int x, int y, int w, int h)
{
    // Zero and negative sizes become 1: Dimension is unsigned, so -3 would otherwise wrap to a
    // huge width.
    setSize(static_cast<Dimension>(w > 0 ? w : 1), static_cast<Dimension>(h > 0 ? h : 1));
    setPosition(static_cast<Position>(x), static_cast<Position>(y));
}

void Vp_mdi_child::hide()
{
    if (isManaged())
        hide_();
}

int Vp_mdi_child::position() const
{
    if (frame() == nullptr)
        return 0;
    return frame()->get_index(const_cast<Vp_mdi_child*>(this)) + 1;
}

Vp_mdi_child* vp_mdi_child_of(Zor_viewport_window* window)
{
    return window != nullptr ? dynamic_cast<Vp_mdi_child*>(window->get_child_frame()) : nullptr;
}
