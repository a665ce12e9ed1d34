// The drawing and viewport functions of the table "d2 functions": painting
// straight into a 2D construction viewport (not stored: the next redraw
// takes it away), its drawing attributes, the application's title in the
// text window, and a view opened in a new viewport window. A wrong
// argument of the painting functions is told on one line of the output,
// never as a script error.

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"
#include "v2uru_script/s_afi_display.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_color.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

namespace {

// One line of the painting functions' output.
void tell(const char* text) { mes_printf("%s\n", text); }

// The cell is dereferenced first, so a viewport held in a script variable is read like one given
// directly. The type asked for is the one viewport_abs puts on the window it returns.
bool read_viewport(const Kex_symbol_rec& cell, void** viewport)
{
    return kex_read_object(cell.deref(), viewport, &kex_viewport_window_type);
}

// The reals of the arguments from `first` on, each with its message.
bool read_reals(Kex_symbol_rec* args, int first, std::initializer_list<const char*> messages, double* values)
{
    // Reads args[first], args[first + 1] and so on, one cell for each message, so the message list
    // decides how much room `values` needs. The argument count must already be checked. Reading
    // stops at the first bad cell, and `values` is then only partly filled.
    int i = 0;
    for (const char* message : messages) {
        if (!kex_read_real(args[first + i].deref(), &values[i])) {
            tell(message);
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

void d2_afi_draw_rectangle_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    // The exact count comes first because the fixed indices below, up to args[5], rely on it.
    if (count != 6) {
        tell("draw_rectangle : invalid args (vp, x1, y1, width, height, fill)");
        return;
    }
    void* viewport = nullptr;
    if (!read_viewport(args[0], &viewport)) {
        tell("draw_rectangle : invalid 1 --> vp ");
        return;
    }
    double v[4];
    bool fill = false;
    if (!read_reals(args, 1,
                    {"draw_rectangle : invalid 3 --> x1 ", "draw_rectangle : invalid 4 --> y1 ",
                     "draw_rectangle : invalid 5 --> width ", "draw_rectangle : invalid 6 --> height "},
                    v))
        return;
    if (!kex_read_boolean(args[5].deref(), &fill)) {
        tell("draw_rectangle : invalid 7 --> fill ");
        return;
    }
    // Reached only when every argument could be read, so a wrong one leaves nothing half painted.
    // In batch the default display does nothing here.
    v2uru_afi_display().paint_rectangle(viewport, v[0], v[1], v[2], v[3], fill);
}

void d2_afi_draw_circle_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    if (count != 5) {
        tell("draw_circle : invalid args (vp, x1, y1, r, fill )");
        return;
    }
    void* viewport = nullptr;
    if (!read_viewport(args[0], &viewport)) {
        tell("draw_circle : invalid 1 --> vp ");
        return;
    }
    // Filled from args[1] to args[3] by read_reals; the function returns before any use when that
    // fails.
    double v[3];
    bool fill = false;
    if (!read_reals(args, 1,
                    {"draw_circle : invalid 2 --> x1 ", "draw_circle : invalid 3 --> y1 ", "draw_circle : invalid 4 --> r "},
                    v))
        return;
    if (!kex_read_boolean(args[4].deref(), &fill)) {
        tell("draw_circle : invalid 5 --> fill ");
        return;
    }
    v2uru_afi_display().paint_circle(viewport, v[0], v[1], v[2], fill);
}

void d2_afi_draw_line_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    if (count != 5) {
        tell("draw_line : invalid arguments (vp, int x1, int y1, int x2, int y2)");
        return;
    }
    void* viewport = nullptr;
    if (!read_viewport(args[0], &viewport)) {
        tell("draw_line : invalid first argument --> viewport expected !");
        return;
    }
    // The messages speak of int, but the cells are read as reals and passed on without rounding.
    double v[4];
    if (!read_reals(args, 1,
                    {"draw_line : invalid second argument --> int x1  expected !",
                     "draw_line : invalid third argument --> int y1 expected !",
                     "draw_line : invalid fourth argument --> int x2 expected !",
                     "draw_line : invalid fifth argument --> int y2 expected !"},
                    v))
        return;
    v2uru_afi_display().paint_line(viewport, v[0], v[1], v[2], v[3]);
}

void d2_afi_drawing_attributes_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    // Only the reason is optional, so args[4] may be touched only when the count is 5.
    if (count != 4 && count != 5) {
        tell("drawing_attributes : invalid arguments ( vp, color, styletype, boolean erase [, reason] )");
        return;
    }
    void* viewport = nullptr;
    if (!read_viewport(args[0], &viewport)) {
        tell("drawing_attributes : invalid first argument --> viewport expected !");
        return;
    }
    Basic_color colour;
    if (!dbm_read_value_from_symbol(&colour, &args[1], &dbm_read_write_for_kex)) {
        tell("drawing_attributes: invalid second parameter --> color expected !");
        return;
    }
    D23bs_styletype_rec style;
    if (!dbm_read_value_from_symbol(&style, &args[2], &dbm_read_write_for_kex)) {
        tell("drawing_attributes : invalid third argument --> styletype expected !");
        return;
    }
    V2uru_afi_attributes attributes;
    if (!kex_read_boolean(args[3].deref(), &attributes.erase)) {
        tell("drawing_attributes : invalid fourth argument --> boolean erase expected !");
        return;
    }
    // Four arguments mean dbm_no_reason, a real object rather than null, so the comparison further
    // down needs no special case.
    const Dbm_reason* reason = &dbm_no_reason;
    if (count == 5) {
        // Drawing reasons are script values of the framework's "zor_reason".
        const Kex_object_type* reason_type = Kex_object_type::find("zor_reason");
        // A reason type that cannot be found counts as a wrong argument, which keeps a null type
        // from reaching the read.
        void* given = nullptr;
        if (reason_type == nullptr || !kex_read_object(args[4].deref(), &given, reason_type)) {
            tell("drawing_attributes : invalid fifth argument --> reason expected !");
            return;
        }
        reason = static_cast<const Dbm_reason*>(given);
    }
    attributes.color = colour.data;
    attributes.style_kind = style.get_style_kind();
    attributes.thickness = style.get_thickness();
    // Compared by address, not by content: only dbm_cursor_reason itself turns on exclusive-or
    // drawing, and any other reason leaves it off.
    attributes.cursor = reason == &dbm_cursor_reason;
    v2uru_afi_display().set_attributes(viewport, attributes);
}

