#pragma once

// How a question popup ends: the answer the event that ended it gives,
// whether that event is used up, and whether the question is shown again.

#include "v3_screen/v3_input.h"

#include <cstdint>

enum class V3_question {
    confirm,    // a window command answers -2
    popup_at,   // a window command answers -1
    ask,        // as popup_at; the ending key is used up
    ask_repeat, // as ask; a window command shows the question again
};

struct V3_popup_outcome {
    int answer = -1;
    bool consume = false;
    bool reopen = false;
};

// `popup_class` is the popup's window class, `hit_field` the field under
// the pointer (xwin_popup_text_hit), `default_field` the one closed by ">".
// A click on the popup answers its field; a window command as the kind
// says; any other event with a key the default field, without one -1.
V3_popup_outcome dialog_popup_answer(V3_question kind, const V3_current_event& event, std::uint32_t popup_class,
                                     int hit_field, int default_field);

// Questions answer -1 without showing anything: no interaction (-w) or batch.
bool dialog_questions_silent();

#include <functional>
#include <string>

// The end of a command: the message a failed command left
// (desktop_set_message) goes to `show` unless in batch, and is cleared.
void dialog_finish_command(const std::function<void(const std::string&)>& show);
