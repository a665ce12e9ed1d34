#pragma once

// Messages exchanged with other programs on the X display.

#include "runtime/zor_types.h"

#include <X11/Xlib.h>

#include <string>

class Zor_event;

// Messages between applications through X client messages.
//
// Own messages: a framework event posted to the program's own window stays
// in an in-process queue; only a token travels on the wire, and only a
// token that is still pending is accepted, so no client can make this
// process take an address from the wire.
//
// Texts from other clients: taken from any client of the display (X's own
// access control decides who may connect), or only from the linked partner
// (the owner of the master selection) when the site's setting
// Tarsel_XTexts is "partner"; the first text refused says so in a line.
// They are collected per sending window, at most eve_message_buffer_size
// bytes each (the rest of a longer text is dropped up to its end, with the
// line "received message is too long") for at most
// eve_max_collecting_senders senders (a new one takes the place of the one
// whose last piece is the oldest, with a line), and given to the dialog
// manager to evaluate in the interpreter's restricted mode. Texts this
// process sends to itself stay in process, like events.

inline constexpr int eve_message_buffer_size = 1024;
inline constexpr int eve_max_collecting_senders = 64;
// The site's setting: "any" (or unset) or "partner"; read as the receiver
// starts. Another value takes the partner's texts only, with a line.
inline constexpr const char* eve_text_senders_setting = "Tarsel_XTexts";

extern Display* eve_display;
extern Window eve_own_window;
extern std::string eve_receiver_name; // "ZOR_TARSEL" unless linked mode changes it
extern std::string eve_master_name;   // "KWAL_MOKRA" in linked mode
extern Atom glob_XA_tarsel_atom;
extern Atom glob_XA_master_atom;
extern Atom eve_default_atom;

void eve_init_receiver(Display* display, Window own_window);
// Forgets the receiver (the display is going away).
void eve_reset_receiver();
Atom eve_acquire_receiver(Display* display, Window window, const char* name);
Window eve_find_receiver(Display* display, Atom* atom, const char* name);
Window eve_find_tarsel_receiver(Display* display);
Window eve_find_master_receiver(Display* display);

// Posts a framework event to the own window; the event belongs to the queue
// until a loop receives it. Before the receiver exists nothing is posted and
// the event is freed.
void eve_own_message(Zor_event* event);
// How many own messages are posted and not yet received.
int eve_pending_own_messages();
// How many senders' texts wait for their end, and their bytes in all.
int eve_collecting_senders();
int eve_collecting_bytes();

// Sends a text to a named receiver; false when there is none or the text
// has eve_message_buffer_size bytes or more (refused, nothing sent).
zor_boolean eve_send_message(Display* display, const char* receiver_name, int format, const char* text);
void eve_send_to_master(Display* display, Window master_window, const unsigned char* bytes);

// Whether texts of clients other than the linked partner are accepted;
// eve_init_receiver sets it from the site's setting.
void eve_set_accept_foreign_texts(zor_boolean accept);
zor_boolean eve_get_accept_foreign_texts();

// Takes a client message; true when the slot was filled or a text was
// translated. `peek` is set for an event left in the queue: a pending token
// is then only recognised, not consumed, and text pieces are not collected.
// A loop other than the main loop peeks at each client message: true (an
// own event, the end of a text) leaves it to the main loop; otherwise it
// hands the message over unpeeked, so that the pieces before a text's end
// are collected, never lost.
zor_boolean eve_receive_message(const XClientMessageEvent& event, Zor_event** slot, zor_boolean peek = false);
// Forgets a message that a loop drops instead of leaving it to the main
// loop (a modal choice): an own event is freed, a text's pieces so far go.
void eve_drop_message(const XClientMessageEvent& event);
