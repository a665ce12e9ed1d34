// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "basic_core/s_command_ui.h"
#include "basic_core/s_options_ui.h"
#include "basic_core/s_config_files.h"
#include "basic_core/s_display.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/s_view_windows.h"
#include "basic_core/s_event_dialog.h"
#include "basic_core/s_ud_dialog.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/s_ud_schema.h"
#include "basic_core/s_uda_run.h"

namespace {

// The table is constexpr, so its entries are built at compile time and need no start-up code that
// would have to run before the check. An interface takes part through its line here, so a new one
// needs a line of its own.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Basic_display_interface>(),
    zor_declaration<Basic_config_ui_interface>(),
    zor_declaration<Basic_command_ui_interface>(),
    zor_declaration<Basic_options_ui_interface>(),
    zor_declaration<Basic_view_window_interface>(),
    zor_declaration<Basic_view_ui_interface>(),
    zor_declaration<Basic_event_dialog_interface>(),
    zor_declaration<Basic_ud_dialog_interface>(),
    zor_declaration<Basic_uda_cursor_interface>(),
    zor_declaration<Basic_ud_frame_interface>(),
    zor_declaration<Basic_ud_schema_interface>(),
};

} // namespace

// The span only points into the table, which has static storage, so it stays valid for the whole
// run.
std::span<const Zor_interface_declaration> basic_core_interfaces() { return declarations; }
