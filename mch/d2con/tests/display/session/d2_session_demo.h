#pragma once

// What the 2D module's session demos share: the program's own start-up
// with every module and the engine's installation in the build, the 2D
// viewport their ready program opens over the start-up one, the ready
// step (the commands in front of the dialog manager's translation, the
// options done), and the run of the ready program in the create mode on
// the 2D construction's first menu, the model dumped at its end; the
// journal's replay without a display ("-replay <journal>").

#include "../../../../../oos/zorrun/tests/frame/demo_start.h"
#include "../../../../../oos/zorrun/tests/dialog/session/session_demo.h"

#include "d2con_schema/d2con_nodes_menus.h"

#include "basic_core/s_view_ui.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_state.h"
#include "dialog_run/dia_run.h"
#include "frame/frame_hooks.h"
#include "frame/zor_viewport_window.h"
#include "kex/kex.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace d2_session_demo {

// A coordinate as the dumps write it: three decimals, no "-0.000".
inline std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::round(v * 1000.0) / 1000.0 + 0.0);
    return text;
}

// The journal run without a display: the model it made, dumped, and its status.
inline int replay_journal(const char* journal, std::string (*dump)())
{
    const int status = dbm_execute_kex_file(journal, 0, nullptr);
    mes_printf("=== model ===\n%s=== end ===\nstatus %d\n", dump().c_str(), status);
    mes_flush();
    return status == 0 ? 0 : 5;
}

// The 2D viewport the ready program opened: the last one (the start-up
// viewport under it is a 2D viewport too).
inline Zor_viewport_window* viewport()
{
    for (int n = 9; n >= 0; --n)
        if (Zor_viewport_window* vp = basic_view_ui().viewport_of_number(n))
            if (vp->is_a("D2con_d2_viewport"))
                return vp;
    return nullptr;
}

// "where_view <x> <y>": "view <root x> <root y>" of a model position in
// the 2D viewport, or "view none".
inline void answer_where_view(std::istringstream& in)
{
    double wx = 0, wy = 0;
    in >> wx >> wy;
    Zor_viewport_window* vp = viewport();
    if (vp == nullptr || vp->get_drawing_widget() == nullptr) {
        mes_print("view none\n");
        return;
    }
    double vx = 0, vy = 0;
    vp->world_to_viewport(wx, wy, 0, &vx, &vy);
    Position x = 0, y = 0;
    XtTranslateCoords(vp->get_drawing_widget(), static_cast<Position>(std::lround(vx)),
                      static_cast<Position>(std::lround(vy)), &x, &y);
    mes_printf("view %d %d\n", x, y);
}

// The ready step: 6 without a 2D viewport, else what the options answer.
inline int ready(session_demo::Commands& commands, const char* demo_name, const session_demo::Options& options)
{
    commands.inner = frame_install_dialog(&commands, demo_name);
    int failure = viewport() == nullptr ? 6 : 0;
    if (const int failed = options.ready(); failed != 0)
        failure = failed;
    mes_print("ready\n");
    mes_flush();
    return failure;
}

struct Program {
    const char* title;
    const char* installation;
    const char* ready_program;
    const char* functions_name;
    const kex_func_rec* functions;
    session_demo::Options* options;
    const int* failure;  // what the ready step answered
    std::string (*dump)();
    // The journal run without a display ("-replay"); none: not offered.
    int (*replay)(const char* journal) = nullptr;
};

[[noreturn]] inline void run(int argc, char** argv, const Program& p)
{
    static const char* installation = p.installation;
    Engine_program_settings settings = engine_interactive_settings();
    settings.application_title = p.title;
    settings.own_steps = {{"the engine's installation", Engine_step_place::applications,
                           [] { fut_set_install_dir(installation); }}};
    for (int i = 1; i < argc; ++i)
        if (p.replay != nullptr && std::strcmp(argv[i], "-replay") == 0)
            settings.open_display = false;
    const bool shown =
        frame_demo::start_up(argc, argv, settings, [&](int& i) { return p.options->take(i, argc, argv); });
    if (engine_state().leave || engine_state().std_model == nullptr)
        engine_end(2);
    if (p.replay != nullptr && p.options->replay != nullptr)
        engine_end(p.replay(p.options->replay));
    if (!shown)
        engine_end(3);
    dia_set_start_menu(&n_d2con_d2_1);
    static Kex_function_table functions(p.functions_name, p.functions);
    int program_status = 0;
    dia_run(p.ready_program, nullptr, true, &program_status);
    if (*p.failure != 0 || program_status != 0)
        engine_end(*p.failure != 0 ? *p.failure : 4);
    mes_printf("=== model ===\n%s=== end ===\n", p.dump().c_str());
    mes_flush();
    engine_end(0);
}

} // namespace d2_session_demo
