#pragma once

// A viewport's child window in an MDI shell: the widget layer's MDI child
// (title bar, border, icon, window menu) around the client form that the
// viewport fills. Activating the child activates the viewport; a close
// request waits until the MDI layer's callback has returned, since closing
// destroys this object.

#include "frame/vp_child_frame.h"
#include "forms/forms_mdi.h"

class Vp_mdi_child : public Forms_MDIChild, public Vp_child_frame {
public:
    Vp_mdi_child(Zor_viewport_window* window, Forms_MDIFrame* frame, const char* name, int x, int y, int w, int h,
                 unsigned long frame_pixel);
    ~Vp_mdi_child() override;

    Zor_viewport_window* viewport() const { return window_; }
    // Asks to close the viewport once control is back in the event loop.
    void request_close();

    // Forms_MDIChild operations.
    void activate(Boolean raise) override;

    // Vp_child_frame operations (raise, map and restore are those of both).
    Widget frame_widget() const override { return base(); }
    Widget client_widget() const override { return client(); }
    int border_width() const override { return mdi_get_border_width(); }
    int title_height() const override { return mdi_get_title_height(); }
    void clip_size(double* w, double* h) const override;
    void set_geometry(int x, int y, int w, int h) override;
    void set_title(const std::string& text) override { setTitle(text.c_str()); }
    void set_icon_tooltip(const std::string& text) override { set_Tooltip(text.c_str()); }
    void map() override { MDI_child::map(); }
    void hide() override;
    void raise() override { MDI_child::raise(); }
    int position() const override;
    zor_boolean is_minimised() const override { return isMinimized(); }
    zor_boolean is_maximised() const override { return isMaximized(); }
    void minimise() override { minimize(); }
    void maximise() override { maximize(); }
    void restore() override { MDI_child::restore(); }

private:
    static void close_timeout(XtPointer data, XtIntervalId*);

    Zor_viewport_window* window_ = nullptr;
    XtIntervalId pending_close_ = 0;
};

// The child of a viewport, when it lives in an MDI shell; else null.
Vp_mdi_child* vp_mdi_child_of(Zor_viewport_window* window);
