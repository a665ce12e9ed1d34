// The MDI shell window of the viewports and the look of their frames.

#include "frame_mdi/zor_mdi_shell_window.h"

#include "vp_mdi_child.h"

#include "frame/zor_viewport_window.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <cstring>
#include <string>

// Lets one widget serve as both a frame window and an MDI frame, and keeps the viewports inside it
// in step. A layout update recomputes the shell's geometry, applies it to the widget and then
// updates the viewports in stacking order. Closing a viewport's child is left to that child, which
// defers it. A change of look rebuilds the main shell's viewports through the installed rebuild
// interface and finds them again by number in glob_viewport_arr.
Zor_mdi_shell_window* glob_win_ww = nullptr;
Boolean Zor_mdi_shell_window::default_scrolled = False;

namespace {

// The frame part is made before the window part knows its parent.
Widget parent_widget(Zor_shell_window* parent)
{
    // Checked here because the constructor calls this from its initialiser list, before any
    // statement of its body runs.
    MDI_REQUIRE(parent != nullptr && parent->get_widget() != nullptr, "Zor_mdi_shell_window::Zor_mdi_shell_window");
    return parent->get_widget();
}

int positive(zor_dreal v)
{
    // The lower bound is applied after rounding, so 0.2 gives 1 rather than 0.
    const int r = zor_round_to_int(v);
    return r > 0 ? r : 1;
}

} // namespace

// The window part starts with a null parent and is attached in the body, once the MDI frame
// exists. The frame is first made at 0, 0 from the plain wd and hd, without regard to the relative
// flags; the last sizing call replaces that with the computed geometry.
Zor_mdi_shell_window::Zor_mdi_shell_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_rel,
                                           zor_dreal xd, zor_boolean y_rel, zor_dreal yd, zor_boolean w_rel,
                                           zor_dreal wd, zor_boolean h_rel, zor_dreal hd)
    : Zor_shell_window(nullptr, name, x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd),
      Forms_MDIFrame(name != nullptr ? name : "mdi_shell", parent_widget(parent_window), 0, 0, positive(wd),
                     positive(hd), default_scrolled)
{
    attach_to(parent_window);
    redefine(x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd);
    compute_base_geometry();
    // Must come before the steps below: they use the widget, and set_size_and_position returns at
    // once while it is null.
    widget = base();
    register_widget(this, widget, true);
    x_display = XtDisplay(widget);
    x_window = 0;
    add_map_handler();
    Forms_MDIFrame::show();
    set_size_and_position();
    if (glob_win_ww == nullptr)
        glob_win_ww = this;
}

Zor_mdi_shell_window::~Zor_mdi_shell_window()
{
    // The viewports go first: their MDI children leave this frame.
    while (first_child != nullptr)
        delete first_child;
    // No other shell takes over as the main one; the pointer stays null until another shell is
    // constructed.
    if (glob_win_ww == this)
        glob_win_ww = nullptr;
}

zor_boolean Zor_mdi_shell_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_mdi_shell_window") == 0) ||
           Zor_shell_window::is_a(class_name);
}

void Zor_mdi_shell_window::set_size_and_position()
{
    if (widget == nullptr)
        return;
    bool remanage = false;
    if (XtIsManaged(widget)) {
        double cw = 0, ch = 0;
        Dimension ww = 0, wh = 0;
        XtVaGetValues(widget, XtNwidth, &ww, XtNheight, &wh, nullptr);
        cw = ww;
        ch = wh;
        // A pure move keeps the widget managed. A size change unmanages it first if a raise is in
        // progress or the window isn't viewable.
        if ((cw != width || ch != height) && (win_raise_in_progress || !is_viewable())) {
            XtUnmanageChild(widget);
            remanage = true;
        }
    }
    setPositionAndSize(zor_round_to_int(x), zor_round_to_int(y), positive(width), positive(height), False);
    if (remanage)
        XtManageChild(widget);
}

