// The group command: a named group object made from a list of objects. A
// list that holds the new group itself is mended (the group is taken out)
// rather than refused, and the command goes on.

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_group.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"

namespace {

struct Self_search {
    Zor_object* group = nullptr;
    bool found = false;
};

void look_for_self(Zor_object* object, void* data)
{
    auto* search = static_cast<Self_search*>(data);
    if (object == search->group) {
        search->found = true;
        dbm_stop_traverse();
    }
}

}  // namespace

// A group made by the dialog or a script takes no name through its list.
void Basic_group_create_list::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog && reason != &dbm_pre_or_post_for_kex)
        return;
    Zor_key key;
    if (auto* list = dynamic_cast<Basic_group_rec*>(access_value(key)))
        list->is_ok_name_allowed = false;
    update_value(key);
}

void Basic_group_create::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* list = dynamic_cast<Basic_group_rec*>(select_value_par(&n_basic_group_create_list, found));
    auto* group = dynamic_cast<Basic_group*>(select_result());
    if (list != nullptr && group != nullptr) {
        Self_search search{group};
        list->traverse_by_type(&n_basic_group, look_for_self, &search);
        if (search.found) {
            mes_report_error(dbm_find_application("basic"), 65, 2,
                             "A group can NEVER contain itself\nIt will now be removed");
            list->remove_object(group);
            ok = true;
        }
    }
    auto* name = dynamic_cast<Basic_shortstring*>(select_value_par(&n_basic_group_create_name, found));
    if (!ok || group == nullptr || list == nullptr)
        return;
    objval_access_rec access;
    group->get_list(access)->COPY(list, 0);
    group->set_name(name != nullptr && name->text[0] != '\0' ? name->text : nullptr, true);
    group->update_list(access, false);
}
