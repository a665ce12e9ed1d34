// The text window in the font of the annotation whose text is typed: the
// construction of the base value module's text font, installed for the
// module's text parameters.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/a_command_frame.h"

#include "d23bs_connect/s_text_font.h"

namespace {

class Input_font : public V2uru_input_font_interface {
public:
    void use_font(Zor_par* par, const D23bs_font_rec& font) override { d23bs_show_text_font(par, &font); }
    void restore(Zor_par* par) override { d23bs_restore_text_font(par); }
};

}  // namespace

void v2uru_install_input_font_x()
{
    static Input_font fonts;
    v2uru_install_input_font(&fonts, "v2uru text window");
}
