#pragma once

// The structure view's one call of the start-up: the display side of the
// module (the structure windows, their viewport type, the popup and the
// cursor routines) and the interface lists of its libraries for the
// start-up's check.

#include "runtime/zor_interfaces.h"

#include <span>

// Once; after the basic module's connection and before the modules built
// on the structure view.
void lavis_connect_install();
std::span<const std::span<const Zor_interface_declaration>> lavis_connect_interface_lists();
