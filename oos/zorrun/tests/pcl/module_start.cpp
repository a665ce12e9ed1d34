/*
 * Brings the engine up inside a test process: it runs chosen start-up steps by name, in the order
 * of its own list, with geo_build_schema hooked in as an own step.
 */
#include "module_start.h"

#include "geo_schema.h"

#include "engine_start/engine_start.h"

#include <cstring>

void start_module_with_geo()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    static constexpr const char* steps[] = {"KEX file runner", "script tables",    "basic module",
                                            "program's own applications", "applications",
                                            "application init", "basic connect"};
    Engine_state& state = engine_state();
    state.settings.open_display = false;
    state.settings.own_steps = {{"the tests' geometry", Engine_step_place::applications, geo_build_schema}};
    // A name that matches no step is passed over without a message.
    for (const char* name : steps)
        for (const Engine_step& step : engine_start_steps())
            if (std::strcmp(step.name, name) == 0)
                step.run(state);
}
