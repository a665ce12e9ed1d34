#pragma once

// The 2D construction on the display: the 2D viewport "d2_viewport" and its
// ordered redraw, the drawing of points, lines and worlds, the grid and the
// module's graphical strategy.

#include "runtime/zor_interfaces.h"

#include <span>

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d2con_display_interfaces();
