#pragma once

// The toolkit of a program that loads it only when the display is first
// needed (the shipped programs, where the build can): every way to the
// display calls this before its first use of the toolkit. The first call
// of any toolkit function loads it as well (and every road to a widget
// class read starts with one today); this call gives the load one known
// place, before any widget class could be read as an argument. Elsewhere
// the toolkit is there from the start and this does nothing. A library
// that cannot be loaded ends the program (status 1).
void frame_load_toolkit();
