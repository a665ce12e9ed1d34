// The interfaces of the module's objects and actions, and their slots.

#include "d2con_core/s_core_interfaces.h"

#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_drawing.h"

namespace {
// Each interface type has one slot, found by its type alone. An interface added to this module
// needs an entry here as well as its pair of access and install functions; those of
// D2con_annotation_hooks stand with the annotation hooks.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D2con_drawing_interface>(),
    zor_declaration<D2con_core_display_interface>(),
    zor_declaration<D2con_tracing_display_interface>(),
    zor_declaration<D2con_sketch_display_interface>(),
    zor_declaration<D2con_show_display_interface>(),
    zor_declaration<D2con_status_query_interface>(),
    zor_declaration<D2con_annotation_hooks>(),
};
}  // namespace

// The span refers to the constant array above, which lasts as long as the program, so callers may
// keep it.
std::span<const Zor_interface_declaration> d2con_core_interfaces() { return declarations; }

// The slot is asked on each call, so a display installed later is found by the next caller; a
// reference kept across an installation may name the earlier one.
D2con_core_display_interface& d2con_core_display()
{
    return zor_interface_slot<D2con_core_display_interface>().get();
}

// The owner text goes to the slot together with the display, and the slot's answer is passed back
// unchanged. The other install functions work the same way, each on the slot of its own type.
D2con_core_display_interface* d2con_install_core_display(D2con_core_display_interface* display, const char* owner)
{
    return zor_interface_slot<D2con_core_display_interface>().install(display, owner);
}

D2con_tracing_display_interface& d2con_tracing_display()
{
    return zor_interface_slot<D2con_tracing_display_interface>().get();
}

D2con_tracing_display_interface* d2con_install_tracing_display(D2con_tracing_display_interface* display,
                                                               const char* owner)
{
    return zor_interface_slot<D2con_tracing_display_interface>().install(display, owner);
}

D2con_sketch_display_interface& d2con_sketch_display()
{
    return zor_interface_slot<D2con_sketch_display_interface>().get();
}

D2con_sketch_display_interface* d2con_install_sketch_display(D2con_sketch_display_interface* display,
                                                             const char* owner)
{
    return zor_interface_slot<D2con_sketch_display_interface>().install(display, owner);
}

D2con_show_display_interface& d2con_show_display() { return zor_interface_slot<D2con_show_display_interface>().get(); }

D2con_show_display_interface* d2con_install_show_display(D2con_show_display_interface* display, const char* owner)
{
    return zor_interface_slot<D2con_show_display_interface>().install(display, owner);
}

D2con_status_query_interface& d2con_status_query() { return zor_interface_slot<D2con_status_query_interface>().get(); }

D2con_status_query_interface* d2con_install_status_query(D2con_status_query_interface* query, const char* owner)
{
    return zor_interface_slot<D2con_status_query_interface>().install(query, owner);
}
