// Viewports on other X displays, snapshots of a viewport into raster image
// files, and the arrangements of the viewports that the installation's KEX
// programs make.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/zor_action.h"
#include "file_io/loc_recent.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>

using namespace basic_cmd;

// Carries out display, snapshot and arrangement actions by reading their parameters, checking them
// and handing the work to the view interface or, for arrangements, to a KEX program. The outcome
// travels in ok: a body entered with ok false skips its main work, and a failed check or call sets
// it to false. Two hooks work on parameters instead of executing: one replaces the chosen view
// after interactive input, the other fills in the snapshot's file types. Nothing is kept here
// between calls.
void Basic_display_open::EXECUTE(zor_boolean& ok)
{
    const auto* name = value_of<Basic_shortstring>(this, n_basic_display_open_disp);
    Zor_object* view = select_obj_par(&n_basic_display_open_view);
    if (!ok)
        return;
    if (basic_view_is_shown(view)) {
        mes_report_error(application(), 32, MES_WARNING, "The view is already visualised in an other window");
        ok = false;
    } else {
        // The tests run left to right, so a missing name or an object that is not a view fails
        // before the interface is called.
        ok = name != nullptr && basic_as_view(view) != nullptr && basic_view_ui().open_on_display(name->text, view);
    }
    // Reached after a refusal as well as after an attempt, but not when ok was already false on
    // entry.
    basic_command_ui().flush_events_for_kex();
}

void Basic_display_open_view::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_replace_shown_view_par(action, n_basic_display_open_view);
}

void Basic_display_close::EXECUTE(zor_boolean& ok)
{
    // Comes before the viewport lookup and the ok test, so events are flushed even for an action
    // that has already failed.
    basic_command_ui().flush_events_for_kex();
    Zor_viewport_window* viewport = basic_press_viewport(value_of<Basic_selection_rec>(this, n_basic_display_close_vp));
    if (!ok)
        return;
    // The main display is never closed.
    ok = viewport != nullptr && basic_view_ui().close_display(viewport);
}

void Basic_snapshot::EXECUTE(zor_boolean& ok)
{
    const auto* rect = value_of<Basic_selection_rec>(this, n_basic_snapshot_rectangle);
    const auto* file = value_of<Basic_filename>(this, n_basic_snapshot_filename);
    if (!ok)
        return;
    if (rect == nullptr || file == nullptr) {
        ok = false;
        return;
    }
    // The two corners span a rectangle only when both are measured in one viewport; after this
    // test the press viewport stands for both.
    ok = rect->press.viewport == rect->release.viewport;
    if (!ok) {
        mes_printf("ERROR: Basic_snapshot::execute - press and release coordinates must belong to the same "
                   "viewport.\n");
        mes_flush();
        return;
    }
    Zor_viewport_window* viewport = basic_press_viewport(rect);
    Basic_view_ui_interface& ui = basic_view_ui();
    ok = viewport != nullptr && ui.ready_for_snapshot(viewport);
    if (!ok) {
        mes_printf("ERROR: Basic_snapshot::execute - viewport is not properly initialized.\n");
        mes_flush();
        return;
    }
    // Truncating before subtracting makes the size a difference of whole pixels: 10.9 to 12.1
    // becomes 10 to 12, width 2, where the raw difference of 1.2 would be cut to 1 and count as a
    // thin drag.
    const double px = std::trunc(rect->press.x), py = std::trunc(rect->press.y);
    const double rx = std::trunc(rect->release.x), ry = std::trunc(rect->release.y);
    // The drag may run in any direction: press (120, 80) and release (20, 30) give x 20, y 30, w
    // 100, h 50.
    int x = static_cast<int>(std::min(px, rx)), y = static_cast<int>(std::min(py, ry));
    int w = static_cast<int>(std::fabs(px - rx)), h = static_cast<int>(std::fabs(py - ry));
    // A click or a thin drag takes the whole viewport.
    if (w <= 1 || h <= 1)
        x = y = w = h = -1;
    const Zor_dynstring path = file->get_extended_name();
    ok = ui.write_snapshot(viewport, x, y, w, h, path.content() != nullptr ? path.content() : "");
    if (ok)
        ZorRecentFileList::Add(path.content(), true);
}

void Basic_snapshot_filename::INIT_VAL_PAR(Zor_action* action)
{
    struct Type {
        int number;
        const char* text;
    };
    static constexpr Type types[] = {{306, "TIFF bitmap           (*.tif) "},
                                     {300, "Windows Bitmap file   (*.bmp) "},
                                     {284, "GIF bitmap            (*.gif) "},
                                     {285, "X11 bitmap            (*.xbm) "},
                                     {291, "TARSEL KEX program    (*.kex) "}};
    change_value<Basic_filename>(action, n_basic_snapshot_filename, [&](Basic_filename& name) {
        for (const Type& t : types) {
            // A null translation falls back to the built-in English text, so each type is still
            // listed.
            const char* text = mes_translate_message(application(), t.number, MES_INFO, t.text, nullptr);
            name.add_file_type(text != nullptr ? text : t.text, nullptr, nullptr, nullptr);
        }
        // The first table entry is also the preselected description, so reordering the table
        // changes the default.
        const char* tiff = mes_translate_message(application(), types[0].number, MES_INFO, types[0].text, nullptr);
        name.file_desc = tiff != nullptr ? tiff : types[0].text;
        name.preview = true;
    });
}

namespace {
// The flag stays set whatever the program does; only a program that could
// not be run (-3) is a failure.
void arrange(const char* program, zor_boolean& ok)
{
    // With ok false on entry the program is not run and ok stays false.
    if (ok)
        ok = fut_kex_kex(program, 0, nullptr) != -3;
}
}  // namespace

void Basic_cascade::EXECUTE(zor_boolean& ok)
{
    arrange("#/basic/kex/viewports_overlapping.kex", ok);
}

void Basic_tile_vertical::EXECUTE(zor_boolean& ok)
{
    arrange("#/basic/kex/viewports_vertical.kex", ok);
}

void Basic_tile_horizontal::EXECUTE(zor_boolean& ok)
{
    arrange("#/basic/kex/viewports_horizontal.kex", ok);
}
