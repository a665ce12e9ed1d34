#pragma once

// What the commands ask of the running dialog: whether it edits an
// existing action, the object it works on, and whether an execution-cursor
// preview runs. The display side installs the dialog's answers; the base
// is the batch behaviour (no dialog: not editing, no object, no preview).

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class V2uru_dialog_state_interface {
public:
    static constexpr const char* interface_name = "v2uru dialog state";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_dialog_state_interface() = default;
    virtual bool editing() { return false; }
    virtual Zor_object* current_object() { return nullptr; }
    virtual bool execcursor_running() { return false; }
};
V2uru_dialog_state_interface& v2uru_dialog_state();
V2uru_dialog_state_interface* v2uru_install_dialog_state(V2uru_dialog_state_interface* state, const char* owner);
