#pragma once

// The basic module's side of the interfaces that the lower libraries
// declare for it: the object system, the model files, the script bindings,
// the raster images, the frame, the dialog manager, the main window, the
// menus, the run and the module's own records. The start-up calls
// basic_connect_install() once, after the module is registered and before
// the display opens; each interface is installed with the owner "basic".

#include "runtime/zor_interfaces.h"

#include <span>

void basic_connect_install();
// What the module answers once the display's own libraries are connected
// (the dialog manager's answer to the column windows is installed with
// the display): the popups of the column windows become the module's.
// The start-up calls it after the main window is open.
void basic_connect_install_display();

// The interface lists of the basic module's libraries, for the start-up
// check of a program that links them.
std::span<const std::span<const Zor_interface_declaration>> basic_connect_interface_lists();
