#pragma once

// What the event step makes of keys: the function keys' actions and the
// help key's prefix by window class.

#include <cstdint>

struct V3_key_action {
    enum Kind { none, function, view } kind = none;
    int number = 0;
    // F5 to F9 and F32 to F35 redraw the whole dialog afterwards.
    bool redraws = false;
};
// F1-F9 actions 1-9, F10 action 0, F11-F19 actions 11-19, F20 action 10;
// F32, F33, F34, F35 the views 1, 2, 4, 3.
V3_key_action dialog_function_key_action(std::uint32_t keysym);

// Whether a key turns its event into one of the text window (every key
// but none, the arrows Left, Up, Right, Down and Help).
bool dialog_key_goes_to_text(std::uint32_t keysym);

// The help key's prefix for the class ("c??" for others); column 4 gives
// "cstar" when `star` (a repetition's operations offered, or the column
// empty).
const char* dialog_help_prefix(std::uint32_t window_class, bool star);
