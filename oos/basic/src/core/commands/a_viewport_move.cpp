// Moving and resizing a viewport by picking in the work area. A viewport
// that may not be moved (the movable flag is off) is neither moved nor
// resized.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_window.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "dbm/zor_action.h"
#include "runtime/mes.h"

using namespace basic_cmd;

void Basic_viewport_move::EXECUTE(zor_boolean& ok)
{
    Zor_viewport_window* viewport = basic_press_viewport(value_of<Basic_selection_rec>(this, n_basic_viewport_move_vp));
    const auto* position = value_of<Basic_selection_rec>(this, n_basic_viewport_move_position);
    if (!ok)
        return;
    Basic_view_ui_interface& ui = basic_view_ui();
    if (viewport == nullptr || position == nullptr) {
        ok = false;
        return;
    }
    if (!ui.is_movable(viewport)) {
        mes_report_error(application(), 6, MES_WARNING, "This window may not be moved");
        ok = false;
        return;
    }
    // A point under another parent (another display's window) moves
    // nothing; the command still succeeds.
    if (ui.move(viewport, *position))
        ui.process_pending_events();
}

void Basic_viewport_resize::EXECUTE(zor_boolean& ok)
{
    const auto* pos = value_of<Basic_selection_rec>(this, n_basic_viewport_resize_pos);
    if (!ok)
        return;
    Zor_viewport_window* viewport = basic_press_viewport(pos);
    Basic_view_ui_interface& ui = basic_view_ui();
    if (viewport == nullptr) {
        ok = false;
    } else if (!ui.is_movable(viewport)) {
        mes_report_error(application(), 5, MES_WARNING, "This window may not be resized");
        ok = false;
    } else {
        ui.resize(*pos);
        ui.process_pending_events();
    }
    basic_command_ui().flush_events_for_kex();
}
