// The frame's own child window of a viewport, for programs without a
// multi-document frame: a form under the parent shell's widget with a title
// label, a close button and a client form, all in the frame colour.

#include "frame/vp_child_frame.h"

#include "frame/zor_viewport_window.h"
#include "window/x_widget.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <vector>

namespace {

// Declared ahead because the stacking list below holds pointers to the class.
class Vp_own_child;

// The stacking order of these children, bottom first.
std::vector<const Vp_own_child*>& own_children()
{
    // The list does not own its entries: the constructor adds a child and the destructor takes it
    // out, so no pointer outlives its child.
    static std::vector<const Vp_own_child*> children;
    return children;
}

void close_activated(Widget, XtPointer data, XtPointer)
{
    // The request may delete the viewport and with it the child that owns this button, so nothing
    // may follow the call.
    dwi_close_viewport_request(static_cast<Zor_viewport_window*>(data));
}

// Holds the widgets of one child but does not destroy them: they go with the frame widget, which
// the viewport's base class destroys after this object is gone. Its place in the stacking order
// lives in the shared list.
class Vp_own_child : public Vp_child_frame {
public:
    Vp_own_child(Zor_viewport_window* window, Widget parent, const char* name, int x, int y, int w, int h,
                 unsigned long pixel)
        : window_(window)
    {
        // The frame is created unmanaged and stays hidden until map(). Xt does not accept a widget
        // of zero width or height, hence the minimum of 1.
        frame_ = XtVaCreateWidget(name, xmFormWidgetClass, parent, XmNx, static_cast<XtArgVal>(x), XmNy,
                                  static_cast<XtArgVal>(y), XmNwidth, static_cast<XtArgVal>(std::max(w, 1)),
                                  XmNheight, static_cast<XtArgVal>(std::max(h, 1)), XmNbackground,
                                  static_cast<XtArgVal>(pixel), XmNborderWidth, 0, XmNresizePolicy, XmRESIZE_NONE,
                                  XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
        // Made before the title, because the title's right edge is attached to this widget. With
        // XmNrecomputeSize off the button stays square when its label changes.
        close_ = XtVaCreateManagedWidget(
            "close", xmPushButtonWidgetClass, frame_, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, vp_border_width,
            XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, vp_border_width, XmNheight, vp_title_height,
            XmNwidth, vp_title_height, XmNrecomputeSize, False, XmNshadowThickness, 1, XmNmarginWidth, 0,
            XmNmarginHeight, 0, XmNbackground, static_cast<XtArgVal>(pixel), nullptr);
        // A mark that fits the small square: the widget's name would show
        // clipped to its middle letters.
        XmString mark = XmStringCreateLocalized(const_cast<char*>("x"));
        // The label widget copies the string, so it can be freed straight away.
        XtVaSetValues(close_, XmNlabelString, mark, nullptr);
        XmStringFree(mark);
        XtAddCallback(close_, XmNactivateCallback, close_activated, window_);
        title_ = XtVaCreateManagedWidget(
            "title", xmLabelWidgetClass, frame_, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, vp_border_width,
            XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, vp_border_width, XmNrightAttachment, XmATTACH_WIDGET,
            XmNrightWidget, close_, XmNheight, vp_title_height, XmNrecomputeSize, False, XmNalignment,
            XmALIGNMENT_BEGINNING, XmNbackground, static_cast<XtArgVal>(pixel), XmNmarginHeight, 0, nullptr);
        // The offsets follow the values that border_width() and title_height() report. The
        // viewport subtracts those to get its view size and pick position, so the layout and the
        // two getters must change together.
        client_ = XtVaCreateManagedWidget(
            "client", xmFormWidgetClass, frame_, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset,
            vp_border_width + vp_title_height, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, vp_border_width,
            XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, vp_border_width, XmNbottomAttachment, XmATTACH_FORM,
            XmNbottomOffset, vp_border_width, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
        own_children().push_back(this);
    }

    ~Vp_own_child() override
    {
        auto& c = own_children();
        // Erasing is harmless if the child is not in the list.
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        // The widgets go with the viewport's frame widget.
        if (close_ != nullptr)
            XtRemoveCallback(close_, XmNactivateCallback, close_activated, window_);
    }

    Widget frame_widget() const override { return frame_; }
    Widget client_widget() const override { return client_; }
    Widget title_widget() const override { return title_; }
    int border_width() const override { return vp_border_width; }
    int title_height() const override { return vp_title_height; }
    // The limit is the current size of the parent widget, not of the frame itself.
    void clip_size(double* w, double* h) const override { win_widget_size(XtParent(frame_), w, h); }
    void set_geometry(int x, int y, int w, int h) override
    {
        // Sizes below 1 are raised to 1 here as well, since callers may pass any result of their
        // own arithmetic.
        XtVaSetValues(frame_, XmNx, static_cast<XtArgVal>(x), XmNy, static_cast<XtArgVal>(y), XmNwidth,
                      static_cast<XtArgVal>(std::max(w, 1)), XmNheight, static_cast<XtArgVal>(std::max(h, 1)),
                      nullptr);
    }
    void set_title(const std::string& text) override
    {
        // The cast only satisfies Motif's older signature; the text is copied into the compound
        // string and not changed.
        XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
        XtVaSetValues(title_, XmNlabelString, s, nullptr);
        XmStringFree(s);
    }
    // Managing the frame is what shows it, as the constructor leaves it unmanaged; hide() is the
    // reverse and may be called repeatedly.
    void map() override { XtManageChild(frame_); }
    void hide() override
    {
        if (XtIsManaged(frame_))
            XtUnmanageChild(frame_);
    }
    // Moves the child to the end of the list, which is the top. The order is recorded even before
    // the frame has an X window; only the raise on the screen needs one.
    void raise() override
    {
        auto& c = own_children();
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        c.push_back(this);
        if (XtWindow(frame_) != 0)
            XRaiseWindow(XtDisplay(frame_), XtWindow(frame_));
    }
    // Counts from 1 at the bottom: of three children the one raised last gives 3. The result 0
    // means that the child is not in the list.
    int position() const override
    {
        const auto& c = own_children();
        const auto it = std::find(c.begin(), c.end(), this);
        return it == c.end() ? 0 : static_cast<int>(it - c.begin()) + 1;
    }

private:
    // Not owned: the viewport owns this object through child_frame, and the pointer serves as
    // client data of the close callback. It must be the same value when the callback is added and
    // removed.
    Zor_viewport_window* window_ = nullptr;
    Widget frame_ = nullptr;
    Widget close_ = nullptr;
    Widget title_ = nullptr;
    Widget client_ = nullptr;
};

} // namespace

std::unique_ptr<Vp_child_frame> Frame_vp_child_interface::make_child(Zor_viewport_window* window,
                                                                     Zor_shell_window* parent, const char* name,
                                                                     int x, int y, int w, int h,
                                                                     unsigned long frame_pixel)
{
    // Null is a regular result that callers must test; build_widgets reports it and goes on
    // without widgets.
    if (parent == nullptr || parent->get_widget() == nullptr)
        return nullptr;
    return std::make_unique<Vp_own_child>(window, parent->get_widget(), name, x, y, w, h, frame_pixel);
}

Frame_vp_child_interface& frame_vp_child() { return zor_interface_slot<Frame_vp_child_interface>().get(); }
Frame_vp_child_interface* frame_install_vp_child(Frame_vp_child_interface* maker, const char* owner)
{
    return zor_interface_slot<Frame_vp_child_interface>().install(maker, owner);
}
