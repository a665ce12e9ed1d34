#pragma once

// The engine's start-up in the test's own process, without a display, with
// these arguments after the program name; false when it ended early.

#include "engine_start/engine_start.h"

#include <vector>

inline bool start_in_process(std::vector<const char*> args)
{
    args.insert(args.begin(), "engine");
    args.push_back(nullptr);
    Engine_program_settings settings;
    settings.open_display = false;
    return engine_start_up(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()), settings);
}
