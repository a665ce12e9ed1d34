#pragma once

// What the viewports and the small windows need of the layers above the
// frame. Each base is the behaviour of a program without that layer (batch):
// no events are made, no view is known, no dialog runs.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <string>

class Zor_event;
class Zor_viewport_window;
class Zor_object;
class Basic_view;
class Basic_user;
struct zor_node_rec;
struct zor_node_list_rec;
struct zor_pick_coord;
class Zor_group_rec;

// The framework events the windows post.
enum class Frame_event_kind {
    select,       // button 1 in a viewport
    toggle,       // button 2 in a viewport
    cancel,       // Escape, pressing a running action's icon
    create,       // back to the create mode
    tab,
    shift_tab,
    sel_acc,      // Return
    key_seq,      // a letter or function key with its modifiers
    text,         // Return in the text window
    temp_act,     // button 3 in the text window: the option keypad
    node,         // the event of an icon window's event node
};

// The data of one event. Points are drawing-area pixels; a click has both
// points equal.
struct Frame_event_args {
    Frame_event_kind kind = Frame_event_kind::cancel;
    double x1 = 0, y1 = 0;
    Zor_viewport_window* vp1 = nullptr;
    double x2 = 0, y2 = 0;
    Zor_viewport_window* vp2 = nullptr;
    int key_number = 0;
    int modifier_code = 0;
    std::string text;
    zor_node_rec* node = nullptr;
};

// Makes the framework events (the basic module's event classes).
class Frame_events_interface {
public:
    static constexpr const char* interface_name = "frame events";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_events_interface() = default;
    // A new event owned by the caller; null posts nothing.
    virtual Zor_event* make_event(const Frame_event_args& /*args*/) { return nullptr; }
};
Frame_events_interface& frame_events();
Frame_events_interface* frame_install_events(Frame_events_interface* events, const char* owner);
// Makes the event and posts it to the own window; false when none was made.
zor_boolean dwi_post_event(const Frame_event_args& args);

// What a viewport needs of its view, the view's model and the modules.
class Frame_view_interface {
public:
    static constexpr const char* interface_name = "frame view";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_view_interface() = default;
    virtual zor_boolean view_evaluates(Basic_view* /*view*/) { return false; }
    // The schema node of the viewport type the view's record names.
    virtual zor_node_rec* view_type(Basic_view* /*view*/) { return nullptr; }
    virtual Zor_viewport_window* view_window(Basic_view* /*view*/) { return nullptr; }
    virtual void view_set_window(Basic_view* /*view*/, Zor_viewport_window* /*window*/) {}
    // Deletes the view when it is disposable (unnamed, not used by actions).
    virtual void view_release(Basic_view* /*view*/) {}
    virtual void view_undelete(Basic_view* /*view*/) {}
    virtual Basic_user* view_user(Basic_view* /*view*/) { return nullptr; }
    // The user of the active basket's model.
    virtual Basic_user* active_user() { return nullptr; }
    // Empty when unnamed.
    virtual std::string user_name(Basic_user* /*user*/) { return {}; }
    virtual std::string user_file_name(Basic_user* /*user*/) { return {}; }
    virtual zor_boolean user_read_only(Basic_user* /*user*/) { return false; }
    virtual zor_boolean user_in_file(Basic_user* /*user*/) { return false; }
    // Makes the user's layer active; false with message 53 when it is locked.
    virtual zor_boolean activate_user(Basic_user* /*user*/) { return false; }
    // A new viewport number: the modules set up their visibility tables.
    virtual void viewport_opened(int /*number*/) {}
    // Every application is told that the window closes.
    virtual void viewport_closing(Zor_viewport_window* /*window*/) {}
    // Marks every object of the user's model visible in the window.
    virtual void mark_model_visible(Zor_viewport_window* /*window*/, Basic_user* /*user*/) {}
    // Puts the objects of the type (or of the types of the list) at the
    // pick position into the group (the graphical strategy's pick).
    virtual void pick(zor_node_rec* /*obj_typ*/, zor_node_list_rec* /*obj_typ_list*/, const zor_pick_coord& /*at*/,
                      Zor_group_rec* /*group*/) {}
    // The popup menu of the viewport type, made on the drawing area.
    virtual Widget create_popup(Zor_viewport_window* /*window*/) { return nullptr; }
    // The last window of a model is closing: the question and, on Yes,
    // closing the model (with its windows).
    virtual void close_model_question(Zor_viewport_window* /*window*/) {}
    // A view's flags of a layer or of its model (false when the view has no
    // entry for it), setting them, and a layer's state in every view the
    // viewports show; the viewports follow.
    virtual zor_boolean view_layer_flags(Zor_object* /*view*/, Zor_object* /*layer*/, zor_boolean* /*pick*/,
                                         zor_boolean* /*show*/)
    {
        return false;
    }
    virtual void set_view_layer_flags(Zor_object* /*view*/, Zor_object* /*layer*/, zor_boolean /*pick*/,
                                      zor_boolean /*show*/)
    {
    }
    virtual void set_layer_display_state(Zor_object* /*layer*/, zor_boolean /*visible*/,
                                         zor_boolean /*selectable*/)
    {
    }
};
Frame_view_interface& frame_view();
Frame_view_interface* frame_install_view(Frame_view_interface* view, const char* owner);

// What the viewports and windows ask the dialog manager.
class Frame_window_dialog_interface {
public:
    static constexpr const char* interface_name = "frame window dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_window_dialog_interface() = default;
    // 1 while editing.
    virtual int mode() { return 0; }
    // Whether a parameter, property or value is asked for now.
    virtual zor_boolean asking_value() { return false; }
    // A double click while editing: quick edit at the press.
    virtual void quick_edit(Zor_viewport_window* /*window*/, double /*x*/, double /*y*/) {}
    // Runs the creation dialog of an action nested in the running one.
    virtual zor_boolean sub_create_action(zor_node_rec* /*action*/) { return false; }
    // The modifier bits that keys carry (Alt is left out in Russian).
    virtual unsigned int key_modifier_mask() { return ShiftMask | LockMask | ControlMask | Mod1Mask; }
};
Frame_window_dialog_interface& frame_window_dialog();
Frame_window_dialog_interface* frame_install_window_dialog(Frame_window_dialog_interface* dialog, const char* owner);
