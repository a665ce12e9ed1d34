#pragma once

// The fatal and terminating signals of the V3 system and the crash file.

#include <csetjmp>
#include <string>

struct v3_kex_symbol;

// A fault writes the open model to the crash file "std.crash" and ends the
// program with status 3, or, in cleanup mode, continues at the recovery
// point of the element in work, which then counts as failed. The crash
// file is written by a child process made in the handler (fork, waitpid
// and _exit are what a handler may call), so that the model in memory, its
// name included, is not touched; the first crash disarms the handlers.
void v3_install_signal_handlers();
void v3_on_fault(int signal);
void v3_on_signal(int signal);
void v3_crash_dump();
// After a memory failure (not in a handler): the model is written under
// "std.crash" and keeps its own name.
void v3_memory_crash_dump();

extern volatile bool v3_signals_armed;
extern volatile bool v3_user_break;
// The recovery point that an element's evaluation in cleanup mode sets
// (null: none); a crash resumes there with the value 1.
extern sigjmp_buf* v3_recovery_point;
constexpr const char* v3_crash_file_name = "std.crash";

// The model file name that a KEX program chose ("filenamepar_set"): at
// most 255 characters.
const char* v3_filename_parameter();
// The built-in's check of its arguments: empty, or the script error.
std::string filenamepar_set(int count, const v3_kex_symbol* arguments);
