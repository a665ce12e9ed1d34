#pragma once

// The settings of the external processes, read from "ipc.config": the
// program path and argument list of the partner program (keys "pat5" and
// "arg5") and of the other programs ("pat2"/"arg2", "pat8"/"arg8",
// "pat9"/"arg9"), a printer number ("prtn") and a time-out ("timo").
//
// The file chooses which program the system starts, so it is read only
// from where the user or the installer put it: "ipc.config" and
// "user_data/ipc.config" in the home directory, else "#/d23bs/ipc.config".
// A file in the working folder is never read (anyone who can write a
// folder the user works in would choose the program), and a file that
// others may write (group- or world-writable) is refused with a warning
// and the next one is tried.
//
// Lines: a '#' that is not the first character and not after a backslash
// ends the line; so does a "//" at the first '/'; trailing blanks are cut;
// lines of fewer than two characters are skipped. The first four
// characters, in any case, are the key; the value follows after a run of
// blanks and backslashes. Argument lists are split by
// d23bs_split_arguments. A later line with the same key replaces the
// earlier value; other keys are ignored.

#include <cstdint>
#include <string>
#include <vector>

struct D23bs_ipc_program {
    std::string path;                   // expanded for "pat5", "pat8" and "pat9"
    std::vector<std::string> arguments; // the first word stands for the program itself
};

struct D23bs_ipc_settings {
    D23bs_ipc_program partner; // "pat5", "arg5": the external-program command's partner
    D23bs_ipc_program program2; // "pat2", "arg2"
    D23bs_ipc_program ingres;  // "pat8", "arg8"
    D23bs_ipc_program oracle;  // "pat9", "arg9"
    int32_t printer = 0;       // "prtn"
    int32_t timeout = 0;       // "timo", seconds
    std::string source;        // the file the settings came from; empty for none
};

enum : int {
    d23bs_ipc_config_refused = -1, // not a regular file, or writable by others
    d23bs_ipc_config_unread = 0,   // cannot be opened
    d23bs_ipc_config_read = 1,
};

// Reads one file into the settings (only the keys it holds change);
// d23bs_ipc_config_read, _unread or _refused (reported).
int d23bs_read_ipc_config(const char* path, D23bs_ipc_settings& settings);

// The files looked for, first first: the home directory's two, then the
// installation's.
std::vector<std::string> d23bs_ipc_config_candidates();

// The process's settings: read from the first candidate that could be
// read, at the module's start-up or at the first use, then kept.
const D23bs_ipc_settings& d23bs_ipc_settings();
// Reads the candidates again (defaults when none can be read).
void d23bs_load_ipc_settings();
