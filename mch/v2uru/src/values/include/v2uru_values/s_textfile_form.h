#pragma once

// What the text file value needs of the display for its form: the text
// editor window with OK and Cancel, which lives on the X floor. The display
// side installs it once at start-up; the base is the batch behaviour: no
// editor, and the form says so.

#include "runtime/zor_interfaces.h"

class V2uru_textfile;

class V2uru_textfile_form_interface {
public:
    static constexpr const char* interface_name = "v2uru text file form";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_textfile_form_interface() = default;
    // Whether form builds the editor: callers that would wait on the form
    // for an answer refuse while it does not.
    virtual bool available() { return false; }
    // Builds the editor with the value's text in the dialog form given; its
    // OK posts a new value with the edited text, Cancel the cancel event.
    virtual void form(V2uru_textfile* value, void* dialog);
};

V2uru_textfile_form_interface& v2uru_textfile_form();
// Null puts the base back; answers the one installed before.
V2uru_textfile_form_interface* v2uru_install_textfile_form(V2uru_textfile_form_interface* form, const char* owner);
