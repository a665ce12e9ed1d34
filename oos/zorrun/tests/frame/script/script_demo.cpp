// Runs a KEX program inside a frame program started as the program starts
// (the basic module's model "std"), with its main window and one viewport
// (entry 0, 300 x 200 pixels at 10, 10 of the work area) that shows a view
// object of the model, so that the script functions that need the screen
// can be called as in the interactive program. Usage:
//   script_demo program.kex
// Prints "ready <x> <y> <window>" (the drawing area's origin on the screen
// and its window, which takes key presses) before the program runs and
// "status <n>" after it. With "-history FILE" the model is saved there twice
// first. viewport(n) gives the viewport window of entry n; viewer_state,
// viewer_show, viewer_drawing, viewer_search and viewer_menu look into and
// drive the history viewer (see each below).

#include "../demo_start.h"

#include "frame/fsc_script.h"
#include "frame_connect/his_viewer.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "frame_connect/frame_connect.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_save.h"
#include "file_io/his_history.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Text.h>
#include <X11/Intrinsic.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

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

// ---- the history viewer seen from the programs ----

std::string viewer_text()
{
    const His_viewer_widgets w = his_viewer_widgets();
    if (w.text == nullptr)
        return {};
    char* t = XmTextGetString(w.text);
    std::string text = t != nullptr ? t : "";
    XtFree(t);
    return text;
}

// viewer_state(): what the viewer shows, on lines of their own.
void viewer_state(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    const His_viewer_widgets w = his_viewer_widgets();
    short rows = 0;
    Boolean editable = False;
    if (w.text != nullptr)
        XtVaGetValues(w.text, XmNrows, &rows, XmNeditable, &editable, nullptr);
    mes_printf("viewer %d rows %d picture %d editable %d save %s\n", his_viewer_exists() ? 1 : 0, rows,
               w.picture_window != nullptr && XtIsManaged(w.picture_window) ? 1 : 0, editable ? 1 : 0,
               w.save_entry == nullptr ? "none" : XtIsManaged(w.save_entry) ? "shown" : "hidden");
    mes_printf("viewer text <<%s>>\n", viewer_text().c_str());
}

// viewer_show(text [, picture]): the text, with the striped picture when
// asked (600 x 500: 20-pixel bands, black from the top, then white).
void viewer_show(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    static XImage* picture = nullptr;
    bool with_picture = false;
    if (argc > 1)
        kex_read_boolean(&args[1], &with_picture);
    if (with_picture && picture == nullptr) {
        Visual* visual = nullptr;
        int depth = 0;
        XtVaGetValues(glob_app_shell, XmNvisual, &visual, XmNdepth, &depth, nullptr);
        if (visual == nullptr)
            visual = DefaultVisual(glob_display, DefaultScreen(glob_display));
        picture = XCreateImage(glob_display, visual, unsigned(depth), ZPixmap, 0, nullptr, 600, 500, 32, 0);
        picture->data = static_cast<char*>(std::calloc(std::size_t(picture->bytes_per_line) * 500, 1));
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 600; ++x)
                XPutPixel(picture, x, y,
                          (y / 20) % 2 == 0 ? col_get_black_pixel() : col_get_white_pixel());
    }
    const char* text = argc > 0 ? kex_get_string_readonly(&args[0]) : nullptr;
    XImage* shown = with_picture ? picture : nullptr;
    // Exposures after the call redraw what was shown last.
    his_set_current_picture(shown);
    his_text_viewer(text != nullptr ? text : "", shown);
    his_set_current_picture(shown);
}

// viewer_drawing(): the window that shows the drawing area (the scrolled
// window's clip window), the drawing area's origin on the screen and the two
// scroll bar values.
void viewer_drawing(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    const His_viewer_widgets w = his_viewer_widgets();
    if (w.drawing_area == nullptr)
        return;
    Position x = 0, y = 0;
    XtTranslateCoords(w.drawing_area, 0, 0, &x, &y);
    Widget h = nullptr, v = nullptr;
    XtVaGetValues(w.picture_window, XmNhorizontalScrollBar, &h, XmNverticalScrollBar, &v, nullptr);
    int hv = -1, vv = -1;
    if (h != nullptr)
        XtVaGetValues(h, XmNvalue, &hv, nullptr);
    if (v != nullptr)
        XtVaGetValues(v, XmNvalue, &vv, nullptr);
    mes_printf("drawing %lu %d %d %d %d\n", static_cast<unsigned long>(XtWindow(XtParent(w.drawing_area))), x, y, hv,
               vv);
}

