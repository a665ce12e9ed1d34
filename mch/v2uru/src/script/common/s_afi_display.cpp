// The installed side of the windows the script functions use.

#include "v2uru_script/s_afi_display.h"

namespace {

// Keeps the one slot for the installed window functions; it is built at first use, so an early
// install finds it ready.
Zor_interface_slot<V2uru_afi_display_interface>& display_slot()
{
    static Zor_interface_slot<V2uru_afi_display_interface> slot;
    return slot;
}

constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_afi_display_interface>()};

}  // namespace

V2uru_afi_display_interface& v2uru_afi_display() { return display_slot().get(); }

V2uru_afi_display_interface* v2uru_install_afi_display(V2uru_afi_display_interface* display, const char* owner)
{
    return display_slot().install(display, owner);
}

// The span refers to a static array, so it stays valid after the call.
std::span<const Zor_interface_declaration> v2uru_script_interfaces() { return declarations; }
