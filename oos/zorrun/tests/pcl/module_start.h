#pragma once

// The basic module with the geometry application "geo" beside it, started
// by the program's own start-up steps up to the module's connection, batch
// and without a display: the script tables and the file side of the object
// system, the module, geo as the program's own application, the completion
// and initialisation of the applications, the module's answers to the
// lower libraries. Once a process; later calls do nothing.

void start_module_with_geo();
