#pragma once

// The attributes of the script object "program" that describe where the
// dialog stands: its mode and mode flags, the nodes it shows, the object,
// action, parameter and object value it works on, the highlighted objects,
// the current selection and the last five created actions. Installed on top
// of whatever answered the program's attributes before; every other
// attribute goes on to that one.

// Installs (on) or takes away (off) the dialog's answers.
void dia_install_script_attributes(bool on);
