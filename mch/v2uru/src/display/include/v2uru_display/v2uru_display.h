#pragma once

// The display side of the drawing module's symbols and texts: their
// drawing into the construction module's 2D viewports (on the screen, on
// plots, into the extent driver), their pick distances, rectangle tests
// and picks. Installed once by the module's display start-up.

#include "gdglib/gdg_vector.h"

class V2uru_symbol_rec;
class Zor_object;
class Zor_viewport_window;

// Installs the display methods' side (v2uru_core/s_drawing.h), once.
void v2uru_display_install();

// The box that the drawn symbol covers, as two points of its world (the
// smallest and the largest corner): the symbol drawn into the extent
// driver "box" in the viewport's frame. False outside a 2D viewport and for
// a symbol that draws nothing.
bool v2uru_symbol_box(V2uru_symbol_rec& record, Zor_object* object, Zor_viewport_window* window, GDGVector* first,
                      GDGVector* second);
