#include "runtime/zor_application_hooks.h"

#include "runtime/zor_interfaces.h"

Zor_application_interface& zor_application_interface() { return zor_interface_slot<Zor_application_interface>().get(); }

Zor_application_interface* zor_install_application_interface(Zor_application_interface* application,
                                                             const char* owner)
{
    return zor_interface_slot<Zor_application_interface>().install(application, owner);
}
