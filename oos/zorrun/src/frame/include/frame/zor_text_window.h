#pragma once

// The one-line input field of the main window: the dialog manager shows a
// prompt and a default value after it; in input mode the user edits the part
// after the prompt, and Return posts it as a text event. Outside input mode
// the field is read-only and insensitive.

#include "frame/zor_shell_window.h"

#include <string>

class Zor_text_window : public Zor_window {
public:
    Zor_text_window(Zor_shell_window* parent, const char* name, zor_boolean x_rel, zor_dreal x, zor_boolean y_rel,
                    zor_dreal y, zor_boolean w_rel, zor_dreal w, zor_boolean h_rel, zor_dreal h);

    zor_boolean is_a(const char* class_name) const override;
    virtual void set_text(const char* prompt, const char* text, zor_boolean select);
    // Buffers of 256 characters; false without a widget or for an empty field.
    virtual zor_boolean get_text(char* prompt, char* text, zor_boolean* input);
    virtual void clear_text();

    zor_boolean has_input() const { return input_mode != 0; }
    int get_prompt_length() const { return prompt_length; }

    // Called by the field's verify callbacks: whether a change or a move of
    // the insertion point to `position` (changed range from `start`) is allowed.
    zor_boolean accepts_change(long position, long start, XKeyEvent* key) const;

private:
    std::uint8_t input_mode = 0;
    int prompt_length = 0;
};

extern Zor_text_window* glob_win_tw;

// The text window's font for the language "Ru": unless the user chose a
// font for it, the first text shown switches glob_win_tw to the font
// "cyrillic_7x13" of the application display, once. True once switched
// (false while the font is missing or not wanted).
zor_boolean win_take_cyrillic_font();

// The selection after a prompt of prompt_length characters: the value
// without its enclosing quotes or braces and without a leading minus sign.
void win_text_selection(const std::string& content, int prompt_length, int* from, int* to);
// A keypad operator, decimal point or digit typed with Num Lock alone.
zor_boolean dwi_is_keypad_key_with_numlock(XKeyEvent* event);
// The decision of that test on a key symbol and a modifier state.
zor_boolean win_is_keypad_with_numlock(unsigned long keysym, unsigned int state);
// The field's verify callbacks (the key handler takes them off around the
// keypad characters it inserts itself).
void dwi_text_modify_verify_cb(Widget, XtPointer window, XtPointer call_data);
void dwi_text_motion_verify_cb(Widget, XtPointer window, XtPointer call_data);
