#pragma once

// The font fields of the module's drawn records (dimensions, symbols,
// texts), each distinct 32-byte field kept once for the program's life: a
// drawing holds one font for thousands of records, and a record keeps a
// pointer to the shared bytes in place of its own 32.
//
// A field is kept exactly as given, bytes after the name's terminating zero
// too, so that a record read from a file writes the same 32 bytes again.
// The caller makes the field terminated (byte 31 zero); the stored field is
// never changed or freed, and its address stays valid while the program
// runs. Safe to call from more than one thread.

#include <cstddef>

constexpr std::size_t v2uru_font_field_size = 32;

// The shared copy of the 32 bytes at `field`.
const char* v2uru_shared_font_field(const char* field);
// The shared field of a name: at most 31 of its characters, zeros after
// them; a null name gives the empty one.
const char* v2uru_shared_font_name(const char* name);
// How many distinct fields are kept.
std::size_t v2uru_font_field_count();
