#pragma once

// True for the mathematical built-ins, the only functions that a
// restricted expression may call.
bool kex_is_math_builtin(const char* name);
