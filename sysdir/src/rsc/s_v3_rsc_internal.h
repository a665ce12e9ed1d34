#pragma once

// What the resource reader and the scroll menus share.

#include "v3_rsc/v3_rsc_file.h"

#include <cstdint>

// A coordinate word (p, c): p + c * cell pixels.
int32_t rsc_coordinate(uint16_t word, int32_t cell);
// Four bytes (character, thickness, colours, pattern and transparency).
Rsc_frame rsc_decode_frame(const uint8_t* bytes);
// Turns the scroll menus of a tree into their buttons, bars, columns and
// entries.
void rsc_expand_scroll_objects(Rsc_form* form, Rsc_object* object);
