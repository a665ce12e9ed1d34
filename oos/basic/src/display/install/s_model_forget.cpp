// What the dialog remembers of a model that is closing: every pointer into
// the model is cleared before its objects and actions are freed, so that
// the dialogs that read them later find nothing instead of freed memory.

#include "install/s_model_windows.h"

#include "basic_records/v_action_reference.h"
#include "basic_records/v_object_reference.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"

#include <vector>

namespace {

// The model's own basket, a layer's or the content of a user object that
// lies in it, at any depth.
bool inside(const Zor_basket_rec* basket, const Zor_basket_rec* model)
{
    for (int depth = 0; basket != nullptr && depth < 1000; ++depth) {
        if (basket == model)
            return true;
        const Zor_object* owner = basket->get_owner();
        basket = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return false;
}

bool in_model(const Zor_object* object, Zor_basket_rec* model)
{
    return object != nullptr && inside(object->get_basket(), model);
}

bool in_model(const Zor_action* action, Zor_basket_rec* model)
{
    return action != nullptr && inside(action->get_basket(), model);
}

// The object or action a pending event carries.
bool event_in_model(Zor_event* event, Zor_basket_rec* model)
{
    Zor_value* value = event != nullptr ? event->get_value() : nullptr;
    if (const auto* o = dynamic_cast<const Basic_object_reference*>(value))
        return in_model(o->object, model);
    if (const auto* a = dynamic_cast<const Basic_action_reference*>(value))
        return in_model(a->action, model);
    return false;
}

}  // namespace

void Basic_display_command_ui::forget_model(Zor_basket_rec* model)
{
    if (model == nullptr)
        return;
    if (in_model(dia_get_last_zor_object(), model))
        dia_set_last_zor_object(nullptr);
    if (in_model(dia_get_redefined_object(), model))
        dia_set_redefined_object(nullptr);
    if (in_model(dia_get_evaluating_action(), model))
        dia_set_evaluating_action(nullptr);
    // The slot holds at most one event; dia_poll_event hands it out as it is.
    if (dia_has_event() && event_in_model(dia_poll_event(), model))
        dia_accept_event();
    if (in_model(dia_sel_get_step_object(), model))
        dia_sel_put_step_object(nullptr);
    if (Zor_group_rec* selection = dia_sel_get_current_selection()) {
        std::vector<Zor_object*> gone;
        for (int i = 0; i < selection->count(); ++i)
            if (in_model(selection->at(i), model))
                gone.push_back(selection->at(i));
        for (Zor_object* o : gone)
            while (selection->remove_object(o)) {
            }
    }
}
