#pragma once

// The arithmetic of the profile adjustment that needs no model: which rows
// of the command's star a pass applies, and the sign a new value takes when
// its dimension's sign is kept by the construction (a negative offset shown
// as a positive length).

#include <cstddef>
#include <optional>
#include <vector>

// The rows a pass applies: [first, end). None when no row has a
// "regenerate" value.
struct V2uru_profile_row_range {
    bool any = false;
    std::size_t first = 0;
    std::size_t end = 0;
};

// regenerate holds each row's "regenerate" value (none when not given).
// The execute pass applies from the last row whose value is true (or the
// first row) to the end; the regenerate pass from the start row up to, not
// including, the row whose value triggered it (the last row with a value),
// whose own dimension and value come after it.
V2uru_profile_row_range v2uru_profile_rows(const std::vector<std::optional<bool>>& regenerate, bool execute);

// The value written into the construction parameter when the user gives
// new_value and the parameter holds current: a non-negative value given
// for a negative parameter keeps the parameter negative; a negative value
// that differs from a negative parameter flips to the other side. Only the
// new value changes: the object the parameter held is never altered.
double v2uru_profile_signed_value(double new_value, double current);

class Zor_object;

// Gives the new length object the sign that the parameter's current length
// asks for (v2uru_profile_signed_value). The current object is only read:
// it may be shared by other constructions and is never changed in place.
// False when either is not a length (nothing changes then).
bool v2uru_profile_sign_new_length(Zor_object* new_value, const Zor_object* current);
