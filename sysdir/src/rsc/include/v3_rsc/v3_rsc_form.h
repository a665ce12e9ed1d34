#pragma once

// What a click or a key does to a form: the selection rules (toggles,
// radio groups, default and exit objects), the edit focus of formatted
// texts, and the decision a modal run takes on each event. Drawing is the
// window layer's: every change marks the object to be drawn again.

#include "v3_rsc/v3_rsc_file.h"

#include <cstdint>

constexpr uint32_t rsc_key_tab = 0xFF09, rsc_key_return = 0xFF0D, rsc_key_up = 0xFF52, rsc_key_down = 0xFF54;

// The first object of a depth-first walk that is both exit and default.
Rsc_object* rsc_find_default_exit(Rsc_object* object);
// Selects every default radio object that is not selected (its radio
// siblings deselected).
void rsc_settle_radio_groups(Rsc_object* object);
// The next editable, visible object other than the edited one: the object,
// its following siblings, then their children (last sibling first).
Rsc_object* rsc_next_editable(Rsc_form* form, Rsc_object* object);

// Only selectable objects; selecting a radio object deselects its siblings.
void rsc_select_object(Rsc_form* form, Rsc_object* object, bool select);
bool rsc_is_selected(const Rsc_object* object);
// The number of the first selected radio child, 0xFFFF when none.
uint16_t rsc_selected_radio(const Rsc_object* object);
void rsc_hide_object(Rsc_form* form, Rsc_object* object, bool hide);
// Sets what a button, string, title, text kind or box character shows;
// editing of the object ends first.
void rsc_set_text(Rsc_form* form, Rsc_object* object, int length, const char* text);
// The text and its length; 0 for kinds without text.
int rsc_get_text(const Rsc_object* object, const char** text);

// Moves the focus when editing is active and the object is editable and
// visible.
void rsc_set_edit_focus(Rsc_form* form, Rsc_object* object);
// Gives the focus to an editable object (the first editable formatted text
// takes it when the form is drawn).
void rsc_take_focus(Rsc_form* form, Rsc_object* object);
// The window layer's field editor: applies a key to a text of the given
// capacity, with the cursor and the fill character.
using Rsc_field_editor = void (*)(uint32_t key, int capacity, char* text, int32_t* length, int32_t* cursor, char fill);
void rsc_set_field_editor(Rsc_field_editor editor);

// The current event as a form sees it.
struct Rsc_event {
    int32_t x = 0, y = 0;   // relative to the parent of the root
    uint32_t key = 0;       // key symbol, 0 for none
    char character = 0;     // button letters: "C" release of button 3
    bool over_form = false; // in the form's popup rectangle
};
void rsc_click_object(Rsc_form* form, Rsc_object* object, bool* stay, bool* done);
void rsc_edit_key(Rsc_form* form, uint32_t key, bool* stay);
Rsc_object* rsc_pick_object(int32_t x, int32_t y, Rsc_form* form, Rsc_object* object, const Rsc_event& event,
                            bool* stay, bool* done);

// One event of a modal run (the screen-redraw case is the window layer's):
// true when the run ends, with the number of the ending object; false when
// it goes on. *bell is set when the event found nothing to act on. An
// absent form (or one without objects) ends at once with 0xFFFF.
bool rsc_form_event(Rsc_form* form, const Rsc_event& event, uint16_t* result, bool* bell);
