// Hiding an element from a program with its application told before and
// after: its element events 12 and 13, and the notify hook of its
// application's hook table where the table sets one.

#include "v3_basickex/v3_basic_functions.h"

#include "s_v3_basickex_internal.h"

#include "v3_dialog/v3_dialog_hooks.h"

#include "v3_tables/v3_binding.h"

#include "v3_base/v3_versions.h"

namespace {

const V3_source_version version("sysdir/src/basickex/s_v3_hide_element.cpp", __DATE__, __TIME__);

void notify(v3_element* e, int code)
{
    appl_state_change(e, code);
    // Only a table that asks for it hears of the hiding: the wrapper would
    // report every application without one.
    const V3_hook_table* table = e->primitive ? dialog_bound_table(e->primitive->application) : nullptr;
    if (table && table->notify)
        table->notify(e->primitive, e->definition, e, 0, code);
}

} // namespace

void v3_kex_hide_element_notified(v3_element* element)
{
    if (!element)
        return;
    notify(element, 12);
    element->display |= v3_display_deleted | v3_display_erased;
    if (v3_update_mode)
        v3_draw_element(element);
    notify(element, 13);
}
