#pragma once

// What the 2D session demos share: the program's own start-up with every
// module, the 2D viewport their ready program opens over the start-up one,
// the dialog manager's main loop in the create mode on the 2D
// construction's first menu, the "where_view" answer, and the journal's
// replay without a display ("-replay <journal>"). A demo gives its title,
// its commands, its ready program (which calls the demo's ready function)
// and its model dump; the model is dumped between "=== model ===" and
// "=== end ===" at the end.

// The viewport and the "where_view" answer are the other demos'.
#include "d2_session_demo.h"

#include "dbm/dbm_services.h"
#include "kex/kex_symbol.h"

#include <cstdio>

namespace d2_session {

using d2_session_demo::viewport;

// A coordinate as the dumps write it: three decimals, no "-0.000".
inline std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::round(v * 1000.0) / 1000.0 + 0.0);
    return text;
}

inline void answer_view(std::istringstream& in) { d2_session_demo::answer_where_view(in); }

struct Demo {
    const char* title = nullptr;
    // The dialog name its commands are installed under.
    const char* name = nullptr;
    // The KEX function the ready program calls, and the program.
    const char* ready_function = nullptr;
    const char* ready_program = nullptr;
    session_demo::Commands* commands = nullptr;
    std::string (*dump)(Zor_basket_rec* basket) = nullptr;
};

namespace detail {

inline Demo* demo = nullptr;
inline session_demo::Options options;
inline int failure = 0;

inline void ready(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    demo->commands->inner = frame_install_dialog(demo->commands, demo->name);
    if (viewport() == nullptr)
        failure = 6;
    if (const int failed = options.ready(); failed != 0)
        failure = failed;
    mes_print("ready\n");
    mes_flush();
}

inline int replay(const char* journal)
{
    const int status = dbm_execute_kex_file(journal, 0, nullptr);
    mes_printf("=== model ===\n%s=== end ===\nstatus %d\n", demo->dump(dbm_get_active_basket()).c_str(), status);
    mes_flush();
    return status == 0 ? 0 : 5;
}

} // namespace detail

// The demo's whole run; does not return.
[[noreturn]] inline void run(int argc, char** argv, Demo demo_of_program, const char* engine_installation)
{
    static Demo demo = demo_of_program;
    detail::demo = &demo;
    static std::string installation;
    installation = engine_installation;
    Engine_program_settings settings = engine_interactive_settings();
    settings.application_title = demo.title;
    // The engine's installation in the build.
    settings.own_steps = {{"the engine's installation", Engine_step_place::applications,
                           [] { fut_set_install_dir(installation.c_str()); }}};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-replay") == 0)
            settings.open_display = false;
    const bool shown =
        frame_demo::start_up(argc, argv, settings, [&](int& i) { return detail::options.take(i, argc, argv); });
    if (engine_state().leave || engine_state().std_model == nullptr)
        engine_end(2);
    if (detail::options.replay != nullptr)
        engine_end(detail::replay(detail::options.replay));
    if (!shown)
        engine_end(3);
    dia_set_start_menu(&n_d2con_d2_1);
    static const kex_func_rec functions[] = {{demo.ready_function, detail::ready}, {nullptr, nullptr}};
    static const std::string table_name = std::string(demo.name) + "_functions";
    static Kex_function_table table(table_name.c_str(), functions);
    int program_status = 0;
    dia_run(demo.ready_program, nullptr, true, &program_status);
    if (detail::failure != 0 || program_status != 0)
        engine_end(detail::failure != 0 ? detail::failure : 4);
    mes_printf("=== model ===\n%s=== end ===\n", demo.dump(dbm_get_active_basket()).c_str());
    mes_flush();
    engine_end(0);
}

} // namespace d2_session
