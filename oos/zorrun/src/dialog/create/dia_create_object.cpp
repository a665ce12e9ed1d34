// The object create dialog: an object made from its own properties and
// object values, without an action.

#include "dialog/dia_create.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_select.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/bro_columns.h"
#include "runtime/mes.h"

namespace {

zor_node_rec* pending_selection_outside(zor_node_rec* type)
{
    zor_node_rec* node = dia_pending_event_node("prop_or_par_event");
    return node != nullptr && !dia_is_property_of_type(node, type) ? node : nullptr;
}

} // namespace

Zor_object* dia_create_object(zor_node_rec* type, zor_boolean* ok, zor_boolean* abort, zor_node_rec*, Zor_object* object,
                              zor_boolean)
{
    zor_boolean ok_local = false, abort_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    if (abort == nullptr)
        abort = &abort_local;
    *ok = false;
    *abort = false;
    if (type == nullptr)
        return nullptr;
    Dia_select_mode_guard select_mode;
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");
    dia_add_mask("cancel_act_event");
    dia_add_mask("cancel_event");
    if (object == nullptr)
        object = dbm_prepare_object(dbm_get_active_basket(), type, 0, nullptr, false, false);
    if (object == nullptr)
        return nullptr;
    dia_state_rec& st = dia_state();
    st.action_node = nullptr;
    st.object_node = type;
    st.par_kind = dia_par_kind_none;
    st.par_node = nullptr;
    st.zor_object = object;
    st.zor_action = nullptr;
    st.current_par = nullptr;
    st.current_value = nullptr;

    const bool objvals_input = dui_objvals_of_object_typ_have_input_methods(type);
    if (dbm_node_has_attribute(type, att_object_locked)) {
        mes_report_error(nullptr, 74, MES_WARNING, "Object  %s  is temporarily locked while editing UDO or UDA master",
                         dbm_node_name(type));
        *abort = true;
    } else if (dui_object_typ_has_or_inherited_props(type)) {
        dia_fill_par_column(type);
        object->build_par_sequence(type, true);
        for (;;) {
            zor_boolean all_defaults = true;
            dia_property_dialog(object, type, !objvals_input, &all_defaults, ok);
            // Object values are asked by the object value input of the
            // parameter forms, which this dialog does not have yet: a type
            // that needs them is not made.
            if (*ok && objvals_input)
                *ok = false;
            if (pending_selection_outside(type) != nullptr)
                dia_accept_event();
            if (dia_pending_event_node("prop_or_par_event") == nullptr)
                break;
        }
    } else if (!objvals_input) {
        *ok = true;
    }

    Zor_object* answer = nullptr;
    if (*ok) {
        dia_close_and_draw_object(object);
        dia_set_last_zor_object(object);
        answer = object;
    } else {
        object->free_par_sequence();
        dbm_free_object(object, 0);
    }
    if (dia_pending_event_named("cancel_event") != nullptr || dia_pending_event_named("cancel_act_event") != nullptr) {
        dia_accept_event();
        *abort = true;
    }
    return answer;
}
