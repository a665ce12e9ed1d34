#pragma once

// The drawing module's one call of the start-up: the display side of its
// parameters and properties by viewport type (v2uru_dispatch), the
// display methods of symbols and texts, the editor, the message link and
// the windows of the script functions, and the interface lists of the
// module's libraries for the start-up's check.

#include "runtime/zor_interfaces.h"

#include <span>

// Once; after the construction module's connection.
void v2uru_connect_install();
std::span<const std::span<const Zor_interface_declaration>> v2uru_connect_interface_lists();
