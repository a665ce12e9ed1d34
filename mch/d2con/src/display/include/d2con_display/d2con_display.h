#pragma once

// The 2D construction on the display: the 2D viewport "d2_viewport" and its
// ordered redraw, the drawing of points, lines and worlds, the grid and the
// module's graphical strategy.

#include "runtime/zor_interfaces.h"

#include <span>

// Installs the display side: the viewport type's factory, the drawing of
// the drawing methods, the display's answers to the module's records and
// core (d2con_values/s_hooks.h, d2con_core/s_core_interfaces.h), the pick
// tolerance, the application icon for the window manager and the strategy.
// It declares the interfaces of the module's libraries for the start-up's
// check. Once.
void d2con_display_install();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d2con_display_interfaces();
