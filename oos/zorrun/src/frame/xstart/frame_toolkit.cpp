// The late load of the toolkit, where the program has one. Whether it has
// is a matter of its link: the stub table (cmake/toolkit) defines the load
// and replaces this default, which a program linked with the toolkit keeps.

#include "frame/frame_toolkit.h"

extern "C" __attribute__((weak)) void zor_toolkit_load() {}

void frame_load_toolkit() { zor_toolkit_load(); }
