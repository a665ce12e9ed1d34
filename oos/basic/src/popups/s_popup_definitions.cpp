// The handlers of the entries that work on user definitions: the KEX
// program of a user-defined action or value type edited from the cell
// under the popup, and the browse dialog's entries that hand a picked
// element to the definition being made (as a parameter, a property, the
// result object) or pick an object.

#include "s_popups.h"

#include "basic_core/basic_classes_base.h"
#include "basic_core/s_ud_checks.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_ud_frm_dta.h"
#include "basic_records/v_udv_def.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_state.h"

#include <memory>

using namespace basic_popups;

namespace {

// Runs the edit event of the definition at once; the event goes with its
// value, also when its handler took the value out.
void edit_kex_file(Zor_value* definition)
{
    std::unique_ptr<Zor_event> event(dbm_new_event(&n_basic_edit_KEX_file_even));
    auto* data = dynamic_cast<Basic_ud_frm_dta*>(event != nullptr ? event->get_value() : nullptr);
    if (data == nullptr)
        return;
    data->definition = definition;
    event->EXECUTE();
    if (event->get_value() != data)
        delete data;
}

// The definition being made, for actions or for object types.
Basic_ud_definition* current_definition(bool udot)
{
    return (udot ? basic_current_udot() : basic_current_uda()).record;
}

using Description = std::unique_ptr<prop_or_par_info_rec, void (*)(prop_or_par_info_rec*)>;

Description new_description()
{
    return Description(Basic_prop_or_par_rec::new_item(), Basic_prop_or_par_rec::free_item);
}

// Posts the description to the definition when its checks accept it (they
// report every refusal); the event owns the description.
void offer(Description description, bool udot)
{
    Basic_ud_definition* definition = current_definition(udot);
    if (definition == nullptr || !basic_ud_check_par(description.get(), definition))
        return;
    Zor_event* event = dbm_new_event(&n_basic_app_prop_or_par_ev);
    auto* record = dynamic_cast<Basic_prop_or_par_rec*>(event != nullptr ? event->get_value() : nullptr);
    if (record == nullptr) {
        delete event;
        return;
    }
    Basic_prop_or_par_rec::free_item(record->item);
    record->item = description.release();
    post(event);
}

// The parameter or property the dialog asks for, as a parameter (UDA) or
// a property (UDOT) of the definition being made.
void offer_asked_element(bool udot)
{
    zor_node_rec* node = nullptr;
    const int32_t kind = dia_get_par_prop_or_objval_node(&node);
    Description description = new_description();
    if (kind == 2) {
        description->kind = prop_or_par_obj_prop;
        description->object = dia_get_zor_object();
    } else if (kind == 1) {
        description->kind = prop_or_par_act_par;
        description->action = dia_get_zor_action();
        description->par = dia_get_current_par();
    } else {
        return;
    }
    description->node = node;
    offer(std::move(description), udot);
}

// The current object as a whole.
void offer_current_object(bool udot)
{
    Description description = new_description();
    description->kind = prop_or_par_obj;
    description->object = dia_get_zor_object();
    offer(std::move(description), udot);
}

} // namespace

// ---- KEX programs of user definitions -------------------------------------------------------------

// The action in the cell is a user-defined action; its creation is
// cancelled when the dialog is making one of it.
void basic_popup_edit_uda_kex_file(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (!cell_content(&content) || content == nullptr)
        return;
    auto* action = static_cast<zor_node_rec*>(content);
    auto* uda = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(action));
    if (uda == nullptr)
        return;
    edit_kex_file(uda);
    if (dia_get_action_node() == action)
        post(dbm_new_event(&n_basic_cancel_act_event));
}

// The parameter in the cell asks for a value of a user-defined value type.
void basic_popup_edit_udv_kex_file(Widget, XtPointer, XtPointer)
{
    void* content = nullptr;
    if (!cell_content(&content) || content == nullptr)
        return;
    auto* par = static_cast<zor_node_rec*>(content);
    Basic_udv_def* udv = par->typ == appl_ref_value_of_par ? basic_udv_definition(par->down) : nullptr;
    if (udv == nullptr)
        return;
    edit_kex_file(udv);
    zor_node_rec* asked = nullptr;
    dia_get_par_prop_or_objval_node(&asked);
    if (asked == par)
        post(dbm_new_event(&n_basic_cancel_act_event));
}

// ---- the browse dialog's entries --------------------------------------------------------------------

void basic_browse_par_set_par(Widget, XtPointer, XtPointer) { offer_asked_element(false); }
void basic_browse_par_set_prop(Widget, XtPointer, XtPointer) { offer_asked_element(true); }
void basic_browse_action_set_par(Widget, XtPointer, XtPointer) { offer_current_object(false); }
void basic_browse_action_set_prop(Widget, XtPointer, XtPointer) { offer_current_object(true); }

void basic_browse_set_obj_result(Widget, XtPointer, XtPointer)
{
    post_object(n_basic_set_obj_event, dia_get_zor_object());
}

void basic_browse_action_select(Widget, XtPointer, XtPointer)
{
    post_object(n_basic_obj_rec_event, dia_get_zor_object());
}

// The object the asked parameter holds; none for another parameter.
void basic_browse_par_select(Widget, XtPointer, XtPointer)
{
    Zor_par* par = dia_get_current_par();
    post_object(n_basic_obj_rec_event, par != nullptr && par->is_objectpar() ? par->get_object() : nullptr);
}
