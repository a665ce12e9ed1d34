#pragma once

// Shared by the value input sources.

#include "dialog/dia_state.h"
#include "dbm/dbm_defs.h"

#include <X11/Intrinsic.h>

#include <cstdint>
#include <string>

class Zor_value;
class Zor_event;

// The prompt of a node, parameter or title; false (and "No valid 'node'")
// for a node kind without one.
bool dia_prompt_of(zor_node_rec* node, Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                   const char* title, zor_boolean use_title, std::string* out);
// Builds, places and shows a value form: the attributes are those of the
// value node, the position is remembered in the position node.
Widget dia_build_value_form(zor_node_rec* value_node, zor_node_rec* position_node, Zor_value* value,
                            const char* title);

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

// While a parameter waits for a pick in a viewport, the text line names it
// (its prompt, read-only); taken away again at the end unless something
// else has been shown there meanwhile. Nothing when `on` is false or the
// text line already shows something.
class Dia_pick_prompt {
public:
    Dia_pick_prompt(bool on, zor_node_rec* node, Zor_par* par, zor_boolean action_mode, Zor_action* action,
                    Zor_object* object);
    ~Dia_pick_prompt();
    Dia_pick_prompt(const Dia_pick_prompt&) = delete;
    Dia_pick_prompt& operator=(const Dia_pick_prompt&) = delete;

private:
    std::string shown_;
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

// Keeps where the form lies on the screen in the node's special record.
void dia_store_form_position(Widget form, zor_node_rec* node);

// An object found again where it was before a wait: its basket is alive and
// still holds it under its number. An object that was in no basket's table
// (one still being made) cannot be looked for and counts as there.
class Dia_held_object {
public:
    explicit Dia_held_object(Zor_object* object);
    bool still_there() const;

private:
    Zor_object* object_;
    Zor_basket_rec* basket_;
    uint32_t number_;
    bool tracked_;
};
