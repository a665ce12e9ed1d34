#pragma once

// Shell commands of the V3 system.

// Runs the command through "/bin/sh -c" and waits for exactly that child:
// its exit code when it ended normally, -1 when it was killed or no process
// could be made. A pending alarm is held off meanwhile and set again after.
int v3_run_shell_command(const char* command);
