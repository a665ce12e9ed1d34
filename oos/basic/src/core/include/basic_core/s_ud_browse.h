#pragma once

// What the events that change a user definition need of the dialog: a
// browse in which the user picks the result or a parameter or property.
// The dialog side installs it; the batch default has no user to pick, so
// nothing arrives and nothing changes.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Zor_event;

// Why the user is browsing, for the browse dialog and its popups.
extern int glob_uda_browse_reason;   // 0 none, 1 a parameter, 2 the result
extern int glob_udot_browse_reason;  // 0 none, 1 a property

class Basic_ud_browse_interface {
public:
    static constexpr const char* interface_name = "basic definition browse";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_ud_browse_interface() = default;

    // Runs the browse dialog with only the event of `expected` let through
    // (and the creating, editing and deleting events kept out); answers the
    // event of that node that the pick sent, now the caller's, or none. Any
    // other pending event stays for the enclosing dialog.
    virtual Zor_event* browse_for(zor_node_rec* /*expected*/) { return nullptr; }
};

Basic_ud_browse_interface& basic_ud_browse();
// Null puts the batch default back; answers the one installed before.
Basic_ud_browse_interface* basic_install_ud_browse(Basic_ud_browse_interface* browse, const char* owner);
