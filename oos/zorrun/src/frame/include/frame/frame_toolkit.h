#pragma once

// The toolkit of a program that loads it only when the display is first
// needed (the shipped programs, where the build can): every way to the
// display calls this before its first use of the toolkit, since the
// toolkit's widget classes are read as arguments before any call could
// load it. Elsewhere the toolkit is there from the start and this does
// nothing. A library that cannot be loaded ends the program (status 1).
void frame_load_toolkit();
