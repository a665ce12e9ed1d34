// The interfaces of the module's records, and their slots.

#include "d23bs_values/s_values_interfaces.h"

#include "d23bs_values/s_settings.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/s_value_display.h"
#include "d23bs_values/v_table_rec.h"

namespace {
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D23bs_values_core_interface>(),
    zor_declaration<D23bs_values_dialog_interface>(),
    zor_declaration<D23bs_value_display_interface>(),
    zor_declaration<D23bs_settings_interface>(),
};
}  // namespace

std::span<const Zor_interface_declaration> d23bs_values_interfaces() { return declarations; }

D23bs_table_rec* D23bs_values_core_interface::table_of_object(Zor_object* object)
{
    return d23bs_record_of_object<D23bs_table_rec>(object);
}

D23bs_values_core_interface& d23bs_values_core()
{
    return zor_interface_slot<D23bs_values_core_interface>().get();
}

D23bs_values_core_interface* d23bs_install_values_core(D23bs_values_core_interface* core, const char* owner)
{
    return zor_interface_slot<D23bs_values_core_interface>().install(core, owner);
}

D23bs_values_dialog_interface& d23bs_values_dialog()
{
    return zor_interface_slot<D23bs_values_dialog_interface>().get();
}

D23bs_values_dialog_interface* d23bs_install_values_dialog(D23bs_values_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<D23bs_values_dialog_interface>().install(dialog, owner);
}
