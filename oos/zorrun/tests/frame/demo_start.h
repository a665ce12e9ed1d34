#pragma once

// The start of a frame demo through the program's own start-up: the demos
// take the options the tests pass to every one of them ("--accept-foreign",
// "-synchronous") and their own (`own`, as in read_args); everything else
// is the program's command line, which the start-up reads as the engine's
// does ("-geometry" among it). A demo's own applications and the
// interfaces its main window is made with are steps of its settings; what
// must replace the start-up's wiring goes in after the start-up.

#include "engine_start/engine_start.h"
#include "frame/eve_messages.h"

#include <cstring>
#include <functional>
#include <vector>

namespace frame_demo {

// False when the start-up ended early or opened no display.
inline bool start_up(int argc, char** argv, const Engine_program_settings& settings,
                     const std::function<bool(int& i)>& own = nullptr)
{
    static char sync[] = "-sync";
    static std::vector<char*> args;
    args.clear();
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--accept-foreign") == 0)
            eve_set_accept_foreign_texts(true);
        else if (std::strcmp(argv[i], "-synchronous") == 0)
            args.push_back(sync);
        else if (i > 0 && own && own(i))
            continue;
        else
            args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    return engine_start_up(static_cast<int>(args.size()) - 1, args.data(), settings) && engine_state().display;
}

} // namespace frame_demo
