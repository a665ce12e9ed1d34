#pragma once

// What the module's objects and actions need of the dialog above them,
// installed once at start-up by the module's connecting library
// (d23bs_connect); the base is a program without dialogs.

#include "runtime/zor_interfaces.h"

#include <span>

class Zor_event;
class Zor_object;

class D23bs_dialog_interface {
public:
    static constexpr const char* interface_name = "d23bs dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_dialog_interface() = default;
    // The display side's part of INIT_GRAPHICS (the X font path and the
    // special font).
    virtual void start_graphics() {}
    // The question of a definition without parameters or properties: the
    // module's message number and text; true when the user goes on. Where
    // no dialog is shown nothing is asked.
    virtual bool confirm_definition(int /*number*/, const char* /*text*/) { return true; }
    // The column chosen among the columns of a table object, `current`
    // preselected; negative when none was chosen (none without a dialog).
    virtual int choose_column(Zor_object* /*table_object*/, int /*current*/) { return -1; }
    // An event for the dialog's own queue, which takes it; without a
    // dialog it is dropped.
    virtual void post_event(Zor_event* event);
};
D23bs_dialog_interface& d23bs_dialog();
// Null puts the base back; answers the one installed before.
D23bs_dialog_interface* d23bs_install_dialog(D23bs_dialog_interface* dialog, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d23bs_core_interfaces();
