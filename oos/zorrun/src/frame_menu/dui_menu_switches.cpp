// Menu entries of the basic module's menu program switched on and off by the
// program's own code.
#include "frame_menu/dui_menu.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"

namespace {

// Turns each setter call into a statement evaluated by menu program 0. A setter names its entry
// with a Switch_index, set_switch takes the on or off text from that row of dui_menu_switches, and
// dui_evaluate_in_basic_menu has it run. The enumerators are row numbers, edit_uda being 0 and
// layer_status 8, so enum and table change together.
enum Switch_index {
    edit_uda,
    abort_uda,
    close_uda,
    init_uda,
    edit_udot,
    abort_udot,
    close_udot,
    init_udot,
    layer_status,
};

void set_switch(Switch_index index, zor_boolean sensitive)
{
    const Dui_menu_switch& s = dui_menu_switches[index];
    dui_evaluate_in_basic_menu(sensitive ? s.statement_on : s.statement_off);
}

} // namespace

// True means that the statement was handed over, not that it succeeded, since the result is
// dropped. The setters ignore even this answer, so without a menu program they do nothing.
zor_boolean dui_evaluate_in_basic_menu(const char* statement)
{
    Kex_program_area* area = dui_menu_program(0);
    if (area == nullptr || statement == nullptr)
        return false;
    // What the statement answers is the menu program's business.
    Kex_symbol_rec result;
    area->kex_evaluate_expression(statement, &result);
    return true;
}

void dui_set_edit_uda_def_button(zor_boolean sensitive) { set_switch(edit_uda, sensitive); }
void dui_set_abort_uda_def_button(zor_boolean sensitive) { set_switch(abort_uda, sensitive); }
void dui_set_close_uda_def_button(zor_boolean sensitive) { set_switch(close_uda, sensitive); }
void dui_set_init_uda_def_button(zor_boolean sensitive) { set_switch(init_uda, sensitive); }
void dui_set_edit_udot_def_button(zor_boolean sensitive) { set_switch(edit_udot, sensitive); }
void dui_set_abort_udot_def_button(zor_boolean sensitive) { set_switch(abort_udot, sensitive); }
void dui_set_close_udot_def_button(zor_boolean sensitive) { set_switch(close_udot, sensitive); }
void dui_set_init_udot_def_button(zor_boolean sensitive) { set_switch(init_udot, sensitive); }
void dui_set_layer_status_button(zor_boolean sensitive) { set_switch(layer_status, sensitive); }

void dui_call_layer_status_callback() { dui_evaluate_in_basic_menu(dui_layer_status_callback_statement); }
