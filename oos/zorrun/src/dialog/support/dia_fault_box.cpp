#include "dialog/dia_fault_box.h"

#include "dialog/dia_state.h"
#include "frame_popups/for_popups.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <execinfo.h>

#include <cstdlib>
#include <string>

namespace {

// The calls that led here, one a line, through the print service.
void print_traceback()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, count);
    mes_print("Traceback:\n");
    for (int i = 0; i < count; ++i)
        mes_printf("  %s\n", names != nullptr ? names[i] : "?");
    std::free(names);
    mes_flush();
}

class Dialog_fault_box : public Fau_display_interface {
public:
    Fau_display_interface* previous = nullptr;

    zor_boolean has_message_box() override
    {
        // A fault met while the box is up (its own popup code included) is
        // printed: a second box would run inside the first one's loop. So is
        // one met before the dialog's main loop runs (the start-up, a
        // program given at the start): nobody may be there to answer it.
        return !showing_ && fau_graphic_available && dia_is_gui_ready() && dia_main_loop_started() &&
               for_is_initialised();
    }

    int message_box(const char* text) override
    {
        const For_choice_text choice = for_parse_choice_text(text);
        int continue_button = -1;
        for (std::size_t i = 0; i < choice.labels.size(); ++i)
            if (choice.labels[i] == "Continue")
                continue_button = static_cast<int>(i);
        showing_ = true;
        for (;;) {
            const int pressed = for_choice_popup(text, -1, -1, true, true, continue_button);
            // Closed by the window manager or ended by the program's own
            // messages: the caller goes on, as after Continue.
            if (pressed < 1 || pressed > static_cast<int>(choice.labels.size()))
                break;
            const std::string& label = choice.labels[static_cast<std::size_t>(pressed - 1)];
            if (label == "Continue")
                break;
            if (label == "Quit") {
                showing_ = false;
                fau_exit_program(1);
            }
            if (label == "Traceback")
                print_traceback();
            else
                mes_printf("%s is not available in this program.\n", label.c_str());
            mes_flush();
        }
        showing_ = false;
        return 0;
    }

    void install_x_handlers() override
    {
        if (previous != nullptr)
            previous->install_x_handlers();
    }

private:
    bool showing_ = false;
};

Dialog_fault_box& fault_box()
{
    static Dialog_fault_box box;
    return box;
}

} // namespace

void dia_install_fault_box(bool on)
{
    Dialog_fault_box& box = fault_box();
    if (on) {
        if (&fau_display() != &box)
            box.previous = fau_install_display(&box, "dialog");
        return;
    }
    if (&fau_display() == &box) {
        fau_install_display(box.previous, box.previous != nullptr ? "frame" : nullptr);
        box.previous = nullptr;
    }
}
