#pragma once

// The message box of severe and fatal errors in the interactive program.
// Its buttons are written into the text (runtime/fau.h): Continue returns to
// the caller, Quit ends the program through the crash routines, Traceback
// prints the calls that led to the error and shows the box again. Save,
// Debug and Error report are not offered by this system: they say so and
// the box is shown again. Before the dialog's main loop runs (start-up, a
// program given at the start), without the dialog windows, with the display
// lost or while the box is already up, the runtime prints the text instead.

// Installs the box over the fault display installed before (whose X error
// handlers stay in use); off puts that one back.
void dia_install_fault_box(bool on);