void Zor_mdi_shell_window::update_size_and_position()
{
    bool remanage = false;
    if (widget != nullptr && XtIsManaged(widget)) {
        Dimension ww = 0, wh = 0;
        XtVaGetValues(widget, XtNwidth, &ww, XtNheight, &wh, nullptr);
        if (ww != zor_round_to_int(width) || wh != zor_round_to_int(height)) {
            // With the widget already unmanaged, set_size_and_position doesn't manage it again
            // itself, so it reappears only after the viewports have been updated too.
            XtUnmanageChild(widget);
            remanage = true;
        }
    }
    calculate_size_and_position();
    set_size_and_position();
    // The child list follows the frame's stacking order, bottom first.
    for (Zor_viewport_window* viewport : viewports()) {
        // Moving each one to the end in turn reproduces the stacking order: A, B, C end up last in
        // the list as A, B, C. The loop runs over a separate vector, so relinking the child list
        // doesn't disturb it.
        move_child_to_end(viewport);
        viewport->update_size_and_position();
    }
    if (remanage)
        XtManageChild(widget);
}

void Zor_mdi_shell_window::manage(zor_boolean on)
{
    MDI_REQUIRE(widget != nullptr, "Zor_mdi_shell_window::manage");
    // Only switching on an unrealized widget has an effect; a call with false changes nothing.
    if (on && !XtIsRealized(widget))
        Forms_MDIFrame::show();
}

void Zor_mdi_shell_window::close_child(MDI_base_child* child)
{
    // Children that belong to no viewport are hidden, not destroyed, and null is ignored.
    if (auto* viewport_child = dynamic_cast<Vp_mdi_child*>(child))
        viewport_child->request_close();
    else if (child != nullptr)
        child->hide_window_or_icon();
}

std::vector<Zor_viewport_window*> Zor_mdi_shell_window::viewports() const
{
    std::vector<Zor_viewport_window*> out;
    for (int i = 0; i < nchildren(); ++i)
        if (auto* c = dynamic_cast<Vp_mdi_child*>(children()[i]); c != nullptr && c->viewport() != nullptr)
            out.push_back(c->viewport());
    return out;
}

const char* Zor_mdi_shell_window::get_look_and_feel_name()
{
    return Forms_MDIChild::is_look_and_feel("win") ? "win" : "motif";
}

void Zor_mdi_shell_window::get_look_and_feel(const char* style)
{
    const std::string wanted = style == nullptr ? "" : style;
    // Null and empty both pass and select motif below; an unknown style is reported and leaves the
    // current look in place.
    if (!wanted.empty() && wanted != "win" && wanted != "motif") {
        mes_printf("ERROR: Zor_mdi_shell_window::get_look_and_feel - wrong style '%s' specified.\n", wanted.c_str());
        return;
    }
    const std::string look = wanted.empty() ? "motif" : wanted;
    if (look == get_look_and_feel_name())
        return;
    Forms_MDIChild::set_look_and_feel(look.c_str());
    // The new look is already set here, so it still holds when there are no viewports to rebuild.
    if (fut_batch || glob_win_ww == nullptr)
        return;
    struct State {
        int number;
        bool minimised, maximised;
    };
    // All states are recorded before the first rebuild, since the old windows can't be asked
    // afterwards.
    std::vector<State> states;
    for (Zor_viewport_window* v : glob_win_ww->viewports())
        states.push_back({v->get_vp_number(), v->is_minimised() != 0, v->is_maximised() != 0});
    for (const State& s : states)
        if (Zor_viewport_window* v = glob_viewport_arr[s.number])
            frame_mdi_rebuild().rebuild_viewport(v);
    // Rebuilt windows are new objects: find them by their numbers again.
    for (const State& s : states) {
        Vp_child_frame* child = glob_viewport_arr[s.number] != nullptr ? glob_viewport_arr[s.number]->get_child_frame()
                                                                       : nullptr;
        if (child == nullptr)
            continue;
        // Minimised wins if both flags were set; a viewport with neither is left as the rebuild
        // made it.
        if (s.minimised)
            child->minimise();
        else if (s.maximised)
            child->maximise();
    }
}

Frame_mdi_rebuild_interface& frame_mdi_rebuild() { return zor_interface_slot<Frame_mdi_rebuild_interface>().get(); }
Frame_mdi_rebuild_interface* frame_install_mdi_rebuild(Frame_mdi_rebuild_interface* rebuild, const char* owner)
{
    return zor_interface_slot<Frame_mdi_rebuild_interface>().install(rebuild, owner);
}
