// The dialog hooks of the shape commands that keep their outline style
// while they run.

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_multi.h"
#include "d2con_core/s_saved_style.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "dbm/zor_action.h"

namespace {

void save_spec(Zor_action* action, zor_node_rec* spec)
{
    zor_boolean given = false;
    d2con_save_style(action->get_unique_nr(), action->select_value_par(spec, given));
}

// Before the spec is edited the saved style becomes its value, so that
// the pieces that still have it follow the edit.
void resave_spec(Zor_action* action, zor_node_rec* spec)
{
    if (action != nullptr && d2con_saved_style(action->get_unique_nr()) != nullptr)
        save_spec(action, spec);
}

}  // namespace

#define D2CON_SAVED_STYLE_START(Action, spec_node)                                                       \
    void Action::PRE_ACTION(const Dbm_reason*) { save_spec(this, &spec_node); }                          \
    void Action##_spec::PRE_ACTION(Zor_action* action, const Dbm_reason*) { resave_spec(action, &spec_node); }
#define D2CON_SAVED_STYLE_HOOKS(Action, spec_node)                                                       \
    D2CON_SAVED_STYLE_START(Action, spec_node)                                                           \
    void Action::POST_ACTION(const Dbm_reason*) { d2con_drop_saved_style(get_unique_nr()); }

D2CON_SAVED_STYLE_HOOKS(D2con_macro_rectangle, n_d2con_macro_rectangle_spec)
D2CON_SAVED_STYLE_HOOKS(D2con_macro_slot, n_d2con_macro_slot_spec)
D2CON_SAVED_STYLE_HOOKS(D2con_macro_multicorner, n_d2con_macro_multicorner_spec)
// The flute gives its element back at its end as well (a_flute.cpp).
D2CON_SAVED_STYLE_START(D2con_macro_flute, n_d2con_macro_flute_spec)
