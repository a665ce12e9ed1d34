#pragma once

// What the making of user definitions needs of the dialog: a browse in
// which the user picks the result or a parameter or property, and the
// questions of the checks made before a pick becomes one. The dialog side
// installs it. The batch default has no user: a browse picks nothing (so
// nothing changes), and a question is reported and answered with its first
// button, as the batch choice boxes of the dialog are; an instance to fill
// in is made with its defaults.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Zor_event;

// Why the user is browsing, for the browse dialog and its popups.
extern int glob_uda_browse_reason;   // 0 none, 1 a parameter, 2 the result
extern int glob_udot_browse_reason;  // 0 none, 1 a property

class Basic_ud_dialog_interface {
public:
    static constexpr const char* interface_name = "basic definition dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_ud_dialog_interface() = default;

    // Runs the browse dialog with only the event of `expected` let through
    // (and the creating, editing and deleting events kept out); answers the
    // event of that node that the pick sent, now the caller's, or none. Any
    // other pending event stays for the enclosing dialog.
    virtual Zor_event* browse_for(zor_node_rec* /*expected*/) { return nullptr; }
    // A message of the module whose text ends in its buttons ("[Yes] [No]",
    // "[Continue]"); the index of the button pressed, -1 when the box was
    // closed otherwise.
    virtual int choice(int number, const char* text, const char* argument);
    // The checks show which objects a question is about.
    virtual void highlight(Zor_object*, zor_boolean /*on*/) {}
    // A new object of the type in the basket that the user fills in a nested
    // dialog (the type commands of user objects); none when cancelled. The
    // batch default has no one to fill it in and makes it with the type's
    // defaults.
    virtual Zor_object* create_instance(zor_node_rec* type, Zor_basket_rec* basket);
};

Basic_ud_dialog_interface& basic_ud_dialog();
// Null puts the batch default back; answers the one installed before.
Basic_ud_dialog_interface* basic_install_ud_dialog(Basic_ud_dialog_interface* dialog, const char* owner);
