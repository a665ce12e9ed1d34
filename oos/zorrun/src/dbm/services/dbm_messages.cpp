/*
 * Passes reports, errors and trace lines on to the runtime's message functions.
 */
#include "services/dbm_messages.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdarg>
#include <cstdio>

constinit Dbm_mode_flag<dbm_mode_debug> dbm_debug;
// An alias of the runtime's own flag, so a change through either name is seen by both.
zor_boolean& dbm_verbose = mes_verbose;

void dbm_report(int number, int message_class, const char* text, const char* arg)
{
    mes_report_error(nullptr, number, message_class, text, arg);
}

void dbm_report_forced(int number, int message_class, const char* text, const char* arg)
{
    // A visualiser already in force is used and left in place, so the disable_messages call below
    // only ever puts back the off state found on entry.
    if (mes_has_visualiser()) {
        mes_report_error(nullptr, number, message_class, text, arg);
        return;
    }
    // Switched off: on for this report, off again afterwards.
    enable_messages(mes_print_visualiser);
    mes_report_error(nullptr, number, message_class, text, arg);
    disable_messages();
}

void dbm_severe(const char* text)
{
    fau_severe_error(text);
}

void dbm_fatal(const char* text)
{
    fau_make_it_crash(text);
}

void dbm_trace(const char* format, ...)
{
    if (!dbm_debug)
        return;
    va_list args;
    va_start(args, format);
    mes_vprintf(format, args);
    va_end(args);
}

// Scopes can nest: an inner one saves the off state, so its end leaves output off for the outer
// one.
Dbm_quiet_messages::Dbm_quiet_messages() : saved_(disable_messages())
{
}

Dbm_quiet_messages::~Dbm_quiet_messages()
{
    enable_messages(saved_);
}
