#pragma once

// How the object system reports. Users see catalogue messages of the
// runtime catalogue (number, class, English default text); programming errors
// go to the severe-error path, which returns, after which the caller leaves
// its data unchanged; fatal programming errors end the program. Trace lines
// of the object system ("-bug", "-bug_dbm") are printed while
// `dbm_debug` is on.

#include "dbm/dbm_modes.h"
#include "runtime/mes.h"
#include "runtime/zor_types.h"

// The object system's trace switch: dbm_debug (dbm/dbm_modes.h).
// Verbose mode: more reports printed.
extern zor_boolean& dbm_verbose;

// A catalogue message of the runtime catalogue with one optional "%s"
// argument.
void dbm_report(int number, int message_class, const char* text, const char* arg = nullptr);
// As dbm_report, but shown even while message output is switched off.
void dbm_report_forced(int number, int message_class, const char* text, const char* arg = nullptr);
void dbm_severe(const char* text);
[[noreturn]] void dbm_fatal(const char* text);
// Prints like printf, only while the trace switch is on.
void dbm_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Message output switched off for a scope (restored by the destructor).
class Dbm_quiet_messages {
public:
    Dbm_quiet_messages();
    ~Dbm_quiet_messages();
    Dbm_quiet_messages(const Dbm_quiet_messages&) = delete;
    Dbm_quiet_messages& operator=(const Dbm_quiet_messages&) = delete;

private:
    message_visualiser saved_;  // the visualiser in force before
};
