#pragma once

// The drawing module's side of the message link with the CAD partner in
// linked mode ("-mokra_slave" or "-mkm_slave"): both programs share one X
// display; the partner owns the selection "KWAL_MOKRA", this program
// "KWAL_DRAFTING". A notice goes to the partner as a frame of client
// messages (v2uru_link/s_mokra_frames.h); the partner answers with
// "*TRANDONE*" or "*TRANERROR*" from its own window (texts of any other
// window are no answer); the wait hands the answer to the dialog manager as
// the module's event TRANDONE or TRANERROR.
//
// The partner is the window that owned its selection at the first
// connection test. Before every notice and while an answer is awaited the
// owner is looked at again: when it has gone or another window took the
// selection, the link is down and nothing more is sent. Every wait has a
// time limit, so a partner that dies or never answers leaves the program
// responsive with a message.

#include <chrono>
#include <optional>

// Linked mode and the partner's window known (looked up at the first call;
// false again once the window has lost the selection).
bool v2uru_mokra_connected();
// The link goes up when connected.
bool v2uru_mokra_open_link();
// The link is up and the partner still there; false (and down) otherwise.
bool v2uru_mokra_link_still_open();

// Sends a text of at most 255 characters ("external message text too long"
// otherwise); false when nothing was sent.
bool send_to_mokra(const char* text);
// Sends the text and waits for the answer: true for TRANDONE; false for
// TRANERROR, a text that was not sent, a partner that went away
// (message 56) and no answer within the time limit (message 55).
bool send_to_mokra_and_wait(const char* text);

// How long an answer is awaited (two minutes; the partner may have a large
// model to save) and how often the partner is looked at. The environment
// variable ZOR_MOKRA_ANSWER_SECONDS (whole seconds, 1 to 86,400; read at
// every wait, any other text is not taken) and the program (a positive
// limit set here, zero to give it back) choose another limit.
void v2uru_mokra_set_answer_limit(std::chrono::milliseconds limit);
std::chrono::milliseconds v2uru_mokra_answer_limit();
// The limit a text of ZOR_MOKRA_ANSWER_SECONDS gives; none for null, an
// empty text, a sign, trailing characters, zero or more than a day.
std::optional<std::chrono::milliseconds> v2uru_mokra_answer_limit_from(const char* text);
inline constexpr std::chrono::milliseconds v2uru_mokra_owner_poll{200};

// Forgets the partner's window and closes the link (a new display, tests).
void v2uru_mokra_forget_partner();

// Installs the link as the module's partner and the screen's pick of the
// modify command (v2uru_core/s_linked_mode.h).
void v2uru_link_install();
void v2uru_install_dimension_picker_x();
