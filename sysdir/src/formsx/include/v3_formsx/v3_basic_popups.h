#pragma once

// The basic application's question popups (forms 10 and 11 of
// "basic_rsc"), asked only for the value-input codes 8 and 9.

#include <cstdint>

#include "v3_rsc/v3_rsc_file.h"

// Looks the popup forms and their objects up in the loaded "basic_rsc";
// a missing object prints "action-object:%d not found". False when any is.
bool bas_popup_init_forms(const Rsc_form_list& basic_rsc);
// The two-way choice: the flag (255 the first answer, 0 the second) is
// shown selected and default; the answer clicked sets it.
void bas_popup_set_texts(int code, std::uint8_t* flag, const char* question, int question_length,
                         const char* first, int first_length, const char* second, int second_length);
// The three-way choice (1-3).
void bas_popup_three_way_choice(int code, int* choice, const char* question, int question_length,
                                const char* const answers[3], const int lengths[3]);

// Binds the colour squares of the palette (form 6, objects 1-64): each is
// filled with colour number object - 1 and framed.
bool rsc_basic_bind_palette(const Rsc_form_list& basic_rsc);
// Runs the palette with `title` on object 65; true and the colour when a
// square of a colour the display has was chosen.
bool rsc_basic_pick_colour(const char* title, int* colour);
