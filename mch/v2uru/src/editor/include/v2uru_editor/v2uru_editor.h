#pragma once

// The text file editor window of the module and the form of its text file
// value that is built on it.

// Installs the text file value's form (the editor with OK and Cancel) for
// the display side; once a process.
void v2uru_editor_install();
