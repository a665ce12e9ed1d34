/*
 * Shows the fields of an enumeration parameter for as long as a Dia_enum_choice_offer lives. The
 * constructor opens a form or fills the value column, and the destructor takes back just what was
 * opened. A destroy callback keeps `form_` in step with the widget in between.
 */
#include "value/dia_enum_choice.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_par_forms.h"
#include "dialog/dia_value.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"

#include <X11/StringDefs.h>

namespace {

// `holder` is the address of `form_`, which stays fixed because the offer cannot be copied.
void form_gone_cb(Widget, XtPointer holder, XtPointer) { *static_cast<Widget*>(holder) = nullptr; }

} // namespace

Dia_enum_choice_offer::Dia_enum_choice_offer(Zor_par* par, zor_node_rec* node, zor_boolean is_par,
                                             Zor_action* action, Zor_object* object)
    : node_(node)
{
    if (par == nullptr || node == nullptr)
        return;
    zor_node_rec* enum_node = node->down;
    if (dbm_node_has_attribute(enum_node, att_enum_form) && !dbm_node_has_attribute(node, att_par_implicit)) {
        // The column is emptied even if the form then fails to open; in that case nothing is
        // offered.
        dia_clear_column(dia_column_values);
        form_ = dia_create_enum_par_form(node, par->get_enum(), par, is_par, action, object);
        if (form_ != nullptr)
            XtAddCallback(form_, XtNdestroyCallback, form_gone_cb, &form_);
    } else if (Zor_column_window* values = dia_column_window(dia_column_values)) {
        values->set_contents(cdl_get_enum_fields_of_enum(enum_node), dui_lin_node_expl_col_meth.draw_funct,
                             dui_lin_node_expl_col_meth.high_funct, dui_lin_node_expl_col_meth.decode_funct,
                             dia_event_node("enum_event"), dui_send_enum_event, nullptr, dui_create_cre_enum_popup,
                             par->get_enum());
        column_ = true;
    }
}

Dia_enum_choice_offer::~Dia_enum_choice_offer()
{
    if (form_ != nullptr) {
        // Must precede closing: a callback run later would write into an offer that no longer
        // exists.
        XtRemoveCallback(form_, XtNdestroyCallback, form_gone_cb, &form_);
        dia_close_form(form_, node_);
    }
    if (column_)
        dia_clear_column(dia_column_values);
}
