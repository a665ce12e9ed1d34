#pragma once

// Processes of the V3 interpreter's "system" and "exec".

#include <optional>
#include <string>
#include <vector>

// The command buffer of "system" and the further arguments it takes.
inline constexpr std::size_t v3_kexlib_command_size = 7680;
inline constexpr std::size_t v3_kexlib_further_arguments = 27;

// The command line of "system": the command, then each argument text after a
// blank, cut to the command buffer.
std::string v3_kexlib_command_line(const std::string& command, const std::vector<std::string>& arguments);

// Starts the program at `path` (as written: no search, no shell) with these
// arguments and waits for it: its exit status, or nothing when it could not
// be started, was ended by a signal or ended with the status 56 that a child
// that could not start the program gives.
std::optional<int> v3_kexlib_exec(const std::string& path, const std::vector<std::string>& arguments);