// viewer_search(pattern, forward [, insertion]): the search dialog's search
// from the insertion position; prints the insertion position after it (after
// a forward match, at a backward one) and the result field.
void viewer_search(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    const His_viewer_widgets w = his_viewer_widgets();
    bool forward = true;
    int32_t insertion = -1;
    if (w.text == nullptr || argc < 2 || !kex_read_boolean(&args[1], &forward))
        return;
    if (argc > 2 && kex_read_integer(&args[2], insertion))
        XmTextSetInsertionPosition(w.text, insertion);
    his_search(kex_get_string_readonly(&args[0]), forward);
    const His_viewer_widgets after = his_viewer_widgets();
    char* output = XmTextGetString(after.search_output);
    mes_printf("search %ld [%s]\n", static_cast<long>(XmTextGetInsertionPosition(after.text)),
               output != nullptr ? output : "");
    XtFree(output);
}

// viewer_menu(menu, value): an entry of the File (0) or Search (1) menu.
void viewer_menu(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    int32_t menu = 0, value = 0;
    if (argc != 2 || !kex_read_integer(&args[0], menu) || !kex_read_integer(&args[1], value))
        return;
    if (menu == 0)
        his_file_menu(value);
    else
        his_search_menu(value);
}

// viewport(n): the viewport window of entry n as a script object.
void viewport(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    int32_t n = -1;
    if (argc == 1 && kex_read_integer(&args[0], n) && n >= 0 && n < c_max_viewports && glob_viewport_arr[n] != nullptr)
        kex_return_object(result, &kex_viewport_window_type, glob_viewport_arr[n]);
}

const kex_func_rec demo_functions[] = {
    {"viewport", viewport},
    {"viewer_state", viewer_state},   {"viewer_show", viewer_show}, {"viewer_drawing", viewer_drawing},
    {"viewer_search", viewer_search}, {"viewer_menu", viewer_menu}, {nullptr, nullptr},
};

// The model saved as the save command does: the next save continues its
// history.
bool save_model(Zor_object* model, const char* path)
{
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "session";
    request.message = "save";
    if (fil_save_model(model, path, request) != Fil_save_result::saved)
        return false;
    glob_zor_history.update_stored_history(model->get_user_rec(), dbm_blob_kind("model"), path, 0);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // "-history FILE": the model is saved there twice first (two history
    // entries). The program and its arguments are the script's, not the
    // start-up's.
    const char* history = nullptr;
    std::vector<char*> program;
    Engine_program_settings start;
    start.application_title = "Zor script demo";
    start.own_steps = {{"the demo's window size", Engine_step_place::interfaces, [] {
                            win_startup.geometry_given = true;
                            win_startup.geometry = "640x480";
                        }}};
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool started = frame_demo::start_up(argc, argv, start, [&](int& i) {
        if (program.empty() && std::strcmp(argv[i], "-history") == 0 && i + 1 < argc) {
            history = argv[++i];
            return true;
        }
        if (program.empty() && argv[i][0] == '-')
            return false;
        program.push_back(argv[i]);
        return true;
    });
    if (program.empty()) {
        std::fprintf(stderr, "usage: script_demo [-history file.mod] program.kex\n");
        return 2;
    }
    if (!started)
        return 2;
    fut_batch = false;
    Zor_object* model = engine_state().std_model;
    for (int i = 0; history != nullptr && i < 2; ++i)
        if (model == nullptr || !save_model(model, history))
            return 2;
    static Kex_function_table functions("script_demo_functions", demo_functions);
    static Views views;
    static Script_views script_views;
    frame_install_view(&views, "script_demo");
    frame_install_script(&script_views, "script_demo");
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
    mes_printf("ready %d %d %lu\n", x, y, static_cast<unsigned long>(XtWindow(window->get_drawing_widget())));
    mes_flush();
    const int status = kex_kex(program[0], static_cast<int>(program.size()), program.data());
    // The program's last requests (an iconify request sent to the root)
    // reach the server before the process ends: a busy server drops what it
    // has not yet read from a client that is gone.
    XSync(glob_display, False);
    mes_printf("status %d\n", status);
    mes_flush();
    engine_shutdown();
    return status == 0 ? 0 : 1;
}
