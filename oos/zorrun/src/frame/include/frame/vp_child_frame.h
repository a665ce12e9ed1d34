#pragma once

// The child window that frames a viewport's drawing area: title bar,
// border and the buttons around a client form that the viewport fills.
// The viewport asks an installed maker for it; the base maker builds the
// frame's own simple child window (a form with a title and a close button
// under the parent shell's widget). A layer with a multi-document frame
// installs a maker whose children are its MDI children.
//
// The viewport owns its child window; the child's outer widget is the
// viewport's `widget` and is destroyed with the viewport.

#include "frame/zor_window.h"

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <memory>
#include <string>

class Zor_viewport_window;
class Zor_shell_window;

class Vp_child_frame {
public:
    virtual ~Vp_child_frame() = default;
    // The outer widget (moved, sized, mapped) and the form inside it.
    virtual Widget frame_widget() const = 0;
    virtual Widget client_widget() const = 0;
    // Further widgets of the decoration that belong to the viewport (for
    // finding the window by widget); null when there is none.
    virtual Widget title_widget() const { return nullptr; }
    // The border on each side and the title bar's height, in pixels.
    virtual int border_width() const = 0;
    virtual int title_height() const = 0;
    // The size of the area the children are placed in.
    virtual void clip_size(double* w, double* h) const = 0;
    // Outer geometry of the child.
    virtual void set_geometry(int x, int y, int w, int h) = 0;
    virtual void set_title(const std::string& text) = 0;
    // An empty text removes the tooltip.
    virtual void set_icon_tooltip(const std::string&) {}
    virtual void map() = 0;
    virtual void hide() = 0;
    // Puts the child on top of its siblings.
    virtual void raise() = 0;
    // 1-based place in the stacking order, bottom first; 0 when unknown.
    virtual int position() const = 0;
    virtual zor_boolean is_minimised() const { return false; }
    virtual zor_boolean is_maximised() const { return false; }
    virtual void minimise() {}
    virtual void maximise() {}
    virtual void restore() {}
};

class Frame_vp_child_interface {
public:
    static constexpr const char* interface_name = "viewport child window";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_vp_child_interface() = default;
    // The child window of a new viewport under the parent's widget, with
    // the definition values rounded as its first geometry and the frame
    // colour of its title; null when none can be made.
    virtual std::unique_ptr<Vp_child_frame> make_child(Zor_viewport_window* window, Zor_shell_window* parent,
                                                       const char* name, int x, int y, int w, int h,
                                                       unsigned long frame_pixel);
};
Frame_vp_child_interface& frame_vp_child();
Frame_vp_child_interface* frame_install_vp_child(Frame_vp_child_interface* maker, const char* owner);