void d2_afi_write_name_func(Kex_symbol_rec* self, Kex_symbol_rec*, int count, Kex_symbol_rec*)
{
    if (count != 0) {
        afi_wrong_arguments(self, "()");
        return;
    }
    // In a batch run or before the dialog is ready the call does nothing and reports no error.
    if (!fut_batch && pcl_dialog().gui_ready())
        v2uru_afi_display().show_title_prompt();
}

void d2_afi_viewport_abs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The count picks the work: none checks that a window shows a view, one runs the viewport
    // action, five opens a window at a given place. `good` carries the outcome along, so later
    // steps are skipped after a failure and the argument error is reported once, at the end.
    V2uru_afi_display_interface& display = v2uru_afi_display();
    bool good = true;
    Basic_view* view = nullptr;
    if (count == 0) {
        // The view shown now; nothing is opened for it.
        void* window = display.current_viewport();
        // Slots are searched only without a current window, and the first filled one from 0 to 9
        // wins. If all are empty, the call ends in the argument error.
        for (int slot = 0; slot < 10 && window == nullptr; ++slot)
            window = display.viewport_slot(slot);
        good = window != nullptr && display.view_of(window) != nullptr;
    } else {
        Zor_object* object = afi_object_of(args[0]);
        view = afi_is_of(object, n_basic_view) ? dynamic_cast<Basic_view*>(object) : nullptr;
        if (view == nullptr || view->record() == nullptr) {
            good = false;
        } else if (view->record()->window != nullptr) {
            // The warning names the cause; because `good` becomes false, the argument error
            // follows it.
            mes_report_error(basic_application(), 32, MES_WARNING, "The view is already visualised in an other window");
            good = false;
        }
    }
    // Two to four arguments, or more than five, are refused. This comes after the view's own
    // check, so a view already shown is warned about even when the count is wrong too.
    if (good && count >= 2 && count != 5)
        good = false;
    if (good && count == 5) {
        int place[4];
        // The loop ends at the first cell that is not an integer, and the partly filled `place` is
        // then not used.
        for (int i = 0; i < 4 && good; ++i)
            good = kex_read_integer(args[1 + i].deref(), &place[i]);
        if (good)
            // The window goes back as a viewport window, which the painting
            // functions take.
            if (void* window = display.create_viewport(view, place[0], place[1], place[2], place[3]))
                kex_return_object(result, 0, &kex_viewport_window_type, window);
    }
    if (good && count == 1) {
        // The view alone is given the fixed numbers 10, 10, 90 and 90, and the script gets the
        // action's own result.
        Afi_cells cells{afi_object(view), afi_integer(10), afi_integer(10), afi_integer(90), afi_integer(90)};
        afi_call_action(&n_basic_viewport_propor, cells, result);
    }
    // A window that create_viewport could not make does not count as a wrong argument: `good`
    // stays true and no object is returned.
    if (!good)
        afi_wrong_arguments(self, "view, x, y, width, height");
}
