#include "d23bs_values/s_value_display.h"

D23bs_value_display_interface::~D23bs_value_display_interface() = default;

void* D23bs_value_display_interface::combinable_form(Zor_value*, void*, void*, void*)
{
    return nullptr;
}

D23bs_value_display_interface& d23bs_value_display()
{
    return zor_interface_slot<D23bs_value_display_interface>().get();
}

D23bs_value_display_interface* d23bs_install_value_display(D23bs_value_display_interface* display, const char* owner)
{
    return zor_interface_slot<D23bs_value_display_interface>().install(display, owner);
}
