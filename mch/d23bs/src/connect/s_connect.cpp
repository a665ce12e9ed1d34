#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_user_definitions.h"
#include "d23bs_records_x/s_record_forms.h"

#include "dialog/dia_support.h"
#include "runtime/mes.h"

namespace {
// A definition without parameters or properties named in the dialog: the
// user goes on with the first button.
bool confirm_definition(int number, const char* text)
{
    return dia_popup_choice_message(d23bs_application(), number, MES_QUESTION, text, nullptr) == 1;
}

void start_graphics()
{
    d23bs_set_font_path(true);
    d23bs_set_confirm_definition(&confirm_definition);
}
}  // namespace

void d23bs_connect_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    d23bs_set_graphics_start(&start_graphics);
    d23bs_install_par_controls();
    d23bs_install_influence_selection();
    d23bs_install_locator_busy();
    d23bs_install_icon_store();
    d23bs_install_status_settings();
    // The records' dialog parts on Motif.
    d23bs_records_x_install();
}
