// The interactive program with one function of its own for the drag row
// (scripts/bench.d/d2con-drag.row):
//
//   bench_drag_frames(object)   from now on, every picture the exec cursor
//                               draws while a button is held (a frame of a
//                               drag) is followed by a round trip to the X
//                               server, so that the window shows it, and
//                               then by the line "frame N X BUSY" on
//                               standard output: N counts the frames, X is
//                               the object's x as the frame left it (a
//                               point, so that the reader sees what the
//                               drag evaluated), BUSY the nanoseconds the
//                               cursor's routines took for the pointer
//                               motion (its erase at the old place and its
//                               picture at the new one)
//
// Everything else is the engine as it is.

#include "engine_start/engine_start.h"

#include "d2con_core/o_point.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dialog/dia_exec.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

double now_ns()
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The drag routine and data the dialog installed, the object told about.
struct Frame_watch {
    zor_fref_init_cursor_routine init = nullptr;
    zor_fref_cursor_routine drag = nullptr;
    void* drag_data = nullptr;
    Zor_object* watched = nullptr;
    long frames = 0;
    double motion_start = 0;
};

Frame_watch watch;

void counting_drag(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* data)
{
    auto* w = static_cast<Frame_watch*>(data);
    const bool draws = display == nullptr || glob_cursor_controller.draw_or_erase(display);
    if (!draws)
        w->motion_start = now_ns();
    else if (w->motion_start == 0)
        w->motion_start = now_ns();
    w->drag(display, window, gc, x, y, w->drag_data);
    if (!draws || display == nullptr)
        return;
    XSync(display, False);
    const auto* point = w->watched != nullptr ? zor_record_of<D2con_point>(w->watched) : nullptr;
    char line[128];
    const int n = std::snprintf(line, sizeof line, "frame %ld %.9g %.0f\n", ++w->frames,
                                point != nullptr ? point->get_point().x : 0.0, now_ns() - w->motion_start);
    w->motion_start = 0;
    if (n > 0 && write(STDOUT_FILENO, line, static_cast<std::size_t>(n)) < 0)
        return;
}

// The dialog's cursor init routine, the exec cursor's drag routine wrapped
// while it is installed: given back before the dialog ends it.
void counting_init(Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                   void** move_data, void** drag_data, zor_boolean activate)
{
    if (!activate && *drag == &counting_drag) {
        *drag = watch.drag;
        *drag_data = watch.drag_data;
    }
    watch.init(window, gc, move, drag, move_data, drag_data, activate);
    if (activate && *drag == &dia_sor_execcursor_par) {
        watch.drag = *drag;
        watch.drag_data = *drag_data;
        *drag = &counting_drag;
        *drag_data = &watch;
    }
}

void bench_drag_frames(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Zor_object* object = nullptr;
    cursor_control_data_rec* rec = glob_cursor_controller.get_control_data_for_display(glob_display);
    if (count != 1 || !kex_read_object(&args[0], &object, &kex_zor_object_type) || rec == nullptr ||
        rec->init_cursor_routine == nullptr) {
        result->set_boolean(false);
        return;
    }
    watch.watched = object;
    if (rec->init_cursor_routine != &counting_init) {
        watch.init = rec->init_cursor_routine;
        rec->init_cursor_routine = &counting_init;
    }
    result->set_boolean(true);
}

const kex_func_rec functions[] = {{"bench_drag_frames", bench_drag_frames}, {nullptr, nullptr}};

}  // namespace

int main(int argc, char** argv)
{
    static Kex_function_table table("engine drag bench functions", functions);
    return engine_main(argc, argv, engine_interactive_settings());
}
