// Runs a KEX program inside a frame program with its main window and one
// viewport (entry 0, 300 x 200 pixels at 10, 10 of the work area) that shows
// a view object of the model, so that the script functions that need the
// screen can be called as in the interactive program. Usage:
//   script_demo program.kex
// Prints "ready <x> <y>" (the drawing area's origin on the screen) before the
// program runs and "status <n>" after it.

#include "../../pcl/geo_schema.h"

#include "frame/fsc_script.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex.h"
#include "pcl/pcl_startup.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

#include <cstdio>
#include <cstring>

namespace {

// The one view of this program: a model object shown through a token.
Zor_object* view = nullptr;
long view_token = 0;
Basic_view* token() { return reinterpret_cast<Basic_view*>(&view_token); }

class Views final : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* v) override { return v == token(); }
    Zor_viewport_window* view_window(Basic_view*) override { return shown; }
    void view_set_window(Basic_view*, Zor_viewport_window* window) override { shown = window; }
    Zor_viewport_window* shown = nullptr;
};

// World positions are twice the pixels from (100, 500), y up, so that a
// conversion that swaps or drops a coordinate shows.
class Scaled_viewport final : public Zor_viewport_window {
public:
    using Zor_viewport_window::Zor_viewport_window;
    void viewport_to_world(double vx, double vy, double* x, double* y, double* z, double* dx, double* dy,
                           double* dz) const override
    {
        *x = 100 + 2 * vx;
        *y = 500 - 2 * vy;
        *z = 0;
        *dx = 0;
        *dy = 0;
        *dz = 1;
    }
    void world_to_viewport(double x, double y, double, double* vx, double* vy) const override
    {
        *vx = (x - 100) / 2;
        *vy = (500 - y) / 2;
    }
};

// The choice popup answers the second button and says what it was given.
class Script_views final : public Frame_script_interface {
public:
    int choice_popup(const char* text, int flag1, int flag2, int default_index, int last) override
    {
        mes_printf("choice popup %s %d %d %d %d\n", text, flag1, flag2, default_index, last);
        return 2;
    }
    Zor_object* view_object(Basic_view* v) override { return v == token() ? view : nullptr; }
    Basic_view* object_view(Zor_object* object) override
    {
        return object != nullptr && object == view ? token() : nullptr;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: script_demo program.kex\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    pcl_start(argc, argv);
    fut_batch = false;
    geo_build_schema_with_views();
    if (geo_new_model("m") == nullptr)
        return 2;
    static Views views;
    static Script_views script_views;
    frame_install_view(&views, "script_demo");
    frame_install_script(&script_views, "script_demo");
    win_startup.geometry_given = true;
    win_startup.geometry = "640x480";
    win_set_application_title("Zor script demo");
    if (!win_open_display_and_main_window(nullptr, nullptr, nullptr))
        return 2;
    win_set_main_title("scripts");
    auto* window = new Scaled_viewport(glob_win_gw, "viewport", true, nullptr, false, 10, false, 10, false, 300,
                                           false, 200);
    window->manage(true);
    view = dbm_create_object(dbm_get_active_basket(), dbm_basic_object_node("view"));
    window->set_shown_object(token());
    XSync(glob_display, False);
    win_process_pending_events();
    Position x = 0, y = 0;
    XtTranslateCoords(window->get_drawing_widget(), 0, 0, &x, &y);
    mes_printf("ready %d %d\n", x, y);
    mes_flush();
    const int status = kex_kex(argv[1], argc - 1, argv + 1);
    mes_printf("status %d\n", status);
    mes_flush();
    return status == 0 ? 0 : 1;
}
