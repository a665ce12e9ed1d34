// The module's one call of the start-up: the dialog's answers to the
// module's objects and records, the parameters' controls, the dialog
// manager's parts and the records' dialog parts on Motif.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_records_x/s_record_forms.h"
#include "d23bs_records_x/x_table_choices.h"
#include "d23bs_values/s_values_interfaces.h"

#include "dialog/dia_state.h"
#include "dialog/dia_support.h"
#include "frame/eve_messages.h"
#include "runtime/mes.h"

namespace {

// The table's question is asked only once the applications' graphics are
// up and no batch work runs.
bool dialogs_possible() { return dia_is_gui_ready() != 0; }

class Dialog : public D23bs_dialog_interface {
public:
    void start_graphics() override
    {
        d23bs_set_font_path(true);
        graphics_started_ = true;
    }
    // A definition without parameters or properties named in the dialog:
    // the user goes on with the first button. Before the graphics start
    // nothing is asked.
    bool confirm_definition(int number, const char* text) override
    {
        if (!graphics_started_)
            return true;
        return dia_popup_choice_message(d23bs_application(), number, MES_QUESTION, text, nullptr) == 1;
    }
    int choose_column(Zor_object* table_object, int current) override
    {
        return d23bs_choose_nested_column(table_object, current);
    }
    void post_event(Zor_event* event) override { eve_own_message(event); }

private:
    bool graphics_started_ = false;
};

class Values_dialog : public D23bs_values_dialog_interface {
public:
    // Anything but the first button ("Continue") keeps the column.
    bool data_loss_question() override
    {
        if (!dialogs_possible())
            return true;
        return dia_popup_choice_message(d23bs_application(), 76, MES_WARNING,
                                        "Performing this operation will lead to a lost of data [Continue] [Cancel]",
                                        nullptr) == 1;
    }
};

}  // namespace

std::span<const std::span<const Zor_interface_declaration>> d23bs_connect_interface_lists()
{
    static const std::span<const Zor_interface_declaration> lists[] = {d23bs_values_interfaces(),
                                                                       d23bs_core_interfaces()};
    return lists;
}

void d23bs_connect_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static Dialog dialog;
    d23bs_install_dialog(&dialog, "d23bs connect");
    static Values_dialog values_dialog;
    d23bs_install_values_dialog(&values_dialog, "d23bs connect");
    d23bs_install_par_controls();
    d23bs_install_influence_selection();
    d23bs_install_locator_busy();
    d23bs_install_user_icon_store();
    d23bs_install_status_settings();
    // The records' dialog parts on Motif.
    d23bs_records_x_install();
    for (std::span<const Zor_interface_declaration> declarations : d23bs_connect_interface_lists())
        zor_declare_interfaces(declarations);
}
