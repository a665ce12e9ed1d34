#pragma once

// The "@" escapes of V3 texts: texts are typed and stored as 7-bit
// characters, accented letters and the fonts' special symbols as "@"
// sequences; the fonts draw 8-bit ISO 8859-1 codes.

#include <cstddef>

// Decodes at most `length` characters of `text` (fewer when a zero comes
// first) into `out`, which takes at most `capacity` - 1 characters and a
// terminating zero. A sequence that the length cuts short is not an
// escape: its "@" is copied. Answers the number of characters written,
// also in `count` when it is not null; a capacity of 0 writes nothing.
int g2d_text_unescape(const char* text, std::size_t length, std::size_t capacity, char* out, int* count);

// Copies the zero-terminated `text` into `out`, each "@" written as "@@",
// so that g2d_text_unescape gives the text back. The copy ends before a
// character (for "@" both) that would leave no room for the terminating
// zero; `out` with its zero never exceeds `capacity`. Answers the number of
// characters written without the zero.
int g2d_text_escape(const char* text, char* out, std::size_t capacity);
