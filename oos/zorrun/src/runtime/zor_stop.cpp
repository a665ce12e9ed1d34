#include "runtime/zor_stop.h"

#include "runtime/zor_interfaces.h"

Zor_stop_interface& zor_stop() { return zor_interface_slot<Zor_stop_interface>().get(); }

Zor_stop_interface* zor_install_stop(Zor_stop_interface* stop, const char* owner)
{
    return zor_interface_slot<Zor_stop_interface>().install(stop, owner);
}
