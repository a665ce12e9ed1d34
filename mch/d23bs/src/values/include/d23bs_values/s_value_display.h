#pragma once

// What the module's records need of the display: the dialog parts of the
// records that the user edits. The Motif side installs its own; the
// default (batch) side builds nothing.

class Zor_value;

class D23bs_value_display_interface {
public:
    virtual ~D23bs_value_display_interface();
    // The record's part of a value dialog under the form, confirmed by the
    // gadget; none when there is no part to build.
    virtual void* combinable_form(Zor_value* value, void* form, void* ok_gadget, void* second_ok);
};

D23bs_value_display_interface& d23bs_value_display();
// Installs a side and answers the previous one (the caller keeps both).
D23bs_value_display_interface& d23bs_set_value_display(D23bs_value_display_interface& display);
