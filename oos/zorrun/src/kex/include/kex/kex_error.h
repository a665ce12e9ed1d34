#pragma once

#include "runtime/zor_types.h"

class Zor_application;

// Errors of running programs.
//
// A built-in or a callback reports an error and returns normally; the
// interpreter takes it up when the call is back. Inside a `try` block the
// error ends the block and its `catch` part runs; otherwise it is reported
// once per source position as
//     "*** <file> --- line <n> : <message> <detail>"
// on the error output (or to the installed error output function) and the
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

// Empties the queue of errors reported while no program ran.
void kex_clear_error_queue();
// The number of queued errors and the text of one of them (null beyond).
int kex_error_queue_length();
const char* kex_error_queue_text(int index);

// Receives every reported error: (file name, or "_memory_" for a text held
// in memory; line; message; detail; wait flag; message class). The answer is
// the receiver's choice and is not used by the interpreter.
using Kex_error_output_function = int (*)(const char* file, int line, const char* message,
                                          const char* detail, zor_boolean wait, int mes_class);
// Installs the error output (null: the interpreter's own, which writes the
// error line); answers the previous one.
Kex_error_output_function kex_set_error_output_function(Kex_error_output_function function);
// While the error output function runs for an error of an evaluated text:
// the position of the error in that text, else null.
const char* kex_get_error_position();

// Asks the user: shows the prompt ("prompt|default" gives a default; the
// text may be changed) and, when an answer buffer of kex_read_buffer_size
// bytes is given, reads the answer into it. The default reads a line from
// standard input.
constexpr int kex_read_buffer_size = 4096;
using Kex_read_function = void (*)(char* prompt, char* answer);
Kex_read_function kex_use_read_function(Kex_read_function function);

// Sets the error-stop flag: the running program ends after the current
// statement with the run-time error "kex quit or fault" (status -1).
void kex_set_kex_error_stop(zor_boolean stop = true);
