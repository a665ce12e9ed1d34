#pragma once

// The logical file names of the V3 system.

#include <string>

// '#' the installation directory (the directory of the program as it was
// started), '~' the home directory, '+' the plus directory, '^' the
// symbols directory, a letter and ':' a drive directory.
struct V3_logical_dirs {
    std::string plus;
    std::string symbols = "#symbols";
    std::string drive[26];
};
V3_logical_dirs& v3_logical_dirs();

bool v3_is_logical_path(const char* name);
// Rewrites a logical path into a real one, at most 255 characters.
std::string v3_resolve_filename(const std::string& name);
void v3_resolve_filename(char* name, std::size_t size = 256);
// The characters that resolution puts in front of the name's own text.
int v3_logical_prefix_length(const char* name);
void v3_strip_trailing_slash(char* name);
// False for a name with a character below 32; otherwise whether the
// access check answers 'y' for the mode (0 'w', 1 'a', 2 'r', 3 'o').
bool v3_check_path_access(const char* name, int mode);
// The installation directory as '#' names it: the program's path (argument
// 0 of the argument store, or 1 when argument 0 is a shell such as
// "/bin/sh") cut after its last '/', '\', a leading '~' or "..".
std::string v3_installation_dir();
