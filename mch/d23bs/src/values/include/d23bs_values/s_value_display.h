#pragma once

// What the module's records need of the display: the dialog parts of the
// records that the user edits. The Motif side installs its own; the
// default (batch) side builds nothing.

#include "runtime/zor_interfaces.h"

class Zor_value;

class D23bs_value_display_interface {
public:
    static constexpr const char* interface_name = "d23bs value display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_value_display_interface();
    // The record's part of a value dialog under the form, confirmed by the
    // gadget; none when there is no part to build.
    virtual void* combinable_form(Zor_value* value, void* form, void* ok_gadget, void* second_ok);
};

D23bs_value_display_interface& d23bs_value_display();
// Null puts the base back; answers the one installed before.
D23bs_value_display_interface* d23bs_install_value_display(D23bs_value_display_interface* display, const char* owner);
