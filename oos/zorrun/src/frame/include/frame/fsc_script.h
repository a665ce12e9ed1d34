#pragma once

// The frame's answers to the script functions that need the screen (keys,
// the main window, viewports and their coordinates, redisplay).
// frame_connect_model() installs them into the script bindings; until the
// main window is open (and in batch mode) those functions refuse as before.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Basic_view;
class Zor_object;

// What the frame needs of the layers above for the script functions: the
// model object of a viewport's view and back (the basic module's views),
// and the choice popup of the standard popups. The base knows no views and
// shows no popup (answers 0, as a popup closed through the window manager).
class Frame_script_interface {
public:
    static constexpr const char* interface_name = "frame script";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_script_interface() = default;
    virtual Zor_object* view_object(Basic_view* /*view*/) { return nullptr; }
    virtual Basic_view* object_view(Zor_object* /*view*/) { return nullptr; }
    // The text with the choices in brackets; the button chosen from 1, or 0.
    virtual int choice_popup(const char* /*text*/, int /*flag1*/, int /*flag2*/, int /*default_index*/,
                             int /*last*/)
    {
        return 0;
    }
};
Frame_script_interface& frame_script();
Frame_script_interface* frame_install_script(Frame_script_interface* script, const char* owner);
