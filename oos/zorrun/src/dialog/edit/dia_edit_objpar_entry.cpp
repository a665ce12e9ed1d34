/*
 * Gets an object parameter ready for editing in two steps. The constructor tests the pointers and
 * the victim rule and creates editor_ last, so an early return leaves it empty and open() false.
 * enter_state() then saves the dialog state and mask before changing them.
 */
#include "edit/dia_edit_objpar_entry.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_events.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/bro_columns.h"
#include "runtime/mes.h"

namespace dia_edit_detail {

namespace {

// Accepts null because model_ is initialised from it before the constructor body has tested the
// pointers.
const Zor_basket_rec* basket_of(zor_boolean action_mode, Zor_object* object, Zor_action* action)
{
    if (action_mode)
        return action != nullptr ? action->get_basket() : nullptr;
    return object != nullptr ? object->get_basket() : nullptr;
}

} // namespace

Object_par_entry::Object_par_entry(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* par,
                                   zor_node_rec* node, zor_boolean* ok)
    : ok_(ok != nullptr ? ok : &ok_local_), action_mode_(action_mode), par_(par), node_(node),
      model_(basket_of(action_mode, object, action))
{
    *ok_ = false;
    if (par == nullptr || node == nullptr || (action_mode ? action == nullptr : object == nullptr))
        return;
    mandatory_.emplace(par, action_mode ? action : nullptr);
    if (dbm_node_has_attribute(node, att_par_victim) &&
        dia_is_victim_object(par, dia_create_detail::mode_of(action_mode), object, action)) {
        mes_report_error(nullptr, 21, MES_WARNING, "This victim parameter can not be edited");
        dia_get_next_event();
        return;
    }
    dia_highlight_in_column(dia_column_pars, node);
    // The editor keeps a reference to model_, which is declared before editor_ and therefore
    // destroyed after it.
    editor_.emplace(action_mode, object, action, par, node, model_);
}

bool Object_par_entry::enter_state()
{
    // The guard must exist before the writes below, so that it holds the state from before them.
    state_.emplace();
    dia_state_rec& st = dia_state();
    st.par_kind = action_mode_ ? dia_par_kind_action : dia_par_kind_property;
    st.par_node = node_;
    st.current_par = par_;
    const bool no_display = dia_get_no_display();
    dia_add_mask("undo_event");
    if (!no_display)
        dia_add_mask("down_event");
    return no_display;
}

} // namespace dia_edit_detail
