#pragma once

// The partner's process: started by its path with an argument vector and
// an environment of its own (no shell, no search of the command path), and
// reaped with waitpid. SIGCHLD is never touched: its disposition stays the
// program's, so that no other child of the program loses its status.

#include <string>
#include <vector>

// Starts the program; the child's process id, or -1 when it could not be
// started (no such file, not executable, no process; errno says why).
// `environment` holds "NAME=value" entries.
int d23bs_process_start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment);
// The environment of this process with the entries replaced or added.
std::vector<std::string> d23bs_process_environment(const std::vector<std::string>& entries);
// True while the child runs; a child found ended is reaped (its pid is
// then set to -1).
bool d23bs_process_running(int& pid);
// Waits up to `grace` seconds for the child to end, then stops it (SIGTERM,
// then SIGKILL) and reaps it; pid becomes -1.
void d23bs_process_end(int& pid, double grace);
