// Deleting a whole selection from inside the select loop, and one step of
// undo: the objects the last delete-all deleted, or the last undo restored.

#include "dialog/dia_select.h"

#include "dialog/dia_delete.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"

namespace {

struct Delete_all_memory {
    Zor_group_rec deleted;
    Zor_group_rec restored;
    bool delete_ran_last = false;
};
Delete_all_memory& memory()
{
    static Delete_all_memory m;
    return m;
}

} // namespace

void dia_sel_delete_all(Zor_group_rec* group)
{
    Delete_all_memory& m = memory();
    m.deleted.clear();
    if (group == nullptr)
        return;
    const Zor_group_rec members(*group);
    for (int i = 0; i < members.count(); ++i)
        if (!members.at(i)->deleted_on())
            m.deleted.store_object(members.at(i));
    // Objects that are refused (a locked layer, a definition) stay, with
    // the deletion's own warning; only what was deleted is remembered.
    const Zor_group_rec candidates(m.deleted);
    for (int i = 0; i < candidates.count(); ++i) {
        dia_delete_object(candidates.at(i));
        if (!candidates.at(i)->deleted_on())
            m.deleted.remove_object(candidates.at(i));
    }
    m.delete_ran_last = true;
}

void dia_sel_undo_delete_all(Zor_group_rec* group)
{
    Delete_all_memory& m = memory();
    m.restored.clear();
    if (group == nullptr)
        return;
    const Zor_group_rec members(*group);
    for (int i = 0; i < members.count(); ++i)
        if (members.at(i)->deleted_on())
            m.restored.store_object(members.at(i));
    for (int i = 0; i < members.count(); ++i)
        dia_undo_delete_object(members.at(i));
    m.delete_ran_last = false;
}

void dia_sel_undo_last_delete_all()
{
    Delete_all_memory& m = memory();
    Zor_group_rec& last = m.delete_ran_last ? m.deleted : m.restored;
    if (last.is_empty())
        return;
    const Zor_group_rec members(last);
    last.clear();
    for (int i = 0; i < members.count(); ++i) {
        if (m.delete_ran_last)
            dia_undo_delete_object(members.at(i));
        else
            dia_delete_object(members.at(i));
    }
}

const Zor_group_rec& dia_sel_last_deleted_all() { return memory().deleted; }
const Zor_group_rec& dia_sel_last_restored_all() { return memory().restored; }

void dia_sel_forget_delete_all()
{
    memory().deleted.clear();
    memory().restored.clear();
    memory().delete_ran_last = false;
}
