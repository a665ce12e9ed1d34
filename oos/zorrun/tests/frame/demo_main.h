#pragma once

// The start and the endless loop that every frame demo program shares: the
// options the tests pass to each of them, the "ready" line the tests wait
// for, and the frame's main loop.

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

namespace frame_demo {

// Takes "--accept-foreign" (texts of other clients, which the receiver takes
// anyway unless the site's setting says otherwise; the tests pass it),
// "-synchronous" and "-geometry WxH"; `own` may take
// a demo's own option at argv[i] (it answers true, and moves i past an
// option's value). Everything else becomes the program's arguments.
inline void read_args(int argc, char** argv, const std::function<bool(int& i)>& own = nullptr)
{
    fut_main_argc = 0;
    for (int i = 0; i < argc && i < fut_max_args; ++i) {
        if (std::strcmp(argv[i], "--accept-foreign") == 0)
            eve_set_accept_foreign_texts(true);
        else if (std::strcmp(argv[i], "-synchronous") == 0)
            win_startup.synchronous = true;
        else if (std::strcmp(argv[i], "-geometry") == 0 && i + 1 < argc) {
            win_startup.geometry_given = true;
            win_startup.geometry = argv[++i];
        } else if (own && own(i))
            continue;
        else
            fut_main_argv[fut_main_argc++] = argv[i];
    }
}

// An option with an integer value, for `own` of read_args.
inline bool int_option(const char* name, int& value, int& i, int argc, char** argv)
{
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc)
        return false;
    value = std::atoi(argv[++i]);
    return true;
}

// The program's end as the tests see it: "ended" on the log, then exit.
class Ending_program : public Frame_program_interface {
public:
    void shutdown() override
    {
        mes_print("ended\n");
        mes_flush();
        std::exit(0);
    }
};

// A demo's commands from the tests: the first word of each message names
// the command and `in` holds the rest; every answer is flushed to the log.
class Command_dialog : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
    {
        std::istringstream in(text);
        std::string command;
        in >> command;
        answer(command, in);
        mes_flush();
        return true;
    }

protected:
    virtual void answer(const std::string& command, std::istringstream& in) = 0;
};

// Tells the tests the program is up, then runs the main loop for good;
// `received` gets each event the loop hands back (and owns it).
[[noreturn]] inline void run(const std::function<void(Zor_event*)>& received = nullptr)
{
    mes_print("ready\n");
    mes_flush();
    for (;;) {
        Zor_event* slot = nullptr;
        win_main_event_loop(&slot);
        if (received)
            received(slot);
        else
            delete slot;
    }
}

} // namespace frame_demo
