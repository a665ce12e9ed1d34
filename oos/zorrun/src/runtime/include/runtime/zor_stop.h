#pragma once

// Long operations of every layer (a redraw, a model load or save, the
// evaluation of many objects, a script program) ask here whether the user
// stopped them. An operation names its reason when it starts and when it
// ends, and polls in between; polls are cheap, the installed answer looks at
// the user's input only now and then. The dialog manager installs the
// answer of its STOP button; the default (no dialog) never stops anything.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_stop_interface {
public:
    static constexpr const char* interface_name = "stop";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zor_stop_interface() = default;
    virtual void begin(const char* /*reason*/) {}
    virtual void end(const char* /*reason*/) {}
    // True once the user asked the operations of the reason (all when it
    // is null) to stop.
    virtual zor_boolean requested(const char* /*reason*/) { return false; }
};
Zor_stop_interface& zor_stop();
Zor_stop_interface* zor_install_stop(Zor_stop_interface* stop, const char* owner);

// An interruptible operation from its start to its end.
class Zor_stop_scope {
public:
    explicit Zor_stop_scope(const char* reason) : reason_(reason) { zor_stop().begin(reason_); }
    ~Zor_stop_scope() { zor_stop().end(reason_); }
    Zor_stop_scope(const Zor_stop_scope&) = delete;
    Zor_stop_scope& operator=(const Zor_stop_scope&) = delete;
    zor_boolean stopped() const { return zor_stop().requested(reason_); }

private:
    const char* reason_;
};
