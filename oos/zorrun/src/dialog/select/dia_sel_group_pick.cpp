// A pick straight into a group value: the click or dragged rectangle of a
// select event fills the group with the objects of the types it takes.

#include "select/dia_sel_internal.h"

#include "dialog/dia_select.h"

#include "dbm/zor_group.h"
#include "dbm/dbm_nodelist.h"

zor_boolean dia_sel_pick_into_group(Zor_event* event, const zor_node_list_rec* types, Zor_group_rec* group)
{
    dia_sel_selection_rec selection;
    if (group == nullptr || !dia_sel_selection_of(event, &selection))
        return false;
    Sel_node_list wanted(types != nullptr ? dbm_copy_nodelist(types) : dia_sel_all_object_types());
    zor_node_rec* type = nullptr;
    Sel_node_list selectable;
    if (!dia_sel_selectable_types(nullptr, wanted.get(), &type, selectable.address()))
        return false;
    // Into a scratch group first: a pick that finds nothing keeps the
    // objects the group held.
    Zor_group_rec picked;
    dia_sel_pick_at_cursor(selection, type, selectable.get(), nullptr, &picked, nullptr);
    if (picked.is_empty())
        return false;
    group->clear();
    group->store_group(&picked);
    return true;
}
