#pragma once

// The input forms that a value's schema node asks a script program for
// (the node attribute att_value_kex_defined_form): the default FORM and
// COMBINABLE_FORM of every value build them through this interface, which
// the display side installs. The base builds nothing, as a program without
// a display has no forms.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Dbm_value_forms_interface {
public:
    static constexpr const char* interface_name = "dbm value forms";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dbm_value_forms_interface() = default;
    // The value's part of a dialog that other values share (parent, the
    // dialog's confirm button and its check button, which may be none);
    // the widget built, or none.
    virtual void* combinable_form(Zor_value*, void* /*parent*/, void* /*ok*/, void* /*check*/) { return nullptr; }
    // The value's dialog of its own on the dialog form given.
    virtual void form(Zor_value*, void* /*dialog*/) {}
    // As combinable_form, built by the script program of that file rather
    // than by the node's own one (values whose program is made for them).
    virtual void* program_form(Zor_value*, void* /*parent*/, void* /*ok*/, void* /*check*/, const char* /*program*/)
    {
        return nullptr;
    }
};

Dbm_value_forms_interface& dbm_value_forms();
// Null puts the base back; answers the one installed before.
Dbm_value_forms_interface* dbm_install_value_forms(Dbm_value_forms_interface* forms, const char* owner);

// Whether a value may stand as the value of a value node: its own node, or
// a node whose factory makes values of the value's node (a module may give
// a general node the factory of a more special one, as the file names of
// symbolic names).
zor_boolean dbm_value_fits_node(const Zor_value* value, zor_node_rec* node);
