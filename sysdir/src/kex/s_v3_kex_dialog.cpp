// The V3 dialog's prompt and error display for program runs, installed at
// the dialog's start-up unless the system runs as batch.

#include "s_v3_kex_state.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <string>

void v3_kex_console_prompt(const char* prompt, char* answer);

namespace {

bool hiding_run = false;

void dialog_prompt(const char* prompt, char* answer)
{
    V3_dialog& dialog = v3_dialog();
    dialog.clear_status_text();
    std::string text = prompt ? prompt : "";
    if (!answer) {
        dialog.show_status_text(text);
        return;
    }
    if (text.size() > 80)
        text = text.substr(0, 80) + "... ";
    if (text.find('|') == std::string::npos)
        text += "|";
    if (!dialog.has_text_input()) {
        v3_kex_console_prompt(text.c_str(), answer);
        return;
    }
    // Answer buffers hold at least the console's 1000 characters.
    dialog.input_status_text(text);
    std::snprintf(answer, 1001, "%s", text.c_str());
}

void dialog_error_display(const char* file, int line, const char* message, const char* argument)
{
    mes_printf("+++ %s --- line %d : %s\n                        %s\n", file, line, message, argument);
    char box[2048];
    std::snprintf(box, sizeof box, "%%+++ %s --- line %d +++%%%%%%     %s%s     %%%%", file, line, message, argument);
    // For the time of the box the run counts as not running, so that the
    // dialog shows it instead of taking it for a script error.
    hiding_run = true;
    v3_dialog().confirm(box);
    hiding_run = false;
}

} // namespace

bool v3_kex_run_hidden() { return hiding_run; }

void v3_kex_install_dialog_callbacks()
{
    if (v3_flags().batch)
        return;
    v3_kex_set_prompt_function(dialog_prompt);
    v3_kex_set_error_display_function(dialog_error_display);
}
