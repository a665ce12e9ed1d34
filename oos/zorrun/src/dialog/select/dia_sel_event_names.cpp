// The names of the basic module's selection events, in the order of Sel_ev.

#include "select/dia_sel_events.h"

#include "dialog/dia_events.h"
#include "dialog/dia_state.h"

#include "dbm/zor_value.h"

namespace {

constexpr const char* names[] = {
    "select_event", "toggle_event", "cancel_event", "star_ok_event", "sel_acc_event", "sel_acc_name_event",
    "sel_name_event", "sel_attr_event", "sel_in_user_event", "sel_deselect_event", "obj_rec_event",
    "zor_group_rec_event", "add_object_event", "remove_object_event", "undo_del_obj_event", "sel_indirect_event",
    "sel_sin_mod_event", "sel_grp_mod_event", "sel_unsel_event", "sel_next_event", "sel_show_ancest_event",
    "sel_show_son_event", "undo_event", "layer_mvob_event", "sel_delete_all_event", "sel_undo_del_all_event",
    "sel_give_name_event", "sel_show_par_event", "tab_event", "shift_tab_event", "sel_previous_event",
    "sel_by_group_event", "sel_show_allson_event", "sel_group_cont_event", "sel_sons_event", "sel_ancest_event",
    "objgr_event", "object_event", "base_obj_event", "top_obj_event", "sub_obj_event",
    "undo_del_mul_obj_typ_event",
};
static_assert(sizeof names / sizeof names[0] == static_cast<int>(Sel_ev::count));

} // namespace

const char* dia_sel_event_name(Sel_ev e) { return names[static_cast<int>(e)]; }

Sel_events::Sel_events()
{
    for (int i = 0; i < static_cast<int>(Sel_ev::count); ++i)
        nodes[static_cast<std::size_t>(i)] = search_event(names[i]);
}

zor_boolean Sel_events::is(const Zor_event* event, Sel_ev e) const
{
    return event != nullptr && (*this)[e] != nullptr && event->get_node() == (*this)[e];
}

void Sel_events::add(Sel_ev e) const { dia_add_input_mask((*this)[e]); }
void Sel_events::remove(Sel_ev e) const { dia_remove_input_mask((*this)[e]); }
