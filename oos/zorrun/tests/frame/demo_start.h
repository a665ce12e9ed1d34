#pragma once

// The start of a frame demo through the program's own start-up: the demos
// take the options the tests pass to every one of them ("--accept-foreign",
// the receiver's default, as read_args says; "-synchronous") and their own (`own`, as in read_args); everything else
// is the program's command line, which the start-up reads as the engine's
// does ("-geometry" among it). A demo's own applications and the
// interfaces its main window is made with are steps of its settings; what
// must replace the start-up's wiring goes in after the start-up.

#include "engine_start/engine_start.h"
#include "frame/eve_messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace frame_demo {

// A demo started by hand keeps what the start-up writes for its user
// (location tables, the window's geometry, reservations) in a HOME of its
// own, removed at its end; one started by a test case keeps the case's,
// which lies in the case's TMPDIR.
inline void own_home()
{
    const char* tmp = std::getenv("TMPDIR");
    const char* home = std::getenv("HOME");
    const std::string scratch = tmp != nullptr && *tmp != 0 ? tmp : "";
    if (!scratch.empty() && home != nullptr &&
        (scratch == home || std::string(home).rfind(scratch + "/", 0) == 0))
        return;
    static std::string made;
    made = (scratch.empty() ? std::string("/tmp") : scratch) + "/zor_demo_home.XXXXXX";
    if (::mkdtemp(made.data()) == nullptr)
        return;
    ::setenv("HOME", made.c_str(), 1);
    std::fprintf(stderr, "the demo's HOME is %s\n", made.c_str());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
}

// False when the start-up ended early or opened no display.
inline bool start_up(int argc, char** argv, const Engine_program_settings& settings,
                     const std::function<bool(int& i)>& own = nullptr)
{
    own_home();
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
