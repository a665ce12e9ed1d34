// The text window in the font of the annotation whose text is typed: the
// construction of the base value module's text font, installed for the
// module's text parameters; and the dialog's state that the commands ask.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_dialog_state.h"

#include "dialog/dia_exec.h"
#include "dialog/dia_state.h"

#include "d23bs_connect/s_text_font.h"

namespace {

class Input_font : public V2uru_input_font_interface {
public:
    void use_font(Zor_par* par, const D23bs_font_rec& font) override { d23bs_show_text_font(par, &font); }
    void restore(Zor_par* par) override { d23bs_restore_text_font(par); }
};

class Dialog_state : public V2uru_dialog_state_interface {
public:
    bool editing() override { return dia_get_mode() == 1; }
    Zor_object* current_object() override { return dia_get_zor_object(); }
    bool execcursor_running() override { return dia_sor_get_execcursor_action() != nullptr; }
};

}  // namespace

void v2uru_install_input_font_x()
{
    static Input_font fonts;
    v2uru_install_input_font(&fonts, "v2uru text window");
    static Dialog_state state;
    v2uru_install_dialog_state(&state, "v2uru dialog");
}
