/*
 * Gives the frame code access to services that other parts of the program supply, so it can call
 * them through interfaces without knowing who implements them. Each accessor and its install
 * function use the slot selected by the same interface type, so an installed object is what later
 * accessor calls reach.
 */
#include "frame/frame_hooks.h"

Frame_dialog_interface& frame_dialog() { return zor_interface_slot<Frame_dialog_interface>().get(); }
// The pointer returned is the one the slot's install gives back; owner is passed through unchanged
// to the slot.
Frame_dialog_interface* frame_install_dialog(Frame_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<Frame_dialog_interface>().install(dialog, owner);
}

Frame_program_interface& frame_program() { return zor_interface_slot<Frame_program_interface>().get(); }
Frame_program_interface* frame_install_program(Frame_program_interface* program, const char* owner)
{
    return zor_interface_slot<Frame_program_interface>().install(program, owner);
}

Frame_settings_interface& frame_settings() { return zor_interface_slot<Frame_settings_interface>().get(); }
Frame_settings_interface* frame_install_settings(Frame_settings_interface* settings, const char* owner)
{
    return zor_interface_slot<Frame_settings_interface>().install(settings, owner);
}

Frame_layout_interface& frame_layout() { return zor_interface_slot<Frame_layout_interface>().get(); }
Frame_layout_interface* frame_install_layout(Frame_layout_interface* layout, const char* owner)
{
    return zor_interface_slot<Frame_layout_interface>().install(layout, owner);
}

Frame_event_watch_interface& frame_event_watch() { return zor_interface_slot<Frame_event_watch_interface>().get(); }
Frame_event_watch_interface* frame_install_event_watch(Frame_event_watch_interface* watch, const char* owner)
{
    return zor_interface_slot<Frame_event_watch_interface>().install(watch, owner);
}
