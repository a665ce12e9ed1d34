#pragma once

// The interfaces that modules above the frame install into it.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_event;

// What the frame needs of the layers above it. Each base is the behaviour
// of a program without that layer; the layer installs its subclass.

// The dialog manager.
class Frame_dialog_interface {
public:
    static constexpr const char* interface_name = "frame dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_dialog_interface() = default;
    // Translates a text received from another client (restricted: it came
    // from outside this process and runs in the restricted KEX area); true
    // when it filled the slot or was translated.
    virtual zor_boolean translate_message(const char* /*text*/, Zor_event** /*slot*/, zor_boolean /*restricted*/)
    {
        return false;
    }
    // Whether the main loop may move the keyboard focus to the shell at a
    // focus-in event (no popup, no focus lists, the current node wants it).
    virtual zor_boolean focus_to_shell_allowed() { return false; }
};
Frame_dialog_interface& frame_dialog();
Frame_dialog_interface* frame_install_dialog(Frame_dialog_interface* dialog, const char* owner);

// The program around the frame: what the window manager's close does.
class Frame_program_interface {
public:
    static constexpr const char* interface_name = "frame program";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_program_interface() = default;
    // Asks whether to save every changed model; stores the window geometry.
    virtual void save_changed_models_question() {}
    virtual void store_geometry() {}
    // Writes the type locator's file-name memory and the location table.
    virtual void write_filename_memory() {}
    // The program's shutdown routine (the batch default does nothing).
    virtual void shutdown() {}
};
Frame_program_interface& frame_program();
Frame_program_interface* frame_install_program(Frame_program_interface* program, const char* owner);

// The user's settings that the frame's windows follow (the basic module
// keeps them): the interactive language, and whether the user chose a font
// for the text window. The default: no language, no font chosen.
#include <string>
class Frame_settings_interface {
public:
    static constexpr const char* interface_name = "frame settings";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_settings_interface() = default;
    virtual std::string language() { return {}; }
    virtual zor_boolean text_window_font_chosen() { return false; }
};
Frame_settings_interface& frame_settings();
Frame_settings_interface* frame_install_settings(Frame_settings_interface* settings, const char* owner);

// The main window layout: computes the first-level areas again after the
// main window changed its size.
class Frame_layout_interface {
public:
    static constexpr const char* interface_name = "frame layout";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_layout_interface() = default;
    virtual void relayout_first_level_areas() {}
};
Frame_layout_interface& frame_layout();
Frame_layout_interface* frame_install_layout(Frame_layout_interface* layout, const char* owner);

// Sees every X event the frame's loops take before it is dispatched (the
// widget layer's tooltips follow the pointer this way).
#include <X11/Xlib.h>
class Frame_event_watch_interface {
public:
    static constexpr const char* interface_name = "frame event watch";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_event_watch_interface() = default;
    virtual void watch_event(XEvent* /*event*/) {}
};
Frame_event_watch_interface& frame_event_watch();
Frame_event_watch_interface* frame_install_event_watch(Frame_event_watch_interface* watch, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> frame_interfaces();
