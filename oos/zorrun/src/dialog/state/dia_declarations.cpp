// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "dialog/dia_browse.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_stop.h"
#include "dialog/dia_value.h"

namespace {

// Being constexpr, the table is complete before any dynamic initialisation runs, so a check early
// in the start-up can already read it.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Dialog_output_interface>(),
    zor_declaration<Dia_select_interface>(),
    zor_declaration<Dia_event_data_interface>(),
    zor_declaration<Dia_create_host_interface>(),
    zor_declaration<Dia_value_events_interface>(),
    zor_declaration<Dia_browse_windows_interface>(),
    zor_declaration<Dia_mode_windows_interface>(),
    zor_declaration<Dia_event_taker_interface>(),
    zor_declaration<Dia_object_click_interface>(),
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid because the array has static storage.
std::span<const Zor_interface_declaration> dialog_interfaces() { return declarations; }
