#include "basic_core/s_view_windows.h"

Basic_view_window_interface& basic_view_windows()
{
    return zor_interface_slot<Basic_view_window_interface>().get();
}

Basic_view_window_interface* basic_install_view_windows(Basic_view_window_interface* windows, const char* owner)
{
    return zor_interface_slot<Basic_view_window_interface>().install(windows, owner);
}
