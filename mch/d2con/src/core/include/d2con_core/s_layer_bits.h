#pragma once

// The bits that a copied layer carries through the clipboard file: one byte
// kept as a one-character string in the layer's user attribute
// "id_user_attrib". The lowest bit is always set, so that the byte is never
// the end of the string.

#include "dbm/dbm_defs.h"

#include <cstdint>

inline constexpr const char* dupl3_layer_bits_attrib = "id_user_attrib";

// The layer's second display flag in the source view (selectable).
inline constexpr uint8_t dupl3_layer_selectable = 2;
// The layer's first display flag in the source view (shown).
inline constexpr uint8_t dupl3_layer_shown = 4;
// The layer itself is in the selection.
inline constexpr uint8_t dupl3_layer_selected = 8;
// A user-defined object opened as a layer, closed for the copy and to be
// opened again after pasting.
inline constexpr uint8_t dupl3_layer_reopen = 16;

// True when the object has user attributes and the first byte of
// "id_user_attrib" has all the given bits.
bool dupl3_get_layer_bits(const Zor_object* object, uint8_t bits);
// Sets or clears the bits in the byte (1 when the attribute is missing) and
// stores it again.
void dupl3_set_layer_bits(Zor_object* object, uint8_t bits, bool on);
// Removes the attribute.
void dupl3_remove_layer_bits(Zor_object* object);
