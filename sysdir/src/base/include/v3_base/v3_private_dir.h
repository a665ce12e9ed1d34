#pragma once

// The per-user directory that files fall back to when the model's own
// directory cannot take them.

#include <string>

// "<temporary directory>/zor-v3-<uid>", made with mode 0700 on first use
// and used only when it is a directory of this user that nobody else may
// enter; empty otherwise.
std::string v3_private_directory();
