// The input of one object value of an object (the edit dialog's value
// input): typed in the text window, picked in a working window, drafted as
// a new object of a parameter's type, or entered in the value's form. The
// state block and the input mask are given back on every way out; the wait
// may run KEX that frees the object, so nothing of it is touched afterwards
// unless it is still in its basket.

#include "dialog/dia_par_forms.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"

#include "dbm/dbm_value_forms.h"
#include "frame/bro_columns.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/zor_text_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

namespace {

bool is_event(Zor_event* event, const char* name)
{
    return event != nullptr && event->get_node() != nullptr && event->get_node() == search_event(name);
}

// The pick's viewport shows the active model or layer; warns when not.
bool shows_active_model(const zor_viewport_coord& at)
{
    Zor_object* view = pcl_frame().view_of_window(at.viewport);
    if (view != nullptr && dia_same_model_as_active(view->get_basket()))
        return true;
    mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window");
    return false;
}

// Draws a new object of the parameter's type from the two picked positions;
// on success its value of the objval goes into `value`. A failed draft
// leaves neither the object nor the parameter's reference to it behind.
bool draft_into(zor_node_rec* objval_node, zor_node_rec* par_node, Zor_par* par, zor_boolean is_par,
                Zor_action* action, Zor_object* prop_object, zor_viewport_coord* first, zor_viewport_coord* second,
                Zor_value* value)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    if (par == nullptr || basket == nullptr || par_node->down == nullptr)
        return false;
    Zor_object* drafted = dbm_prepare_object(basket, par_node->down, 0, nullptr, false, false);
    if (drafted == nullptr)
        return false;
    if (!par->set_object(drafted) ||
        !dia_draft_control(par, is_par, action, prop_object, first, second, nullptr)) {
        par->unset();
        dbm_free_object(drafted, 0);
        return false;
    }
    if (Zor_value* drawn = dia_get_objval(drafted, objval_node))
        value->COPY(drawn, 0);
    dia_close_and_draw_object(drafted);
    return true;
}

} // namespace

Dia_held_object::Dia_held_object(Zor_object* object)
    : object_(object), basket_(object != nullptr ? object->get_basket() : nullptr),
      number_(object != nullptr ? object->get_unique_nr() : 0),
      tracked_(basket_ != nullptr && basket_->find_object_by_id(number_) == object)
{
}

bool Dia_held_object::still_there() const
{
    return !tracked_ || (!dbm_reference_is_dangling(basket_) && basket_->find_object_by_id(number_) == object_);
}

void dia_sub_select_objval_value(zor_node_rec* objval_node, Zor_object* object, zor_boolean* ok,
                                 zor_node_rec* par_node, zor_boolean with_par, Zor_par* par, zor_boolean is_par,
                                 Zor_action* action, Zor_object* prop_object)
{
    zor_boolean answered = false;
    if (ok == nullptr)
        ok = &answered;
    *ok = false;
    zor_node_rec* value_node = objval_node != nullptr ? objval_node->down : nullptr;
    if (object == nullptr || value_node == nullptr)
        return;
    if (!with_par)
        par_node = nullptr;
    Dia_state_guard guard;
    dia_state_rec& state = dia_state();
    state.par_kind = dia_par_kind_objval;
    state.par_node = objval_node;
    Zor_value* value = dia_get_objval(object, objval_node);
    state.current_value = value;
    if (value == nullptr)
        return;
    *ok = true;
    bool waits = false;
    dia_add_mask("value_event");

    const bool working_window = dbm_node_has_attribute(value_node, att_value_working_window);
    const bool draft = par_node != nullptr && dbm_node_has_attribute(par_node, att_par_draft);
    const bool text_window = dui_objval_value_is_typed(value_node);
    if (working_window || draft) {
        dia_add_mask("select_event");
        *ok = false;
        waits = true;
    }
    if (text_window) {
        if (glob_win_tw != nullptr)
            glob_win_tw->clear_text();
        dia_add_mask("text_event");
        dia_show_value_prompt(par_node != nullptr ? par_node : objval_node, value, true, nullptr, false, nullptr,
                              nullptr, nullptr, false);
        *ok = false;
        waits = true;
    }
    Widget form = nullptr;
    const zor_node_rec* type = object->get_main_type();
    const bool forced = dbm_node_has_attribute(type, att_object_selectable) &&
                        dbm_node_has_attribute(type, att_object_force_form);
    if (dia_value_node_has_form(value_node) &&
        (!text_window || forced)) {
        form = dia_create_par_value_form(objval_node, value, nullptr, false, nullptr, nullptr);
        *ok = false;
        waits = true;
    }
    if (waits) {
        const bool shown_par = par_node != nullptr && dbm_node_has_attribute(par_node->down, att_object_show) &&
                               dia_get_mode() == dia_edit_mode;
        if (shown_par) {
            dia_show_related_objects(object, 1, &dbm_no_reason);
            dia_show_par(par, par_node, is_par, action, prop_object, true, &dbm_no_reason);
        }
        const bool cursor = par_node != nullptr &&
                            (dbm_node_has_attribute(par_node, att_par_draft) ||
                             dbm_node_has_attribute(par_node, att_par_cursor) ||
                             dia_exec_cursor_applies(par_node, par, action));
        if (cursor)
            dia_set_par_cursor(is_par, action, prop_object, par, true, nullptr);
        const Dia_held_object held(object);
        Zor_event* event = dia_get_next_event();
        if (cursor)
            dia_set_par_cursor(is_par, action, prop_object, par, false, nullptr);
        if (form != nullptr)
            dia_close_form(form, objval_node);
        if (!held.still_there()) {
            // The object went while the input waited; the event stays for
            // the dialog around, which re-checks what it holds.
            *ok = false;
        } else if (is_event(event, "select_event") && (working_window || draft)) {
            zor_viewport_coord first;
            zor_viewport_coord second;
            const bool picked = dia_value_events().select_coordinates(event, &first, &second);
            dia_accept_event();
            if (picked && shows_active_model(first)) {
                if (working_window)
                    *ok = value->READ_WW(&first, &second);
                else if (draft_into(objval_node, par_node, par, is_par, action, prop_object, &first, &second,
                                    value)) {
                    *ok = true;
                    if (shown_par)
                        dia_show_par(par, par_node, is_par, action, prop_object, false, &dbm_no_reason);
                }
            }
        } else if (is_event(event, "value_event")) {
            Zor_value* carried = event->get_value();
            if (dbm_value_fits_node(carried, value_node)) {
                value->COPY(carried, 0);
                *ok = true;
                dia_accept_event();
            }
        } else if (text_window && is_event(event, "text_event")) {
            dia_read_value_from_text(value, ok);
        }
    }
    if (text_window && glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}
