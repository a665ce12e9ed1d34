#pragma once

// The shell that holds the viewport windows: a frame window whose widget is
// a multi-document frame of the widget layer. Its children in the frame's
// list are the viewports' MDI children (see frame_mdi_install); the close
// button of a child asks to close its viewport.

#include "frame/zor_shell_window.h"
#include "forms/forms_mdi.h"
#include "runtime/zor_interfaces.h"

class Zor_viewport_window;

class Zor_mdi_shell_window : public Zor_shell_window, public Forms_MDIFrame {
public:
    // The parent and its widget must exist.
    Zor_mdi_shell_window(Zor_shell_window* parent, const char* name, zor_boolean x_rel, zor_dreal x,
                         zor_boolean y_rel, zor_dreal y, zor_boolean w_rel, zor_dreal w, zor_boolean h_rel,
                         zor_dreal h);
    ~Zor_mdi_shell_window() override;

    void set_size_and_position() override;
    void update_size_and_position() override;
    void manage(zor_boolean on) override;
    zor_boolean is_a(const char* class_name) const override;
    // Asks to close the viewport of the child (after the child's own
    // callback has returned).
    virtual void close_child(MDI_base_child* child);
    // The frame's note for each child; nothing to do here.
    virtual void child_notification(MDI_base_child*) {}

    // Forms_MDIFrame operations.
    void closeChild(MDI_base_child* win) override { close_child(win); }

    // The viewport windows in the frame's order, bottom first.
    std::vector<Zor_viewport_window*> viewports() const;

    // Sets the look of the viewport frames: "win", "motif" or empty (motif);
    // the viewports are rebuilt and keep their minimised or maximised state.
    static void get_look_and_feel(const char* style);
    static const char* get_look_and_feel_name();

    // Whether new MDI shells scroll their viewport area (the "scrolled"
    // script attribute reads and sets the frame's own setting).
    static Boolean default_scrolled;
};

// The main MDI shell (the first one made), or null.
extern Zor_mdi_shell_window* glob_win_ww;

// What the look-and-feel change needs of the basic module.
class Frame_mdi_rebuild_interface {
public:
    static constexpr const char* interface_name = "frame mdi rebuild";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_mdi_rebuild_interface() = default;
    // Builds the viewport again in the current look; the batch base keeps it.
    virtual void rebuild_viewport(Zor_viewport_window* /*window*/) {}
};
Frame_mdi_rebuild_interface& frame_mdi_rebuild();
Frame_mdi_rebuild_interface* frame_install_mdi_rebuild(Frame_mdi_rebuild_interface* rebuild, const char* owner);

// Installs the viewports' MDI child windows (for viewports whose parent is
// an MDI shell) and the tooltips in the frame's event loops. Idempotent.
void frame_mdi_install();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> frame_mdi_interfaces();
