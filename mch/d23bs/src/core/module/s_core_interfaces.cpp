// The interfaces of the module's objects and actions, and their slots.

#include "d23bs_core/s_core_interfaces.h"

#include "d23bs_core/s_compat_inputs.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_core/s_table_locator.h"
#include "d23bs_core/s_setting_hooks.h"

#include "dbm/zor_value.h"

namespace {
// The array has static storage, so the span that d23bs_core_interfaces hands out stays valid for
// the whole run.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D23bs_dialog_interface>(),
    zor_declaration<D23bs_plot_view_interface>(),
    zor_declaration<D23bs_setting_change_interface>(),
    zor_declaration<D23bs_locator_dialog_interface>(),
    zor_declaration<D23bs_icon_store_interface>(),
    zor_declaration<D23bs_influence_wait>(),
};
}  // namespace

std::span<const Zor_interface_declaration> d23bs_core_interfaces() { return declarations; }

// The caller gives the event away: it is deleted here without being handled and must not be used
// after the call.
void D23bs_dialog_interface::post_event(Zor_event* event) { delete event; }

D23bs_dialog_interface& d23bs_dialog()
{
    return zor_interface_slot<D23bs_dialog_interface>().get();
}

// Uses the same slot that d23bs_dialog reads, so both must name the same interface type.
D23bs_dialog_interface* d23bs_install_dialog(D23bs_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<D23bs_dialog_interface>().install(dialog, owner);
}
