#pragma once

// Running other programs and reading their result.

#include <string>
#include <vector>

// Runs a command line through "/bin/sh -c" in a child process, with the
// POSIX locale in LANG for the child, a pending alarm suspended and SIGCHLD
// at its default while it runs; answers the child's exit status, or -1 when
// it cannot be started or was ended by a signal.
int sys_system(const char* command);

// How a program run by sys_run_program ended.
struct Sys_run_result {
    // The program ran and ended with `status`.
    bool exited = false;
    int status = -1;
    // It could not be started (not there, not executable, no such working
    // directory): the system's error number.
    int start_error = 0;
    // It was ended by a signal.
    int signal = 0;
};

// Runs a program with an argument vector, no shell: every argument reaches
// it as it is, blanks, quotes and all. The first argument names the
// program (a path); the child runs in `directory` (the caller's working
// directory for an empty one), with the POSIX locale in LANG, and the
// caller waits for it as sys_system does. The caller's working directory
// never changes.
Sys_run_result sys_run_program(const std::vector<std::string>& arguments, const std::string& directory);

// As sys_run_program, with the child's standard output read into `output`
// while it runs (beyond 16 MiB the rest is dropped) and its standard error
// thrown away.
Sys_run_result sys_run_program_output(const std::vector<std::string>& arguments, const std::string& directory,
                                      std::string* output);

// The program a name runs along PATH, searched as a shell would (a name
// with a "/" is the program itself); empty when no entry holds one that may
// be run.
std::string sys_find_program(const std::string& name);
