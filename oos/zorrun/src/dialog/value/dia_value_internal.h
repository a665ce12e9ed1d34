#pragma once

// Shared by the value input sources.

#include "dialog/dia_state.h"

#include <string>

class Zor_value;
class Zor_event;

// The value as KEX literal text; empty when it writes no value.
std::string dia_value_literal(Zor_value* value);
// The text a text event carries; false when it carries none.
zor_boolean dia_event_text(Zor_event* event, std::string* text);
// Gives the X input focus to the frame's main window when it is mapped.
void dia_focus_main_window();
// Reports through the choice popup with a display, else as a message.
void dia_value_question(int number, const char* text);

// Saves the text window's contents and clears it; gives them back at the end.
class Dia_text_window_saver {
public:
    Dia_text_window_saver();
    ~Dia_text_window_saver();
    Dia_text_window_saver(const Dia_text_window_saver&) = delete;
    Dia_text_window_saver& operator=(const Dia_text_window_saver&) = delete;

private:
    char prompt_[256] = {};
    char text_[256] = {};
    zor_boolean input_ = false;
    zor_boolean saved_ = false;
};

// Saves the input mask; puts it back on every way out.
class Dia_mask_saver {
public:
    Dia_mask_saver();
    ~Dia_mask_saver();
    Dia_mask_saver(const Dia_mask_saver&) = delete;
    Dia_mask_saver& operator=(const Dia_mask_saver&) = delete;

private:
    zor_event_mask mask_;
};
