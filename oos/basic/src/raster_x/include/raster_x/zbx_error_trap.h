#pragma once

// Catches X errors while it lives, so a failed request is a flag and not an exit.

#include "runtime/zor_types.h"

#include <X11/Xlib.h>

// X errors caught for a scope, also in programs that have only the script
// widgets (no frame to report them).

namespace zbx {

// Switches the frame's X error reporting off and catches every X error of
// the display until the end of the scope (the previous handler and
// reporting state are restored on every way out).
class X_error_trap {
public:
    explicit X_error_trap(Display* display);
    ~X_error_trap();
    X_error_trap(const X_error_trap&) = delete;
    X_error_trap& operator=(const X_error_trap&) = delete;
    // Whether an X error arrived since the start (waits for the server).
    bool failed();

    struct State {
        Display* display = nullptr;
        unsigned long first_serial = 0;
        bool failed = false;
        State* outer = nullptr;
    };

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    zor_boolean report_ = false;
    State state_;
};

} // namespace zbx
