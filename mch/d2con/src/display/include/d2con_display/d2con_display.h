#pragma once

// The 2D construction on the display: the 2D viewport "d2_viewport" and its
// ordered redraw, the drawing of points, lines and worlds, the grid and the
// module's graphical strategy.

// Installs the display side: the viewport type's factory, the drawing of
// the drawing methods, the pick tolerance and the strategy. Once.
void d2con_display_install();
