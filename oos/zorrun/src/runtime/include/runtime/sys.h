#pragma once

// Runs a command line through "/bin/sh -c" in a child process, with the
// POSIX locale in LANG for the child, a pending alarm suspended and SIGCHLD
// at its default while it runs; answers the child's exit status, or -1 when
// it cannot be started or was ended by a signal.
int sys_system(const char* command);
