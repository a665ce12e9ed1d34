// The interpreter's read and error output while the dialog runs: a read
// prompts in the text window and takes the text typed there; an error of a
// program file is printed with its "+++" header and, with a display, shown
// in a choice popup whose second button stops the program.

#include "dialog/dia_value.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_events.h"

#include "dbm/zor_value.h"
#include "frame_popups/for_popups.h"
#include "frame/zor_text_window.h"
#include "kex/kex_error.h"
#include "kex/kex_host.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <string>

namespace {

// Both conditions must hold before a popup is opened; in batch mode, or before the popup layer is
// initialised, dia_kex_error_output skips its popups and answers 0.
bool interactive_display() { return !fut_batch && for_is_initialised(); }

// Holds no state and only forwards, so the interpreter's calls through the interface and direct
// calls of the two functions take the same path.
class Dialog_kex_host : public Kex_host_interface {
public:
    int error_output(const char* file, int line, const char* message, const char* detail, zor_boolean wait,
                     int mes_class) override
    {
        return dia_kex_error_output(file, line, message, detail, wait, mes_class);
    }
    void read(char* prompt, char* answer) override { dia_kex_read_function(prompt, answer); }
};

} // namespace

void dia_kex_read_function(char* prompt_and_default, char* answer)
{
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
    // The caller's text stays as it is: the two parts are copies.
    const std::string argument = prompt_and_default != nullptr ? prompt_and_default : "";
    // Only the first bar splits: "Name|a|b" gives the prompt "Name" and the default "a|b". Without
    // a bar the whole text is the prompt and the default is empty.
    const std::size_t bar = argument.find('|');
    const std::string prompt = bar != std::string::npos ? argument.substr(0, bar) : argument;
    const std::string fallback = bar != std::string::npos ? argument.substr(bar + 1) : std::string();
    if (glob_win_tw != nullptr)
        glob_win_tw->set_text(prompt.c_str(), fallback.c_str(), answer != nullptr);
    // A null answer asks for display only: the text was set without input above, and no event is
    // waited for.
    if (answer == nullptr)
        return;
    // Emptied before the wait, so any event other than a text event with text leaves the caller an
    // empty string.
    answer[0] = '\0';
    // Must stand before the mask is cleared: it keeps the caller's mask while this wait lets in
    // the text event only.
    Dia_mask_saver mask_saver;
    dia_clear_input_mask();
    if (zor_node_rec* text_event = search_event("text_event"))
        dia_add_input_mask(text_event);
    dia_focus_main_window();
    Zor_event* event = dia_get_next_event();
    std::string typed;
    // Another event is not accepted here.
    if (event != nullptr && event->get_node() == search_event("text_event") && dia_event_text(event, &typed)) {
        dia_accept_event();
        // The answer buffer must hold kex_read_buffer_size bytes; longer input is cut so that the
        // terminator still fits.
        const std::size_t n = std::min(typed.size(), static_cast<std::size_t>(kex_read_buffer_size - 1));
        std::memcpy(answer, typed.data(), n);
        answer[n] = '\0';
    }
}

std::string dia_kex_error_header(const char* file, int line, const char* message, const char* detail)
{
    std::string text;
    if (file != nullptr && std::strcmp(file, "_memory_") != 0) {
        text = "+++ ";
        text += file;
        text += " --- line ";
        text += std::to_string(line);
        text += " +++\n\n";
    }
    text += message != nullptr ? message : "";
    text += ' ';
    text += detail != nullptr ? detail : "";
    text += '\n';
    return text;
}

int dia_kex_error_output(const char* file, int line, const char* message, const char* detail, zor_boolean wait,
                         int mes_class)
{
    std::string text = dia_kex_error_header(file, line, message, detail);
    int answer = 0;
    if (file == nullptr || std::strcmp(file, "_memory_") != 0) {
        // Printed before the escaping below, so the output has no added backslashes, and printed
        // in batch mode too.
        mes_print(text.c_str());
        // A "[" of the message would start a button label of the choice.
        std::string escaped;
        for (char c : text) {
            if (c == '[')
                escaped += '\\';
            escaped += c;
        }
        // The order of the buttons matters: "Stop" has to stay second because the answer 2 is what
        // sets the stop.
        text = escaped + "[";
        text += mes_get_catalog_text(nullptr, 91, MES_LABEL, "Continue");
        text += "] [";
        text += mes_get_catalog_text(nullptr, 131, MES_LABEL, "Stop");
        text += "]";
        if (interactive_display()) {
            answer = for_choice_popup(text.c_str(), -1, -1, wait, true, 0);
            if (answer == 2)
                kex_set_kex_error_stop(true);
        }
    } else if (interactive_display()) {
        // Reached for "_memory_" only. The class picks just the kind of box, with status for
        // anything but error and warning; the answer stays 0, so the stop is not set from here.
        const int kind = mes_class == MES_ERROR ? for_kind_error
                         : mes_class == MES_WARNING ? for_kind_warning
                                                    : for_kind_status;
        for_message_box(kind, text.c_str(), wait);
    }
    return answer;
}

void dia_install_kex_host(bool on)
{
    // Static because the installed pointer is used after this function has returned.
    static Dialog_kex_host host;
    kex_install_host(on ? &host : nullptr, on ? "dialog" : nullptr);
}
