#pragma once

// The error messages of the V3 drawing: an entry of the drawing
// application's error table becomes the pending message and the caller's
// ok byte is cleared.

#include <cstdint>

// Entries the kernel shows.
inline constexpr int G2D_ERROR_NO_INTERSECTION = 4;
inline constexpr int G2D_ERROR_SAME_LINE = 8;
inline constexpr int G2D_ERROR_STYLE = 34;
inline constexpr int G2D_ERROR_CIRCLES_INCONSISTENT = 41;

// The table's text of an entry, null when it has none; the drawing
// application installs its table (null: numbers only).
using g2d_error_text_function = const char* (*)(int entry);
void g2d_set_error_texts(g2d_error_text_function texts);

// Prints the entry's text (or its number) and clears *ok when given.
void g2d_error_message(int entry, std::uint8_t* ok);
// The entry of the last message, 0 when none since the last take; taking
// it clears it.
int g2d_take_pending_error();
