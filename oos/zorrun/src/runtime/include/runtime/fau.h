#pragma once

// Fault handling and its dialog buttons.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

// Fault handling: severe and fatal errors, the crash routines and the
// signal handlers. Without an interactive display everything is printed through
// the print service. The line of a fatal signal is written straight to
// standard output, with a display as well: nothing else is safe inside a
// signal handler.
// The display layer installs its message box and X error handlers through
// fau_install_display.

// The buttons written into the texts of the message boxes.
inline constexpr const char* fau_severe_buttons = " [Traceback][Save][Quit][Continue][Debug][Error report] ";
inline constexpr const char* fau_crash_buttons = " [Traceback][Save][Quit][Debug][Error report] ";
inline constexpr const char* fau_error_log_buttons = "[Continue][Error report]";
inline constexpr const char* fau_crash_prefix = " !! Crash !! ";

// A severe programming error: with a display a message box (returns when the
// user continues; its answer is returned); without one the text and
// " unrecognised signal received " are printed. The caller goes on.
int fau_severe_error(const char* text);
// A fatal programming error: the text is shown or printed and the program ends.
[[noreturn]] void fau_make_it_crash(const char* text);
// A milder error: shown with "[Continue][Error report]", or printed.
void fau_error_log(const char* text);
// Runs the crash routines (on_signal(0), crash_action), removes the
// temporary files of open replacements, then ends with the status.
[[noreturn]] void fau_exit_program(int status);

// What runs before the program ends on a fatal error or signal; the object
// system installs its own to close the journal. The base does nothing on a
// signal, and its crash action prints "crash action has not been implemented
// in this system".
class Fau_crash_interface {
public:
    static constexpr const char* interface_name = "fau crash";
    // The object system installs it with the first model it makes.
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Fau_crash_interface() = default;
    // Runs first, with the signal number (0 on a fatal error); inside a
    // signal handler only async-signal-safe calls are allowed.
    virtual void on_signal(int) {}
    // Runs last, once.
    virtual void crash_action();
};
Fau_crash_interface& fau_crash();
// Null puts the base back; answers the one installed before.
Fau_crash_interface* fau_install_crash(Fau_crash_interface* crash, const char* owner);
// Installs the handlers of the fatal signals (and, through the display
// interface, the X error handlers).
//
// A hangup, an interrupt or a termination request strikes anywhere, also
// where the interrupted code holds a lock that the crash routines need (the
// heap's, the user database's): its handler only notes the request, says
// so (" signal 15 (Terminated) received ") and wakes the main loop through
// fau_request_fd(). The program ends at its next safe point
// (fau_end_on_request: a script's next statement, the main loop), where the
// crash routines run as on any fatal path; a replacement is not put in
// place once a request came. A second request, or none of those points
// within 5 s, ends it at once with what is safe in a handler: the
// temporary files of open replacements are removed and the signal is
// raised again with its default action.
void fau_arm_signal_handlers();
// The signal whose request is waiting for a safe point, 0 when none is.
int fau_requested_signal();
// At a safe point: when a request is waiting, the program ends by it (the
// crash routines, then the signal with its default action); else nothing.
void fau_end_on_request();
// Whether a finished replacement is refused: a request came and the way
// out (whose own writes go through) has not begun yet.
bool fau_replacements_held();
// The program's own end begins (its reservations given back, its settings
// and journal written): a request to end that comes from now on no longer
// holds its writes, and ends the program by its signal at
// fau_way_out_done.
void fau_begin_way_out();
// At the end of the way out: the signal of a request that came ends the
// program now (with its default action); else a request from now on ends
// it at once, by that action.
void fau_way_out_done();
// A descriptor that turns readable once a request came (-1 before the
// handlers are armed), for a main loop that waits for input.
int fau_request_fd();
// Handles a fatal signal: reports it (" unrecognised signal received " for
// a number that is no signal, such as 0) and, for a real signal, removes
// the temporary files of open replacements, runs the crash routines (for
// at most 5 s: they may wait for a lock the interrupted code holds) and
// re-raises the signal with its default action. For 0 it returns. A fault
// (a bad address, an illegal instruction) comes here from its handler, as
// the code it struck cannot go on to a safe point.
int fau_default_signal_handler(int signal_number);

// Graphics are ready (set by the frame).
extern zor_boolean fau_graphic_available;
// Whether X protocol errors are reported by the X error handler.
zor_boolean fau_get_x_error_report();
void fau_set_x_error_report(zor_boolean on);
// Keeps the report of X errors off for a scope (a call in it may meet a
// window that went away meanwhile) and puts the setting back on every exit.
class Fau_quiet_x_errors {
public:
    Fau_quiet_x_errors() : was_(fau_get_x_error_report()) { fau_set_x_error_report(false); }
    ~Fau_quiet_x_errors() { fau_set_x_error_report(was_); }
    Fau_quiet_x_errors(const Fau_quiet_x_errors&) = delete;
    Fau_quiet_x_errors& operator=(const Fau_quiet_x_errors&) = delete;

private:
    zor_boolean was_;
};

// The display layer's part, installed by the frame. The base has no
// interactive display: texts are printed and no X handlers are installed.
class Fau_display_interface {
public:
    static constexpr const char* interface_name = "fau display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Fau_display_interface() = default;
    // Whether message_box shows anything.
    virtual zor_boolean has_message_box() { return false; }
    // Shows a text whose buttons are written into it and answers the button
    // chosen (0: Continue).
    virtual int message_box(const char*) { return 0; }
    // Installs the X error and X I/O error handlers.
    virtual void install_x_handlers() {}
};
Fau_display_interface& fau_display();
// Null puts the base back; answers the one installed before.
Fau_display_interface* fau_install_display(Fau_display_interface* display, const char* owner);
