/*
 * Connects the structure view once: the display side is installed first, then the interface lists
 * are declared for the start-up's check. The static flag makes a later call return at once.
 */
#include "lavis_connect/lavis_connect.h"

#include "lavis_core/s_display.h"
#include "lavis_display/lavis_display.h"

std::span<const std::span<const Zor_interface_declaration>> lavis_connect_interface_lists()
{
    static const std::span<const Zor_interface_declaration> lists[] = {lavis_core_interfaces()};
    return lists;
}

void lavis_connect_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    lavis_display_install();
    for (std::span<const Zor_interface_declaration> declarations : lavis_connect_interface_lists())
        zor_declare_interfaces(declarations);
}
