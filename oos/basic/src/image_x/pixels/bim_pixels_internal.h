#pragma once

// Helpers shared by the pixel files of the image value.

#include <X11/Xlib.h>

// Shared between the pixel files of the image value.
namespace bim {

// Set while show_bitmap reads a file: the pixels stay unmirrored.
bool& showing_switch();
// A new X image at the default depth of the display showing an 8-bit X
// image of table pixels (through the colour translation on deeper screens);
// the 8-bit image itself is not changed. Null on failure.
XImage* display_form(Display* display, const XImage* eight);

} // namespace bim
