// The late load of the toolkit, where the program has one: its stub
// table defines the load; a program linked with the toolkit has none.

#include "frame/frame_toolkit.h"

extern "C" __attribute__((weak)) void zor_toolkit_load();

void frame_load_toolkit()
{
    if (zor_toolkit_load != nullptr)
        zor_toolkit_load();
}
