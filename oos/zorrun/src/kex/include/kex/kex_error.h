#pragma once

// Error reports of the script language at compile and run time.

#include "runtime/zor_types.h"

class Zor_application;

// Errors of running programs.
//
// A built-in or a callback reports an error and returns normally; the
// interpreter takes it up when the call is back. Inside a `try` block the
// error ends the block and its `catch` part runs; otherwise it is reported
// once per source position as
//     "*** <file> --- line <n> : <message> <detail>"
// through the host's error output (kex_host.h) and the
// program goes on with the next statement, unless the error-stop flag is
// set. When no program runs, the error is kept in the error queue.

// Reports the text unchanged with the code (999 for most callers) as a
// script error (status 1) of the running program; nothing while messages
// are disabled.
void kex_command_error(const char* text, int code);
// Reports the catalogue message (number, class) of the application, the
// text as default with its "%s" replaced by the argument, with the code
// number | class << 14; nothing while messages are disabled.
void kex_command_error(Zor_application* application, int number, int mes_class, const char* text,
                       const char* argument);
// Reports the catalogue message (number, class; the text as default) as a
// run-time error (status -1) with the code number | class << 14.
void kex_runtime_error(Zor_application* application, int number, int mes_class, const char* text);
void kex_runtime_error_2(Zor_application* application, int number, int mes_class, const char* text,
                         const char* argument);
// The same for a built-in or a callback of a layer above the interpreter
// (the script bindings, the widgets): nothing while messages are disabled.
void kex_builtin_runtime_error(Zor_application* application, int number, int mes_class, const char* text);

// Empties the queue of errors reported while no program ran.
void kex_clear_error_queue();
// The number of queued errors and the text of one of them (null beyond).
int kex_error_queue_length();
const char* kex_error_queue_text(int index);

// While the host's error output runs for an error of an evaluated text:
// the position of the error in that text, else null.
const char* kex_get_error_position();

// Sets the error-stop flag: the running program ends after the current
// statement with the run-time error "kex quit or fault" (status -1).
void kex_set_kex_error_stop(zor_boolean stop = true);
