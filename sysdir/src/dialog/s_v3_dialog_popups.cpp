// The answers of the question popups, apart from their drawing.

#include "v3_dialog/v3_dialog_popups.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_windows.h"

// The order of the tests is a ranking: a hit in the popup wins over a change event, and that over
// a key. Without any of them the outcome keeps its defaults. A change event gives ask_repeat the
// answer -1 with reopen set, and confirm -2 without it.
V3_popup_outcome dialog_popup_answer(V3_question kind, const V3_current_event& event, std::uint32_t popup_class,
                                     int hit_field, int default_field)
{
    V3_popup_outcome out;
    if (popup_class != 0 && event.window_class == popup_class) {
        out.answer = hit_field;
        out.consume = true;
    } else if (event.window_class == v3_wc::changed) {
        out.answer = kind == V3_question::confirm ? -2 : -1;
        out.reopen = kind == V3_question::ask_repeat;
    } else if (event.key != 0) {
        out.answer = default_field;
        out.consume = kind == V3_question::ask || kind == V3_question::ask_repeat;
    }
    return out;
}

bool dialog_questions_silent()
{
    return v3_flags().batch || v3_flags().no_dialog_loop;
}

void dialog_finish_command(const std::function<void(const std::string&)>& show)
{
    if (desktop_message_pending() && !v3_flags().batch && show)
        show(desktop_message());
    // Cleared even when it was not shown, so that an old message cannot turn up after a later
    // command.
    desktop_clear_message();
}
