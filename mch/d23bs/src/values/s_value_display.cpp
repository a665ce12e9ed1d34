#include "d23bs_values/s_value_display.h"

D23bs_value_display_interface::~D23bs_value_display_interface() = default;

void* D23bs_value_display_interface::combinable_form(Zor_value*, void*, void*, void*)
{
    return nullptr;
}

namespace {
D23bs_value_display_interface*& installed()
{
    static D23bs_value_display_interface batch;
    static D23bs_value_display_interface* side = &batch;
    return side;
}
}  // namespace

D23bs_value_display_interface& d23bs_value_display()
{
    return *installed();
}

D23bs_value_display_interface& d23bs_set_value_display(D23bs_value_display_interface& display)
{
    D23bs_value_display_interface& previous = *installed();
    installed() = &display;
    return previous;
}
